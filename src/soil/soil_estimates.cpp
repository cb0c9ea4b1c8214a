#include "soil/soil_estimates.h"

#include <array>
#include <initializer_list>
#include <numbers>

#include "input/store_soil.h"

namespace pilecap {

namespace {

// Class limit of the clay tables, lb/in^2 and kPa (1000 lb/ft^2).
double clayLimit(const UnitSystem& units) { return units.si() ? 47.88026 : 6.94444; }

// Classes 0-3: below c1, below 2 c1, below 4 c1, above.
int clayClass(double cohesion, const UnitSystem& units) {
  const double c1 = clayLimit(units);
  if (cohesion < c1) return 0;
  if (cohesion < 2.0 * c1) return 1;
  if (cohesion < 4.0 * c1) return 2;
  return 3;
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

bool submerged(double unitWeight, const UnitSystem& units) {
  return unitWeight <= (units.si() ? 12.225 : 0.045);
}

bool isOneOf(int soilType, std::initializer_list<int> types) {
  for (const int type : types) {
    if (type == soilType) return true;
  }
  return false;
}

}  // namespace

// Stiff clay k of Reese, Cox and Koop (1975), extended downward to softer clay.
double KCLAY(double cohesion, const UnitSystem& units, Loading loading) {
  constexpr std::array<double, 4> kStaticPci = {250.0, 500.0, 1000.0, 2000.0};
  constexpr std::array<double, 4> kCyclicPci = {100.0, 200.0, 400.0, 800.0};
  constexpr std::array<double, 4> kStaticKnm3 = {67861.78, 135723.56, 271447.13, 542894.25};
  constexpr std::array<double, 4> kCyclicKnm3 = {27144.71, 54289.42, 108578.84, 217157.6875};
  const std::size_t c = static_cast<std::size_t>(clayClass(cohesion, units));
  const bool cyclic = loading == Loading::Cyclic;
  if (units.si()) return cyclic ? kCyclicKnm3[c] : kStaticKnm3[c];
  return cyclic ? kCyclicPci[c] : kStaticPci[c];
}

// Sand k against friction angle, fitted to the chart of the API recommended practice
// (O'Neill and Murchison, 1983); the three pieces meet at 27.6423 and 45 degrees.
double KSAND(double frictionAngle, double unitWeight, const UnitSystem& units) {
  constexpr double kLowLimit = 27.6423;
  constexpr double kHighLimit = 45.0;
  constexpr double kKnm3PerPci = 271.44714;
  const double phi = degrees(frictionAngle);
  const bool wet = submerged(unitWeight, units);
  if (phi > kHighLimit) {
    if (units.si()) return wet ? 62097.7578 : 107143.71;
    return wet ? 228.76556 : 394.71298;
  }
  double k = 0.0;
  if (phi < kLowLimit) {
    k = (wet ? 10.206726 : 10.206787) * phi / kLowLimit;
  } else if (wet) {
    k = ((0.0166 * phi - 1.55262) * phi + 58.42955) * phi - 769.18353;
  } else {
    k = (0.4168 * phi - 8.1254) * phi - 83.664;
  }
  return units.si() ? k * kKnm3PerPci : k;
}

// Silt k: the clay value of its cohesion plus a sand term by friction angle.
double KSILT(double cohesion, double frictionAngle, double unitWeight, const UnitSystem& units,
             Loading loading) {
  struct SandTerm {
    double dryPci, wetPci, dryKnm3, wetKnm3;
  };
  constexpr std::array<SandTerm, 3> kTerms = {{
      {25.0, 20.0, 6786.18, 5428.94},    // up to 30 degrees
      {90.0, 60.0, 24430.24, 16286.83},  // up to 36 degrees
      {225.0, 125.0, 61075.60, 33930.8984},
  }};
  const double phi = degrees(frictionAngle);
  const SandTerm& term = phi <= 30.0 ? kTerms[0] : phi <= 36.0 ? kTerms[1] : kTerms[2];
  const bool wet = submerged(unitWeight, units);
  const double sand =
      units.si() ? (wet ? term.wetKnm3 : term.dryKnm3) : (wet ? term.wetPci : term.dryPci);
  return KCLAY(cohesion, units, loading) + sand;
}

// Soft clay e50 by cohesion class, after the ranges recommended with Matlock's (1970)
// soft clay criterion.
double E50SFT(double cohesion, const UnitSystem& units) {
  // 250 lb/ft^2 and its SI value.
  const double c2 = units.si() ? 23.94013 : 3.47222;
  if (cohesion < c2) return 0.02;
  if (cohesion < 2.0 * c2) return 0.01;
  if (cohesion < 8.0 * c2) return 0.005;
  return 0.004;
}

// Stiff clay e50 of Reese, Cox and Koop (1975) by cohesion class, extended downward.
double E50STF(double cohesion, const UnitSystem& units) {
  constexpr std::array<double, 4> kStrain = {0.011, 0.007, 0.005, 0.004};
  return kStrain[static_cast<std::size_t>(clayClass(cohesion, units))];
}

SubgradeEstimate ESTK(double cohesion, double frictionAngle, double unitWeight, double k,
                      const UnitSystem& units, int soilType) {
  using namespace soil_type;
  SubgradeEstimate estimate{k, k};
  if (k > 0.0) return estimate;
  estimate.staticEstimated = true;
  if (isOneOf(soilType, {kStiffClayWithWater, kStiffClayInitialK, kModifiedSoftClay})) {
    estimate.staticK = KCLAY(cohesion, units, Loading::Static);
    estimate.cyclicK = KCLAY(cohesion, units, Loading::Cyclic);
    estimate.cyclicEstimated = true;
  } else if (isOneOf(soilType, {kSand, kApiSand})) {
    estimate.staticK = KSAND(frictionAngle, unitWeight, units);
  } else if (soilType == kSilt) {
    estimate.staticK = KSILT(cohesion, frictionAngle, unitWeight, units, Loading::Static);
    estimate.cyclicK = KSILT(cohesion, frictionAngle, unitWeight, units, Loading::Cyclic);
    estimate.cyclicEstimated = true;
  }
  return estimate;
}

StrainEstimate ESTE50(double cohesion, double e50, const UnitSystem& units, int soilType) {
  using namespace soil_type;
  if (e50 > 0.0) return {e50, false};
  if (isOneOf(soilType, {kSoftClay, kSilt, kSoftClayJ, kModifiedSoftClay})) {
    return {E50SFT(cohesion, units), true};
  }
  if (isOneOf(soilType, {kStiffClayWithWater, kStiffClayWithoutWater, kStiffClayInitialK})) {
    return {E50STF(cohesion, units), true};
  }
  return {e50, true};
}

}  // namespace pilecap
