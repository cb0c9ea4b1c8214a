#include "cap/pile_loops.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>

#include "pile/lateral_fixture.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

using testing::LateralFixture;
using testing::subgradeLayer;

// Linear piles (see tests/pile/pile_analysis_test.cpp): elastic subgrade without a stress
// limit, uniform EI, straight axial and torsional user curves, fixed heads; every head at
// X = 0, so that every pile meets the same soil along its own axis whatever its batter.
constexpr double kEi = 1.0e10;
constexpr double kLength = 800.0;
constexpr int kIncrements = 100;
constexpr double kAxialSlope = 1.0e3;
constexpr double kTorsionSlope = 5.0e8;
const double kDegree = std::acos(-1.0) / 180.0;

struct Placement {
  double y;
  double z;
  double alpha;  // degrees
  double beta;
  double theta;
};

// A vertical pile, and two battered ones.
constexpr Placement kGroup[] = {
    {2.0, -3.0, 0.0, 90.0, 0.0}, {-4.0, 1.0, 30.0, 70.0, 10.0}, {1.0, 5.0, -45.0, 80.0, 0.0}};

struct LinearGroup {
  LateralFixture base{{subgradeLayer(0.0, 2000.0, 400.0)}, kLength, kIncrements, 1.0, kEi};
  ProblemStore& store = base.store;
  AnalysisControls& current = base.current;
  LateralCaseControls controls;
  AxialTransfer transfer;
  GroupState state;

  explicit LinearGroup(std::span<const Placement> placements = kGroup) {
    current.pileTolerance = 1.0e-30;
    store.userLoadSettlementCurves = {{{{-10.0, -1.0e4}, {10.0, 1.0e4}}}};
    store.userTorqueRotationCurves = {{{{-1.0, -kTorsionSlope}, {1.0, kTorsionSlope}}}};
    PileRow row = base.row();
    row.connectionZZ = 2;
    row.connectionYY = 2;
    row.loadSettlementCurve = 1;
    row.torqueRotationCurve = 1;
    store.pileRows.clear();
    for (const Placement& p : placements) {
      row.headY = p.y;
      row.headZ = p.z;
      row.alpha = p.alpha * kDegree;
      row.beta = p.beta * kDegree;
      row.theta = p.theta * kDegree;
      row.batterAngle = (90.0 - p.beta) * kDegree;
      store.pileRows.push_back(row);
    }
    store.pileCount = static_cast<int>(placements.size());
    refresh();
  }

  void refresh() {
    controls = lateralCaseControls(current);
    state = makeGroupState(store);
  }

  PileLoopInputs inputs() const { return {store, controls, transfer, CompletionCode::Completed}; }
};

// The rigid transfer written out by hand: u = T U for a head at (X, Y, Z).
DofMatrix<6> handTransfer(double x, double y, double z) {
  return {{{{1, 0, 0, 0, z, -y},
            {0, 1, 0, -z, 0, x},
            {0, 0, 1, y, -x, 0},
            {0, 0, 0, 1, 0, 0},
            {0, 0, 0, 0, 1, 0},
            {0, 0, 0, 0, 0, 1}}}};
}

// The table of the local unit vectors, applied to translations and rotations alike.
DofMatrix<6> handRotation(const Placement& p) {
  using std::cos;
  using std::sin;
  const double a = p.alpha * kDegree;
  const double b = p.beta * kDegree;
  const double t = p.theta * kDegree;
  const double r[3][3] = {{sin(b), cos(a) * cos(b), sin(a) * cos(b)},
                          {-cos(b) * cos(t), cos(t) * cos(a) * sin(b) - sin(a) * sin(t),
                           cos(a) * sin(t) + cos(t) * sin(a) * sin(b)},
                          {cos(b) * sin(t), -(cos(a) * sin(b) * sin(t) + sin(a) * cos(t)),
                           cos(a) * cos(t) - sin(t) * sin(a) * sin(b)}};
  DofMatrix<6> full{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) full[i][j] = full[i + 3][j + 3] = r[i][j];
  }
  return full;
}

DofMatrix<6> times(const DofMatrix<6>& a, const DofMatrix<6>& b) {
  DofMatrix<6> c{};
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      for (std::size_t k = 0; k < 6; ++k) c[i][j] += a[i][k] * b[k][j];
    }
  }
  return c;
}

DofMatrix<6> transposed(const DofMatrix<6>& a) {
  DofMatrix<6> t{};
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) t[i][j] = a[j][i];
  }
  return t;
}

double largest(const DofMatrix<6>& a) {
  double m = 0.0;
  for (const DofVector<6>& row : a) {
    for (const double v : row) m = std::max(m, std::fabs(v));
  }
  return m;
}

// The head stiffness of one pile in its own axes: the vertical pile at the origin, where
// the rigid transfer and the rotation are the identity.
DofMatrix<6> localPileStiffness() {
  const Placement origin[] = {{0.0, 0.0, 0.0, 90.0, 0.0}};
  LinearGroup single(origin);
  return STIFF(single.inputs(), single.state, {}, {}, 1).matrix;
}

TEST(PileLoops, StiffnessAtRestIsTheAssembledLinearStiffness) {
  const DofMatrix<6> k = localPileStiffness();
  DofMatrix<6> expected{};
  for (const Placement& p : kGroup) {
    const DofMatrix<6> rt = times(handRotation(p), handTransfer(0.0, p.y, p.z));  // R T
    const DofMatrix<6> term = times(transposed(rt), times(k, rt));
    for (std::size_t i = 0; i < 6; ++i) {
      for (std::size_t j = 0; j < 6; ++j) expected[i][j] += term[i][j];
    }
  }
  LinearGroup group;
  const PileGroupStiffness result = STIFF(group.inputs(), group.state, {}, {}, 1);
  EXPECT_EQ(codeValue(result.status), 0);
  EXPECT_EQ(result.solverStatus, SolverStatus{});
  // Central differences of 1.0e-11 keep about four digits of the axial and torsional terms.
  const double tolerance = 1.0e-4 * largest(expected);
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      EXPECT_NEAR(result.matrix[i][j], expected[i][j], tolerance) << i + 1 << "," << j + 1;
    }
  }
}

TEST(PileLoops, ForcesOfLinearPilesAreTheStiffnessTimesTheDisplacement) {
  LinearGroup group;
  const DofMatrix<6> k = STIFF(group.inputs(), group.state, {}, {}, 1).matrix;
  const DofVector<6> u = {1.0e-3, 2.0e-3, -1.0e-3, 1.0e-5, -2.0e-5, 3.0e-5};
  const PileGroupForces forces = FVEC(group.inputs(), group.state, u, RunMode::Iterating, false, 1);
  ASSERT_EQ(codeValue(forces.status), 0);
  DofVector<6> expected{};
  double scale = 0.0;
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) expected[i] += k[i][j] * u[j];
    scale = std::max(scale, std::fabs(expected[i]));
  }
  // The difference quotient's four digits, and the axial forces' P-delta terms (N / EI
  // beta^2 about 1.0e-6).
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(forces.total[i], expected[i], 1.0e-4 * scale);
  // The total is the head forces carried to the origin.
  DofVector<6> carried{};
  for (std::size_t g = 0; g < 3; ++g) {
    const DofMatrix<6> t = handTransfer(0.0, kGroup[g].y, kGroup[g].z);
    for (std::size_t i = 0; i < 6; ++i) {
      for (std::size_t j = 0; j < 6; ++j) carried[i] += t[j][i] * forces.pileForces[g][j];
    }
  }
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(forces.total[i], carried[i], 1.0e-9 * scale);
}

TEST(PileLoops, OneAndTwoThreadsGiveBitwiseEqualResults) {
  LinearGroup one;
  LinearGroup two;
  const DofVector<6> u = {1.0e-3, 2.0e-3, -1.0e-3, 1.0e-5, -2.0e-5, 3.0e-5};
  const StiffnessSteps steps{{1.0e-4, 0.0, 0.0, 0.0, 0.0, 1.0e-8}, 3, false};
  const PileGroupForces f1 = FVEC(one.inputs(), one.state, u, RunMode::Iterating, true, 1);
  const PileGroupForces f2 = FVEC(two.inputs(), two.state, u, RunMode::Iterating, true, 2);
  EXPECT_EQ(f1.total, f2.total);
  EXPECT_EQ(f1.pileForces, f2.pileForces);
  const PileGroupStiffness k1 = STIFF(one.inputs(), one.state, u, steps, 1);
  const PileGroupStiffness k2 = STIFF(two.inputs(), two.state, u, steps, 2);
  EXPECT_EQ(k1.matrix, k2.matrix);
}

TEST(PileLoops, StatusIsTheFirstNonzeroInPileOrder) {
  // Row 2 reaches below the profile (status 3); row 3 names no property, which the lateral
  // solver refuses with the internal-error status.
  struct Case {
    int belowProfileRow;
    int refusedRow;
    CompletionCode status;
  };
  const Case cases[] = {{2, 3, CompletionCode::PileBelowProfile},
                        {3, 2, CompletionCode::InternalError}};
  for (const Case& c : cases) {
    LinearGroup group;
    PileProperty longer = group.store.pileProperties[0];
    longer.length = 3000.0;
    group.store.pileProperties.push_back(longer);
    group.store.sectionStiffness.push_back(group.store.sectionStiffness[0]);
    group.store.pileRows[static_cast<std::size_t>(c.belowProfileRow - 1)].property = 2;
    group.store.pileRows[static_cast<std::size_t>(c.refusedRow - 1)].property = 9;
    group.refresh();
    const DofVector<6> u = {1.0e-3, 2.0e-3, 0.0, 0.0, 0.0, 0.0};
    const PileGroupForces forces =
        FVEC(group.inputs(), group.state, u, RunMode::Iterating, false, 1);
    EXPECT_EQ(forces.status, c.status);
    // Only row 1 adds its force.
    EXPECT_EQ(forces.pileForces[1], DofVector<6>{});
    EXPECT_EQ(forces.pileForces[2], DofVector<6>{});
    const DofMatrix<6> t = handTransfer(0.0, kGroup[0].y, kGroup[0].z);
    for (std::size_t i = 0; i < 6; ++i) {
      double carried = 0.0;
      for (std::size_t j = 0; j < 6; ++j) carried += t[j][i] * forces.pileForces[0][j];
      EXPECT_NEAR(forces.total[i], carried, 1.0e-9 * std::fabs(forces.pileForces[0][1]));
    }
    EXPECT_EQ(STIFF(group.inputs(), group.state, u, {}, 1).status, c.status);
  }
}

TEST(PileLoops, SolverFlagsCombineAcrossPilesAndDoNotStopTheSum) {
  LinearGroup group;
  group.current.maxPileIterations = 1;  // no lateral analysis closes
  group.refresh();
  const DofVector<6> u = {0.0, 2.0e-3, 0.0, 0.0, 0.0, 0.0};
  const PileGroupForces forces = FVEC(group.inputs(), group.state, u, RunMode::Iterating, false, 2);
  EXPECT_EQ(codeValue(forces.status), 0);
  EXPECT_EQ(forces.solverStatus, SolverStatus::notClosed);
  EXPECT_EQ(solverStatusWord(forces.solverStatus), 1);
  for (const DofVector<6>& f : forces.pileForces) EXPECT_NE(f, DofVector<6>{});
}

TEST(PileLoops, PlaneLoopSumsTheRowsAtTheOrigin) {
  const Placement rows[] = {{-3.0, 0.0, 0.0, 90.0, 0.0}, {3.0, 0.0, 0.0, 75.0, 0.0}};
  LinearGroup group(rows);
  group.store.control.analysisType = 2;
  group.store.pileRows[1].pilesInRow = 3.0;
  group.refresh();
  // A vertical cap movement a: the vertical row takes m N = a k axially; the battered row
  // (psi = 15 degrees) moves c a along and -s a across its axis.
  const double a = 1.0e-3;
  const PlanePileGroupForces f1 =
      FVEC2D(group.inputs(), group.state, {a, 0.0, 0.0}, RunMode::Iterating, false, 1);
  ASSERT_EQ(codeValue(f1.status), 0);
  EXPECT_NEAR(f1.pileForces[0][0], kAxialSlope * a, 1.0e-12);
  EXPECT_NEAR(f1.pileForces[0][1], 0.0, 1.0e-9);
  EXPECT_NEAR(f1.pileForces[0][2], 3.0 * kAxialSlope * a, 1.0e-9);  // -Y N with Y = -3
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(f1.total[i], f1.pileForces[0][i] + f1.pileForces[1][i]);
  }
  const PlanePileGroupForces f2 =
      FVEC2D(group.inputs(), group.state, {a, 0.0, 0.0}, RunMode::Iterating, false, 2);
  EXPECT_EQ(f1.total, f2.total);
}

class PileGroupResponseTest : public testing::RunDirectory {};

TEST_F(PileGroupResponseTest, WritesEveryRowsMessagesInPileOrder) {
  RunContext context = openedContext();
  ProblemStore store;
  LinearGroup group;
  store = std::move(group.store);
  store.labels.reportLength = " FT";
  PileProperty longer = store.pileProperties[0];
  longer.length = 3000.0;
  store.pileProperties.push_back(longer);
  longer.length = 2400.0;
  store.pileProperties.push_back(longer);
  store.sectionStiffness.push_back(store.sectionStiffness[0]);
  store.sectionStiffness.push_back(store.sectionStiffness[0]);
  store.pileRows[0].property = 2;
  store.pileRows[2].property = 3;
  GroupState state = makeGroupState(store);
  PileGroupResponse piles(context, store, state);
  piles.startCase(lateralCaseControls(group.current));
  const PileGroupForces forces = piles.forces({1.0e-3, 0, 0, 0, 0, 0}, RunMode::Iterating, false);
  EXPECT_EQ(forces.status, CompletionCode::PileBelowProfile);
  EXPECT_EQ(context.status.code(), CompletionCode::PileBelowProfile);
  // Each row's block, then the soil warnings of its nodes below the profile, row by row.
  const std::string row1 =
      " **** FATAL ERROR ****\n"
      " THE PILE LENGTH,     250.00(FT), EXTENDS BELOW THE\n"
      " BOTTOM OF THE DEEPEST LAYER.\n";
  const std::string row3 =
      " **** FATAL ERROR ****\n"
      " THE PILE LENGTH,     200.00(FT), EXTENDS BELOW THE\n"
      " BOTTOM OF THE DEEPEST LAYER.\n";
  for (const StreamId id : {StreamId::Results, StreamId::Runtime}) {
    const std::string text = closedText(context, id);
    EXPECT_EQ(text.substr(0, row1.size()), row1);
    const std::size_t third = text.find(row3);
    ASSERT_NE(third, std::string::npos);
    EXPECT_EQ(text.find("250.00", row1.size()), std::string::npos);  // row 1 wrote once
    EXPECT_NE(text.find("BEYOND THE EXTENT OF", row1.size()), std::string::npos);
    EXPECT_LT(text.find("BEYOND THE EXTENT OF", row1.size()), third);
  }
}

TEST_F(PileGroupResponseTest, AxialWarningsAreCountedOncePerBlockInPileOrder) {
  RunContext context = openedContext();
  ProblemStore store;
  LinearGroup group;
  store = std::move(group.store);
  GroupState state = makeGroupState(store);
  PileGroupResponse piles(context, store, state);
  // The cap solution opens the file before each force evaluation.
  ASSERT_TRUE(context.files[StreamId::AxialWarnings].open(file(StreamId::AxialWarnings).string()));
  // Beyond the bearing end (10) of every pile's curve.
  const PileGroupForces forces = piles.forces({12.0, 0, 0, 0, 0, 0}, RunMode::Iterating, true);
  EXPECT_EQ(forces.failures, (FailureCounts{3, 0, 0}));
  ASSERT_EQ(forces.warnings.size(), 3u);
  for (int g = 1; g <= 3; ++g) EXPECT_EQ(forces.warnings[static_cast<std::size_t>(g - 1)].group, g);
  const std::string text = closedText(context, StreamId::AxialWarnings);
  const std::size_t first = text.find("PILE GROUP    1");
  const std::size_t second = text.find("PILE GROUP    2");
  const std::size_t third = text.find("PILE GROUP    3");
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  // Without the switch the same evaluation warns about nothing.
  const PileGroupForces quiet = piles.forces({12.0, 0, 0, 0, 0, 0}, RunMode::Iterating, false);
  EXPECT_EQ(quiet.failures, FailureCounts{});
}

TEST_F(PileGroupResponseTest, RecordsThreadsAndLoopTimes) {
  RunContext context = openedContext();  // each clock reading is 0.2 s after the last
  LinearGroup group;
  const ProblemStore store = std::move(group.store);
  context.control.threadSetting = 2;
  GroupState state = makeGroupState(store);
  PileGroupResponse piles(context, store, state);
  piles.forces({}, RunMode::FinalPass, false);  // FVEC: analysis time in any mode
  EXPECT_NEAR(context.control.parallelSeconds, 0.2, 1.0e-12);
  EXPECT_NEAR(context.control.printSeconds, 0.0, 1.0e-12);
  context.runMode = RunMode::FinalPass;
  piles.stiffness({}, {});  // STIFF outside run mode 0: print time
  EXPECT_NEAR(context.control.printSeconds, 0.2, 1.0e-12);
  context.runMode = RunMode::Iterating;
  piles.stiffness({}, {});
  EXPECT_NEAR(context.control.parallelSeconds, 0.4, 1.0e-12);
  const int expectedThreads = std::min(omp_get_num_procs(), 2);
  EXPECT_EQ(context.control.threadsUsedCase, expectedThreads);
  EXPECT_EQ(context.control.threadsUsedRun, expectedThreads);
}

}  // namespace
}  // namespace pilecap
