// TORSN3: the torque one pile carries for a prescribed twist of its head, interpolated in its
// torque-rotation curve (space analysis only). TRSLOP: the curve's slope at zero twist. Pure
// over their inputs, so the per-pile loops may call them for different piles at once: a
// warning comes back as a block for the caller to write (pile/axial_warnings.h).
#pragma once

#include <optional>
#include <span>

#include "input/problem_store.h"
#include "pile/axial_response.h"
#include "pile/axial_warnings.h"

namespace pilecap {

CurveChoice torqueRotationCurve(const ProblemStore& store, const PileRow& row);

struct TorsionInputs {
  int group = 0;  // pile row, from 1
  CurveChoice curve;
  bool extend = false;         // beyond the curve ends the torque stays at the end value
  bool warningSwitch = false;  // warnings are returned and counted only while set
};

// The pile row's curve and the extend option from the store.
TorsionInputs torsionInputs(const ProblemStore& store, int group, bool warningSwitch);

struct TorsionResponse {
  double torque = 0.0;                     // not scaled by any factor
  std::optional<ResponseWarning> warning;  // at most one per call, counted once
};

// A zero twist is interpolated like any other: the torque is 0 only on a curve through the
// origin.
TorsionResponse TORSN3(const TorsionInputs& inputs, double twist);

// Slope of the torque-rotation curve at zero twist, for the stiffness-estimation pass.
inline double TRSLOP(std::span<const CurvePoint> curve) { return slopeAtZero(curve); }

}  // namespace pilecap
