#include "soil/silt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

const UnitSystem kEnglish{1, 0};
constexpr PyLoading kStatic{};
constexpr PyLoading kCyclic{true, 100.0};

double radians(double degrees) { return degrees * kPyPi / 180.0; }

// Expected values are the published formulas evaluated independently in double precision
// (hand calculations in the comments give their leading digits): 1e-12 relative.
constexpr double kRelative = 1e-12;
// The equivalent depths sum 50 terms and interpolate: 1e-10 relative.
constexpr double kDepthRelative = 1e-10;
// Print deflections: sums of a few terms, absolute in inches.
constexpr double kDeflection = 1e-12;

void expectRelative(double actual, double expected, double relative, const char* why) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * relative + 1e-300) << why;
}

// Silt below water, English units: phi 30 deg, gamma 0.04 lb/in^3, c 5 lb/in^2,
// e50 0.01, k 200 lb/in^3.
SiltSoil silt(double k = 200.0) { return {radians(30.0), 0.04, 5.0, 0.01, k}; }

SiltCurve curveAt(const SiltSoil& soil, PyDepths depths, PyLoading loading) {
  const SandSiltResult<SiltCurve> result = SILTPY(soil, depths, loading, depths.b, false);
  EXPECT_EQ(codeValue(result.status), 0);
  return result.curve;
}

struct Point {
  double y;
  double p;
  const char* why;
};

TEST(SiltCurve, StaticLandmarks) {
  // z = zeq = 60, b = 24: sand part ps = pst = 428.88440 (< psd = 1655.6897); clay part
  // pc = (3 + 0.04 x 60/5 + 0.5 x 60/24) x 5 x 24 = 4.73 x 120 = 567.6; A = 1.23, B = 0.86;
  // pu = A ps = 527.52781, pm = 1.5 ps + pc = 1210.9266 > pu, so m = (pu - pm)/0.5 =
  // -1366.7976 and n = pm/(|m| ym) = 2.2148975; C = pm/ym^(1/n) = 1831.3992;
  // yk = (C/12000)^(n/(n - 1)) = 0.032479727.
  const SiltCurve c = curveAt(silt(), {60.0, 60.0, 24.0}, kStatic);
  expectRelative(c.ps, 428.8843967225816, kRelative, "ps");
  expectRelative(c.psd, 1655.689699078881, kRelative, "psd");
  expectRelative(c.pc, 567.6, kRelative, "pc");
  expectRelative(c.pu, 527.5278079687754, kRelative, "pu");
  expectRelative(c.pm, 1210.9265950838724, kRelative, "pm");
  expectRelative(c.shape.m, -1366.797574230194, kRelative, "m");
  expectRelative(c.shape.n, 2.2148974689355314, kRelative, "n");
  expectRelative(c.shape.yk, 0.03247972737853241, kRelative, "yk");
  EXPECT_DOUBLE_EQ(c.e0(), 12000.0);
  const Point points[] = {
      {0.005, 60.0, "initial line 200 x 60 x 0.005"},
      {0.02, 240.0, "initial line"},
      {0.1, 647.5821288994543, "parabola C 0.1^(1/n)"},
      {0.4, 1210.9265950838724, "ym: pm"},
      {0.6, 937.5670802378336, "falling line pm + 0.2 m"},
      {0.9, 527.5278079687754, "yu: pu"},
      {1.2, 527.5278079687754, "plateau"},
  };
  for (const Point& point : points) expectRelative(c.p(point.y), point.p, kRelative, point.why);
}

TEST(SiltCurve, CyclicLandmarks) {
  // A = 0.98, B = 0.77: pu = 420.30671, pm unchanged, n = 1.9145208, yk = 0.022382432.
  const SiltCurve c = curveAt(silt(), {60.0, 60.0, 24.0}, kCyclic);
  EXPECT_NEAR(c.coefficients.a, 0.98, 1e-15);
  EXPECT_NEAR(c.coefficients.b, 0.77, 1e-15);
  expectRelative(c.pu, 420.3067087881299, kRelative, "pu");
  expectRelative(c.shape.n, 1.9145208337052066, kRelative, "n");
  const Point points[] = {
      {0.02, 240.0, "initial line"},
      {0.1, 587.0126917711037, "parabola"},
      {0.6, 894.6786405655755, "falling line"},
      {1.0, 420.3067087881299, "plateau"},
  };
  for (const Point& point : points) expectRelative(c.p(point.y), point.p, kRelative, point.why);
}

TEST(SiltCurve, DeepClayPartCappedAtNineCb) {
  // z = zeq = 600: 3 + 4.8 + 12.5 > 9, pc = 9 x 5 x 24 = 1080; flow governs the sand part.
  const SiltCurve c = curveAt(silt(), {600.0, 600.0, 24.0}, kStatic);
  expectRelative(c.pc, 1080.0, kRelative, "pc");
  expectRelative(c.ps, 16556.896990788813, kRelative, "ps = psd");
  expectRelative(c.pu, 0.88 * 16556.896990788813, kRelative, "pu");
  expectRelative(c.pm, 1.5 * 16556.896990788813 + 1080.0, kRelative, "pm");
}

TEST(SiltCurve, NoCohesionNoClayPart) {
  SiltSoil soil = silt();
  soil.cohesion = 0.0;
  const SiltCurve c = curveAt(soil, {60.0, 60.0, 24.0}, kStatic);
  EXPECT_EQ(c.pc, 0.0);
  expectRelative(c.pm, 1.5 * 428.8843967225816, kRelative, "pm = 1.5 ps");
}

TEST(SiltCurve, FrictionAngleStatuses) {
  SiltSoil soil = silt();
  soil.frictionAngle = 0.0;
  EXPECT_EQ(SILTPY(soil, {60.0, 60.0, 24.0}, kStatic, 24.0, false).status,
            CompletionCode::SiltFrictionAngleZero);
  EXPECT_EQ(SILTPY(soil, {60.0, 60.0, 24.0}, kStatic, 24.0, true).status,
            CompletionCode::SiltSlopeAboveFrictionAngle);
  soil.frictionAngle = 1.0e-6;
  EXPECT_EQ(SILTPY(soil, {60.0, 60.0, 24.0}, kStatic, 24.0, false).status,
            CompletionCode::SiltSlopeAboveFrictionAngle);
}

TEST(SiltPuSum, TrapezoidOfAPsAndTheTail) {
  const SiltCurve c = curveAt(silt(), {60.0, 60.0, 24.0}, kStatic);  // A ps = 527.52781
  const double pu = 527.5278079687754;
  expectRelative(siltPuSumTerm(c, 500.0, 12.0, 0.0), (500.0 + pu) / 2.0 * 12.0, kRelative, "node");
  expectRelative(siltPuSumTerm(c, 500.0, 12.0, 5.0), (500.0 + pu) * 6.0 + 5.0 * pu, kRelative,
                 "last node");
  // (3 c b + A ps)/2 x thickness = (360 + 527.52781)/2 x 100.
  expectRelative(siltBuriedHeadSum(c, 100.0), (360.0 + pu) * 50.0, kRelative, "buried head");
}

TEST(SiltEquivalentDepth, FiftyStepsThenTheDeepRate) {
  // API coefficients at 30 deg: C1 = 1.9116928, C2 = 2.6666551, C3 = 28.744778;
  // zt = (C3 - C2) 24 / C1 = 327.39306. Each step adds zt/50 x (c (3b + 0.5 z) + gamma b z +
  // A gamma z (C1 z + C2 b)); the 50 static steps sum 1252142.99; the rate beyond is
  // 0.88 C3 b gamma z + 9 c b at z = 60: 1457.0153 + 1080 = 2537.0153.
  struct Case {
    PyLoading loading;
    double target;
    double depth;
    const char* why;
  };
  const Case cases[] = {
      {kStatic, 2.0e4, 32.86427748281679, "within step 6"},
      {kStatic, 4.0e5, 202.42003110700654, "within step 31"},
      {kStatic, 3.0e6, 327.39306273193876 + (3.0e6 - 1252142.990720353) / 2537.0153219705044,
       "beyond the steps"},
      {kCyclic, 2.0e4, 36.85610598381879, "cyclic A, within step 6"},
      {kCyclic, 4.0e5, 204.23995711017466, "cyclic A, within step 32"},
      {kCyclic, 3.0e6, 1019.5228142878657, "cyclic A, beyond the steps"},
  };
  for (const Case& c : cases) {
    expectRelative(siltEquivalentDepth(silt(), 24.0, 60.0, c.loading, c.target), c.depth,
                   kDepthRelative, c.why);
  }
}

void expectList(const PrintDeflections& actual, const PrintDeflections& expected) {
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], kDeflection) << "point " << i + 1;
  }
}

TEST(SiltPrint, InitialLineMeetsTheParabolaEarly) {
  // k = 200: yk = 0.032480 <= 0.75 ym: 0, yk/2, yk, tenths of d = ym - yk, then the tail.
  expectList(siltPrintDeflections(curveAt(silt(200.0), {60.0, 60.0, 24.0}, kStatic)),
             {0, 0.016239863689266203, 0.03247972737853241, 0.06923175464067917,
              0.10598378190282592, 0.14273580916497272, 0.17948783642711946, 0.21623986368926623,
              0.252991890951413, 0.28974391821355977, 0.3264959454757065, 0.36324797273785325, 0.4,
              1.7 / 3.0, 2.2 / 3.0, 0.9, 1.08});
}

TEST(SiltPrint, InitialLineMeetsTheParabolaLate) {
  // k = 55: yk = 0.34180 > 0.75 ym: sixths of yk, then sixths of d.
  expectList(siltPrintDeflections(curveAt(silt(55.0), {60.0, 60.0, 24.0}, kStatic)),
             {0, 0.05696681625897753, 0.11393363251795506, 0.17090044877693258, 0.22786726503591012,
              0.28483408129488763, 0.34180089755386517, 0.3515007479615543, 0.36120059836924345,
              0.3709004487769326, 0.38060029918462174, 0.39030014959231085, 0.4, 1.7 / 3.0,
              2.2 / 3.0, 0.9, 1.08});
}

TEST(SiltPrint, InitialLineMeetsTheStraightSegment) {
  // k = 20: k zeq = 1200 meets pm + m (y - ym) at y_i = (pm - m ym)/(1200 - m) = 0.68476.
  expectList(siltPrintDeflections(curveAt(silt(20.0), {60.0, 60.0, 24.0}, kStatic)),
             {0, 0.08559525897280212, 0.17119051794560425, 0.25678577691840637, 0.3423810358912085,
              0.4279762948640106, 0.5135715538368127, 0.5991668128096148, 0.684762071782417,
              0.7206350598186808, 0.7565080478549446, 0.7923810358912085, 0.8282540239274724,
              0.8641270119637362, 0.9, 0.99, 1.08});
}

TEST(SiltPrint, InitialLineMeetsThePlateau) {
  // k = 5: k zeq = 300 passes yu below the curve; y_p = pu / 300 = 1.7584260.
  expectList(siltPrintDeflections(curveAt(silt(5.0), {60.0, 60.0, 24.0}, kStatic)),
             {0, 0.14653550221354872, 0.29307100442709744, 0.4396065066406461, 0.5861420088541949,
              0.7326775110677436, 0.8792130132812922, 1.025748515494841, 1.1722840177083897,
              1.3188195199219386, 1.4653550221354872, 1.611890524349036, 1.7584260265625844,
              1.8463473278907139, 1.9342686292188433, 2.022189930546972, 2.1101112318751016});
}

TEST(SiltPrint, NoInitialSlopeFallsBackToTheParabolaList) {
  // zeq = 0: k zeq = 0 meets nothing; yk = 2b = 48 > 0.75 ym, d = 0.4 - 48.
  const double d = 0.4 - 48.0;
  expectList(siltPrintDeflections(curveAt(silt(), {60.0, 0.0, 24.0}, kStatic)),
             {0, 8.0, 16.0, 24.0, 32.0, 40.0, 48.0, 48.0 + d / 6.0, 48.0 + 2.0 * d / 6.0,
              48.0 + 3.0 * d / 6.0, 48.0 + 4.0 * d / 6.0, 48.0 + 5.0 * d / 6.0, 0.4, 1.7 / 3.0,
              2.2 / 3.0, 0.9, 1.08});
}

TEST(SiltPrint, ValueLine) {
  const SiltSoil soil = silt();
  const PyDepths depths{60.0, 60.0, 24.0};
  const SiltCurve c = curveAt(soil, depths, kStatic);
  const std::array<double, 8> expected = {60.0, 24.0, 30.0,  0.04,
                                          1.23, 0.86, 567.6, 428.8843967225816};
  const std::array<double, 8> values = siltPrintValues(soil, depths, c);
  for (std::size_t i = 0; i < values.size(); ++i) {
    expectRelative(values[i], expected[i], kRelative, "value line");
  }
}

// A silt from X = 0 to 240 with e50 and k left at zero (c 5 to 7 lb/in^2, phi 30 deg) over
// one from 240 to 480 with e50 0.007 and k 300; gamma 0.04 lb/in^3 (submerged).
std::vector<SoilLayer> twoSilts() {
  SoilLayer upper;
  upper.soilType = soil_type::kSilt;
  upper.topX = 0.0;
  upper.bottomX = 240.0;
  upper.top = {0.04, 5.0, 30.0, 0.0, 0.0, 0.0};
  upper.bottom = {0.04, 7.0, 30.0, 0.0, 0.0, 0.0};
  SoilLayer lower = upper;
  lower.topX = 240.0;
  lower.bottomX = 480.0;
  lower.top = {0.04, 7.0, 30.0, 300.0, 0.0, 0.007};
  lower.bottom = lower.top;
  return {upper, lower};
}

TEST(SiltSoilLookup, EstimatesByLoadingAndGivenValues) {
  const SoilProfile profile = buildSoilProfile(twoSilts());
  // x = 120: c = 6 lb/in^2; e50 = E50SFT(6) = 0.01 (3.47222 <= c < 6.94444); k = KCLAY
  // class 1 (250 static, 100 cyclic) + 20 (submerged, phi 29.99997 deg <= 30).
  const SoilAtNode<SiltSoil> fixed = siltSoilAt(profile, kEnglish, 120.0, kStatic);
  EXPECT_EQ(codeValue(fixed.status), 0);
  EXPECT_NEAR(fixed.soil.cohesion, 6.0, 1e-14);
  EXPECT_NEAR(fixed.soil.frictionAngle, radians(30.0), 1e-15);
  EXPECT_EQ(fixed.soil.e50, 0.01);
  EXPECT_EQ(fixed.soil.subgradeModulus, 270.0);
  const SoilAtNode<SiltSoil> cyclic = siltSoilAt(profile, kEnglish, 120.0, kCyclic);
  EXPECT_EQ(cyclic.soil.subgradeModulus, 120.0);
  const SoilAtNode<SiltSoil> given = siltSoilAt(profile, kEnglish, 360.0, kCyclic);
  EXPECT_EQ(given.soil.e50, 0.007);
  EXPECT_EQ(given.soil.subgradeModulus, 300.0);
  const SoilAtNode<SiltSoil> below = siltSoilAt(profile, kEnglish, 500.0, kStatic);
  EXPECT_EQ(below.status, CompletionCode::FrictionAngleBeyondProfile);
  EXPECT_TRUE(below.warning);
}

}  // namespace
}  // namespace pilecap
