// Tables derived by the echo and read by the analysis.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "input/curve_table.h"
#include "input/store_capacity.h"

namespace pilecap {

// One pile row as the analysis sees it; the table has one row more than the
// arrangement, the last being the cap reference used by the passive resistance.
struct PileRow {
  int connectionZZ = 0;
  int connectionYY = 0;
  double pilesInRow = 0.0;  // 1.0 in space and for the cap row
  int property = 0;
  int pyCurveSet = 0;
  int loadSettlementCurve = 0;  // > 0 user curve; <= 0 generated curve, its number negated
  int torqueRotationCurve = 0;  // same convention
  int reductionFactorSet = 0;
  double axialLoadFactor = 0.0;
  double headX = 0.0;
  double headY = 0.0;
  double headZ = 0.0;
  double alpha = 0.0;  // radians
  double beta = 0.0;
  double theta = 0.0;
  double batterAngle = 0.0;  // from the vertical, radians (space: pi/2 - beta)
  double groundOffset = 0.0;
  double springZ = 0.0;
  double springY = 0.0;
  double spacing = 0.0;
  double pMultiplierY = 0.0;
  double yMultiplierY = 0.0;
  double pMultiplierZ = 0.0;
  double yMultiplierZ = 0.0;

  friend bool operator==(const PileRow&, const PileRow&) = default;
};

// One point of a generated load-settlement curve with the tip values that produced it.
struct LoadTransferPoint {
  double headMovement = 0.0;  // positive in settlement
  double headForce = 0.0;     // positive in compression
  double tipMovement = 0.0;
  double tipForce = 0.0;

  friend bool operator==(const LoadTransferPoint&, const LoadTransferPoint&) = default;
};

// Distributed loads of one pile row for the analysis in progress; nodes from the head.
struct RowDistributedLoad {
  int nodeCount = 0;                                           // increments + 1
  std::array<double, capacity::kNodesPerPileRow> nodeDepth{};  // along the pile from the head
  std::array<double, capacity::kNodesPerPileRow> loadY{};      // local y, force per length
  std::array<double, capacity::kNodesPerPileRow> loadZ{};      // local z
  double headAxialLoad = 0.0;  // axial part of global loads, applied at the head

  friend bool operator==(const RowDistributedLoad&, const RowDistributedLoad&) = default;
};

}  // namespace pilecap
