// The equivalent-stiffness method's driver: TGTFAC's interpolation, and the runs of each
// point against a linear stand-in cap (U = F / k per component), whose deflection at any
// factor is known, so the number of runs to reach a target is known.
#include "run/equivalent_stiffness_estimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "run/case_driver.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

struct TgtfacRow {
  const char* what;
  std::vector<TargetPair> history;  // newest last
  double target;
  double expected;
  std::vector<double> sortedFactors;  // the history's factors afterwards
};

TEST(TGTFAC, InterpolatesTheFactorAgainstTheDeflection) {
  const TgtfacRow rows[] = {
      {"no pair: the zero load", {}, 0.01, 0.0, {}},
      {"one pair: the secant through the origin", {{0.02, 1.0}}, 0.01, 0.5, {1.0}},
      {"one pair too small to scale", {{5.0e-5, 1.0}}, 0.01, 1.0, {1.0}},
      {"inside the bracket", {{0.0, 0.0}, {0.02, 1.0}}, 0.005, 0.25, {0.0, 1.0}},
      {"below the first pair: the first two", {{0.01, 0.5}, {0.02, 1.0}}, 0.0, 0.0, {0.5, 1.0}},
      {"above the last: extrapolated from the last two",
       {{0.0, 0.0}, {0.01, 0.5}, {0.02, 0.8}},
       0.03,
       1.1,
       {0.0, 0.5, 0.8}},
      // The newest (factor 0.5) goes before the first larger factor, 1.0.
      {"the newest pair sorted into place",
       {{0.0, 0.0}, {0.04, 1.0}, {0.01, 0.5}},
       0.025,
       0.75,
       {0.0, 0.5, 1.0}},
  };
  for (const TgtfacRow& row : rows) {
    std::vector<TargetPair> history = row.history;
    EXPECT_NEAR(TGTFAC(history, row.target), row.expected, 1.0e-12) << row.what;
    std::vector<double> factors;
    for (const TargetPair& pair : history) factors.push_back(pair.factor);
    EXPECT_EQ(factors, row.sortedFactors) << row.what;
  }
}

// A zero target has no relative miss: the miss itself is taken.
TEST(TargetError, RelativeOrAbsoluteForAZeroTarget) {
  EXPECT_NEAR(targetError(0.011, 0.01), 0.1, 1.0e-15);
  EXPECT_DOUBLE_EQ(targetError(0.003, 0.0), 0.003);
  EXPECT_DOUBLE_EQ(targetError(0.0, 0.0), 0.0);
}

TEST(BoundedIterationLimit, TheHistoryHoldsEveryRun) {
  EXPECT_EQ(boundedIterationLimit(5, 1), 5);
  EXPECT_EQ(boundedIterationLimit(50, 1), 20);
  EXPECT_EQ(boundedIterationLimit(50, 2), 19);
  EXPECT_EQ(boundedIterationLimit(19, 3), 19);
}

// U_i = F_i / k_i.
constexpr std::array<double, 6> kSprings = {4.0e6, 2.0e5, 3.0e5, 5.0e8, 7.0e8, 9.0e8};

class LinearCap final : public CaseAnalyser {
 public:
  std::vector<CapAnalysis> runs;
  std::vector<EquivalentPoint> points;
  int reports = 0;
  int failAtRun = 0;  // from 1, fails in the piles

  EstimationRun estimationRun(RunContext&, AnalysisState&, const CapAnalysis& analysis) override {
    runs.push_back(analysis);
    EstimationRun run;
    run.outcome = static_cast<int>(runs.size()) == failAtRun ? CapOutcome::PileNonClosure
                                                             : CapOutcome::Completed;
    run.level = 1.0;
    for (std::size_t i = 0; i < 6; ++i) {
      run.appliedLoad.push_back(analysis.load[i]);
      run.displacement.push_back(analysis.load[i] / kSprings[i]);
    }
    return run;
  }
  void writeEquivalentStiffnessReport(RunContext&) override { ++reports; }
  void groupStiffness(RunContext&, const EquivalentPoint& point) override {
    points.push_back(point);
  }
  void analyse(RunContext&, AnalysisState&, const CapAnalysis&) override {}
  void resetEnvelopes(RunContext&) override {}
  void printEnvelope(RunContext&, const AnalysisState&, EnvelopeKind, EnvelopeNumber) override {}
};

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class EquivalentEstimation : public testing::RunDirectory {
 protected:
  ProblemStore store;

  // Levels, then P1 ... P12 when `options` is not empty. The case's load: 1000 along X,
  // 2000 along Y (U_Y = 0.01 at factor 1).
  RunContext context(std::vector<double> levels, std::vector<double> options) {
    RunContext run = openedContext();
    store.title = "LINEAR CAP";
    store.control.analysisType = 3;
    LoadCase c;
    c.name = "CASE";
    c.scaleFactor = 1.0;
    c.controls.staticLoading = 1;
    c.stiffnessRequest = 11;
    c.stiffnessValues = levels;
    c.stiffnessValues.insert(c.stiffnessValues.end(), options.begin(), options.end());
    ConcentratedLoad at{};
    at.verticalLoad = 1000.0;
    at.horizontalLoadY = 2000.0;
    c.concentratedLoads = {at};
    store.loadCases = {c};
    return run;
  }
};

// Target 0.01 along Y, levels 0.5 and 1.5: point 1 runs at 0 (the seed), at 1 and then at
// the interpolated 0.5 (U_Y = 0.005 exactly); point 2 starts at 1, its history seeded with
// the zero-load pair, and interpolates to 1.5.
TEST_F(EquivalentEstimation, TargetModeOnALinearCapHitsThePointInThreeRunsThenTwo) {
  RunContext run = context({0.5, 1.5}, {1, 2, 0, 0.01, 0, 0, 0, 0, 1.0, 10, 0, 0});
  LinearCap cap;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  std::vector<double> factorsY;
  for (const CapAnalysis& a : cap.runs) factorsY.push_back(a.load[1] / 2000.0);
  ASSERT_EQ(factorsY.size(), 5u);
  EXPECT_EQ(factorsY[0], 0.0);
  EXPECT_EQ(factorsY[1], 1.0);
  EXPECT_NEAR(factorsY[2], 0.5, 1.0e-12);
  EXPECT_EQ(factorsY[3], 1.0);
  EXPECT_NEAR(factorsY[4], 1.5, 1.0e-12);
  EXPECT_EQ(cap.runs[2].estimationPoint, 1);
  EXPECT_EQ(cap.runs[2].estimationRun, 3);
  EXPECT_EQ(cap.reports, 2);
  ASSERT_EQ(cap.points.size(), 2u);
  EXPECT_NEAR(cap.points[0].computed, 0.005, 1.0e-12);
  EXPECT_NEAR(cap.points[1].computed, 0.015, 1.0e-12);
  EXPECT_DOUBLE_EQ(cap.points[1].target, 0.015);
  EXPECT_EQ(cap.points[1].targetDof, 2);
  const std::string status = closedText(run, StreamId::Status);
  // Every run but the last of each point missed by more than 1 %.
  EXPECT_EQ(count(status, "    10 ANALYSIS COMPLETED"), 3u);
}

// Mode 0: one run per level under the base load times the level, no ITER line in the
// runtime file.
TEST_F(EquivalentEstimation, LoadModeRunsEachLevelOnceUnderItsShareOfTheLoad) {
  RunContext run = context({0.25, 0.5, 1.0}, {0, 2, 0, 0.01, 0, 0, 0, 0, 1.0, 10, 1, 0});
  LinearCap cap;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  ASSERT_EQ(cap.runs.size(), 3u);
  const double levels[] = {0.25, 0.5, 1.0};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(cap.runs[k].load[0], 1000.0 * levels[k]);
    EXPECT_DOUBLE_EQ(cap.runs[k].load[1], 2000.0 * levels[k]);
  }
  ASSERT_EQ(cap.points.size(), 3u);
  EXPECT_TRUE(cap.points[0].considerAxial);
  EXPECT_EQ(runtime(run).find("ITER :"), std::string::npos);
  // The total load is announced in the reports, not in the solver trace.
  EXPECT_NE(closedText(run, StreamId::Results).find("     * ANALYSIS DUE TO TOTAL LOAD *"),
            std::string::npos);
  EXPECT_EQ(closedText(run, StreamId::SolverTrace).find("ANALYSIS DUE TO TOTAL LOAD"),
            std::string::npos);
}

// Without the twelve options the request runs on the load, without the axial term, and says
// so; nothing of an earlier case's options.
TEST_F(EquivalentEstimation, RequestWithoutItsOptionsRunsOnTheLoadWithAWarning) {
  RunContext run = context({0.5, 1.0}, {});
  LinearCap cap;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  EXPECT_EQ(cap.runs.size(), 2u);
  ASSERT_EQ(cap.points.size(), 2u);
  EXPECT_FALSE(cap.points[0].targetMode);
  EXPECT_FALSE(cap.points[0].considerAxial);
  EXPECT_NE(closedText(run, StreamId::Results).find("NO FOUNDATION STIFFNESS OPTIONS GIVEN"),
            std::string::npos);
}

// A case without options after one with them takes none of the first one's.
TEST_F(EquivalentEstimation, RequestWithoutOptionsTakesNoneOfAnEarlierCase) {
  RunContext run = context({0.5, 1.5}, {1, 2, 0, 0.01, 0, 0, 0, 0, 1.0, 10, 1, 1});
  LoadCase second = store.loadCases[0];
  second.stiffnessValues = {0.5, 1.0};
  store.loadCases.push_back(second);
  LinearCap cap;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  ASSERT_EQ(cap.points.size(), 4u);
  EXPECT_TRUE(cap.points[1].targetMode);
  EXPECT_TRUE(cap.points[1].considerAxial);
  for (std::size_t k = 2; k < 4; ++k) {
    EXPECT_FALSE(cap.points[k].targetMode) << k;
    EXPECT_FALSE(cap.points[k].considerAxial) << k;
    EXPECT_EQ(cap.points[k].targetDof, 0) << k;
  }
  // The second case's two runs, one per level, under its share of the load.
  ASSERT_EQ(cap.runs.size(), 7u);
  EXPECT_DOUBLE_EQ(cap.runs[5].load[1], 1000.0);
  EXPECT_DOUBLE_EQ(cap.runs[6].load[1], 2000.0);
}

// An iteration limit beyond the history's 20 pairs is bounded, with a warning: a target the
// cap never reaches (a zero load along Y) ends each point after 20 runs at most.
TEST_F(EquivalentEstimation, IterationLimitIsBoundedByTheHistory) {
  RunContext run = context({1.0}, {1, 3, 0, 0, 0.01, 0, 0, 0, 0.001, 50, 0, 1});
  LinearCap cap;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  EXPECT_LE(cap.runs.size(), 20u);
  EXPECT_NE(closedText(run, StreamId::Results).find("IS BOUNDED BY THE 20 RUNS"),
            std::string::npos);
}

// A failed run ends its point with the "-1" line and no group stiffness.
TEST_F(EquivalentEstimation, FailedRunEndsThePointWithoutStiffness) {
  RunContext run = context({0.5, 1.0}, {0, 2, 0, 0.01, 0, 0, 0, 0, 1.0, 10, 0, 0});
  LinearCap cap;
  cap.failAtRun = 1;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  ASSERT_EQ(cap.points.size(), 1u);
  EXPECT_EQ(cap.points[0].point, 2);
  EXPECT_NE(closedText(run, StreamId::OutputReport).find("       -1   N:    1  FACTOR :    0.5000"),
            std::string::npos);
}

}  // namespace
}  // namespace pilecap
