#include "soil/api_sand.h"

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

void expectRelative(double actual, double expected, double relative, const char* why) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * relative + 1e-300) << why;
}

// Sand below water, English units: phi 36 deg, gamma 0.04 lb/in^3, k 90 lb/in^3.
ApiSandSoil sand36() { return {radians(36.0), 0.04, 90.0, 0.0, 0.0}; }

// C1 = 3.2437406, C2 = 3.5922066, C3 = 61.199826 at 36 deg; zt = (C3 - C2) b / C1.
constexpr double kC1 = 3.243740625508572;
constexpr double kC2 = 3.5922066358733042;
constexpr double kC3 = 61.199825871978675;

ApiSandCurve curveAt(const ApiSandSoil& soil, PyDepths depths, PyLoading loading) {
  const SandSiltResult<ApiSandCurve> result = APISND(soil, depths, loading);
  EXPECT_EQ(codeValue(result.status), 0);
  return result.curve;
}

struct Point {
  double y;
  double p;
  const char* why;
};

TEST(ApiSandCurve, StaticLandmarks) {
  // z = zeq = 60, b = 24, above zt = 426.23: pu = (C1 60 + C2 24) x 0.04 x 60 =
  // (194.62444 + 86.21296) x 2.4 = 674.00975; A = 3 - 0.8 x 60/24 = 1.0; k zeq = 5400;
  // p = 674.00975 tanh(5400 y / 674.00975).
  const ApiSandCurve c = curveAt(sand36(), {60.0, 60.0, 24.0}, kStatic);
  expectRelative(c.coefficients.c1, kC1, kRelative, "C1");
  expectRelative(c.transitionDepth, 426.2310157581603, kRelative, "zt");
  expectRelative(c.wedge, 674.0097522995368, kRelative, "wedge");
  expectRelative(c.flow, 3525.1099702259717, kRelative, "flow");
  expectRelative(c.pu, 674.0097522995368, kRelative, "pu = wedge above zt");
  EXPECT_NEAR(c.a, 1.0, 1e-15);
  EXPECT_DOUBLE_EQ(c.e0(), 5400.0);
  const Point points[] = {
      {0.01, 53.88475713042475, "near the initial slope: 5400 x 0.01 = 54"},
      {0.05, 256.42814797430884, ""},
      {0.1, 448.00979592806516, ""},
      {0.2, 621.4515725678034, ""},
      {0.5, 673.5629742043949, ""},
      {1.0, 674.0096041243623, "close to A pu"},
  };
  for (const Point& point : points) expectRelative(c.p(point.y), point.p, kRelative, point.why);
}

TEST(ApiSandCurve, PrintConstantsAreWhereTanhReachesItsShares) {
  // 1.8317807, 2.6466529 and 4.9516358 are atanh of 0.95, 0.99 and 0.9999 to about 1e-7.
  const ApiSandCurve c = curveAt(sand36(), {60.0, 60.0, 24.0}, kStatic);
  const double yr = c.a * c.pu / c.initialSlope;
  EXPECT_NEAR(c.p(1.8317807 * yr) / (c.a * c.pu), 0.95, 1e-7);
  EXPECT_NEAR(c.p(2.6466529 * yr) / (c.a * c.pu), 0.99, 1e-7);
  EXPECT_NEAR(c.p(4.9516358 * yr) / (c.a * c.pu), 0.9999, 1e-7);
}

TEST(ApiSandCurve, CyclicA) {
  const ApiSandCurve c = curveAt(sand36(), {60.0, 60.0, 24.0}, kCyclic);
  EXPECT_EQ(c.a, 0.9);
  expectRelative(c.p(0.05), 253.47800213604253, kRelative, "0.9 pu tanh(...)");
  expectRelative(c.p(0.5), 606.4436521850947, kRelative, "0.9 pu tanh(...)");
}

TEST(ApiSandCurve, StaticAFallsToItsFloorAtZeqOverB2Point625) {
  struct Case {
    double zeq;
    double a;
  };
  const Case cases[] = {{24.0, 2.2}, {48.0, 1.4}, {63.0, 0.9}, {72.0, 0.9}, {600.0, 0.9}};
  for (const Case& c : cases) {
    EXPECT_NEAR(curveAt(sand36(), {c.zeq, c.zeq, 24.0}, kStatic).a, c.a, 1e-15) << c.zeq;
  }
}

TEST(ApiSandCurve, FlowResistanceBelowTheTransitionDepth) {
  // zeq = 480 > zt: pu = C3 x 24 x 0.04 x 480 = 28200.880.
  const ApiSandCurve c = curveAt(sand36(), {480.0, 480.0, 24.0}, kStatic);
  expectRelative(c.pu, 28200.879761807773, kRelative, "flow");
  expectRelative(c.wedge, 31549.602422497417, kRelative, "wedge, larger");
  EXPECT_NEAR(c.a, 0.9, 1e-15);
}

TEST(ApiSandCurve, NoResistanceAtZeroEquivalentDepth) {
  for (const double zeq : {0.0, 0.5e-10}) {
    const ApiSandCurve c = curveAt(sand36(), {60.0, zeq, 24.0}, kStatic);
    for (const double y : {0.01, 0.4, 2.0}) EXPECT_EQ(c.p(y), 0.0) << zeq;
  }
}

TEST(ApiSandCurve, ZeroFrictionAngleIsRefusedAtEveryNode) {
  ApiSandSoil soil = sand36();
  soil.frictionAngle = 0.0;
  EXPECT_EQ(APISND(soil, {60.0, 60.0, 24.0}, kStatic).status,
            CompletionCode::SandFrictionAngleZero);
  EXPECT_EQ(APISND(soil, {0.5, 0.5, 24.0}, kCyclic).status, CompletionCode::SandFrictionAngleZero);
}

TEST(ApiSandPuSum, TermsAndLayerOneStarts) {
  const ApiSandCurve c = curveAt(sand36(), {60.0, 60.0, 24.0}, kStatic);  // A pu = 674.00975
  expectRelative(apiSandPuSumTerm(c, 12.0, 0.0), 12.0 * 674.0097522995368, kRelative, "node");
  expectRelative(apiSandPuSumTerm(c, 12.0, 5.0), 17.0 * 674.0097522995368, kRelative, "last");
  expectRelative(apiSandBuriedHeadSum(c, 100.0), 50.0 * 674.0097522995368, kRelative, "buried");
  // p(3b/80) = p(0.9) = 674.00902; offset -5e-6: 0.5 x 674.00902 x 5e-6.
  expectRelative(apiSandSurfaceSumStart(c, -5.0e-6), 0.5 * 674.0090166561654 * 5.0e-6, kRelative,
                 "ground at the head");
}

TEST(ApiSandShortcut, SameTypeAboveOrBelowTheTransitionDepth) {
  EXPECT_TRUE(apiSandShortcut(sand36(), 60.0, 24.0, true));
  EXPECT_FALSE(apiSandShortcut(sand36(), 426.0, 24.0, false));
  EXPECT_TRUE(apiSandShortcut(sand36(), 426.5, 24.0, false));
}

TEST(ApiSandEquivalentDepth, StaticStepsThenTheDeepRate) {
  // Rate beyond the steps: 0.88 C3 b gamma z at the node's depth 60 = 3102.0968.
  const double rate = 0.88 * kC3 * 24.0 * 0.04 * 60.0;
  struct Case {
    double target;
    double depth;
    const char* why;
  };
  const Case cases[] = {
      {1000.0, 8.95548086578493, "within step 2"},
      {2.0e5, 152.94044486529853, "within step 18"},
      {2.0e6, 353.99479653484764, "within step 42"},
      {5.0e6, 940.9745247971454, "beyond the steps"},
  };
  for (const Case& c : cases) {
    expectRelative(apiSandEquivalentDepth(sand36(), 24.0, 60.0, kStatic, c.target), c.depth,
                   kDepthRelative, c.why);
  }
  EXPECT_NEAR(rate, 3102.0967737988553, 1e-9);
}

TEST(ApiSandEquivalentDepth, CyclicStepsInClosedForm) {
  // With A = 0.9 the step at z_j = j h adds h x 0.9 gamma (C1 j^2 h^2 + C2 b j h), so
  // sum_i = 0.9 gamma h (C1 h^2 i(i+1)(2i+1)/6 + C2 b h i(i+1)/2), h = zt/50.
  const double zt = (kC3 - kC2) * 24.0 / kC1;
  const double h = zt / 50.0;
  const auto sum = [&](double i) {
    return 0.9 * 0.04 * h *
           (kC1 * h * h * i * (i + 1.0) * (2.0 * i + 1.0) / 6.0 +
            kC2 * 24.0 * h * i * (i + 1.0) / 2.0);
  };
  // sum_10 = 40255.34, sum_11 = 51489.33: 45000 lies in step 11.
  const double within = 11.0 * h - (sum(11) - 45000.0) * h / (sum(11) - sum(10));
  expectRelative(apiSandEquivalentDepth(sand36(), 24.0, 60.0, kCyclic, 45000.0), within,
                 kDepthRelative, "within step 11");
  const double rate = 0.88 * kC3 * 24.0 * 0.04 * 60.0;
  const double beyond = zt + (4.0e6 - sum(50)) / rate;
  expectRelative(apiSandEquivalentDepth(sand36(), 24.0, 60.0, kCyclic, 4.0e6), beyond,
                 kDepthRelative, "beyond the steps");
}

TEST(ApiSandEquivalentDepth, BracketsTheDepthOfTheIntegral) {
  // The resistance grows with depth, so the integral reaches the target between h and
  // h + zt/50 (the sum at each step's lower end runs ahead of it by at most one step).
  const auto resistance = [](double z) {
    return std::max(3.0 - 0.8 * z / 24.0, 0.9) * (kC1 * z + kC2 * 24.0) * 0.04 * z;
  };
  const auto integral = [&](double h) {
    constexpr int kSlices = 20000;  // midpoint rule, far finer than the steps
    double s = 0.0;
    for (int i = 0; i < kSlices; ++i) s += resistance((i + 0.5) * h / kSlices) * h / kSlices;
    return s;
  };
  const double step = (kC3 - kC2) * 24.0 / kC1 / 50.0;
  for (const double target : {5.0e4, 2.0e5, 2.0e6}) {
    const double h = apiSandEquivalentDepth(sand36(), 24.0, 60.0, kStatic, target);
    EXPECT_LT(integral(h), target) << target;
    EXPECT_GT(integral(h + step), target) << target;
  }
}

TEST(ApiSandPrint, DeflectionsFromTheTanhShares) {
  // y_r = A pu / (k zeq) = 674.00975 / 5400 = 0.12481662; y95 = 1.8317807 y_r, y99 =
  // 2.6466529 y_r, y9999 = 4.9516358 y_r.
  const ApiSandCurve c = curveAt(sand36(), {60.0, 60.0, 24.0}, kStatic);
  const PrintDeflections expected = {0.0,
                                     0.022863667701371704,
                                     0.04572733540274341,
                                     0.06859100310411512,
                                     0.09145467080548682,
                                     0.11431833850685852,
                                     0.13718200620823023,
                                     0.16004567390960195,
                                     0.18290934161097364,
                                     0.20577300931234535,
                                     0.22863667701371704,
                                     0.279491474206104,
                                     0.3303462713984909,
                                     0.42624633025550746,
                                     0.522146389112524,
                                     0.6180464479695406,
                                     0.7416557375634486};
  const PrintDeflections y = apiSandPrintDeflections(c);
  for (std::size_t i = 0; i < y.size(); ++i) {
    EXPECT_NEAR(y[i], expected[i], 1e-13) << "point " << i + 1;
  }
}

TEST(ApiSandPrint, DeflectionsOfACurveWithoutSlope) {
  // No initial slope: the list is built on 3b/80 = 0.9 in place of A pu / (k zeq).
  const ApiSandCurve c = curveAt(sand36(), {60.0, 0.0, 24.0}, kStatic);
  const PrintDeflections y = apiSandPrintDeflections(c);
  EXPECT_NEAR(y[10], 1.8317807 * 0.9, 1e-13);
  EXPECT_NEAR(y[16], 1.2 * 4.9516358 * 0.9, 1e-13);
}

TEST(ApiSandPrint, ValueLine) {
  const ApiSandSoil soil = sand36();
  const PyDepths depths{60.0, 60.0, 24.0};
  const ApiSandCurve c = curveAt(soil, depths, kStatic);
  const std::array<double, 8> expected = {
      60.0, 24.0, 36.0, 0.04, 1.0, 90.0, 674.0097522995368, 3525.1099702259717};
  const std::array<double, 8> values = apiSandPrintValues(soil, depths, c);
  for (std::size_t i = 0; i < values.size(); ++i) {
    expectRelative(values[i], expected[i], kRelative, "value line");
  }
}

TEST(ApiSandSoilLookup, ReadsEveryParameterAndEstimatesK) {
  // One API sand from X = 0 to 240: c 1 lb/in^2, phi 30 to 36 deg, k 0, e50 0.01.
  SoilLayer layer;
  layer.soilType = soil_type::kApiSand;
  layer.topX = 0.0;
  layer.bottomX = 240.0;
  layer.top = {0.04, 1.0, 30.0, 0.0, 0.0, 0.01};
  layer.bottom = {0.04, 3.0, 36.0, 0.0, 0.0, 0.01};
  const SoilProfile profile = buildSoilProfile({layer});
  const SoilAtNode<ApiSandSoil> node = apiSandSoilAt(profile, kEnglish, 120.0);
  EXPECT_EQ(codeValue(node.status), 0);
  EXPECT_NEAR(node.soil.frictionAngle, radians(33.0), 1e-15);
  EXPECT_NEAR(node.soil.unitWeight, 0.04, 1e-15);
  EXPECT_NEAR(node.soil.cohesion, 2.0, 1e-14);
  EXPECT_NEAR(node.soil.e50, 0.01, 1e-15);
  // KSAND, submerged, at 32.999972 deg (see the Reese sand lookup).
  expectRelative(node.soil.subgradeModulus, 64.74235599756491, 1e-9, "KSAND");
  const SoilAtNode<ApiSandSoil> below = apiSandSoilAt(profile, kEnglish, 300.0);
  EXPECT_EQ(below.status, CompletionCode::FrictionAngleBeyondProfile);
  ASSERT_TRUE(below.warning);
  EXPECT_EQ(below.warning->curveName, "THE INPUT PHI CURVE");
}

}  // namespace
}  // namespace pilecap
