#include "soil/vuggy_limestone.h"

#include "soil/soil_profile.h"

namespace pilecap {

SoilAtNode<VuggyLimestoneSoil> vuggyLimestoneSoilAt(const SoilProfile& profile,
                                                    const UnitSystem& /*units*/, double x) {
  SoilAtNode<VuggyLimestoneSoil> result;
  const LookupResult strength = COHES(profile, x);
  result.status = strength.status;
  result.warning = strength.warning;
  result.soil.strength = strength.value;
  return result;
}

// Vuggy limestone criterion of Reese and Nyman (1978), from the lateral load tests of drilled
// shafts at Islamorada, Florida.
VuggyLimestoneCurve VUGLIM(const VuggyLimestoneSoil& soil, const PyDepths& depths) {
  VuggyLimestoneCurve curve;
  curve.su = soil.strength / 2.0;
  curve.b = depths.b;
  curve.y1 = 0.0004 * depths.b;
  curve.y2 = 0.0024 * depths.b;
  curve.pu = curve.su * depths.b;
  return curve;
}

// Beyond y2 the curve holds su b, the resistance its second branch reaches there: the
// rock's ultimate resistance, kept so that the reaction never drops as the pile deflects
// further. (A residual of 3.38 b times the unit weight is no force per length.)
double VuggyLimestoneCurve::p(double y) const {
  if (y < y1) return 2000.0 * su * y;
  if (y < y2) return 100.0 * su * (y - y1) + 0.8 * su * b;
  return pu;
}

double VuggyLimestoneCurve::e0() const { return 2000.0 * su; }

PyResponse evaluateVuggyLimestone(const VuggyLimestoneCurve& curve, double deflection,
                                  const PyFactors& factors) {
  PyResponse response;
  if (deflection < kTinyDeflection) {
    response.modulus = curve.e0() / factors.ym * factors.pf / factors.yf;
    response.reaction = factors.pm * curve.e0() * deflection * factors.pf;
    return response;
  }
  const double p = factors.pm * curve.p(deflection);
  response.modulus = p / (deflection * factors.ym) * factors.pf / factors.yf;
  response.reaction = p * factors.pf;
  return response;
}

double vuggyLimestonePuSumTerm(const VuggyLimestoneCurve& curve, double elementLength) {
  return elementLength * curve.pu;
}

PrintDeflections vuggyLimestonePrintDeflections(const VuggyLimestoneCurve& curve) {
  constexpr double kSteps = 15.0;
  PrintDeflections deflections{};
  for (std::size_t j = 0; j < deflections.size(); ++j) {
    deflections[j] = static_cast<double>(j) * curve.y2 / kSteps;
  }
  return deflections;
}

std::array<double, 3> vuggyLimestonePrintValues(const VuggyLimestoneCurve& curve,
                                                const PyDepths& depths) {
  return {depths.z, depths.b, curve.su};
}

}  // namespace pilecap
