// The blocks of a pile group's results built at once on two threads, each thread owning a
// contiguous block of piles as the writer's loop gives them: every pile's lines and records
// must equal those built on one thread. Built also on its own under ThreadSanitizer, so the
// threads here are std::threads.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "report/pile_tables.h"

namespace pilecap {
namespace {

constexpr int kPiles = 6;
constexpr int kIncrements = 40;

// A space group in pounds and inches: every pile of one property, its envelope set filled
// with values of its own at every node and every head slot.
struct Group {
  ProblemStore store;
  std::unique_ptr<std::vector<PileResults>> piles =
      std::make_unique<std::vector<PileResults>>(static_cast<std::size_t>(kPiles));
  PileTableOptions options;

  Group() {
    store.control.analysisType = 3;
    store.units = UnitSystem{1, 0};
    store.labels = UNITLABELS(1, 0);
    store.columnLabels = COLLABELS(AnalysisType::Space, store.labels);
    store.pileProperties = {PileProperty{kIncrements, 480.0, 1, {}}};
    store.pileRows.assign(static_cast<std::size_t>(kPiles), PileRow{});
    for (PileRow& row : store.pileRows) row.property = 1;
    store.pileCount = kPiles;
    store.combinationEnvelope = {1, 2, 3, {}};
    store.combinationEnvelope.columns.fill(1);
    AnalysisControls current;
    current.axialVariation = 1;
    options = envelopeTableOptions(store, current, true, ResultSet::Maximum);
    for (int p = 0; p < kPiles; ++p) fill((*piles)[static_cast<std::size_t>(p)], p);
  }

  static void fill(PileResults& pile, int p) {
    HeadValues& head = pile.head.maximum;
    for (std::size_t k = 0; k < 6; ++k) {
      head.globalDisplacement[k] = 0.01 * (p + 1) + 1.0e-3 * static_cast<double>(k);
      head.globalForce[k] = 1500.0 * (p + 1) - 77.0 * static_cast<double>(k);
      head.localDisplacement[k] = -head.globalDisplacement[k];
      head.localForce[k] = -head.globalForce[k];
    }
    head.stress = 3.0e4 + p;
    for (int c = 0; c < kAlongPileQuantities; ++c) {
      for (int i = 0; i <= kIncrements; ++i) {
        pile.along.maximum.quantity[static_cast<std::size_t>(c)][kHeadSlot + i] =
            std::sin(0.1 * i + c + p) * std::pow(10.0, c % 7 - 3);
      }
    }
    pile.along.increments = kIncrements;
  }

  PileBlocks blocks(int p) const {
    return buildPileBlocks(store, AnalysisType::Space, (*piles)[static_cast<std::size_t>(p)], p + 1,
                           options);
  }
};

TEST(PileTablesConcurrency, TwoThreadsBuildTheBlocksOfOneThread) {
  const Group group;
  std::vector<PileBlocks> serial;
  for (int p = 0; p < kPiles; ++p) serial.push_back(group.blocks(p));
  std::vector<PileBlocks> parallel(static_cast<std::size_t>(kPiles));
  const auto build = [&](int first, int last) {
    for (int p = first; p < last; ++p) parallel[static_cast<std::size_t>(p)] = group.blocks(p);
  };
  std::thread other(build, 0, kPiles / 2);
  build(kPiles / 2, kPiles);
  other.join();
  for (std::size_t p = 0; p < serial.size(); ++p) {
    EXPECT_FALSE(serial[p].results.empty());
    EXPECT_EQ(parallel[p].report, serial[p].report) << p;
    EXPECT_EQ(parallel[p].results, serial[p].results) << p;
    EXPECT_EQ(parallel[p].scratch, serial[p].scratch) << p;
    EXPECT_EQ(parallel[p].records.maximum, serial[p].records.maximum) << p;
    EXPECT_EQ(parallel[p].records.minimumAt, serial[p].records.minimumAt) << p;
  }
}

}  // namespace
}  // namespace pilecap
