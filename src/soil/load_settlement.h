// LSCURV: one pass of the generated load-settlement curve of a pile: the head force and
// movement for nine assumed tip movements, by the march from the tip over the pile's t-z
// and q-w curves, with its listings in the load-settlement file and the t-z file. Runs on
// the caller's thread at the end of input.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/store_derived.h"
#include "format/report_stream.h"
#include "soil/axial_march.h"
#include "soil/curve_data.h"
#include "soil/tz_curves.h"

namespace pilecap {

inline constexpr std::size_t kTipMovements = 9;
inline constexpr int kPullOutPass = 1;
inline constexpr int kBearingPass = 2;

// The assumed tip movements: 1e-4 ... 1.0 in and max(0.05 D, 2 in), in metres in SI.
std::array<double, kTipMovements> tipMovements(const UnitSystem& units, double diameter);

// The listing files of a generation and the run's labels.
struct GenerationFiles {
  ReportStream& loadSettlement;
  ReportStream& tz;
  const UnitLabels& labels;
};

// One pass: points as computed, positive in both passes.
struct GenerationPass {
  std::array<LoadTransferPoint, kTipMovements> points{};
  CurveOutcome outcome;  // a status ends the pass before anything is written
  bool iterationLimit = false;
  // Lines for the results file and then the runtime file; the pass went on.
  std::vector<std::string> notices;
};

// Pass 1 pull-out (tip area 1e-4), pass 2 bearing, of the pile with property `property`.
GenerationPass LSCURV(const AxialPile& pile, int property, int pass, GenerationFiles files);

// The 19 points of a generated curve: the pull-out pass reversed and negated, the origin,
// then the bearing pass; head movement ascending.
std::vector<LoadTransferPoint> generatedCurve(const GenerationPass& pullOut,
                                              const GenerationPass& bearing);

// Listing of the side curves of a generation: the t-z curves, or the torsional curves
// with t and z scaled by the radius.
struct SideCurveListing {
  std::string_view title;         // "T-Z CURVES, PILE PROPERTY:"
  std::string_view forceName;     // "T Value"
  std::string_view movementName;  // "Z Value" or "q Value"
  std::string lengthLabel;
  std::string forceLabel;
  std::string movementLabel;
  double forceScale = 1.0;
  double movementScale = 1.0;  // z divided by this
};
void writeSideCurves(ReportStream& out, const SideCurveListing& listing, int property,
                     const TzCurveSet& set);

// One node of an axial or torsional spring-curve block of the curve data file: its 19 points
// (index k + 1 for entry k), none above the ground line.
struct SpringCurveNode {
  int node = 0;  // from the head, 1 ... n + 1
  double x = 0.0;
  std::vector<SpringPoint> points;
};

// A block: the header record (pile group, nodes, curve kind) and its nodes.
struct SpringCurveBlock {
  int group = 0;
  int kind = 0;
  std::vector<SpringCurveNode> nodes;
};

inline constexpr int kAxialCurveKind = 2;
inline constexpr int kTorsionalCurveKind = 3;

// LSPLOT: writes the axial spring curves of pile group `group` at its nodes, from the t-z and
// q-w curves of the curve data file, whatever load-settlement curve the group uses. A lookup
// or tip status returns before any record is written. Caller's thread.
CurveOutcome LSPLOT(CurveDataWriter& writer, const AxialPile& pile, int group);

// The 19 points of a node from its 10 bearing points: (-m, -F) for k = 10 down to 2 with
// `pullOutForce`, then (m, F).
std::vector<SpringPoint> nodeCurvePoints(const std::array<double, kTzPoints>& movement,
                                         const std::array<double, kTzPoints>& bearingForce,
                                         const std::array<double, kTzPoints>& pullOutForce);

// The spring-curve block of a pile: per node from the head, the side force of its two
// half-elements (each reading the curves at its element's mid-point) at the movements of
// the half-element curve whose last movement is the smaller, plus the tip force at the tip
// node when a tip curve is given. Movements are read from the curves scaled by
// movementScale, forces are t x resistanceScale x h / 2.
SpringCurveBlock springCurveBlock(const TzCurveSet& set, const MarchGeometry& geometry,
                                  double groundX, double resistanceScale, double movementScale,
                                  const QwCurve* tip, int group, int kind);

// The block's records: the header, then per node its record, its flag record (below the
// ground line, number of points, 0) and its points.
void writeSpringCurveBlock(CurveDataWriter& writer, const SpringCurveBlock& block);

}  // namespace pilecap
