/*
 * Pins the exact text of printed p-y curve blocks: parameter names, units and values, equivalent
 * depth, column headings and rows of points. A criterion code selects the layout, while the unit
 * system and its labels decide the conversions. Expected strings are built from runs of blanks and
 * fixed-width fields, so a shifted column fails just as a wrong number does. Points go to two
 * streams, the echo and the plot file, each with its own number format.
 */
#include "soil/py_print.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pilecap {
namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

PyReportUnits english() { return {UnitSystem{1, 0}, UNITLABELS(1, 0)}; }
// The second 1 selects kips: forces, strengths and unit weights are divided by 1000, while lengths
// are not affected.
PyReportUnits englishKips() { return {UnitSystem{1, 1}, UNITLABELS(1, 1)}; }
PyReportUnits si() { return {UnitSystem{2, 0}, UNITLABELS(-1, 0)}; }

// An echo and a plot stream on temporary files, read back whole once closed.
class PyBlockTest : public ::testing::Test {
 protected:
  // The directory name holds the test name and the process number, so that runs going on at the
  // same time do not share files. A failed open ends the test before its body.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("pilecap_py_print_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(echo.open((dir_ / "echo").string()));
    ASSERT_TRUE(plot.open((dir_ / "plot").string()));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string text(ReportStream& stream) {
    const std::string path = stream.path();
    stream.close();
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  ReportStream echo;
  ReportStream plot;

 private:
  std::filesystem::path dir_;
};

TEST(ScientificField, OneDigitBeforeThePoint) {
  struct Row {
    int width;
    int digits;
    double value;
    const char* expected;
    const char* source;
  };
  // 9.96 with one digit rounds to 10.0, so the exponent has to rise to give 1.0E+01. 123 needs the
  // eight characters of 1.23E+02, and a width of 5 is filled with asterisks instead.
  const Row rows[] = {
      {11, 4, 12.3, " 1.2300E+01", "E11.4 of 12.3"},
      {12, 4, 0.02, "  2.0000E-02", "negative exponent"},
      {10, 2, -1500.0, " -1.50E+03", "sign ahead of the digit"},
      {10, 2, 0.0, "  0.00E+00", "zero keeps exponent 00"},
      {10, 1, 9.96, "   1.0E+01", "rounding carries into the exponent"},
      {12, 3, 1.0e-120, "  1.000E-120", "three exponent digits"},
      {12, 4, 5.0, "  5.0000E+00", "exponent 0"},
      {5, 2, 123.0, "*****", "does not fit"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(formatScientific(row.width, row.digits, row.value), row.expected) << row.source;
  }
}

// Soft clay, English: z 60 in = 5 ft, b 24 in, c 10 psi, unit weight 0.04 pci = 69.12 pcf.
TEST_F(PyBlockTest, SoftClayParameterLines) {
  // Names and values are matched by position, so both arrays must keep the order of the layout's
  // columns.
  const std::string_view names[] = {"DEPTH BELOW GS", "DIAM", "C", "GAMMA", "E50"};
  const double values[] = {60.0, 24.0, 10.0, 0.04, 0.01};
  writePyParameterLines(echo, english(), 1, names, values);
  // The three lines hold names, units and values. Depth turns into feet but the diameter stays in
  // inches, and E50 has blanks where a unit would stand.
  const std::string expected = blanks(4) + "DEPTH BELOW GS" + blanks(12) + "DIAM" + blanks(13) +
                               "C" + blanks(8) + "GAMMA" + blanks(10) + "E50" + " \n" + blanks(15) +
                               " FT" + blanks(14) + "IN" + blanks(10) + " PSI" + blanks(4) +
                               "LBS/FT**3" + blanks(13) + " \n" + blanks(8) + "      5.00" +
                               blanks(6) + "    24.000" + blanks(3) + " 1.0000E+01" + blanks(2) +
                               " 6.9120E+01" + blanks(1) + "  1.0000E-02" + " \n";
  EXPECT_EQ(text(echo), expected);
}

// SOFTJ adds J as E12.4 right after e50.
TEST_F(PyBlockTest, SoftClayWithJValueLine) {
  const std::string_view names[] = {"DEPTH BELOW GS", "DIAM", "C", "GAMMA", "E50", "J"};
  const double values[] = {60.0, 24.0, 10.0, 0.04, 0.01, 0.25};
  writePyParameterLines(echo, english(), 13, names, values);
  const std::string all = text(echo);
  // The text ends in a newline, so the search starts at size - 2 to find the one before it; the
  // value line begins right after that.
  const std::string valueLine = all.substr(all.rfind('\n', all.size() - 2) + 1);
  EXPECT_EQ(valueLine, blanks(8) + "      5.00" + blanks(6) + "    24.000" + blanks(3) +
                           " 1.0000E+01" + blanks(2) + " 6.9120E+01" + blanks(1) + "  1.0000E-02" +
                           "  2.5000E-01" + " \n");
}

// Stiff clay with free water, SI: nothing converts; the equivalent depth opens with As, Ac.
TEST_F(PyBlockTest, FreeWaterValueAndEqDepthLines) {
  const std::string_view names[] = {"DEPTH BELOW GS", "DIAM", "C", "CAVG", "GAMMA", "E50"};
  const double values[] = {3.0, 0.6, 50.0, 40.0, 9.0, 0.005};
  writePyParameterLines(echo, si(), 2, names, values);
  writeFreeWaterEqDepthLine(echo, si(), 2.5, 0.85, 3.0);
  const std::string all = text(echo);
  // Two newlines are skipped, those of the name and unit lines, so the comparison covers the value
  // line and the equivalent depth line after it.
  const std::size_t valueStart = all.find('\n', all.find('\n') + 1) + 1;
  EXPECT_EQ(all.substr(valueStart),
            blanks(9) + "      3.00" + blanks(5) + "     0.600" + " " + "  5.00E+01" + " " +
                "  4.00E+01" + " " + "  9.00E+00" + "  5.0000E-03" + " \n" + blanks(9) +
                "AS = 2.50," + blanks(4) + "AC = 0.85," + blanks(4) + "EQ. DEPTH =    3.00   M \n");
}

// Sand after Reese, English: z 120 in = 10 ft, unit weight 0.0365 pci = 63.072 pcf.
TEST_F(PyBlockTest, ReeseSandValueLine) {
  const std::string_view names[] = {
      "DEPTH BELOW GS", "DIAM", "PHI", "GAMMA", "A", "B", "PCT", "PCD"};
  // The last two values are not converted and are rounded to three digits: 12345 gives 1.23E+04
  // and 67890 gives 6.79E+04.
  const double values[] = {120.0, 36.0, 35.0, 0.0365, 0.88, 0.5, 12345.0, 67890.0};
  writePyParameterLines(echo, english(), 4, names, values);
  const std::string all = text(echo);
  const std::string valueLine = all.substr(all.rfind('\n', all.size() - 2) + 1);
  EXPECT_EQ(valueLine, blanks(10) + "     10.00" + blanks(5) + "     36.00" + "     35.00" +
                           "  6.31E+01" + "      0.88" + "      0.50" + blanks(10) + "  1.23E+04" +
                           "  6.79E+04" + " \n");
}

// Weak rock, English with kips: resistances and strengths print in kips.
TEST_F(PyBlockTest, WeakRockValueLineInKips) {
  const std::string_view names[] = {"DEPTH", "DIAM", "C", " PU ", "GAMMA AVG", "KRM"};
  // 24 / 12 = 2 ft, 500 / 1000 = 0.5 and 20000 / 1000 = 20. The unit weight takes both kinds of
  // step, 0.05 x 1728 / 1000 = 0.0864, and the last value is printed unchanged.
  const double values[] = {24.0, 12.0, 500.0, 20000.0, 0.05, 0.0005};
  writePyParameterLines(echo, englishKips(), 9, names, values);
  const std::string all = text(echo);
  const std::string valueLine = all.substr(all.rfind('\n', all.size() - 2) + 1);
  EXPECT_EQ(valueLine, blanks(10) + "      2.00" + "    12.000" + "  5.00E-01" + "  2.00E+01" +
                           "  8.64E-02" + "   5.000E-04" + " \n");
}

// Elastic subgrade, SI.
TEST_F(PyBlockTest, ElasticSubgradeValueLine) {
  const std::string_view names[] = {"DEPTH BELOW GS", "DIAM", "ST", "ES"};
  const double values[] = {2.0, 0.5, 150.0, 20000.0};
  writePyParameterLines(echo, si(), 12, names, values);
  const std::string all = text(echo);
  const std::string valueLine = all.substr(all.rfind('\n', all.size() - 2) + 1);
  EXPECT_EQ(valueLine, blanks(10) + "      2.00" + blanks(5) + "     0.500" + "   1.50E+02" +
                           blanks(3) + "   2.00E+04" + " \n");
}

TEST_F(PyBlockTest, EqDepthLine) {
  writePyEqDepthLine(echo, english(), 150.0);  // 12.5 ft
  EXPECT_EQ(text(echo), blanks(13) + "EQ. DEPTH =   12.50  FT \n");
}

TEST_F(PyBlockTest, HeadingA) {
  writePyColumnHeading(echo, english(), 1);
  EXPECT_EQ(text(echo), std::string("\n") + blanks(37) + "Y,IN" + blanks(13) + "P,LBS/IN \n");
}

// Code 3 puts the units on a second line, where code 1 joins them to the names. The metric labels
// carry a leading blank, which makes M as wide as IN and keeps the columns in place.
TEST_F(PyBlockTest, HeadingB) {
  writePyColumnHeading(echo, si(), 3);
  EXPECT_EQ(text(echo), std::string("\n") + blanks(38) + "Y" + blanks(19) + "P \n" + blanks(38) +
                            " M" + blanks(15) + " KN/ M \n");
}

// Same columns as code 3, but no empty line in front.
TEST_F(PyBlockTest, HeadingBWithoutEmptyLine) {
  writePyColumnHeading(echo, english(), 6);
  EXPECT_EQ(text(echo),
            blanks(38) + "Y" + blanks(19) + "P \n" + blanks(38) + "IN" + blanks(15) + "LBS/IN \n");
}

// Y and P stand one column further left than in heading B, while the unit of P stays in its
// column, because 37 + 2 + 16 equals 38 + 2 + 15.
TEST_F(PyBlockTest, HeadingC) {
  writePyColumnHeading(echo, english(), 7);
  EXPECT_EQ(text(echo), std::string("\n") + blanks(37) + "Y" + blanks(19) + "P \n" + blanks(37) +
                            "IN" + blanks(16) + "LBS/IN \n");
}

TEST_F(PyBlockTest, HeadingCWithoutEmptyLine) {
  writePyColumnHeading(echo, english(), 9);
  EXPECT_EQ(text(echo),
            blanks(37) + "Y" + blanks(19) + "P \n" + blanks(37) + "IN" + blanks(16) + "LBS/IN \n");
}

// Rows R with PUTREAL 20/5 and the plot pair as G(15, 8): 2.5 -> "2.5000000", 1500 ->
// "1500.0000", each in 11 columns and four blanks.
TEST_F(PyBlockTest, RowRAndSingleBlankPlotRow) {
  writePyPoint(echo, plot, english(), 1, 2.5, 1500.0);
  EXPECT_EQ(text(echo), blanks(21) + blanks(13) + "2.50000" + blanks(13) + "1500.00" + " \n");
  EXPECT_EQ(text(plot), std::string(" ") + blanks(2) + "2.5000000" + blanks(4) + " " + blanks(2) +
                            "1500.0000" + blanks(4) + " \n");
}

// The force is divided by 1000 in both files, the deflection in neither. Code 12 ends the plot row
// with two more blanks than code 1.
TEST_F(PyBlockTest, RowRInKipsAndTrailingBlankPlotRow) {
  writePyPoint(echo, plot, englishKips(), 12, 2.5, 1500.0);
  EXPECT_EQ(text(echo), blanks(21) + blanks(13) + "2.50000" + blanks(13) + "1.50000" + " \n");
  EXPECT_EQ(text(plot), std::string(" ") + blanks(2) + "2.5000000" + blanks(4) + " " + blanks(2) +
                            "1.5000000" + blanks(4) + blanks(2) + " \n");
}

// Code 9 prints the echo row in exponent form. In the plot row 0.01 is below 0.1, where the G form
// switches to an exponent, while 1500 stays in fixed form with four trailing blanks.
TEST_F(PyBlockTest, WeakRockRowAndTwoBlankPlotRow) {
  writePyPoint(echo, plot, english(), 9, 0.01, 1500.0);
  EXPECT_EQ(text(echo), blanks(21) + blanks(11) + "1.000E-02" + blanks(11) + "1.500E+03" + " \n");
  EXPECT_EQ(text(plot), blanks(2) + " 1.00000000E-02" + blanks(2) + "  1500.0000    " + " \n");
}

// The echo text comes out the same as for an ordinary row, since 27 + 7 blanks equal 21 + 13. The
// plot row differs: its fields are 20 columns wide instead of 15 and follow seven blanks.
TEST_F(PyBlockTest, LiquefiedSandRow) {
  writeLiquefiedSandPoint(echo, plot, si(), 2.5, 1500.0);
  EXPECT_EQ(text(echo), blanks(27) + blanks(7) + "2.50000" + blanks(13) + "1500.00" + " \n");
  EXPECT_EQ(text(plot), blanks(7) + blanks(7) + "2.5000000" + blanks(4) + blanks(7) + "1500.0000" +
                            blanks(4) + " \n");
}

// E0 of 1.5e6 psi per inch is printed as E12.4.
TEST_F(PyBlockTest, SmallDeflectionWarning) {
  writeSmallDeflectionWarning(echo, english(), 1.5e6);
  EXPECT_EQ(text(echo), std::string("\n") + blanks(29) + "**** WARNING **** \n" + blanks(5) +
                            "DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM \n" + blanks(5) +
                            "USED A SOIL MODULUS OF   1.5000E+06 \n");
}

TEST(PyBlockLayouts, OnlyTabledCriteriaHaveABlock) {
  EXPECT_FALSE(hasPyTableBlock(5));
  EXPECT_FALSE(hasPyTableBlock(11));
  EXPECT_TRUE(hasPyTableBlock(14));
  // Addresses are compared, so an unknown code must return the very layout object of code 1, not a
  // copy with equal content.
  EXPECT_EQ(&pyBlockLayout(99), &pyBlockLayout(1));  // other codes read as soft clay
}

}  // namespace
}  // namespace pilecap
