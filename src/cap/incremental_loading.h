// Incremental loading with Newton-Raphson iteration on the displacement of a rigid cap
// (load incrementation with full Newton iteration, as in Bathe, Finite Element Procedures):
// the load factor grows by a fixed increment; a step whose iterations do not converge is
// retried at half the increment, from the last converged state, until the increment falls
// below the minimum increment factor. The tangent is symmetrised in the first iteration of
// every step. A force, stiffness or correction that is not a finite number rejects the
// iteration like a singular matrix. The load steps and iterations of a loading are bounded
// (`loadingLimits`): no option makes it run longer than a sound loading could, and hard caps
// end a loading whose options would never reach the full load. Generic over the number of
// components of the cap state: a solution supplies its model (force and stiffness
// evaluations, load, solve, norms and convergence rule, see `LoadingModel`) and its observer
// (every text); this file decides and writes nothing else.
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

namespace loading {

// Hard caps on the limits of a loading, reached only by options no sound loading needs: an
// increment factor of 1e-3 takes 1000 steps to the full load, twice as many leave room for
// halvings; a step takes a few iterations. Each step costs pile analyses and report lines,
// so the caps keep a loading of a small group within seconds.
inline constexpr int kMostLoadSteps = 2000;
inline constexpr int kMostIterations = 20000;

}  // namespace loading

// The controls of one loading, as the caller takes them from the case's controls.
struct LoadingOptions {
  double tolerance = 0.0;             // of a correction relative to the step's movement
  int maxIterations = 0;              // per load step; the step is rejected after one more
  double incrementFactor = 0.0;       // the first load factor and the first increment
  double minIncrementFactor = 0.0;    // a halved increment below it ends the loading
  bool alternativeTolerance = false;  // also the largest components against the two below
  double alternativeDisplacementTolerance = 0.0;
  double alternativeRotationTolerance = 0.0;
  bool fixedStep = false;                       // the stiffness takes fixed difference steps
  int mostLoadSteps = loading::kMostLoadSteps;  // the hard caps of loadingLimits
  int mostIterations = loading::kMostIterations;
};

// The most load steps and global iterations of one loading.
struct LoadingLimits {
  int steps = 0;
  int iterations = 0;
};

// Every converged step but the one cut down to the full load advances the load factor by
// the increment in force, never less than the smaller of the two factors; every rejected
// step halves the increment, and the loading fails once it falls below the minimum. So a
// loading makes at most 1/smallest + 1 converged and log2(factor/minimum) + 1 rejected
// steps, each of at most maxIterations + 1 iterations; two steps more allow for rounding.
// A factor that is tiny, not positive or not finite meets the hard caps instead.
inline LoadingLimits loadingLimits(const LoadingOptions& options) {
  const double increment = options.incrementFactor;
  const double minimum = options.minIncrementFactor;
  const double smallest = std::min(increment, minimum);
  double steps = std::max(options.mostLoadSteps, 1);
  if (smallest > 0.0 && std::isfinite(increment) && std::isfinite(minimum)) {
    const double converged = std::floor(1.0 / smallest) + 1.0;
    const double rejected =
        increment >= minimum ? std::floor(std::log2(increment / minimum)) + 1.0 : 1.0;
    steps = std::min(steps, converged + rejected + 2.0);
  }
  const double perStep = static_cast<double>(std::max(options.maxIterations, 0)) + 1.0;
  const double iterations = std::min<double>(std::max(options.mostIterations, 1), steps * perStep);
  return {static_cast<int>(steps), static_cast<int>(iterations)};
}

enum class LoadingLimit {
  Steps,       // LoadingLimits::steps load steps were made
  Iterations,  // LoadingLimits::iterations global iterations were made
};

enum class CapOutcome {
  Completed,       // the full load
  Partial,         // the last converged load level, below the full load
  PileNonClosure,  // "6 NO CONVERGENCE ON PILES"; also a value of a pile not finite
  Singular,        // "7 SINGULAR STIFFNESS MATRIX"
  // "3 NO CONVERGENCE ON PILE CAP": no load step converged, or a value of the cap itself
  // not finite ended the loading
  CapNonConvergence,
  LimitReached,  // "3 NO CONVERGENCE ON PILE CAP": the loading reached one of its limits
  RunEnded,      // the run status became nonzero (a stop request or a run-ending code)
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
  NonFinite,         // a force, stiffness or correction was not a finite number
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
  // After loadingFailed when the last rejection met a value that is not a finite number:
  // which, and where.
  virtual void nonFiniteValue(const NonFiniteValue& /*value*/) {}
  // After loadingFailed: the reason in words, with the translation size of the last
  // correction (the distance between the alternating states for an oscillation).
  virtual void stepFailure(StepFailure /*reason*/, double /*lastCorrection*/) {}
  // The loading made the most load steps or iterations it may (`count` of them) and ends.
  virtual void limitReached(LoadingLimit /*limit*/, int /*count*/) {}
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
bool allFinite(const DofVector<N>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

template <std::size_t N>
bool allFinite(const DofMatrix<N>& m) {
  return std::all_of(m.begin(), m.end(), [](const DofVector<N>& row) { return allFinite(row); });
}

inline bool allFinite(const PartNorms& n) {
  return std::isfinite(n.increment) && std::isfinite(n.total) && std::isfinite(n.largest);
}

// Where an evaluation met a value that is not finite, when it says so; else `quantity` of
// the cap.
template <class Result>
NonFiniteValue nonFinitePlace(const Result& result, NonFiniteQuantity quantity) {
  if constexpr (requires { *result.nonFinite; }) {
    if (result.nonFinite) return *result.nonFinite;
  }
  return {quantity, 0};
}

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
      : context_(context),
        options_(options),
        limits_(loadingLimits(options)),
        model_(model),
        observer_(observer) {}

  Summary run() {
    observer_.caseStarted();
    level_ = options_.incrementFactor;
    increment_ = options_.incrementFactor;
    // An increment factor above 1 makes no step: the unloaded state is reported as partial.
    while (level_ <= 1.0) {
      if (stepsMade_ >= limits_.steps) {
        endAtLimit(LoadingLimit::Steps, limits_.steps);
        break;
      }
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
  enum class IterationEnd { Continue, Converged, Rejected, LimitReached, RunEnded };

  void runStep() {
    ++stepsMade_;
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
      if (end == IterationEnd::LimitReached) {
        endAtLimit(LoadingLimit::Iterations, limits_.iterations);
        return;
      }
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
    if (totalIterations_ >= limits_.iterations) return IterationEnd::LimitReached;
    observer_.iterationStarted(step_, level_, k);
    if (CHECKSTOP(context_)) return IterationEnd::RunEnded;
    ++totalIterations_;

    const IterationPoint<N> point{displacement_, level_, k, correction_, options_.fixedStep};
    evaluation_ = model_.forces(context_, point);
    if (!context_.status.ok()) return IterationEnd::RunEnded;
    solverStatus_ = evaluation_.solverStatus;
    if (solverStatus_.isNonFinite() || !loading::allFinite(evaluation_.force)) {
      return rejectNonFinite(loading::nonFinitePlace(evaluation_, NonFiniteQuantity::Force));
    }
    if (solverStatus_.rejectsIteration()) return IterationEnd::Rejected;
    if (solverStatus_.isTransferNotConverged()) transferNotConverged_ = true;

    const Vector target = model_.loadAt(level_);
    const auto tangent = model_.stiffness(context_, point);
    if (!context_.status.ok()) return IterationEnd::RunEnded;
    if (tangent.solverStatus.isNonFinite() || !loading::allFinite(tangent.stiffness)) {
      return rejectNonFinite(loading::nonFinitePlace(tangent, NonFiniteQuantity::Stiffness));
    }
    observer_.stiffnessEvaluated(k, tangent.stiffness);
    // A perturbed evaluation that did not close leaves no usable stiffness.
    if (tangent.solverStatus.rejectsIteration()) return IterationEnd::Rejected;

    const Vector residual = -(target + evaluation_.force);
    if (!loading::allFinite(residual)) return rejectNonFinite({NonFiniteQuantity::Force, 0});
    Matrix stiffness = tangent.stiffness;
    if (k == 1) loading::symmetrize<N>(stiffness);
    Vector correction{};
    if (!model_.solve(point, stiffness, residual, correction)) {
      observer_.singularMatrix();
      solverStatus_ = SolverStatus::singular;
      return IterationEnd::Rejected;
    }
    // A nearly singular tangent can give an overflowing correction, and sums of squares of
    // a finite one can overflow: it moves nothing, and no norm that is not a number is
    // compared with the tolerance.
    const IterationNorms norms = model_.norms(correction, stepMovement_ + correction);
    if (!loading::allFinite(correction) || !loading::allFinite(displacement_ + correction) ||
        !loading::allFinite(stepMovement_ + correction) ||
        !loading::allFinite(norms.displacement) || !loading::allFinite(norms.rotation)) {
      return rejectNonFinite({NonFiniteQuantity::Displacement, 0});
    }
    lastStiffness_ = stiffness;
    noteReversal(correction);
    correction_ = correction;
    displacement_ += correction;
    stepMovement_ += correction;
    model_.solved(
        {k, level_, correction, residual, stepMovement_, displacement_, target, evaluation_.force});

    observer_.iterationNorms(k, norms, options_.alternativeTolerance);
    if (k > 1 && model_.converged(k, norms, options_)) return IterationEnd::Converged;
    return k <= options_.maxIterations ? IterationEnd::Continue : IterationEnd::Rejected;
  }

  // Rejected like a singular matrix; the place is reported if the loading fails on it.
  IterationEnd rejectNonFinite(const NonFiniteValue& place) {
    solverStatus_ |= SolverStatus::nonFinite;
    nonFinite_ = place;
    return IterationEnd::Rejected;
  }

  void endAtLimit(LoadingLimit limit, int count) {
    observer_.limitReached(limit, count);
    level_ = loading::kLoadingEnded;
    failed_ = true;
    limitReached_ = true;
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
      if (solverStatus_.isNonFinite()) observer_.nonFiniteValue(nonFinite_);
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
    lastCorrectionSize_ =
        model_.norms(correction, stepMovement_ + correction).displacement.increment;
  }

  StepFailure failureReason() const {
    if (solverStatus_.isNonFinite()) return StepFailure::NonFinite;
    if (solverStatus_.isSingular()) return StepFailure::Singular;
    if (solverStatus_.isNotClosed()) return StepFailure::PilesNotClosed;
    if (solverStatus_.isPyCurveSetTooShort()) return StepFailure::CurveSetTooShort;
    // Most of the step's iterations reversed their predecessor.
    return 2 * reversals_ > solvedIterations_ ? StepFailure::Oscillation : StepFailure::NoSettling;
  }

  // Decided on the status of the force evaluation, not on the notes of its failures.
  CapOutcome decideOutcome() const {
    if (limitReached_) return CapOutcome::LimitReached;
    if (solverStatus_.isNonFinite()) {
      return nonFinite_.pile > 0 ? CapOutcome::PileNonClosure : CapOutcome::CapNonConvergence;
    }
    if (solverStatus_.isNotClosed()) return CapOutcome::PileNonClosure;
    if (solverStatus_.isSingular()) return CapOutcome::Singular;
    if (failed_ && convergedSteps_ == 0) return CapOutcome::CapNonConvergence;
    return convergedLevel_ < 1.0 - loading::kSmall ? CapOutcome::Partial : CapOutcome::Completed;
  }

  RunContext& context_;
  const LoadingOptions& options_;
  const LoadingLimits limits_;
  Model& model_;
  LoadingObserver<N>& observer_;

  double level_ = 0.0;           // λ
  double convergedLevel_ = 0.0;  // λ_c
  double increment_ = 0.0;       // Δλ
  bool clamped_ = false;         // λ was cut down to the full load
  bool failed_ = false;
  bool limitReached_ = false;
  bool transferNotConverged_ = false;  // some force evaluation of the loading
  int step_ = 1;
  int stepsMade_ = 0;  // started, converged or rejected
  int convergedSteps_ = 0;
  int stepIterations_ = 0;
  int totalIterations_ = 0;
  int reversals_ = 0;         // of the step in progress
  int solvedIterations_ = 0;  // of the step in progress
  double lastCorrectionSize_ = 0.0;
  SolverStatus solverStatus_{};
  NonFiniteValue nonFinite_{};  // of the latest rejection on a value not finite
  Vector converged_{};          // U_c
  Vector displacement_{};       // U
  Vector stepMovement_{};       // ΔU_s
  Vector correction_{};         // δU of the latest iteration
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
