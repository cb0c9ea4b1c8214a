/*
 * Turns a silt node's soil values into a p-y curve, and supplies the layer sums, equivalent depth
 * and printout that go with it. siltSoilAt gathers the parameters, SILTPY combines them with the
 * node's depths into a SiltCurve, and the remaining functions read that curve or the soil. The two
 * sum functions yield resistance added up over a layer, and siltEquivalentDepth runs the other
 * way, from such a sum to a depth. No state is kept between calls.
 */
#include "soil/silt.h"

#include <algorithm>
#include <cmath>

#include "soil/soil_estimates.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

// The share of the flow resistance taken below the transition depth.
constexpr double kDeepA = 0.88;

Loading estimateLoading(const PyLoading& loading) {
  return loading.cyclic ? Loading::Cyclic : Loading::Static;
}

// Matlock's soft-clay resistance with J = 0.5; none without cohesion or diameter.
double clayPart(const SiltSoil& soil, const PyDepths& d) {
  const double c = soil.cohesion;
  // Both are divisors below; the negated tests also turn NaN into zero resistance.
  if (!(c > 0.0) || !(d.b > 0.0)) return 0.0;
  // The overburden term uses the actual depth, the J term the equivalent one. With c = 5, unit
  // weight 0.05, z = zeq = 100 and b = 20 the factor is 3 + 1 + 2.5 = 6.5, under the cap of 9,
  // giving 650.
  return std::min(3.0 + soil.unitWeight * d.z / c + 0.5 * d.zeq / d.b, 9.0) * c * d.b;
}

// Lists of the curve, by where the initial line meets it.
PrintDeflections parabolaList(const SandCurveShape& s) {
  const double d = s.ym - s.yk;
  PrintDeflections y{};
  // Either spacing fills entries 1 to 11 and stops short of ym, leaving 12 to 16 to the tail;
  // entry 0 stays zero. For ym = 1, yk = 0.4 gives 0.2, 0.4, 0.46 up to 0.94, while yk = 0.9 puts
  // six points on the longer initial line.
  if (s.yk <= 0.75 * s.ym) {
    y[1] = s.yk / 2.0;
    y[2] = s.yk;
    for (int j = 1; j <= 9; ++j) y[2 + j] = s.yk + 0.1 * j * d;
  } else {
    for (int j = 1; j <= 6; ++j) y[j] = j * s.yk / 6.0;
    for (int j = 1; j <= 5; ++j) y[6 + j] = s.yk + j * d / 6.0;
  }
  const std::array<double, 5> tail = sandCurveTail(s);
  std::copy(tail.begin(), tail.end(), y.begin() + 12);
  return y;
}

PrintDeflections straightList(const SandCurveShape& s, double yi) {
  PrintDeflections y{};
  for (int j = 1; j <= 8; ++j) y[j] = 0.125 * j * yi;
  // The sixth step would be yu itself, which entry 14 holds.
  for (int j = 1; j <= 5; ++j) y[8 + j] = yi + (s.yu - yi) * j / 6.0;
  y[14] = s.yu;
  y[15] = 1.1 * s.yu;
  y[16] = 1.2 * s.yu;
  return y;
}

PrintDeflections plateauList(double yp) {
  PrintDeflections y{};
  for (int j = 1; j <= 12; ++j) y[j] = j * yp / 12.0;
  y[13] = 1.05 * yp;
  y[14] = 1.1 * yp;
  y[15] = 1.15 * yp;
  y[16] = 1.2 * yp;
  return y;
}

}  // namespace

SoilAtNode<SiltSoil> siltSoilAt(const SoilProfile& profile, const UnitSystem& units, double x,
                                const PyLoading& loading) {
  SoilAtNode<SiltSoil> node;
  const LookupResult phi = PHIANG(profile, x);
  if (sandLookupFailed(node, phi)) return node;
  const LookupResult gamma = GAMAVG(profile, x);
  if (sandLookupFailed(node, gamma)) return node;
  const LookupResult cohesion = COHES(profile, x);
  if (sandLookupFailed(node, cohesion)) return node;
  SiltSoil& soil = node.soil;
  soil.frictionAngle = phi.value;
  soil.unitWeight = gamma.value;
  soil.cohesion = cohesion.value;
  // The estimates come after the lookups because they need cohesion, and k also friction angle and
  // unit weight. In lb and inches, static loading with cohesion 5, 32 degrees and soil above water
  // gives k = 250 + 90 = 340.
  const double e50 = STRN50(profile, x);
  soil.e50 = e50 > 0.0 ? e50 : E50SFT(cohesion.value, units);
  const double k = SOILK(profile, x);
  soil.subgradeModulus =
      k > 0.0 ? k : KSILT(cohesion.value, phi.value, gamma.value, units, estimateLoading(loading));
  return node;
}

// Silt, a soil with cohesion and friction: the sand curve of Reese, Cox and Koop (1974)
// with the soft-clay resistance of Matlock (1970) added to its value at ym.
SandSiltResult<SiltCurve> SILTPY(const SiltSoil& soil, const PyDepths& depths,
                                 const PyLoading& loading, double sectionDiameterAtZeq,
                                 bool firstNodeOfLayer) {
  SandSiltResult<SiltCurve> result;
  result.status = siltFrictionAngleStatus(soil.frictionAngle, firstNodeOfLayer);
  // A refused angle leaves before the wedge formulas use it, with the curve still at its zero
  // defaults.
  if (endsRun(result.status)) return result;
  const SandAngles angles = sandAngles(soil.frictionAngle);
  SiltCurve& c = result.curve;
  c.pst = sandWedgeResistance(angles, soil.unitWeight, depths.z, depths.zeq, depths.b);
  c.psd = sandFlowResistance(angles, soil.unitWeight, depths.z, depths.b);
  c.ps = std::min(c.pst, c.psd);
  c.pc = clayPart(soil, depths);
  c.coefficients = sandCoefficients(depths.zeq, sectionDiameterAtZeq, loading);
  // The plateau carries the sand part alone, so pm can exceed pu: ps = 100, A = 0.9 and pc = 60
  // give pu = 90 but pm = 210.
  c.pu = c.coefficients.a * c.ps;
  c.pm = 1.5 * c.ps + c.pc;
  c.cohesion = soil.cohesion;
  c.b = depths.b;
  c.shape = sandCurveShape(c.pm, c.pu, depths.b, soil.subgradeModulus * depths.zeq,
                           ParabolaSlope::Magnitude);
  return result;
}

double siltPuSumTerm(const SiltCurve& curve, double previousPu, double elementLength,
                     double tailLength) {
  return (previousPu + curve.pu) / 2.0 * elementLength + tailLength * curve.pu;
}

double siltBuriedHeadSum(const SiltCurve& curve, double layerThickness) {
  return (3.0 * curve.cohesion * curve.b + curve.pu) / 2.0 * layerThickness;
}

double siltEquivalentDepth(const SiltSoil& soil, double b, double z, const PyLoading& loading,
                           double target) {
  const ApiSandCoefficients k = apiSandCoefficients(sandAngles(soil.frictionAngle));
  const double c = soil.cohesion;
  const double gamma = soil.unitWeight;
  const SandTable table = loading.cyclic ? SandTable::CyclicA : SandTable::StaticA;
  // The clay term is clayPart's factor multiplied through by c b, without the cap, so zero
  // cohesion needs no special case.
  const auto resistance = [&](double depth) {
    return c * (3.0 * b + 0.5 * depth) + gamma * b * depth +
           SANDAB(table, depth, b) * gamma * depth * (k.c1 * depth + k.c2 * b);
  };
  // Uses the node's depth z rather than the trial depth, so the rate is constant.
  const double rate = kDeepA * k.c3 * b * gamma * z + 9.0 * c * b;
  return sandSteppedEquivalentDepth(target, apiTransitionDepth(k, b), resistance, rate);
}

PrintDeflections siltPrintDeflections(const SiltCurve& curve) {
  const SandCurveShape& s = curve.shape;
  const double slope = s.initialSlope;
  if (s.yk >= 0.0 && s.yk < s.ym) return parabolaList(s);
  // Where the initial line meets the straight segment, and the plateau.
  const double yi = (s.pm - s.m * s.ym) / (slope - s.m);
  if (s.ym <= yi && yi < s.yu) return straightList(s, yi);
  if (slope > 0.0) {
    const double yp = s.pu / slope;
    if (yp >= s.yu) return plateauList(yp);
  }
  return parabolaList(s);
}

std::array<double, 8> siltPrintValues(const SiltSoil& soil, const PyDepths& depths,
                                      const SiltCurve& curve) {
  // The order must match kSiltPrintNames, which labels these values by position.
  return {depths.z,
          depths.b,
          sandDegrees(soil.frictionAngle),
          soil.unitWeight,
          curve.coefficients.a,
          curve.coefficients.b,
          curve.pc,
          curve.ps};
}

}  // namespace pilecap
