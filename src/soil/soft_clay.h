// Soft clay p-y criteria: SOFTCL (soil type 1), SOFTJ (13, the user's J factor) and MSOFTK
// (14, the user's J factor and an initial straight line of slope k·zeq).
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "input/store_soil.h"
#include "input/units.h"
#include "soil/py_curve.h"

namespace pilecap {

// The J factor of SOFTCL.
inline constexpr double kMatlockJ = 0.5;
// Share of pu left under cyclic loading; it also scales the PuSum term and the equivalent
// depth of a cyclic soft clay layer.
inline constexpr double kSoftClayCyclicShare = 0.72;

struct SoftClaySoil {
  double c = 0.0;        // undrained cohesion at the node
  double gamma = 0.0;    // average effective unit weight from the ground surface
  double e50 = 0.0;      // strain at 50 % stress, estimated where the profile's is not positive
  double j = kMatlockJ;  // 0.5 for SOFTCL, the profile's J for SOFTJ and MSOFTK
  double k = 0.0;        // MSOFTK only: k, estimated where the profile's is not positive
};

// The soil parameters of a soft clay layer of `soilType` (1, 13 or 14; any other code reads
// as 1) at X coordinate x: c, then the average unit weight (a failing lookup returns its
// status and warning at once), e50, J and k. The k estimate follows the loading.
SoilAtNode<SoftClaySoil> softClaySoilAt(const SoilProfile& profile, const UnitSystem& units,
                                        double x, int soilType, const PyLoading& loading);

struct SoftClayCurve {
  double pu = 0.0;   // ultimate resistance per unit length
  double y50 = 0.0;  // deflection at half the ultimate resistance
  double xr = 0.0;   // critical depth (the diameter where it would be below 1e-6)
  double zeq = 0.0;
  bool cyclic = false;
  std::optional<double> initialSlope;  // k·zeq of MSOFTK

  // A zero y50 (zero diameter) makes the curve its limit for y50 -> 0: rigid-plastic, p at
  // its plateau for any y > 0.
  double p(double y) const;
  // Secant at kTinyDeflection; k·zeq with an initial line.
  double e0() const;
};

SoftClayCurve SOFTCL(const SoftClaySoil& soil, const PyDepths& depths, const PyLoading& loading);
SoftClayCurve SOFTJ(const SoftClaySoil& soil, const PyDepths& depths, const PyLoading& loading);
SoftClayCurve MSOFTK(const SoftClaySoil& soil, const PyDepths& depths, const PyLoading& loading);

// What a node adds to its layer's PuSum: elementLength × pu, × 0.72 pu under cyclic loading.
double softClayPuSumTerm(double elementLength, double pu, const PyLoading& loading);

// True when a layer takes its actual depth as its equivalent depth: the layer above has the
// same soil type, or the node lies below the critical depth 6cb / (γb + Jc).
bool softClayUsesActualDepth(bool sameTypeAbove, const SoftClaySoil& soil, const PyDepths& depths);

// EQDPTH for soil types 1, 13 and 14: the depth h at which the layer's own resistance,
// from the ground line down with the parameters of its first node, adds up to `target`
// (the PuSum of the layers above). Cyclic targets are sums of 0.72 pu, so the whole
// integral is matched to target / 0.72. Without cohesion or diameter the layer resists
// nothing at any depth and the result is 0.
double softClayEquivalentDepth(double target, const SoftClaySoil& soil, double b,
                               const PyLoading& loading);

// The 17 deflections printed when a request gives none: 8·y50 × fixed fractions.
PrintDeflections softClayPrintDeflections(const SoftClayCurve& curve);

// The value line of the print block, in internal units: z, b, c, γ, e50, and J for soil
// types 13 and 14; the names heading it.
std::vector<double> softClayPrintValues(int soilType, const SoftClaySoil& soil,
                                        const PyDepths& depths);
std::vector<std::string_view> softClayPrintNames(int soilType);

}  // namespace pilecap
