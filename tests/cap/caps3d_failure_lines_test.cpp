// The rigid cap solution against piles that give values not finite, and a loading that
// would never reach the full load: what the results, runtime, status and trace files say.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "report/cap_solution_report.h"
#include "run/caps3d_analysis.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Past this many force evaluations the stand-in ends the run: a loading without bounds
// fails the test instead of hanging it.
constexpr int kRunaway = 10000;

// Piles of stiffness 2 in every component, pushing back with -2 U; hooks make the force or
// the stiffness of an evaluation not finite, with or without naming a pile.
class ScriptedPiles : public CapResponse {
 public:
  // The count rises before the hook runs, so a hook sees 1 during the first evaluation. Past the
  // bound the raised code makes status.ok() false. The hook comes last and can overwrite or add to
  // the linear answer.
  CapForces forces(RunContext& context, const CapState& state) override {
    if (++forceCalls > kRunaway) context.status.raise(CompletionCode::InternalError);
    CapForces f;
    for (std::size_t i = 0; i < 6; ++i) f.force[i] = -2.0 * state.displacement[i];
    if (force) force(state, f);
    return f;
  }
  // The diagonal is the exact derivative of -2 U, so without hooks one correction lands on the
  // answer and the next one is zero.
  CapStiffness stiffness(RunContext&, const CapState& state) override {
    CapStiffness s;
    for (std::size_t i = 0; i < 6; ++i) s.stiffness[i][i] = -2.0;
    if (tangent) tangent(state, s);
    return s;
  }
  void reportCap(RunContext&, const CapResultState& result) override { reported.push_back(result); }
  void finalPass(RunContext&, const CapState& state) override { finalStates.push_back(state); }
  void equivalentStiffnessPass(RunContext&, const CapState&) override {}

  std::function<void(const CapState&, CapForces&)> force;
  std::function<void(const CapState&, CapStiffness&)> tangent;
  int forceCalls = 0;
  std::vector<CapResultState> reported;
  std::vector<CapState> finalStates;
};

class CapFailureLines : public testing::RunDirectory {
 protected:
  // The state is built anew on every call, so no control or counter survives from an earlier case.
  // Options derived from the controls must be taken after this call.
  RunContext start(double increment, double minIncrement) {
    RunContext context = openedContext();
    state = AnalysisState{};
    state.controls.capTolerance = 1e-5;
    state.controls.maxCapIterations = 20;
    state.controls.incrementFactor = increment;
    state.controls.minIncrementFactor = minIncrement;
    return context;
  }
  // With stiffness 2 in every component, the loads 2 and 1 give the displacements 1.0 and 0.5 at
  // the full load.
  static CapAnalysis loadCase() {
    CapAnalysis c;
    c.number = 1;
    c.count = 1;
    c.load = {2, 1, 0, 0, 0, 0};
    return c;
  }

  AnalysisState state;
  ProblemStore store;
};

// The search is case sensitive: a printed nan or inf is caught, while upper-case message text such
// as NON-FINITE passes.
bool holdsNonFiniteNumber(const std::string& text) {
  for (const char* word : {"NaN", "nan", "Inf", "inf"}) {
    if (text.find(word) != std::string::npos) return true;
  }
  return false;
}

TEST_F(CapFailureLines, AValueNotFiniteThatPersistsEndsTheCaseWithItsPlaceAndFailureLine) {
  // 0.5 converges; from 0.75 on every evaluation meets the value, down to 0.125 < 0.3.
  struct Case {
    const char* what;
    std::function<void(ScriptedPiles&)> script;
    // Expected to be the entire Results text, and to stand in the runtime file directly before the
    // reason.
    std::string warning;
    // Code 6 goes with a value that names a pile, code 3 with one that is found at the cap alone.
    std::string status;
  };
  // The threshold lies above the first level, 0.5, so the failure strikes a case that already has
  // a converged step.
  const auto above = [](const CapState& s) { return s.loadLevel > 0.6; };
  const Case cases[] = {
      {"a lateral force of pile 3",
       [&](ScriptedPiles& p) {
         // The force numbers stay finite here: the status bit and the named pile alone must lead
         // to the warning.
         p.force = [&](const CapState& s, CapForces& f) {
           if (!above(s)) return;
           f.solverStatus |= SolverStatus::nonFinite;
           f.nonFinite = NonFiniteValue{NonFiniteQuantity::LateralForce, 3};
         };
       },
       "** WARNING **  NON-FINITE LATERAL FORCE AT PILE    3", "    6 NO CONVERGENCE ON PILES   "},
      {"the stiffness of pile 12",
       [&](ScriptedPiles& p) {
         p.tangent = [&](const CapState& s, CapStiffness& k) {
           if (!above(s)) return;
           k.stiffness[1][1] = kNaN;
           k.solverStatus |= SolverStatus::nonFinite;
           k.nonFinite = NonFiniteValue{NonFiniteQuantity::Stiffness, 12};
         };
       },
       "** WARNING **  NON-FINITE STIFFNESS AT PILE   12", "    6 NO CONVERGENCE ON PILES   "},
      {"a force that no pile names",
       [&](ScriptedPiles& p) {
         p.force = [&](const CapState& s, CapForces& f) {
           // Neither a status bit nor a pile is set, so the solution has to find the value in the
           // force vector itself.
           if (above(s)) f.force[3] = kNaN;
         };
       },
       "** WARNING **  NON-FINITE FORCE AT THE CAP", "    3 NO CONVERGENCE ON PILE CAP"},
      {"an infinite stiffness that no pile names",
       [&](ScriptedPiles& p) {
         p.tangent = [&](const CapState& s, CapStiffness& k) {
           // The diagonal stays finite: looking at the diagonal alone, or for NaN alone, would
           // miss this entry.
           if (above(s)) k.stiffness[0][5] = -kInf;
         };
       },
       "** WARNING **  NON-FINITE STIFFNESS AT THE CAP", "    3 NO CONVERGENCE ON PILE CAP"},
      {"a correction that overflows",
       [&](ScriptedPiles& p) {
         p.tangent = [&](const CapState& s, CapStiffness& k) {
           // The entry is tiny but finite and not zero, so the matrix itself passes. At level 1.0
           // the cap starts from U_X = 0.5, the remaining force is 2 - 1 = 1, and 1 / 1e-310
           // exceeds the largest double, about 1.8e308.
           if (above(s)) k.stiffness[0][0] = -1e-310;
         };
       },
       "** WARNING **  NON-FINITE DISPLACEMENT AT THE CAP", "    3 NO CONVERGENCE ON PILE CAP"},
  };
  for (const Case& c : cases) {
    RunContext context = start(0.5, 0.3);
    ScriptedPiles piles;
    c.script(piles);
    const CapSolution solution = CAPS3D(context, store, state, loadCase(), piles);
    // The failure belongs to the load case, so the run stays ok. This also shows that the runaway
    // bound was not passed.
    EXPECT_TRUE(context.status.ok()) << c.what;
    EXPECT_FALSE(isConverged(solution.outcome)) << c.what;
    // Although level 0.5 converged, nothing is reported: a value not finite ends the case without
    // partial results.
    EXPECT_TRUE(piles.reported.empty()) << c.what;
    EXPECT_TRUE(piles.finalStates.empty()) << c.what;
    EXPECT_EQ(closedText(context, StreamId::Results), c.warning + "\n") << c.what;
    EXPECT_EQ(closedText(context, StreamId::Status), c.status + "\n") << c.what;
    const std::string runtime = closedText(context, StreamId::Runtime);
    EXPECT_NE(runtime.find(c.warning + "\n     THE LAST LOAD STEP FAILED: A FORCE, STIFFNESS OR "
                                       "DISPLACEMENT IS NOT A FINITE NUMBER\n"),
              std::string::npos)
        << c.what << "\n"
        << runtime;
    EXPECT_FALSE(holdsNonFiniteNumber(runtime)) << c.what;
    EXPECT_FALSE(holdsNonFiniteNumber(closedText(context, StreamId::SolverTrace))) << c.what;
  }
}

TEST_F(CapFailureLines, AValueNotFiniteOnceLeavesNoTraceInTheResults) {
  // The first evaluation of the full load is not a number; its retries converge.
  RunContext context = start(1.0, 0.3);
  ScriptedPiles piles;
  // The hook reads the counter by reference and fires in the first evaluation only. That rejects
  // the attempt at 1.0; the halved increment 0.5 is not below 0.3, so the loading goes on.
  piles.force = [&](const CapState&, CapForces& f) {
    if (piles.forceCalls == 1) f.force[0] = kNaN;
  };
  const CapSolution solution = CAPS3D(context, store, state, loadCase(), piles);
  EXPECT_EQ(solution.outcome, CapOutcome::Completed);
  EXPECT_EQ(closedText(context, StreamId::Status), "    1 ANALYSIS COMPLETED\n");
  EXPECT_EQ(closedText(context, StreamId::Results), "");
  EXPECT_FALSE(holdsNonFiniteNumber(closedText(context, StreamId::Runtime)));
  EXPECT_DOUBLE_EQ(solution.result.displacement[0], 1.0);
  EXPECT_DOUBLE_EQ(solution.result.displacement[1], 0.5);
}

// The hard caps are lowered so that the limits are met soon; the texts are those of any cap.
TEST_F(CapFailureLines, ALoadingAtItsLimitEndsWithTheCapFailureLineAndSaysWhy) {
  struct Case {
    const char* what;
    double increment;
    int maxIterations;
    std::function<void(ScriptedPiles&)> script;
    // The first entry is also the entire Results text; the second gives the reason and must stay
    // out of Results.
    std::vector<std::string> ending;  // of the runtime file
  };
  const Case cases[] = {
      {"a tiny increment",
       1e-300,
       20,
       [](ScriptedPiles&) {},
       {"** WARNING **  THE LOADING STOPPED AT ITS LIMIT OF     40 LOAD STEPS",
        "     THE INCREMENTS ARE TOO SMALL TO REACH THE FULL LOAD"}},
      {"a step that never settles under the largest iteration limit",
       1.0,
       std::numeric_limits<int>::max(),
       [](ScriptedPiles& p) {
         // The force jumps where U_X crosses its answer: the iterate alternates across it.
         p.force = [](const CapState& s, CapForces& f) {
           // At level 1 the answer is 1. From U = 0 the first correction is 2.001 / 2, giving
           // 1.0005; the force is then -2.002 and the correction -0.001, giving 0.9995, and the
           // next one is +0.001 again. The corrections never fall to the tolerance 1e-5.
           f.force[0] -= s.displacement[0] > s.loadLevel ? 1e-3 : -1e-3;
         };
       },
       {"** WARNING **  THE LOADING STOPPED AT ITS LIMIT OF    400 GLOBAL ITERATIONS",
        "     THE LOAD STEPS TOOK TOO MANY ITERATIONS"}},
  };
  for (const Case& c : cases) {
    RunContext context = start(c.increment, 0.9);
    LoadingOptions options = capLoadingOptions(store, state.controls, loadCase());
    // Replaces the 20 set by start(). With the largest int as the limit of one step, the total of
    // 400 iterations is what ends the second case.
    options.maxIterations = c.maxIterations;
    options.mostLoadSteps = 40;
    options.mostIterations = 400;
    ScriptedPiles piles;
    c.script(piles);
    const CapAnalysis analysis = loadCase();
    // This overload of solveCap3D reports to an observer, so the report must be built here for the
    // files to be written.
    CapSolutionReport report(context, analysis, false);
    const CapSolution solution = solveCap3D(context, analysis, options, piles, report);
    EXPECT_TRUE(context.status.ok()) << c.what;
    EXPECT_EQ(solution.outcome, CapOutcome::LimitReached) << c.what;
    EXPECT_EQ(closedText(context, StreamId::Results), c.ending[0] + "\n") << c.what;
    EXPECT_EQ(closedText(context, StreamId::Status), "    3 NO CONVERGENCE ON PILE CAP\n")
        << c.what;
    const std::string runtime = closedText(context, StreamId::Runtime);
    const std::string ending = c.ending[0] + "\n" + c.ending[1] + "\n";
    // The subtraction below is unsigned: with a runtime text shorter than the ending it would wrap
    // round and substr would throw, so the test stops here first.
    ASSERT_GE(runtime.size(), ending.size()) << c.what;
    EXPECT_EQ(runtime.substr(runtime.size() - ending.size()), ending) << c.what;
  }
}

}  // namespace
}  // namespace pilecap
