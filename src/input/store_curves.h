// User curve tables and print requests of the problem store.
#pragma once

#include <string>
#include <vector>

#include "input/curve_table.h"

namespace pilecap {

struct PyCurve {
  double x = 0.0;    // X coordinate of the curve
  CurveTable curve;  // x: deflection y, y: soil reaction p

  friend bool operator==(const PyCurve&, const PyCurve&) = default;
};

struct PyCurveSet {
  std::vector<PyCurve> curves;

  friend bool operator==(const PyCurveSet&, const PyCurveSet&) = default;
};

struct MomentCurvatureCurve {
  double axialLoad = 0.0;
  CurveTable curve;  // x: curvature, y: moment

  friend bool operator==(const MomentCurvatureCurve&, const MomentCurvatureCurve&) = default;
};

struct MomentCurvatureSet {
  std::vector<MomentCurvatureCurve> curves;

  friend bool operator==(const MomentCurvatureSet&, const MomentCurvatureSet&) = default;
};

// A set of the front end's curves for one nonlinear cross section; the second axis is
// read in a space analysis only.
struct SectionCurveSet {
  std::vector<MomentCurvatureCurve> firstAxis;   // bending about z
  std::vector<MomentCurvatureCurve> secondAxis;  // bending about y

  friend bool operator==(const SectionCurveSet&, const SectionCurveSet&) = default;
};

struct ReductionFactorPoint {
  double depth = 0.0;
  double pFactor = 0.0;
  double yFactor = 0.0;

  friend bool operator==(const ReductionFactorPoint&, const ReductionFactorPoint&) = default;
};

struct ReductionFactorSet {
  std::vector<ReductionFactorPoint> points;

  friend bool operator==(const ReductionFactorSet&, const ReductionFactorSet&) = default;
};

struct SoilMovementPoint {
  double depth = 0.0;
  double movementY = 0.0;
  double movementZ = 0.0;  // read in both analysis types

  friend bool operator==(const SoilMovementPoint&, const SoilMovementPoint&) = default;
};

// Print and output requests

struct PyCurvePrintRequest {
  int pileRow = 0;
  double depth = 0.0;
  std::vector<double> values;  // the D reals of the request

  friend bool operator==(const PyCurvePrintRequest&, const PyCurvePrintRequest&) = default;
};

struct CurveOutputRequest {
  int option = 0;
  int flagA = 0;
  int flagB = 0;
  std::vector<double> listA;  // p-y curve output
  std::vector<double> listB;  // read and not used further

  friend bool operator==(const CurveOutputRequest&, const CurveOutputRequest&) = default;
};

}  // namespace pilecap
