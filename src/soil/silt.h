// Silt with both cohesion and friction (soil type 7).
#pragma once

#include <array>
#include <string_view>

#include "input/store_soil.h"
#include "input/units.h"
#include "soil/py_curve.h"
#include "soil/sand_wedge.h"

namespace pilecap {

struct SiltSoil {
  double frictionAngle = 0.0;  // radians
  double unitWeight = 0.0;     // average effective unit weight from the ground surface
  double cohesion = 0.0;
  double e50 = 0.0;              // estimated as for a soft clay when not positive
  double subgradeModulus = 0.0;  // k, estimated by KSILT for the loading when not positive
};

// PHIANG, GAMAVG, COHES, STRN50 and SOILK at X coordinate x, with E50SFT and KSILT in
// place of values that are not positive.
SoilAtNode<SiltSoil> siltSoilAt(const SoilProfile& profile, const UnitSystem& units, double x,
                                const PyLoading& loading);

struct SiltCurve {
  double pst = 0.0;               // wedge resistance of the sand part
  double psd = 0.0;               // flow-around resistance of the sand part
  double ps = 0.0;                // sand part, the smaller of the two
  double pc = 0.0;                // clay part
  SandCoefficients coefficients;  // A and B of the sand tables
  double pu = 0.0;                // A ps, the plateau
  double pm = 0.0;                // 1.5 ps + pc, the value at ym
  double cohesion = 0.0;
  double b = 0.0;  // diameter at the node
  SandCurveShape shape;

  double p(double y) const { return shape.p(y); }
  // k zeq; 0 where the curve has no resistance.
  double e0() const { return shape.none ? 0.0 : shape.initialSlope; }
};

// The curve at a node. `sectionDiameterAtZeq` is the pile's section diameter at the depth
// zeq below its ground line (SANDAB). Refuses a zero friction angle except at the layer's
// first node (CompletionCode::SiltFrictionAngleZero), then an angle with 1 - cos^2 below 1e-10
// at any node (CompletionCode::SiltSlopeAboveFrictionAngle).
SandSiltResult<SiltCurve> SILTPY(const SiltSoil& soil, const PyDepths& depths,
                                 const PyLoading& loading, double sectionDiameterAtZeq,
                                 bool firstNodeOfLayer);

// The node's PuSum term: (previous node's A ps + A ps)/2 x element length, plus the tail x
// A ps, the tail being, at the layer's last node, the length from the node down to the
// layer's bottom (0 elsewhere). At the layer's first node the walk passes the node's own
// A ps as the previous one.
double siltPuSumTerm(const SiltCurve& curve, double previousPu, double elementLength,
                     double tailLength);
// Layer 1 with the ground above the pile head by more than 1e-5: its PuSum is set to this
// after every node, (3 c b + A ps)/2 x the layer's thickness.
double siltBuriedHeadSum(const SiltCurve& curve, double layerThickness);

// Silt has no shortcut: its equivalent depth is always computed. The depth at which this
// soil accumulates `target`: c (3b + 0.5 z) + gamma b z + A gamma z (C1 z + C2 b) summed
// in 50 steps down to the transition depth of the API coefficients, then
// 0.88 C3 b gamma z + 9 c b (z the node's depth) per unit length beyond.
double siltEquivalentDepth(const SiltSoil& soil, double b, double z, const PyLoading& loading,
                           double target);

// The 17 deflections by where the initial line k zeq y meets the curve: on the parabola,
// on the straight segment or on the plateau.
PrintDeflections siltPrintDeflections(const SiltCurve& curve);

inline constexpr std::array<std::string_view, 8> kSiltPrintNames = {
    "DEPTH", "DIAM", "PHI", "GAMMA AVG", "A", "B", "Puc", "Puf"};
// The value line, internal units: depth below the ground line, diameter, friction angle in
// degrees, unit weight, A, B, clay part pc and sand part ps.
std::array<double, 8> siltPrintValues(const SiltSoil& soil, const PyDepths& depths,
                                      const SiltCurve& curve);

}  // namespace pilecap
