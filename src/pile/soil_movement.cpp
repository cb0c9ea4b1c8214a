/*
 * Resolves a soil movement profile onto one pile's lateral axes and reads it back at a given X.
 * lateralAxes supplies the direction components, SMPROF applies them point by point, and SMOVY and
 * SMOVZ share one lookup. The same row must serve SMPROF and the lookups, since both measure from
 * its headX.
 */
#include "pile/soil_movement.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "pile/distributed_load.h"

namespace pilecap {

LateralAxes lateralAxes(const PileRow& row, bool space) {
  LateralAxes axes;
  // A plane pile sets zZ to 0 over its default of 1, so every z movement resolves to zero.
  if (!space) {
    axes.yY = std::cos(row.batterAngle);
    axes.zZ = 0.0;
    return axes;
  }
  const double sa = std::sin(row.alpha), ca = std::cos(row.alpha);
  const double sb = std::sin(row.beta);
  const double st = std::sin(row.theta), ct = std::cos(row.theta);
  axes.yY = ct * ca * sb - sa * st;
  axes.yZ = ca * st + ct * sa * sb;
  axes.zY = -(ca * sb * st + sa * ct);
  axes.zZ = ca * ct - st * sa * sb;
  return axes;
}

PileMovementProfile SMPROF(const std::vector<SoilMovementPoint>& points, double factor,
                           const PileRow& row, const LateralAxes& axes) {
  PileMovementProfile profile;
  // Points beyond the fixed array capacity are dropped, which keeps the writes below in bounds.
  profile.count = static_cast<int>(std::min<std::size_t>(points.size(), profile.x.size()));
  for (int k = 0; k < profile.count; ++k) {
    const SoilMovementPoint& point = points[static_cast<std::size_t>(k)];
    const double movementY = factor * point.movementY;
    const double movementZ = factor * point.movementZ;
    profile.x[k] = row.headX + point.depth;
    profile.y[k] = axes.yY * movementY + axes.yZ * movementZ;
    profile.z[k] = axes.zY * movementY + axes.zZ * movementZ;
  }
  return profile;
}

namespace {

double movementAt(const PileMovementProfile& profile, const PileRow& row, double x,
                  const std::array<double, capacity::kSoilMovementPoints>& values) {
  if (profile.count == 0) return 0.0;
  if (x - row.headX - row.groundOffset < 0.0) return 0.0;
  const std::size_t count = static_cast<std::size_t>(profile.count);
  const std::span<const double> xs(profile.x.data(), count);
  // Takes the first X as the lowest and the last as the highest, so the points must come in
  // increasing depth.
  if (x < xs.front() || x > xs.back()) return 0.0;
  // One point forms no segment to interpolate; only an x equal to it gets here.
  if (count == 1) return values[0];
  return interpolateTable(xs, std::span<const double>(values.data(), count), x);
}

}  // namespace

double SMOVY(const PileMovementProfile& profile, const PileRow& row, double x) {
  return movementAt(profile, row, x, profile.y);
}

double SMOVZ(const PileMovementProfile& profile, const PileRow& row, double x) {
  return movementAt(profile, row, x, profile.z);
}

}  // namespace pilecap
