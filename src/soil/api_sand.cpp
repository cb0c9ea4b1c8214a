#include "soil/api_sand.h"

#include <algorithm>
#include <cmath>

#include "soil/soil_estimates.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

// Below this equivalent depth the sand has no resistance.
constexpr double kNoDepth = 1.0e-10;
// A under cyclic loading, and its floor under static loading.
constexpr double kCyclicA = 0.9;
// The share of the flow resistance taken below the transition depth.
constexpr double kDeepA = 0.88;

double staticOrCyclicA(double depth, double b, const PyLoading& loading) {
  if (loading.cyclic) return kCyclicA;
  return std::max(3.0 - 0.8 * depth / b, kCyclicA);
}

}  // namespace

SoilAtNode<ApiSandSoil> apiSandSoilAt(const SoilProfile& profile, const UnitSystem& units,
                                      double x) {
  SoilAtNode<ApiSandSoil> node;
  const LookupResult phi = PHIANG(profile, x);
  if (sandLookupFailed(node, phi)) return node;
  const LookupResult gamma = GAMAVG(profile, x);
  if (sandLookupFailed(node, gamma)) return node;
  const double k = SOILK(profile, x);
  const LookupResult cohesion = COHES(profile, x);
  if (sandLookupFailed(node, cohesion)) return node;
  node.soil.frictionAngle = phi.value;
  node.soil.unitWeight = gamma.value;
  node.soil.subgradeModulus = k > 0.0 ? k : KSAND(phi.value, gamma.value, units);
  node.soil.cohesion = cohesion.value;
  node.soil.e50 = STRN50(profile, x);
  return node;
}

double ApiSandCurve::p(double y) const {
  const double ultimate = a * pu;
  // No resistance to mobilise (no depth, or no unit weight) gives no reaction.
  if (atGround || !(ultimate > 0.0)) return 0.0;
  return ultimate * std::tanh(initialSlope * y / ultimate);
}

// Sand after the API recommended practice RP 2A (O'Neill and Murchison, 1983): the
// hyperbolic tangent curve on the ultimate resistance of Reese et al.'s wedge.
SandSiltResult<ApiSandCurve> APISND(const ApiSandSoil& soil, const PyDepths& depths,
                                    const PyLoading& loading) {
  SandSiltResult<ApiSandCurve> result;
  result.status = sandFrictionAngleStatus(soil.frictionAngle);
  if (endsRun(result.status)) return result;
  ApiSandCurve& c = result.curve;
  const double b = depths.b;
  const double gammaZ = soil.unitWeight * depths.z;
  c.coefficients = apiSandCoefficients(sandAngles(soil.frictionAngle));
  c.transitionDepth = apiTransitionDepth(c.coefficients, b);
  c.wedge = (c.coefficients.c1 * depths.zeq + c.coefficients.c2 * b) * gammaZ;
  c.flow = c.coefficients.c3 * b * gammaZ;
  c.pu = depths.zeq <= c.transitionDepth ? c.wedge : c.flow;
  c.a = staticOrCyclicA(depths.zeq, b, loading);
  c.initialSlope = soil.subgradeModulus * depths.zeq;
  c.b = b;
  c.atGround = depths.zeq < kNoDepth;
  return result;
}

double apiSandPuSumTerm(const ApiSandCurve& curve, double elementLength, double tailLength) {
  return elementLength * curve.a * curve.pu + tailLength * curve.a * curve.pu;
}

double apiSandBuriedHeadSum(const ApiSandCurve& curve, double layerThickness) {
  return 0.5 * curve.a * curve.pu * layerThickness;
}

double apiSandSurfaceSumStart(const ApiSandCurve& curve, double groundOffset) {
  return -0.5 * curve.p(3.0 * curve.b / 80.0) * groundOffset;
}

bool apiSandShortcut(const ApiSandSoil& soil, double z, double b, bool sameCodeAbove) {
  if (sameCodeAbove) return true;
  const ApiSandCoefficients c = apiSandCoefficients(sandAngles(soil.frictionAngle));
  const double gamma = soil.unitWeight;
  return (c.c1 * z + c.c2 * b) * gamma * z > c.c3 * b * gamma * z;
}

double apiSandEquivalentDepth(const ApiSandSoil& soil, double b, double z, const PyLoading& loading,
                              double target) {
  const ApiSandCoefficients c = apiSandCoefficients(sandAngles(soil.frictionAngle));
  const double gamma = soil.unitWeight;
  const auto resistance = [&](double depth) {
    return staticOrCyclicA(depth, b, loading) * (c.c1 * depth + c.c2 * b) * gamma * depth;
  };
  const double rate = kDeepA * c.c3 * b * gamma * z;
  return sandSteppedEquivalentDepth(target, apiTransitionDepth(c, b), resistance, rate);
}

PrintDeflections apiSandPrintDeflections(const ApiSandCurve& curve) {
  // Deflections at which tanh reaches 0.95, 0.99 and 0.9999, per unit A pu / (k zeq).
  constexpr double k95 = 1.8317807;
  constexpr double k99 = 2.6466529;
  constexpr double k9999 = 4.9516358;
  const double ultimate = curve.a * curve.pu;
  // A curve with no resistance or no initial slope is printed over the deflection at which
  // the Reese sand curves reach their ultimate value.
  const double yr = ultimate > 0.0 && curve.initialSlope > 0.0 ? ultimate / curve.initialSlope
                                                               : 3.0 * curve.b / 80.0;
  const double y95 = k95 * yr;
  const double y99 = k99 * yr;
  const double y9999 = k9999 * yr;
  PrintDeflections y{};
  for (int j = 1; j <= 10; ++j) y[j] = 0.1 * j * y95;
  y[11] = (y95 + y99) / 2.0;
  y[12] = y99;
  y[13] = (2.0 * y99 + y9999) / 3.0;
  y[14] = (y99 + 2.0 * y9999) / 3.0;
  y[15] = y9999;
  y[16] = 1.2 * y9999;
  return y;
}

std::array<double, 8> apiSandPrintValues(const ApiSandSoil& soil, const PyDepths& depths,
                                         const ApiSandCurve& curve) {
  return {depths.z,        depths.b,  sandDegrees(soil.frictionAngle),
          soil.unitWeight, curve.a,   soil.subgradeModulus,
          curve.wedge,     curve.flow};
}

}  // namespace pilecap
