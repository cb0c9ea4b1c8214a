#include "pile/lateral_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "pile/lateral_fixture.h"
#include "pile/lateral_solver.h"

namespace pilecap {
namespace {

using testing::LateralFixture;
using testing::subgradeLayer;

constexpr double kEi = 250000.0;  // also the second moment: E = 1
constexpr double kH = 0.8;
constexpr int kN = 100;
constexpr int kHead = kHeadSlot;
const double kPi = std::acos(-1.0);

LateralFixture linearPile(bool space) {
  return LateralFixture({subgradeLayer(0.0, 200.0, 50.0)}, 80.0, kN, 2.0, kEi, -1.0e-5, space);
}

struct FinalPass {
  LateralFixture pile = linearPile(false);
  std::unique_ptr<PileResults> results = std::make_unique<PileResults>();

  FinalPass() { pile.row().connectionZZ = 2; }
  LateralOutcome run(double y0, double slope, int counter) {
    pile.controls.envelopeCounter = counter;
    LateralHeadInput input = pile.head(y0, slope);
    input.mode = RunMode::FinalPass;
    input.axialForce = 30.0;
    input.localDisplacement = {0.002, y0, 0.0, 0.0, 0.0, slope};
    return pile.plane(input, results.get());
  }
  const AlongPileRecord& record() const { return results->along.current; }
};

TEST(LateralFinalPass, RecordSlotsHoldTheNodesFromTheFourth) {
  FinalPass pass;
  const LateralOutcome outcome = pass.run(0.01, 0.001, 1);
  ASSERT_EQ(outcome.solverStatus, SolverStatus{});
  const SlotArray& y = pass.record().quantity[along::kDeflectionY];
  EXPECT_EQ(y[kHead], 0.01);
  // Fixed head: the fictitious node above the head satisfies (y1 - y(-1)) / 2h = S.
  EXPECT_NEAR((y[kHead + 1] - y[kHead - 1]) / (2.0 * kH), 0.001, 1.0e-12);
  EXPECT_NE(y[kHead + kN], 0.0);  // the tip
  EXPECT_EQ(pass.results->along.increments, kN);
  for (int k = 0; k < kResultSlots; ++k) {
    EXPECT_EQ(pass.record().quantity[along::kDeflectionZ][k], 0.0) << k;  // no second plane
    EXPECT_EQ(pass.record().quantity[along::kMomentZ][k], 0.0) << k;
  }
  EXPECT_EQ(pass.record().quantity[along::kAxialForce][kHead + 50], 30.0);
  EXPECT_EQ(pass.record().quantity[along::kStiffnessY][kHead + 50], kEi);
  EXPECT_EQ(pass.record().quantity[along::kAxialForce][kHead + kN + 1], 0.0);  // past the tip
}

TEST(LateralFinalPass, StoredMomentsHaveTheReversedSign) {
  FinalPass pass;
  const LateralOutcome outcome = pass.run(0.01, 0.0, 1);
  ASSERT_GT(outcome.momentY, 0.0);  // -EI y'' at a fixed head pushed along +y
  EXPECT_EQ(pass.record().quantity[along::kMomentY][kHead], -outcome.momentY);
  EXPECT_EQ(pass.results->head.current.localForce[5], outcome.momentY);  // the head keeps it
  // Spring force Es y with Es = 50 x 2.
  EXPECT_NEAR(pass.record().quantity[along::kReactionY][kHead + 10],
              100.0 * pass.record().quantity[along::kDeflectionY][kHead + 10], 1.0e-12);
}

TEST(LateralFinalPass, StressAndCapacityRatios) {
  FinalPass pass;
  const LateralOutcome caseOutcome = pass.run(0.01, 0.0, 1);
  const double m = caseOutcome.momentY;
  // sigma = |N| / A + |M| D / (2 I) with A = 3, D = 2, I = 250000.
  const double stress = 30.0 / 3.0 + std::fabs(m) * 2.0 / (2.0 * kEi);
  EXPECT_NEAR(pass.record().quantity[along::kStress][kHead], stress, 1.0e-12);
  EXPECT_NEAR(pass.results->head.current.stress, stress, 1.0e-12);
  EXPECT_EQ(pass.record().quantity[along::kMomentRatio][kHead], 0.0);  // a load case
  EXPECT_EQ(pass.record().quantity[along::kShearRatio][kHead], 0.0);

  pass.pile.controls.combination = true;
  pass.pile.controls.bendingFactor = 0.5;
  pass.pile.controls.shearFactor = 2.0;
  pass.run(0.01, 0.0, 1);
  // Capacities Mn = 40 and Vn = 8.
  EXPECT_NEAR(pass.record().quantity[along::kMomentRatio][kHead], std::fabs(m) / 40.0 / 0.5,
              1.0e-12);
  const double shear = pass.record().quantity[along::kShearY][kHead + 5];
  EXPECT_NEAR(pass.record().quantity[along::kShearRatio][kHead + 5], std::fabs(shear) / 8.0 / 2.0,
              1.0e-12);

  SectionStiffness& section = pass.pile.store.sectionStiffness[0][0];
  section.top.momentCapacity = section.bottom.momentCapacity = 9.0e-15;  // at the floor: none
  pass.run(0.01, 0.0, 1);
  EXPECT_EQ(pass.record().quantity[along::kMomentRatio][kHead + 1], 0.0);
}

TEST(LateralFinalPass, HeadValuesTurnToGlobalAxes) {
  FinalPass pass;
  const double psi = kPi / 6.0;  // a plane pile battered 30 degrees
  const double c = std::cos(psi), s = std::sin(psi);
  pass.pile.controls.envelopeCounter = 1;
  LateralHeadInput input = pass.pile.head(0.01, 0.0);
  input.mode = RunMode::FinalPass;
  input.axialForce = 30.0;
  input.localDisplacement = {0.002, 0.01, 0.0, 0.0, 0.0, 0.0};
  input.localToGlobal = {{{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, 1.0}}};
  const LateralOutcome outcome = pass.pile.plane(input, pass.results.get());
  const HeadValues& head = pass.results->head.current;
  // F_X = c N - s V, F_Y = s N + c V, M unchanged (the plane force loop's transformation).
  EXPECT_NEAR(head.globalForce[0], c * 30.0 - s * outcome.shearY, 1.0e-9);
  EXPECT_NEAR(head.globalForce[1], s * 30.0 + c * outcome.shearY, 1.0e-9);
  EXPECT_NEAR(head.globalForce[5], outcome.momentY, 1.0e-12);
  EXPECT_NEAR(head.globalDisplacement[0], c * 0.002 - s * 0.01, 1.0e-15);
  // Along the pile the same rotation turns the node deflections.
  const double yNode = pass.record().quantity[along::kDeflectionY][kHead + 7];
  EXPECT_NEAR(pass.record().quantity[along::kGlobalY][kHead + 7], c * yNode, 1.0e-15);
  EXPECT_NEAR(pass.record().quantity[along::kGlobalX][kHead + 7], -s * yNode, 1.0e-15);
}

TEST(LateralFinalPass, EnvelopesSeedThenKeepTheExtremes) {
  FinalPass pass;
  pass.run(0.01, 0.0, 1);
  pass.run(0.004, 0.0, 2);
  const AlongPileResult& along = pass.results->along;
  EXPECT_EQ(along.current.quantity[along::kDeflectionY][kHead], 0.004);
  EXPECT_EQ(along.maximum.quantity[along::kDeflectionY][kHead], 0.01);
  EXPECT_EQ(along.minimum.quantity[along::kDeflectionY][kHead], 0.004);
  const PileHeadResult& head = pass.results->head;
  EXPECT_EQ(head.maximum.localDisplacement[1], 0.01);
  EXPECT_EQ(head.minimum.localDisplacement[1], 0.004);
  EXPECT_GT(head.maximum.stress, head.minimum.stress);
  pass.run(0.002, 0.0, 1);  // a new envelope starts from the current record
  EXPECT_EQ(pass.results->along.maximum.quantity[along::kDeflectionY][kHead], 0.002);
}

TEST(LateralFinalPass, SoilMovementTurnsTheReactionsAlongIt) {
  // Soil moving along local y by 0.01; the head held at 0.03 pushes the soil back.
  FinalPass pass;
  pass.pile.store.control.soilMovement = 1;
  pass.pile.store.soilMovement = {{0.0, 0.01, 0.0}, {150.0, 0.01, 0.0}};
  pass.run(0.03, 0.0, 1);
  const AlongPileRecord& r = pass.record();
  // At the head the deflection exceeds the movement by 0.02: p = -100 x 0.02 from the
  // evaluation, stored as -p s / |s| = +2 and p itself as the resultant.
  EXPECT_NEAR(r.quantity[along::kReactionY][kHead], 2.0, 1.0e-9);
  EXPECT_NEAR(r.quantity[along::kReaction][kHead], -2.0, 1.0e-9);
}

TEST(LateralStiffnessPass, PileTopAndAlongPileStiffnesses) {
  struct Case {
    const char* name;
    double ux;
    double twist;
    int connection;
    double axial;
    double torsional;
  } cases[] = {
      {"displaced", 0.002, 0.001, 2, 30.0 / 0.002, 5.0 / 0.001},
      // No axial movement: the load-settlement slope at zero times the axial-load factor.
      {"no axial movement", 0.0, 0.0, 2, 7.0 * 1.5, 11.0},
      {"pinned", 0.002, 0.001, 1, 30.0 / 0.002, 0.0},
  };
  for (const Case& c : cases) {
    LateralFixture pile = linearPile(true);
    pile.row().axialLoadFactor = 1.5;
    pile.row().connectionZZ = c.connection;
    pile.row().connectionYY = 2;
    auto results = std::make_unique<PileResults>();
    LateralHeadInput input = pile.head(0.01, 0.0, 0.005, 0.0);
    input.mode = RunMode::StiffnessPass;
    input.axialForce = 30.0;
    input.torque = 5.0;
    input.localDisplacement = {c.ux, 0.01, 0.005, c.twist, 0.0, 0.0};
    input.axialSlopeAtZero = 7.0;
    input.torsionSlopeAtZero = 11.0;
    pile.space(input, results.get());
    const PileEquivalentStiffness& k = results->stiffness;
    EXPECT_NEAR(k.axial, c.axial, 1.0e-9) << c.name;
    EXPECT_NEAR(k.torsional, c.torsional, 1.0e-9) << c.name;
    EXPECT_EQ(k.axialForce, 30.0) << c.name;
    EXPECT_EQ(k.increment, kH) << c.name;
    EXPECT_EQ(k.increments, kN) << c.name;
    EXPECT_NEAR(k.depth[10], 8.0, 1.0e-12) << c.name;
    EXPECT_NEAR(k.ratioY[10], 100.0, 1.0e-9) << c.name;  // p / y = Es = k b
    EXPECT_NEAR(k.ratioZ[10], 100.0, 1.0e-9) << c.name;
  }
}

// A section whose bending stiffness follows a moment-curvature set: EI 250000 up to a
// curvature of 1e-5, then softening.
MomentCurvatureSet softeningSet() {
  MomentCurvatureCurve curve;
  curve.curve.add(1.0e-5, 2.5);
  curve.curve.add(1.0e-4, 20.0);
  curve.curve.add(1.0e-3, 100.0);
  return MomentCurvatureSet{{curve}};
}

TEST(LateralNonlinearBending, BothOrderingsReachTheSameSecantStiffness) {
  LateralOutcome outcomes[2];
  std::unique_ptr<PileResults> results[2];
  double elasticMoment = 0.0;
  for (int option = 0; option < 2; ++option) {
    FinalPass pass;
    elasticMoment = pass.run(0.01, 0.0, 1).momentY;
    pass.pile.store.momentCurvatureSets = {softeningSet()};
    pass.pile.store.sectionStiffness[0][0].momentCurvatureSetZ = 1;
    pass.pile.current.previousStiffness = option;
    pass.pile.controls = lateralCaseControls(pass.pile.current);
    outcomes[option] = pass.run(0.01, 0.0, 1);
    ASSERT_EQ(outcomes[option].solverStatus, SolverStatus{}) << option;
    results[option] = std::move(pass.results);
  }
  EXPECT_LT(outcomes[0].momentY, 0.9 * elasticMoment);  // the head has softened
  EXPECT_NEAR(outcomes[1].momentY / outcomes[0].momentY, 1.0, 1.0e-6);
  // Updated after the last solution, the stored EI is the secant at the stored curvature.
  const SlotArray& y = results[0]->along.current.quantity[along::kDeflectionY];
  const double phi = std::fabs(y[kHead + 1] - 2.0 * y[kHead] + y[kHead - 1]) / (kH * kH);
  EXPECT_NEAR(results[0]->along.current.quantity[along::kStiffnessY][kHead],
              secantStiffness(softeningSet(), 30.0, phi), 1.0e-6);
  // Far down the pile there is no curvature: the first point's secant, 2.5 / 1e-5.
  EXPECT_NEAR(results[1]->along.current.quantity[along::kStiffnessY][kHead + kN - 1], kEi, 1.0);
}

}  // namespace
}  // namespace pilecap
