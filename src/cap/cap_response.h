// What the rigid cap solution needs from the piles: the force they exert on the cap at a cap
// displacement, its derivative, and the two passes that store and print results. The
// per-pile loops implement it; tests give linear stand-ins.
#pragma once

#include <optional>
#include <vector>

#include "engine/dof_vector.h"
#include "engine/run_context.h"
#include "engine/solver_status.h"
#include "pile/axial_warnings.h"

namespace pilecap {

// Vectors have the six components at the origin: X (vertical, downward), Y, Z, then
// rotations or moments about X, Y and Z.

// The cap state at which the piles are evaluated, with what sets the difference steps of
// the stiffness and the load-dependent inputs of the pile analyses.
struct CapState {
  DofVector<6> displacement{};
  // Load factor of the state: soil movements are this times the input profile.
  double loadLevel = 0.0;
  int iteration = 0;           // global iteration within the load step, from 1
  DofVector<6> lastCorrection{};  // latest Newton correction; zero in a step's first iteration
  bool fixedStep = false;      // soil movement or a point of definition: fixed difference steps
  bool pureTorque = false;     // the load is a torque about X only (group reduction factors)
};

struct CapForces {
  DofVector<6> force{};  // sum over the piles of the force each exerts on the cap, at the origin
  SolverStatus solverStatus{};  // combined over the piles
  FailureCounts failures;  // axial and torsional failures of this evaluation
  // The warning blocks of this evaluation, in pile order (axial before torsion).
  std::vector<ResponseWarning> warnings;
  // With nonFinite in solverStatus: the first pile and quantity that was not finite.
  std::optional<NonFiniteValue> nonFinite;
};

struct CapStiffness {
  // stiffness[i][j]: the derivative of component i of CapForces::force by displacement j.
  DofMatrix<6> stiffness{};
  SolverStatus solverStatus{};  // combined over every perturbed evaluation
  // As in CapForces.
  std::optional<NonFiniteValue> nonFinite;
};

// What the cap solution prints of a converged state: applied load and displacement at the
// origin, and the iterations taken.
struct CapResultState {
  DofVector<6> appliedLoad{};  // load factor times the load at the origin
  DofVector<6> displacement{};
  double loadLevel = 0.0;
  int stepIterations = 0;   // global iterations of the last converged load step
  int totalIterations = 0;  // global iterations of the whole case, rejected ones included
};

// Conditions that end the run (a pile below the soil profile, a criterion code) are raised
// in `context.status` by the implementation; the cap solution returns as soon as it sees one.
class CapResponse {
 public:
  virtual ~CapResponse() = default;

  // Force evaluation (run mode 0). Also where the cap's passive resistance and the group
  // reduction factors enter when requested.
  virtual CapForces forces(RunContext& context, const CapState& state) = 0;
  // Tangent stiffness by central differences of the force evaluation.
  virtual CapStiffness stiffness(RunContext& context, const CapState& state) = 0;
  // The cap tables of the converged state (Table L), written before the outcome line.
  virtual void reportCap(RunContext& context, const CapResultState& result) = 0;
  // Final pass (run mode 1, set by the caller): stores every pile's results at the state and
  // prints them.
  virtual void finalPass(RunContext& context, const CapState& state) = 0;
  // Equivalent-stiffness pass (run mode 2, set by the caller): evaluates the piles at the
  // state and writes their equivalent stiffnesses to the equivalent stiffness file.
  virtual void equivalentStiffnessPass(RunContext& context, const CapState& state) = 0;
};

}  // namespace pilecap
