/*
 * Checks the way pile arrangement and pile property sections travel from an input data file into
 * the problem store, then into derived pile rows and printed tables. The reading tests pass text
 * through a RecordReader and compare store.pileGroups or store.pileProperties with hand-built
 * values. The later tests fill those same containers directly and call buildPileRows or an echo
 * function on them. All of them work on the fixture's store, which open() replaces, so open() has
 * to come first and any store settings after it. Rejected input is recognised by the status code
 * in the context together with the message in the runtime file.
 */
#include "input/pile_sections.h"

#include <gtest/gtest.h>

#include <cctype>
#include <numbers>
#include <sstream>
#include <string>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// These go into control.analysisType and select the record layout of a pile row. The plane form
// has records of 7 integers, 5 reals and 4 reals; the space form has 10 integers, 7 reals and 7
// reals.
constexpr int kPlane = 2;
constexpr int kSpace = 3;

// Angles converted from degrees: a product and a quotient of doubles, so a few ulps.
constexpr double kAngleTolerance = 1e-15;

// Adds a problem store and two helpers to the run directory fixture. The directory supplies the
// stream files and the context, while the store holds what the input phases read, so a test can
// check both the data and the printed output.
class PileSections : public testing::RunDirectory {
 protected:
  ProblemStore store;  // the test's own; the input phases fill it
  // A context whose input data file holds `text`, in the given analysis type, with the
  // English labels.
  RunContext open(const std::string& text, int analysisType = kPlane) {
    // The text is on disk before the context is opened. Tests that read no input pass an empty
    // string and use open() just for the context and the fresh store.
    testing::writeFile(file(StreamId::InputData), text);
    RunContext context = openedContext();
    // Starting from a new store drops whatever an earlier call left behind, which matters when one
    // test calls open() in a loop. It also discards fields set before the call, so units, control
    // options and groups must be assigned afterwards.
    store = ProblemStore{};
    store.control.analysisType = analysisType;
    store.labels = UNITLABELS(1, 0);
    return context;
  }
  // The warning lines of a runtime file.
  static std::string warnings(const std::string& text) {
    // Filters the text line by line and keeps the file order, so a test can compare the complete
    // list of warnings and notice an extra, missing or reordered one. Other runtime output does
    // not disturb the comparison.
    std::istringstream lines(text);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("WARNING") != std::string::npos) result += line + "\n";
    }
    return result;
  }
};

// Reading: every value of a row lands in its own field.

TEST_F(PileSections, PlaneRowsKeepEveryValueInItsOwnField) {
  // The values within the first row are all different, so two swapped fields cannot cancel out.
  // The integer record of the second row is separated by commas and the others by blanks, which
  // covers both separators.
  RunContext context = open(
      "PILE ARRANGEMENT\n"
      "2\n"
      "1 2 3 4 5 6 7\n"
      "11.5 12.5 13.5 14.5 15.5\n"
      "21.5 22.5 23.5 24.5\n"
      "3, 9, 1, 0, 0, 2, 8\n"
      "-1 -2 -3 -4 -5\n"
      "-6 -7 -8 -9\n");
  RecordReader reader(context);
  readPileArrangement(reader, context, store);
  ASSERT_TRUE(reader.ok());

  // The integers 1 to 7 follow the order of the first record. The fifth is the user's
  // load-settlement curve, the sixth the reduction factor set and the seventh the generated curve.
  // Fields that belong to the space form stay at their defaults.
  PileGroup first;
  first.connectionZZ = 1;
  first.pilesInRow = 2;
  first.property = 3;
  first.pyCurveSet = 4;
  first.userLoadSettlementCurve = 5;
  first.reductionFactorSet = 6;
  first.generatedLoadSettlementCurve = 7;
  first.springZ = 11.5;
  first.spacing = 12.5;
  first.pMultiplierY = 13.5;
  first.yMultiplierY = 14.5;
  first.axialLoadFactor = 15.5;
  first.headX = 21.5;
  first.headY = 22.5;
  first.batterSlope = 23.5;
  first.groundOffset = 24.5;

  // The p-y curve set and the user's load-settlement curve are not assigned here because the file
  // gives 0 for both. The comparison therefore relies on 0 being their default in PileGroup.
  PileGroup second;
  second.connectionZZ = 3;
  second.pilesInRow = 9;
  second.property = 1;
  second.reductionFactorSet = 2;
  second.generatedLoadSettlementCurve = 8;
  second.springZ = -1;
  second.spacing = -2;
  second.pMultiplierY = -3;
  second.yMultiplierY = -4;
  second.axialLoadFactor = -5;
  second.headX = -6;
  second.headY = -7;
  second.batterSlope = -8;
  second.groundOffset = -9;

  // An ASSERT ends the test on a wrong count, before the indexing below could go past the end of
  // the vector.
  ASSERT_EQ(store.pileGroups.size(), 2u);
  EXPECT_EQ(store.pileGroups[0], first);
  EXPECT_EQ(store.pileGroups[1], second);
}

TEST_F(PileSections, SpaceRowsKeepEveryValueInItsOwnFieldAndDropTheUnusedInteger) {
  // The eighth integer, 99, has no field. The 8 and 9 after it must land in the two generated
  // curves; if 99 were not skipped, the load-settlement curve would become 99 and the
  // torque-rotation curve 8.
  RunContext context = open(
      "PILE ARRANGEMENT\n"
      "1\n"
      "1 2 3 4 5 6 7 99 8 9\n"
      "11.5 12.5 13.5 14.5 15.5 16.5 17.5\n"
      "21.5 22.5 23.5 24.5 25.5 26.5 27.5\n",
      kSpace);
  RecordReader reader(context);
  readPileArrangement(reader, context, store);
  ASSERT_TRUE(reader.ok());

  // The space record carries no number of piles, so pilesInRow stays at its default. In its place
  // the second integer is the Y-Y connection.
  PileGroup expected;
  expected.connectionZZ = 1;
  expected.connectionYY = 2;
  expected.property = 3;
  expected.pyCurveSet = 4;
  expected.userLoadSettlementCurve = 5;
  expected.userTorqueRotationCurve = 6;
  expected.reductionFactorSet = 7;
  expected.generatedLoadSettlementCurve = 8;
  expected.generatedTorqueRotationCurve = 9;
  expected.springZ = 11.5;
  expected.springY = 12.5;
  expected.pMultiplierY = 13.5;
  expected.yMultiplierY = 14.5;
  expected.pMultiplierZ = 15.5;
  expected.yMultiplierZ = 16.5;
  expected.axialLoadFactor = 17.5;
  expected.headX = 21.5;
  expected.headY = 22.5;
  expected.headZ = 23.5;
  expected.alpha = 24.5;
  expected.beta = 25.5;
  expected.theta = 26.5;
  expected.groundOffset = 27.5;

  ASSERT_EQ(store.pileGroups.size(), 1u);
  EXPECT_EQ(store.pileGroups[0], expected);
}

TEST_F(PileSections, PropertiesKeepTheirSectionsInFileOrder) {
  // After the count, each property has a header whose second integer is the number of sections: 2
  // in "0 2" and 1 in "7 1". The header's first integer does not appear in the expected data. Next
  // come increments, length and type, then one record per section with depth from, depth to and
  // cross section.
  RunContext context = open(
      "PILE PROPERTIES\n"
      "2\n"
      "0 2\n"
      "40 50.0 1\n"
      "0 10 3\n"
      "10 50 1\n"
      "7 1\n"
      "25 30.5 2\n"
      "0 30.5 2\n");
  RecordReader reader(context);
  readPileProperties(reader, context, store);
  ASSERT_TRUE(reader.ok());

  const std::vector<PileProperty> expected{
      {40, 50.0, 1, {{0.0, 10.0, 3}, {10.0, 50.0, 1}}},
      {25, 30.5, 2, {{0.0, 30.5, 2}}},
  };
  EXPECT_EQ(store.pileProperties, expected);
  // The sections run 0 to 10 to 50 on the first pile and 0 to 30.5 on the second. Both are covered
  // from head to tip, so no coverage warning may appear.
  EXPECT_EQ(runtime(context).find("WARNING"), std::string::npos);
}

// Validation at read time: the code and the message naming the row and the value.

struct InvalidCase {
  // Becomes the test's name once the characters that are not letters or digits are replaced. Two
  // descriptions must still differ after that, since GoogleTest requires unique names within a
  // suite.
  const char* what;
  int analysisType;
  const char* text;
  // In the table below, 43 goes with counts above a capacity and 44 with values outside their
  // permitted range.
  int code;
  // Must reach to the end of its line in the runtime file, because the test appends a newline
  // before searching. The entries ending in "GIVEN," work since the line breaks right after the
  // comma.
  const char* message;
};

// Combines the fixture's store and helpers with one table entry per test, so every invalid input
// runs in its own fixture object.
class InvalidInput : public PileSections, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(InvalidInput, EndsTheRunWithItsCodeAndMessage) {
  const InvalidCase& c = GetParam();
  RunContext context = open(c.text, c.analysisType);
  RecordReader reader(context);
  const std::string text = c.text;
  // The heading in the text itself picks the reader, so the table needs no extra column. Text that
  // does not start with PILE ARRANGEMENT goes to the property reader; a case for another section
  // would need its own branch.
  if (text.starts_with("PILE ARRANGEMENT")) {
    readPileArrangement(reader, context, store);
  } else {
    readPileProperties(reader, context, store);
  }
  EXPECT_EQ(context.status.value(), c.code);
  EXPECT_NE(runtime(context).find(std::string(" ") + c.message + "\n"), std::string::npos)
      << read(StreamId::Runtime);
}

// Rows in the plane form: three records each.
#define PLANE_ROW(ints) ints "\n0 0 1 1 0\n0 0 0 0\n"
// The argument has to be a string literal, because the compiler joins it to the two records of
// reals. These hold multipliers of 1 and a beta of 90, a vertical pile, so the integers are what a
// case puts to the test.
#define SPACE_ROW(ints) ints "\n0 0 1 1 1 1 0\n0 0 0 0 90 0 0\n"

// Several texts stop right at the bad value: "0 20" is followed by no pile or section records. The
// count must thus be rejected before the reader asks for more, or the run would end on missing
// data. Cases that fail in the second row, property or section prove that the message carries the
// right number and not a constant 1.
const InvalidCase kInvalidCases[] = {
    {"no rows", kPlane, "PILE ARRANGEMENT\n0\n", 44,
     "    THE NUMBER OF PILE ROWS MUST BE AT LEAST 1"},
    {"negative rows", kPlane, "PILE ARRANGEMENT\n-1\n", 44, "    NEGATIVE NUMBER OF PILE ROWS: -1"},
    {"rows over capacity", kPlane, "PILE ARRANGEMENT\n2501\n", 43,
     "    TOO MANY PILE ROWS: 2501 GIVEN,"},
    {"plane connection 0", kPlane, "PILE ARRANGEMENT\n1\n" PLANE_ROW("0 1 1 0 0 0 1"), 44,
     "    PILE ROW 1: HEAD CONNECTION MUST BE 1, 2 OR 3, FOUND 0"},
    {"plane connection 4 in the second row", kPlane,
     "PILE ARRANGEMENT\n2\n" PLANE_ROW("3 1 1 0 0 0 1") PLANE_ROW("4 1 1 0 0 0 1"), 44,
     "    PILE ROW 2: HEAD CONNECTION MUST BE 1, 2 OR 3, FOUND 4"},
    {"plane row of no piles", kPlane, "PILE ARRANGEMENT\n1\n" PLANE_ROW("2 0 1 0 0 0 1"), 44,
     "    PILE ROW 1: NUMBER OF PILES MUST BE AT LEAST 1, FOUND 0"},
    {"space connection Z-Z", kSpace, "PILE ARRANGEMENT\n1\n" SPACE_ROW("-1 1 1 0 0 0 0 0 1 1"), 44,
     "    PILE ROW 1: HEAD CONNECTION Z-Z MUST BE 1, 2 OR 3, FOUND -1"},
    {"space connection Y-Y", kSpace, "PILE ARRANGEMENT\n1\n" SPACE_ROW("1 5 1 0 0 0 0 0 1 1"), 44,
     "    PILE ROW 1: HEAD CONNECTION Y-Y MUST BE 1, 2 OR 3, FOUND 5"},
    {"properties over capacity", kPlane, "PILE PROPERTIES\n51\n", 43,
     "    TOO MANY PILE PROPERTIES: 51 GIVEN,"},
    {"sections over capacity", kPlane, "PILE PROPERTIES\n1\n0 20\n", 43,
     "    TOO MANY SECTIONS IN PILE PROPERTY 1: 20 GIVEN,"},
    {"negative sections", kPlane, "PILE PROPERTIES\n1\n0 -2\n", 44,
     "    NEGATIVE NUMBER OF SECTIONS IN PILE PROPERTY 1: -2"},
    {"no increments", kPlane, "PILE PROPERTIES\n1\n0 1\n0 50 1\n", 44,
     "    PILE PROPERTY 1: NUMBER OF INCREMENTS MUST BE FROM 1 TO 100, FOUND 0"},
    {"increments over 100", kPlane, "PILE PROPERTIES\n2\n0 1\n10 50 1\n0 50 1\n0 1\n101 50 1\n", 44,
     "    PILE PROPERTY 2: NUMBER OF INCREMENTS MUST BE FROM 1 TO 100, FOUND 101"},
    {"zero length", kPlane, "PILE PROPERTIES\n1\n0 1\n10 0 1\n", 44,
     "    PILE PROPERTY 1: PILE LENGTH MUST BE GREATER THAN 0"},
    {"negative length", kPlane, "PILE PROPERTIES\n1\n0 1\n10 -5 2\n", 44,
     "    PILE PROPERTY 1: PILE LENGTH MUST BE GREATER THAN 0"},
    {"pile type 3", kPlane, "PILE PROPERTIES\n1\n0 1\n10 50 3\n", 44,
     "    PILE PROPERTY 1: PILE TYPE MUST BE 1 OR 2, FOUND 3"},
    {"section of zero length", kPlane, "PILE PROPERTIES\n1\n0 2\n10 50 1\n0 20 1\n20 20 1\n", 44,
     "    PILE PROPERTY 1, SECTION 2: DEPTH TO MUST BE GREATER THAN DEPTH FROM"},
    {"section upside down", kPlane, "PILE PROPERTIES\n1\n0 1\n10 50 1\n50 0 1\n", 44,
     "    PILE PROPERTY 1, SECTION 1: DEPTH TO MUST BE GREATER THAN DEPTH FROM"},
};

INSTANTIATE_TEST_SUITE_P(PileSections, InvalidInput, ::testing::ValuesIn(kInvalidCases),
                         [](const auto& info) {
                           // GoogleTest does not accept blanks or hyphens in a parameterised test
                           // name, so "space connection Z-Z" is turned into
                           // "space_connection_Z_Z".
                           std::string name = info.param.what;
                           for (char& c : name) {
                             // The cast is needed because std::isalnum has undefined behaviour for
                             // a negative value other than EOF, and plain char may be signed.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(PileSections, SectionsLeavingPartsOfThePileUncoveredAreWarnedOfAndKept) {
  RunContext context = open(
      "PILE PROPERTIES\n"
      "3\n"
      "0 2\n"
      "10 50 1\n"
      "5 20 1\n"   // nothing from the head to 5
      "25 40 2\n"  // nothing from 20 to 25, nor from 40 to the tip at 50
      "0 0\n"
      "10 30 2\n"  // no section at all
      "0 2\n"
      "10 30 1\n"
      "0 19.99999999 1\n"  // rounding, not a gap
      "20 30 1\n");
  RecordReader reader(context);
  readPileProperties(reader, context, store);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(store.pileProperties.size(), 3u);
  EXPECT_EQ(store.pileProperties[0].sections.size(), 2u);
  // A gap is named after the section below it, so the one from 20 to 25 is reported as above
  // section 2; the last one is reported as below the final section. A pile with no sections gets a
  // single warning instead of one for each end. The third property leaves 0.00000001 between its
  // sections, which counts as touching.
  EXPECT_EQ(warnings(runtime(context)),
            "     ** WARNING **  PILE PROPERTY 1: NO SECTION COVERS THE PILE ABOVE SECTION 1\n"
            "     ** WARNING **  PILE PROPERTY 1: NO SECTION COVERS THE PILE ABOVE SECTION 2\n"
            "     ** WARNING **  PILE PROPERTY 1: NO SECTION COVERS THE PILE BELOW SECTION 2\n"
            "     ** WARNING **  PILE PROPERTY 2: NO SECTION COVERS THE PILE\n");
}

// Derived rows.

TEST_F(PileSections, PlaneRowsAreCopiedWithTheSlopeInRadiansAndTheCapRowLast) {
  // buildPileRows takes its input from the store alone, so the data file may be empty. The
  // analysis type set here decides how the angles and the cap row are formed.
  RunContext context = open("", kPlane);
  PileGroup first;
  first.connectionZZ = 2;
  first.pilesInRow = 3;
  first.property = 4;
  first.pyCurveSet = 5;
  first.userLoadSettlementCurve = 6;
  first.generatedLoadSettlementCurve = 7;
  first.reductionFactorSet = 8;
  first.axialLoadFactor = 0.9;
  first.headX = 30.0;
  first.headY = -12.0;
  first.batterSlope = 30.0;
  first.groundOffset = 6.0;
  first.springZ = 1000.0;
  first.spacing = 36.0;
  first.pMultiplierY = 0.8;
  first.yMultiplierY = 1.1;
  PileGroup second = first;
  second.userLoadSettlementCurve = 0;  // generated curve 7, kept negated
  second.headX = 24.0;                 // the highest head
  second.batterSlope = -90.0;
  store.pileGroups = {first, second};
  store.cap.thickness = 48.0;
  store.soilLayers.resize(2);
  // The two layers have different tops so that the cap's ground offset shows which was used: 60
  // from the first layer gives 84, while 120 would give 144.
  store.soilLayers[0].topX = 60.0;
  store.soilLayers[1].topX = 120.0;

  buildPileRows(store);

  // Two groups give three rows, since the cap is appended after them. pileCount leaves the cap
  // out, so it is also the index of the cap row.
  ASSERT_EQ(store.pileRows.size(), 3u);
  EXPECT_EQ(store.pileCount, 2);
  const PileRow& row = store.pileRows[0];
  EXPECT_EQ(row.connectionZZ, 2);
  EXPECT_EQ(row.connectionYY, 0);
  EXPECT_EQ(row.pilesInRow, 3.0);
  EXPECT_EQ(row.property, 4);
  EXPECT_EQ(row.pyCurveSet, 5);
  // The user's curve 6 wins over the generated curve 7, although the group names both.
  EXPECT_EQ(row.loadSettlementCurve, 6);
  EXPECT_EQ(row.torqueRotationCurve, 0);
  EXPECT_EQ(row.reductionFactorSet, 8);
  EXPECT_EQ(row.axialLoadFactor, 0.9);
  EXPECT_EQ(row.headX, 30.0);
  EXPECT_EQ(row.headY, -12.0);
  EXPECT_NEAR(row.batterAngle, std::numbers::pi / 6.0, kAngleTolerance);
  EXPECT_EQ(row.alpha, 0.0);
  EXPECT_EQ(row.beta, 0.0);
  EXPECT_EQ(row.groundOffset, 6.0);
  EXPECT_EQ(row.springZ, 1000.0);
  EXPECT_EQ(row.spacing, 36.0);
  EXPECT_EQ(row.pMultiplierY, 0.8);
  EXPECT_EQ(row.yMultiplierY, 1.1);

  // The sign tells the two kinds of curve apart in one field: positive numbers a user curve,
  // negative a generated one.
  EXPECT_EQ(store.pileRows[1].loadSettlementCurve, -7);
  EXPECT_NEAR(store.pileRows[1].batterAngle, -std::numbers::pi / 2.0, kAngleTolerance);

  // Cap: highest head 24 less the thickness 48; ground surface 60 (first layer's top).
  PileRow cap;
  cap.pilesInRow = 1.0;
  // X grows downwards, so the highest head is the smallest headX, 24 and not 30. The cap's head is
  // 24 - 48 = -24, and its ground offset is the surface less that head: 60 - (-24) = 84.
  cap.headX = -24.0;
  cap.groundOffset = 84.0;
  EXPECT_EQ(store.pileRows[2], cap);
}

TEST_F(PileSections, SpaceRowsTakeTheirAnglesInRadiansAndTheCapAVerticalAxis) {
  RunContext context = open("", kSpace);
  PileGroup group;
  group.connectionZZ = 1;
  group.connectionYY = 3;
  group.property = 2;
  group.userLoadSettlementCurve = 0;
  group.generatedLoadSettlementCurve = 4;
  group.userTorqueRotationCurve = 0;
  group.generatedTorqueRotationCurve = 5;
  group.headX = 12.0;
  group.headY = 1.0;
  group.headZ = -2.0;
  group.alpha = 45.0;
  group.beta = 60.0;
  group.theta = 180.0;
  group.springZ = 7.0;
  group.springY = 8.0;
  group.pMultiplierY = 0.7;
  group.yMultiplierY = 0.6;
  group.pMultiplierZ = 0.5;
  group.yMultiplierZ = 0.4;
  // The copy still names generated curves 4 and 5, so its rows show that user curves 2 and 3 take
  // precedence for both load-settlement and torque-rotation.
  PileGroup user = group;
  user.userLoadSettlementCurve = 2;
  user.userTorqueRotationCurve = 3;
  user.headX = 36.0;
  store.pileGroups = {group, user};
  store.cap.thickness = 12.0;  // no soil layers: the ground surface is at 0

  buildPileRows(store);

  ASSERT_EQ(store.pileRows.size(), 3u);
  EXPECT_EQ(store.pileCount, 2);
  const PileRow& row = store.pileRows[0];
  EXPECT_EQ(row.connectionZZ, 1);
  EXPECT_EQ(row.connectionYY, 3);
  // The group never sets a number of piles, as the space form does not read one; its row stands
  // for a single pile.
  EXPECT_EQ(row.pilesInRow, 1.0);
  EXPECT_EQ(row.loadSettlementCurve, -4);
  EXPECT_EQ(row.torqueRotationCurve, -5);
  EXPECT_EQ(row.headZ, -2.0);
  EXPECT_NEAR(row.alpha, std::numbers::pi / 4.0, kAngleTolerance);
  EXPECT_NEAR(row.beta, std::numbers::pi / 3.0, kAngleTolerance);
  EXPECT_NEAR(row.theta, std::numbers::pi, kAngleTolerance);
  // The batter angle is measured from the vertical, while a vertical pile has a beta of 90
  // degrees. A beta of 60 therefore leaves 30 degrees, or pi/6. The slope field of the group plays
  // no part here.
  EXPECT_NEAR(row.batterAngle, std::numbers::pi / 6.0, kAngleTolerance);
  EXPECT_EQ(row.springZ, 7.0);
  EXPECT_EQ(row.springY, 8.0);
  EXPECT_EQ(row.pMultiplierY, 0.7);
  EXPECT_EQ(row.yMultiplierY, 0.6);
  EXPECT_EQ(row.pMultiplierZ, 0.5);
  EXPECT_EQ(row.yMultiplierZ, 0.4);
  EXPECT_EQ(store.pileRows[1].loadSettlementCurve, 2);
  EXPECT_EQ(store.pileRows[1].torqueRotationCurve, 3);

  const PileRow& cap = store.pileRows[2];
  // The smallest headX is 12, and taking off the thickness of 12 puts the cap at 0. With the
  // ground surface also at 0, its ground offset below is 0 as well.
  EXPECT_EQ(cap.headX, 0.0);  // 12 less 12
  EXPECT_EQ(cap.headY, 0.0);
  EXPECT_EQ(cap.headZ, 0.0);
  EXPECT_EQ(cap.pilesInRow, 1.0);
  EXPECT_EQ(cap.groundOffset, 0.0);
  EXPECT_EQ(cap.springZ, 0.0);
  EXPECT_EQ(cap.springY, 0.0);
  EXPECT_EQ(cap.alpha, 0.0);
  // A beta of pi/2 makes the axis vertical, in step with the batter angle of 0 checked below.
  // Leaving it at 0, as in the plane form, would describe a horizontal cap axis.
  EXPECT_EQ(cap.beta, std::numbers::pi / 2.0);
  EXPECT_EQ(cap.theta, 0.0);
  EXPECT_EQ(cap.batterAngle, 0.0);
}

// Echo. Golden text laid out by hand: each value ends under the last character of its
// heading; every line ends with the one blank of ENDLINE.

TEST_F(PileSections, TableDPlaneWithTheAxialLoadFactor) {
  RunContext context = open("", kPlane);
  // Adds the last column to the first part of the table; the space test leaves the option alone
  // and expects no such column.
  store.control.showAxialLoadFactor = 1;
  PileGroup first;
  first.connectionZZ = 1;
  first.pilesInRow = 3;
  first.property = 1;
  first.userLoadSettlementCurve = 2;
  first.axialLoadFactor = 1.25;
  first.springZ = 1000.0;  // lb-in/rad
  first.spacing = 36.0;    // inches, printed in feet
  first.headX = 12.0;
  first.headY = -24.0;
  first.batterSlope = 10.0;
  first.groundOffset = 60.0;
  PileGroup second;
  second.connectionZZ = 3;
  second.pilesInRow = 2;
  second.property = 2;
  second.pyCurveSet = 1;
  second.reductionFactorSet = 1;
  second.generatedLoadSettlementCurve = 1;
  second.axialLoadFactor = 0.5;
  second.headX = 24.0;
  second.headY = 30.0;
  second.batterSlope = -5.0;
  store.pileGroups = {first, second};

  echoPileArrangement(context, store);

  // Connections print as PIN for 1 and RES for 3, and a curve number ends in U for a user curve or
  // G for a generated one. Lengths are divided by 12, so a headX of 12 prints as 1.00000 and a
  // ground offset of 60 as 5.00000. Slope and spring print unconverted, and the slope is still in
  // degrees because the echo uses the groups, not the derived rows.
  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE D *   ARRANGEMENT OF PILE GROUPS \n"
            "\n"
            "     GROUP   CONNECT   NO OF PILE   PILE PROP    P-Y CURVE    L-S CURVE    R-F-L SET"
            "   FACT. AXIAL LOAD \n"
            "         1       PIN            3           1            0           2U            0"
            "             1.2500 \n"
            "         2       RES            2           2            1           1G            1"
            "             0.5000 \n"
            "\n"
            "     GROUP          VERT,           HOR,         SLOPE,        GROUND,        SPRING,"
            "       SPACING, \n"
            "                       FT             FT            DEG             FT     LBS-IN/RAD"
            "             FT \n"
            "         1        1.00000       -2.00000        10.0000        5.00000        1000.00"
            "        3.00000 \n"
            "         2        2.00000        2.50000       -5.00000        0.00000        0.00000"
            "        0.00000 \n");
}

TEST_F(PileSections, TableDSpaceWithoutTheAxialLoadFactor) {
  RunContext context = open("", kSpace);
  PileGroup group;
  group.connectionZZ = 2;
  group.connectionYY = 3;
  group.property = 1;
  group.pyCurveSet = 2;
  group.generatedLoadSettlementCurve = 4;
  group.userTorqueRotationCurve = 3;
  group.axialLoadFactor = 7.0;  // not shown
  group.headX = 12.0;
  group.headY = 24.0;
  group.headZ = -36.0;
  group.beta = 90.0;
  group.theta = 45.0;
  group.groundOffset = 6.0;
  group.springZ = 2500.0;
  group.springY = 100.0;
  store.pileGroups = {group};

  echoPileArrangement(context, store);

  // Connection 2 prints as FIX. The user's load-settlement curve is unset, so generated curve 4
  // shows as 4G, while user torque-rotation curve 3 shows as 3U. A spring of 2500 switches to
  // exponent form in this narrower layout, whereas 100 stays in plain digits.
  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE D *   ARRANGEMENT OF PILE GROUPS \n"
            "\n"
            "       GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP  P-Y CURVE  L-S CURVE  T-R CURVE"
            "  R-F-L SET  \n"
            "           1       FIX        RES           1          2         4G         3U"
            "          0 \n"
            "\n"
            "     GROUP       CorX,       CorY,       CorZ,      ALPHA,       BETA,      THETA,"
            "     GROUND,        SPz,        SPy, \n"
            "                    FT          FT          FT         DEG         DEG         DEG"
            "          FT  LBS-IN/RAD  LBS-IN/RAD \n"
            "         1       1.000       2.000      -3.000       0.000       90.00       45.00"
            "       0.500   2.500E+03       100.0 \n");
}

TEST_F(PileSections, TableEAndThePileSections) {
  RunContext context = open("", kPlane);
  store.pileProperties = {
      {50, 600.0, 1, {{0.0, 120.0, 1}, {120.0, 600.0, 2}}},
      {20, 360.0, 2, {{0.0, 360.0, 3}}},
  };

  echoPileProperties(context, store);

  // The length column has three decimals, but the section depths keep six significant digits, so
  // the same 600 inches appears as 50.000 in one table and 50.0000 in the other.
  EXPECT_EQ(echo(context),
            "\n"
            "     * TABLE E *   PILE GEOMETRY AND PROPERTIES  \n"
            "\n"
            "     PILE TYPE = 1 - DRIVEN PILE \n"
            "               = 2 - DRILLED SHAFT \n"
            "\n"
            "     PROP   SECTS   INC     PILE TYPE      LENGTH, FT \n"
            "        1       2    50             1          50.000 \n"
            "        2       1    20             2          30.000 \n"
            "\n"
            "     * PILE SECTIONS * \n"
            "\n"
            "     PROP    SECT      FROM, FT         TO, FT   CROSS SECT \n"
            "        1       1       0.00000        10.0000            1 \n"
            "        1       2       10.0000        50.0000            2 \n"
            "        2       1       0.00000        30.0000            3 \n");
}

TEST_F(PileSections, SiLabelsInTheGeometryAndLengths) {
  RunContext context = open("", kPlane);
  // The unit code and the labels are separate fields and both have to change, after open() has put
  // the English labels in. The 12.5 must then print unchanged, with no division by 12, under a
  // heading in M.
  store.units.code = 2;
  store.labels = UNITLABELS(-1, 0);
  store.pileProperties = {{10, 12.5, 2, {{0.0, 12.5, 1}}}};

  echoPileProperties(context, store);

  const std::string text = echo(context);
  EXPECT_NE(text.find("     PROP   SECTS   INC     PILE TYPE      LENGTH,  M \n"
                      "        1       1    10             2          12.500 \n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("     PROP    SECT      FROM,  M         TO,  M   CROSS SECT \n"
                      "        1       1       0.00000        12.5000            1 \n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

// User multipliers (reduction options 2 and 4) scale the soil springs; other options
// leave the columns unused, so zeros there are accepted.
TEST_F(PileSections, UserMultipliersMustBePositiveWhereTheyAreUsed) {
  struct Row {
    int reduction;
    int analysisType;
    const char* text;
    int code;
    const char* message;
  };
  // The third and fourth reals of a plane row are its P and Y multipliers; a space row adds the
  // pair along Z as the fifth and sixth. The last two entries hold zero multipliers under options
  // 0 and 1 and must end with status 0.
  const Row rows[] = {
      {2, kPlane, "PILE ARRANGEMENT\n1\n2 1 1 0 0 0 1\n0 0 0 1 0\n0 0 0 0\n", 44,
       "PILE ROW 1: P-MULTIPLIER MUST BE GREATER THAN 0"},
      {4, kPlane, "PILE ARRANGEMENT\n1\n2 1 1 0 0 0 1\n0 0 1 -1 0\n0 0 0 0\n", 44,
       "PILE ROW 1: Y-MULTIPLIER MUST BE GREATER THAN 0"},
      {2, kSpace, "PILE ARRANGEMENT\n1\n2 2 1 0 0 0 0 0 1 1\n0 0 1 1 1 0 0\n0 0 0 0 90 0 0\n", 44,
       "PILE ROW 1: Y-MULTIPLIER ALONG Z MUST BE GREATER THAN 0"},
      {0, kPlane, "PILE ARRANGEMENT\n1\n2 1 1 0 0 0 1\n0 0 0 0 0\n0 0 0 0\n", 0, ""},
      {1, kSpace, "PILE ARRANGEMENT\n1\n2 2 1 0 0 0 0 0 1 1\n0 0 0 0 0 0 0\n0 0 0 0 90 0 0\n", 0,
       ""},
  };
  for (const Row& row : rows) {
    RunContext context = open(row.text, row.analysisType);
    // Set after open(), which has just replaced the store, and before reading, because the reader
    // consults the option when it checks the multipliers.
    store.control.groupReduction = row.reduction;
    RecordReader reader(context);
    readPileArrangement(reader, context, store);
    EXPECT_EQ(context.status.value(), row.code) << row.text;
    // An empty message is found in any text, so for the accepted rows the status check above is
    // the one that counts. Both checks are EXPECTs that print the row, so one failure does not
    // hide the remaining cases.
    EXPECT_NE(runtime(context).find(row.message), std::string::npos) << row.text;
  }
}

}  // namespace
}  // namespace pilecap
