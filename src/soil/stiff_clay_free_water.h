// Stiff clay with free water p-y criterion, STFCFW (soil type 2).
#pragma once

#include <string_view>
#include <vector>

#include "soil/py_curve.h"
#include "soil/stiff_clay_soil.h"

namespace pilecap {

// The empirical coefficients at a depth-to-diameter ratio, linear between the tabled points
// and flat beyond the last (and, for a ratio below 0, at the first).
double freeWaterAs(double depthRatio);
double freeWaterAc(double depthRatio);

// Final resistance per unit pc: static 1.225·√As − 0.411 − 0.75·As, cyclic 0.936·Ac − 0.418·Ac.
double freeWaterFinalFactor(double as, double ac, const PyLoading& loading);

struct StiffClayFreeWaterCurve {
  double pct = 0.0;  // wedge resistance (γz + 2ca)b + 2.83·ca·zeq
  double pcd = 0.0;  // flow-around resistance 11cb
  double pu = 0.0;   // pc = min(pct, pcd), the resistance the curve scales and PuSum sums
  double y50 = 0.0;
  double as = 0.0;
  double ac = 0.0;
  double initialSlope = 0.0;  // k·zeq
  bool cyclic = false;

  double yp() const { return 4.1 * ac * y50; }  // cyclic reference deflection
  double finalFactor() const;                   // F of freeWaterFinalFactor
  // The curve of its loading bounded by the initial line k·zeq·y. A zero y50 makes the
  // curve its limit for y50 -> 0: its final resistance for any y > 0.
  double p(double y) const;
  double e0() const { return initialSlope; }
};

// `sectionDiameter` forms zeq / b for As and Ac: the pile's own diameter at the node, also
// where depths.b is the cap width.
StiffClayFreeWaterCurve STFCFW(const StiffClaySoil& soil, const PyDepths& depths,
                               double sectionDiameter, const PyLoading& loading);

// What a node adds to its layer's PuSum: elementLength × (pc of the previous node + pc) / 2 × F.
double stiffClayFreeWaterPuSumTerm(double elementLength, double previousPc,
                                   const StiffClayFreeWaterCurve& curve);

// True when a layer takes its actual depth as its equivalent depth: the layer above has the
// same soil type, or (γb + 2.83·ca)·z + 2·ca·b > 11cb.
bool stiffClayFreeWaterUsesActualDepth(bool sameTypeAbove, const StiffClaySoil& soil,
                                       const PyDepths& depths);

// EQDPTH for soil type 2: the resistance F·pct of the layer's own soil summed in 40 steps
// of xr / 40 from the ground line, each at its lower end, interpolated within the step
// where the sum first exceeds `target`, extended beyond xr at 11cb·F of the last step.
// A layer whose resistance cannot grow (no cohesion, diameter or wedge term) gives 0.
double stiffClayFreeWaterEquivalentDepth(double target, const StiffClaySoil& soil, double b,
                                         const PyLoading& loading);

// The 17 deflections printed when a request gives none: multiples of As·y50 (static) or
// of yp (cyclic).
PrintDeflections stiffClayFreeWaterPrintDeflections(const StiffClayFreeWaterCurve& curve);

// The value line of the print block, in internal units: z, b, c, ca, γ, e50 (As and Ac of
// the curve open the equivalent depth line); the names heading it.
std::vector<double> stiffClayFreeWaterPrintValues(const StiffClaySoil& soil,
                                                  const PyDepths& depths);
std::vector<std::string_view> stiffClayFreeWaterPrintNames();

}  // namespace pilecap
