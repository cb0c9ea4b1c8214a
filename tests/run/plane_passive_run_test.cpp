// Whole runs of an embedded cap in a plane analysis (examples/embedded2d): the passive
// resistance holds the cap back, the rows' reactions and the passive force balance the load,
// its block is printed where the final pass puts it, and one or two threads agree.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

// Pile heads of examples/embedded2d (X, Y), metres; the load at the origin is (1800, 600, 0).
const std::vector<std::pair<double, double>> kHeads = {{0.0, -1.5}, {0.0, 1.5}};
constexpr const char* kEmbeddedControl = "\n2 2 1 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0\n";
constexpr const char* kLoadLine = "\n1800.0 600.0 0.0 ";

std::vector<std::vector<double>> valuesAfter(const std::string& text, const std::string& title) {
  std::vector<std::vector<double>> found;
  const std::vector<std::string> lines = splitLines(text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].find(title) != std::string::npos) found.push_back(numbersOf(lines[i + 1]));
  }
  return found;
}

// What the output report gives of the one analysis: load, displacement, the passive line
// (empty when none) and the rows' global head lines.
struct PlaneRun {
  std::vector<double> load, displacement, passive;
  std::vector<std::vector<double>> heads;
};

PlaneRun parsed(const RunOutcome& outcome) {
  PlaneRun r;
  const auto load = valuesAfter(outcome.output, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  const auto displacement = valuesAfter(outcome.output, "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
  const auto passive = valuesAfter(outcome.output, "* PASSIVE RESISTANCE IN PILE CAP *");
  EXPECT_EQ(load.size(), 1u);
  EXPECT_EQ(displacement.size(), 1u);
  EXPECT_LE(passive.size(), 1u);
  if (load.size() == 1) r.load = load[0];
  if (displacement.size() == 1) r.displacement = displacement[0];
  if (passive.size() == 1) r.passive = passive[0];
  r.heads = valuesAfter(outcome.output, "* PILE TOP DISP. AND REACT. GLOBAL");
  return r;
}

class PlanePassiveRun : public WholeRun {
 protected:
  PlaneRun embedded(const std::string& load = kLoadLine) {
    return parsed(run(editedInput(exampleInput("embedded2d"), kLoadLine, load)));
  }
  PlaneRun withCapOption(const char* option) {
    std::string control = kEmbeddedControl;
    control[5] = option[0];
    std::string input = editedInput(exampleInput("embedded2d"), kEmbeddedControl, control);
    // Cap option 2 reads the passive-resistance record after the cap record.
    if (option[0] == '2') {
      input = editedInput(input, "\n4.0 2.0 1.2 0.0 0.0 0\n",
                          "\n4.0 2.0 1.2 0.0 0.0 0\n0 0 0 0.0 0.0 0.0\n");
    }
    return parsed(run(input));
  }
};

// The rows' head reactions moved to the origin plus the passive force P at its position
// (the cap pushes the soil along +Y with P when it moves along +Y) give the applied load, to
// the digits printed and the cap tolerance.
void expectBalance(const PlaneRun& r) {
  ASSERT_EQ(r.load.size(), 3u);
  ASSERT_EQ(r.passive.size(), 2u);
  ASSERT_EQ(r.heads.size(), kHeads.size());
  const double p = r.passive[0], position = r.passive[1];
  double sum[3] = {0.0, p, position * p};
  for (std::size_t k = 0; k < kHeads.size(); ++k) {
    ASSERT_EQ(r.heads[k].size(), 7u);
    const double fx = r.heads[k][3], fy = r.heads[k][4], mz = r.heads[k][5];
    const auto [x, y] = kHeads[k];
    sum[0] += fx;
    sum[1] += fy;
    sum[2] += mz + x * fy - y * fx;
  }
  const double scale = std::fabs(r.load[0]) + std::fabs(r.load[1]);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(sum[i], r.load[i], 1.0e-5 * scale) << i;
}

TEST_F(PlanePassiveRun, EmbeddedCapMovesLessThanTheSameCapUnembedded) {
  const PlaneRun with = embedded();
  const PlaneRun without = withCapOption("0");
  ASSERT_EQ(with.displacement.size(), 3u);
  ASSERT_EQ(without.displacement.size(), 3u);
  EXPECT_TRUE(without.passive.empty());
  ASSERT_EQ(with.passive.size(), 2u);
  EXPECT_GT(with.passive[0], 0.0);
  EXPECT_GT(with.displacement[1], 0.0);
  EXPECT_LT(with.displacement[1], 0.95 * without.displacement[1]);
}

// Along +Y and along -Y the rows and the passive force balance the load; the resistance
// takes the sign of the movement, and its resultant stays one third of the embedded height
// (1 m, level heads at X = 0, under a 1.2 m cap) above the heads.
TEST_F(PlanePassiveRun, RowsAndPassiveForceBalanceTheLoadInBothDirections) {
  const PlaneRun plus = embedded();
  expectBalance(plus);
  const PlaneRun minus = embedded("\n1800.0 -600.0 0.0 ");
  expectBalance(minus);
  ASSERT_EQ(plus.passive.size(), 2u);
  ASSERT_EQ(minus.passive.size(), 2u);
  EXPECT_GT(plus.passive[0], 0.0);
  EXPECT_LT(minus.passive[0], 0.0);
  EXPECT_LT(minus.displacement[1], 0.0);
  for (const PlaneRun* r : {&plus, &minus}) EXPECT_NEAR(r->passive[1], -1.0 / 3.0, 1.0e-8);
}

// Cap option 2 reads its record but a plane analysis adds no passive resistance with it.
TEST_F(PlanePassiveRun, CapOptionTwoAddsNoPassiveResistance) {
  const PlaneRun two = withCapOption("2");
  const PlaneRun none = withCapOption("0");
  EXPECT_TRUE(two.passive.empty());
  EXPECT_EQ(two.displacement, none.displacement);
}

// The block in the results and summary files, in output units, between Table L
// and Table M.
TEST_F(PlanePassiveRun, BlockPrecedesTableMInTheResultsAndSummaryFiles) {
  const RunOutcome outcome = run(exampleInput("embedded2d"));
  const PlaneRun r = parsed(outcome);
  ASSERT_EQ(r.passive.size(), 2u);
  for (const std::string* text : {&outcome.results, &outcome.summary}) {
    const std::size_t block = text->find("\n     * PASSIVE RESISTANCE IN PILE CAP * \n"
                                         "              HORI. LOAD, KN       POSITION, M"
                                         "       EQ. DIAM, M \n");
    ASSERT_NE(block, std::string::npos) << *text;
    EXPECT_LT(text->find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *"), block);
    EXPECT_GT(text->find("* TABLE M *"), block);
    const auto values = valuesAfter(text->substr(block), "EQ. DIAM, M");
    ASSERT_FALSE(values.empty());
    ASSERT_EQ(values[0].size(), 3u);
    EXPECT_NEAR(values[0][0], r.passive[0], 5.0e-5 * r.passive[0]);
    EXPECT_NEAR(values[0][1], -1.0 / 3.0, 1.0e-5);
    EXPECT_EQ(values[0][2], 2.0);  // the cap width of a plane analysis: the input width
  }
}

TEST_F(PlanePassiveRun, OneAndTwoThreadsWriteTheSameReports) {
  const std::string base = exampleInput("embedded2d");
  const StreamId reports[] = {StreamId::Summary, StreamId::Results, StreamId::OutputReport,
                              StreamId::Status, StreamId::Runtime, StreamId::CaseSummary};
  std::vector<std::string> first;
  for (const char* threads : {"1", "2"}) {
    run(editedInput(base, "\n0 0 0 1 1 100 100\n",
                    std::string("\n0 0 ") + threads + " 1 1 100 100\n"));
    std::vector<std::string> texts;
    for (const StreamId id : reports) texts.push_back(masked(read(id)));
    if (first.empty()) {
      first = texts;
      continue;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(first[i] == texts[i]) << "stream " << static_cast<int>(reports[i]);
    }
  }
}

}  // namespace
}  // namespace pilecap
