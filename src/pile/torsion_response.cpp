#include "pile/torsion_response.h"

#include <string_view>

namespace pilecap {

namespace {

constexpr std::string_view kFailureText = "APPARENT FAILURE IN TORSION     ";
constexpr std::string_view kMaximumText = "MAXIMUM MOMENT REACHED IN TORSION ";

// A twist past either end: the end torque with extension, else none.
TorsionResponse beyondEnd(const TorsionInputs& inputs, double twist, double limit,
                          double endTorque) {
  TorsionResponse response;
  response.torque = inputs.extend ? endTorque : 0.0;
  if (inputs.warningSwitch) {
    ResponseWarning warning;
    warning.kind = FailureKind::Torsion;
    warning.message = inputs.extend ? kMaximumText : kFailureText;
    warning.group = inputs.group;
    warning.value = twist;
    warning.limit = limit;
    warning.force = response.torque;
    response.warning = warning;
  }
  return response;
}

}  // namespace

CurveChoice torqueRotationCurve(const ProblemStore& store, const PileRow& row) {
  return chooseCurve(row.torqueRotationCurve, store.userTorqueRotationCurves,
                     store.generatedTorqueRotationCurves);
}

TorsionInputs torsionInputs(const ProblemStore& store, int group, bool warningSwitch) {
  const PileRow& row = store.pileRows[static_cast<std::size_t>(group) - 1];
  TorsionInputs inputs;
  inputs.group = group;
  inputs.curve = torqueRotationCurve(store, row);
  inputs.extend = store.control.extendInterpolation == 1;
  inputs.warningSwitch = warningSwitch;
  return inputs;
}

// Linear interpolation in a torque-rotation curve, with the curve's end torques (or zero)
// beyond its ends.
TorsionResponse TORSN3(const TorsionInputs& inputs, double twist) {
  const std::span<const CurvePoint> points = inputs.curve.points;
  const std::size_t t = points.size();
  const std::size_t j = firstPointAtOrAbove(points, twist);
  if (t < 2) {
    // No segment: every twist counts as past the upper end, with no limit to show.
    return beyondEnd(inputs, twist, 0.0, t > 0 ? points.back().y : 0.0);
  }
  if (j == t) return beyondEnd(inputs, twist, points.back().x, points.back().y);
  if (twist >= points.front().x) return {interpolateSegment(points, j, twist), std::nullopt};
  return beyondEnd(inputs, twist, points.front().x, points.front().y);
}

}  // namespace pilecap
