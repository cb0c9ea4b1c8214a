// One steel pipe pile under a rigid cap, loaded laterally, with the tolerances of the bundled
// examples (1e-5 on the cap movement and on the pile deflections). Every load level should
// reach its full load in few global iterations, and at the answer of the same equations
// solved with a pile tolerance far below the cap's.
//
// Before the pile analyses inside the cap iteration continued from their last state and
// closed at the cap's precision, the pile forces of one cap displacement jumped by about 1 %
// of the load when the lateral solver made one solution more; at 30 and 60 kN in the soft
// clay no cap displacement balanced the load and the iteration cycled for 700 iterations.
//
// A short pile near its lateral capacity turns about a point at depth, the soil yields along
// most of it, and its head stiffness nearly loses a rank. The rounding of its solutions then
// drowned the fixed difference steps of the cap stiffness, whose determinant changed sign
// from one iteration to the next: the cap jumped until the matrix was singular or the piles
// did not close.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

struct SinglePile {
  bool sand = false;              // API sand (phi 35 deg, k 21 MN/m3) instead of the soft clay
  double pileTolerance = 1.0e-5;  // m
  double capTolerance = 1.0e-5;
  double length = 20.0;  // m
  int increments = 100;
};

// SI input: a 600 x 12 mm steel pipe, 20 m in 100 increments unless said otherwise, head fixed
// to the cap; soft clay (Matlock, c = 25 kPa, eps50 = 0.02, gamma' = 8 kN/m3) or sand.
std::string singlePileInput(const SinglePile& pile, const std::vector<double>& lateralLoads) {
  std::ostringstream length;
  length << std::fixed << std::setprecision(1) << pile.length;
  std::ostringstream in;
  in << "SINGLE PILE UNDER A LATERAL LOAD\nconvergence of the cap iteration\n"
        "* CONTROL\n2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "* PILE CAP\n0.0 0.0 0.0 0.0 0.0 0\n"
        "* LOAD CASES\n"
     << lateralLoads.size() << " 0 0 0 0\n";
  for (const double h : lateralLoads) {
    in << "0 0 0 1 1 100 100\n"
       << pile.capTolerance << " " << pile.pileTolerance << " 1.0 0.01\nH " << h << "\n"
       << "0 0 0 0 0 0 0 0\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n"
          "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n"
       << "0.0 " << h << " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
  }
  in << "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* PILE ARRANGEMENT\n1\n"
        "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n"
        "* PILE PROPERTIES\n1\n0 1\n"
     << pile.increments << " " << length.str() << " 1\n0.0 " << length.str() << " 1\n"
     << "* CROSS SECTIONS\n1\n0 0 1 0\n'PIPE 600 X 12'\n600.0 576.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "8.0E+07 22167.0 9.58E+08 9.58E+08 0.0 1.53E+11 0.0 0.0 2.0E+08 0.0 0\n"
        "0 0 0.0 0 0\n'NONE'\n"
        "* SOIL LAYERS\n1\n";
  const char* row = pile.sand ? "8.0 0.0 35.0 21000.0 0.0 0.0 0.0 0.0 0.0\n"
                              : "8.0 25.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n";
  in << (pile.sand ? "0 8\n" : "0 1\n") << "0.0 40.0\n2 9\n" << row << row;
  in << "* GENERATED LOAD-DISPLACEMENT CURVES\n1\n1\n"
        "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n"
        "* SECTION CURVE SETS\n0\n";
  return in.str();
}

constexpr int kIterationLimit = 15;
// The lateral cap displacement against the tight-tolerance answer. The old stopping point of
// the pile analyses moved it by 1.3e-3 to 3.8e-3 of itself.
constexpr double kAgreement = 1.0e-4;

std::vector<double> sweep() {
  std::vector<double> loads;
  for (int i = 1; i <= 20; ++i) loads.push_back(30.0 * i);  // kN along Y
  return loads;
}

class SinglePileConvergence : public WholeRun, public ::testing::WithParamInterface<bool> {};

TEST_P(SinglePileConvergence, EveryLoadLevelReachesTheFullLoadInFewIterations) {
  const bool sand = GetParam();
  const std::vector<double> loads = sweep();
  const RunOutcome outcome = run(singlePileInput({.sand = sand}, loads));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), loads.size())
      << outcome.status;
  const std::vector<int> iterations = globalIterations(outcome.runtime);
  ASSERT_EQ(iterations.size(), loads.size());
  for (std::size_t i = 0; i < iterations.size(); ++i) {
    EXPECT_LE(iterations[i], kIterationLimit) << loads[i] << " kN";
  }

  const std::vector<AnalysisReport> found = parseSummary(outcome.summary).results;
  const RunOutcome tight = run(singlePileInput({.sand = sand, .pileTolerance = 1.0e-12}, loads));
  const std::vector<AnalysisReport> reference = parseSummary(tight.summary).results;
  ASSERT_EQ(found.size(), loads.size());
  ASSERT_EQ(reference.size(), loads.size());
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const double expected = reference[i].displacement[1];
    EXPECT_NEAR(found[i].displacement[1], expected, kAgreement * std::fabs(expected))
        << loads[i] << " kN";
  }
}

// A pile analysis continues from the last one of the same analysis only: a case analysed
// after nineteen others gives what it gives alone.
TEST_F(WholeRun, ACaseDoesNotInheritThePileStateOfTheCaseBefore) {
  const std::vector<double> loads = sweep();
  const std::vector<AnalysisReport> all =
      parseSummary(run(singlePileInput({}, loads)).summary).results;
  const std::vector<AnalysisReport> alone =
      parseSummary(run(singlePileInput({}, {loads.back()})).summary).results;
  ASSERT_EQ(all.size(), loads.size());
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(all.back().displacement, alone.front().displacement);
  EXPECT_EQ(all.back().headForces, alone.front().headForces);
}

// The short pile: 8 m, so that it turns about a point near 5.9 m as a rigid body. At 100
// increments loads from 200 to 280 kN took 10 to 33 iterations, and 283 kN, the load at which
// the soil yields along the whole pile turning about that point (Matlock's pu, J = 0.5), ended
// at a singular matrix: its lateral capacity. The loads here are 85, 88 and 92 % of it, at 50,
// 80 and 100 increments along the pile. Before the quotients took steps that rounding does not
// drown they took 36 to 170 iterations at 50 increments, and at 80 and 100 the higher ones
// failed.
std::vector<double> nearCapacity() { return {240.0, 250.0, 260.0}; }  // kN

class ShortPileNearCapacity : public WholeRun, public ::testing::WithParamInterface<int> {};

TEST_P(ShortPileNearCapacity, ReachesTheFullLoadAtTheAnswerOfTighterTolerances) {
  const SinglePile pile{.length = 8.0, .increments = GetParam()};
  const std::vector<double> loads = nearCapacity();
  const RunOutcome outcome = run(singlePileInput(pile, loads));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), loads.size())
      << outcome.status;
  const std::vector<int> iterations = globalIterations(outcome.runtime);
  ASSERT_EQ(iterations.size(), loads.size());
  for (std::size_t i = 0; i < iterations.size(); ++i) {
    EXPECT_LE(iterations[i], kIterationLimit) << loads[i] << " kN";
  }

  // Tolerances a thousand times tighter on the cap and a hundred on the piles; the pile
  // deflections of 0.5 m keep about twelve digits, so far tighter ones do not close.
  SinglePile tight = pile;
  tight.capTolerance = 1.0e-8;
  tight.pileTolerance = 1.0e-9;
  const std::vector<AnalysisReport> found = parseSummary(outcome.summary).results;
  const std::vector<AnalysisReport> reference =
      parseSummary(run(singlePileInput(tight, loads)).summary).results;
  ASSERT_EQ(found.size(), loads.size());
  ASSERT_EQ(reference.size(), loads.size());
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const double expected = reference[i].displacement[1];
    EXPECT_NEAR(found[i].displacement[1], expected, kAgreement * std::fabs(expected))
        << loads[i] << " kN";
  }
}

INSTANTIATE_TEST_SUITE_P(Increments, ShortPileNearCapacity, ::testing::Values(50, 80, 100),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Increments";
                         });

INSTANTIATE_TEST_SUITE_P(ClayAndSand, SinglePileConvergence, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Sand" : "SoftClay");
                         });

}  // namespace
}  // namespace pilecap
