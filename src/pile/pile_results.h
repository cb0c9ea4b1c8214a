// Results of one pile group that the final pass and the stiffness-estimation pass store for
// the reports: head values, 25 along-pile quantities at 107 node slots, their envelopes, and
// the equivalent stiffnesses. One object per pile group, owned by the caller; the solver of
// a pile writes only that pile's object.
#pragma once

#include <array>

#include "engine/dof_vector.h"
#include "input/store_capacity.h"

namespace pilecap {

inline constexpr int kAlongPileQuantities = 25;
inline constexpr int kResultSlots = capacity::kAlongPileSlots;

using SlotArray = std::array<double, kResultSlots>;

// The along-pile quantities in record order (the column order of the reports), from 0.
namespace along {
inline constexpr int kAxialDisplacement = 0;
inline constexpr int kDeflectionY = 1;
inline constexpr int kDeflectionZ = 2;
inline constexpr int kDeflection = 3;
inline constexpr int kGlobalX = 4;
inline constexpr int kGlobalY = 5;
inline constexpr int kGlobalZ = 6;
inline constexpr int kGlobalLateral = 7;
inline constexpr int kMomentY = 8;  // plane y, stored sign (+EI y'')
inline constexpr int kMomentZ = 9;
inline constexpr int kMoment = 10;
inline constexpr int kShearY = 11;
inline constexpr int kShearZ = 12;
inline constexpr int kShear = 13;
inline constexpr int kReactionY = 14;
inline constexpr int kReactionZ = 15;
inline constexpr int kReaction = 16;
inline constexpr int kAxialForce = 17;
inline constexpr int kStress = 18;
inline constexpr int kStiffnessY = 19;
inline constexpr int kStiffnessZ = 20;
inline constexpr int kLoadY = 21;
inline constexpr int kLoadZ = 22;
inline constexpr int kMomentRatio = 23;
inline constexpr int kShearRatio = 24;
}  // namespace along

struct AlongPileRecord {
  std::array<SlotArray, kAlongPileQuantities> quantity{};

  double at(int q, int node) const { return quantity[q][kHeadSlot + node]; }
};

struct AlongPileResult {
  int increments = 0;  // nodes 0 ... increments are in use
  AlongPileRecord current;
  AlongPileRecord maximum;
  AlongPileRecord minimum;
};

// Local: axial, lateral y, lateral z, twist, rotation about y, rotation about z; forces N,
// V_y, V_z, T, -M (plane z), M (plane y). Global: the same rotated to the global axes.
struct HeadValues {
  DofVector<6> localDisplacement{};
  DofVector<6> localForce{};
  DofVector<6> globalDisplacement{};
  DofVector<6> globalForce{};
  double stress = 0.0;  // total stress of the head node
};

struct PileHeadResult {
  HeadValues current;
  HeadValues maximum;
  HeadValues minimum;
};

// Equivalent stiffnesses of the stiffness-estimation pass; node i at entry i.
struct PileEquivalentStiffness {
  double axialForce = 0.0;  // N
  double axial = 0.0;       // N / u
  double torsional = 0.0;   // T / theta
  double increment = 0.0;   // h
  int increments = 0;
  std::array<double, capacity::kNodesPerPileRow> depth{};
  std::array<double, capacity::kNodesPerPileRow> ratioY{};  // p / y of plane y
  std::array<double, capacity::kNodesPerPileRow> ratioZ{};
};

struct PileResults {
  PileHeadResult head;
  AlongPileResult along;
  PileEquivalentStiffness stiffness;
};

}  // namespace pilecap
