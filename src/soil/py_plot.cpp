/*
 * Writes the lateral springs of one pile row to the curve data file, node by node from head to
 * tip. PYPLOT sets the pile up, settles the equivalent depths, then evaluates each element once at
 * its mid-depth and carries that curve on to the next node. A node thus sums half of the element
 * above and half of the element below. Plot holds what the curve helpers share and collects their
 * warnings and the status that stops the run.
 */
#include "soil/py_plot.h"

#include <span>

#include "soil/py_pile_inputs.h"
#include "soil/py_print_requests.h"
#include "soil/user_py_curves.h"

namespace pilecap {

namespace {

// Flag of a node's spring record.
constexpr int kNoSpring = 0;
constexpr int kSpring = 1;
constexpr int kPyCurvesRecord = 1;

// Interpolates linearly and holds the end forces outside the curve. For points (0, 0), (1, 10),
// (2, 14), a deflection of 1.5 gives 10 + 0.5 * 4 / 1 = 12, and 3 gives 14. Deflections must be in
// ascending order.
double forceAt(const std::vector<SpringPoint>& curve, double deflection) {
  if (curve.empty()) return 0.0;
  if (deflection <= curve.front().deflection) return curve.front().force;
  for (std::size_t k = 1; k < curve.size(); ++k) {
    const SpringPoint& a = curve[k - 1];
    const SpringPoint& b = curve[k];
    if (deflection > b.deflection) continue;
    const double span = b.deflection - a.deflection;
    if (span <= 0.0) return b.force;
    return a.force + (deflection - a.deflection) * (b.force - a.force) / span;
  }
  return curve.back().force;
}

// The references and the span borrow from PYPLOT's locals and the store, so a Plot must not
// outlive that call.
struct Plot {
  const ProblemStore& store;
  const PyPileSetup& setup;
  const PyWalkInputs& inputs;
  const PilePyState& state;
  std::span<const double> deflections;  // the plot control's list; empty for the defaults
  std::vector<double> tops;
  std::vector<double> bottoms;
  PyPlotResult result;
};

// Returns an empty curve when there is no user set or USERPY finds no usable bracket; the node
// then has no share from this element.
std::vector<SpringPoint> userElementCurve(const Plot& plot, double x, double halfLength) {
  const std::span<const PyCurve> curves = plot.setup.userCurves;
  std::vector<SpringPoint> curve;
  if (curves.empty()) return curve;
  const UserPyCurves bracket = USERPY(curves, x);
  if (bracket.lower == nullptr || !bracket.solverStatus.ok()) return curve;
  std::vector<double> list(plot.deflections.begin(), plot.deflections.end());
  // Without requested deflections, the lower curve's own points are used: zero first, then the
  // positive ones, so a point at zero is not listed twice.
  if (list.empty()) {
    list.push_back(0.0);
    for (const CurvePoint& point : bracket.lower->points) {
      if (point.x > 0.0) list.push_back(point.x);
    }
  }
  const PyFactors& f = plot.inputs.multipliers;
  for (const double y : list) {
    // The curve is read at the unscaled y and the multipliers go on afterwards. With ym = 2, pm =
    // 0.5, a half length of 3 and p(1) = 40, the point is (2, 60).
    curve.push_back({y * f.ym, f.pm * bracket.p(y) * halfLength});
  }
  return curve;
}

std::vector<SpringPoint> elementCurve(Plot& plot, double x, double halfLength) {
  const PileRow& row = plot.inputs.row;
  if (usesAssignedPyCurveSet(plot.store, row)) return userElementCurve(plot, x, halfLength);
  // Layers are numbered from 1 here, with 0 for a depth that belongs to none; the lookups below
  // subtract 1.
  const int layer = pyRequestLayer(plot.tops, plot.bottoms, x);
  if (layer == 0) return {};
  if (plot.store.soilLayers[static_cast<std::size_t>(layer) - 1].soilType ==
      soil_type::kUserCurves) {
    return userElementCurve(plot, x, halfLength);
  }
  PyPrintPlace place;
  place.layer = layer - 1;
  place.x = x;
  place.deflections = plot.deflections;
  const PyPrintedCurve printed = printPyCurve(plot.inputs, plot.state, place);
  if (printed.warning) plot.result.warnings.push_back(*printed.warning);
  // The empty curve returned here looks like "no spring", so the caller has to test result.status
  // to tell the two apart.
  if (endsRun(printed.status)) {
    plot.result.status = printed.status;
    return {};
  }
  std::vector<SpringPoint> curve;
  curve.reserve(printed.points.size());
  for (const PyPrintPoint& point : printed.points) {
    curve.push_back({point.y, point.p * halfLength});
  }
  return curve;
}

}  // namespace

// The deflections of `above` that are missing from `below` do not appear in the sum.
std::vector<SpringPoint> nodeSpring(const std::vector<SpringPoint>& above,
                                    const std::vector<SpringPoint>& below) {
  if (below.empty()) return above;
  std::vector<SpringPoint> spring = below;
  if (above.empty()) return spring;
  for (SpringPoint& point : spring) point.force += forceAt(above, point.deflection);
  return spring;
}

PyPlotResult PYPLOT(CurveDataWriter& writer, const ProblemStore& store, int row,
                    const PyFactors& multipliers, const PyLoading& loading) {
  const PyPileSetup setup = makePyPileSetup(store, row);
  const PileGeometry& geometry = setup.geometry;
  const int n = geometry.increments;
  // Leaves before the first record, so a pile that cannot be evaluated adds nothing to the file.
  if (endsRun(setup.geometry.status) || n < 1) return {setup.geometry.status, {}};
  writer.integers(row, n + 1, kPyCurvesRecord);
  const PyWalkInputs inputs = pyWalkInputs(store, setup, loading, multipliers, {});
  // Settled once for the whole pile, before the element curves that read this state.
  const PilePyState state = settlePyEquivalentDepths(inputs);
  const CurveOutputRequest& request = store.curveOutput;
  Plot plot{store, setup, inputs, state, {}, {}, {}, {}};
  if (request.flagA == 1) plot.deflections = request.listA;
  for (std::size_t r = 0; r + 1 < store.soilProfile.rows.size(); r += 2) {
    plot.tops.push_back(store.soilProfile.rows[r].x);
    plot.bottoms.push_back(store.soilProfile.rows[r + 1].x);
  }
  const PileRow& pile = inputs.row;
  const double groundX = pile.headX + pile.groundOffset;
  // Forces use the length along the pile, while the sampling depth below uses the vertical step;
  // the two differ on a battered pile with depth adjustment.
  const double halfLength = 0.5 * geometry.increment;
  std::vector<SpringPoint> above;
  for (int i = 0; i <= n; ++i) {
    const double x = geometry.x[static_cast<std::size_t>(i)];
    writer.node(i + 1, x);
    std::vector<SpringPoint> below =
        i < n ? elementCurve(plot, x + 0.5 * geometry.verticalStep, halfLength)
              : std::vector<SpringPoint>{};
    if (endsRun(plot.result.status)) return plot.result;
    const std::vector<SpringPoint> spring = nodeSpring(above, below);
    // A node above the ground line gets an empty record, yet its element was still evaluated
    // because the next node needs it as `above`.
    if (x - groundX < kPyGroundTolerance || spring.empty()) {
      writer.integers(kNoSpring, 0, 0);
    } else {
      const std::vector<SpringPoint> curve = mirroredCurve(spring);
      // Counted after mirroring, so that the number matches the point records that follow.
      writer.integers(kSpring, static_cast<int>(curve.size()), 0);
      for (std::size_t k = 0; k < curve.size(); ++k) {
        writer.point(static_cast<int>(k) + 1, curve[k].deflection, curve[k].force);
      }
    }
    // Must come after nodeSpring has read the old `above`.
    above = std::move(below);
  }
  return plot.result;
}

}  // namespace pilecap
