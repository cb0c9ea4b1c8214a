/*
 * Connects the cap solution to the pile group: GroupCapResponse turns a cap state into calls on
 * piles_ and repacks what comes back as cap forces, stiffness and reports. analyseRigidCap3D
 * builds one group state and one response, and the callback it gives CASDRV reuses them for each
 * analysis it is called with. startAnalysis must therefore run before CAPS3D, as it replaces the
 * kind, number, point and loads left by the analysis before. The controls inside piles_ also
 * persist between calls, so every evaluation first sets the movement factor to the load level of
 * its own state.
 */
#include "cap/group_cap_response.h"

#include <optional>
#include <utility>
#include <vector>

#include "cap/caps3d.h"
#include "pile/axial_transfer_run.h"
#include "pile/section_lookup.h"
#include "report/cap_results.h"
#include "report/line_helpers.h"
#include "report/pile_tables.h"

namespace pilecap {

namespace {

// Must agree with kCaseWidth in the file layout, since the reader takes the load case number from
// exactly that many columns.
constexpr int kCaseNumberWidth = 5;

// The axial warnings file holds the warnings of the latest force evaluation only.
void restartAxialWarnings(RunFiles& files) {
  ReportStream& file = files[StreamId::AxialWarnings];
  // The path is copied before the stream is closed, so reopening does not depend on what the
  // closed stream still holds. A stream without a path is left closed.
  const std::string path = file.path();
  file.close();
  if (!path.empty()) file.open(path);
}

LateralCaseControls analysisControls(const ProblemStore& store, const CapAnalysis& analysis) {
  if (analysis.kind == AnalysisKind::Combination) {
    // Combinations are numbered from 1, so number 1 is entry 0; the number must be valid, as it is
    // not checked.
    return lateralCombinationControls(
        store, store.loadCombinations[static_cast<std::size_t>(analysis.number) - 1]);
  }
  return lateralCaseControls(store);
}

// Returns a reference into the store, valid only as long as its load case and combination lists
// are not resized.
const std::array<int, kAlongPileQuantities>& columnSelection(const ProblemStore& store,
                                                             AnalysisKind kind, int number) {
  const auto index = static_cast<std::size_t>(number) - 1;
  if (kind == AnalysisKind::Combination) return store.loadCombinations[index].columns;
  return store.loadCases[index].columns;
}

}  // namespace

// piles_ is built on the same GroupState that state_ refers to, which lets finalPass read the pile
// results from state_ after piles_.forces has run.
GroupCapResponse::GroupCapResponse(RunContext& context, GroupState& state, AxialTransfer transfer)
    : state_(state), piles_(context, state, std::move(transfer)) {}

void GroupCapResponse::startAnalysis(RunContext& context, const CapAnalysis& analysis) {
  kind_ = analysis.kind;
  number_ = analysis.number;
  // Cleared first, so that an analysis without a definition point does not report the point of the
  // one before.
  point_.reset();
  if (analysis.hasDefinitionPoint) point_ = analysis.point;
  piles_.startCase(analysisControls(context.store, analysis));
  // The store's own distributed loads are overwritten here and afterwards belong to the analysis
  // in progress.
  context.store.rowDistributedLoads = analysis.distributedLoads.rows;
  context.store.globalAxialLoad = analysis.distributedLoads.globalAxial;
}

CapForces GroupCapResponse::forces(RunContext& context, const CapState& state) {
  restartAxialWarnings(context.files);
  piles_.controls().movementFactor = state.loadLevel;
  PileGroupForces evaluated = piles_.forces(state.displacement, RunMode::Iterating, true);
  CapForces result;
  result.force = evaluated.total;
  result.solverStatus = evaluated.solverStatus();
  result.failures = evaluated.failures;
  // The warnings are moved out last, once everything else has been taken from `evaluated`.
  result.warnings = std::move(evaluated.warnings);
  return result;
}

CapStiffness GroupCapResponse::stiffness(RunContext&, const CapState& state) {
  piles_.controls().movementFactor = state.loadLevel;
  const PileGroupStiffness evaluated = piles_.stiffness(
      state.displacement, {state.lastCorrection, state.iteration, state.fixedStep});
  CapStiffness result;
  result.stiffness = evaluated.matrix;
  result.solverStatus = evaluated.solverStatus();
  return result;
}

void GroupCapResponse::reportCap(RunContext& context, const CapResultState& result) {
  CapResults results;
  results.originLoad = result.appliedLoad;
  results.displacement = result.displacement;
  results.iterations = result.totalIterations;
  results.loadFactor = result.loadLevel;
  // Points into the member point_, so it holds for this print call and must not be kept beyond the
  // next startAnalysis.
  if (point_) results.point = &*point_;
  printCapResults(context, results);
}

// Run mode 1: every pile stores its results at the converged state, with the soil movement
// of that state's load level, and the per-pile tables are printed from them.
void GroupCapResponse::finalPass(RunContext& context, const CapState& state) {
  // The results lie inside the pile slots, not side by side in one array, so they are cleared
  // through a span of one at a time. This precedes the evaluation that fills them again.
  for (PileSlot& slot : state_.piles) clearPileResults(std::span(&slot.results, 1));
  piles_.controls().envelopeCounter = context.envelopeCounter;
  piles_.controls().movementFactor = state.loadLevel;
  printPileTableTitle(context);
  piles_.forces(state.displacement, RunMode::FinalPass, false);
  std::vector<PileResults> results;
  results.reserve(state_.piles.size());
  for (const PileSlot& slot : state_.piles) results.push_back(slot.results);
  // kind_ and number_ pick the printed columns, so they must still be those of the analysis that
  // converged.
  ENVEWR(context, results,
         analysisTableOptions(context.store, columnSelection(context.store, kind_, number_),
                              kind_ == AnalysisKind::Combination));
}

// Run mode 2 stores every pile's equivalent stiffnesses at the converged state.
void GroupCapResponse::equivalentStiffnessPass(RunContext&, const CapState& state) {
  piles_.controls().movementFactor = state.loadLevel;
  piles_.forces(state.displacement, RunMode::StiffnessPass, false);
}

void analyseRigidCap3D(RunContext& context, int printPyCurves) {
  extendLastSections(context.store);
  // The state is made after extendLastSections has had the store, and is declared before the
  // response that refers to it, so it also outlives it.
  GroupState state = makeGroupState(context.store);
  GroupCapResponse response(context, state, generatedCurveTransfer(context.store));
  CASDRV(context, printPyCurves, [&](RunContext& run, const CapAnalysis& analysis) {
    ReportStream& stiffnessFile = run.files[StreamId::EquivalentStiffness];
    // Load cases alone open a block in the stiffness file; combinations write no such line. The
    // text and width must match kCaseLabel and kCaseWidth: case 3 becomes "LOAD CASE :     3", or
    // the reader refuses the file.
    if (analysis.kind == AnalysisKind::LoadCase) {
      stiffnessFile.put("LOAD CASE : ");
      PUTINT(stiffnessFile, kCaseNumberWidth, analysis.number);
      ENDLINE(stiffnessFile);
    }
    response.startAnalysis(run, analysis);
    CapCase capCase;
    capCase.kind = static_cast<int>(analysis.kind);
    capCase.number = analysis.number;
    // The count covers analyses of the same kind only, so that number and count belong to one
    // series.
    capCase.count = static_cast<int>(analysis.kind == AnalysisKind::LoadCase
                                         ? run.store.loadCases.size()
                                         : run.store.loadCombinations.size());
    capCase.load = analysis.load;
    if (analysis.hasDefinitionPoint) capCase.point = analysis.point;
    CAPS3D(run, capCase, response);
  });
}

}  // namespace pilecap
