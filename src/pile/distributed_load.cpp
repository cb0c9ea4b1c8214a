/*
 * Piecewise-linear lookup of a row's lateral load by distance from the pile head. Both public
 * functions pass their own load column to one helper, which settles the empty, outside and
 * single-node cases before it interpolates.
 */
#include "pile/distributed_load.h"

#include <cstddef>

namespace pilecap {

double interpolateTable(std::span<const double> xs, std::span<const double> values, double x) {
  // Starting at 1 keeps k - 1 valid, so the table needs two entries or more.
  std::size_t k = 1;
  while (k + 1 < xs.size() && xs[k] < x) ++k;
  const double interval = xs[k] - xs[k - 1];
  if (interval < kTableIntervalFloor) return 0.5 * (values[k - 1] + values[k]);
  return values[k - 1] + (x - xs[k - 1]) * (values[k] - values[k - 1]) / interval;
}

namespace {

double loadAt(const RowDistributedLoad& table, std::span<const double> loads, double position) {
  const std::size_t count = static_cast<std::size_t>(table.nodeCount);
  if (count == 0) return 0.0;
  const std::span<const double> depths(table.nodeDepth.data(), count);
  if (position < depths.front() || position > depths.back()) return 0.0;
  // With one node both ends coincide, so a position gets here just by equalling that depth
  // exactly.
  if (count == 1) return loads[0];
  return interpolateTable(depths, loads.first(count), position);
}

}  // namespace

double DLODY(const RowDistributedLoad& table, double position) {
  return loadAt(table, table.loadY, position);
}

double DLODZ(const RowDistributedLoad& table, double position) {
  return loadAt(table, table.loadZ, position);
}

}  // namespace pilecap
