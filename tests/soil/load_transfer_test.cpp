/*
 * Builds the load-settlement curve of one clay pile and checks both the curve and the load
 * transfer solved from it. A helper runs the pull-out and bearing passes, joins them into one
 * curve through the origin, and adds the t-z set and the two tip curves. The transfer tests then
 * give AXLTRN a head displacement together with the tip curve of the same sign, and compare the
 * solved head and tip values with the curve. They cover a hit on a curve point, interpolation, a
 * displacement past the end and an iteration that cannot converge.
 */
#include "soil/load_transfer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil/axial_fixture.h"
#include "soil/load_settlement.h"

namespace pilecap {
namespace {

using testing::AxialPileFixture;
using testing::soilLayer;

// A driven pile 600 in long, D 24 in, in a soft clay with entered e50.
AxialPileFixture clayPile() {
  // 600 in over 30 elements puts nodes 20 in apart, so the tip sits 30 slots after the head. The
  // layer reaches 960 in, well below the tip.
  AxialPileFixture f(kDrivenPile, 600.0, 30, 24.0, 452.0, 4.0e6);
  f.layers.push_back(soilLayer(1, 0.0, 960.0, {0.03, 5.0, 0.0, 0.01, 0.0, 0.0}));
  return f;
}

// What AXLTRN needs besides the pile. Pass bearing with a positive head displacement and pullOut
// with a negative one.
struct Generated {
  std::vector<LoadTransferPoint> curve;
  TzCurveSet tz;
  QwCurve bearing;
  QwCurve pullOut;
};

Generated generate(const AxialPile& pile) {
  ReportStream sink;  // closed: the listings go nowhere
  const UnitLabels labels = UNITLABELS(1, 0);
  const GenerationFiles files{sink, sink, labels};
  const GenerationPass pull = LSCURV(pile, 1, kPullOutPass, files);
  const GenerationPass bear = LSCURV(pile, 1, kBearingPass, files);
  // EXPECT rather than ASSERT: a fatal assertion cannot be used in a function that returns a
  // value, so a failed pass is reported and the helper still goes on.
  EXPECT_EQ(codeValue(pull.outcome.status), 0);
  EXPECT_EQ(codeValue(bear.outcome.status), 0);
  return {generatedCurve(pull, bear), TZCURV(pile).set,
          QWCURV(pile, false, AxialCurveUse::LoadTransfer).curve,
          QWCURV(pile, true, AxialCurveUse::LoadTransfer).curve};
}

TEST(GeneratedCurve, NineteenPointsThroughTheOrigin) {
  AxialPileFixture f = clayPile();
  const Generated g = generate(f.pile());
  ASSERT_EQ(g.curve.size(), 19u);
  // Nine pull-out points fill indices 0 to 8 and nine bearing points 10 to 18, which leaves index
  // 9 for the origin.
  EXPECT_EQ(g.curve[9], LoadTransferPoint{});
  for (std::size_t k = 1; k < 19; ++k) {
    EXPECT_LT(g.curve[k - 1].headMovement, g.curve[k].headMovement) << k;
  }
  // Point 1 is the largest pull-out tip movement, negated; point 19 the largest bearing one.
  EXPECT_EQ(g.curve[0].tipMovement, -2.0);
  EXPECT_EQ(g.curve[18].tipMovement, 2.0);
  EXPECT_EQ(g.curve[10].tipMovement, 1.0e-4);
  // Pull-out carries almost nothing at the tip: sign-antisymmetric, not in value.
  EXPECT_LT(g.curve[0].headForce, 0.0);
  EXPECT_GT(std::fabs(g.curve[18].headForce), std::fabs(g.curve[0].headForce));
  // The pull-out tip force is only 9 x 5 x 1e-4 = 0.0045, whatever the 452 passed to the fixture.
  EXPECT_NEAR(g.curve[0].tipForce, -9.0 * 5.0 * 1.0e-4, 1e-12);
}

TEST(GeneratedCurve, NinthTipMovementRule) {
  const UnitSystem english{1, 0};
  const UnitSystem si{2, 0};
  // The ninth movement is the larger of D/20 and 2 in: 48/20 = 2.4 wins, 30/20 = 1.5 gives way to
  // 2.0. In metres 1.2/20 = 0.06 wins, and 0.6/20 = 0.03 gives way to 0.0508.
  EXPECT_DOUBLE_EQ(tipMovements(english, 48.0)[8], 2.4);
  EXPECT_DOUBLE_EQ(tipMovements(english, 30.0)[8], 2.0);
  EXPECT_DOUBLE_EQ(tipMovements(si, 1.2)[8], 0.06);
  EXPECT_DOUBLE_EQ(tipMovements(si, 0.6)[8], 0.0508);
  EXPECT_DOUBLE_EQ(tipMovements(si, 0.6)[0], 1.0e-4 * 0.0254);
}

TEST(LoadTransfer, AtACurvePointReturnsItsTipMovementAtOnce) {
  AxialPileFixture f = clayPile();
  const AxialPile pile = f.pile();
  const Generated g = generate(pile);
  // Index 13 is the fourth bearing point. Its tip movement reproduces u on the first evaluation,
  // so no iteration follows.
  const double u = g.curve[13].headMovement;
  const LoadTransferResult r = AXLTRN(pile, g.curve, u, g.tz, g.bearing);
  EXPECT_EQ(solverStatusWord(r.solverStatus), 0);
  EXPECT_EQ(r.evaluations, 1);
  EXPECT_EQ(r.tipMovement, g.curve[13].tipMovement);
  EXPECT_DOUBLE_EQ(r.movement[kHeadSlot], u);
  EXPECT_DOUBLE_EQ(r.force[kHeadSlot], g.curve[13].headForce);
  EXPECT_DOUBLE_EQ(r.movement[kHeadSlot + 30], g.curve[13].tipMovement);  // the tip node
  EXPECT_EQ(r.movement[kHeadSlot + 31], 0.0);                             // not written
}

TEST(LoadTransfer, BetweenPointsConvergesToTheHeadDisplacement) {
  AxialPileFixture f = clayPile();
  const AxialPile pile = f.pile();
  const Generated g = generate(pile);
  for (const double u : {0.3 * g.curve[15].headMovement + 0.7 * g.curve[16].headMovement,
                         0.5 * (g.curve[11].headMovement + g.curve[12].headMovement)}) {
    const LoadTransferResult r = AXLTRN(pile, g.curve, u, g.tz, g.bearing);
    EXPECT_EQ(solverStatusWord(r.solverStatus), 0);
    EXPECT_FALSE(r.beyondCurve);
    // Dividing by u makes the 1e-3 tolerance relative, so it is equally strict for both
    // displacements.
    EXPECT_NEAR(r.movement[kHeadSlot] / u, 1.0, 1.0e-3) << u;
    EXPECT_GT(r.force[kHeadSlot], 0.0);
  }
}

TEST(LoadTransfer, PullOutNegatesTheNodeValues) {
  AxialPileFixture f = clayPile();
  const AxialPile pile = f.pile();
  const Generated g = generate(pile);
  // Indices 4 and 5 lie on the pull-out side, so u is negative and the pull-out tip curve goes in.
  const double u = 0.5 * (g.curve[4].headMovement + g.curve[5].headMovement);
  const LoadTransferResult r = AXLTRN(pile, g.curve, u, g.tz, g.pullOut);
  EXPECT_EQ(solverStatusWord(r.solverStatus), 0);
  EXPECT_LT(r.tipMovement, 0.0);
  EXPECT_NEAR(r.movement[kHeadSlot] / u, 1.0, 1.0e-3);
  EXPECT_LT(r.force[kHeadSlot], 0.0);
}

TEST(LoadTransfer, BeyondTheCurveEvaluatesOnceAtItsEnd) {
  AxialPileFixture f = clayPile();
  const AxialPile pile = f.pile();
  const Generated g = generate(pile);
  const LoadTransferResult r =
      AXLTRN(pile, g.curve, 2.0 * g.curve[18].headMovement, g.tz, g.bearing);
  // The solver status stays 0 here, so beyondCurve is what tells a caller that the requested
  // displacement was not reached.
  EXPECT_TRUE(r.beyondCurve);
  EXPECT_EQ(r.evaluations, 1);
  EXPECT_EQ(solverStatusWord(r.solverStatus), 0);
  EXPECT_DOUBLE_EQ(r.movement[kHeadSlot], g.curve[18].headMovement);
}

TEST(LoadTransfer, StuckBracketReturnsTheNotConvergedFlag) {
  AxialPileFixture f = clayPile();
  const AxialPile pile = f.pile();
  const Generated g = generate(pile);
  // Both brackets claim the same tip movement: the iteration cannot leave it.
  std::vector<LoadTransferPoint> curve = g.curve;
  // Interpolating between two equal tip movements gives that same value each time, while u lies
  // halfway between two different head movements. The error never shrinks, and the evaluation
  // limit ends the loop.
  curve[12].tipMovement = curve[11].tipMovement;
  const double u = 0.5 * (curve[11].headMovement + curve[12].headMovement);
  const LoadTransferResult r = AXLTRN(pile, curve, u, g.tz, g.bearing);
  EXPECT_EQ(r.solverStatus, SolverStatus::transferNotConverged);
  EXPECT_EQ(r.evaluations, kLoadTransferEvaluations);
  // The node arrays hold the last evaluation.
  EXPECT_DOUBLE_EQ(r.movement[kHeadSlot], g.curve[11].headMovement);
}

}  // namespace
}  // namespace pilecap
