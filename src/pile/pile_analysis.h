// PILANA and PILSTF: one pile row under a prescribed head displacement in global axes, and
// its 6 x 6 head stiffness by central differences of PILANA. Both run inside the parallel
// per-pile loops: they read the store, write only the pile's own slot, and hand every
// status and warning back to the caller, who combines and writes them in pile order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/run_control.h"
#include "input/problem_store.h"
#include "pile/axial_response.h"
#include "pile/axial_warnings.h"
#include "pile/group_state.h"
#include "pile/lateral_solver.h"
#include "soil/pile_geometry.h"
#include "pile/pile_results.h"
#include "pile/pile_transform.h"
#include "soil/soil_warning.h"

namespace pilecap {

// What the analyses of one loop share, read-only.
struct PileAnalysisSettings {
  const ProblemStore& store;
  const LateralCaseControls& controls;
  // Seam for the axial load transfer of generated curves (axial variation only).
  const AxialTransfer& transfer;
  RunMode mode = RunMode::Iterating;
  bool warningSwitch = false;  // axial and torsional warnings returned and counted
  // Handed down: a code that ends the run ends every lateral analysis at once.
  CompletionCode runStatus = CompletionCode::Completed;
};

// How an analysis uses the pile's continuation (PileContinuation).
enum class PileStateUse {
  Continue,  // a force evaluation: start where the last one ended, hold where this one ends
  // An analysis of a difference quotient: start where the last force analysis ended and
  // make as many solutions as it did (at most five), holding nothing, so that the quotient
  // differentiates one smooth map instead of the stopping points of two iterations.
  Probe,
  // The final and stiffness passes (any mode but iterating): from where the last force
  // analysis started, at least as many solutions as it made, then closed by the tolerances.
  Repeat,
};

// Local head displacements (axial, lateral y, lateral z, twist, rotations about y and z)
// of a head displacement u in global axes.
DofVector<6> localHeadDisplacement(const PileTransform& transform, const DofVector<6>& u);

// The force the pile row exerts on the cap, in global axes, from the local head forces:
// Rt x (-m (N, V_y, V_z, T, -M_z, M_y)).
struct LocalHeadForces {
  double axial = 0.0;  // N, with the axial-load factor
  double torque = 0.0;
  double shearY = 0.0;
  double shearZ = 0.0;
  double momentY = 0.0;  // plane y
  double momentZ = 0.0;  // plane z
};
DofVector<6> globalHeadForce(const PileTransform& transform, double piles,
                             const LocalHeadForces& local);

// Space analysis of pile row `group` (from 1) at head displacement u (global axes). Adds the
// head force in global axes to `force` only when the status stays 0. In the final pass and
// the stiffness pass the slot's results are stored.
PileReport PILANA(const PileAnalysisSettings& settings, PileSlot& slot, int group,
                  const DofVector<6>& u, DofVector<6>& force,
                  PileStateUse use = PileStateUse::Continue);

// How the cap solution sets the difference steps.
struct StiffnessSteps {
  DofVector<6> lastCorrection{};  // the latest Newton correction; zero in a step's first iteration
  int iteration = 1;
  bool fixedStep = false;  // soil movement or a point of definition
};

// The translation and rotation steps of the central differences.
struct DifferenceSteps {
  double translation = 0.0;
  double rotation = 0.0;
};
DifferenceSteps differenceSteps(const UnitSystem& units, const StiffnessSteps& steps);

struct HeadStiffness {
  DofMatrix<6> matrix{};  // column j: dF / du_j, global axes
  PileReport report;
};

// Thirteen analyses of the row: at u, then at u +- step along each component, all probing
// from where the last force analysis ended. They store no results whatever the mode.
HeadStiffness PILSTF(const PileAnalysisSettings& settings, PileSlot& slot, int group,
                     const DofVector<6>& u, const StiffnessSteps& steps);

// Plane analysis (FVEC2D's per-row work) at cap displacement U = (U_X, U_Y, rotation):
// the force at the origin, added to `force` only when the status stays 0.
PileReport planePileForce(const PileAnalysisSettings& settings, PileSlot& slot, int group,
                          const DofVector<3>& capDisplacement, DofVector<3>& force,
                          PileStateUse use = PileStateUse::Continue);

}  // namespace pilecap
