// Elastic subgrade p-y curves (soil type 12): the soil at a node, the curve, its evaluation,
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

struct ElasticSubgradeSoil {
  double maxStress = 0.0;  // maximum stress transfer; none when not above 0
  double modulus = 0.0;    // subgrade modulus k
};

// The maximum stress transfer (COHES) and k (SOILK) at X coordinate x. k is not estimated:
// a subgrade given without one has no stiffness.
SoilAtNode<ElasticSubgradeSoil> elasticSubgradeSoilAt(const SoilProfile& profile,
                                                      const UnitSystem& units, double x);

struct ElasticSubgradeCurve {
  double k = 0.0;
  double b = 0.0;
  double maxStress = 0.0;
  bool yields = false;           // elastic-perfectly plastic
  double yieldDeflection = 0.0;  // maxStress / k when it yields
  double pu = 0.0;               // maxStress b when it yields, else 0

  // k b y, held at maxStress b beyond the yield deflection.
  double p(double y) const;
  double e0() const;
};

ElasticSubgradeCurve ELASUB(const ElasticSubgradeSoil& soil, const PyDepths& depths);

// The secant of the curve at any deflection above 0; at 0 exactly k b / Ym. Both with the
// factors along depth.
PyResponse evaluateElasticSubgrade(const ElasticSubgradeCurve& curve, double deflection,
                                   const PyFactors& factors);

// The node's element length times the ultimate resistance (0 for a subgrade that never
// yields: it brings no limited resistance to the equivalent depth of the layers below).
double elasticSubgradePuSumTerm(const ElasticSubgradeCurve& curve, double elementLength);

// (j - 1) times a tenth of the yield deflection, or b/320 for a subgrade that never yields.
PrintDeflections elasticSubgradePrintDeflections(const ElasticSubgradeCurve& curve);
inline constexpr std::array<std::string_view, 4> kElasticSubgradePrintNames = {"DEPTH BELOW GS",
                                                                               "DIAM", "ST", "ES"};
// z, b, maximum stress transfer, k, in internal units.
std::array<double, 4> elasticSubgradePrintValues(const ElasticSubgradeCurve& curve,
                                                 const PyDepths& depths);

}  // namespace pilecap
