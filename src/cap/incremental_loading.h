// Incremental loading with Newton-Raphson iteration on the displacement of a rigid cap
// (load incrementation with full Newton iteration, as in Bathe, Finite Element Procedures):
// the load factor grows by a fixed increment; a step whose iterations do not converge is
// retried at half the increment, from the last converged state, until the increment falls
// below the minimum increment factor. The tangent is symmetrised in the first iteration of
// every step. Generic over the number of components of the cap state: a solution supplies
// its model (force and stiffness evaluations, load, solve, norms and convergence rule, see
// `LoadingModel`) and its observer (every text); this file decides and writes nothing else.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>

#include "engine/dof_vector.h"
#include "engine/progress.h"
#include "engine/run_context.h"
#include "engine/solver_status.h"

namespace pilecap {

// The controls of one loading, as the caller takes them from the case's controls.
struct LoadingOptions {
  double tolerance = 0.0;             // of a correction relative to the step's movement
  int maxIterations = 0;              // per load step; the step is rejected after one more
  double incrementFactor = 0.0;       // the first load factor and the first increment
  double minIncrementFactor = 0.0;    // a halved increment below it ends the loading
  bool alternativeTolerance = false;  // also the largest components against the two below
  double alternativeDisplacementTolerance = 0.0;
  double alternativeRotationTolerance = 0.0;
  bool fixedStep = false;  // the stiffness takes fixed difference steps
};

enum class CapOutcome {
  Completed,          // the full load
  Partial,            // the last converged load level, below the full load
  PileNonClosure,     // "6 NO CONVERGENCE ON PILES"
  Singular,           // "7 SINGULAR STIFFNESS MATRIX"
  CapNonConvergence,  // "3 NO CONVERGENCE ON PILE CAP": no load step converged
  RunEnded,           // the run status became nonzero (a stop request or a run-ending code)
};

inline bool isConverged(CapOutcome outcome) {
  return outcome == CapOutcome::Completed || outcome == CapOutcome::Partial;
}

// Translation or rotation part of a correction, relative to the step's accumulated movement.
struct PartNorms {
  double increment = 0.0;
  double total = 0.0;
  double error = 0.0;
  double largest = 0.0;
};

struct IterationNorms {
  PartNorms displacement;
  PartNorms rotation;
};

// The norms of the components [first, first + count) of a correction.
template <std::size_t N>
PartNorms partNorms(const DofVector<N>& correction, const DofVector<N>& stepMovement,
                    std::size_t first, std::size_t count) {
  PartNorms n;
  double increment = 0.0, total = 0.0;
  for (std::size_t i = first; i < first + count; ++i) {
    increment += correction[i] * correction[i];
    total += stepMovement[i] * stepMovement[i];
    n.largest = std::max(n.largest, std::fabs(correction[i]));
  }
  n.increment = std::sqrt(increment);
  n.total = std::sqrt(total);
  n.error = n.total == 0.0 ? n.increment : n.increment / n.total;
  return n;
}

// Where the piles are evaluated in one global iteration.
template <std::size_t N>
struct IterationPoint {
  DofVector<N> displacement{};
  double loadLevel = 0.0;
  int iteration = 0;              // within the load step, from 1
  DofVector<N> lastCorrection{};  // zero in a step's first iteration
  bool fixedStep = false;
};

// Why the last rejected step of a failed loading was rejected, as far as the loading can tell.
enum class StepFailure {
  PilesNotClosed,    // a force or stiffness evaluation left a lateral analysis open
  CurveSetTooShort,  // the p-y curves do not reach the pile tip
  Singular,          // the tangent could not be inverted
  Oscillation,       // the corrections kept reversing without shrinking: two states alternate
  NoSettling,        // the iteration limit, the corrections neither shrinking nor reversing
};

// One solved iteration, after the update of the displacement.
template <std::size_t N>
struct IterationRecord {
  int iteration = 0;
  double loadLevel = 0.0;
  DofVector<N> correction{};
  DofVector<N> residual{};
  DofVector<N> stepMovement{};
  DofVector<N> displacement{};
  DofVector<N> target{};
  DofVector<N> force{};
};

// What the loading reports as it goes. Every callback does nothing unless overridden.
template <std::size_t N>
class LoadingObserver {
 public:
  virtual ~LoadingObserver() = default;
  virtual void caseStarted() {}
  virtual void stepStarted(int /*step*/, double /*level*/, double /*increment*/) {}
  virtual void iterationStarted(int /*step*/, double /*level*/, int /*iteration*/) {}
  // The tangent as evaluated, before any symmetrisation.
  virtual void stiffnessEvaluated(int /*iteration*/, const DofMatrix<N>& /*stiffness*/) {}
  virtual void singularMatrix() {}
  virtual void iterationNorms(int /*iteration*/, const IterationNorms& /*norms*/,
                              bool /*alternativeTolerance*/) {}
  // A step ended, converged or rejected; `step` is its number when it started.
  virtual void stepEnded(int /*step*/, double /*convergedLevel*/) {}
  // The increment fell below the minimum: the loading ends with the status of the last
  // evaluation (singular after a singular matrix).
  virtual void loadingFailed(SolverStatus /*solverStatus*/, int /*iterationLimit*/) {}
  // After loadingFailed: the reason in words, with the translation size of the last
  // correction (the distance between the alternating states for an oscillation).
  virtual void stepFailure(StepFailure /*reason*/, double /*lastCorrection*/) {}
  virtual void loadingCompleted(int /*step*/) {}
  virtual void transferNotConverged() {}
  virtual void outcome(CapOutcome /*outcome*/) {}
};

template <std::size_t N, class Evaluation>
struct LoadingSummary {
  CapOutcome outcome = CapOutcome::RunEnded;
  DofVector<N> converged{};  // the last converged displacement; zero before one
  double convergedLevel = 0.0;
  DofVector<N> appliedLoad{};    // the load at the converged level
  int stepIterations = 0;        // of the last converged load step
  int totalIterations = 0;       // of the whole loading, rejected ones included
  DofMatrix<N> lastStiffness{};  // as solved with in the last solved iteration
  SolverStatus solverStatus{};   // of the last evaluation, or singular after a singular matrix
  Evaluation lastEvaluation{};
};

namespace loading {

inline constexpr double kSmall = 1.0e-14;      // full-load test
inline constexpr double kLoadingEnded = 1.1f;  // load factor that ends a failed loading

template <std::size_t N>
void symmetrize(DofMatrix<N>& k) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      const double mean = (k[i][j] + k[j][i]) / 2.0;
      k[i][j] = mean;
      k[j][i] = mean;
    }
  }
}

}  // namespace loading

// What a solution supplies for its state of N components.
template <class M>
concept LoadingModel = requires(M& model, const M& constant, RunContext& context,
                                const IterationPoint<M::kComponents>& point,
                                DofMatrix<M::kComponents>& stiffness,
                                const DofVector<M::kComponents>& vector,
                                DofVector<M::kComponents>& correction,
                                const IterationRecord<M::kComponents>& record,
                                const IterationNorms& norms, const LoadingOptions& options,
                                const typename M::Evaluation& evaluation) {
  // The force the piles exert on the cap at the point, with the evaluation's solver status.
  { model.forces(context, point) } -> std::same_as<typename M::Evaluation>;
  { evaluation.force } -> std::convertible_to<DofVector<M::kComponents>>;
  { evaluation.solverStatus } -> std::convertible_to<SolverStatus>;
  // Its derivative by the displacement, with the solver status of the perturbed evaluations.
  { model.stiffness(context, point).stiffness } -> std::convertible_to<DofMatrix<M::kComponents>>;
  { model.stiffness(context, point).solverStatus } -> std::convertible_to<SolverStatus>;
  // The target load at a load factor.
  { constant.loadAt(1.0) } -> std::same_as<DofVector<M::kComponents>>;
  // The correction from the tangent and the residual; false when the system is singular.
  { model.solve(point, stiffness, vector, correction) } -> std::same_as<bool>;
  // After the update of the displacement (the solver trace).
  model.solved(record);
  { constant.norms(vector, vector) } -> std::same_as<IterationNorms>;
  { constant.converged(1, norms, options) } -> std::same_as<bool>;
  // After the loading: the notes of the last force evaluation.
  model.loadingEnded(evaluation);
};

template <LoadingModel Model>
class IncrementalLoading {
 public:
  static constexpr std::size_t N = Model::kComponents;
  using Vector = DofVector<N>;
  using Matrix = DofMatrix<N>;
  using Evaluation = typename Model::Evaluation;
  using Summary = LoadingSummary<N, Evaluation>;

  IncrementalLoading(RunContext& context, const LoadingOptions& options, Model& model,
                     LoadingObserver<N>& observer)
      : context_(context), options_(options), model_(model), observer_(observer) {}

  Summary run() {
    observer_.caseStarted();
    level_ = options_.incrementFactor;
    increment_ = options_.incrementFactor;
    // An increment factor above 1 makes no step: the unloaded state is reported as partial.
    while (level_ <= 1.0) {
      runStep();
      if (!context_.status.ok()) return {};
    }
    observer_.loadingCompleted(step_);
    model_.loadingEnded(evaluation_);
    // Noted only, but never silently: the axial forces of some piles are the last estimates.
    if (transferNotConverged_) observer_.transferNotConverged();
    Summary summary;
    summary.outcome = decideOutcome();
    observer_.outcome(summary.outcome);
    summary.converged = converged_;
    summary.convergedLevel = convergedLevel_;
    summary.appliedLoad = model_.loadAt(convergedLevel_);
    summary.stepIterations = stepIterations_;
    summary.totalIterations = totalIterations_;
    summary.lastStiffness = lastStiffness_;
    summary.solverStatus = solverStatus_;
    summary.lastEvaluation = evaluation_;
    return summary;
  }

 private:
  enum class IterationEnd { Continue, Converged, Rejected, RunEnded };

  void runStep() {
    observer_.stepStarted(step_, level_, increment_);
    stepMovement_ = {};
    correction_ = {};
    reversals_ = 0;
    solvedIterations_ = 0;
    displacement_ = converged_;
    const int started = step_;
    for (int k = 1;; ++k) {
      const IterationEnd end = iterate(k);
      if (end == IterationEnd::RunEnded) return;
      if (end == IterationEnd::Continue) continue;
      if (end == IterationEnd::Converged) {
        acceptStep(k);
      } else {
        rejectStep();
      }
      break;
    }
    observer_.stepEnded(started, convergedLevel_);
  }

  IterationEnd iterate(int k) {
    observer_.iterationStarted(step_, level_, k);
    if (CHECKSTOP(context_)) return IterationEnd::RunEnded;
    ++totalIterations_;

    const IterationPoint<N> point{displacement_, level_, k, correction_, options_.fixedStep};
    evaluation_ = model_.forces(context_, point);
    if (!context_.status.ok()) return IterationEnd::RunEnded;
    solverStatus_ = evaluation_.solverStatus;
    if (solverStatus_.rejectsIteration()) return IterationEnd::Rejected;
    if (solverStatus_.isTransferNotConverged()) transferNotConverged_ = true;

    const Vector target = model_.loadAt(level_);
    const auto tangent = model_.stiffness(context_, point);
    if (!context_.status.ok()) return IterationEnd::RunEnded;
    observer_.stiffnessEvaluated(k, tangent.stiffness);
    // A perturbed evaluation that did not close leaves no usable stiffness.
    if (tangent.solverStatus.rejectsIteration()) return IterationEnd::Rejected;

    const Vector residual = -(target + evaluation_.force);
    Matrix stiffness = tangent.stiffness;
    if (k == 1) loading::symmetrize<N>(stiffness);
    Vector correction{};
    if (!model_.solve(point, stiffness, residual, correction)) {
      observer_.singularMatrix();
      solverStatus_ = SolverStatus::singular;
      return IterationEnd::Rejected;
    }
    lastStiffness_ = stiffness;
    noteReversal(correction);
    correction_ = correction;
    displacement_ += correction;
    stepMovement_ += correction;
    model_.solved(
        {k, level_, correction, residual, stepMovement_, displacement_, target, evaluation_.force});

    const IterationNorms norms = model_.norms(correction, stepMovement_);
    observer_.iterationNorms(k, norms, options_.alternativeTolerance);
    if (k > 1 && model_.converged(k, norms, options_)) return IterationEnd::Converged;
    return k <= options_.maxIterations ? IterationEnd::Continue : IterationEnd::Rejected;
  }

  void acceptStep(int k) {
    converged_ = displacement_;
    convergedLevel_ = level_;
    stepIterations_ = k;
    ++convergedSteps_;
    level_ += increment_;
    clamped_ = level_ > 1.0 && convergedLevel_ < 1.0 - loading::kSmall;
    if (clamped_) level_ = 1.0;
    ++step_;
  }

  // The retry lies halfway between the last converged level and the failed one; a step that
  // had been cut down to the full load retries above the converged level, never below it.
  void rejectStep() {
    increment_ *= 0.5;
    displacement_ = converged_;
    if (options_.minIncrementFactor > increment_) {
      observer_.loadingFailed(solverStatus_, options_.maxIterations);
      observer_.stepFailure(failureReason(), lastCorrectionSize_);
      level_ = loading::kLoadingEnded;
      failed_ = true;
      return;
    }
    if (clamped_) {
      level_ = std::min(convergedLevel_ + increment_, 1.0);
      clamped_ = convergedLevel_ + increment_ > 1.0;
    } else {
      level_ -= increment_;
    }
  }

  // A correction against the previous one that is at least half its size: the iterate went
  // back to where it came from rather than approaching a solution.
  void noteReversal(const Vector& correction) {
    ++solvedIterations_;
    double dot = 0.0, current = 0.0, previous = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
      dot += correction[i] * correction_[i];
      current += correction[i] * correction[i];
      previous += correction_[i] * correction_[i];
    }
    if (dot < 0.0 && current >= 0.25 * previous) ++reversals_;
    lastCorrectionSize_ = model_.norms(correction, stepMovement_ + correction).displacement.increment;
  }

  StepFailure failureReason() const {
    if (solverStatus_.isSingular()) return StepFailure::Singular;
    if (solverStatus_.isNotClosed()) return StepFailure::PilesNotClosed;
    if (solverStatus_.isPyCurveSetTooShort()) return StepFailure::CurveSetTooShort;
    // Most of the step's iterations reversed their predecessor.
    return 2 * reversals_ > solvedIterations_ ? StepFailure::Oscillation : StepFailure::NoSettling;
  }

  // Decided on the status of the force evaluation, not on the notes of its failures.
  CapOutcome decideOutcome() const {
    if (solverStatus_.isNotClosed()) return CapOutcome::PileNonClosure;
    if (solverStatus_.isSingular()) return CapOutcome::Singular;
    if (failed_ && convergedSteps_ == 0) return CapOutcome::CapNonConvergence;
    return convergedLevel_ < 1.0 - loading::kSmall ? CapOutcome::Partial : CapOutcome::Completed;
  }

  RunContext& context_;
  const LoadingOptions& options_;
  Model& model_;
  LoadingObserver<N>& observer_;

  double level_ = 0.0;           // λ
  double convergedLevel_ = 0.0;  // λ_c
  double increment_ = 0.0;       // Δλ
  bool clamped_ = false;         // λ was cut down to the full load
  bool failed_ = false;
  bool transferNotConverged_ = false;  // some force evaluation of the loading
  int step_ = 1;
  int convergedSteps_ = 0;
  int stepIterations_ = 0;
  int totalIterations_ = 0;
  int reversals_ = 0;         // of the step in progress
  int solvedIterations_ = 0;  // of the step in progress
  double lastCorrectionSize_ = 0.0;
  SolverStatus solverStatus_{};
  Vector converged_{};     // U_c
  Vector displacement_{};  // U
  Vector stepMovement_{};  // ΔU_s
  Vector correction_{};    // δU of the latest iteration
  Matrix lastStiffness_{};
  Evaluation evaluation_{};  // the latest force evaluation
};

template <LoadingModel Model>
LoadingSummary<Model::kComponents, typename Model::Evaluation> runIncrementalLoading(
    RunContext& context, const LoadingOptions& options, Model& model,
    LoadingObserver<Model::kComponents>& observer) {
  return IncrementalLoading<Model>(context, options, model, observer).run();
}

}  // namespace pilecap
