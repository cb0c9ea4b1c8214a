// Rigid pile cap of a plane analysis: Newton iteration on the three components of the cap
// displacement (X, Y, rotation about Z) inside the incremental loading shared with the space
// solution. Unlike the space solution, the tangent is formed here, by central differences of
// the pile group's force over six perturbed evaluations, and the 3x3 system is solved by
// cofactors (with a point of definition, its 6x6 system by Gauss-Jordan elimination). It
// computes only: every text goes to the observer, the controls come in as options.
//
// Signs. The plane response gives the pile group's resistance F, the force the cap exerts on
// the piles as FVEC2D sums it, which grows with the displacement: K = dF/dU is positive and
// the residual is R = F_t - F. The loading core works with the force the piles exert on the
// cap, -F, and its derivative -K; the model converts between the two by negation alone, which
// is exact. Everything the plane observer receives from the model is in the plane's signs.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "cap/cap_analysis.h"
#include "cap/incremental_loading.h"
#include "cap/loading_result.h"
#include "engine/dof_vector.h"
#include "engine/run_context.h"
#include "engine/solver_status.h"
#include "input/units.h"
#include "pile/axial_warnings.h"

namespace pilecap {

// Where the plane response is evaluated: (U_X, U_Y, theta_Z) at the origin.
struct PlaneCapState {
  DofVector<3> displacement{};
  double loadLevel = 0.0;  // soil movements are this times the input profile
  int iteration = 0;       // global iteration within the load step, from 1
};

struct PlaneCapForces {
  DofVector<3> force{};  // F: the rows' resistance summed at the origin (FVEC2D)
  // Q = (0, -P, M): the cap's passive resistance at the state, from the per-pile ground
  // offsets and soil reactions of this evaluation; zero without passive resistance.
  DofVector<3> passive{};
  SolverStatus solverStatus{};            // combined over the rows
  FailureCounts failures;                 // bearing and pull-out failures of this evaluation
  std::vector<ResponseWarning> warnings;  // their blocks, pile order
};

// What the plane cap solution asks of the piles. Conditions that end the run are raised in
// `context.status` by the implementation; the solution returns as soon as it sees one.
class PlaneCapResponse {
 public:
  virtual ~PlaneCapResponse() = default;
  // The iteration's evaluation: FVEC2D in run mode 0 with the warning switch on.
  virtual PlaneCapForces forces(RunContext& context, const PlaneCapState& state) = 0;
  // One of the six perturbed evaluations of the tangent: FVEC2D in run mode 0 without the
  // warning switch; a pile analysis starts from where the iteration's evaluation ended.
  virtual PlaneCapForces perturbedForces(RunContext& context, const PlaneCapState& state) = 0;
};

// The correction and one multiplier per component of the point.
inline constexpr std::size_t kPlanePointUnknowns = 6;

// An iteration of a case with a point of definition: the solution and right-hand side of its
// system, the step's movement and the point's displacement, the displacement and the point's
// scaled targets, the target load and the resistance F - Q, and the force at the point of
// each component (the scaled load where it is given, else the force that holds the point at
// its prescribed displacement, the negated multiplier).
struct PlaneCapPointRecord {
  std::array<double, kPlanePointUnknowns> solution{};
  std::array<double, kPlanePointUnknowns> rightHandSide{};
  std::array<double, kPlanePointUnknowns> movement{};
  std::array<double, kPlanePointUnknowns> total{};
  std::array<double, kPlanePointUnknowns> loads{};
  std::array<double, kPlanePointUnknowns> pointForces{};
};

// What the plane solution reports besides the loading's callbacks. The loading's own
// stiffnessEvaluated carries the core's -K before the rejection test; the plane texts take
// stiffnessFormed instead.
class PlaneCapObserver : public LoadingObserver<3> {
 public:
  // Before the six perturbed evaluations of an iteration whose forces were accepted.
  virtual void differencesStarted(int /*iteration*/) {}
  // K as formed, before any symmetrisation, when every perturbed evaluation closed.
  virtual void stiffnessFormed(const DofMatrix<3>& /*stiffness*/) {}
  // The system of a point of definition, row-major with `order` entries per row, as solved.
  virtual void pointSystem(std::span<const double> /*system*/, int /*order*/) {}
  // An iteration solved without a point of definition: residual F_t - F, force F - Q.
  virtual void iterationSolved(const IterationRecord<3>& /*record*/) {}
  virtual void pointIterationSolved(const PlaneCapPointRecord& /*record*/) {}
  // The failures of the last force evaluation: their counts and warning blocks, pile order.
  virtual void failureNotes(const FailureCounts& /*counts*/,
                            std::span<const ResponseWarning> /*warnings*/) {}
};

// What the plane cap solution prints of a converged state.
struct PlaneCapResultState {
  DofVector<3> appliedLoad{};  // load factor times the load at the origin
  DofVector<3> displacement{};
  double loadLevel = 0.0;
  int stepIterations = 0;   // global iterations of the last converged load step
  int totalIterations = 0;  // of the whole case, rejected ones included
};

struct PlaneCapSolution {
  CapOutcome outcome = CapOutcome::RunEnded;
  PlaneCapResultState result;    // the last converged state (zero before one)
  DofMatrix<3> lastStiffness{};  // K, plane signs, as solved with in the last solved iteration
  // Of the last force evaluation, or singular for a singular matrix; with
  // axialTorsionalFailures when failures were noted after the loading.
  SolverStatus solverStatus{};
};

// Difference steps of the tangent; the same in every load step.
struct PlaneDifferenceSteps {
  double translation = 0.0;
  double rotation = 0.0;
};

// 1.0e-5 inch or 2.54e-7 metre and 1.0e-8 radian, held in single precision.
PlaneDifferenceSteps planeDifferenceSteps(const UnitSystem& units);

// K^-1 as the transposed cofactors over the determinant expanded along the first row;
// nothing when |det| is at most 1.0e-14 (held in single precision).
std::optional<DofMatrix<3>> cofactorInverse(const DofMatrix<3>& k);

// Translation (X, Y) and rotation parts of a correction against the step's movement.
IterationNorms planeNorms(const DofVector<3>& correction, const DofVector<3>& stepMovement);

// Both parts within the tolerance, or their increment or movement at most 1.0e-10 (held in
// single precision), or, with the alternative tolerances, their largest component within its
// own; no relaxed test late in a step. Never asked in a step's first iteration.
bool planeConverged(const IterationNorms& norms, const LoadingOptions& options);

// The loading and its iterations, then the notes and the outcome through the observer;
// nothing of a converged state is reported. Run mode 0 throughout. The analysis's vectors
// are read in their plane slots (X, Y, rotation Z).
PlaneCapSolution solveCap2D(RunContext& context, const CapAnalysis& analysis,
                            const LoadingOptions& options, const PlaneDifferenceSteps& steps,
                            PlaneCapResponse& response, PlaneCapObserver& observer);

// The converged state of a solution, where the final and equivalent-stiffness passes run.
PlaneCapState convergedState(const PlaneCapSolution& solution);

}  // namespace pilecap
