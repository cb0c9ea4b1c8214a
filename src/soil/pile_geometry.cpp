/*
 * Lays out the nodes of one pile from head to tip and finds which of them fall in each soil layer.
 * The node coordinates come first, because both the layer map and the check against the deepest
 * layer read them. A pile with its own curve set stops after the nodes and gets neither. Results,
 * status and message lines all travel in the returned PileGeometry.
 */
#include "soil/pile_geometry.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "format/line_helpers.h"

namespace pilecap {
namespace {

constexpr int kLengthWidth = 10;
constexpr int kLengthDecimals = 2;

// Integer division drops an unpaired last row, so layerBottom stays within the rows.
int layerCount(const SoilProfile& profile) { return static_cast<int>(profile.rows.size() / 2); }
double layerTop(const SoilProfile& profile, int layer) { return profile.rows[2 * layer].x; }
double layerBottom(const SoilProfile& profile, int layer) { return profile.rows[2 * layer + 1].x; }

// Gives n + 1 nodes for n increments. With length 10, n = 5 and a batter cosine of 0.8, the
// increment is 2 and the vertical step 1.6, so the tip has position headX + 10 but x = headX + 8.
void fillNodes(PileGeometry& geometry, const PileRow& row, const PileProperty& property,
               bool adjustBatterDepth) {
  geometry.increments = property.increments;
  geometry.increment = property.length / property.increments;
  geometry.verticalStep =
      adjustBatterDepth ? geometry.increment * std::cos(row.batterAngle) : geometry.increment;
  for (int i = 0; i <= property.increments; ++i) {
    geometry.position.push_back(row.headX + i * geometry.increment);
    geometry.x.push_back(row.headX + i * geometry.verticalStep);
  }
}

// First node at or below `top`, or kNone.
int firstNodeBelow(const std::vector<double>& x, double top) {
  // Relies on x growing with the index: the first hit is then the shallowest node.
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] >= top - kNodeDepthTolerance) return static_cast<int>(i);
  }
  return LayerNodeRange::kNone;
}

std::vector<LayerNodeRange> mapLayers(const std::vector<double>& x, const SoilProfile& profile) {
  const int count = layerCount(profile);
  std::vector<LayerNodeRange> ranges(count);
  const int tip = static_cast<int>(x.size()) - 1;
  for (int layer = 0; layer < count; ++layer)
    ranges[layer].first = firstNodeBelow(x, layerTop(profile, layer));
  // Needs a second pass, because a layer's last node depends on the first node of the layer below.
  for (int layer = 0; layer < count; ++layer) {
    if (!ranges[layer].reached()) continue;
    const bool nextReached = layer + 1 < count && ranges[layer + 1].reached();
    // With nodes at 0, 1, 2, 3 and tops at 0, 2.2 and 2.4, the last two layers both start at node
    // 3; the middle one gets last = 2 and so holds no node.
    ranges[layer].last = nextReached ? ranges[layer + 1].first - 1 : tip;
  }
  return ranges;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::vector<std::string> belowProfileMessage(double length, const UnitSystem& units,
                                             const UnitLabels& labels) {
  LineBuilder line;
  PUTTEXT(line, "THE PILE LENGTH,");
  PUTBLANKS(line, 1);
  PUTFIXED(line, kLengthWidth, kLengthDecimals, REPLEN(units, length));
  PUTTEXT(line, "(");
  PUTTEXT(line, withoutLeadingBlanks(labels.reportLength));
  PUTTEXT(line, "), EXTENDS BELOW THE");
  return {"**** FATAL ERROR ****", line.take(), "BOTTOM OF THE DEEPEST LAYER."};
}

}  // namespace

PileGeometry PILGEO(const PileRow& row, const PileProperty& property, const SoilProfile& profile,
                    const PileGeometryOptions& options, const UnitSystem& units,
                    const UnitLabels& labels) {
  PileGeometry geometry;
  fillNodes(geometry, row, property, options.adjustBatterDepth);
  if (options.assignedCurveSet) return geometry;
  geometry.layers = mapLayers(geometry.x, profile);
  const int count = layerCount(profile);
  const bool belowProfile =
      count == 0 || geometry.x.back() > layerBottom(profile, count - 1) + kNodeDepthTolerance;
  if (belowProfile) {
    geometry.status = options.belowProfileStatus;
    geometry.message = belowProfileMessage(property.length, units, labels);
  }
  return geometry;
}

}  // namespace pilecap
