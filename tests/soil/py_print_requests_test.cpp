/*
 * Checks how requests for printed p-y curves are sorted, judged and reported. Positions along the
 * pile give a request its class; the class and the facts about soil, layer and user curves give
 * one outcome; the outcome selects the block for the echo and the short line for the plot file.
 * The tests take these stages separately, so a block test may pair an outcome with facts that
 * would not lead to it. X grows downward from the pile head, and in English units inches print as
 * feet.
 */
#include "soil/py_print_requests.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pilecap {
namespace {

using C = PyRequestClass;
using O = PyOutcome;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
const std::string kIndent = blanks(9);

PyReportUnits english() { return {UnitSystem{1, 0}, UNITLABELS(1, 0)}; }
// Metric lengths print unconverted, so 25.0 shows as 25.00. The label call takes -1 where the unit
// system takes 2, so the two codes must be changed as a pair.
PyReportUnits si() { return {UnitSystem{2, 0}, UNITLABELS(-1, 0)}; }

// A pile with its head at X 0 and 600 in long, the ground 24 in above the head (embedded
// cap 36 in thick) unless stated.
PyRequestGeometry at(double x, double groundOffset = -24.0) {
  // The tip lies at 0 + 600 = 600. A negative ground offset puts the ground above the head; a
  // positive one leaves the upper part of the pile above ground.
  return {x, 0.0, groundOffset, 600.0};
}

// The cap top lies at 0 - 36 = -36, and that depth itself already counts as above it. Requests
// between there and the head share the cap level, where one request gets the curve.
TEST(ClassifyPyRequests, EmbeddedCap) {
  const std::vector<PyRequestGeometry> requests = {
      at(0.0),    // exactly at head X: at pile cap level, the first
      at(0.0),    // a second one at head X
      at(-10.0),  // inside the cap
      at(-36.0),  // at the cap top: above the cap top overrides cap level
      at(-40.0),  // above ground and above the cap top: the later test wins
      at(700.0),  // below the tip
      at(600.0),  // at the tip: still on the pile
      at(120.0),  // an ordinary depth
  };
  const std::vector<C> expected = {C::CapLevelFirst, C::CapLevelLater, C::CapLevelLater,
                                   C::AboveCapTop,   C::AboveCapTop,   C::BelowTip,
                                   C::Unclassified,  C::Unclassified};
  EXPECT_EQ(classifyPyRequests(requests, {true, 36.0}), expected);
}

// The thickness of 36 is passed here too and must have no effect while the flag is false. The head
// itself counts as above the pile top, and that class wins over the ground test, which the first
// request also meets.
TEST(ClassifyPyRequests, WithoutEmbeddedCap) {
  const std::vector<PyRequestGeometry> requests = {
      at(0.0, 0.0),    // at the head with the ground there: above the pile top wins
      at(-5.0, 0.0),   // above the pile top
      at(12.0, 24.0),  // on the pile but above a ground 24 in below the head
      at(24.0, 24.0),  // exactly at the ground line
      at(24.5, 24.0),  // just below it
      at(0.0, -24.0),  // at the head: no cap level without an embedded cap
  };
  const std::vector<C> expected = {C::AbovePileTop, C::AbovePileTop, C::AboveGround,
                                   C::AboveGround,  C::Unclassified, C::AbovePileTop};
  EXPECT_EQ(classifyPyRequests(requests, {false, 36.0}), expected);
}

// Only a request still unclassified can take the one curve at pile cap level.
TEST(ClassifyPyRequests, CapLevelFirstSkipsClassifiedRequests) {
  // The first request is at the head, but its ground lies at X 10, so it is above ground and
  // leaves the cap level curve to the second.
  const std::vector<PyRequestGeometry> requests = {at(0.0, 10.0), at(0.0), at(-1.0)};
  const std::vector<C> expected = {C::AboveGround, C::CapLevelFirst, C::CapLevelLater};
  EXPECT_EQ(classifyPyRequests(requests, {true, 36.0}), expected);
}

TEST(PyRequestLayer, FirstLayerHoldingTheDepth) {
  const std::vector<double> tops = {0.0, 120.0, 240.0};
  const std::vector<double> bottoms = {120.0, 240.0, 480.0};
  // Layer numbers start at 1. Depth 120 fits both the first and the second layer, and the first
  // match is returned; 500 lies below the last bottom, 480, and gives 0.
  EXPECT_EQ(pyRequestLayer(tops, bottoms, 120.0), 1);  // on a boundary: the upper layer
  EXPECT_EQ(pyRequestLayer(tops, bottoms, 300.0), 3);
  EXPECT_EQ(pyRequestLayer(tops, bottoms, 500.0), 0);
}

// Baseline facts for a request that gets a curve at an ordinary depth. The depth is stored twice,
// in x and in the pile geometry, so a test that alters one of them leaves the other as it was.
PyRequestFacts facts(double x) {
  PyRequestFacts f;
  f.number = 1;
  f.pileGroup = 1;
  f.x = x;
  f.pile = at(x);
  f.soilTop = -24.0;
  f.soilBottom = 960.0;
  f.layer = 1;
  f.layerSoilType = 1;
  return f;
}

TEST(PyRequestOutcome, ConditionsInOrder) {
  struct Row {
    C requestClass;
    PyRequestFacts facts;
    O expected;
    const char* source;
  };
  // This request meets two refusal conditions at once, a curve set for the pile and a layer of
  // code 5, so its outcome shows which is tested first. userBelow adds a depth at the soil bottom,
  // 960, which must win over both.
  PyRequestFacts user = facts(120.0);
  user.userCurvesForPile = true;
  user.layerSoilType = 5;
  PyRequestFacts userLayer = facts(120.0);
  userLayer.layerSoilType = 5;
  PyRequestFacts userBelow = user;
  userBelow.x = 960.0;
  PyRequestFacts capAboveSoil = facts(-30.0);
  // A refusing class decides on its own: X -30 and -40 are also above the soil top at -24, yet the
  // outcome of the class is expected. The first cap level request, in contrast, still has to pass
  // the soil top test.
  const Row rows[] = {
      {C::CapLevelLater, facts(0.0), O::CapLevelRefused, "class 2"},
      {C::AboveGround, facts(-30.0), O::AboveGround, "class 3"},
      {C::BelowTip, facts(700.0), O::BelowTip, "class 4"},
      {C::AboveCapTop, facts(-40.0), O::AboveCapTop, "class 5"},
      {C::AbovePileTop, facts(-5.0), O::AbovePileTop, "class 6"},
      {C::CapLevelFirst, capAboveSoil, O::AboveSoilTop, "soil top tested before class 1"},
      {C::Unclassified, facts(-24.0), O::AboveSoilTop, "at the soil top"},
      {C::Unclassified, facts(960.0), O::BelowSoilBottom, "at the soil bottom"},
      {C::Unclassified, userBelow, O::BelowSoilBottom, "soil bottom before user curves"},
      {C::Unclassified, user, O::UserPileCurves, "pile set before layer code 5"},
      {C::Unclassified, userLayer, O::UserLayer, "layer code 5"},
      {C::CapLevelFirst, facts(0.0), O::CapLevelCurve, "class 1"},
      {C::Unclassified, facts(120.0), O::Curve, "otherwise"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(pyRequestOutcome(row.requestClass, row.facts), row.expected) << row.source;
  }
}

class PyRequestBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("pilecap_py_requests_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no block is written to a
    // stream that did not open.
    ASSERT_TRUE(echo.open((dir_ / "echo").string()));
    ASSERT_TRUE(plot.open((dir_ / "plot").string()));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string text(ReportStream& stream) {
    const std::string path = stream.path();
    // Closing comes before reading so that buffered output has reached the file. A test therefore
    // does all its writing to a stream before it asks for the text.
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

TEST_F(PyRequestBlockTest, Opening) {
  writePyPrintOpening(echo, plot, 6);
  EXPECT_EQ(text(echo), "\n\n" + blanks(5) + "* GENERATED P-Y CURVES * \n\n" + blanks(5) +
                            "NUMBER OF CURVES  :    6 \n");
  EXPECT_EQ(text(plot), blanks(5) + "* GENERATED P-Y CURVES * \n" + blanks(5) + "    6 \n");
}

// x 120 in prints as 10 ft; no points asked gives the default 17.
TEST_F(PyRequestBlockTest, GeneratedCurve) {
  PyRequestFacts f = facts(120.0);
  f.number = 3;
  f.pileGroup = 2;
  writePyRequestBlock(echo, plot, english(), O::Curve, f);
  EXPECT_EQ(text(echo), "\n\n" + kIndent + "CURVE NUMBER              =    3 \n\n" + kIndent +
                            "PILE GROUP NUMBER         =    2 \n\n" + kIndent +
                            "DEPTH BELOW ORIGIN        =     10.00  FT \n\n" + kIndent +
                            "NUMBER OF POINTS ON CURVE =   17 \n");
  EXPECT_EQ(text(plot), "    3    2   17 \n");
}

// The cap level line takes the place of both the pile group line and the depth line. The group
// still appears in the plot line, and the 8 points asked for replace the default.
TEST_F(PyRequestBlockTest, CurveAtPileCapLevelHasNoPileGroupLine) {
  PyRequestFacts f = facts(0.0);
  f.points = 8;
  writePyRequestBlock(echo, plot, english(), O::CapLevelCurve, f);
  EXPECT_EQ(text(echo), "\n\n" + kIndent + "CURVE NUMBER              =    1 \n\n" + kIndent +
                            "AT PILE CAP LEVEL, DEPTH  =      0.00  FT \n\n" + kIndent +
                            "NUMBER OF POINTS ON CURVE =    8 \n");
  EXPECT_EQ(text(plot), "    1    1    8 \n");
}

TEST_F(PyRequestBlockTest, SecondCurveAtPileCapLevel) {
  PyRequestFacts f = facts(0.0);
  f.number = 2;
  f.points = 8;
  writePyRequestBlock(echo, plot, english(), O::CapLevelRefused, f);
  EXPECT_EQ(text(echo), "\n\n" + kIndent + "CURVE NUMBER              =    2 \n\n" + kIndent +
                            "AT PILE CAP LEVEL, DEPTH  =      0.00  FT \n\n" + kIndent +
                            "CURVE NOT GENERATED SINCE ONLY ONE CURVE \n" + kIndent +
                            "AT PILE CAP LEVEL CAN BE PRINTED \n");
  // A refused request keeps its plot line, with a count of 0 although 8 points were asked for.
  EXPECT_EQ(text(plot), "    2    1    0 \n");
}

// Matches the number and group set by facts(). It fits blocks that have a pile group line, so not
// those at pile cap level.
std::string header() {
  return "\n\n" + kIndent + "CURVE NUMBER              =    1 \n\n" + kIndent +
         "PILE GROUP NUMBER         =    1 \n\n";
}

// The depths are 1200 / 12 = 100 ft and 960 / 12 = 80 ft. This message has five blanks after the
// comma, where those about ground and tip have two.
TEST_F(PyRequestBlockTest, BelowSoilBottom) {
  writePyRequestBlock(echo, plot, english(), O::BelowSoilBottom, facts(1200.0));
  EXPECT_EQ(text(echo), header() + kIndent + "CURVE NOT GENERATED SINCE REQUIRED DEPTH,     " +
                            "    100.00  FT, \n" + kIndent +
                            "IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM, " + "     80.00  FT \n");
  EXPECT_EQ(text(plot), "    1    1    0 \n");
}

TEST_F(PyRequestBlockTest, AboveGround) {
  PyRequestFacts f = facts(12.0);
  f.pile = at(12.0, 24.0);
  writePyRequestBlock(echo, plot, english(), O::AboveGround, f);
  EXPECT_EQ(text(echo), header() + kIndent + "CURVE NOT GENERATED SINCE REQUIRED DEPTH,  " +
                            "      1.00  FT, \n" + kIndent +
                            "IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE, " +
                            "      2.00  FT \n");
}

TEST_F(PyRequestBlockTest, BelowTipInSi) {
  PyRequestFacts f = facts(25.0);
  f.pile = {25.0, 0.0, 0.0, 20.0};
  writePyRequestBlock(echo, plot, si(), O::BelowTip, f);
  EXPECT_EQ(text(echo), header() + kIndent + "CURVE NOT GENERATED SINCE REQUIRED DEPTH,  " +
                            "     25.00   M, \n" + kIndent + "IS BELOW TIP OF REQUIRED PILE, " +
                            "     20.00   M \n");
}

// Both calls get the same facts, so the outcome alone picks the limit shown: first the cap top at
// 0 - 36 = -36 in, or -3 ft, then the pile top at 0.
TEST_F(PyRequestBlockTest, AboveCapTopAndAbovePileTop) {
  PyRequestFacts f = facts(-48.0);
  f.capThickness = 36.0;
  writePyRequestBlock(echo, plot, english(), O::AboveCapTop, f);
  writePyRequestBlock(echo, plot, english(), O::AbovePileTop, f);
  const std::string first =
      kIndent + "CURVE NOT GENERATED SINCE REQUIRED DEPTH,  " + "     -4.00  FT, \n" + kIndent;
  EXPECT_EQ(text(echo), header() + first + "IS ABOVE TOP OF PILE CAP, " + "     -3.00  FT \n" +
                            header() + first + "IS ABOVE TOP OF REQUIRED PILE, " +
                            "      0.00  FT \n");
}

TEST_F(PyRequestBlockTest, AboveSoilTop) {
  writePyRequestBlock(echo, plot, english(), O::AboveSoilTop, facts(-24.0));
  EXPECT_EQ(text(echo), header() + kIndent + "CURVE NOT GENERATED SINCE REQUIRED DEPTH,  " +
                            "     -2.00  FT, \n" + kIndent +
                            "IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, " + "     -2.00  FT \n");
}

// The block for a pile's own curve set names the set and gives no depth, while the layer block
// prints the depth and the layer number. Both leave a count of 0 in the plot file.
TEST_F(PyRequestBlockTest, UserCurves) {
  PyRequestFacts f = facts(240.0);
  f.userSet = 4;
  f.layer = 2;
  writePyRequestBlock(echo, plot, english(), O::UserPileCurves, f);
  writePyRequestBlock(echo, plot, english(), O::UserLayer, f);
  EXPECT_EQ(text(echo),
            header() + kIndent + "CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE \n" + kIndent +
                "IS SET FOR THIS PILE (  4) \n" + header() + kIndent +
                "CURVE NOT GENERATED SINCE REQUIRED DEPTH,     " + "     20.00  FT, \n" + kIndent +
                "IS WITHIN LAYER   2, WHICH IS SET AS USER DEFINED P-Y CURVES \n");
  EXPECT_EQ(text(plot), "    1    1    0 \n    1    1    0 \n");
}

TEST_F(PyRequestBlockTest, CriterionLines) {
  writePyCriterionLine(echo, 4);
  writePyCriterionLine(echo, 5);
  EXPECT_EQ(text(echo),
            "\n" + kIndent + "P-Y CURVE COMPUTED USING SAND CRITERIA \n\n" + kIndent +
                "P-Y CURVE COMPUTED BY INTERPOLATION BETWEEN USER-DEFINED P-Y CURVES \n");
}

// The nodes are shifted as a whole by 100 - 10 = 90, which keeps their spacing.
TEST(PyPrintNodeX, FirstNodeAtTheDepth) {
  const std::vector<double> nodes = {10.0, 20.0, 30.0};
  EXPECT_EQ(pyPrintNodeX(nodes, 100.0), (std::vector<double>{100.0, 110.0, 120.0}));
}

}  // namespace
}  // namespace pilecap
