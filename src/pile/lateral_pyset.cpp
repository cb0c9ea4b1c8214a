/*
 * Turns a pile's assigned p-y curve set into spring values at its nodes: the reaction on an
 * embedded cap comes first, then one walk down the pile brackets each node between two curves and
 * evaluates them at the deflection relative to the soil. Each bracket found tells the next search
 * where to start.
 */
#include "pile/lateral_pyset.h"

#include <cmath>

#include "soil/py_multipliers.h"
#include "soil/user_py_curves.h"

namespace pilecap {
namespace {

// The cap's own level for the set lies just above the head.
constexpr double kCapLevelFactor = 0.99;

double movementOf(const PySetInputs& in, int node) {
  if (in.movementY.empty()) return 0.0;
  const double sy = in.movementY[node];
  const double sz = in.movementZ[node];
  return std::sqrt(sy * sy + sz * sz);
}

void capPass(const PySetInputs& in, PilePyState& state) {
  if (in.capOption != CapOption::Embedded) return;
  const UserPyCurves bracket = USERPY(in.curves, kCapLevelFactor * in.row.headX);
  state.capReaction = !bracket.solverStatus.ok() ? 0.0 : userPyCapReaction(bracket, in.y[0]);
}

}  // namespace

SolverStatus PYSETE(const PySetInputs& in, PilePyState& state, const PyWalkOutputs& out) {
  capPass(in, state);
  state.groundDepth = in.row.headX + in.row.groundOffset - in.geometry.x[0];
  const bool withMovement = !in.movementY.empty();
  std::size_t start = 0;
  for (int i = 0; i <= in.geometry.increments; ++i) {
    // The set is entered by the distance along the pile, not by the vertical coordinate.
    const double depth = in.geometry.position[i];
    const double sm = movementOf(in, i);
    const UserPyCurves bracket = depth < 0.0 ? UserPyCurves{} : USERPY(in.curves, depth, start);
    if (!bracket.solverStatus.ok()) return bracket.solverStatus;
    start = bracket.next;
    // Cleared before the test for soil, so a node above the first curve does not keep the spring
    // of an earlier evaluation.
    out.es[i] = 0.0;
    out.p[i] = 0.0;
    if (withMovement) out.esSm[i] = 0.0;
    if (bracket.lower == nullptr) continue;
    PyFactors factors = in.multipliers;
    factors.pf = factors.yf = 1.0;
    if (in.depthFactors != nullptr) {
      const DepthFactors d = PYMULT(*in.depthFactors, depth);
      factors.pf = d.pf;
      factors.yf = d.yf;
    }
    const PyResponse response = evaluateUserPy(bracket, std::fabs(in.y[i] - sm), factors);
    out.es[i] = response.modulus;
    // The reaction opposes the movement relative to the soil: y = 0.02 against s = 0.005 is
    // evaluated at 0.015 and stored negative.
    out.p[i] = in.y[i] > sm ? -response.reaction : response.reaction;
    if (withMovement) out.esSm[i] = response.modulus * sm;
  }
  return {};
}

}  // namespace pilecap
