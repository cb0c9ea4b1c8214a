#include "soil/stiff_clay_soil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

// Averages and interpolations of a few terms, evaluated by hand: 1e-12 relative.
constexpr double kRelative = 1e-12;

void expectClose(double actual, double expected, const char* why) {
  EXPECT_NEAR(actual, expected, kRelative * std::max(1.0, std::fabs(expected))) << why;
}

const UnitSystem kEnglish{1, 0};
const UnitSystem kSi{2, 0};
const PyLoading kStatic{};
const PyLoading kCyclic{true, 10.0};

// Slots 1-9: unit weight, c, phi (degrees), k, Er, e50, J, tip, side.
SoilLayer layer(int type, double top, double bottom, SoilRow topRow, SoilRow bottomRow) {
  SoilLayer l;
  l.soilType = type;
  l.topX = top;
  l.bottomX = bottom;
  l.top = topRow;
  l.bottom = bottomRow;
  return l;
}

// A soft clay from X = 0 to 120 in over a stiff clay from 120 to 360 with e50 left to
// estimate and k given only at its bottom.
SoilProfile clayOverStiffClay(int stiffType) {
  return buildSoilProfile(
      {layer(1, 0.0, 120.0, {0.03, 2.0, 0.0, 0.0, 0.0, 0.0}, {0.04, 6.0, 0.0, 0.0, 0.0, 0.01}),
       layer(stiffType, 120.0, 360.0, {0.04, 20.0, 0.0, 0.0, 0.0, 0.0},
             {0.04, 30.0, 0.0, 1000.0, 0.0, 0.0})});
}

AverageCohesionRule fromSurface() { return {}; }

// At X = 240: c = 25; average unit weight ((0.03 + 0.04) / 2 x 120 + 0.04 x 120) / 240 =
// 0.0375; e50 estimated for c = 25 in [13.88888, 27.77776): 0.005; k = 500 given.
// Average cohesion from the surface: ((2 + 6) / 2 x 120 + (20 + 25) / 2 x 120) / 240 = 13.25.
TEST(StiffClaySoilAt, FirstLayerRuleAveragesFromTheSurface) {
  const SoilAtNode<StiffClaySoil> found =
      stiffClaySoilAt(clayOverStiffClay(2), kEnglish, 240.0, 2, kStatic, fromSurface());
  EXPECT_EQ(codeValue(found.status), 0);
  EXPECT_FALSE(found.warning);
  expectClose(found.soil.c, 25.0, "c");
  expectClose(found.soil.gamma, 0.0375, "average unit weight");
  expectClose(found.soil.ca, 13.25, "average cohesion");
  expectClose(found.soil.e50, 0.005, "e50 estimated");
  expectClose(found.soil.k, 500.0, "k given");
}

// At X = 150, k = 1000 x 30 / 240 = 125 is given; at the layer top (X = 120) it is 0 and the
// estimate KCLAY(20) follows the loading: 1000 static, 400 cyclic. Type 3 reads no k.
TEST(StiffClaySoilAt, SubgradeModulusByTypeAndLoading) {
  struct Case {
    int type;
    double x;
    PyLoading loading;
    double k;
    const char* why;
  };
  const Case cases[] = {
      {10, 150.0, kStatic, 125.0, "given"}, {2, 120.0, kStatic, 1000.0, "estimated, static"},
      {2, 120.0, kCyclic, 400.0, "cyclic"}, {10, 120.0, kCyclic, 400.0, "type 10 too"},
      {3, 150.0, kStatic, 0.0, "not read"},
  };
  for (const Case& c : cases) {
    const SoilAtNode<StiffClaySoil> found =
        stiffClaySoilAt(clayOverStiffClay(c.type), kEnglish, c.x, c.type, c.loading, fromSurface());
    expectClose(found.soil.k, c.k, c.why);
  }
}

// SI: c = 100 kPa is in [95.76052, 191.52104): e50 = 0.005 and k = 271447.13 kN/m^3 static.
TEST(StiffClaySoilAt, EstimatesInSiUnits) {
  const SoilProfile profile = buildSoilProfile(
      {layer(10, 0.0, 10.0, {9.0, 100.0, 0.0, 0.0, 0.0, 0.0}, {9.0, 100.0, 0.0, 0.0, 0.0, 0.0})});
  const SoilAtNode<StiffClaySoil> found =
      stiffClaySoilAt(profile, kSi, 4.0, 10, kStatic, fromSurface());
  EXPECT_EQ(found.soil.e50, 0.005);
  EXPECT_EQ(found.soil.k, 271447.13);
  expectClose(found.soil.ca, 100.0, "uniform cohesion");
}

TEST(StiffClaySoilAt, DepthBelowTheProfileReturnsTheStrengthStatus) {
  const SoilAtNode<StiffClaySoil> found =
      stiffClaySoilAt(clayOverStiffClay(3), kEnglish, 400.0, 3, kStatic, fromSurface());
  EXPECT_EQ(found.status, CompletionCode::StrengthBeyondProfile);
  ASSERT_TRUE(found.warning);
  EXPECT_EQ(found.warning->curveName, "THE INPUT STRENGTH CURVE");
}

// Nodes at X = 120, 132, 144 with c = 20, 20.5, 21: the average at 144 is
// ((20 + 20.5) / 2 x 12 + (20.5 + 21) / 2 x 12) / 24 = 20.5; at the first node c itself.
TEST(LayerCohesionAverage, TrapezoidalOverTheLayersNodes) {
  const LayerCohesionAverage empty;
  expectClose(empty.averageTo(120.0, 20.0), 20.0, "first node");
  const LayerCohesionAverage first = empty.after(120.0, 20.0);
  expectClose(first.averageTo(132.0, 20.5), 20.25, "second node");
  const LayerCohesionAverage second = first.after(132.0, 20.5);
  expectClose(second.averageTo(144.0, 21.0), 20.5, "third node");
}

// Lower-layer rules at X = 240 where c = 25: over the nodes 120 (c = 20) and 240: 22.5; with
// the layer top's c = 20 in print mode: 22.5; the running average when c varies: nodes 120
// (c 20) and 180 (c 22.5), then 240: ((20 + 22.5) / 2 x 60 + (22.5 + 25) / 2 x 60) / 120 = 22.5.
TEST(StiffClaySoilAt, LowerLayerRules) {
  const SoilProfile profile = clayOverStiffClay(3);
  AverageCohesionRule overNodes;
  overNodes.kind = AverageCohesionRule::Kind::OverLayerNodes;
  overNodes.layerNodes = LayerCohesionAverage{}.after(120.0, 20.0).after(180.0, 22.5);
  expectClose(stiffClaySoilAt(profile, kEnglish, 240.0, 3, kStatic, overNodes).soil.ca, 22.5,
              "over the layer's nodes");
  AverageCohesionRule withTop;
  withTop.kind = AverageCohesionRule::Kind::WithLayerTop;
  withTop.layerTopC = 20.0;
  expectClose(stiffClaySoilAt(profile, kEnglish, 240.0, 3, kStatic, withTop).soil.ca, 22.5,
              "mean with the layer top");
  AverageCohesionRule firstNode;
  firstNode.kind = AverageCohesionRule::Kind::OverLayerNodes;
  expectClose(stiffClaySoilAt(profile, kEnglish, 120.0, 3, kStatic, firstNode).soil.ca, 20.0,
              "the layer's first node: c");
}

}  // namespace
}  // namespace pilecap
