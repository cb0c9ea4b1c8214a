#include "soil/liquefied_sand.h"

#include <algorithm>
#include <cmath>

#include "soil/soil_profile.h"

namespace pilecap {

namespace {

// The criterion's own conversions of English runs.
constexpr double kMetresPerInch = 0.0254;
constexpr double kMmPerInch = 25.4;
constexpr double kLbPerInPerKnPerM = 5.7143;
constexpr double kMmPerMetre = 1000.0;

// A depth (m) at or below this is at the ground surface and is taken as kSurfaceDepth.
constexpr double kSurfaceTest = 1.0e-7;
constexpr double kSurfaceDepth = 1.0e-4;
// Limits of the curve: deflection (mm) and resistance (kN/m) of the test piles.
constexpr double kMaxDeflection = 150.0;
constexpr double kMaxResistance = 15.0;
// Diameter (m) of the test piles, to which the diameter factor refers.
constexpr double kTestDiameter = 0.3;

}  // namespace

SoilAtNode<LiquefiedSandSoil> liquefiedSandSoilAt(const SoilProfile& profile, const UnitSystem&,
                                                  double x) {
  SoilAtNode<LiquefiedSandSoil> node;
  const LookupResult gamma = GAMAVG(profile, x);
  if (sandLookupFailed(node, gamma)) return node;
  const LookupResult cohesion = COHES(profile, x);
  if (sandLookupFailed(node, cohesion)) return node;
  node.soil.unitWeight = gamma.value;
  node.soil.cohesion = cohesion.value;
  node.soil.e50 = STRN50(profile, x);
  return node;
}

// Liquefied sand after Rollins, Gerber, Lane and Ashford (2005), "Lateral resistance of a
// full-scale pile group in liquefied sand", J. Geotech. Geoenviron. Eng. 131(1), with
// their diameter factor.
LiquefiedSandCurve LIQSND(const PyDepths& depths, const UnitSystem& units) {
  LiquefiedSandCurve c;
  const bool si = units.si();
  c.mmPerLength = si ? kMmPerMetre : kMmPerInch;
  c.forcePerKn = si ? 1.0 : kLbPerInPerKnPerM;
  const double metres = si ? 1.0 : kMetresPerInch;
  c.depth = depths.z * metres;
  if (c.depth <= kSurfaceTest) c.depth = kSurfaceDepth;
  c.diameter = depths.b * metres;
  const double z1 = c.depth + 1.0;
  c.a = 3.0e-7 * std::pow(z1, 6.05);
  c.b = 2.80 * std::pow(z1, 0.11);
  c.c = 2.85 * std::pow(z1, -0.41);
  c.diameterFactor =
      c.diameter < kTestDiameter ? c.diameter / kTestDiameter : 3.81 * std::log(c.diameter) + 5.6;
  const double atMaxDeflection = c.a * std::pow(kMaxDeflection * c.b, c.c);
  const double atHalfDiameter = c.a * std::pow(500.0 * c.diameter * c.b, c.c);
  c.limit = c.diameterFactor * std::min({atMaxDeflection, atHalfDiameter, kMaxResistance});
  c.pu = c.limit * c.forcePerKn;
  c.limitDeflection = std::min(std::pow(kMaxResistance / c.a, 1.0 / c.c) / c.b, kMaxDeflection);
  return c;
}

double LiquefiedSandCurve::p(double y) const {
  const double mm = y * mmPerLength;
  const double kn = std::min(diameterFactor * a * std::pow(b * mm, c), limit);
  return kn * forcePerKn;
}

double LiquefiedSandCurve::e0() const { return p(kTinyDeflection) / kTinyDeflection; }

double liquefiedSandPuSumTerm(const LiquefiedSandCurve& curve, double previousPu,
                              double elementLength, double tailLength) {
  return (previousPu + curve.pu) / 2.0 * elementLength + tailLength * curve.pu;
}

PrintDeflections liquefiedSandPrintDeflections(const LiquefiedSandCurve& curve) {
  constexpr PrintDeflections kShares = {0.0001, 0.02, 0.04, 0.08, 0.1, 0.15, 0.2, 0.25, 0.3,
                                        0.4,    0.5,  0.6,  0.7,  0.8, 0.9,  1.0, 1.1};
  PrintDeflections y{};
  for (std::size_t i = 0; i < y.size(); ++i) {
    y[i] = curve.limitDeflection * kShares[i] / curve.mmPerLength;
  }
  return y;
}

std::array<double, 4> liquefiedSandPrintValues(const LiquefiedSandSoil& soil,
                                               const PyDepths& depths,
                                               const LiquefiedSandCurve& curve) {
  return {depths.z, depths.b, soil.unitWeight, curve.pu};
}

}  // namespace pilecap
