/*
 * Supplies the calculations behind a foundation stiffness estimation: splitting the request into
 * levels and options, steering the load factor to a target deflection, inverting the flexibility
 * matrix and laying out the scratch records. The functions keep no state between calls; the target
 * history belongs to the caller and is reordered in place by TGTFAC.
 */
#include "run/stiffness_estimation.h"

#include <algorithm>
#include <cmath>

#include "cap/caps3d.h"
#include "format/line_helpers.h"
#include "input/store_capacity.h"

namespace pilecap {

namespace {

// A record opens with 5 + 5 + 2 = 12 columns, and each value then takes 18 + 3 = 21. Changing one
// width moves all the fields after it.
constexpr int kRecordIndent = 5;
constexpr int kRecordLevelWidth = 5;
constexpr int kRecordGap = 2;
constexpr int kRecordWidth = 18;
constexpr int kRecordDigits = 8;
constexpr int kRecordTrail = 3;

// |D_1| at or below this (1e-4 held in single precision) cannot be scaled to the target.
constexpr double kScalableDeflection = static_cast<double>(1.0e-4f);

}  // namespace

StiffnessRequest stiffnessRequest(const LoadCase& loadCase, std::vector<std::string>& warnings) {
  StiffnessRequest request;
  request.request = loadCase.stiffnessRequest;
  const std::vector<double>& values = loadCase.stiffnessValues;
  constexpr auto kOptions = static_cast<std::size_t>(capacity::kStiffnessOptions);
  // Filled with zeros first, so the options can be indexed even when the case gave none.
  request.options.assign(kOptions, 0.0);
  // The options are the last twelve values and the levels come before them: 15 values are 3 levels
  // and 12 options. With twelve or fewer, all of them are levels.
  if (values.size() > kOptions) {
    const std::size_t levels = values.size() - kOptions;
    request.levels.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(levels));
    std::copy(values.begin() + static_cast<std::ptrdiff_t>(levels), values.end(),
              request.options.begin());
    request.hasOptions = true;
  } else {
    request.levels = values;
  }
  if (request.request >= 11 && !request.hasOptions) {
    warnings.emplace_back(
        "NO FOUNDATION STIFFNESS OPTIONS GIVEN: BASED ON THE TOTAL APPLIED LOAD, "
        "AXIAL FORCES NOT CONSIDERED");
  }
  return request;
}

// Expects the pairs before the last to be sorted by factor already, which holds when each new pair
// is appended and this is called after it.
double TGTFAC(std::vector<TargetPair>& history, double target) {
  const std::size_t h = history.size();
  if (h == 0) return 0.0;
  if (h == 1) {
    const TargetPair& only = history.front();
    // For example, a factor of 0.5 that gave a deflection of 2 leads to 3 x 0.5 / 2 = 0.75 for a
    // target of 3.
    if (std::fabs(only.deflection) > kScalableDeflection) {
      return target * only.factor / only.deflection;
    }
    return 1.0;
  }
  // The newest pair into its place by factor, before the first pair of a larger factor.
  const TargetPair newest = history.back();
  // The strict comparison puts a pair behind older ones of the same factor. If no factor is
  // larger, the newest pair is already in place at the end.
  for (std::size_t i = 0; i + 1 < h; ++i) {
    if (history[i].factor > newest.factor) {
      std::move_backward(history.begin() + static_cast<std::ptrdiff_t>(i), history.end() - 1,
                         history.end());
      history[i] = newest;
      break;
    }
  }
  std::size_t j = 1;  // pairs j - 1 and j, from 0
  // The search takes deflections to grow with the factor. A target outside the range uses the two
  // pairs at that end, so the line through them is extended.
  if (target <= history.front().deflection) {
    j = 1;
  } else if (target >= history.back().deflection) {
    j = h - 1;
  } else {
    while (j < h - 1 && history[j].deflection < target) ++j;
  }
  const TargetPair& low = history[j - 1];
  const TargetPair& high = history[j];
  const double span = high.deflection - low.deflection;
  // Two runs of the same deflection give no slope: stay with the lower factor's.
  if (span == 0.0) return low.factor;
  // With deflections 1 and 3 at factors 0.2 and 0.6, a target of 2.5 gives 0.2 + 1.5 x 0.4 / 2 =
  // 0.5.
  return low.factor + (target - low.deflection) * (high.factor - low.factor) / span;
}

// The zero target is taken apart to avoid dividing by it, so a tolerance compared with the result
// is a ratio in one case and a deflection in the other.
double targetError(double computed, double target) {
  if (target == 0.0) return std::fabs(computed);
  return std::fabs((computed - target) / target);
}

// Each column must hold at least as many values as there are columns.
FlexibilityLevel flexibilityStiffness(std::span<const std::vector<double>> columns,
                                      bool diagonalOnly) {
  FlexibilityLevel level;
  const std::size_t n = columns.size();
  level.dofs = static_cast<int>(n);
  level.stiffness.assign(n * n, 0.0);
  level.notEstimated.assign(n, false);
  for (std::size_t d = 0; d < n; ++d) {
    // An exact comparison serves here because the placeholder is the stored unit vector, not a
    // calculated value; only its diagonal term is looked at.
    level.notEstimated[d] = columns[d][d] == 1.0;
    for (std::size_t i = 0; i < n; ++i) {
      // The terms left out stay zero from the fill above, so the inverse is simply the reciprocal
      // of each diagonal term.
      if (diagonalOnly && i != d) continue;
      level.stiffness[i * n + d] = columns[d][i];
    }
  }
  const int order = static_cast<int>(n);
  // The inversion works in place, so what it leaves behind on failure is no stiffness and is
  // cleared to zeros.
  level.singular = GJINV(level.stiffness, order, order) != 0;
  if (level.singular) std::fill(level.stiffness.begin(), level.stiffness.end(), 0.0);
  return level;
}

std::string scratchRecord(int level, std::span<const double> values) {
  LineBuilder line;
  PUTBLANKS(line, kRecordIndent);
  PUTINT(line, kRecordLevelWidth, level);
  PUTBLANKS(line, kRecordGap);
  // The blanks follow the last value too, so a record of six values is 12 + 6 x 21 = 138 columns
  // long.
  for (const double value : values) {
    PUTGENERAL(line, kRecordWidth, kRecordDigits, value);
    PUTBLANKS(line, kRecordTrail);
  }
  return line.take();
}

}  // namespace pilecap
