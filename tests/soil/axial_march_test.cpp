#include "soil/axial_march.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pilecap {
namespace {

// A t-z curve through the origin: t = slope x z up to zEnd, or t = level for any z > 0
// (slope 0).
TzCurve lineCurve(double x, double slope, double zEnd, double level = 0.0) {
  TzCurve curve;
  curve.x = x;
  for (std::size_t k = 0; k < kTzPoints; ++k) {
    curve.z[k] = k == 0 ? 0.0 : (k == 1 && slope == 0.0 ? 1.0e-12 : zEnd * k / 9.0);
    curve.t[k] = k == 0 ? 0.0 : (slope == 0.0 ? level : slope * curve.z[k]);
  }
  return curve;
}

TzCurveSet curveSet(std::initializer_list<TzCurve> curves) { return TzCurveSet{curves}; }

StiffnessTable uniform(double length, double value) { return {{0.0, length, value, value}}; }

TEST(StiffnessLookup, LinearWithinSectionsAndHeldBeyond) {
  const StiffnessTable table = {{0.0, 10.0, 100.0, 200.0}, {10.0, 30.0, 50.0, 10.0}};
  EXPECT_EQ(stiffnessAt(table, -1.0), 100.0);
  EXPECT_DOUBLE_EQ(stiffnessAt(table, 5.0), 150.0);
  EXPECT_DOUBLE_EQ(stiffnessAt(table, 10.0), 200.0);  // on the boundary: the upper section
  EXPECT_DOUBLE_EQ(stiffnessAt(table, 20.0), 30.0);
  EXPECT_EQ(stiffnessAt(table, 40.0), 10.0);
}

TEST(AxialMarch, RigidPileCarriesTipForcePlusSideIntegral) {
  // Clay curves of fmax 2 at the head and 4 at the tip; past 0.5 in t = 0.93 fmax.
  TzCurve top;
  top.x = 0.0;
  top.fmax = 2.0;
  TZCLAY(top, UnitSystem{1, 0});
  TzCurve bottom = top;
  bottom.x = 600.0;
  bottom.fmax = 4.0;
  TZCLAY(bottom, UnitSystem{1, 0});
  const TzCurveSet set = curveSet({top, bottom});
  const StiffnessTable stiffness = uniform(600.0, 1.0e30);
  const double d = 12.0;
  const MarchModel model{set, stiffness, kAxialPi * d};
  const MarchResult r = marchFromTip(model, {0.0, 600.0, 600.0, 20}, 1.0, 500.0);
  // Head force = Q_tip + pi D integral of 0.93 fmax(x): fmax linear from 2 to 4.
  const double expected = 500.0 + kAxialPi * d * 0.93 * 3.0 * 600.0;
  EXPECT_NEAR(r.headForce(), expected, 1e-9 * expected);
  ASSERT_EQ(r.movement.size(), 21u);
  for (const double w : r.movement) EXPECT_NEAR(w, 1.0, 1e-12);
  EXPECT_EQ(r.force.front(), 500.0);
  EXPECT_FALSE(r.iterationLimit);
}

TEST(AxialMarch, UniformSideResistanceGivesExactElasticShortening) {
  const double f = 1.5;
  const double d = 24.0;
  const double length = 1200.0;
  const double ae = 2.0e9;
  const TzCurveSet set = curveSet({lineCurve(0.0, 0.0, 10.0, f)});
  const StiffnessTable stiffness = uniform(length, ae);
  const MarchModel model{set, stiffness, kAxialPi * d};
  const double tipForce = 3.0e4;
  const MarchResult r = marchFromTip(model, {0.0, length, length, 30}, 0.2, tipForce);
  const double side = f * kAxialPi * d;  // force per unit length
  // w_head = w_tip + (Q_tip L + side L^2 / 2) / AE.
  const double shortening = (tipForce * length + side * length * length / 2.0) / ae;
  EXPECT_NEAR(r.headMovement(), 0.2 + shortening, 1e-12);
  EXPECT_NEAR(r.headForce(), tipForce + side * length, 1e-9 * r.headForce());
  // Half way up, node 15: Q = Q_tip + side L/2.
  EXPECT_NEAR(r.force[15], tipForce + side * length / 2.0, 1e-9 * r.force[15]);
}

TEST(AxialMarch, LinearSpringsMatchClosedFormHeadStiffness) {
  // Side springs k_s = 10 per unit length, EA = 1e7: lambda = 1e-3, lambda L = 1. Tip
  // spring K_t = EA lambda / 2. Head stiffness of an elastic pile on springs:
  // EA lambda (K + tanh(lambda L)) / (1 + K tanh(lambda L)), K = K_t / (EA lambda).
  const double ea = 1.0e7;
  const double springs = 10.0;
  const double length = 1000.0;
  const double lambda = std::sqrt(springs / ea);
  const double tipSpring = 0.5 * ea * lambda;
  const double d = 1.0;
  const TzCurveSet set = curveSet({lineCurve(0.0, springs / (kAxialPi * d), 1.0e9)});
  const StiffnessTable stiffness = uniform(length, ea);
  const MarchModel model{set, stiffness, kAxialPi * d};
  const double tipMovement = 1000.0;
  const MarchResult r =
      marchFromTip(model, {0.0, length, length, 100}, tipMovement, tipSpring * tipMovement);
  const double k = tipSpring / (ea * lambda);
  const double th = std::tanh(lambda * length);
  const double headStiffness = ea * lambda * (k + th) / (1.0 + k * th);
  // Tip movement from the head: w_tip / w_head = 1 / (cosh + K sinh).
  const double headMovement =
      tipMovement * (std::cosh(lambda * length) + k * std::sinh(lambda * length));
  EXPECT_NEAR(r.headMovement() / headMovement, 1.0, 1e-4);
  EXPECT_NEAR(r.headForce() / r.headMovement() / headStiffness, 1.0, 1e-4);
}

TEST(AxialMarch, BatteredPileLooksUpCurvesByVerticalPosition) {
  // Curves t = 1 above X = 50 and t = 3 from X = 50 down; vertical height 100 of a pile
  // 200 long: the elements' X mid-points step by 10, their length is 20.
  const TzCurveSet set =
      curveSet({lineCurve(0.0, 0.0, 1.0, 1.0), lineCurve(50.0, 0.0, 1.0, 1.0),
                lineCurve(50.0 + 1.0e-9, 0.0, 1.0, 3.0), lineCurve(200.0, 0.0, 1.0, 3.0)});
  const StiffnessTable stiffness = uniform(200.0, 1.0e30);
  const MarchModel model{set, stiffness, 1.0};
  const MarchResult r = marchFromTip(model, {0.0, 200.0, 100.0, 10}, 0.5, 0.0);
  // Five elements below X = 50 at t = 3, five above at t = 1, each 20 long.
  EXPECT_NEAR(r.headForce(), 5 * 3.0 * 20.0 + 5 * 1.0 * 20.0, 1e-6);
}

TEST(AxialMarch, DivergingMidpointIterationStopsAtItsBound) {
  // k_s h^2 / (8 EA) = 2: each mid-point estimate doubles the change of the last.
  const double h = 10.0;
  const double ea = 1000.0;
  const double springs = 16.0 * ea / (h * h);
  const TzCurveSet set = curveSet({lineCurve(0.0, springs, 1.0e100)});
  const StiffnessTable stiffness = uniform(10.0, ea);
  const MarchModel model{set, stiffness, 1.0};
  const MarchResult r = marchFromTip(model, {0.0, 10.0, 10.0, 1}, 1.0, 0.0);
  EXPECT_TRUE(r.iterationLimit);
  EXPECT_TRUE(std::isfinite(r.headMovement()));
}

TEST(AxialMarch, ElementWithoutStiffnessIsRigid) {
  const TzCurveSet set = curveSet({lineCurve(0.0, 0.0, 1.0, 2.0)});
  const StiffnessTable stiffness = uniform(100.0, 0.0);
  const MarchModel model{set, stiffness, 1.0};
  const MarchResult r = marchFromTip(model, {0.0, 100.0, 100.0, 4}, 0.3, 10.0);
  EXPECT_EQ(r.headMovement(), 0.3);
  EXPECT_NEAR(r.headForce(), 10.0 + 2.0 * 100.0, 1e-12);
}

}  // namespace
}  // namespace pilecap
