#include "pile/lateral_recursion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pile/lateral_exact.h"

namespace pilecap {
namespace {

using testing::ExactBeam;
using testing::ExactHead;
using testing::ExactSolution;

// A uniform pile on a linear Winkler foundation, solved by the recursion.
struct UniformPlane {
  int n = 100;
  double length = 1.0;
  double ei = 1.0;
  double q = 0.0;
  double k = 1.0;
  HeadCondition head;
  NodeArray stiffness{}, axial{}, modulus{}, load{}, y{};
  NodeArray slope{}, moment{}, shear{};
  Recursion recursion{};

  double h() const { return length / n; }
  void solve() {
    stiffness.fill(0.0);
    axial.fill(0.0);
    modulus.fill(0.0);
    load.fill(0.0);
    y.fill(0.0);
    for (int i = 0; i <= n; ++i) {
      stiffness[entryOf(i)] = ei;
      axial[entryOf(i)] = q;
      modulus[entryOf(i)] = k;
    }
    solvePlane({n, h(), stiffness, axial, modulus, load, head}, recursion, y);
    profileOf(n, h(), y, stiffness, axial, {slope, moment, shear});
  }
  double force() const { return headForce(n, h(), modulus, y, load); }
  double headMoment() const { return moment[entryOf(0)]; }
};

ExactBeam exactOf(const UniformPlane& p, ExactHead head) {
  ExactBeam beam;
  beam.ei = p.ei;
  beam.q = p.q;
  beam.k = p.k;
  beam.length = p.length;
  beam.head = head;
  beam.y0 = p.head.deflection;
  beam.slope = p.head.slope;
  beam.spring = p.head.spring;
  return beam;
}

// lambda = (k / 4EI)^(1/4); a pile of 8 / lambda is long (exp(-8) of the head effect).
constexpr double kLambda = 0.5;
constexpr double kLongLength = 8.0 / kLambda;
constexpr double kK = 4.0 * kLambda * kLambda * kLambda * kLambda;  // with EI = 1

UniformPlane longPile(HeadKind kind) {
  UniformPlane p;
  p.length = kLongLength;
  p.k = kK;
  p.head.kind = kind;
  p.head.deflection = 0.01;
  return p;
}

// Finite-difference error at h lambda = 0.08 is below 0.3 %, the finite length adds 0.1 %.
constexpr double kLongPileTolerance = 5.0e-3;

TEST(LateralRecursion, LongFreeHeadPileTakesTheSemiInfiniteShear) {
  UniformPlane p = longPile(HeadKind::Pinned);
  p.solve();
  // Hetenyi: y0 = 2 H lambda / k for a free head under shear H.
  const double expected = kK * 0.01 / (2.0 * kLambda);
  EXPECT_NEAR(p.force() / expected, 1.0, kLongPileTolerance);
  EXPECT_NEAR(p.headMoment(), 0.0, 1.0e-12);
}

TEST(LateralRecursion, LongFixedHeadPileTakesShearAndMoment) {
  UniformPlane p = longPile(HeadKind::Fixed);
  p.solve();
  // Hetenyi, fixed head: y0 = H lambda / k and M0 = H / (2 lambda).
  const double shear = kK * 0.01 / kLambda;
  EXPECT_NEAR(p.force() / shear, 1.0, kLongPileTolerance);
  EXPECT_NEAR(p.headMoment() / (shear / (2.0 * kLambda)), 1.0, kLongPileTolerance);
  EXPECT_NEAR(p.slope[entryOf(0)], 0.0, 1.0e-15);
}

TEST(LateralRecursion, ShortPileFollowsTheExactProfile) {
  struct Case {
    ExactHead exact;
    HeadKind kind;
    double slope;
  };
  for (const Case c : {Case{ExactHead::Pinned, HeadKind::Pinned, 0.0},
                       Case{ExactHead::Fixed, HeadKind::Fixed, 0.002}}) {
    UniformPlane p;
    p.length = 3.0 / kLambda;  // a short pile rotates as a whole
    p.k = kK;
    p.n = 60;
    p.head.kind = c.kind;
    p.head.deflection = 0.01;
    p.head.slope = c.slope;
    p.solve();
    const ExactSolution exact(exactOf(p, c.exact));
    // O(h^2) with h lambda = 0.025: errors below 1e-3 of the head deflection.
    for (int i = 0; i <= p.n; i += 5) {
      EXPECT_NEAR(p.y[entryOf(i)], exact.y(i * p.h()), 1.0e-5) << i;
    }
    EXPECT_NEAR(p.force() / exact.headForce(), 1.0, 1.0e-3);
  }
}

TEST(LateralRecursion, RotationalSpringLiesBetweenPinnedAndFixed) {
  UniformPlane pinned = longPile(HeadKind::Pinned);
  UniformPlane fixed = longPile(HeadKind::Fixed);
  pinned.solve();
  fixed.solve();
  UniformPlane spring = longPile(HeadKind::Spring);
  spring.head.spring = 2.0;  // of the order of the pile's own rotational stiffness
  spring.solve();
  EXPECT_GT(spring.force(), pinned.force());
  EXPECT_LT(spring.force(), fixed.force());
  const ExactSolution exact(exactOf(spring, ExactHead::Spring));
  EXPECT_NEAR(spring.force() / exact.headForce(), 1.0, kLongPileTolerance);
  EXPECT_NEAR(spring.headMoment() / exact.moment(0.0), 1.0, kLongPileTolerance);
  // M0 = k_r (S - S0) at the head.
  EXPECT_NEAR(spring.headMoment(), 2.0 * (0.0 - spring.slope[entryOf(0)]), 1.0e-12);

  UniformPlane none = longPile(HeadKind::Spring);  // k_r = 0 is the pinned head
  none.solve();
  EXPECT_NEAR(none.force(), pinned.force(), 1.0e-15);
  UniformPlane stiff = longPile(HeadKind::Spring);  // k_r -> infinity is the fixed head
  stiff.head.spring = 1.0e12;
  stiff.solve();
  EXPECT_NEAR(stiff.force() / fixed.force(), 1.0, 1.0e-9);
}

TEST(LateralRecursion, AxialCompressionAddsTheSecondOrderEffect) {
  // Q = 0.3 of the critical 2 sqrt(k EI) of the infinite beam (nearer to it, the free tip
  // of a finite pile approaches an instability of its own).
  for (const ExactHead head : {ExactHead::Pinned, ExactHead::Fixed}) {
    UniformPlane p = longPile(head == ExactHead::Pinned ? HeadKind::Pinned : HeadKind::Fixed);
    p.q = 0.3 * 2.0 * std::sqrt(kK);
    p.solve();
    const ExactSolution exact(exactOf(p, head));
    EXPECT_NEAR(p.force() / exact.headForce(), 1.0, kLongPileTolerance);
    // Semi-infinite closed form with alpha^2 = (w^2 - Q/2)/2, beta^2 = (w^2 + Q/2)/2,
    // w^2 = sqrt(k / EI): pinned V = k y0 (3 alpha^2 - beta^2) / (2 alpha w^2), fixed
    // V = 2 alpha k y0 / w^2 and M0 = EI w^2 y0.
    const double w2 = std::sqrt(kK);
    const double alpha = std::sqrt((w2 - p.q / 2.0) / 2.0);
    const double beta = std::sqrt((w2 + p.q / 2.0) / 2.0);
    const double expected = head == ExactHead::Pinned
                                ? kK * 0.01 * (3 * alpha * alpha - beta * beta) / (2 * alpha * w2)
                                : 2.0 * alpha * kK * 0.01 / w2;
    EXPECT_NEAR(p.force() / expected, 1.0, kLongPileTolerance);
    if (head == ExactHead::Fixed) {
      EXPECT_NEAR(p.headMoment() / (w2 * 0.01), 1.0, kLongPileTolerance);
    }
    UniformPlane noAxial = p;
    noAxial.q = 0.0;
    noAxial.solve();
    EXPECT_LT(p.force(), noAxial.force());  // compression softens the pile
  }
}

TEST(LateralRecursion, ErrorsFallFourfoldWhenTheIncrementsDouble) {
  for (const HeadKind kind : {HeadKind::Pinned, HeadKind::Fixed}) {
    double previousForce = 0.0;
    double previousMoment = 0.0;
    for (const int n : {25, 50, 100}) {
      UniformPlane p;
      p.n = n;
      p.length = 4.0 / kLambda;
      p.k = kK;
      p.q = 0.3;
      p.head.kind = kind;
      p.head.deflection = 0.01;
      p.head.slope = 0.001;
      p.solve();
      const ExactSolution exact(
          exactOf(p, kind == HeadKind::Pinned ? ExactHead::Pinned : ExactHead::Fixed));
      const double forceError = std::fabs(p.force() - exact.headForce());
      const double momentError = std::fabs(p.moment[entryOf(n / 5)] - exact.moment(p.length / 5));
      if (n > 25) {
        EXPECT_NEAR(previousForce / forceError, 4.0, 0.4) << n;
        EXPECT_NEAR(previousMoment / momentError, 4.0, 0.4) << n;
      }
      previousForce = forceError;
      previousMoment = momentError;
    }
  }
}

TEST(LateralRecursion, HeadStiffnessIsReciprocal) {
  // Fixed head: dV/dS equals dM0/dy0 (Hetenyi: both k / (2 lambda^2) on a long pile).
  const auto forces = [](double y0, double slope) {
    UniformPlane p = longPile(HeadKind::Fixed);
    p.head.deflection = y0;
    p.head.slope = slope;
    p.solve();
    return std::pair{p.force(), p.headMoment()};
  };
  const double dVdS = forces(0.0, 1.0).first;
  const double dMdy = forces(1.0, 0.0).second;
  EXPECT_NEAR(dVdS / dMdy, 1.0, 1.0e-3);
  EXPECT_NEAR(dVdS / (kK / (2.0 * kLambda * kLambda)), 1.0, kLongPileTolerance);
}

TEST(LateralRecursion, NoSoilUnderAZeroHeadGivesZeroDeflections) {
  UniformPlane p;
  p.k = 0.0;  // a free-floating pile: the system is singular at its tip
  p.n = 10;
  p.solve();
  for (int i = -2; i <= p.n + 2; ++i) EXPECT_EQ(p.y[entryOf(i)], 0.0) << i;
}

TEST(LateralRecursion, LoadTermsCarryFullWeightInTheHeadForce) {
  // EI -> 0 against the springs: every node carries its own load, y = r / Es = 0.04, so
  // each spring force equals its load: only the half weights of the end springs remain,
  // V = h ((2/2 - 2) + (2/2 - 2)) = -2 h.
  UniformPlane p;
  p.n = 10;
  p.ei = 1.0e-12;
  p.k = 50.0;
  p.head.deflection = 0.04;
  p.solve();
  for (int i = 0; i <= p.n; ++i) p.load[entryOf(i)] = 2.0;
  solvePlane({p.n, p.h(), p.stiffness, p.axial, p.modulus, p.load, p.head}, p.recursion, p.y);
  for (int i = 1; i <= p.n; ++i) EXPECT_NEAR(p.y[entryOf(i)], 0.04, 1.0e-9) << i;
  EXPECT_NEAR(p.force(), -2.0 * p.h(), 1.0e-8);
}

}  // namespace
}  // namespace pilecap
