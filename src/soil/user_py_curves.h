// P-y curves of a soil layer given by the user (soil type 5): the nodes of such a layer
// interpolate the pile group's p-y curve set in depth. No soil parameter is looked up, and
// the curves do not depend on an equivalent depth.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/solver_status.h"
#include "input/store_curves.h"
#include "soil/py_curve.h"
#include "soil/py_factors.h"

namespace pilecap {

// The message of a node below the deepest curve of its set (after two empty lines, into the
// results file and the runtime file).
inline constexpr std::string_view kUserPyTooShortText =
    "  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE";
inline constexpr std::string_view kUserPyGroupText = ", PILE GROUP = ";

// The curves of a pile group's p-y curve entry: set number |entry| (numbered from 1), none
// for 0 or a number beyond the sets.
std::span<const PyCurve> userPyCurveSet(const std::vector<PyCurveSet>& sets, int entry);

// p on one curve at deflection d > 0: linear between its points as given, from the origin
// up to its first point, the last point's p beyond its last point; 0 without points.
double userPyCurveReaction(const CurveTable& curve, double deflection);

// The curves that bracket a node: the first curve at or below it and the one before.
struct UserPyCurves {
  const CurveTable* upper = nullptr;  // none at a curve's own depth
  const CurveTable* lower = nullptr;  // none above the set's first curve: no soil there
  double weight = 1.0;                // of the lower curve, linear in depth
  double pu = 0.0;                    // the last points' p, interpolated in depth
  std::size_t next = 0;               // where the search for the next node starts
  SolverStatus solverStatus{};        // pyCurveSetTooShort below the deepest curve

  // p of the lower curve at max(y, kTinyDeflection): the reaction the node stores.
  double p(double y) const;
  // The curves' secants at kTinyDeflection, interpolated in depth.
  double e0() const;
};

// The bracket of X coordinate x, searching deeper from curve index `start` (the previous
// node's `next`; 0 for a new walk or the cap pass).
UserPyCurves USERPY(std::span<const PyCurve> curves, double x, std::size_t start = 0);

// Modulus: each curve's Pm p(d) / (Ym d) times pf / yf, interpolated in depth, with
// d = max(deflection, kTinyDeflection). Reaction: Pm p(d) of the lower curve, without pf.
PyResponse evaluateUserPy(const UserPyCurves& curves, double deflection, const PyFactors& factors);

// Reaction at the pile cap for its passive resistance: both curves' p at the head's
// deflection interpolated in depth, without multipliers. The bracket is taken at the
// head's own X coordinate.
double userPyCapReaction(const UserPyCurves& curves, double headDeflection);

// The node's element length times pu.
double userPyPuSumTerm(const UserPyCurves& curves, double elementLength);

}  // namespace pilecap
