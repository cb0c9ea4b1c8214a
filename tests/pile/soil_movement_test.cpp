#include "pile/soil_movement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pile/distributed_load.h"

namespace pilecap {
namespace {

constexpr double kTolerance = 1.0e-12;
const double kPi = std::acos(-1.0);

TEST(SoilMovement, VerticalPileTakesTheGlobalMovementAsItsOwn) {
  PileRow row;
  row.beta = kPi / 2.0;
  const LateralAxes axes = lateralAxes(row, true);
  EXPECT_NEAR(axes.yY, 1.0, kTolerance);
  EXPECT_NEAR(axes.yZ, 0.0, kTolerance);
  EXPECT_NEAR(axes.zY, 0.0, kTolerance);
  EXPECT_NEAR(axes.zZ, 1.0, kTolerance);
}

TEST(SoilMovement, MovementIsResolvedOntoTheLocalAxes) {
  // A vertical pile turned by alpha = 30 degrees about the vertical: local y has global
  // components (cos 30, sin 30) in (Y, Z), local z (-sin 30, cos 30).
  PileRow row;
  row.beta = kPi / 2.0;
  row.alpha = kPi / 6.0;
  row.headX = 2.0;
  const PileMovementProfile profile =
      SMPROF({{0.0, 1.0, 0.0}, {10.0, 3.0, 2.0}}, 0.5, row, lateralAxes(row, true));
  ASSERT_EQ(profile.count, 2);
  EXPECT_NEAR(profile.x[1], 12.0, kTolerance);  // depths from the head's X
  EXPECT_NEAR(profile.y[1], 0.5 * (3.0 * std::cos(kPi / 6) + 2.0 * std::sin(kPi / 6)), kTolerance);
  EXPECT_NEAR(profile.z[1], 0.5 * (-3.0 * std::sin(kPi / 6) + 2.0 * std::cos(kPi / 6)), kTolerance);
  // A plane pile battered by psi takes cos(psi) of the horizontal movement.
  PileRow batter;
  batter.batterAngle = kPi / 3.0;
  EXPECT_NEAR(SMPROF({{0.0, 4.0, 9.0}}, 1.0, batter, lateralAxes(batter, false)).y[0], 2.0,
              kTolerance);
}

TEST(SoilMovement, NodesOutsideTheProfileOrAboveTheGroundDoNotMove) {
  PileRow row;
  row.groundOffset = 3.0;  // ground at X = 3
  PileMovementProfile profile;
  profile.count = 3;
  profile.x = {};
  profile.x[0] = 1.0;
  profile.x[1] = 5.0;
  profile.x[2] = 5.0 + 1.0e-6;  // a step shorter than the table floor
  profile.y[0] = 1.0;
  profile.y[1] = 3.0;
  profile.y[2] = 7.0;
  struct Case {
    double x;
    double movement;
  } cases[] = {
      {2.0, 0.0},                                   // above the ground
      {3.0, 2.0},                                   // at the ground line, inside the profile
      {4.0, 2.5}, {5.0, 3.0}, {5.0 + 5.0e-7, 5.0},  // inside the short step: the mean of its ends
      {6.0, 0.0},                                   // below the profile
  };
  for (const Case& c : cases) EXPECT_NEAR(SMOVY(profile, row, c.x), c.movement, kTolerance) << c.x;
  EXPECT_EQ(SMOVZ(profile, row, 4.0), 0.0);
}

TEST(DistributedLoad, NodesInterpolateTheRowTable) {
  RowDistributedLoad table;
  table.nodeCount = 3;
  table.nodeDepth[0] = 0.0;
  table.nodeDepth[1] = 2.0;
  table.nodeDepth[2] = 4.0;
  table.loadY[0] = 1.0;
  table.loadY[1] = 3.0;
  table.loadY[2] = 3.0;
  table.loadZ[1] = -2.0;
  EXPECT_NEAR(DLODY(table, 1.0), 2.0, kTolerance);
  EXPECT_NEAR(DLODY(table, 4.0), 3.0, kTolerance);
  EXPECT_EQ(DLODY(table, 4.5), 0.0);   // past the table
  EXPECT_EQ(DLODY(table, -0.1), 0.0);  // before it
  EXPECT_NEAR(DLODZ(table, 3.0), -1.0, kTolerance);
  EXPECT_EQ(DLODY(RowDistributedLoad{}, 1.0), 0.0);  // no table
}

}  // namespace
}  // namespace pilecap
