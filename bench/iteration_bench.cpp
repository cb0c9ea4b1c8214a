// The cost of one lateral iteration per node, beside its floor measured in the same binary:
// the banded solve of one plane alone and a secant update of a tanh (sand) and of a cube-root
// (clay) curve alone, their depth terms known. Then one pile's force analysis and its head
// stiffness as the cap solution asks for them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "input/problem_store.h"
#include "pile/group_state.h"
#include "pile/lateral_recursion.h"
#include "pile/lateral_solver.h"
#include "pile/pile_analysis.h"
#include "soil/pile_geometry.h"
#include "soil/soil_profile.h"

namespace {

using namespace pilecap;

constexpr int kIncrements = 100;
constexpr int kNodes = kIncrements + 1;
constexpr int kSolutions = 10;  // solutions of each timed lateral analysis
constexpr double kLength = 1200.0;
constexpr double kWidth = 24.0;
constexpr double kEi = 3.0e10;

// Time per node and solution: the counter's rate inverted.
benchmark::Counter perNode(int count) {
  return benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

SoilLayer softClay(double top, double bottom) {
  SoilLayer clay;
  clay.soilType = soil_type::kSoftClay;
  clay.topX = top;
  clay.bottomX = bottom;
  clay.top[0] = clay.bottom[0] = 0.03;
  clay.top[1] = 5.0;
  clay.bottom[1] = 15.0;
  clay.top[5] = clay.bottom[5] = 0.01;
  return clay;
}

SoilLayer apiSand(double top, double bottom) {
  SoilLayer sand;
  sand.soilType = soil_type::kApiSand;
  sand.topX = top;
  sand.bottomX = bottom;
  sand.top[0] = sand.bottom[0] = 0.04;
  sand.top[2] = sand.bottom[2] = 35.0;
  sand.top[3] = sand.bottom[3] = 100.0;
  return sand;
}

// A fixed-head 3D pile of 100 increments in `soil`, with straight load-settlement and
// torque-rotation curves so that a whole pile analysis can run.
struct Pile {
  std::unique_ptr<ProblemStore> store = std::make_unique<ProblemStore>();
  LateralCaseControls controls;
  GroupState group;
  AxialTransfer transfer;

  explicit Pile(std::vector<SoilLayer> soil) {
    ProblemStore& s = *store;
    s.control.analysisType = 3;
    s.soilLayers = std::move(soil);
    s.soilProfile = buildSoilProfile(s.soilLayers);
    PileRow row;
    row.connectionZZ = row.connectionYY = 2;
    row.pilesInRow = 1.0;
    row.property = 1;
    row.axialLoadFactor = 1.0;
    row.beta = std::acos(-1.0) / 2.0;
    row.groundOffset = -1.0e-5;
    row.loadSettlementCurve = 1;
    row.torqueRotationCurve = 1;
    s.pileRows = {row};
    s.pileCount = 1;
    s.userLoadSettlementCurves = {{{{-10.0, -1.0e7}, {10.0, 1.0e7}}}};
    s.userTorqueRotationCurves = {{{{-1.0, -5.0e8}, {1.0, 5.0e8}}}};
    PileProperty property;
    property.increments = kIncrements;
    property.length = kLength;
    property.sections = {{0.0, kLength, 1}};
    s.pileProperties = {property};
    SectionStiffness section;
    section.depthTo = kLength;
    section.crossSection = 1;
    section.top.width = section.bottom.width = kWidth;
    section.top.area = section.bottom.area = 40.0;
    section.top.bendingStiffness1 = section.bottom.bendingStiffness1 = kEi;
    section.top.bendingStiffness2 = section.bottom.bendingStiffness2 = kEi;
    s.sectionStiffness = {{section}};
    AnalysisControls current;
    current.pileTolerance = 1.0e-6;
    current.maxPileIterations = 100;
    current.staticLoading = 1;
    controls = lateralCaseControls(current);
    group = makeGroupState(s);
  }

  PileSlot& slot() { return group.piles[0]; }
};

// One lateral iteration (p-y update and solve) at a head deflected in plane y, as under a
// lateral load along one axis, or in both planes: ten solutions from the moduli of a closed
// analysis.
void lateralIteration(benchmark::State& state, std::vector<SoilLayer> soil,
                      double deflectionZ = 0.0) {
  Pile pile(std::move(soil));
  PileSlot& slot = pile.slot();
  LateralHeadInput input;
  input.group = 1;
  input.deflectionY = 0.3;
  input.deflectionZ = deflectionZ;
  NodeArray moduli{};
  input.continuation.heldModuli = &moduli;
  LATPIL({*pile.store, slot.geometry, pile.controls}, input, slot.py, nullptr);
  input.continuation = {};
  input.continuation.moduli = &moduli;
  input.continuation.solutions = kSolutions;
  for (auto _ : state) {
    const LateralOutcome outcome =
        LATPIL({*pile.store, slot.geometry, pile.controls}, input, slot.py, nullptr);
    benchmark::DoNotOptimize(outcome.shearY);
  }
  state.counters["per_node"] = perNode(kNodes * kSolutions);
}

void BM_LateralIterationSand(benchmark::State& state) {
  lateralIteration(state, {apiSand(0.0, 2000.0)});
}
BENCHMARK(BM_LateralIterationSand);

void BM_LateralIterationClay(benchmark::State& state) {
  lateralIteration(state, {softClay(0.0, 2000.0)});
}
BENCHMARK(BM_LateralIterationClay);

void BM_LateralIterationSandTwoPlanes(benchmark::State& state) {
  lateralIteration(state, {apiSand(0.0, 2000.0)}, 0.2);
}
BENCHMARK(BM_LateralIterationSandTwoPlanes);

void BM_LateralIterationClayTwoPlanes(benchmark::State& state) {
  lateralIteration(state, {softClay(0.0, 2000.0)}, 0.2);
}
BENCHMARK(BM_LateralIterationClayTwoPlanes);

// The floor: the banded solve of one plane.
void BM_FloorBandedSolve(benchmark::State& state) {
  NodeArray stiffness{}, axial{}, modulus{}, load{}, y{};
  for (int i = 0; i <= kIncrements; ++i) {
    stiffness[entryOf(i)] = kEi;
    axial[entryOf(i)] = 1.0e5;
    modulus[entryOf(i)] = 100.0 + i;
  }
  HeadCondition head;
  head.kind = HeadKind::Fixed;
  head.deflection = 0.3;
  Recursion recursion{};
  for (auto _ : state) {
    solvePlane({kIncrements, kLength / kIncrements, stiffness, axial, modulus, load, head},
               recursion, y);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.counters["per_node"] = perNode(kNodes);
}
BENCHMARK(BM_FloorBandedSolve);

// Deflections fading with depth, and per-node depth terms of the secant updates below.
struct SecantNodes {
  std::vector<double> y = std::vector<double>(kNodes);
  std::vector<double> first = std::vector<double>(kNodes);   // A pu, or 0.5 pu
  std::vector<double> second = std::vector<double>(kNodes);  // k z / (A pu), or 1 / y50
  std::vector<double> pu = std::vector<double>(kNodes);
  std::vector<double> es = std::vector<double>(kNodes);
  std::vector<double> p = std::vector<double>(kNodes);

  SecantNodes() {
    for (int i = 0; i < kNodes; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const double fade = 1.0 - static_cast<double>(i) / kIncrements;
      y[k] = 0.5 * fade * fade * fade - 0.01;
      first[k] = 100.0 + i;
      second[k] = 5.0 + 0.1 * i;
      pu[k] = 200.0 + i;
    }
  }
};

// The floor of a sand node: p = A pu tanh(k z y / (A pu)), Es = p / y.
void BM_FloorTanhSecant(benchmark::State& state) {
  SecantNodes nodes;
  for (auto _ : state) {
    for (std::size_t k = 0; k < kNodes; ++k) {
      const double ye = std::fabs(nodes.y[k]);
      if (ye < 1.0e-14) {
        nodes.es[k] = nodes.first[k] * nodes.second[k];
        nodes.p[k] = 0.0;
        continue;
      }
      const double p = nodes.first[k] * std::tanh(nodes.second[k] * ye);
      nodes.es[k] = p / ye;
      nodes.p[k] = nodes.y[k] > 0.0 ? -p : p;
    }
    benchmark::DoNotOptimize(nodes.es.data());
    benchmark::DoNotOptimize(nodes.p.data());
    benchmark::ClobberMemory();
  }
  state.counters["per_node"] = perNode(kNodes);
}
BENCHMARK(BM_FloorTanhSecant);

// The floor of a clay node: p = 0.5 pu (y / y50)^(1/3) up to pu, Es = p / y.
void BM_FloorCbrtSecant(benchmark::State& state) {
  SecantNodes nodes;
  for (auto _ : state) {
    for (std::size_t k = 0; k < kNodes; ++k) {
      const double ye = std::fabs(nodes.y[k]);
      if (ye < 1.0e-14) {
        nodes.es[k] = nodes.first[k];
        nodes.p[k] = 0.0;
        continue;
      }
      const double p = std::min(nodes.pu[k], nodes.first[k] * std::cbrt(ye * nodes.second[k]));
      nodes.es[k] = p / ye;
      nodes.p[k] = nodes.y[k] > 0.0 ? -p : p;
    }
    benchmark::DoNotOptimize(nodes.es.data());
    benchmark::DoNotOptimize(nodes.p.data());
    benchmark::ClobberMemory();
  }
  state.counters["per_node"] = perNode(kNodes);
}
BENCHMARK(BM_FloorCbrtSecant);

// Soft clay over API sand, as in the group benchmark.
std::vector<SoilLayer> clayOverSand() { return {softClay(0.0, 240.0), apiSand(240.0, 2000.0)}; }

// One pile's force analysis inside a cap iteration: continued from the last one at a head
// displacement that moves a little each time.
void BM_PileAnalysisForce(benchmark::State& state) {
  Pile pile(clayOverSand());
  const PileAnalysisSettings settings{*pile.store, pile.controls, pile.transfer,
                                      RunMode::Iterating, false, CompletionCode::Completed};
  DofVector<6> u = {0.01, 0.3, 0.0, 0.0, 0.0, 0.0};
  int call = 0;
  for (auto _ : state) {
    u[Dof::Y] = 0.3 + 1.0e-4 * (call++ % 8);
    DofVector<6> force{};
    const PileReport report = PILANA(settings, pile.slot(), 1, u, force);
    benchmark::DoNotOptimize(force.data());
    benchmark::DoNotOptimize(report.status);
  }
}
BENCHMARK(BM_PileAnalysisForce);

// The same pile's head stiffness: the thirteen analyses of PILSTF.
void BM_PileHeadStiffness(benchmark::State& state) {
  Pile pile(clayOverSand());
  const PileAnalysisSettings settings{*pile.store, pile.controls, pile.transfer,
                                      RunMode::Iterating, false, CompletionCode::Completed};
  const DofVector<6> u = {0.01, 0.3, 0.0, 0.0, 0.0, 0.0};
  DofVector<6> force{};
  PILANA(settings, pile.slot(), 1, u, force);
  StiffnessSteps steps;
  steps.iteration = 3;
  for (auto _ : state) {
    const HeadStiffness k = PILSTF(settings, pile.slot(), 1, u, steps);
    benchmark::DoNotOptimize(k.matrix[0][0]);
  }
}
BENCHMARK(BM_PileHeadStiffness);

}  // namespace
