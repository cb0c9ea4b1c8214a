/*
 * Turns the layer list into a table of depth rows, two per layer, and reads soil values back from
 * it at a given X. Single-depth lookups follow either a point rule or an interval rule, which
 * differ in what they return where two layers meet, while the averages integrate from the ground
 * surface down. A depth below the table comes back inside the result as a status, a warning or
 * both, or as a plain zero, and printing a warning is a separate call. The scans do no sorting, so
 * the rows must run downward in X. Pile section stiffness is interpolated here too, by distance
 * from the pile head.
 */
#include "soil/soil_profile.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "format/line_helpers.h"

namespace pilecap {

namespace {

// A slot value below this is missing at a layer boundary.
constexpr double kZeroTest = 1.0e-20;
// A k at or below this is replaced by the default of SOILKD.
constexpr double kDefaultKTest = 1.0e-4;
// The last section of a pile reaches this multiple of the pile length.
constexpr double kLastSectionReach = 1.2;

using Slot = double SoilProfileRow::*;

// The choice matters where two rows share a depth. LowerUnlessMissing takes the deeper layer's
// value unless it is missing, and MeanOfGiven averages the two or takes the one that is present.
enum class BoundaryRule { LowerUnlessMissing, MeanOfGiven };

// Digits for X in the warning text: the strength and phi warnings of the point lookups use the
// short form, the interval lookups and the averages the long one.
constexpr int kShortDigits = 1;
constexpr int kLongDigits = 2;

// Leaves extent unset, and FSIDE fills it in afterwards. Callers here pass string literals, which
// last as long as the program.
SoilWarning makeWarning(double x, int digits, std::string_view middleText,
                        std::string_view curveName,
                        WarningTarget target = WarningTarget::ResultsThenRuntime) {
  SoilWarning warning;
  warning.x = x;
  warning.digits = digits;
  warning.middleText = middleText;
  warning.curveName = curveName;
  warning.target = target;
  return warning;
}

// Shared by COHES and SOILKD, so a depth below the strength rows reads the same from both.
SoilWarning strengthWarning(double x) {
  return makeWarning(x, kShortDigits, " IS BEYOND THE EXTENT OF", "THE INPUT STRENGTH CURVE");
}

// Status and warning keep their defaults, which is how a lookup that succeeded looks to the
// caller.
LookupResult found(double value) {
  LookupResult result;
  result.value = value;
  return result;
}

// Also extrapolates when x lies outside the two rows: with 10 at X = 0 and 20 at X = 10, x = -2
// gives 10 - 2 * 10 / 10 = 8. The point and interval lookups rely on this above the first row.
double interpolate(const SoilProfileRow& upper, const SoilProfileRow& lower, Slot slot, double x) {
  const double interval = lower.x - upper.x;
  // Two rows at one depth have no slope, so the lower value stands in and the division by zero is
  // avoided.
  if (interval == 0.0) return lower.*slot;
  return upper.*slot + (x - upper.x) * (lower.*slot - upper.*slot) / interval;
}

// Rules A and B: nullopt below the deepest row.
std::optional<double> pointValue(const std::vector<SoilProfileRow>& rows, Slot slot, double x,
                                 BoundaryRule rule) {
  const std::size_t n = rows.size();
  // Starting at 1 keeps rows[i - 1] valid and makes any x above the first row use the first
  // interval.
  std::size_t i = 1;
  while (i < n && rows[i].x < x) ++i;
  // An empty or one-row table ends here as well, since no interval exists.
  if (i >= n) return std::nullopt;
  const double value = rows[i].*slot;
  // Has to come before the look at row i + 1, because the deepest row has no successor.
  if (x == rows[n - 1].x) return value;
  if (x != rows[i].x) return interpolate(rows[i - 1], rows[i], slot, x);
  // x is on a row short of the deepest, so row i + 1 exists.
  if (rows[i + 1].x != x) return value;
  const double next = rows[i + 1].*slot;
  // With 30 above and 50 below this gives 50; with 30 above and 0 below it gives 30. Negative
  // values count as missing too.
  if (rule == BoundaryRule::LowerUnlessMissing) return next >= kZeroTest ? next : value;
  if (next < kZeroTest) return value;
  if (value < kZeroTest) return next;
  // Both sides are given at this point, so 30 above and 50 below make 40.
  return (value + next) / 2.0;
}

// Rule C: the interval below x, so a layer boundary takes the lower layer's top value.
std::optional<double> intervalValue(const std::vector<SoilProfileRow>& rows, Slot slot, double x) {
  const std::size_t n = rows.size();
  // The test is strict, unlike the one in pointValue. For rows at 0, 10, 10 and 20, x = 10 stops
  // at the row at 20 and so reads the top of the second layer.
  std::size_t i = 1;
  while (i < n && !(rows[i].x > x)) ++i;
  if (i >= n) {
    // No row lies deeper than the deepest depth itself, so that one depth falls back to the last
    // interval and returns its bottom value. The check on n keeps a single row from being read as
    // an interval.
    if (n < 2 || x != rows[n - 1].x) return std::nullopt;
    i = n - 1;
  }
  // Too thin for a usable slope, so the two ends are averaged instead of divided by the interval.
  if (rows[i].x - rows[i - 1].x < kDepthTolerance) {
    return (rows[i - 1].*slot + rows[i].*slot) / 2.0;
  }
  return interpolate(rows[i - 1], rows[i], slot, x);
}

// Gives no sign of a depth below the profile: the caller sees the same 0 as for a value entered as
// zero.
double valueOrZero(const SoilProfile& profile, Slot slot, double x) {
  return pointValue(profile.rows, slot, x, BoundaryRule::MeanOfGiven).value_or(0.0);
}

LookupResult beyond(CompletionCode status, const SoilWarning& warning) {
  LookupResult result;
  result.status = status;
  result.warning = warning;
  return result;
}

// An empty profile returns the default result without a status, so it is not reported as a depth
// below the profile. The caller builds the warning beforehand, and it is dropped when the lookup
// succeeds.
LookupResult pointLookup(const SoilProfile& profile, Slot slot, double x, BoundaryRule rule,
                         CompletionCode status, const SoilWarning& warning) {
  if (profile.rows.empty()) return {};
  const std::optional<double> value = pointValue(profile.rows, slot, x, rule);
  if (!value) return beyond(status, warning);
  return found(*value);
}

// Same contract as pointLookup, but with the interval rule at layer boundaries.
LookupResult intervalLookup(const SoilProfile& profile, Slot slot, double x, CompletionCode status,
                            const SoilWarning& warning) {
  if (profile.rows.empty()) return {};
  const std::optional<double> value = intervalValue(profile.rows, slot, x);
  if (!value) return beyond(status, warning);
  return found(*value);
}

// The integral of a piecewise-linear curve from its first depth down to x, divided by
// D = x - ground. `beyond` when x lies below the deepest depth (the sum then covers the
// whole curve).
struct Average {
  // Already divided by D, so a caller that adds a further piece must divide that piece by D as
  // well.
  double value = 0.0;
  bool beyond = false;
};

// Depth and value come in as accessors so that the unit weight curve and the cohesion rows share
// one integration. x must lie clearly below ground, because D is a divisor; both callers return
// earlier when the difference is under kDepthTolerance.
template <typename Depth, typename Value>
Average averageDown(std::size_t n, Depth depth, Value value, double x, double ground) {
  const double d = x - ground;
  double sum = 0.0;
  for (std::size_t i = 1; i < n; ++i) {
    const double top = depth(i - 1);
    const double interval = depth(i) - top;
    // This interval holds x, so just its upper part counts. With 10 at X = 0 and 20 at X = 10, x =
    // 4 gives 4 * (20 + 4 * 10 / 10) / 2 / 4 = 12, the mean of 10 and 14.
    if (depth(i) > x) {
      if (interval >= kDepthTolerance) {
        const double dx = x - top;
        sum += dx * (2.0 * value(i - 1) + dx * (value(i) - value(i - 1)) / interval) / 2.0 / d;
      }
      return {sum, false};
    }
    sum += (value(i) + value(i - 1)) / 2.0 * interval / d;
  }
  // An x exactly at the deepest depth is not beyond. Testing n first keeps depth(n - 1) from
  // wrapping on an empty curve.
  return {sum, n > 0 && x > depth(n - 1)};
}

// Falls back to the last point when no weight is positive. The table must not be empty, which
// GAMAVG checks first.
double firstPositiveUnitWeight(const CurveTable& unitWeight) {
  for (const CurvePoint& point : unitWeight.points) {
    if (point.y > 0.0) return point.y;
  }
  return unitWeight.points.back().y;
}

// Lb/in^3 defaults by cohesion in lb/in^2.
double defaultSubgradeModulus(double cohesion) {
  struct Step {
    double upTo;
    double k;
  };
  // The limits are inclusive and must rise, since the first match wins: 3.47 gives 50, and 5.0
  // passes the first step and gives 100. Zero cohesion lands in the first step.
  constexpr Step kSteps[] = {{3.47, 50.0}, {6.94, 100.0}, {13.9, 500.0}, {27.8, 1000.0}};
  for (const Step& step : kSteps) {
    if (cohesion <= step.upTo) return step.k;
  }
  return 2000.0;
}

// Subtracting headX turns an X coordinate into a distance from the pile head, which is what the
// section depths are measured in.
double sectionValue(const std::vector<SectionStiffness>& sections, double pileLength, double headX,
                    double x, double SectionEndValues::*value) {
  return sectionValueAt(sections, pileLength, x - headX, value);
}

double storeSectionValue(const ProblemStore& store, int pile, int property, double x,
                         double SectionEndValues::*value) {
  const auto inTable = [](int number, std::size_t size) {
    return number >= 1 && static_cast<std::size_t>(number) <= size;
  };
  // The property number indexes two tables, so it is checked against both. The lambda tests for at
  // least 1 before the cast, so a negative number cannot turn into a huge index.
  if (!inTable(pile, store.pileRows.size()) || !inTable(property, store.pileProperties.size()) ||
      !inTable(property, store.sectionStiffness.size())) {
    return 0.0;
  }
  return sectionValue(store.sectionStiffness[property - 1],
                      store.pileProperties[property - 1].length, store.pileRows[pile - 1].headX, x,
                      value);
}

// The block is four lines: a blank one, the banner, the sentence with X, and the name of the
// curve.
void writeBlock(ReportStream& out, const SoilWarning& warning) {
  constexpr int kBannerIndent = 29;
  constexpr int kTextIndent = 5;
  constexpr int kValueWidth = 9;
  out.writeEmptyLine();
  PUTBLANKS(out, kBannerIndent);
  PUTTEXT(out, "**** WARNING ****");
  out.endLine();
  PUTBLANKS(out, kTextIndent);
  PUTTEXT(out, "THE VALUE OF X =");
  PUTEXPONENT(out, kValueWidth, warning.digits, warning.x);
  PUTTEXT(out, warning.middleText);
  out.endLine();
  PUTBLANKS(out, kTextIndent);
  PUTTEXT(out, warning.curveName);
  out.endLine();
}

}  // namespace

SoilProfile buildSoilProfile(const std::vector<SoilLayer>& layers) {
  // values[0], the unit weight, is left out of the row because it goes into its own curve below.
  const auto row = [](double x, const SoilRow& values) {
    SoilProfileRow r;
    r.x = x;
    r.cohesion = values[1];
    // Table F converts back with the same constant, so an angle entered as 30 prints as 30 again.
    r.frictionAngle = values[2] * kCriteriaPi / 180.0;
    r.subgradeModulus = values[3];
    r.rockModulus = values[4];
    r.e50 = values[5];
    r.jFactor = values[6];
    r.tipResistance = values[7];
    r.sideFriction = values[8];
    return r;
  };
  SoilProfile profile;
  if (layers.empty()) return profile;
  // The first layer's top is taken as the ground surface, so the layers must already be listed
  // from the top down.
  profile.groundSurface = layers.front().topX;
  profile.rows.reserve(2 * layers.size());
  for (const SoilLayer& layer : layers) {
    profile.rows.push_back(row(layer.topX, layer.top));
    profile.rows.push_back(row(layer.bottomX, layer.bottom));
    // Points go in step with the rows. Table F reads both with one index, where layer n has its
    // top at 2(n - 1) and its bottom just after.
    profile.unitWeight.add(layer.topX, layer.top[0]);
    profile.unitWeight.add(layer.bottomX, layer.bottom[0]);
  }
  return profile;
}

// At a boundary the deeper layer's cohesion governs, whereas the k, modulus and strain lookups
// below average the two layers.
LookupResult COHES(const SoilProfile& profile, double x) {
  return pointLookup(profile, &SoilProfileRow::cohesion, x, BoundaryRule::LowerUnlessMissing,
                     CompletionCode::StrengthBeyondProfile, strengthWarning(x));
}

double SOILK(const SoilProfile& profile, double x) {
  return valueOrZero(profile, &SoilProfileRow::subgradeModulus, x);
}

double ROCKER(const SoilProfile& profile, double x) {
  return valueOrZero(profile, &SoilProfileRow::rockModulus, x);
}

double STRN50(const SoilProfile& profile, double x) {
  return valueOrZero(profile, &SoilProfileRow::e50, x);
}

double SLOTJ(const SoilProfile& profile, double x) {
  return valueOrZero(profile, &SoilProfileRow::jFactor, x);
}

// Reads the same slot as PHIAX under another rule: where 30 degrees meets 36, this gives the
// radians of 33 and PHIAX those of 36.
LookupResult PHIANG(const SoilProfile& profile, double x) {
  return pointLookup(
      profile, &SoilProfileRow::frictionAngle, x, BoundaryRule::MeanOfGiven,
      CompletionCode::FrictionAngleBeyondProfile,
      makeWarning(x, kShortDigits, " IS BEYOND THE EXTENT OF", "THE INPUT PHI CURVE"));
}

LookupResult FSIDE(const SoilProfile& profile, double x) {
  SoilWarning warning =
      makeWarning(x, kLongDigits, " IS BEYOND THE EXTENT OF", "THE INPUT MAX. LOAD TRANSFER");
  // Filled in before the outcome is known, and used if x proves too deep. The check protects
  // back() on an empty profile.
  if (!profile.rows.empty()) {
    warning.extent = ProfileExtent{static_cast<int>(profile.rows.size()), profile.rows.back().x};
  }
  return intervalLookup(profile, &SoilProfileRow::sideFriction, x,
                        CompletionCode::SideFrictionBeyondProfile, warning);
}

LookupResult QTIP(const SoilProfile& profile, double x) {
  return intervalLookup(
      profile, &SoilProfileRow::tipResistance, x, CompletionCode::TipResistanceBeyondProfile,
      makeWarning(x, kLongDigits, "IS BEYOND THE EXTENT OF", "THE INPUT MAX. LOAD TRANSFER"));
}

LookupResult PHIAX(const SoilProfile& profile, double x) {
  return intervalLookup(
      profile, &SoilProfileRow::frictionAngle, x, CompletionCode::AxialFrictionAngleBeyondProfile,
      makeWarning(x, kLongDigits, "IS BEYOND THE EXTENT OF", "THE INPUT STRENGTH CURVE, BPHI"));
}

LookupResult SOILKD(const SoilProfile& profile, const UnitSystem& units, double x) {
  // SI values go through lb/in^2 and lb/in^3 with this routine's own factors.
  constexpr double kKpaPerPsi = 6.895;
  constexpr double kKnm3PerPci = 271.5;
  const std::vector<SoilProfileRow>& rows = profile.rows;
  // Above the first row this returns early, so the extrapolation of pointValue is not reached.
  if (rows.empty() || x < rows.front().x) return {};
  // Below the profile this is 0, which leads into the estimate and its warning rather than to an
  // early return.
  const double k = valueOrZero(profile, &SoilProfileRow::subgradeModulus, x);
  // A negative k asks for the estimate; it must never become a negative spring.
  if (k > kDefaultKTest) return found(k);
  LookupResult result;
  // From here on this local hides the function found(), which is why the result is filled field by
  // field.
  const std::optional<double> found =
      pointValue(rows, &SoilProfileRow::cohesion, x, BoundaryRule::LowerUnlessMissing);
  if (!found) result.warning = strengthWarning(x);
  // Below the profile the cohesion is 0, which selects the lowest default, 50.
  double cohesion = found.value_or(0.0);
  if (units.si()) cohesion /= kKpaPerPsi;
  result.value = defaultSubgradeModulus(cohesion);
  // Worked in SI: a cohesion of 30 becomes 30 / 6.895 = 4.35, which selects 100, and 100 * 271.5 =
  // 27150 is returned.
  if (units.si()) result.value *= kKnm3PerPci;
  return result;
}

LookupResult GAMAVG(const SoilProfile& profile, double x) {
  const CurveTable& table = profile.unitWeight;
  const double ground = profile.groundSurface;
  if (table.empty() || x < ground) return {};
  // The average would divide by a depth near zero here, so a value from the table is used
  // directly.
  if (x - ground < kDepthTolerance) return found(firstPositiveUnitWeight(table));
  const auto& points = table.points;
  // For 100 from X = 0 to 10 and 60 from 10 to 20, x = 15 gives 100 * 10 / 15 + 60 * 5 / 15 =
  // 86.7.
  const Average average = averageDown(
      points.size(), [&](std::size_t i) { return points[i].x; },
      [&](std::size_t i) { return points[i].y; }, x, ground);
  // The partial sum is dropped and a status returned, unlike STRAVG, which goes on with an
  // extended curve.
  if (average.beyond) {
    return beyond(
        CompletionCode::UnitWeightBeyondProfile,
        makeWarning(x, kLongDigits, "IS BEYOND THE EXTENT OF", "THE INPUT CURVE FOR UNIT WEIGHT"));
  }
  return found(average.value);
}

LookupResult STRAVG(const SoilProfile& profile, double x) {
  const std::vector<SoilProfileRow>& rows = profile.rows;
  const double ground = profile.groundSurface;
  if (rows.empty() || x < ground) return {};
  if (x - ground < kDepthTolerance) return COHES(profile, x);
  const Average average = averageDown(
      rows.size(), [&](std::size_t i) { return rows[i].x; },
      [&](std::size_t i) { return rows[i].cohesion; }, x, ground);
  if (!average.beyond) return found(average.value);
  // Starts from the sum over the whole curve, already divided by the full depth; the piece below
  // the last row is added further down.
  LookupResult result = found(average.value);
  result.warning = makeWarning(x, kLongDigits, "IS BEYOND THE EXTENT OF THE",
                               "INPUT CURVE FOR STRENGTH", WarningTarget::ResultsOnly);
  const std::size_t n = rows.size();
  if (n < 2) return result;
  const SoilProfileRow& last = rows[n - 1];
  const SoilProfileRow& before = rows[n - 2];
  const double interval = last.x - before.x;
  // A last layer without thickness has no slope to extend, so the sum stays as it is.
  if (interval < kDepthTolerance) return result;
  const double dx = x - last.x;
  const double d = x - ground;
  // For 10 at X = 0 and 20 at X = 10, x = 12 starts from 15 * 10 / 12 = 12.5 and adds 2 * (40 + 2)
  // / 2 / 12 = 3.5. The total of 16 is the mean of 10 and the extended 22.
  result.value +=
      dx * (2.0 * last.cohesion + dx * (last.cohesion - before.cohesion) / interval) / 2.0 / d;
  return result;
}

double sectionValueAt(const std::vector<SectionStiffness>& sections, double pileLength, double a,
                      double SectionEndValues::*value) {
  if (sections.empty()) return 0.0;
  // Outside the sections the value is held at the nearest end, not extrapolated.
  if (a < sections.front().depthFrom) return sections.front().top.*value;
  const double lastBottom = kLastSectionReach * pileLength;
  if (a > lastBottom) return sections.back().bottom.*value;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const SectionStiffness& section = sections[s];
    // The last section's own depthTo is ignored. For a pile length of 20 it reaches 24, so a last
    // section from 10 with 100 at the top and 60 at the bottom gives 100 - 7 * 40 / 14 = 80 at 17.
    const double bottom = s + 1 == sections.size() ? lastBottom : section.depthTo;
    // A distance exactly on a shared end belongs to the upper section.
    if (a > bottom) continue;
    const double length = bottom - section.depthFrom;
    const double top = section.top.*value;
    if (length <= 0.0) return top;
    return top + (a - section.depthFrom) * (section.bottom.*value - top) / length;
  }
  return sections.back().bottom.*value;
}

double EIDEP1(const std::vector<SectionStiffness>& sections, double pileLength, double headX,
              double x) {
  return sectionValue(sections, pileLength, headX, x, &SectionEndValues::bendingStiffness1);
}

double EIDEP2(const std::vector<SectionStiffness>& sections, double pileLength, double headX,
              double x) {
  return sectionValue(sections, pileLength, headX, x, &SectionEndValues::bendingStiffness2);
}

double EIDEP1(const ProblemStore& store, int pile, int property, double x) {
  return storeSectionValue(store, pile, property, x, &SectionEndValues::bendingStiffness1);
}

double EIDEP2(const ProblemStore& store, int pile, int property, double x) {
  return storeSectionValue(store, pile, property, x, &SectionEndValues::bendingStiffness2);
}

void writeSoilWarning(RunFiles& files, const SoilWarning& warning) {
  // The extent line has no layout of its own: values as the engine lists internal values.
  constexpr int kRealWidth = 18;
  constexpr int kRealDigits = 8;
  constexpr int kCountWidth = 8;
  ReportStream& results = files[StreamId::Results];
  // The extent line goes to the results file alone; the runtime file gets just the block.
  if (warning.extent) {
    PUTREAL(results, kRealWidth, kRealDigits, warning.x);
    PUTINT(results, kCountWidth, warning.extent->rowCount);
    PUTREAL(results, kRealWidth, kRealDigits, warning.extent->deepestX);
    results.endLine();
  }
  writeBlock(results, warning);
  if (warning.target == WarningTarget::ResultsThenRuntime) {
    writeBlock(files[StreamId::Runtime], warning);
  }
}

}  // namespace pilecap
