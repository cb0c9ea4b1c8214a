#include "soil/soft_clay.h"

#include <algorithm>
#include <cmath>

#include "soil/clay_shared.h"
#include "soil/soil_estimates.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

// pu = min(N, kMaxN) c b.
constexpr double kMaxN = 9.0;
constexpr double kWedgeN = 3.0;
// y50 = kY50Factor e50 b.
constexpr double kY50Factor = 2.5;
// The static curve reaches pu at kStaticLimit y50; the cyclic curve leaves the static one
// at kCyclicStart y50 and reaches its residual at kCyclicEnd y50.
constexpr double kStaticLimit = 8.0;
constexpr double kCyclicStart = 3.0;
constexpr double kCyclicEnd = 15.0;
// Below this the critical depth is replaced by the diameter.
constexpr double kShortestCriticalDepth = 1.0e-6;

bool usesProfileJ(int soilType) {
  return soilType == soil_type::kSoftClayJ || soilType == soil_type::kModifiedSoftClay;
}

Loading estimateLoading(const PyLoading& loading) {
  return loading.cyclic ? Loading::Cyclic : Loading::Static;
}

SoilAtNode<SoftClaySoil> failed(const LookupResult& lookup) {
  SoilAtNode<SoftClaySoil> result;
  result.status = lookup.status;
  result.warning = lookup.warning;
  return result;
}

// 6cb / (γb + Jc), as the shortcut tests it.
double rawCriticalDepth(const SoftClaySoil& soil, double b) {
  return clayCriticalDepth(6.0 * soil.c * b, soil.gamma * b + soil.j * soil.c);
}

// Matlock's soft clay criterion (Matlock, 1970, "Correlations for design of laterally
// loaded piles in soft clay", OTC 1204), with J as given.
SoftClayCurve matlock(const SoftClaySoil& soil, const PyDepths& depths, const PyLoading& loading) {
  const double b = depths.b;
  const double c = soil.c;
  SoftClayCurve curve;
  curve.y50 = kY50Factor * soil.e50 * b;
  // No cohesion gives N = 0; no width gives no resistance (and no J zeq / b term).
  if (c > 0.0 && b > 0.0) {
    const double n = kWedgeN + soil.gamma * depths.z / c + soil.j * depths.zeq / b;
    curve.pu = std::min(n, kMaxN) * c * b;
  }
  curve.xr = rawCriticalDepth(soil, b);
  if (curve.xr < kShortestCriticalDepth) curve.xr = b;
  curve.zeq = depths.zeq;
  curve.cyclic = loading.cyclic;
  return curve;
}

// (y / y50)^(1/3) as a cube root, which is exact at 8 y50, so the curve meets pu there.
double matlockRise(const SoftClayCurve& curve, double y) {
  return 0.5 * curve.pu * std::cbrt(y / curve.y50);
}

double staticP(const SoftClayCurve& curve, double y) {
  if (y <= kStaticLimit * curve.y50) return matlockRise(curve, y);
  return curve.pu;
}

double cyclicP(const SoftClayCurve& curve, double y) {
  if (y <= kCyclicStart * curve.y50) return matlockRise(curve, y);
  const double top = kSoftClayCyclicShare * curve.pu;
  if (curve.zeq >= curve.xr) return top;
  const double residual = top * curve.zeq / curve.xr;
  if (y >= kCyclicEnd * curve.y50) return residual;
  const double span = (kCyclicEnd - kCyclicStart) * curve.y50;
  return top - (top - residual) * (y - kCyclicStart * curve.y50) / span;
}

}  // namespace

SoilAtNode<SoftClaySoil> softClaySoilAt(const SoilProfile& profile, const UnitSystem& units,
                                        double x, int soilType, const PyLoading& loading) {
  const LookupResult c = COHES(profile, x);
  if (endsRun(c.status)) return failed(c);
  const LookupResult gamma = GAMAVG(profile, x);
  if (endsRun(gamma.status)) return failed(gamma);
  SoilAtNode<SoftClaySoil> result;
  SoftClaySoil& soil = result.soil;
  soil.c = c.value;
  soil.gamma = gamma.value;
  soil.e50 = STRN50(profile, x);
  if (soil.e50 <= 0.0) soil.e50 = E50SFT(soil.c, units);
  soil.j = usesProfileJ(soilType) ? SLOTJ(profile, x) : kMatlockJ;
  if (soilType == soil_type::kModifiedSoftClay) {
    soil.k = SOILK(profile, x);
    if (soil.k <= 0.0) soil.k = KCLAY(soil.c, units, estimateLoading(loading));
  }
  return result;
}

double SoftClayCurve::p(double y) const {
  if (y <= 0.0) return 0.0;
  const double matlockP = cyclic ? cyclicP(*this, y) : staticP(*this, y);
  if (!initialSlope) return matlockP;
  return std::min(matlockP, *initialSlope * y);
}

double SoftClayCurve::e0() const {
  if (initialSlope) return *initialSlope;
  if (y50 <= 0.0) return p(kTinyDeflection) / kTinyDeflection;
  return 0.5 * pu * std::pow(y50 / kTinyDeflection, 2.0 / 3.0) / y50;
}

SoftClayCurve SOFTCL(const SoftClaySoil& soil, const PyDepths& depths, const PyLoading& loading) {
  SoftClaySoil matlockSoil = soil;
  matlockSoil.j = kMatlockJ;
  return matlock(matlockSoil, depths, loading);
}

// Matlock's soft clay with the user's J factor.
SoftClayCurve SOFTJ(const SoftClaySoil& soil, const PyDepths& depths, const PyLoading& loading) {
  return matlock(soil, depths, loading);
}

// Matlock's soft clay with the user's J factor, bounded by an initial straight line of
// slope k·zeq as the stiff clay criteria of Reese and Welch bound theirs.
SoftClayCurve MSOFTK(const SoftClaySoil& soil, const PyDepths& depths, const PyLoading& loading) {
  SoftClayCurve curve = matlock(soil, depths, loading);
  curve.initialSlope = soil.k * depths.zeq;
  return curve;
}

double softClayPuSumTerm(double elementLength, double pu, const PyLoading& loading) {
  return elementLength * (loading.cyclic ? kSoftClayCyclicShare * pu : pu);
}

bool softClayUsesActualDepth(bool sameTypeAbove, const SoftClaySoil& soil, const PyDepths& depths) {
  return sameTypeAbove || depths.z > rawCriticalDepth(soil, depths.b);
}

// The integral of pu = 3cb + (γb + Jc) z to the critical depth xr, 9cb beyond it.
double softClayEquivalentDepth(double target, const SoftClaySoil& soil, double b,
                               const PyLoading& loading) {
  if (soil.c <= 0.0 || b <= 0.0) return 0.0;
  // Dividing the target rather than scaling only the part beyond xr keeps h continuous
  // where the target crosses the integral to xr.
  const double y = loading.cyclic ? target / kSoftClayCyclicShare : target;
  const double c = soil.c;
  const double xr = rawCriticalDepth(soil, b);
  const double a = 0.5 * soil.j * c + 0.5 * soil.gamma * b;
  const double wedge = kWedgeN * c * b;
  const double s = (a * xr + wedge) * xr;
  if (std::isinf(xr) || y <= s) return depthUnderParabola(a, wedge, y);
  return xr + (y - s) / (kMaxN * c * b);
}

PrintDeflections softClayPrintDeflections(const SoftClayCurve& curve) {
  const double reference = kStaticLimit * curve.y50;
  PrintDeflections deflections{};
  std::transform(kClayPrintFractions.begin(), kClayPrintFractions.end(), deflections.begin(),
                 [reference](double fraction) { return reference * fraction; });
  return deflections;
}

std::vector<double> softClayPrintValues(int soilType, const SoftClaySoil& soil,
                                        const PyDepths& depths) {
  std::vector<double> values = {depths.z, depths.b, soil.c, soil.gamma, soil.e50};
  if (usesProfileJ(soilType)) values.push_back(soil.j);
  return values;
}

std::vector<std::string_view> softClayPrintNames(int soilType) {
  std::vector<std::string_view> names = {"DEPTH BELOW GS", "DIAM", "C", "GAMMA", "E50"};
  if (usesProfileJ(soilType)) names.push_back("J");
  return names;
}

}  // namespace pilecap
