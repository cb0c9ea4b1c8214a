#include "soil/stiff_clay_no_free_water.h"

#include <algorithm>
#include <cmath>

#include "soil/clay_shared.h"

namespace pilecap {

namespace {

// pu = min((γz + kWedgeCa·ca)b + kDepthCa·ca·zeq, kFlowC·c·b).
constexpr double kWedgeCa = 3.0;
constexpr double kDepthCa = 0.5;
constexpr double kFlowC = 9.0;
// y50 = kY50Factor e50 b.
constexpr double kY50Factor = 2.5;
// The static curve reaches pu at kStaticLimit y50; under N cycles at
// (kStaticLimit + kCyclicGrowth log10 N) y50.
constexpr double kStaticLimit = 16.0;
constexpr double kCyclicGrowth = 9.6;
// The cyclic curve is the static one stretched by 1 + kCyclicStretch log10 N.
constexpr double kCyclicStretch = 0.6;

// Welch and Reese (1972), "Laterally loaded behavior of drilled shafts", Research Report
// 3-5-65-89, Center for Highway Research, The University of Texas at Austin.
StiffClayNoWaterCurve welchReese(const StiffClaySoil& soil, const PyDepths& depths,
                                 const PyLoading& loading) {
  const double b = depths.b;
  StiffClayNoWaterCurve curve;
  curve.y50 = kY50Factor * soil.e50 * b;
  curve.pu =
      std::min((soil.gamma * depths.z + kWedgeCa * soil.ca) * b + kDepthCa * soil.ca * depths.zeq,
               kFlowC * soil.c * b);
  curve.cyclic = loading.cyclic;
  curve.cycles = loading.cycles;
  const double growth = loading.cyclic ? kCyclicGrowth * std::log10(loading.cycles) : 0.0;
  curve.yu = (kStaticLimit + growth) * curve.y50;
  return curve;
}

double quarterPowerRise(const StiffClayNoWaterCurve& curve, double y, double reference) {
  return 0.5 * curve.pu * std::pow(y / reference, 0.25);
}

double welchReeseP(const StiffClayNoWaterCurve& curve, double y) {
  const double y50 = curve.y50;
  if (y50 <= 0.0) return curve.pu;  // the limit for y50 -> 0
  if (curve.cyclic) {
    const double stretched = (1.0 + kCyclicStretch * std::log10(curve.cycles)) * y50;
    return std::min(curve.pu, quarterPowerRise(curve, y, stretched));
  }
  if (y <= kStaticLimit * y50) return quarterPowerRise(curve, y, y50);
  return curve.pu;
}

}  // namespace

double StiffClayNoWaterCurve::p(double y) const {
  if (y <= 0.0) return 0.0;
  const double welchP = welchReeseP(*this, y);
  if (!initialSlope) return welchP;
  return std::min(welchP, *initialSlope * y);
}

double StiffClayNoWaterCurve::e0() const {
  if (initialSlope) return *initialSlope;
  if (y50 <= 0.0) return p(kTinyDeflection) / kTinyDeflection;
  return 0.5 * pu * std::pow(y50 / kTinyDeflection, 0.75) / y50;
}

StiffClayNoWaterCurve STFCNW(const StiffClaySoil& soil, const PyDepths& depths,
                             const PyLoading& loading) {
  return welchReese(soil, depths, loading);
}

// Welch and Reese's stiff clay without free water, bounded by an initial straight line of
// slope k·zeq as in the stiff clay criterion of Reese, Cox and Koop (1975).
StiffClayNoWaterCurve STFCNK(const StiffClaySoil& soil, const PyDepths& depths,
                             const PyLoading& loading) {
  StiffClayNoWaterCurve curve = welchReese(soil, depths, loading);
  curve.initialSlope = soil.k * depths.zeq;
  return curve;
}

double stiffClayNoWaterPuSumTerm(double elementLength, double pu) { return elementLength * pu; }

bool stiffClayNoWaterUsesActualDepth(bool sameTypeAbove, const StiffClaySoil& soil,
                                     const PyDepths& depths) {
  const double b = depths.b;
  return sameTypeAbove ||
         (soil.gamma * b + kDepthCa * soil.ca) * depths.z + kWedgeCa * b * soil.ca >
             kFlowC * soil.c * b;
}

double stiffClayNoWaterEquivalentDepth(double target, const StiffClaySoil& soil, double b) {
  if (soil.c <= 0.0 || b <= 0.0) return 0.0;
  const double c = soil.c;
  const double xr =
      clayCriticalDepth((kFlowC * c - kWedgeCa * soil.ca) * b, kDepthCa * c + soil.gamma * b);
  const double a = 0.25 * c + 0.5 * soil.gamma * b;
  const double wedge = kWedgeCa * c * b;
  const double s = (a * xr + wedge) * xr;
  if (std::isinf(xr) || target <= s) return depthUnderParabola(a, wedge, target);
  return xr + (target - s) / (kFlowC * c * b);
}

PrintDeflections stiffClayNoWaterPrintDeflections(const StiffClayNoWaterCurve& curve) {
  PrintDeflections deflections{};
  std::transform(kClayPrintFractions.begin(), kClayPrintFractions.end(), deflections.begin(),
                 [&curve](double fraction) { return curve.yu * fraction; });
  return deflections;
}

std::vector<double> stiffClayNoWaterPrintValues(const StiffClaySoil& soil, const PyDepths& depths) {
  return {depths.z, depths.b, soil.c, soil.ca, soil.gamma, soil.e50};
}

std::vector<std::string_view> stiffClayNoWaterPrintNames() {
  return {"DEPTH BELOW GS", "DIAM", "C", "CAVG", "GAMMA", "E50"};
}

}  // namespace pilecap
