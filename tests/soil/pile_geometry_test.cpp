/*
 * Checks how PILGEO places the nodes of a pile and assigns them to soil layers. Small helpers
 * build layers, a profile and a pile property, and one wrapper passes them on with default options
 * and row unless a test supplies its own. The tests compare node coordinates, the node range of
 * each layer, and the status and message returned when the tip lies below the soil.
 */
#include "soil/pile_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

constexpr double kTolerance = 1.0e-12;

SoilLayer layer(double top, double bottom) {
  SoilLayer soil;
  soil.soilType = 1;
  soil.topX = top;
  soil.bottomX = bottom;
  return soil;
}

SoilProfile profileOf(std::vector<SoilLayer> layers) { return buildSoilProfile(layers); }

PileProperty property(double length, int increments) {
  PileProperty p;
  p.length = length;
  p.increments = increments;
  return p;
}

// The labels are the English ones, so lengths are in inches and the fatal message prints feet. The
// default row puts the head at X = 0 with no batter.
PileGeometry geometryOf(const SoilProfile& profile, double length, int increments,
                        PileGeometryOptions options = {}, PileRow row = {}) {
  const UnitSystem units;
  return PILGEO(row, property(length, increments), profile, options, units, UNITLABELS(1, 0));
}

TEST(PileGeometry, NodesStepByTheIncrementFromTheHead) {
  PileRow row;
  row.headX = 1.0;
  const PileGeometry g = geometryOf(profileOf({layer(0, 50)}), 10.0, 5, {}, row);
  // Five increments give six nodes. Without batter, the depth x and the position along the pile
  // coincide.
  const std::vector<double> expected = {1, 3, 5, 7, 9, 11};  // 1 + 2i
  ASSERT_EQ(g.x.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(g.x[i], expected[i], kTolerance) << i;
    EXPECT_NEAR(g.position[i], expected[i], kTolerance) << i;
  }
  EXPECT_EQ(codeValue(g.status), 0);
}

TEST(PileGeometry, BatterAdjustmentShortensTheVerticalStep) {
  PileRow row;
  row.batterAngle = std::acos(0.5);  // cos = 0.5: X steps by h / 2
  PileGeometryOptions options;
  options.adjustBatterDepth = true;
  const PileGeometry g = geometryOf(profileOf({layer(0, 50)}), 10.0, 5, options, row);
  // The step is 10 / 5 = 2 along the pile but 2 x 0.5 = 1 in depth, so node 5 is at X = 5 and
  // position 10. The cosine of acos(0.5) may be off by rounding, hence the wider tolerance.
  EXPECT_NEAR(g.x[5], 5.0, 1.0e-9);
  EXPECT_NEAR(g.position[5], 10.0, kTolerance);
}

// Both ends of an expected range are inclusive node indices. A layer between two nodes has last =
// first - 1, as in {2, 1}, while one below the tip has {-1, -1}. A loop from first to last skips
// the former but would run once on the latter, so test for a negative index.
struct RangeCase {
  const char* what;
  std::vector<SoilLayer> layers;
  double length;
  std::vector<LayerNodeRange> expected;
};

// With tops at 0, 3 and 7, the nodes at 0 and 2 fall in the first layer, 4 and 6 in the second, 8
// and 10 in the third. When the soil starts at 5, nodes 0 to 2 belong to no layer and the range
// starts at node 3, X = 6.
TEST(PileGeometry, LayersHoldTheNodesFromTheirTopToTheNextLayersFirst) {
  // Nodes at X = 0, 2, 4, 6, 8, 10 unless the length says otherwise; ranges by hand.
  const std::vector<RangeCase> cases = {
      {"three layers", {layer(0, 3), layer(3, 7), layer(7, 20)}, 10.0, {{0, 1}, {2, 3}, {4, 5}}},
      {"node on a layer top belongs to the lower layer",
       {layer(0, 4), layer(4, 20)},
       10.0,
       {{0, 1}, {2, 5}}},
      {"layer between two nodes holds none",
       {layer(0, 3), layer(3, 3.5), layer(3.5, 20)},
       10.0,
       {{0, 1}, {2, 1}, {2, 5}}},
      {"pile stops short of the last layer",
       {layer(0, 3), layer(3, 12), layer(12, 20)},
       10.0,
       {{0, 1}, {2, 5}, {-1, -1}}},
      {"head above the soil", {layer(5, 20)}, 10.0, {{3, 5}}},
  };
  for (const RangeCase& c : cases) {
    const PileGeometry g = geometryOf(profileOf(c.layers), c.length, 5);
    ASSERT_EQ(g.layers.size(), c.expected.size()) << c.what;
    for (std::size_t l = 0; l < c.expected.size(); ++l) {
      EXPECT_EQ(g.layers[l].first, c.expected[l].first) << c.what << " layer " << l + 1;
      EXPECT_EQ(g.layers[l].last, c.expected[l].last) << c.what << " layer " << l + 1;
    }
    EXPECT_EQ(codeValue(g.status), 0) << c.what;
  }
}

TEST(PileGeometry, TipBelowTheDeepestLayerIsFatal) {
  // 120 in = 10 ft, printed with two decimals in ten columns.
  const PileGeometry g = geometryOf(profileOf({layer(0, 100)}), 120.0, 6);
  // The tip at 120 is 20 below the only layer's bottom.
  EXPECT_EQ(codeValue(g.status), 3);
  const std::vector<std::string> expected = {"**** FATAL ERROR ****",
                                             "THE PILE LENGTH,      10.00(FT), EXTENDS BELOW THE",
                                             "BOTTOM OF THE DEEPEST LAYER."};
  EXPECT_EQ(g.message, expected);
}

TEST(PileGeometry, PlaneTwinRaisesItsOwnStatus) {
  PileGeometryOptions options;
  // The caller chooses the status: the same pile and soil that gave 3 by default now give 13.
  options.belowProfileStatus = CompletionCode::PileBelowProfile2D;
  EXPECT_EQ(codeValue(geometryOf(profileOf({layer(0, 100)}), 120.0, 6, options).status), 13);
}

TEST(PileGeometry, TipOnTheDeepestBottomIsInside) {
  // Six steps of 20 reach 120 exactly, so the tip equals the layer bottom. Only a tip strictly
  // below it is fatal.
  const PileGeometry g = geometryOf(profileOf({layer(0, 120)}), 120.0, 6);
  EXPECT_EQ(codeValue(g.status), 0);
  EXPECT_TRUE(g.message.empty());
}

TEST(PileGeometry, AssignedCurveSetNeedsNoSoil) {
  PileGeometryOptions options;
  // The soil ends at 10 and the pile at 120, which would otherwise be fatal. The nodes are still
  // built, 6 + 1 of them, but there are no layer ranges to index.
  options.assignedCurveSet = true;
  const PileGeometry g = geometryOf(profileOf({layer(0, 10)}), 120.0, 6, options);
  EXPECT_EQ(codeValue(g.status), 0);
  EXPECT_TRUE(g.layers.empty());
  EXPECT_EQ(g.x.size(), 7u);
}

}  // namespace
}  // namespace pilecap
