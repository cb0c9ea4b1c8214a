/*
 * Turns a pile's depth-ordered reduction points into the p- and y-factors at one position,
 * interpolating both with the same weight.
 */
#include "soil/py_multipliers.h"

#include <cstddef>

namespace pilecap {
namespace {

DepthFactors factorsOf(const ReductionFactorPoint& point) { return {point.pFactor, point.yFactor}; }

}  // namespace

DepthFactors PYMULT(const ReductionFactorSet& set, double x) {
  const auto& points = set.points;
  if (points.empty()) return {};
  if (x <= points.front().depth) return factorsOf(points.front());
  for (std::size_t k = 1; k < points.size(); ++k) {
    const ReductionFactorPoint& upper = points[k - 1];
    const ReductionFactorPoint& lower = points[k];
    if (x > lower.depth) continue;
    const double span = lower.depth - upper.depth;
    if (span <= 0.0) return factorsOf(upper);
    // t is the share of the way from the upper point to the lower: between depths 10 and 20 with
    // p-factors 0.5 and 1.0, x = 14 gives t = 0.4 and 0.7.
    const double t = (x - upper.depth) / span;
    return {upper.pFactor + t * (lower.pFactor - upper.pFactor),
            upper.yFactor + t * (lower.yFactor - upper.yFactor)};
  }
  return factorsOf(points.back());
}

}  // namespace pilecap
