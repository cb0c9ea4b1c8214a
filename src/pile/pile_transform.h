// Per pile row: the rigid transfer between the cap origin and the pile head, and the rotation
// from global to pile axes. Global axes: X vertical and positive downward, Y and Z horizontal;
// 6-vectors are (X, Y, Z, rotation X, rotation Y, rotation Z) for displacements and
// (F_X, F_Y, F_Z, M_X, M_Y, M_Z) for forces. Pile axes: x along the pile, y and z its two
// bending directions.
#pragma once

#include <array>

#include "engine/dof_vector.h"
#include "input/store_derived.h"

namespace pilecap {

// A rotation of coordinates in space: the block that R applies to translations and rotations.
using Matrix3 = std::array<std::array<double, 3>, 3>;

struct PileTransform {
  DofMatrix<6> transfer{};            // T: head displacement = T x cap displacement at the origin
  DofMatrix<6> transferTransposed{};  // Tt: force at the origin = Tt x force at the head
  DofMatrix<6> rotation{};            // R: local components = R x global components
  DofMatrix<6> rotationTransposed{};  // Rt: global components = Rt x local components
};

// The space form, from the row's head (X, Y, Z) and angles ALPHA, BETA, THETA (radians). R
// applies the same 3 x 3 block to translations and rotations; BETA = pi/2 with ALPHA and THETA
// 0 (a vertical pile) gives the identity.
PileTransform PILTRF(const PileRow& row);

// The 3 x 3 block of R: its rows are the local x, y and z unit vectors in global components.
Matrix3 pileRotation(const PileRow& row);

// The plane form over (X, Y, rotation Z), from the row's head (X, Y) and batter angle psi
// from the vertical; local components are (axial, lateral, rotation). It is the space form
// of a pile with ALPHA = THETA = 0 and BETA = pi/2 - psi, restricted to those three slots.
struct PlanePileTransform {
  DofMatrix<3> transfer{};
  DofMatrix<3> transferTransposed{};
  DofMatrix<3> rotation{};
  DofMatrix<3> rotationTransposed{};
};

PlanePileTransform PILTRF2D(const PileRow& row);

// A head stiffness carried to the origin: Tt x K x T.
DofMatrix<6> transferStiffness(const PileTransform& transform, const DofMatrix<6>& headStiffness);

}  // namespace pilecap
