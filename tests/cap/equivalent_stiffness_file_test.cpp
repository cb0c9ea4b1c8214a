/*
 * Checks the equivalent stiffness file from both ends: values go through the report writers to
 * disk and are read back, and hand-made lines go straight to the parser. The fixture opens the
 * stream, writes the load case line, the cap matrix and the pile groups, and closes the file
 * before the reader takes it by path. Expected numbers are passed through the same field width and
 * digits as the file, since printing loses digits. The reader also gets the increments of each
 * pile group, so a file that does not fit the analysis is a fault with a line number and a
 * message. The last tests run EQSREAD on a context and a problem store and check the completion
 * code and the runtime report.
 */
#include "cap/equivalent_stiffness_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "format/line_format.h"
#include "report/cap_solution_report.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Values the report-number field writes in every form: fixed, exponent form on both sides
// of the fixed range, three-digit exponents, negative, zero, and not finite.
const double kAwkward[] = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.1,
                           -0.012345678912,
                           1.0e-7,
                           -2.5e-8,
                           99999999.4,
                           -123456789.0,
                           1.0e8,
                           -1.23456789e+123,
                           4.9e-300,
                           -1.7976931348623157e308,
                           std::numeric_limits<double>::denorm_min(),
                           1.0e-50,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};

// What a field of `width` columns and `digits` digits gives back: the printed number.
double printed(int width, int digits, double value) {
  // Formats with the width and digits the caller names, then parses the text back, so rounding is
  // part of the expected value. An infinity is rebuilt from its text and sign; other text goes to
  // strtod, which skips the leading blanks and also accepts NaN.
  const std::string text = formatReal(width, digits, value);
  if (text.find("Inf") != std::string::npos) {
    return text.find('-') != std::string::npos ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
  }
  return std::strtod(text.c_str(), nullptr);
}

void expectSame(double read, double expected, const std::string& where) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(read)) << where;
  } else {
    EXPECT_EQ(read, expected) << where;
  }
}

// Fills a pile with successive entries of kAwkward starting at `first`, wrapping at its 19 values.
// Head values take offsets 0 to 2; after them ratioY takes the odd offsets and ratioZ the even
// ones. With first = 13, ratioY at nodes 0, 1 and 2 uses indices 16, 18 and 20 mod 19 = 1:
// infinity, NaN and -0.0.
PileResults pileOf(std::size_t first, int increments) {
  PileResults pile;
  PileEquivalentStiffness& s = pile.stiffness;
  const auto value = [&](std::size_t i) { return kAwkward[(first + i) % std::size(kAwkward)]; };
  s.axialForce = value(0);
  s.axial = value(1);
  s.torsional = value(2);
  s.increment = 0.5;
  s.increments = increments;
  // There is one node more than there are increments, so the bound is inclusive.
  for (int j = 0; j <= increments; ++j) {
    const auto node = static_cast<std::size_t>(j);
    // Multiples of 0.5 are exact in binary and short in decimal, so depths can be compared without
    // going through printed().
    s.depth[node] = 0.5 * j;
    s.ratioY[node] = value(3 + 2 * node);
    s.ratioZ[node] = value(4 + 2 * node);
  }
  return pile;
}

class EquivalentStiffnessFileTest : public testing::RunDirectory {
 protected:
  RunContext writtenContext() {
    RunContext context = openedContext();
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a context cannot do.
    EXPECT_TRUE(context.files[StreamId::EquivalentStiffness].open(
        file(StreamId::EquivalentStiffness).string()));
    return context;
  }

  // The file of a stiffness-estimation run with `piles`, as the cap solutions write it.
  template <std::size_t N>
  std::string written(const DofMatrix<N>& matrix, const std::vector<PileResults>& piles) {
    RunContext context = writtenContext();
    // A reference to the context's own stream, so the heading written here and the lines of the
    // writers below land in one file in this order.
    ReportStream& out = context.files[StreamId::EquivalentStiffness];
    out.put("LOAD CASE : ");
    // Load case 3 in a field of five columns; the space test expects this number back.
    out.put(formatInt(5, 3));
    out.endLine();
    writeEquivalentStiffnessMatrix<N>(context, matrix);
    // The matrix size selects the pile writer: six unknowns for a space run, three for a plane
    // run.
    if constexpr (N == 6) {
      writeSpacePileEquivalentStiffnesses(context, piles);
    } else {
      writePlanePileEquivalentStiffnesses(context, piles);
    }
    return closedText(context, StreamId::EquivalentStiffness);
  }
};

TEST_F(EquivalentStiffnessFileTest, SpaceFileReadsBackEveryValueAsPrinted) {
  DofMatrix<6> matrix{};
  for (std::size_t i = 0; i < 6; ++i) {
    // The 36 entries run through the 19 values almost twice, so each awkward value occurs in the
    // matrix.
    for (std::size_t j = 0; j < 6; ++j) matrix[i][j] = kAwkward[(6 * i + j) % std::size(kAwkward)];
  }
  // The groups have different node counts, 9 and 4, so a reader that used one count for both would
  // lose its place. The first group alone reaches index 20 and so covers the whole value table.
  std::vector<PileResults> piles = {pileOf(0, 8), pileOf(5, 3)};
  // Called for the file it leaves on disk; the returned text is not needed.
  written(matrix, piles);
  const std::vector<int> increments = {8, 3};
  const EquivalentStiffnessRead<6> read =
      readEquivalentStiffnessFile<6>(file(StreamId::EquivalentStiffness).string(), increments);
  ASSERT_TRUE(read.file) << read.fault.line << ": " << read.fault.what;
  EXPECT_EQ(read.file->loadCase, 3);
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      // Matrix entries are printed with 19 columns and 5 digits, pile values with 17 and 8, so
      // each needs its own rounding for the comparison.
      expectSame(read.file->lastStiffness[i][j], printed(19, 5, matrix[i][j]), "K");
    }
  }
  ASSERT_EQ(read.file->piles.size(), 2u);
  for (std::size_t g = 0; g < 2; ++g) {
    const PileEquivalentStiffness& in = piles[g].stiffness;
    const PileEquivalentSprings& out = read.file->piles[g];
    const std::string group = "group " + std::to_string(g + 1);
    expectSame(out.axialForce, printed(17, 8, in.axialForce), group + " N");
    expectSame(out.axialStiffness, printed(17, 8, in.axial), group + " N/u");
    expectSame(out.torsionalStiffness, printed(17, 8, in.torsional), group + " T/theta");
    EXPECT_EQ(out.increment, 0.5);
    // Fatal on a mismatch, because the loop below indexes the tables that were read up to this
    // count.
    ASSERT_EQ(out.increments(), in.increments);
    for (std::size_t j = 0; j <= static_cast<std::size_t>(in.increments); ++j) {
      const std::string node = group + " node " + std::to_string(j);
      EXPECT_EQ(out.depth[j], 0.5 * static_cast<double>(j)) << node;
      expectSame(out.ratioY[j], printed(17, 8, in.ratioY[j]), node + " y");
      expectSame(out.ratioZ[j], printed(17, 8, in.ratioZ[j]), node + " z");
    }
  }
}

TEST_F(EquivalentStiffnessFileTest, PlaneFileReadsBackItsTwoHeadValuesAndOneRatio) {
  const DofMatrix<3> matrix = {{{{1.5e6, -2.0e4, 0.0}, {-2.0e4, 3.25e5, -7.5e-3}, {0.0, -7.5e-3, 1.0e9}}}};
  std::vector<PileResults> piles = {pileOf(2, 4), pileOf(9, 4), pileOf(13, 2)};
  written(matrix, piles);
  const std::vector<int> increments = {4, 4, 2};
  const EquivalentStiffnessRead<3> read =
      readEquivalentStiffnessFile<3>(file(StreamId::EquivalentStiffness).string(), increments);
  ASSERT_TRUE(read.file) << read.fault.line << ": " << read.fault.what;
  EXPECT_EQ(read.file->lastStiffness, matrix);  // five digits hold each of these exactly
  ASSERT_EQ(read.file->piles.size(), 3u);
  for (std::size_t g = 0; g < 3; ++g) {
    const PileEquivalentStiffness& in = piles[g].stiffness;
    const PileEquivalentSprings& out = read.file->piles[g];
    expectSame(out.axialStiffness, printed(17, 8, in.axial), "N/u");
    // The piles were given nonzero torsional values (0.1 for the first), so a zero here shows that
    // the plane file does not carry them. The empty ratioZ shows the same for the second plane.
    EXPECT_EQ(out.torsionalStiffness, 0.0);
    EXPECT_TRUE(out.ratioZ.empty());
    for (std::size_t j = 0; j < out.ratioY.size(); ++j) {
      expectSame(out.ratioY[j], printed(17, 8, in.ratioY[j]), "p/y");
    }
  }
}

TEST(EquivalentStiffnessSprings, TrapezoidalShareOfTheLargerRatio) {
  // h = 2: the end nodes stand for h/2 = 1 of pile, the others for h = 2.
  const std::vector<double> y = {10.0, 20.0, 30.0, 40.0};
  // The larger ratio is taken with its sign, not by magnitude: at the last node 40 wins over -50
  // and gives 40 x 1 = 40. At the first node 15 wins over 10. An empty z leaves y alone, as in a
  // plane run.
  const std::vector<double> z = {15.0, 5.0, 30.0, -50.0};
  EXPECT_EQ(nodeSprings(2.0, y, {}), (std::vector<double>{10.0, 40.0, 60.0, 40.0}));
  EXPECT_EQ(nodeSprings(2.0, y, z), (std::vector<double>{15.0, 40.0, 60.0, 40.0}));
}

// A well-formed plane file of one pile group of two increments, line by line.
std::vector<std::string> planeFile() {
  // Thirteen lines: load case, matrix title, three rows (3-5), group (6), pile-top title and
  // values (7-8), along-pile title (9), increment length (10) and nodes 0 to 2 (11-13). The
  // malformed cases below address lines by these positions, so a line added or moved here shifts
  // their fault lines.
  return {"LOAD CASE :     1 ",
          "     * EQV. STIFFNESS MATRIX AT ORIGIN *",
          "             1000.0             0.0000             0.0000 ",
          "             0.0000             2000.0             0.0000 ",
          "             0.0000             0.0000         3.0000E+06 ",
          "* PILE GROUP *     1 ",
          "       * PILE TOP EQUIVALENT STIFFNESSES",
          "       -250.00000  1.23456789E+100 ",
          "       * EQUIVALENT STIFFNESSES ALONG PILE",
          "            1.00000000 ",
          "            0.00000000       0.00000000 ",
          "            1.00000000      -12.5000000 ",
          "            2.00000000   2.50000000E-05 "};
}

TEST(EquivalentStiffnessRead, WellFormedPlaneFile) {
  const std::vector<int> increments = {2};
  const EquivalentStiffnessRead<3> read = parseEquivalentStiffnessFile<3>(planeFile(), increments);
  ASSERT_TRUE(read.file) << read.fault.what;
  const PileEquivalentSprings& pile = read.file->piles[0];
  EXPECT_EQ(pile.axialForce, -250.0);
  EXPECT_EQ(pile.axialStiffness, 1.23456789e100);
  EXPECT_EQ(read.file->lastStiffness[2][2], 3.0e6);
  // Increment 1 gives the end nodes a length of 0.5 and the middle node 1: 0 x 0.5, -12.5 x 1 and
  // 2.5E-5 x 0.5 = 1.25E-5. With no second ratio, the negative value is kept.
  EXPECT_EQ(pile.springs, (std::vector<double>{0.0, -12.5, 1.25e-5}));
}

TEST(EquivalentStiffnessRead, MalformedFilesNameTheLineAndWhatIsWrong) {
  struct Case {
    const char* name;
    std::size_t line;      // the line changed (from 1), or 0 for none
    std::string text;      // its new text
    bool removeRest;       // cut the file after the changed line
    // Increments of each pile group the analysis expects; a sound file still fails when these do
    // not match it.
    std::vector<int> increments;
    int faultLine;
    std::string what;  // part of the message
  };
  const Case cases[] = {
      {"empty file", 1, "", true, {2}, 1, "THE FILE ENDS BEFORE THE LOAD CASE LINE"},
      {"no load case", 1, "LOAD CASE 1", false, {2}, 1, "NOT THE LOAD CASE LINE"},
      {"ends in the matrix", 4, "             0.0000             2000.0             0.0000 ",
       true, {2}, 5, "THE FILE ENDS BEFORE ROW 3 OF THE MATRIX"},
      {"matrix title", 2, "     * EQV. STIFFNESS MATRIX *", false, {2}, 2, "NOT THE HEADING"},
      {"a row too short", 3, "             1000.0             0.0000 ", false, {2}, 3,
       "ROW 1 OF THE MATRIX: NO NUMBER IN COLUMNS 44-62"},
      {"asterisks", 8, "       -250.00000 **************** ", false, {2}, 8,
       "THE PILE-TOP VALUES OF PILE GROUP 1: NO NUMBER IN COLUMNS 18-34"},
      {"something after the last field", 8, "       -250.00000       250000.000 7", false, {2},
       8, "THE PILE-TOP VALUES OF PILE GROUP 1: MORE AFTER COLUMN 34"},
      {"beyond double range", 8, "       -250.00000  1.2345678E+999 ", false, {2}, 8,
       "NO NUMBER IN COLUMNS 18-34"},
      {"another group", 6, "* PILE GROUP *     2 ", false, {2}, 6,
       "PILE GROUP 2 WHERE PILE GROUP 1 IS EXPECTED"},
      {"indent not blank", 10, "     x      1.00000000 ", false, {2}, 10,
       "THE INCREMENT LENGTH OF PILE GROUP 1: COLUMNS 1-6 ARE NOT BLANK"},
      {"a node short", 13, "", true, {2}, 13, "NODE 2 OF PILE GROUP 1"},
      {"the analysis has more nodes", 0, "", false, {3}, 14,
       "THE FILE ENDS BEFORE NODE 3 OF PILE GROUP 1"},
      {"the analysis has fewer groups", 0, "", false, {}, 6,
       "MORE LINES THAN THE 0 PILE GROUPS"},
      {"the analysis has more groups", 0, "", false, {2, 2}, 14,
       "THE FILE ENDS BEFORE THE LINE OF PILE GROUP 2"},
      {"a depth that is no number", 12, "            1.0000000x      -12.5000000 ", false, {2},
       12, "NODE 1 OF PILE GROUP 1: NO NUMBER IN COLUMNS 7-22"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = planeFile();
    if (c.line > 0) {
      lines[c.line - 1] = c.text;
      if (c.removeRest) lines.resize(c.text.empty() ? c.line - 1 : c.line);
    }
    const EquivalentStiffnessRead<3> read = parseEquivalentStiffnessFile<3>(lines, c.increments);
    EXPECT_FALSE(read.file) << c.name;
    EXPECT_EQ(read.fault.line, c.faultLine) << c.name << ": " << read.fault.what;
    EXPECT_NE(read.fault.what.find(c.what), std::string::npos) << c.name << ": " << read.fault.what;
  }
}

TEST(EquivalentStiffnessRead, APlaneFileIsNoSpaceFile) {
  const std::vector<int> increments = {2};
  const EquivalentStiffnessRead<6> read = parseEquivalentStiffnessFile<6>(planeFile(), increments);
  EXPECT_FALSE(read.file);
  // The first two lines are alike for both sizes; the first matrix row is where three fields fall
  // short of the six a space file needs.
  EXPECT_EQ(read.fault.line, 3);
}

TEST_F(EquivalentStiffnessFileTest, EqsreadOfAMalformedFileEndsTheRunWithItsLine) {
  RunContext context = writtenContext();
  ReportStream& out = context.files[StreamId::EquivalentStiffness];
  for (const std::string& line : planeFile()) out.writeLine(line);
  // A fourteenth line after a complete file for one group, which makes the surplus the only fault.
  out.writeLine("* PILE GROUP *     2 ");
  ProblemStore store;
  store.pileCount = 1;
  store.pileRows.resize(2);  // with the cap row
  // Property numbers count from 1, so this pile uses pileProperties[0] and its two increments.
  store.pileRows[0].property = 1;
  store.pileProperties.resize(1);
  store.pileProperties[0].increments = 2;
  // The writer's lines are not yet on disk: EQSREAD flushes them first.
  EXPECT_FALSE(EQSREAD<3>(context, store));
  EXPECT_EQ(context.status.code(), CompletionCode::RunFileUnusable);
  const std::string runtime = closedText(context, StreamId::Runtime);
  EXPECT_NE(runtime.find(" THE EQUIVALENT STIFFNESS FILE CANNOT BE READ:\n"
                         "     LINE 14: MORE LINES THAN THE 1 PILE GROUPS OF THE ANALYSIS\n"),
            std::string::npos)
      << runtime;
}

TEST_F(EquivalentStiffnessFileTest, EqsreadOfTheRunsFile) {
  RunContext context = writtenContext();
  ReportStream& out = context.files[StreamId::EquivalentStiffness];
  for (const std::string& line : planeFile()) out.writeLine(line);
  ProblemStore store;
  store.pileCount = 1;
  store.pileRows.resize(2);
  store.pileRows[0].property = 1;
  store.pileProperties.resize(1);
  store.pileProperties[0].increments = 2;
  const std::optional<EquivalentStiffnessFile<3>> read = EQSREAD<3>(context, store);
  ASSERT_TRUE(read);
  EXPECT_TRUE(context.status.ok());
  // Two increments make three nodes, with one spring at each.
  EXPECT_EQ(read->piles[0].springs.size(), 3u);
}

}  // namespace
}  // namespace pilecap
