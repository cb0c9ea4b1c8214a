// The multipliers a node's p-y evaluation applies, and what it gives back, for the criteria
// whose evaluation departs from the shared rule (vuggy limestone, elastic subgrade, user
// curves): they evaluate themselves and the walk only signs the reaction.
#pragma once

#include <cstddef>
#include <span>

namespace pilecap {

struct PyFactors {
  double pm = 1.0;  // the pile's p-multiplier
  double ym = 1.0;  // the pile's y-multiplier
  double pf = 1.0;  // p-factor along depth (1 when not in use)
  double yf = 1.0;  // y-factor along depth (1 when not in use)
};

struct PyResponse {
  double modulus = 0.0;  // secant soil modulus Es
  // Magnitude of the stored reaction with every factor the criterion applies; the walk
  // makes it negative where the deflection exceeds the soil movement.
  double reaction = 0.0;
};

// The multipliers of pile row `row` (from 1) in a per-row table; 1 for rows beyond it.
inline PyFactors rowMultipliers(std::span<const PyFactors> multipliers, int row) {
  if (row < 1 || static_cast<std::size_t>(row) > multipliers.size()) return {};
  return multipliers[static_cast<std::size_t>(row) - 1];
}

}  // namespace pilecap
