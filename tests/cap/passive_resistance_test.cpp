// The passive resistance of an embedded space cap against hand calculations: the face
// pressure of the equivalent lateral load, its split by the movement, the thresholds held in
// single precision, its tangent, and the trapezoidal sums of the equivalent lateral spring
// with their transfer to the origin.
#include "cap/passive_resistance.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <map>
#include <vector>

namespace pilecap {
namespace {

constexpr double kTight = 1e-12;  // relative: sums of a few products

// A test name from a case's description.
template <typename Info>
std::string nameOf(const Info& info) {
  std::string name = info.param.why;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

CapLevelSoil soil(double meanGroundOffset, double meanReaction) {
  return {meanGroundOffset, meanReaction};
}

DofVector<6> lateral(double uy, double uz) { return {0.0, uy, uz, 0.0, 0.0, 0.0}; }

// ---- Face pressure: the linear pressure from f at the face top to P at the heads.

struct FaceCase {
  const char* why;
  double offset;     // mean ground offset d_g
  double reaction;   // P
  double thickness;  // t
  double headX;      // X_h
  double height;     // H
  double top;        // f
  double force;      // c
  double position;   // X_r = -b / c
};

// Hand values: a triangle of height H has its resultant H/3 above the heads; a trapezoid
// from f to P over H at (f H²/2 + (P - f) H²/6) / c above them.
const FaceCase kFaceCases[] = {
    // Heads 1 below the ground, t = 2: the embedded height only, f = 0; c = P/2.
    {"heads 1 below, t = 2", -1.0, 600.0, 2.0, 0.0, 1.0, 0.0, 300.0, -1.0 / 3.0},
    // The same with the heads at X = 5: the resultant a third of the height above them.
    {"heads at X = 5", -1.0, 600.0, 2.0, 5.0, 1.0, 0.0, 300.0, 5.0 - 1.0 / 3.0},
    // Heads 3 below, t = 2: f = (3 - 2) P / 3, H = 2; c = (600 + 200) = 800 at
    // (200·2·1 + 400·2/2·2/3) / 800 = 0.8333 above the heads.
    {"heads 3 below, t = 2", -3.0, 600.0, 2.0, 0.0, 2.0, 200.0, 800.0, -(400.0 + 800.0 / 3.0) / 800.0},
    // Just embedded: -2e-6 gives a face of that height.
    {"offset -2e-6", -2.0e-6, 600.0, 2.0, 0.0, 2.0e-6, 0.0, 600.0e-6, -2.0e-6 / 3.0},
    // -1e-6 in double lies below the single-precision threshold: embedded.
    {"offset -1e-6", -1.0e-6, 600.0, 2.0, 0.0, 1.0e-6, 0.0, 300.0e-6, -1.0e-6 / 3.0},
};

class FacePressureCases : public testing::TestWithParam<FaceCase> {};

TEST_P(FacePressureCases, MatchesTheHandTrapezoid) {
  const FaceCase& c = GetParam();
  const FacePressure face = facePressure(soil(c.offset, c.reaction), {c.thickness, c.headX});
  EXPECT_NEAR(face.height, c.height, kTight * c.height);
  EXPECT_NEAR(face.top, c.top, kTight * c.reaction);
  EXPECT_NEAR(face.force, c.force, kTight * c.force);
  EXPECT_NEAR(-face.moment / face.force, c.position, kTight * (1.0 + std::fabs(c.position)));
}

INSTANTIATE_TEST_SUITE_P(Passive, FacePressureCases, testing::ValuesIn(kFaceCases),
                         [](const auto& info) { return nameOf(info); });

// Above the threshold (-1e-6 held in single precision) the cap is not embedded.
TEST(PassiveLoad, NoResistanceAboveTheEmbedmentThreshold) {
  const PassiveLoadCap cap{2.0, 0.0};
  for (const double offset : {-5.0e-7, -9.999999974752427e-07, 0.0, 1.0}) {
    const FacePressure face = facePressure(soil(offset, 600.0), cap);
    EXPECT_EQ(face.force, 0.0) << offset;
    EXPECT_EQ(face.moment, 0.0) << offset;
    const PassiveLoad load = equivalentLateralLoad(soil(offset, 600.0), cap, lateral(1.0, 0.0));
    EXPECT_EQ(load.force[Dof::Y], 0.0) << offset;
    EXPECT_EQ(load.report.forceY, 0.0) << offset;
    EXPECT_EQ(load.report.position, cap.headX) << offset;
  }
}

// ---- The split by the movement: heads 1 below, t = 2, P = 600: c = 300, b = 100 (X_r = -1/3).

struct SplitCase {
  const char* why;
  double uy, uz;
  DofVector<6> force;  // expected (F_X, F_Y, F_Z, M_X, M_Y, M_Z)
};

const SplitCase kSplitCases[] = {
    // Pushed along +Y: F_Y = -c, M_Z = b = X_r F_Y.
    {"along plus Y", 0.5, 0.0, {0.0, -300.0, 0.0, 0.0, 0.0, 100.0}},
    {"along minus Y", -0.5, 0.0, {0.0, 300.0, 0.0, 0.0, 0.0, -100.0}},
    // Along +Z: F_Z = -c, M_Y = -X_r F_Z = -b.
    {"along plus Z", 0.0, 0.25, {0.0, 0.0, -300.0, 0.0, -100.0, 0.0}},
    // At 45 degrees half of c each way.
    {"45 degrees", 0.2, 0.2, {0.0, -150.0, -150.0, 0.0, -50.0, 50.0}},
    // |U_Y| = 3 |U_Z|: three quarters along Y (by angle it would be cos 18.4° = 0.95 of c).
    {"Manhattan, not by angle", 0.3, -0.1, {0.0, -225.0, 75.0, 0.0, 25.0, 75.0}},
};

class PassiveSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PassiveSplit, OpposesTheMovementInProportionToEachComponent) {
  const SplitCase& c = GetParam();
  const PassiveLoadCap cap{2.0, 0.0};
  const PassiveLoad load = equivalentLateralLoad(soil(-1.0, 600.0), cap, lateral(c.uy, c.uz));
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(load.force[i], c.force[i], 1e-10) << i;
  EXPECT_NEAR(load.report.forceY, std::fabs(c.force[Dof::Y]), 1e-10);
  EXPECT_NEAR(load.report.forceZ, std::fabs(c.force[Dof::Z]), 1e-10);
  EXPECT_NEAR(load.report.position, -1.0 / 3.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Passive, PassiveSplit, testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return nameOf(info); });

// No lateral movement (D at most 1e-14, held in single precision): no force, and the report
// shows zero loads at the face bottom.
TEST(PassiveLoad, NoLateralMovementNoForce) {
  const PassiveLoadCap cap{2.0, 4.5};
  for (const double uy : {0.0, 9.9e-15}) {
    const PassiveLoad load = equivalentLateralLoad(soil(-1.0, 600.0), cap, lateral(uy, 0.0));
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(load.force[i], 0.0) << uy;
    EXPECT_EQ(load.report.forceY, 0.0);
    EXPECT_EQ(load.report.forceZ, 0.0);
    EXPECT_EQ(load.report.position, 4.5);
  }
  const PassiveLoad moving = equivalentLateralLoad(soil(-1.0, 600.0), cap, lateral(1.0e-14, 0.0));
  EXPECT_EQ(moving.force[Dof::Y], -300.0);
}

// ---- PASLDK: a soil whose reaction grows with U_X, so that the tangent has a term through
// the rows' evaluation as well as through the split.
TEST(PassiveLoad, TangentIsTheCentralDifferenceOfEachDisplacementEvaluatedOnce) {
  const PassiveLoadCap cap{2.0, 0.0};
  std::map<std::vector<double>, int> calls;
  const CapLevelSoilAt soilAt = [&](const DofVector<6>& u) -> std::optional<CapLevelSoil> {
    ++calls[std::vector<double>(u.begin(), u.end())];
    return soil(-1.0, 600.0 + 1000.0 * u[Dof::X]);
  };
  const DofVector<6> u = {0.01, 0.3, 0.1, 0.0, 0.0, 0.0};
  const DifferenceSteps steps{1.0e-6, 1.0e-9};
  const PassiveLoadTangent tangent = PASLDK(soilAt, cap, u, steps);
  ASSERT_FALSE(tangent.runEnded);
  // c = P/2 = 300 + 500 U_X, r = U_Y / (U_Y + U_Z) = 0.75, dr/dU_Y = U_Z / 0.16 = 0.625,
  // dr/dU_Z = -U_Y / 0.16 = -1.875; F_Y = -c r, F_Z = -c (1 - r).
  const double c = 305.0;
  EXPECT_NEAR(tangent.stiffness[Dof::Y][Dof::X], -500.0 * 0.75, 1e-4);
  EXPECT_NEAR(tangent.stiffness[Dof::Z][Dof::X], -500.0 * 0.25, 1e-4);
  EXPECT_NEAR(tangent.stiffness[Dof::Y][Dof::Y], -c * 0.625, 1e-3);
  EXPECT_NEAR(tangent.stiffness[Dof::Z][Dof::Y], c * 0.625, 1e-3);
  EXPECT_NEAR(tangent.stiffness[Dof::Y][Dof::Z], c * 1.875, 1e-3);
  EXPECT_NEAR(tangent.stiffness[Dof::Z][Dof::Z], -c * 1.875, 1e-3);
  // M_Z = -X_r F_Y with X_r = -1/3 fixed by the triangle: a third of F_Y's column.
  EXPECT_NEAR(tangent.stiffness[Dof::AboutZ][Dof::Y], -tangent.stiffness[Dof::Y][Dof::Y] / 3.0,
              1e-3);
  for (std::size_t j = 3; j < 6; ++j) {
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(tangent.stiffness[i][j], 0.0);
  }
  // Twelve displacements, each evaluated once; the centre is not needed.
  EXPECT_EQ(calls.size(), 12u);
  for (const auto& [at, count] : calls) EXPECT_EQ(count, 1);
  // The report is that of the last evaluation, at u - step e_6.
  DofVector<6> last = u;
  last[Dof::AboutZ] -= steps.rotation;
  const PassiveLoad expected = equivalentLateralLoad(soil(-1.0, 610.0), cap, last);
  EXPECT_EQ(tangent.last.forceY, expected.report.forceY);
  EXPECT_EQ(tangent.last.position, expected.report.position);
}

TEST(PassiveLoad, AnEvaluationThatEndsTheRunEndsTheTangent) {
  int calls = 0;
  const CapLevelSoilAt soilAt = [&](const DofVector<6>&) -> std::optional<CapLevelSoil> {
    if (++calls == 3) return std::nullopt;
    return soil(-1.0, 600.0);
  };
  const PassiveLoadTangent tangent = PASLDK(soilAt, {2.0, 0.0}, lateral(0.3, 0.1), {1e-6, 1e-9});
  EXPECT_TRUE(tangent.runEnded);
  EXPECT_EQ(calls, 3);
  const CapLevelSoilAt ended = [](const DofVector<6>&) -> std::optional<CapLevelSoil> {
    return std::nullopt;
  };
  EXPECT_FALSE(PASLOD(ended, {2.0, 0.0}, lateral(0.3, 0.1)).has_value());
}

// ---- The spring method's trapezoidal sums.

struct FaceNodes {
  std::vector<double> moduli, y, z;
};

// m = 1, h = 2: the two end nodes, weights h/2 = 1, arms h/4 = 0.5 and 3h/4 = 1.5.
// p_y = (1, 9), p_z = (0, 6): S_y = 10, S_z = 6, Q_y = 0.5 + 13.5 = 14, Q_z = 9.
TEST(PassiveSpring, OneSegmentUsesTheEndNodesWithTheirHalfSegmentArms) {
  const FaceNodes n{{100.0, 300.0}, {0.01, 0.03}, {0.0, 0.02}};
  const FaceIntegral face = PASFCE(n.moduli, n.y, n.z, 2.0);
  EXPECT_NEAR(face.forceY, 10.0, 1e-12);
  EXPECT_NEAR(face.forceZ, 6.0, 1e-12);
  EXPECT_NEAR(face.momentY, 14.0, 1e-12);
  EXPECT_NEAR(face.momentZ, 9.0, 1e-12);
  ASSERT_EQ(face.nodes.size(), 2u);
  EXPECT_NEAR(face.nodes[0].forceY, 1.0, 1e-12);  // running sums after the head node
  EXPECT_NEAR(face.nodes[0].momentY, 0.5, 1e-12);
  EXPECT_NEAR(face.nodes[1].reactionZ, 6.0, 1e-12);
}

// m = 4, h = 0.5, a rigid face y_i = 0.01 + 0.005 i h with Es = 100: p_y = 1, 1.25, 1.5,
// 1.75, 2; weights 0.25, 0.5, 0.5, 0.5, 0.25; arms 0.125, 0.5, 1, 1.5, 1.875.
// S_y = 0.25 + 2.25 + 0.5 = 3; Q_y = 0.03125 + 0.3125 + 0.75 + 1.3125 + 0.9375 = 3.34375.
CapMember fourSegmentMember(double headX) {
  CapMember member;
  member.row.pilesInRow = 1.0;
  member.row.headX = headX;
  member.row.beta = std::acos(0.0);  // vertical
  member.transform = PILTRF(member.row);
  member.segments = 4;
  member.segment = 0.5;
  return member;
}

TEST(PassiveSpring, FourSegmentsAndTheirTransferToTheOrigin) {
  std::vector<double> y, z(5, 0.0), moduli(5, 100.0);
  for (int i = 0; i <= 4; ++i) y.push_back(0.01 + 0.005 * i * 0.5);
  const FaceIntegral face = PASFCE(moduli, y, z, 0.5);
  EXPECT_NEAR(face.forceY, 3.0, 1e-12);
  EXPECT_NEAR(face.momentY, 3.34375, 1e-12);
  EXPECT_EQ(face.forceZ, 0.0);
  EXPECT_EQ(face.momentZ, 0.0);

  // The member head 3 above the origin (X = -3): each node force -w p_y at X = -3 + a_i
  // gives M_Z = sum X F_Y = 3 S_y - Q_y at the origin.
  const DofVector<6> atOrigin = memberForceAtOrigin(fourSegmentMember(-3.0), face);
  EXPECT_NEAR(atOrigin[Dof::Y], -3.0, 1e-12);
  EXPECT_NEAR(atOrigin[Dof::AboutZ], 3.0 * 3.0 - 3.34375, 1e-12);
  EXPECT_NEAR(atOrigin[Dof::X], 0.0, 1e-12);
  EXPECT_NEAR(atOrigin[Dof::Z], 0.0, 1e-12);
  EXPECT_NEAR(atOrigin[Dof::AboutY], 0.0, 1e-12);

  // Along Z the moment turns the other way: M_Y = -sum X F_Z = Q_z - 3 S_z.
  const FaceIntegral alongZ = PASFCE(moduli, z, y, 0.5);
  const DofVector<6> zAtOrigin = memberForceAtOrigin(fourSegmentMember(-3.0), alongZ);
  EXPECT_NEAR(zAtOrigin[Dof::Z], -3.0, 1e-12);
  EXPECT_NEAR(zAtOrigin[Dof::AboutY], -(3.0 * 3.0 - 3.34375), 1e-12);
}

// ---- The spring method's steps.

struct StepCase {
  const char* why;
  int unitCode;
  StiffnessSteps steps;
  DifferenceSteps expected;
};

constexpr double kEnglish = 1.0000000116860974e-07;
constexpr double kSi = 2.539999998986295e-09;
constexpr double kRotation = 1.0000000091613401e-13;
constexpr double kSmall = 9.999999747378752e-05;
constexpr double kSmallRotation = 0.009999999776482582;

const StepCase kStepCases[] = {
    {"fixed steps: the start values", 1, {{}, 5, true}, {kEnglish, kRotation}},
    {"SI start", 2, {{}, 5, true}, {kSi, kRotation}},
    {"first two iterations: small translation", 1, {{}, 2, false}, {kEnglish * kSmall, kRotation}},
    {"later, small correction: both small", 1, {{}, 3, false},
     {kEnglish * kSmall, kRotation * kSmallRotation}},
    // 100 δ_t = 1e-5 against |δU_t| = 1e-3; 100 δ_r = 1e-11 against |δU_r| = 1e-9.
    {"later, large correction: start values", 1,
     {{0.0, 1.0e-3, 0.0, 0.0, 1.0e-9, 0.0}, 3, false}, {kEnglish, kRotation}},
};

class PassiveSpringSteps : public testing::TestWithParam<StepCase> {};

TEST_P(PassiveSpringSteps, FollowTheirOwnTable) {
  const StepCase& c = GetParam();
  UnitSystem units;
  units.code = c.unitCode;
  const DifferenceSteps steps = passiveSpringSteps(units, c.steps);
  EXPECT_EQ(steps.translation, c.expected.translation);
  EXPECT_EQ(steps.rotation, c.expected.rotation);
}

INSTANTIATE_TEST_SUITE_P(Passive, PassiveSpringSteps, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return nameOf(info); });

// PASSPK: a linear stand-in spring gives back its matrix; a failing evaluation stops it.
TEST(PassiveSpring, TangentOfALinearSpringAndAFailure) {
  DofMatrix<6> k{};
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) k[i][j] = static_cast<double>(1 + i + 2 * j);
  }
  const SpringAt linear = [&](const DofVector<6>& u) {
    PassiveSpring spring;
    spring.force = k * u;
    return spring;
  };
  const PassiveSpringTangent tangent =
      PASSPK(linear, {0.1, 0.2, 0.3, 1e-3, 2e-3, 3e-3}, {1e-4, 1e-6});
  EXPECT_FALSE(tangent.failure.has_value());
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) EXPECT_NEAR(tangent.stiffness[i][j], k[i][j], 1e-7);
  }
  int calls = 0;
  const SpringAt failing = [&](const DofVector<6>&) {
    PassiveSpring spring;
    if (++calls == 2) spring.status = CompletionCode::PileBelowProfile;
    return spring;
  };
  const PassiveSpringTangent failed = PASSPK(failing, {}, {1e-4, 1e-6});
  ASSERT_TRUE(failed.failure.has_value());
  EXPECT_EQ(failed.failure->status, CompletionCode::PileBelowProfile);
  EXPECT_EQ(calls, 2);
}

// The cap face reaching below the deepest soil layer: PILGEO's fatal lines and run status 3,
// and no force. The member's head is t = 3 above the pile head at X = 0; the only layer ends
// at X = -1.
TEST(PassiveSpring, AFaceBelowTheDeepestLayerEndsTheRunWithNoForce) {
  ProblemStore store;
  store.control.analysisType = 3;
  store.control.capOption = 2;
  store.cap.thickness = 3.0;
  store.cap.lateralModel = 1;
  store.cap.springIncrements = 3;
  store.cap.analysisWidth = 100.0;
  store.soilLayers.resize(1);
  store.soilProfile.rows = {SoilProfileRow{}, SoilProfileRow{}};
  store.soilProfile.rows[0].x = -4.0;
  store.soilProfile.rows[1].x = -1.0;
  PileRow pile;
  store.pileRows = {pile};
  PileRow cap;
  cap.pilesInRow = 1.0;
  cap.headX = -3.0;
  cap.beta = std::acos(0.0);
  store.pileRows.push_back(cap);
  store.pileCount = 1;
  const CapMember member = makeCapMember(store);
  EXPECT_EQ(member.segment, 1.0);
  PilePyState soil = makePilePyState(1);
  const PassiveSpring spring = PASSPR(store, member, {}, soil, lateral(0.1, 0.0));
  EXPECT_EQ(spring.status, CompletionCode::PileBelowProfile);
  ASSERT_EQ(spring.fatalLines.size(), 3u);
  EXPECT_EQ(spring.fatalLines[0], "**** FATAL ERROR ****");
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(spring.force[i], 0.0);
  EXPECT_TRUE(spring.face.nodes.empty());
}

}  // namespace
}  // namespace pilecap
