/*
 * Runs the axial load transfer for one pile row and packs the outcome for axialResponse. The row
 * is checked first, then its t-z and q-w curves are built, and both feed AXLTRN together with the
 * row's generated curve. A build that ends the run stops the sequence, and its status and warnings
 * go back with the node arrays untouched.
 */
#include "pile/axial_transfer_run.h"

#include <algorithm>
#include <utility>

#include "engine/run_status.h"
#include "soil/load_transfer.h"
#include "soil/tz_curves.h"

namespace pilecap {

namespace {

// The 19 points of the generated curve the row uses; empty when its number names none.
std::span<const LoadTransferPoint> rowCurve(const ProblemStore& store, const PileRow& row) {
  // Numbers above 0 belong to user curves, which have no load-transfer points. A stored -3 reads
  // entry 2; 0 gives h = 0 and an empty curve.
  if (row.loadSettlementCurve > 0) return {};
  const std::size_t h = static_cast<std::size_t>(-row.loadSettlementCurve);
  if (h < 1 || h > store.generatedLoadTransfer.size()) return {};
  return store.generatedLoadTransfer[h - 1];
}

// Checks the row before its property number is read from it, and the property number against the
// table, so that axialPile gets a row with both in range.
bool rowInRange(const ProblemStore& store, int group) {
  if (group < 1 || group > store.pileCount ||
      static_cast<std::size_t>(group) > store.pileRows.size()) {
    return false;
  }
  const int property = store.pileRows[static_cast<std::size_t>(group) - 1].property;
  return property >= 1 && static_cast<std::size_t>(property) <= store.pileProperties.size();
}

// True when the build went through; otherwise its status and warning block are the result's.
bool built(CurveOutcome&& outcome, AxialTransferResult& result) {
  if (!endsRun(outcome.status)) return true;
  result.status = outcome.status;
  if (outcome.lookupWarning) result.warnings.push_back(*outcome.lookupWarning);
  result.tipWarning = std::move(outcome.tipWarning);
  return false;
}

// Copies slot for slot up to the shorter length; further slots of the target keep their values.
void copySlots(const AlongPileArray& from, std::span<double> to) {
  std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

}  // namespace

AxialTransferResult generatedCurveTransferOf(const ProblemStore& store, int group, double u,
                                             std::span<double> nodeMovement,
                                             std::span<double> nodeForce) {
  AxialTransferResult result;
  if (!rowInRange(store, group)) {
    result.status = CompletionCode::InternalError;
    return result;
  }
  const AxialPile pile = axialPile(store, group);
  TzBuild tz = TZCURV(pile);
  // Only the outcome is handed over here; tz.set must stay intact for AXLTRN below.
  if (!built(std::move(tz.outcome), result)) return result;
  // A negative head displacement is the pull-out side, so the sign of u selects the tip curve.
  QwBuild qw = QWCURV(pile, u < 0.0, AxialCurveUse::LoadTransfer);
  if (!built(std::move(qw.outcome), result)) return result;
  const LoadTransferResult transfer = AXLTRN(pile, rowCurve(store, pile.row), u, tz.set, qw.curve);
  copySlots(transfer.movement, nodeMovement);
  copySlots(transfer.force, nodeForce);
  result.solverStatus = transfer.solverStatus;
  return result;
}

AxialTransfer generatedCurveTransfer(const ProblemStore& store) {
  return
      [&store](int group, double u, std::span<double> nodeMovement, std::span<double> nodeForce) {
        return generatedCurveTransferOf(store, group, u, nodeMovement, nodeForce);
      };
}

}  // namespace pilecap
