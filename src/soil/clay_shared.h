// What the clay criteria share: critical depths, the depth at which a resistance growing
// linearly with depth has accumulated a given total, and the print fractions of the curves
// that rise as a power of y / y50.
#pragma once

#include <cmath>
#include <limits>

#include "soil/py_curve.h"

namespace pilecap {

// Default print deflections of SOFTCL, SOFTJ, MSOFTK, STFCNW and STFCNK, as fractions of
// their reference deflection.
inline constexpr PrintDeflections kClayPrintFractions = {0.0,  0.00025, 0.0025, 0.0075, 0.02, 0.04,
                                                         0.06, 0.1,     0.15,   0.225,  0.3,  0.4,
                                                         0.5,  0.65,    0.8,    1.0,    1.2};

// A critical depth numerator / denominator. A zero denominator means a resistance that never
// grows to its cap: the depth is unbounded when the numerator is positive and 0 when it is
// not (no cohesion, so no resistance to cap).
inline double clayCriticalDepth(double numerator, double denominator) {
  if (denominator != 0.0) return numerator / denominator;
  return numerator > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// The depth h with a·h² + b·h = target, the integral of a resistance b + 2·a·z from the
// ground line; a constant resistance (a = 0) gives target / b.
inline double depthUnderParabola(double a, double b, double target) {
  if (a == 0.0) return target / b;
  return (std::sqrt(b * b + 4.0 * a * target) - b) / (2.0 * a);
}

}  // namespace pilecap
