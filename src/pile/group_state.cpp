/*
 * Builds the per-pile slots of a run and resets or merges what they hold. makeGroupState gives
 * each pile row its geometry and p-y state, startCase clears what depends on the loading, and
 * PileReport::add joins the findings of successive analyses of one pile.
 */
#include "pile/group_state.h"

#include <algorithm>
#include <iterator>

#include "pile/lateral_solver.h"
#include "soil/py_pile_inputs.h"

namespace pilecap {

namespace {

template <typename T>
void append(std::vector<T>& to, std::vector<T>&& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

PileGeometry rowGeometry(const ProblemStore& store, const PileRow& row) {
  if (row.property < 1 || static_cast<std::size_t>(row.property) > store.pileProperties.size()) {
    return {};  // the lateral solver refuses such a row with the internal-error status
  }
  PileGeometryOptions options;
  options.adjustBatterDepth = store.control.adjustBatterDepth != 0;
  // The solver that consumes the geometry decides whether the row takes its own curve set.
  options.assignedCurveSet = usesAssignedPyCurveSet(store, row);
  options.belowProfileStatus = store.control.analysis() == AnalysisType::Plane
                                   ? CompletionCode::PileBelowProfile2D
                                   : CompletionCode::PileBelowProfile;
  return PILGEO(row, store.pileProperties[static_cast<std::size_t>(row.property - 1)],
                store.soilProfile, options, store.units, store.labels);
}

}  // namespace

void PileReport::add(PileReport&& later) {
  // A code that ends the run is kept against later ones; any other code gives way to the later
  // analysis. nonFinite below likewise keeps its first value.
  if (!endsRun(status)) status = later.status;
  solverStatus |= later.solverStatus;
  if (!nonFinite) nonFinite = later.nonFinite;
  // There is one slot per response, so the latest warning replaces an earlier one, while an
  // analysis without a warning leaves it in place.
  if (later.responseWarnings.axial) responseWarnings.axial = later.responseWarnings.axial;
  if (later.responseWarnings.torsion) responseWarnings.torsion = later.responseWarnings.torsion;
  append(fatalLines, std::move(later.fatalLines));
  append(soilWarnings, std::move(later.soilWarnings));
  append(criterionStatuses, std::move(later.criterionStatuses));
  append(warningLines, std::move(later.warningLines));
}

GroupState makeGroupState(const ProblemStore& store) {
  GroupState state;
  // A negative pile count becomes 0 before the cast, which would otherwise make it huge. A count
  // of 5 with 3 stored rows gives 3 slots.
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(store.pileCount, 0)), store.pileRows.size());
  state.piles.resize(count);
  for (std::size_t g = 0; g < count; ++g) {
    PileSlot& slot = state.piles[g];
    slot.geometry = rowGeometry(store, store.pileRows[g]);
    slot.py = makePilePyState(store.soilLayers.size());
  }
  return state;
}

void startCase(GroupState& state) {
  // Geometry, results, multipliers and report are left as they are; an empty continuation has held
  // = false, so no earlier end point is reused.
  for (PileSlot& slot : state.piles) {
    resetEquivalentDepths(slot.py);
    slot.continuation = {};
  }
}

}  // namespace pilecap
