// The flexibility method against a linear cap whose flexibility C and stiffness K = C^-1 are
// known in closed form: X and rotation X uncoupled, (Y, rotation Z) and (Z, rotation Y)
// coupled in pairs, as a pile group symmetric about both axes couples them. The stand-in
// cap gives U = C F at once, so every record and every printed matrix has an exact value.
#include "run/flexibility_estimation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run/case_driver.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

using Matrix6 = std::array<std::array<double, 6>, 6>;

// A pair block [[a, b], [b, c]] and its inverse 1/(ac - b^2) [[c, -b], [-b, a]].
struct Pair {
  double a, b, c;
};

Matrix6 stiffnessOf(double kx, Pair y, Pair z, double kt, double scale) {
  Matrix6 k{};
  k[0][0] = kx;
  k[1][1] = y.a, k[1][5] = k[5][1] = y.b, k[5][5] = y.c;
  k[2][2] = z.a, k[2][4] = k[4][2] = z.b, k[4][4] = z.c;
  k[3][3] = kt;
  for (auto& row : k) {
    for (double& v : row) v *= scale;
  }
  return k;
}

Matrix6 flexibilityOf(double kx, Pair y, Pair z, double kt, double scale) {
  Matrix6 c{};
  c[0][0] = 1.0 / kx;
  const double dy = y.a * y.c - y.b * y.b;
  c[1][1] = y.c / dy, c[1][5] = c[5][1] = -y.b / dy, c[5][5] = y.a / dy;
  const double dz = z.a * z.c - z.b * z.b;
  c[2][2] = z.c / dz, c[2][4] = c[4][2] = -z.b / dz, c[4][4] = z.a / dz;
  c[3][3] = 1.0 / kt;
  for (auto& row : c) {
    for (double& v : row) v /= scale;
  }
  return c;
}

constexpr double kX = 4.0e6;
constexpr Pair kY = {2.0e5, -3.0e6, 9.0e8};
constexpr Pair kZ = {3.0e5, 2.5e6, 7.0e8};
constexpr double kT = 5.0e8;

// The linear cap: case k has its matrices times k. A run may be made to fail in its first
// load step, or to stop at a share of its load after a pile non-closure.
class LinearCap final : public CaseAnalyser {
 public:
  struct Failure {
    int dof, level;
    double share;  // 0: no load step converged
  };
  std::vector<Failure> failures;
  bool rankOne = false;  // every run moves the cap the same way: C of rank one
  std::vector<CapAnalysis> runs;
  int totalLoads = 0;

  EstimationRun estimationRun(RunContext&, AnalysisState& state,
                              const CapAnalysis& analysis) override {
    EXPECT_TRUE(state.distributedLoads.rows.empty());
    runs.push_back(analysis);
    const Matrix6 c = flexibilityOf(kX, kY, kZ, kT, analysis.number);
    double share = 1.0;
    CapOutcome outcome = CapOutcome::Completed;
    for (const Failure& f : failures) {
      if (f.dof == analysis.estimationPoint && f.level == analysis.estimationRun) {
        share = f.share;
        outcome = f.share > 0.0 ? CapOutcome::PileNonClosure : CapOutcome::CapNonConvergence;
      }
    }
    EstimationRun run;
    run.outcome = outcome;
    run.level = share;
    run.appliedLoad.assign(6, 0.0);
    run.displacement.assign(6, 0.0);
    for (std::size_t i = 0; i < 6; ++i) run.appliedLoad[i] = share * analysis.load[i];
    for (std::size_t i = 0; i < 6; ++i) {
      for (std::size_t j = 0; j < 6; ++j) {
        const double f = rankOne ? run.appliedLoad[j] * 1.0e-6 : c[i][j] * run.appliedLoad[j];
        run.displacement[i] += f;
      }
    }
    return run;
  }
  void analyse(RunContext&, AnalysisState&, const CapAnalysis&) override { ++totalLoads; }
  void resetEnvelopes(RunContext&) override {}
  void printEnvelope(RunContext&, const AnalysisState&, EnvelopeKind, EnvelopeNumber) override {}
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<double> numbers(const std::string& line) {
  std::vector<double> values;
  std::istringstream in(line);
  for (double v = 0.0; in >> v;) values.push_back(v);
  return values;
}

// The matrix after each "N:" line of the output report: its diagonal line, then six rows.
struct PrintedLevel {
  std::vector<double> diagonal;
  Matrix6 rows{};
  bool computed = false;
};

std::vector<PrintedLevel> printedLevels(const std::string& report) {
  const std::vector<std::string> lines = linesOf(report);
  std::vector<PrintedLevel> levels;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("       N:")) continue;
    PrintedLevel level;
    if (i + 7 < lines.size() && lines[i + 1].find("NOT COMPUTED") == std::string::npos) {
      level.computed = true;
      level.diagonal = numbers(lines[i + 1]);
      for (std::size_t r = 0; r < 6; ++r) {
        const std::vector<double> row = numbers(lines[i + 2 + r]);
        EXPECT_EQ(row.size(), 7u) << lines[i + 2 + r];
        for (std::size_t j = 0; j < 6 && j + 1 < row.size(); ++j) level.rows[r][j] = row[j + 1];
      }
    }
    levels.push_back(level);
  }
  return levels;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class FlexibilityEstimation : public testing::RunDirectory {
 protected:
  ProblemStore store;

  RunContext context(int cases, int request, int diagonal, OriginLoad load) {
    RunContext run = openedContext();
    store.title = "LINEAR CAP";
    store.control.analysisType = 3;
    LoadCase c;
    c.name = "CASE";
    c.scaleFactor = 1.0;
    c.controls.staticLoading = 1;
    c.stiffnessRequest = request;
    c.stiffnessPrint = 1;
    c.stiffnessDiagonalOnly = diagonal;
    c.stiffnessValues = {0.5, 1.0};
    ConcentratedLoad at{};
    at.verticalLoad = load[0];
    at.horizontalLoadY = load[1];
    at.horizontalLoadZ = load[2];
    at.momentX = load[3];
    at.momentY = load[4];
    at.momentZ = load[5];
    c.concentratedLoads = {at};
    store.loadCases.assign(static_cast<std::size_t>(cases), c);
    return run;
  }
};

constexpr OriginLoad kAllSix = {1000.0, 50.0, -40.0, 300.0, 200.0, -250.0};

// 8 printed digits: a relative tolerance of 1e-7 of the matrix's largest term.
void expectMatrix(const Matrix6& printed, const Matrix6& expected, const std::string& what) {
  double largest = 0.0;
  for (const auto& row : expected) {
    for (const double v : row) largest = std::max(largest, std::fabs(v));
  }
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      EXPECT_NEAR(printed[i][j], expected[i][j], 1.0e-7 * largest)
          << what << " K" << i + 1 << j + 1;
    }
  }
}

TEST_F(FlexibilityEstimation, LinearCapGivesItsOwnStiffnessAtEveryLevel) {
  RunContext run = context(1, 1, 0, kAllSix);
  LinearCap cap;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  // One run per component and level, loaded in that component alone, then the total load.
  ASSERT_EQ(cap.runs.size(), 12u);
  for (std::size_t r = 0; r < cap.runs.size(); ++r) {
    const CapAnalysis& a = cap.runs[r];
    EXPECT_EQ(a.estimationPoint, static_cast<int>(r / 2) + 1);
    EXPECT_EQ(a.estimationRun, static_cast<int>(r % 2) + 1);
    for (std::size_t i = 0; i < 6; ++i) {
      const double expected = i == r / 2 ? (r % 2 == 0 ? 0.5 : 1.0) * kAllSix[i] : 0.0;
      EXPECT_EQ(a.load[i], expected) << "run " << r << " slot " << i;
    }
  }
  EXPECT_EQ(cap.totalLoads, 1);

  // Records C: level, then C e_d, in the order of the points.
  const Matrix6 c = flexibilityOf(kX, kY, kZ, kT, 1.0);
  const std::vector<std::string> records = linesOf(read(StreamId::StiffnessScratch));
  ASSERT_EQ(records.size(), 12u);
  for (std::size_t r = 0; r < records.size(); ++r) {
    EXPECT_TRUE(records[r].starts_with("         " + std::to_string(r % 2 + 1) + "  "))
        << records[r];
    const std::vector<double> values = numbers(records[r]);
    ASSERT_EQ(values.size(), 7u);
    double largest = 0.0;  // of the column: the file's G(18, 8) keeps 8 digits
    for (std::size_t i = 0; i < 6; ++i) largest = std::max(largest, std::fabs(c[i][r / 2]));
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_NEAR(values[i + 1], c[i][r / 2], 1.0e-8 * largest) << "record " << r << " value " << i;
    }
  }

  const std::vector<PrintedLevel> levels = printedLevels(closedText(run, StreamId::OutputReport));
  ASSERT_EQ(levels.size(), 2u);
  for (const PrintedLevel& level : levels) {
    ASSERT_TRUE(level.computed);
    expectMatrix(level.rows, stiffnessOf(kX, kY, kZ, kT, 1.0), "full");
  }
  const std::string results = closedText(run, StreamId::Results);
  EXPECT_EQ(count(results, "DOF   : "), 6u);
  EXPECT_EQ(count(results, "     * ANALYSIS DUE TO TOTAL LOAD *"), 1u);
  EXPECT_EQ(count(closedText(run, StreamId::SolverTrace), "     ANALYSIS DUE TO TOTAL LOAD"), 1u);
  EXPECT_EQ(results.find("WARNING"), std::string::npos);
  EXPECT_EQ(count(closedText(run, StreamId::Status), "    1 ANALYSIS COMPLETED"), 12u);
}

// With the diagonal switch each stiffness is the reciprocal of its own flexibility,
// whatever the coupling; the coupling terms are zero.
TEST_F(FlexibilityEstimation, DiagonalSwitchKeepsTheReciprocalOfEachFlexibility) {
  RunContext run = context(1, 2, 1, kAllSix);
  LinearCap cap;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  const Matrix6 c = flexibilityOf(kX, kY, kZ, kT, 1.0);
  const std::vector<PrintedLevel> levels = printedLevels(closedText(run, StreamId::OutputReport));
  ASSERT_EQ(levels.size(), 2u);
  Matrix6 expected{};
  for (std::size_t d = 0; d < 6; ++d) expected[d][d] = 1.0 / c[d][d];
  for (const PrintedLevel& level : levels) expectMatrix(level.rows, expected, "diagonal");
}

// Only a vertical load: components 2 to 6 are skipped, keep the unit column, and print the
// placeholder (1.0 in kips, 1000 lb in the output report) with the warning naming them.
TEST_F(FlexibilityEstimation, VerticalLoadAloneSkipsTheOtherFiveComponents) {
  RunContext run = context(1, 5, 0, {1000.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  store.units.forceInKips = 1;
  LinearCap cap;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  EXPECT_EQ(cap.runs.size(), 2u);
  const std::string status = closedText(run, StreamId::Status);
  EXPECT_EQ(count(status, "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO"), 10u);
  EXPECT_NE(status.find("      DOF :     6 POINT :     2"), std::string::npos);
  const std::string results = closedText(run, StreamId::Results);
  EXPECT_EQ(count(results, "DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO"), 5u);
  EXPECT_EQ(count(results, "WARNING : STIFFNESS VALUES FOR COMPONENT(S): K22, K33, K44, K55, K66"),
            2u);
  EXPECT_EQ(count(results, "VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)"), 2u);
  const std::vector<PrintedLevel> levels = printedLevels(closedText(run, StreamId::OutputReport));
  ASSERT_EQ(levels.size(), 2u);
  for (const PrintedLevel& level : levels) {
    ASSERT_EQ(level.diagonal.size(), 6u);
    EXPECT_NEAR(level.diagonal[0], kX, 1.0e-7 * kX);
    for (std::size_t d = 1; d < 6; ++d) EXPECT_EQ(level.diagonal[d], 1000.0) << d;
  }
  const std::vector<std::string> records = linesOf(read(StreamId::StiffnessScratch));
  ASSERT_EQ(records.size(), 12u);
  EXPECT_EQ(numbers(records[11]), (std::vector<double>{2, 0, 0, 0, 0, 0, 1}));
}

// A first load step that fails leaves the unit column and the failed records; a loading
// that stops after converged steps (pile non-closure at 60 %) leaves the records of its last
// converged state, whose column is still C e_d.
TEST_F(FlexibilityEstimation, FailedRunsLeaveUnitColumnsAndPartialOnesTheirConvergedState) {
  RunContext run = context(1, 1, 0, kAllSix);
  LinearCap cap;
  cap.failures = {{1, 1, 0.0}, {3, 2, 0.6}};
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  const std::vector<PrintedLevel> levels = printedLevels(closedText(run, StreamId::OutputReport));
  ASSERT_EQ(levels.size(), 2u);
  // Level 1: column 1 is e_1, so K11 = 1 / 1 and X is coupled to nothing.
  for (std::size_t j = 0; j < 6; ++j) {
    EXPECT_EQ(levels[0].rows[0][j], j == 0 ? 1.0 : 0.0) << j;
    EXPECT_EQ(levels[0].rows[j][0], j == 0 ? 1.0 : 0.0) << j;
  }
  // Level 2: the partial run counts as any other.
  expectMatrix(levels[1].rows, stiffnessOf(kX, kY, kZ, kT, 1.0), "level 2");
  const std::string results = closedText(run, StreamId::Results);
  EXPECT_EQ(count(results, "WARNING : STIFFNESS VALUES FOR COMPONENT(S): K11"), 1u);
  EXPECT_EQ(count(results, "COMPONENT(S): K11,"), 0u);
  // The failed row of the force table and of the flexibility table.
  EXPECT_EQ(count(results, "    1     NO CONVERGENCE ON PILE CAP"), 2u);
  EXPECT_EQ(count(closedText(run, StreamId::Status), "    1 ANALYSIS COMPLETED"), 10u);
}

// A flexibility matrix that cannot be inverted is no stiffness: a warning, and the level
// marked not computed instead of a partly reduced matrix.
TEST_F(FlexibilityEstimation, SingularFlexibilityIsReportedAndNotPrinted) {
  RunContext run = context(1, 1, 0, kAllSix);
  LinearCap cap;
  cap.rankOne = true;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  const std::vector<PrintedLevel> levels = printedLevels(closedText(run, StreamId::OutputReport));
  ASSERT_EQ(levels.size(), 2u);
  for (const PrintedLevel& level : levels) EXPECT_FALSE(level.computed);
  const std::string results = closedText(run, StreamId::Results);
  EXPECT_EQ(count(results, "IS SINGULAR: ITS STIFFNESS IS NOT COMPUTED"), 2u);
}

// Two cases in a row: the second one's matrices come from its own records, not from those
// the first left.
TEST_F(FlexibilityEstimation, EachCaseUsesItsOwnRecordsOnly) {
  RunContext run = context(2, 1, 0, kAllSix);
  LinearCap cap;
  CASDRV(run, store, cap);
  ASSERT_TRUE(run.status.ok());
  EXPECT_EQ(cap.runs.size(), 24u);
  const std::vector<PrintedLevel> levels = printedLevels(closedText(run, StreamId::OutputReport));
  ASSERT_EQ(levels.size(), 4u);
  expectMatrix(levels[0].rows, stiffnessOf(kX, kY, kZ, kT, 1.0), "case 1");
  expectMatrix(levels[3].rows, stiffnessOf(kX, kY, kZ, kT, 2.0), "case 2");
  // The stiffness scratch file holds the second case's records alone.
  EXPECT_EQ(linesOf(read(StreamId::StiffnessScratch)).size(), 12u);
}

}  // namespace
}  // namespace pilecap
