// Sand after Reese (soil type 4): the p-y criterion of Reese, Cox and Koop (1974).
#pragma once

#include <array>
#include <string_view>

#include "input/store_soil.h"
#include "input/units.h"
#include "soil/py_curve.h"
#include "soil/sand_wedge.h"

namespace pilecap {

struct ReeseSandSoil {
  double frictionAngle = 0.0;    // radians
  double unitWeight = 0.0;       // average effective unit weight from the ground surface
  double subgradeModulus = 0.0;  // k, estimated from the friction angle when not positive
};

// PHIANG, GAMAVG and SOILK at X coordinate x, with KSAND in place of a k that is not
// positive.
SoilAtNode<ReeseSandSoil> reeseSandSoilAt(const SoilProfile& profile, const UnitSystem& units,
                                          double x);

struct ReeseSandCurve {
  double pst = 0.0;               // wedge resistance
  double psd = 0.0;               // flow-around resistance
  double ps = 0.0;                // the smaller
  SandCoefficients coefficients;  // A and B
  double pu = 0.0;                // A ps
  double pm = 0.0;                // B ps
  SandCurveShape shape;

  double p(double y) const { return shape.p(y); }
  // k zeq; 0 where the curve has no resistance.
  double e0() const { return shape.none ? 0.0 : shape.initialSlope; }
};

// The curve at a node. `sectionDiameterAtZeq` is the pile's section diameter at the depth
// zeq below its ground line (SANDAB); depths.b the diameter at the node. Refuses a friction
// angle below kSandZeroFrictionAngle with CompletionCode::SandFrictionAngleZero.
SandSiltResult<ReeseSandCurve> SANDRS(const ReeseSandSoil& soil, const PyDepths& depths,
                                      const PyLoading& loading, double sectionDiameterAtZeq);

// The node's PuSum term: (element length + tail) x pu, the tail being, at the layer's last
// node, the length from the node down to the layer's bottom (0 elsewhere).
double reeseSandPuSumTerm(const ReeseSandCurve& curve, double elementLength, double tailLength);

// True when the layer's top takes its actual depth instead of an equivalent depth: the layer
// above is of the same type, or the node at depth z lies below the transition depth (its
// wedge resistance, with zeq = z, exceeds its flow resistance).
bool reeseSandShortcut(const ReeseSandSoil& soil, double z, double b, bool sameCodeAbove);

// The depth at which this soil, from the ground line down, accumulates `target`: A pst
// summed in 50 steps down to the transition depth (A from the tables at depth / b), then
// 0.88 psd at the node's depth z per unit length beyond.
double reeseSandEquivalentDepth(const ReeseSandSoil& soil, double b, double z,
                                const PyLoading& loading, double target);

// 0, l/2, l, nine tenths from l to ym, then ym, (yu + 2 ym)/3, (2 yu + ym)/3, yu, 1.2 yu,
// with l = yk, or ym/10 when yk > ym.
PrintDeflections reeseSandPrintDeflections(const ReeseSandCurve& curve);

inline constexpr std::array<std::string_view, 8> kReeseSandPrintNames = {
    "DEPTH", "DIAM", "PHI", "GAMMA", "A", "B", "PST", "PSD"};
// The value line, internal units: depth below the ground line, diameter, friction angle
// in degrees, unit weight, A, B, wedge and flow resistances.
std::array<double, 8> reeseSandPrintValues(const ReeseSandSoil& soil, const PyDepths& depths,
                                           const ReeseSandCurve& curve);

}  // namespace pilecap
