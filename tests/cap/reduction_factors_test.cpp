#include "cap/reduction_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace pilecap {
namespace {

// Hand values of the interaction formulas, to three decimals.
constexpr double kThreeDecimals = 5.0e-4;

// Rows of unit head width at the given (Y, Z).
ProblemStore layout(const std::vector<std::pair<double, double>>& heads, double width = 1.0) {
  ProblemStore store;
  store.control.analysisType = 3;
  store.pileCount = static_cast<int>(heads.size());
  SectionStiffness section;
  section.top.width = width;
  store.sectionStiffness = {{section}};
  for (const auto& [y, z] : heads) {
    PileRow row;
    row.property = 1;
    row.headY = y;
    row.headZ = z;
    store.pileRows.push_back(row);
  }
  return store;
}

TEST(ReductionFactors, SideBySideAtThreeDiametersGivesBothTheSideFactor) {
  const ProblemStore store = layout({{0.0, 0.0}, {0.0, 3.0}});
  const std::vector<double> f = interactionFactors(store, MovementAxis::Y, 1);
  EXPECT_NEAR(f[0], 0.930, kThreeDecimals);  // 0.64 x 3^0.34
  EXPECT_NEAR(f[1], 0.930, kThreeDecimals);
}

TEST(ReductionFactors, InLineTheLeadingPileKeepsMoreThanTheTrailingOne) {
  // Moving along +Y, the pile at Y = 3 leads: 0.70 x 3^0.26 = 0.931, 0.48 x 3^0.38 = 0.729.
  const ProblemStore store = layout({{0.0, 0.0}, {3.0, 0.0}});
  const std::vector<double> forward = interactionFactors(store, MovementAxis::Y, 1);
  EXPECT_NEAR(forward[1], 0.931, kThreeDecimals);
  EXPECT_NEAR(forward[0], 0.729, kThreeDecimals);
  // Reversing the movement swaps the roles.
  const std::vector<double> back = interactionFactors(store, MovementAxis::Y, -1);
  EXPECT_NEAR(back[0], 0.931, kThreeDecimals);
  EXPECT_NEAR(back[1], 0.729, kThreeDecimals);
  // Along Z the same pair stands side by side.
  const std::vector<double> across = interactionFactors(store, MovementAxis::Z, 1);
  EXPECT_NEAR(across[0], 0.930, kThreeDecimals);
}

TEST(ReductionFactors, SkewedPairsMixTheSideAndLineFactorsByTheirAngle) {
  // At 45 degrees and s/b = 3 x sqrt(2): sqrt((0.64 s^0.34 sin)^2 + (0.70 s^0.26 cos)^2).
  const ProblemStore store = layout({{0.0, 0.0}, {3.0, 3.0}});
  const double s = 3.0 * std::sqrt(2.0);
  const double half = std::sqrt(0.5);
  const double side = std::min(1.0, 0.64 * std::pow(s, 0.34)) * half;
  const double lead = std::min(1.0, 0.70 * std::pow(s, 0.26)) * half;
  const double trail = std::min(1.0, 0.48 * std::pow(s, 0.38)) * half;
  const std::vector<double> f = interactionFactors(store, MovementAxis::Y, 1);
  EXPECT_NEAR(f[1], std::min(1.0, std::hypot(side, lead)), 1.0e-6);
  EXPECT_NEAR(f[0], std::hypot(side, trail), 1.0e-6);
}

TEST(ReductionFactors, DistantNeighboursAndLonePilesKeepOne) {
  EXPECT_EQ(interactionFactors(layout({{0.0, 0.0}}), MovementAxis::Y, 1), std::vector<double>{1.0});
  const std::vector<double> far =
      interactionFactors(layout({{0.0, 0.0}, {8.5, 0.0}, {0.0, 5.5}}), MovementAxis::Y, 1);
  for (const double f : far) EXPECT_EQ(f, 1.0);
}

TEST(ReductionFactors, FactorsOfEveryNeighbourMultiply) {
  // The middle pile of three side by side at 3 diameters has two neighbours.
  const std::vector<double> f =
      interactionFactors(layout({{0.0, -3.0}, {0.0, 0.0}, {0.0, 3.0}}), MovementAxis::Y, 1);
  const double pair = 0.64 * std::pow(3.0, 0.34);
  const double third = 0.64 * std::pow(6.0, 0.34);
  EXPECT_NEAR(f[1], pair * pair, 1.0e-6);
  EXPECT_NEAR(f[0], pair * std::min(1.0, third), 1.0e-6);
}

TEST(ReductionFactors, TheAverageDiameterOptionUsesBothWidths) {
  // Widths 1 and 3 average 2: in line at Y = 6 is s/b = 3 only with the average; the pile
  // at Y = 0 trails.
  ProblemStore store = layout({{0.0, 0.0}, {6.0, 0.0}});
  SectionStiffness wide;
  wide.top.width = 3.0;
  store.sectionStiffness.push_back({wide});
  store.pileRows[1].property = 2;
  EXPECT_NEAR(interactionFactors(store, MovementAxis::Y, 1)[0], 0.48 * std::pow(6.0, 0.38),
              1.0e-6);  // the first row's width: s/b = 6
  store.control.averageDiameterRatio = 1;
  EXPECT_NEAR(interactionFactors(store, MovementAxis::Y, 1)[0], 0.729, kThreeDecimals);
}

// Plane analysis: each row of m piles stands across the plane, its piles side by side to
// the movement along Y.

struct PlaneRowLayout {
  double y;
  double piles;
  double spacing;
};

// Plane rows of unit head width.
ProblemStore planeLayout(const std::vector<PlaneRowLayout>& rows) {
  ProblemStore store = layout({});
  store.control.analysisType = 2;
  store.pileCount = static_cast<int>(rows.size());
  for (const PlaneRowLayout& layout : rows) {
    PileRow row;
    row.property = 1;
    row.headY = layout.y;
    row.pilesInRow = layout.piles;
    row.spacing = layout.spacing;
    store.pileRows.push_back(row);
  }
  return store;
}

// The pair factors as closed forms, in diameters.
double sideBySide(double w) { return std::min(1.0, 0.64 * std::pow(w, 0.34)); }
double leading(double t) { return std::min(1.0, 0.70 * std::pow(t, 0.26)); }
double trailing(double t) { return std::min(1.0, 0.48 * std::pow(t, 0.38)); }

constexpr double kClose = 1.0e-6;  // the constants are held in single precision

TEST(PlaneReductionFactors, ARowOfThreeAtThreeDiametersAveragesItsPiles) {
  // Piles at Z = -3, 0, 3, side by side to Y: the end piles have a neighbour at 3 and one
  // at 6 (0.64 x 6^0.34 > 1, so 1), the middle pile two at 3.
  const ProblemStore store = planeLayout({{0.0, 3.0, 3.0}});
  const double end = sideBySide(3.0) * sideBySide(6.0);
  const double middle = sideBySide(3.0) * sideBySide(3.0);
  const double expected = (2.0 * end + middle) / 3.0;
  EXPECT_NEAR(expected, 0.908, kThreeDecimals);
  for (const int sense : {1, -1}) {
    EXPECT_NEAR(interactionFactors(store, MovementAxis::Y, sense)[0], expected, kClose);
  }
}

TEST(PlaneReductionFactors, RowsOfOnePileAreLaidAsInSpace) {
  // In line at 3 diameters, moving along +Y: the row at Y = 3 leads.
  const ProblemStore plane = planeLayout({{0.0, 1.0, 2.0}, {3.0, 1.0, 2.0}});
  const std::vector<double> f = interactionFactors(plane, MovementAxis::Y, 1);
  EXPECT_NEAR(f[0], 0.729, kThreeDecimals);
  EXPECT_NEAR(f[1], 0.931, kThreeDecimals);
  EXPECT_EQ(f, interactionFactors(layout({{0.0, 0.0}, {3.0, 0.0}}), MovementAxis::Y, 1));
}

TEST(PlaneReductionFactors, RowsInLineMeetEachOthersPiles) {
  // Two rows of two piles 3 apart, the rows 3 apart along Y: every pile has its row
  // neighbour side by side at 3, the other row's pile in line at 3 and its other pile
  // skewed at 45 degrees and 3 sqrt(2), where the side and leading factors are 1.
  const ProblemStore store = planeLayout({{0.0, 2.0, 3.0}, {3.0, 2.0, 3.0}});
  const double s = 3.0 * std::sqrt(2.0);
  EXPECT_EQ(sideBySide(s), 1.0);
  EXPECT_EQ(leading(s), 1.0);
  const double skewedTrailing = std::sqrt((1.0 + trailing(s) * trailing(s)) / 2.0);
  const std::vector<double> forward = interactionFactors(store, MovementAxis::Y, 1);
  EXPECT_NEAR(forward[0], sideBySide(3.0) * trailing(3.0) * skewedTrailing, kClose);
  EXPECT_NEAR(forward[1], sideBySide(3.0) * leading(3.0), kClose);
  const std::vector<double> back = interactionFactors(store, MovementAxis::Y, -1);
  EXPECT_NEAR(back[0], forward[1], kClose);
  EXPECT_NEAR(back[1], forward[0], kClose);
}

TEST(PlaneReductionFactors, AnEvenRowStraddlesItsCentre) {
  // Two piles 2 apart stand at Z = +-1, so the one pile of the row at Y = 2 sees both
  // skewed at sqrt(5) (sin = 1/sqrt(5), cos = 2/sqrt(5)) and neither in line.
  const ProblemStore store = planeLayout({{0.0, 2.0, 2.0}, {2.0, 1.0, 2.0}});
  const double s = std::sqrt(5.0);
  const double sine = 1.0 / s;
  const double cosine = 2.0 / s;
  const auto skewed = [&](double line) {
    return std::min(1.0, std::hypot(sideBySide(s) * sine, line * cosine));
  };
  const std::vector<double> f = interactionFactors(store, MovementAxis::Y, 1);
  EXPECT_NEAR(f[0], sideBySide(2.0) * skewed(trailing(s)), kClose);
  const double lead = skewed(leading(s));
  EXPECT_NEAR(f[1], lead * lead, kClose);
}

TEST(PlaneReductionFactors, NeighboursAcrossTheWholeReachCount) {
  // A lone pile at Y = 0 trails a row of 25 piles half a diameter apart at Y = 1: the
  // middle one in line at 1, the others skewed at 1 along and 0.5 k across, k = 1 ... 12;
  // the farthest, 6 across, still takes something off.
  const ProblemStore store = planeLayout({{0.0, 1.0, 1.0}, {1.0, 25.0, 0.5}});
  const auto skewed = [](double across) {
    const double s = std::hypot(1.0, across);
    return std::min(1.0, std::hypot(sideBySide(s) * across / s, trailing(s) / s));
  };
  EXPECT_LT(skewed(6.0), 1.0);
  double expected = trailing(1.0);
  for (int k = 1; k <= 12; ++k) expected *= skewed(0.5 * k) * skewed(0.5 * k);
  EXPECT_NEAR(interactionFactors(store, MovementAxis::Y, 1)[0], expected, kClose);
}

TEST(PlaneReductionFactors, AHugePileCountEndsPromptly) {
  // A corrupt count must not size the work; the row's factor stays that of a long row of
  // piles 3 apart: two neighbours at 3 but at its ends.
  const ProblemStore store = planeLayout({{0.0, 2.0e9, 3.0}});
  const double f = interactionFactors(store, MovementAxis::Y, 1)[0];
  EXPECT_GT(f, sideBySide(3.0) * sideBySide(3.0));
  EXPECT_LT(f, sideBySide(3.0) * sideBySide(3.0) + 1.0e-3);
}

TEST(PlaneReductionFactors, TableKHasTheFactorsAlongYForTheDefinedMovement) {
  ProblemStore store = planeLayout({{0.0, 1.0, 2.0}, {3.0, 1.0, 2.0}});
  store.control.groupReduction = 3;
  store.control.reductionMovementY = -2.0;  // the row at Y = 0 leads
  const GroupReductionFactors factors = tableKFactors(store);
  ASSERT_EQ(factors.alongY.size(), 2u);
  EXPECT_NEAR(factors.alongY[0], 0.931, kThreeDecimals);
  EXPECT_NEAR(factors.alongY[1], 0.729, kThreeDecimals);
  EXPECT_TRUE(factors.alongZ.empty());
}

TEST(PlaneReductionFactors, TableKFollowsTheFirstLoadCasesHorizontalForce) {
  ProblemStore store = planeLayout({{0.0, 1.0, 2.0}, {3.0, 1.0, 2.0}});
  store.control.groupReduction = 1;
  LoadCase pushing;
  pushing.scaleFactor = 1.0;
  ConcentratedLoad force;
  force.horizontalLoadY = 5.0;
  pushing.concentratedLoads.push_back(force);
  LoadCase later = pushing;
  later.concentratedLoads.front().horizontalLoadY = -5.0;
  store.loadCases = {pushing, later};
  const std::vector<double> forward = tableKFactors(store).alongY;
  ASSERT_EQ(forward.size(), 2u);
  EXPECT_NEAR(forward[1], 0.931, kThreeDecimals);
  store.loadCases = {later, pushing};
  const std::vector<double> back = tableKFactors(store).alongY;
  ASSERT_EQ(back.size(), 2u);
  EXPECT_NEAR(back[0], 0.931, kThreeDecimals);
}

}  // namespace
}  // namespace pilecap
