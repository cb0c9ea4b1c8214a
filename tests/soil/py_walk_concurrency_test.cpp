// Many piles evaluated at once, as the per-pile loops of the cap solution do: each thread
// owns its piles' state and arrays, and every result must equal the one-thread result bit for
// bit. Built also on its own under ThreadSanitizer.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "soil/py_walk.h"
#include "soil/soil_profile.h"

namespace pilecap {
namespace {

// Each thread gets 24 / 4 = 6 piles. A pile has 41 nodes, spaced 50 / 40 = 1.25 apart.
constexpr int kPiles = 24;
constexpr int kThreads = 4;
constexpr int kEvaluations = 5;
constexpr int kIncrements = 40;

SoilLayer layerOf(int type, double top, double bottom) {
  SoilLayer layer;
  layer.soilType = type;
  layer.topX = top;
  layer.bottomX = bottom;
  layer.top[0] = layer.bottom[0] = 0.06;  // effective unit weight
  return layer;
}

// Soft clay, API sand, stiff clay, Reese sand and weak rock: every layer below the first
// needs its equivalent depth, and the rock its running average.
std::vector<SoilLayer> layeredSoil() {
  SoilLayer softClay = layerOf(soil_type::kSoftClay, 0.0, 8.0);
  softClay.top[1] = 4.0;
  softClay.bottom[1] = 6.0;
  softClay.top[5] = softClay.bottom[5] = 0.02;
  SoilLayer apiSand = layerOf(soil_type::kApiSand, 8.0, 16.0);
  apiSand.top[2] = apiSand.bottom[2] = 32.0;
  apiSand.top[3] = apiSand.bottom[3] = 50.0;
  SoilLayer stiffClay = layerOf(soil_type::kStiffClayWithoutWater, 16.0, 24.0);
  stiffClay.top[1] = 20.0;
  stiffClay.bottom[1] = 30.0;
  stiffClay.top[5] = stiffClay.bottom[5] = 0.005;
  SoilLayer sand = layerOf(soil_type::kSand, 24.0, 32.0);
  sand.top[2] = sand.bottom[2] = 36.0;
  sand.top[3] = sand.bottom[3] = 80.0;
  SoilLayer rock = layerOf(soil_type::kWeakRock, 32.0, 60.0);
  rock.top[1] = rock.bottom[1] = 500.0;
  rock.top[4] = rock.bottom[4] = 2.0e5;   // Er
  rock.top[5] = rock.bottom[5] = 5.0e-4;  // krm
  rock.top[6] = rock.bottom[6] = 50.0;    // RQD
  return {softClay, apiSand, stiffClay, sand, rock};
}

// Holds all that a walk writes for one pile: the settled state, the result arrays and the status.
// Threads working on different piles therefore share no writable data.
struct Pile {
  PileRow row;
  PileGeometry geometry;
  PilePyState state;
  std::vector<double> y = std::vector<double>(kIncrements + 1);
  std::vector<double> es = std::vector<double>(kIncrements + 1);
  std::vector<double> p = std::vector<double>(kIncrements + 1);
  std::vector<double> esSm = std::vector<double>(kIncrements + 1);
  CompletionCode status = CompletionCode::Completed;
};

struct Group {
  // Declared before the profile because members are initialised in declaration order and the
  // profile is built from these layers.
  std::vector<SoilLayer> layers = layeredSoil();
  SoilProfile profile = buildSoilProfile(layers);
  UnitSystem units;
  std::vector<Pile> piles = std::vector<Pile>(kPiles);

  Group() {
    PileProperty property;
    property.length = 50.0;
    property.increments = kIncrements;
    for (int k = 0; k < kPiles; ++k) {
      Pile& pile = piles[static_cast<std::size_t>(k)];
      // Offsets repeat every 5 piles and deflections every 7, so no two of the 24 piles have the
      // same pair and results stored under the wrong pile would show. Pile 8, for example, has
      // offset 0.1 x 3 = 0.3 and head deflection 0.02 x 2 = 0.04.
      pile.row.groundOffset = 0.1 * (k % 5);
      pile.geometry = PILGEO(pile.row, property, profile, {}, units, UnitLabels{});
      pile.state = makePilePyState(layers.size());
      for (int i = 0; i <= kIncrements; ++i) {
        pile.y[static_cast<std::size_t>(i)] = 0.02 * (1 + k % 7) * std::exp(-0.1 * i);
      }
    }
  }

  // Const, so the layers, profile and units common to the group are only read here, while the pile
  // passed in receives the results. Concurrent calls must be given different piles.
  void evaluate(Pile& pile) const {
    const PyWalkInputs in{pile.geometry,
                          pile.row,
                          layers,
                          profile,
                          units,
                          PyLoading{true, 10.0},
                          PyFactors{0.8, 1.0, 1.0, 1.0},
                          nullptr,
                          pile.y,
                          {},
                          {},
                          {},
                          [](double) { return 1.5; },
                          CapOption::NotConsidered,
                          0.0,
                          false};
    // The pile's state carries over from one pass to the next: the first settles the equivalent
    // depths and the later ones start from them. Only the last pass's status is kept.
    for (int e = 0; e < kEvaluations; ++e) {
      pile.status = PYCURV(in, pile.state, {pile.es, pile.p, pile.esSm}).status;
    }
  }
};

TEST(PyWalkConcurrency, ManyPilesAtOnceGiveTheOneThreadResults) {
  Group serial;
  for (Pile& pile : serial.piles) serial.evaluate(pile);

  // A second group with fresh state, so the threads have to settle the equivalent depths
  // themselves rather than reuse those of the serial run.
  Group parallel;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop goes on changing it; the group is
    // captured by reference and outlives the threads, which are joined below.
    threads.emplace_back([&parallel, t] {
      // Striding by the thread count gives disjoint sets without a lock: thread 1 takes piles 1,
      // 5, 9, 13, 17 and 21.
      for (int k = t; k < kPiles; k += kThreads) {
        parallel.evaluate(parallel.piles[static_cast<std::size_t>(k)]);
      }
    });
  }
  // Results may be read only after every join, and destroying a thread that is still joinable
  // would end the program.
  for (std::thread& thread : threads) thread.join();

  for (int k = 0; k < kPiles; ++k) {
    const Pile& a = serial.piles[static_cast<std::size_t>(k)];
    const Pile& b = parallel.piles[static_cast<std::size_t>(k)];
    ASSERT_EQ(codeValue(a.status), 0) << k;
    EXPECT_EQ(b.status, a.status) << k;
    // Vector equality has no tolerance, and a NaN in both runs would fail too, since NaN never
    // equals itself.
    EXPECT_EQ(b.es, a.es) << k;  // bit for bit
    EXPECT_EQ(b.p, a.p) << k;
    for (std::size_t l = 0; l < a.state.layers.size(); ++l) {
      EXPECT_EQ(b.state.layers[l].eqDepth, a.state.layers[l].eqDepth) << k << " " << l;
    }
  }
}

}  // namespace
}  // namespace pilecap
