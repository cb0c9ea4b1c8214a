// The equivalent concentrated load at the origin of a load case.
#pragma once

#include <cstddef>

#include "engine/dof_vector.h"
#include "input/store_loads.h"

namespace pilecap {

// A load vector about the global axes through the origin (X vertical, downward). A plane
// analysis uses the vertical force, the horizontal force along Y and the moment about Z;
// its other slots stay 0.
using OriginLoad = DofVector<6>;

// Slot numbers for the rigid cap solution until it indexes by `Dof`.
namespace loadSlot {
inline constexpr std::size_t kForceX = 0;
inline constexpr std::size_t kForceY = 1;
inline constexpr std::size_t kForceZ = 2;
inline constexpr std::size_t kMomentX = 3;
inline constexpr std::size_t kMomentY = 4;
inline constexpr std::size_t kMomentZ = 5;
}  // namespace loadSlot

// The case's concentrated loads moved to the origin and summed, times the case's scale
// factor. A case with a point of specified displacements or loads gives the zero vector:
// its concentrated loads are not used. `analysisType` 2 plane, otherwise space.
OriginLoad CASELOAD(const LoadCase& loadCase, int analysisType);

}  // namespace pilecap
