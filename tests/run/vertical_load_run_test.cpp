// Whole runs of a cap whose pile heads lie below the ground line in soft clay, under a
// vertical load alone (examples/embedded3d with case 1's load along Y taken out, and
// examples/embedded2d with its lateral load taken out): the cap settles without moving
// sideways, the passive resistance is none, and the embedded cap settles as the same piles
// under a cap whose dimensions are not considered. Before, the round-off lateral movement
// such a load leaves was doubled by every iteration on the cube-root springs at the heads
// and the space loading stopped at 50 % (6.25 % without the cap).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "cap/report_parsing.h"
#include "input/problem_store.h"
#include "run/group_cap_response.h"

namespace pilecap {
namespace {

constexpr const char* kSpaceControl = "\n1 3 1 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 0 0\n";
constexpr const char* kSpaceCap = "12.0 8.0 3.0 0.0 0.0 0\n";
constexpr const char* kPassiveTitle = "* PASSIVE RESISTANCE IN PILE CAP *";

std::string spaceControl(char capOption) {
  std::string control = kSpaceControl;
  control[5] = capOption;
  return control;
}

// Case 1 of examples/embedded3d, 320 kips down and nothing else.
std::string verticalSpace(char capOption, bool spring, bool fine = false) {
  std::string input = editedInput(exampleInput("embedded3d"), "\n320000.0 8000.0 0.0 ",
                                  "\n320000.0 0.0 0.0 ");
  if (fine) {
    const std::string controls = "\n1.0E-05 1.0E-05 1.0 0.01\nDEAD LOAD";
    input = editedInput(input, controls, "\n1.0E-08 1.0E-08 0.1 0.01\nDEAD LOAD");
  }
  input = editedInput(input, kSpaceControl, spaceControl(spring ? '2' : capOption));
  if (spring) input = editedInput(input, kSpaceCap, std::string(kSpaceCap) + "1 0 4 0.0 0.0 0.0\n");
  return input;
}

std::vector<double> linesAfter(const std::string& text, const std::string& title,
                               std::size_t offset) {
  const std::vector<std::string> lines = splitLines(text);
  for (std::size_t i = 0; i + offset < lines.size(); ++i) {
    if (lines[i].find(title) != std::string::npos) return numbersOf(lines[i + offset]);
  }
  return {};
}

struct SpaceCase {
  const char* name;
  char capOption;
  bool spring;
  bool fine = false;  // tolerances of 1e-8 and ten load steps: the leftover movement adds up
  int mostIterations = 10;
};

void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

class VerticalLoadRun : public WholeRun, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(VerticalLoadRun, CapSettlesWithoutMovingSidewaysAsTheCapNotConsidered) {
  const SpaceCase& c = GetParam();
  const RunOutcome outcome = run(verticalSpace(c.capOption, c.spring, c.fine));
  // The three analyses of the example; case 1 without a halved step, in five iterations as
  // the cap whose heads lie at the ground line (33 in ten steps at the finer tolerances).
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;
  const std::vector<int> iterations = globalIterations(outcome.runtime);
  ASSERT_FALSE(iterations.empty());
  EXPECT_LE(iterations[0], c.mostIterations);

  const std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
  ASSERT_EQ(reports.size(), 3u);
  const AnalysisReport& vertical = reports[0];
  ASSERT_GT(vertical.displacement[0], 0.0);
  // Round-off of the settlement, far below the five digits printed; a rotation counted as
  // the movement it gives at a head (58 in from the origin, 4.8 ft).
  for (int i = 1; i < 3; ++i) {
    EXPECT_LE(std::fabs(vertical.displacement[i]), 1e-9 * vertical.displacement[0]) << i;
  }
  for (int i = 3; i < 6; ++i) {
    EXPECT_LE(4.8 * 12.0 * std::fabs(vertical.displacement[i]), 1e-9 * vertical.displacement[0])
        << i;
  }
  // The rows take the load: 320 kips to the printed digits.
  ASSERT_EQ(vertical.headForces.size(), 4u);
  double sum = 0.0;
  for (const Vec6& head : vertical.headForces) sum += head[0];
  EXPECT_NEAR(sum, vertical.load[0], 5e-4 * vertical.load[0]);
  // The load method prints its resistance: none.
  if (c.capOption == '1' && !c.spring) {
    const std::vector<double> passive = linesAfter(outcome.summary, kPassiveTitle, 2);
    ASSERT_EQ(passive.size(), 4u);
    EXPECT_EQ(passive[0], 0.0);
    EXPECT_EQ(passive[1], 0.0);
  }
  // The settlement of the same piles under a cap whose dimensions are not considered, to
  // the cap's tolerance (1e-5).
  if (c.capOption != '0') {
    const std::vector<AnalysisReport> free =
        parseSummary(run(verticalSpace('0', false)).summary).results;
    ASSERT_EQ(free.size(), 3u);
    EXPECT_NEAR(vertical.displacement[0], free[0].displacement[0], 1e-5 * free[0].displacement[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EmbeddedCapOptions, VerticalLoadRun,
    ::testing::Values(SpaceCase{"EquivalentLateralLoad", '1', false},
                    SpaceCase{"EquivalentLateralSpring", '2', true},
                    SpaceCase{"CapNotConsidered", '0', false},
                    SpaceCase{"EquivalentLateralLoadInTenSteps", '1', false, true, 40}),
    [](const ::testing::TestParamInfo<SpaceCase>& info) { return std::string(info.param.name); });

// ---- The plane form: examples/embedded2d under its vertical load alone. It converged before
// as well (its rows are symmetric in the plane, so no round-off movement arises); it keeps
// doing so, in its stiff clay and in soft clay.

constexpr const char* kPlaneControl = "\n2 2 1 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0\n";

std::string verticalPlane(char capOption, bool softClay) {
  std::string input =
      editedInput(exampleInput("embedded2d"), "\n1800.0 600.0 0.0 ", "\n1800.0 0.0 0.0 ");
  std::string control = kPlaneControl;
  control[5] = capOption;
  input = editedInput(input, kPlaneControl, control);
  if (softClay) input = editedInput(input, "\n0 3\n-1.0 6.0\n", "\n0 1\n-1.0 6.0\n");
  return input;
}

class PlaneVerticalLoadRun : public WholeRun, public ::testing::WithParamInterface<bool> {};

TEST_P(PlaneVerticalLoadRun, CapSettlesWithoutMovingSidewaysAsTheCapNotConsidered) {
  const bool softClay = GetParam();
  const RunOutcome outcome = run(verticalPlane('1', softClay));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 1u) << outcome.status;
  const std::vector<double> displacement =
      linesAfter(outcome.output, "* DISPLACEMENT OF PILE CAP AT ORIGIN *", 1);
  const std::vector<double> passive = linesAfter(outcome.output, kPassiveTitle, 1);
  ASSERT_EQ(displacement.size(), 3u);
  ASSERT_EQ(passive.size(), 2u);
  EXPECT_GT(displacement[0], 0.0);
  EXPECT_LE(std::fabs(displacement[1]), 1e-9 * displacement[0]);
  EXPECT_LE(std::fabs(displacement[2]), 1e-9 * displacement[0]);
  EXPECT_EQ(passive[0], 0.0);
  const std::vector<double> free =
      linesAfter(run(verticalPlane('0', softClay)).output, "* DISPLACEMENT OF PILE CAP AT ORIGIN *", 1);
  ASSERT_EQ(free.size(), 3u);
  EXPECT_NEAR(displacement[0], free[0], 1e-5 * free[0]);
}

INSTANTIATE_TEST_SUITE_P(Soils, PlaneVerticalLoadRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "SoftClay" : "StiffClay");
                         });

// ---- The rule by itself.

// A settlement of 0.2 in and heads 58 in from the origin.
struct MovementCase {
  const char* what;
  DofVector<6> u;
  double reach;
  bool vertical;  // evaluated at the settlement alone
};

TEST(RoundOffMovement, OnlyAMovementWithinRoundOffOfTheSettlementIsNone) {
  const MovementCase cases[] = {
      {"round-off left by a vertical load", {0.2, 1.5e-12, 0.0, 0.0, 0.0, -6.9e-14}, 58.0, true},
      {"just within 1e-8 of the settlement", {0.2, 1.9e-9, 0.0, 0.0, 0.0, 0.0}, 58.0, true},
      {"twice that, along Z", {0.2, 0.0, 4.0e-9, 0.0, 0.0, 0.0}, 58.0, false},
      {"a rotation moving a head 1e-7 of it", {0.2, 0.0, 0.0, 0.0, 3.5e-10, 0.0}, 58.0, false},
      {"a lateral load's movement", {0.2, 0.05, 0.0, 0.0, 0.0, 1.0e-4}, 58.0, false},
      // Heads at the ground line: the iteration removes round-off by itself.
      {"round-off, no head below the ground", {0.2, 1.5e-12, 0.0, 0.0, 0.0, 0.0}, 0.0, false},
      {"at rest", {}, 58.0, true},
  };
  for (const MovementCase& c : cases) {
    const DofVector<6> seen = withoutRoundOffMovement(c.u, c.reach);
    EXPECT_EQ(seen[Dof::X], c.u[Dof::X]) << c.what;
    for (std::size_t i = 1; i < 6; ++i) {
      EXPECT_EQ(seen[i], c.vertical ? 0.0 : c.u[i]) << c.what << ", component " << i + 1;
    }
  }
}

// The reach is that of the farthest head, and 0 when every head lies at its ground line.
TEST(RoundOffMovement, ReachIsZeroUnlessAHeadLiesBelowItsGroundLine) {
  ProblemStore store;
  store.pileCount = 2;
  store.pileRows.resize(3);
  store.pileRows[0].headY = -48.0;
  store.pileRows[0].headZ = 30.0;
  store.pileRows[1].headY = 36.0;
  store.pileRows[2].headX = -100.0;  // the cap member's row is no pile
  store.pileRows[2].groundOffset = -50.0;
  EXPECT_EQ(headReach(store), 0.0);
  store.pileRows[1].groundOffset = -24.0;
  EXPECT_DOUBLE_EQ(headReach(store), std::sqrt(48.0 * 48.0 + 30.0 * 30.0));
  store.pileRows[1].groundOffset = -1.0e-7;  // at the ground line, as the p-y walk takes it
  EXPECT_EQ(headReach(store), 0.0);
}

}  // namespace
}  // namespace pilecap
