/*
 * Drives CASDRV over a small model of two load cases and one combination, with a recording
 * callback standing in for the solver. The tests check which analyses reach that callback, the
 * final status code, and the text written to the status, runtime and results streams. Each test
 * builds its own context, makes one CASDRV call and then reads the outcome back.
 */
#include "cap/case_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

class CaseDriver : public testing::RunDirectory {
 protected:
  RunContext context() {
    RunContext run = openedContext();
    run.store.title = "GROUP";
    run.store.control.analysisType = 3;
    LoadCase first;
    first.name = "DEAD";
    first.scaleFactor = 1.0;
    first.controls.staticLoading = 1;
    // Copied before the exclusion flag is set, so the two cases differ only in name and in being
    // excluded.
    LoadCase second = first;
    second.name = "SKIPPED";
    second.excluded = 1;
    run.store.loadCases = {first, second};
    LoadCombination combination;
    combination.name = "ALL";
    combination.controls.staticLoading = 1;
    run.store.loadCombinations = {combination};
    return run;
  }

  // Records the analyses it is given.
  AnalysisSolver recorder(std::vector<std::pair<AnalysisKind, int>>& seen, int failAt = 0) {
    // The vector is captured by reference and must outlive the returned solver. Calls count from 1
    // because the entry is pushed before the comparison, so the default failAt of 0 never raises.
    return [&seen, failAt](RunContext& run, const CapAnalysis& analysis) {
      seen.emplace_back(analysis.kind, analysis.number);
      if (static_cast<int>(seen.size()) == failAt) run.status.raise(21);
    };
  }
};

TEST_F(CaseDriver, WalksCasesThenCombinationsSkippingExcludedOnes) {
  RunContext run = context();
  std::vector<std::pair<AnalysisKind, int>> seen;
  CASDRV(run, 0, recorder(seen));
  ASSERT_TRUE(run.status.ok());
  // Combinations are numbered from 1 again, not carried on from the two cases.
  const std::vector<std::pair<AnalysisKind, int>> expected = {{AnalysisKind::LoadCase, 1},
                                                              {AnalysisKind::Combination, 1}};
  EXPECT_EQ(seen, expected);
  // Compares the whole stream, trailing blanks included. The excluded case keeps its number and
  // header but gets the not-performed lines.
  EXPECT_EQ(closedText(run, StreamId::Status),
            "COMPUTATION RESULTS \n"
            "GROUP \n"
            "LOAD CASES RESULTS  \n"
            "LOAD CASE :     1 \n"
            "      ANALYSIS DUE TO TOTAL LOAD \n"
            "LOAD CASE :     2 \n"
            "       ANALYSIS TO NOT RUN    \n"
            "     9 ANALYSIS NOT PERFORMED \n"
            "LOAD COMBINATIONS RESULTS  \n"
            "LOAD COMB. :     1 \n"
            "      ANALYSIS DUE TO TOTAL LOAD \n");
  const std::string runtime = this->runtime(run);
  EXPECT_NE(runtime.find("     ANALYSIS FOR LOAD CASE   1/  2 FINISHED"), std::string::npos);
  // The total of 2 still counts the excluded case, yet no finished line may appear for it.
  EXPECT_EQ(runtime.find("     ANALYSIS FOR LOAD CASE   2/  2 FINISHED"), std::string::npos);
  EXPECT_NE(runtime.find("     ANALYSIS FOR LOAD COMB.   1/  1 FINISHED"), std::string::npos);
}

TEST_F(CaseDriver, StopRequestBeforeTheFirstCaseWritesNoCaseHeader) {
  RunContext run = context();
  // The stop file has to exist before the walk starts.
  testing::writeFile(file(StreamId::Stop), "1\n");
  std::vector<std::pair<AnalysisKind, int>> seen;
  CASDRV(run, 0, recorder(seen));
  EXPECT_EQ(run.status.code(), 4);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(closedText(run, StreamId::Status).find("LOAD CASE :"), std::string::npos);
}

TEST_F(CaseDriver, RunEndingStatusOfTheCapSolutionStopsTheWalk) {
  RunContext run = context();
  std::vector<std::pair<AnalysisKind, int>> seen;
  // With failAt 1, the first case is recorded and then raises 21.
  CASDRV(run, 0, recorder(seen, 1));
  EXPECT_EQ(run.status.code(), 21);
  EXPECT_EQ(seen.size(), 1u);  // no combination after the failing case
  EXPECT_EQ(runtime(run).find("FINISHED"), std::string::npos);
}

TEST_F(CaseDriver, ResultsBannerCentresItsText) {
  RunContext run = context();
  std::vector<std::pair<AnalysisKind, int>> seen;
  CASDRV(run, 0, recorder(seen));
  const std::string results = closedText(run, StreamId::Results);
  // The leading newline pins the indentation to the start of a line.
  EXPECT_NE(results.find("\n                 *****     COMPUTATION RESULTS     ***** \n"),
            std::string::npos);
  EXPECT_NE(results.find("     LOAD CASE :     1 \n     CASE NAME : DEAD  "), std::string::npos);
  EXPECT_NE(results.find("\n     GROUP   "), std::string::npos);
}

}  // namespace
}  // namespace pilecap
