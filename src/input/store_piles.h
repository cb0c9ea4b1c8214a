// Pile arrangement and pile properties of the problem store.
#pragma once

#include <vector>

namespace pilecap {

// One row of the arrangement as read; in space a row is one pile. Fields the plane form
// lacks stay 0; the plane form's single connection, spring and multiplier pair fill the
// Z-Z / along-Y fields.
struct PileGroup {
  int connectionZZ = 0;  // 1 pinned, 2 fixed, 3 elastically restrained
  int connectionYY = 0;  // space only
  int pilesInRow = 0;    // plane only
  int property = 0;
  int pyCurveSet = 0;               // user p-y set, 0 none
  int userLoadSettlementCurve = 0;  // 0: generated
  int userTorqueRotationCurve = 0;  // space only; 0: generated
  int reductionFactorSet = 0;       // reduction factors along depth, 0 none
  int generatedLoadSettlementCurve = 0;
  int generatedTorqueRotationCurve = 0;  // space only

  double springZ = 0.0;       // head rotational spring about z (plane: the only one)
  double springY = 0.0;       // about y, space only
  double spacing = 0.0;       // plane only
  double pMultiplierY = 0.0;  // movement along Y (plane: the only pair)
  double yMultiplierY = 0.0;
  double pMultiplierZ = 0.0;  // space only
  double yMultiplierZ = 0.0;
  double axialLoadFactor = 0.0;

  double headX = 0.0;  // vertical, positive downward
  double headY = 0.0;
  double headZ = 0.0;        // space only
  double batterSlope = 0.0;  // plane, degrees
  double alpha = 0.0;        // space, degrees
  double beta = 0.0;
  double theta = 0.0;
  double groundOffset = 0.0;  // "ground level" of the row: depth of the ground line below the head

  friend bool operator==(const PileGroup&, const PileGroup&) = default;
};

struct PileSection {
  double depthFrom = 0.0;  // from the pile head
  double depthTo = 0.0;
  int crossSection = 0;

  friend bool operator==(const PileSection&, const PileSection&) = default;
};

struct PileProperty {
  int increments = 0;  // elements along the pile
  double length = 0.0;
  int pileType = 0;  // 1 driven pile, 2 drilled shaft
  std::vector<PileSection> sections;

  friend bool operator==(const PileProperty&, const PileProperty&) = default;
};

}  // namespace pilecap
