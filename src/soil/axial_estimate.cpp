/*
 * Supplies side friction and tip resistance at one X where the profile enters none, for driven
 * piles and drilled shafts alike. When both are entered, it returns before reading the other soil
 * properties. Each lookup passes through one helper, so the first failure ends the call with its
 * status and warning.
 */
#include "soil/axial_estimate.h"

#include <algorithm>

#include "soil/soil_profile.h"
#include "soil/tz_curves.h"

namespace pilecap {

namespace {

constexpr double kEnteredValue = 1.0e-10;
constexpr double kZeroDepth = 1.0e-10;  // a shallower depth is taken as 1
constexpr double kUnitArea = 1.0;       // unit tip resistances

// On failure value keeps what it held, and the || chains in AXEST then make no further lookup.
bool take(const LookupResult& lookup, AxialEstimate& estimate, double& value) {
  if (endsRun(lookup.status)) {
    estimate.status = lookup.status;
    estimate.warning = lookup.warning;
    return false;
  }
  value = lookup.value;
  return true;
}

}  // namespace

AxialEstimate AXEST(const SoilProfile& profile, const UnitSystem& units, int soilType, double x) {
  AxialEstimate estimate;
  double side = 0.0;
  double tip = 0.0;
  if (!take(FSIDE(profile, x), estimate, side) || !take(QTIP(profile, x), estimate, tip)) {
    return estimate;
  }
  estimate.sideEstimated = side < kEnteredValue;
  estimate.tipEstimated = tip < kEnteredValue;
  if (!estimate.sideEstimated && !estimate.tipEstimated) return estimate;

  double depth = x - profile.groundSurface;
  // A point at or above the ground surface gets depth 1 in the current length unit: -10 becomes 1.
  if (depth < kZeroDepth) depth = 1.0;
  // The last field is the depth in feet: 120 in or 3.048 m gives 10.
  SideSoil soil{soilType, 0.0, 0.0, 0.0, depth, depth / (units.si() ? 0.3048 : 12.0)};
  if (!take(GAMAVG(profile, x), estimate, soil.unitWeight) ||
      !take(COHES(profile, x), estimate, soil.cohesion) ||
      !take(PHIANG(profile, x), estimate, soil.frictionAngle)) {
    return estimate;
  }
  if (estimate.sideEstimated) {
    // Where no estimate comes back, the looked-up value, below 1e-10, stands in.
    estimate.sideDriven = sideFrictionEstimate(soil, kDrivenPile, units).value_or(side);
    estimate.sideDrilled = sideFrictionEstimate(soil, kDrilledShaft, units).value_or(side);
  }
  if (estimate.tipEstimated) {
    const TipSoil tipSoil{soilType, soil.cohesion, soil.frictionAngle, soil.unitWeight, depth, tip};
    constexpr AxialCurveUse kEcho = AxialCurveUse::EchoEstimate;
    estimate.tipDriven = tipCapacity(tipSoil, kDrivenPile, kUnitArea, units, kEcho);
    estimate.tipDrilled = tipCapacity(tipSoil, kDrilledShaft, kUnitArea, units, kEcho);
  }
  return estimate;
}

}  // namespace pilecap
