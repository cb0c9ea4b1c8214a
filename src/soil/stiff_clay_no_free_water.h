// Stiff clay without free water p-y criteria: STFCNW (soil type 3) and STFCNK (10, bounded by
// an initial straight line of slope k·zeq).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "soil/py_curve.h"
#include "soil/stiff_clay_soil.h"

namespace pilecap {

struct StiffClayNoWaterCurve {
  double pu = 0.0;   // min((γz + 3ca)b + 0.5·ca·zeq, 9cb)
  double y50 = 0.0;  // 2.5·e50·b
  double yu = 0.0;   // deflection where the curve of its loading reaches pu
  bool cyclic = false;
  double cycles = 1.0;
  std::optional<double> initialSlope;  // k·zeq of STFCNK

  // A zero y50 (zero diameter) makes the curve its limit for y50 -> 0: pu for any y > 0.
  double p(double y) const;
  // k·zeq with an initial line; otherwise the static curve's secant at kTinyDeflection,
  // under either loading.
  double e0() const;
};

// `loading.cycles` is at least 1 under cyclic loading (the input refuses fewer).
StiffClayNoWaterCurve STFCNW(const StiffClaySoil& soil, const PyDepths& depths,
                             const PyLoading& loading);
StiffClayNoWaterCurve STFCNK(const StiffClaySoil& soil, const PyDepths& depths,
                             const PyLoading& loading);

// What a node adds to its layer's PuSum: elementLength × pu under either loading.
double stiffClayNoWaterPuSumTerm(double elementLength, double pu);

// True when a layer takes its actual depth as its equivalent depth: the layer above has the
// same soil type, or (γb + 0.5·ca)·z + 3·b·ca > 9cb.
bool stiffClayNoWaterUsesActualDepth(bool sameTypeAbove, const StiffClaySoil& soil,
                                     const PyDepths& depths);

// EQDPTH for soil types 3 and 10: the depth h at which 3cb + (0.5c + γb)z, integrated from
// the ground line, reaches `target` up to xr = (9c − 3ca)b / (0.5c + γb), then 9cb beyond.
// Without cohesion or diameter the layer resists nothing at any depth and the result is 0.
double stiffClayNoWaterEquivalentDepth(double target, const StiffClaySoil& soil, double b);

// The 17 deflections printed when a request gives none: yu × fixed fractions.
PrintDeflections stiffClayNoWaterPrintDeflections(const StiffClayNoWaterCurve& curve);

// The value line of the print block, in internal units: z, b, c, ca, γ, e50; the names
// heading it.
std::vector<double> stiffClayNoWaterPrintValues(const StiffClaySoil& soil, const PyDepths& depths);
std::vector<std::string_view> stiffClayNoWaterPrintNames();

}  // namespace pilecap
