/*
 * Turns the axial side curves into torsional ones through the pile radius and uses them in two
 * ways. TRCURV tests the tip, then marches up the pile once per tip rotation and tabulates head
 * torque against head rotation, while TRPLOT hands the same curves to the curve data writer. Both
 * return before writing anything when building the curves ends the run.
 */
#include "soil/torque_rotation.h"

#include "format/line_helpers.h"
#include "soil/soil_estimates.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kSmallestTorsionalStiffness = 1.0e-6;
// A tip capacity below this counts as not entered.
constexpr double kEnteredValue = 1.0e-10;
constexpr int kTorqueWidth = 17;
constexpr int kRotationWidth = 16;
constexpr int kTableDigits = 4;

// Strips leading blanks only; a label made up of blanks becomes empty.
std::string trimmed(std::string_view label) {
  const std::size_t first = label.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(label.substr(first));
}

std::string momentLabel(const UnitLabels& labels) {
  return trimmed(labels.forceShort) + "-" + trimmed(labels.compoundLength);
}

double radiusOf(const AxialPile& pile) { return pileDiameter(pile) / 2.0; }

// The side curves of the torsional march: three per layer, the first at 1e-6.
TzBuild torsionalCurves(const AxialPile& pile) {
  const std::vector<TzPoint> points = tzPoints(pile, false);
  return buildTzCurves(pile, points, 1);
}

// The tip carries no torque; it is only tested like the load-settlement tip.
bool tipTested(const AxialPile& pile, bool pullOut, CurveOutcome& outcome) {
  TipSoil soil;
  double e50 = 0.0;
  if (!readTipSoil(pile, soil, e50, outcome)) return false;
  const int type = tipSoilType(soil.soilType, soil.cohesion, soil.frictionAngle);
  if (!hasClayTipCurve(type, pile.property.pileType)) return true;
  if (e50 <= 0.0) e50 = E50SFT(soil.cohesion, pile.units);
  const double area = tipAreaFor(pile, pullOut);
  double capacity = soil.resistance * area;
  // Without an entered resistance the capacity falls back to 9·c·area: cohesion 2 on area 3 gives
  // 54.
  if (capacity < kEnteredValue) capacity = 9.0 * soil.cohesion * area;
  return clayTipDefined(e50, capacity, GeneratedCurve::TorqueRotation, outcome);
}

// Each section with either end at or below the limit adds one five-line message. The messages are
// only returned as notices; the march still runs.
std::vector<std::string> torsionalStiffnessNotices(const AxialPile& pile) {
  std::vector<std::string> lines;
  for (const SectionStiffness& section : pile.sections) {
    if (section.top.torsionalStiffness > kSmallestTorsionalStiffness &&
        section.bottom.torsionalStiffness > kSmallestTorsionalStiffness) {
      continue;
    }
    lines.insert(lines.end(),
                 {"", "", "       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO", "", ""});
  }
  return lines;
}

// The columns run head torque, head rotation, tip rotation, tip torque, so each point's force is
// printed before its movement at the head and after it at the tip.
void writeTorqueTable(ReportStream& out, const GenerationPass& pass, const UnitLabels& labels) {
  for (int i = 0; i < 3; ++i) out.writeEmptyLine();
  PUTBLANKS(out, 8);
  out.put("TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT");
  PUTBLANKS(out, 5);
  out.put("TIP  MOM.");
  out.endLine();
  PUTBLANKS(out, 9);
  out.put(momentLabel(labels));
  PUTBLANKS(out, 11);
  out.put("RAD");
  PUTBLANKS(out, 14);
  out.put("RAD");
  PUTBLANKS(out, 9);
  out.put(momentLabel(labels));
  out.endLine();
  for (const LoadTransferPoint& point : pass.points) {
    PUTEXPONENT(out, kTorqueWidth, kTableDigits, point.headForce);
    PUTEXPONENT(out, kRotationWidth, kTableDigits, point.headMovement);
    PUTEXPONENT(out, kRotationWidth, kTableDigits, point.tipMovement);
    PUTEXPONENT(out, kRotationWidth, kTableDigits, point.tipForce);
    out.endLine();
  }
}

}  // namespace

// The radius must be nonzero and in the unit of the movements. In SI with a radius of 0.254 m, the
// first entry is 1.0e-4 · 0.0254 / 0.254 = 1.0e-5 rad.
std::array<double, kTipMovements> tipRotations(const UnitSystem& units, double radius) {
  std::array<double, kTipMovements> list = {1.0e-4, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};
  for (double& value : list) value = (units.si() ? value * kMetresPerInch : value) / radius;
  return list;
}

GenerationPass TRCURV(const AxialPile& pile, int property, int pass, GenerationFiles files) {
  GenerationPass result;
  TzBuild tz = torsionalCurves(pile);
  if (endsRun(tz.outcome.status)) {
    result.outcome = std::move(tz.outcome);
    return result;
  }
  // A failed tip test returns here with its outcome, before the notices are collected or anything
  // is written.
  if (!tipTested(pile, pass == kPullOutPass, result.outcome)) return result;
  result.notices = torsionalStiffnessNotices(pile);
  const double r = radiusOf(pile);
  // The side curves are built without regard to the pass, so listing them in the pull-out pass
  // alone avoids printing them twice.
  if (pass == kPullOutPass) {
    const std::string length = trimmed(files.labels.compoundLength);
    const SideCurveListing listing{"T-q CURVES, PILE PROPERTY:",
                                   "T Value",
                                   "q Value",
                                   files.labels.coordinateLength,
                                   trimmed(files.labels.forceShort) + "/" + length,
                                   "RAD",
                                   r,
                                   r};
    writeSideCurves(files.loadSettlement, listing, property, tz.set);
  }
  const StiffnessTable stiffness = torsionalStiffness(pile.sections);
  // Perimeter times lever arm, π·d·r, turns unit side resistance into torque per unit length: d =
  // 2 and r = 1 give 2π. The final r relates twist to side movement.
  const MarchModel model{tz.set, stiffness, kAxialPi * pileDiameter(pile) * r, r};
  const MarchGeometry geometry = marchGeometry(pile);
  const std::array<double, kTipMovements> tips = tipRotations(pile.units, r);
  for (std::size_t k = 0; k < kTipMovements; ++k) {
    const MarchResult march = marchFromTip(model, geometry, tips[k], 0.0);
    result.points[k] = {march.headMovement(), march.headForce(), tips[k], 0.0};
    // The flag is sticky: one march that hits its iteration limit marks the whole pass, and the
    // later tip rotations are still computed.
    result.iterationLimit = result.iterationLimit || march.iterationLimit;
  }
  writeTorqueTable(files.loadSettlement, result, files.labels);
  return result;
}

CurveOutcome TRPLOT(CurveDataWriter& writer, const AxialPile& pile, int group) {
  TzBuild tz = torsionalCurves(pile);
  if (endsRun(tz.outcome.status)) return std::move(tz.outcome);
  const double r = radiusOf(pile);
  // Uses the same π·d·r factor and radius as the march in TRCURV, so the written springs match the
  // curves behind the table. A change to one must be made in the other.
  writeSpringCurveBlock(writer, springCurveBlock(tz.set, marchGeometry(pile), groundLineX(pile),
                                                 kAxialPi * pileDiameter(pile) * r, r, nullptr,
                                                 group, kTorsionalCurveKind));
  return {};
}

}  // namespace pilecap
