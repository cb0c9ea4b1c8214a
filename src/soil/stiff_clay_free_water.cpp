/*
 * Builds the p-y curve of a stiff clay node and evaluates it under static or cyclic loading.
 * STFCFW turns soil values and depths into a curve holding pc, y50, As, Ac and the initial slope;
 * p then evaluates the branch of the loading and caps it with the initial line. zeq must be
 * settled before STFCFW, since it enters pct, the table ratio and the slope. The branch constants,
 * the final factor and the equivalent depth are tied together, so a change to one has to be
 * carried to the others.
 */
#include "soil/stiff_clay_free_water.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "soil/clay_shared.h"

namespace pilecap {

namespace {

// pct = (γz + kWedgeCa·ca)b + kDepthCa·ca·zeq; pcd = kFlowC·c·b.
constexpr double kWedgeCa = 2.0;
constexpr double kDepthCa = 2.83;
constexpr double kFlowC = 11.0;
// Equivalent depth steps down to xr.
constexpr int kDepthSteps = 40;

// As at depth ratios 0, 1, ... 5 and Ac at 0 ... 3.
constexpr std::array<double, 6> kAs = {0.223, 0.46, 0.55, 0.59, 0.60, 0.60};
constexpr std::array<double, 4> kAc = {0.2, 0.29, 0.30, 0.30};

// Both tables end on a flat interval, so extending the last interval keeps the last value.
double unitSpacedTable(std::span<const double> values, double ratio) {
  const std::size_t last = values.size() - 1;
  if (ratio <= 0.0) return values.front();
  if (ratio >= static_cast<double>(last)) return values.back();
  // The two returns above keep the cast non-negative and i + 1 inside the table. In kAs a ratio of
  // 1.5 gives i = 1 and 0.46 + 0.5 · 0.09 = 0.505.
  const auto i = static_cast<std::size_t>(ratio);
  return values[i] + (ratio - static_cast<double>(i)) * (values[i + 1] - values[i]);
}

// y ≤ As y50, ≤ 6 As y50, ≤ 18 As y50 and beyond: Reese, Cox and Koop's static branches.
double staticP(const StiffClayFreeWaterCurve& curve, double y) {
  const double pc = curve.pu;
  const double a = curve.as;
  const double y50 = curve.y50;
  // The value of the second branch at y = 6 As y50, where its power term is 0.055 · 5^1.25 =
  // 0.411, so the falling line starts without a jump.
  const double plateau = 0.5 * pc * std::sqrt(6.0 * a) - 0.411 * pc;
  if (y <= 6.0 * a * y50) {
    const double rise = 0.5 * pc * std::sqrt(y / y50);
    if (y <= a * y50) return rise;
    return rise - 0.055 * pc * std::pow(y / (a * y50) - 1.0, 1.25);
  }
  if (y <= 18.0 * a * y50) return plateau - 0.0625 * pc * (y - 6.0 * a * y50) / y50;
  // The falling line at its end: 0.0625 · (18 − 6) = 0.75. A zero y50 comes straight here for y >
  // 0, before any division by it.
  return plateau - 0.75 * a * pc;
}

double cyclicP(const StiffClayFreeWaterCurve& curve, double y) {
  const double pc = curve.pu;
  const double ac = curve.ac;
  const double y50 = curve.y50;
  const double yp = curve.yp();
  if (y <= 0.6 * yp) {
    // The absolute value keeps pow from a negative base below 0.45 yp, which would give NaN. At
    // 0.6 yp the bracket is 1 − (1/3)^2.5 = 0.936, the start of the next branch.
    return ac * pc * (1.0 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
  }
  if (y <= 1.8 * yp) return 0.936 * ac * pc - 0.085 * pc * (y - 0.6 * yp) / y50;
  // yp / y50 is 4.1·Ac, which stays its limit when y50 is 0.
  const double ypRatio = y50 > 0.0 ? yp / y50 : 4.1 * ac;
  // Continues the line from its end at 1.8 yp, as 0.085 · (1.8 − 0.6) = 0.102.
  return 0.936 * ac * pc - 0.102 * pc * ypRatio;
}

// pct with both z and zeq set to the same depth, regrouped as a constant plus a term growing with
// depth.
double wedgeResistance(const StiffClaySoil& soil, double b, double z) {
  return kWedgeCa * soil.ca * b + (soil.gamma * b + kDepthCa * soil.ca) * z;
}

}  // namespace

double freeWaterAs(double depthRatio) { return unitSpacedTable(kAs, depthRatio); }

double freeWaterAc(double depthRatio) { return unitSpacedTable(kAc, depthRatio); }

double freeWaterFinalFactor(double as, double ac, const PyLoading& loading) {
  if (loading.cyclic) return 0.936 * ac - 0.418 * ac;
  return 1.225 * std::sqrt(as) - 0.411 - 0.75 * as;
}

double StiffClayFreeWaterCurve::finalFactor() const {
  PyLoading loading;
  loading.cyclic = cyclic;
  return freeWaterFinalFactor(as, ac, loading);
}

double StiffClayFreeWaterCurve::p(double y) const {
  if (y <= 0.0) return 0.0;
  const double reeseP = cyclic ? cyclicP(*this, y) : staticP(*this, y);
  // The line governs at small y, where the curve is steeper than the line. At zeq = 0 its slope is
  // 0, and so is p.
  return std::min(reeseP, initialSlope * y);
}

// Reese, Cox and Koop (1975), "Field testing and analysis of laterally loaded piles in
// stiff clay", OTC 2312.
StiffClayFreeWaterCurve STFCFW(const StiffClaySoil& soil, const PyDepths& depths,
                               double sectionDiameter, const PyLoading& loading) {
  const double b = depths.b;
  StiffClayFreeWaterCurve curve;
  curve.y50 = soil.e50 * b;
  const double ratio = sectionDiameter > 0.0 ? depths.zeq / sectionDiameter : 0.0;
  curve.as = freeWaterAs(ratio);
  curve.ac = freeWaterAc(ratio);
  // The weight term takes the actual depth and the cohesion term the equivalent depth, so the two
  // differ under a layer of another soil.
  curve.pct = (soil.gamma * depths.z + kWedgeCa * soil.ca) * b + kDepthCa * soil.ca * depths.zeq;
  curve.pcd = kFlowC * soil.c * b;
  curve.pu = std::min(curve.pct, curve.pcd);
  curve.initialSlope = soil.k * depths.zeq;
  curve.cyclic = loading.cyclic;
  return curve;
}

double stiffClayFreeWaterPuSumTerm(double elementLength, double previousPc,
                                   const StiffClayFreeWaterCurve& curve) {
  // pc is averaged over the element but F is this node's alone: length 2, pc 100 then 140 and F
  // 0.5 add 120.
  return elementLength * (previousPc + curve.pu) / 2.0 * curve.finalFactor();
}

bool stiffClayFreeWaterUsesActualDepth(bool sameTypeAbove, const StiffClaySoil& soil,
                                       const PyDepths& depths) {
  const double b = depths.b;
  return sameTypeAbove ||
         (soil.gamma * b + kDepthCa * soil.ca) * depths.z + kWedgeCa * soil.ca * b >
             kFlowC * soil.c * b;
}

double stiffClayFreeWaterEquivalentDepth(double target, const StiffClaySoil& soil, double b,
                                         const PyLoading& loading) {
  const double growth = soil.gamma * b + kDepthCa * soil.ca;
  if (soil.c <= 0.0 || b <= 0.0 || growth <= 0.0) return 0.0;
  // Depth where the wedge resistance reaches 11cb. With ca = c and no unit weight it is 9b / 2.83
  // = 3.18b.
  const double xr = (kFlowC * soil.c - kWedgeCa * soil.ca) * b / growth;
  const double step = xr / kDepthSteps;
  double sum = 0.0;
  double f = 0.0;
  for (int i = 1; i <= kDepthSteps; ++i) {
    const double lowerEnd = i * step;
    const double ratio = lowerEnd / b;
    f = freeWaterFinalFactor(freeWaterAs(ratio), freeWaterAc(ratio), loading);
    const double added = step * f * wedgeResistance(soil, b, lowerEnd);
    // Linear within the step: with target 130, sum 100 and added 60, half of step i is taken.
    if (sum + added > target) return (i - 1) * step + step * (target - sum) / added;
    sum += added;
  }
  return xr + (target - sum) / (kFlowC * soil.c * f * b);
}

PrintDeflections stiffClayFreeWaterPrintDeflections(const StiffClayFreeWaterCurve& curve) {
  // Points 2-13 rise in 12 equal steps to the last multiple of the rising part.
  constexpr int kRisingPoints = 12;
  PrintDeflections deflections{};
  const bool cyclic = curve.cyclic;
  const double unit = cyclic ? curve.yp() : curve.as * curve.y50;
  const double risingStep = cyclic ? 0.05 : 0.5;
  for (int i = 1; i <= kRisingPoints; ++i) deflections[i] = i * risingStep * unit;
  const std::array<double, 4> tail = cyclic ? std::array<double, 4>{1.0, 1.4, 1.8, 10.0}
                                            : std::array<double, 4>{10.0, 14.0, 18.0, 26.0};
  for (std::size_t i = 0; i < tail.size(); ++i) {
    // Fills indices 13 to 16; index 0 stays 0. The third multiple ends the falling line and the
    // fourth lies on the flat part.
    deflections[kRisingPoints + 1 + i] = tail[i] * unit;
  }
  return deflections;
}

std::vector<double> stiffClayFreeWaterPrintValues(const StiffClaySoil& soil,
                                                  const PyDepths& depths) {
  // The order must match stiffClayFreeWaterPrintNames.
  return {depths.z, depths.b, soil.c, soil.ca, soil.gamma, soil.e50};
}

std::vector<std::string_view> stiffClayFreeWaterPrintNames() {
  return {"DEPTH BELOW GS", "DIAM", "C", "CAVG", "GAMMA", "E50"};
}

}  // namespace pilecap
