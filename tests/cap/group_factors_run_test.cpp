// Group reduction factors computed from the layout, end to end: group3d's four piles stand
// on 6-ft centres (s/b = 4.5 for 16-in piles), two in line with two along each axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

constexpr double kPrinted = 5.0e-6;      // the analyses print five decimals
constexpr double kEchoPrinted = 5.0e-5;  // the echo prints four

// The factor of a pile that trails both its in-line and its diagonal neighbour and stands
// beside the third, by the interaction formulas at s/b = 4.5 (in line and beside) and
// 4.5 x sqrt(2) at 45 degrees (diagonal).
double trailingFactor() {
  const double ratio = 4.5;
  const double inLine = std::min(1.0, 0.48 * std::pow(ratio, 0.38));
  const double beside = std::min(1.0, 0.64 * std::pow(ratio, 0.34));
  const double s = ratio * std::sqrt(2.0);
  const double half = std::sqrt(0.5);
  const double side = std::min(1.0, 0.64 * std::pow(s, 0.34)) * half;
  const double line = std::min(1.0, 0.48 * std::pow(s, 0.38)) * half;
  const double diagonal = std::min(1.0, std::hypot(side, line));
  return inLine * beside * diagonal;
}

// The rows of every factor table in `text` that follows `heading`: group number, P, Y.
std::vector<std::vector<double>> factorRows(const std::string& text, const std::string& heading) {
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(heading) == std::string::npos) continue;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const std::vector<double> values = numbersOf(lines[j]);
      if (values.size() != 3) break;
      rows.push_back(values);
    }
  }
  return rows;
}

class GroupFactorsRun : public WholeRun {
 protected:
  static std::string withComputedFactors() {
    return editedInput(exampleInput("group3d"), "\n1 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 0 0\n",
                       "\n1 3 0 0 0 0 0 1 0 0 1 0 0 0 1 0 1 0 0 0 0\n");
  }
};

void expectFactors(const std::vector<std::vector<double>>& rows, std::size_t first,
                   const std::vector<double>& p, double tolerance = kPrinted) {
  ASSERT_GE(rows.size(), first + p.size());
  for (std::size_t k = 0; k < p.size(); ++k) {
    EXPECT_EQ(rows[first + k][0], static_cast<double>(k + 1));
    EXPECT_NEAR(rows[first + k][1], p[k], tolerance) << "row " << first + k;
    EXPECT_NEAR(rows[first + k][2], 1.0, tolerance) << "row " << first + k;
  }
}

TEST_F(GroupFactorsRun, TheEchoAndEveryAnalysisShowTheTrailingPilesReduced) {
  const RunOutcome outcome = run(withComputedFactors());
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;
  const double trailing = trailingFactor();
  ASSERT_LT(trailing, 0.9);

  // Table K for the senses of the first case's forces (none: positive). Piles 1 and 2 stand
  // at Y = -3 ft and trail along +Y; piles 1 and 3 stand at Z = -3 ft and trail along +Z.
  const std::vector<std::vector<double>> echoed = factorRows(outcome.echo, "P-FACTOR");
  ASSERT_EQ(echoed.size(), 8u) << outcome.echo;
  expectFactors(echoed, 0, {trailing, trailing, 1.0, 1.0}, kEchoPrinted);
  expectFactors(echoed, 4, {trailing, 1.0, trailing, 1.0}, kEchoPrinted);

  // The analyses combine them for the cap's movement in the Y-Z plane, which is along Y:
  // the dead load moves the cap towards -Y (the battered piles), so piles 3 and 4 trail; the
  // wind and the combination move it towards +Y.
  const std::vector<std::vector<double>> analysed = factorRows(outcome.results, "P-FACTOR");
  ASSERT_EQ(analysed.size(), 12u) << outcome.results;
  expectFactors(analysed, 0, {1.0, 1.0, trailing, trailing});
  expectFactors(analysed, 4, {trailing, trailing, 1.0, 1.0});
  expectFactors(analysed, 8, {trailing, trailing, 1.0, 1.0});
}

TEST_F(GroupFactorsRun, ReducedSoilLetsTheCapMoveFurther) {
  const std::vector<AnalysisReport> plain =
      parseSummary(run(exampleInput("group3d")).summary).results;
  const std::vector<AnalysisReport> reduced =
      parseSummary(run(withComputedFactors()).summary).results;
  ASSERT_EQ(plain.size(), 3u);
  ASSERT_EQ(reduced.size(), 3u);
  EXPECT_GT(reduced[1].displacement[1], plain[1].displacement[1]);
  EXPECT_EQ(reduced[1].load, plain[1].load);
}

}  // namespace
}  // namespace pilecap
