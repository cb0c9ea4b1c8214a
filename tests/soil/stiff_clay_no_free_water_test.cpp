#include "soil/stiff_clay_no_free_water.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace pilecap {
namespace {

// Expected values are the published formulas evaluated by hand to 15 significant digits;
// each is a few operations, so 1e-12 relative covers the rounding of either side.
constexpr double kRelative = 1e-12;

void expectClose(double actual, double expected, const char* why) {
  EXPECT_NEAR(actual, expected, kRelative * std::max(1.0, std::fabs(expected))) << why;
}

const PyLoading kStatic{};
PyLoading cyclic(double cycles) { return {true, cycles}; }

// c = 20 lb/in^2, ca = 15, gamma' = 0.035 lb/in^3, e50 = 0.005, k = 100 lb/in^3.
const StiffClaySoil kSoil{20.0, 15.0, 0.035, 0.005, 100.0};

// A 24 in pile in a lower layer at z = 36, zeq = 48: pu = min((0.035 x 36 + 3 x 15) x 24 +
// 0.5 x 15 x 48, 9 x 20 x 24) = min(1470.24, 4320) = 1470.24 lb/in; y50 = 2.5 x 0.005 x 24 =
// 0.3 in.
const PyDepths kLowerNode{36.0, 48.0, 24.0};

TEST(StiffClayNoWater, StaticLandmarks) {
  const StiffClayNoWaterCurve curve = STFCNW(kSoil, kLowerNode, kStatic);
  expectClose(curve.pu, 1470.24, "pu");
  expectClose(curve.y50, 0.3, "y50");
  expectClose(curve.yu, 4.8, "16 y50");
  struct Case {
    double y;
    double p;
    const char* why;
  };
  const Case cases[] = {
      {0.0, 0.0, "no deflection"},  {0.01875, 367.56, "y50 / 16: 0.5 pu (1/16)^0.25 = pu / 4"},
      {0.3, 735.12, "y50: pu / 2"}, {2.0, 1181.23259866918, "0.5 pu (2 / 0.3)^0.25"},
      {4.8, 1470.24, "16 y50: pu"}, {10.0, 1470.24, "beyond"},
  };
  for (const Case& c : cases) expectClose(curve.p(c.y), c.p, c.why);
  // 0.5 pu (y50 / 1e-14)^0.75 / y50.
  EXPECT_NEAR(curve.e0(), 31410722414200.0, 1e-12 * 31410722414200.0);
}

// N = 100: the curve stretches by 1 + 0.6 x 2 = 2.2 and reaches pu at (16 + 9.6 x 2) y50 =
// 10.56 in.
TEST(StiffClayNoWater, CyclicStretchesTheCurve) {
  const StiffClayNoWaterCurve curve = STFCNW(kSoil, kLowerNode, cyclic(100.0));
  expectClose(curve.yu, 10.56, "yu");
  expectClose(curve.p(0.66), 735.12, "2.2 y50: pu / 2");
  expectClose(curve.p(2.0), 969.906240282511, "0.5 pu (2 / 0.66)^0.25");
  expectClose(curve.p(10.56), 1470.24, "yu: pu");
  expectClose(curve.p(30.0), 1470.24, "held at pu");
}

TEST(StiffClayNoWater, OneCycleIsTheStaticCurve) {
  const StiffClayNoWaterCurve statics = STFCNW(kSoil, kLowerNode, kStatic);
  const StiffClayNoWaterCurve oneCycle = STFCNW(kSoil, kLowerNode, cyclic(1.0));
  for (const double y : {0.001, 0.3, 2.0, 4.8, 4.9, 50.0}) {
    EXPECT_EQ(oneCycle.p(y), statics.p(y)) << y;
  }
  EXPECT_EQ(oneCycle.yu, statics.yu);
}

// Deep nodes: at z = zeq = 300 the wedge gives (10.5 + 45) x 24 + 0.5 x 15 x 300 = 3582 <
// 4320; at 500 it gives 5250 and 9cb = 4320 governs.
TEST(StiffClayNoWater, FlowAroundCapsPu) {
  expectClose(STFCNW(kSoil, {300.0, 300.0, 24.0}, kStatic).pu, 3582.0, "wedge");
  expectClose(STFCNW(kSoil, {500.0, 500.0, 24.0}, kStatic).pu, 4320.0, "9cb");
}

// STFCNK: initial line 100 x 48 = 4800 y under the static curve 735.12 (y / 0.3)^0.25.
TEST(StiffClayNoWater, InitialLineOfTheKVariant) {
  const StiffClayNoWaterCurve curve = STFCNK(kSoil, kLowerNode, kStatic);
  expectClose(curve.p(0.01), 48.0, "the line, below 314.11");
  expectClose(curve.p(1.0), 993.294257801747, "the curve, below 4800");
  expectClose(curve.e0(), 4800.0, "E0 = k zeq");
  const StiffClayNoWaterCurve cyclicCurve = STFCNK(kSoil, kLowerNode, cyclic(100.0));
  expectClose(cyclicCurve.p(0.01), 48.0, "the line bounds the cyclic curve too");
}

// A zero y50 (no diameter) makes the curve rigid-plastic at pu, here 0 as pu scales with b
// only through 9cb = 0.
TEST(StiffClayNoWater, ZeroY50IsRigidPlastic) {
  const StiffClayNoWaterCurve noWidth = STFCNW(kSoil, {36.0, 48.0, 0.0}, kStatic);
  EXPECT_EQ(noWidth.pu, 0.0);
  EXPECT_EQ(noWidth.p(1.0), 0.0);
  EXPECT_EQ(noWidth.e0(), 0.0);
  StiffClayNoWaterCurve curve;
  curve.pu = 100.0;
  expectClose(curve.p(1.0e-6), 100.0, "static plateau");
  expectClose(curve.e0(), 100.0 / kTinyDeflection, "secant at the tiny deflection");
  curve.cyclic = true;
  curve.cycles = 10.0;
  expectClose(curve.p(1.0e-6), 100.0, "cyclic plateau");
}

TEST(StiffClayNoWater, PuSumTermHasNoCyclicFactor) {
  expectClose(stiffClayNoWaterPuSumTerm(12.0, 1470.24), 17642.88, "12 x pu");
}

// (0.035 x 24 + 0.5 x 15) z + 3 x 24 x 15 > 9 x 20 x 24 once z > 3240 / 8.34 = 388.489.
TEST(StiffClayNoWater, ActualDepthShortcut) {
  EXPECT_FALSE(stiffClayNoWaterUsesActualDepth(false, kSoil, {388.0, 0.0, 24.0}));
  EXPECT_TRUE(stiffClayNoWaterUsesActualDepth(false, kSoil, {389.0, 0.0, 24.0}));
  EXPECT_TRUE(stiffClayNoWaterUsesActualDepth(true, kSoil, {1.0, 0.0, 24.0}));
}

// Midpoint-rule integral of pu from the ground line to h: exact on the linear part, so
// only the interval holding the kink at xr and rounding remain; 1e-9 relative.
double integratedPu(const std::function<double(double)>& pu, double h) {
  constexpr int kIntervals = 200000;
  const double dz = h / kIntervals;
  double sum = 0.0;
  for (int i = 0; i < kIntervals; ++i) sum += pu((i + 0.5) * dz) * dz;
  return sum;
}

// At a lower layer's first node ca = c = 20: xr = (180 - 60) x 24 / (10 + 0.84) =
// 265.682656826568, A = 5 + 0.42 = 5.42, B = 1440, S = (A xr + B) xr = 2880 xr =
// 765166.051660517. Y = 1e5: h = (sqrt(1440^2 + 4 x 5.42 x 1e5) - 1440) / 10.84 =
// 57.1507846768413; Y = 1e6: h = xr + (1e6 - S) / 4320 = 320.042367090338.
TEST(StiffClayNoWaterEquivalentDepth, ClosedFormMatchesTheIntegralOfPu) {
  const StiffClaySoil soil{20.0, 20.0, 0.035, 0.005, 0.0};
  const auto pu = [&](double z) { return STFCNW(soil, {z, z, 24.0}, kStatic).pu; };
  struct Case {
    double target;
    double h;
    const char* why;
  };
  const Case cases[] = {
      {1.0e5, 57.1507846768413, "above xr"},
      {1.0e6, 320.042367090338, "below xr"},
  };
  for (const Case& c : cases) {
    const double h = stiffClayNoWaterEquivalentDepth(c.target, soil, 24.0);
    EXPECT_NEAR(h, c.h, 1e-12 * c.h) << c.why;
    EXPECT_NEAR(integratedPu(pu, h), c.target, 1e-9 * c.target) << c.why;
  }
  EXPECT_EQ(stiffClayNoWaterEquivalentDepth(1.0e5, {0.0, 0.0, 0.035, 0.0, 0.0}, 24.0), 0.0)
      << "no cohesion";
}

TEST(StiffClayNoWater, DefaultPrintDeflectionsScaleYu) {
  const StiffClayNoWaterCurve curve = STFCNW(kSoil, kLowerNode, cyclic(100.0));
  // yu = 10.56 times the fixed fractions.
  const PrintDeflections expected = {0.0,    0.00264, 0.0264, 0.0792, 0.2112, 0.4224,
                                     0.6336, 1.056,   1.584,  2.376,  3.168,  4.224,
                                     5.28,   6.864,   8.448,  10.56,  12.672};
  const PrintDeflections actual = stiffClayNoWaterPrintDeflections(curve);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expectClose(actual[i], expected[i], "10.56 x fraction");
  }
}

TEST(StiffClayNoWater, PrintValuesAndNames) {
  EXPECT_EQ(stiffClayNoWaterPrintValues(kSoil, kLowerNode),
            (std::vector<double>{36.0, 24.0, 20.0, 15.0, 0.035, 0.005}));
  EXPECT_EQ(stiffClayNoWaterPrintNames(),
            (std::vector<std::string_view>{"DEPTH BELOW GS", "DIAM", "C", "CAVG", "GAMMA", "E50"}));
}

}  // namespace
}  // namespace pilecap
