// LATPIL and LATP2D: one laterally loaded pile under prescribed head deflections, as a
// beam-column on nonlinear soil springs. The springs are secant moduli of the p-y curves at
// the current deflections, so the solution iterates until the deflections settle. The
// solver reads the store and writes only what the caller hands it for this pile (its p-y
// state and its result object), so the per-pile loops may run it for different piles at
// once; warnings come back as whole blocks for the caller to write in pile order.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/run_control.h"
#include "engine/solver_status.h"
#include "input/problem_store.h"
#include "pile/lateral_equations.h"
#include "pile/lateral_results.h"
#include "soil/pile_geometry.h"
#include "pile/pile_results.h"
#include "soil/py_factors.h"
#include "soil/py_walk.h"
#include "soil/soil_warning.h"

namespace pilecap {

// The controls of the case or combination in progress that the solver reads.
struct LateralCaseControls {
  double tolerance = 0.0;  // on pile deflections
  // Nonzero inside a cap solution: a change must also be at most this fraction (the cap's
  // tolerance) of the pile's largest deflection, so that the head forces are as precise as
  // the cap movement they balance and do not jump when one more solution is made.
  double relativeTolerance = 0.0;
  int maxIterations = 0;
  bool previousIterationEi = false;  // EI of the previous iteration
  bool axialVariation = false;       // variation of axial load along the piles
  // Capacity ratios are stored for a load combination only, with its resistance factors.
  bool combination = false;
  double bendingFactor = 1.0;
  double shearFactor = 1.0;
  int envelopeCounter = 0;
  double movementFactor = 1.0;  // the load step's share of the soil movement
  PyLoading loading;            // cyclic when the loading flag is 0, with the number of cycles
  // Distributed loads at the nodes of every pile row (entry g - 1); a row past the end has
  // none. Owned by the driver's analysis state.
  std::span<const RowDistributedLoad> distributedLoads;
  // Every plane solved and every p-y criterion evaluated at every solution, and every axial
  // and torsional response of a head stiffness evaluated anew, without the shortcuts that
  // give the same values: the path the test of those shortcuts compares with.
  bool literal = false;
};

// The controls of a load case: ratios off, factors 1, envelope counter 0, the whole soil
// movement, no distributed loads.
LateralCaseControls lateralCaseControls(const AnalysisControls& controls);
// The same for a load combination, with its bending and shear resistance factors.
LateralCaseControls lateralCombinationControls(const AnalysisControls& controls,
                                               const LoadCombination& combination);

// Where an analysis inside a cap iteration starts and how it ends. By default it starts from
// the initial moduli and closes by the tolerances.
struct LateralContinuation {
  const NodeArray* moduli = nullptr;  // start from these soil moduli
  int solutions = 0;                  // exactly this many solutions, no closure test (0: close)
  int minimumSolutions = 0;           // close by the tolerances, but not before this many
  NodeArray* heldModuli = nullptr;    // receives the moduli of the last solution
};

// One call's head conditions and what the per-pile analysis adds to them (local axes).
struct LateralHeadInput {
  int group = 0;             // pile row, from 1
  double deflectionY = 0.0;  // y0
  double slopeY = 0.0;       // S_y = theta_z
  double deflectionZ = 0.0;  // z0 (space only)
  double slopeZ = 0.0;       // S_z = -theta_y
  double axialForce = 0.0;   // N, compression positive, with the axial-load factor
  double torque = 0.0;       // T, stored only
  // 107 slots each from the axial analysis (head in the fourth); read only when the axial
  // load varies along the pile. Empty otherwise.
  std::span<const double> nodeAxialForce;
  std::span<const double> nodeAxialDisplacement;
  RunMode mode = RunMode::Iterating;
  PyFactors multipliers;  // Pm and Ym of the pile
  // Incoming run status: a code that ends the run ends the call at its first p-y update.
  CompletionCode status = CompletionCode::Completed;
  // For the stored results: the six local head displacements and the local-to-global rotation.
  DofVector<6> localDisplacement{};
  Rotation3 localToGlobal = kIdentityRotation;
  // Stiffness-estimation pass: slopes at zero of the load-settlement and torque-rotation curves.
  double axialSlopeAtZero = 0.0;
  double torsionSlopeAtZero = 0.0;
  LateralContinuation continuation;
};

// What the solver reads besides the head input: the store, the pile's node geometry (PILGEO
// of this per-pile analysis) and the case controls.
struct LateralPile {
  const ProblemStore& store;
  const PileGeometry& geometry;
  const LateralCaseControls& controls;
};

struct LateralOutcome {
  // Head forces the pile exerts: lateral forces and moments of planes y and z.
  double shearY = 0.0;
  double shearZ = 0.0;
  double momentY = 0.0;
  double momentZ = 0.0;
  // Nonzero: the incoming status, or the status of a p-y evaluation; the forces are 0, and
  // the run ends.
  CompletionCode status = CompletionCode::Completed;
  SolverStatus solverStatus{};  // notClosed, pyCurveSetTooShort
  int iterations = 0;  // solutions made
  // To write, in this order, into the results file and the runtime file.
  std::vector<SoilWarning> soilWarnings;
  std::vector<CompletionCode> criterionStatuses;  // statuses whose message blocks the criteria own
  // Whole warning blocks of the solver; each line is written as one message record.
  std::vector<std::string> warningLines;
};

// Space pile: planes y and z sharing the soil moduli at the resultant deflection. In the
// final pass (mode 1) and the stiffness pass (mode 2) `results` receives the pile's records.
LateralOutcome LATPIL(const LateralPile& pile, const LateralHeadInput& input, PilePyState& pyState,
                      PileResults* results);
// Plane pile: plane y only, with the row's spring and connection.
LateralOutcome LATP2D(const LateralPile& pile, const LateralHeadInput& input, PilePyState& pyState,
                      PileResults* results);

}  // namespace pilecap
