// The march up a pile from its tip, shared by the load-settlement and torque-rotation
// generations and the load-transfer analysis: element by element, the side resistance at
// the element's mid-point movement adds to the force carried up, and the element's
// stiffness turns that force into the movement of its top. Pure and private to the call.
#pragma once

#include <span>
#include <vector>

#include "soil/tz_curves.h"

namespace pilecap {

// Absolute tolerance on the mid-point movement (length or radians), and the bound on its
// iterations, after which the march goes on with the flag set.
inline constexpr double kMarchTolerance = 1.0e-4;
inline constexpr int kMarchIterations = 100;

// A stiffness (AE or GJ) along the pile, by position from the head: linear within a
// section, the first section's top value above it, the last section's bottom value below.
struct StiffnessSegment {
  double from = 0.0;
  double to = 0.0;
  double top = 0.0;
  double bottom = 0.0;
};
using StiffnessTable = std::vector<StiffnessSegment>;

StiffnessTable axialStiffness(std::span<const SectionStiffness> sections);      // E A
StiffnessTable torsionalStiffness(std::span<const SectionStiffness> sections);  // G J
double stiffnessAt(const StiffnessTable& table, double position);

// Elements of the march: n along the pile of length L, the vertical height L_v; element j
// (1 at the tip) has its mid-point at X = headX + L_v - (j - 1/2) L_v / n.
struct MarchGeometry {
  double headX = 0.0;
  double length = 0.0;
  double verticalLength = 0.0;
  int increments = 0;
};
MarchGeometry marchGeometry(const AxialPile& pile);
// X of node i from the tip (0 at the tip, n at the head).
double marchNodeX(const MarchGeometry& geometry, int node);

// The side resistance of an element: t read from the curves at movementScale x movement
// (the radius when the movement is a twist), times resistanceScale x h (pi D, or pi D r).
struct MarchModel {
  const TzCurveSet& curves;
  const StiffnessTable& stiffness;
  double resistanceScale = 0.0;
  double movementScale = 1.0;
};

struct MarchResult {
  std::vector<double> force;  // per node from the tip (0) to the head (n)
  std::vector<double> movement;
  bool iterationLimit = false;  // a mid-point iteration stopped at its bound

  double headForce() const { return force.back(); }
  double headMovement() const { return movement.back(); }
};

MarchResult marchFromTip(const MarchModel& model, const MarchGeometry& geometry, double tipMovement,
                         double tipForce);

}  // namespace pilecap
