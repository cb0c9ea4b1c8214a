#include "soil/weak_rock.h"

#include <algorithm>
#include <cmath>

#include "soil/soil_profile.h"

namespace pilecap {

namespace {

// Keeps z' off zero at the ground line.
constexpr double kDepthOffset = 1.0e-8;
// The shallow forms hold down to this many diameters.
constexpr double kShallowDiameters = 3.0;
// Half the average strength below this is nil.
constexpr double kNilStrength = 1.0e-10;

// Copies a failed lookup into the result; true when the lookups must stop. A warning that
// comes without a status (the strength average below the profile) is kept and the lookups
// go on.
template <typename Soil>
bool stops(const LookupResult& lookup, SoilAtNode<Soil>& result) {
  if (lookup.warning) result.warning = lookup.warning;
  if (!endsRun(lookup.status)) return false;
  result.status = lookup.status;
  return true;
}

bool shallow(double zPrime, double b) { return zPrime <= kShallowDiameters * b; }

}  // namespace

SoilAtNode<WeakRockSoil> weakRockSoilAt(const SoilProfile& profile, const UnitSystem& /*units*/,
                                        double x, const AverageCohesionRule& average) {
  SoilAtNode<WeakRockSoil> result;
  WeakRockSoil& soil = result.soil;
  const LookupResult strength = COHES(profile, x);
  if (stops(strength, result)) return result;
  soil.strength = strength.value;
  soil.rockModulus = ROCKER(profile, x);
  soil.krm = STRN50(profile, x);
  soil.rqd = SLOTJ(profile, x);
  const LookupResult unitWeight = GAMAVG(profile, x);
  if (stops(unitWeight, result)) return result;
  soil.averageUnitWeight = unitWeight.value;
  if (average.kind == AverageCohesionRule::Kind::FromGroundSurface) {
    const LookupResult fromSurface = STRAVG(profile, x);
    if (stops(fromSurface, result)) return result;
    soil.averageStrength = fromSurface.value;
  } else {
    soil.averageStrength = average.averageAt(x, soil.strength);
  }
  return result;
}

// Weak rock criterion of Reese (1997), "Analysis of laterally loaded piles in weak rock",
// J. Geotech. Geoenviron. Eng. 123(11).
WeakRockCurve WKROCK(const WeakRockSoil& soil, const PyDepths& depths, bool firstNodeOfLayer) {
  WeakRockCurve curve;
  const double b = depths.b;
  // Measured from the ground line in every layer: the criterion does not take the
  // equivalent depth.
  const double zPrime = depths.z + kDepthOffset;
  const double q = soil.averageStrength;
  curve.b = b;
  curve.averageStrength = q;
  curve.alphaR = 1.0 - soil.rqd / 150.0;
  if (shallow(zPrime, b)) {
    curve.pu = curve.alphaR * q * (b + 1.4 * zPrime);
    curve.kir = (100.0 + 400.0 * zPrime / (3.0 * b)) * soil.rockModulus;
  } else {
    curve.pu = 5.2 * curve.alphaR * q * b;
    curve.kir = 500.0 * soil.rockModulus;
  }
  curve.yrm = soil.krm * b;
  // A rock without resistance has no linear branch (and no real root to take).
  if (curve.pu > 0.0) {
    curve.ya = std::pow(curve.pu / (2.0 * std::pow(curve.yrm, 0.25) * curve.kir), 4.0 / 3.0);
  }
  if (!firstNodeOfLayer && q / 2.0 < kNilStrength) {
    curve.status = CompletionCode::WeakRockStrengthZero;
  }
  return curve;
}

// The linear branch returns the reaction like the others, so that the walk applies the
// multipliers and the factors along depth the same way on every branch.
double WeakRockCurve::p(double y) const {
  if (y < ya) return kir * y;
  return std::min(pu, 0.5 * pu * std::pow(y / yrm, 0.25));
}

double WeakRockCurve::e0() const {
  if (kTinyDeflection < ya) return kir;
  return p(kTinyDeflection) / kTinyDeflection;
}

double weakRockPuSumTerm(double previousPu, double pu, double interval) {
  return (previousPu + pu) / 2.0 * interval;
}

double weakRockPuSumClosing(double pu, double depthToLayerBottom) {
  return pu * depthToLayerBottom;
}

// Integral of p_ur from the ground line: A h^2 + B h down to xr = 3b, then 5.2 alphaR q b
// per unit depth.
double weakRockEquivalentDepth(const WeakRockCurve& firstNode, double target) {
  const double alphaQ = firstNode.alphaR * firstNode.averageStrength;
  const double b = firstNode.b;
  const double a = 0.7 * alphaQ;
  const double bTerm = alphaQ * b;
  if (a <= 0.0 || bTerm <= 0.0 || target <= 0.0) return 0.0;
  const double xr = kShallowDiameters * b;
  const double s = (a * xr + bTerm) * xr;
  if (target > s) return xr + (target - s) / (5.2 * alphaQ * b);
  return (std::sqrt(bTerm * bTerm + 4.0 * a * target) - bTerm) / (2.0 * a);
}

PrintDeflections weakRockPrintDeflections(const WeakRockCurve& curve) {
  constexpr PrintDeflections kFactors = {0.0005, 0.001, 0.003, 0.006, 0.009, 0.02, 0.04, 0.06, 0.08,
                                         0.1,    0.25,  0.5,   0.75,  1.0,   4.0,  8.0,  12.0};
  PrintDeflections deflections{};
  std::transform(kFactors.begin(), kFactors.end(), deflections.begin(),
                 [&curve](double factor) { return curve.yrm * factor; });
  return deflections;
}

std::array<double, 6> weakRockPrintValues(const WeakRockSoil& soil, const WeakRockCurve& curve,
                                          const PyDepths& depths) {
  return {depths.z, depths.b, curve.averageStrength / 2.0, curve.pu, soil.averageUnitWeight,
          soil.krm};
}

}  // namespace pilecap
