/*
 * Checks the matrix inversion and the coupling limit on small matrices, then the whole incremental
 * loading of a cap against piles whose linear answer is known. For a loading, start() opens a
 * context and resets the analysis state, the test sets hooks on a LinearPiles object, and CAPS3D
 * or solveCap3D drives that object through force and stiffness evaluations. The tests compare the
 * returned solution, the calls the piles recorded and the text of the output files. Since start()
 * replaces the controls, a test changes the state or the context after that call and before the
 * solve.
 */
#include "cap/caps3d.h"
#include "run/caps3d_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// ---------------------------------------------------------------------------------------
// Gauss-Jordan inversion

struct InverseCase {
  // Says how the expected inverse was found, and is printed when the case fails.
  const char* source;
  // Passed to GJINV both as the order and as the row width, so these matrices fill their storage
  // without a gap.
  int order;
  std::vector<double> matrix;
  std::vector<double> inverse;
};

// The expected inverses are worked out by hand. For the tridiagonal matrix, the first row times
// the first column of the inverse is 2 * 0.75 - 1 * 0.5 = 1. The two permutation cases have a zero
// in the first pivot place and cannot be solved without exchanging rows.
TEST(GaussJordan, InvertsInPlace) {
  const InverseCase cases[] = {
      {"tridiagonal 2,1: adjugate over det 4",
       3,
       {2, 1, 0, 1, 2, 1, 0, 1, 2},
       {0.75, -0.5, 0.25, -0.5, 1.0, -0.5, 0.25, -0.5, 0.75}},
      {"swap needs a row interchange", 2, {0, 1, 1, 0}, {0, 1, 1, 0}},
      {"scaled permutation: inverse is the scaled transpose",
       3,
       {0, 2, 0, 0, 0, 3, 4, 0, 0},
       {0, 0, 0.25, 0.5, 0, 0, 0, 1.0 / 3.0, 0}},
      {"2x2: (d, -b; -c, a) / (ad - bc) with ad - bc = -2",
       2,
       {1, 2, 3, 4},
       {-2.0, 1.0, 1.5, -0.5}},
  };
  for (const InverseCase& c : cases) {
    // GJINV overwrites its argument with the inverse, so it works on a copy of the constant case.
    std::vector<double> m = c.matrix;
    EXPECT_EQ(GJINV(m, c.order, c.order), 0) << c.source;
    for (std::size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i], c.inverse[i], 1e-14) << c.source;
  }
}

TEST(GaussJordan, KeepsEntriesOutsideTheOrderUntouched) {
  // A 2x2 matrix in the first rows and columns of 3-wide rows.
  std::vector<double> m = {4, 0, 7, 0, 5, 7, 7, 7, 7};
  // The order 2 and the row width 3 differ here. The block diag(4, 5) becomes diag(0.25, 0.2),
  // while the sevens are markers: one that changes shows that the inversion used the wrong width
  // or ran past the order.
  EXPECT_EQ(GJINV(m, 2, 3), 0);
  const std::vector<double> expected = {0.25, 0, 7, 0, 0.2, 7, 7, 7, 7};
  for (std::size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i], expected[i], 1e-15) << i;
}

// A return of 1 means singular, 0 means inverted. In the first matrix, taking twice the first row
// from the second leaves 4 - 2 * 2 = 0 as the pivot; these small integers are exact in double, so
// the pivot is exactly zero.
TEST(GaussJordan, FlagsSingularMatrices) {
  const std::vector<std::vector<double>> singular = {
      {1, 2, 2, 4},  // rank 1: the second pivot is exactly zero
      {0, 0, 0, 0},
      {1, 2, 0, 0},
  };
  // The loop variable is a copy on purpose: GJINV writes into its argument and the list is
  // constant.
  for (std::vector<double> m : singular) EXPECT_EQ(GJINV(m, 2, 2), 1);
}

// A coupling term keeps its sign, and its magnitude is held to half of the smaller diagonal
// magnitude. For 40, 6 and 10 the bounds are 20 and 3, so 10 becomes 3. A zero diagonal gives the
// bound 0 and removes the coupling.
TEST(CouplingLimit, HalvesOfTheDiagonalsBoundEachCouplingTerm) {
  struct Row {
    double kii, kjj, kij, expected;
  };
  const Row rows[] = {
      {8, 30, 10, 4},      // the documented example: half of 8
      {8, 30, -10, -4},    // sign kept
      {-8, -30, -10, -4},  // resisting stiffnesses are negative: magnitudes count
      {40, 30, 10, 10},    // within both bounds: unchanged
      {40, 6, 10, 3},      // half of the second diagonal
      {0, 30, 10, 0},
  };
  for (const Row& r : rows) {
    DofMatrix<6> k{};
    for (int i = 0; i < 6; ++i) k[i][i] = 1.0;
    // The pair 1 and 4 lies away from the corner of the matrix, and both mirrored entries are set
    // and checked, so a limit applied to one triangle only would fail.
    k[1][1] = r.kii;
    k[4][4] = r.kjj;
    k[1][4] = k[4][1] = r.kij;
    limitCoupling(k);
    EXPECT_DOUBLE_EQ(k[1][4], r.expected);
    EXPECT_DOUBLE_EQ(k[4][1], r.expected);
  }
}

// ---------------------------------------------------------------------------------------
// The loading against linear piles

DofVector<6> times(const DofMatrix<6>& k, const DofVector<6>& u) {
  DofVector<6> f{};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) f[i] += k[i][j] * u[j];
  return f;
}

// Without coupling each component is solved alone, so tests can state the answer as F_i / K_ii.
DofMatrix<6> diagonal(const DofVector<6>& d) {
  DofMatrix<6> k{};
  for (int i = 0; i < 6; ++i) k[i][i] = d[i];
  return k;
}

// Piles of constant stiffness K: they push back on the cap with -K U. Hooks script failures
// by load level or by call.
class LinearPiles : public CapResponse {
 public:
  explicit LinearPiles(const DofMatrix<6>& k) : k_(k) {}

  // The state is recorded before any hook runs, so forceStates also holds evaluations that are
  // later rejected. onForces runs last, when the result is filled but not yet returned, which lets
  // a test raise a code or request a stop in the middle of an iteration.
  CapForces forces(RunContext& context, const CapState& state) override {
    forceStates.push_back(state);
    CapForces f;
    const DofVector<6> push = times(k_, state.displacement);
    for (int i = 0; i < 6; ++i) f.force[i] = -push[i];
    // Replaces the whole status, so a hook that returns an empty SolverStatus stands for a normal
    // evaluation.
    if (forceStatus) f.solverStatus = forceStatus(state);
    if (failures) {
      f.warnings = failures(state);
      // The counts are derived from the warnings, so the two cannot contradict each other.
      f.failures = countFailures(f.warnings);
    }
    if (onForces) onForces(context);
    return f;
  }
  CapStiffness stiffness(RunContext&, const CapState& state) override {
    // Counted before the status hook is asked, so the hook receives 1 for the first evaluation.
    ++stiffnessCalls;
    // A scale other than 1 makes the matrix disagree with the forces. The answer stays the same,
    // but each correction is divided by the scale, so convergence slows down.
    const double scale = stiffnessScale ? stiffnessScale(state) : 1.0;
    CapStiffness s;
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 6; ++j) s.stiffness[i][j] = -scale * k_[i][j];
    if (stiffnessStatus) s.solverStatus = stiffnessStatus(state, stiffnessCalls);
    return s;
  }
  void reportCap(RunContext&, const CapResultState& result) override { reported.push_back(result); }
  // The run mode is recorded with the state, since the caller is expected to switch the mode for
  // the length of the pass.
  void finalPass(RunContext& context, const CapState& state) override {
    finalStates.push_back(state);
    modes.push_back(context.runMode);
  }
  void equivalentStiffnessPass(RunContext& context, const CapState& state) override {
    equivalentStates.push_back(state);
    modes.push_back(context.runMode);
  }

  // These hooks are optional: an empty one is skipped and leaves the plain linear behaviour.
  // Several tests capture locals by reference, so those locals must live as long as the solve.
  std::function<SolverStatus(const CapState&)> forceStatus;
  std::function<SolverStatus(const CapState&, int call)> stiffnessStatus;
  std::function<double(const CapState&)> stiffnessScale;
  std::function<std::vector<ResponseWarning>(const CapState&)> failures;
  std::function<void(RunContext&)> onForces;

  // One entry per force evaluation, in call order and over all load steps, so the size is also the
  // number of iterations that got as far as the forces.
  std::vector<CapState> forceStates;
  int stiffnessCalls = 0;
  std::vector<CapResultState> reported;
  std::vector<CapState> finalStates;
  std::vector<CapState> equivalentStates;
  // Shared by the final pass and the equivalent stiffness pass, in the order in which they were
  // called.
  std::vector<RunMode> modes;

 private:
  // Holds the positive stiffness; forces() and stiffness() put in the minus sign.
  DofMatrix<6> k_;
};

// Blank lines are kept, and a newline at the very end adds no empty line after it.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end - start));
    // A last line without a newline is already stored at this point. Going on would set start to
    // npos + 1, which wraps to 0, and the loop would begin again without end.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Returns whole lines in their order, so a comparison also checks trailing blanks and the number
// of matches.
std::vector<std::string> linesStartingWith(const std::string& text, std::string_view prefix) {
  std::vector<std::string> out;
  for (const std::string& line : lines(text))
    if (line.starts_with(prefix)) out.push_back(line);
  return out;
}

// Tolerance of displacements solved from hand-built matrices of order 1e2-1e4.
constexpr double kSolveTolerance = 1e-12;

// Tests call start() before they solve; a second start() in the same test opens a new context and
// drops the earlier controls and envelope count.
class CapLoadingTest : public testing::RunDirectory {
 protected:
  // The analysis state is the test's, afresh with every context.
  RunContext start(double increment, double minIncrement, int maxIterations = 20) {
    RunContext context = openedContext();
    state = AnalysisState{};
    // Bound after the assignment above, so the values go into the fresh state.
    AnalysisControls& c = state.controls;
    c.capTolerance = 1e-5;
    c.maxCapIterations = maxIterations;
    c.incrementFactor = increment;
    c.minIncrementFactor = minIncrement;
    return context;
  }
  static CapAnalysis loadCase(const OriginLoad& load) {
    CapAnalysis c;
    c.number = 1;
    c.count = 1;
    c.load = load;
    return c;
  }
  std::string text(RunContext& context, StreamId id) const { return closedText(context, id); }

  // CAPS3D takes its controls from here and counts the finished envelopes in it, which several
  // tests read back afterwards.
  AnalysisState state;
  ProblemStore store;  // empty: no soil movement, no extended interpolation
};

TEST_F(CapLoadingTest, VerticalPilesReachKInverseFInTwoIterationsPerStep) {
  // Vertical piles placed symmetrically: no coupling, so U_i = F_i / K_ii.
  const DofVector<6> k = {100, 50, 40, 2000, 800, 500};
  const OriginLoad f = {1000, 10, -20, 300, 40, -80};
  RunContext context = start(0.5, 0.1);
  LinearPiles piles(diagonal(k));
  const CapSolution solution = CAPS3D(context, store, state, loadCase(f), piles);
  ASSERT_EQ(solution.outcome, CapOutcome::Completed);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(solution.result.displacement[i], f[i] / k[i], kSolveTolerance) << i;
    EXPECT_DOUBLE_EQ(solution.result.appliedLoad[i], f[i]);
  }
  // The stiffness is exact, so the first iteration lands on the answer; the second finds a zero
  // correction and confirms it.
  EXPECT_EQ(solution.result.stepIterations, 2);
  EXPECT_EQ(solution.result.totalIterations, 4);  // two steps of two
  ASSERT_EQ(piles.forceStates.size(), 4u);
  // Entries 0 and 1 belong to the step at 0.5, entries 2 and 3 to the step at 1.0.
  EXPECT_EQ(piles.forceStates[0].loadLevel, 0.5);
  EXPECT_EQ(piles.forceStates[2].loadLevel, 1.0);
  EXPECT_EQ(piles.forceStates[1].iteration, 2);
  EXPECT_FALSE(piles.forceStates[0].fixedStep);
  ASSERT_EQ(piles.reported.size(), 1u);
  ASSERT_EQ(piles.finalStates.size(), 1u);
  EXPECT_EQ(piles.finalStates[0].loadLevel, 1.0);
  // The final pass runs once and in its own mode; the next line checks that the mode is put back,
  // as the context may serve another case.
  EXPECT_EQ(piles.modes, std::vector<RunMode>{RunMode::FinalPass});
  EXPECT_EQ(context.runMode, RunMode::Iterating);
  EXPECT_EQ(state.envelopeCounter, 1);
}

TEST_F(CapLoadingTest, BatteredPilesSolveTheCoupledSystem) {
  // Battered piles couple axial and lateral movement with rotations; the matrix is
  // symmetric and diagonally dominant. The check K U = F is independent of any inverse.
  const DofMatrix<6> k = {{{{900, 120, 0, 0, 0, -240},
                            {120, 300, 0, 0, 0, 150},
                            {0, 0, 300, -150, 40, 0},
                            {0, 0, -150, 5000, 0, 0},
                            {0, 0, 40, 0, 4000, 0},
                            {-240, 150, 0, 0, 0, 4000}}}};
  const OriginLoad f = {500, 60, -30, 100, -200, 400};
  RunContext context = start(1.0, 0.1);
  LinearPiles piles(k);
  const CapSolution solution = CAPS3D(context, store, state, loadCase(f), piles);
  ASSERT_EQ(solution.outcome, CapOutcome::Completed);
  const DofVector<6> back = times(k, solution.result.displacement);
  // Looser than kSolveTolerance because the products with entries of up to 5000 magnify the
  // rounding of the displacements.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(back[i], f[i], 1e-10) << i;
  EXPECT_EQ(solution.result.stepIterations, 2);
}

TEST_F(CapLoadingTest, ReportsTheStepsAndIterationsInTheRuntimeFile) {
  // K = 2 I and a vertical load of 2: the first correction is exactly 1 and the second 0.
  RunContext context = start(1.0, 0.1);
  state.controls.alternativeTolerance = 1;
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  const std::string expected =
      "\n"
      "     GLOBAL ITERATIONS\n"
      "STEP     1, TCUR     1.0000, DTCUR     1.0000\n"
      "     ITERATION    1\n"
      "                   - ErrDsp   0.10000E+01, IncDsp   0.10000E+01, TotDsp   0.10000E+01\n"
      "                   - ErrRot   0.00000E+00, IncRot   0.00000E+00, TotRot   0.00000E+00\n"
      "                   - MaxDsp   0.10000E+01, MaxRot   0.00000E+00\n"
      "     ITERATION    2\n"
      "                   - ErrDsp   0.00000E+00, IncDsp   0.00000E+00, TotDsp   0.10000E+01\n"
      "                   - ErrRot   0.00000E+00, IncRot   0.00000E+00, TotRot   0.00000E+00\n"
      "                   - MaxDsp   0.00000E+00, MaxRot   0.00000E+00\n";
  EXPECT_EQ(text(context, StreamId::Runtime), expected);
  EXPECT_EQ(text(context, StreamId::Status), "    1 ANALYSIS COMPLETED\n");
  // The runtime file shows a single step, but the closing line carries 2: the step number has
  // already moved on when the completion is written.
  EXPECT_EQ(read(StreamId::Progress),
            "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 1 proc.)\n STEP:    2 COMPLETED\n");
}

TEST_F(CapLoadingTest, ProgressLinesNameTheCombinationStepAndIteration) {
  RunContext context = start(1.0, 0.1);
  // These two numbers supply the 3/ 8 in the progress header.
  context.control.threadsUsedRun = 3;
  context.control.threadsAvailable = 8;
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  std::vector<std::string> seen;
  // The file holds only the latest iteration, so it has to be read during the solve, once per
  // force evaluation, and not afterwards.
  piles.onForces = [&](RunContext&) { seen.push_back(read(StreamId::Progress)); };
  CapAnalysis combination = loadCase({2, 0, 0, 0, 0, 0});
  combination.kind = AnalysisKind::Combination;
  combination.number = 2;
  combination.count = 3;
  CAPS3D(context, store, state, combination, piles);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1],
            "- ANALYSIS FOR LOAD COMB   2/  3 ( 3/ 8 proc.)\n"
            " STEP:    1 TCUR:    1.0000 ITERATION:    2\n");

  // A run of a stiffness-estimation point names it and writes the level as F9.3.
  RunContext second = start(1.0, 0.1);
  CapAnalysis point = loadCase({2, 0, 0, 0, 0, 0});
  point.estimationPoint = 2;
  point.estimationRun = 1;
  // The hook still appends to this vector, so the lines of the first case must go before the
  // second solve.
  seen.clear();
  solveCap3D(second, store, state, point, piles);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0],
            "- ANALYSIS FOR LOAD CASE   1/  1 ( 1/ 1 proc.)\n"
            " DOF:  2/  1 STEP:    1 TCUR:    1.000 ITERATION:    1\n");
}

// Levels above `from` do not converge within the iteration limit: the stiffness is far too
// large there, so each correction is a thousandth of the remaining error.
void failAbove(LinearPiles& piles, double from) {
  // The level is captured by value because the hook outlives this call. After three iterations
  // 0.999^3, about 99.7 %, of the error is still there, so a limit of 3 rejects the attempt.
  piles.stiffnessScale = [from](const CapState& s) { return s.loadLevel > from ? 1000.0 : 1.0; };
}

TEST_F(CapLoadingTest, HalvesTheIncrementDownToTheMinimumAndReportsThePartialLoad) {
  // 0.5 converges; 1.0, 0.75 and 0.625 fail; the next increment 0.0625 is below 0.1.
  const DofVector<6> k = {100, 50, 40, 2000, 800, 500};
  const OriginLoad f = {1000, 10, -20, 300, 40, -80};
  // The limit of 3 leaves room for the two iterations a normal step needs, while the slowed steps
  // run out of it.
  RunContext context = start(0.5, 0.1, 3);
  LinearPiles piles(diagonal(k));
  failAbove(piles, 0.6);
  const CapSolution solution = CAPS3D(context, store, state, loadCase(f), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::Partial);

  const std::string runtime = text(context, StreamId::Runtime);
  EXPECT_EQ(linesStartingWith(runtime, "STEP"),
            (std::vector<std::string>{"STEP     1, TCUR     0.5000, DTCUR     0.5000",
                                      "STEP     2, TCUR     1.0000, DTCUR     0.5000",
                                      "STEP     2, TCUR     0.7500, DTCUR     0.2500",
                                      "STEP     2, TCUR     0.6250, DTCUR     0.1250"}));
  const std::string failure =
      "** WARNING **  PILE CAP DISPL DOES NOT CONVERGE AFTER,    3 ITERATIONS";
  // Three attempts fail, but the warning appears once: it is written for the failure that ends the
  // loading, not for each retry.
  EXPECT_EQ(linesStartingWith(runtime, "** WARNING"), std::vector<std::string>{failure});
  EXPECT_EQ(text(context, StreamId::Status), "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD\n");
  const std::string partial =
      "** WARNING **    GROUP COULD NOT GET SOLUTION FOR 100% OF THE LOAD\n"
      "  RESULTS ARE FOR    50.00% OF THE TOTAL LOAD\n";
  // Results holds the cause followed by the partial-load note, while Summary gets the note alone.
  EXPECT_EQ(text(context, StreamId::Results), failure + "\n" + partial);
  EXPECT_EQ(text(context, StreamId::Summary), partial);

  // Results and the final pass at the last converged level, soil movement included.
  ASSERT_EQ(piles.reported.size(), 1u);
  EXPECT_EQ(piles.reported[0].loadLevel, 0.5);
  ASSERT_EQ(piles.finalStates.size(), 1u);
  EXPECT_EQ(piles.finalStates[0].loadLevel, 0.5);
  for (int i = 0; i < 6; ++i) {
    // The reported load is scaled to the converged level: the first component is 0.5 * 1000 = 500,
    // with the displacement 500 / 100 = 5.
    EXPECT_DOUBLE_EQ(piles.reported[0].appliedLoad[i], 0.5 * f[i]);
    EXPECT_NEAR(piles.finalStates[0].displacement[i], 0.5 * f[i] / k[i], kSolveTolerance);
  }
  // Every failed attempt restarted from the converged displacement.
  for (const CapState& s : piles.forceStates) {
    // The first iteration of an attempt shows its starting point. Had a rejected attempt left its
    // corrections behind, the displacement would differ from 5 here.
    if (s.iteration == 1 && s.loadLevel > 0.5) {
      EXPECT_NEAR(s.displacement[0], 0.5 * f[0] / k[0], kSolveTolerance);
    }
  }
}

TEST_F(CapLoadingTest, AStepCutDownToTheFullLoadRetriesAboveTheConvergedLevel) {
  // 0.3, 0.6, 0.9 converge, then 1.2 is cut to 1.0 and fails; the retry is 0.9 + 0.15,
  // held at 1.0, then 0.9 + 0.075.
  RunContext context = start(0.3, 0.05, 3);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  // The threshold lies between the converged 0.9 and the last retry at 0.975. After that retry the
  // increment would be 0.0375, below the minimum 0.05, and the loading ends.
  failAbove(piles, 0.95);
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::Partial);
  // DTCUR shows the increment before the cut: the fourth step prints 0.3000 although it moves by
  // only 0.1.
  EXPECT_EQ(linesStartingWith(text(context, StreamId::Runtime), "STEP"),
            (std::vector<std::string>{"STEP     1, TCUR     0.3000, DTCUR     0.3000",
                                      "STEP     2, TCUR     0.6000, DTCUR     0.3000",
                                      "STEP     3, TCUR     0.9000, DTCUR     0.3000",
                                      "STEP     4, TCUR     1.0000, DTCUR     0.3000",
                                      "STEP     4, TCUR     1.0000, DTCUR     0.1500",
                                      "STEP     4, TCUR     0.9750, DTCUR     0.0750"}));
  EXPECT_EQ(text(context, StreamId::Status), "    2 SOLUTION AT    90.00 % OF THE TOTAL LOAD\n");
}

TEST_F(CapLoadingTest, ARetryAfterANonClosureCompletesTheCase) {
  // The first attempt at the clamped full load meets a lateral non-closure; the retry at
  // 1.0 converges and nothing of the failure remains.
  RunContext context = start(0.3, 0.05);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  int attemptsAtFull = 0;
  piles.forceStatus = [&](const CapState& s) {
    // The counter comes last in the condition, so it rises only at the first iteration of an
    // attempt at the full load and counts attempts, not evaluations. Comparing with 1.0 exactly
    // works because a level beyond the full load is set to 1.0.
    return s.loadLevel == 1.0 && s.iteration == 1 && attemptsAtFull++ == 0 ? SolverStatus::notClosed
                                                                           : SolverStatus{};
  };
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::Completed);
  const std::string runtime = text(context, StreamId::Runtime);
  EXPECT_EQ(linesStartingWith(runtime, "STEP     4"),
            (std::vector<std::string>{"STEP     4, TCUR     1.0000, DTCUR     0.3000",
                                      "STEP     4, TCUR     1.0000, DTCUR     0.1500"}));
  EXPECT_TRUE(linesStartingWith(runtime, "** WARNING").empty());
  EXPECT_EQ(text(context, StreamId::Status), "    1 ANALYSIS COMPLETED\n");
  EXPECT_NEAR(solution.result.displacement[0], 1.0, kSolveTolerance);
}

TEST_F(CapLoadingTest, ANonClosureThatEndsALaterStepGivesNoResults) {
  // After the failure at 1.0 the halved increment 0.25 is below 0.3, so there is no retry.
  RunContext context = start(0.5, 0.3);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  piles.forceStatus = [](const CapState& s) {
    return s.loadLevel > 0.6 ? SolverStatus::notClosed : SolverStatus{};
  };
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::PileNonClosure);
  // The trailing blanks belong to the expected text, here and in the status line below.
  const std::string warning = "** WARNING **  NO CLOSURE ON LATERAL PILE ANALYSIS    ";
  EXPECT_EQ(text(context, StreamId::Results), warning + "\n");
  EXPECT_EQ(linesStartingWith(text(context, StreamId::Runtime), "** WARNING"),
            std::vector<std::string>{warning});
  EXPECT_EQ(text(context, StreamId::Status), "    6 NO CONVERGENCE ON PILES   \n");
  // Level 0.5 converged, but unlike a cap that fails to converge, a non-closure brings no partial
  // results, no final pass and no envelope.
  EXPECT_TRUE(piles.reported.empty());
  EXPECT_TRUE(piles.finalStates.empty());
  EXPECT_EQ(state.envelopeCounter, 0);
  EXPECT_EQ(piles.stiffnessCalls, 2);  // step 1 only: a non-closure rejects before STIFF
}

TEST_F(CapLoadingTest, ShortPyCurvesGiveTheirOwnWarning) {
  // The halved increment 0.5 is below the minimum 0.6, so one rejected attempt ends the case.
  RunContext context = start(1.0, 0.6);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  piles.forceStatus = [](const CapState&) { return SolverStatus::pyCurveSetTooShort; };
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::CapNonConvergence);
  EXPECT_EQ(text(context, StreamId::Results),
            "** WARNING **  P-Y CURVES DO NOT EXTEND LENGTH OF PILE(S)\n");
  EXPECT_EQ(text(context, StreamId::Status), "    3 NO CONVERGENCE ON PILE CAP\n");
}

// The status is set in every evaluation and yet the case completes. It stays visible as the word 4
// in the solution, and the runtime file warns once although there were two evaluations.
TEST_F(CapLoadingTest, AxialTransferStatusAloneDoesNotReject) {
  RunContext context = start(1.0, 0.6);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  piles.forceStatus = [](const CapState&) { return SolverStatus::transferNotConverged; };
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::Completed);
  EXPECT_EQ(solverStatusWord(solution.solverStatus), 4);
  EXPECT_EQ(text(context, StreamId::Status), "    1 ANALYSIS COMPLETED\n");
  const std::string warning = "** WARNING **  AXIAL LOAD TRANSFER DID NOT CONVERGE ON SOME PILES";
  EXPECT_EQ(linesStartingWith(text(context, StreamId::Runtime), warning).size(), 1u);
}

// The counterpart of the test above: without the status bit the runtime file must not mention the
// transfer.
TEST_F(CapLoadingTest, AConvergedTransferWritesNoTransferWarning) {
  RunContext context = start(1.0, 0.6);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(text(context, StreamId::Runtime).find("AXIAL LOAD TRANSFER"), std::string::npos);
}

TEST_F(CapLoadingTest, ANonClosureInsideTheStiffnessRejectsTheIterationOnly) {
  // Every stiffness evaluation fails: the force evaluations closed, so the case is a cap
  // non-convergence, never a pile non-closure.
  RunContext context = start(1.0, 0.5);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  piles.stiffnessStatus = [](const CapState&, int) { return SolverStatus::notClosed; };
  CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::CapNonConvergence);
  EXPECT_EQ(text(context, StreamId::Status), "    3 NO CONVERGENCE ON PILE CAP\n");
  EXPECT_EQ(piles.forceStates.size(), 2u);  // at 1.0 and at 0.5, one iteration each

  // Only the first stiffness fails: the retry at 0.5 converges, then the full load.
  RunContext second = start(1.0, 0.5);
  ProblemStore secondStore;
  LinearPiles once(diagonal({2, 2, 2, 2, 2, 2}));
  once.stiffnessStatus = [](const CapState&, int call) {
    // The number comes from the stiffness counter of this object, so exactly one iteration is
    // rejected.
    return call == 1 ? SolverStatus::notClosed : SolverStatus{};
  };
  solution = CAPS3D(second, secondStore, state, loadCase({2, 0, 0, 0, 0, 0}), once);
  EXPECT_EQ(solution.outcome, CapOutcome::Completed);
  EXPECT_EQ(linesStartingWith(text(second, StreamId::Runtime), "STEP"),
            (std::vector<std::string>{"STEP     1, TCUR     1.0000, DTCUR     1.0000",
                                      "STEP     1, TCUR     0.5000, DTCUR     0.5000",
                                      "STEP     2, TCUR     1.0000, DTCUR     0.5000"}));
  EXPECT_EQ(text(second, StreamId::Status), "    1 ANALYSIS COMPLETED\n");
}

TEST_F(CapLoadingTest, ASingularStiffnessRejectsAndEndsWithItsOwnOutcome) {
  RunContext context = start(1.0, 0.5);
  // A zero matrix cannot be inverted, whatever the load.
  LinearPiles piles(DofMatrix<6>{});
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::Singular);
  const std::string warning = "** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO";
  // Unlike the non-convergence warning, this one is written for each rejected attempt: once at 1.0
  // and once at 0.5.
  EXPECT_EQ(text(context, StreamId::Results), warning + "\n" + warning + "\n");
  const std::string runtime = text(context, StreamId::Runtime);
  // The first warning must stand directly above the line of the retry, which shows that it is
  // written at the time of the rejection.
  EXPECT_NE(runtime.find("\n\n\n" + warning + "\nSTEP     1, TCUR     0.5000"), std::string::npos);
  EXPECT_EQ(text(context, StreamId::Status), "    7 SINGULAR STIFFNESS MATRIX \n");
  EXPECT_TRUE(piles.reported.empty());
}

TEST_F(CapLoadingTest, AnIncrementAboveOneReportsTheUnloadedStateAsPartial) {
  // A later step that passes the full load is cut to 1.0, but a first increment of 1.5 is not: no
  // force is evaluated and level 0 is reported.
  RunContext context = start(1.5, 0.1);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::Partial);
  EXPECT_TRUE(piles.forceStates.empty());
  ASSERT_EQ(piles.reported.size(), 1u);
  EXPECT_EQ(piles.reported[0].appliedLoad, DofVector<6>{});
  EXPECT_EQ(piles.reported[0].displacement, DofVector<6>{});
  EXPECT_EQ(text(context, StreamId::Status), "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD\n");
}

// The first correction is already zero, and still the step is accepted only at the second
// iteration.
TEST_F(CapLoadingTest, ZeroLoadConvergesInTheSecondIteration) {
  RunContext context = start(1.0, 0.1);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  const CapSolution solution = CAPS3D(context, store, state, loadCase({}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::Completed);
  EXPECT_EQ(solution.result.stepIterations, 2);
}

// Point P = (0, 2, 0). The vertical displacement at P is prescribed as 0.01, the load along
// Y at P is 30, the other loads at P are zero. With K = diag(100, 60, 1, 1, 1, 400) the
// force mu that P must take satisfies U_X = mu/100, theta_Z = -2 mu/400 and
// U_X - 2 theta_Z = 0.01, so mu = 0.5, U_X = 0.005, theta_Z = -0.0025; U_Y = 30/60 = 0.5.
TEST_F(CapLoadingTest, APointOfDefinitionMeetsItsPrescribedDisplacement) {
  RunContext context = start(0.5, 0.1);
  LinearPiles piles(diagonal({100, 60, 1, 1, 1, 400}));
  CapAnalysis analysis = loadCase({});
  SpecifiedPoint point;
  // A 0 marks a component whose displacement is prescribed, a 1 one whose load is. Here that is
  // the displacement along the first axis and loads for the other five.
  point.loadSpecified = {0, 1, 1, 1, 1, 1};
  point.displacement = {0.01, 0, 0, 0, 0, 0};
  point.load = {0, 30, 0, 0, 0, 0};
  point.location = {0, 2, 0};
  // The load at P moved to the origin. The force of 30 acts along Y and P lies on the Y axis, so
  // it has no lever arm and adds no moment.
  point.originLoad = {0, 30, 0, 0, 0, 0};
  analysis.point = point;
  const CapSolution solution = CAPS3D(context, store, state, analysis, piles);
  ASSERT_EQ(solution.outcome, CapOutcome::Completed);
  const DofVector<6> expected = {0.005, 0.5, 0, 0, 0, -0.0025};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(solution.result.displacement[i], expected[i], kSolveTolerance) << i;
  }
  // With a point the steps are marked as fixed; the case without a point above expects false.
  EXPECT_TRUE(piles.forceStates[0].fixedStep);
  // The first step reached half the target.
  EXPECT_NEAR(piles.forceStates[1].displacement[0], 0.0025, kSolveTolerance);
}

TEST_F(CapLoadingTest, ThePointSystemLimitsCouplingInTheFirstIterationOfAStep) {
  // K11 = 8, K22 = 30, K12 = 10: the first iteration solves with K12 = 4, the second with
  // the full matrix (then exact), the third confirms. Without a point: two iterations.
  DofMatrix<6> k = diagonal({8, 30, 1, 1, 1, 1});
  // Half of the smaller diagonal is 4. With that coupling the first iteration gives U1 = 220 /
  // 224, about 0.98, instead of 5 / 7, about 0.71, which is why a further correction is needed.
  k[0][1] = k[1][0] = 10;
  const OriginLoad f = {10, 20, 0, 0, 0, 0};
  RunContext context = start(1.0, 0.1);
  LinearPiles piles(k);
  CapAnalysis analysis = loadCase({});
  SpecifiedPoint point;
  // Loads are prescribed in all components, so the answer equals that of the same load without a
  // point, and only the way to it differs.
  point.loadSpecified = {1, 1, 1, 1, 1, 1};
  point.load = f;
  point.originLoad = f;
  analysis.point = point;
  const CapSolution solution = CAPS3D(context, store, state, analysis, piles);
  ASSERT_EQ(solution.outcome, CapOutcome::Completed);
  EXPECT_EQ(solution.result.stepIterations, 3);
  // 8 U1 + 10 U2 = 10 and 10 U1 + 30 U2 = 20: U1 = 5/7, U2 = 3/7.
  EXPECT_NEAR(solution.result.displacement[0], 5.0 / 7.0, kSolveTolerance);
  EXPECT_NEAR(solution.result.displacement[1], 3.0 / 7.0, kSolveTolerance);
  const std::string trace = text(context, StreamId::SolverTrace);
  // The trace shows the resisting matrix with its minus signs: first the row with the limited
  // coupling -4, then the row with the full -10.
  EXPECT_NE(trace.find("SE  1 -0.80000E+01 -0.40000E+01"), std::string::npos);
  EXPECT_NE(trace.find("SE  1 -0.80000E+01 -0.10000E+02"), std::string::npos);

  RunContext plain = start(1.0, 0.1);
  ProblemStore plainStore;
  LinearPiles free(k);
  // The same matrix and load without a point take two iterations, so the limit belongs to the
  // point system alone.
  EXPECT_EQ(CAPS3D(plain, plainStore, state, loadCase(f), free).result.stepIterations, 2);
}

TEST_F(CapLoadingTest, AStopRequestBeforeTheFirstIterationEndsTheRun) {
  RunContext context = start(1.0, 0.1);
  // The request is there before the solve starts, and no force evaluation may follow it. The run
  // ends with code 4, and no status line is written for the case.
  testing::writeFile(file(StreamId::Stop), "1");
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::RunEnded);
  EXPECT_EQ(context.status.value(), 4);
  EXPECT_TRUE(piles.forceStates.empty());
  EXPECT_EQ(text(context, StreamId::Status), "");
}

TEST_F(CapLoadingTest, AStopRequestDuringTheCaseEndsTheRunWithoutResults) {
  RunContext context = start(0.5, 0.1);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  // The request arrives during the first force evaluation. It must be noticed before the second
  // one, hence the single recorded state below.
  piles.onForces = [&](RunContext&) { testing::writeFile(file(StreamId::Stop), "1"); };
  CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(context.status.value(), 4);
  EXPECT_EQ(piles.forceStates.size(), 1u);
  EXPECT_TRUE(piles.finalStates.empty());
  EXPECT_EQ(text(context, StreamId::Status), "");
  EXPECT_EQ(state.envelopeCounter, 0);
}

TEST_F(CapLoadingTest, ARunEndingCodeOfThePilesReturnsAtOnce) {
  RunContext context = start(1.0, 0.1);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  piles.onForces = [](RunContext& c) { c.status.raise(CompletionCode::PileBelowProfile); };
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::RunEnded);
  // The code raised by the force evaluation is looked at before the stiffness is asked for.
  EXPECT_EQ(piles.stiffnessCalls, 0);
  EXPECT_EQ(text(context, StreamId::Status), "");
}

// Sets only the fields that the notes need; the others keep their defaults.
ResponseWarning warningOf(FailureKind kind, std::string_view message, int group) {
  ResponseWarning w;
  w.kind = kind;
  w.message = message;
  w.group = group;
  return w;
}

// Failures in bearing or torsion are notes, not rejections: the case still completes. Results
// opens with the explanatory notes and then gives the blocks of the piles, both sorted by kind and
// not by pile.
TEST_F(CapLoadingTest, AxialAndTorsionalNotesFollowTheLastForceEvaluation) {
  RunContext context = start(1.0, 0.1);
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  // In pile order the torsion block of pile 1 comes first; the notes put bearing first.
  piles.failures = [](const CapState&) {
    return std::vector<ResponseWarning>{warningOf(FailureKind::Torsion, "TORSION BLOCK", 1),
                                        warningOf(FailureKind::Bearing, "BEARING BLOCK", 2)};
  };
  const CapSolution solution = CAPS3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_TRUE(solution.solverStatus.hasAxialTorsionalFailures());
  EXPECT_EQ(solution.outcome, CapOutcome::Completed);
  const std::vector<std::string> results = lines(text(context, StreamId::Results));
  // The vector below is built from the first six lines, so a shorter text must stop the test
  // before the iterator passes the end.
  ASSERT_GE(results.size(), 6u);
  const std::vector<std::string> notes(results.begin(), results.begin() + 6);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "** WARNING **  SOME PILES MAY FAIL IN BEARING!",
                       "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
                       "MAXIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE",
                       "** WARNING **  SOME PILES MAY FAIL IN TORSION!",
                       "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
                       "THAN MAXIMUM/MINIMUM ROTATION DEFINED IN TORQUE-ROTATION CURVE"}));
  const std::string rest = text(context, StreamId::Results);
  EXPECT_LT(rest.find("BEARING BLOCK"), rest.find("TORSION BLOCK"));
  const std::string runtime = text(context, StreamId::Runtime);
  // The runtime file takes only the first line of each note, one directly after the other, where
  // Results has three lines for each.
  EXPECT_NE(runtime.find("** WARNING **  SOME PILES MAY FAIL IN BEARING!\n"
                         "** WARNING **  SOME PILES MAY FAIL IN TORSION!\n"),
            std::string::npos);
  EXPECT_LT(runtime.find("BEARING BLOCK"), runtime.find("TORSION BLOCK"));
  EXPECT_EQ(text(context, StreamId::Status), "    1 ANALYSIS COMPLETED\n");

  RunContext extended = start(1.0, 0.1);
  ProblemStore extendedStore;
  // With this control set, the pull-out note says that piles reached the maximum.
  extendedStore.control.extendInterpolation = 1;
  piles.failures = [](const CapState&) {
    return std::vector<ResponseWarning>{warningOf(FailureKind::PullOut, "PULL BLOCK", 1)};
  };
  CAPS3D(extended, extendedStore, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  EXPECT_NE(text(extended, StreamId::Runtime)
                .find("\n** WARNING **  SOME PILES REACHED MAXIMUM IN PULL OUT!\n"),
            std::string::npos);
}

// Records the observer's calls of a loading, and writes nothing.
class CallRecorder final : public CapObserver {
 public:
  void stepStarted(int step, double level, double) override {
    // std::to_string writes a double with six decimals, hence the 1.000000 in the expected call.
    calls.push_back("step " + std::to_string(step) + " " + std::to_string(level));
  }
  void iterationNorms(int iteration, const IterationNorms&, bool) override {
    calls.push_back("norms " + std::to_string(iteration));
  }
  void outcome(CapOutcome) override { calls.emplace_back("outcome"); }
  std::vector<std::string> calls;
};

TEST_F(CapLoadingTest, TheSolutionTakesItsControlsAsOptionsAndWritesOnlyThroughItsObserver) {
  // The state's controls would fail the case at once; the options given converge it.
  RunContext context = start(2.0, 1.0, 0);
  LoadingOptions options;
  options.tolerance = 1e-5;
  options.maxIterations = 20;
  options.incrementFactor = 1.0;
  options.minIncrementFactor = 0.1;
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  CallRecorder recorder;
  const CapSolution solution = solveCap3D(context, loadCase({2, 0, 0, 0, 0, 0}), options, piles,
                                          recorder);
  EXPECT_EQ(solution.outcome, CapOutcome::Completed);
  EXPECT_NEAR(solution.result.displacement[0], 1.0, kSolveTolerance);
  // One step with its two iterations, and the outcome once, after everything else.
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"step 1 1.000000", "norms 1", "norms 2", "outcome"}));
  // The recorder writes nothing, so a text in one of these files would mean that the solution
  // itself wrote it.
  for (const StreamId id : {StreamId::Runtime, StreamId::Results, StreamId::Status,
                            StreamId::SolverTrace}) {
    EXPECT_EQ(text(context, id), "") << static_cast<int>(id);
  }
}

TEST_F(CapLoadingTest, TheEquivalentStiffnessReportReplacesTheResults) {
  RunContext context = start(1.0, 0.1);
  // Opened here, before the report is written, because the report goes into this file.
  ASSERT_TRUE(context.files[StreamId::EquivalentStiffness].open(
      file(StreamId::EquivalentStiffness).string()));
  LinearPiles piles(diagonal({2, 2, 2, 2, 2, 2}));
  // This overload solves and writes the status but leaves out the reporting and the final pass, so
  // the equivalent stiffness report can take their place.
  const CapSolution solution =
      solveCap3D(context, store, state, loadCase({2, 0, 0, 0, 0, 0}), piles);
  ASSERT_EQ(solution.outcome, CapOutcome::Completed);
  writeEquivalentStiffnessReport(context, solution, piles);

  // Rows: five blanks, six values 19 wide with 5 digits, the closing blank of ENDLINE.
  const std::string zero = "            0.00000";
  // The sign is that of the piles' own matrix: a stiffness of 2 appears as -2.
  const std::string two = "           -2.00000";
  std::string expected = "     * EQV. STIFFNESS MATRIX AT ORIGIN *\n";
  for (int i = 0; i < 6; ++i) {
    expected += "     ";
    for (int j = 0; j < 6; ++j) expected += i == j ? two : zero;
    expected += " \n";
  }
  EXPECT_EQ(text(context, StreamId::EquivalentStiffness), expected);
  ASSERT_EQ(piles.equivalentStates.size(), 1u);
  EXPECT_NEAR(piles.equivalentStates[0].displacement[0], 1.0, kSolveTolerance);
  // The stiffness pass is the only pass that ran. The envelope counter stays at 0 below, where a
  // completed CAPS3D case would have raised it to 1.
  EXPECT_EQ(piles.modes, std::vector<RunMode>{RunMode::StiffnessPass});
  EXPECT_TRUE(piles.reported.empty());
  EXPECT_EQ(state.envelopeCounter, 0);
  EXPECT_EQ(text(context, StreamId::Status), "    1 ANALYSIS COMPLETED\n");
}

}  // namespace
}  // namespace pilecap
