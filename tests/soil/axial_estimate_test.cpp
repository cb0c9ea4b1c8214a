/*
 * Checks the side and tip resistance that AXEST estimates for driven and drilled piles. A test
 * builds a profile of one layer whose values are the same at top and bottom, so depth enters only
 * through the overburden, then calls AXEST with the soil type and an X. The flags tell whether an
 * estimate was made, and the status whether the soil lookup succeeded.
 */
#include "soil/axial_estimate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil/axial_fixture.h"

namespace pilecap {
namespace {

using testing::soilLayer;

const UnitSystem kEnglish{1, 0};

// Expected values: the estimate formulas evaluated by hand; 1e-9 relative.
void expectNear(double actual, double expected, const char* what) {
  // The tolerance is relative above 1 and an absolute 1e-9 below it, so small expected values keep
  // a usable margin.
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(Axest, ClayEstimatesWithAlphaAndNineC) {
  const SoilProfile profile = buildSoilProfile({soilLayer(1, 0.0, 240.0, {0.03, 4.0})});
  const AxialEstimate e = AXEST(profile, kEnglish, 1, 120.0);
  ASSERT_EQ(codeValue(e.status), 0);
  ASSERT_TRUE(e.sideEstimated);
  // psi = 4 / (120 x 0.03) = 1.111: alpha = 0.5 psi^-0.25, kept since c >= 3.47.
  expectNear(e.sideDriven, 0.5 * std::pow(4.0 / 3.6, -0.25) * 4.0, "alpha c");
  expectNear(e.sideDrilled, 0.55 * 4.0, "0.55 c");
  ASSERT_TRUE(e.tipEstimated);
  expectNear(e.tipDriven, 36.0, "9 c");
  expectNear(e.tipDrilled, 36.0, "9 c");
}

TEST(Axest, SiltTipAddsNineC) {
  // phi 15 degrees: Nq = 8; drilled below 30 degrees: 0.1.
  const SoilProfile profile = buildSoilProfile({soilLayer(7, 12.0, 252.0, {0.04, 2.0, 15.0})});
  // The layer starts at X = 12, so X = 132 is 120 in deep. The driven tip is 8 x 4.8 + 18 = 56.4.
  const AxialEstimate e = AXEST(profile, kEnglish, 7, 132.0);
  ASSERT_EQ(codeValue(e.status), 0);
  expectNear(e.tipDriven, 8.0 * 0.04 * 120.0 + 18.0, "Nq gamma z + 9 c");
  expectNear(e.tipDrilled, 0.1 + 18.0, "0.1 + 9 c");
  // The root takes the depth in feet: 120 / 12 = 10.
  const double beta = 1.5 - 0.135 * std::sqrt(10.0);  // 120 in below the surface
  expectNear(e.sideDrilled, 0.55 * 2.0 + beta * 0.04 * 120.0, "0.55 c + beta gamma z");
}

TEST(Axest, ElasticSubgradeAndEnteredValues) {
  const SoilProfile subgrade = buildSoilProfile({soilLayer(12, 0.0, 240.0, {0.04})});
  const AxialEstimate e = AXEST(subgrade, kEnglish, 12, 100.0);
  EXPECT_TRUE(e.sideEstimated);
  EXPECT_EQ(e.sideDriven, 0.0);  // no estimate: the entered value
  EXPECT_TRUE(e.tipEstimated);
  EXPECT_EQ(e.tipDriven, 0.0);
  EXPECT_EQ(e.tipDrilled, 0.0);
  // Tip 80 and side 1.5 are entered here, which turns both estimates off.
  const SoilProfile entered =
      buildSoilProfile({soilLayer(4, 0.0, 240.0, {0.04, 0.0, 30.0, 0.0, 80.0, 1.5})});
  const AxialEstimate none = AXEST(entered, kEnglish, 4, 100.0);
  EXPECT_FALSE(none.sideEstimated);
  EXPECT_FALSE(none.tipEstimated);
}

TEST(Axest, DrilledSandTipAtThirtyDegreesAsEntered) {
  const SoilProfile profile = buildSoilProfile({soilLayer(4, 0.0, 240.0, {0.04, 0.0, 30.0})});
  // A phi rounded to just under 30 would give 0.1 instead.
  expectNear(AXEST(profile, kEnglish, 4, 100.0).tipDrilled, 222.2, "30 degrees entered");
}

TEST(Axest, BelowTheProfileReturnsTheLookupStatus) {
  const SoilProfile profile = buildSoilProfile({soilLayer(1, 0.0, 240.0, {0.03, 4.0})});
  const AxialEstimate e = AXEST(profile, kEnglish, 1, 300.0);
  EXPECT_EQ(codeValue(e.status), 25);
  EXPECT_TRUE(e.warning.has_value());
}

}  // namespace
}  // namespace pilecap
