/*
 * Turns a sand's friction angle into wedge and flow resistances, a p-y curve and an equivalent
 * depth. sandAngles does the trigonometry once, and the resistance, transition depth and API
 * coefficient functions work from its result. A criterion scales the resistances by the table
 * coefficients into pm and pu, from which sandCurveShape fixes the curve that SandCurveShape::p
 * then evaluates at a deflection. The friction angle status has to be tested first, because the
 * formulas degenerate without friction. A refusing status is turned into a text block and written
 * to a stream. Nothing here keeps state between calls.
 */
#include "soil/sand_wedge.h"

#include <algorithm>
#include <cmath>

#include "format/line_helpers.h"
#include "format/report_stream.h"

namespace pilecap {

namespace {

using SandTableValues = std::array<double, kSandTablePoints>;

// Depth-to-diameter ratios shared by the four tables below, index by index. They must stay in
// ascending order, since interpolateTable searches them from the front.
constexpr SandTableValues kSandTableRatios = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
constexpr SandTableValues kStaticA = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
constexpr SandTableValues kStaticB = {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50};
constexpr SandTableValues kCyclicA = {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88};
constexpr SandTableValues kCyclicB = {0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55};

const SandTableValues& tableValues(SandTable table) {
  switch (table) {
    case SandTable::StaticA:
      return kStaticA;
    case SandTable::StaticB:
      return kStaticB;
    case SandTable::CyclicA:
      return kCyclicA;
    case SandTable::CyclicB:
      break;
  }
  return kCyclicB;
}

// Beyond its last point a table keeps its last value, since its last interval is flat; a
// ratio that is not a number (no depth and no diameter) takes it too.
double interpolateTable(const SandTableValues& values, double ratio) {
  constexpr std::size_t kLast = kSandTablePoints - 1;
  if (!(ratio < kSandTableRatios[kLast])) return values[kLast];
  // Starting at 1 keeps i - 1 valid, so a negative ratio extends the first interval. For static A
  // at ratio 0.8 the search stops at i = 2, giving 2.48 + 0.3 x (2.11 - 2.48) / 0.5 = 2.258.
  std::size_t i = 1;
  while (i < kLast && kSandTableRatios[i] < ratio) ++i;
  const double x0 = kSandTableRatios[i - 1];
  return values[i - 1] + (ratio - x0) * (values[i] - values[i - 1]) / (kSandTableRatios[i] - x0);
}

// The wedge of Reese et al. with zeq = z, per unit gamma z: pst = gamma z (w1 z + w2 b) and
// psd = gamma z w3 b.
struct WedgeTerms {
  double w1 = 0.0;
  double w2 = 0.0;
  double w3 = 0.0;
};

// The terms repeat the bracket of sandWedgeResistance, split into its zeq and b parts, and the
// factor of sandFlowResistance. A change to either formula must be made here too, or the
// transition depth no longer lies where the two resistances cross.
WedgeTerms wedgeTerms(const SandAngles& a) {
  WedgeTerms t;
  t.w1 = kSandK0 * a.tanPhi * a.sinBeta / (a.tanBetaMinusPhi * a.cosAlpha) +
         a.tanBeta / a.tanBetaMinusPhi * a.tanBeta * a.tanAlpha +
         kSandK0 * a.tanBeta * (a.tanPhi * a.sinBeta - a.tanAlpha);
  t.w2 = a.tanBeta / a.tanBetaMinusPhi - a.ka;
  t.w3 = a.ka * (std::pow(a.tanBeta, 8) - 1.0) + kSandK0 * a.tanPhi * std::pow(a.tanBeta, 4);
  return t;
}

constexpr std::string_view kBanner = "--------------------WARNING----------------------";
constexpr std::string_view kEnterAgain = "DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.";

}  // namespace

// Because beta - phi equals pi/4 - phi/2, tanBetaMinusPhi is the reciprocal of tanBeta and ka is
// its square. At 30 degrees they are 0.577, 1.732 and 0.333. The wedge formulas divide by
// tanBetaMinusPhi, which shrinks to 0 as the angle nears 90 degrees.
SandAngles sandAngles(double frictionAngle) {
  SandAngles a;
  a.phi = frictionAngle;
  a.alpha = frictionAngle / 2.0;
  a.beta = kPyPi / 4.0 + frictionAngle / 2.0;
  a.tanPhi = std::tan(a.phi);
  a.tanAlpha = std::tan(a.alpha);
  a.tanBeta = std::tan(a.beta);
  a.sinBeta = std::sin(a.beta);
  a.cosAlpha = std::cos(a.alpha);
  a.tanBetaMinusPhi = std::tan(a.beta - a.phi);
  const double t = std::tan(kPyPi / 4.0 - frictionAngle / 2.0);
  a.ka = t * t;
  return a;
}

double sandDegrees(double frictionAngle) { return frictionAngle * 180.0 / kPyPi; }

double sandWedgeResistance(const SandAngles& a, double unitWeight, double z, double zeq, double b) {
  const double bracket = kSandK0 * zeq * a.tanPhi * a.sinBeta / (a.tanBetaMinusPhi * a.cosAlpha) +
                         a.tanBeta / a.tanBetaMinusPhi * (b + zeq * a.tanBeta * a.tanAlpha) +
                         kSandK0 * zeq * a.tanBeta * (a.tanPhi * a.sinBeta - a.tanAlpha) - a.ka * b;
  return unitWeight * z * bracket;
}

// Like the wedge resistance it is proportional to z, so both vanish at the ground line; pm is then
// 0 and sandCurveShape returns the shape without resistance.
double sandFlowResistance(const SandAngles& a, double unitWeight, double z, double b) {
  return b * unitWeight * z *
         (a.ka * (std::pow(a.tanBeta, 8) - 1.0) + kSandK0 * a.tanPhi * std::pow(a.tanBeta, 4));
}

// Setting w1 z + w2 b = w3 b and solving for z. At 30 degrees this is (28.74 - 2.67) b / 1.91,
// about 13.6 diameters.
double sandTransitionDepth(const SandAngles& angles, double b) {
  const WedgeTerms t = wedgeTerms(angles);
  return (t.w3 - t.w2) * b / t.w1;
}

// A zero diameter at a positive depth makes the ratio infinite, which takes the table's last
// value.
double SANDAB(SandTable table, double depthBelowGround, double diameter) {
  return interpolateTable(tableValues(table), depthBelowGround / diameter);
}

SandCoefficients sandCoefficients(double depthBelowGround, double diameter,
                                  const PyLoading& loading) {
  const SandTable a = loading.cyclic ? SandTable::CyclicA : SandTable::StaticA;
  const SandTable b = loading.cyclic ? SandTable::CyclicB : SandTable::StaticB;
  return {SANDAB(a, depthBelowGround, diameter), SANDAB(b, depthBelowGround, diameter)};
}

double SandCurveShape::p(double y) const {
  if (none) return 0.0;
  const double line = initialSlope * y;
  if (y < yk && y < ym) return line;
  // Stays at the plateau pu unless y falls in one of the two parts below.
  double curve = pu;
  if (y < ym) {
    curve = c * std::pow(y, 1.0 / n);
  } else if (y <= yu) {
    curve = pm + m * (y - ym);
  }
  // When the initial line is still below pm at ym, it goes on governing past ym until it reaches
  // the straight line or the plateau.
  return std::min(curve, line);
}

SandCurveShape sandCurveShape(double pm, double pu, double b, double initialSlope,
                              ParabolaSlope slope) {
  SandCurveShape s;
  s.initialSlope = initialSlope;
  // The negated comparisons also catch values that are not numbers. The early return leaves none
  // set, so p gives 0, while initialSlope is already stored.
  if (!(pm > 0.0) || !(b > 0.0)) return s;
  s.none = false;
  s.pm = pm;
  s.pu = pu;
  s.ym = b / 60.0;
  s.yu = 3.0 * b / 80.0;
  s.m = (pu - pm) / (s.yu - s.ym);
  const double rise = slope == ParabolaSlope::Magnitude ? std::abs(s.m) : s.m;
  // This n gives the parabola the slope of the straight line at ym, and c below makes it pass
  // through pm there, so the parts join without a kink when the slope is taken as it is. With b =
  // 48, pm = 100 and pu = 150: ym = 0.8, yu = 1.8, m = 50, n = 2.5 and c is about 109.3.
  s.n = pm / (rise * s.ym);
  s.c = pm / std::pow(s.ym, 1.0 / s.n);
  if (initialSlope <= 0.0) {
    // Any value beyond ym would do: with a zero slope the line is 0 and, as the cap in p, holds
    // the reaction at 0 for every deflection.
    s.yk = 2.0 * b;
  } else if (std::isinf(s.n)) {
    // A level line (pu = pm) makes the parabola the level pm, met by the initial line at
    // pm / (k zeq): the limit of the power below.
    s.yk = s.c / initialSlope;
  } else {
    // Solves initialSlope y = c y^(1/n) for y. Continuing the example above with a slope of 500,
    // yk is about 0.079, where both sides give about 39.7.
    s.yk = std::pow(s.c / initialSlope, s.n / (s.n - 1.0));
  }
  return s;
}

std::array<double, 5> sandCurveTail(const SandCurveShape& s) {
  return {s.ym, (s.yu + 2.0 * s.ym) / 3.0, (2.0 * s.yu + s.ym) / 3.0, s.yu, 1.2 * s.yu};
}

// Replacing 1 / tan(beta - phi) by tanBeta turns w1, w2 and w3 into these three. In c3 the eighth
// power drops to the sixth because ka = 1 / tanBeta^2.
ApiSandCoefficients apiSandCoefficients(const SandAngles& a) {
  ApiSandCoefficients c;
  c.c1 = std::pow(a.tanBeta, 3) * a.tanAlpha +
         kSandK0 * a.tanBeta * (a.tanPhi * a.sinBeta * (1.0 + 1.0 / a.cosAlpha) - a.tanAlpha);
  c.c2 = a.tanBeta * a.tanBeta - a.ka;
  c.c3 = std::pow(a.tanBeta, 6) + kSandK0 * a.tanPhi * std::pow(a.tanBeta, 4) - a.ka;
  return c;
}

double apiTransitionDepth(const ApiSandCoefficients& c, double b) {
  return (c.c3 - c.c2) * b / c.c1;
}

double sandSteppedEquivalentDepth(double target, double transitionDepth,
                                  const std::function<double(double)>& resistance,
                                  double extensionRate) {
  // No transition depth (no friction, which the criterion refuses anyway): no depth.
  if (!(transitionDepth > 0.0)) return 0.0;
  const double step = transitionDepth / kSandEquivalentDepthSteps;
  double sum = 0.0;
  for (int i = 1; i <= kSandEquivalentDepthSteps; ++i) {
    const double z = i * transitionDepth / kSandEquivalentDepthSteps;
    const double previous = sum;
    sum += step * resistance(z);
    // The earlier steps did not exceed the target, so for a target of 0 or more the sum has just
    // grown and the divisor is positive. With a transition depth of 10 and a constant resistance
    // of 5, each step of 0.2 adds 1; a target of 2.5 is passed at z = 0.6 and gives 0.6 - 0.5 x
    // 0.2 / 1 = 0.5.
    if (sum > target) return z - (sum - target) * step / (sum - previous);
  }
  // In the same example a target of 60 leaves 10 after all the steps; at a rate of 4 the depth is
  // 10 + 10 / 4 = 12.5. The rate must not be 0.
  return transitionDepth + (target - sum) / extensionRate;
}

CompletionCode sandFrictionAngleStatus(double frictionAngle) {
  return frictionAngle < kSandZeroFrictionAngle ? CompletionCode::SandFrictionAngleZero
                                                : CompletionCode::Completed;
}

CompletionCode siltFrictionAngleStatus(double frictionAngle, bool firstNodeOfLayer) {
  // The zero test spares the layer's first node, where the slope test below refuses a zero
  // angle with its own message.
  if (!firstNodeOfLayer && frictionAngle < kSandZeroFrictionAngle) {
    return CompletionCode::SiltFrictionAngleZero;
  }
  const double cosine = std::cos(frictionAngle);
  // The left side is the squared sine, so angles below about 1e-5 radians are refused here,
  // including those at later nodes that pass the zero test.
  if (1.0 - cosine * cosine < 1.0e-10) return CompletionCode::SiltSlopeAboveFrictionAngle;
  return CompletionCode::Completed;
}

// The lines view string constants, so the message stays valid after the return.
std::optional<SandSiltMessage> sandSiltMessage(CompletionCode status) {
  switch (status) {
    case CompletionCode::SandFrictionAngleZero:
      return SandSiltMessage{
          1, {kBanner, "THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT", kEnterAgain}, 0};
    case CompletionCode::SiltFrictionAngleZero:
      return SandSiltMessage{
          1, {kBanner, "THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT", kEnterAgain}, 0};
    case CompletionCode::SiltSlopeAboveFrictionAngle:
      return SandSiltMessage{2,
                             {"WARNING-------The Angle of the slope can not",
                              "              be greater than the internal  ",
                              "              friction angle of the silt.   "},
                             1};
    default:
      return std::nullopt;
  }
}

void writeSandSiltMessage(ReportStream& stream, const SandSiltMessage& message) {
  for (int i = 0; i < message.emptyLinesBefore; ++i) stream.writeEmptyLine();
  for (const std::string_view line : message.lines) {
    PUTBLANKS(stream, kSandSiltMessageIndent);
    PUTTEXT(stream, line);
    stream.endLine();
  }
  for (int i = 0; i < message.emptyLinesAfter; ++i) stream.writeEmptyLine();
}

}  // namespace pilecap
