// The plotter of the results page: round ticks, tick texts, and the elements of a chart.
#include "svg_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace pilecap::cli {
namespace {

// Callers pass the class with both quotes, so that class="tick" does not count class="tick-label"
// as well.
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The first three values go to roundTicks as they stand. The list is the full expected result in
// rising order and may not be empty, since the tolerance is taken from its last entry.
struct TickCase {
  double low, high;
  int target;
  std::vector<double> ticks;
};

class RoundTicks : public ::testing::TestWithParam<TickCase> {};

// The target is a wish and not a count: 0 to 720 with a target of 6 gives five ticks, and the
// moments with a target of 4 give three.
TEST_P(RoundTicks, EncloseTheRangeInStepsOfOneTwoOrFive) {
  const TickCase& c = GetParam();
  const std::vector<double> ticks = roundTicks(c.low, c.high, c.target);
  // The sizes have to agree before the loop indexes both lists.
  ASSERT_EQ(ticks.size(), c.ticks.size());
  // The ticks are multiples of the step: exact to rounding of one product.
  for (std::size_t k = 0; k < ticks.size(); ++k) {
    // The tolerance scales with the last expected tick: 8e-10 for 800, but 5e-17 for 5e-5, where a
    // fixed one could hide an error. Where the last tick is 0, as for the moments, the values must
    // agree exactly.
    EXPECT_NEAR(ticks[k], c.ticks[k], 1e-12 * std::abs(c.ticks.back())) << "tick " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTicks,
                         ::testing::Values(
                             // A pile 720 in long: steps of 200, the tip enclosed.
                             TickCase{0.0, 720.0, 6, {0, 200, 400, 600, 800}},
                             // Deflections of either sign: a step of 0.05 around zero.
                             TickCase{-0.0599, 0.0777, 4, {-0.1, -0.05, 0, 0.05, 0.1}},
                             // Moments in lb-in: a step of 200000.
                             TickCase{-392710.0, 0.0, 4, {-400000, -200000, 0}},
                             // A range given backwards is the same range.
                             TickCase{20.0, 0.0, 6, {0, 5, 10, 15, 20}},
                             // One value is widened by a tenth of it, zero to one either side.
                             TickCase{5.0, 5.0, 5, {4.5, 5.0, 5.5}},
                             TickCase{0.0, 0.0, 3, {-1, 0, 1}},
                             // A range of small values keeps its own scale.
                             TickCase{1.2e-5, 4.4e-5, 5, {1e-5, 2e-5, 3e-5, 4e-5, 5e-5}}));

// The step goes along with the value because it decides what counts as zero: 1.3e-17 beside a step
// of 0.05 is only a rounding remainder.
struct TickTextCase {
  double value, step;
  std::string text;
};

class TickText : public ::testing::TestWithParam<TickTextCase> {};

TEST_P(TickText, IsShortAndRound) {
  const TickTextCase& c = GetParam();
  EXPECT_EQ(tickText(c.value, c.step), c.text);
}

// The expected texts fit the "%g" format: -500000 has six digits and stays plain, while 1.5e6,
// with an exponent of 6, and 2e-5, with one below -4, are written with exponents.
INSTANTIATE_TEST_SUITE_P(Cases, TickText,
                         ::testing::Values(TickTextCase{0.05, 0.05, "0.05"},
                                           TickTextCase{-500000.0, 500000.0, "-500000"},
                                           TickTextCase{200.0, 200.0, "200"},
                                           // Rounding of k times the step is no tick of its own.
                                           TickTextCase{1.3e-17, 0.05, "0"},
                                           TickTextCase{1.5e6, 5e5, "1.5e+06"},
                                           TickTextCase{2e-5, 1e-5, "2e-05"}));

// Index 7 starts again at the first colour, so only its dashes tell it from index 0; index 14,
// another seven on, needs a different pattern from 7.
TEST(SeriesStyle, SevenColoursThenDashes) {
  EXPECT_EQ(seriesStyle(0).colour, "#0072B2");
  EXPECT_TRUE(seriesStyle(0).dashes.empty());
  EXPECT_EQ(seriesStyle(7).colour, seriesStyle(0).colour);
  EXPECT_FALSE(seriesStyle(7).dashes.empty());
  EXPECT_NE(seriesStyle(14).dashes, seriesStyle(7).dashes);
  for (std::size_t k = 1; k < 7; ++k) EXPECT_NE(seriesStyle(k).colour, seriesStyle(0).colour);
}

// The chart the rendering tests share; each call returns a new one, so a test may change its copy.
// Points are pairs of horizontal and vertical value, here moment and depth. The title holds
// characters that must be escaped, and case 2 has a middle point that is not a number.
Plot depthPlot() {
  Plot plot;
  plot.title = "Moment <y>";
  plot.horizontal = {"moment (kN-m)", false};
  plot.vertical = {"x from the pile head (m)", true};
  plot.series = {{"case 1", 0, {{0.0, 0.0}, {10.0, 5.0}, {0.0, 20.0}}},
                 {"case 2", 1, {{0.0, 0.0}, {std::nan(""), 5.0}, {-4.0, 20.0}}}};
  // The outline is closed: its last point repeats the first.
  plot.areas = {{"envelope", 6, {{0.0, 0.0}, {-4.0, 20.0}, {10.0, 20.0}, {0.0, 0.0}}}};
  plot.levels = {{2.0, "ground"}};
  plot.zones = {{0.0, 8.0, "section 1"}, {8.0, 20.0, "section 2"}};
  return plot;
}

// Counts the elements drawn from depthPlot. The ticks enclose the data: -4 to 10 becomes -5, 0, 5,
// 10, and the depth 0, 5, 10, 15, 20.
TEST(RenderPlot, HasItsAxesSeriesAreasAndMarks) {
  const std::string svg = renderPlot(depthPlot());
  // rfind with position 0 looks only at the start of the text, so this checks that the SVG begins
  // with the tag.
  EXPECT_EQ(svg.rfind("<svg class=\"plot\"", 0), 0U);
  EXPECT_EQ(countOf(svg, "<svg"), 1U);
  EXPECT_EQ(countOf(svg, "class=\"series\""), 2U);
  EXPECT_EQ(countOf(svg, "class=\"area\""), 1U);
  EXPECT_EQ(countOf(svg, "class=\"level\""), 1U);
  EXPECT_EQ(countOf(svg, "class=\"zone\""), 2U);
  EXPECT_EQ(countOf(svg, "class=\"axis horizontal\""), 1U);
  EXPECT_EQ(countOf(svg, "class=\"axis vertical\""), 1U);
  // Horizontal -4 ... 10 in steps of 5, vertical 0 ... 20 in steps of 5.
  EXPECT_EQ(countOf(svg, "class=\"tick\""), 4U + 5U);
  EXPECT_NE(svg.find(">moment (kN-m)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">x from the pile head (m)</text>"), std::string::npos);
  EXPECT_NE(svg.find("Moment &lt;y&gt;"), std::string::npos);
  EXPECT_EQ(svg.find("Moment <y>"), std::string::npos);
  // depthPlot leaves the legend unset, and by default none is drawn.
  EXPECT_EQ(countOf(svg, "class=\"legend-entry\""), 0U);
}

// The pixel rows of a path's points, in order.
std::vector<double> rowsOf(const std::string& svg, const std::string& label) {
  // The path's "d" attribute has to come after data-label in the same element. The space before it
  // keeps an attribute such as id from matching, and the 4 skips the searched text itself.
  const std::size_t at = svg.find("data-label=\"" + label + "\"");
  const std::size_t d = svg.find(" d=\"", at) + 4;
  const std::string path = svg.substr(d, svg.find('"', d) - d);
  std::vector<double> rows;
  // One match is one point, with or without its command letter; the second group is the row.
  // "M10,20L30,40" gives 20 and 40.
  const std::regex point("[ML]?(-?[0-9.]+),(-?[0-9.]+)");
  for (auto it = std::sregex_iterator(path.begin(), path.end(), point);
       it != std::sregex_iterator(); ++it) {
    rows.push_back(std::stod((*it)[2]));
  }
  return rows;
}

// Rows in an SVG count downward, so a greater depth must have a larger row.
TEST(RenderPlot, DepthGrowsDownwardAndAPointOfNoNumberBreaksTheLine) {
  const std::string svg = renderPlot(depthPlot());
  const std::vector<double> rows = rowsOf(svg, "case 1");
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_LT(rows[0], rows[1]);
  EXPECT_LT(rows[1], rows[2]);
  const std::size_t at = svg.find("data-label=\"case 2\"");
  const std::string second = svg.substr(at, svg.find("/>", at) - at);
  // The middle point is left out and the line starts anew after it, so the two remaining points
  // each begin with an "M".
  EXPECT_EQ(countOf(second, "M"), 2U) << second;
  EXPECT_EQ(rowsOf(svg, "case 2").size(), 2U);

  Plot upward = depthPlot();
  upward.vertical.downward = false;
  const std::vector<double> up = rowsOf(renderPlot(upward), "case 1");
  // With the axis turned upward, depth 0 lies below depth 20 and so has the larger row.
  EXPECT_GT(up[0], up[2]);
}

TEST(RenderPlot, ALegendNamesEachSeriesAndArea) {
  Plot plot = depthPlot();
  plot.legend = true;
  const std::string svg = renderPlot(plot);
  // Two series and one area make three entries; the level and the zones get none.
  EXPECT_EQ(countOf(svg, "class=\"legend-entry\""), 3U);
  EXPECT_NE(svg.find(">case 2</text>"), std::string::npos);
  // The legend can also be drawn without a chart, as an SVG of its own with the same entries.
  const std::string alone = renderLegend(plot.series, plot.areas);
  EXPECT_EQ(alone.rfind("<svg class=\"legend\"", 0), 0U);
  EXPECT_EQ(countOf(alone, "class=\"legend-entry\""), 3U);
}

// With no points there is no range to take from the data, yet both axis lines must still be drawn.
TEST(RenderPlot, AChartWithoutPointsStillHasItsAxes) {
  Plot plot;
  plot.title = "empty";
  const std::string svg = renderPlot(plot);
  EXPECT_EQ(countOf(svg, "class=\"series\""), 0U);
  EXPECT_EQ(countOf(svg, "class=\"axis-line\""), 2U);
}

}  // namespace
}  // namespace pilecap::cli
