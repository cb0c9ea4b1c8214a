/*
 * Finds the tip movement whose march gives a wanted head movement, and returns the forces and
 * movements along the pile for it. The generated curve supplies the first guess and a bracket;
 * each evaluation then marches at the guess and just beside it, tightens the bracket and picks the
 * next tip. Marches run on magnitudes, and signs are put back afterwards.
 */
#include "soil/load_transfer.h"

#include <algorithm>
#include <cmath>

namespace pilecap {

namespace {

constexpr double kNewtonStep = 1.0e-6;
constexpr double kZeroDisplacement = 1.0e-14;
constexpr double kAbsoluteTolerance = 1.0e-4;
constexpr double kRelativeTolerance = 1.0e-4;
constexpr double kLateRelativeTolerance = 1.0e-3;  // from this evaluation on
constexpr int kLateEvaluation = 12;

struct Bracket {
  double head = 0.0;  // head movement
  double tip = 0.0;   // tip movement
};

struct Start {
  double tip = 0.0;
  bool beyond = false;
  Bracket lower;
  Bracket upper;
};

Start startingPoint(std::span<const LoadTransferPoint> curve, double u) {
  if (curve.empty()) return {0.0, true, {}, {}};
  if (u < curve.front().headMovement) return {curve.front().tipMovement, true, {}, {}};
  if (u > curve.back().headMovement) return {curve.back().tipMovement, true, {}, {}};
  // u equal to the last head movement reads the last interval.
  std::size_t j = 1;
  while (j + 1 < curve.size() && !(u < curve[j].headMovement)) ++j;
  const LoadTransferPoint& a = curve[j - 1];
  const LoadTransferPoint& b = curve[j];
  // Linear between the two points: heads 0.10 and 0.20 with tips 0.06 and 0.14 give tip 0.10 for u
  // = 0.15. Equal heads would divide by zero, so the first tip is kept.
  Start start{
      a.tipMovement, false, {a.headMovement, a.tipMovement}, {b.headMovement, b.tipMovement}};
  const double span = b.headMovement - a.headMovement;
  if (span > 0.0) {
    start.tip = a.tipMovement + (u - a.headMovement) * (b.tipMovement - a.tipMovement) / span;
  }
  return start;
}

bool converged(double u, double h0, int evaluation) {
  const double diff = u - h0;
  // A relative error is meaningless near u = 0, so the absolute one is used there. For u = 0.01,
  // h0 must lie within 0.000001, or within 0.00001 from evaluation 12 on.
  if (std::fabs(u) < kZeroDisplacement) {
    if (std::fabs(diff) <= kAbsoluteTolerance) return true;
  } else if (std::fabs(diff / u) <= kRelativeTolerance) {
    return true;
  }
  return evaluation >= kLateEvaluation && std::fabs(diff / u) <= kLateRelativeTolerance;
}

void storeNodes(const MarchResult& march, double sign, LoadTransferResult& result) {
  const std::size_t n = march.force.size() - 1;
  for (std::size_t m = 0; m <= n; ++m) {
    // With n = 10 the tip goes to kHeadSlot + 10 and the head to kHeadSlot.
    const std::size_t slot = kHeadSlot + n - m;  // march nodes run from the tip
    result.force[slot] = sign * march.force[m];
    result.movement[slot] = sign * march.movement[m];
  }
}

}  // namespace

LoadTransferResult AXLTRN(const AxialPile& pile, std::span<const LoadTransferPoint> curve, double u,
                          const TzCurveSet& tz, const QwCurve& qw) {
  LoadTransferResult result;
  const MarchGeometry geometry = marchGeometry(pile);
  const StiffnessTable stiffness = axialStiffness(pile.sections);
  const MarchModel model{tz, stiffness, kAxialPi * pileDiameter(pile)};
  const auto march = [&](double tip) {
    MarchResult r = marchFromTip(model, geometry, tip, tipForce(qw, tip));
    result.iterationLimit = result.iterationLimit || r.iterationLimit;
    return r;
  };
  Start start = startingPoint(curve, u);
  result.beyondCurve = start.beyond;
  double tip = start.tip;
  const double direction = u < 0.0 ? -1.0 : 1.0;
  for (int evaluation = 1;; ++evaluation) {
    result.evaluations = evaluation;
    result.tipMovement = tip;
    const double a = std::fabs(tip);
    // Halving a small tip movement keeps a - delta from going negative.
    const double delta = a < kNewtonStep ? a / 2.0 : kNewtonStep;
    const double below = std::fabs(march(a - delta).headMovement());
    const double above = std::fabs(march(a + delta).headMovement());
    const MarchResult centre = march(a);
    const double sign = tip > 0.0 ? 1.0 : -1.0;
    // Stored before the exit tests, so the result holds the last evaluation however the loop ends.
    storeNodes(centre, sign, result);
    const double h0 = sign * centre.headMovement();
    if (start.beyond || converged(u, h0, evaluation)) break;
    if (evaluation == kLoadTransferEvaluations) {
      result.solverStatus = SolverStatus::transferNotConverged;
      break;
    }
    (h0 > u ? start.upper : start.lower) = {h0, tip};
    const Bracket& lo = start.lower;
    const Bracket& hi = start.upper;
    double next = (lo.tip + hi.tip) / 2.0;
    if (hi.head != lo.head) next = lo.tip + (u - lo.head) * (hi.tip - lo.tip) / (hi.head - lo.head);
    if (above != below) {
      // Newton step on magnitudes with a central-difference slope: a = 0.008, |h0| = 0.010, |u| =
      // 0.012 and slope 1.25 give 0.0096. It replaces the interpolated value only inside the
      // bracket.
      const double newton =
          direction * (a + 2.0 * delta * (std::fabs(u) - std::fabs(h0)) / (above - below));
      if (newton >= std::min(lo.tip, hi.tip) && newton <= std::max(lo.tip, hi.tip)) next = newton;
    }
    tip = next;
  }
  // Raised even when the head movement converged.
  if (result.iterationLimit) result.solverStatus = SolverStatus::transferNotConverged;
  return result;
}

}  // namespace pilecap
