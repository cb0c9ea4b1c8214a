// Soil layers and the soil profile of the problem store.
#pragma once

#include <array>
#include <vector>

#include "input/curve_table.h"
#include "input/store_capacity.h"

namespace pilecap {

// Soil type codes of a layer.
namespace soil_type {
inline constexpr int kSoftClay = 1;
inline constexpr int kStiffClayWithWater = 2;
inline constexpr int kStiffClayWithoutWater = 3;
inline constexpr int kSand = 4;
inline constexpr int kUserCurves = 5;
inline constexpr int kVuggyLimestone = 6;
inline constexpr int kSilt = 7;
inline constexpr int kApiSand = 8;
inline constexpr int kWeakRock = 9;
inline constexpr int kStiffClayInitialK = 10;  // without free water
inline constexpr int kLiquefiedSand = 11;
inline constexpr int kElasticSubgrade = 12;
inline constexpr int kSoftClayJ = 13;         // user J factor
inline constexpr int kModifiedSoftClay = 14;  // with initial k
inline constexpr int kFirst = kSoftClay;
inline constexpr int kLast = kModifiedSoftClay;
}  // namespace soil_type

// Soil row slots (element k-1 holds slot k): 1 effective unit weight, 2 cohesion / rock
// strength / maximum stress transfer, 3 friction angle (degrees), 4 subgrade modulus k,
// 5 rock modulus Er, 6 e50 or krm, 7 RQD or J, 8 ultimate unit tip resistance,
// 9 ultimate unit side friction; 10 stored and not used.
using SoilRow = std::array<double, capacity::kSoilRowValues>;

struct SoilLayer {
  int soilType = 0;  // 1-14
  double topX = 0.0;
  double bottomX = 0.0;
  SoilRow top{};
  SoilRow bottom{};

  friend bool operator==(const SoilLayer&, const SoilLayer&) = default;
};

// One profile row: all values at one X coordinate, in internal units.
struct SoilProfileRow {
  double x = 0.0;
  double subgradeModulus = 0.0;  // k
  double rockModulus = 0.0;      // Er
  double cohesion = 0.0;         // or rock uniaxial strength
  double frictionAngle = 0.0;    // radians
  double e50 = 0.0;              // or krm
  double jFactor = 0.0;          // or RQD in percent
  double sideFriction = 0.0;     // ultimate unit side friction
  double tipResistance = 0.0;    // ultimate unit tip resistance

  friend bool operator==(const SoilProfileRow&, const SoilProfileRow&) = default;
};

// Two rows per layer (top, bottom); a layer boundary is two rows at the same X.
struct SoilProfile {
  std::vector<SoilProfileRow> rows;
  CurveTable unitWeight;       // x: X coordinate, y: effective unit weight; its own count
  double groundSurface = 0.0;  // top X of the first layer

  friend bool operator==(const SoilProfile&, const SoilProfile&) = default;
};

}  // namespace pilecap
