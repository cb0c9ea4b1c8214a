/*
 * Turns the axial head displacement of one pile into a head force by linear interpolation in its
 * load-settlement curve. axialInputs gathers the curve and options, lookUp places the displacement
 * inside the curve or past one end, and axialResponse acts on that place. Past an end it can
 * attach a warning worded for the cap solution. On a generated curve with axial variation, the
 * load-transfer callback fills the node arrays and its head force replaces the interpolated one.
 */
#include "pile/axial_response.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/run_status.h"

namespace pilecap {

namespace {

// Below this the head force of the load transfer is not trusted and u itself is used.
constexpr double kNegligibleDisplacement = static_cast<double>(1.0e-25f);

struct AxialTexts {
  std::string_view bearingFailure;
  std::string_view pullOutFailure;
  std::string_view bearingMaximum;
  std::string_view pullOutMaximum;
};

constexpr AxialTexts kSpaceTexts{
    "APPARENT FAILURE IN BEARING    ,",
    "APPARENT FAILURE IN PULL OUT    ",
    "REACHED MAXIMUM LOAD IN BEARING  ",
    "REACHED MAXIMUM LOAD IN PULLOUT  ",
};
constexpr AxialTexts kPlaneTexts{
    "APPARENT FAILURE IN BEARING     ",
    "APPARENT FAILURE IN PULL OUT    ",
    "MAXIMUM LOAD REACHED IN BEARING  ",
    "MAXIMUM LOAD REACHED IN PULLOUT  ",
};

const AxialTexts& textsOf(AxialWording wording) {
  return wording == AxialWording::Space ? kSpaceTexts : kPlaneTexts;
}

// Numbers count from 1, so 3 reads entry 2. The test below 1 is needed because 0 would pass the
// size test and wrap around to a huge index.
const CurveTable* curveNumbered(const std::vector<CurveTable>& curves, int number) {
  if (number < 1 || static_cast<std::size_t>(number) > curves.size()) return nullptr;
  return &curves[static_cast<std::size_t>(number) - 1];
}

// Where u lies on the curve and the force the curve gives there.
struct AxialLookup {
  enum class Place { Inside, BeyondBearing, BeyondPullOut } place = Place::Inside;
  double force = 0.0;
  double limit = 0.0;  // displacement of the curve end passed
};

// With x of -2, 0 and 3: u = 4 finds no point at or above it and is past the bearing end; u = 3 is
// still inside; u = -3 finds point 1 but lies below -2, so it is past the pull-out end.
AxialLookup lookUp(std::span<const CurvePoint> points, double u, bool extend) {
  const std::size_t t = points.size();
  const std::size_t j = firstPointAtOrAbove(points, u);
  // A curve without a segment counts as passed on the bearing side whatever the sign of u; an
  // empty one gives force and limit 0, as back() needs a point.
  if (t < 2 || j == t) {
    const double endForce = t > 0 ? points.back().y : 0.0;
    return {AxialLookup::Place::BeyondBearing, extend ? endForce : 0.0,
            t > 0 ? points.back().x : 0.0};
  }
  if (u >= points.front().x) {
    return {AxialLookup::Place::Inside, interpolateSegment(points, j, u), 0.0};
  }
  return {AxialLookup::Place::BeyondPullOut, extend ? points.front().y : 0.0, points.front().x};
}

ResponseWarning axialWarning(const AxialInputs& inputs, const AxialLookup& lookup, double u,
                             AxialWording wording) {
  const AxialTexts& texts = textsOf(wording);
  const bool bearing = lookup.place == AxialLookup::Place::BeyondBearing;
  ResponseWarning warning;
  warning.kind = bearing ? FailureKind::Bearing : FailureKind::PullOut;
  if (bearing) {
    warning.message = inputs.extend ? texts.bearingMaximum : texts.bearingFailure;
  } else {
    warning.message = inputs.extend ? texts.pullOutMaximum : texts.pullOutFailure;
  }
  warning.group = inputs.group;
  warning.value = u;
  warning.limit = lookup.limit;
  warning.force = lookup.force;
  return warning;
}

// The load transfer replaces the head force and scales the node forces (not N).
void runTransfer(const AxialInputs& inputs, double u, std::span<double> nodeMovement,
                 std::span<double> nodeForce, const AxialTransfer& transfer,
                 AxialResponse& response) {
  // Calling an empty std::function would throw, and the head slot is read below. On this exit
  // response.force keeps the curve's value.
  if (!transfer || nodeForce.size() <= static_cast<std::size_t>(kHeadSlot)) {
    response.status = CompletionCode::InternalError;
    return;
  }
  AxialTransferResult result = transfer(inputs.group, u, nodeMovement, nodeForce);
  response.status = result.status;
  response.solverStatus = result.solverStatus;
  response.curveWarnings = std::move(result.warnings);
  response.tipWarning = std::move(result.tipWarning);
  // The head force is read before the loop below, which scales the head slot too; response.force
  // must stay unscaled.
  response.force = std::fabs(u) < kNegligibleDisplacement ? u : nodeForce[kHeadSlot];
  for (double& force : nodeForce) force *= inputs.axialLoadFactor;
}

}  // namespace

// Number 0 falls on the generated side but names no curve there: generated is set and points stays
// empty. The points are a view, so the tables must outlive the choice.
CurveChoice chooseCurve(int curveNumber, const std::vector<CurveTable>& userCurves,
                        const std::vector<CurveTable>& generatedCurves) {
  const bool generated = curveNumber < 1;
  const CurveTable* curve = generated ? curveNumbered(generatedCurves, -curveNumber)
                                      : curveNumbered(userCurves, curveNumber);
  CurveChoice choice;
  choice.generated = generated;
  if (curve != nullptr) choice.points = curve->points;
  return choice;
}

CurveChoice loadSettlementCurve(const ProblemStore& store, const PileRow& row) {
  return chooseCurve(row.loadSettlementCurve, store.userLoadSettlementCurves,
                     store.generatedLoadSettlementCurves);
}

// The scan starts at 1 so that a found index has a point before it, as interpolateSegment needs. A
// value below the whole curve also gives 1, so the caller must compare it with the first point
// itself.
std::size_t firstPointAtOrAbove(std::span<const CurvePoint> points, double value) {
  for (std::size_t j = 1; j < points.size(); ++j) {
    if (points[j].x >= value) return j;
  }
  return points.size();
}

double interpolateSegment(std::span<const CurvePoint> points, std::size_t j, double value) {
  const CurvePoint& lower = points[j - 1];
  const CurvePoint& upper = points[j];
  // A segment of zero width is met only at its own x: its upper point holds.
  if (upper.x == lower.x) return upper.y;
  return lower.y + (upper.y - lower.y) * (value - lower.x) / (upper.x - lower.x);
}

double slopeAtZero(std::span<const CurvePoint> points) {
  if (points.size() < 2) return 0.0;
  // The clamp turns "none found" into the last segment. For x of -1, 0 and 2 with y of -50, 0 and
  // 80 the index is 1 and the slope 50: a point exactly at 0 selects the segment below it.
  const std::size_t i = std::min(firstPointAtOrAbove(points, 0.0), points.size() - 1);
  return (points[i].y - points[i - 1].y) / (points[i].x - points[i - 1].x);
}

AxialInputs axialInputs(const ProblemStore& store, int group, bool warningSwitch,
                        bool axialVariation) {
  const PileRow& row = store.pileRows[static_cast<std::size_t>(group) - 1];
  AxialInputs inputs;
  inputs.group = group;
  inputs.curve = loadSettlementCurve(store, row);
  inputs.extend = store.control.extendInterpolation == 1;
  inputs.axialVariation = axialVariation;
  inputs.warningSwitch = warningSwitch;
  inputs.axialLoadFactor = row.axialLoadFactor;
  return inputs;
}

// Linear interpolation in a load-settlement curve, with the curve's end forces (or zero)
// beyond its ends.
AxialResponse axialResponse(const AxialInputs& inputs, double u, std::span<double> nodeMovement,
                            std::span<double> nodeForce, const AxialTransfer& transfer,
                            AxialWording wording) {
  std::ranges::fill(nodeMovement, 0.0);
  std::ranges::fill(nodeForce, 0.0);
  AxialResponse response;
  // Zero displacement gives zero force and no warning without consulting the curve, even an empty
  // one.
  if (u == 0.0) return response;

  const AxialLookup lookup = lookUp(inputs.curve.points, u, inputs.extend);
  response.force = lookup.force;
  if (lookup.place != AxialLookup::Place::Inside) {
    if (inputs.warningSwitch) response.warning = axialWarning(inputs, lookup, u, wording);
    // Past an end without extension the pile has failed: no load transfer to run.
    if (!inputs.extend) return response;
  }
  // With extend set, a displacement past an end gets here too: the transfer then replaces
  // response.force, while the warning keeps the curve's end force.
  if (inputs.axialVariation && inputs.curve.generated) {
    runTransfer(inputs, u, nodeMovement, nodeForce, transfer, response);
  }
  return response;
}

}  // namespace pilecap
