// Soil movement along one pile: the input profile turned into the pile's frame (SMPROF) and
// interpolated at the nodes (SMOVY, SMOVZ). The converted profile belongs to the call.
#pragma once

#include <array>
#include <vector>

#include "input/store_capacity.h"
#include "input/store_curves.h"
#include "input/store_derived.h"

namespace pilecap {

// Global Y and Z components of the pile's local y and z axes (the rotation of the per-pile
// analysis; a plane pile's local y is (cos, 0) of its batter angle, it has no z).
struct LateralAxes {
  double yY = 1.0;
  double yZ = 0.0;
  double zY = 0.0;
  double zZ = 1.0;
};

LateralAxes lateralAxes(const PileRow& row, bool space);

// The profile for one pile: X coordinates of its points (head X + depth) and the movements
// resolved onto local y and z, times the load step's factor.
struct PileMovementProfile {
  int count = 0;
  std::array<double, capacity::kSoilMovementPoints> x{};
  std::array<double, capacity::kSoilMovementPoints> y{};
  std::array<double, capacity::kSoilMovementPoints> z{};
};

PileMovementProfile SMPROF(const std::vector<SoilMovementPoint>& points, double factor,
                           const PileRow& row, const LateralAxes& axes);

// Movement at node X coordinate x along local y or z: 0 above the pile's ground line or
// outside the profile, else linear in X.
double SMOVY(const PileMovementProfile& profile, const PileRow& row, double x);
double SMOVZ(const PileMovementProfile& profile, const PileRow& row, double x);

}  // namespace pilecap
