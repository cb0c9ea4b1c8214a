/*
 * Models soil reaction as a straight line through the origin, optionally capped at a maximum
 * stress. The lookup gives the stress limit and modulus, ELASUB turns them and the pile width into
 * a curve, and the remaining functions read that curve for the response, the layer sum and the
 * printed table. The yields flag, set once in ELASUB, decides whether the cap applies.
 */
#include "soil/elastic_subgrade.h"

#include "soil/soil_profile.h"

namespace pilecap {

SoilAtNode<ElasticSubgradeSoil> elasticSubgradeSoilAt(const SoilProfile& profile,
                                                      const UnitSystem& /*units*/, double x) {
  SoilAtNode<ElasticSubgradeSoil> result;
  const LookupResult maxStress = COHES(profile, x);
  result.status = maxStress.status;
  result.warning = maxStress.warning;
  // The modulus is read only after the stress lookup succeeds; SOILK returns a bare number with no
  // status to check.
  if (endsRun(result.status)) return result;
  result.soil.maxStress = maxStress.value;
  result.soil.modulus = SOILK(profile, x);
  return result;
}

// Winkler subgrade of modulus k per unit pile width, with an optional limit on the stress
// it transfers (elastic-perfectly plastic).
ElasticSubgradeCurve ELASUB(const ElasticSubgradeSoil& soil, const PyDepths& depths) {
  ElasticSubgradeCurve curve;
  curve.k = soil.modulus;
  curve.b = depths.b;
  curve.maxStress = soil.maxStress;
  // A subgrade without stiffness never reaches its stress limit.
  curve.yields = soil.maxStress > 0.0 && soil.modulus > 0.0;
  // Without yielding, the yield deflection and pu stay 0. With stress 10, modulus 200 and width 2,
  // yield comes at 0.05 and pu is 20.
  if (curve.yields) {
    curve.yieldDeflection = soil.maxStress / soil.modulus;
    curve.pu = soil.maxStress * depths.b;
  }
  return curve;
}

double ElasticSubgradeCurve::p(double y) const {
  // Both branches agree at the yield deflection: 200 x 2 x 0.05 = 20 = 10 x 2, so the curve has no
  // jump.
  if (yields && !(y < yieldDeflection)) return maxStress * b;
  return k * b * y;
}

double ElasticSubgradeCurve::e0() const { return k * b; }

PyResponse evaluateElasticSubgrade(const ElasticSubgradeCurve& curve, double deflection,
                                   const PyFactors& factors) {
  PyResponse response;
  // The secant below divides by the deflection, so 0 takes the initial slope instead and leaves
  // the reaction at its default.
  if (deflection == 0.0) {
    response.modulus = curve.e0() / factors.ym * factors.pf / factors.yf;
    return response;
  }
  const double p = factors.pm * curve.p(deflection);
  // With all factors 1, the curve above gives a secant of 400 up to yield and 200 at deflection
  // 0.1, where the reaction is still 20.
  response.modulus = p / (deflection * factors.ym) * factors.pf / factors.yf;
  response.reaction = p * factors.pf;
  return response;
}

double elasticSubgradePuSumTerm(const ElasticSubgradeCurve& curve, double elementLength) {
  return elementLength * curve.pu;
}

PrintDeflections elasticSubgradePrintDeflections(const ElasticSubgradeCurve& curve) {
  constexpr double kYieldSteps = 10.0;
  constexpr double kDiameterSteps = 320.0;
  // A yielding curve reaches its limit at index 10, and later entries lie on the plateau.
  // Otherwise a width of 32 gives steps of 0.1.
  const double step = curve.yields ? curve.yieldDeflection / kYieldSteps : curve.b / kDiameterSteps;
  PrintDeflections deflections{};
  for (std::size_t j = 0; j < deflections.size(); ++j) {
    deflections[j] = static_cast<double>(j) * step;
  }
  return deflections;
}

std::array<double, 4> elasticSubgradePrintValues(const ElasticSubgradeCurve& curve,
                                                 const PyDepths& depths) {
  return {depths.z, depths.b, curve.maxStress, curve.k};
}

}  // namespace pilecap
