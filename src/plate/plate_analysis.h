// PLDRIV: the plate of a flexible cap resting on its piles, solved by incremental loading
// (load_stepping.h) and Newton iteration on the total displacement u. At a load factor λ:
//   r   = λ·F_ext + Σ Pᵀ·N·F_h(P·N·u) − (K_plate + K_springs)·u,
//   K_T = K_plate + K_springs − Σ Pᵀ·(∂F_h/∂u_h)·P   (distributed with N_i·N_j),
//   K_T·δu = r,
// with the pile-head map P of pile_coupling.h. Prescribed values are values of the total
// displacement, not scaled by λ; reactions are −r at the restrained variables, evaluated at the
// converged state (one more force evaluation of the piles there).
//
// A step converges, from its second iteration on, when the corrections δu are small against the
// step's increment (or either is below 1e-10, or the right-hand side is), translations and
// rotations apart, with TOL = 1e-4: the model's own tolerance is not used. A step that does not
// converge in MAXITER iterations, or whose pile evaluations reject it (a lateral solution that
// did not close, a p-y set too short, a value not finite), is retried with half its length; a
// pile status that ends the run, or a singular plate, ends the analysis.
//
// Computation only: every text goes to the observer.
#pragma once

#include <optional>
#include <vector>

#include <Eigen/Dense>

#include "engine/run_status.h"
#include "engine/solver_status.h"
#include "plate/pile_coupling.h"
#include "plate/plate_model.h"
#include "plate/plate_reader.h"
#include "plate/plate_solver.h"

namespace pilecap::plate {

inline constexpr double kPlateTolerance = 9.999999747378752e-05;    // 1e-4 in single precision
inline constexpr double kPlateSmallNorm = 1.000000013351432e-10;   // 1e-10 in single precision

// The norms of one iteration, translations (DOF 1–3) and rotations (4–6) apart.
struct IterationNorms {
  int iteration = 0;
  double err1 = 0.0, correction = 0.0, increment = 0.0, rightHandSide = 0.0;  // ERR1, D, U, RHS
  double err2 = 0.0, rotationCorrection = 0.0, rotationIncrement = 0.0,
         rotationRightHandSide = 0.0;  // ERR2, R, RU, RRHS
};
bool converged(const IterationNorms& norms);

// A converged state: the plate's variables, the reactions at restrained variables, and every
// pile group's head displacement and response there.
struct PlateState {
  int step = 0;
  double level = 0.0;  // TCUR
  double loadFactor = 0.0;
  Eigen::VectorXd displacement;
  Eigen::VectorXd reaction;
  std::vector<DofVector<6>> heads;
  std::vector<PileHeadResponse> piles;
};

class PlateObserver {
 public:
  virtual ~PlateObserver() = default;
  virtual void stepStarted(int /*step*/, double /*level*/, double /*step length*/) {}
  virtual void iterated(const IterationNorms&) {}
  virtual void stepConverged(const PlateState&) {}
  virtual void belowSmallestStep() {}
  virtual void finalEvaluation(const PlateState&) {}
};

enum class PlateOutcome {
  Completed,        // TEND reached
  StoppedAtLevel,   // the step fell below DTMIN after at least one converged step
  NoStepConverged,  // the step fell below DTMIN before any
  ZeroPivot,        // the plate's equations are singular
  PileRunEnded,     // a pile analysis ended the run
  NotBuilt,         // edge loads or stiffnesses: not applied by this analysis
};

struct PlateAnalysisResult {
  PlateOutcome outcome = PlateOutcome::Completed;
  CompletionCode runStatus = CompletionCode::Completed;  // with PileRunEnded
  std::optional<ZeroPivot> pivot;                        // with ZeroPivot
  std::optional<PlateState> final;   // the last converged state, after the final evaluation
  double lastLevel = 0.0;            // of the last converged step (TINI before one)
  double loadFactor = 0.0;           // of that level
  SolverStatus solverStatus{};       // of the last pile evaluation
  int iterations = 0;                // all iterations of the analysis, rejected ones included
};

// `located` holds the model's point records as PLREAD found them in the mesh.
PlateAnalysisResult PLDRIV(const PlateModel& model, const PlateRead& located, PlatePiles& piles,
                           PlateObserver& observer);

}  // namespace pilecap::plate
