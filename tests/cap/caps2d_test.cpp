#include "cap/caps2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cap/caps3d.h"

namespace pilecap {
namespace {

using Vector3 = DofVector<3>;
using Matrix3 = DofMatrix<3>;

constexpr double kEnglishStep = 9.999999747378752e-06;  // 1.0e-5 inch, single precision
constexpr double kSiStep = 2.5399999051378116e-07;      // 2.54e-7 metre, as the method holds it
constexpr double kRotationStep = 1.0000000222353253e-08;
constexpr double kNormZero = 1.000000013351432e-10;  // 1.0e-10, single precision

Matrix3 diagonal(const Vector3& d) {
  Matrix3 k{};
  for (std::size_t i = 0; i < 3; ++i) k[i][i] = d[i];
  return k;
}

std::vector<double> rowMajor(const Matrix3& m) {
  std::vector<double> v;
  for (const auto& row : m) v.insert(v.end(), row.begin(), row.end());
  return v;
}

// ---------------------------------------------------------------------------------------
// Cofactor inverse

TEST(CofactorInverse, AgreesWithGaussJordanOnWellConditionedMatrices) {
  // Unsymmetric matrices, so that a cofactor matrix left untransposed is caught; a dominant
  // diagonal keeps them far from singular. Tolerance: rounding of entries of order 1.
  std::mt19937 generator(20270102);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  for (int sample = 0; sample < 200; ++sample) {
    Matrix3 k{};
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) k[i][j] = entry(generator) + (i == j ? 4.0 : 0.0);
    }
    std::vector<double> reference = rowMajor(k);
    ASSERT_EQ(GJINV(reference, 3, 3), 0);
    const std::optional<Matrix3> inverse = cofactorInverse(k);
    ASSERT_TRUE(inverse.has_value()) << sample;
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_NEAR((*inverse)[i][j], reference[i * 3 + j], 1e-14) << sample << " " << i << j;
      }
    }
  }
}

TEST(CofactorInverse, ADeterminantAtMostTheSinglePrecisionThresholdIsSingular) {
  struct Case {
    const char* what;
    Matrix3 k;
    bool singular;
  };
  // The threshold 1.0e-14 is held in single precision, 9.9999998e-15: a determinant of
  // exactly 1.0e-14 in double precision lies above it.
  const Case cases[] = {
      {"|det| = 1e-15", diagonal({1, 1, 1e-15}), true},
      {"det = -1e-15 through the last cofactor", {{{{0, 0, 1}, {0, 1, 0}, {1e-15, 0, 0}}}}, true},
      {"det at the threshold", diagonal({1, 1, 9.9999998245167e-15}), true},
      {"det = 1e-14 in double precision", diagonal({1, 1, 1e-14}), false},
      {"rank 2", {{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}}, true},
      {"zero", Matrix3{}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(!cofactorInverse(c.k).has_value(), c.singular) << c.what;
}

TEST(CouplingLimit, HalvesOfThePlaneDiagonalsBoundEachCouplingTerm) {
  struct Row {
    double kii, kjj, kij, expected;
  };
  const Row rows[] = {
      {8, 30, 10, 4},    // the documented example: half of 8
      {8, 30, -10, -4},  // sign kept
      {40, 30, 10, 10},  // within both bounds: unchanged
      {40, 6, 10, 3},    // half of the second diagonal
  };
  for (const Row& r : rows) {
    Matrix3 k = diagonal({r.kii, 1, r.kjj});
    k[0][2] = k[2][0] = r.kij;
    limitCoupling(k);
    EXPECT_DOUBLE_EQ(k[0][2], r.expected);
    EXPECT_DOUBLE_EQ(k[2][0], r.expected);
  }
}

// ---------------------------------------------------------------------------------------
// Norms and convergence

TEST(PlaneConvergence, ThresholdsOfTheTwoParts) {
  const PartNorms converged{0.0, 1.0, 0.0, 0.0};
  struct Case {
    const char* what;
    PartNorms part;  // increment, total, error, largest; the other part converged
    bool alternative;
    bool expected;
  };
  const Case cases[] = {
      {"error at the tolerance", {1.0, 1.0, 1e-5, 1.0}, false, true},
      {"error above it", {1.0, 1.0, 2e-5, 1.0}, false, false},
      {"increment at the single-precision threshold", {kNormZero, 1.0, 1.0, 1.0}, false, true},
      {"increment just above it", {1.00000002e-10, 1.0, 1.0, 1.0}, false, false},
      {"movement at the threshold", {1.0, kNormZero, 1.0, 1.0}, false, true},
      // A space solution converges here after 40 iterations; the plane one never.
      {"increment 1e-9", {1e-9, 1.0, 1.0, 1.0}, false, false},
      {"largest component within the alternative tolerance", {1.0, 1.0, 1.0, 0.01}, true, true},
      {"the same with the alternative tolerances off", {1.0, 1.0, 1.0, 0.01}, false, false},
  };
  for (const Case& c : cases) {
    LoadingOptions options;
    options.tolerance = 1e-5;
    options.alternativeTolerance = c.alternative;
    options.alternativeDisplacementTolerance = 0.01;
    options.alternativeRotationTolerance = 0.01;
    EXPECT_EQ(planeConverged({c.part, converged}, options), c.expected)
        << c.what << ", translation";
    EXPECT_EQ(planeConverged({converged, c.part}, options), c.expected) << c.what << ", rotation";
  }
}

TEST(PlaneConvergence, TranslationIsXAndYRotationIsAboutZ) {
  // (3, 4) and -2 against a movement of (6, 8) and 4.
  const IterationNorms n = planeNorms({3, -4, -2}, {6, 8, 4});
  EXPECT_DOUBLE_EQ(n.displacement.increment, 5.0);
  EXPECT_DOUBLE_EQ(n.displacement.total, 10.0);
  EXPECT_DOUBLE_EQ(n.displacement.error, 0.5);
  EXPECT_DOUBLE_EQ(n.displacement.largest, 4.0);
  EXPECT_DOUBLE_EQ(n.rotation.increment, 2.0);
  EXPECT_DOUBLE_EQ(n.rotation.total, 4.0);
  EXPECT_DOUBLE_EQ(n.rotation.error, 0.5);
  EXPECT_DOUBLE_EQ(n.rotation.largest, 2.0);
  // No movement yet: the error is the increment itself.
  EXPECT_DOUBLE_EQ(planeNorms({3, 4, 0}, {}).displacement.error, 5.0);
}

TEST(PlaneDifferenceSteps, FollowTheUnitSystem) {
  const PlaneDifferenceSteps english = planeDifferenceSteps(UnitSystem{1, 0});
  const PlaneDifferenceSteps open = planeDifferenceSteps(UnitSystem{3, 0});
  const PlaneDifferenceSteps si = planeDifferenceSteps(UnitSystem{2, 0});
  EXPECT_EQ(english.translation, kEnglishStep);
  EXPECT_EQ(open.translation, kEnglishStep);
  EXPECT_EQ(si.translation, kSiStep);
  for (const PlaneDifferenceSteps& s : {english, open, si}) EXPECT_EQ(s.rotation, kRotationStep);
}

// ---------------------------------------------------------------------------------------
// The loading against linear piles

// Piles of constant stiffness K: they resist with F = K U (and the cap's passive resistance
// with Q = K_Q U). The perturbed evaluations may be scaled, and hooks script statuses.
class LinearPlanePiles : public PlaneCapResponse {
 public:
  explicit LinearPlanePiles(const Matrix3& k) : k_(k) {}

  PlaneCapForces forces(RunContext&, const PlaneCapState& state) override {
    forceStates.push_back(state);
    PlaneCapForces f = evaluate(state, 1.0);
    if (forceStatus) f.solverStatus = forceStatus(state);
    if (failures) {
      f.warnings = failures(state);
      f.failures = countFailures(f.warnings);
    }
    return f;
  }
  PlaneCapForces perturbedForces(RunContext& context, const PlaneCapState& state) override {
    perturbedStates.push_back(state);
    PlaneCapForces f = evaluate(state, tangentScale);
    const int call = static_cast<int>(perturbedStates.size());
    if (perturbedStatus) f.solverStatus = perturbedStatus(state, call);
    if (onPerturbed) onPerturbed(context, call);
    return f;
  }

  double tangentScale = 1.0;  // of the perturbed evaluations: a tangent this times too stiff
  Matrix3 passive{};
  std::function<SolverStatus(const PlaneCapState&)> forceStatus;
  std::function<SolverStatus(const PlaneCapState&, int call)> perturbedStatus;
  std::function<std::vector<ResponseWarning>(const PlaneCapState&)> failures;
  std::function<void(RunContext&, int call)> onPerturbed;

  std::vector<PlaneCapState> forceStates;
  std::vector<PlaneCapState> perturbedStates;

 private:
  PlaneCapForces evaluate(const PlaneCapState& state, double scale) const {
    PlaneCapForces f;
    f.force = scale * (k_ * state.displacement);
    f.passive = scale * (passive * state.displacement);
    return f;
  }
  Matrix3 k_;
};

// Records what the solution reports, and writes nothing.
class PlaneRecorder final : public PlaneCapObserver {
 public:
  void stepStarted(int step, double level, double) override {
    steps.push_back(std::to_string(step) + " at " + std::to_string(level));
  }
  void iterationNorms(int iteration, const IterationNorms& n, bool) override {
    norms.push_back({iteration, n});
  }
  void singularMatrix() override { ++singular; }
  void differencesStarted(int iteration) override { differences.push_back(iteration); }
  void stiffnessFormed(const Matrix3& k) override { formed.push_back(k); }
  void pointSystem(std::span<const double> system, int order) override {
    EXPECT_EQ(order, 6);
    systems.emplace_back(system.begin(), system.end());
  }
  void iterationSolved(const IterationRecord<3>& record) override { records.push_back(record); }
  void pointIterationSolved(const PlaneCapPointRecord& record) override {
    pointRecords.push_back(record);
  }
  void failureNotes(const FailureCounts& counts, std::span<const ResponseWarning> w) override {
    notes.push_back(counts);
    warnings.assign(w.begin(), w.end());
  }
  void outcome(CapOutcome o) override { outcomes.push_back(o); }

  struct Norms {
    int iteration;
    IterationNorms norms;
  };
  std::vector<std::string> steps;
  std::vector<Norms> norms;
  int singular = 0;
  std::vector<int> differences;
  std::vector<Matrix3> formed;
  std::vector<std::vector<double>> systems;
  std::vector<IterationRecord<3>> records;
  std::vector<PlaneCapPointRecord> pointRecords;
  std::vector<FailureCounts> notes;
  std::vector<ResponseWarning> warnings;
  std::vector<CapOutcome> outcomes;
};

LoadingOptions loading(double increment, double minIncrement, int maxIterations = 20,
                       double tolerance = 1e-5) {
  LoadingOptions o;
  o.tolerance = tolerance;
  o.maxIterations = maxIterations;
  o.incrementFactor = increment;
  o.minIncrementFactor = minIncrement;
  return o;
}

CapAnalysis loadCase(const Vector3& load) {
  CapAnalysis c;
  c.number = 1;
  c.count = 1;
  c.load = spaceComponents(load);
  return c;
}

const PlaneDifferenceSteps kEnglish = planeDifferenceSteps(UnitSystem{1, 0});

struct Solved {
  PlaneCapSolution solution;
  PlaneRecorder recorder;
};

Solved solve(const CapAnalysis& analysis, const LoadingOptions& options, LinearPlanePiles& piles,
             const PlaneDifferenceSteps& steps = kEnglish) {
  Solved run;
  RunContext context;
  run.solution = solveCap2D(context, analysis, options, steps, piles, run.recorder);
  EXPECT_EQ(context.runMode, RunMode::Iterating);
  return run;
}

// One row of m piles at head (X0, Y0) battered by psi from the vertical, with its head
// stiffness in pile axes: axial, lateral, rotational and the lateral-rotational coupling.
struct PileRow {
  double x0, y0, psi;
  double axial, lateral, rotational, coupling;
  double m;
};

// K = sum of B^T k B, B taking the cap displacement to the head's axial, lateral and
// rotational displacement (the plane rigid transfer and batter rotation of the pile layer).
Matrix3 assembled(const std::vector<PileRow>& rows) {
  Matrix3 k{};
  for (const PileRow& p : rows) {
    const double c = std::cos(p.psi), s = std::sin(p.psi);
    const Matrix3 b = {{{{c, s, p.x0 * s - p.y0 * c}, {-s, c, p.x0 * c + p.y0 * s}, {0, 0, 1}}}};
    const Matrix3 head = {{{{p.m * p.axial, 0, 0},
                            {0, p.m * p.lateral, p.m * p.coupling},
                            {0, p.m * p.coupling, p.m * p.rotational}}}};
    k += transposed(b) * head * b;
  }
  return k;
}

Vector3 gaussJordanSolve(const Matrix3& k, const Vector3& f) {
  std::vector<double> inverse = rowMajor(k);
  EXPECT_EQ(GJINV(inverse, 3, 3), 0);
  Vector3 u{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) u[i] += inverse[i * 3 + j] * f[j];
  }
  return u;
}

TEST(PlaneCap, ARigidCapOnLinearPilesReachesKInverseFInTwoIterationsPerStep) {
  // Three rows, one battered each way and a vertical row of two, with the heads off the
  // origin: every term of K is coupled. English units (kip-inch sized numbers).
  const std::vector<PileRow> rows = {
      {0.0, -60.0, 0.25, 8.0e3, 900.0, 4.0e6, -5.0e4, 1},
      {0.0, 0.0, 0.0, 8.0e3, 900.0, 4.0e6, -5.0e4, 2},
      {5.0, 60.0, -0.25, 8.0e3, 900.0, 4.0e6, -5.0e4, 1},
  };
  const Matrix3 k = assembled(rows);
  const Vector3 f = {400.0, 30.0, -2500.0};
  const Vector3 expected = gaussJordanSolve(k, f);
  LinearPlanePiles piles(k);
  const Solved run = solve(loadCase(f), loading(0.5, 0.1), piles);
  ASSERT_EQ(run.solution.outcome, CapOutcome::Completed);
  // Tolerance: the tangent's central differences of a linear force are exact to rounding.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(run.solution.result.displacement[i], expected[i], 1e-10 * std::fabs(expected[i]))
        << i;
    EXPECT_DOUBLE_EQ(run.solution.result.appliedLoad[i], f[i]) << i;
  }
  const Vector3 back = k * run.solution.result.displacement;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(back[i], f[i], 1e-9 * 2500.0) << i;
  EXPECT_EQ(run.solution.result.stepIterations, 2);
  EXPECT_EQ(run.solution.result.totalIterations, 4);
  EXPECT_EQ(run.recorder.steps, (std::vector<std::string>{"1 at 0.500000", "2 at 1.000000"}));
  EXPECT_EQ(piles.perturbedStates.size(), 4u * 6u);  // six per iteration
  // The half-load step ended at half the displacement.
  ASSERT_EQ(piles.forceStates.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(piles.forceStates[2].displacement[i], 0.5 * expected[i],
                1e-10 * std::fabs(expected[i]));
  }
  // What the solution keeps and reports is in the plane's signs: K positive, R = F_t - F.
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      // Tolerance: rounding of forces of order 1e3 over a rotation step of 1e-8.
      EXPECT_NEAR(run.solution.lastStiffness[i][j], k[i][j], 1e-3) << i << j;
      EXPECT_NEAR(run.recorder.formed[0][i][j], k[i][j], 1e-3) << i << j;
    }
  }
  ASSERT_EQ(run.recorder.records.size(), 4u);
  const IterationRecord<3>& first = run.recorder.records[0];
  const IterationRecord<3>& second = run.recorder.records[1];
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(first.residual[i], 0.5 * f[i]);  // nothing resists at U = 0
    EXPECT_DOUBLE_EQ(first.force[i], 0.0);
    EXPECT_DOUBLE_EQ(first.target[i], 0.5 * f[i]);
    EXPECT_NEAR(second.force[i], 0.5 * f[i], 1e-9 * 2500.0);
  }
}

TEST(PlaneCap, TheSixPerturbedEvaluationsStepEachComponentDownThenUp) {
  const Matrix3 k = diagonal({100, 50, 2000});
  for (const bool si : {false, true}) {
    LinearPlanePiles piles(k);
    const PlaneDifferenceSteps steps = planeDifferenceSteps(UnitSystem{si ? 2 : 1, 0});
    const double t = si ? kSiStep : kEnglishStep;
    const Solved run = solve(loadCase({100, 50, 2000}), loading(1.0, 0.1), piles, steps);
    ASSERT_EQ(run.solution.outcome, CapOutcome::Completed);
    ASSERT_EQ(piles.perturbedStates.size(), 12u);
    // Second iteration, about U = (1, 1, 1) of the first.
    const Vector3 u = piles.forceStates[1].displacement;
    const std::vector<Vector3> expected = {
        {u[0] - t, u[1], u[2]}, {u[0], u[1] - t, u[2]}, {u[0], u[1], u[2] - kRotationStep},
        {u[0] + t, u[1], u[2]}, {u[0], u[1] + t, u[2]}, {u[0], u[1], u[2] + kRotationStep},
    };
    for (std::size_t run6 = 0; run6 < 6; ++run6) {
      const PlaneCapState& s = piles.perturbedStates[6 + run6];
      EXPECT_EQ(s.displacement, expected[run6]) << si << " " << run6;
      EXPECT_EQ(s.iteration, 2);
      EXPECT_EQ(s.loadLevel, 1.0);
    }
    EXPECT_EQ(run.recorder.differences, (std::vector<int>{1, 2}));
  }
}

TEST(PlaneCap, ANonClosureInOnePerturbedEvaluationRejectsTheStep) {
  // The fourth perturbed evaluation of the first attempt (U + dt e1) does not close: the
  // iteration is not solved, and the step is retried at half the increment.
  LinearPlanePiles piles(diagonal({2, 2, 2}));
  piles.perturbedStatus = [](const PlaneCapState&, int call) {
    return call == 4 ? SolverStatus::notClosed : SolverStatus{};
  };
  const Solved run = solve(loadCase({2, 0, 0}), loading(1.0, 0.5), piles);
  EXPECT_EQ(run.solution.outcome, CapOutcome::Completed);
  EXPECT_EQ(run.recorder.steps,
            (std::vector<std::string>{"1 at 1.000000", "1 at 0.500000", "2 at 1.000000"}));
  // The rejected iteration ran all six, formed nothing and solved nothing.
  EXPECT_EQ(piles.perturbedStates.size(), 6u + 4u * 6u);
  EXPECT_EQ(run.recorder.formed.size(), 4u);
  EXPECT_EQ(run.recorder.norms.size(), 4u);
  EXPECT_EQ(piles.forceStates[1].loadLevel, 0.5);
  EXPECT_NEAR(run.solution.result.displacement[0], 1.0, 1e-12);

  // A short p-y curve set in a perturbed evaluation rejects too, every time: no step
  // converges, and with the forces closed the case is a cap non-convergence.
  LinearPlanePiles shortCurves(diagonal({2, 2, 2}));
  shortCurves.perturbedStatus = [](const PlaneCapState&, int call) {
    return call % 6 == 2 ? SolverStatus::pyCurveSetTooShort : SolverStatus{};
  };
  const Solved failed = solve(loadCase({2, 0, 0}), loading(1.0, 0.5), shortCurves);
  EXPECT_EQ(failed.solution.outcome, CapOutcome::CapNonConvergence);
  EXPECT_TRUE(failed.recorder.norms.empty());

  // A load transfer that did not converge is only noted.
  LinearPlanePiles transfer(diagonal({2, 2, 2}));
  transfer.perturbedStatus = [](const PlaneCapState&, int) {
    return SolverStatus::transferNotConverged;
  };
  EXPECT_EQ(solve(loadCase({2, 0, 0}), loading(1.0, 0.5), transfer).solution.outcome,
            CapOutcome::Completed);
}

TEST(PlaneCap, ARunEndingCodeInAPerturbedEvaluationReturnsAtOnce) {
  LinearPlanePiles piles(diagonal({2, 2, 2}));
  piles.onPerturbed = [](RunContext& c, int call) {
    if (call == 2) c.status.raise(CompletionCode::PileBelowProfile);
  };
  RunContext context;
  PlaneRecorder recorder;
  const PlaneCapSolution solution =
      solveCap2D(context, loadCase({2, 0, 0}), loading(1.0, 0.1), kEnglish, piles, recorder);
  EXPECT_EQ(solution.outcome, CapOutcome::RunEnded);
  EXPECT_EQ(piles.perturbedStates.size(), 2u);
  EXPECT_TRUE(recorder.outcomes.empty());
}

TEST(PlaneCap, ATranslationIncrementOfOneTenthOfANanoConverges) {
  // A tangent twice too stiff halves the remaining error every iteration, and a tolerance of
  // 1e-14 keeps the relative error above it: the step converges in the first iteration whose
  // translation increment is at most 1.0e-10, well before a space solution's 1.0e-12.
  LinearPlanePiles piles(diagonal({1, 1, 1}));
  piles.tangentScale = 2.0;
  const Solved run = solve(loadCase({1, 0, 0}), loading(1.0, 0.1, 100, 1e-14), piles);
  ASSERT_EQ(run.solution.outcome, CapOutcome::Completed);
  const std::vector<PlaneRecorder::Norms>& norms = run.recorder.norms;
  ASSERT_GE(norms.size(), 3u);
  const PartNorms& last = norms.back().norms.displacement;
  const PartNorms& before = norms[norms.size() - 2].norms.displacement;
  EXPECT_LE(last.increment, kNormZero);
  EXPECT_GT(last.increment, 1.0e-12);
  EXPECT_GT(last.error, 1e-14);
  EXPECT_GT(before.increment, kNormZero);
  EXPECT_EQ(run.solution.result.stepIterations, norms.back().iteration);
}

TEST(PlaneCap, NoRelaxedTestLateInAStep) {
  // A tangent a thousand times too stiff: each correction about 1e-9, the relative error
  // about 1/k. A space solution would accept iteration 41; the plane one fails the step.
  LinearPlanePiles piles(diagonal({1, 1, 1}));
  piles.tangentScale = 1000.0;
  const Solved run = solve(loadCase({1e-6, 0, 0}), loading(1.0, 0.9, 50), piles);
  EXPECT_EQ(run.solution.outcome, CapOutcome::CapNonConvergence);
  EXPECT_EQ(run.recorder.norms.size(), 51u);
  EXPECT_LT(run.recorder.norms[40].norms.displacement.increment, 1.0e-8);
}

TEST(PlaneCap, ZeroLoadConvergesInTheSecondIteration) {
  LinearPlanePiles piles(diagonal({2, 2, 2}));
  const Solved run = solve(loadCase({}), loading(1.0, 0.1), piles);
  EXPECT_EQ(run.solution.outcome, CapOutcome::Completed);
  EXPECT_EQ(run.solution.result.stepIterations, 2);
}

TEST(PlaneCap, ASingularStiffnessRejectsAndEndsWithItsOwnOutcome) {
  for (const Matrix3& k : {Matrix3{}, diagonal({1, 1, 1e-15})}) {
    LinearPlanePiles piles(k);
    const Solved run = solve(loadCase({2, 0, 0}), loading(1.0, 0.5), piles);
    EXPECT_EQ(run.solution.outcome, CapOutcome::Singular);
    EXPECT_TRUE(run.solution.solverStatus.isSingular());
    EXPECT_EQ(run.recorder.singular, 2);  // at 1.0 and at 0.5
    EXPECT_TRUE(run.recorder.norms.empty());
  }
}

TEST(PlaneCap, APileNonClosureOfTheForcesRejectsBeforeThePerturbedEvaluations) {
  LinearPlanePiles piles(diagonal({2, 2, 2}));
  piles.forceStatus = [](const PlaneCapState& s) {
    return s.loadLevel > 0.6 ? SolverStatus::notClosed : SolverStatus{};
  };
  const Solved run = solve(loadCase({2, 0, 0}), loading(0.5, 0.3), piles);
  EXPECT_EQ(run.solution.outcome, CapOutcome::PileNonClosure);
  EXPECT_EQ(piles.perturbedStates.size(), 2u * 6u);  // step 1 only
}

TEST(PlaneCap, ThePassiveResistanceOfTheCapActsAgainstThePiles) {
  // Q enters as F - Q and its derivative as K - K_Q.
  const Matrix3 k = {{{{900, 120, -240}, {120, 300, 150}, {-240, 150, 4000}}}};
  Matrix3 q{};
  q[1][1] = -200;  // Q_Y = -P grows against the movement
  q[1][2] = q[2][1] = 50;
  LinearPlanePiles piles(k);
  piles.passive = q;
  const Vector3 f = {500, 60, 400};
  const Solved run = solve(loadCase(f), loading(1.0, 0.1), piles);
  ASSERT_EQ(run.solution.outcome, CapOutcome::Completed);
  Matrix3 effective = k;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) effective[i][j] -= q[i][j];
  }
  const Vector3 back = effective * run.solution.result.displacement;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(back[i], f[i], 1e-9) << i;
  EXPECT_NEAR(run.recorder.formed[0][1][1], 500.0, 1e-6);
  EXPECT_NEAR(run.recorder.formed[0][2][1], 100.0, 1e-6);
  EXPECT_EQ(run.solution.result.stepIterations, 2);
}

ResponseWarning warningOf(FailureKind kind, int group) {
  ResponseWarning w;
  w.kind = kind;
  w.message = "BLOCK";
  w.group = group;
  return w;
}

TEST(PlaneCap, AxialNotesFollowTheLastForceEvaluation) {
  LinearPlanePiles piles(diagonal({2, 2, 2}));
  piles.failures = [](const PlaneCapState& s) {
    if (s.iteration == 1) return std::vector<ResponseWarning>{warningOf(FailureKind::PullOut, 1)};
    return std::vector<ResponseWarning>{warningOf(FailureKind::Bearing, 2),
                                        warningOf(FailureKind::Bearing, 3)};
  };
  const Solved run = solve(loadCase({2, 0, 0}), loading(1.0, 0.1), piles);
  EXPECT_EQ(run.solution.outcome, CapOutcome::Completed);
  EXPECT_TRUE(run.solution.solverStatus.hasAxialTorsionalFailures());
  ASSERT_EQ(run.recorder.notes.size(), 1u);
  EXPECT_EQ(run.recorder.notes[0], (FailureCounts{2, 0, 0}));
  EXPECT_EQ(run.recorder.warnings.size(), 2u);

  LinearPlanePiles clean(diagonal({2, 2, 2}));
  EXPECT_FALSE(solve(loadCase({2, 0, 0}), loading(1.0, 0.1), clean)
                   .solution.solverStatus.hasAxialTorsionalFailures());
}

// Point P = (0, 2). The vertical displacement of P, U_X - 2 theta, is prescribed as 0.01,
// the horizontal load at P is 30, the moment at P zero. With K = diag(100, 60, 400) the
// multiplier mu of the vertical component satisfies 100 U_X + mu = 0, 400 theta - 2 mu = 0
// and U_X - 2 theta = 0.01: mu = -0.5, U_X = 0.005, theta = -0.0025; U_Y = 30/60 = 0.5. The
// point takes the force -mu = 0.5 downward.
TEST(PlaneCap, APointOfDefinitionMeetsItsPrescribedDisplacement) {
  LinearPlanePiles piles(diagonal({100, 60, 400}));
  CapAnalysis analysis = loadCase({});
  SpecifiedPoint point;
  point.loadSpecified = {0, 1, 1, 1, 1, 1};
  point.displacement = {0.01, 0, 0, 0, 0, 0};
  point.load = {0, 30, 0, 0, 0, 0};
  point.location = {0, 2, 0};
  point.originLoad = {0, 30, 0, 0, 0, 0};
  analysis.point = point;
  const Solved run = solve(analysis, loading(0.5, 0.1), piles);
  ASSERT_EQ(run.solution.outcome, CapOutcome::Completed);
  const Vector3 expected = {0.005, 0.5, -0.0025};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(run.solution.result.displacement[i], expected[i], 1e-12) << i;
  }
  EXPECT_NEAR(piles.forceStates[1].displacement[0], 0.0025, 1e-12);  // half the target
  // Rows of the system: K with the vertical component's coupling (1 in row 1, -Y_p in row 3)
  // and its constraint row; the given components have a unit diagonal and no coupling.
  const std::vector<double>& system = run.recorder.systems.front();
  const std::vector<double> firstRows = {100, 0,  0,   1,  0, 0,   // row 1
                                         0,   60, 0,   0,  0, 0,   // row 2
                                         0,   0,  400, -2, 0, 0,   // row 3
                                         1,   0,  -2,  0,  0, 0,   // row 4: U_X - Y_p theta
                                         0,   0,  0,   0,  1, 0,   // row 5: load given
                                         0,   0,  0,   0,  0, 1};  // row 6: load given
  for (std::size_t i = 0; i < firstRows.size(); ++i) {
    EXPECT_NEAR(system[i], firstRows[i], 1e-6) << i;
  }
  const PlaneCapPointRecord& last = run.recorder.pointRecords.back();
  EXPECT_NEAR(last.pointForces[0], 0.5, 1e-9);
  EXPECT_NEAR(last.pointForces[1], 30.0, 1e-12);
  EXPECT_NEAR(last.movement[3], 0.01, 1e-12);  // the point's vertical displacement
  EXPECT_NEAR(last.total[3], 0.01, 1e-15);     // its scaled target
  EXPECT_TRUE(run.recorder.records.empty());
}

TEST(PlaneCap, ThePointSystemLimitsCouplingInTheFirstIterationOfAStep) {
  // K11 = 8, K22 = 30, K12 = 10: the first iteration solves with K12 = 4, the second with
  // the full matrix (then exact), the third confirms. Without a point: two iterations.
  Matrix3 k = diagonal({8, 30, 1});
  k[0][1] = k[1][0] = 10;
  const Vector3 f = {10, 20, 0};
  LinearPlanePiles piles(k);
  CapAnalysis analysis = loadCase({});
  SpecifiedPoint point;
  point.loadSpecified = {1, 1, 1, 1, 1, 1};
  point.load = spaceComponents(f);
  point.originLoad = spaceComponents(f);
  analysis.point = point;
  const Solved run = solve(analysis, loading(1.0, 0.1), piles);
  ASSERT_EQ(run.solution.outcome, CapOutcome::Completed);
  EXPECT_EQ(run.solution.result.stepIterations, 3);
  // 8 U1 + 10 U2 = 10 and 10 U1 + 30 U2 = 20: U1 = 5/7, U2 = 3/7.
  EXPECT_NEAR(run.solution.result.displacement[0], 5.0 / 7.0, 1e-12);
  EXPECT_NEAR(run.solution.result.displacement[1], 3.0 / 7.0, 1e-12);
  ASSERT_EQ(run.recorder.systems.size(), 3u);
  EXPECT_NEAR(run.recorder.systems[0][0], 8.0, 1e-6);
  EXPECT_NEAR(run.recorder.systems[0][1], 4.0, 1e-6);
  EXPECT_NEAR(run.recorder.systems[0][6], 4.0, 1e-6);
  EXPECT_NEAR(run.recorder.systems[1][1], 10.0, 1e-6);
  // The stiffness formed is the full one; the limit applies to the system only.
  EXPECT_NEAR(run.recorder.formed[0][0][1], 10.0, 1e-6);

  LinearPlanePiles free(k);
  EXPECT_EQ(solve(loadCase(f), loading(1.0, 0.1), free).solution.result.stepIterations, 2);
}

}  // namespace
}  // namespace pilecap
