/*
 * Answers the plane rigid cap solution's questions about the pile rows and prints what it
 * converges to. An analysis starts with startAnalysis; force evaluations then run the rows at a
 * trial displacement and, for an embedded cap, add the passive vector from the soil state those
 * rows have just left. Once converged, the state goes to the cap tables, the final pass and the
 * stiffness pass. The rows' slots in the group state are shared by all these steps, so each reads
 * what the latest pile loop stored there. The entry point at the end builds the objects and hands
 * them to the case driver.
 */
#include "run/plane_cap_response.h"

#include <span>
#include <utility>

#include "cap/cap_level_soil.h"
#include "cap/group_factors.h"
#include "pile/axial_transfer_run.h"
#include "report/cap_results.h"
#include "report/cap_solution_report.h"
#include "report/pile_tables.h"
#include "report/plane_passive_report.h"
#include "run/caps2d_analysis.h"
#include "run/case_driver.h"
#include "run/group_cap_response.h"
#include "run/rigid_cap_analyser.h"

namespace pilecap {

namespace {

// A plane analysis takes passive resistance with cap option 1 only; option 2 adds none.
std::optional<PlaneCapFace> planeCapFace(const ProblemStore& store, const GroupState& state) {
  // The empty test also guards the index below: size() is unsigned, so 0 - 1 would wrap to a huge
  // row number. With 4 piles the face takes headX of pileRows[3], the last row.
  if (store.control.cap() != CapOption::Embedded || state.piles.empty()) return std::nullopt;
  return PlaneCapFace{store.cap.thickness, store.pileRows[state.piles.size() - 1].headX};
}

}  // namespace

// The face is settled here once for the run, so `state` must already hold its piles.
PlaneGroupCapResponse::PlaneGroupCapResponse(RunContext& context, const ProblemStore& store,
                                             GroupState& state, AxialTransfer transfer)
    : store_(store),
      state_(state),
      piles_(context, store, state, std::move(transfer)),
      face_(planeCapFace(store, state)) {}

void PlaneGroupCapResponse::startAnalysis(const AnalysisState& state,
                                          const CapAnalysis& analysis) {
  kind_ = analysis.kind;
  number_ = analysis.number;
  point_ = analysis.point;
  controls_ = state.controls;
  envelopeCounter_ = state.envelopeCounter;
  // Without this, an analysis that makes no evaluation would print the passive resistance of the
  // one before it.
  passive_.reset();
  piles_.startCase(analysisControls(store_, state, analysis));
}

PlaneCapForces PlaneGroupCapResponse::evaluate(const PlaneCapState& state, bool warningSwitch,
                                               PileStateUse use) {
  // The load level changes between evaluations, so the factor is set anew ahead of each pile loop.
  piles_.controls().movementFactor = state.loadLevel;
  PlanePileGroupForces evaluated =
      piles_.forces2D(state.displacement, RunMode::Iterating, warningSwitch, use);
  PlaneCapForces result;
  result.force = evaluated.total;
  result.solverStatus = evaluated.solverStatus;
  result.failures = evaluated.failures;
  result.warnings = std::move(evaluated.warnings);
  return result;
}

// The ground offsets and cap-pass reactions that the evaluation just left in the rows'
// slots, at the cap's horizontal displacement of the same state.
void PlaneGroupCapResponse::addPassive(PlaneCapForces& forces, const PlaneCapState& state) {
  if (!face_) return;
  // Must follow the pile loop directly, since capLevelSoil reads the slots that loop filled.
  // Perturbed evaluations come through here too and replace passive_ as well.
  passive_ = planePassive(capLevelSoil(state_), *face_, state.displacement[PlaneDof::Y]);
  forces.passive = passive_->vector;
}

// The multipliers stand as the run set them at its start: a plane analysis does not refresh
// them. An evaluation that rejects the iteration gives no passive resistance, as the
// iteration goes no further.
PlaneCapForces PlaneGroupCapResponse::forces(RunContext& context, const PlaneCapState& state) {
  restartAxialWarningsFile(context.files);
  PlaneCapForces forces = evaluate(state, true, PileStateUse::Continue);
  if (context.status.ok() && !forces.solverStatus.rejectsIteration()) addPassive(forces, state);
  return forces;
}

PlaneCapForces PlaneGroupCapResponse::perturbedForces(RunContext& context,
                                                      const PlaneCapState& state) {
  PlaneCapForces forces = evaluate(state, false, PileStateUse::Probe);
  // Unlike forces(), a status that rejects the iteration does not hold back the passive vector
  // here; only a run that has ended does.
  if (context.status.ok()) addPassive(forces, state);
  return forces;
}

void PlaneGroupCapResponse::reportCap(RunContext& context, const PlaneCapResultState& result) {
  PlaneCapResults results;
  results.originLoad = result.appliedLoad;
  results.displacement = result.displacement;
  results.iterations = result.totalIterations;
  results.loadFactor = result.loadLevel;
  // Points into this object's own point_, which stays put while the tables are printed.
  if (point_) results.point = &*point_;
  writePlaneReductionFactors(context, store_, state_);
  printPlaneCapResults(context, store_, results);
  foldPlaneCapEnvelopes(capEnvelopes_, results.originLoad, results.displacement,
                        envelopeCounter_);
}

void PlaneGroupCapResponse::finalPass(RunContext& context, const PlaneCapState& state) {
  // Old results are cleared before the pass below stores new ones.
  for (PileSlot& slot : state_.piles) clearPileResults(std::span(&slot.results, 1));
  piles_.controls().envelopeCounter = envelopeCounter_;
  piles_.controls().movementFactor = state.loadLevel;
  // The values of the latest evaluation of Q; none made (no load step) prints no load.
  if (face_) {
    writePlanePassiveResistance(context, store_,
                                passive_.value_or(planePassive({}, *face_, 0.0)));
  }
  printPlanePileTableTitle(context, controls_);
  // Calls the pile loop directly, not through evaluate(), so passive_ keeps its value. If the run
  // ends in the pass, the title is already out but no pile tables follow.
  piles_.forces2D(state.displacement, RunMode::FinalPass, false);
  if (!context.status.ok()) return;
  // Analysis numbers count from 1: load case 3 takes its columns from loadCases[2].
  ENVEWR2D(context, store_, storedResults(state_),
           analysisTableOptions(store_, controls_, columnSelection(store_, kind_, number_),
                                kind_ == AnalysisKind::Combination));
}

void PlaneGroupCapResponse::equivalentStiffnessPass(RunContext& context,
                                                    const PlaneCapState& state) {
  piles_.controls().movementFactor = state.loadLevel;
  piles_.forces2D(state.displacement, RunMode::StiffnessPass, false);
  if (!context.status.ok()) return;
  writePlanePileEquivalentStiffnesses(context, storedResults(state_));
}

void PlaneGroupCapResponse::resetEnvelopes() {
  // printEnvelope reads the cap's and the piles' envelopes together, so both are cleared together.
  capEnvelopes_ = CapEnvelopes{};
  resetPileEnvelopes(state_);
}

void PlaneGroupCapResponse::printEnvelope(RunContext& context, const AnalysisState& state,
                                          EnvelopeKind kind, EnvelopeNumber number) const {
  ENVEWR2D(context, store_, kind, number, capEnvelopes_, storedResults(state_), state.controls);
}

namespace {

// Binds the shared rigid cap analyser to the plane types and solvers, with three displacement
// components.
struct PlaneCap {
  using Response = PlaneGroupCapResponse;
  using Solution = PlaneCapSolution;
  static constexpr std::size_t kComponents = 3;
  static PlaneCapSolution analyse(RunContext& context, const ProblemStore& store,
                                  AnalysisState& state, const CapAnalysis& analysis,
                                  PlaneGroupCapResponse& response) {
    return CAPS2D(context, store, state, analysis, response);
  }
  static PlaneCapSolution solve(RunContext& context, const ProblemStore& store,
                                AnalysisState& state, const CapAnalysis& analysis,
                                PlaneGroupCapResponse& response) {
    return solveCap2D(context, store, state, analysis, response);
  }
};

}  // namespace

void analyseRigidCap2D(RunContext& context, const ProblemStore& store) {
  GroupState state = makeGroupState(store);
  // Sets the multipliers once, before any evaluation, because the force evaluations never refresh
  // them. The response and analyser refer to `state`, so it is declared first and destroyed last.
  planeMultipliers(store, state);
  PlaneGroupCapResponse response(context, store, state, generatedCurveTransfer(store));
  RigidCapAnalyser<PlaneCap> analyser(store, response, state);
  CASDRV(context, store, analyser);
}

}  // namespace pilecap
