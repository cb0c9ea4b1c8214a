#include "soil/liquefied_sand.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

const UnitSystem kEnglish{1, 0};
const UnitSystem kSi{2, 0};

// Expected values are the published formulas evaluated independently in double precision:
// powers of (z + 1) and logarithms, a few ulps apart, so 1e-12 relative.
constexpr double kRelative = 1e-12;

void expectRelative(double actual, double expected, double relative, const char* why) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * relative + 1e-300) << why;
}

struct Point {
  double yMm;
  double pKnPerM;
  const char* why;
};

// z = 2 m, b = 0.6 m: A = 3e-7 x 3^6.05 = 2.3104940e-4, B = 2.80 x 3^0.11 = 3.1596674,
// C = 2.85 x 3^-0.41 = 1.8164571; Pd = 3.81 ln 0.6 + 5.6 = 3.6537544. A (150 B)^C =
// 16.75 and A (500 x 0.6 x B)^C = 59.00 both exceed 15: pu = 15 Pd = 54.806316 kN/m.
// y_l = (15/A)^(1/C) / B = 141.15 mm.
const Point kTwoMetres[] = {
    {1.0, 0.006823721715353248, "Pd A (B y)^C"},
    {10.0, 0.4471759186214538, ""},
    {50.0, 8.320078719859552, ""},
    {100.0, 29.304580482088028, ""},
    {200.0, 54.80631560177362, "limited to pu"},
};

TEST(LiquefiedSandCurve, SiLandmarks) {
  const LiquefiedSandCurve c = LIQSND({2.0, 2.0, 0.6}, kSi);
  expectRelative(c.a, 0.00023104940037978387, kRelative, "A");
  expectRelative(c.b, 3.159667400126038, kRelative, "B");
  expectRelative(c.c, 1.8164571006756838, kRelative, "C");
  expectRelative(c.diameterFactor, 3.6537543734515747, kRelative, "Pd");
  expectRelative(c.pu, 54.80631560177362, kRelative, "pu");
  expectRelative(c.limitDeflection, 141.15110879310708, kRelative, "y_l");
  for (const Point& point : kTwoMetres) {
    expectRelative(c.p(point.yMm / 1000.0), point.pKnPerM, kRelative, point.why);
  }
  // The secant at 1e-14 m (1e-11 mm) of a curve rising as y^1.82: nearly zero.
  expectRelative(c.e0(), 7.1284186819245085e-09, 1e-10, "E0");
}

TEST(LiquefiedSandCurve, EnglishRunsConvertToMetresAndBackToPoundsPerInch) {
  // The same pile in inches; deflections in inches (x 25.4 mm), reactions x 5.7143.
  const LiquefiedSandCurve c = LIQSND({2.0 / 0.0254, 2.0 / 0.0254, 0.6 / 0.0254}, kEnglish);
  expectRelative(c.depth, 2.0, kRelative, "depth in m");
  expectRelative(c.diameter, 0.6, kRelative, "diameter in m");
  expectRelative(c.pu, 54.80631560177362 * 5.7143, kRelative, "pu in lb/in");
  for (const Point& point : kTwoMetres) {
    expectRelative(c.p(point.yMm / 25.4), point.pKnPerM * 5.7143, 1e-11, point.why);
  }
}

TEST(LiquefiedSandCurve, EachLimitGovernsSomewhere) {
  struct Case {
    double z;
    double b;
    double pu;
    double limitDeflection;
    const char* why;
  };
  const Case cases[] = {
      {2.0, 0.2, 5.346934958192973, 141.15110879310708,
       "b < 0.3: Pd = b/0.3; A (500 b B)^C = 8.02 governs (y at 100 mm)"},
      {0.0, 0.6, 32.816399072247435, 150.0,
       "ground surface at 1e-4 m: A (150 B)^C = 8.98 governs; y_l capped at 150 mm"},
      {8.0, 1.0, 84.0, 12.921484440079968, "Pd = 5.6 at b = 1 m; 15 governs"},
      {3.0, 0.3, 15.19295423277275, 99.85755702046434,
       "b = 0.3: Pd = 3.81 ln 0.3 + 5.6 = 1.0128636; the first two limits are equal"},
  };
  for (const Case& c : cases) {
    const LiquefiedSandCurve curve = LIQSND({c.z, c.z, c.b}, kSi);
    expectRelative(curve.pu, c.pu, kRelative, c.why);
    expectRelative(curve.limitDeflection, c.limitDeflection, kRelative, c.why);
  }
  // Below the limit the first case follows its curve: p(50 mm) = 1.5180876 kN/m.
  expectRelative(LIQSND({2.0, 2.0, 0.2}, kSi).p(0.05), 1.5180875832474865, kRelative, "b 0.2");
}

TEST(LiquefiedSandCurve, DepthsAtTheSurfaceTakeATenthOfAMillimetre) {
  // 1e-6 in = 2.54e-8 m and 5e-8 m are at most 1e-7 m: both evaluated at 1e-4 m.
  const LiquefiedSandCurve english = LIQSND({1.0e-6, 1.0e-6, 0.6 / 0.0254}, kEnglish);
  EXPECT_EQ(english.depth, 1.0e-4);
  const LiquefiedSandCurve si = LIQSND({5.0e-8, 5.0e-8, 0.6}, kSi);
  EXPECT_EQ(si.depth, 1.0e-4);
  expectRelative(si.a, 3.001815458349373e-07, kRelative, "A at 1e-4 m");
  const LiquefiedSandCurve deeper = LIQSND({2.0e-7, 2.0e-7, 0.6}, kSi);
  EXPECT_EQ(deeper.depth, 2.0e-7);
}

TEST(LiquefiedSandPuSum, TrapezoidAndTail) {
  const LiquefiedSandCurve c = LIQSND({2.0, 2.0, 0.6}, kSi);
  const double pu = 54.80631560177362;
  expectRelative(liquefiedSandPuSumTerm(c, 40.0, 0.5, 0.0), (40.0 + pu) / 2.0 * 0.5, kRelative,
                 "node");
  expectRelative(liquefiedSandPuSumTerm(c, 40.0, 0.5, 0.2), (40.0 + pu) / 4.0 + 0.2 * pu, kRelative,
                 "last node");
}

TEST(LiquefiedSandPrint, DeflectionsInInternalUnits) {
  constexpr double kShares[] = {0.0001, 0.02, 0.04, 0.08, 0.1, 0.15, 0.2, 0.25, 0.3,
                                0.4,    0.5,  0.6,  0.7,  0.8, 0.9,  1.0, 1.1};
  const double yl = 141.15110879310708;  // mm
  const PrintDeflections si = liquefiedSandPrintDeflections(LIQSND({2.0, 2.0, 0.6}, kSi));
  const PrintDeflections english =
      liquefiedSandPrintDeflections(LIQSND({2.0 / 0.0254, 2.0 / 0.0254, 0.6 / 0.0254}, kEnglish));
  for (std::size_t i = 0; i < si.size(); ++i) {
    EXPECT_NEAR(si[i], yl * kShares[i] / 1000.0, 1e-15) << "metres, point " << i + 1;
    EXPECT_NEAR(english[i], yl * kShares[i] / 25.4, 1e-12) << "inches, point " << i + 1;
  }
}

TEST(LiquefiedSandPrint, Values) {
  const LiquefiedSandSoil soil{9.5, 0.0, 0.0};
  const PyDepths depths{2.0, 2.0, 0.6};
  const std::array<double, 4> values = liquefiedSandPrintValues(soil, depths, LIQSND(depths, kSi));
  EXPECT_EQ(values[0], 2.0);
  EXPECT_EQ(values[1], 0.6);
  EXPECT_EQ(values[2], 9.5);
  expectRelative(values[3], 54.80631560177362, kRelative, "pu");
}

TEST(LiquefiedSandSoilLookup, UnitWeightFirst) {
  SoilLayer layer;
  layer.soilType = soil_type::kLiquefiedSand;
  layer.topX = 0.0;
  layer.bottomX = 10.0;
  layer.top = {9.0, 2.0, 0.0, 0.0, 0.0, 0.02};
  layer.bottom = {11.0, 4.0, 0.0, 0.0, 0.0, 0.02};
  const SoilProfile profile = buildSoilProfile({layer});
  // Average unit weight from 0 to 5 m: (9 + 10)/2 = 9.5; c = 3 by rule A.
  const SoilAtNode<LiquefiedSandSoil> node = liquefiedSandSoilAt(profile, kSi, 5.0);
  EXPECT_EQ(codeValue(node.status), 0);
  EXPECT_NEAR(node.soil.unitWeight, 9.5, 1e-14);
  EXPECT_NEAR(node.soil.cohesion, 3.0, 1e-14);
  EXPECT_NEAR(node.soil.e50, 0.02, 1e-15);
  const SoilAtNode<LiquefiedSandSoil> below = liquefiedSandSoilAt(profile, kSi, 12.0);
  EXPECT_EQ(below.status, CompletionCode::UnitWeightBeyondProfile);
  ASSERT_TRUE(below.warning);
  EXPECT_EQ(below.warning->curveName, "THE INPUT CURVE FOR UNIT WEIGHT");
}

}  // namespace
}  // namespace pilecap
