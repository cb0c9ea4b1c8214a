/*
 * Checks that PYMULT interpolates the two reduction factors pf and yf over depth, including depths
 * outside the table, an empty table and a repeated depth.
 */
#include "soil/py_multipliers.h"

#include <gtest/gtest.h>

namespace pilecap {
namespace {

constexpr double kTolerance = 1.0e-12;

TEST(PyMultipliers, LinearBetweenPointsAndFlatBeyondThem) {
  const ReductionFactorSet set{{{0.0, 1.0, 1.0}, {10.0, 0.5, 0.8}, {20.0, 0.3, 0.4}}};
  struct Case {
    double x;
    double pf;
    double yf;
  };
  // By hand from the three points.
  const Case cases[] = {{-5.0, 1.0, 1.0}, {0.0, 1.0, 1.0},  {5.0, 0.75, 0.9}, {10.0, 0.5, 0.8},
                        {15.0, 0.4, 0.6}, {20.0, 0.3, 0.4}, {25.0, 0.3, 0.4}};
  for (const Case& c : cases) {
    const DepthFactors f = PYMULT(set, c.x);
    EXPECT_NEAR(f.pf, c.pf, kTolerance) << c.x;
    EXPECT_NEAR(f.yf, c.yf, kTolerance) << c.x;
  }
}

TEST(PyMultipliers, EmptySetReducesNothing) {
  const DepthFactors f = PYMULT({}, 3.0);
  EXPECT_EQ(f.pf, 1.0);
  EXPECT_EQ(f.yf, 1.0);
}

TEST(PyMultipliers, RepeatedDepthTakesTheFirstPoint) {
  // The points at 5 span no depth, so interpolating between them would divide by zero.
  const ReductionFactorSet set{{{0.0, 1.0, 1.0}, {5.0, 0.6, 0.7}, {5.0, 0.2, 0.3}}};
  const DepthFactors f = PYMULT(set, 5.0);
  EXPECT_NEAR(f.pf, 0.6, kTolerance);
  EXPECT_NEAR(f.yf, 0.7, kTolerance);
}

}  // namespace
}  // namespace pilecap
