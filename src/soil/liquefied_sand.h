// Liquefied sand (soil type 11).
#pragma once

#include <array>

#include "input/store_soil.h"
#include "input/units.h"
#include "soil/py_curve.h"
#include "soil/sand_wedge.h"

namespace pilecap {

struct LiquefiedSandSoil {
  double unitWeight = 0.0;  // average effective unit weight from the ground surface; printed
  double cohesion = 0.0;    // read with it; the curve does not use it
  double e50 = 0.0;         // likewise
};

// GAMAVG, COHES and STRN50 at X coordinate x; nothing is estimated, so the units (taken
// for a signature like the other criteria's) play no part.
SoilAtNode<LiquefiedSandSoil> liquefiedSandSoilAt(const SoilProfile& profile,
                                                  const UnitSystem& units, double x);

// The curve works in kN, m and mm whatever the run's units; p(y) and pu are in the run's
// internal units.
struct LiquefiedSandCurve {
  double depth = 0.0;     // m, below the ground line
  double diameter = 0.0;  // m
  double a = 0.0;         // A, B and C of the power curve at this depth
  double b = 0.0;
  double c = 0.0;
  double diameterFactor = 0.0;   // Pd
  double limit = 0.0;            // pu in kN/m
  double pu = 0.0;               // pu in internal units
  double limitDeflection = 0.0;  // y_l in mm, the reference of the print list
  double mmPerLength = 0.0;      // mm per internal length unit
  double forcePerKn = 0.0;       // internal force per length per kN/m

  // y in internal units.
  double p(double y) const;
  // The secant at kTinyDeflection.
  double e0() const;
};

// The curve at a node: it depends on the depth below the ground line and the diameter only
// (no equivalent depth). Raises no status.
LiquefiedSandCurve LIQSND(const PyDepths& depths, const UnitSystem& units);

// The node's PuSum term: (previous node's pu + pu)/2 x element length, plus the tail x pu,
// the tail being, at the layer's last node, the length from the node down to the layer's
// bottom (0 elsewhere). At the layer's first node the walk passes the node's own pu as
// the previous one.
double liquefiedSandPuSumTerm(const LiquefiedSandCurve& curve, double previousPu,
                              double elementLength, double tailLength);

// y_l x (0.0001, 0.02, 0.04, 0.08, 0.1, 0.15, ... 1.1), in internal units.
PrintDeflections liquefiedSandPrintDeflections(const LiquefiedSandCurve& curve);

// The printed values, internal units: depth below the ground line, diameter, unit weight,
// pu.
std::array<double, 4> liquefiedSandPrintValues(const LiquefiedSandSoil& soil,
                                               const PyDepths& depths,
                                               const LiquefiedSandCurve& curve);

}  // namespace pilecap
