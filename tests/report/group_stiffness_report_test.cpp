/*
 * Compares the text that the equivalent-stiffness writers put in the output streams with exact
 * expected strings. The first three tests build an opened context and a plane point through the
 * fixture, call a writer once and then read the streams back: one follows a computed point and its
 * matrix, one varies the target line, and one follows a point whose group gave no stiffness. The
 * last two do the same for the springs in the node trace and for the pile blocks of a space
 * analysis. Columns and blanks are part of each expectation, so a change of width or digits in a
 * writer shows up here.
 */
#include "report/group_stiffness_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/cap_solution_report.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// The tests share one store that supplies the unit labels and the force unit. Writers called
// without it, such as the one for the node trace, print their values unscaled.
class GroupStiffnessReport : public testing::RunDirectory {
 protected:
  RunContext start() {
    RunContext context = openedContext();
    // A method that returns a value cannot use ASSERT_TRUE, so a stream that fails to open is
    // recorded here and the test goes on.
    EXPECT_TRUE(
        context.files[StreamId::IterationTrace].open(file(StreamId::IterationTrace).string()));
    EXPECT_TRUE(context.files[StreamId::EquivalentStiffness].open(
        file(StreamId::EquivalentStiffness).string()));
    // The label brings its own leading blank: the target prints as "0.25000 IN ," with it and as
    // "0.25000 ," for a rotation, which takes no label.
    store.labels.coordinateLength = " IN";
    store.units.forceInKips = 1;  // forces reported in kips
    return context;
  }

  // A plane point of the target-deflection mode: target along Y.
  static EquivalentStiffnessPoint<3> planePoint() {
    EquivalentStiffnessPoint<3> point;
    point.point = 2;
    point.level = 0.5;
    point.targetMode = true;
    // Counts from 1: 2 selects DISPLACEMENT Y and 3 ROTATION Z. The computed value below equals
    // the second displacement component, as it would for a target along Y.
    point.targetDof = 2;
    point.target = 0.25;
    point.computed = 0.2498;
    point.load = {1000.0, -2500.0, 1.5e5};
    point.displacement = {1.0e-3, 0.2498, -2.0e-4};
    return point;
  }

  ProblemStore store;
};

// The three diagonal terms differ, so the separate diagonal line of the output report also shows
// their order. Divided by 1000, 4.0e9 is still 4.0e6, too large for the fixed form with six
// digits, so the results keep an exponent there while 2.5e4 becomes 25.0000.
const DofMatrix<3> kMatrix = {
    {{{1.0e6, 0.0, -3.0e6}, {0.0, 2.5e4, 1.25e6}, {-3.0e6, 1.25e6, 4.0e9}}}};

TEST_F(GroupStiffnessReport, PlanePointAndItsMatrix) {
  RunContext context = start();
  writeGroupStiffness(context, store, planePoint(), kMatrix);
  // The iteration trace in internal units, as the cap solution writes its matrix.
  EXPECT_EQ(closedText(context, StreamId::IterationTrace),
            "     * EQV. STIFFNESS MATRIX AT ORIGIN *\n"
            "             1.00000E+06            0.00000       -3.00000E+06 \n"
            "                 0.00000            25000.0        1.25000E+06 \n"
            "            -3.00000E+06        1.25000E+06        4.00000E+09 \n");
  // English units: REPFRC divides by 1000 (lb to kip).
  const std::string results =
      "       DISPLACEMENT Y,  TARGET =      0.25000 IN , COMPUTED =      0.24980 IN \n"
      "   LOAD        1.00000       -2.50000        150.000 \n"
      "   DISP    1.00000E-03        0.24980   -2.00000E-04 \n"
      "\n"
      "          * EQUIVALENT STIFFNESS MATRIX AT ORIGIN *\n"
      "  DOF              1              2              3 \n"
      "      1        1000.00        0.00000       -3000.00 \n"
      "      2        0.00000        25.0000        1250.00 \n"
      "      3       -3000.00        1250.00    4.00000E+06 \n";
  // Only the tail is compared, so text written to the stream before this point does not matter.
  EXPECT_TRUE(closedText(context, StreamId::Results).ends_with(results))
      << read(StreamId::Results);
  const std::string summary = closedText(context, StreamId::Summary);
  EXPECT_NE(summary.find("\n       N:    2  FACTOR :    0.5000 \n"
                         "       DISPLACEMENT Y,  TARGET =      0.25000 IN , COMPUTED =      "
                         "0.24980 IN \n"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("\n          * EQV. STIFFNESS MATRIX AT ORIGIN *\n  DOF"),
            std::string::npos);
  // The output report keeps internal units: the load stays 1000.00000 where the results show
  // 1.00000. The leading 1 marks a computed point; a failed one gets -1. The diagonal comes on a
  // line of its own before the numbered rows.
  const std::string report =
      "        1   N:    2  FACTOR :    0.5000 \n"
      "       * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n"
      "               1000.00000            -2500.00000             150000.000      \n"
      "       * DISPLACEMENT OF PILE CAP AT ORIGIN *\n"
      "           1.00000000E-03             0.24980000        -2.00000000E-04      \n"
      "                      1000000.00            25000.0000        4.00000000E+09     \n"
      "         1            1000000.00            0.00000000           -3000000.00     \n"
      "         2            0.00000000            25000.0000            1250000.00     \n"
      "         3           -3000000.00            1250000.00        4.00000000E+09     \n";
  EXPECT_TRUE(closedText(context, StreamId::OutputReport).ends_with(report))
      << read(StreamId::OutputReport);
}

TEST_F(GroupStiffnessReport, RotationTargetsCarryNoUnitAndTheLoadModeNoTarget) {
  struct Case {
    bool targetMode;
    int dof;
    std::string line;  // the target line, or empty for none
  };
  const Case cases[] = {
      {true, 3, "       ROTATION Z,  TARGET =      0.25000 , COMPUTED =      0.24980 \n"},
      {false, 2, ""},
  };
  for (const Case& c : cases) {
    // A new context for each case matters: the second one expects no TARGET anywhere in the
    // results, and the first has just written one.
    RunContext context = start();
    EquivalentStiffnessPoint<3> point = planePoint();
    point.targetMode = c.targetMode;
    point.targetDof = c.dof;
    writeGroupStiffness(context, store, point, kMatrix);
    const std::string results = closedText(context, StreamId::Results);
    if (c.line.empty()) {
      EXPECT_EQ(results.find("TARGET"), std::string::npos) << results;
    } else {
      EXPECT_NE(results.find(c.line), std::string::npos) << results;
    }
  }
}

TEST_F(GroupStiffnessReport, AGroupWithoutStiffnessIsNamedAndThePointMarkedFailed) {
  RunContext context = start();
  // Only the group, the issue and the node are set, which is what the warning prints; no matrix is
  // needed.
  GroupStiffness<3> none;
  none.group = 3;
  none.issue = HeadStiffnessIssue::ZeroPivot;
  none.node = 40;
  EquivalentStiffnessPoint<3> point = planePoint();
  point.point = 3;
  writeGroupStiffnessNotComputed(context, point, none);
  const std::string block =
      "\n"
      "** WARNING **  PILE GROUP    3  HAS NO BENDING STIFFNESS (ZERO PIVOT AT NODE   40) \n"
      "  EQUIVALENT STIFFNESS NOT COMPUTED FOR POINT    3 \n";
  for (const StreamId id : {StreamId::Results, StreamId::Summary, StreamId::Runtime}) {
    const std::string text = closedText(context, id);
    EXPECT_NE(text.find(block), std::string::npos) << text;
    EXPECT_EQ(text.find("EQUIVALENT STIFFNESS MATRIX"), std::string::npos);
  }
  // The point still gets its heading in the output report, with -1 in place of 1, and nothing
  // follows it.
  EXPECT_TRUE(closedText(context, StreamId::OutputReport)
                  .ends_with("       -1   N:    3  FACTOR :    0.5000 \n"));
}

TEST_F(GroupStiffnessReport, NodeTraceHasTheCountsAndTheSprings) {
  RunContext context = start();
  PileEquivalentSprings pile;
  pile.axialStiffness = 2.5e5;
  // The six springs give NNODES= 6. With the axial stiffness in front there are seven values,
  // printed five to a line, so the last two wrap.
  pile.springs = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  const std::vector<PileEquivalentSprings> piles = {pile};
  writeNodeTrace(context, piles);
  EXPECT_TRUE(closedText(context, StreamId::NodeTrace)
                  .ends_with("     NPILES=    1 \n"
                             "     PILE=    1     NNODES=    6 \n"
                             "     250000.00         1.0000000         2.0000000         "
                             "3.0000000         4.0000000     \n"
                             "     5.0000000         6.0000000     \n"));
}

TEST_F(GroupStiffnessReport, SpacePileBlocksHaveTheTorsionalStiffnessAndBothRatios) {
  RunContext context = start();
  // The first pile keeps its defaults, and only its heading is checked. The second is filled in
  // and appears as group 2, its index plus one.
  std::vector<PileResults> piles(2);
  PileEquivalentStiffness& s = piles[1].stiffness;
  s.axialForce = -1250.0;
  s.axial = 2.5e5;
  s.torsional = 3.0e8;
  s.increment = 0.5;
  // One increment has two ends, so depth and both ratios hold two values each and the block ends
  // with two rows.
  s.increments = 1;
  s.depth = {0.0, 0.5};
  s.ratioY = {0.0, 3200.0};
  // The tiny negative ratio must print as 0.00000000, with neither a sign nor a three-digit
  // exponent that would upset the columns.
  s.ratioZ = {-1.0e-120, 3100.0};
  writeSpacePileEquivalentStiffnesses(context, piles);
  // PUTREAL with eight digits: the head values 17 wide, the depth 16 wide after six
  // blanks, each ratio 17 wide; ENDLINE's closing blank.
  const std::string file = closedText(context, StreamId::EquivalentStiffness);
  EXPECT_TRUE(file.starts_with("* PILE GROUP *     1 \n")) << file;
  EXPECT_TRUE(file.ends_with("* PILE GROUP *     2 \n"
                             "       * PILE TOP EQUIVALENT STIFFNESSES\n"
                             "      -1250.00000       250000.000   3.00000000E+08 \n"
                             "       * EQUIVALENT STIFFNESSES ALONG PILE\n"
                             "            0.50000000 \n"
                             "            0.00000000       0.00000000       0.00000000 \n"
                             "            0.50000000       3200.00000       3100.00000 \n"))
      << file;
}

}  // namespace
}  // namespace pilecap
