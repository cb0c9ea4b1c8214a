// The texts of the plane rigid cap solution against stand-in pile rows: its trace rows, its
// progress lines, its axial notes and its singular-matrix lines; and the layout of the rows'
// equivalent stiffnesses.
#include "run/caps2d_analysis.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "report/cap_solution_report.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Rows of stiffness (2, 3, 4) in the three components, resisting with K U; a hook changes an
// evaluation.
class LinearRows : public PlaneCapResponse {
 public:
  // Both entry points share evaluated(). The flag alone tells the hook which of them was called,
  // so a test can disturb the plain evaluation and leave the perturbed one linear.
  PlaneCapForces forces(RunContext&, const PlaneCapState& state) override {
    return evaluated(state, false);
  }
  PlaneCapForces perturbedForces(RunContext&, const PlaneCapState& state) override {
    return evaluated(state, true);
  }

  // May stay empty: evaluated() tests it first, since calling an empty std::function throws. It
  // runs after the linear forces are filled in, so it can overwrite them as well as add failures
  // and warnings.
  std::function<void(PlaneCapForces&, bool perturbed)> hook;

 private:
  // Component i resists with (2 + i) times its own displacement and nothing couples the
  // components, so the stiffness is diagonal: displacements (2, 2, 2) give forces (4, 6, 8).
  PlaneCapForces evaluated(const PlaneCapState& state, bool perturbed) {
    PlaneCapForces f;
    for (std::size_t i = 0; i < 3; ++i) f.force[i] = (2.0 + i) * state.displacement[i];
    if (hook) hook(f, perturbed);
    return f;
  }
};

// A new fixture is built for each test, so a hook set in one is gone in the next. start() has to
// run before solveCap2D, because it gives the state its tolerance, iteration limit and increment
// factors.
class PlaneCapTexts : public testing::RunDirectory {
 protected:
  RunContext start() {
    RunContext context = openedContext();
    state.controls.capTolerance = 1e-5;
    state.controls.maxCapIterations = 20;
    state.controls.incrementFactor = 1.0;
    state.controls.minIncrementFactor = 0.25;
    return context;
  }
  // Of the six load components only entries 0, 1 and 5 are filled: 4, 6 and 8 against stiffnesses
  // of 2, 3 and 4 call for a displacement of 2 in each plane component.
  static CapAnalysis loadCase() {
    CapAnalysis c;
    c.number = 1;
    c.count = 1;
    c.load = {4, 6, 0, 0, 0, 8};  // X, Y and the moment about Z
    return c;
  }

  AnalysisState state;
  ProblemStore store;
  LinearRows rows;
};

TEST_F(PlaneCapTexts, TraceRowsHoldTenDigitsAndTheProgressNoCompletedLines) {
  RunContext context = start();
  const CapAnalysis analysis = loadCase();
  const PlaneCapSolution solution = solveCap2D(context, store, state, analysis, rows);
  ASSERT_EQ(solution.outcome, CapOutcome::Completed);
  // 4/2, 6/3 and 8/4. The response is linear, so the answer can be held to 1e-12, far closer than
  // the cap tolerance of 1e-5.
  EXPECT_NEAR(solution.result.displacement[0], 2.0, 1e-12);
  EXPECT_NEAR(solution.result.displacement[1], 2.0, 1e-12);
  EXPECT_NEAR(solution.result.displacement[2], 2.0, 1e-12);
  const std::string trace = closedText(context, StreamId::SolverTrace);
  EXPECT_NE(trace.find("\n   1\nSS  1  0.2000000000E+01  0.0000000000E+00  0.0000000000E+00\n"
                       "SS  2  0.0000000000E+00  0.3000000000E+01  0.0000000000E+00\n"),
            std::string::npos)
      << trace;
  // The row keeps the three plane components alone, so the moment, entry 5 of the load, stands
  // third.
  EXPECT_NE(trace.find("\nDFV    0.4000000000E+01  0.6000000000E+01  0.8000000000E+01\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("\nRV     0.0000000000E+00"), std::string::npos) << trace;
  const std::string progress = closedText(context, StreamId::Progress);
  EXPECT_NE(progress.find("ITERATION:"), std::string::npos) << progress;
  EXPECT_EQ(progress.find("COMPLETED"), std::string::npos) << progress;
}

TEST_F(PlaneCapTexts, AxialNotesNameTheLoadSettlementCurve) {
  RunContext context = start();
  // The failure is raised in plain evaluations only, and the forces stay linear, so the bearing
  // flag and its warning are all that differs from the undisturbed solution.
  rows.hook = [](PlaneCapForces& f, bool perturbed) {
    if (perturbed) return;
    f.failures.bearing = 1;
    f.warnings.push_back({FailureKind::Bearing, "PILE MAY FAIL IN BEARING ", 2, 0.5, 0.4, 10.0});
  };
  const CapAnalysis analysis = loadCase();
  const PlaneCapSolution solution = solveCap2D(context, store, state, analysis, rows);
  EXPECT_TRUE(solution.solverStatus.hasAxialTorsionalFailures());
  const std::string results = closedText(context, StreamId::Results);
  EXPECT_NE(results.find("** WARNING **  SOME PILES, MAY FAIL IN BEARING!\n"
                         "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN\n"
                         "MAXIMUM DISPLACEMENT DEFINED IN LOAD-SETTLEMENT CURVE\n"),
            std::string::npos)
      << results;
  EXPECT_NE(results.find("PILE MAY FAIL IN BEARING"), std::string::npos) << results;
  const std::string runtime = closedText(context, StreamId::Runtime);
  EXPECT_NE(runtime.find("** WARNING **  SOME PILES, MAY FAIL IN BEARING!\n"), std::string::npos)
      << runtime;
  // The runtime file gets the headline only; the two lines that explain it with the
  // load-settlement curve belong to the results file.
  EXPECT_EQ(runtime.find("LOAD-SETTLEMENT CURVE"), std::string::npos) << runtime;
}

// Rows that do not resist leave a zero determinant; the loading fails in its first step.
TEST_F(PlaneCapTexts, AZeroDeterminantIsReportedAndEndsTheCaseAsSingular) {
  RunContext context = start();
  // Both kinds of evaluation are cleared, so no force changes with displacement and every
  // stiffness term is zero.
  rows.hook = [](PlaneCapForces& f, bool) { f.force = {}; };
  const CapAnalysis analysis = loadCase();
  const PlaneCapSolution solution = solveCap2D(context, store, state, analysis, rows);
  EXPECT_EQ(solution.outcome, CapOutcome::Singular);
  const std::string warning = "** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n";
  EXPECT_NE(closedText(context, StreamId::Results).find(warning), std::string::npos);
  EXPECT_NE(closedText(context, StreamId::Runtime).find(warning), std::string::npos);
  EXPECT_NE(closedText(context, StreamId::Status).find("    7 SINGULAR STIFFNESS MATRIX \n"),
            std::string::npos);
}

TEST_F(PlaneCapTexts, RowEquivalentStiffnessesAreWrittenNodeByNodeFromTheHead) {
  RunContext context = start();
  ASSERT_TRUE(context.files[StreamId::EquivalentStiffness].open(
      file(StreamId::EquivalentStiffness).string()));
  std::vector<PileResults> piles(2);
  // Only the second pile is filled. The first keeps its defaults and shows that a pile without
  // values still gets its numbered block.
  PileEquivalentStiffness& second = piles[1].stiffness;
  second.axialForce = 1250.0;
  second.axial = 2.5e5;
  second.increment = 0.5;
  // One increment lies between two nodes, so depth and ratioY need two entries each: the head at 0
  // and the node at 0.5.
  second.increments = 1;
  second.depth = {0.0, 0.5};
  second.ratioY = {0.0, 3200.0};
  writePlanePileEquivalentStiffnesses(context, piles);
  // PUTREAL with eight digits: N and N/u 17 wide, the depth 16 wide after six blanks, p/y
  // 17 wide; ENDLINE's closing blank.
  const std::string expected =
      "* PILE GROUP *     2 \n"
      "       * PILE TOP EQUIVALENT STIFFNESSES\n"
      "       1250.00000       250000.000 \n"
      "       * EQUIVALENT STIFFNESSES ALONG PILE\n"
      "            0.50000000 \n"
      "            0.00000000       0.00000000 \n"
      "            0.50000000       3200.00000 \n";
  const std::string file = closedText(context, StreamId::EquivalentStiffness);
  // The second block is compared whole and must end the file; of the first only the heading is
  // checked.
  EXPECT_TRUE(file.starts_with("* PILE GROUP *     1 \n")) << file;
  EXPECT_TRUE(file.ends_with(expected)) << file;
}

}  // namespace
}  // namespace pilecap
