// Node geometry of one pile: where its nodes lie and which of them each soil layer holds.
#pragma once

#include <string>
#include <vector>

#include "engine/run_status.h"
#include "input/store_derived.h"
#include "input/store_piles.h"
#include "input/store_soil.h"
#include "input/units.h"

namespace pilecap {

// The nodes of one layer, numbered 0 (head) ... n (tip). A layer the pile does not reach has
// no first node; a layer between two nodes has first > last and evaluates nothing.
struct LayerNodeRange {
  static constexpr int kNone = -1;
  int first = kNone;
  int last = kNone;

  bool reached() const { return first != kNone; }
};

struct PileGeometry {
  int increments = 0;                  // n
  double increment = 0.0;              // h = L / n, along the pile
  double verticalStep = 0.0;           // X step between nodes
  std::vector<double> position;        // a_i: along the pile from the head's X, i = 0 ... n
  std::vector<double> x;               // X_i, vertical, positive downward
  std::vector<LayerNodeRange> layers;  // per soil layer; empty for an assigned p-y curve set
  CompletionCode status = CompletionCode::Completed;  // or the below-the-profile code of the caller
  std::vector<std::string> message;    // the fatal-error lines that go with that status
};

struct PileGeometryOptions {
  bool adjustBatterDepth = false;  // X steps by h cos(batter angle)
  bool assignedCurveSet = false;   // the pile takes a user p-y curve set: no layer map
  CompletionCode belowProfileStatus = CompletionCode::PileBelowProfile;
};

// Nodes of `row` with `property`, mapped to the layers of `profile` (two rows per layer). A node
// deeper than the bottom of the deepest layer by more than kNodeDepthTolerance gives the status
// with its message lines (without the leading blank of a message record; REPLEN and the report
// length label of `labels` print the pile length). Pure: nothing is written.
PileGeometry PILGEO(const PileRow& row, const PileProperty& property, const SoilProfile& profile,
                    const PileGeometryOptions& options, const UnitSystem& units,
                    const UnitLabels& labels);

// Node coordinates and layer boundaries given with a few digits meet with rounding errors; a
// node this close to a boundary counts as on it.
inline constexpr double kNodeDepthTolerance = 1.0e-6;

}  // namespace pilecap
