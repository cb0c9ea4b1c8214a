// AXLTRN: the axial load transfer along one pile for a head displacement, by finding the
// tip movement whose march from the tip gives that head movement. Runs inside the parallel
// per-pile loops: everything is private to the call and the flag is returned.
#pragma once

#include <array>
#include <span>

#include "engine/solver_status.h"
#include "input/store_capacity.h"
#include "input/store_derived.h"
#include "soil/axial_march.h"
#include "soil/tz_curves.h"

namespace pilecap {

inline constexpr int kLoadTransferEvaluations = 26;  // the first and 25 repetitions

// Node arrays in the along-pile slot layout: slot 4 (index 3) the head, slot 4 + i the node
// i elements below it; other slots stay 0.
using AlongPileArray = std::array<double, capacity::kAlongPileSlots>;

struct LoadTransferResult {
  AlongPileArray movement{};
  AlongPileArray force{};
  SolverStatus solverStatus{};  // transferNotConverged, or ok
  int evaluations = 0;
  bool beyondCurve = false;     // u outside the generated curve: one evaluation at its end
  bool iterationLimit = false;  // a march's mid-point iteration stopped at its bound
  double tipMovement = 0.0;     // signed, of the last evaluation
};

// `curve` is the 19-point generated curve the pile uses, with its tip columns; `tz` and
// `qw` are the pile's curves for the sign of u (TZCURV, QWCURV).
LoadTransferResult AXLTRN(const AxialPile& pile, std::span<const LoadTransferPoint> curve, double u,
                          const TzCurveSet& tz, const QwCurve& qw);

}  // namespace pilecap
