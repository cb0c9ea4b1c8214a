/*
 * Times the p-y walk down one pile at fixed deflections, for two pairs of soil layers. The fixture
 * owns the store, the deflections, the result arrays and the per-layer state; the walk function
 * ties inputs and outputs to them once, makes one untimed walk, then repeats the same walk under
 * the clock. The state passes from walk to walk, while the benchmark leaves the deflections as
 * they were built.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "input/problem_store.h"
#include "soil/py_pile_inputs.h"
#include "soil/py_walk.h"
#include "soil/soil_profile.h"

namespace {

using namespace pilecap;

constexpr int kIncrements = 100;
constexpr int kNodes = kIncrements + 1;

// Time per node: the counter's rate inverted.
benchmark::Counter perNode() {
  // At 50,000 walks per second the rate is 5.05 million nodes per second, shown inverted as about
  // 0.2 microseconds.
  return benchmark::Counter(
      kNodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Fills only what the soils here have in common, with entry 0 equal at top and bottom; the callers
// set the further entries their soil type needs, and the rest keep their defaults.
SoilLayer layer(int soilType, double top, double bottom) {
  SoilLayer soil;
  soil.soilType = soilType;
  soil.topX = top;
  soil.bottomX = bottom;
  soil.top[0] = soil.bottom[0] = 0.04;
  return soil;
}

// Soft clay over API sand, the lateral solver benchmark's soil.
std::vector<SoilLayer> clayOverSand() {
  SoilLayer clay = layer(soil_type::kSoftClay, 0.0, 240.0);
  clay.top[1] = 5.0;
  clay.bottom[1] = 15.0;
  clay.top[5] = clay.bottom[5] = 0.01;
  SoilLayer sand = layer(soil_type::kApiSand, 240.0, 2000.0);
  sand.top[2] = sand.bottom[2] = 35.0;
  sand.top[3] = sand.bottom[3] = 100.0;
  return {clay, sand};
}

// Stiff clay with free water over weak rock.
std::vector<SoilLayer> stiffClayOverRock() {
  SoilLayer clay = layer(soil_type::kStiffClayWithWater, 0.0, 360.0);
  clay.top[1] = 10.0;
  clay.bottom[1] = 30.0;
  clay.top[5] = clay.bottom[5] = 0.005;
  SoilLayer rock = layer(soil_type::kWeakRock, 360.0, 2000.0);
  rock.top[1] = rock.bottom[1] = 500.0;
  rock.top[4] = rock.bottom[4] = 1.0e5;   // Er
  rock.top[5] = rock.bottom[5] = 0.0005;  // krm
  rock.top[6] = rock.bottom[6] = 50.0;    // RQD
  return {clay, rock};
}

// One 1200-long pile of 24 diameter in `soil`, deflected like a free head under a lateral
// load: largest at the head, fading with depth.
struct WalkFixture {
  // The constructor writes only y of the four node arrays; es, p and esSm start at zero and are
  // there for the walk's results.
  std::unique_ptr<ProblemStore> store = std::make_unique<ProblemStore>();
  PyPileSetup setup;
  std::vector<double> y = std::vector<double>(kNodes);
  std::vector<double> es = std::vector<double>(kNodes);
  std::vector<double> p = std::vector<double>(kNodes);
  std::vector<double> esSm = std::vector<double>(kNodes);
  PilePyState state;

  explicit WalkFixture(std::vector<SoilLayer> soil) {
    ProblemStore& s = *store;
    s.control.analysisType = 3;
    s.soilLayers = std::move(soil);
    s.soilProfile = buildSoilProfile(s.soilLayers);
    PileRow row;
    row.pilesInRow = 1.0;
    row.property = 1;
    s.pileRows = {row};
    PileProperty property;
    property.increments = kIncrements;
    property.length = 1200.0;
    property.sections = {{0.0, 1200.0, 1}};
    s.pileProperties = {property};
    SectionStiffness section;
    section.depthTo = 1200.0;
    section.top.width = section.bottom.width = 24.0;
    s.sectionStiffness = {{section}};
    // Called once the row, property, sections and soil profile are all in the store it is given.
    setup = makePyPileSetup(s, 1);
    for (int i = 0; i < kNodes; ++i) {
      // Cubing the fade gives 0.5 at the head, 0.0625 at node 50 and exactly 0 at the tip, so the
      // walk also meets a node with no deflection.
      const double fade = 1.0 - static_cast<double>(i) / kIncrements;
      y[static_cast<std::size_t>(i)] = 0.5 * fade * fade * fade;
    }
    // Sized from the stored layers, since the soil argument has been moved from by now.
    state = makePilePyState(s.soilLayers.size());
  }
};

void walkPile(benchmark::State& benchState, std::vector<SoilLayer> soil) {
  WalkFixture pile(std::move(soil));
  const PyWalkInputs inputs =
      pyWalkInputs(*pile.store, pile.setup, PyLoading{}, PyFactors{}, pile.y);
  const PyWalkOutputs outputs{pile.es, pile.p, pile.esSm};
  // The first walk settles the equivalent depths, as the solver's first iteration does.
  if (endsRun(PYCURV(inputs, pile.state, outputs).status)) {
    benchState.SkipWithError("the walk raised a status");
    return;
  }
  for (auto _ : benchState) {
    const PyWalkResult result = PYCURV(inputs, pile.state, outputs);
    benchmark::DoNotOptimize(result.status);
    // Nothing here reads es, so its address is exposed and memory clobbered to keep the compiler
    // from dropping the writes.
    benchmark::DoNotOptimize(pile.es.data());
    benchmark::ClobberMemory();
  }
  benchState.counters["per_node"] = perNode();
}

// Clay takes 20 of the 100 increments and sand the other 80, so the time per node is a blend
// weighted towards sand.
void BM_PyWalkSoftClayOverApiSand(benchmark::State& state) { walkPile(state, clayOverSand()); }
BENCHMARK(BM_PyWalkSoftClayOverApiSand);

void BM_PyWalkStiffClayOverWeakRock(benchmark::State& state) {
  walkPile(state, stiffClayOverRock());
}
BENCHMARK(BM_PyWalkStiffClayOverWeakRock);

}  // namespace
