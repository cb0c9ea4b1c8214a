/*
 * Checks that deriveAndEchoCurveTables generates an axial load-displacement curve for a pile row
 * that has none entered, stores it and writes it out. Each test opens a run context, fills a
 * ProblemStore with one pile in one clay layer, runs the function, then reads the streams back as
 * text. The two tests differ only in cohesion: 5 gives a curve, 0 ends with an error status.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "format/line_format.h"
#include "input/curve_sections.h"
#include "run/echo_input.h"
#include "soil/axial_fixture.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

using testing::soilLayer;
using testing::uniformSection;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  // A newline at the end of the text adds no empty entry, so the plot's line count can be compared
  // exactly.
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

class GeneratedCurvesEcho : public testing::RunDirectory {
 protected:
  // One plane pile row without a user curve: a driven pile 600 in long in a soft clay.
  void fill(ProblemStore& store, double cohesion) {
    store.control.analysisType = 2;
    store.units = UnitSystem{1, 0};
    store.labels = UNITLABELS(1, 0);
    store.pileGroups.resize(1);
    store.pileGroups[0].property = 1;
    PileRow row;
    row.property = 1;
    store.pileRows = {row, PileRow{}};
    store.pileCount = 1;
    PileProperty property;
    property.increments = 10;
    property.length = 600.0;
    property.pileType = 1;
    store.pileProperties = {property};
    store.sectionStiffness = {{uniformSection(600.0, 24.0, 452.0, 4.0e6)}};
    // The last two values, tip and side resistance, are 0, so nothing is entered for them. The
    // layer reaches 960, well past the pile tip at 600.
    store.soilLayers = {soilLayer(1, 0.0, 960.0, {0.03, cohesion, 0.0, 0.01, 0.0, 0.0})};
    store.soilProfile = buildSoilProfile(store.soilLayers);
    // Row numbers count from 1 here, so this marks the first entry of pileRows.
    store.generatedLoadSettlementRows = {1};
  }
};

TEST_F(GeneratedCurvesEcho, StoresTheCurveAndWritesItsPlotBlock) {
  RunContext context = openedContext();
  ProblemStore store;
  fill(store, 5.0);
  deriveAndEchoCurveTables(context, store);
  ASSERT_TRUE(context.status.ok());
  ASSERT_EQ(store.generatedLoadSettlementCurves.size(), 1u);
  const CurveTable& curve = store.generatedLoadSettlementCurves[0];
  ASSERT_EQ(curve.size(), 19u);
  ASSERT_EQ(store.generatedLoadTransfer.size(), 1u);
  ASSERT_EQ(store.generatedLoadTransfer[0].size(), 19u);
  // Both stores hold the same 19 points and must agree exactly, with x as head movement and y as
  // head force.
  for (std::size_t k = 0; k < 19; ++k) {
    EXPECT_EQ(store.generatedLoadTransfer[0][k].headMovement, curve.points[k].x);
    EXPECT_EQ(store.generatedLoadTransfer[0][k].headForce, curve.points[k].y);
  }
  const std::string echo = closedText(context, StreamId::Echo);
  EXPECT_NE(echo.find("\n     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY  \n"
                      "     NUM OF CURVES    1 \n"),
            std::string::npos);
  const std::vector<std::string> plot = lines(closedText(context, StreamId::Plot));
  ASSERT_EQ(plot.size(), 3u + 19u);
  EXPECT_EQ(plot[0], "     * AXIAL LOAD-DISPLACEMENT CURVES *");
  EXPECT_EQ(plot[1],
            "     "
            "    1");  // five blanks, the count in five columns
  EXPECT_EQ(plot[2],
            "     "
            "    1    1   19");
  // Three heading lines come first, so plot[12] is point 10, the origin, with nine points on
  // either side. The force is printed before the movement, the reverse of the table's x and y.
  EXPECT_EQ(plot[12], std::string(10, ' ') + "   10" + std::string(11, ' ') +
                          formatReal(15, 8, 0.0) + std::string(9, ' ') + formatReal(15, 8, 0.0));
  EXPECT_EQ(plot[21], std::string(10, ' ') + "   19" + std::string(11, ' ') +
                          formatReal(15, 8, curve.points[18].y) + std::string(9, ' ') +
                          formatReal(15, 8, curve.points[18].x));
}

TEST_F(GeneratedCurvesEcho, ATipWithoutCohesionEndsTheInputWithStatus33) {
  RunContext context = openedContext();
  ProblemStore store;
  fill(store, 0.0);
  deriveAndEchoCurveTables(context, store);
  EXPECT_EQ(context.status.value(), 33);
  // The failure leaves no partial curve behind in the store.
  EXPECT_TRUE(store.generatedLoadSettlementCurves.empty());
  const std::string results = closedText(context, StreamId::Results);
  EXPECT_NE(results.find("\n" + std::string(29, ' ') +
                         "**** WARNING ****\n"
                         "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE\n"),
            std::string::npos);
}

}  // namespace
}  // namespace pilecap
