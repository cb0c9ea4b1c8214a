#include "pile/lateral_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pile/lateral_exact.h"
#include "pile/lateral_fixture.h"

namespace pilecap {
namespace {

using testing::LateralFixture;
using testing::softClayLayer;
using testing::subgradeLayer;

// Linear Winkler soil: Es = k b = 50 x 2 = 100 per unit length; EI = 250000 gives
// lambda = (Es / 4 EI)^(1/4) = 0.1, and a pile of 80 (lambda L = 8) is long.
constexpr double kEs = 100.0;
constexpr double kLambda = 0.1;
constexpr double kEi = 250000.0;
constexpr double kLength = 80.0;
constexpr int kIncrements = 100;
constexpr double kH = kLength / kIncrements;
// Finite differences at h lambda = 0.08 and the finite length: within 0.5 %.
constexpr double kHetenyiTolerance = 5.0e-3;

LateralFixture linearPile(bool space, double groundOffset = -1.0e-5) {
  return LateralFixture({subgradeLayer(0.0, 200.0, 50.0)}, kLength, kIncrements, 2.0, kEi,
                        groundOffset, space);
}

TEST(LateralSolver, LinearSoilFreeAndFixedHeadsMatchHetenyi) {
  LateralFixture pile = linearPile(false);
  const LateralOutcome free = pile.plane(pile.head(0.01, 0.0));
  ASSERT_EQ(codeValue(free.status), 0);
  EXPECT_EQ(free.solverStatus, SolverStatus{});
  // Hetenyi, free head: y0 = 2 H lambda / Es.
  EXPECT_NEAR(free.shearY / (kEs * 0.01 / (2.0 * kLambda)), 1.0, kHetenyiTolerance);
  EXPECT_NEAR(free.momentY, 0.0, 1.0e-9);
  // Initial moduli k x depth, then Es = k b twice: the third solution repeats the second.
  EXPECT_EQ(free.iterations, 3);

  pile.row().connectionZZ = 2;
  const LateralOutcome fixed = pile.plane(pile.head(0.01, 0.0));
  // Fixed head: y0 = H lambda / Es, M0 = H / (2 lambda).
  const double shear = kEs * 0.01 / kLambda;
  EXPECT_NEAR(fixed.shearY / shear, 1.0, kHetenyiTolerance);
  EXPECT_NEAR(fixed.momentY / (shear / (2.0 * kLambda)), 1.0, kHetenyiTolerance);
}

TEST(LateralSolver, ShortPileProfilesFollowTheExactSolution) {
  // lambda L = 2 under an axial force of a fifth of 2 sqrt(Es EI): the pile rotates in the
  // soil, and P-delta adds to its moments.
  LateralFixture pile({subgradeLayer(0.0, 200.0, 50.0)}, 20.0, 50, 2.0, kEi);
  auto results = std::make_unique<PileResults>();
  LateralHeadInput input = pile.head(0.01, 0.0);
  input.mode = RunMode::FinalPass;
  input.axialForce = 2000.0;
  const LateralOutcome outcome = pile.plane(input, results.get());
  ASSERT_EQ(outcome.solverStatus, SolverStatus{});
  testing::ExactBeam beam;
  beam.ei = kEi;
  beam.q = 2000.0;
  beam.k = kEs;
  beam.length = 20.0;
  beam.y0 = 0.01;
  const testing::ExactSolution exact(beam);
  const AlongPileRecord& record = results->along.current;
  double largestMoment = 0.0;
  for (int i = 0; i <= 50; ++i)
    largestMoment = std::max(largestMoment, std::fabs(exact.moment(0.4 * i)));
  for (int i = 0; i <= 50; ++i) {
    // O(h^2) at h lambda = 0.04.
    EXPECT_NEAR(record.at(along::kDeflectionY, i), exact.y(0.4 * i), 1.0e-5) << i;
    // Stored with the reversed sign: +EI y''.
    EXPECT_NEAR(record.at(along::kMomentY, i), -exact.moment(0.4 * i), 5.0e-3 * largestMoment) << i;
  }
  // The head force of a pile that rotates in the soil is a small difference: 0.5 %.
  EXPECT_NEAR(outcome.shearY / exact.headForce(), 1.0, 5.0e-3);
}

TEST(LateralSolver, HeadAtTheGroundLineHasNoSpringAtItsNode) {
  LateralFixture buried = linearPile(false);
  LateralFixture atGround = linearPile(false, 0.0);
  const LateralOutcome withSpring = buried.plane(buried.head(0.01, 0.0));
  const LateralOutcome without = atGround.plane(atGround.head(0.01, 0.0));
  // The head node enters only the head force, with weight 1/2: h Es y0 / 2 = 0.4.
  EXPECT_NEAR(withSpring.shearY - without.shearY, 0.5 * kH * kEs * 0.01, 1.0e-9);
}

TEST(LateralSolver, SpacePileOnLinearSoilIsTwoPlanePiles) {
  LateralFixture space = linearPile(true);
  space.row().connectionZZ = 2;
  space.row().connectionYY = 3;
  space.row().springY = 5.0e5;
  const LateralOutcome both = space.space(space.head(0.01, 0.001, -0.02, 0.002));
  ASSERT_EQ(codeValue(both.status), 0);

  LateralFixture planeY = linearPile(false);
  planeY.row().connectionZZ = 2;
  const LateralOutcome y = planeY.plane(planeY.head(0.01, 0.001));
  LateralFixture planeZ = linearPile(false);
  planeZ.row().connectionZZ = 3;
  planeZ.row().springZ = 5.0e5;
  const LateralOutcome z = planeZ.plane(planeZ.head(-0.02, 0.002));

  EXPECT_NEAR(both.shearY / y.shearY, 1.0, 1.0e-10);
  EXPECT_NEAR(both.momentY / y.momentY, 1.0, 1.0e-10);
  EXPECT_NEAR(both.shearZ / z.shearY, 1.0, 1.0e-10);
  EXPECT_NEAR(both.momentZ / z.momentY, 1.0, 1.0e-10);
}

TEST(LateralSolver, RotatedHeadDisplacementRotatesTheForcesOnARoundPile) {
  // Soft clay, deflected to several times y50 = 2.5 e50 b = 0.05: the springs are nonlinear
  // and shared by both planes at the resultant deflection.
  const auto solve = [](double angle) {
    LateralFixture pile({softClayLayer(0.0, 100.0)}, 40.0, 40, 2.0, 1.0e6);
    pile.row().connectionZZ = pile.row().connectionYY = 2;
    pile.current.pileTolerance = 1.0e-11;
    pile.controls = lateralCaseControls(pile.current);
    return pile.space(pile.head(0.2 * std::cos(angle), 0.0, 0.2 * std::sin(angle), 0.0));
  };
  const LateralOutcome reference = solve(0.0);
  ASSERT_EQ(reference.solverStatus, SolverStatus{});
  EXPECT_GT(reference.iterations, 3);  // the springs did soften
  for (const double angle : {0.5, 2.0, -2.5}) {
    const LateralOutcome rotated = solve(angle);
    ASSERT_EQ(rotated.solverStatus, SolverStatus{}) << angle;
    EXPECT_NEAR(rotated.shearY, reference.shearY * std::cos(angle), 1.0e-6 * reference.shearY);
    EXPECT_NEAR(rotated.shearZ, reference.shearY * std::sin(angle), 1.0e-6 * reference.shearY);
    EXPECT_NEAR(rotated.momentY, reference.momentY * std::cos(angle), 1.0e-6 * reference.momentY);
    EXPECT_NEAR(rotated.momentZ, reference.momentY * std::sin(angle), 1.0e-6 * reference.momentY);
  }
}

TEST(LateralSolver, HeadStiffnessIsReciprocalOnNonlinearSoil) {
  // Central differences of the head forces about a deflected state: dV/dS = dM/dy0.
  LateralFixture pile({softClayLayer(0.0, 100.0)}, 40.0, 40, 2.0, 1.0e6);
  pile.row().connectionZZ = 2;
  pile.current.pileTolerance = 1.0e-13;
  pile.controls = lateralCaseControls(pile.current);
  const double dy = 1.0e-5;
  const double ds = 1.0e-6;
  const auto at = [&](double y0, double s) { return pile.plane(pile.head(y0, s)); };
  const double dVdS = (at(0.1, ds).shearY - at(0.1, -ds).shearY) / (2.0 * ds);
  const double dMdy = (at(0.1 + dy, 0.0).momentY - at(0.1 - dy, 0.0).momentY) / (2.0 * dy);
  EXPECT_NEAR(dVdS / dMdy, 1.0, 2.0e-2);
}

struct StatusCase {
  const char* name;
  int maxIterations;
  double y0;
  int incomingStatus;
  SolverStatus flags;
  int status;
  int iterations;
};

TEST(LateralSolver, StatusesOfACall) {
  const StatusCase cases[] = {
      // The first iteration never counts as converged.
      {"limit of one", 1, 0.01, 0, SolverStatus::notClosed, 0, 1},
      {"zero load", 100, 0.0, 0, SolverStatus{}, 0, 2},
      // A nonzero status on entry ends the call at its first p-y update.
      {"incoming status", 100, 0.01, 23, SolverStatus{}, 23, 1},
      {"pile below the profile", 100, 0.01, 3, SolverStatus{}, 3, 1},
      {"closes", 100, 0.01, 0, SolverStatus{}, 0, 3},
  };
  for (const StatusCase& c : cases) {
    LateralFixture pile = linearPile(false);
    pile.controls.maxIterations = c.maxIterations;
    LateralHeadInput input = pile.head(c.y0, 0.0);
    input.status = static_cast<CompletionCode>(c.incomingStatus);
    const LateralOutcome outcome = pile.plane(input);
    EXPECT_EQ(outcome.solverStatus, c.flags) << c.name;
    EXPECT_EQ(codeValue(outcome.status), c.status) << c.name;
    EXPECT_EQ(outcome.iterations, c.iterations) << c.name;
    if (c.status != 0 || c.y0 == 0.0) {
      EXPECT_EQ(outcome.shearY, 0.0) << c.name;
      EXPECT_EQ(outcome.momentY, 0.0) << c.name;
    }
  }
}

TEST(LateralSolver, NonClosureKeepsTheForcesOfTheLastIterate) {
  LateralFixture pile = linearPile(false);
  pile.controls.maxIterations = 2;
  const LateralOutcome outcome = pile.plane(pile.head(0.01, 0.0));
  EXPECT_EQ(outcome.solverStatus, SolverStatus::notClosed);
  EXPECT_EQ(outcome.iterations, 2);
  // The second solution already has the converged springs.
  EXPECT_NEAR(outcome.shearY / (kEs * 0.01 / (2.0 * kLambda)), 1.0, kHetenyiTolerance);
  const std::vector<std::string> expected = {
      "", "** WARNING **  NO CLOSURE OF A LLP AFTER     2 ITERATIONS", "PILE GROUP     1"};
  EXPECT_EQ(outcome.warningLines, expected);
}

TEST(LateralSolver, ShortCurveSetWarnsAtEveryEvaluationAndIterates) {
  LateralFixture pile = linearPile(false);
  PyCurve upper;
  upper.x = 0.0;
  upper.curve.add(1.0, 100.0);
  PyCurve lower = upper;
  lower.x = 40.0;  // the pile reaches 80
  pile.store.control.userPyCurves = 1;
  pile.store.userPyCurveSets = {PyCurveSet{{upper, lower}}};
  pile.row().pyCurveSet = 1;
  pile.refresh();
  const LateralOutcome outcome = pile.plane(pile.head(0.01, 0.0));
  EXPECT_EQ(codeValue(outcome.status), 0);
  EXPECT_EQ(outcome.solverStatus, SolverStatus::pyCurveSetTooShort);
  EXPECT_GE(outcome.iterations, 2);
  const std::vector<std::string> block = {
      "", "", "  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE, PILE GROUP =     1"};
  // Once for the initial moduli and once per update.
  ASSERT_EQ(outcome.warningLines.size(), block.size() * outcome.iterations);
  EXPECT_EQ(
      std::vector<std::string>(outcome.warningLines.begin(), outcome.warningLines.begin() + 3),
      block);
}

TEST(LateralSolver, SoilMovementLoadsThePileThroughFullWeightTerms) {
  LateralFixture pile = linearPile(false);
  pile.store.control.soilMovement = 1;
  pile.store.soilMovement = {{0.0, 0.02, 0.0}, {150.0, 0.02, 0.0}};
  pile.controls.movementFactor = 0.5;  // the load step's share: s = 0.01
  // Moving with the soil, y = s: each spring force Es y balances its term Es s, except that
  // the end springs weigh 1/2 and the terms 1: V = -h Es s.
  const LateralOutcome moving = pile.plane(pile.head(0.01, 0.0));
  ASSERT_EQ(moving.solverStatus, SolverStatus{});
  EXPECT_NEAR(moving.shearY, -kH * kEs * 0.01, 1.0e-9);
  EXPECT_NEAR(moving.momentY, 0.0, 1.0e-9);
  // Held at its head the pile meets the soil at -s relative to it: the free-head force
  // -Es s / (2 lambda) of Hetenyi, with the same end terms.
  const LateralOutcome held = pile.plane(pile.head(0.0, 0.0));
  const double expected = -kEs * 0.01 / (2.0 * kLambda) - kH * kEs * 0.01;
  EXPECT_NEAR(held.shearY / expected, 1.0, kHetenyiTolerance);
}

TEST(LateralSolver, DistributedLoadTermsCarryFullWeight) {
  // A uniform load w = 1 on a pile whose head is held at w / Es: y = w / Es everywhere, so
  // each spring balances its load and only the end half weights remain: V = -w h.
  LateralFixture pile = linearPile(false);
  RowDistributedLoad table;
  table.nodeCount = kIncrements + 1;
  for (int k = 0; k <= kIncrements; ++k) {
    table.nodeDepth[k] = k * kH;
    table.loadY[k] = 1.0;
  }
  pile.distributedLoads = {table};
  pile.controls.distributedLoads = pile.distributedLoads;
  const LateralOutcome outcome = pile.plane(pile.head(1.0 / kEs, 0.0));
  ASSERT_EQ(outcome.solverStatus, SolverStatus{});
  EXPECT_NEAR(outcome.shearY, -1.0 * kH, 1.0e-9);
  EXPECT_NEAR(outcome.momentY, 0.0, 1.0e-9);
}

}  // namespace
}  // namespace pilecap
