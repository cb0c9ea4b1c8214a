#include "cap/plane_passive.h"

#include <cmath>

namespace pilecap {

namespace {

// The method's threshold is a single-precision value widened.
constexpr double kNotEmbedded = -1.0e-6f;

}  // namespace

// Face height h is the embedment d, or the thickness when the ground line lies above the
// face top; the pressure is then p_t = (d - t)·p/d at the top (linear from the ground line).
// P is the pressure's area and M its moment about the origin, both in the order of the
// method's formulae so that every bit agrees with them.
PlanePassive planePassive(const CapLevelSoil& soil, const PlaneCapFace& face, double horizontal) {
  PlanePassive passive;
  const double xn = face.lastHeadX;
  passive.position = xn;
  if (soil.meanGroundOffset >= kNotEmbedded) return passive;
  const double d = std::fabs(soil.meanGroundOffset);
  const double p = soil.meanReaction;
  const double t = face.thickness;
  double h = d;
  double pt = 0.0;
  if (d > t) {
    h = t;
    pt = (d - t) * p / d;
  }
  const double sign = horizontal >= 0.0 ? 1.0 : -1.0;
  const double force = (p + pt) * h / 2.0;
  const double moment = ((h / 2.0 - xn) * pt + (p - pt) * (h / 3.0 - xn) / 2.0) * h;
  passive.force = sign * force;
  passive.vector[PlaneDof::Y] = -passive.force;
  passive.vector[PlaneDof::AboutZ] = sign * moment;
  if (std::fabs(passive.force) > 0.0) {
    passive.position = xn - (pt * h + (p - pt) * h / 3.0) * h / (2.0 * std::fabs(passive.force));
  }
  return passive;
}

}  // namespace pilecap
