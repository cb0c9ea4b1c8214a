// EQSTF2 and EQSTF3: the head stiffness of one pile group for the equivalent stiffness of the
// group, from the secant springs p/y of its stiffness-estimation pass.
//
// Static condensation of a linear beam-column on discrete springs (Wilson, "Static
// condensation" in Three-Dimensional Static and Dynamic Analysis of Structures, 2002): the
// pile is a chain of Hermite beam elements between its nodes, each node with its trapezoidal
// share of the soil springs; the elements are condensed one by one from the tip to the
// head, so that the work stays one element's size however long the pile. The head
// connection of the group (pinned, fixed, or a rotational spring SP between cap and head)
// is applied to the condensed head matrix, and the axial and torsional head stiffnesses are
// those of the pass (N/u and T/theta), not of the elements (whose rigidities are 1).
//
// Choices:
// - The axial-force terms, when asked for, are those of the consistent geometric stiffness
//   with g = -N/L (N the head axial force, compression positive), except the lateral term,
//   which is g and not 6g/5: lateral g at each node and -g across, lateral-rotation
//   g L/10 with the signs of the bending terms, rotation 2 g L^2/15 at each node and
//   -g L^2/30 across. Over a smooth deflection this element carries 4N/5 of the axial
//   force's second-order effect, not N.
// - Elements run down the pile (x from the head to the tip) with the head rotations of the
//   pile analysis: about z the slope dy/dx of plane y, about y -dz/dx of plane z, each with
//   the head moment work-conjugate to it; the space element is the usual 12 x 12 frame
//   element, the plane one its (axial, y, rotation about z) part.
// - A zero pivot (no bending stiffness: EI = 0, or a pinned head whose rotation has no
//   stiffness) leaves no head stiffness: the result says where it was, and the group's
//   stiffness is not computed.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/dof_vector.h"

namespace pilecap {

// CONDNS: eliminates the first order - kept unknowns of the order x order matrix (row-major)
// by Gaussian elimination in their order and writes the remaining kept x kept matrix into
// `result`. Stops at the first pivot that is exactly zero.
struct Condensation {
  bool singular = false;
  int pivot = 0;  // the unknown (from 1) whose pivot was zero
};
Condensation CONDNS(std::span<const double> matrix, int order, int kept, std::span<double> result);

// Unknowns of an element node in space: (axial, y, z, twist, rotation about y, rotation
// about z); in a plane: (axial, y, rotation about z).
inline constexpr int kSpaceNodeDofs = 6;
inline constexpr int kPlaneNodeDofs = 3;

// What an element needs besides its length: the bending stiffnesses of its two planes
// (plane y: deflection y, bending about z) and, with the axial-force terms, N.
struct BeamColumnElement {
  double length = 0.0;
  double stiffnessY = 0.0;  // EI of plane y
  double stiffnessZ = 0.0;  // EI of plane z (space only)
  bool axialForceTerms = false;
  double axialForce = 0.0;  // N, compression positive
};

// BEAMC2 (6 x 6) and BEAMC3 (12 x 12), row-major, the lower node's unknowns first, then the
// upper node's; axial and torsional rigidities 1.
std::array<double, 36> BEAMC2(const BeamColumnElement& element);
std::array<double, 144> BEAMC3(const BeamColumnElement& element);

// ConnectionType of a head in one bending plane: 1 pinned, 2 fixed, 3 elastically
// restrained by `spring` (moment per radian); any other code acts as fixed.
struct HeadConnection {
  int code = 2;
  double spring = 0.0;
};

// One pile group as the condensation reads it: nodes 0 (head) ... n (tip) at spacing h.
struct EquivalentPileModel {
  double increment = 0.0;
  std::span<const double> springs;     // s_j
  std::span<const double> stiffnessY;  // EI of plane y at each node
  std::span<const double> stiffnessZ;  // EI of plane z at each node (space only)
  double axialForce = 0.0;             // N
  double axialStiffness = 0.0;         // k_a
  double torsionalStiffness = 0.0;     // k_t (space only)
  HeadConnection planeY;  // the plane of the y-deflection: CONN.Z-Z with SPz
  HeadConnection planeZ;  // the plane of the z-deflection: CONN.Y-Y with SPy (space only)
};

enum class HeadStiffnessIssue {
  None,
  NoElements,  // fewer than one increment, or fewer node values than nodes
  ZeroPivot,   // no bending stiffness: EI = 0 somewhere, or a pinned head without rotation
  NotFinite,   // an input or the result is not a finite number
};

// The local head stiffness k_g of one pile group: in space the order of the pile's local
// head unknowns (axial, y, z, twist, rotation about y, rotation about z), in a plane
// (axial, y, rotation). With an issue the matrix is zero.
template <std::size_t N>
struct LocalHeadStiffness {
  DofMatrix<N> matrix{};
  HeadStiffnessIssue issue = HeadStiffnessIssue::None;
  int node = 0;  // with ZeroPivot: the node (0 the head) whose unknown had the zero pivot

  bool computed() const { return issue == HeadStiffnessIssue::None; }
};

// `considerAxial`: the axial-force terms (the estimation's parameter P11 above 0).
LocalHeadStiffness<3> EQSTF2(const EquivalentPileModel& pile, bool considerAxial);
LocalHeadStiffness<6> EQSTF3(const EquivalentPileModel& pile, bool considerAxial);

}  // namespace pilecap
