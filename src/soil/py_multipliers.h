// Reduction factors of the p-y curves along depth (the pile's set of depth, p-factor,
// y-factor points).
#pragma once

#include "input/store_curves.h"

namespace pilecap {

struct DepthFactors {
  double pf = 1.0;
  double yf = 1.0;
};

// The factors at X coordinate x, linear between the set's points (in depth order). Above the
// first point the first point's factors hold, below the last the last point's: the user gave
// no trend to extend. An empty set gives 1 and 1; at two points of one depth the first wins.
DepthFactors PYMULT(const ReductionFactorSet& set, double x);

}  // namespace pilecap
