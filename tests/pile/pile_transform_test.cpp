#include "pile/pile_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace pilecap {
namespace {

// Products and sums of a few sines and cosines: exact to a few units of the last place.
constexpr double kTolerance = 1e-12;
constexpr double kDegree = std::numbers::pi / 180.0;

PileRow spacePile(double alphaDeg, double betaDeg, double thetaDeg, double x = 0.0, double y = 0.0,
                  double z = 0.0) {
  PileRow row;
  row.alpha = alphaDeg * kDegree;
  row.beta = betaDeg * kDegree;
  row.theta = thetaDeg * kDegree;
  row.headX = x;
  row.headY = y;
  row.headZ = z;
  return row;
}

PileRow planePile(double batterDeg, double x, double y) {
  PileRow row;
  row.batterAngle = batterDeg * kDegree;
  row.headX = x;
  row.headY = y;
  return row;
}

double dot(const DofVector<6>& a, const DofVector<6>& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

double determinant(const Matrix3& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

template <typename Matrix>
void expectMatrix(const Matrix& actual, const Matrix& expected, const std::string& what) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    for (std::size_t j = 0; j < expected[i].size(); ++j) {
      EXPECT_NEAR(actual[i][j], expected[i][j], kTolerance)
          << what << " [" << i << "][" << j << "]";
    }
  }
}

template <typename Vector>
void expectVector(const Vector& actual, const Vector& expected, const std::string& what) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], kTolerance * (1.0 + std::fabs(expected[i])))
        << what << " [" << i << "]";
  }
}

constexpr double kAngleTable[][3] = {
    // ALPHA, BETA, THETA in degrees: vertical, battered, skewed, nearly horizontal, upside.
    {0, 90, 0},     {0, 60, 0},  {30, 75, 45},     {-45, 80, 120},
    {170, 10, -30}, {90, 0, 90}, {12.5, -20, 200},
};

TEST(PileTransform, RotationIsOrthonormalAndRightHanded) {
  for (const auto& angles : kAngleTable) {
    const std::string what = "angles " + std::to_string(angles[0]) + ", " +
                             std::to_string(angles[1]) + ", " + std::to_string(angles[2]);
    const PileTransform t = PILTRF(spacePile(angles[0], angles[1], angles[2]));
    DofMatrix<6> rrt{};
    for (std::size_t i = 0; i < 6; ++i) {
      for (std::size_t j = 0; j < 6; ++j) {
        for (std::size_t k = 0; k < 6; ++k)
          rrt[i][j] += t.rotation[i][k] * t.rotationTransposed[k][j];
      }
    }
    DofMatrix<6> identity{};
    for (std::size_t i = 0; i < 6; ++i) identity[i][i] = 1.0;
    expectMatrix(rrt, identity, what + ", R Rt");
    const Matrix3 block = pileRotation(spacePile(angles[0], angles[1], angles[2]));
    EXPECT_NEAR(determinant(block), 1.0, kTolerance) << what;
  }
}

TEST(PileTransform, VerticalPileHasTheGlobalAxes) {
  const Matrix3 identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  expectMatrix(pileRotation(spacePile(0, 90, 0)), identity, "vertical pile");
}

TEST(PileTransform, AlphaAndThetaTurnAVerticalPileAboutItsAxis) {
  // With BETA = 90 deg the rows read y = (0, cos(a + t), sin(a + t)), z = (0, -sin(a + t),
  // cos(a + t)): a quarter turn takes local y to global Z and local z to global -Y.
  const Matrix3 quarterTurn = {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};
  expectMatrix(pileRotation(spacePile(0, 90, 90)), quarterTurn, "THETA 90");
  expectMatrix(pileRotation(spacePile(90, 90, 0)), quarterTurn, "ALPHA 90");
}

TEST(PileTransform, BatteredPileAxisPointsDownAndOut) {
  // ALPHA 0, BETA 60: the pile runs 30 deg off the vertical towards +Y. A unit vertical
  // movement splits into cos 30 along the axis and -sin 30 along local y.
  const PileTransform t = PILTRF(spacePile(0, 60, 0));
  const DofVector<6> local = t.rotation * DofVector<6>{1, 0, 0, 0, 0, 0};
  expectVector(local, {std::sqrt(3.0) / 2.0, -0.5, 0, 0, 0, 0}, "unit vertical movement");
}

TEST(PileTransform, HeadDisplacementFollowsTheRigidCap) {
  // Head at (2, 3, 5); U = (0.1, 0.2, 0.3, 0.01, 0.02, 0.03):
  // u_X = 0.1 + 0.02*5 - 0.03*3 = 0.11, u_Y = 0.2 - 0.01*5 + 0.03*2 = 0.21,
  // u_Z = 0.3 + 0.01*3 - 0.02*2 = 0.29; the rotations are the cap's.
  const PileTransform t = PILTRF(spacePile(0, 90, 0, 2, 3, 5));
  expectVector(t.transfer * DofVector<6>{0.1, 0.2, 0.3, 0.01, 0.02, 0.03},
               DofVector<6>{0.11, 0.21, 0.29, 0.01, 0.02, 0.03}, "head displacement");
}

TEST(PileTransform, HeadForceMovesToTheOriginWithItsMoment) {
  // F = (100, 20, -10) at r = (2, 3, 5) with M = (1, 2, 3):
  // r x F = (3*(-10) - 5*20, 5*100 - 2*(-10), 2*20 - 3*100) = (-130, 520, -260).
  const PileTransform t = PILTRF(spacePile(0, 90, 0, 2, 3, 5));
  expectVector(t.transferTransposed * DofVector<6>{100, 20, -10, 1, 2, 3},
               DofVector<6>{100, 20, -10, -129, 522, -257}, "force at the origin");
}

TEST(PileTransform, TransferKeepsTheVirtualWork) {
  // F.u at the head equals (Tt F).U at the origin for any F and U; likewise R keeps F.u.
  const DofVector<6> capDisplacements[] = {
      {0.1, -0.2, 0.3, 0.01, 0.02, -0.03}, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0.5, -0.25, 0.125}};
  const DofVector<6> headForces[] = {{100, 20, -10, 1, 2, 3}, {-5, 7, 11, -13, 17, 19}};
  for (const auto& angles : kAngleTable) {
    const PileTransform t = PILTRF(spacePile(angles[0], angles[1], angles[2], 4, -3, 7));
    for (const DofVector<6>& capU : capDisplacements) {
      for (const DofVector<6>& force : headForces) {
        const DofVector<6> headU = t.transfer * capU;
        EXPECT_NEAR(dot(force, headU), dot(t.transferTransposed * force, capU), kTolerance * 1000);
        const DofVector<6> localU = t.rotation * headU;
        const DofVector<6> localF = t.rotation * force;
        EXPECT_NEAR(dot(localF, localU), dot(force, headU), kTolerance * 1000);
        expectVector(t.rotationTransposed * localF, force, "Rt R F");
      }
    }
  }
}

TEST(PileTransform, HeadStiffnessCarriedToTheOrigin) {
  // An axial spring k at a vertical head at Y = 2: a cap rotation th_Z moves the head by
  // -2 th_Z along X, so K_cap gets k at (X, X), -2k at (X, rot Z) and 4k at (rot Z, rot Z).
  constexpr double k = 1000.0;
  DofMatrix<6> head{};
  head[0][0] = k;
  const DofMatrix<6> cap = transferStiffness(PILTRF(spacePile(0, 90, 0, 0, 2, 0)), head);
  DofMatrix<6> expected{};
  expected[0][0] = k;
  expected[0][5] = -2 * k;
  expected[5][0] = -2 * k;
  expected[5][5] = 4 * k;
  expectMatrix(cap, expected, "K_cap");
}

// The text's plane formulas for a head (X0, Y0) battered psi from the vertical.
DofVector<3> planeLocal(double psi, double x0, double y0, const DofVector<3>& u) {
  const double c = std::cos(psi);
  const double s = std::sin(psi);
  return {c * u[0] + s * u[1] + (x0 * s - y0 * c) * u[2],
          -s * u[0] + c * u[1] + (x0 * c + y0 * s) * u[2], u[2]};
}

DofVector<3> planeOrigin(double psi, double x0, double y0, const DofVector<3>& f) {
  const double c = std::cos(psi);
  const double s = std::sin(psi);
  return {c * f[0] - s * f[1], s * f[0] + c * f[1],
          (x0 * s - y0 * c) * f[0] + (x0 * c + y0 * s) * f[1] + f[2]};
}

constexpr double kPlaneTable[][3] = {
    // batter angle in degrees, head X, head Y
    {0, 0, 0},
    {30, 2, 3},
    {-15, 1.5, -4},
    {45, -1, 2.5},
    {10, 0, -1}};

TEST(PileTransform, PlaneFormMatchesThePlaneAnalysis) {
  const DofVector<3> capU = {0.3, -0.2, 0.05};
  const DofVector<3> headForce = {150, -40, 25};  // axial, lateral, moment
  for (const auto& row : kPlaneTable) {
    const std::string what = "batter " + std::to_string(row[0]);
    const double psi = row[0] * kDegree;
    const PlanePileTransform t = PILTRF2D(planePile(row[0], row[1], row[2]));
    const DofVector<3> local = t.rotation * (t.transfer * capU);
    expectVector(local, planeLocal(psi, row[1], row[2], capU), what + ", head displacement");
    const DofVector<3> origin = t.transferTransposed * (t.rotationTransposed * headForce);
    expectVector(origin, planeOrigin(psi, row[1], row[2], headForce), what + ", force at origin");
  }
}

TEST(PileTransform, SpaceFormOfABatterInThePlaneIsThePlaneForm) {
  // ALPHA = THETA = 0 and BETA = 90 - psi: slots X, Y, rotation Z behave as the plane form.
  const DofVector<3> capU = {0.3, -0.2, 0.05};
  for (const auto& row : kPlaneTable) {
    const std::string what = "batter " + std::to_string(row[0]);
    const double psi = row[0] * kDegree;
    const PileTransform t = PILTRF(spacePile(0, 90 - row[0], 0, row[1], row[2], 0));
    const DofVector<6> local =
        t.rotation * (t.transfer * DofVector<6>{capU[0], capU[1], 0, 0, 0, capU[2]});
    expectVector(DofVector<3>{local[0], local[1], local[5]}, planeLocal(psi, row[1], row[2], capU),
                 what);
    EXPECT_NEAR(local[2], 0.0, kTolerance) << what;
  }
}

}  // namespace
}  // namespace pilecap
