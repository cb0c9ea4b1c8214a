#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "cap/incremental_loading.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------------------
// The limits of a loading

TEST(LoadingLimits, FollowFromTheIncrementsAndTheIterationLimit) {
  struct Case {
    const char* what;
    double increment;
    double minimum;
    int maxIterations;
    int steps;
    int iterations;
  };
  const Case cases[] = {
      // floor(1/0.1) + 1 converged, floor(log2(5)) + 1 rejected, 2 for rounding; 4 each.
      {"0.5 down to 0.1", 0.5, 0.1, 3, 16, 64},
      // One step of the full load, one rejection (1 < 2 * 0.9), 2 more; 21 each.
      {"the full load at once", 1.0, 0.9, 20, 5, 105},
      // An increment below the minimum ends at the first rejection: 1001 + 1 + 2.
      {"an increment below the minimum", 1e-3, 0.5, 1, 1004, 2008},
      {"a tiny increment meets the hard caps", 1e-300, 1e-3, 20, 2000, 20000},
      {"a tiny minimum meets the hard caps", 1.0, 1e-300, 1, 2000, 4000},
      {"a zero minimum", 1.0, 0.0, 1, 2000, 4000},
      {"a negative increment", -1.0, 0.1, 1, 2000, 4000},
      {"an increment not a number", kNaN, 0.1, 1, 2000, 4000},
      {"an infinite minimum", 0.5, kInf, 1, 2000, 4000},
      {"the largest iteration limit", 0.5, 0.1, INT_MAX, 16, 20000},
      // 1000 steps of 1e-3 and one more for rounding, one rejection, 2 more; 3 each.
      {"an increment of 1e-3 within the caps", 1e-3, 1e-3, 2, 1004, 3012},
      {"an iteration limit below one: one iteration a step", 0.5, 0.1, -5, 16, 16},
  };
  for (const Case& c : cases) {
    LoadingOptions options;
    options.incrementFactor = c.increment;
    options.minIncrementFactor = c.minimum;
    options.maxIterations = c.maxIterations;
    const LoadingLimits limits = loadingLimits(options);
    EXPECT_EQ(limits.steps, c.steps) << c.what;
    EXPECT_EQ(limits.iterations, c.iterations) << c.what;
  }
}

// ---------------------------------------------------------------------------------------
// A scripted model: U_X, U_Y, theta_Z on linear piles K = diag(2, 3, 4), with hooks that
// replace the force or the tangent. Past `kRunaway` force evaluations it ends the run, so
// that a loading without bounds fails the test instead of hanging it.

using Vector3 = DofVector<3>;
using Matrix3 = DofMatrix<3>;

constexpr int kRunaway = 1000000;

struct Evaluation3 {
  Vector3 force{};
  SolverStatus solverStatus{};
};

struct Tangent3 {
  Matrix3 stiffness{};
  SolverStatus solverStatus{};
};

class ScriptedModel {
 public:
  static constexpr std::size_t kComponents = 3;
  using Evaluation = Evaluation3;
  using Tangent = Tangent3;

  Evaluation3 forces(RunContext& context, const IterationPoint<3>& point) {
    if (++forceCalls > kRunaway) context.status.raise(CompletionCode::InternalError);
    Evaluation3 e;
    for (std::size_t i = 0; i < 3; ++i) e.force[i] = -k_[i] * point.displacement[i];
    if (force) force(point, e);
    points.push_back(point);
    return e;
  }
  Tangent3 stiffness(RunContext&, const IterationPoint<3>& point) {
    Tangent3 t;
    for (std::size_t i = 0; i < 3; ++i) t.stiffness[i][i] = -k_[i];
    if (tangent) tangent(point, t);
    return t;
  }
  Vector3 loadAt(double level) const { return {level * 2.0, level * 3.0, level * 4.0}; }
  bool solve(const IterationPoint<3>&, Matrix3& k, const Vector3& r, Vector3& correction) {
    for (std::size_t i = 0; i < 3; ++i) {
      if (k[i][i] == 0.0) return false;
      correction[i] = r[i] / k[i][i];
    }
    return true;
  }
  void solved(const IterationRecord<3>& record) { accepted.push_back(record.displacement); }
  IterationNorms norms(const Vector3& correction, const Vector3& stepMovement) const {
    return {partNorms<3>(correction, stepMovement, 0, 2),
            partNorms<3>(correction, stepMovement, 2, 1)};
  }
  bool converged(int, const IterationNorms& n, const LoadingOptions& options) const {
    const auto part = [&](const PartNorms& p) {
      return options.tolerance >= p.error || p.increment <= 1e-10 || p.total <= 1e-10;
    };
    return part(n.displacement) && part(n.rotation);
  }
  void loadingEnded(const Evaluation3&) {}

  std::function<void(const IterationPoint<3>&, Evaluation3&)> force;
  std::function<void(const IterationPoint<3>&, Tangent3&)> tangent;
  int forceCalls = 0;
  std::vector<IterationPoint<3>> points;
  std::vector<Vector3> accepted;  // every displacement an iteration moved to

 private:
  Vector3 k_ = {2.0, 3.0, 4.0};
};

class EndRecorder final : public LoadingObserver<3> {
 public:
  void loadingFailed(SolverStatus status, int) override { failedWith.push_back(status); }
  void nonFiniteValue(const NonFiniteValue& value) override { places.push_back(value); }
  void stepFailure(StepFailure reason, double) override { reasons.push_back(reason); }
  void limitReached(LoadingLimit limit, int count) override {
    limits.push_back(limit);
    counts.push_back(count);
  }
  void iterationNorms(int, const IterationNorms& n, bool) override { norms.push_back(n); }
  void outcome(CapOutcome o) override { outcomes.push_back(o); }

  std::vector<SolverStatus> failedWith;
  std::vector<NonFiniteValue> places;
  std::vector<StepFailure> reasons;
  std::vector<LoadingLimit> limits;
  std::vector<int> counts;
  std::vector<IterationNorms> norms;
  std::vector<CapOutcome> outcomes;
};

bool finite(const Vector3& v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

class BoundedLoading : public testing::RunDirectory {
 protected:
  static LoadingOptions options(double increment, double minimum, int maxIterations = 20) {
    LoadingOptions o;
    o.tolerance = 1e-5;
    o.maxIterations = maxIterations;
    o.incrementFactor = increment;
    o.minIncrementFactor = minimum;
    return o;
  }
};

TEST_F(BoundedLoading, ATinyIncrementEndsAtTheStepLimit) {
  // 1e-300 of the load per step would take 1e300 steps; the loading stops at 2000, each
  // step converged in two iterations, and ends as a failure.
  RunContext context = openedContext();
  const LoadingOptions o = options(1e-300, 1e-3);
  ScriptedModel model;
  EndRecorder recorder;
  const auto summary = runIncrementalLoading(context, o, model, recorder);
  EXPECT_TRUE(context.status.ok());
  EXPECT_EQ(summary.outcome, CapOutcome::LimitReached);
  EXPECT_FALSE(isConverged(summary.outcome));
  EXPECT_EQ(recorder.outcomes, std::vector<CapOutcome>{CapOutcome::LimitReached});
  EXPECT_EQ(recorder.limits, std::vector<LoadingLimit>{LoadingLimit::Steps});
  EXPECT_EQ(recorder.counts, std::vector<int>{loading::kMostLoadSteps});
  EXPECT_EQ(model.forceCalls, 2 * loading::kMostLoadSteps);
  EXPECT_EQ(summary.totalIterations, 2 * loading::kMostLoadSteps);
}

TEST_F(BoundedLoading, AnUnboundedIterationLimitEndsAtTheIterationLimit) {
  // The force jumps by 2e-3 where U_X crosses its linear answer: the iterate alternates
  // across the jump, a step never converges, and with the largest iteration limit one step
  // would iterate 2^31 times.
  RunContext context = openedContext();
  const LoadingOptions o = options(1.0, 0.9, INT_MAX);
  ScriptedModel model;
  model.force = [](const IterationPoint<3>& p, Evaluation3& e) {
    e.force[0] -= p.displacement[0] > p.loadLevel ? 1e-3 : -1e-3;
  };
  EndRecorder recorder;
  const auto summary = runIncrementalLoading(context, o, model, recorder);
  EXPECT_TRUE(context.status.ok());
  EXPECT_EQ(summary.outcome, CapOutcome::LimitReached);
  EXPECT_EQ(recorder.limits, std::vector<LoadingLimit>{LoadingLimit::Iterations});
  EXPECT_EQ(recorder.counts, std::vector<int>{loading::kMostIterations});
  EXPECT_EQ(model.forceCalls, loading::kMostIterations);
}

TEST_F(BoundedLoading, ASoundLoadingNeverMeetsItsLimits) {
  // Steps of 1e-3 up to the full load, then halvings down to the minimum where the load
  // fails above 0.9995: the loading ends on its own, partial, below both limits.
  RunContext context = openedContext();
  const LoadingOptions o = options(1e-3, 1e-6, 3);
  ScriptedModel model;
  model.tangent = [](const IterationPoint<3>& p, Tangent3& t) {
    if (p.loadLevel > 0.9995) {
      for (std::size_t i = 0; i < 3; ++i) t.stiffness[i][i] *= 1000.0;
    }
  };
  EndRecorder recorder;
  const auto summary = runIncrementalLoading(context, o, model, recorder);
  EXPECT_EQ(summary.outcome, CapOutcome::Partial);
  EXPECT_TRUE(recorder.limits.empty());
  // The halvings close in on 0.9995 until the increment falls below 1e-6.
  EXPECT_NEAR(summary.convergedLevel, 0.9995, 4e-6);
  EXPECT_LT(summary.convergedLevel, 0.9995);
}

// ---------------------------------------------------------------------------------------
// Values that are not finite

struct NonFiniteCase {
  const char* what;
  std::function<void(ScriptedModel&)> script;
  NonFiniteValue place;
  CapOutcome outcome;
};

TEST_F(BoundedLoading, AValueNotFiniteIsNeverAcceptedAndEndsTheLoadingWithItsPlace) {
  const NonFiniteCase cases[] = {
      {"a force not a number",
       [](ScriptedModel& m) {
         m.force = [](const IterationPoint<3>&, Evaluation3& e) { e.force[1] = kNaN; };
       },
       {NonFiniteQuantity::Force, 0},
       CapOutcome::CapNonConvergence},
      {"an infinite force",
       [](ScriptedModel& m) {
         m.force = [](const IterationPoint<3>&, Evaluation3& e) { e.force[0] = -kInf; };
       },
       {NonFiniteQuantity::Force, 0},
       CapOutcome::CapNonConvergence},
      {"a stiffness entry not a number",
       [](ScriptedModel& m) {
         m.tangent = [](const IterationPoint<3>&, Tangent3& t) { t.stiffness[0][2] = kNaN; };
       },
       {NonFiniteQuantity::Stiffness, 0},
       CapOutcome::CapNonConvergence},
      {"a tangent whose inverse overflows",
       [](ScriptedModel& m) {
         m.tangent = [](const IterationPoint<3>&, Tangent3& t) { t.stiffness[2][2] = -1e-310; };
       },
       {NonFiniteQuantity::Displacement, 0},
       CapOutcome::CapNonConvergence},
      {"a correction whose squares overflow",
       [](ScriptedModel& m) {
         m.tangent = [](const IterationPoint<3>&, Tangent3& t) { t.stiffness[0][0] = -1e-200; };
       },
       {NonFiniteQuantity::Displacement, 0},
       CapOutcome::CapNonConvergence},
  };
  for (const NonFiniteCase& c : cases) {
    RunContext context = openedContext();
    const LoadingOptions o = options(1.0, 0.2);
    ScriptedModel model;
    c.script(model);
    EndRecorder recorder;
    const auto summary = runIncrementalLoading(context, o, model, recorder);
    EXPECT_TRUE(context.status.ok()) << c.what;
    EXPECT_EQ(summary.outcome, c.outcome) << c.what;
    EXPECT_TRUE(summary.solverStatus.isNonFinite()) << c.what;
    EXPECT_EQ(recorder.places, std::vector<NonFiniteValue>{c.place}) << c.what;
    EXPECT_EQ(recorder.reasons, std::vector<StepFailure>{StepFailure::NonFinite}) << c.what;
    // Rejected at once at 1.0, 0.5 and 0.25: one iteration each, nothing moved, no norm
    // compared with the tolerance.
    EXPECT_EQ(model.forceCalls, 3) << c.what;
    EXPECT_TRUE(model.accepted.empty()) << c.what;
    EXPECT_TRUE(recorder.norms.empty()) << c.what;
    EXPECT_TRUE(finite(summary.converged)) << c.what;
  }
}

TEST_F(BoundedLoading, AForceNotFiniteOnceIsRetriedAndTheLoadingCompletes) {
  // The first evaluation of the full load is not a number: the step is rejected, 0.5 and
  // then 1.0 converge to the linear answer (1, 1, 1) times the level.
  RunContext context = openedContext();
  const LoadingOptions o = options(1.0, 0.2);
  ScriptedModel model;
  model.force = [&](const IterationPoint<3>&, Evaluation3& e) {
    if (model.forceCalls == 1) e.force[2] = kNaN;
  };
  EndRecorder recorder;
  const auto summary = runIncrementalLoading(context, o, model, recorder);
  EXPECT_EQ(summary.outcome, CapOutcome::Completed);
  EXPECT_TRUE(recorder.places.empty());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(summary.converged[i], 1.0, 1e-14) << i;
  for (const Vector3& u : model.accepted) EXPECT_TRUE(finite(u));
  for (const IterationPoint<3>& p : model.points) EXPECT_TRUE(finite(p.displacement));
}

// The place an evaluation gives is the one reported; a flag without a non-finite value
// rejects as well.
struct PlacedEvaluation {
  Vector3 force{};
  SolverStatus solverStatus{};
  std::optional<NonFiniteValue> nonFinite;
};

class PlacedModel : public ScriptedModel {
 public:
  using Evaluation = PlacedEvaluation;
  PlacedEvaluation forces(RunContext& context, const IterationPoint<3>& point) {
    const Evaluation3 e = ScriptedModel::forces(context, point);
    PlacedEvaluation placed{e.force, e.solverStatus, std::nullopt};
    if (point.loadLevel > 0.6) {
      placed.solverStatus |= SolverStatus::nonFinite;
      placed.nonFinite = NonFiniteValue{NonFiniteQuantity::Moment, 4};
    }
    return placed;
  }
  void loadingEnded(const PlacedEvaluation&) {}
};

TEST_F(BoundedLoading, APileThatGivesNoFiniteForceEndsTheLoadingAsAPileFailure) {
  // 0.5 converges, 1.0 and 0.75 meet the pile's moment, 0.625 too, then 0.0625 < 0.1.
  RunContext context = openedContext();
  const LoadingOptions o = options(0.5, 0.1);
  PlacedModel model;
  EndRecorder recorder;
  const auto summary = runIncrementalLoading(context, o, model, recorder);
  EXPECT_EQ(summary.outcome, CapOutcome::PileNonClosure);
  EXPECT_EQ(recorder.places, (std::vector<NonFiniteValue>{{NonFiniteQuantity::Moment, 4}}));
  ASSERT_EQ(recorder.failedWith.size(), 1u);
  EXPECT_TRUE(recorder.failedWith[0].isNonFinite());
  EXPECT_EQ(solverStatusWord(recorder.failedWith[0]), 6);
}

}  // namespace
}  // namespace pilecap
