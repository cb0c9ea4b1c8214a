/*
 * Runs the p-y walk over a short pile in one or two soil layers and checks the modulus, reaction
 * and state it leaves at single nodes. A fixture builds the profile, geometry and state once; a
 * test then sets deflections, soil movement or multipliers and runs the walk, more than once where
 * persistence matters. The linear subgrade gives results that can be worked by hand, while the
 * clay and sand layers exercise the equivalent depth passed from one layer to the next.
 */
#include "soil/py_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "soil/api_sand.h"
#include "soil/soil_profile.h"
#include "support/soil_layers.h"

namespace pilecap {
namespace {

constexpr double kTolerance = 1.0e-9;
// Fills the result arrays before a walk. Zero would not do as a marker, because the walk itself
// stores zero at nodes on or above the ground.
constexpr double kUntouched = -99.0;

using testing::apiSandLayer;
using testing::softClayLayer;
using testing::subgradeLayer;

// A pile of 5 increments of 2 (nodes at X = 0, 2, ..., 10), diameter 2, in `layers`.
struct Walk {
  std::vector<SoilLayer> layers;
  SoilProfile profile;
  PileRow row;
  PileGeometry geometry;
  PilePyState state;
  std::vector<double> y = std::vector<double>(6, 0.0);
  std::vector<double> movementY, movementZ;
  std::vector<double> es = std::vector<double>(6, kUntouched);
  std::vector<double> p = std::vector<double>(6, kUntouched);
  std::vector<double> esSm = std::vector<double>(6, kUntouched);
  PyFactors multipliers;
  ReductionFactorSet depthSet;
  bool useDepthSet = false;
  UnitSystem units;

  explicit Walk(std::vector<SoilLayer> soil, double groundOffset = 0.0) : layers(std::move(soil)) {
    // The order matters: the geometry needs both the finished profile and the row's ground offset,
    // and the state needs one entry per layer.
    profile = buildSoilProfile(layers);
    row.groundOffset = groundOffset;
    PileProperty property;
    property.length = 10.0;
    property.increments = 5;
    geometry = PILGEO(row, property, profile, {}, UnitSystem{}, UnitLabels{});
    state = makePilePyState(layers.size());
  }

  // Inputs are gathered anew on each call, so changes a test makes between runs take effect. The
  // state is not reset, so equivalent depths from an earlier run remain in force.
  PyWalkResult run() {
    const PyWalkInputs in{geometry,
                          row,
                          layers,
                          profile,
                          units,
                          PyLoading{},
                          multipliers,
                          useDepthSet ? &depthSet : nullptr,
                          y,
                          movementY,
                          movementZ,
                          {},
                          [](double) { return 2.0; },
                          CapOption::NotConsidered,
                          0.0,
                          false};
    return PYCURV(in, state, {es, p, esSm});
  }
};

TEST(PyWalk, ZeroDeflectionGivesTheInitialModulusAndNoReaction) {
  Walk walk({subgradeLayer(0, 20, 100.0)});
  ASSERT_EQ(codeValue(walk.run().status), 0);
  // Starts at node 1 because node 0 lies on the ground line. With y = 0 the quotient p / y is
  // undefined, so the modulus has to come from the initial slope, 100 x 2 = 200.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(walk.es[i], 200.0, kTolerance) << i;  // k b
    EXPECT_EQ(walk.p[i], 0.0) << i;
  }
}

TEST(PyWalk, NodeAtTheGroundLineIsSkippedWithNoModulus) {
  Walk walk({subgradeLayer(0, 20, 100.0)}, 2.0);  // ground at X = 2, node 1
  walk.y.assign(6, 0.01);
  ASSERT_EQ(codeValue(walk.run().status), 0);
  // An exact zero shows that the walk wrote this node; one it had passed over would still hold
  // -99.
  EXPECT_EQ(walk.es[0], 0.0);  // above the ground
  EXPECT_EQ(walk.es[1], 0.0);  // on it
  EXPECT_EQ(walk.p[1], 0.0);
  EXPECT_NEAR(walk.es[2], 200.0, kTolerance);
  EXPECT_NEAR(walk.state.groundDepth, 2.0, kTolerance);
}

TEST(PyWalk, DeflectionPushesTheSoilBack) {
  Walk walk({subgradeLayer(0, 20, 100.0)});
  walk.y.assign(6, 0.01);
  ASSERT_EQ(codeValue(walk.run().status), 0);
  EXPECT_NEAR(walk.p[3], -2.0, kTolerance);  // k b y against the deflection
  walk.y.assign(6, -0.01);
  ASSERT_EQ(codeValue(walk.run().status), 0);
  EXPECT_NEAR(walk.p[3], 2.0, kTolerance);
}

TEST(PyWalk, SoilMovingWithThePileResistsNothing) {
  Walk walk({subgradeLayer(0, 20, 100.0)});
  // Movement 0.03 split 0.018 / 0.024 over the two directions.
  walk.movementY.assign(6, 0.018);
  // The two components combine as a vector: sqrt(0.018² + 0.024²) = 0.03.
  walk.movementZ.assign(6, 0.024);
  walk.y.assign(6, 0.03);
  walk.y[4] = 0.05;  // deflects 0.02 more than the soil moves
  ASSERT_EQ(codeValue(walk.run().status), 0);
  EXPECT_NEAR(walk.es[3], 200.0, kTolerance);
  EXPECT_NEAR(walk.p[3], 0.0, kTolerance);
  // The movement term is Es times the soil movement, 200 x 0.03 = 6. At node 4 the reaction is
  // then 6 - 200 x 0.05 = -4, and at node 3 the two parts cancel.
  EXPECT_NEAR(walk.esSm[3], 200.0 * 0.03, kTolerance);
  EXPECT_NEAR(walk.p[4], -4.0, kTolerance);  // k b × 0.02
  EXPECT_NEAR(walk.es[4], 200.0, kTolerance);
}

TEST(PyWalk, MultipliersScaleModulusAndReaction) {
  Walk walk({subgradeLayer(0, 20, 100.0)});
  walk.multipliers.pm = 0.5;
  walk.multipliers.ym = 2.0;
  walk.useDepthSet = true;
  // Equal factors at both ends make the interpolated values the same at every depth, so any node
  // below the ground would serve.
  walk.depthSet.points = {{0.0, 0.8, 0.5}, {20.0, 0.8, 0.5}};
  walk.y.assign(6, 0.01);
  ASSERT_EQ(codeValue(walk.run().status), 0);
  // Es = Pm k b y / (y Ym) × pf / yf = 0.5 × 200 / 2 × 0.8 / 0.5; p = Pm k b y × pf.
  EXPECT_NEAR(walk.es[2], 80.0, kTolerance);
  // Ym x yf = 2 x 0.5 = 1 here, so the reaction also equals -Es y = -80 x 0.01.
  EXPECT_NEAR(walk.p[2], -0.8, kTolerance);
}

TEST(PyWalk, LayerHoldingOnlyTheTipIsNotEvaluated) {
  Walk walk({subgradeLayer(0, 10, 100.0), subgradeLayer(10, 20, 300.0)});
  // Confirms the setup: the second layer starts at X = 10, which is node 5, the tip, so it has no
  // other node.
  ASSERT_EQ(walk.geometry.layers[1].first, 5);
  ASSERT_EQ(codeValue(walk.run().status), 0);
  EXPECT_NEAR(walk.es[4], 200.0, kTolerance);
  EXPECT_EQ(walk.es[5], kUntouched);
}

TEST(PyWalk, SameSoilTypeBelowTakesTheActualDepth) {
  Walk walk({softClayLayer(0, 5), softClayLayer(5, 20)});
  walk.y.assign(6, 0.01);
  ASSERT_EQ(codeValue(walk.run().status), 0);
  // The depth is that of the layer's top, 5 below the ground, not that of its first node at X = 6.
  EXPECT_NEAR(walk.state.layers[1].eqDepth, 5.0, kTolerance);
}

TEST(PyWalk, SandUnderClayTakesTheDepthOfTheClaysResistance) {
  Walk walk({softClayLayer(0, 5), apiSandLayer(5, 20)});
  walk.y.assign(6, 0.01);
  ASSERT_EQ(codeValue(walk.run().status), 0);
  // The resistance summed over the clay is what the sand must match. Were it zero, the comparison
  // below would say little about the transfer.
  const double target = walk.state.layers[0].puSum;
  EXPECT_GT(target, 0.0);
  ApiSandSoil sand;
  // The criterion takes radians. Angle and unit weight must agree with the sand layer of the
  // fixture, or the two depths would differ.
  sand.frictionAngle = 30.0 * kCriteriaPi / 180.0;
  sand.unitWeight = 0.05;
  // The layer's first node is node 3 at X = 6, depth 6.
  EXPECT_NEAR(walk.state.layers[1].eqDepth, apiSandEquivalentDepth(sand, 2.0, 6.0, {}, target),
              1.0e-6);
}

TEST(PyWalk, EquivalentDepthStaysUntilReset) {
  Walk walk({softClayLayer(0, 5), apiSandLayer(5, 20)});
  walk.run();
  const double first = walk.state.layers[1].eqDepth;
  // A planted value makes reuse visible: a walk that recomputed the depth would overwrite it.
  walk.state.layers[1].eqDepth = 1.0;
  walk.run();
  EXPECT_EQ(walk.state.layers[1].eqDepth, 1.0);
  // Discards the planted depth, so the next walk has to derive it again and arrives at the first
  // result.
  resetEquivalentDepths(walk.state);
  walk.run();
  EXPECT_NEAR(walk.state.layers[1].eqDepth, first, kTolerance);
}

TEST(PyWalk, LowerLayerTopAboveTheGroundCountsFromTheGround) {
  // Ground at X = 5; the sand's first node (X = 4) is above it. Its first node below the
  // ground sees the same sand as a pile in sand alone.
  Walk layered({softClayLayer(0, 3), apiSandLayer(3, 20)}, 5.0);
  // The clay of the other pile ends at X = 3, wholly above the ground, so it must add nothing to
  // the sand's equivalent depth. Both piles then start at node 3, X = 6, at depth 1.
  Walk alone({apiSandLayer(0, 20)}, 5.0);
  layered.y.assign(6, 0.01);
  alone.y.assign(6, 0.01);
  ASSERT_EQ(codeValue(layered.run().status), 0);
  ASSERT_EQ(codeValue(alone.run().status), 0);
  for (int i = 3; i <= 5; ++i) EXPECT_NEAR(layered.es[i], alone.es[i], 1.0e-9 * alone.es[i]) << i;
}

TEST(PyWalk, FailedLookupReturnsItsStatusAndWarning) {
  Walk walk({softClayLayer(0, 5), softClayLayer(5, 20)});
  // The unit weight curve ends with the first layer: the second layer's lookups fail.
  walk.profile.unitWeight.points.resize(2);
  walk.es.assign(6, kUntouched);
  const PyWalkResult result = walk.run();
  EXPECT_EQ(result.status, CompletionCode::UnitWeightBeyondProfile);
  ASSERT_FALSE(result.warnings.empty());
  // Node 3 at X = 6 is the first node of the second layer; nodes 0 to 2 belong to the first, whose
  // lookups still succeed.
  EXPECT_EQ(walk.es[3], kUntouched);  // the failed layer writes nothing
}

}  // namespace
}  // namespace pilecap
