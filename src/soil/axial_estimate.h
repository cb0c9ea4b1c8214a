// AXEST: the ultimate unit side friction and unit tip resistance that the axial curves
// would estimate at a layer end where none is entered, for driven piles and for drilled
// shafts. The echo prints them with the markers (P), (S), (R) and (T).
#pragma once

#include <optional>

#include "input/store_soil.h"
#include "input/units.h"
#include "soil/soil_warning.h"

namespace pilecap {

struct AxialEstimate {
  bool sideEstimated = false;  // no side friction entered at X
  double sideDriven = 0.0;
  double sideDrilled = 0.0;
  bool tipEstimated = false;  // no tip resistance entered at X
  double tipDriven = 0.0;     // stresses: no tip area applied
  double tipDrilled = 0.0;
  // A lookup code; the estimates are then incomplete.
  CompletionCode status = CompletionCode::Completed;
  std::optional<SoilWarning> warning;
};

// Estimates for a layer of `soilType` at X coordinate x, the depth taken from the ground
// surface of the profile.
AxialEstimate AXEST(const SoilProfile& profile, const UnitSystem& units, int soilType, double x);

}  // namespace pilecap
