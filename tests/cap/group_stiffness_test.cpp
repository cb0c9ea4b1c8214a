#include "cap/group_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cap/pile_loops.h"
#include "pile/lateral_fixture.h"
#include "report/cap_solution_report.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

using testing::LateralFixture;
using testing::subgradeLayer;

// Linear piles (as in tests/cap/pile_loops_test.cpp): elastic subgrade without a stress
// limit, Es = k b = 400 at every depth, uniform EI = 1e10, straight axial and torsional user
// curves; every head at X = 0, so every pile meets the same soil along its own axis.
// beta = (Es / 4 EI)^(1/4) = 0.01 per inch: beta L = 8 (long), beta h = 0.08.
constexpr double kEi = 1.0e10;
constexpr double kBeta = 0.01;
constexpr double kLength = 800.0;
constexpr int kIncrements = 100;
constexpr double kAxialSlope = 1.0e3;
constexpr double kTorsionSlope = 5.0e8;
constexpr double kBetaH = kBeta * kLength / kIncrements;
const double kDegree = std::acos(-1.0) / 180.0;
// A rotational head spring of the pile's own fixed-head rocking stiffness 2 EI beta.
constexpr double kHeadSpring = 2.0 * kEi * kBeta;

constexpr int kPinned = 1;
constexpr int kFixed = 2;
constexpr int kRestrained = 3;

struct Placement {
  double y;
  double z;
  double alpha;  // degrees
  double beta;
  double theta;
  int connectionZZ;
  int connectionYY;
  double piles = 1.0;  // plane rows
};

// A vertical fixed pile, a battered one pinned in plane y, one restrained in both planes.
const Placement kGroup[] = {{2.0, -3.0, 0.0, 90.0, 0.0, kFixed, kFixed},
                            {-4.0, 1.0, 30.0, 70.0, 10.0, kPinned, kFixed},
                            {1.0, 5.0, -45.0, 80.0, 0.0, kRestrained, kRestrained}};

struct LinearGroup {
  LateralFixture base{{subgradeLayer(0.0, 2000.0, 400.0)}, kLength, kIncrements, 1.0, kEi};
  ProblemStore& store = base.store;
  LateralCaseControls controls;
  AxialTransfer transfer;
  GroupState state;

  LinearGroup(std::span<const Placement> placements, bool space) {
    base.current.pileTolerance = 1.0e-30;
    store.control.analysisType = space ? 3 : 2;
    store.userLoadSettlementCurves = {{{{-10.0, -1.0e4}, {10.0, 1.0e4}}}};
    store.userTorqueRotationCurves = {{{{-1.0, -kTorsionSlope}, {1.0, kTorsionSlope}}}};
    PileRow row = base.row();
    row.loadSettlementCurve = 1;
    row.torqueRotationCurve = 1;
    row.springZ = row.springY = kHeadSpring;
    store.pileRows.clear();
    for (const Placement& p : placements) {
      row.connectionZZ = p.connectionZZ;
      row.connectionYY = p.connectionYY;
      row.pilesInRow = p.piles;
      row.headY = p.y;
      row.headZ = p.z;
      row.alpha = p.alpha * kDegree;
      row.beta = p.beta * kDegree;
      row.theta = p.theta * kDegree;
      row.batterAngle = (90.0 - p.beta) * kDegree;
      store.pileRows.push_back(row);
    }
    store.pileCount = static_cast<int>(placements.size());
    store.pileRows.push_back(PileRow{});  // the cap row
    controls = lateralCaseControls(base.current);
    state = makeGroupState(store);
  }

  PileLoopInputs inputs() const { return {store, controls, transfer, CompletionCode::Completed}; }

  std::vector<PileResults> results() const {
    std::vector<PileResults> out;
    for (const PileSlot& slot : state.piles) out.push_back(slot.results);
    return out;
  }
};

// Hetenyi's long pile (head shear and moment per unit deflection and rotation of one bending
// plane, rotation = slope down the pile) with the head connection: fixed 4 EI b^3, 2 EI b^2,
// 2 EI b; pinned 2 EI b^3 alone; the spring 2 EI b in series with the rocking (c = 2):
// 3 EI b^3, EI b^2, EI b.
struct PlaneHead {
  double sway;
  double coupling;
  double rocking;
};

PlaneHead hetenyi(int connection) {
  const double b = kBeta;
  switch (connection) {
    case kPinned:
      return {2.0 * kEi * b * b * b, 0.0, 0.0};
    case kRestrained:
      return {3.0 * kEi * b * b * b, kEi * b * b, kEi * b};
    default:
      return {4.0 * kEi * b * b * b, 2.0 * kEi * b * b, 2.0 * kEi * b};
  }
}

// The local head stiffness by hand, in the order (axial, y, z, twist, about y, about z):
// the rotation about y is -dz/dx, which turns the sign of plane z's coupling. A pile pinned
// in either plane carries no torque.
DofMatrix<6> handLocalStiffness(const Placement& p) {
  DofMatrix<6> k{};
  const PlaneHead y = hetenyi(p.connectionZZ);
  const PlaneHead z = hetenyi(p.connectionYY);
  k[0][0] = kAxialSlope;
  k[3][3] = p.connectionZZ == kPinned || p.connectionYY == kPinned ? 0.0 : kTorsionSlope;
  k[1][1] = y.sway;
  k[1][5] = k[5][1] = y.coupling;
  k[5][5] = y.rocking;
  k[2][2] = z.sway;
  k[2][4] = k[4][2] = -z.coupling;
  k[4][4] = z.rocking;
  return k;
}

template <std::size_t N>
DofMatrix<N> product(const DofMatrix<N>& a, const DofMatrix<N>& b) {
  DofMatrix<N> c{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) {
      for (std::size_t k = 0; k < N; ++k) c[i][j] += a[i][k] * b[k][j];
    }
  }
  return c;
}

template <std::size_t N>
DofMatrix<N> transpose(const DofMatrix<N>& a) {
  DofMatrix<N> t{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) t[i][j] = a[j][i];
  }
  return t;
}

// (R T)t k (R T), the transfer and the rotation written out.
DofMatrix<6> handAtOrigin(const Placement& p, const DofMatrix<6>& local) {
  const double y = p.y, z = p.z;
  const DofMatrix<6> t = {{{{1, 0, 0, 0, z, -y},
                            {0, 1, 0, -z, 0, 0},
                            {0, 0, 1, y, 0, 0},
                            {0, 0, 0, 1, 0, 0},
                            {0, 0, 0, 0, 1, 0},
                            {0, 0, 0, 0, 0, 1}}}};
  using std::cos;
  using std::sin;
  const double a = p.alpha * kDegree, b = p.beta * kDegree, th = p.theta * kDegree;
  const double r[3][3] = {{sin(b), cos(a) * cos(b), sin(a) * cos(b)},
                          {-cos(b) * cos(th), cos(th) * cos(a) * sin(b) - sin(a) * sin(th),
                           cos(a) * sin(th) + cos(th) * sin(a) * sin(b)},
                          {cos(b) * sin(th), -(cos(a) * sin(b) * sin(th) + sin(a) * cos(th)),
                           cos(a) * cos(th) - sin(th) * sin(a) * sin(b)}};
  DofMatrix<6> rotation{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) rotation[i][j] = rotation[i + 3][j + 3] = r[i][j];
  }
  const DofMatrix<6> rt = product(rotation, t);
  return product(transpose(rt), product(local, rt));
}

// The plane form: T = [[1, 0, -Y], [0, 1, X], [0, 0, 1]], R = [[c, s, 0], [-s, c, 0],
// [0, 0, 1]] with the batter angle psi from the vertical, m piles in the row.
DofMatrix<3> handPlaneAtOrigin(const Placement& p) {
  const PlaneHead head = hetenyi(p.connectionZZ);
  const DofMatrix<3> local = {{{{kAxialSlope, 0, 0},
                                {0, head.sway, head.coupling},
                                {0, head.coupling, head.rocking}}}};
  const DofMatrix<3> t = {{{{1, 0, -p.y}, {0, 1, 0}, {0, 0, 1}}}};
  const double psi = (90.0 - p.beta) * kDegree;
  const DofMatrix<3> r = {{{{std::cos(psi), std::sin(psi), 0},
                            {-std::sin(psi), std::cos(psi), 0},
                            {0, 0, 1}}}};
  const DofMatrix<3> rt = product(r, t);
  DofMatrix<3> k = product(transpose(rt), product(local, rt));
  for (auto& row : k) row *= p.piles;
  return k;
}

// Entries compared at the scale of their row and column: sqrt(|K_ii K_jj|).
template <std::size_t N>
void expectClose(const DofMatrix<N>& k, const DofMatrix<N>& expected, double tolerance,
                 const char* what) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) {
      const double scale = std::sqrt(std::fabs(expected[i][i] * expected[j][j]));
      EXPECT_NEAR(k[i][j], expected[i][j], tolerance * scale)
          << what << " K(" << i + 1 << "," << j + 1 << ")";
    }
  }
}

template <std::size_t N>
DofMatrix<N> negated(DofMatrix<N> m) {
  for (auto& row : m) row *= -1.0;
  return m;
}

class GroupStiffnessTest : public testing::RunDirectory {
 protected:
  // The stiffness-estimation pass at `u`, its file as the cap solution writes it, read back.
  template <std::size_t N>
  EquivalentStiffnessFile<N> passAndReadBack(LinearGroup& group, const DofVector<N>& u) {
    if constexpr (N == 6) {
      FVEC(group.inputs(), group.state, u, RunMode::StiffnessPass, false, 1);
    } else {
      FVEC2D(group.inputs(), group.state, u, RunMode::StiffnessPass, false, 1);
    }
    RunContext context = openedContext();
    ReportStream& file = context.files[StreamId::EquivalentStiffness];
    EXPECT_TRUE(file.open(this->file(StreamId::EquivalentStiffness).string()));
    file.writeLine("LOAD CASE :     1 ");
    writeEquivalentStiffnessMatrix<N>(context, DofMatrix<N>{});
    if constexpr (N == 6) {
      writeSpacePileEquivalentStiffnesses(context, group.results());
    } else {
      writePlanePileEquivalentStiffnesses(context, group.results());
    }
    std::optional<EquivalentStiffnessFile<N>> read = EQSREAD<N>(context, group.store);
    EXPECT_TRUE(context.status.ok());
    return read.value_or(EquivalentStiffnessFile<N>{});
  }
};

TEST_F(GroupStiffnessTest, SpaceGroupOfLinearPilesIsTheAssembledStiffness) {
  LinearGroup group(kGroup, true);
  // The cap solution's derivative of the pile forces on the cap: -K.
  const DofMatrix<6> stiff = STIFF(group.inputs(), group.state, {}, {}, 1).matrix;
  const DofVector<6> u = {1.0e-3, 2.0e-3, -1.0e-3, 1.0e-5, -2.0e-5, 3.0e-5};
  const EquivalentStiffnessFile<6> file = passAndReadBack(group, u);
  ASSERT_EQ(file.piles.size(), 3u);
  const GroupStiffness<6> k = CAPTSTF<6>(group.store, file.piles, false, 1);
  ASSERT_TRUE(k.computed());
  DofMatrix<6> hand{};
  for (const Placement& p : kGroup) hand += handAtOrigin(p, handLocalStiffness(p));
  // Each model is second order in beta h, the springs' eight digits far finer.
  expectClose(k.matrix, hand, kBetaH * kBetaH, "closed form");
  // The cap solution's own finite differences of the same piles, couplings included.
  expectClose(k.matrix, negated(stiff), kBetaH * kBetaH, "STIFF");
}

TEST_F(GroupStiffnessTest, PlaneRowsOfLinearPilesAreTheAssembledStiffness) {
  // A vertical row of one pile, a battered row of three pinned piles, a restrained row.
  const Placement rows[] = {{-3.0, 0.0, 0.0, 90.0, 0.0, kFixed, kFixed, 1.0},
                            {3.0, 0.0, 0.0, 75.0, 0.0, kPinned, kFixed, 3.0},
                            {0.5, 0.0, 0.0, 100.0, 0.0, kRestrained, kFixed, 2.0}};
  LinearGroup group(rows, false);
  // The plane cap solution's tangent: central differences of the rows' forces, +K.
  DofMatrix<3> tangent{};
  const double steps[] = {1.0e-4, 1.0e-4, 1.0e-6};
  for (std::size_t j = 0; j < 3; ++j) {
    DofVector<3> up{}, down{};
    up[j] = steps[j];
    down[j] = -steps[j];
    const DofVector<3> fUp =
        FVEC2D(group.inputs(), group.state, up, RunMode::Iterating, false, 1).total;
    const DofVector<3> fDown =
        FVEC2D(group.inputs(), group.state, down, RunMode::Iterating, false, 1).total;
    for (std::size_t i = 0; i < 3; ++i) tangent[i][j] = (fUp[i] - fDown[i]) / (2.0 * steps[j]);
  }
  const EquivalentStiffnessFile<3> file = passAndReadBack(group, DofVector<3>{1.0e-3, 2.0e-3, 3.0e-5});
  ASSERT_EQ(file.piles.size(), 3u);
  const GroupStiffness<3> k = CAPTSTF<3>(group.store, file.piles, false, 1);
  ASSERT_TRUE(k.computed());
  DofMatrix<3> hand{};
  for (const Placement& p : rows) hand += handPlaneAtOrigin(p);
  expectClose(k.matrix, hand, kBetaH * kBetaH, "closed form");
  expectClose(k.matrix, tangent, kBetaH * kBetaH, "tangent");
}

TEST_F(GroupStiffnessTest, OneAndTwoThreadsGiveTheSameMatrixBitForBit) {
  LinearGroup group(kGroup, true);
  const EquivalentStiffnessFile<6> file =
      passAndReadBack(group, DofVector<6>{1.0e-3, 2.0e-3, -1.0e-3, 1.0e-5, -2.0e-5, 3.0e-5});
  const GroupStiffness<6> one = CAPTSTF<6>(group.store, file.piles, true, 1);
  const GroupStiffness<6> two = CAPTSTF<6>(group.store, file.piles, true, 2);
  const GroupStiffness<6> three = CAPTSTF<6>(group.store, file.piles, true, 3);
  ASSERT_TRUE(one.computed());
  EXPECT_EQ(one.matrix, two.matrix);
  EXPECT_EQ(one.matrix, three.matrix);
  // The sum is in pile order: the groups' terms added one by one.
  DofMatrix<6> sum{};
  for (std::size_t g = 0; g < 3; ++g) {
    const LocalHeadStiffness<6> local =
        spaceHeadStiffness(group.store, static_cast<int>(g) + 1, file.piles[g], true);
    const PileTransform t = PILTRF(group.store.pileRows[g]);
    sum += t.transferTransposed * (t.rotationTransposed * (local.matrix * t.rotation) * t.transfer);
  }
  EXPECT_EQ(one.matrix, sum);
}

TEST_F(GroupStiffnessTest, AGroupWithoutBendingStiffnessLeavesNoMatrix) {
  LinearGroup group(kGroup, true);
  const EquivalentStiffnessFile<6> file =
      passAndReadBack(group, DofVector<6>{1.0e-3, 2.0e-3, -1.0e-3, 1.0e-5, -2.0e-5, 3.0e-5});
  // Group 2 takes a section without bending stiffness (EIDEP1 and EIDEP2 give 0).
  std::vector<SectionStiffness> none = group.store.sectionStiffness[0];
  none[0].top.bendingStiffness1 = none[0].bottom.bendingStiffness1 = 0.0;
  none[0].top.bendingStiffness2 = none[0].bottom.bendingStiffness2 = 0.0;
  group.store.sectionStiffness.push_back(none);
  group.store.pileProperties.push_back(group.store.pileProperties[0]);
  group.store.pileRows[1].property = 2;
  for (const int threads : {1, 2}) {
    const GroupStiffness<6> k = CAPTSTF<6>(group.store, file.piles, false, threads);
    EXPECT_FALSE(k.computed());
    EXPECT_EQ(k.group, 2);
    EXPECT_EQ(k.issue, HeadStiffnessIssue::ZeroPivot);
    EXPECT_EQ(k.node, kIncrements);
    EXPECT_EQ(k.matrix, DofMatrix<6>{});
  }
}

}  // namespace
}  // namespace pilecap
