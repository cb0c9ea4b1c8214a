// Sand after the API recommended practice (soil type 8).
#pragma once

#include <array>
#include <string_view>

#include "input/store_soil.h"
#include "input/units.h"
#include "soil/py_curve.h"
#include "soil/sand_wedge.h"

namespace pilecap {

struct ApiSandSoil {
  double frictionAngle = 0.0;    // radians
  double unitWeight = 0.0;       // average effective unit weight from the ground surface
  double subgradeModulus = 0.0;  // k, estimated from the friction angle when not positive
  double cohesion = 0.0;         // read with the others; the curve does not use it
  double e50 = 0.0;              // likewise
};

// PHIANG, GAMAVG, SOILK, COHES and STRN50 at X coordinate x, with KSAND in place of a k
// that is not positive.
SoilAtNode<ApiSandSoil> apiSandSoilAt(const SoilProfile& profile, const UnitSystem& units,
                                      double x);

struct ApiSandCurve {
  ApiSandCoefficients coefficients;
  double transitionDepth = 0.0;  // zt
  double wedge = 0.0;            // (C1 zeq + C2 b) gamma z
  double flow = 0.0;             // C3 b gamma z
  double pu = 0.0;               // wedge above the transition depth, flow below it
  double a = 0.0;                // A
  double initialSlope = 0.0;     // k zeq
  double b = 0.0;                // diameter at the node
  bool atGround = false;         // zeq < 1e-10: no resistance

  double p(double y) const;
  double e0() const { return initialSlope; }
};

// The curve at a node. Refuses a friction angle below kSandZeroFrictionAngle with
// CompletionCode::SandFrictionAngleZero, at every node.
SandSiltResult<ApiSandCurve> APISND(const ApiSandSoil& soil, const PyDepths& depths,
                                    const PyLoading& loading);

// The node's PuSum term: (element length + tail) x A pu, the tail being, at the layer's
// last node, the length from the node down to the layer's bottom (0 elsewhere).
double apiSandPuSumTerm(const ApiSandCurve& curve, double elementLength, double tailLength);
// Layer 1 with the ground above the pile head by more than 1e-5: its PuSum is set to this
// after every node, 0.5 A pu x the layer's thickness.
double apiSandBuriedHeadSum(const ApiSandCurve& curve, double layerThickness);
// Layer 1 with the ground at the pile head: the sum starts, while still zero, at this
// value, -0.5 p(3b/80) x ground offset, in place of the -0.5 pu x ground offset of the
// other criteria.
double apiSandSurfaceSumStart(const ApiSandCurve& curve, double groundOffset);

// True when the layer's top takes its actual depth: the layer above is of the same type,
// or at the node's depth z the wedge resistance exceeds the flow resistance.
bool apiSandShortcut(const ApiSandSoil& soil, double z, double b, bool sameCodeAbove);

// The depth at which this soil accumulates `target`: A (C1 z + C2 b) gamma z summed in
// 50 steps down to the transition depth, then 0.88 C3 b gamma z (z the node's depth) per
// unit length beyond.
double apiSandEquivalentDepth(const ApiSandSoil& soil, double b, double z, const PyLoading& loading,
                              double target);

// 0, tenths of y95 up to y95, then (y95 + y99)/2, y99, (2 y99 + y9999)/3,
// (y99 + 2 y9999)/3, y9999 and 1.2 y9999, where tanh reaches 0.95, 0.99 and 0.9999.
PrintDeflections apiSandPrintDeflections(const ApiSandCurve& curve);

inline constexpr std::array<std::string_view, 8> kApiSandPrintNames = {
    "DEPTH", "DIAM", "PHI", "GAMMA AVG", "A", "K", "PST", "PSD"};
// The value line, internal units: depth below the ground line, diameter, friction angle
// in degrees, unit weight, A, k, and the two resistances (wedge, flow).
std::array<double, 8> apiSandPrintValues(const ApiSandSoil& soil, const PyDepths& depths,
                                         const ApiSandCurve& curve);

}  // namespace pilecap
