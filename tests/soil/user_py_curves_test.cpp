/*
 * Follows user-given p-y curves from a set number to the soil reaction at a pile node.
 * userPyCurveSet picks the set, USERPY finds the curves around the node's depth and the weight
 * between them, and evaluateUserPy turns a deflection into modulus and reaction. USERPY also
 * returns the position to hand to the next node, so nodes are meant to be visited from the top
 * down. The expected values depend on which quantities are interpolated and which come from one
 * curve.
 */
#include "soil/user_py_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pilecap {
namespace {

// Expected values are linear interpolations worked by hand; a few operations each, so
// 1e-12 relative.
constexpr double kRelative = 1e-12;

// The tolerance is purely relative, so an expected 0 would allow no error at all; the zero results
// are checked with EXPECT_EQ instead.
void expectNear(double actual, double expected, const char* why) {
  EXPECT_NEAR(actual, expected, kRelative * std::abs(expected)) << why;
}

PyCurve curveAt(double x, std::vector<CurvePoint> points) {
  PyCurve curve;
  curve.x = x;
  curve.curve.points = std::move(points);
  return curve;
}

// Curves at X 100, 200 and 300; points are (y, p).
PyCurveSet threeCurves() {
  PyCurveSet set;
  // The curves stand in order of increasing depth, as the search needs. Their last p values, 300,
  // 600 and 800, serve as the ultimate resistances in the tests below.
  set.curves = {curveAt(100.0, {{0.0, 0.0}, {0.5, 100.0}, {2.0, 300.0}}),
                curveAt(200.0, {{0.0, 0.0}, {1.0, 400.0}, {3.0, 600.0}}),
                curveAt(300.0, {{0.0, 0.0}, {1.0, 500.0}, {2.0, 800.0}})};
  return set;
}

TEST(UserPyCurve, ReactionAlongOneCurve) {
  const PyCurveSet set = threeCurves();
  const CurveTable& first = set.curves[0].curve;
  CurveTable offOrigin;
  offOrigin.points = {{0.5, 100.0}, {2.0, 300.0}};
  struct Case {
    const CurveTable* curve;
    double d;
    double p;
    const char* why;
  };
  const Case cases[] = {
      {&first, 0.25, 50.0, "first segment"},
      {&first, 0.5, 100.0, "at a point"},
      {&first, 1.0, 166.66666666666666, "100 + 0.5 (200) / 1.5"},
      {&first, 5.0, 300.0, "beyond the last point: its p"},
      {&offOrigin, 0.25, 50.0, "from the origin to a first point off the origin"},
  };
  for (const Case& c : cases) expectNear(userPyCurveReaction(*c.curve, c.d), c.p, c.why);
  // A table without points gives no resistance instead of reading a last point that does not
  // exist.
  EXPECT_EQ(userPyCurveReaction(CurveTable{}, 1.0), 0.0);
}

TEST(UserPyCurves, NodeBetweenTwoCurves) {
  const PyCurveSet set = threeCurves();
  const UserPyCurves curves = USERPY(set.curves, 150.0);
  EXPECT_EQ(solverStatusWord(curves.solverStatus), 0);
  // The position counts from 0 and names the lower curve of the pair, here the one at 200.
  EXPECT_EQ(curves.next, 1u);
  expectNear(curves.weight, 0.5, "halfway between 100 and 200");
  expectNear(curves.pu, 450.0, "(300 + 600) / 2");
  expectNear(curves.e0(), 300.0, "(100 / 0.5 + 400 / 1) / 2");
  // At d = 0.5: p 100 on the upper curve, 200 on the lower.
  expectNear(curves.p(0.5), 200.0, "the lower curve's p");
  const PyResponse plain = evaluateUserPy(curves, 0.5, PyFactors{});
  expectNear(plain.modulus, 300.0, "(100 / 0.5 + 200 / 0.5) / 2");
  expectNear(plain.reaction, 200.0, "the lower curve, not interpolated");
  // Each curve's 0.8 p / (1.25 (0.5)) (0.9 / 1.1): 104.72727 and 209.45455; reaction 0.8 (200)
  const PyResponse factored = evaluateUserPy(curves, 0.5, PyFactors{0.8, 1.25, 0.9, 1.1});
  expectNear(factored.modulus, 157.09090909090907, "interpolated factored secants");
  expectNear(factored.reaction, 160.0, "Pm, no pf");
  // The cap reaction does interpolate p between the two curves, unlike the reaction above, so the
  // same deflection gives 150 here and 200 there.
  expectNear(userPyCapReaction(curves, 0.5), 150.0, "(100 + 200) / 2, no multipliers");
  expectNear(userPyPuSumTerm(curves, 10.0), 4500.0, "10 (450)");
}

TEST(UserPyCurves, NodeAtACurvesDepthUsesThatCurveAlone) {
  const PyCurveSet set = threeCurves();
  const UserPyCurves curves = USERPY(set.curves, 200.0);
  // With no upper curve there is nothing to weight, and modulus, reaction and pu come from the
  // matching curve directly.
  EXPECT_EQ(curves.upper, nullptr);
  EXPECT_EQ(curves.next, 1u);
  const PyResponse response = evaluateUserPy(curves, 2.0, PyFactors{});
  // 400 + 1 (200) / 2 = 500 at d = 2
  expectNear(response.modulus, 250.0, "500 / 2");
  expectNear(response.reaction, 500.0, "p on that curve");
  expectNear(curves.pu, 600.0, "its last point");
}

TEST(UserPyCurves, ZeroDeflectionUsesTheSmallestDeflection) {
  const PyCurveSet set = threeCurves();
  const UserPyCurves curves = USERPY(set.curves, 100.0);
  // A secant p / d at zero would be 0 / 0, so 1e-14 stands in for the deflection and the result is
  // the initial slope.
  const PyResponse response = evaluateUserPy(curves, 0.0, PyFactors{});
  // 100 / 0.5 on the first segment; p there 200 (1e-14)
  expectNear(response.modulus, 200.0, "initial slope");
  expectNear(response.reaction, 2.0e-12, "p at 1e-14");
}

TEST(UserPyCurves, AboveTheFirstCurveThereIsNoSoil) {
  const PyCurveSet set = threeCurves();
  const UserPyCurves curves = USERPY(set.curves, 50.0);
  // A node above the first curve is a normal case and not an error: the status stays 0 and the
  // null lower curve makes the results zero.
  EXPECT_EQ(solverStatusWord(curves.solverStatus), 0);
  EXPECT_EQ(curves.lower, nullptr);
  const PyResponse response = evaluateUserPy(curves, 0.5, PyFactors{});
  EXPECT_EQ(response.modulus, 0.0);
  EXPECT_EQ(response.reaction, 0.0);
  EXPECT_EQ(curves.pu, 0.0);
  EXPECT_EQ(userPyCapReaction(curves, 0.5), 0.0);
}

TEST(UserPyCurves, BelowTheDeepestCurveTheSetIsTooShort) {
  const PyCurveSet set = threeCurves();
  const UserPyCurves curves = USERPY(set.curves, 300.5);
  // 300.5 is past the last curve at 300, and there is no extrapolation downwards. The limit itself
  // is included, and an empty set counts as too short at any depth.
  EXPECT_EQ(curves.solverStatus, SolverStatus::pyCurveSetTooShort);
  EXPECT_EQ(solverStatusWord(USERPY(set.curves, 300.0).solverStatus), 0)
      << "the deepest curve's own depth";
  EXPECT_EQ(USERPY({}, 10.0).solverStatus, SolverStatus::pyCurveSetTooShort) << "no curves at all";
}

TEST(UserPyCurves, TheSearchGoesOnFromThePreviousNode) {
  const PyCurveSet set = threeCurves();
  const UserPyCurves upper = USERPY(set.curves, 150.0);
  // The search starts at position 1, left by the node at 150, and moves on to 2 because 275 lies
  // below the curve at 200.
  const UserPyCurves lower = USERPY(set.curves, 275.0, upper.next);
  EXPECT_EQ(lower.next, 2u);
  expectNear(lower.weight, 0.75, "(275 - 200) / 100");
  // 600 + 0.75 (800 - 600)
  expectNear(lower.pu, 750.0, "last points interpolated");
  // Started past the bracket of x, the search does not move back up: it extrapolates from
  // the pair it starts at.
  const UserPyCurves stale = USERPY(set.curves, 150.0, 2);
  expectNear(stale.weight, -0.5, "(150 - 200) / 100");
}

TEST(UserPyCurveSet, EntryNamesTheSetByItsAbsoluteValue) {
  std::vector<PyCurveSet> sets(2);
  sets[1] = threeCurves();
  EXPECT_EQ(userPyCurveSet(sets, 2).size(), 3u);
  EXPECT_EQ(userPyCurveSet(sets, -2).size(), 3u);
  // The same data pointer shows that the result refers to the stored curves and is no copy, so the
  // sets must outlive it.
  EXPECT_EQ(userPyCurveSet(sets, -2).data(), sets[1].curves.data());
  // Set numbers start at 1, so 0 names none and 3 is past the two sets here; both give an empty
  // result.
  EXPECT_TRUE(userPyCurveSet(sets, 0).empty());
  EXPECT_TRUE(userPyCurveSet(sets, 3).empty());
}

}  // namespace
}  // namespace pilecap
