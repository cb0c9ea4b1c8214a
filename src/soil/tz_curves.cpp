/*
 * Builds the axial load-transfer curves of one pile and reads resistances back from them. TZCURV
 * lays out its points with tzPoints, and buildTzCurves gives each point an fmax, entered or
 * estimated, before a shape function scales it into ten pairs of z and t. QWCURV reads the soil at
 * the tip, settles e50 and the capacity, then picks a tip curve by soil and pile type.
 * sideResistance and tipForce interpolate in the finished curves. A failed lookup or tip test puts
 * its status in the CurveOutcome and ends that build early, so check the status before using the
 * curves.
 */
#include "soil/tz_curves.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "format/line_helpers.h"
#include "soil/soil_estimates.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

using Points = std::array<double, kTzPoints>;

constexpr double kMetresPerInch = 0.0254;
constexpr double kUnitFmax = 1.0e-6;      // the two curves at the ground line
constexpr double kZeroDepth = 1.0e-10;    // a shallower depth is taken as 1
constexpr double kSmallestFeet = 1.0e-7;  // depth in feet of the drilled-shaft beta
// Limit for an entered fmax, or for an entered tip resistance times the area. A smaller value
// counts as not entered and gives way to an estimate.
constexpr double kEnteredValue = 1.0e-10;
constexpr double kPullOutArea = 1.0e-4;  // the tip carries almost nothing in pull-out
constexpr double kAxialDegrees = 180.0 / kAxialPi;
constexpr double kTipDegrees = 57.296;
constexpr double kCriteriaDegrees = 180.0 / kCriteriaPi;  // undoes the profile's conversion
// Class limits of a drilled-shaft sand tip are compared in the degrees the user entered:
// the profile's radians of 30 degrees lie just below 0.5236.
constexpr double kClassTolerance = 1.0e-4;  // degrees
constexpr double kZeroTest = 1.0e-14;       // e50 or tip capacity counted as zero

constexpr int kBannerIndent = 29;
constexpr int kMessageIndent = 5;

bool isOneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Types whose side friction comes from cohesion alone. Liquefied sand belongs here, while
// isClayFamily, which serves the tip curve, leaves it out and takes in user curves and vuggy
// limestone.
bool isClayLike(int type) {
  using namespace soil_type;
  return isOneOf(type, {kSoftClay, kStiffClayWithWater, kStiffClayWithoutWater, kStiffClayInitialK,
                        kLiquefiedSand, kSoftClayJ, kModifiedSoftClay});
}

bool isSandLike(int type) {
  using namespace soil_type;
  return isOneOf(type, {kSand, kSilt, kApiSand});
}

bool isRock(int type) { return type == soil_type::kVuggyLimestone || type == soil_type::kWeakRock; }

double inRunLength(const UnitSystem& units, double inches) {
  return units.si() ? inches * kMetresPerInch : inches;
}

// Lists of movements in inches, or multiples of the diameter, and multiples of fmax.
void fillScaled(TzCurve& curve, const Points& z, double zScale, const Points& ratio) {
  // fmax must already be set: t is stored as a resistance, not as a ratio, so a later change of
  // fmax would not reach it.
  for (std::size_t k = 0; k < kTzPoints; ++k) {
    curve.z[k] = z[k] * zScale;
    curve.t[k] = ratio[k] * curve.fmax;
  }
}

// Multiples of the diameter, shared by the sand and clay curves of drilled shafts. A change here
// moves the points of both ratio lists.
constexpr Points kDrilledSideMovement = {0.0,   0.001, 0.002, 0.003, 0.005,
                                         0.006, 0.008, 0.012, 0.016, 0.1};
constexpr Points kSmallMovementInches = {0.0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10.0};
constexpr Points kSandMovementInches = {0.0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 2.5};

double cohesionLimit(const UnitSystem& units) { return units.si() ? 24.0 : 3.47; }

// Takes 0.8 of the overburden stress times the tangent of the friction angle less 0.087 rad, about
// 5 degrees. For 35 degrees and a stress of 10 this is 0.8 * 10 * tan(30 degrees), about 4.6.
double drivenSandFriction(const SideSoil& soil) {
  return 0.8 * soil.unitWeight * soil.depth * std::tan(soil.frictionAngle - 0.087);
}

// Drilled-shaft sand tip by friction angle class: a force below 30 degrees.
double drilledSandTip(double frictionAngle, double area, const UnitSystem& units) {
  const double degrees = frictionAngle * kCriteriaDegrees;
  if (degrees < 30.0 - kClassTolerance) return 0.1;
  if (degrees < 36.0 - kClassTolerance) return (units.si() ? 1530.0 : 222.2) * area;
  return (units.si() ? 3830.0 : 555.56) * area;
}

// The drilled-shaft branch depends on the friction angle class and area only; the other multiplies
// the overburden stress at the tip by Nq.
double sandTip(const TipSoil& soil, int pileType, double area, const UnitSystem& units) {
  if (pileType == kDrilledShaft) return drilledSandTip(soil.frictionAngle, area, units);
  return bearingFactor(soil.frictionAngle) * soil.unitWeight * soil.depth * area;
}

// tipCapacity comes here only when the entered tip force is below 1e-10, so the load-settlement
// case returns a force below that limit.
double elasticSubgradeTip(const TipSoil& soil, int pileType, double area, const UnitSystem& units,
                          AxialCurveUse use) {
  switch (use) {
    case AxialCurveUse::LoadSettlement:
      return soil.resistance * area;
    case AxialCurveUse::EchoEstimate:
      return 0.0;
    default:
      return sandTip(soil, pileType, area, units);
  }
}

// Linear between points k - 1 and k. Points that coincide, as when a curve is scaled by a diameter
// of 0, give t[k] instead of a division by zero.
double firstIntervalT(const TzCurve& curve, std::size_t k, double w) {
  const double dz = curve.z[k] - curve.z[k - 1];
  if (dz <= 0.0) return curve.t[k];
  return curve.t[k - 1] + (w - curve.z[k - 1]) * (curve.t[k] - curve.t[k - 1]) / dz;
}

std::string indentedLine(int indent, std::string_view text) {
  LineBuilder line;
  PUTBLANKS(line, indent);
  PUTTEXT(line, text);
  return line.take();
}

// The first failing lookup's status and warning, kept in `outcome`.
bool take(const LookupResult& lookup, CurveOutcome& outcome, double& value) {
  // `value` is written only on success, so the caller's variable keeps what it held when a lookup
  // fails.
  if (endsRun(lookup.status)) {
    outcome.status = lookup.status;
    outcome.lookupWarning = lookup.warning;
    return false;
  }
  value = lookup.value;
  return true;
}

// Points at or above the ground line also get depth 1, which keeps a zero or negative depth out of
// the stress products.
double depthBelowGround(const AxialPile& pile, double x) {
  const double z = x - pile.row.headX - pile.row.groundOffset;
  return z < kZeroDepth ? 1.0 : z;
}

double feet(const UnitSystem& units, double length) {
  return length / (units.si() ? 0.3048 : 12.0);
}

// fmax of one point: as entered, or estimated.
bool pointFmax(const AxialPile& pile, double x, int soilType, CurveOutcome& outcome, double& fmax) {
  if (!take(FSIDE(pile.profile, x), outcome, fmax)) return false;
  // An entered friction skips the soil lookups below, so a failure in one of them cannot stop the
  // build at such a point.
  if (fmax >= kEnteredValue) return true;
  SideSoil soil{soilType, 0.0, 0.0, 0.0, depthBelowGround(pile, x), 0.0};
  // Taken from the true distance, not from the substituted depth of 1. At the ground line it is
  // 1e-7 ft, where beta is held at its upper limit of 1.2.
  soil.depthFeet = std::max(feet(pile.units, x - groundLineX(pile)), kSmallestFeet);
  // The chain stops at the first failing lookup, so a later one cannot overwrite its status.
  if (!take(GAMAVG(pile.profile, x), outcome, soil.unitWeight) ||
      !take(COHES(pile.profile, x), outcome, soil.cohesion) ||
      !take(PHIANG(pile.profile, x), outcome, soil.frictionAngle)) {
    return false;
  }
  // A soil type without an estimate keeps the value read from the profile, which is below 1e-10
  // here.
  fmax = sideFrictionEstimate(soil, pile.property.pileType, pile.units).value_or(fmax);
  return true;
}

// e50 at the tip where none is entered.
double tipE50(int soilType, double cohesion, const UnitSystem& units, AxialCurveUse use) {
  // Only the load-settlement use tries the estimate by soil type; the other uses go straight to
  // the soft-clay value.
  if (use == AxialCurveUse::LoadSettlement) {
    const StrainEstimate estimate = ESTE50(cohesion, 0.0, units, soilType);
    // Soil types without an e50 estimate (vuggy limestone, and rock or sand tips that count
    // as clay) would leave the square-root clay curve undefined: use the soft-clay value
    // as the other builders do.
    if (estimate.e50 > 0.0) return estimate.e50;
  }
  return E50SFT(cohesion, units);
}

// Types whose tip takes one of the clay shapes. Weak rock and liquefied sand are not listed, so
// QWCURV gives them the sand shapes unless tipSoilType has turned them into clay.
bool isClayFamily(int type) {
  using namespace soil_type;
  return isOneOf(type, {kSoftClay, kStiffClayWithWater, kStiffClayWithoutWater, kUserCurves,
                        kVuggyLimestone, kStiffClayInitialK, kSoftClayJ, kModifiedSoftClay});
}

void powerLawSandTip(QwCurve& curve, double capacity, double diameter, double phiDegrees,
                     const UnitSystem& units) {
  constexpr Points kMovementInches = {0.0, 1.0e-4, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0};
  // Whatever the exponent, q equals the capacity at w = 0.05 D, which is 1 inch for a 20-inch
  // pile.
  const double exponent = phiDegrees <= 31.0 ? 0.5 : (phiDegrees <= 38.0 ? 0.333 : 0.25);
  for (std::size_t k = 0; k < kTzPoints; ++k) {
    curve.w[k] = inRunLength(units, kMovementInches[k]);
    curve.q[k] = k == 0 ? 0.0 : capacity * std::pow(curve.w[k] / (0.05 * diameter), exponent);
  }
}

// Square-root curve of a clay tip: q reaches Q at w = 8 D e50.
void clayTip(QwCurve& curve, double capacity, double width, double e50) {
  const double step = width * e50;
  // At w = 8 steps the root is 2 sqrt(2 step), so q comes to 0.5 Q * 2 = Q. With Q = 100 the
  // seventh point carries about 93.5.
  const double a = 0.5 * capacity / std::sqrt(2.0 * step);
  // Point 0 keeps the zeros the curve was created with.
  for (std::size_t k = 1; k <= 7; ++k) {
    curve.w[k] = static_cast<double>(k) * step;
    curve.q[k] = a * std::sqrt(curve.w[k]);
  }
  curve.w[8] = 8.0 * step;
  curve.q[8] = capacity;
  // The last two q values are equal, so tipForce stays at the capacity when it extends the curve
  // past this point.
  curve.w[9] = 80.0 * step;
  curve.q[9] = capacity;
}

void scaledTip(QwCurve& curve, double capacity, double diameter, const Points& w,
               const Points& ratio) {
  for (std::size_t k = 0; k < kTzPoints; ++k) {
    curve.w[k] = w[k] * diameter;
    curve.q[k] = ratio[k] * capacity;
  }
}

constexpr Points kDrilledBaseMovement = {0.0,  0.005, 0.01, 0.015, 0.025,
                                         0.03, 0.04,  0.05, 0.07,  0.1};

}  // namespace

// The result holds references and a span into the store, so the store must outlive it and its
// vectors must not be resized meanwhile.
AxialPile axialPile(const ProblemStore& store, int row) {
  const PileRow& pileRow = store.pileRows[static_cast<std::size_t>(row) - 1];
  const std::size_t property = static_cast<std::size_t>(pileRow.property) - 1;
  std::span<const SectionStiffness> sections;
  // Without section data for the property the span stays empty, and the width and area helpers
  // below return 0.
  if (property < store.sectionStiffness.size()) sections = store.sectionStiffness[property];
  return AxialPile{pileRow,
                   store.pileProperties[property],
                   sections,
                   store.soilLayers,
                   store.soilProfile,
                   store.units,
                   store.control.adjustBatterDepth != 0};
}

double verticalLength(const AxialPile& pile) {
  const double length = pile.property.length;
  return pile.adjustBatterDepth ? length * std::cos(pile.row.batterAngle) : length;
}

double groundLineX(const AxialPile& pile) { return pile.row.headX + pile.row.groundOffset; }

double pileDiameter(const AxialPile& pile) {
  return pile.sections.empty() ? 0.0 : pile.sections.front().top.width;
}
double tipWidth(const AxialPile& pile) {
  return pile.sections.empty() ? 0.0 : pile.sections.back().top.width;
}
double tipArea(const AxialPile& pile) {
  return pile.sections.empty() ? 0.0 : pile.sections.back().bottom.area;
}

void writeCurveWarnings(RunFiles& files, const CurveOutcome& outcome) {
  if (outcome.lookupWarning) writeSoilWarning(files, *outcome.lookupWarning);
  for (const StreamId id : {StreamId::Results, StreamId::Runtime}) {
    for (const std::string& line : outcome.tipWarning) files[id].writeLine(line);
  }
}

// API RP 2A alpha method (Randolph and Murphy, 1985), as stated without a cap at 1.
double adhesionFactor(double cohesion, double depth, double unitWeight, const UnitSystem& units) {
  const double stress = depth * unitWeight;
  // Without overburden stress the ratio is infinite for a cohesive soil, which makes alpha 0
  // before the low-cohesion rule is applied.
  double psi = stress > 0.0 ? cohesion / stress : (cohesion > 0.0 ? HUGE_VAL : 0.0);
  // Keeps the power finite at zero cohesion: psi = 1e-10 gives alpha = 50000, and its product with
  // the cohesion is still 0.
  psi = std::max(psi, 1.0e-10);
  // Both branches give 0.5 at psi = 1. For psi = 0.25 alpha is 1.0, and for psi = 16 it is 0.25.
  double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
  // Alpha falls below 0.5 only where psi is above 1. Soil with cohesion under the limit then gets
  // full adhesion instead.
  if (alpha < 0.5 && cohesion < cohesionLimit(units)) alpha = 1.0;
  return alpha;
}

// Beta method of O'Neill and Reese (1999), FHWA-IF-99-025, with depth in feet.
double drilledShaftBeta(double depthFeet) {
  // At 25 ft this gives 1.5 - 0.135 * 5 = 0.825. The clamp below takes over at depths less than
  // about 4.9 ft and greater than about 86 ft.
  const double beta = 1.5 - 0.135 * std::sqrt(std::max(depthFeet, kSmallestFeet));
  return std::clamp(beta, 0.25, 1.2);
}

std::optional<double> sideFrictionEstimate(const SideSoil& soil, int pileType,
                                           const UnitSystem& units) {
  const int type = soil.soilType;
  const double c = soil.cohesion;
  if (pileType == kDrilledShaft) {
    // Beta takes the depth in feet, while the stress takes it in the run's own length unit, so the
    // two depth fields must not be swapped.
    const double frictional = drilledShaftBeta(soil.depthFeet) * soil.unitWeight * soil.depth;
    if (isClayLike(type)) return 0.55 * c;
    if (isRock(type)) return 0.1 * c;
    // Silt must be tested before isSandLike, which also accepts it, or its cohesive part would be
    // lost.
    if (type == soil_type::kSilt) return 0.55 * c + frictional;
    if (isSandLike(type)) return frictional;
    return std::nullopt;
  }
  // From here on the driven rules apply to any pile type that is not a drilled shaft.
  const double adhesion = adhesionFactor(c, soil.depth, soil.unitWeight, units) * c;
  if (isClayLike(type)) return adhesion;
  if (isRock(type)) return 0.1 * c;
  if (type == soil_type::kSilt) return drivenSandFriction(soil) + adhesion;
  if (isSandLike(type)) return drivenSandFriction(soil);
  return std::nullopt;
}

int tipSoilType(int soilType, double cohesion, double frictionAngle) {
  return cohesion > 0.1 && frictionAngle < 1.0e-4 ? soil_type::kStiffClayWithoutWater : soilType;
}

// Nq of driven piles in sand by friction angle, after the API recommended practice.
double bearingFactor(double frictionAngle) {
  const double phi = kTipDegrees * frictionAngle;
  // Each segment starts at the value where the one before ends, so Nq has no jumps. At 27.5
  // degrees it is 12 + 8 * 2.5 / 5 = 16.
  if (phi <= 20.0) return 8.0;
  if (phi <= 25.0) return 8.0 + 4.0 * (phi - 20.0) / 5.0;
  if (phi <= 30.0) return 12.0 + 8.0 * (phi - 25.0) / 5.0;
  if (phi <= 35.0) return 20.0 + 20.0 * (phi - 30.0) / 5.0;
  if (phi <= 40.0) return 40.0 + 10.0 * (phi - 35.0) / 5.0;
  return 50.0;
}

double tipCapacity(const TipSoil& soil, int pileType, double area, const UnitSystem& units,
                   AxialCurveUse use) {
  using namespace soil_type;
  const double entered = soil.resistance * area;
  // The limit applies to the force, not to the unit resistance: over the pull-out area a
  // resistance of 100 gives 0.01, which still counts as entered.
  if (entered >= kEnteredValue) return entered;
  const double clay = 9.0 * soil.cohesion * area;
  const int type = tipSoilType(soil.soilType, soil.cohesion, soil.frictionAngle);
  if (type == kSand || type == kApiSand) return sandTip(soil, pileType, area, units);
  if (type == kSilt) {
    // The load-settlement and echo uses add the cohesive part 9 c A to a silt tip; the other two
    // take the frictional part alone.
    const bool withCohesion =
        use == AxialCurveUse::LoadSettlement || use == AxialCurveUse::EchoEstimate;
    return sandTip(soil, pileType, area, units) + (withCohesion ? clay : 0.0);
  }
  if (type == kElasticSubgrade) return elasticSubgradeTip(soil, pileType, area, units, use);
  return clay;  // clays, and rock, user-curve and liquefied tips without an entered value
}

TzShape tzShape(int soilType, int pileType, double phiDegrees) {
  using namespace soil_type;
  const bool sandy = isSandLike(soilType);
  if (pileType == kDrilledShaft) {
    // User curves on a drilled shaft are read as sand once the friction angle exceeds 1 degree.
    // All other types that are not sandy take the clay shape, rock and elastic subgrade included.
    if (sandy || (soilType == kUserCurves && phiDegrees > 1.0)) return TzShape::DrilledSand;
    return TzShape::DrilledClay;
  }
  if (sandy) return TzShape::Sand;
  if (soilType == kUserCurves || soilType == kElasticSubgrade) return TzShape::Api;
  return TzShape::Clay;
}

void fillTzCurve(TzCurve& curve, TzShape shape, double diameter, const UnitSystem& units) {
  switch (shape) {
    case TzShape::Clay:
      return TZCLAY(curve, units);
    case TzShape::Sand:
      return TZSAND(curve, units);
    case TzShape::Api:
      return TZAPIC(curve, diameter);
    case TzShape::DrilledSand:
      return TZDSND(curve, diameter);
    case TzShape::DrilledClay:
      return TZDCLY(curve, diameter);
  }
}

// t-z curve of driven piles in clay (Coyle and Reese, 1966).
void TZCLAY(TzCurve& curve, const UnitSystem& units) {
  // The ratio peaks at 0.08 inches and stays at 0.93 from 0.16 inches on.
  constexpr Points kRatio = {0.0, 0.18, 0.38, 0.79, 0.97, 1.0, 0.97, 0.93, 0.93, 0.93};
  fillScaled(curve, kSmallMovementInches, inRunLength(units, 1.0), kRatio);
}

double sandTzModulus(double phiDegrees) {
  const double phi = phiDegrees;
  // Ramps of 1333.3 per degree alternate with flat steps from 31 to 32 and from 34 to 35 degrees.
  // At 30 degrees the modulus is 8666.6.
  if (phi <= 28.0) return 6000.0;
  if (phi <= 31.0) return 6000.0 + 1333.3 * (phi - 28.0);
  if (phi <= 32.0) return 10000.0;
  if (phi <= 34.0) return 10000.0 + 1333.3 * (phi - 32.0);
  if (phi <= 35.0) return 14000.0;
  if (phi <= 38.0) return 14000.0 + 1333.3 * (phi - 35.0);
  return 18000.0;
}

// Hyperbolic t-z curve of driven piles in sand (after Mosher, 1984), with the modulus
// table as stated; computed in pounds and inches and converted in SI.
void TZSAND(TzCurve& curve, const UnitSystem& units) {
  constexpr double kPsfPerKpa = 20.88;
  // Keeps z / fmax finite in the loop. The raised value stays in the curve.
  if (curve.fmax <= 1.0e-15) curve.fmax = 0.001;
  const double modulus = sandTzModulus(curve.phiDegrees);
  const double fmax = units.si() ? curve.fmax * kPsfPerKpa : curve.fmax;
  // The modulus is per square foot. In SI fmax has been brought to that basis; otherwise fmax is
  // per square inch and the 144 converts the modulus instead.
  const double compliance = units.si() ? 1.0 / modulus : 144.0 / modulus;
  for (std::size_t k = 0; k < kTzPoints; ++k) {
    const double z = kSandMovementInches[k];
    // The curve starts with slope 1 / compliance and nears fmax without reaching it. Outside SI,
    // with fmax = 10 and modulus 6000, z = 0.12 gives 0.12 / (0.012 + 0.024) = 3.33.
    const double t = z / (z / fmax + compliance);
    curve.z[k] = inRunLength(units, z);
    curve.t[k] = units.si() ? t / kPsfPerKpa : t;
  }
}

// t-z curve of the API recommended practice for driven piles.
void TZAPIC(TzCurve& curve, double diameter) {
  // Multiples of the diameter: the peak comes at 1 percent, and the ratio holds at 0.8 from 2
  // percent on.
  constexpr Points kMovement = {0.0, 0.0016, 0.0031, 0.0057, 0.008, 0.01, 0.02, 0.03, 0.05, 0.1};
  constexpr Points kRatio = {0.0, 0.3, 0.5, 0.75, 0.9, 1.0, 0.8, 0.8, 0.8, 0.8};
  fillScaled(curve, kMovement, diameter, kRatio);
}

// Side load-transfer curves of drilled shafts in sand and in clay (O'Neill and Reese, 1999).
void TZDSND(TzCurve& curve, double diameter) {
  constexpr Points kRatio = {0.0, 0.335, 0.58, 0.72, 0.86, 0.91, 0.95, 0.965, 0.96, 0.95};
  fillScaled(curve, kDrilledSideMovement, diameter, kRatio);
}

void TZDCLY(TzCurve& curve, double diameter) {
  // Neither drilled-shaft curve reaches fmax: clay peaks at 0.955 at 0.8 percent of the diameter,
  // sand at 0.965 at 1.2 percent.
  constexpr Points kRatio = {0.0, 0.51, 0.72, 0.9, 0.925, 0.945, 0.955, 0.925, 0.9, 0.835};
  fillScaled(curve, kDrilledSideMovement, diameter, kRatio);
}

std::vector<TzPoint> tzPoints(const AxialPile& pile, bool groundPair) {
  std::vector<TzPoint> points;
  if (pile.layers.empty()) return points;
  // Sets the end points 0.1 inch inside each layer, so that layers which share a boundary do not
  // put points at the same X.
  const double delta = inRunLength(pile.units, 0.1);
  const double ground = groundLineX(pile);
  if (groundPair) {
    points.push_back({ground, pile.layers.front().soilType});
    points.push_back({ground, pile.layers.front().soilType});
  }
  for (std::size_t k = 0; k < pile.layers.size(); ++k) {
    const SoilLayer& layer = pile.layers[k];
    // The first layer is taken from the ground line, whatever its own topX. With the ground at 0
    // and its bottom at 100 inches, the points are 0.1, 50.05 and 99.9.
    const double top = (k == 0 ? ground : layer.topX) + delta;
    points.push_back({top, layer.soilType});
    points.push_back({(top + layer.bottomX) / 2.0, layer.soilType});
    points.push_back({layer.bottomX - delta, layer.soilType});
  }
  return points;
}

// The points must come in ascending X, because the set keeps their order and sideResistance
// searches it from the front.
TzBuild buildTzCurves(const AxialPile& pile, std::span<const TzPoint> points, int unitPoints) {
  TzBuild build;
  const int pileType = pile.property.pileType;
  for (std::size_t i = 0; i < points.size(); ++i) {
    TzCurve curve;
    curve.x = points[i].x;
    curve.soilType = points[i].soilType;
    double phi = 0.0;
    // When a lookup fails, the curves built so far go back together with the status.
    if (!take(PHIAX(pile.profile, curve.x), build.outcome, phi)) return build;
    curve.phiDegrees = phi * kAxialDegrees;
    // With almost no friction at the ground pair, sideResistance rises from near zero there to the
    // first full curve 0.1 inch lower.
    if (static_cast<int>(i) < unitPoints) {
      curve.fmax = kUnitFmax;
    } else if (!pointFmax(pile, curve.x, curve.soilType, build.outcome, curve.fmax)) {
      return build;
    }
    fillTzCurve(curve, tzShape(curve.soilType, pileType, curve.phiDegrees), pileDiameter(pile),
                pile.units);
    build.set.curves.push_back(curve);
  }
  return build;
}

TzBuild TZCURV(const AxialPile& pile) {
  const std::vector<TzPoint> points = tzPoints(pile, true);
  // The 2 matches the ground pair that tzPoints puts first, so the two must change together.
  return buildTzCurves(pile, points, 2);
}

double tipX(const AxialPile& pile) { return pile.row.headX + verticalLength(pile); }

int tipLayerSoilType(const AxialPile& pile) {
  if (pile.layers.empty()) return 0;
  const double x = tipX(pile);
  for (const SoilLayer& layer : pile.layers) {
    // The comparison is strict, so a tip exactly on a boundary takes the layer below it. A tip
    // below all layers takes the last one.
    if (layer.bottomX > x) return layer.soilType;
  }
  return pile.layers.back().soilType;
}

std::vector<std::string> tipWarningLines(std::string_view message) {
  return {std::string(), indentedLine(kBannerIndent, "**** WARNING ****"),
          indentedLine(kMessageIndent, message)};
}

bool readTipSoil(const AxialPile& pile, TipSoil& soil, double& e50, CurveOutcome& outcome) {
  const double x = tipX(pile);
  soil.soilType = tipLayerSoilType(pile);
  soil.depth = depthBelowGround(pile, x);
  e50 = STRN50(pile.profile, x);
  return take(COHES(pile.profile, x), outcome, soil.cohesion) &&
         take(PHIANG(pile.profile, x), outcome, soil.frictionAngle) &&
         take(QTIP(pile.profile, x), outcome, soil.resistance) &&
         take(GAMAVG(pile.profile, x), outcome, soil.unitWeight);
}

bool hasClayTipCurve(int tipType, int pileType) {
  // User curves are in the clay family but get a scaled curve in QWCURV, which needs no e50.
  return pileType == kDrivenPile && isClayFamily(tipType) && tipType != soil_type::kUserCurves;
}

bool clayTipDefined(double e50, double capacity, GeneratedCurve curve, CurveOutcome& outcome) {
  const bool loadSettlement = curve == GeneratedCurve::LoadSettlement;
  // A zero e50 would make clayTip divide by the root of zero. When both values are zero, the e50
  // message is the one given.
  if (std::fabs(e50) < kZeroTest) {
    outcome.status =
        loadSettlement ? CompletionCode::NoE50LoadSettlement : CompletionCode::NoE50TorqueRotation;
    outcome.tipWarning = tipWarningLines(
        loadSettlement ? "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"
                       : "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
    return false;
  }
  if (std::fabs(capacity) < kZeroTest) {
    outcome.status = loadSettlement ? CompletionCode::NoCohesionLoadSettlement
                                    : CompletionCode::NoCohesionTorqueRotation;
    outcome.tipWarning = tipWarningLines(
        loadSettlement ? "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"
                       : "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
    return false;
  }
  return true;
}

double tipAreaFor(const AxialPile& pile, bool pullOut) {
  return pullOut ? kPullOutArea : tipArea(pile);
}

QwBuild QWCURV(const AxialPile& pile, bool pullOut, AxialCurveUse use) {
  QwBuild build;
  CurveOutcome& outcome = build.outcome;
  TipSoil soil;
  double e50 = 0.0;
  if (!readTipSoil(pile, soil, e50, outcome)) return build;
  // The estimate uses the cohesion just read and the layer's own soil type, not the one
  // tipSoilType may put in its place.
  if (e50 <= 0.0) e50 = tipE50(soil.soilType, soil.cohesion, pile.units, use);
  const int pileType = pile.property.pileType;
  const double capacity = tipCapacity(soil, pileType, tipAreaFor(pile, pullOut), pile.units, use);
  // Stored before the clay test, so the capacity is returned even when no curve is made.
  build.capacity = capacity;
  const int type = tipSoilType(soil.soilType, soil.cohesion, soil.frictionAngle);
  const double diameter = pileDiameter(pile);
  if (hasClayTipCurve(type, pileType)) {
    if (clayTipDefined(e50, capacity, GeneratedCurve::LoadSettlement, outcome)) {
      // This curve scales with the width of the last section, while the other tip curves use the
      // width at the top of the pile.
      clayTip(build.curve, capacity, tipWidth(pile), e50);
    }
  } else if (isClayFamily(type) && pileType == kDrilledShaft) {
    constexpr Points kRatio = {0.0, 0.395, 0.56, 0.7, 0.865, 0.9, 0.95, 0.97, 0.98, 0.99};
    scaledTip(build.curve, capacity, diameter, kDrilledBaseMovement, kRatio);
  } else if (isClayFamily(type)) {
    // Among driven piles only a user-curve tip comes here. The full capacity is reached at a tenth
    // of the diameter and held from there.
    constexpr Points kMovement = {0.0, 0.002, 0.013, 0.042, 0.073, 0.1, 0.12, 0.15, 0.18, 0.2};
    constexpr Points kRatio = {0.0, 0.25, 0.5, 0.75, 0.9, 1.0, 1.0, 1.0, 1.0, 1.0};
    scaledTip(build.curve, capacity, diameter, kMovement, kRatio);
  } else if (pileType == kDrilledShaft) {
    // The ratio passes 1.0 just before 5 percent of the diameter and goes on to 1.46, so the
    // capacity is not an upper limit of this curve.
    constexpr Points kRatio = {0.0, 0.175, 0.345, 0.485, 0.65, 0.73, 0.88, 1.015, 1.195, 1.46};
    scaledTip(build.curve, capacity, diameter, kDrilledBaseMovement, kRatio);
  } else {
    // The exponent follows the friction angle of the deepest t-z point.
    const std::vector<TzPoint> points = tzPoints(pile, true);
    // Without layers there is no point to look up: phi stays 0 and the exponent is 0.5.
    double phi = 0.0;
    if (!points.empty() && !take(PHIAX(pile.profile, points.back().x), outcome, phi)) {
      return build;
    }
    powerLawSandTip(build.curve, capacity, diameter, phi * kAxialDegrees, pile.units);
  }
  return build;
}

double curveResistance(const TzCurve& curve, double w) {
  // Starts at 1 so that point k - 1 exists. A movement below the first point extends the first
  // segment.
  for (std::size_t k = 1; k < kTzPoints; ++k) {
    if (curve.z[k] >= w) return firstIntervalT(curve, k, w);
  }
  return curve.t[kTzPoints - 1];
}

double sideResistance(const TzCurveSet& set, double x, double w) {
  const std::vector<TzCurve>& curves = set.curves;
  if (curves.empty()) return 0.0;
  // Finds the first curve at or below x. At the ground line that is the first of the pair, so the
  // near-zero friction applies.
  std::size_t i = 0;
  while (i < curves.size() && curves[i].x < x) ++i;
  if (i == curves.size()) return curveResistance(curves.back(), w);
  if (curves[i].x == x) return curveResistance(curves[i], w);
  if (i == 0) return 0.0;
  const TzCurve& upper = curves[i - 1];
  const TzCurve& lower = curves[i];
  const double tUpper = curveResistance(upper, w);
  const double tLower = curveResistance(lower, w);
  // The spacing is positive here: the search leaves upper.x less than x, and a curve exactly at x
  // has already returned.
  return tUpper + (x - upper.x) * (tLower - tUpper) / (lower.x - upper.x);
}

double tipForce(const QwCurve& curve, double w) {
  // The search stops at the last point instead of running past it, which is how a larger w comes
  // to use the last segment's slope.
  std::size_t k = 1;
  while (k < kTzPoints - 1 && curve.w[k] < w) ++k;
  const double dw = curve.w[k] - curve.w[k - 1];
  if (dw <= 0.0) return curve.q[k];
  return curve.q[k - 1] + (w - curve.w[k - 1]) * (curve.q[k] - curve.q[k - 1]) / dw;
}

}  // namespace pilecap
