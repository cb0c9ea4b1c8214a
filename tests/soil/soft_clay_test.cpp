#include "soil/soft_clay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

// Expected values are the published formulas evaluated by hand to 15 significant digits;
// each is a few operations, so 1e-12 relative covers the rounding of either side.
constexpr double kRelative = 1e-12;

void expectClose(double actual, double expected, const char* why) {
  EXPECT_NEAR(actual, expected, kRelative * std::max(1.0, std::fabs(expected))) << why;
}

const UnitSystem kEnglish{1, 0};
const UnitSystem kSi{2, 0};
const PyLoading kStatic{};
PyLoading cyclic(double cycles = 1.0) { return {true, cycles}; }

PyDepths at(double z, double zeq, double b) { return {z, zeq, b}; }

// An English soft clay: c = 5 lb/in^2, gamma' = 0.03 lb/in^3, e50 = 0.01, in a 24 in pile.
SoftClaySoil englishClay(double j = kMatlockJ) { return {5.0, 0.03, 0.01, j, 0.0}; }

// At z = zeq = 60 in: y50 = 2.5 x 0.01 x 24 = 0.6 in; N = 3 + 0.03 x 60 / 5 + 0.5 x 60 / 24
// = 4.61; pu = 4.61 x 5 x 24 = 553.2 lb/in; xr = 6 x 5 x 24 / (0.03 x 24 + 0.5 x 5) = 720 /
// 3.22 = 223.602484472050 in.
TEST(SoftClay, StaticMatlockLandmarks) {
  const SoftClayCurve curve = SOFTCL(englishClay(), at(60.0, 60.0, 24.0), kStatic);
  expectClose(curve.y50, 0.6, "y50 = 2.5 e50 b");
  expectClose(curve.pu, 553.2, "pu = N c b");
  expectClose(curve.xr, 223.602484472050, "xr = 6cb / (gamma b + J c)");
  struct Case {
    double y;
    double p;
    const char* why;
  };
  const Case cases[] = {
      {0.0, 0.0, "no deflection"},       {0.075, 138.3, "y50 / 8: 0.5 pu (1/8)^(1/3) = pu / 4"},
      {0.6, 276.6, "y50: pu / 2"},       {4.8, 553.2, "8 y50: the curve reaches pu"},
      {10.0, 553.2, "beyond 8 y50: pu"},
  };
  for (const Case& c : cases) expectClose(curve.p(c.y), c.p, c.why);
  // 0.5 pu (y50 / 1e-14)^(2/3) / y50.
  EXPECT_NEAR(curve.e0(), 706537296666.855, 1e-12 * 706537296666.855);
  expectClose(curve.e0() * kTinyDeflection, curve.p(kTinyDeflection), "E0 is the tiny secant");
}

TEST(SoftClay, PuReachesItselfExactlyAtEightY50) {
  const SoftClayCurve curve = SOFTCL(englishClay(), at(60.0, 60.0, 24.0), kStatic);
  EXPECT_EQ(curve.p(8.0 * curve.y50), curve.pu);
}

// Cyclic, zeq = 60 below xr = 223.602484472050: the static curve up to 3 y50 = 1.8 in, then
// from 0.72 pu = 398.304 down to 0.72 pu zeq / xr = 398.304 x 60 x 3.22 / 720 = 106.87824 at
// 15 y50 = 9 in.
TEST(SoftClay, CyclicAboveTheCriticalDepthDegradesToItsResidual) {
  const SoftClayCurve curve = SOFTCL(englishClay(), at(60.0, 60.0, 24.0), cyclic(10.0));
  struct Case {
    double y;
    double p;
    const char* why;
  };
  const Case cases[] = {
      {0.6, 276.6, "y50, as static"},
      {1.8, 398.926231147029, "3 y50: 0.5 pu 3^(1/3), as static"},
      {1.8000001, 398.304 - (398.304 - 106.87824) * 0.0000001 / 7.2, "just past 3 y50"},
      {5.4, 252.59112, "9 y50: halfway down"},
      {9.0, 106.87824, "15 y50: the residual"},
      {40.0, 106.87824, "beyond 15 y50"},
  };
  for (const Case& c : cases) expectClose(curve.p(c.y), c.p, c.why);
}

// z = zeq = 240 in > xr: N = 3 + 1.44 + 5 = 9.44, held at 9: pu = 1080, 0.72 pu = 777.6.
TEST(SoftClay, CyclicBelowTheCriticalDepthStaysAtSeventyTwoPercent) {
  const SoftClayCurve curve = SOFTCL(englishClay(), at(240.0, 240.0, 24.0), cyclic(10.0));
  expectClose(curve.pu, 1080.0, "N held at 9");
  for (const double y : {1.81, 5.4, 9.0, 40.0, 1000.0}) {
    expectClose(curve.p(y), 777.6, "beyond 3 y50");
  }
}

// SOFTJ with J = 0.25 in a lower layer, z = 60, zeq = 96: the unit weight term takes z and
// the J term zeq: N = 3 + 0.03 x 60 / 5 + 0.25 x 96 / 24 = 4.36, pu = 523.2; xr = 720 /
// (0.72 + 1.25) = 365.482233502538. SOFTCL ignores a J handed to it.
TEST(SoftClay, UserJFactorAndTheTwoDepths) {
  const SoftClayCurve j = SOFTJ(englishClay(0.25), at(60.0, 96.0, 24.0), kStatic);
  expectClose(j.pu, 523.2, "SOFTJ pu");
  expectClose(j.xr, 365.482233502538, "SOFTJ xr");
  const SoftClayCurve matlock = SOFTCL(englishClay(0.25), at(60.0, 96.0, 24.0), kStatic);
  expectClose(matlock.pu, (3.0 + 0.36 + 2.0) * 120.0, "SOFTCL keeps J = 0.5");
}

// MSOFTK with k = 30 lb/in^3 at zeq = 60: initial line 1800 y; Matlock 276.6 (y / 0.6)^(1/3).
TEST(SoftClay, InitialLineGovernsUpToItsIntersection) {
  SoftClaySoil soil = englishClay();
  soil.k = 30.0;
  const SoftClayCurve curve = MSOFTK(soil, at(60.0, 60.0, 24.0), kStatic);
  expectClose(curve.p(0.01), 18.0, "1800 x 0.01 below Matlock's 70.65");
  expectClose(curve.p(1.0), 327.945562673984, "Matlock below the line's 1800");
  expectClose(curve.p(10.0), 553.2, "pu");
  expectClose(curve.e0(), 1800.0, "E0 = k zeq");
  const SoftClayCurve cyclicCurve = MSOFTK(soil, at(60.0, 60.0, 24.0), cyclic(5.0));
  expectClose(cyclicCurve.p(0.01), 18.0, "the line bounds the cyclic curve too");
}

// SI: c = 30 kPa, gamma' = 8 kN/m^3, e50 = 0.01, b = 0.6 m, z = 3 m: N = 3 + 0.8 + 2.5 = 6.3,
// pu = 6.3 x 30 x 0.6 = 113.4 kN/m, y50 = 0.015 m.
TEST(SoftClay, SiUnitsGiveTheSameDimensionlessCurve) {
  const SoftClayCurve curve = SOFTCL({30.0, 8.0, 0.01, 0.5, 0.0}, at(3.0, 3.0, 0.6), kStatic);
  expectClose(curve.pu, 113.4, "pu");
  expectClose(curve.y50, 0.015, "y50");
  expectClose(curve.p(0.015), 56.7, "p(y50)");
  expectClose(curve.p(0.12), 113.4, "p(8 y50)");
}

TEST(SoftClay, NoCohesionResistsNothing) {
  const SoftClayCurve curve = SOFTCL({0.0, 0.03, 0.02, 0.5, 0.0}, at(60.0, 60.0, 24.0), kStatic);
  EXPECT_EQ(curve.pu, 0.0);
  EXPECT_EQ(curve.p(1.0), 0.0);
  EXPECT_EQ(curve.e0(), 0.0);
  EXPECT_EQ(curve.xr, 24.0) << "a zero critical depth is replaced by the diameter";
}

// A zero y50 makes the curve rigid-plastic at its plateau, with the tiny secant as E0.
TEST(SoftClay, ZeroY50IsRigidPlastic) {
  const SoftClayCurve noWidth = SOFTCL(englishClay(), at(60.0, 60.0, 0.0), kStatic);
  EXPECT_EQ(noWidth.pu, 0.0);
  EXPECT_EQ(noWidth.p(1.0), 0.0);
  EXPECT_EQ(noWidth.e0(), 0.0);
  SoftClayCurve curve;
  curve.pu = 100.0;
  curve.xr = 200.0;
  curve.zeq = 50.0;
  EXPECT_EQ(curve.p(0.0), 0.0);
  expectClose(curve.p(1.0e-3), 100.0, "static plateau");
  expectClose(curve.e0(), 100.0 / kTinyDeflection, "secant at the tiny deflection");
  curve.cyclic = true;
  expectClose(curve.p(1.0e-3), 0.72 * 100.0 * 50.0 / 200.0, "cyclic residual");
}

TEST(SoftClay, PuSumTerm) {
  expectClose(softClayPuSumTerm(12.0, 553.2, kStatic), 6638.4, "12 x 553.2");
  expectClose(softClayPuSumTerm(12.0, 553.2, cyclic(3.0)), 4779.648, "12 x 0.72 x 553.2");
}

// 6cb / (gamma b + Jc) = 223.602484472050 for the English clay in a 24 in pile.
TEST(SoftClay, ActualDepthShortcut) {
  const SoftClaySoil soil = englishClay();
  EXPECT_FALSE(softClayUsesActualDepth(false, soil, at(223.0, 0.0, 24.0)));
  EXPECT_TRUE(softClayUsesActualDepth(false, soil, at(224.0, 0.0, 24.0)));
  EXPECT_TRUE(softClayUsesActualDepth(true, soil, at(10.0, 0.0, 24.0)));
  EXPECT_TRUE(softClayUsesActualDepth(false, {0.0, 0.03, 0.02, 0.5, 0.0}, at(1.0, 0.0, 24.0)))
      << "no cohesion: a zero critical depth";
}

// The integral of pu from the ground line to h, pu of a layer-1 node at depth z (zeq = z),
// by the midpoint rule: exact on the linear part, so only the interval holding the kink at
// xr and rounding remain; 1e-9 relative.
double integratedPu(const std::function<double(double)>& pu, double h) {
  constexpr int kIntervals = 200000;
  const double dz = h / kIntervals;
  double sum = 0.0;
  for (int i = 0; i < kIntervals; ++i) sum += pu((i + 0.5) * dz) * dz;
  return sum;
}
constexpr double kIntegralRelative = 1e-9;

// A = 0.25 x 5 + 0.5 x 0.03 x 24 = 1.61, B = 360, xr = 223.602484472050, S = (A xr + B) xr
// = 720 xr = 160993.788819876. Y = 50000: h = (sqrt(360^2 + 4 x 1.61 x 50000) - 360) / 3.22
// = 96.898107036167; Y = 200000: h = xr + (Y - S) / 1080 = 259.719346675868.
TEST(SoftClayEquivalentDepth, ClosedFormMatchesTheIntegralOfPu) {
  const SoftClaySoil soil = englishClay();
  const auto pu = [&](double z) { return SOFTCL(soil, at(z, z, 24.0), kStatic).pu; };
  struct Case {
    double target;
    double h;
    const char* why;
  };
  const Case cases[] = {
      {50000.0, 96.898107036167, "above xr"},
      {200000.0, 259.719346675868, "below xr"},
  };
  for (const Case& c : cases) {
    const double h = softClayEquivalentDepth(c.target, soil, 24.0, kStatic);
    EXPECT_NEAR(h, c.h, 1e-12 * c.h) << c.why;
    EXPECT_NEAR(integratedPu(pu, h), c.target, kIntegralRelative * c.target) << c.why;
  }
  EXPECT_EQ(softClayEquivalentDepth(0.0, soil, 24.0, kStatic), 0.0);
}

// Cyclic layers above sum 0.72 pu, so the layer's own 0.72 pu must reach the target: the
// same depth as a static target of Y / 0.72, on both sides of xr.
TEST(SoftClayEquivalentDepth, CyclicMatchesSeventyTwoPercentOfTheIntegral) {
  const SoftClaySoil soil = englishClay(0.4);
  const auto pu = [&](double z) { return SOFTJ(soil, at(z, z, 24.0), kStatic).pu; };
  for (const double target : {20000.0, 36000.0, 150000.0}) {
    const double h = softClayEquivalentDepth(target, soil, 24.0, cyclic(10.0));
    EXPECT_NEAR(0.72 * integratedPu(pu, h), target, kIntegralRelative * target) << target;
  }
}

// Where the target crosses 0.72 S the depth passes through xr without a jump.
TEST(SoftClayEquivalentDepth, CyclicDepthIsContinuousAtTheCriticalDepth) {
  const SoftClaySoil soil = englishClay();
  const double xr = 223.602484472050;
  const double crossing = 0.72 * 160993.788819876;
  const double below = softClayEquivalentDepth(crossing * (1.0 - 1e-9), soil, 24.0, cyclic(2.0));
  const double above = softClayEquivalentDepth(crossing * (1.0 + 1e-9), soil, 24.0, cyclic(2.0));
  // dh/dY is at most 1 / (0.72 x 360) below xr, so 1e-9 of the target moves h by < 1e-6.
  EXPECT_NEAR(below, xr, 1e-5);
  EXPECT_NEAR(above, xr, 1e-5);
}

// With no unit weight and J = 0, pu = 3cb at every depth: h = Y / 360.
TEST(SoftClayEquivalentDepth, ConstantResistance) {
  const SoftClaySoil soil{5.0, 0.0, 0.01, 0.0, 0.0};
  expectClose(softClayEquivalentDepth(36000.0, soil, 24.0, kStatic), 100.0, "36000 / 360");
  EXPECT_EQ(softClayEquivalentDepth(36000.0, {0.0, 0.03, 0.01, 0.5, 0.0}, 24.0, kStatic), 0.0)
      << "no cohesion";
}

TEST(SoftClay, DefaultPrintDeflectionsScaleEightY50) {
  const SoftClayCurve curve = SOFTCL(englishClay(), at(60.0, 60.0, 24.0), kStatic);
  const PrintDeflections expected = {0.0,  0.0012, 0.012, 0.036, 0.096, 0.192, 0.288, 0.48, 0.72,
                                     1.08, 1.44,   1.92,  2.4,   3.12,  3.84,  4.8,   5.76};
  const PrintDeflections actual = softClayPrintDeflections(curve);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expectClose(actual[i], expected[i], "4.8 x fraction");
  }
}

TEST(SoftClay, PrintValuesAndNames) {
  const SoftClaySoil soil = englishClay(0.25);
  const PyDepths depths = at(60.0, 96.0, 24.0);
  EXPECT_EQ(softClayPrintValues(soil_type::kSoftClay, soil, depths),
            (std::vector<double>{60.0, 24.0, 5.0, 0.03, 0.01}));
  EXPECT_EQ(softClayPrintValues(soil_type::kSoftClayJ, soil, depths),
            (std::vector<double>{60.0, 24.0, 5.0, 0.03, 0.01, 0.25}));
  EXPECT_EQ(softClayPrintNames(soil_type::kModifiedSoftClay),
            (std::vector<std::string_view>{"DEPTH BELOW GS", "DIAM", "C", "GAMMA", "E50", "J"}));
  EXPECT_EQ(softClayPrintNames(soil_type::kSoftClay).size(), 5u);
}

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

// A soft clay from X = 0 to 120 in with e50, J and k left to estimate at its top.
SoilProfile englishProfile(int type) {
  return buildSoilProfile({layer(type, 0.0, 120.0, {0.03, 2.0, 0.0, 0.0, 0.0, 0.0, 0.25},
                                 {0.04, 6.0, 0.0, 0.0, 0.0, 0.01, 0.5})});
}

TEST(SoftClaySoilAt, LooksUpAndEstimates) {
  struct Case {
    int type;
    double x;
    PyLoading loading;
    SoftClaySoil expected;
    const char* why;
  };
  const Case cases[] = {
      // c = 2 < 3.47222 gives e50 = 0.02; unit weight at the surface: its first value.
      {1, 0.0, kStatic, {2.0, 0.03, 0.02, 0.5, 0.0}, "surface: e50 estimated, J = 0.5"},
      {13, 0.0, kStatic, {2.0, 0.03, 0.02, 0.25, 0.0}, "SOFTJ reads J"},
      {14, 0.0, kStatic, {2.0, 0.03, 0.02, 0.25, 250.0}, "k = KCLAY(2) static"},
      {14, 0.0, cyclic(), {2.0, 0.03, 0.02, 0.25, 100.0}, "k = KCLAY(2) cyclic"},
      // Halfway: c = 4, average unit weight (0.03 + 0.035) / 2, e50 0.005 given, J 0.375.
      {14, 60.0, kStatic, {4.0, 0.0325, 0.005, 0.375, 250.0}, "interpolated"},
  };
  for (const Case& c : cases) {
    const SoilAtNode<SoftClaySoil> found =
        softClaySoilAt(englishProfile(c.type), kEnglish, c.x, c.type, c.loading);
    EXPECT_EQ(codeValue(found.status), 0) << c.why;
    EXPECT_FALSE(found.warning) << c.why;
    expectClose(found.soil.c, c.expected.c, c.why);
    expectClose(found.soil.gamma, c.expected.gamma, c.why);
    expectClose(found.soil.e50, c.expected.e50, c.why);
    expectClose(found.soil.j, c.expected.j, c.why);
    expectClose(found.soil.k, c.expected.k, c.why);
  }
}

// SI: c = 20 kPa below 23.94013 kPa gives e50 = 0.02, k = 67861.78 kN/m^3 (static).
TEST(SoftClaySoilAt, EstimatesInSiUnits) {
  const SoilProfile profile = buildSoilProfile(
      {layer(14, 0.0, 10.0, {8.0, 20.0, 0.0, 0.0, 0.0, 0.0, 0.5}, {8.0, 20.0, 0.0, 0.0, 0.0})});
  const SoilAtNode<SoftClaySoil> found = softClaySoilAt(profile, kSi, 2.0, 14, kStatic);
  EXPECT_EQ(found.soil.e50, 0.02);
  EXPECT_EQ(found.soil.k, 67861.78);
}

TEST(SoftClaySoilAt, DepthBelowTheProfileReturnsTheStrengthStatus) {
  const SoilAtNode<SoftClaySoil> found =
      softClaySoilAt(englishProfile(1), kEnglish, 130.0, 1, kStatic);
  EXPECT_EQ(found.status, CompletionCode::StrengthBeyondProfile);
  ASSERT_TRUE(found.warning);
  EXPECT_EQ(found.warning->curveName, "THE INPUT STRENGTH CURVE");
  EXPECT_EQ(found.warning->x, 130.0);
}

}  // namespace
}  // namespace pilecap
