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

}  // namespace
}  // namespace pilecap
