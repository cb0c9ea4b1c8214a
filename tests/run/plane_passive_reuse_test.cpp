// The plane cap's passive tangent from the stiffness's six perturbed evaluations must be the
// method's as written, bit for bit: there Q's differences come from six FVEC2D runs of their
// own at the same displacements, made before the stiffness's six. Both ways are run side by
// side through every analysis of an embedded cap, each on its own pile rows.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cap/group_factors.h"
#include "cap/report_parsing.h"
#include "engine/open_files.h"
#include "input/conv_input.h"
#include "input/read_input.h"
#include "pile/axial_transfer_run.h"
#include "run/analysis_phase.h"
#include "run/caps2d_analysis.h"
#include "run/case_driver.h"
#include "run/echo_input.h"

namespace pilecap {
namespace {

// The iteration as the method writes it: after the force evaluation, Q at each of the six
// perturbed displacements after its own FVEC2D run there; the stiffness's six runs then give
// F alone, and their own Q is discarded.
class LiteralPassive final : public PlaneCapResponse {
 public:
  LiteralPassive(PlaneGroupCapResponse& rows, const PlaneDifferenceSteps& steps)
      : rows_(rows), steps_(steps) {}

  PlaneCapForces forces(RunContext& context, const PlaneCapState& state) override {
    PlaneCapForces forces = rows_.forces(context, state);
    next_ = 0;
    ++evaluations;
    if (!context.status.ok() || forces.solverStatus.rejectsIteration()) return forces;
    for (std::size_t run = 0; run < passive_.size(); ++run) {
      const std::size_t j = run % 3;
      const double step = j == 2 ? steps_.rotation : steps_.translation;
      PlaneCapState at = state;
      if (run < 3) {
        at.displacement[j] -= step;
      } else {
        at.displacement[j] += step;
      }
      passive_[run] = rows_.perturbedForces(context, at).passive;
      ++evaluations;
      if (!context.status.ok()) break;
    }
    return forces;
  }

  PlaneCapForces perturbedForces(RunContext& context, const PlaneCapState& state) override {
    PlaneCapForces forces = rows_.perturbedForces(context, state);
    forces.passive = passive_[next_++ % passive_.size()];
    ++evaluations;
    return forces;
  }

  int evaluations = 0;

 private:
  PlaneGroupCapResponse& rows_;
  const PlaneDifferenceSteps steps_;
  std::array<DofVector<3>, 6> passive_{};
  std::size_t next_ = 0;
};

// Counts the evaluations of the response it passes on to.
class Counted final : public PlaneCapResponse {
 public:
  explicit Counted(PlaneCapResponse& rows) : rows_(rows) {}
  PlaneCapForces forces(RunContext& context, const PlaneCapState& state) override {
    ++evaluations;
    return rows_.forces(context, state);
  }
  PlaneCapForces perturbedForces(RunContext& context, const PlaneCapState& state) override {
    ++evaluations;
    return rows_.perturbedForces(context, state);
  }
  int evaluations = 0;

 private:
  PlaneCapResponse& rows_;
};

struct Solved {
  PlaneCapSolution solution;
  std::optional<PlanePassive> passive;
};

// Pile rows of their own for each way; every analysis is solved both ways in turn.
class BothWays final : public CaseAnalyser {
 public:
  BothWays(RunContext& context, const ProblemStore& store)
      : store_(store),
        reuseState_(rowsOf(store)),
        literalState_(rowsOf(store)),
        reuse_(context, store, reuseState_, generatedCurveTransfer(store)),
        literalRows_(context, store, literalState_, generatedCurveTransfer(store)),
        counted_(reuse_),
        literal_(literalRows_, planeDifferenceSteps(store.units)) {}

  void analyse(RunContext& context, AnalysisState& state, const CapAnalysis& analysis) override {
    reuse_.startAnalysis(state, analysis);
    literalRows_.startAnalysis(state, analysis);
    const PlaneCapSolution reused = solveCap2D(context, store_, state, analysis, counted_);
    reuse.push_back({reused, reuse_.passive()});
    const PlaneCapSolution literal = solveCap2D(context, store_, state, analysis, literal_);
    written.push_back({literal, literalRows_.passive()});
  }
  void resetEnvelopes(RunContext&) override {}
  void printEnvelope(RunContext&, const AnalysisState&, EnvelopeKind, EnvelopeNumber) override {}

  int reuseEvaluations() const { return counted_.evaluations; }
  int literalEvaluations() const { return literal_.evaluations; }

  std::vector<Solved> reuse, written;

 private:
  static GroupState rowsOf(const ProblemStore& store) {
    GroupState state = makeGroupState(store);
    planeMultipliers(store, state);
    return state;
  }

  const ProblemStore& store_;
  GroupState reuseState_, literalState_;
  PlaneGroupCapResponse reuse_, literalRows_;
  Counted counted_;
  LiteralPassive literal_;
};

class PlanePassiveReuse : public testing::RunDirectory {};

void expectSameBits(const DofVector<3>& a, const DofVector<3>& b, const char* what) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(a[i], b[i]) << what << " " << i;
}

TEST_F(PlanePassiveReuse, SevenEvaluationsGiveTheThirteenOfTheMethodBitForBit) {
  // A case along +Y, one along -Y with a moment, and their combination.
  std::string input = editedInput(exampleInput("embedded2d"), "* LOAD CASES\n1 0 0 0 0\n",
                                  "* LOAD CASES\n2 0 0 0 0\n");
  const std::string firstCase = input.substr(input.find("0 0 0 1 1 100 100\n"));
  const std::string caseText = firstCase.substr(0, firstCase.find("* LOAD COMBINATIONS"));
  std::string second = editedInput(caseText, "LATERAL LOAD", "LATERAL LOAD BACK");
  second = editedInput(second, "\n1800.0 600.0 0.0 ", "\n1500.0 -450.0 250.0 ");
  input = editedInput(input, "* LOAD COMBINATIONS\n0 0 0 0 0\n",
                      second + "* LOAD COMBINATIONS\n1 0 0 0 0\n0 0 0 1 1 100 100\n"
                               "1.0E-05 1.0E-05 1.0 0.01\nBOTH\n1.0 1.0 1\n"
                               "1 1 0 0.0 0.0 0 0 0\n0\n"
                               "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
                               "2\n1 1.0\n2 0.8\n");
  testing::writeFile(file(StreamId::InputData), input);
  writeNames();
  RunContext context = makeContext();
  ProblemStore store;
  OPENFILES(context);
  READINPUT(context, store);
  ASSERT_TRUE(context.status.ok()) << runtime(context);
  CONVINPUT(store);
  ECHOINPUT(context, store);
  ASSERT_TRUE(context.status.ok()) << runtime(context);
  deriveAnalysisTables(store);
  context.runMode = RunMode::Iterating;
  auto both = std::make_unique<BothWays>(context, store);
  CASDRV(context, std::as_const(store), *both);
  ASSERT_TRUE(context.status.ok()) << runtime(context);

  ASSERT_EQ(both->reuse.size(), 3u);
  ASSERT_EQ(both->written.size(), 3u);
  for (std::size_t a = 0; a < both->reuse.size(); ++a) {
    SCOPED_TRACE("analysis " + std::to_string(a + 1));
    const Solved& reused = both->reuse[a];
    const Solved& literal = both->written[a];
    EXPECT_EQ(reused.solution.outcome, CapOutcome::Completed);
    EXPECT_EQ(literal.solution.outcome, reused.solution.outcome);
    EXPECT_EQ(literal.solution.result.totalIterations, reused.solution.result.totalIterations);
    EXPECT_EQ(literal.solution.result.loadLevel, reused.solution.result.loadLevel);
    expectSameBits(literal.solution.result.displacement, reused.solution.result.displacement,
                   "displacement");
    for (std::size_t i = 0; i < 3; ++i) {
      expectSameBits(literal.solution.lastStiffness[i], reused.solution.lastStiffness[i],
                     "stiffness row");
    }
    ASSERT_TRUE(reused.passive && literal.passive);
    EXPECT_NE(reused.passive->force, 0.0);
    EXPECT_EQ(literal.passive->force, reused.passive->force);
    EXPECT_EQ(literal.passive->position, reused.passive->position);
  }
  EXPECT_GT(both->reuse[1].passive->vector[PlaneDof::Y], 0.0);  // case 2 moves along -Y
  // Seven evaluations an iteration against thirteen.
  EXPECT_EQ(13 * both->reuseEvaluations(), 7 * both->literalEvaluations());
}

}  // namespace
}  // namespace pilecap
