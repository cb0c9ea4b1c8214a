/*
 * Checks the p-y curve for vuggy limestone against numbers worked by hand. Most tests share one
 * curve built from qu = 2000: they pin its corner points and three branches, then carry it through
 * the multipliers and factors, the Pu sum and the print block. An SI case builds its own curve.
 * The last test works one step earlier, where the rock strength is interpolated from a layered
 * profile, and also asks for a depth below the profile's end.
 */
#include "soil/vuggy_limestone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

// Expected values are the published formulas worked by hand; a few operations each, so
// 1e-12 relative. The criterion has no unit-dependent constant: an SI row checks that
// nothing converts.
constexpr double kRelative = 1e-12;

// The tolerance scales with the expected value, so an expected 0 leaves a tolerance of 0 and
// demands an exact match.
void expectNear(double actual, double expected, const char* why) {
  EXPECT_NEAR(actual, expected, kRelative * std::abs(expected)) << why;
}

PyDepths at(double z, double b) {
  PyDepths depths;
  depths.z = z;
  depths.zeq = z;
  depths.b = b;
  return depths;
}

// qu = 2000 psi (su = 1000), b = 36 in: y1 = 0.0144, y2 = 0.0864, su b = 36000, E0 = 2e6.
const VuggyLimestoneCurve kCurve = VUGLIM(VuggyLimestoneSoil{2000.0}, at(60.0, 36.0));

TEST(VuggyLimestone, LandmarksOfTheCurve) {
  expectNear(kCurve.su, 1000.0, "qu / 2");
  expectNear(kCurve.y1, 0.0144, "0.0004 b");
  expectNear(kCurve.y2, 0.0864, "0.0024 b");
  expectNear(kCurve.pu, 36000.0, "su b");
  expectNear(kCurve.e0(), 2.0e6, "2000 su");
  struct Case {
    double y;
    double p;
    const char* why;
  };
  // The rows sit inside each branch and on both corners, so a gap or a wrong slope between
  // branches shows up as a wrong p.
  const Case cases[] = {
      {0.0072, 14400.0, "initial branch: 2000 (1000)(0.0072)"},
      {0.0144, 28800.0, "y1 takes the second branch: 0.8 su b, continuous"},
      {0.05, 32360.0, "100 (1000)(0.05 - 0.0144) + 28800"},
      {0.0864, 36000.0, "y2: su b, where the second branch ends"},
      {1.0, 36000.0, "beyond y2: held at su b"},
  };
  for (const Case& c : cases) expectNear(kCurve.p(c.y), c.p, c.why);
}

TEST(VuggyLimestone, SiUnits) {
  // qu = 10000 kPa (su 5000), b = 0.9 m: y1 = 3.6e-4, y2 = 2.16e-3, su b = 4500 kN/m.
  const VuggyLimestoneCurve curve = VUGLIM(VuggyLimestoneSoil{10000.0}, at(2.0, 0.9));
  expectNear(curve.p(1.8e-4), 1800.0, "2000 (5000)(1.8e-4)");
  expectNear(curve.p(1.0e-3), 3920.0, "100 (5000)(6.4e-4) + 0.8 (4500)");
  expectNear(curve.p(3.0e-3), 4500.0, "su b");
}

TEST(VuggyLimestone, EvaluationWithMultipliersAndFactors) {
  const PyFactors factors{0.8, 1.25, 0.9, 1.1};
  struct Case {
    double y;
    double modulus;
    double reaction;
    const char* why;
  };
  // The curve is read at the unscaled deflection: p(0.05) = 32360, and 1.25 enters only in the
  // modulus. Near zero the quotient p / y is replaced by E0. That modulus leaves out the 0.8,
  // while the reaction at 5e-15 keeps it.
  const Case cases[] = {
      // p = 0.8 (32360) = 25888; Es = 25888 / (0.05 (1.25)) (0.9 / 1.1); reaction 25888 (0.9)
      {0.05, 338897.45454545453, 23299.2, "shared rule"},
      // E0 / Ym (pf / yf) = 2e6 / 1.25 (0.9 / 1.1)
      {0.0, 1309090.9090909089, 0.0, "zero deflection"},
      // the same modulus; reaction 0.8 (2e6)(5e-15)(0.9)
      {5.0e-15, 1309090.9090909089, 7.2e-9, "below the smallest deflection"},
  };
  for (const Case& c : cases) {
    const PyResponse response = evaluateVuggyLimestone(kCurve, c.y, factors);
    expectNear(response.modulus, c.modulus, c.why);
    expectNear(response.reaction, c.reaction, c.why);
  }
}

TEST(VuggyLimestone, PuSumAndPrintBlock) {
  expectNear(vuggyLimestonePuSumTerm(kCurve, 12.0), 432000.0, "12 (36000)");
  const PrintDeflections y = vuggyLimestonePrintDeflections(kCurve);
  // (j - 1) 0.0864 / 15 = (j - 1) 0.00576
  EXPECT_EQ(y[0], 0.0);
  expectNear(y[1], 0.00576, "one step");
  expectNear(y[15], 0.0864, "y2");
  // The table runs one step past y2, so its last entry lies on the flat part of the curve.
  expectNear(y[16], 0.09216, "16 / 15 y2");
  const std::array<double, 3> values = vuggyLimestonePrintValues(kCurve, at(60.0, 36.0));
  expectNear(values[0], 60.0, "z");
  expectNear(values[1], 36.0, "b");
  expectNear(values[2], 1000.0, "su");
}

// Clay over limestone, internal English units; slots: unit weight, strength.
std::vector<SoilLayer> clayOverLimestone() {
  SoilLayer clay;
  clay.soilType = soil_type::kSoftClay;
  clay.topX = 0.0;
  clay.bottomX = 100.0;
  clay.top = {0.04, 5.0};
  clay.bottom = {0.04, 7.0};
  SoilLayer rock;
  rock.soilType = soil_type::kVuggyLimestone;
  rock.topX = 100.0;
  rock.bottomX = 300.0;
  // Strength varies linearly over 200 in, so X 200 gives 1500 + 1000 (100 / 200) = 2000. At X 100
  // the clay ends at 7, far from 1500, which shows which layer supplied the value.
  rock.top = {0.05, 1500.0};
  rock.bottom = {0.05, 2500.0};
  return {clay, rock};
}

TEST(VuggyLimestoneSoilAt, StrengthAlongTheRockAndBelowTheProfile) {
  const SoilProfile profile = buildSoilProfile(clayOverLimestone());
  const UnitSystem english{1, 0};
  struct Case {
    double x;
    double strength;
    const char* why;
  };
  const Case cases[] = {
      {100.0, 1500.0, "layer boundary: the rock's top value"},
      {200.0, 2000.0, "halfway down the rock"},
      {300.0, 2500.0, "the deepest row"},
  };
  for (const Case& c : cases) {
    const SoilAtNode<VuggyLimestoneSoil> node = vuggyLimestoneSoilAt(profile, english, c.x);
    EXPECT_EQ(codeValue(node.status), 0) << c.why;
    expectNear(node.soil.strength, c.strength, c.why);
  }
  const SoilAtNode<VuggyLimestoneSoil> below = vuggyLimestoneSoilAt(profile, english, 310.0);
  EXPECT_EQ(below.status, CompletionCode::StrengthBeyondProfile);
  // Stops the test when no warning is present, because the next line dereferences it.
  ASSERT_TRUE(below.warning);
  EXPECT_EQ(below.warning->curveName, "THE INPUT STRENGTH CURVE");
}

}  // namespace
}  // namespace pilecap
