// AXIAL3 and AXIAL2: the axial force of one pile for a prescribed axial head displacement,
// interpolated in its load-settlement curve; optionally the force and movement at every node
// from the axial load-transfer analysis. LSSLOP: the curve's slope at zero displacement.
// Pure over their inputs, so the per-pile loops may call them for different piles at once:
// a warning comes back as a block for the caller to write (pile/axial_warnings.h).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/solver_status.h"
#include "input/curve_table.h"
#include "input/problem_store.h"
#include "pile/axial_warnings.h"
#include "soil/soil_warning.h"

namespace pilecap {

// The curve a pile row uses, by its curve number: above 0 the user curve of that number,
// otherwise the generated curve whose number is stored negated. A number naming no curve
// gives an empty curve, which every response treats as a curve with no usable segment.
struct CurveChoice {
  std::span<const CurvePoint> points;  // x ascending
  bool generated = false;
};

CurveChoice chooseCurve(int curveNumber, const std::vector<CurveTable>& userCurves,
                        const std::vector<CurveTable>& generatedCurves);
CurveChoice loadSettlementCurve(const ProblemStore& store, const PileRow& row);

// Point lookups shared by the axial and torsional responses (0-based indices).
// The first point from the second on whose x is at least `value`; size() when none.
std::size_t firstPointAtOrAbove(std::span<const CurvePoint> points, double value);
// Linear interpolation on the segment that ends at point `j` (j >= 1).
double interpolateSegment(std::span<const CurvePoint> points, std::size_t j, double value);
// Slope of the segment ending at the first point from the second on with x >= 0 (the last
// segment when none); 0 for a curve of fewer than two points.
double slopeAtZero(std::span<const CurvePoint> points);

// Warning texts of the two cap solutions.
enum class AxialWording { Space, Plane };

// Everything the response reads besides the head displacement.
struct AxialInputs {
  int group = 0;  // pile row, from 1
  CurveChoice curve;
  bool extend = false;          // beyond the curve ends the force stays at the end value
  bool axialVariation = false;  // node forces from the load transfer, generated curves only
  bool warningSwitch = false;   // warnings are returned and counted only while set
  double axialLoadFactor = 0.0;
};

// The pile row's inputs from the store: its curve and the extend option; `axialVariation` is
// the option of the case or combination in progress.
AxialInputs axialInputs(const ProblemStore& store, int group, bool warningSwitch,
                        bool axialVariation);

// What the axial load-transfer analysis of a generated curve gives back besides the node
// arrays it fills (107 entries, head in the fourth).
struct AxialTransferResult {
  // Lookup or tip code of the curve construction: it ends the run.
  CompletionCode status = CompletionCode::Completed;
  SolverStatus solverStatus{};          // transferNotConverged, or ok
  std::vector<SoilWarning> warnings;    // lookup warnings of the curve construction
  std::vector<std::string> tipWarning;  // the tip status's block: results, then runtime file
};

// Runs the load transfer of pile row `group` (from 1) for head displacement u into (node
// movement, node force). Called from the parallel per-pile loops: it must only read what it
// shares.
using AxialTransfer =
    std::function<AxialTransferResult(int group, double u, std::span<double>, std::span<double>)>;

struct AxialResponse {
  double force = 0.0;  // N, compression positive; not scaled by the axial-load factor
  // The load transfer's code, passed on unchanged.
  CompletionCode status = CompletionCode::Completed;
  SolverStatus solverStatus{};
  std::vector<SoilWarning> curveWarnings;  // the load transfer's, passed on unchanged
  std::vector<std::string> tipWarning;     // the load transfer's, passed on unchanged
  std::optional<ResponseWarning> warning;  // at most one per call, counted once
};

// The node arrays are the caller's, 107 entries each; they are cleared first and written only
// by the variation path. The transfer is called only on that path; an empty one there, or
// node arrays without a head slot, give the internal-error status.
AxialResponse axialResponse(const AxialInputs& inputs, double u, std::span<double> nodeMovement,
                            std::span<double> nodeForce, const AxialTransfer& transfer,
                            AxialWording wording);

inline AxialResponse AXIAL3(const AxialInputs& inputs, double u, std::span<double> nodeMovement,
                            std::span<double> nodeForce, const AxialTransfer& transfer) {
  return axialResponse(inputs, u, nodeMovement, nodeForce, transfer, AxialWording::Space);
}

inline AxialResponse AXIAL2(const AxialInputs& inputs, double u, std::span<double> nodeMovement,
                            std::span<double> nodeForce, const AxialTransfer& transfer) {
  return axialResponse(inputs, u, nodeMovement, nodeForce, transfer, AxialWording::Plane);
}

// Slope of the load-settlement curve at zero displacement, for the stiffness-estimation pass.
inline double LSSLOP(std::span<const CurvePoint> curve) { return slopeAtZero(curve); }

}  // namespace pilecap
