// STIFF, FVEC and FVEC2D: the parallel loops over the pile rows that give the cap solutions
// the pile forces and the pile stiffness at the cap origin.
//
// Every loop writes only per-pile slots (the rows' GroupState slots and one entry per row of
// its own outputs). Sums over the rows and the combined statuses are formed after the loop,
// in pile order, so the results are bitwise the same for any thread count and schedule, and
// the warnings of every row are written after the loop, whole and in pile order.
//
// For the cap solutions, PileGroupResponse wraps the loops with the run's bookkeeping:
//
//   PileGroupResponse piles(context, store, state, transfer);   // once per run, after the echo
//   piles.startCase(lateralCaseControls(state.controls)); // whenever a case becomes current
//   piles.controls().movementFactor = lambda;             // per load step, with soil movement
//   piles.controls().envelopeCounter = state.envelopeCounter;  // before a final pass
//   PileGroupForces f = piles.forces(U, RunMode::Iterating, true);   // FVEC
//   PileGroupStiffness k = piles.stiffness(U, {dU, iteration, fixedStep});  // STIFF
//   PlanePileGroupForces f2 = piles.forces2D(U3, mode, warningSwitch);   // FVEC2D
//
// Each call chooses its thread count (recorded in the run's maxima), runs the loop, adds its
// time to the analysis or print share, writes the rows' warnings in pile order, raises the
// run status with the first row code that ends the run, and returns its own outcome: the
// codes and the solver status of a force evaluation are never mixed with those of a
// stiffness evaluation, so the cap solution keeps its outcome decision on FVEC's solver
// status and may treat a non-closure inside STIFF's perturbed analyses as a rejected
// iteration. An implementation of the cap solution's CapResponse (cap/cap_response.h) maps
// forces() to its CapForces (total, solverStatus, failures, warnings) and stiffness() to
// its CapStiffness; passive resistance and group reduction factors are added there.
#pragma once

#include <optional>
#include <vector>

#include "engine/run_context.h"
#include "engine/solver_status.h"
#include "input/problem_store.h"
#include "pile/axial_response.h"
#include "pile/axial_warnings.h"
#include "pile/group_state.h"
#include "pile/lateral_solver.h"
#include "pile/pile_analysis.h"
#include "pile/pile_transform.h"

namespace pilecap {

// What every row of a loop reads; shared and read-only inside the loop.
struct PileLoopInputs {
  const ProblemStore& store;
  const LateralCaseControls& controls;
  const AxialTransfer& transfer;  // the load transfer of generated curves
  CompletionCode runStatus = CompletionCode::Completed;  // handed down to every row
};

// What a loop found besides its sums.
struct PileLoopOutcome {
  CompletionCode status = CompletionCode::Completed;  // run status: the first nonzero in pile order
  SolverStatus solverStatus{};                        // of all rows
  FailureCounts failures;    // axial and torsion warnings of the evaluation, one per block
  // Those blocks in pile order, axial before torsion, as written to the axial warnings file.
  std::vector<ResponseWarning> warnings;
  // The first row, in pile order, with a value that was not finite (nonFinite in
  // solverStatus): its quantity and row.
  std::optional<NonFiniteValue> nonFinite;
};

struct PileGroupForces : PileLoopOutcome {
  DofVector<6> total{};  // sum of Tt x F_h over the rows whose status is 0, at the origin
  // Per row (entry g - 1): F_h, the head force in global axes at the head; zero for a row
  // whose status is nonzero.
  std::vector<DofVector<6>> pileForces;
};

struct PlanePileGroupForces : PileLoopOutcome {
  DofVector<3> total{};                  // (F_X, F_Y, M_Z) at the origin
  std::vector<DofVector<3>> pileForces;  // per row, its force at the origin; zero when failed
};

struct PileGroupStiffness : PileLoopOutcome {
  DofMatrix<6> matrix{};  // sum of Tt x K_h x T over every row, whatever its status
};

// The loops proper, with a given thread count; they fill each row's report slot and combine
// the outcomes after the loop. Nothing is written.
PileGroupForces FVEC(const PileLoopInputs& inputs, GroupState& state,
                     const DofVector<6>& capDisplacement, RunMode mode, bool warningSwitch,
                     int threads, PileStateUse use = PileStateUse::Continue);
PlanePileGroupForces FVEC2D(const PileLoopInputs& inputs, GroupState& state,
                            const DofVector<3>& capDisplacement, RunMode mode, bool warningSwitch,
                            int threads, PileStateUse use = PileStateUse::Continue);
PileGroupStiffness STIFF(const PileLoopInputs& inputs, GroupState& state,
                         const DofVector<6>& capDisplacement, const StiffnessSteps& steps,
                         int threads);

// After a loop, on the run's thread: each row's response warnings into the axial warnings
// file (axial before torsion), and its fatal lines, soil warnings, criterion blocks and
// solver warnings into the results and runtime files, row by row in pile order.
void writePileReports(RunFiles& files, const GroupState& state);

class PileGroupResponse {
 public:
  // `transfer` runs the axial load transfer of a generated curve; it is called only with the
  // option "INCLUDE VARIATION OF AXIAL LOAD AT PILES" on.
  // `store` and `state` outlive the response.
  PileGroupResponse(RunContext& context, const ProblemStore& store, GroupState& state,
                    AxialTransfer transfer = {});

  // A load case or combination became current: its controls, and fresh equivalent depths.
  void startCase(const LateralCaseControls& controls);
  LateralCaseControls& controls() { return controls_; }

  // FVEC. Its time always counts as analysis. A perturbed evaluation of a difference
  // quotient probes (PileStateUse::Probe).
  PileGroupForces forces(const DofVector<6>& capDisplacement, RunMode mode, bool warningSwitch,
                         PileStateUse use = PileStateUse::Continue);
  // FVEC2D. Its time counts as analysis in run mode 0, as printing otherwise. A perturbed
  // evaluation of the plane tangent probes.
  PlanePileGroupForces forces2D(const DofVector<3>& capDisplacement, RunMode mode,
                                bool warningSwitch, PileStateUse use = PileStateUse::Continue);
  // STIFF, in the context's run mode. No warning switch: perturbed analyses never warn
  // about their axial or torsional curves.
  PileGroupStiffness stiffness(const DofVector<6>& capDisplacement, const StiffnessSteps& steps);

 private:
  PileLoopInputs inputs() const;
  template <typename Loop>
  auto timed(ParallelLoop kind, RunMode mode, Loop&& loop);

  RunContext& context_;
  const ProblemStore& store_;
  GroupState& state_;
  AxialTransfer transfer_;
  LateralCaseControls controls_;
};

}  // namespace pilecap
