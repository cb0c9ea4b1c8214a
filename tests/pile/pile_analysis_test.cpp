#include "pile/pile_analysis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pile/group_state.h"
#include "pile/lateral_fixture.h"

namespace pilecap {
namespace {

using testing::LateralFixture;
using testing::subgradeLayer;

// A linear pile: elastic subgrade without a stress limit (Es = k b at every deflection),
// uniform EI, straight user load-settlement and torque-rotation curves through the origin.
// beta = (k b / 4 EI)^(1/4) = 0.01 per inch, so beta L = 8 (a long pile) and beta h = 0.08.
constexpr double kEi = 1.0e10;
constexpr double kWidth = 1.0;
constexpr double kSubgrade = 400.0;
constexpr double kBeta = 0.01;
constexpr double kLength = 800.0;
constexpr int kIncrements = 100;
constexpr double kAxialSlope = 1.0e3;    // force per inch
constexpr double kTorsionSlope = 5.0e8;  // moment per radian
constexpr int kFixedHead = 2;
constexpr int kPinnedHead = 1;
const double kPi = std::acos(-1.0);

struct LinearPiles {
  LateralFixture base{{subgradeLayer(0.0, 2000.0, kSubgrade)}, kLength, kIncrements, kWidth, kEi};
  ProblemStore& store = base.store;
  AnalysisControls& current = base.current;
  LateralCaseControls controls;
  AxialTransfer transfer;  // unused: user curves never take the load-transfer path
  GroupState state;

  LinearPiles() {
    current.pileTolerance = 1.0e-30;  // closes when two solutions agree bitwise
    store.userLoadSettlementCurves = {{{{-10.0, -10.0 * kAxialSlope}, {10.0, 10.0 * kAxialSlope}}}};
    store.userTorqueRotationCurves = {{{{-1.0, -kTorsionSlope}, {1.0, kTorsionSlope}}}};
    PileRow& row = base.row();
    row.connectionZZ = kFixedHead;
    row.connectionYY = kFixedHead;
    row.loadSettlementCurve = 1;
    row.torqueRotationCurve = 1;
    store.pileCount = 1;
    refresh();
  }

  void refresh() {
    controls = lateralCaseControls(current);
    state = makeGroupState(store);
  }

  PileAnalysisSettings settings(RunMode mode = RunMode::Iterating) const {
    return {store, controls, transfer, mode, false, CompletionCode::Completed};
  }

  DofMatrix<6> stiffness(const DofVector<6>& u = {}) {
    return PILSTF(settings(), state.piles[0], 1, u, StiffnessSteps{}).matrix;
  }
};

double relativeGap(double value, double expected) {
  return std::fabs(value - expected) / std::fabs(expected);
}

// Semi-infinite beam on an elastic foundation (Hetenyi), head held against rotation:
// the head shear and moment per unit deflection and per unit rotation.
struct BeamOnFoundation {
  double shearPerDeflection = 4.0 * kEi * std::pow(kBeta, 3);
  double momentPerDeflection = 2.0 * kEi * kBeta * kBeta;
  double momentPerRotation = 2.0 * kEi * kBeta;
};

TEST(PileAnalysis, VerticalFixedHeadPileAtOriginMatchesItsOwnHeadStiffness) {
  LinearPiles piles;
  const DofMatrix<6> k = piles.stiffness();
  const BeamOnFoundation beam;
  // Forces the pile exerts on the cap oppose the head movement. A head pushed along +Y
  // (or turned about +Z, which swings the pile's lower part to +Y) meets soil pushing back
  // along -Y below the head, whose moment about the head is about -Z. In plane Z the same
  // soil reaction along -Z gives a moment about +Y, and a turn about +Y swings the pile to -Z.
  struct Entry {
    int row;
    int column;
    double expected;
    double tolerance;  // finite differences over beta h = 0.08
  };
  const Entry entries[] = {
      // A step of 1.0e-11 next to the curves' end points at 10 and 1 keeps about four digits.
      {0, 0, -kAxialSlope, 1.0e-3},
      {3, 3, -kTorsionSlope, 1.0e-3},
      {1, 1, -beam.shearPerDeflection, 0.02},
      {5, 1, -beam.momentPerDeflection, 0.02},
      {1, 5, -beam.momentPerDeflection, 0.02},
      {5, 5, -beam.momentPerRotation, 0.02},
      {2, 2, -beam.shearPerDeflection, 0.02},
      {4, 2, beam.momentPerDeflection, 0.02},
      {2, 4, beam.momentPerDeflection, 0.02},
      {4, 4, -beam.momentPerRotation, 0.02},
  };
  for (const Entry& e : entries) {
    EXPECT_LT(relativeGap(k[e.row][e.column], e.expected), e.tolerance)
        << "K(" << e.row + 1 << "," << e.column + 1 << ") = " << k[e.row][e.column];
  }
  // Planes do not couple on a linear soil, nor the axial and torsional responses with them.
  const int zeros[][2] = {{0, 1}, {0, 2}, {0, 4}, {1, 0}, {1, 2}, {2, 1}, {3, 1}, {1, 3}, {4, 5}};
  // Zero but for cos(pi/2) in the rotation of the vertical pile.
  for (const auto& z : zeros) {
    EXPECT_NEAR(k[z[0]][z[1]], 0.0, 1.0e-9 * std::fabs(k[z[0]][z[0]]))
        << z[0] + 1 << "," << z[1] + 1;
  }
}

TEST(PileAnalysis, HeadForceUnderEachComponentMatchesTheStiffnessColumn) {
  LinearPiles piles;
  const DofMatrix<6> k = piles.stiffness();
  const double amplitudes[] = {1.0e-3, 1.0e-3, 1.0e-3, 1.0e-5, 1.0e-5, 1.0e-5};
  for (std::size_t j = 0; j < 6; ++j) {
    DofVector<6> u{};
    u[j] = amplitudes[j];
    DofVector<6> force{};
    const PileReport report = PILANA(piles.settings(), piles.state.piles[0], 1, u, force);
    ASSERT_EQ(codeValue(report.status), 0);
    for (std::size_t i = 0; i < 6; ++i) {
      // Linear response: equal but for the four digits the difference quotient keeps.
      EXPECT_NEAR(force[i], k[i][j] * u[j], 1.0e-3 * std::fabs(k[j][j] * u[j]))
          << "component " << j + 1 << ", force " << i + 1;
    }
  }
}

TEST(PileAnalysis, PinnedHeadCarriesNoTorque) {
  for (const auto& [zz, yy] : {std::pair{kPinnedHead, kFixedHead}, {kFixedHead, kPinnedHead}}) {
    LinearPiles piles;
    piles.base.row().connectionZZ = zz;
    piles.base.row().connectionYY = yy;
    piles.refresh();
    DofVector<6> force{};
    PILANA(piles.settings(), piles.state.piles[0], 1, {0.0, 0.0, 0.0, 1.0e-3, 0.0, 0.0}, force);
    // A fixed head would give -kTorsionSlope x 1.0e-3.
    EXPECT_NEAR(force[3], 0.0, 1.0e-9 * kTorsionSlope * 1.0e-3);
  }
}

TEST(PileAnalysis, AxialLoadFactorScalesTheAxialForce) {
  LinearPiles piles;
  piles.base.row().axialLoadFactor = 0.75;
  DofVector<6> force{};
  PILANA(piles.settings(), piles.state.piles[0], 1, {2.0e-3, 0.0, 0.0, 0.0, 0.0, 0.0}, force);
  EXPECT_NEAR(force[0], -0.75 * kAxialSlope * 2.0e-3, 1.0e-12);
}

// The local axes of ALPHA = 30, BETA = 70, THETA = 10 degrees from the table of the local
// unit vectors, written out by hand.
Matrix3 handRotation(double a, double b, double t) {
  using std::cos;
  using std::sin;
  return {{{sin(b), cos(a) * cos(b), sin(a) * cos(b)},
           {-cos(b) * cos(t), cos(t) * cos(a) * sin(b) - sin(a) * sin(t),
            cos(a) * sin(t) + cos(t) * sin(a) * sin(b)},
           {cos(b) * sin(t), -(cos(a) * sin(b) * sin(t) + sin(a) * cos(t)),
            cos(a) * cos(t) - sin(t) * sin(a) * sin(b)}}};
}

TEST(PileAnalysis, BatteredPileRoundTripsBetweenLocalAndGlobalAxes) {
  PileRow row;
  row.alpha = 30.0 * kPi / 180.0;
  row.beta = 70.0 * kPi / 180.0;
  row.theta = 10.0 * kPi / 180.0;
  row.headY = 2.0;
  row.headZ = -3.0;
  const PileTransform transform = PILTRF(row);
  const Matrix3 r = handRotation(row.alpha, row.beta, row.theta);
  const DofVector<6> u = {0.3, -0.2, 0.5, 0.01, -0.02, 0.03};
  const DofVector<6> d = localHeadDisplacement(transform, u);
  for (std::size_t i = 0; i < 3; ++i) {
    double translation = 0.0;
    double rotation = 0.0;
    for (std::size_t j = 0; j < 3; ++j) {
      translation += r[i][j] * u[j];
      rotation += r[i][j] * u[j + 3];
    }
    EXPECT_NEAR(d[i], translation, 1.0e-14);
    EXPECT_NEAR(d[i + 3], rotation, 1.0e-14);
  }
  // Back to global: the global force rotated to local axes is -m (N, V_y, V_z, T, -M_z, M_y).
  const LocalHeadForces local{100.0, 7.0, -20.0, 30.0, 40.0, -50.0};
  const double piles = 3.0;
  const DofVector<6> global = globalHeadForce(transform, piles, local);
  const DofVector<6> back = transform.rotation * global;
  const DofVector<6> expected = {-300.0, 60.0, -90.0, -21.0, -150.0, -120.0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(back[i], expected[i], 1.0e-11);
  // A rotation keeps the work of a force on a displacement.
  double workGlobal = 0.0;
  double workLocal = 0.0;
  for (std::size_t i = 0; i < 6; ++i) {
    workGlobal += global[i] * u[i];
    workLocal += expected[i] * d[i];
  }
  EXPECT_NEAR(workGlobal, workLocal, 1.0e-11);
}

TEST(PileAnalysis, PileBelowTheProfileAddsNoForceAndKeepsItsMessage) {
  LinearPiles piles;
  piles.store.soilLayers = {subgradeLayer(0.0, 500.0, kSubgrade)};
  piles.store.soilProfile = buildSoilProfile(piles.store.soilLayers);
  piles.refresh();
  DofVector<6> force = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  const PileReport report =
      PILANA(piles.settings(), piles.state.piles[0], 1, {1.0e-3, 1.0e-3, 0, 0, 0, 0}, force);
  EXPECT_EQ(report.status, CompletionCode::PileBelowProfile);
  EXPECT_EQ(force, (DofVector<6>{1.0, 2.0, 3.0, 4.0, 5.0, 6.0}));
  ASSERT_FALSE(report.fatalLines.empty());
  EXPECT_EQ(report.fatalLines.front(), "**** FATAL ERROR ****");
}

TEST(PileAnalysis, StatusHandedDownEndsTheAnalysisWithoutForce) {
  LinearPiles piles;
  PileAnalysisSettings settings = piles.settings();
  settings.runStatus = static_cast<CompletionCode>(23);
  DofVector<6> force{};
  const PileReport report =
      PILANA(settings, piles.state.piles[0], 1, {1.0e-3, 1.0e-3, 0, 0, 0, 0}, force);
  EXPECT_EQ(codeValue(report.status), 23);
  EXPECT_EQ(force, DofVector<6>{});
}

TEST(PileAnalysis, NonClosureIsAFlagNotAStatus) {
  LinearPiles piles;
  piles.current.maxPileIterations = 1;  // the first solution never closes
  piles.refresh();
  DofVector<6> force{};
  const PileReport report =
      PILANA(piles.settings(), piles.state.piles[0], 1, {0.0, 1.0e-3, 0, 0, 0, 0}, force);
  EXPECT_EQ(codeValue(report.status), 0);
  EXPECT_EQ(report.solverStatus, SolverStatus::notClosed);
  EXPECT_FALSE(report.warningLines.empty());
}

TEST(PileAnalysis, SolverStatusWordRanksTheFlags) {
  struct Case {
    SolverStatus flags;
    int word;
  };
  constexpr SolverStatus kTransferNotConverged = SolverStatus::transferNotConverged;
  constexpr SolverStatus kCurveSetTooShort = SolverStatus::pyCurveSetTooShort;
  constexpr SolverStatus kNotClosed = SolverStatus::notClosed;
  // Non-closure ends the case, a short curve set rejects the iteration, a load transfer
  // that did not converge is only noted.
  const Case cases[] = {
      {SolverStatus{}, 0},    {kTransferNotConverged, 4},
      {kCurveSetTooShort, 5}, {kCurveSetTooShort | kTransferNotConverged, 5},
      {kNotClosed, 1},        {kNotClosed | kCurveSetTooShort | kTransferNotConverged, 1}};
  for (const Case& c : cases) EXPECT_EQ(solverStatusWord(c.flags), c.word) << c.flags;
}

TEST(PileAnalysis, DifferenceStepsFollowTheIterationAndTheLastCorrection) {
  UnitSystem english;
  UnitSystem si;
  si.code = 2;
  const double base = 1.0000000116860974e-07;
  const double small = base * 9.999999747378752e-05;
  struct Case {
    bool si;
    StiffnessSteps steps;
    double translation;
    double rotation;
  };
  const DofVector<6> bigCorrection = {0.0, 3.0e-5, 0.0, 0.0, 2.0e-9, 0.0};  // >= 100 base steps
  const DofVector<6> tinyCorrection = {0.0, 3.0e-6, 0.0, 0.0, 2.0e-10, 0.0};
  const Case cases[] = {
      {false, {bigCorrection, 1, true}, base, 9.999999864239723e-12},
      {false, {bigCorrection, 2, false}, small, 9.999999864239723e-12},
      {false, {bigCorrection, 3, false}, base, 9.999999864239723e-12},
      {false, {tinyCorrection, 3, false}, small, 9.999999640722308e-14},
      {true, {{}, 1, true}, 2.539999998986295e-09, 9.999999864239723e-12},
      {true, {{}, 5, false}, 2.539999998986295e-09 * 9.999999747378752e-05, 9.999999640722308e-14},
  };
  for (const Case& c : cases) {
    const DifferenceSteps steps = differenceSteps(c.si ? si : english, c.steps);
    EXPECT_EQ(steps.translation, c.translation);
    EXPECT_EQ(steps.rotation, c.rotation);
  }
}

// The short pile of the cap convergence test (an 0.6 m pipe, 8 m in 80 increments, Matlock
// soft clay of c = 25 kPa, e50 = 0.02, gamma' = 8 kN/m3) in lb and in, its head where a cap
// holds it at 250 kN, 88 % of the lateral capacity: 0.435 m and 0.0796 rad.
struct ShortClayPile {
  static SoilLayer clay() {
    SoilLayer layer = testing::softClayLayer(0.0, 2000.0);
    layer.top[0] = layer.bottom[0] = 0.02947;  // lb/in3
    layer.top[1] = layer.bottom[1] = 3.626;    // psi
    layer.top[5] = layer.bottom[5] = 0.02;
    return layer;
  }
  LateralFixture base{{clay()}, 314.96, 80, 23.622, 6.677e10};
  LateralCaseControls controls;
  AxialTransfer transfer;
  GroupState state;

  ShortClayPile() {
    base.current.pileTolerance = 3.937e-4;  // 1e-5 m
    base.current.capTolerance = 1.0e-5;
    base.current.maxPileIterations = 100;
    base.store.userLoadSettlementCurves = {{{{-10.0, -1.0e7}, {10.0, 1.0e7}}}};
    base.store.userTorqueRotationCurves = {{{{-1.0, -1.0e9}, {1.0, 1.0e9}}}};
    PileRow& row = base.row();
    row.connectionZZ = kFixedHead;
    row.connectionYY = kFixedHead;
    row.loadSettlementCurve = 1;
    row.torqueRotationCurve = 1;
    base.store.pileCount = 1;
    base.refresh();
    controls = lateralCaseControls(base.current);
    state = makeGroupState(base.store);
  }

  PileAnalysisSettings settings() const {
    return {base.store, controls, transfer, RunMode::Iterating, false, CompletionCode::Completed};
  }
};

// The head stiffness of a pile on nonlinear elastic springs is symmetric. Near the capacity
// of a short pile the rounding of its solutions drowned the fixed difference steps, and
// dF_Y/dtheta_Z and dM_Z/du_Y differed by 4 to 40 %, enough to turn the sign of the cap's
// determinant; the quotient must take steps that rounding does not drown.
TEST(PileAnalysis, HeadStiffnessOfAShortPileNearItsCapacityIsSymmetric) {
  const DofVector<6> near = {0.0, 17.13, 0.0, 0.0, 0.0, -0.0796};
  for (const double shift : {0.0, 0.01, 0.02, 0.03, 0.04}) {
    ShortClayPile pile;
    DofVector<6> u = near;
    u[Dof::Y] += shift;
    // The state a cap iteration leaves: a few force evaluations continuing one another.
    for (int evaluation = 0; evaluation < 3; ++evaluation) {
      DofVector<6> force{};
      ASSERT_EQ(codeValue(PILANA(pile.settings(), pile.state.piles[0], 1, u, force).status), 0);
    }
    StiffnessSteps steps;
    steps.iteration = 8;
    steps.lastCorrection = {0.0, 0.4, 0.0, 0.0, 0.0, 0.002};
    const DofMatrix<6> k = PILSTF(pile.settings(), pile.state.piles[0], 1, u, steps).matrix;
    const double scale = std::sqrt(std::fabs(k[Dof::Y][Dof::Y] * k[Dof::AboutZ][Dof::AboutZ]));
    EXPECT_LT(std::fabs(k[Dof::Y][Dof::AboutZ] - k[Dof::AboutZ][Dof::Y]), 0.01 * scale)
        << "y0 + " << shift << " in: " << k[Dof::Y][Dof::AboutZ] << " against "
        << k[Dof::AboutZ][Dof::Y];
  }
}

TEST(PileAnalysis, PlanePileForceFollowsTheBatteredPileAxes) {
  LinearPiles piles;
  piles.store.control.analysisType = 2;
  PileRow& row = piles.base.row();
  row.batterAngle = 0.2;
  row.headX = 0.0;
  row.headY = 4.0;
  row.pilesInRow = 2.0;
  piles.refresh();
  const double c = std::cos(row.batterAngle);
  const double s = std::sin(row.batterAngle);
  // A cap movement along the pile axis: axial displacement a, no lateral movement.
  const double a = 2.0e-3;
  DofVector<3> force{};
  const PileReport report =
      planePileForce(piles.settings(), piles.state.piles[0], 1, {c * a, s * a, 0.0}, force);
  ASSERT_EQ(codeValue(report.status), 0);
  const double n = 2.0 * kAxialSlope * a;  // m N
  EXPECT_NEAR(force[0], c * n, 1.0e-9);
  EXPECT_NEAR(force[1], s * n, 1.0e-9);
  EXPECT_NEAR(force[2], (0.0 * s - 4.0 * c) * n, 1.0e-9);
}

}  // namespace
}  // namespace pilecap
