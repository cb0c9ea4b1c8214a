#include "soil/reese_sand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

const UnitSystem kEnglish{1, 0};
const UnitSystem kSi{2, 0};
constexpr PyLoading kStatic{};
constexpr PyLoading kCyclic{true, 100.0};

double radians(double degrees) { return degrees * kPyPi / 180.0; }

// Expected values are the published formulas evaluated independently in double precision
// (the hand calculations below give their leading digits): a few ulps apart, so 1e-12
// relative.
constexpr double kRelative = 1e-12;
// The equivalent depths sum 50 terms and interpolate: 1e-10 relative.
constexpr double kDepthRelative = 1e-10;

void expectRelative(double actual, double expected, double relative, const char* why) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * relative + 1e-300) << why;
}

// Medium dense sand below water, English units: phi 36 deg, gamma 0.04 lb/in^3, k 90 lb/in^3.
ReeseSandSoil sand36() { return {radians(36.0), 0.04, 90.0}; }

ReeseSandCurve curveAt(const ReeseSandSoil& soil, PyDepths depths, PyLoading loading,
                       double tableDiameter) {
  const SandSiltResult<ReeseSandCurve> result = SANDRS(soil, depths, loading, tableDiameter);
  EXPECT_EQ(codeValue(result.status), 0);
  return result.curve;
}

struct Point {
  double y;
  double p;
  const char* why;
};

TEST(ReeseSandCurve, StaticLandmarks) {
  // z = zeq = 60 in, b = 24 in: pst = 674.01189 < psd = 3525.0884, so ps = pst; zeq/b = 2.5
  // gives A = 1.23, B = 0.86: pu = 829.03463, pm = 579.65023. ym = 0.4, yu = 0.9,
  // m = (pu - pm)/0.5 = 498.76880, n = pm/(m ym) = 1.25 B/(A - B) = 2.9054054,
  // C = pm/ym^(1/n) = 794.56862, yk = (C/5400)^(n/(n - 1)) = 0.053820469.
  const ReeseSandCurve c = curveAt(sand36(), {60.0, 60.0, 24.0}, kStatic, 24.0);
  expectRelative(c.pst, 674.0118925586249, kRelative, "pst");
  expectRelative(c.psd, 3525.0883765906306, kRelative, "psd");
  expectRelative(c.ps, 674.0118925586249, kRelative, "ps = pst");
  EXPECT_NEAR(c.coefficients.a, 1.23, 1e-15);
  EXPECT_NEAR(c.coefficients.b, 0.86, 1e-15);
  expectRelative(c.pu, 829.0346278471087, kRelative, "pu");
  expectRelative(c.pm, 579.6502276004175, kRelative, "pm");
  EXPECT_DOUBLE_EQ(c.shape.ym, 0.4);
  EXPECT_DOUBLE_EQ(c.shape.yu, 0.9);
  expectRelative(c.shape.m, 498.7688004933825, kRelative, "m");
  expectRelative(c.shape.n, 1.25 * 0.86 / 0.37, kRelative, "n");
  expectRelative(c.shape.c, 794.5686193597375, kRelative, "C");
  expectRelative(c.shape.yk, 0.05382046917097092, kRelative, "yk");
  EXPECT_DOUBLE_EQ(c.e0(), 5400.0);
  const Point points[] = {
      {0.01, 54.0, "initial line k zeq y"},
      {0.05, 270.0, "initial line just below yk"},
      {0.1, 359.70407888120116, "parabola: C 0.1^(1/n)"},
      {0.2, 456.6207958386113, "parabola"},
      {0.4, 579.6502276004175, "ym: pm"},
      {0.6, 679.4039876990939, "straight line: pm + 0.2 m"},
      {0.9, 829.0346278471087, "yu: pu"},
      {1.5, 829.0346278471087, "plateau"},
  };
  for (const Point& point : points) expectRelative(c.p(point.y), point.p, kRelative, point.why);
}

TEST(ReeseSandCurve, CyclicLandmarks) {
  // Cyclic tables at zeq/b = 2.5: A = 0.98, B = 0.77: pu = 660.53165, pm = 518.98916,
  // n = 1.25 x 0.77/0.21 = 4.5833333, C = 633.84280, yk = 0.064556189.
  const ReeseSandCurve c = curveAt(sand36(), {60.0, 60.0, 24.0}, kCyclic, 24.0);
  EXPECT_NEAR(c.coefficients.a, 0.98, 1e-15);
  EXPECT_NEAR(c.coefficients.b, 0.77, 1e-15);
  expectRelative(c.pu, 660.5316547074524, kRelative, "pu");
  expectRelative(c.shape.n, 1.25 * 0.77 / 0.21, kRelative, "n");
  expectRelative(c.shape.yk, 0.06455618879522296, kRelative, "yk");
  const Point points[] = {
      {0.05, 270.0, "initial line"},      {0.1, 383.53035381348775, "parabola"},
      {0.4, 518.9891572701412, "ym: pm"}, {0.6, 575.6061562450657, "straight line"},
      {0.9, 660.5316547074524, "yu: pu"}, {3.0, 660.5316547074524, "plateau"},
  };
  for (const Point& point : points) expectRelative(c.p(point.y), point.p, kRelative, point.why);
}

TEST(ReeseSandCurve, DeepCoefficientsKeepTheirLastValues) {
  // zeq/b = 10: A = 0.88, B = 0.50 (cyclic 0.88, 0.55); z = 240 is still above the
  // transition depth 426.2, so ps = pst = 8301.2483.
  const ReeseSandCurve c = curveAt(sand36(), {240.0, 240.0, 24.0}, kStatic, 24.0);
  EXPECT_NEAR(c.coefficients.a, 0.88, 1e-15);
  EXPECT_NEAR(c.coefficients.b, 0.50, 1e-15);
  expectRelative(c.pu, 0.88 * 8301.248321560151, kRelative, "pu");
  expectRelative(c.p(0.05), 1080.0, kRelative, "initial line 90 x 240 x 0.05");
  expectRelative(c.p(0.3), 3484.581751421475, kRelative, "parabola");
  expectRelative(c.p(1.0), 7305.098522972933, kRelative, "plateau");
  const ReeseSandCurve cyclic = curveAt(sand36(), {240.0, 240.0, 24.0}, kCyclic, 24.0);
  EXPECT_NEAR(cyclic.coefficients.a, 0.88, 1e-15);
  EXPECT_NEAR(cyclic.coefficients.b, 0.55, 1e-15);
}

TEST(ReeseSandCurve, FlowGovernsBelowTheTransitionDepth) {
  // z = zeq = 480 > 426.2: pst = 31549.699 > psd = 28200.707.
  const ReeseSandCurve c = curveAt(sand36(), {480.0, 480.0, 24.0}, kStatic, 24.0);
  expectRelative(c.pst, 31549.69864665538, kRelative, "pst");
  expectRelative(c.ps, 28200.707012725044, kRelative, "ps = psd");
  expectRelative(c.pu, 24816.62217119804, kRelative, "pu = 0.88 psd");
  expectRelative(c.pm, 14100.353506362522, kRelative, "pm = 0.5 psd");
}

TEST(ReeseSandCurve, LayeredDepthsAndTheSectionDiameterAtZeq) {
  // Actual depth 120 for gamma z, equivalent depth 30 for the geometry; the tables are read
  // at 30 / 20 = 1.5 with the section diameter at zeq (20), not the node's 24.
  const ReeseSandCurve c = curveAt(sand36(), {120.0, 30.0, 24.0}, kStatic, 20.0);
  expectRelative(c.pst, 880.9237225067787, kRelative, "pst");
  EXPECT_NEAR(c.coefficients.a, 1.76, 1e-15);
  EXPECT_NEAR(c.coefficients.b, 1.27, 1e-15);
  EXPECT_DOUBLE_EQ(c.e0(), 90.0 * 30.0);
}

TEST(ReeseSandCurve, SoftInitialLineGovernsTheWholeRise) {
  // k = 1: k zeq = 60 lies under the curve up to yk = 51.38 > ym, so the line applies up to
  // where it meets the plateau, pu / 60 = 13.8.
  ReeseSandSoil soil = sand36();
  soil.subgradeModulus = 1.0;
  const ReeseSandCurve c = curveAt(soil, {60.0, 60.0, 24.0}, kStatic, 24.0);
  expectRelative(c.shape.yk, 51.38316000138187, 1e-11, "yk");
  expectRelative(c.p(0.3), 18.0, kRelative, "below ym and yk: the line");
  expectRelative(c.p(0.6), 36.0, kRelative, "straight segment capped by the line");
  expectRelative(c.p(20.0), 829.0346278471087, kRelative, "plateau");
}

TEST(ReeseSandCurve, SiUnits) {
  // phi 30 deg, gamma 10 kN/m^3, k 24430.24 kN/m^3, b = 0.6 m, z = zeq = 3 m: zeq/b = 5,
  // A = 0.88, B = 0.50; pst = 220.05279 < psd = 517.40303 kN/m; ym = 0.01, yu = 0.0225 m.
  const ReeseSandSoil soil{radians(30.0), 10.0, 24430.24};
  const ReeseSandCurve c = curveAt(soil, {3.0, 3.0, 0.6}, kStatic, 0.6);
  expectRelative(c.pst, 220.05279084894616, kRelative, "pst");
  expectRelative(c.psd, 517.4030309621504, kRelative, "psd");
  expectRelative(c.pu, 193.6464559470726, kRelative, "pu");
  expectRelative(c.shape.yk, 7.926870774587384e-05, kRelative, "yk");
  const Point points[] = {
      {0.00005, 24430.24 * 3.0 * 0.00005, "initial line"},
      {0.001, 27.132941925085092, "parabola"},
      {0.005, 72.1889371890895, "parabola"},
      {0.012, 123.405605108089, "straight line"},
      {0.03, 193.6464559470726, "plateau"},
  };
  for (const Point& point : points) expectRelative(c.p(point.y), point.p, kRelative, point.why);
}

TEST(ReeseSandCurve, NoEquivalentDepthNoResistance) {
  // A lower layer's top at zero equivalent depth: k zeq = 0, so p = 0 and E0 = 0.
  const ReeseSandCurve c = curveAt(sand36(), {60.0, 0.0, 24.0}, kStatic, 24.0);
  EXPECT_EQ(c.shape.yk, 48.0);
  for (const double y : {0.01, 0.4, 2.0}) EXPECT_EQ(c.p(y), 0.0);
  EXPECT_EQ(c.e0(), 0.0);
}

TEST(ReeseSandCurve, ZeroFrictionAngleIsRefusedAtEveryNode) {
  ReeseSandSoil soil = sand36();
  soil.frictionAngle = 0.0;
  EXPECT_EQ(SANDRS(soil, {60.0, 60.0, 24.0}, kStatic, 24.0).status,
            CompletionCode::SandFrictionAngleZero);
  soil.frictionAngle = 0.5e-10;
  EXPECT_EQ(SANDRS(soil, {1.0, 1.0, 24.0}, kCyclic, 24.0).status,
            CompletionCode::SandFrictionAngleZero);
}

TEST(ReeseSandPuSum, ElementLengthAndTheTailAtTheLastNode) {
  const ReeseSandCurve c = curveAt(sand36(), {60.0, 60.0, 24.0}, kStatic, 24.0);
  expectRelative(reeseSandPuSumTerm(c, 12.0, 0.0), 12.0 * 829.0346278471087, kRelative, "node");
  expectRelative(reeseSandPuSumTerm(c, 12.0, 5.0), 17.0 * 829.0346278471087, kRelative,
                 "last node");
}

TEST(ReeseSandShortcut, SameTypeAboveOrBelowTheTransitionDepth) {
  // The transition depth of phi 36, b 24 is 426.23.
  EXPECT_TRUE(reeseSandShortcut(sand36(), 60.0, 24.0, true));
  EXPECT_FALSE(reeseSandShortcut(sand36(), 400.0, 24.0, false));
  EXPECT_FALSE(reeseSandShortcut(sand36(), 426.0, 24.0, false));
  EXPECT_TRUE(reeseSandShortcut(sand36(), 427.0, 24.0, false));
}

TEST(ReeseSandEquivalentDepth, FiftyStepsThenTheDeepRate) {
  // Steps of zt/50 = 8.5245372 down to zt = 426.22686; each adds the step x A pst at its
  // lower end (A static or cyclic at z/b). The 50 static steps sum 3334364.35; beyond, the
  // rate is 0.88 psd at the node's depth 60: 0.88 x 3525.0884 = 3102.0778.
  struct Case {
    PyLoading loading;
    double target;
    double depth;
    const char* why;
  };
  const Case cases[] = {
      {kStatic, 1000.0, 9.173797552803052, "within step 2"},
      {kStatic, 5.0e5, 216.3657920826841, "within step 26"},
      {kStatic, 2.0e6, 356.3849282020323, "within step 42"},
      {kStatic, 5.0e6, 426.2268595852797 + (5.0e6 - 3334364.3505296633) / 3102.077771399755,
       "beyond the steps"},
      {kCyclic, 1000.0, 15.958154359036634, "cyclic A, within step 2"},
      {kCyclic, 5.0e5, 218.3424434410233, "cyclic A, within step 26"},
  };
  for (const Case& c : cases) {
    expectRelative(reeseSandEquivalentDepth(sand36(), 24.0, 60.0, c.loading, c.target), c.depth,
                   kDepthRelative, c.why);
  }
}

TEST(ReeseSandEquivalentDepth, BracketsTheDepthOfTheIntegral) {
  // The resistance grows with depth, so the sum at each step's lower end runs ahead of the
  // integral by at most one step: the integral reaches the target between h and h + zt/50.
  const ReeseSandSoil soil = sand36();
  const SandAngles angles = sandAngles(soil.frictionAngle);
  const auto resistance = [&](double z) {
    return SANDAB(SandTable::StaticA, z, 24.0) * sandWedgeResistance(angles, 0.04, z, z, 24.0);
  };
  const auto integral = [&](double h) {
    constexpr int kSlices = 20000;  // midpoint rule, far finer than the steps
    double sum = 0.0;
    for (int i = 0; i < kSlices; ++i) sum += resistance((i + 0.5) * h / kSlices) * h / kSlices;
    return sum;
  };
  const double step = sandTransitionDepth(angles, 24.0) / kSandEquivalentDepthSteps;
  for (const double target : {5.0e4, 5.0e5, 2.0e6}) {
    const double h = reeseSandEquivalentDepth(soil, 24.0, 60.0, kStatic, target);
    EXPECT_LT(integral(h), target) << target;
    EXPECT_GT(integral(h + step), target) << target;
  }
}

TEST(ReeseSandPrint, DeflectionsFromYk) {
  // l = yk = 0.053820469, d = ym - l; then ym, (yu + 2 ym)/3, (2 yu + ym)/3, yu, 1.2 yu.
  const ReeseSandCurve c = curveAt(sand36(), {60.0, 60.0, 24.0}, kStatic, 24.0);
  const PrintDeflections expected = {0.0,
                                     0.02691023458548546,
                                     0.05382046917097092,
                                     0.08843842225387383,
                                     0.12305637533677674,
                                     0.15767432841967965,
                                     0.19229228150258254,
                                     0.22691023458548545,
                                     0.2615281876683884,
                                     0.2961461407512913,
                                     0.3307640938341942,
                                     0.3653820469170971,
                                     0.4,
                                     1.7 / 3.0,
                                     2.2 / 3.0,
                                     0.9,
                                     1.08};
  const PrintDeflections y = reeseSandPrintDeflections(c);
  for (std::size_t i = 0; i < y.size(); ++i) {
    EXPECT_NEAR(y[i], expected[i], 1e-13) << "point " << i + 1;
  }
}

TEST(ReeseSandPrint, DeflectionsFromATenthOfYmWhenYkIsBeyondIt) {
  // yk = 51.4 > ym: l = 0.04, d = 0.36.
  ReeseSandSoil soil = sand36();
  soil.subgradeModulus = 1.0;
  const ReeseSandCurve c = curveAt(soil, {60.0, 60.0, 24.0}, kStatic, 24.0);
  const PrintDeflections expected = {0.0,   0.02,      0.04,      0.076, 0.112, 0.148,
                                     0.184, 0.22,      0.256,     0.292, 0.328, 0.364,
                                     0.4,   1.7 / 3.0, 2.2 / 3.0, 0.9,   1.08};
  const PrintDeflections y = reeseSandPrintDeflections(c);
  for (std::size_t i = 0; i < y.size(); ++i) {
    EXPECT_NEAR(y[i], expected[i], 1e-13) << "point " << i + 1;
  }
}

TEST(ReeseSandPrint, ValueLine) {
  const ReeseSandSoil soil = sand36();
  const PyDepths depths{60.0, 60.0, 24.0};
  const ReeseSandCurve c = curveAt(soil, depths, kStatic, 24.0);
  const std::array<double, 8> expected = {
      60.0, 24.0, 36.0, 0.04, 1.23, 0.86, 674.0118925586249, 3525.0883765906306};
  const std::array<double, 8> values = reeseSandPrintValues(soil, depths, c);
  for (std::size_t i = 0; i < values.size(); ++i) {
    expectRelative(values[i], expected[i], kRelative, "value line");
  }
}

// A sand from X = 0 to 240 with k left at zero (phi 30 to 36 deg) over one from 240 to 480
// with k = 100; gamma 0.04 lb/in^3 (submerged), or 10 kN/m^3 in SI.
std::vector<SoilLayer> twoSands(double unitWeight) {
  SoilLayer upper;
  upper.soilType = soil_type::kSand;
  upper.topX = 0.0;
  upper.bottomX = 240.0;
  upper.top = {unitWeight, 0.0, 30.0, 0.0};
  upper.bottom = {unitWeight, 0.0, 36.0, 0.0};
  SoilLayer lower = upper;
  lower.topX = 240.0;
  lower.bottomX = 480.0;
  lower.top = {unitWeight, 0.0, 36.0, 100.0};
  lower.bottom = {unitWeight, 0.0, 36.0, 100.0};
  return {upper, lower};
}

TEST(ReeseSandSoilLookup, EstimatedKGivenKAndBelowTheProfile) {
  const SoilProfile profile = buildSoilProfile(twoSands(0.04));
  // x = 120: phi halfway, 33 deg; k estimated by KSAND for a submerged sand at
  // 33 x 3.14159/pi = 32.999972 deg: ((0.0166 phi - 1.55262) phi + 58.42955) phi - 769.18353.
  const SoilAtNode<ReeseSandSoil> estimated = reeseSandSoilAt(profile, kEnglish, 120.0);
  EXPECT_EQ(codeValue(estimated.status), 0);
  EXPECT_FALSE(estimated.warning);
  EXPECT_NEAR(estimated.soil.frictionAngle, radians(33.0), 1e-15);
  EXPECT_NEAR(estimated.soil.unitWeight, 0.04, 1e-15);
  expectRelative(estimated.soil.subgradeModulus, 64.74235599756491, 1e-9, "KSAND, submerged");

  const SoilAtNode<ReeseSandSoil> given = reeseSandSoilAt(profile, kEnglish, 360.0);
  EXPECT_EQ(given.soil.subgradeModulus, 100.0);

  const SoilAtNode<ReeseSandSoil> below = reeseSandSoilAt(profile, kEnglish, 500.0);
  EXPECT_EQ(below.status, CompletionCode::FrictionAngleBeyondProfile);
  ASSERT_TRUE(below.warning);
  EXPECT_EQ(below.warning->curveName, "THE INPUT PHI CURVE");
  EXPECT_EQ(below.warning->x, 500.0);
}

TEST(ReeseSandSoilLookup, SiEstimate) {
  // 10 kN/m^3 is submerged (at most 12.225); the English value times 271.44714.
  const SoilProfile profile = buildSoilProfile(twoSands(10.0));
  const SoilAtNode<ReeseSandSoil> node = reeseSandSoilAt(profile, kSi, 120.0);
  EXPECT_EQ(codeValue(node.status), 0);
  expectRelative(node.soil.subgradeModulus, 64.74235599756491 * 271.44714, 1e-9, "SI KSAND");
}

}  // namespace
}  // namespace pilecap
