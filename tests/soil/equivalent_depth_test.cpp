#include "soil/equivalent_depth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "soil/sand_wedge.h"

namespace pilecap {
namespace {

// The depth at which a resistance, integrated by the trapezoid rule in fine steps from the
// ground line, reaches the target.
double integrateToTarget(const std::function<double(double)>& pu, double target) {
  constexpr double kStep = 1.0e-4;
  double sum = 0.0;
  for (double z = 0.0;; z += kStep) {
    const double piece = (pu(z) + pu(z + kStep)) / 2.0 * kStep;
    if (sum + piece >= target) return z + (target - sum) / piece * kStep;
    sum += piece;
  }
}

SoftClaySoil softClay() {
  SoftClaySoil soil;
  soil.c = 10.0;
  soil.gamma = 0.05;
  soil.e50 = 0.01;
  return soil;
}

// Matlock's resistance per unit length, capped at 9cb.
double matlockPu(const SoftClaySoil& s, double b, double z) {
  return std::min((3.0 * s.c + s.gamma * z + 0.5 * s.c * z / b) * b, 9.0 * s.c * b);
}

TEST(EquivalentDepth, SoftClayMatchesTheIntegralAboveAndBelowTheCriticalDepth) {
  const SoftClaySoil soil = softClay();
  const double b = 2.0;  // critical depth 6cb / (0.5c + γb) = 23.53
  for (const double target : {500.0, 10000.0}) {
    EquivalentDepthRequest request;
    request.soilType = soil_type::kSoftClay;
    request.target = target;
    request.b = b;
    const double expected =
        integrateToTarget([&](double z) { return matlockPu(soil, b, z); }, target);
    EXPECT_NEAR(EQDPTH(request, soil), expected, 1.0e-3 * expected) << target;
  }
}

TEST(EquivalentDepth, UnknownCodeIsSoftClay) {
  EquivalentDepthRequest request;
  request.soilType = 99;
  request.target = 500.0;
  request.b = 2.0;
  const SoftClaySoil soil = softClay();
  const double expected =
      integrateToTarget([&](double z) { return matlockPu(soil, 2.0, z); }, 500.0);
  EXPECT_NEAR(EQDPTH(request, soil), expected, 1.0e-3 * expected);
}

TEST(EquivalentDepth, ApiSandUnderClayMatchesTheIntegralOfItsWedge) {
  ApiSandSoil soil;
  soil.frictionAngle = 30.0 * kPyPi / 180.0;
  soil.unitWeight = 0.06;
  const double b = 2.0;
  const ApiSandCoefficients c = apiSandCoefficients(sandAngles(soil.frictionAngle));
  EquivalentDepthRequest request;
  request.soilType = soil_type::kApiSand;
  request.b = b;
  request.z = 5.0;
  request.loading.cyclic = true;  // A = 0.9 at every depth
  // A target met well above the transition depth (C3 - C2) b / C1.
  const double zt = apiTransitionDepth(c, b);
  const auto pu = [&](double z) { return 0.9 * (c.c1 * z + c.c2 * b) * soil.unitWeight * z; };
  double halfway = 0.0;
  for (int i = 0; i < 1000; ++i) halfway += pu((i + 0.5) * zt / 2000.0) * zt / 2000.0;
  request.target = halfway;
  const double expected = integrateToTarget(pu, halfway);
  // The scheme sums 50 steps at their lower ends: a few per cent short of the integral.
  EXPECT_NEAR(EQDPTH(request, soil), expected, 0.03 * expected);
}

TEST(EquivalentDepth, CurvesIndependentOfDepthHaveNone) {
  EquivalentDepthRequest request;
  request.target = 100.0;
  request.b = 1.0;
  for (const int type : {soil_type::kUserCurves, soil_type::kVuggyLimestone,
                         soil_type::kLiquefiedSand, soil_type::kElasticSubgrade}) {
    request.soilType = type;
    EXPECT_EQ(EQDPTH(request, softClay()), 0.0) << type;
  }
}

}  // namespace
}  // namespace pilecap
