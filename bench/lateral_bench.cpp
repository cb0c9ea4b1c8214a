/*
 * Times one pile's whole lateral analysis at a given head deflection in both planes, and apart
 * from it the banded solve of a single plane. The pile and the node arrays are built before the
 * timed loops, so their set-up stays out of the figures. Both benchmarks divide by the same 101
 * nodes, so the two figures can be set side by side.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "input/problem_store.h"
#include "pile/lateral_recursion.h"
#include "pile/lateral_solver.h"
#include "soil/pile_geometry.h"
#include "soil/soil_profile.h"

namespace {

using namespace pilecap;

constexpr int kIncrements = 100;

// Time per node: the counter's rate inverted.
benchmark::Counter perNode(int nodes) {
  // 101 nodes and 1000 passes in 0.101 s make a rate of 1e6 nodes per second, shown inverted as
  // 1e-6 s.
  return benchmark::Counter(
      nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A 3D pile of 100 increments in soft clay over stiff sand, fixed in both planes.
struct Pile {
  std::unique_ptr<ProblemStore> store = std::make_unique<ProblemStore>();
  PileGeometry geometry;
  LateralCaseControls controls;

  Pile() {
    ProblemStore& s = *store;
    s.control.analysisType = 3;
    SoilLayer clay;
    clay.soilType = soil_type::kSoftClay;
    clay.topX = 0.0;
    // The clay ends where the sand begins, 20 increments of 12 down; the sand runs to 2000, past
    // the 1200 length, so the layers reach below the tip.
    clay.bottomX = 240.0;
    clay.top[0] = clay.bottom[0] = 0.03;
    clay.top[1] = 5.0;
    clay.bottom[1] = 15.0;
    clay.top[5] = clay.bottom[5] = 0.01;
    SoilLayer sand;
    sand.soilType = soil_type::kApiSand;
    sand.topX = 240.0;
    sand.bottomX = 2000.0;
    sand.top[0] = sand.bottom[0] = 0.04;
    sand.top[2] = sand.bottom[2] = 35.0;
    sand.top[3] = sand.bottom[3] = 100.0;
    s.soilLayers = {clay, sand};
    s.soilProfile = buildSoilProfile(s.soilLayers);
    PileRow row;
    row.connectionZZ = row.connectionYY = 2;
    row.pilesInRow = 1.0;
    row.property = 1;
    row.axialLoadFactor = 1.0;
    row.beta = std::acos(-1.0) / 2.0;
    s.pileRows = {row};
    PileProperty property;
    property.increments = kIncrements;
    property.length = 1200.0;
    property.sections = {{0.0, 1200.0, 1}};
    s.pileProperties = {property};
    SectionStiffness section;
    section.depthTo = 1200.0;
    section.top.width = section.bottom.width = 24.0;
    section.top.area = section.bottom.area = 40.0;
    section.top.bendingStiffness1 = section.bottom.bendingStiffness1 = 3.0e10;
    section.top.bendingStiffness2 = section.bottom.bendingStiffness2 = 3.0e10;
    s.sectionStiffness = {{section}};
    AnalysisControls current;
    current.pileTolerance = 1.0e-6;
    current.maxPileIterations = 100;
    current.staticLoading = 1;
    controls = lateralCaseControls(current);
    // Comes last because it takes the row, the property and the profile filled in above.
    geometry = PILGEO(row, property, s.soilProfile, {}, s.units, s.labels);
  }
};

void BM_LateralPileSpace(benchmark::State& state) {
  const Pile pile;
  // Made once, outside the loop, so each analysis is handed the state the one before it left.
  PilePyState py = makePilePyState(pile.store->soilLayers.size());
  LateralHeadInput input;
  input.group = 1;
  input.deflectionY = 0.3;
  input.deflectionZ = -0.2;
  input.axialForce = 1.0e5;
  int iterations = 0;
  for (auto _ : state) {
    const LateralOutcome outcome =
        LATPIL({*pile.store, pile.geometry, pile.controls}, input, py, nullptr);
    iterations = outcome.iterations;
    benchmark::DoNotOptimize(outcome.shearY);
  }
  state.counters["solutions"] = iterations;
  // Divided by nodes but not by solutions: if an analysis took 5 solutions, one solution's share
  // is a fifth of this figure.
  state.counters["per_node"] = perNode(kIncrements + 1);
}
BENCHMARK(BM_LateralPileSpace);

void BM_LateralRecursion(benchmark::State& state) {
  NodeArray stiffness{}, axial{}, modulus{}, load{}, y{};
  for (int i = 0; i <= kIncrements; ++i) {
    stiffness[entryOf(i)] = 3.0e10;
    axial[entryOf(i)] = 1.0e5;
    // Rises from 100 at the head to 200 at node 100; load stays zero, so the head deflection alone
    // drives the solution.
    modulus[entryOf(i)] = 100.0 + i;
  }
  HeadCondition head;
  head.kind = HeadKind::Fixed;
  head.deflection = 0.3;
  Recursion recursion{};
  for (auto _ : state) {
    solvePlane({kIncrements, 12.0, stiffness, axial, modulus, load, head}, recursion, y);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.counters["per_node"] = perNode(kIncrements + 1);
}
BENCHMARK(BM_LateralRecursion);

}  // namespace
