#include "run/group_cap_response.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "cap/group_factors.h"
#include "format/line_helpers.h"
#include "pile/axial_transfer_run.h"
#include "report/cap_results.h"
#include "report/cap_solution_report.h"
#include "report/passive_report.h"
#include "report/pile_tables.h"
#include "soil/py_status_blocks.h"
#include "soil/py_walk.h"
#include "soil/soil_profile.h"
#include "run/caps3d_analysis.h"
#include "run/case_driver.h"
#include "run/rigid_cap_analyser.h"

namespace pilecap {

namespace {

// After this iteration of a step under a pure torque the factors weigh Y and Z alike.
constexpr int kTorqueIterations = 20;

constexpr int kCaseNumberWidth = 5;

// Movement of the cap besides its vertical movement, at or below this share of it, is
// round-off (see withoutRoundOffMovement).
constexpr double kRoundOffShare = 1.0e-8;

}  // namespace

double headReach(const ProblemStore& store) {
  double reach = 0.0;
  bool buried = false;
  for (int g = 0; g < store.pileCount; ++g) {
    const PileRow& row = store.pileRows[static_cast<std::size_t>(g)];
    buried = buried || -row.groundOffset >= kGroundLineTolerance;
    reach = std::max(reach, std::sqrt(row.headX * row.headX + row.headY * row.headY +
                                      row.headZ * row.headZ));
  }
  return buried ? reach : 0.0;
}

// Under a vertical load a symmetric group is left with a lateral movement and rotation of
// round-off, some 1e-15 of its settlement. A pile head below the ground line has a spring of
// its own; where its p-y curve rises as a power of y below one (soft clay's cube root) it
// answers that movement with a force whose secant slope grows without bound as y goes to 0,
// and so does the passive resistance, taken from the same curve at the head. The difference
// tangent is taken over a step far larger than the movement, so Newton's correction
// multiplies the movement instead of removing it, and the loading halves until it fails. A
// head at the ground line has no spring: the pile's bending down to its first spring keeps
// the head force proportional to the movement, and the iteration removes it. With a head
// below the ground line a movement that small is none: the piles and the passive resistance
// see the vertical movement alone. The share sits two orders above what the iteration then
// leaves (at most 1.3e-10 of the settlement over ten load steps at a tolerance of 1e-8), and
// three below the usual cap tolerance of 1e-5.
DofVector<6> withoutRoundOffMovement(const DofVector<6>& u, double reach) {
  if (reach <= 0.0) return u;
  const double lateral = std::hypot(u[Dof::Y], u[Dof::Z]) +
                         reach * std::hypot(u[Dof::AboutX], u[Dof::AboutY], u[Dof::AboutZ]);
  if (lateral > kRoundOffShare * std::fabs(u[Dof::X])) return u;
  DofVector<6> vertical{};
  vertical[Dof::X] = u[Dof::X];
  return vertical;
}

void restartAxialWarningsFile(RunFiles& files) {
  ReportStream& file = files[StreamId::AxialWarnings];
  const std::string path = file.path();
  file.close();
  if (!path.empty()) file.open(path);
}

LateralCaseControls analysisControls(const ProblemStore& store, const AnalysisState& state,
                                     const CapAnalysis& analysis) {
  LateralCaseControls controls =
      analysis.kind == AnalysisKind::Combination
          ? lateralCombinationControls(
                state.controls,
                store.loadCombinations[static_cast<std::size_t>(analysis.number) - 1])
          : lateralCaseControls(state.controls);
  controls.distributedLoads = state.distributedLoads.rows;
  return controls;
}

const std::array<int, kAlongPileQuantities>& columnSelection(const ProblemStore& store,
                                                             AnalysisKind kind, int number) {
  const auto index = static_cast<std::size_t>(number) - 1;
  if (kind == AnalysisKind::Combination) return store.loadCombinations[index].columns;
  return store.loadCases[index].columns;
}

void writeStiffnessFileCase(RunContext& context, const CapAnalysis& analysis) {
  if (analysis.kind != AnalysisKind::LoadCase) return;
  ReportStream& stiffnessFile = context.files[StreamId::EquivalentStiffness];
  stiffnessFile.put("LOAD CASE : ");
  PUTINT(stiffnessFile, kCaseNumberWidth, analysis.number);
  ENDLINE(stiffnessFile);
}

std::vector<PileResults> storedResults(const GroupState& state) {
  std::vector<PileResults> results;
  results.reserve(state.piles.size());
  for (const PileSlot& slot : state.piles) results.push_back(slot.results);
  return results;
}

void resetPileEnvelopes(GroupState& state) {
  for (PileSlot& slot : state.piles) {
    PileResults& results = slot.results;
    results.head.minimum = HeadValues{};
    results.head.maximum = HeadValues{};
    results.along.minimum = AlongPileRecord{};
    results.along.maximum = AlongPileRecord{};
  }
}

std::vector<PyFactors> combinedMultipliers(const GroupState& state) {
  std::vector<PyFactors> factors;
  for (const PileSlot& slot : state.piles) factors.push_back(slot.multipliers.combined);
  return factors;
}

GroupCapResponse::GroupCapResponse(RunContext& context, const ProblemStore& store,
                                   GroupState& state, AxialTransfer transfer)
    : store_(store),
      state_(state),
      piles_(context, store, state, std::move(transfer)),
      passive_(passiveMethod(store)),
      passiveCap_(passiveLoadCap(store)),
      passiveReport_(restingPassiveLoad(passiveCap_)),
      reach_(headReach(store)) {
  if (passive_ == PassiveMethod::EquivalentSpring) {
    capMember_ = makeCapMember(store);
    capMemberSoil_ = makePilePyState(store.soilLayers.size());
  }
}

void GroupCapResponse::startAnalysis(const AnalysisState& state, const CapAnalysis& analysis) {
  kind_ = analysis.kind;
  number_ = analysis.number;
  point_ = analysis.point;
  load_ = analysis.load;
  controls_ = state.controls;
  envelopeCounter_ = state.envelopeCounter;
  piles_.startCase(analysisControls(store_, state, analysis));
  passiveReport_ = restingPassiveLoad(passiveCap_);
  resetEquivalentDepths(capMemberSoil_);
}

ReductionState GroupCapResponse::reductionAt(const CapState& state) const {
  return {state.displacement, load_, state.pureTorque && state.iteration > kTorqueIterations};
}

CapState GroupCapResponse::evaluatedAt(const CapState& state) const {
  CapState at = state;
  at.displacement = withoutRoundOffMovement(state.displacement, reach_);
  return at;
}

CapForces GroupCapResponse::forces(RunContext& context, const CapState& iterated) {
  const CapState state = evaluatedAt(iterated);
  REDUPD(store_, state_, reductionAt(state));
  restartAxialWarningsFile(context.files);
  piles_.controls().movementFactor = state.loadLevel;
  PileGroupForces evaluated = piles_.forces(state.displacement, RunMode::Iterating, true);
  CapForces result;
  result.force = evaluated.total;
  result.solverStatus = evaluated.solverStatus;
  result.failures = evaluated.failures;
  result.warnings = std::move(evaluated.warnings);
  result.nonFinite = evaluated.nonFinite;
  // An evaluation the iteration rejects goes no further than the piles.
  if (passive_ != PassiveMethod::None && context.status.ok() &&
      !result.solverStatus.rejectsIteration()) {
    result.force += passiveForce(context, state, result.solverStatus);
  }
  return result;
}

CapStiffness GroupCapResponse::stiffness(RunContext& context, const CapState& iterated) {
  const CapState state = evaluatedAt(iterated);
  piles_.controls().movementFactor = state.loadLevel;
  const StiffnessSteps steps{state.lastCorrection, state.iteration, state.fixedStep};
  const PileGroupStiffness evaluated = piles_.stiffness(state.displacement, steps);
  CapStiffness result;
  result.stiffness = evaluated.matrix;
  result.solverStatus = evaluated.solverStatus;
  result.nonFinite = evaluated.nonFinite;
  if (passive_ != PassiveMethod::None && context.status.ok()) {
    result.stiffness += passiveStiffness(context, state, steps, result.solverStatus);
  }
  if (store_.control.groupReduction > 0 &&
      addsReductionStiffness(state.iteration, state.pureTorque)) {
    const DofMatrix<6> term = REDSTF(
        store_, state_, reductionAt(state), steps,
        [&](const DofVector<6>& u) {
          return piles_.forces(u, RunMode::Iterating, false, PileStateUse::Probe).total;
        });
    result.stiffness += term;
  }
  return result;
}

// The passive methods' evaluations of the piles are those of a difference quotient: they
// probe, hold nothing and raise no warning, and what they find besides the soil at cap level
// is not theirs to report, as with the group-factor stiffness term; a code that ends the run
// is raised all the same.
std::optional<CapLevelSoil> GroupCapResponse::capLevelSoilAt(RunContext& context,
                                                             const DofVector<6>& u) {
  piles_.forces(u, RunMode::Iterating, false, PileStateUse::Probe);
  if (!context.status.ok()) return std::nullopt;
  return capLevelSoil(state_);
}

// Every evaluation traces its springs; one that failed writes its lines and raises its code.
PassiveSpring GroupCapResponse::springAt(RunContext& context, const DofVector<6>& u) {
  PassiveSpring spring =
      PASSPR(store_, *capMember_, piles_.controls().loading, capMemberSoil_, u);
  for (const std::string& line : spring.fatalLines) {
    PUTRECORD(context.files[StreamId::Results], line);
  }
  for (const std::string& line : spring.fatalLines) {
    PUTRECORD(context.files[StreamId::Runtime], line);
  }
  for (const SoilWarning& warning : spring.warnings) writeSoilWarning(context.files, warning);
  for (const CompletionCode code : spring.criterionStatuses) {
    writePyStatusBlock(context.files, code);
  }
  writeSpringTrace(context.files[StreamId::Results], spring);
  context.status.raise(spring.status);
  return spring;
}

DofVector<6> GroupCapResponse::passiveForce(RunContext& context, const CapState& state,
                                            SolverStatus& status) {
  if (passive_ == PassiveMethod::EquivalentLoad) {
    const auto soilAt = [&](const DofVector<6>& u) { return capLevelSoilAt(context, u); };
    const std::optional<PassiveLoad> load = PASLOD(soilAt, passiveCap_, state.displacement);
    if (!load) return {};
    passiveReport_ = load->report;
    return load->force;
  }
  const PassiveSpring spring = springAt(context, state.displacement);
  status |= spring.solverStatus;
  return spring.force;
}

DofMatrix<6> GroupCapResponse::passiveStiffness(RunContext& context, const CapState& state,
                                                const StiffnessSteps& steps,
                                                SolverStatus& status) {
  if (passive_ == PassiveMethod::EquivalentLoad) {
    const auto soilAt = [&](const DofVector<6>& u) { return capLevelSoilAt(context, u); };
    const PassiveLoadTangent tangent = PASLDK(soilAt, passiveCap_, state.displacement,
                                              differenceSteps(store_.units, steps));
    if (tangent.runEnded) return {};
    passiveReport_ = tangent.last;
    return tangent.stiffness;
  }
  const auto spring = [&](const DofVector<6>& u) { return springAt(context, u); };
  const PassiveSpringTangent tangent =
      PASSPK(spring, state.displacement, passiveSpringSteps(store_.units, steps));
  if (tangent.failure) status |= tangent.failure->solverStatus;
  return tangent.stiffness;
}

void GroupCapResponse::reportCap(RunContext& context, const CapResultState& result) {
  CapResults results;
  results.originLoad = result.appliedLoad;
  results.displacement = result.displacement;
  results.iterations = result.totalIterations;
  results.loadFactor = result.loadLevel;
  if (point_) results.point = &*point_;
  writeReductionFactors(context, store_, state_);
  printCapResults(context, store_, results);
  foldCapEnvelopes(capEnvelopes_, results.originLoad, results.displacement, envelopeCounter_);
}

// Run mode 1: every pile stores its results at the converged state, with the soil movement
// of that state's load level, and the per-pile tables are printed from them.
void GroupCapResponse::finalPass(RunContext& context, const CapState& converged) {
  const CapState state = evaluatedAt(converged);
  for (PileSlot& slot : state_.piles) clearPileResults(std::span(&slot.results, 1));
  piles_.controls().envelopeCounter = envelopeCounter_;
  piles_.controls().movementFactor = state.loadLevel;
  if (passive_ == PassiveMethod::EquivalentLoad) {
    printPassiveResistance(context, store_, controls_, passiveReport_);
  }
  printPileTableTitle(context, controls_);
  piles_.forces(state.displacement, RunMode::FinalPass, false);
  ENVEWR(context, store_, storedResults(),
         analysisTableOptions(store_, controls_, columnSelection(store_, kind_, number_),
                              kind_ == AnalysisKind::Combination));
}

std::vector<PileResults> GroupCapResponse::storedResults() const {
  return pilecap::storedResults(state_);
}

void GroupCapResponse::resetEnvelopes() {
  capEnvelopes_ = CapEnvelopes{};
  resetPileEnvelopes(state_);
}

void GroupCapResponse::printEnvelope(RunContext& context, const AnalysisState& state,
                                     EnvelopeKind kind, EnvelopeNumber number) const {
  ENVEWR(context, store_, kind, number, capEnvelopes_, storedResults(), state.controls);
}

// Run mode 2 stores every pile's equivalent stiffnesses at the converged state.
void GroupCapResponse::equivalentStiffnessPass(RunContext& context, const CapState& converged) {
  const CapState state = evaluatedAt(converged);
  piles_.controls().movementFactor = state.loadLevel;
  piles_.forces(state.displacement, RunMode::StiffnessPass, false);
  if (!context.status.ok()) return;
  writeSpacePileEquivalentStiffnesses(context, pilecap::storedResults(state_));
}

namespace {

struct SpaceCap {
  using Response = GroupCapResponse;
  using Solution = CapSolution;
  static constexpr std::size_t kComponents = 6;
  static CapSolution analyse(RunContext& context, const ProblemStore& store, AnalysisState& state,
                             const CapAnalysis& analysis, GroupCapResponse& response) {
    return CAPS3D(context, store, state, analysis, response);
  }
  static CapSolution solve(RunContext& context, const ProblemStore& store, AnalysisState& state,
                           const CapAnalysis& analysis, GroupCapResponse& response) {
    return solveCap3D(context, store, state, analysis, response);
  }
};

}  // namespace

void analyseRigidCap3D(RunContext& context, const ProblemStore& store) {
  GroupState state = makeGroupState(store);
  GroupCapResponse response(context, store, state, generatedCurveTransfer(store));
  RigidCapAnalyser<SpaceCap> analyser(store, response, state);
  CASDRV(context, store, analyser);
}

}  // namespace pilecap
