// Vuggy limestone p-y curves (soil type 6): the soil at a node, the curve, its evaluation,
// its PuSum term and its printed values. The curve does not depend on depth, so a layer of
// it needs no equivalent depth.
#pragma once

#include <array>
#include <string_view>

#include "input/store_soil.h"
#include "input/units.h"
#include "soil/py_curve.h"
#include "soil/py_factors.h"

namespace pilecap {

struct VuggyLimestoneSoil {
  double strength = 0.0;  // uniaxial compressive strength qu
};

// qu at X coordinate x (COHES). No parameter of this rock is estimated.
SoilAtNode<VuggyLimestoneSoil> vuggyLimestoneSoilAt(const SoilProfile& profile,
                                                    const UnitSystem& units, double x);

struct VuggyLimestoneCurve {
  double su = 0.0;  // qu / 2
  double b = 0.0;
  double y1 = 0.0;  // end of the initial branch
  double y2 = 0.0;  // where the curve reaches su b
  double pu = 0.0;  // su b

  // 2000 su y below y1, then 100 su (y - y1) + 0.8 su b up to y2, then su b.
  double p(double y) const;
  double e0() const;
};

VuggyLimestoneCurve VUGLIM(const VuggyLimestoneSoil& soil, const PyDepths& depths);

// The shared evaluation, except below the smallest deflection, where the modulus is
// E0 / Ym with the factors along depth.
PyResponse evaluateVuggyLimestone(const VuggyLimestoneCurve& curve, double deflection,
                                  const PyFactors& factors);

// The node's element length times su b.
double vuggyLimestonePuSumTerm(const VuggyLimestoneCurve& curve, double elementLength);

// (j - 1) y2 / 15 for j = 1 ... 17: the last two lie beyond y2.
PrintDeflections vuggyLimestonePrintDeflections(const VuggyLimestoneCurve& curve);
inline constexpr std::array<std::string_view, 3> kVuggyLimestonePrintNames = {"DEPTH BELOW GS",
                                                                              "DIAM", "C"};
// z, b, su, in internal units.
std::array<double, 3> vuggyLimestonePrintValues(const VuggyLimestoneCurve& curve,
                                                const PyDepths& depths);

}  // namespace pilecap
