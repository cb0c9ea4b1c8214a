/*
 * Brackets a depth between two p-y curves of a set and evaluates reactions and stiffness there.
 * USERPY finds the curves around x and keeps pointers to them, a weight and the ultimate reaction
 * in a UserPyCurves, which the evaluation functions then read. The curves must be in ascending x
 * and must outlive the bracket.
 */
#include "soil/user_py_curves.h"

#include <algorithm>
#include <cstdlib>

namespace pilecap {

namespace {

double lastReaction(const CurveTable& curve) { return curve.empty() ? 0.0 : curve.points.back().y; }

// Linear in depth between the two curves' values; the lower alone at its depth.
template <typename Value>
double inDepth(const UserPyCurves& curves, Value value) {
  // A bracket without curves, for x above the first or past the last, gives 0.
  if (curves.lower == nullptr) return 0.0;
  const double lower = value(*curves.lower);
  if (curves.upper == nullptr) return lower;
  const double upper = value(*curves.upper);
  // The weight is 0 at the upper curve and 1 at the lower. A quarter of the way from 40 to 80
  // gives 50.
  return upper + curves.weight * (lower - upper);
}

// Keeps zero out of the secant divisions; negative input is raised to the same floor.
double usedDeflection(double deflection) { return std::max(deflection, kTinyDeflection); }

}  // namespace

std::span<const PyCurve> userPyCurveSet(const std::vector<PyCurveSet>& sets, int entry) {
  // The sign of the entry is ignored, and 1 means the first set.
  const std::size_t number = static_cast<std::size_t>(std::abs(entry));
  if (number < 1 || number > sets.size()) return {};
  return sets[number - 1].curves;
}

double userPyCurveReaction(const CurveTable& curve, double deflection) {
  const std::vector<CurvePoint>& points = curve.points;
  if (points.empty()) return 0.0;
  // A p-y curve starts at the origin: no deflection, no reaction.
  if (deflection <= points.front().x) return points.front().y * deflection / points.front().x;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const CurvePoint& before = points[k - 1];
    const CurvePoint& after = points[k];
    // Earlier tests leave the deflection above before.x, so the divisor is positive even where
    // points repeat.
    if (deflection <= after.x) {
      return before.y + (deflection - before.x) * (after.y - before.y) / (after.x - before.x);
    }
  }
  return points.back().y;
}

// Linear interpolation between the user's p-y curves, in depth between curves and in
// deflection along each curve.
UserPyCurves USERPY(std::span<const PyCurve> curves, double x, std::size_t start) {
  UserPyCurves bracket;
  // The search only moves forward, so start must not exceed the number of curves or lie past the
  // bracket wanted. `next` can seed the search for a greater x.
  std::size_t g = start;
  while (g < curves.size() && curves[g].x < x) ++g;
  bracket.next = g;
  if (g == curves.size()) {
    bracket.solverStatus = SolverStatus::pyCurveSetTooShort;
    return bracket;
  }
  if (g == 0 && x < curves[0].x) return bracket;
  bracket.lower = &curves[g].curve;
  if (curves[g].x != x) {
    const PyCurve& above = curves[g - 1];
    bracket.upper = &above.curve;
    bracket.weight = (x - above.x) / (curves[g].x - above.x);
  }
  bracket.pu = inDepth(bracket, lastReaction);
  return bracket;
}

double UserPyCurves::p(double y) const {
  if (lower == nullptr) return 0.0;
  return userPyCurveReaction(*lower, usedDeflection(y));
}

double UserPyCurves::e0() const {
  return inDepth(*this, [](const CurveTable& curve) {
    // The secant at the smallest deflection used is taken as the initial slope.
    return userPyCurveReaction(curve, kTinyDeflection) / kTinyDeflection;
  });
}

PyResponse evaluateUserPy(const UserPyCurves& curves, double deflection, const PyFactors& factors) {
  const double d = usedDeflection(deflection);
  PyResponse response;
  // The secant is formed on each curve first and then weighted by depth.
  response.modulus = inDepth(curves, [&](const CurveTable& curve) {
    return factors.pm * userPyCurveReaction(curve, d) / (factors.ym * d) * factors.pf / factors.yf;
  });
  response.reaction = factors.pm * curves.p(d);
  return response;
}

double userPyCapReaction(const UserPyCurves& curves, double headDeflection) {
  const double d = usedDeflection(headDeflection);
  return inDepth(curves, [d](const CurveTable& curve) { return userPyCurveReaction(curve, d); });
}

double userPyPuSumTerm(const UserPyCurves& curves, double elementLength) {
  return elementLength * curves.pu;
}

}  // namespace pilecap
