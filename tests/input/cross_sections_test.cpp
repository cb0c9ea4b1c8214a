/*
 * Checks how cross sections travel from the input data file to the printed report: records are
 * read into a store, bad values are refused, moment-curvature sets are numbered, a stiffness table
 * is built per pile property, and the sections are echoed. The reading tests write a small input
 * file and pass one reader over it, ending at a sentinel record that shows whether the section
 * took the right number of records. The set, stiffness and echo tests skip the reader and fill a
 * store by hand, so they must set the analysis type, bottom values and units that they depend on.
 * The echo tests compare whole report text, so spacing, number format and line order are part of
 * what they fix.
 */
#include "input/cross_sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// A report or log must hold `part` somewhere.
void expectContains(const std::string& text, const std::string& part) {
  // EXPECT rather than ASSERT, so a missing line does not stop the caller's loop and the remaining
  // lines of the same log are still looked for.
  EXPECT_NE(text.find(part), std::string::npos) << "missing:\n" << part << "\nin:\n" << text;
}

// These are the values of control.analysisType. A space analysis works with both bending axes,
// numbers sets in pairs and prints Iz, Iy and GJ; a plane analysis uses one axis and prints a
// single I.
constexpr int kPlane = 2;
constexpr int kSpace = 3;

// Relative tolerance of the stiffness values: each is one or two products of exact inputs.
constexpr double kRelativeTolerance = 1e-14;

// The tolerance scales with the expected value: 2.8e6 may be off by 2.8e-8. An expected value of 0
// would leave no tolerance at all, so it would demand exact equality.
void expectClose(double expected, double actual, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * kRelativeTolerance) << what;
}

// N cannot be deduced from the argument, so callers name it: numbered<8>(1.0) gives 1, 2, ... 8.
// Consecutive values make a swapped or shifted slot visible, which equal values would hide.
template <std::size_t N>
std::array<double, N> numbered(double first) {
  // The steps are small whole numbers, which a double holds exactly, so the arrays can be compared
  // with EXPECT_EQ and need no tolerance.
  std::array<double, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = first + static_cast<double>(i);
  return values;
}

// Runs the section reader on text written to the run's input data file. A test calls open() first,
// then reads with the returned context; the results land in the fixture's store, not in the
// context.
class CrossSectionFile : public testing::RunDirectory {
 protected:
  ProblemStore store;  // the test's own; the input phases fill it
  // A context whose input data file holds `text`, analysed as `analysisType`.
  RunContext open(const std::string& text, int analysisType = kPlane) {
    // The text has to be in the file before the context is handed to a reader. Opening again
    // within one test replaces the text, which the loops over types and invalid cases rely on.
    testing::writeFile(file(StreamId::InputData), text);
    RunContext context = openedContext();
    // Starts from an empty store on each call, since some tests open several files in a loop and
    // sections left from the previous pass would spoil the size and index checks. The analysis
    // type is set by hand because these files hold no section that would supply it.
    store = ProblemStore{};
    store.control.analysisType = analysisType;
    return context;
  }
  // Reads the section, then the sentinel record that must follow it.
  void readThroughSentinel(RunContext& context) {
    // The same reader must go on to the sentinel, because it carries the position in the file; a
    // second reader would not show where the section stopped.
    RecordReader reader(context);
    readCrossSections(reader, context, store);
    // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failure
    // here. That is why tests check the size or use at(0) before they look at a section.
    ASSERT_TRUE(reader.ok()) << runtime(context);
    int sentinel = 0;
    // If the section read too little, this record is one of its own rows and gives another number
    // or fails to parse. If it read too much, the 777 is already gone and no record is left to
    // read.
    ASSERT_TRUE(reader.record({integerField(sentinel, "sentinel")}));
    EXPECT_EQ(sentinel, 777) << "the section read too few or too many records";
  }
};

// ---------------------------------------------------------------------------------------
// Reading

TEST_F(CrossSectionFile, NoSectionsReadsOnlyTheHeadingAndTheCount) {
  // With a count of 0 the record after the count already belongs to what follows, so the sentinel
  // stands in the third line and must still be there after the read.
  RunContext context = open("CROSS SECTIONS\n0\n777\n");
  readThroughSentinel(context);
  EXPECT_TRUE(store.crossSections.empty());
  expectContains(runtime(context), "     READING CROSS SECTIONS");
}

TEST_F(CrossSectionFile, UniformElasticSectionCopiesItsTopRowsToTheBottom) {
  // In the first record the third number is the elastic shape and the fourth the behaviour. In the
  // record after the properties, 21 is the family, 23.5 the wall thickness and 1 the diameter
  // label. The numbers 9, 8, 22 and 24 have no expectation of their own; they only hold their
  // places.
  RunContext context = open(
      "CROSS SECTIONS\n"
      "1\n"
      "9 8 3 0\n"
      "'PILE  A, B'\n"
      "1 2 3 4 5 6 7 8\n"
      "11 12 13 14 15 16 17 18 19 20 0\n"
      "21 22 23.5 1 24\n"
      "'W14X89'\n"
      "777\n");
  readThroughSentinel(context);
  ASSERT_EQ(store.crossSections.size(), 1u);
  const CrossSection& section = store.crossSections[0];
  // The quotes keep the two blanks and the comma inside the name. Without them the comma or a
  // blank would end the value, as the unquoted name test shows for a blank.
  EXPECT_EQ(section.name, "PILE  A, B");
  EXPECT_EQ(section.behaviour, 0);
  EXPECT_EQ(section.elasticShape, 3);
  EXPECT_EQ(section.tapered, 0);
  EXPECT_EQ(section.topDimensions, (numbered<8>(1.0)));
  EXPECT_EQ(section.topProperties, (numbered<10>(11.0)));
  // The eleventh number of the property row is the taper flag. It is 0 here, so the file holds no
  // bottom rows and the reader has to fill the bottom from the top; later code can then use both
  // ends without asking whether the section is tapered.
  EXPECT_EQ(section.bottomDimensions, section.topDimensions);
  EXPECT_EQ(section.bottomProperties, section.topProperties);
  EXPECT_EQ(section.aiscFamily, 21);
  EXPECT_EQ(section.aiscWallThickness, 23.5);
  EXPECT_EQ(section.diameterLabel, 1);
  EXPECT_EQ(section.aiscName, "W14X89");
}

TEST_F(CrossSectionFile, TaperedElasticSectionReadsItsBottomRows) {
  // The taper flag 2 makes two more rows follow: eight bottom dimensions and ten bottom
  // properties, the latter without a flag at the end. A value other than 1 is used to show that
  // the flag is kept as read and still counts as tapered.
  RunContext context = open(
      "CROSS SECTIONS\n"
      "2\n"
      "0 0 1 0\n"
      "TAPER\n"
      "1 2 3 4 5 6 7 8\n"
      "11 12 13 14 15 16 17 18 19 20 2\n"
      "31 32 33 34 35 36 37 38\n"
      "41 42 43 44 45 46 47 48 49 50\n"
      "0 0 0.0 0 0\n"
      "NONE\n"
      "0 0 0 0\n"
      "UNIFORM\n"
      "51 52 53 54 55 56 57 58\n"
      "61 62 63 64 65 66 67 68 69 70 0\n"
      "0 0 0.0 0 0\n"
      "NONE\n"
      "777\n");
  readThroughSentinel(context);
  ASSERT_EQ(store.crossSections.size(), 2u);
  const CrossSection& tapered = store.crossSections[0];
  EXPECT_EQ(tapered.tapered, 2);
  EXPECT_EQ(tapered.topDimensions, (numbered<8>(1.0)));
  EXPECT_EQ(tapered.topProperties, (numbered<10>(11.0)));
  EXPECT_EQ(tapered.bottomDimensions, (numbered<8>(31.0)));
  EXPECT_EQ(tapered.bottomProperties, (numbered<10>(41.0)));
  // The second section has flag 0, so the extra rows are decided section by section. Its bottom
  // must be its own 51... and 61..., not the 31... and 41... that the tapered section before it
  // left behind.
  const CrossSection& uniform = store.crossSections[1];
  EXPECT_EQ(uniform.name, "UNIFORM");
  EXPECT_EQ(uniform.bottomDimensions, (numbered<8>(51.0)));
  EXPECT_EQ(uniform.bottomProperties, (numbered<10>(61.0)));
}

TEST_F(CrossSectionFile, AiscSectionKeepsItsFamilyThicknessLabelAndName) {
  // Double quotes work like single ones and also protect a comma. The family 12, thickness 0.375
  // and label 3 are read for elastic shape 5 from the same record that other shapes carry with
  // zeros.
  RunContext context = open(
      "CROSS SECTIONS\n"
      "1\n"
      "1 1 5 0\n"
      "\"AISC, PIPE\"\n"
      "12.75 11.9 0 0 0 0 0 0\n"
      "11200 14.6 279 279 0 6.2e9 3.1e6 2.0e5 29000 0 0\n"
      "12 7 0.375 3 6\n"
      "'PIPE 12 XS'\n"
      "777\n");
  readThroughSentinel(context);
  const CrossSection& section = store.crossSections.at(0);
  EXPECT_EQ(section.elasticShape, 5);
  EXPECT_EQ(section.name, "AISC, PIPE");
  EXPECT_EQ(section.aiscFamily, 12);
  EXPECT_EQ(section.aiscWallThickness, 0.375);
  EXPECT_EQ(section.diameterLabel, 3);
  EXPECT_EQ(section.aiscName, "PIPE 12 XS");
}

TEST_F(CrossSectionFile, UnquotedNameKeepsItsFirstWord) {
  // Outside quotes a blank ends the value, so only PILE is kept. The rest of that record is
  // dropped: if the A were carried over, it would be taken for the first dimension and the read
  // would fail before the sentinel.
  RunContext context = open(
      "CROSS SECTIONS\n"
      "1\n"
      "0 0 0 0\n"
      "PILE A\n"
      "24 0 0 0 0 0 0 0\n"
      "0 450 16286 16286 0 0 0 0 3600000 0 0\n"
      "0 0 0 0 0\n"
      "X\n"
      "777\n");
  readThroughSentinel(context);
  EXPECT_EQ(store.crossSections.at(0).name, "PILE");
}

// The records of one nonlinear section; m_k is given as 200 + k, so that every value
// read lands in a slot of its own.
struct NonlinearRecords {
  // The defaults describe a section that reads without error, with two bars, one strand and two
  // skipped values, so each counted list has rows. A test changes only the members it is about and
  // leaves the rest valid.
  int type = 1;
  int embedded = 3;
  int hShape = 1;
  int barLayout = 1;
  int bars = 2;
  int transverseType = 1;
  int strandLayout = 0;
  int strands = 1;
  // The number of values that stand between the strand rows and the last record. The reader has to
  // pass over exactly this many, or the last record is read from the wrong line.
  int skipped = 2;

  std::string text() const {
    // The 1 in fourth place is the behaviour, which sends the reader to the nonlinear records
    // instead of the elastic rows. The filler numbers in the records below run down from 99 to 85,
    // so one that slips into a checked slot can be recognised by its value.
    std::string t = "7 6 0 1\n'NL SECTION'\n";
    t += "101 102 103 104 105 106 107 108\n";
    t += std::to_string(type) + " 201 202 203 204 205 206 207 208 209 210\n";
    t += "211 212 213 214 215 216 " + std::to_string(embedded) + " " + std::to_string(hShape) +
         " 13 99\n";
    t += "'HP 14X117'\n";
    // The bar count stands before m17 to m21, and the final 1 is the confinement flag. The count
    // decides how many coordinate rows are read after the next record, not directly after this
    // one.
    t += "98 " + std::to_string(barLayout) + " 97 96 " + std::to_string(bars) +
         " 217 218 219 220 221 1\n";
    // The 8, 3 and 4 are the number of transverse bars and the legs in y and z, followed by m22 to
    // m25.
    t += std::to_string(transverseType) + " 95 94 8 3 4 222 223 224 225\n";
    // Bar i gets the pair 301 + 2i and 302 + 2i, so bar 0 is (301, 302) and bar 1 is (303, 304). A
    // negative count writes no rows here, and such a count has to be refused at its own record.
    for (int i = 0; i < bars; ++i) {
      t += std::to_string(301 + 2 * i) + " " + std::to_string(302 + 2 * i) + "\n";
    }
    // The strand record carries layout, count and m26 to m30; its coordinate rows start at 401,
    // apart from the 301 range of the bars, so the two lists cannot be mixed up unnoticed.
    t += "93 92 " + std::to_string(strandLayout) + " 91 " + std::to_string(strands) +
         " 226 227 228 229 230\n";
    for (int i = 0; i < strands; ++i) {
      t += std::to_string(401 + 2 * i) + " " + std::to_string(402 + 2 * i) + "\n";
    }
    t += std::to_string(skipped) + " 90 89 231 232\n";
    // Each skipped value takes a line of its own. 9.5 is not an integer, so a reader that stops
    // one line too early fails on the last record instead of taking the value for one of its
    // integers.
    for (int i = 0; i < skipped; ++i) t += "9.5\n";
    // The 5 and 6 are the set numbers about z and y, the 0 after them is the equivalent diameter
    // flag, the 1 is the strain hardening flag, and m33 to m35 close the section.
    t += "88 87 5 6 0 86 85 1 233 234 235\n";
    return t;
  }
};

std::string oneSection(const std::string& records) {
  return "CROSS SECTIONS\n1\n" + records + "777\n";
}

// The record layout is the same for each of the ten types, so one set of records serves them all.
// What changes with the type is which codes are checked and which values are printed.
TEST_F(CrossSectionFile, NonlinearRecordsOfEveryTypeLandInTheirSlots) {
  for (int type = 1; type <= 10; ++type) {
    SCOPED_TRACE("nonlinear type " + std::to_string(type));
    NonlinearRecords records;
    records.type = type;
    RunContext context = open(oneSection(records.text()), kSpace);
    // Passing the sentinel with two bars, one strand and two skipped values shows that the three
    // counts were each taken from the right place.
    readThroughSentinel(context);
    ASSERT_EQ(store.crossSections.size(), 1u);
    const CrossSection& s = store.crossSections[0];
    EXPECT_EQ(s.name, "NL SECTION");
    EXPECT_EQ(s.behaviour, 1);
    EXPECT_EQ(s.nonlinearType, type);
    // Record 1: d1, p2, p3, p4, p6, p7, p8, p9, copied to the bottom.
    EXPECT_EQ(s.topDimensions, (std::array<double, 8>{101, 0, 0, 0, 0, 0, 0, 0}));
    // The eight numbers fill d1 and then seven of the ten properties. The first, fifth and tenth
    // properties are not in the record and stay 0, so 104 goes to the fourth slot and 105 to the
    // sixth.
    EXPECT_EQ(s.topProperties,
              (std::array<double, 10>{0, 102, 103, 104, 0, 105, 106, 107, 108, 0}));
    EXPECT_EQ(s.bottomDimensions, s.topDimensions);
    EXPECT_EQ(s.bottomProperties, s.topProperties);
    // The 35 values are gathered from seven records, in runs of 10, 6, 5, 4, 5, 2 and 3. With m_k
    // at index k - 1 they must come out as 201 to 235 without a gap.
    EXPECT_EQ(s.nonlinearValues, (numbered<35>(201.0)));
    EXPECT_EQ(s.embeddedSteel, 3);
    EXPECT_EQ(s.hShape, 1);
    EXPECT_EQ(s.aiscShapeCode, 13);
    EXPECT_EQ(s.aiscName, "HP 14X117");
    EXPECT_EQ(s.barLayout, 1);
    EXPECT_EQ(s.confined, 1);
    EXPECT_EQ(s.transverseType, 1);
    EXPECT_EQ(s.transverseBars, 8);
    EXPECT_EQ(s.legsY, 3);
    EXPECT_EQ(s.legsZ, 4);
    EXPECT_EQ(s.bars, (std::vector<SectionPoint>{{301, 302}, {303, 304}}));
    EXPECT_EQ(s.strandLayout, 0);
    EXPECT_EQ(s.strands, (std::vector<SectionPoint>{{401, 402}}));
    EXPECT_EQ(s.momentCurvatureSetZ, 5);
    EXPECT_EQ(s.momentCurvatureSetY, 6);
    EXPECT_EQ(s.equivalentDiameterFlag, 0);
    EXPECT_EQ(s.strainHardening, 1);
  }
}

TEST_F(CrossSectionFile, NonlinearSectionWithoutBarsStrandsOrSkippedValues) {
  NonlinearRecords records;
  // With the three counts at 0 the coordinate and skipped rows vanish, and records follow each
  // other directly. An unconditional read of even one row would shift all that comes after.
  records.bars = 0;
  records.strands = 0;
  records.skipped = 0;
  RunContext context = open(oneSection(records.text()));
  readThroughSentinel(context);
  const CrossSection& s = store.crossSections.at(0);
  EXPECT_TRUE(s.bars.empty());
  EXPECT_TRUE(s.strands.empty());
  // m35 is the last number of the last record, so the value 235 shows that the reader was still in
  // step at the end of the section.
  EXPECT_EQ(s.nonlinearValues[34], 235.0);
}

// ---------------------------------------------------------------------------------------
// Validation

struct InvalidCase {
  // Names the case in the trace, so a failure inside the loop tells which row it came from.
  const char* what;
  std::string text;
  // The completion code as a number: 43 for a count above its capacity, 44 for a value outside its
  // range.
  int code;
  std::vector<std::string> message;  // lines expected in the runtime file
};

// Builds an elastic section in which only the shape and behaviour may be wrong. The taper flag is
// 0, so no bottom rows are needed, and the other records are complete.
std::string elasticRecords(int shape, int behaviour) {
  return "0 0 " + std::to_string(shape) + " " + std::to_string(behaviour) +
         "\nX\n1 0 0 0 0 0 0 0\n0 1 1 1 0 0 0 0 1 0 0\n0 0 0 0 0\nY\n";
}

std::vector<InvalidCase> invalidCases() {
  // Applies one change to the default records and wraps the result as a file, so each case differs
  // from a readable section only in what its lambda sets.
  const auto nonlinear = [](auto change) {
    NonlinearRecords records;
    change(records);
    return oneSection(records.text());
  };
  // The limits are tested at the first value outside: 101 against a capacity of 100, -1 for a
  // count, 6 and -1 for shapes 0 to 5, 0 and 11 for types 1 to 10. The first two texts end right
  // after the count, so the count has to be refused before any row of the section is asked for.
  return {
      {"count over capacity",
       "CROSS SECTIONS\n101\n",
       43,
       {"    TOO MANY CROSS SECTIONS: 101 GIVEN,", "    THE CAPACITY IS 100"}},
      {"negative count", "CROSS SECTIONS\n-1\n", 44, {"    NEGATIVE NUMBER OF CROSS SECTIONS: -1"}},
      {"behaviour 2",
       oneSection(elasticRecords(0, 2)),
       44,
       {"    INPUT DATA FILE, LINE 3, SECTION: CROSS SECTIONS",
        "    CROSS SECTION 1: BEHAVIOUR MUST BE 0 (ELASTIC) OR 1 (NONLINEAR), FOUND 2"}},
      {"elastic shape 6",
       oneSection(elasticRecords(6, 0)),
       44,
       {"    CROSS SECTION 1: ELASTIC SHAPE MUST BE 0 TO 5, FOUND 6"}},
      {"elastic shape -1",
       oneSection(elasticRecords(-1, 0)),
       44,
       {"    CROSS SECTION 1: ELASTIC SHAPE MUST BE 0 TO 5, FOUND -1"}},
      {"nonlinear type 0",
       nonlinear([](NonlinearRecords& r) { r.type = 0; }),
       44,
       {"    INPUT DATA FILE, LINE 6, SECTION: CROSS SECTIONS",
        "    CROSS SECTION 1: NONLINEAR TYPE MUST BE 1 TO 10, FOUND 0"}},
      {"nonlinear type 11",
       nonlinear([](NonlinearRecords& r) { r.type = 11; }),
       44,
       {"    CROSS SECTION 1: NONLINEAR TYPE MUST BE 1 TO 10, FOUND 11"}},
      {"101 bars",
       nonlinear([](NonlinearRecords& r) { r.bars = 101; }),
       43,
       {"    TOO MANY REINFORCING BARS IN CROSS SECTION 1: 101 GIVEN,", "    THE CAPACITY IS 100"}},
      {"negative bars",
       nonlinear([](NonlinearRecords& r) { r.bars = -1; }),
       44,
       {"    NEGATIVE NUMBER OF REINFORCING BARS IN CROSS SECTION 1: -1"}},
      {"101 strands",
       nonlinear([](NonlinearRecords& r) { r.strands = 101; }),
       43,
       {"    TOO MANY STRANDS IN CROSS SECTION 1: 101 GIVEN,", "    THE CAPACITY IS 100"}},
      {"negative strands",
       nonlinear([](NonlinearRecords& r) { r.strands = -3; }),
       44,
       {"    NEGATIVE NUMBER OF STRANDS IN CROSS SECTION 1: -3"}},
      {"101 skipped values",
       nonlinear([](NonlinearRecords& r) { r.skipped = 101; }),
       43,
       {"    TOO MANY SKIPPED VALUES IN CROSS SECTION 1: 101 GIVEN,", "    THE CAPACITY IS 100"}},
      {"negative skipped values",
       nonlinear([](NonlinearRecords& r) { r.skipped = -2; }),
       44,
       {"    NEGATIVE NUMBER OF SKIPPED VALUES IN CROSS SECTION 1: -2"}},
      {"bar layout 3",
       nonlinear([](NonlinearRecords& r) { r.barLayout = 3; }),
       44,
       {"    CROSS SECTION 1: BAR LAYOUT MUST BE 0, 1 OR 2, FOUND 3"}},
      {"strand layout 3",
       nonlinear([](NonlinearRecords& r) {
         // Type 5 is a type for which the strand layout is checked. The choice matters, since a
         // code that the type does not use passes unchecked, as type 7 does with a strand layout
         // of 9.
         r.type = 5;
         r.strandLayout = 3;
       }),
       44,
       {"    CROSS SECTION 1: STRAND LAYOUT MUST BE 0, 1 OR 2, FOUND 3"}},
      {"transverse type 2",
       nonlinear([](NonlinearRecords& r) {
         // The transverse type chooses between spiral and hoop for this type. With a type that
         // does not print the choice, the same 2 would be accepted and the case would prove
         // nothing.
         r.type = 2;
         r.transverseType = 2;
       }),
       44,
       {"    CROSS SECTION 1: TRANSVERSE TYPE MUST BE 0 (SPIRAL) OR 1 (HOOP), FOUND 2"}},
      {"embedded steel 4",
       nonlinear([](NonlinearRecords& r) {
         // The embedded steel code belongs to the cased shaft, type 3, so the type has to be set
         // along with the code.
         r.type = 3;
         r.embedded = 4;
       }),
       44,
       {"    CROSS SECTION 1: EMBEDDED STEEL CODE MUST BE 0 TO 3, FOUND 4"}},
      {"I or H code 2 of a steel shape",
       nonlinear([](NonlinearRecords& r) {
         r.type = 8;
         r.hShape = 2;
       }),
       44,
       {"    CROSS SECTION 1: I OR H CODE MUST BE 0 (I) OR 1 (H), FOUND 2"}},
      {"I or H code 2 of an embedded shape",
       nonlinear([](NonlinearRecords& r) {
         r.type = 3;
         r.embedded = 2;
         r.hShape = 2;
       }),
       44,
       {"    CROSS SECTION 1: I OR H CODE MUST BE 0 (I) OR 1 (H), FOUND 2"}},
  };
}

TEST_F(CrossSectionFile, InvalidValuesEndTheRunWithTheirCodeAndMessage) {
  for (const InvalidCase& row : invalidCases()) {
    SCOPED_TRACE(row.what);
    RunContext context = open(row.text);
    // The reader is made here instead of in readThroughSentinel, because that helper demands a
    // successful read and these cases must fail.
    RecordReader reader(context);
    readCrossSections(reader, context, store);
    // A refusal must show in both places: the reader stops being ok, which halts further reading,
    // and the context's status carries the completion code.
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(context.status.value(), row.code);
    const std::string log = runtime(context);
    // The added blank and line end tie the match to the end of a log line. Without the line end,
    // an expected FOUND 1 would also be met by FOUND 11.
    for (const std::string& line : row.message) expectContains(log, " " + line + "\n");
  }
}

// Codes that choose no text of the section are not checked.
TEST_F(CrossSectionFile, CodesUnusedByTheTypeAreNotChecked) {
  // Type 7 is a steel pipe, whose printout holds no bar, strand, transverse or embedded steel
  // text. Each code is set to 9, outside its range, and the section must still be read to the
  // sentinel.
  NonlinearRecords records;
  records.type = 7;
  records.embedded = 9;
  records.hShape = 9;
  records.barLayout = 9;
  records.transverseType = 9;
  records.strandLayout = 9;
  RunContext context = open(oneSection(records.text()));
  readThroughSentinel(context);
}

TEST_F(CrossSectionFile, ShapeOfANonlinearSectionIsNotChecked) {
  NonlinearRecords records;
  std::string text = records.text();
  // The first seven characters are the record 7 6 0 1, and the third number is the shape. A change
  // to that record in text() has to be repeated here, or the replacement would hit other
  // characters.
  text.replace(0, 7, "7 6 9 1");  // elastic shape 9
  RunContext context = open(oneSection(text));
  readThroughSentinel(context);
  EXPECT_EQ(store.crossSections.at(0).elasticShape, 9);
}

// ---------------------------------------------------------------------------------------
// Moment-curvature set numbers

CrossSection nonlinearSection(int type, int setZ = 0, int setY = 0) {
  // Leaves names, dimensions and properties at their defaults; tests fill in what they need. Set
  // numbers default to 0, which stands for no set.
  CrossSection section;
  section.behaviour = 1;
  section.nonlinearType = type;
  section.momentCurvatureSetZ = setZ;
  section.momentCurvatureSetY = setY;
  return section;
}

struct SetNumbers {
  int z;
  int y;
};

// Runs the numbering on four sections: a generated one, an elastic one, a user-defined EI with
// sets 7 and 8, and a generated one that already holds 9 and 9. The last shows that numbers
// brought along by a generated section are replaced.
std::vector<SetNumbers> assignedSets(int analysisType, int nonlinearBending, int userSets) {
  RunContext context;
  ProblemStore store;
  store.control.analysisType = analysisType;
  store.control.nonlinearBending = nonlinearBending;
  // Only the number of user sets matters for the numbering, so the entries stay empty.
  store.userMomentCurvatureSets.resize(static_cast<std::size_t>(userSets));
  store.crossSections = {nonlinearSection(1), CrossSection{}, nonlinearSection(10, 7, 8),
                         nonlinearSection(4, 9, 9)};
  // The sections are numbered in list order and changed in place, so the result is read back from
  // the same store after the call.
  assignMomentCurvatureSets(store);
  std::vector<SetNumbers> sets;
  for (const CrossSection& section : store.crossSections) {
    sets.push_back({section.momentCurvatureSetZ, section.momentCurvatureSetY});
  }
  return sets;
}

TEST(MomentCurvatureSets, NumberedAfterTheUserSetsInPairsInSpace) {
  // The two user sets take 1 and 2, so generated numbers start at 3. The first section gets 3 for
  // z and 4 for y; the elastic and the user-defined sections take no number, so the last section
  // goes on with 5 and 6.
  const std::vector<SetNumbers> sets = assignedSets(kSpace, 1, 2);
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_EQ(sets[0].z, 3);
  EXPECT_EQ(sets[0].y, 4);
  EXPECT_EQ(sets[1].z, 0);  // elastic
  EXPECT_EQ(sets[1].y, 0);
  EXPECT_EQ(sets[2].z, 7);  // user-defined EI keeps its own
  EXPECT_EQ(sets[2].y, 8);
  EXPECT_EQ(sets[3].z, 5);
  EXPECT_EQ(sets[3].y, 6);
}

TEST(MomentCurvatureSets, OneSetPerSectionInAPlaneAnalysis) {
  // A plane analysis bends about one axis, so each generated section uses one number: 3 for the
  // first and 4 for the last, where a space analysis gives 5.
  const std::vector<SetNumbers> sets = assignedSets(kPlane, 1, 2);
  EXPECT_EQ(sets[0].z, 3);
  EXPECT_EQ(sets[2].z, 7);
  EXPECT_EQ(sets[3].z, 4);
}

TEST(MomentCurvatureSets, UserSetsCountOnlyWhenNonlinearBendingIsOn) {
  // Two user sets are present, but with nonlinear bending off they do not shift the numbering, so
  // it starts at 1. The user-defined section is not looked at here.
  const std::vector<SetNumbers> sets = assignedSets(kSpace, 0, 2);
  EXPECT_EQ(sets[0].z, 1);
  EXPECT_EQ(sets[0].y, 2);
  EXPECT_EQ(sets[3].z, 3);
  EXPECT_EQ(sets[3].y, 4);
}

// ---------------------------------------------------------------------------------------
// Section stiffness table

CrossSection elasticSection(double d1, double p3, double p4, double youngsModulus) {
  // Only the values that decide the bending stiffness are parameters: d1, the two second moments
  // and Young's modulus in the ninth slot. The other properties get their own slot number, so a
  // value taken from the wrong slot stands out.
  CrossSection section;
  section.topDimensions[0] = d1;
  section.topProperties = {1.0, 2.0, p3, p4, 5.0, 6.0, 7.0, 8.0, youngsModulus, 10.0};
  // The reader normally copies the top of an untapered section to the bottom. These tests bypass
  // it, so the copy is made here; otherwise the bottom would lack its stiffness.
  section.bottomDimensions = section.topDimensions;
  section.bottomProperties = section.topProperties;
  return section;
}

PileProperty propertyOf(std::vector<PileSection> sections) {
  // Each entry given by callers is depth from, depth to and cross section number. That number
  // counts from 1, while the vectors that hold the sections count from 0.
  PileProperty property;
  property.sections = std::move(sections);
  return property;
}

TEST(SectionStiffnessTable, ValuesOfEachEndFromTheCrossSectionRows) {
  RunContext context;
  ProblemStore store;
  store.control.analysisType = kSpace;
  CrossSection tapered = elasticSection(24.0, 5000.0, 6000.0, 3000.0);
  tapered.tapered = 1;
  // In slot order: shear modulus, area, Iz, Iy, an unused place, GJ, Mn, Vn, Young's modulus and
  // an unused place. No value repeats between the top and bottom rows, so an end that takes the
  // other end's row is caught.
  tapered.topProperties = {1100.0, 400.0, 5000.0, 6000.0, 0.0, 7.0e9, 8.0e6, 9.0e4, 3000.0, 0.0};
  tapered.bottomDimensions[0] = 20.0;
  tapered.bottomProperties = {1000.0, 300.0, 4000.0, 4500.0, 0.0, 6.0e9, 7.0e6, 8.0e4, 2900.0, 0.0};
  CrossSection nonlinear = elasticSection(30.0, 700.0, 800.0, 4000.0);
  nonlinear.behaviour = 1;
  nonlinear.nonlinearType = 2;
  nonlinear.momentCurvatureSetZ = 3;
  nonlinear.momentCurvatureSetY = 4;
  CrossSection elasticWithSets = elasticSection(10.0, 1.0, 1.0, 1.0);
  elasticWithSets.momentCurvatureSetZ = 5;  // set numbers belong to nonlinear sections only
  store.crossSections = {tapered, nonlinear, elasticWithSets};
  // The first property uses cross sections 1 and 3 and the second uses 2, so table order and cross
  // section order differ. A table filled by cross section instead of by property would fail.
  store.pileProperties = {propertyOf({{0.0, 120.0, 1}, {120.0, 360.0, 3}}),
                          propertyOf({{0.0, 600.0, 2}})};

  buildSectionStiffness(context, store);

  ASSERT_TRUE(context.status.ok());
  // The table is indexed by pile property, then by section within the property, and must have the
  // same shape as the store's pile properties.
  ASSERT_EQ(store.sectionStiffness.size(), 2u);
  ASSERT_EQ(store.sectionStiffness[0].size(), 2u);
  // The values can be compared exactly, because products such as 5000 x 3000 are whole numbers
  // that a double holds without rounding.
  const SectionStiffness& first = store.sectionStiffness[0][0];
  EXPECT_EQ(first.depthFrom, 0.0);
  EXPECT_EQ(first.depthTo, 120.0);
  EXPECT_EQ(first.crossSection, 1);
  // Top: E 3000, d1 24, A 400, GJ 7e9, Mn 8e6, Vn 9e4, Iz 5000, Iy 6000, EI 1.5e7, 1.8e7.
  EXPECT_EQ(first.top, (SectionEndValues{3000.0, 24.0, 400.0, 7.0e9, 8.0e6, 9.0e4, 5000.0, 6000.0,
                                         1.5e7, 1.8e7}));
  // Bottom: EI 4000 x 2900 = 1.16e7, 4500 x 2900 = 1.305e7.
  EXPECT_EQ(first.bottom, (SectionEndValues{2900.0, 20.0, 300.0, 6.0e9, 7.0e6, 8.0e4, 4000.0,
                                            4500.0, 1.16e7, 1.305e7}));
  EXPECT_EQ(first.momentCurvatureSetZ, 0);
  EXPECT_EQ(store.sectionStiffness[0][1].crossSection, 3);
  // Cross section 3 is elastic but carries set number 5. The table must show 0, or later steps
  // would take an elastic section for one with a moment-curvature curve.
  EXPECT_EQ(store.sectionStiffness[0][1].momentCurvatureSetZ, 0);
  const SectionStiffness& shaft = store.sectionStiffness[1].at(0);
  EXPECT_EQ(shaft.momentCurvatureSetZ, 3);
  EXPECT_EQ(shaft.momentCurvatureSetY, 4);
  // The bottom is checked on an untapered section, so this also covers the second end when both
  // ends hold the same values.
  expectClose(2.8e6, shaft.bottom.bendingStiffness1, "700 x 4000");
  expectClose(3.2e6, shaft.bottom.bendingStiffness2, "800 x 4000");
}

TEST(SectionStiffnessTable, SmallSecondMomentsBecomeTheRoundedCircleRule) {
  // 0.0491 in single precision is 0.04910000041127205, so d1 = 2 gives
  // 16 x 0.04910000041127205 = 0.7856000065803528 (pi/64 x 16 would be 0.7853981634).
  // The floor 1.0e-10 in single precision is 1.000000013351432e-10: an input of exactly
  // 1.0e-10 lies below it, 1.0000001e-10 above it.
  struct Row {
    double given;
    double expected;
  };
  const Row rows[] = {
      {0.0, 0.7856000065803528},
      {-5.0, 0.7856000065803528},
      {1.0e-10, 0.7856000065803528},
      {1.0000001e-10, 1.0000001e-10},
      {3.0, 3.0},
  };
  for (const Row& row : rows) {
    RunContext context;
    ProblemStore store;
    // A space analysis, so that both second moments count and the rule is tested on each axis.
    store.control.analysisType = kSpace;
    store.crossSections = {elasticSection(2.0, row.given, row.given, 1000.0)};
    store.pileProperties = {propertyOf({{0.0, 10.0, 1}})};
    buildSectionStiffness(context, store);
    ASSERT_TRUE(context.status.ok()) << row.given;
    const SectionEndValues& top = store.sectionStiffness.at(0).at(0).top;
    expectClose(row.expected, top.secondMoment1, "second moment 1");
    expectClose(row.expected, top.secondMoment2, "second moment 2");
    // The stiffness must be formed after the second moment is replaced: for a given 0 it is 0.7856
    // x 1000 = 785.6, whereas a product made from the given value would be 0 and end the run.
    expectClose(row.expected * 1000.0, top.bendingStiffness1, "bending stiffness 1");
  }
}

class SectionStiffnessErrors : public testing::RunDirectory {
 protected:
};

TEST_F(SectionStiffnessErrors, NonPositiveBendingStiffnessOfAUsedSectionEndsTheRun) {
  struct Row {
    const char* what;
    int analysisType;
    CrossSection section;
    const char* message;
  };
  // Only the bottom modulus is 0. The top gives 100 x 50 = 5000 and passes, so the refusal has to
  // come from the bottom end and say so.
  CrossSection bottomZero = elasticSection(10.0, 100.0, 100.0, 50.0);
  bottomZero.tapered = 1;
  bottomZero.bottomProperties[8] = 0.0;
  // In the last row d1 is 0 as well as Iy, so the circle rule gives 0 again and cannot rescue the
  // value. With a diameter above 0 a missing Iy would be replaced and accepted.
  const Row rows[] = {
      {"no Young's modulus", kPlane, elasticSection(10.0, 100.0, 100.0, 0.0),
       "    THE BENDING STIFFNESS EI ABOUT Z AT THE TOP MUST BE POSITIVE"},
      {"negative Young's modulus", kPlane, elasticSection(10.0, 100.0, 100.0, -1.0),
       "    THE BENDING STIFFNESS EI ABOUT Z AT THE TOP MUST BE POSITIVE"},
      {"bottom only", kPlane, bottomZero,
       "    THE BENDING STIFFNESS EI ABOUT Z AT THE BOTTOM MUST BE POSITIVE"},
      {"no diameter and no Iy in space", kSpace, elasticSection(0.0, 100.0, 0.0, 50.0),
       "    THE BENDING STIFFNESS EI ABOUT Y AT THE TOP MUST BE POSITIVE"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RunContext context = openedContext();
    ProblemStore store;
    store.control.analysisType = row.analysisType;
    // The section under test is number 2 and is used only in the second section of the second
    // property, after several valid uses of number 1. The message must therefore name 2, 2 and 2,
    // and a check that looks only at the first entries would miss it.
    store.crossSections = {elasticSection(10.0, 100.0, 100.0, 50.0), row.section};
    store.pileProperties = {propertyOf({{0.0, 1.0, 1}}),
                            propertyOf({{0.0, 5.0, 1}, {5.0, 9.0, 2}})};
    buildSectionStiffness(context, store);
    EXPECT_EQ(context.status.value(), 44);
    const std::string log = runtime(context);
    expectContains(log, "     PILE PROPERTY 2, SECTION 2, CROSS SECTION 2:\n");
    expectContains(log, " " + std::string(row.message) + "\n");
  }
}

TEST(SectionStiffnessTable, PlaneAnalysisIgnoresTheSecondAxisAndUnusedSections) {
  RunContext context;
  ProblemStore store;
  store.control.analysisType = kPlane;
  // The first section has neither Iy nor a diameter, which ends a space analysis but is fine in a
  // plane one. The second has no Young's modulus, yet no pile property uses it, so it is not
  // judged.
  store.crossSections = {elasticSection(0.0, 100.0, 0.0, 50.0),
                         elasticSection(10.0, 100.0, 100.0, 0.0)};
  store.pileProperties = {propertyOf({{0.0, 1.0, 1}})};
  buildSectionStiffness(context, store);
  EXPECT_TRUE(context.status.ok());
  EXPECT_EQ(store.sectionStiffness.at(0).at(0).top.bendingStiffness2, 0.0);
}

TEST_F(SectionStiffnessErrors, MissingCrossSectionEndsTheRun) {
  // 0 and 3 lie just outside the valid numbers 1 and 2. Since numbers count from 1, a 0 used
  // unchecked would point before the first cross section.
  for (const int number : {0, 3}) {
    RunContext context = openedContext();
    ProblemStore store;
    store.crossSections = {elasticSection(10.0, 100.0, 100.0, 50.0),
                           elasticSection(10.0, 100.0, 100.0, 50.0)};
    store.pileProperties = {propertyOf({{0.0, 1.0, 1}, {1.0, 2.0, number}})};
    buildSectionStiffness(context, store);
    EXPECT_EQ(context.status.value(), 44);
    expectContains(runtime(context), "     PILE PROPERTY 1, SECTION 2: CROSS SECTION " +
                                         std::to_string(number) +
                                         " DOES NOT EXIST\n     NUMBER OF CROSS SECTIONS: 2\n");
  }
}

// ---------------------------------------------------------------------------------------
// Echo

class CrossSectionEcho : public testing::RunDirectory {
 protected:
  // The echo of `sections` in a run of that unit system (1 English, 2 SI) and force unit.
  std::string echo(std::vector<CrossSection> sections, int analysisType, int unitSystem = 1,
                   int kips = 0) {
    // The runtime context must be open before the echo is written, since the report goes to one of
    // its files.
    RunContext context = openedContext();
    ProblemStore store;
    store.control.analysisType = analysisType;
    store.units = UnitSystem{unitSystem, kips};
    // The labels depend on the units, so the units have to be set first. Both are needed: the
    // units govern the scaling of the values and the labels the text behind them.
    store.labels = UNITLABELS(unitLabelMode(store.units), kips);
    store.crossSections = std::move(sections);
    echoCrossSections(context, store);
    // Closing writes out what is still buffered. Reading the file before this could miss the end
    // of the report.
    context.files[StreamId::Echo].close();
    return read(StreamId::Echo);
  }
};

TEST_F(CrossSectionEcho, NoSectionsPrintsBothHeadingsAndNoTable) {
  // The two main headings appear even for an empty list, but the elastic and nonlinear tables
  // print only when they have a row.
  EXPECT_EQ(echo({}, kPlane),
            "\n"
            "      * PILE CROSS SECTIONS *\n"
            "\n"
            "      * PILE CROSS SECTIONS PROPERTIES *\n");
}

// An I section and a tapered circular pipe, English units.
std::vector<CrossSection> elasticSet() {
  CrossSection ishape;
  ishape.name = "H-PILE";
  ishape.elasticShape = 3;
  // The used places are d1 equivalent diameter, d3 width, d4 depth, d7 flange and d8 web
  // thickness. For the pipe below, d1 and d2 are the external and internal diameter.
  ishape.topDimensions = {14.0, 0.0, 14.5, 13.8, 0.0, 0.0, 0.615, 0.505};
  ishape.topProperties = {11200.0, 26.1, 904.0, 294.0, 0.0, 5.2e6, 3.1e6, 2.5e5, 29000.0, 0.0};
  // Top and bottom are set equal by hand, as the reader would do for an untapered section.
  ishape.bottomDimensions = ishape.topDimensions;
  ishape.bottomProperties = ishape.topProperties;
  CrossSection pipe;
  pipe.name = "TAPERED PIPE";
  pipe.elasticShape = 1;
  pipe.tapered = 1;
  pipe.topDimensions = {24.0, 22.0, 0, 0, 0, 0, 0, 0};
  pipe.bottomDimensions = {18.0, 16.5, 0, 0, 0, 0, 0, 0};
  pipe.topProperties = {1600.0, 72.3, 4950.0, 4950.0, 0.0, 1.1e7, 2.2e6, 1.5e5, 4000.0, 0.0};
  pipe.bottomProperties = {1500.0, 53.0, 2100.0, 2100.0, 0.0, 5.0e6, 1.3e6, 1.1e5, 3600.0, 0.0};
  return {ishape, pipe};
}

TEST_F(CrossSectionEcho, ElasticSectionsInAPlaneAnalysis) {
  // The plane report shows one I, taken from the third property, and leaves out GJ and the shear
  // modulus. Numbers carry six digits and change to exponent form from 100000 on: 29000.0, but
  // 2.50000E+05. The tapered pipe takes two table rows, TOP and BOT, with the section number only
  // on the first.
  EXPECT_EQ(
      echo(elasticSet(), kPlane),
      "\n"
      "      * PILE CROSS SECTIONS *\n"
      "\n"
      "      CROSS SECTION       :             1\n"
      "      SECTION NAME        : H-PILE\n"
      "      TYPE                :  ELASTIC\n"
      "      CROSS SECTION TYPE  : I SECTION          \n"
      "      EQUIVALENT DIAMETER :       14.0000  IN\n"
      "      EXTERNAL WIDTH      :       14.5000  IN\n"
      "      EXTERNAL DEPTH      :       13.8000  IN\n"
      "      FLANGE THICKNESS    :       0.61500  IN\n"
      "      WEB THICKNESS       :       0.50500  IN\n"
      "      YOUNG MODULUS       :       29000.0 LBS/IN**2\n"
      "\n"
      "      CROSS SECTION       :             2\n"
      "      SECTION NAME        : TAPERED PIPE\n"
      "      TYPE                :  ELASTIC\n"
      "      CROSS SECTION TYPE  : CIRCULAR PIPE      \n"
      "      TAPERED SECTION                 TOP       BOTTOM\n"
      "      EXTERNAL DIAMETER   :       24.0000      18.0000  IN\n"
      "      INTERNAL DIAMETER   :       22.0000      16.5000  IN\n"
      "      YOUNG MODULUS       :       4000.00      3600.00 LBS/IN**2\n"
      "\n"
      "      * PILE CROSS SECTIONS PROPERTIES *\n"
      "\n"
      "      ELASTIC SECTIONS\n"
      "      SECT             DIAM,         AREA,            I,           Mn,           Vn,\n"
      "                          IN         IN**2         IN**4        LBS-IN           LBS\n"
      "         1           14.0000       26.1000       904.000   3.10000E+06   2.50000E+05\n"
      "         2 TOP       24.0000       72.3000       4950.00   2.20000E+06   1.50000E+05\n"
      "           BOT       18.0000       53.0000       2100.00   1.30000E+06   1.10000E+05\n");
}

TEST_F(CrossSectionEcho, ElasticSectionsInASpaceAnalysisWithKips) {
  // With kips the forces are divided by 1000 and lengths are left alone: 29000 prints as 29.0000,
  // GJ 5.2e6 as 5200.0 and Mn 3.1e6 as 3100.0. The space table has more columns and only five
  // digits, so GJ 1.1e7 becomes 1.1000E+04.
  EXPECT_EQ(echo(elasticSet(), kSpace, 1, 1),
            "\n"
            "      * PILE CROSS SECTIONS *\n"
            "\n"
            "      CROSS SECTION       :             1\n"
            "      SECTION NAME        : H-PILE\n"
            "      TYPE                :  ELASTIC\n"
            "      CROSS SECTION TYPE  : I SECTION          \n"
            "      EQUIVALENT DIAMETER :       14.0000  IN\n"
            "      EXTERNAL WIDTH      :       14.5000  IN\n"
            "      EXTERNAL DEPTH      :       13.8000  IN\n"
            "      FLANGE THICKNESS    :       0.61500  IN\n"
            "      WEB THICKNESS       :       0.50500  IN\n"
            "      YOUNG MODULUS       :       29.0000 KIP/IN**2\n"
            "      SHEAR MODULUS       :       11.2000 KIP/IN**2\n"
            "\n"
            "      CROSS SECTION       :             2\n"
            "      SECTION NAME        : TAPERED PIPE\n"
            "      TYPE                :  ELASTIC\n"
            "      CROSS SECTION TYPE  : CIRCULAR PIPE      \n"
            "      TAPERED SECTION                 TOP       BOTTOM\n"
            "      EXTERNAL DIAMETER   :       24.0000      18.0000  IN\n"
            "      INTERNAL DIAMETER   :       22.0000      16.5000  IN\n"
            "      YOUNG MODULUS       :       4.00000      3.60000 KIP/IN**2\n"
            "      SHEAR MODULUS       :       1.60000      1.50000 KIP/IN**2\n"
            "\n"
            "      * PILE CROSS SECTIONS PROPERTIES *\n"
            "\n"
            "      ELASTIC SECTIONS\n"
            "      SECT           DIAM,       AREA,         Iz,         Iy,         GJ,"
            "         Mn,         Vn,\n"
            "                        IN       IN**2       IN**4       IN**4   KIP-IN**2"
            "      KIP-IN        KIPS\n"
            "         1          14.000      26.100      904.00      294.00      5200.0"
            "      3100.0      250.00\n"
            "         2 TOP      24.000      72.300      4950.0      4950.0  1.1000E+04"
            "      2200.0      150.00\n"
            "           BOT      18.000      53.000      2100.0      2100.0      5000.0"
            "      1300.0      110.00\n");
}

// A rectangular concrete pile with bars and confinement, a round prestressed pile and
// two user-defined EI sections, one with and one without a set.
std::vector<CrossSection> nonlinearPlaneSet() {
  CrossSection rc = nonlinearSection(1);
  rc.name = "RC PILE";
  rc.topDimensions[0] = 16.93;
  rc.topProperties = {0.0, 225.0, 4219.0, 0.0, 0.0, 0.0, 1.2e6, 9.0e4, 3.605e6, 0.0};
  // m_k is stored at index k - 1; the trailing comments give k, the number used in the expected
  // texts and in NonlinearRecords.
  auto& m = rc.nonlinearValues;
  m[0] = 15.0;      // m1 width
  m[1] = 16.0;      // m2 depth
  m[11] = 4000.0;   // m12 fc
  m[16] = 0.79;     // m17 bar area
  m[17] = 1.0;      // m18 bar diameter
  m[18] = 3.0;      // m19 cover
  m[19] = 2.9e7;    // m20 Es
  m[20] = 60000.0;  // m21 fy
  m[21] = 0.2;      // m22 transverse area
  m[22] = 0.5;      // m23 transverse diameter
  m[23] = 6.0;      // m24 spacing
  m[24] = 60000.0;  // m25 transverse fy
  m[32] = 1.5;      // m33 FU/FY
  m[33] = 0.015;    // m34 ESH
  m[34] = 0.12;     // m35 ESU
  // Layout 1 prints as RECTANGULAR and shows the cover, as does layout 0, CIRCULAR. Layout 2,
  // MANUAL, leaves the cover out because the coordinates alone place the bars.
  rc.barLayout = 1;
  rc.bars = {{5.5, 5.5}, {-5.5, 5.5}};
  rc.confined = 1;
  rc.transverseBars = 12;
  rc.legsY = 2;
  rc.legsZ = 3;
  rc.strainHardening = 1;
  rc.momentCurvatureSetZ = 1;  // a generated set is not shown

  CrossSection ps = nonlinearSection(4);
  ps.name = "PS PILE 24";
  ps.topDimensions[0] = 24.0;
  ps.topProperties = {0.0, 339.3, 0.0, 0.0, 0.0, 0.0, 2.5e6, 1.2e5, 4.4e6, 0.0};
  ps.nonlinearValues[2] = 24.0;       // m3
  ps.nonlinearValues[3] = 12.0;       // m4
  ps.nonlinearValues[11] = 6000.0;    // m12
  ps.nonlinearValues[25] = 0.153;     // m26 strand area
  ps.nonlinearValues[26] = 0.5;       // m27 strand diameter
  ps.nonlinearValues[27] = 2.0;       // m28 cover, not shown for a manual layout
  ps.nonlinearValues[28] = 270000.0;  // m29
  ps.nonlinearValues[29] = 2.0e5;     // m30
  ps.strandLayout = 2;
  ps.strands = {{8.0, 0.0}, {0.0, -8.0}};
  ps.momentCurvatureSetZ = 2;

  CrossSection ownModulus = nonlinearSection(10);
  ownModulus.name = "USER EI";
  ownModulus.topDimensions[0] = 18.0;
  ownModulus.topProperties = {0.0, 254.5, 5000.0, 0.0, 0.0, 0.0, 1.5e6, 7.5e4, 3.0e6, 0.0};

  // The same type with set 2: the curve replaces modulus and second moment, so the modulus line is
  // left out and 7854 prints as 0 beside EI INDEX 2.
  CrossSection ownSet = nonlinearSection(10, 2);
  ownSet.name = "USER SET";
  ownSet.topDimensions[0] = 20.0;
  ownSet.topProperties = {0.0, 314.2, 7854.0, 0.0, 0.0, 0.0, 1.8e6, 8.0e4, 3.1e6, 0.0};
  return {rc, ps, ownModulus, ownSet};
}

TEST_F(CrossSectionEcho, NonlinearSectionsInAPlaneAnalysis) {
  EXPECT_EQ(echo(nonlinearPlaneSet(), kPlane),
            "\n"
            "      * PILE CROSS SECTIONS *\n"
            "\n"
            "      CROSS SECTION       :             1\n"
            "      SECTION NAME        : RC PILE\n"
            "      TYPE                :  NONLINEAR\n"
            "      CROSS SECTION TYPE  : RECTANGULAR CONCRETE PILE                    \n"
            "      EQUIVALENT DIAMETER :       16.9300  IN\n"
            "      EXTERNAL WIDTH      :       15.0000  IN\n"
            "      EXTERNAL DEPTH      :       16.0000  IN\n"
            "      CONCRETE FC         :       4000.00 LBS/IN**2\n"
            "      NUMBER REBARS       :             2\n"
            "      DIAMETER REINF.     :       1.00000  IN\n"
            "      AREA REINFORCEMENT  :       0.79000 IN**2\n"
            "      ES REINFORCEMENT    :   2.90000E+07 LBS/IN**2\n"
            "      FY REINFORCEMENT    :       60000.0 LBS/IN**2\n"
            "      REINF. LAYOUT       : RECTANGULAR\n"
            "      COVER               :       3.00000  IN\n"
            "      REINF. COORDS       :            IN           IN\n"
            "      - REBAR           1 :       5.50000      5.50000\n"
            "      - REBAR           2 :      -5.50000      5.50000\n"
            "      EQ. YOUNG MODULUS   :   3.60500E+06 LBS/IN**2\n"
            "      CONFINED SECTION\n"
            "      NUMBER TR. REBARS   :            12\n"
            "      NUMBER LEGS Y       :             2\n"
            "      NUMBER LEGS Z       :             3\n"
            "      DIAMETER TR. REINF. :       0.50000  IN\n"
            "      AREA TRANSV. REINF. :       0.20000 IN**2\n"
            "      SPACING TR. REINF.  :       6.00000  IN\n"
            "      FY TRANSV. REINF.   :       60000.0 LBS/IN**2\n"
            "      USE STRAIN HARDENING MODEL\n"
            "      ESH                 :     0.0150000\n"
            "      ESU                 :       0.12000\n"
            "      FU/FY               :       1.50000\n"
            "\n"
            "      CROSS SECTION       :             2\n"
            "      SECTION NAME        : PS PILE 24\n"
            "      TYPE                :  NONLINEAR\n"
            "      CROSS SECTION TYPE  : ROUND PRESTRESSED PILE                       \n"
            "      EXTERNAL DIAMETER   :       24.0000  IN\n"
            "      VOID DIAMETER       :       12.0000  IN\n"
            "      CONCRETE FC         :       6000.00 LBS/IN**2\n"
            "      NUMBER STRANDS      :             2\n"
            "      DIAMETER STRAND     :       0.50000  IN\n"
            "      AREA STRAND         :       0.15300 IN**2\n"
            "      FU STRAND           :   2.70000E+05 LBS/IN**2\n"
            "      INITIAL PRESS. FORCE:   2.00000E+05  LBS\n"
            "      STRAND LAYOUT       : MANUAL\n"
            "      STRAND COORDS       :            IN           IN\n"
            "      - STRAND          1 :       8.00000      0.00000\n"
            "      - STRAND          2 :       0.00000     -8.00000\n"
            "      EQ. YOUNG MODULUS   :   4.40000E+06 LBS/IN**2\n"
            "\n"
            "      CROSS SECTION       :             3\n"
            "      SECTION NAME        : USER EI\n"
            "      TYPE                :  NONLINEAR\n"
            "      CROSS SECTION TYPE  : USER DEFINED EI                              \n"
            "      EQUIVALENT DIAMETER :       18.0000  IN\n"
            "      YOUNG MODULUS       :   3.00000E+06 LBS/IN**2\n"
            "\n"
            "      CROSS SECTION       :             4\n"
            "      SECTION NAME        : USER SET\n"
            "      TYPE                :  NONLINEAR\n"
            "      CROSS SECTION TYPE  : USER DEFINED EI                              \n"
            "      EQUIVALENT DIAMETER :       20.0000  IN\n"
            "\n"
            "      * PILE CROSS SECTIONS PROPERTIES *\n"
            "\n"
            "      NONLINEAR SECTIONS\n"
            "      SECT         DIAM,         AREA,            I,      EI INDEX"
            "           Mn,           Vn,\n"
            "                      IN         IN**2         IN**4              "
            "        LBS-IN           LBS\n"
            "         1       16.9300       225.000       0.00000             0"
            "   1.20000E+06       90000.0\n"
            "         2       24.0000       339.300       0.00000             0"
            "   2.50000E+06   1.20000E+05\n"
            "         3       18.0000       254.500       5000.00             0"
            "   1.50000E+06       75000.0\n"
            "         4       20.0000       314.200       0.00000             2"
            "   1.80000E+06       80000.0\n");
}

// A cased shaft with an embedded AISC pipe, an H pile and a user-defined EI with a set
// about z only.
std::vector<CrossSection> nonlinearSpaceSet() {
  CrossSection cased = nonlinearSection(3);
  cased.name = "CASED SHAFT";
  cased.topDimensions[0] = 36.0;
  cased.topProperties = {0.0, 1017.9, 0.0, 0.0, 0.0, 2.5e11, 9.0e6, 4.0e5, 3.6e6, 0.0};
  auto& m = cased.nonlinearValues;
  m[2] = 36.0;      // m3 concrete diameter
  m[7] = 40.0;      // m8 casing diameter
  m[8] = 0.5;       // m9 casing thickness
  m[9] = 12.75;     // m10 steel pipe diameter
  m[10] = 0.375;    // m11 steel pipe thickness
  m[11] = 4000.0;   // m12
  m[12] = 2.9e7;    // m13 casing E
  m[13] = 36000.0;  // m14 casing fy
  m[14] = 2.9e7;    // m15 steel E
  m[15] = 35000.0;  // m16 steel fy
  m[16] = 1.0;      // m17
  m[17] = 1.128;    // m18
  m[18] = 3.0;      // m19
  m[19] = 2.9e7;    // m20
  m[20] = 60000.0;  // m21
  // Code 3 is an AISC shape, which adds the section name to the printout. Shape code 13 makes it a
  // pipe, so m10 and m11 are shown as diameter and thickness, not the width and depth of m1 and
  // m2.
  cased.embeddedSteel = 3;
  cased.aiscShapeCode = 13;
  cased.aiscName = "PIPE 12 STD";
  cased.barLayout = 0;
  cased.bars = {{15.0, 0.0}};

  CrossSection hpile = nonlinearSection(8);
  hpile.name = "HP14X117";
  hpile.hShape = 1;
  hpile.topDimensions[0] = 14.2;
  hpile.topProperties = {0.0, 34.4, 0.0, 0.0, 0.0, 6.0e9, 7.0e6, 3.0e5, 2.9e7, 0.0};
  hpile.nonlinearValues[0] = 14.885;  // m1
  hpile.nonlinearValues[1] = 14.21;   // m2
  // The web thickness is stored before the flange thickness but printed after it, so the two close
  // values 0.8 and 0.805 would show an exchange.
  hpile.nonlinearValues[5] = 0.8;     // m6 web
  hpile.nonlinearValues[6] = 0.805;   // m7 flange
  hpile.nonlinearValues[14] = 2.9e7;
  hpile.nonlinearValues[15] = 50000.0;

  // A set about z only. Each axis is treated on its own in the table: Iz 5000 prints as 0 beside
  // index 2, while Iy 5150 is kept beside index 0.
  CrossSection user = nonlinearSection(10, 2, 0);
  user.name = "USER EI";
  user.topDimensions[0] = 18.0;
  user.topProperties = {0.0, 254.5, 5000.0, 5150.0, 0.0, 4.0e9, 1.5e6, 7.5e4, 3.0e6, 0.0};
  return {cased, hpile, user};
}

TEST_F(CrossSectionEcho, NonlinearSectionsInASpaceAnalysis) {
  // The space table has an index column for each axis. The modulus line of the third section is
  // left out although only z has a set, so one set is enough to suppress it.
  EXPECT_EQ(echo(nonlinearSpaceSet(), kSpace),
            "\n"
            "      * PILE CROSS SECTIONS *\n"
            "\n"
            "      CROSS SECTION       :             1\n"
            "      SECTION NAME        : CASED SHAFT\n"
            "      TYPE                :  NONLINEAR\n"
            "      CROSS SECTION TYPE  : ROUND CONC. SHAFT, CASING (AND STEEL SECTION)\n"
            "      CONCRETE DIAMETER   :       36.0000  IN\n"
            "      CONCRETE FC         :       4000.00 LBS/IN**2\n"
            "      DIAMETER CASING     :       40.0000  IN\n"
            "      THICKNESS CASING    :       0.50000  IN\n"
            "      ES CASING           :   2.90000E+07 LBS/IN**2\n"
            "      FY CASING           :       36000.0 LBS/IN**2\n"
            "      EMBEDDED STEEL SECT : AISC\n"
            "      AISC SECTION NAME   : PIPE 12 STD\n"
            "      DIAMETER STEEL      :       12.7500  IN\n"
            "      THICKNESS STEEL     :       0.37500  IN\n"
            "      ES STEEL            :   2.90000E+07 LBS/IN**2\n"
            "      FY STEEL            :       35000.0 LBS/IN**2\n"
            "      NUMBER REBARS       :             1\n"
            "      DIAMETER REINF.     :       1.12800  IN\n"
            "      AREA REINFORCEMENT  :       1.00000 IN**2\n"
            "      ES REINFORCEMENT    :   2.90000E+07 LBS/IN**2\n"
            "      FY REINFORCEMENT    :       60000.0 LBS/IN**2\n"
            "      REINF. LAYOUT       : CIRCULAR\n"
            "      COVER               :       3.00000  IN\n"
            "      REINF. COORDS       :            IN           IN\n"
            "      - REBAR           1 :       15.0000      0.00000\n"
            "      EQ. YOUNG MODULUS   :   3.60000E+06 LBS/IN**2\n"
            "\n"
            "      CROSS SECTION       :             2\n"
            "      SECTION NAME        : HP14X117\n"
            "      TYPE                :  NONLINEAR\n"
            "      CROSS SECTION TYPE  : STEEL H SECTION PILE                         \n"
            "      EQUIVALENT DIAMETER :       14.2000  IN\n"
            "      EXTERNAL WIDTH      :       14.8850  IN\n"
            "      EXTERNAL DEPTH      :       14.2100  IN\n"
            "      FLANGE THICKNESS    :       0.80500  IN\n"
            "      WEB THICKNESS       :       0.80000  IN\n"
            "      ES STEEL            :   2.90000E+07 LBS/IN**2\n"
            "      FY STEEL            :       50000.0 LBS/IN**2\n"
            "\n"
            "      CROSS SECTION       :             3\n"
            "      SECTION NAME        : USER EI\n"
            "      TYPE                :  NONLINEAR\n"
            "      CROSS SECTION TYPE  : USER DEFINED EI                              \n"
            "      EQUIVALENT DIAMETER :       18.0000  IN\n"
            "\n"
            "      * PILE CROSS SECTIONS PROPERTIES *\n"
            "\n"
            "      NONLINEAR SECTIONS\n"
            "      SECT      DIAM,      AREA,        Iz,        Iy,        GJ,    EIz IND"
            "    EIy IND        Mn,        Vn,\n"
            "                   IN      IN**2      IN**4      IN**4  LBS-IN**2           "
            "                LBS-IN        LBS\n"
            "         1     36.000     1017.9     0.0000     0.0000 2.5000E+11          0"
            "          0 9.0000E+06 4.0000E+05\n"
            "         2     14.200     34.400     0.0000     0.0000 6.0000E+09          0"
            "          0 7.0000E+06 3.0000E+05\n"
            "         3     18.000     254.50     0.0000     5150.0 4.0000E+09          2"
            "          0 1.5000E+06 7.5000E+04\n");
}

// SI sections in internal units (metres, kilonewtons), printed in millimetres.
std::vector<CrossSection> siSet() {
  CrossSection bored;
  bored.name = "BORED PILE 600";
  bored.topDimensions[0] = 0.6;
  // Powers of the length follow the conversion from metres: 0.6 becomes 600 MM, the area 0.2827 is
  // multiplied by 1e6 to 2.82700E+05 and I 6.362e-3 by 1e12 to 6.36200E+09. Forces, moments and
  // this modulus print as stored.
  bored.topProperties = {0.0, 0.2827, 6.362e-3, 0.0, 0.0, 0.0, 1500.0, 900.0, 2.5e7, 0.0};
  bored.bottomDimensions = bored.topDimensions;
  bored.bottomProperties = bored.topProperties;

  CrossSection pipe = nonlinearSection(7);
  pipe.name = "STEEL PIPE";
  pipe.topDimensions[0] = 0.508;
  pipe.topProperties = {0.0, 0.01976, 0.0, 0.0, 0.0, 0.0, 900.0, 1200.0, 2.0e8, 0.0};
  pipe.nonlinearValues[9] = 0.508;      // m10
  pipe.nonlinearValues[10] = 0.0127;    // m11
  pipe.nonlinearValues[14] = 200000.0;  // m15, shown x1000
  pipe.nonlinearValues[15] = 345.0;     // m16, shown x1000

  CrossSection shaft = nonlinearSection(2);
  shaft.name = "SHAFT";
  shaft.topDimensions[0] = 0.9;
  shaft.topProperties = {0.0, 0.6362, 0.0, 0.0, 0.0, 0.0, 2500.0, 1500.0, 2.7e7, 0.0};
  auto& m = shaft.nonlinearValues;
  m[2] = 0.9;        // m3
  m[11] = 30000.0;   // m12
  m[16] = 4.9e-4;    // m17
  m[17] = 0.025;     // m18
  m[19] = 2.0e8;     // m20
  m[20] = 420000.0;  // m21
  m[21] = 1.13e-4;   // m22
  m[22] = 0.012;     // m23
  m[23] = 0.15;      // m24
  m[24] = 420000.0;  // m25
  shaft.barLayout = 2;
  shaft.bars = {{0.35, 0.0}};
  shaft.confined = 1;
  // Type 0 prints as SPIRAL. The round shaft shows this line where the rectangular pile shows its
  // numbers of legs.
  shaft.transverseType = 0;
  shaft.transverseBars = 1;
  return {bored, pipe, shaft};
}

TEST_F(CrossSectionEcho, SiSectionsShowMillimetres) {
  // Elastic and nonlinear sections go to separate tables but keep their number in the whole list,
  // so the nonlinear table starts at 2.
  EXPECT_EQ(echo(siSet(), kPlane, 2),
            "\n"
            "      * PILE CROSS SECTIONS *\n"
            "\n"
            "      CROSS SECTION       :             1\n"
            "      SECTION NAME        : BORED PILE 600\n"
            "      TYPE                :  ELASTIC\n"
            "      CROSS SECTION TYPE  : GENERAL SECTION    \n"
            "      EQUIVALENT DIAMETER :       600.000  MM\n"
            "      YOUNG MODULUS       :   2.50000E+07  KN/ M**2\n"
            "\n"
            "      CROSS SECTION       :             2\n"
            "      SECTION NAME        : STEEL PIPE\n"
            "      TYPE                :  NONLINEAR\n"
            "      CROSS SECTION TYPE  : STEEL PIPE PILE                              \n"
            "      DIAMETER STEEL      :       508.000  MM\n"
            "      THICKNESS STEEL     :       12.7000  MM\n"
            "      ES STEEL            :   2.00000E+08  KN/ M**2\n"
            "      FY STEEL            :   3.45000E+05  KN/ M**2\n"
            "\n"
            "      CROSS SECTION       :             3\n"
            "      SECTION NAME        : SHAFT\n"
            "      TYPE                :  NONLINEAR\n"
            "      CROSS SECTION TYPE  : ROUND CONCRETE SHAFT                         \n"
            "      EXTERNAL DIAMETER   :       900.000  MM\n"
            "      CONCRETE FC         :       30000.0  KN/ M**2\n"
            "      NUMBER REBARS       :             1\n"
            "      DIAMETER REINF.     :       25.0000  MM\n"
            "      AREA REINFORCEMENT  :       490.000 MM**2\n"
            "      ES REINFORCEMENT    :   2.00000E+08  KN/ M**2\n"
            "      FY REINFORCEMENT    :   4.20000E+05  KN/ M**2\n"
            "      REINF. LAYOUT       : MANUAL\n"
            "      REINF. COORDS       :            MM           MM\n"
            "      - REBAR           1 :       350.000      0.00000\n"
            "      EQ. YOUNG MODULUS   :   2.70000E+07  KN/ M**2\n"
            "      CONFINED SECTION\n"
            "      TRANSV. REINF. TYPE : SPIRAL\n"
            "      NUMBER TR. REBARS   :             1\n"
            "      DIAMETER TR. REINF. :       12.0000  MM\n"
            "      AREA TRANSV. REINF. :       113.000 MM**2\n"
            "      SPACING TR. REINF.  :       150.000  MM\n"
            "      FY TRANSV. REINF.   :   4.20000E+05  KN/ M**2\n"
            "\n"
            "      * PILE CROSS SECTIONS PROPERTIES *\n"
            "\n"
            "      ELASTIC SECTIONS\n"
            "      SECT             DIAM,         AREA,            I,           Mn,           Vn,\n"
            "                          MM         MM**2         MM**4         KN- M            KN\n"
            "         1           600.000   2.82700E+05   6.36200E+09       1500.00       900.000\n"
            "\n"
            "      NONLINEAR SECTIONS\n"
            "      SECT         DIAM,         AREA,            I,      EI INDEX"
            "           Mn,           Vn,\n"
            "                      MM         MM**2         MM**4              "
            "         KN- M            KN\n"
            "         2       508.000       19760.0       0.00000             0"
            "       900.000       1200.00\n"
            "         3       900.000   6.36200E+05       0.00000             0"
            "       2500.00       1500.00\n");
}

TEST_F(CrossSectionEcho, ElasticShapesShowTheirOwnDimensions) {
  // Each dimension d_k is 10 k, so the value printed names the slot it came from.
  struct Row {
    int shape;
    int family;
    int diameterLabel;
    int tapered;
    std::vector<std::string> lines;  // between the type line and YOUNG MODULUS
  };
  // Shape 5 follows its family: 12 with label 1 prints the two diameters and the separate wall
  // thickness of 0.5, while 11 prints width, depth and plate thicknesses. A tapered one prints two
  // columns and drops the AISC name.
  const Row rows[] = {
      {0, 0, 0, 0, {"      EQUIVALENT DIAMETER :       10.0000  IN"}},
      {2,
       0,
       0,
       0,
       {"      EQUIVALENT DIAMETER :       10.0000  IN",
        "      EXTERNAL WIDTH      :       30.0000  IN",
        "      EXTERNAL DEPTH      :       40.0000  IN",
        "      INTERNAL WIDTH      :       50.0000  IN",
        "      INTERNAL DEPTH      :       60.0000  IN"}},
      {4,
       0,
       0,
       0,
       {"      EQUIVALENT DIAMETER :       10.0000  IN",
        "      EXTERNAL WIDTH      :       30.0000  IN",
        "      EXTERNAL DEPTH      :       40.0000  IN",
        "      FLANGE THICKNESS    :       70.0000  IN",
        "      WEB THICKNESS       :       80.0000  IN"}},
      {5,
       11,
       0,
       0,
       {"      AISC SECTION NAME   : HSS 10X10", "      EQUIVALENT DIAMETER :       10.0000  IN",
        "      EXTERNAL WIDTH      :       30.0000  IN",
        "      EXTERNAL DEPTH      :       40.0000  IN",
        "      FLANGE THICKNESS    :       70.0000  IN",
        "      WEB THICKNESS       :       80.0000  IN"}},
      {5,
       12,
       1,
       0,
       {"      AISC SECTION NAME   : HSS 10X10", "      EXTERNAL DIAMETER   :       10.0000  IN",
        "      INTERNAL DIAMETER   :       20.0000  IN",
        "      THICKNESS           :       0.50000  IN"}},
      {5,
       3,
       0,
       1,
       {"      TAPERED SECTION                 TOP       BOTTOM",
        "      EQUIVALENT DIAMETER :       10.0000      10.0000  IN",
        "      EXTERNAL WIDTH      :       30.0000      30.0000  IN",
        "      EXTERNAL DEPTH      :       40.0000      40.0000  IN",
        "      FLANGE THICKNESS    :       70.0000      70.0000  IN",
        "      WEB THICKNESS       :       80.0000      80.0000  IN"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("shape " + std::to_string(row.shape) + " family " + std::to_string(row.family));
    CrossSection section;
    section.elasticShape = row.shape;
    section.aiscFamily = row.family;
    section.diameterLabel = row.diameterLabel;
    section.tapered = row.tapered;
    section.aiscName = "HSS 10X10";
    section.aiscWallThickness = 0.5;
    for (int k = 0; k < 8; ++k) section.topDimensions[k] = 10.0 * (k + 1);
    section.bottomDimensions = section.topDimensions;
    std::string expected;
    for (const std::string& line : row.lines) expected += line + "\n";
    const std::string text = echo({section}, kPlane);
    // Starts at the line after the type line. If the type line were missing, both searches would
    // fail and the added 1 would wrap the position to 0, so the comparison would fail on the whole
    // text instead of throwing.
    const std::size_t start = text.find('\n', text.find("CROSS SECTION TYPE")) + 1;
    // The leading blanks are part of the search, so the slice ends exactly at the start of the
    // modulus line and matches lines that each end in a line break.
    const std::size_t end = text.find("      YOUNG MODULUS");
    // Must stop the test: without an end the slice would run to the end of the report and bury the
    // real difference.
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(text.substr(start, end - start), expected);
  }
}

TEST_F(CrossSectionEcho, ShapeAndTypeNames) {
  struct Row {
    CrossSection section;
    const char* typeLine;
  };
  CrossSection aisc;
  aisc.elasticShape = 5;
  CrossSection taperedAisc = aisc;
  taperedAisc.tapered = 1;
  CrossSection genericAisc = aisc;
  genericAisc.aiscFamily = 7;
  CrossSection iPile = nonlinearSection(8);
  CrossSection octagonal = nonlinearSection(6);
  const Row rows[] = {
      {aisc, "      CROSS SECTION TYPE  : AISC SECTION (W)   \n"},
      {taperedAisc, "      CROSS SECTION TYPE  : H SECTION          \n"},
      {genericAisc, "      CROSS SECTION TYPE  : AISC SECTION       \n"},
      {iPile, "      CROSS SECTION TYPE  : STEEL I SECTION PILE                         \n"},
      {octagonal, "      CROSS SECTION TYPE  : OCTOGONAL PRESTRESSED PILE                   \n"},
  };
  for (const Row& row : rows) {
    expectContains(echo({row.section}, kPlane), row.typeLine);
  }
}

TEST_F(CrossSectionEcho, CasedShaftWithoutCasingAndEmbeddedShapes) {
  CrossSection shaft = nonlinearSection(3);
  shaft.nonlinearValues[7] = 40.0;   // casing diameter without thickness: no casing
  shaft.nonlinearValues[0] = 1.0;    // m1
  shaft.nonlinearValues[1] = 2.0;    // m2
  shaft.nonlinearValues[5] = 6.0;    // m6
  shaft.nonlinearValues[6] = 7.0;    // m7
  shaft.nonlinearValues[9] = 10.0;   // m10
  shaft.nonlinearValues[10] = 11.0;  // m11
  struct Row {
    int embedded;
    int hShape;
    const char* lines;
  };
  const Row rows[] = {
      {0, 0, "      EMBEDDED STEEL SECT : NONE\n      EQ. YOUNG MODULUS"},
      {1, 0,
       "      EMBEDDED STEEL SECT : PIPE\n"
       "      DIAMETER STEEL      :       10.0000  IN\n"
       "      THICKNESS STEEL     :       11.0000  IN\n"
       "      ES STEEL            :"},
      {2, 1,
       "      EMBEDDED STEEL SECT : H   \n"
       "      EXTERNAL WIDTH      :       1.00000  IN\n"
       "      EXTERNAL DEPTH      :       2.00000  IN\n"
       "      FLANGE THICKNESS    :       7.00000  IN\n"
       "      WEB THICKNESS       :       6.00000  IN\n"
       "      ES STEEL            :"},
      {2, 0, "      EMBEDDED STEEL SECT : I   \n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("embedded " + std::to_string(row.embedded));
    shaft.embeddedSteel = row.embedded;
    shaft.hShape = row.hShape;
    const std::string text = echo({shaft}, kPlane);
    expectContains(text, "      DIAMETER CASING     : NO CASING\n");
    expectContains(text, row.lines);
  }
}

TEST_F(CrossSectionEcho, AiscSteelPileWithItsOwnDiameterFlag) {
  CrossSection steel = nonlinearSection(9);
  steel.aiscName = "W14X90";
  steel.topDimensions[0] = 14.0;
  // d1 is set to 14 on purpose: the line is left out because of the flag and not for lack of a
  // value. The expected text is one block, so an equivalent diameter between the name and the
  // width would break the match.
  steel.equivalentDiameterFlag = 1;  // no equivalent diameter line
  steel.aiscShapeCode = 0;
  steel.nonlinearValues[0] = 14.5;
  steel.nonlinearValues[1] = 14.0;
  steel.nonlinearValues[5] = 0.44;
  steel.nonlinearValues[6] = 0.71;
  expectContains(echo({steel}, kPlane),
                 "      CROSS SECTION TYPE  : STEEL AISC SECTION PILE                      \n"
                 "      AISC SECTION NAME   : W14X90\n"
                 "      EXTERNAL WIDTH      :       14.5000  IN\n"
                 "      EXTERNAL DEPTH      :       14.0000  IN\n"
                 "      FLANGE THICKNESS    :       0.71000  IN\n"
                 "      WEB THICKNESS       :       0.44000  IN\n"
                 "      ES STEEL            :");
}

// The wall thickness is never converted from the file's millimetres, so it prints as read.
TEST_F(CrossSectionEcho, AiscWallThicknessPrintsAsReadInSi) {
  CrossSection pipe;
  pipe.elasticShape = 5;
  pipe.aiscFamily = 12;
  pipe.diameterLabel = 1;
  pipe.aiscName = "PIPE 12 STD";
  // The diameters beside it are in metres and are multiplied by 1000, so 0.3238 prints as 323.800.
  // The same factor on this value would print 9500 instead of 9.50000.
  pipe.aiscWallThickness = 9.5;
  pipe.topDimensions[0] = 0.3238;
  pipe.topDimensions[1] = 0.3048;
  expectContains(echo({pipe}, kPlane, 2),
                 "      CROSS SECTION TYPE  : AISC SECTION (PIPE)\n"
                 "      AISC SECTION NAME   : PIPE 12 STD\n"
                 "      EXTERNAL DIAMETER   :       323.800  MM\n"
                 "      INTERNAL DIAMETER   :       304.800  MM\n"
                 "      THICKNESS           :       9.50000  MM\n");
}

TEST_F(CrossSectionEcho, LongNamesShowTheirFirst32Characters) {
  CrossSection section;
  // The name has 26 letters and 10 digits. Cutting after 32 characters leaves the digits 0 to 5,
  // and the line end in the expected text shows that nothing follows them.
  section.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  expectContains(echo({section}, kPlane),
                 "      SECTION NAME        : ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\n");
}

}  // namespace
}  // namespace pilecap
