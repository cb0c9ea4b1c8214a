#include "cap/incremental_loading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// A plane cap state (U_X, U_Y, theta_Z) on linear piles: the loading core driven by a model
// of three components with its own 3x3 solve by cofactors and a convergence rule without a
// relaxed test, as a plane solution brings them.
using Vector3 = DofVector<3>;
using Matrix3 = DofMatrix<3>;

struct Evaluation3 {
  Vector3 force{};
  SolverStatus solverStatus{};
};

struct Tangent3 {
  Matrix3 stiffness{};
  SolverStatus solverStatus{};
};

constexpr double kPlaneNormZero = 1.0e-10f;

bool planePartConverged(const PartNorms& n, double tolerance) {
  return tolerance >= n.error || n.increment <= kPlaneNormZero || n.total <= kPlaneNormZero;
}

class PlaneLinearModel {
 public:
  static constexpr std::size_t kComponents = 3;
  using Evaluation = Evaluation3;
  using Tangent = Tangent3;

  PlaneLinearModel(const Matrix3& k, const Vector3& load, double slowAbove)
      : k_(k), load_(load), slowAbove_(slowAbove) {}

  Evaluation3 forces(RunContext&, const IterationPoint<3>& point) const {
    Evaluation3 e;
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) e.force[i] -= k_[i][j] * point.displacement[j];
    }
    return e;
  }
  // Far too stiff above `slowAbove_`: each correction is a thousandth of the remaining error.
  Tangent3 stiffness(RunContext&, const IterationPoint<3>& point) const {
    const double scale = point.loadLevel > slowAbove_ ? 1000.0 : 1.0;
    Tangent3 t;
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) t.stiffness[i][j] = -scale * k_[i][j];
    }
    return t;
  }
  Vector3 loadAt(double level) const {
    return {level * load_[0], level * load_[1], level * load_[2]};
  }
  // Cofactors over the determinant.
  bool solve(const IterationPoint<3>&, Matrix3& k, const Vector3& r, Vector3& correction) const {
    const auto c = [&](std::size_t i, std::size_t j) {
      const std::size_t i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      return k[i1][j1] * k[i2][j2] - k[i1][j2] * k[i2][j1];
    };
    const double det = k[0][0] * c(0, 0) + k[0][1] * c(0, 1) + k[0][2] * c(0, 2);
    if (std::fabs(det) <= 1.0e-14) return false;
    for (std::size_t i = 0; i < 3; ++i) {
      correction[i] = (c(0, i) * r[0] + c(1, i) * r[1] + c(2, i) * r[2]) / det;
    }
    return true;
  }
  void solved(const IterationRecord<3>&) {}
  IterationNorms norms(const Vector3& correction, const Vector3& stepMovement) const {
    return {partNorms<3>(correction, stepMovement, 0, 2),
            partNorms<3>(correction, stepMovement, 2, 1)};
  }
  bool converged(int, const IterationNorms& n, const LoadingOptions& options) const {
    return planePartConverged(n.displacement, options.tolerance) &&
           planePartConverged(n.rotation, options.tolerance);
  }
  void loadingEnded(const Evaluation3&) {}

 private:
  Matrix3 k_;
  Vector3 load_;
  double slowAbove_;
};

class StepRecorder final : public LoadingObserver<3> {
 public:
  void stepStarted(int step, double level, double) override {
    steps.push_back(std::to_string(step) + " at " + std::to_string(level));
  }
  void loadingFailed(SolverStatus, int) override { ++failures; }
  void outcome(CapOutcome o) override { outcomes.push_back(o); }
  std::vector<std::string> steps;
  int failures = 0;
  std::vector<CapOutcome> outcomes;
};

class PlaneLoading : public testing::RunDirectory {};

TEST_F(PlaneLoading, AThreeComponentStateConvergesToTheClosedFormAnswer) {
  // K = [[4, 1, 0], [1, 3, 1], [0, 1, 2]], det 18, F = (1, 2, 3):
  // K^-1 = [[5, -2, 1], [-2, 8, -4], [1, -4, 11]] / 18, so U = (2/9, 1/9, 13/9) at the full
  // load, and the same times the load factor at a partial one.
  const Matrix3 k = {{{{4, 1, 0}, {1, 3, 1}, {0, 1, 2}}}};
  const Vector3 f = {1, 2, 3};
  const Vector3 exact = {2.0 / 9.0, 1.0 / 9.0, 13.0 / 9.0};
  struct Case {
    const char* what;
    double slowAbove;  // levels above it do not converge within the iteration limit
    CapOutcome outcome;
    double level;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"two steps of half the load",
       2.0,
       CapOutcome::Completed,
       1.0,
       {"1 at 0.500000", "2 at 1.000000"}},
      {"the full load fails, halved down to the minimum",
       0.6,
       CapOutcome::Partial,
       0.5,
       {"1 at 0.500000", "2 at 1.000000", "2 at 0.750000", "2 at 0.625000"}},
  };
  for (const Case& c : cases) {
    RunContext context = openedContext();
    LoadingOptions options;
    options.tolerance = 1e-5;
    options.maxIterations = 3;
    options.incrementFactor = 0.5;
    options.minIncrementFactor = 0.1;
    PlaneLinearModel model(k, f, c.slowAbove);
    StepRecorder recorder;
    const auto summary = runIncrementalLoading(context, options, model, recorder);
    EXPECT_EQ(summary.outcome, c.outcome) << c.what;
    EXPECT_EQ(recorder.outcomes, std::vector<CapOutcome>{c.outcome}) << c.what;
    EXPECT_EQ(recorder.steps, c.steps) << c.what;
    EXPECT_EQ(recorder.failures, c.outcome == CapOutcome::Partial ? 1 : 0) << c.what;
    EXPECT_EQ(summary.convergedLevel, c.level) << c.what;
    // Linear piles: the first correction of a step is exact, the second confirms it.
    EXPECT_EQ(summary.stepIterations, 2) << c.what;
    for (std::size_t i = 0; i < 3; ++i) {
      // Tolerance: a cofactor solve of integer entries, rounding only.
      EXPECT_NEAR(summary.converged[i], c.level * exact[i], 1e-14) << c.what << " " << i;
      EXPECT_DOUBLE_EQ(summary.appliedLoad[i], c.level * f[i]) << c.what << " " << i;
    }
  }
}


// The linear model with a force that jumps by 2 x `jump` where U_X crosses the linear answer
// at the full load, as a pile force does where its lateral analysis makes one solution more:
// no displacement balances the load, and the iterate alternates across the jump.
class JumpingModel {
 public:
  static constexpr std::size_t kComponents = 3;
  using Evaluation = Evaluation3;
  using Tangent = Tangent3;

  JumpingModel(const Matrix3& k, const Vector3& load, double jumpAt, double jump)
      : linear_(k, load, 2.0), jumpAt_(jumpAt), jump_(jump) {}

  Evaluation3 forces(RunContext& context, const IterationPoint<3>& point) const {
    Evaluation3 e = linear_.forces(context, point);
    e.force[0] -= point.displacement[0] > jumpAt_ ? jump_ : -jump_;
    return e;
  }
  Tangent3 stiffness(RunContext& context, const IterationPoint<3>& point) const {
    return linear_.stiffness(context, point);
  }
  Vector3 loadAt(double level) const { return linear_.loadAt(level); }
  bool solve(const IterationPoint<3>& p, Matrix3& k, const Vector3& r, Vector3& c) const {
    return linear_.solve(p, k, r, c);
  }
  void solved(const IterationRecord<3>&) {}
  IterationNorms norms(const Vector3& correction, const Vector3& stepMovement) const {
    return linear_.norms(correction, stepMovement);
  }
  bool converged(int k, const IterationNorms& n, const LoadingOptions& options) const {
    return linear_.converged(k, n, options);
  }
  void loadingEnded(const Evaluation3&) {}

 private:
  PlaneLinearModel linear_;
  double jumpAt_;
  double jump_;
};

class FailureRecorder final : public LoadingObserver<3> {
 public:
  void stepFailure(StepFailure reason, double lastCorrection) override {
    reasons.push_back(reason);
    correction = lastCorrection;
  }
  std::vector<StepFailure> reasons;
  double correction = 0.0;
};

TEST_F(PlaneLoading, AFailedLoadingSaysWhetherTheCapAlternatedOrDidNotSettle) {
  const Matrix3 k = {{{{4, 1, 0}, {1, 3, 1}, {0, 1, 2}}}};
  const Vector3 f = {1, 2, 3};
  LoadingOptions options;
  options.tolerance = 1e-5;
  options.maxIterations = 20;
  options.incrementFactor = 1.0;
  options.minIncrementFactor = 0.9;
  {
    RunContext context = openedContext();
    JumpingModel model(k, f, 2.0 / 9.0, 1.0e-3);
    FailureRecorder recorder;
    runIncrementalLoading(context, options, model, recorder);
    EXPECT_EQ(recorder.reasons, std::vector<StepFailure>{StepFailure::Oscillation});
    EXPECT_GT(recorder.correction, 0.0);
  }
  {
    RunContext context = openedContext();
    PlaneLinearModel model(k, f, 0.0);  // each correction a thousandth of the error
    FailureRecorder recorder;
    runIncrementalLoading(context, options, model, recorder);
    EXPECT_EQ(recorder.reasons, std::vector<StepFailure>{StepFailure::NoSettling});
  }
}

}  // namespace
}  // namespace pilecap
