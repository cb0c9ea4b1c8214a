/*
 * Checks how p- and y-multipliers given or computed for the Y and Z axes become one combined pair
 * per pile row, and how that pair enters the stiffness and the printed tables. The space tests
 * fill a store and a group state, let REDUPD or REDSTF work on them for a given cap movement, then
 * read the combined factors from the state. The plane tests go through planeMultipliers instead,
 * where movement along Y alone counts. Rows and pile slots are matched by index throughout.
 */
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
      // Z factors differ from the Y ones (0.3 against 0.6 for row 0, y-multiplier 2 against 1), so
      // a result shows which direction was weighted.
      row.pMultiplierZ = p / 2.0;
      row.yMultiplierZ = 2.0;
      store.pileRows.push_back(row);
    }
    // One slot per row must exist beforehand, as the tests read the results by row index.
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
  // Opposite signs with equal sizes: the squares drop the sign, each direction weighs 1/2, and row
  // 0 gets pm = sqrt(0.225), about 0.474, and ym = sqrt(2.5), about 1.581.
  REDUPD(f.store, f.state, {{0.0, -0.2, 0.2, 0.0, 0.0, 0.0}, {}, false});
  EXPECT_NEAR(f.state.piles[0].multipliers.combined.pm, std::sqrt((0.36 + 0.09) / 2.0), 1e-12);
  EXPECT_NEAR(f.state.piles[0].multipliers.combined.ym, std::sqrt((1.0 + 4.0) / 2.0), 1e-12);
}

// One input state with the expected weights a along Y and b along Z. The weights are the sizes of
// a unit vector's components, so a^2 + b^2 = 1 and neither is negative.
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
// A movement (3, -4) has length 5 and gives 0.6 and 0.8. Late torque overrides the cap movement
// under option 1, yet a predefined movement stands against it under option 4. With nothing to go
// by, option 1 falls back to Y alone, while option 4 weighs both directions equally.
const DirectionCase kDirectionCases[] = {
    {"CapDisplacement", 1, {0, 3, -4, 0, 0, 0}, {}, false, 0, 0, 0.6, 0.8},
    {"LoadWhenTheCapHasNotMoved", 2, {}, {0, 0, 5, 0, 0, 0}, false, 0, 0, 0.0, 1.0},
    {"AlongYWhenNothingSaysOtherwise", 1, {}, {}, false, 0, 0, 1.0, 0.0},
    {"LatePureTorque", 1, {0, 3, 0, 0, 0, 0}, {}, true, 0, 0, kHalf, kHalf},
    {"PredefinedMovement", 3, {0, 3, 0, 0, 0, 0}, {}, false, -1, 1, kHalf, kHalf},
    {"PredefinedMovementKeptUnderTorque", 4, {}, {}, true, 2, 0, 1.0, 0.0},
    {"NoPredefinedMovementWeighsBoth", 4, {}, {}, false, 0, 0, kHalf, kHalf},
};

// GoogleTest needs unique suffixes of letters, digits or underscores here, which limits what a
// case's name may hold.
INSTANTIATE_TEST_SUITE_P(Cases, CombiningDirection, ::testing::ValuesIn(kDirectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ends of the window are pinned: 10 is too early, 11 and 20 are inside. The second argument
// decides whether the term stops after 20 or still applies at 21.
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
  // Captures the fixture by reference, so each call reads the multiplier the state holds at that
  // moment, not a copy taken at U.
  const auto force = [&](const DofVector<6>& u) {
    return DofVector<6>{0.0, 100.0 * f.state.piles[0].multipliers.combined.pm * u[1], 0, 0, 0, 0};
  };
  StiffnessSteps steps;
  const DofMatrix<6> k = REDSTF(f.store, f.state, at, steps, force);
  // Exact but for the rounding of a central difference over a small step.
  EXPECT_NEAR(k[1][1], 60.0, 1e-4);
  // The combined factor depends on the square of U_Z, so equal steps to either side of U_Z = 0
  // give equal forces and their difference cancels.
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
  // Just the p-factors are set; the Y-FACTOR column therefore shows the initial value of ym,
  // 1.00000.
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

TEST_F(ReductionReport, APlaneTableNamesNoDirections) {
  RunContext context = openedContext();
  ProblemStore store;
  store.control.analysisType = 2;
  store.control.groupReduction = 3;
  GroupState state;
  state.piles.resize(1);
  state.piles[0].multipliers.combined.pm = 0.75;
  writePlaneReductionFactors(context, store, state);
  const std::string expected =
      "\n"
      "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS \n"
      "       USING A PREDEFINED MOVEMENT \n"
      "            GROUP NO     P-FACTOR     Y-FACTOR         \n"
      "                   1      0.75000      1.00000 \n";
  EXPECT_EQ(closedText(context, StreamId::Results), expected);
  // The plane table is expected in both streams with identical text.
  EXPECT_EQ(closedText(context, StreamId::Summary), expected);
}

// A plane run's multipliers: two rows of one pile in line 3 diameters apart along Y, with
// input factors, every slot holding stale values before.
struct PlaneCase {
  const char* name;
  int option;
  double movementY, movementZ;
  double pm[2];
  double ym[2];
};

class PlaneMultipliers : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneMultipliers, AreTheFactorsAlongYAsTheInputPhaseLeavesThem) {
  const PlaneCase& c = GetParam();
  ProblemStore store;
  store.control.analysisType = 2;
  store.control.groupReduction = c.option;
  store.control.reductionMovementY = c.movementY;
  store.control.reductionMovementZ = c.movementZ;
  store.pileCount = 2;
  SectionStiffness section;
  // A width of 1 makes the 3.0 between the heads a spacing of 3 diameters.
  section.top.width = 1.0;
  // Property numbers count from 1, so both rows use this single entry.
  store.sectionStiffness = {{section}};
  const double inputPm[] = {0.6, 0.9};
  const double inputYm[] = {1.5, 1.2};
  for (int g = 0; g < 2; ++g) {
    PileRow row;
    row.property = 1;
    row.pilesInRow = 1.0;
    row.headY = 3.0 * g;
    row.pMultiplierY = inputPm[g];
    row.yMultiplierY = inputYm[g];
    store.pileRows.push_back(row);
  }
  GroupState state;
  state.piles.resize(2);
  // None of these stale values equals an expected one, so a slot left unwritten fails the checks
  // below.
  for (PileSlot& slot : state.piles) slot.multipliers = {0.2, 0.3, 0.4, 0.5, {0.25, 0.35}};
  planeMultipliers(store, state);
  for (std::size_t g = 0; g < 2; ++g) {
    const PileMultipliers& m = state.piles[g].multipliers;
    EXPECT_NEAR(m.combined.pm, c.pm[g], 1.0e-6) << g;
    EXPECT_NEAR(m.combined.ym, c.ym[g], 1.0e-12) << g;
    // Exact equality is meant: the combined pair is the Y pair itself, and the unused Z pair is
    // reset to 1.
    EXPECT_EQ(m.pmY, m.combined.pm);
    EXPECT_EQ(m.ymY, m.combined.ym);
    EXPECT_EQ(m.pmZ, 1.0);
    EXPECT_EQ(m.ymZ, 1.0);
  }
}

// In line at 3 diameters: the leading pile keeps 0.70 x 3^0.26, the trailing 0.48 x 3^0.38.
const double kLead = 0.70 * std::pow(3.0, 0.26);
// About 0.729, against about 0.931 for the leading pile.
const double kTrail = 0.48 * std::pow(3.0, 0.38);
// Options 2 and 4 take the input factors as they are; 1 and 3 compute pm from the spacing and
// leave ym at 1 despite the inputs 1.5 and 1.2. Under option 3 the movement of -1 makes the row at
// Y = 0 lead, whereas option 1 ignores that same -1.
const PlaneCase kPlaneCases[] = {
    {"Off", 0, 1, 1, {1.0, 1.0}, {1.0, 1.0}},
    // No load case: the sense is positive, the row at Y = 3 leads.
    {"ComputedForTheLoad", 1, -1, 1, {kTrail, kLead}, {1.0, 1.0}},
    {"GivenForTheLoad", 2, 1, 1, {0.6, 0.9}, {1.5, 1.2}},
    {"ComputedForADefinedMovement", 3, -1, 1, {kLead, kTrail}, {1.0, 1.0}},
    // A plane moves along Y alone: a defined movement along Z weighs nothing.
    {"GivenForADefinedMovement", 4, 1, 1, {0.6, 0.9}, {1.5, 1.2}},
};

INSTANTIATE_TEST_SUITE_P(Options, PlaneMultipliers, ::testing::ValuesIn(kPlaneCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap
