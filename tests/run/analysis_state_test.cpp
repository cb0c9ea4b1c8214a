#include "run/analysis_state.h"

#include <gtest/gtest.h>

namespace pilecap {
namespace {

TEST(AnalysisStateTest, FreshStateIsZeroedAndKeepsNothingOfAnEarlierOne) {
  {
    AnalysisState first;
    first.controls.maxCapIterations = 50;
    first.distributedLoads.rows.resize(4);
    first.distributedLoads.rows[0].loadY[7] = 12.5;
    first.envelopeCounter = 3;
  }
  const AnalysisState second;
  EXPECT_EQ(second.controls.maxCapIterations, 0);
  EXPECT_TRUE(second.distributedLoads.rows.empty());
  EXPECT_EQ(second.envelopeCounter, 0);
}

// The closing curves of a run that analyses nothing use the loading of the input's last
// combination, or of its last case without combinations.
TEST(AnalysisStateTest, StartsFromTheLastCombinationOrTheLastCase) {
  ProblemStore store;
  store.control.printPyCurves = 1;
  EXPECT_EQ(initialAnalysisState(store).controls, AnalysisControls{});
  store.loadCases.resize(2);
  store.loadCases[1].controls.cycles = 12;
  EXPECT_EQ(initialAnalysisState(store).controls, store.loadCases[1].controls);
  store.loadCombinations.resize(1);
  store.loadCombinations[0].controls.cycles = 30;
  const AnalysisState state = initialAnalysisState(store);
  EXPECT_EQ(state.controls, store.loadCombinations[0].controls);
  EXPECT_EQ(state.printPyCurves, 1);
  EXPECT_EQ(state.envelopeCounter, 0);
}

}  // namespace
}  // namespace pilecap
