// Whole runs of an embedded cap in a space analysis (examples/embedded3d and variants): the
// passive resistance holds the cap back, the rows' reactions and the passive force balance
// the load, the spring method runs and traces its springs, one or two threads agree; and the
// two tangents made with fewer pile evaluations than the method writes are its own, bit for
// bit.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cap/cap_level_soil.h"
#include "cap/passive_resistance.h"
#include "cap/pile_loops.h"
#include "cap/report_parsing.h"
#include "input/conv_input.h"
#include "input/read_input.h"
#include "pile/axial_transfer_run.h"
#include "run/analysis_phase.h"
#include "run/echo_input.h"

namespace pilecap {
namespace {

constexpr const char* kEmbeddedControl = "\n1 3 1 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 0 0\n";
constexpr const char* kCapRecord = "12.0 8.0 3.0 0.0 0.0 0\n";
constexpr const char* kTitle = "* PASSIVE RESISTANCE IN PILE CAP *";

std::string embedded() { return exampleInput("embedded3d"); }

std::string notEmbedded() {
  return editedInput(embedded(), kEmbeddedControl, "\n1 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 0 0\n");
}

// The equivalent lateral spring of four segments (cap option 2, lateral model 1).
std::string withSpring(int segments = 4) {
  const std::string input =
      editedInput(embedded(), kEmbeddedControl, "\n1 3 2 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 0 0\n");
  return editedInput(input, kCapRecord,
                     std::string(kCapRecord) + "1 0 " + std::to_string(segments) +
                         " 0.0 0.0 0.0\n");
}

// Pile heads of examples/embedded3d, inches (the moment arms of its kip-inch moments).
const std::vector<Vec6> kHeads = {
    {0, -48, -30, 0, 0, 0}, {0, -48, 30, 0, 0, 0}, {0, 48, -30, 0, 0, 0}, {0, 48, 30, 0, 0, 0}};

// The passive rows of the summary, one per analysis: |F_Y|, |F_Z| (kips), X_r, b_cap (ft).
std::vector<std::vector<double>> passiveRows(const std::string& summary) {
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> lines = splitLines(summary);
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i].find(kTitle) != std::string::npos) rows.push_back(numbersOf(lines[i + 2]));
  }
  return rows;
}

// Applied load = sum of the head reactions moved to the origin + the force of the piles'
// share the soil in front of the cap does not take: the passive force acts on the cap
// against its movement at (X_r, 0, 0), so the reactions are the load less it.
void expectBalance(const AnalysisReport& report, const std::vector<double>& passive) {
  ASSERT_EQ(report.headForces.size(), kHeads.size()) << report.heading;
  ASSERT_EQ(passive.size(), 4u);
  const double fy = report.displacement[1] >= 0.0 ? -passive[0] : passive[0];
  const double fz = report.displacement[2] >= 0.0 ? -passive[1] : passive[1];
  const double xr = 12.0 * passive[2];
  const Vec6 onCap = {0.0, fy, fz, 0.0, -xr * fz, xr * fy};
  Vec6 sum{};
  Vec6 scale{};
  for (std::size_t p = 0; p < kHeads.size(); ++p) {
    const Vec6& f = report.headForces[p];
    const double x = kHeads[p][0], y = kHeads[p][1], z = kHeads[p][2];
    const Vec6 moved = {f[0], f[1], f[2], f[3] + y * f[2] - z * f[1],
                        f[4] + z * f[0] - x * f[2], f[5] + x * f[1] - y * f[0]};
    for (int i = 0; i < 6; ++i) {
      sum[i] += moved[i];
      scale[i] += std::fabs(moved[i]);
    }
  }
  for (int i = 0; i < 6; ++i) {
    // Five printed digits of every term, and the cap's convergence tolerance.
    const double slack = 5e-4 * (scale[i] + std::fabs(onCap[i])) + 1e-4 * std::fabs(report.load[i]);
    EXPECT_NEAR(sum[i] - onCap[i], report.load[i], slack + 1e-6)
        << report.heading << ", component " << i + 1;
  }
}

class PassiveRun : public WholeRun {};

TEST_F(PassiveRun, EmbeddedCapMovesLessAndTheReactionsAndPassiveForceBalanceTheLoad) {
  const RunOutcome outcome = run(embedded());
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;
  const std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
  const std::vector<std::vector<double>> passive = passiveRows(outcome.summary);
  ASSERT_EQ(reports.size(), 3u);
  // The block of every analysis in the results and summary files, and in the output report.
  ASSERT_EQ(passive.size(), 3u);
  EXPECT_EQ(occurrences(outcome.results, kTitle), 3u);
  EXPECT_EQ(occurrences(outcome.output, kTitle), 3u);
  for (std::size_t a = 0; a < reports.size(); ++a) {
    expectBalance(reports[a], passive[a]);
    // Embedded 2 ft with a 3-ft face: a triangle, its resultant a third of 2 ft above the
    // heads; the cap width is the diagonal of 12 x 8 ft.
    EXPECT_NEAR(passive[a][2], -2.0 / 3.0, 1e-5);
    EXPECT_NEAR(passive[a][3], std::sqrt(144.0 + 64.0), 1e-4);
    EXPECT_GT(passive[a][0], 0.0);
  }
  // Case 2 moves along Y and Z: the resistance is shared as the movement, not by angle.
  const AnalysisReport& lateral = reports[1];
  const double share = std::fabs(lateral.displacement[1]) /
                       (std::fabs(lateral.displacement[1]) + std::fabs(lateral.displacement[2]));
  EXPECT_NEAR(passive[1][0] / (passive[1][0] + passive[1][1]), share, 1e-3);

  const std::vector<AnalysisReport> free = parseSummary(run(notEmbedded()).summary).results;
  ASSERT_EQ(free.size(), 3u);
  for (std::size_t a = 0; a < 3; ++a) {
    EXPECT_LT(std::fabs(reports[a].displacement[1]), 0.95 * std::fabs(free[a].displacement[1]))
        << reports[a].heading;
    EXPECT_LE(std::fabs(reports[a].displacement[2]), 0.95 * std::fabs(free[a].displacement[2]))
        << reports[a].heading;
  }
}

TEST_F(PassiveRun, OneAndTwoThreadsWriteTheSameReports) {
  std::vector<RunOutcome> outcomes;
  for (const char* input : {"load", "spring"}) {
    for (const char* threads : {"1", "2"}) {
      const std::string base = std::string(input) == "load" ? embedded() : withSpring();
      outcomes.push_back(run(replacedAll(base, "\n0 0 0 1 1 100 100\n",
                                         std::string("\n0 0 ") + threads + " 1 1 100 100\n")));
    }
  }
  for (std::size_t k = 0; k < outcomes.size(); k += 2) {
    EXPECT_EQ(masked(outcomes[k].results), masked(outcomes[k + 1].results));
    EXPECT_EQ(masked(outcomes[k].summary), masked(outcomes[k + 1].summary));
    EXPECT_EQ(masked(outcomes[k].output), masked(outcomes[k + 1].output));
    EXPECT_EQ(outcomes[k].status, outcomes[k + 1].status);
  }
}

// The spring method: no block of the load method, a trace of m + 1 nodes per evaluation, and
// the cap held back as by the load.
TEST_F(PassiveRun, SpringMethodTracesItsSpringsAndHoldsTheCapBack) {
  const RunOutcome outcome = run(withSpring());
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;
  EXPECT_EQ(occurrences(outcome.summary, kTitle), 0u);
  const std::size_t traces = occurrences(outcome.results, "REACTIONS CAP");
  EXPECT_GT(traces, 13u);  // at least one iteration's force and twelve perturbed evaluations
  // Per node a DISP line; the totals repeat FORCE and MOMENT once more.
  EXPECT_EQ(occurrences(outcome.results, " DISP  "), 5u * traces);
  EXPECT_EQ(occurrences(outcome.results, " FORCE "), 6u * traces);

  const std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
  const std::vector<AnalysisReport> free = parseSummary(run(notEmbedded()).summary).results;
  ASSERT_EQ(reports.size(), 3u);
  ASSERT_EQ(free.size(), 3u);
  for (std::size_t a = 1; a < 3; ++a) {
    EXPECT_LT(std::fabs(reports[a].displacement[1]), std::fabs(free[a].displacement[1]))
        << reports[a].heading;
  }
}

// examples/alloptions with a rigid cap in place of its flexible one: its passive record (the
// spring of 10 increments, FHD model) runs through every analysis. Its user p-y curve sets
// reach below the tips of the rows that take them (ending above them rejects every iteration
// before the cap is reached).
std::string allOptionsWithoutTheOptionsNotProvided(bool passiveRecord) {
  std::string input = exampleInput("alloptions");
  input = editedInput(input, "\n2 3 2 2 1 1 1 4 1",
                      passiveRecord ? "\n2 3 2 0 1 1 1 4 1" : "\n2 3 0 0 1 1 1 4 1");
  if (!passiveRecord) input = editedInput(input, "1 2 10 25000.0 900.0 0.05\n", "");
  return editedInput(input, "0.0 0.0 6 4 2.5E+07 0.2\n", "");
}

TEST_F(PassiveRun, AllOptionsPassiveRecordRunsWithoutTheOptionsNotProvided) {
  std::filesystem::copy_file(sourcePath("examples/alloptions/alloptions.mc"),
                             file(StreamId::MomentCurvature),
                             std::filesystem::copy_options::overwrite_existing);
  const RunOutcome outcome = run(allOptionsWithoutTheOptionsNotProvided(true));
  EXPECT_EQ(occurrences(outcome.runtime, "THIS VERSION DOES NOT YET PROVIDE"), 0u);
  EXPECT_NE(outcome.echo.find("- USING EQUIVALENT LATERAL SPRING"), std::string::npos);
  const std::size_t traces = occurrences(outcome.results, "REACTIONS CAP");
  EXPECT_GT(traces, 13u);
  EXPECT_EQ(occurrences(outcome.results, " DISP  "), 11u * traces);  // m + 1 = 11 nodes
  // The three cases converge (the combination fails in the piles with or without the cap).
  const std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
  const RunOutcome free = run(allOptionsWithoutTheOptionsNotProvided(false));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;
  EXPECT_EQ(occurrences(free.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << free.status;
  const std::vector<AnalysisReport> freeReports = parseSummary(free.summary).results;
  ASSERT_GE(reports.size(), 2u);
  ASSERT_GE(freeReports.size(), 2u);
  for (std::size_t a = 0; a < 2; ++a) {
    EXPECT_LT(std::fabs(reports[a].displacement[1]), std::fabs(freeReports[a].displacement[1]))
        << reports[a].heading;
  }
}

// ---- The literal sequence of the method against the one run.

// Two copies of the same pile rows, each after the same force evaluation of an iteration.
class PassiveLiteral : public testing::RunDirectory {
 protected:
  struct Rows {
    GroupState state;
    PileGroupResponse piles;
    Rows(RunContext& context, const ProblemStore& store)
        : state(makeGroupState(store)), piles(context, store, state, generatedCurveTransfer(store)) {}
  };

  RunContext readProblem(const std::string& input) {
    testing::writeFile(file(StreamId::InputData), input);
    RunContext context = openedContext();
    READINPUT(context, store);
    if (context.status.ok()) CONVINPUT(store);
    if (context.status.ok()) ECHOINPUT(context, store);
    EXPECT_TRUE(context.status.ok()) << read(StreamId::Runtime);
    deriveAnalysisTables(store);
    return context;
  }

  void iterate(Rows& rows, const DofVector<6>& u) {
    rows.piles.startCase(lateralCaseControls(store.loadCases[1].controls));
    rows.piles.forces(u, RunMode::Iterating, true);
  }

  CapLevelSoilAt soilAt(Rows& rows) {
    return [&](const DofVector<6>& v) -> std::optional<CapLevelSoil> {
      rows.piles.forces(v, RunMode::Iterating, false, PileStateUse::Probe);
      return capLevelSoil(rows.state);
    };
  }

  // Near the lateral case's solution of examples/embedded3d, in inches and radians.
  const std::vector<DofVector<6>> kDisplacements = {
      {-1.1e-3, 0.123, 0.080, 2.0e-7, 3.3e-4, -2.5e-4},
      {2.0e-2, -0.05, 0.01, 0.0, -1.0e-4, 4.0e-4},
  };

  ProblemStore store;
};

template <std::size_t N>
void expectSameBits(const DofMatrix<N>& a, const DofMatrix<N>& b) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) EXPECT_EQ(a[i][j], b[i][j]) << i << ", " << j;
  }
}

// PASLDK as written: at each perturbed displacement FVEC, then PASLOD, which runs FVEC again.
TEST_F(PassiveLiteral, LoadTangentWithOneEvaluationPerDisplacementIsTheMethods) {
  RunContext context = readProblem(embedded());
  Rows once(context, store), literal(context, store);
  const PassiveLoadCap cap = passiveLoadCap(store);
  for (const DofVector<6>& u : kDisplacements) {
    iterate(once, u);
    iterate(literal, u);
    const DifferenceSteps steps =
        differenceSteps(store.units, {{1e-4, 1e-3, 1e-3, 0.0, 1e-6, 1e-6}, 3, false});
    const PassiveLoadTangent tangent = PASLDK(soilAt(once), cap, u, steps);

    DofMatrix<6> expected{};
    PassiveLoadReport last;
    for (std::size_t j = 0; j < 6; ++j) {
      const double step = j < 3 ? steps.translation : steps.rotation;
      std::array<DofVector<6>, 2> forces{};
      for (const int side : {0, 1}) {
        DofVector<6> at = u;
        at[j] += side == 0 ? step : -step;
        literal.piles.forces(at, RunMode::Iterating, false, PileStateUse::Probe);
        const std::optional<PassiveLoad> load = PASLOD(soilAt(literal), cap, at);
        ASSERT_TRUE(load.has_value());
        forces[side] = load->force;
        last = load->report;
      }
      for (std::size_t i = 0; i < 6; ++i) {
        expected[i][j] = (forces[0][i] - forces[1][i]) * 0.5 / step;
      }
    }
    ASSERT_FALSE(tangent.runEnded);
    expectSameBits(tangent.stiffness, expected);
    EXPECT_EQ(tangent.last.forceY, last.forceY);
    EXPECT_EQ(tangent.last.position, last.position);
    // The rows' soil at cap level changes with the movement: the tangent is not that of the
    // split alone at the soil of u.
    const std::optional<CapLevelSoil> atU = soilAt(once)(u);
    ASSERT_TRUE(atU.has_value());
    DofVector<6> plus = u, minus = u;
    plus[Dof::Y] += steps.translation;
    minus[Dof::Y] -= steps.translation;
    const double splitOnly = (equivalentLateralLoad(*atU, cap, plus).force[Dof::Y] -
                              equivalentLateralLoad(*atU, cap, minus).force[Dof::Y]) *
                             0.5 / steps.translation;
    EXPECT_GT(std::fabs(tangent.stiffness[Dof::Y][Dof::Y] - splitOnly),
              1e-3 * std::fabs(splitOnly));
  }
  // Both leave the rows where the iteration's evaluation left them.
  const DofVector<6> next = {1.0e-3, 0.1, 0.05, 0.0, 1.0e-4, -1.0e-4};
  const PileGroupForces a = once.piles.forces(next, RunMode::Iterating, true);
  const PileGroupForces b = literal.piles.forces(next, RunMode::Iterating, true);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(a.total[i], b.total[i]);
  EXPECT_TRUE(context.status.ok());
}

// PASSPK as written: at each perturbed displacement FVEC, discarded, then PASSPR.
TEST_F(PassiveLiteral, SpringTangentWithoutThePileEvaluationsIsTheMethods) {
  RunContext context = readProblem(withSpring());
  Rows once(context, store), literal(context, store);
  const CapMember member = makeCapMember(store);
  const PyLoading loading = lateralCaseControls(store.loadCases[1].controls).loading;
  PilePyState soilOnce = makePilePyState(store.soilLayers.size());
  PilePyState soilLiteral = makePilePyState(store.soilLayers.size());
  for (const DofVector<6>& u : kDisplacements) {
    iterate(once, u);
    iterate(literal, u);
    const PassiveSpring atOnce = PASSPR(store, member, loading, soilOnce, u);
    const PassiveSpring atLiteral = PASSPR(store, member, loading, soilLiteral, u);
    ASSERT_EQ(atOnce.status, CompletionCode::Completed);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(atOnce.force[i], atLiteral.force[i]);
    const DifferenceSteps steps =
        passiveSpringSteps(store.units, {{1e-4, 1e-3, 1e-3, 0.0, 1e-6, 1e-6}, 3, false});
    const PassiveSpringTangent tangent = PASSPK(
        [&](const DofVector<6>& v) { return PASSPR(store, member, loading, soilOnce, v); }, u,
        steps);
    ASSERT_FALSE(tangent.failure.has_value());

    DofMatrix<6> expected{};
    for (std::size_t j = 0; j < 6; ++j) {
      const double step = j < 3 ? steps.translation : steps.rotation;
      std::array<DofVector<6>, 2> forces{};
      for (const int side : {0, 1}) {
        DofVector<6> at = u;
        at[j] += side == 0 ? step : -step;
        literal.piles.forces(at, RunMode::Iterating, false, PileStateUse::Probe);
        const PassiveSpring spring = PASSPR(store, member, loading, soilLiteral, at);
        ASSERT_EQ(spring.status, CompletionCode::Completed);
        forces[side] = spring.force;
      }
      for (std::size_t i = 0; i < 6; ++i) {
        expected[i][j] = (forces[0][i] - forces[1][i]) * 0.5 / step;
      }
    }
    expectSameBits(tangent.stiffness, expected);
    EXPECT_LT(tangent.stiffness[Dof::Y][Dof::Y], 0.0);  // the soil resists a push along +Y
  }
  EXPECT_TRUE(context.status.ok());
}

}  // namespace
}  // namespace pilecap
