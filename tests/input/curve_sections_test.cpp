/*
 * Checks the curve input phases from the text of the input file to the echoed tables. The reading
 * tests write a small input file, run one or more read functions on it and compare what lands in
 * the store, or the code and message that end the run. The composing tests fill a store by hand
 * and check how moment-curvature sets are numbered. The echo tests fill the store, call
 * deriveAndEchoCurveTables and compare the printed text. Fixture tests share one store member,
 * which open() replaces, so a test sets its own values only after calling open().
 */
#include "input/curve_sections.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "run/echo_input.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Values of control.analysisType. They change both the input layout and the output: a space
// analysis also reads a torsional list and a second bending axis, and prints the Z columns and
// headings.
constexpr int kPlane = 2;
constexpr int kSpace = 3;

// Points are given in stored order, deformation first and load second. Most input records hold
// them the other way round, so the input line "100 0.25" is expected as {0.25, 100.0}.
CurveTable table(std::initializer_list<CurvePoint> points) { return CurveTable{points}; }

class CurveSections : public testing::RunDirectory {
 protected:
  ProblemStore store;  // the test's own; the input phases fill it
  // A context whose input data file holds `text`, in the given analysis type, with the
  // English labels.
  RunContext open(const std::string& text, int analysisType = kPlane) {
    // The input file is written before the context is opened, so that the context finds this
    // test's text. Echo tests pass an empty text because they take their data from the store.
    testing::writeFile(file(StreamId::InputData), text);
    RunContext context = openedContext();
    // Starts from default values, which drops anything set earlier. Control flags, curves and pile
    // groups must therefore be filled in after open() returns.
    store = ProblemStore{};
    store.control.analysisType = analysisType;
    // The second argument selects the force unit: 0 gives LBS here. A test that wants kips has to
    // replace the labels and also set units.forceInKips, as the table H test does.
    store.labels = UNITLABELS(1, 0);
    return context;
  }
};

// Reading

TEST_F(CurveSections, GeneratedCurveListsInAPlaneAnalysisStopAfterTheFirstList) {
  RunContext context = open(
      "GENERATED CURVES\n"
      "3\n"
      "4\n"
      "1\n"
      "4\n"
      "NEXT SECTION\n");
  RecordReader reader(context);
  readGeneratedCurveLists(reader, context, store);
  ASSERT_TRUE(reader.ok());
  // The list keeps the order of the file and its repeats: row 4 is named twice and is stored
  // twice.
  EXPECT_EQ(store.generatedLoadSettlementRows, (std::vector<int>{4, 1, 4}));
  EXPECT_TRUE(store.generatedTorqueRotationRows.empty());
  std::string next;
  // The plane reader must leave the line after the first list unread. If it went on to look for a
  // torsional list, it would take NEXT SECTION as that list's heading and this read would not
  // return it.
  ASSERT_TRUE(reader.line80(next, "next heading"));
  EXPECT_EQ(next, "NEXT SECTION");
}

TEST_F(CurveSections, GeneratedCurveListsInASpaceAnalysisReadTheTorsionalList) {
  RunContext context = open(
      "GENERATED LOAD-DISPLACEMENT\n"
      "1\n"
      "2\n"
      "GENERATED TORQUE-ROTATION\n"
      "2\n"
      "3\n"
      "1\n",
      kSpace);
  RecordReader reader(context);
  readGeneratedCurveLists(reader, context, store);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(store.generatedLoadSettlementRows, (std::vector<int>{2}));
  EXPECT_EQ(store.generatedTorqueRotationRows, (std::vector<int>{3, 1}));
}

// Layout traced here: one set; "0 2" gives two curves, its first integer being dropped; each curve
// then has its position (10.5), a point count alone on its record (2), and that many
// load-deflection pairs. The two curves differ in length, so a count carried over from the first
// would misread the second.
TEST_F(CurveSections, UserPyCurvesAreStoredDeflectionFirst) {
  RunContext context = open(
      "P-Y CURVES\n"
      "1\n"
      "0 2\n"
      "10.5\n"
      "2\n"
      "0 0\n"
      "100 0.25\n"
      "20\n"
      "3\n"
      "0 0\n"
      "50 0.1\n"
      "80 0.4\n");
  RecordReader reader(context);
  readUserPyCurves(reader, context, store);
  ASSERT_TRUE(reader.ok());
  const std::vector<PyCurveSet> expected{{{
      {10.5, table({{0.0, 0.0}, {0.25, 100.0}})},
      {20.0, table({{0.0, 0.0}, {0.1, 50.0}, {0.4, 80.0}})},
  }}};
  EXPECT_EQ(store.userPyCurveSets, expected);
}

// These curves have no set level and no position record: "9 3" is a dropped integer and a count of
// 3 points, followed at once by the pairs. Negative values are accepted, and a curve need not
// start at the origin. Both read functions share one reader, so the torque read begins at the
// heading where the axial read stopped.
TEST_F(CurveSections, AxialAndTorqueCurvesAreStoredDeformationFirst) {
  RunContext context = open(
      "AXIAL CURVES\n"
      "1\n"
      "9 3\n"
      "-500 -0.2\n"
      "0 0\n"
      "1000 0.5\n"
      "TORQUE CURVES\n"
      "1\n"
      "0 2\n"
      "0 0\n"
      "3000 0.01\n",
      kSpace);
  RecordReader reader(context);
  readUserAxialCurves(reader, context, store);
  readUserTorqueCurves(reader, context, store);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(store.userLoadSettlementCurves,
            (std::vector<CurveTable>{table({{-0.2, -500.0}, {0.0, 0.0}, {0.5, 1000.0}})}));
  EXPECT_EQ(store.userTorqueRotationCurves,
            (std::vector<CurveTable>{table({{0.0, 0.0}, {0.01, 3000.0}})}));
}

// Unlike the P-Y curves, whose point count stands alone, each curve here has two integers before
// its points. Taking the first as the count would ask for 7 points where 3 are given, and the read
// would run into the next curve's axial load, -50.0. The negative load is stored with its sign.
TEST_F(CurveSections, MomentCurvatureCountRecordsDiscardTheirFirstInteger) {
  RunContext context = open(
      "MOMENT-CURVATURE SETS\n"
      "1\n"
      "0 2\n"
      "100.0\n"
      "7 3\n"  // 3 points; the 7 is discarded
      "0 0\n"
      "1e6 0.001\n"
      "2e6 0.01\n"
      "-50.0\n"
      "12 2\n"
      "0 0\n"
      "5e5 0.002\n");
  RecordReader reader(context);
  readMomentCurvatureSets(reader, context, store);
  ASSERT_TRUE(reader.ok());
  const std::vector<MomentCurvatureSet> expected{{{
      {100.0, table({{0.0, 0.0}, {0.001, 1e6}, {0.01, 2e6}})},
      {-50.0, table({{0.0, 0.0}, {0.002, 5e5}})},
  }}};
  EXPECT_EQ(store.userMomentCurvatureSets, expected);
}

// A cross-section curve: axial load, a real not kept, the count record, two points.
#define SECTION_CURVE(load, moment, curvature) load "\n999\n4 2\n0 0\n" moment " " curvature "\n"

// The second set, opened by "0 2", comes straight after the only curve of the first. A reader that
// expected a second axis in a plane analysis would take that record as the axis's curve count and
// shift everything after it. The 999 in each curve must not show up in the result.
TEST_F(CurveSections, SectionCurveSetsOfAPlaneAnalysisHaveOneAxis) {
  RunContext context = open(
      "SECTION CURVES\n"
      "2\n"
      "0 1\n" SECTION_CURVE("10", "100", "0.1") "0 2\n" SECTION_CURVE("20", "200", "0.2")
          SECTION_CURVE("30", "300", "0.3"));
  RecordReader reader(context);
  readSectionCurveSets(reader, context, store);
  ASSERT_TRUE(reader.ok());
  const std::vector<SectionCurveSet> expected{
      {{{10.0, table({{0.0, 0.0}, {0.1, 100.0}})}}, {}},
      {{{20.0, table({{0.0, 0.0}, {0.2, 200.0}})}, {30.0, table({{0.0, 0.0}, {0.3, 300.0}})}}, {}},
  };
  EXPECT_EQ(store.sectionCurveSets, expected);
}

// In a space analysis each set holds two lists, each opened by its own count record, so one
// declared set consumes both "0 1" records. The different loads, 10 and -10, show that the axes
// are not swapped.
TEST_F(CurveSections, SectionCurveSetsOfASpaceAnalysisHaveASecondAxis) {
  RunContext context = open(
      "SECTION CURVES\n"
      "1\n"
      "0 1\n" SECTION_CURVE("10", "100", "0.1") "0 1\n" SECTION_CURVE("-10", "150", "0.3"),
      kSpace);
  RecordReader reader(context);
  readSectionCurveSets(reader, context, store);
  ASSERT_TRUE(reader.ok());
  const std::vector<SectionCurveSet> expected{{
      {{10.0, table({{0.0, 0.0}, {0.1, 100.0}})}},
      {{-10.0, table({{0.0, 0.0}, {0.3, 150.0}})}},
  }};
  EXPECT_EQ(store.sectionCurveSets, expected);
}

// These records are stored in the order of the file, depth first, with no swap of columns. A
// reduction-factor set may hold a single point, as the first one does, whereas a curve needs at
// least two. The soil movement count stands alone on its record, while each factor set's count
// follows a dropped integer.
TEST_F(CurveSections, ReductionFactorsAndSoilMovementKeepTheirThreeValues) {
  RunContext context = open(
      "REDUCTION FACTORS\n"
      "2\n"
      "0 1\n"
      "5 0.9 0.8\n"
      "0 2\n"
      "0 1 1\n"
      "10 0.5 0.7\n"
      "SOIL MOVEMENT\n"
      "2\n"
      "0 0.5 0.25\n"  // the Z movement is read in a plane analysis too
      "10 0.1 0.05\n");
  RecordReader reader(context);
  readReductionFactorSets(reader, context, store);
  readSoilMovement(reader, context, store);
  ASSERT_TRUE(reader.ok());
  const std::vector<ReductionFactorSet> factors{
      {{{5.0, 0.9, 0.8}}},
      {{{0.0, 1.0, 1.0}, {10.0, 0.5, 0.7}}},
  };
  EXPECT_EQ(store.reductionFactorSets, factors);
  const std::vector<SoilMovementPoint> movement{{0.0, 0.5, 0.25}, {10.0, 0.1, 0.05}};
  EXPECT_EQ(store.soilMovement, movement);
}

// Validation at read time.

using Read = void (*)(RecordReader&, RunContext&, ProblemStore&);

// One faulty input: the function that reads it, the text of the input file, and the expected
// completion code and runtime message. The description also becomes the test's name, so it has to
// stay unique.
struct InvalidCase {
  const char* what;
  Read read;
  const char* text;
  int code;
  const char* message;
};

class InvalidCurves : public CurveSections, public ::testing::WithParamInterface<InvalidCase> {};

// The read functions return nothing, so a failure is seen through the context's status and the
// runtime file. The cases run as a space analysis because one of them has its fault on the second
// axis of a section curve set.
TEST_P(InvalidCurves, EndTheRunWithTheirCodeAndMessage) {
  const InvalidCase& c = GetParam();
  RunContext context = open(c.text, kSpace);
  RecordReader reader(context);
  c.read(reader, context, store);
  EXPECT_EQ(context.status.value(), c.code);
  // The blank before and the line break after the message tie the match to the end of a printed
  // line. Capacity messages therefore end in a comma here: their sentence goes on in the next
  // line, which is not compared.
  EXPECT_NE(runtime(context).find(std::string(" ") + c.message + "\n"), std::string::npos)
      << read(StreamId::Runtime);
}

// Code 43 stands for a count above its capacity and 44 for values that break a rule. The texts
// with code 43 end right at the count, so the count has to be checked before any row is read;
// otherwise the end of the file would be met first. Deformations must rise strictly: in "0 0, 10
// 1, 20 1" the deflections are 0, 1, 1, so point 3 is refused against point 2 although the load
// still grows. H is just a heading.
const InvalidCase kInvalidCases[] = {
    {"p-y sets over capacity", readUserPyCurves, "H\n51\n", 43,
     "    TOO MANY USER P-Y CURVE SETS: 51 GIVEN,"},
    {"p-y curves over capacity", readUserPyCurves, "H\n1\n0 21\n", 43,
     "    TOO MANY CURVES IN P-Y CURVE SET 1: 21 GIVEN,"},
    {"p-y points over capacity", readUserPyCurves, "H\n1\n0 1\n5\n51\n", 43,
     "    TOO MANY POINTS IN P-Y CURVE SET 1, CURVE 1: 51 GIVEN,"},
    {"p-y curve of one point", readUserPyCurves, "H\n1\n0 2\n5\n2\n0 0\n1 1\n6\n1\n0 0\n", 44,
     "    P-Y CURVE SET 1, CURVE 2: AT LEAST 2 POINTS ARE NEEDED, FOUND 1"},
    {"p-y deflections repeated", readUserPyCurves, "H\n1\n0 1\n5\n3\n0 0\n10 1\n20 1\n", 44,
     "    P-Y CURVE SET 1, CURVE 1, POINT 3: Y MUST BE GREATER THAN AT POINT 2"},
    {"axial curves over capacity", readUserAxialCurves, "H\n51\n", 43,
     "    TOO MANY USER AXIAL LOAD-DISPLACEMENT CURVES: 51 GIVEN,"},
    {"axial points over capacity", readUserAxialCurves, "H\n1\n0 51\n", 43,
     "    TOO MANY POINTS IN AXIAL LOAD-DISPLACEMENT CURVE 1: 51 GIVEN,"},
    {"axial curve without points", readUserAxialCurves, "H\n1\n0 0\n", 44,
     "    AXIAL LOAD-DISPLACEMENT CURVE 1: AT LEAST 2 POINTS ARE NEEDED, FOUND 0"},
    {"axial displacements decreasing", readUserAxialCurves, "H\n1\n0 2\n100 0.5\n200 0.4\n", 44,
     "    AXIAL LOAD-DISPLACEMENT CURVE 1, POINT 2: DISPLACEMENT MUST BE GREATER THAN AT POINT 1"},
    {"negative torque curves", readUserTorqueCurves, "H\n-3\n", 44,
     "    NEGATIVE NUMBER OF USER TORQUE-ROTATION CURVES: -3"},
    {"torque rotations repeated", readUserTorqueCurves, "H\n1\n0 2\n0 0\n5 0\n", 44,
     "    TORQUE-ROTATION CURVE 1, POINT 2: ROTATION MUST BE GREATER THAN AT POINT 1"},
    {"moment-curvature curve of one point", readMomentCurvatureSets, "H\n1\n0 1\n10\n3 1\n", 44,
     "    MOMENT-CURVATURE SET 1, CURVE 1: AT LEAST 2 POINTS ARE NEEDED, FOUND 1"},
    {"moment-curvature curvatures decreasing", readMomentCurvatureSets,
     "H\n1\n0 1\n10\n3 3\n0 0\n5 0.1\n6 0.05\n", 44,
     "    MOMENT-CURVATURE SET 1, CURVE 1, POINT 3: CURVATURE MUST BE GREATER THAN AT POINT 2"},
    {"second-axis curvatures repeated", readSectionCurveSets,
     "H\n1\n0 1\n" SECTION_CURVE("1", "5", "0.1") "0 1\n1\n0\n4 2\n0 0\n5 0\n", 44,
     "    CROSS-SECTION CURVE SET 1, SECOND AXIS, CURVE 1, POINT 2: CURVATURE MUST BE GREATER "
     "THAN AT POINT 1"},
    {"soil movement over capacity", readSoilMovement, "H\n25\n", 43,
     "    TOO MANY SOIL MOVEMENT POINTS: 25 GIVEN,"},
    {"reduction-factor points over capacity", readReductionFactorSets, "H\n1\n0 51\n", 43,
     "    TOO MANY POINTS IN REDUCTION-FACTOR SET 1: 51 GIVEN,"},
    {"zero p-factor", readReductionFactorSets, "H\n1\n0 2\n0 1 1\n10 0 1\n", 44,
     "    REDUCTION-FACTOR SET 1, POINT 2: P- AND Y-FACTORS MUST BE GREATER THAN 0"},
    {"negative y-factor", readReductionFactorSets, "H\n1\n0 1\n0 1 -0.5\n", 44,
     "    REDUCTION-FACTOR SET 1, POINT 1: P- AND Y-FACTORS MUST BE GREATER THAN 0"},
    {"generated rows over capacity", readGeneratedCurveLists, "H\n2501\n", 43,
     "    TOO MANY GENERATED LOAD-DISPLACEMENT CURVES: 2501 GIVEN,"},
};

INSTANTIATE_TEST_SUITE_P(CurveSections, InvalidCurves, ::testing::ValuesIn(kInvalidCases),
                         [](const auto& info) {
                           // GoogleTest does not accept blanks or hyphens in parameter names, so
                           // "p-y sets over capacity" becomes "p_y_sets_over_capacity". Two
                           // descriptions that differ only in punctuation would end up with the
                           // same name, which GoogleTest rejects.
                           std::string name = info.param.what;
                           for (char& c : name) {
                             // The cast is needed because std::isalnum is undefined for negative
                             // values other than EOF, and plain char may be signed.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Moment-curvature set table.

MomentCurvatureSet setOf(double axialLoad) {
  // A set of one curve that can be told from the others by its number: the axial load is also the
  // moment of the last point, so setOf(3) has load 3 and the points (0, 0) and (1, 3).
  return {{{axialLoad, table({{0.0, 0.0}, {1.0, axialLoad}})}}};
}

// The same curves as setOf, in the form of one axis of a section curve set. A composed set equal
// to setOf(n) thus shows that the axis built from curvesOf(n) landed at that place.
std::vector<MomentCurvatureCurve> curvesOf(double axialLoad) { return setOf(axialLoad).curves; }

// User sets keep numbers 1 and 2 and the sections follow as 3 and 4. The second axes are empty and
// take no number in a plane analysis, so section k gets number 2 + k.
TEST(MomentCurvatureSets, PlaneRunsNumberOneSetPerSectionAfterTheUserSets) {
  RunContext context;
  ProblemStore store;
  store.control.analysisType = kPlane;
  store.control.nonlinearBending = 1;
  store.userMomentCurvatureSets = {setOf(1), setOf(2)};
  store.sectionCurveSets = {{curvesOf(3), {}}, {curvesOf(4), {}}};
  composeMomentCurvatureSets(store);
  EXPECT_EQ(store.momentCurvatureSets,
            (std::vector<MomentCurvatureSet>{setOf(1), setOf(2), setOf(3), setOf(4)}));
}

// Two user sets and, in a space analysis, the curves of sections of types 1 and 4 (the
// type-10 section between them has no curves in the file): the first section's axes are
// sets 3 and 4, the other's 5 and 6.
TEST(MomentCurvatureSets, SpaceRunsNumberAPairOfSetsPerSection) {
  RunContext context;
  ProblemStore store;
  store.control.analysisType = kSpace;
  store.control.nonlinearBending = 1;
  store.userMomentCurvatureSets = {setOf(1), setOf(2)};
  store.sectionCurveSets = {{curvesOf(3), curvesOf(4)}, {curvesOf(5), curvesOf(6)}};
  composeMomentCurvatureSets(store);
  EXPECT_EQ(store.momentCurvatureSets,
            (std::vector<MomentCurvatureSet>{setOf(1), setOf(2), setOf(3), setOf(4), setOf(5),
                                             setOf(6)}));
}

// An empty second axis still takes its place in a space analysis: section 1 owns sets 1 and 2, and
// section 2 owns 3 and 4. Leaving the empty set out would move section 2 to 2 and 3 and break the
// pairing of numbers with sections.
TEST(MomentCurvatureSets, SpaceRunsKeepTheNumberOfASecondAxisWithoutCurves) {
  RunContext context;
  ProblemStore store;
  store.control.analysisType = kSpace;
  store.sectionCurveSets = {{curvesOf(3), {}}, {curvesOf(5), curvesOf(6)}};
  composeMomentCurvatureSets(store);
  EXPECT_EQ(store.momentCurvatureSets,
            (std::vector<MomentCurvatureSet>{setOf(3), {}, setOf(5), setOf(6)}));
}

TEST(MomentCurvatureSets, WithoutNonlinearBendingTheSectionSetsComeFirst) {
  RunContext context;
  ProblemStore store;
  store.control.analysisType = kPlane;
  store.sectionCurveSets = {{curvesOf(3), {}}};
  composeMomentCurvatureSets(store);
  EXPECT_EQ(store.momentCurvatureSets, (std::vector<MomentCurvatureSet>{setOf(3)}));
}

TEST(MomentCurvatureSets, NoSetsAtAll) {
  RunContext context;
  ProblemStore store;
  store.control.analysisType = kPlane;
  // Composing must replace the table rather than append to it, so this leftover set has to
  // disappear even though there is nothing to put in its place.
  store.momentCurvatureSets = {setOf(9)};  // left by an earlier call
  composeMomentCurvatureSets(store);
  EXPECT_TRUE(store.momentCurvatureSets.empty());
}

// Echo. Golden text laid out by hand: each point value ends under the last character of
// its heading and unit; every line ends with the one blank of ENDLINE.

TEST_F(CurveSections, TableG) {
  // Distances are stored in inches and printed in feet, so 120.0 comes out as 10.0000. Deflections
  // stay in inches. Table G prints the load column first, although the stored points begin with
  // the deflection.
  RunContext context = open("");
  store.control.userPyCurves = 1;
  store.userPyCurveSets = {{{{120.0, table({{0.0, 0.0}, {0.5, 250.0}})}}}};

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE G *   INPUT P-Y CURVES \n"
            "\n"
            "     NUM OF SETS :    1 \n"
            "\n"
            "     SET    1     NUM OF CURVES    1 \n"
            "\n"
            "     CURVE    1     DISTANCE FROM ORIGIN (X-COORD.)   10.0000  FT \n"
            "          POINT              P              Y \n"
            "                        LBS/IN             IN \n"
            "              1        0.00000        0.00000 \n"
            "              2        250.000        0.50000 \n");
}

TEST_F(CurveSections, TableHOfUserCurvesInKips) {
  RunContext context = open("");
  store.units.forceInKips = 1;
  store.labels = UNITLABELS(1, 1);
  store.control.userAxialCurves = 1;
  store.pileGroups.resize(1);
  store.pileGroups[0].userLoadSettlementCurve = 1;
  store.userLoadSettlementCurves = {table({{0.0, 0.0}, {0.5, 25000.0}})};

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE H *   AXIAL LOAD VS DISPLACEMENT  \n"
            "\n"
            "     USER DEFINED AXIAL LOAD-DISPLACEMENT CURVES \n"
            "     NUM OF CURVES    1 \n"
            "\n"
            "     CURVE    1     NUM OF POINTS    2 \n"
            "          POINT  DISPLACEMENT,    AXIAL LOAD, \n"
            "                            IN           KIPS \n"
            "              1        0.00000        0.00000 \n"
            "              2        0.50000        25.0000 \n");
}

TEST_F(CurveSections, TableIOfUserCurvesInASpaceAnalysis) {
  RunContext context = open("", kSpace);
  store.control.userTorqueCurves = 1;
  store.pileGroups.resize(1);
  // The group names a user axial curve, but control.userAxialCurves stays 0, and the expected text
  // has no table H ahead of table I.
  store.pileGroups[0].userLoadSettlementCurve = 1;
  store.pileGroups[0].userTorqueRotationCurve = 1;
  store.userTorqueRotationCurves = {table({{0.0, 0.0}, {0.01, 3000.0}})};

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE I *   TORS. MOM. VS ANGLE ROT.  \n"
            "\n"
            "     USER DEFINED TORQUE-ROTATION CURVE \n"
            "     NUM OF CURVES    1 \n"
            "\n"
            "     CURVE    1     NUM OF POINTS    2 \n"
            "          POINT    ROT. ANGLE,    TORS.MOMEN, \n"
            "                          Rad.         LBS-IN \n"
            "              1        0.00000        0.00000 \n"
            "              2    1.00000E-02        3000.00 \n");
}

TEST_F(CurveSections, TableJWithTheCopyOfTheMomentCurvatureFile) {
  // The copied lines lose their trailing blanks but keep their leading ones, and the empty line at
  // the end is kept. They do not get the closing blank that the program's own lines have. Section
  // 2, nonlinear and of type 2, is what calls for the generated part after the user sets.
  testing::writeFile(file(StreamId::MomentCurvature), "  SET 1   \n1 2 3  \n\n");
  RunContext context = open("");
  store.control.nonlinearBending = 1;
  store.crossSections.resize(2);
  store.crossSections[1].behaviour = 1;
  store.crossSections[1].nonlinearType = 2;
  store.userMomentCurvatureSets = {{{{1500.0, table({{0.0, 0.0}, {0.05, 2.0e6}})}}}};

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE J *   MOMENT CURVATURE SETS     \n"
            "\n"
            "       USER DEFINED MOMENT CURVATURE \n"
            "     NUM OF SETS :    1 \n"
            "\n"
            "     CURVE SET    1     NUM OF CURVES    1 \n"
            "\n"
            "     CURVE    1        AXIAL LOAD  0.150E+04  LBS \n"
            "          POINT         MOMENT      CURVATURE \n"
            "                        LBS-IN      RADIAN/IN \n"
            "              1        0.00000        0.00000 \n"
            "              2    2.00000E+06      0.0500000 \n"
            "\n"
            "       INTERNALLY GENERATED MOMENT CURVATURE \n"
            "  SET 1\n"
            "1 2 3\n"
            "\n");
  EXPECT_TRUE(context.status.ok());
}

TEST_F(CurveSections, GeneratedSectionCurvesWithoutTheirFileEndTheRun) {
  RunContext context = open("");  // no moment-curvature file exists
  store.crossSections.resize(1);
  store.crossSections[0].behaviour = 1;
  store.crossSections[0].nonlinearType = 7;
  // Asks for table J2, which is printed after the moment-curvature step. The empty echo checked
  // below thus shows that the failure stops the later tables as well.
  store.control.soilMovement = 1;

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(context.status.value(), 42);
  EXPECT_NE(runtime(context).find(" THE NONLINEAR CROSS SECTIONS NEED THE MOMENT-CURVATURE FILE,\n"
                                  "     WHICH CANNOT BE OPENED:\n"),
            std::string::npos);
  EXPECT_EQ(echo(context), "");  // nothing after the failure either
}

// Same setup as the failing case above except for the nonlinear type, 10 instead of 7. With no
// file present the run must stay in order and print nothing, not even a table J heading.
TEST_F(CurveSections, UserDefinedEISectionsNeedNoMomentCurvatureFile) {
  RunContext context = open("");
  store.crossSections.resize(1);
  store.crossSections[0].behaviour = 1;
  store.crossSections[0].nonlinearType = 10;

  deriveAndEchoCurveTables(context, store);

  EXPECT_TRUE(context.status.ok());
  EXPECT_EQ(echo(context), "");
}

TEST_F(CurveSections, TableJ1) {
  RunContext context = open("");
  store.control.reductionAlongDepth = 1;
  // Depths are held in inches and printed in feet: 240 / 12 = 20. The factors have no unit and are
  // printed as stored.
  store.reductionFactorSets = {{{{0.0, 1.0, 1.0}, {240.0, 0.8, 1.0}}}};

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE J1 *  REDUCTION FACTORS ALONG DEPTH   \n"
            "\n"
            "     NUM OF SETS :    1 \n"
            "\n"
            "       SET    1     NUM OF POINTS    2 \n"
            "                        DEPTH,       P-FACTOR       Y-FACTOR \n"
            "                            FT \n"
            "                       0.00000        1.00000        1.00000 \n"
            "                       20.0000        0.80000        1.00000 \n");
}

TEST_F(CurveSections, TableJ2InAPlaneAnalysisLeavesOutTheZMovement) {
  RunContext context = open("");
  store.control.soilMovement = 1;
  // The Z movements 9.0 and 7.0 are deliberately not zero, so a Z column printed by mistake would
  // be noticed. Depth 120 becomes 10 feet, while the movements stay in inches.
  store.soilMovement = {{0.0, 0.5, 9.0}, {120.0, 0.25, 7.0}};

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE J2 *  SOIL MOVEMENT DATA        \n"
            "\n"
            "          POINT          DEPTH     MOVE Y-DIR \n"
            "                            FT             IN \n"
            "              1        0.00000        0.50000 \n"
            "              2        10.0000        0.25000 \n");
}

TEST_F(CurveSections, TableJ2InASpaceAnalysis) {
  RunContext context = open("", kSpace);
  store.control.soilMovement = 1;
  store.pileGroups.resize(1);
  store.pileGroups[0].userTorqueRotationCurve = 1;  // no torsional table to print
  store.pileGroups[0].userLoadSettlementCurve = 1;
  store.soilMovement = {{0.0, 0.5, 9.0}, {120.0, 0.25, 7.0}};

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE J2 *  SOIL MOVEMENT DATA        \n"
            "\n"
            "          POINT          DEPTH     MOVE Y-DIR     MOVE Z-DIR \n"
            "                            FT             IN             IN \n"
            "              1        0.00000        0.50000        9.00000 \n"
            "              2        10.0000        0.25000        7.00000 \n");
}

// With groupReduction 2 the factors are printed as given, one line per group, from the Y
// multipliers alone. A plane analysis has a single block with no direction line.
TEST_F(CurveSections, TableKWithUserFactors) {
  RunContext context = open("");
  store.control.groupReduction = 2;
  store.pileGroups.resize(2);
  store.pileGroups[0].userLoadSettlementCurve = 1;
  store.pileGroups[0].pMultiplierY = 0.8;
  store.pileGroups[0].yMultiplierY = 1.0;
  store.pileGroups[1].userLoadSettlementCurve = 1;
  store.pileGroups[1].pMultiplierY = 0.65;
  store.pileGroups[1].yMultiplierY = 1.5;

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE K *   REDUCTION FACTORS         \n"
            "\n"
            "     REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS \n"
            "     GROUP NO     P-FACTOR     Y-FACTOR         \n"
            "            1       0.8000       1.0000 \n"
            "            2       0.6500       1.5000 \n");
}

// A space analysis prints one block for each direction. The Z movement keeps its sign, and the
// 1.0000 for Y is the store's default, since the test sets only Z. No group lines are expected
// under the headings with groupReduction 3.
TEST_F(CurveSections, TableKHeadingsOfFactorsComputedForADefinedMovement) {
  RunContext context = open("", kSpace);
  store.control.groupReduction = 3;
  store.control.averageDiameterRatio = 1;
  store.control.reductionMovementZ = -0.5;
  store.pileGroups.resize(1);
  store.pileGroups[0].userLoadSettlementCurve = 1;
  store.pileGroups[0].userTorqueRotationCurve = 1;

  deriveAndEchoCurveTables(context, store);

  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE K *   REDUCTION FACTORS         \n"
            "\n"
            "     AVERAGE DIAMETER IS USED TO GET RATIO S/B \n"
            "\n"
            "     REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS \n"
            "     ALONG Y-DIRECTION \n"
            "     ESTIMATED BASED ON DEFINED MOVEMENT IN THE Y-DIRECTION OF       1.0000 \n"
            "     GROUP NO     P-FACTOR     Y-FACTOR         \n"
            "\n"
            "     REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS \n"
            "     ALONG Z-DIRECTION \n"
            "     ESTIMATED BASED ON DEFINED MOVEMENT IN THE Z-DIRECTION OF      -0.5000 \n"
            "     GROUP NO     P-FACTOR     Y-FACTOR         \n");
}

TEST_F(CurveSections, TableKGivesTheDiameterOfTheFirstRowsSection) {
  RunContext context = open("");
  store.control.groupReduction = 1;
  store.pileGroups.resize(1);
  store.pileGroups[0].userLoadSettlementCurve = 1;
  store.pileGroups[0].property = 1;
  // The diameter is found by following one-based numbers: the group's property 1 is
  // pileProperties[0], whose only segment, from 0 to 600, names section 2, which is
  // crossSections[1] with a first top dimension of 24. Section 1 keeps its default values, so an
  // index off by one would not print 24.000.
  store.pileProperties = {{10, 600.0, 1, {{0.0, 600.0, 2}}}};
  store.crossSections.resize(2);
  store.crossSections[1].topDimensions[0] = 24.0;

  deriveAndEchoCurveTables(context, store);

  // Only the part from the diameter to the first heading is compared, so this test does not depend
  // on what is printed after it.
  const std::string text = echo(context);
  EXPECT_NE(text.find("\n     PILE DIAMETER =       24.000  IN \n"
                      "\n"
                      "     REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS \n"
                      "     ESTIMATED ASSUMING MOVEMENT IN THE DIRECTION OF Y-FORCE  \n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace pilecap
