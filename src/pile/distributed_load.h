// Distributed lateral loads at the pile nodes (DLODY, DLODZ), from the row's node table of
// the analysis in progress.
#pragma once

#include <span>

#include "input/store_derived.h"

namespace pilecap {

// An interval of a load or movement table shorter than this yields the mean of its ends.
inline constexpr double kTableIntervalFloor = 1.0e-5;

// Linear interpolation in a table of increasing abscissae at x, which must lie within
// [xs.front(), xs.back()]; a short interval gives the mean of its two end values.
double interpolateTable(std::span<const double> xs, std::span<const double> values, double x);

// Load intensity along local y (DLODY) or z (DLODZ) at `position`, the distance from the pile
// head: 0 without a table or outside it.
double DLODY(const RowDistributedLoad& table, double position);
double DLODZ(const RowDistributedLoad& table, double position);

}  // namespace pilecap
