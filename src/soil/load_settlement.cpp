/*
 * Turns a pile's side (t-z) and tip (q-w) curves into two products: nine-point load-transfer
 * passes and the per-node spring curves of the curve data file. In a pass, each assumed tip
 * movement gets its force from the q-w curve, and a march from the tip yields the head force and
 * movement; the pull-out and bearing passes are then joined into one signed curve. The springs
 * need no march: side resistance is read at fixed movements and lumped at the nodes. Either way
 * the curves are built and their statuses checked before anything is written.
 */
#include "soil/load_settlement.h"

#include <algorithm>
#include <cmath>

#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kGroundTolerance = 1.0e-6;  // a node this far below the ground line has soil
// Flag record of a node in the curve data file: whether it has a spring.
constexpr int kNoSpring = 0;
constexpr int kSpring = 1;

// Load-settlement file: side curve listing.
constexpr int kTitleIndent = 5;
constexpr int kPropertyWidth = 3;
constexpr int kCurveIndent = 8;
constexpr int kCurveNumberWidth = 5;
constexpr int kPointCountWidth = 11;
constexpr int kDepthWidth = 16;
constexpr int kListingDigits = 4;
// Equals the 8 + 5 + 11 + 16 columns of a curve's first row, so the point rows start to the right
// of its depth.
constexpr int kPointIndent = 40;
constexpr int kSideForceWidth = 17;
constexpr int kSideMovementWidth = 16;
// Load-settlement file: q-w curve.
constexpr int kTipForceWidth = 18;
constexpr int kTipMovementWidth = 19;
// Load-settlement file: the table of a pass.
constexpr int kTableIndent = 5;
constexpr int kTableWidth = 15;
constexpr int kTableDigits = 7;
// t-z file.
constexpr int kTzPropertyWidth = 5;
constexpr int kListIntegerWidth = 12;
constexpr int kListRealWidth = 15;
constexpr int kListRealDigits = 8;
constexpr int kNodeIndent = 3;
constexpr int kNodeWidth = 5;
constexpr int kNodeDepthWidth = 10;
constexpr int kNodeDepthDecimals = 3;
constexpr int kNodeValueWidth = 15;
constexpr int kNodeValueDigits = 7;

// Blanks up to 0-based column `column` (at least one).
void padTo(ReportStream& out, int column) {
  // A line already past the column still gets one blank, so a long unit label cannot run into the
  // next one.
  PUTBLANKS(out, std::max(1, column - static_cast<int>(out.line().size())));
}

// Strips leading blanks only; trailing ones stay, and an all-blank label gives an empty string.
std::string trimmed(std::string_view label) {
  const std::size_t first = label.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(label.substr(first));
}

std::string stressLabel(const UnitLabels& labels) {
  return trimmed(labels.forceShort) + "/" + trimmed(labels.compoundLength) + "**2";
}

void putUnit(ReportStream& out, int column, std::string_view label) {
  padTo(out, column);
  out.put("(");
  out.put(trimmed(label));
  out.put(")");
}

void writeTipCurve(ReportStream& out, int property, const QwCurve& curve,
                   const UnitLabels& labels) {
  out.writeEmptyLine();
  PUTBLANKS(out, kTitleIndent);
  PUTTEXT(out, "Q-W CURVE, PILE PROPERTY:");
  PUTINT(out, kPropertyWidth, property);
  out.endLine();
  out.writeEmptyLine();
  PUTBLANKS(out, 9);
  out.put("Q Value");
  PUTBLANKS(out, 12);
  out.put("W Value");
  out.endLine();
  // The headings start at columns 9 and 28 (9 + 7 for the first name + 12 blanks), so the units go
  // to the same two columns.
  putUnit(out, 9, labels.force);
  putUnit(out, 28, labels.coordinateLength);
  out.endLine();
  for (std::size_t k = 0; k < kTzPoints; ++k) {
    PUTEXPONENT(out, kTipForceWidth, kListingDigits, curve.q[k]);
    PUTEXPONENT(out, kTipMovementWidth, kListingDigits, curve.w[k]);
    out.endLine();
  }
}

void writePassTable(ReportStream& out, const GenerationPass& pass, const UnitLabels& labels) {
  for (int i = 0; i < 3; ++i) out.writeEmptyLine();
  PUTBLANKS(out, 8);
  out.put("TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT");
  PUTBLANKS(out, 5);
  out.put("TIP  LOAD");
  out.endLine();
  PUTBLANKS(out, 11);
  out.put(labels.force);
  PUTBLANKS(out, 13);
  out.put(labels.coordinateLength);
  PUTBLANKS(out, 14);
  out.put(labels.coordinateLength);
  PUTBLANKS(out, 12);
  out.put(labels.force);
  out.endLine();
  for (const LoadTransferPoint& point : pass.points) {
    PUTBLANKS(out, kTableIndent);
    // The table puts the head force first while LoadTransferPoint starts with the head movement,
    // so the order is spelled out.
    for (const double value :
         {point.headForce, point.headMovement, point.tipMovement, point.tipForce}) {
      PUTEXPONENT(out, kTableWidth, kTableDigits, value);
    }
    out.endLine();
  }
}

void writeTzFileHeading(ReportStream& out, int property, int increments, double increment) {
  out.writeEmptyLine();
  PUTBLANKS(out, kTitleIndent);
  PUTTEXT(out, "T-Z CURVES, PILE PROPERTY:");
  PUTINT(out, kTzPropertyWidth, property);
  out.endLine();
  out.writeEmptyLine();
  for (const int value : {9, 1, 9, increments}) PUTINT(out, kListIntegerWidth, value);
  PUTGENERAL(out, kListRealWidth, kListRealDigits, increment);
  out.endLine();
}

void writeNodeHeader(ReportStream& out, const UnitLabels& labels) {
  out.writeEmptyLine();
  PUTBLANKS(out, 5);
  out.put("  N  ");
  out.put("  DEPTH ");
  PUTBLANKS(out, 5);
  out.put("AXIAL LOAD");
  PUTBLANKS(out, 11);
  out.put("MOVEMENT");
  out.endLine();
  PUTBLANKS(out, 13);
  out.put(labels.coordinateLength);
  PUTBLANKS(out, 12);
  out.put(labels.force);
  PUTBLANKS(out, 16);
  out.put(labels.coordinateLength);
  out.endLine();
}

// Row 1 is the tip, because the march stores its nodes from the tip upwards; these numbers run
// opposite to the head-based ones of SpringCurveNode.
void writeNodeRows(ReportStream& out, const MarchGeometry& geometry, const MarchResult& march) {
  for (std::size_t i = 0; i < march.force.size(); ++i) {
    PUTBLANKS(out, kNodeIndent);
    PUTINT(out, kNodeWidth, static_cast<long long>(i) + 1);
    PUTFIXED(out, kNodeDepthWidth, kNodeDepthDecimals, marchNodeX(geometry, static_cast<int>(i)));
    PUTBLANKS(out, 2);
    PUTEXPONENT(out, kNodeValueWidth, kNodeValueDigits, march.force[i]);
    PUTBLANKS(out, 5);
    PUTEXPONENT(out, kNodeValueWidth, kNodeValueDigits, march.movement[i]);
    out.endLine();
  }
}

// Index of the curve a point at x reads: the first at or below it, else the last.
std::size_t curveIndexAt(const TzCurveSet& set, double x) {
  // Needs at least one curve, in ascending x. With curves at x = 1, 3 and 5, both x = 2 and x = 3
  // read index 1, and x = 6 reads index 2.
  std::size_t i = 0;
  while (i + 1 < set.curves.size() && set.curves[i].x < x) ++i;
  return i;
}

// Points into the TzCurveSet it was made from, so it must not outlive that set.
struct HalfElement {
  double x = 0.0;  // mid-point of its element
  const TzCurve* curve = nullptr;
};

}  // namespace

std::array<double, kTipMovements> tipMovements(const UnitSystem& units, double diameter) {
  const double scale = units.si() ? kMetresPerInch : 1.0;
  std::array<double, kTipMovements> list = {1.0e-4, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};
  for (double& value : list) value *= scale;
  // Compared after scaling, so both values are in the run's length unit. In SI a 1.2 m pile gives
  // max(0.06, 0.0508) = 0.06 m and a 0.6 m pile keeps 0.0508 m. The last value can only grow, so
  // the list stays ascending.
  list.back() = std::max(0.05 * diameter, list.back());
  return list;
}

void writeSideCurves(ReportStream& out, const SideCurveListing& listing, int property,
                     const TzCurveSet& set) {
  out.writeEmptyLine();
  out.writeEmptyLine();
  PUTBLANKS(out, kTitleIndent);
  PUTTEXT(out, listing.title);
  PUTINT(out, kPropertyWidth, property);
  out.endLine();
  out.writeEmptyLine();
  PUTBLANKS(out, 10);
  out.put("CURVE");
  PUTBLANKS(out, 3);
  out.put("N. POINTS");
  PUTBLANKS(out, 5);
  // The columns are taken from the line as written, because the names differ between listings; the
  // unit row then lands under its headings.
  const int depthColumn = static_cast<int>(out.line().size());
  out.put("DEPTH");
  PUTBLANKS(out, 11);
  const int forceColumn = static_cast<int>(out.line().size());
  out.put(listing.forceName);
  PUTBLANKS(out, 9);
  const int movementColumn = static_cast<int>(out.line().size());
  out.put(listing.movementName);
  out.endLine();
  putUnit(out, depthColumn, listing.lengthLabel);
  putUnit(out, forceColumn, listing.forceLabel);
  putUnit(out, movementColumn, listing.movementLabel);
  out.endLine();
  for (std::size_t i = 0; i < set.curves.size(); ++i) {
    const TzCurve& curve = set.curves[i];
    PUTBLANKS(out, kCurveIndent);
    PUTINT(out, kCurveNumberWidth, static_cast<long long>(i) + 1);
    PUTINT(out, kPointCountWidth, static_cast<long long>(kTzPoints));
    PUTEXPONENT(out, kDepthWidth, kListingDigits, curve.x);
    out.endLine();
    for (std::size_t k = 0; k < kTzPoints; ++k) {
      PUTBLANKS(out, kPointIndent);
      PUTEXPONENT(out, kSideForceWidth, kListingDigits, curve.t[k] * listing.forceScale);
      PUTEXPONENT(out, kSideMovementWidth, kListingDigits, curve.z[k] / listing.movementScale);
      out.endLine();
    }
  }
}

// The pass number selects the tip curve and the listings; any value other than kPullOutPass is
// treated as bearing. Points are stored in order of growing tip movement, on which generatedCurve
// relies when it reverses the pull-out pass.
GenerationPass LSCURV(const AxialPile& pile, int property, int pass, GenerationFiles files) {
  GenerationPass result;
  const bool pullOut = pass == kPullOutPass;
  TzBuild tz = TZCURV(pile);
  if (endsRun(tz.outcome.status)) {
    result.outcome = std::move(tz.outcome);
    return result;
  }
  QwBuild qw = QWCURV(pile, pullOut, AxialCurveUse::LoadSettlement);
  if (endsRun(qw.outcome.status)) {
    result.outcome = std::move(qw.outcome);
    return result;
  }
  const MarchGeometry geometry = marchGeometry(pile);
  // The t-z curves are built without regard to the pass, so they are listed once, with pull-out,
  // which also writes the t-z file's heading. Pull-out therefore has to run before bearing, or
  // node tables would precede that heading.
  if (pullOut) {
    const SideCurveListing listing{"T-Z CURVES, PILE PROPERTY:",
                                   "T Value",
                                   "Z Value",
                                   files.labels.coordinateLength,
                                   stressLabel(files.labels),
                                   files.labels.coordinateLength};
    writeSideCurves(files.loadSettlement, listing, property, tz.set);
    writeTzFileHeading(files.tz, property, geometry.increments,
                       geometry.length / geometry.increments);
  } else {
    writeTipCurve(files.loadSettlement, property, qw.curve, files.labels);
  }
  const StiffnessTable stiffness = axialStiffness(pile.sections);
  const MarchModel model{tz.set, stiffness, kAxialPi * pileDiameter(pile)};
  const std::array<double, kTipMovements> tips = tipMovements(pile.units, pileDiameter(pile));
  for (std::size_t k = 0; k < kTipMovements; ++k) {
    // The tip movement is the given quantity and the head values follow from it, so no search for
    // a head movement is needed here; AXLTRN does that search later, starting from these points.
    const double force = tipForce(qw.curve, tips[k]);
    writeNodeHeader(files.tz, files.labels);
    const MarchResult march = marchFromTip(model, geometry, tips[k], force);
    writeNodeRows(files.tz, geometry, march);
    result.points[k] = {march.headMovement(), march.headForce(), tips[k], force};
    // One march at its limit marks the whole pass, but the remaining points are still computed.
    result.iterationLimit = result.iterationLimit || march.iterationLimit;
  }
  writePassTable(files.loadSettlement, result, files.labels);
  return result;
}

std::vector<LoadTransferPoint> generatedCurve(const GenerationPass& pullOut,
                                              const GenerationPass& bearing) {
  std::vector<LoadTransferPoint> curve;
  curve.reserve(2 * kTipMovements + 1);
  // Walking backwards puts the largest pull-out movement first; negated, tip movements of 0.1,
  // 0.5, 1.0 become -1.0, -0.5, -0.1, which continue upwards through the origin into the bearing
  // points.
  for (auto point = pullOut.points.rbegin(); point != pullOut.points.rend(); ++point) {
    curve.push_back(
        {-point->headMovement, -point->headForce, -point->tipMovement, -point->tipForce});
  }
  curve.push_back({});
  curve.insert(curve.end(), bearing.points.begin(), bearing.points.end());
  return curve;
}

std::vector<SpringPoint> nodeCurvePoints(const std::array<double, kTzPoints>& movement,
                                         const std::array<double, kTzPoints>& bearingForce,
                                         const std::array<double, kTzPoints>& pullOutForce) {
  std::vector<SpringPoint> points;
  points.reserve(2 * kTzPoints - 1);
  // Stops at k = 1, so entry 0 appears once, from the loop below: 9 + 10 = 19 points.
  for (std::size_t k = kTzPoints - 1; k >= 1; --k) {
    points.push_back({-movement[k], -pullOutForce[k]});
  }
  for (std::size_t k = 0; k < kTzPoints; ++k) points.push_back({movement[k], bearingForce[k]});
  return points;
}

SpringCurveBlock springCurveBlock(const TzCurveSet& set, const MarchGeometry& geometry,
                                  double groundX, double resistanceScale, double movementScale,
                                  const QwCurve* tip, int group, int kind) {
  const int n = geometry.increments;
  SpringCurveBlock block{group, kind, {}};
  // Resistance acts over the length along the pile, whereas positions advance by the vertical step
  // hv; the two differ when the pile is inclined. A 20 m pile in 10 elements has a half-element of
  // 1 m.
  const double half = geometry.length / n / 2.0;
  const double hv = geometry.verticalLength / n;
  const auto halfElement = [&](int element) -> std::optional<HalfElement> {
    // Element e from the head (1 ... n), its mid-point below the head by (e - 1/2) h_v.
    if (element < 1 || element > n || set.curves.empty()) return std::nullopt;
    const double x = geometry.headX + (element - 0.5) * hv;
    return HalfElement{x, &set.curves[curveIndexAt(set, x)]};
  };
  for (int i = 1; i <= n + 1; ++i) {
    SpringCurveNode node;
    node.node = i;
    node.x = geometry.headX + (i - 1) * hv;
    // A node at or above the ground line, or of a pile without curves, is still added but without
    // points, so the block holds n + 1 nodes in every case.
    if (node.x - groundX < kGroundTolerance || set.curves.empty()) {
      block.nodes.push_back(node);
      continue;
    }
    const std::optional<HalfElement> above = halfElement(i - 1);
    const std::optional<HalfElement> below = halfElement(i);
    // The head node has no element above and the tip node none below, but with n at least 1 one of
    // them exists, so the pointer is valid.
    const HalfElement* base = above ? &*above : &*below;
    // Taking the curve with the smaller last movement keeps the listed movements within the range
    // of both half-element curves; on a tie the upper one stays.
    if (above && below && below->curve->z.back() < above->curve->z.back()) base = &*below;
    std::array<double, kTzPoints> movement{};
    std::array<double, kTzPoints> side{};
    std::array<double, kTzPoints> bearing{};
    for (std::size_t k = 0; k < kTzPoints; ++k) {
      const double z = base->curve->z[k];
      for (const std::optional<HalfElement>& part : {above, below}) {
        // Both halves are read at the same movement z and added. With t = 30 and 40, a scale of
        // 1.5 and halves of 1 m, the node gets 45 + 60 = 105.
        if (part) side[k] += sideResistance(set, part->x, z) * resistanceScale * half;
      }
      // Only the stored movement is scaled; the side and tip curves are read with the unscaled z.
      movement[k] = z / movementScale;
      bearing[k] = side[k] + (tip != nullptr && i == n + 1 ? tipForce(*tip, z) : 0.0);
    }
    // The side force alone goes in as the pull-out force, so the tip resists only in the positive
    // branch of the tip node.
    node.points = nodeCurvePoints(movement, bearing, side);
    block.nodes.push_back(node);
  }
  return block;
}

void writeSpringCurveBlock(CurveDataWriter& writer, const SpringCurveBlock& block) {
  writer.integers(block.group, static_cast<int>(block.nodes.size()), block.kind);
  for (const SpringCurveNode& node : block.nodes) {
    writer.node(node.node, node.x);
    // A node without a spring has a zero flag record and no point records; the point count in the
    // other flag record must match the points that follow.
    if (node.points.empty()) {
      writer.integers(kNoSpring, 0, 0);
      continue;
    }
    writer.integers(kSpring, static_cast<int>(node.points.size()), 0);
    for (std::size_t k = 0; k < node.points.size(); ++k) {
      writer.point(static_cast<int>(k) + 1, node.points[k].deflection, node.points[k].force);
    }
  }
}

CurveOutcome LSPLOT(CurveDataWriter& writer, const AxialPile& pile, int group) {
  TzBuild tz = TZCURV(pile);
  if (endsRun(tz.outcome.status)) return std::move(tz.outcome);
  // Always the bearing tip curve, since springCurveBlock leaves the tip out of the pull-out branch
  // itself.
  QwBuild qw = QWCURV(pile, false, AxialCurveUse::CurveData);
  if (endsRun(qw.outcome.status)) return std::move(qw.outcome);
  // The circumference turns t, a force per area, into force per length; the half-element length
  // then makes it a nodal force.
  writeSpringCurveBlock(writer, springCurveBlock(tz.set, marchGeometry(pile), groundLineX(pile),
                                                 kAxialPi * pileDiameter(pile), 1.0, &qw.curve,
                                                 group, kAxialCurveKind));
  return {};
}

}  // namespace pilecap
