// What the lateral solver stores after convergence: the head results (SAVHED), the
// along-pile record (SAVNOD) with its envelopes (ENVNOD), and the equivalent stiffnesses of
// the stiffness-estimation pass.
#pragma once

#include <array>

#include "pile/lateral_equations.h"
#include "pile/pile_results.h"
#include "pile/section_lookup.h"

namespace pilecap {

// Local-to-global rotation of a pile: global = rotation x local, for translations and
// rotations alike.
using Rotation3 = std::array<std::array<double, 3>, 3>;
inline constexpr Rotation3 kIdentityRotation = {
    {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

// A moment or shear capacity at or below this gives a ratio of 0 (single precision).
inline constexpr double kCapacityFloor = static_cast<double>(1.0e-14f);

// One solved bending plane as the final pass reads it.
struct SolvedPlane {
  const NodeArray* y = nullptr;          // nodes -2 ... n + 2
  const NodeArray* moment = nullptr;     // M = -EI y'' (sign of the solution)
  const NodeArray* shear = nullptr;      // nodes 0 ... n
  const NodeArray* stiffness = nullptr;  // EI
  const NodeArray* load = nullptr;       // distributed load w
  const NodeArray* movement = nullptr;   // soil movement s
};

// Everything SAVNOD packs. A plane analysis has one plane: the record keeps zeros for z.
struct FinalPassNodes {
  int n = 0;
  double h = 0.0;
  int planes = 2;
  SolvedPlane plane[2];
  const NodeArray* modulus = nullptr;     // Es
  const NodeArray* pyReaction = nullptr;  // signed reaction of the p-y evaluation
  const NodeArray* axial = nullptr;       // Q
  bool withMovement = false;
  const double* axialDisplacement = nullptr;  // 107 slots from the axial analysis, or none
  Rotation3 localToGlobal = kIdentityRotation;
  SectionLookup sections{{}};
  // Capacity ratios: stored only for a load combination.
  bool combination = false;
  double bendingFactor = 1.0;
  double shearFactor = 1.0;
};

// The 25 quantities of the final pass, slot for slot (nodes 0 ... n in slots 4 ... n + 4 from 1;
// the deflections keep their fictitious nodes, every other quantity is 0 outside the pile).
void SAVNOD(const FinalPassNodes& nodes, AlongPileRecord& record);

// Copies the record into the result and updates its envelopes, seeded first when the
// envelope counter is 1.
void ENVNOD(const AlongPileRecord& record, int increments, int envelopeCounter,
            AlongPileResult& result);

// The head forces of a solved pile with the moments in the sign of the solution.
struct HeadForces {
  double axial = 0.0;  // N
  double shearY = 0.0;
  double shearZ = 0.0;
  double torque = 0.0;
  double momentY = 0.0;  // plane y
  double momentZ = 0.0;  // plane z
};

// Head values in local and global axes; `space` false forms the plane head (no z, no twist).
HeadValues headValues(const DofVector<6>& localDisplacement, const HeadForces& forces,
                      double stress, const Rotation3& localToGlobal, bool space);

// SAVHED and its plane twin: stores the head values, seeding the envelopes when the counter is 1.
void SAVHED(const HeadValues& values, int envelopeCounter, PileHeadResult& result);

// The stiffness-estimation pass.
struct StiffnessPassInput {
  int n = 0;
  double h = 0.0;
  int planes = 2;
  const NodeArray* modulus = nullptr;
  const NodeArray* y[2] = {nullptr, nullptr};
  double axialForce = 0.0;          // N, with the axial-load factor
  double axialDisplacement = 0.0;   // local u_x of the head
  double axialSlopeAtZero = 0.0;    // LSSLOP of the pile's load-settlement curve
  double axialLoadFactor = 1.0;     // of the pile row
  double torque = 0.0;              // T
  double twist = 0.0;               // local theta_x of the head
  double torsionSlopeAtZero = 0.0;  // TRSLOP
  bool pinned = false;              // pinned in either plane: no torque
};

void equivalentStiffness(const StiffnessPassInput& input, PileEquivalentStiffness& out);

}  // namespace pilecap
