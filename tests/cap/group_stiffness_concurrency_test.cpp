// The head stiffnesses of the group stiffness formed on two threads at once, each thread
// owning a contiguous block of pile groups as the loop hands them out: every matrix must
// equal the one-thread result bit for bit. Built also on its own under ThreadSanitizer, so
// the threads here are std::threads.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "cap/group_stiffness.h"
#include "pile/lateral_fixture.h"

namespace pilecap {
namespace {

using testing::LateralFixture;
using testing::subgradeLayer;

constexpr int kGroups = 6;
constexpr int kIncrements = 60;
const double kDegree = std::acos(-1.0) / 180.0;

struct SpringGroup {
  LateralFixture base{{subgradeLayer(0.0, 2000.0, 400.0)}, 600.0, kIncrements, 12.0, 1.0e9};
  ProblemStore& store = base.store;
  std::vector<PileEquivalentSprings> piles;

  SpringGroup() {
    PileRow row = base.row();
    store.pileRows.clear();
    for (int g = 0; g < kGroups; ++g) {
      row.connectionZZ = 1 + g % 3;
      row.connectionYY = 1 + (g + 1) % 3;
      row.springZ = row.springY = 1.0e7 * (g + 1);
      row.headY = 3.0 * g;
      row.beta = (90.0 - 3.0 * g) * kDegree;
      store.pileRows.push_back(row);
      PileEquivalentSprings pile;
      pile.axialForce = 100.0 * g;
      pile.axialStiffness = 1.0e4;
      pile.torsionalStiffness = 1.0e6;
      pile.increment = 10.0;
      std::vector<double> ratios;
      for (int j = 0; j <= kIncrements; ++j) ratios.push_back(400.0 * std::exp(-0.01 * j * g));
      pile.springs = nodeSprings(pile.increment, ratios, {});
      piles.push_back(pile);
    }
    store.pileCount = kGroups;
  }
};

TEST(GroupStiffnessConcurrency, HeadStiffnessesOnTwoThreadsAreTheOneThreadOnes) {
  const SpringGroup group;
  std::vector<LocalHeadStiffness<6>> serial(kGroups);
  for (int g = 0; g < kGroups; ++g) {
    serial[g] = spaceHeadStiffness(group.store, g + 1, group.piles[g], true);
    ASSERT_TRUE(serial[g].computed()) << g + 1;
  }
  std::vector<LocalHeadStiffness<6>> parallel(kGroups);
  const auto block = [&](int first, int last) {
    for (int g = first; g < last; ++g) {
      parallel[g] = spaceHeadStiffness(group.store, g + 1, group.piles[g], true);
    }
  };
  std::thread a(block, 0, kGroups / 2);
  std::thread b(block, kGroups / 2, kGroups);
  a.join();
  b.join();
  for (int g = 0; g < kGroups; ++g) EXPECT_EQ(parallel[g].matrix, serial[g].matrix) << g + 1;
}

}  // namespace
}  // namespace pilecap
