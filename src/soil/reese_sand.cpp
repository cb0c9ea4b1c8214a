#include "soil/reese_sand.h"

#include <algorithm>

#include "soil/soil_estimates.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

// The tables' last A: the resistance below the transition depth is taken as this share of
// the flow resistance.
constexpr double kDeepA = 0.88;

}  // namespace

SoilAtNode<ReeseSandSoil> reeseSandSoilAt(const SoilProfile& profile, const UnitSystem& units,
                                          double x) {
  SoilAtNode<ReeseSandSoil> node;
  const LookupResult phi = PHIANG(profile, x);
  if (sandLookupFailed(node, phi)) return node;
  const LookupResult gamma = GAMAVG(profile, x);
  if (sandLookupFailed(node, gamma)) return node;
  node.soil.frictionAngle = phi.value;
  node.soil.unitWeight = gamma.value;
  const double k = SOILK(profile, x);
  node.soil.subgradeModulus = k > 0.0 ? k : KSAND(phi.value, gamma.value, units);
  return node;
}

// Sand after Reese, Cox and Koop (1974), "Analysis of laterally loaded piles in sand",
// Offshore Technology Conference, paper 2080.
SandSiltResult<ReeseSandCurve> SANDRS(const ReeseSandSoil& soil, const PyDepths& depths,
                                      const PyLoading& loading, double sectionDiameterAtZeq) {
  SandSiltResult<ReeseSandCurve> result;
  // Without friction the wedge has no resistance and the curve is not defined.
  result.status = sandFrictionAngleStatus(soil.frictionAngle);
  if (endsRun(result.status)) return result;
  const SandAngles angles = sandAngles(soil.frictionAngle);
  ReeseSandCurve& c = result.curve;
  c.pst = sandWedgeResistance(angles, soil.unitWeight, depths.z, depths.zeq, depths.b);
  c.psd = sandFlowResistance(angles, soil.unitWeight, depths.z, depths.b);
  c.ps = std::min(c.pst, c.psd);
  c.coefficients = sandCoefficients(depths.zeq, sectionDiameterAtZeq, loading);
  c.pu = c.coefficients.a * c.ps;
  c.pm = c.coefficients.b * c.ps;
  c.shape =
      sandCurveShape(c.pm, c.pu, depths.b, soil.subgradeModulus * depths.zeq, ParabolaSlope::AsIs);
  return result;
}

double reeseSandPuSumTerm(const ReeseSandCurve& curve, double elementLength, double tailLength) {
  return elementLength * curve.pu + tailLength * curve.pu;
}

bool reeseSandShortcut(const ReeseSandSoil& soil, double z, double b, bool sameCodeAbove) {
  if (sameCodeAbove) return true;
  const SandAngles angles = sandAngles(soil.frictionAngle);
  return sandWedgeResistance(angles, soil.unitWeight, z, z, b) >
         sandFlowResistance(angles, soil.unitWeight, z, b);
}

double reeseSandEquivalentDepth(const ReeseSandSoil& soil, double b, double z,
                                const PyLoading& loading, double target) {
  const SandAngles angles = sandAngles(soil.frictionAngle);
  const SandTable table = loading.cyclic ? SandTable::CyclicA : SandTable::StaticA;
  const auto resistance = [&](double depth) {
    return SANDAB(table, depth, b) * sandWedgeResistance(angles, soil.unitWeight, depth, depth, b);
  };
  // Beyond the steps: the deep share of the flow resistance at the node, the same form as
  // the API sand and silt criteria use (0.88 C3 b gamma z).
  const double rate = kDeepA * sandFlowResistance(angles, soil.unitWeight, z, b);
  return sandSteppedEquivalentDepth(target, sandTransitionDepth(angles, b), resistance, rate);
}

PrintDeflections reeseSandPrintDeflections(const ReeseSandCurve& curve) {
  const SandCurveShape& s = curve.shape;
  const double l = s.yk > s.ym ? s.ym / 10.0 : s.yk;
  const double d = s.ym - l;
  PrintDeflections y{};
  y[1] = l / 2.0;
  y[2] = l;
  for (int j = 1; j <= 9; ++j) y[2 + j] = l + d * j / 10.0;
  const std::array<double, 5> tail = sandCurveTail(s);
  std::copy(tail.begin(), tail.end(), y.begin() + 12);
  return y;
}

std::array<double, 8> reeseSandPrintValues(const ReeseSandSoil& soil, const PyDepths& depths,
                                           const ReeseSandCurve& curve) {
  return {depths.z,
          depths.b,
          sandDegrees(soil.frictionAngle),
          soil.unitWeight,
          curve.coefficients.a,
          curve.coefficients.b,
          curve.pst,
          curve.psd};
}

}  // namespace pilecap
