#include "cap/group_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Two rows with the given factors as input (options 2 and 4).
struct Fixture {
  ProblemStore store;
  GroupState state;

  explicit Fixture(int option) {
    store.control.analysisType = 3;
    store.control.groupReduction = option;
    store.pileCount = 2;
    for (const double p : {0.6, 0.9}) {
      PileRow row;
      row.property = 1;
      row.pMultiplierY = p;
      row.yMultiplierY = 1.0;
      row.pMultiplierZ = p / 2.0;
      row.yMultiplierZ = 2.0;
      store.pileRows.push_back(row);
    }
    state.piles.resize(2);
  }
};

TEST(GroupFactors, CapMovingAlongYUsesTheYFactors) {
  Fixture f(2);
  REDUPD(f.store, f.state, {{0.0, 0.3, 0.0, 0.0, 0.0, 0.0}, {}, false});
  EXPECT_DOUBLE_EQ(f.state.piles[0].multipliers.combined.pm, 0.6);
  EXPECT_DOUBLE_EQ(f.state.piles[0].multipliers.combined.ym, 1.0);
  EXPECT_DOUBLE_EQ(f.state.piles[1].multipliers.combined.pm, 0.9);
}

TEST(GroupFactors, At45DegreesTheFactorsCombineByTheirSquares) {
  Fixture f(2);
  REDUPD(f.store, f.state, {{0.0, -0.2, 0.2, 0.0, 0.0, 0.0}, {}, false});
  EXPECT_NEAR(f.state.piles[0].multipliers.combined.pm, std::sqrt((0.36 + 0.09) / 2.0), 1e-12);
  EXPECT_NEAR(f.state.piles[0].multipliers.combined.ym, std::sqrt((1.0 + 4.0) / 2.0), 1e-12);
}

struct DirectionCase {
  const char* name;
  int option;
  DofVector<6> displacement;
  OriginLoad load;
  bool lateTorque;
  double movementY, movementZ;
  double a, b;
};

class CombiningDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(CombiningDirection, FollowsTheCapThenTheLoadThenY) {
  const DirectionCase& c = GetParam();
  ControlOptions control;
  control.groupReduction = c.option;
  control.reductionMovementY = c.movementY;
  control.reductionMovementZ = c.movementZ;
  const auto [a, b] = combiningDirection(control, {c.displacement, c.load, c.lateTorque});
  EXPECT_NEAR(a, c.a, 1e-12);
  EXPECT_NEAR(b, c.b, 1e-12);
}

const double kHalf = std::sqrt(0.5);
const DirectionCase kDirectionCases[] = {
    {"CapDisplacement", 1, {0, 3, -4, 0, 0, 0}, {}, false, 0, 0, 0.6, 0.8},
    {"LoadWhenTheCapHasNotMoved", 2, {}, {0, 0, 5, 0, 0, 0}, false, 0, 0, 0.0, 1.0},
    {"AlongYWhenNothingSaysOtherwise", 1, {}, {}, false, 0, 0, 1.0, 0.0},
    {"LatePureTorque", 1, {0, 3, 0, 0, 0, 0}, {}, true, 0, 0, kHalf, kHalf},
    {"PredefinedMovement", 3, {0, 3, 0, 0, 0, 0}, {}, false, -1, 1, kHalf, kHalf},
    {"PredefinedMovementKeptUnderTorque", 4, {}, {}, true, 2, 0, 1.0, 0.0},
    {"NoPredefinedMovementWeighsBoth", 4, {}, {}, false, 0, 0, kHalf, kHalf},
};

INSTANTIATE_TEST_SUITE_P(Cases, CombiningDirection, ::testing::ValuesIn(kDirectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupFactors, TheStiffnessTermAppliesFromIteration11) {
  EXPECT_FALSE(addsReductionStiffness(10, false));
  EXPECT_TRUE(addsReductionStiffness(11, true));
  EXPECT_TRUE(addsReductionStiffness(20, true));
  EXPECT_FALSE(addsReductionStiffness(21, true));
  EXPECT_TRUE(addsReductionStiffness(21, false));
}

TEST(GroupFactors, StiffnessTermIsTheDerivativeOfTheForceWithRecombinedFactors) {
  // A force that depends on the displacement through the combined p-multiplier of row 1 only:
  // F_Y = 100 pm(U) U_Y. With user factors 0.6 along Y and 0.3 along Z, pm = 0.6 for a
  // movement along +Y, so dF_Y/dU_Y = 60 and dF_Y/dU_Z = 100 U_Y dpm/dU_Z = 0 there.
  Fixture f(2);
  const ReductionState at{{0.0, 0.5, 0.0, 0.0, 0.0, 0.0}, {}, false};
  const auto force = [&](const DofVector<6>& u) {
    return DofVector<6>{0.0, 100.0 * f.state.piles[0].multipliers.combined.pm * u[1], 0, 0, 0, 0};
  };
  StiffnessSteps steps;
  const DofMatrix<6> k = REDSTF(f.store, f.state, at, steps, force);
  // Exact but for the rounding of a central difference over a small step.
  EXPECT_NEAR(k[1][1], 60.0, 1e-4);
  EXPECT_NEAR(k[1][2], 0.0, 1e-3);
  EXPECT_DOUBLE_EQ(f.state.piles[0].multipliers.combined.pm, 0.6);  // left as at U
}

class ReductionReport : public testing::RunDirectory {};

TEST_F(ReductionReport, TableOfTheCombinedFactors) {
  RunContext context = openedContext();
  ProblemStore store;
  store.control.groupReduction = 2;
  GroupState state;
  state.piles.resize(2);
  state.piles[0].multipliers.combined.pm = 0.75;
  state.piles[1].multipliers.combined.pm = 0.5;
  writeReductionFactors(context, store, state);
  const std::string expected =
      "\n"
      "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED Y AND Z DIRECTIONS \n"
      "       ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS \n"
      "            GROUP NO     P-FACTOR     Y-FACTOR         \n"
      "                   1      0.75000      1.00000 \n"
      "                   2      0.50000      1.00000 \n";
  EXPECT_EQ(closedText(context, StreamId::Results), expected);
}

}  // namespace
}  // namespace pilecap
