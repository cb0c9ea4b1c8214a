#include "soil/stiff_clay_free_water.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pilecap {
namespace {

// Expected values are the published formulas evaluated by hand to 15 significant digits;
// each is a few operations, so 1e-12 relative covers the rounding of either side.
constexpr double kRelative = 1e-12;

void expectClose(double actual, double expected, const char* why) {
  EXPECT_NEAR(actual, expected, kRelative * std::max(1.0, std::fabs(expected))) << why;
}

const PyLoading kStatic{};
const PyLoading kCyclic{true, 10.0};

// c = 20 lb/in^2, ca = 15, gamma' = 0.035 lb/in^3, e50 = 0.005, k = 500 lb/in^3.
const StiffClaySoil kSoil{20.0, 15.0, 0.035, 0.005, 500.0};

// A 24 in pile at z = zeq = 36 in: zeq / b = 1.5, As = 0.46 + 0.5 x 0.09 = 0.505, Ac = 0.29 +
// 0.5 x 0.01 = 0.295; pct = (0.035 x 36 + 2 x 15) x 24 + 2.83 x 15 x 36 = 2278.44; pcd = 11 x
// 20 x 24 = 5280; pc = 2278.44; y50 = 0.005 x 24 = 0.12 in; initial line 500 x 36 = 18000 y.
StiffClayFreeWaterCurve curveAt36(const PyLoading& loading) {
  return STFCFW(kSoil, {36.0, 36.0, 24.0}, 24.0, loading);
}

TEST(StiffClayFreeWater, Parameters) {
  const StiffClayFreeWaterCurve curve = curveAt36(kStatic);
  expectClose(curve.as, 0.505, "As");
  expectClose(curve.ac, 0.295, "Ac");
  expectClose(curve.pct, 2278.44, "pct");
  expectClose(curve.pcd, 5280.0, "pcd");
  expectClose(curve.pu, 2278.44, "pc = min(pct, pcd)");
  expectClose(curve.y50, 0.12, "y50 = e50 b");
  expectClose(curve.e0(), 18000.0, "E0 = k zeq");
}

// Static branches with A = As = 0.505: A y50 = 0.0606, 6 A y50 = 0.3636, 18 A y50 = 1.0908.
//   y = 0.2: 0.5 pc sqrt(0.2 / 0.12) - 0.055 pc (0.2 / 0.0606 - 1)^1.25 = 1115.71883234504
//   y = 0.6: 0.5 pc sqrt(3.03) - 0.411 pc - 0.0625 pc (0.6 - 0.3636) / 0.12 = 766.056548325859
//   y = 2.0: 0.5 pc sqrt(3.03) - 0.411 pc - 0.75 x 0.505 pc = 183.630323325859
TEST(StiffClayFreeWater, StaticBranches) {
  const StiffClayFreeWaterCurve curve = curveAt36(kStatic);
  struct Case {
    double y;
    double p;
    const char* why;
  };
  const Case cases[] = {
      {0.0, 0.0, "no deflection"},
      {0.01, 180.0, "the initial line 18000 y, below 0.5 pc sqrt(y / y50) = 328.86"},
      {0.0606, 809.56791885672, "A y50: 0.5 pc sqrt(A)"},
      {0.2, 1115.71883234504, "second branch"},
      {0.6, 766.056548325859, "third branch"},
      {1.0908, 183.630323325859, "18 A y50: the third branch meets the last"},
      {2.0, 183.630323325859, "final resistance"},
  };
  for (const Case& c : cases) expectClose(curve.p(c.y), c.p, c.why);
}

// Cyclic, yp = 4.1 x 0.295 x 0.12 = 0.14514: Ac pc = 672.1398.
//   y = 0.01: Ac pc (1 - |0.01 - 0.065313| / 0.065313)^2.5) = 228.50, above the line's 180
//   y = 0.6 yp: Ac pc (1 - (1/3)^2.5) = 629.022011726327
//   y = 0.2: 0.936 Ac pc - 0.085 pc (0.2 - 0.087084) / 0.12 = 446.88828498
//   y = 1.0: 0.936 Ac pc - 0.102 pc x 4.1 x 0.295 = 348.03398844
TEST(StiffClayFreeWater, CyclicBranches) {
  const StiffClayFreeWaterCurve curve = curveAt36(kCyclic);
  expectClose(curve.yp(), 0.14514, "yp");
  struct Case {
    double y;
    double p;
    const char* why;
  };
  const Case cases[] = {
      {0.01, 180.0, "the initial line"},
      {0.065313, 672.1398, "0.45 yp: Ac pc"},
      {0.6 * curve.yp(), 629.022011726327, "0.6 yp, still the rising branch"},
      {0.2, 446.88828498, "falling branch"},
      {0.261252, 446.88828498 - 0.085 * 2278.44 * 0.061252 / 0.12, "1.8 yp"},
      {1.0, 348.03398844, "residual"},
  };
  for (const Case& c : cases) expectClose(curve.p(c.y), c.p, c.why);
}

// The coefficients use the pile's own diameter even where the cap width is the criterion's:
// zeq = 36 over 24 in gives As = 0.505 whatever depths.b is; pct and pcd take the cap width.
TEST(StiffClayFreeWater, CoefficientsUseTheSectionDiameter) {
  const StiffClayFreeWaterCurve curve = STFCFW(kSoil, {36.0, 36.0, 48.0}, 24.0, kStatic);
  expectClose(curve.as, 0.505, "As at 36 / 24");
  expectClose(curve.pcd, 11.0 * 20.0 * 48.0, "pcd with the cap width");
}

TEST(StiffClayFreeWater, CoefficientTables) {
  struct Case {
    double ratio;
    double as;
    double ac;
  };
  const Case cases[] = {
      {0.0, 0.223, 0.2}, {0.5, 0.3415, 0.245}, {1.0, 0.46, 0.29}, {2.5, 0.57, 0.30},
      {4.5, 0.60, 0.30}, {5.0, 0.60, 0.30},    {7.0, 0.60, 0.30}, {1e9, 0.60, 0.30},
  };
  for (const Case& c : cases) {
    expectClose(freeWaterAs(c.ratio), c.as, "As");
    expectClose(freeWaterAc(c.ratio), c.ac, "Ac");
  }
  // zeq / b of 5 and beyond: As = 0.60, Ac = 0.30.
  const StiffClayFreeWaterCurve deep = STFCFW(kSoil, {200.0, 200.0, 24.0}, 24.0, kStatic);
  expectClose(deep.as, 0.60, "deep As");
  expectClose(deep.ac, 0.30, "deep Ac");
}

// Static F = 1.225 sqrt(0.505) - 0.411 - 0.75 x 0.505 = 0.0807760622175536; cyclic F =
// 0.936 x 0.295 - 0.418 x 0.295 = 0.15281. Term = 12 x (2000 + 2278.44) / 2 x F.
TEST(StiffClayFreeWater, FinalFactorAndPuSumTerm) {
  const StiffClayFreeWaterCurve curve = curveAt36(kStatic);
  expectClose(curve.finalFactor(), 0.0807760622175536, "static F");
  expectClose(curveAt36(kCyclic).finalFactor(), 0.15281, "cyclic F");
  expectClose(stiffClayFreeWaterPuSumTerm(12.0, 2000.0, curve), 2073.57321380442, "term");
}

// (0.035 x 24 + 2.83 x 15) z + 2 x 15 x 24 > 11 x 20 x 24 once z > 4560 / 43.29 = 105.336.
TEST(StiffClayFreeWater, ActualDepthShortcut) {
  EXPECT_FALSE(stiffClayFreeWaterUsesActualDepth(false, kSoil, {105.0, 0.0, 24.0}));
  EXPECT_TRUE(stiffClayFreeWaterUsesActualDepth(false, kSoil, {106.0, 0.0, 24.0}));
  EXPECT_TRUE(stiffClayFreeWaterUsesActualDepth(true, kSoil, {1.0, 0.0, 24.0}));
}

// c = 100, ca = 0.5, no unit weight, b = 1: xr = (1100 - 1) / 1.415 = 776.678445229682 and
// steps of 19.416961130742, so every lower end lies past zeq / b = 5 (As = 0.6, Ac = 0.3) and
// step i adds dz F (1 + 1.415 i dz): S_k = F dz (k + 1.415 dz k (k + 1) / 2).
//   static F = 1.225 sqrt(0.6) - 0.861 = 0.0878809198208172: S_9 = 2125.08349599847,
//     S_10 = 2595.61789248272, S_40 = 38512.1525347285;
//   cyclic F = 0.518 x 0.3 = 0.1554: S_9 = 3757.78924425795, S_10 = 4589.836125,
//     S_40 = 68101.1135989399.
// A target halfway between S_9 and S_10 lies halfway through step 10: h = 9.5 dz =
// 184.461130742049; S_40 + 1000 lies beyond xr: h = xr + 1000 / (1100 F).
TEST(StiffClayFreeWaterEquivalentDepth, StepsWithConstantCoefficients) {
  const StiffClaySoil soil{100.0, 0.5, 0.0, 0.005, 0.0};
  struct Case {
    PyLoading loading;
    double target;
    double h;
    const char* why;
  };
  const Case cases[] = {
      {kStatic, (2125.08349599847 + 2595.61789248272) / 2, 184.461130742049, "static, step 10"},
      {kStatic, 38512.1525347285 + 1000.0, 787.02302185615, "static, beyond xr"},
      {kCyclic, (3757.78924425795 + 4589.836125) / 2, 184.461130742049, "cyclic, step 10"},
      {kCyclic, 68101.1135989399 + 1000.0, 782.528451079688, "cyclic, beyond xr"},
  };
  for (const Case& c : cases) {
    // The sums were rounded to 15 digits, and an interpolated h moves 19.4 / 470 per unit.
    EXPECT_NEAR(stiffClayFreeWaterEquivalentDepth(c.target, soil, 1.0, c.loading), c.h, 1e-9)
        << c.why;
  }
}

// The English soil in a 24 in pile: xr = (220 - 30) x 24 / 43.29 = 105.336105336105, dz =
// 2.63340263340263; the first lower end at 0.109725 b has As = 0.223 + 0.109725 x 0.237 =
// 0.249004851004851, F = 1.225 sqrt(As) - 0.411 - 0.75 As = 0.0135260886628975 and pct = 720
// + 43.29 dz = 834, so step 1 adds dz F 834 = 29.7067776787629; a target of 10 lies at
// dz x 10 / 29.7067776787629 = 0.886465257820685.
TEST(StiffClayFreeWaterEquivalentDepth, FirstStepWithTheShallowCoefficients) {
  EXPECT_NEAR(stiffClayFreeWaterEquivalentDepth(10.0, kSoil, 24.0, kStatic), 0.886465257820685,
              1e-12);
  EXPECT_EQ(stiffClayFreeWaterEquivalentDepth(0.0, kSoil, 24.0, kStatic), 0.0);
  EXPECT_EQ(stiffClayFreeWaterEquivalentDepth(10.0, {0.0, 0.0, 0.0, 0.0, 0.0}, 24.0, kStatic), 0.0)
      << "no cohesion";
}

TEST(StiffClayFreeWater, DefaultPrintDeflections) {
  // Static: As y50 = 0.0606 times 0, 0.5 ... 6, 10, 14, 18, 26.
  const PrintDeflections staticExpected = {0.0,    0.0303, 0.0606, 0.0909, 0.1212, 0.1515,
                                           0.1818, 0.2121, 0.2424, 0.2727, 0.303,  0.3333,
                                           0.3636, 0.606,  0.8484, 1.0908, 1.5756};
  // Cyclic: yp = 0.14514 times 0, 0.05 ... 0.6, 1, 1.4, 1.8, 10.
  const PrintDeflections cyclicExpected = {
      0.0,      0.007257, 0.014514, 0.021771, 0.029028, 0.036285, 0.043542, 0.050799, 0.058056,
      0.065313, 0.07257,  0.079827, 0.087084, 0.14514,  0.203196, 0.261252, 1.4514};
  const PrintDeflections staticActual = stiffClayFreeWaterPrintDeflections(curveAt36(kStatic));
  const PrintDeflections cyclicActual = stiffClayFreeWaterPrintDeflections(curveAt36(kCyclic));
  for (std::size_t i = 0; i < staticExpected.size(); ++i) {
    expectClose(staticActual[i], staticExpected[i], "static");
    expectClose(cyclicActual[i], cyclicExpected[i], "cyclic");
  }
}

TEST(StiffClayFreeWater, PrintValuesAndNames) {
  EXPECT_EQ(stiffClayFreeWaterPrintValues(kSoil, {36.0, 36.0, 24.0}),
            (std::vector<double>{36.0, 24.0, 20.0, 15.0, 0.035, 0.005}));
  EXPECT_EQ(stiffClayFreeWaterPrintNames(),
            (std::vector<std::string_view>{"DEPTH BELOW GS", "DIAM", "C", "CAVG", "GAMMA", "E50"}));
}

}  // namespace
}  // namespace pilecap
