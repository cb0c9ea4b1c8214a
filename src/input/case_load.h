// The equivalent concentrated load at the origin of a load case.
#pragma once

#include "engine/dof_vector.h"
#include "input/store_control.h"
#include "input/store_loads.h"

namespace pilecap {

// A load vector about the global axes through the origin (X vertical, downward). A plane
// analysis uses the vertical force, the horizontal force along Y and the moment about Z;
// its other slots stay 0.
using OriginLoad = DofVector<6>;

// The case's concentrated loads moved to the origin and summed, times the case's scale
// factor. A case with a point of specified displacements or loads gives the zero vector:
// its concentrated loads are not used.
OriginLoad CASELOAD(const LoadCase& loadCase, AnalysisType analysisType);

}  // namespace pilecap
