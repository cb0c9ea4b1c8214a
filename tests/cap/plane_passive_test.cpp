// The plane passive vector against hand calculations of the equivalent lateral load: a
// pressure growing linearly from the ground line (or from p_t at the face top when the face
// lies wholly below it) to the mean cap-pass reaction at the heads.
#include "cap/plane_passive.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pilecap {
namespace {

struct PassiveCase {
  const char* name;
  double meanOffset;  // mean ground-line offset of the rows
  double reaction;    // mean cap-pass reaction
  double thickness;
  double lastHeadX;
  double horizontal;  // U_2
  // Expected Q_2, Q_3 (= -P, M), P and the resultant's X.
  double q2, q3, force, position;
  friend void PrintTo(const PassiveCase& c, std::ostream* os) { *os << c.name; }
};

// Hand values. Triangle (d <= t): h = d, P = p·h/2, M = p·h²/6 - X_n·P, resultant h/3
// above the heads. Trapezoid (d > t): h = t, p_t = (d - t)·p/d.
const PassiveCase kCases[] = {
    // d = 1, t = 2, p = 6: P = 3, M = 6/6 = 1, X_r = -1/3. Moving along +Y, Q_2 = -P.
    {"TriangleMovingAlongPlusY", -1.0, 6.0, 2.0, 0.0, 0.01, -3.0, 1.0, 3.0, -1.0 / 3.0},
    // The same movement reversed: the resistance and its moment change sign, not its place.
    {"TriangleMovingAlongMinusY", -1.0, 6.0, 2.0, 0.0, -0.01, 3.0, -1.0, -3.0, -1.0 / 3.0},
    // No horizontal movement counts as positive.
    {"NoHorizontalMovementTakesThePlusSign", -1.0, 6.0, 2.0, 0.0, 0.0, -3.0, 1.0, 3.0,
     -1.0 / 3.0},
    // d = t = 2: still the triangle, h = 2, P = 6, M = 6·4/6 = 4, X_r = -2/3.
    {"FaceJustBuried", -2.0, 6.0, 2.0, 0.0, 1.0, -6.0, 4.0, 6.0, -2.0 / 3.0},
    // d = 3, t = 2, X_n = 0.5: p_t = 2, P = (6 + 2)·2/2 = 8,
    // M = ((1 - 0.5)·2 + 4·(2/3 - 0.5)/2)·2 = 8/3; centroid (2·2 + 4·2/3)·2/16 = 5/6 above
    // the face bottom, X_r = 0.5 - 5/6 = -1/3.
    {"TrapezoidBelowTheGroundLine", -3.0, 6.0, 2.0, 0.5, 0.2, -8.0, 8.0 / 3.0, 8.0, -1.0 / 3.0},
    {"TrapezoidMovingAlongMinusY", -3.0, 6.0, 2.0, 0.5, -0.2, 8.0, -8.0 / 3.0, -8.0, -1.0 / 3.0},
    // Heads 1 below the origin, d = 1: M = p·h²/6 - X_n·P = 1 - 3 = -2, X_r = 1 - 1/3.
    {"HeadsBelowTheOrigin", -1.0, 6.0, 2.0, 1.0, 0.1, -3.0, -2.0, 3.0, 2.0 / 3.0},
    // Embedded with no reaction at the heads: no load, the resultant at the heads.
    {"NoReactionAtTheHeads", -1.0, 0.0, 2.0, 0.5, 0.1, 0.0, 0.0, 0.0, 0.5},
    // The threshold: -1.0e-6 held in single precision and anything above it is not embedded.
    {"GroundLineAtTheHeads", 0.0, 6.0, 2.0, 0.5, 0.1, 0.0, 0.0, 0.0, 0.5},
    {"GroundLineBelowTheHeads", 0.7, 6.0, 2.0, 0.5, 0.1, 0.0, 0.0, 0.0, 0.5},
    {"HalfTheThreshold", -5.0e-7, 6.0, 2.0, 0.5, 0.1, 0.0, 0.0, 0.0, 0.5},
    {"AtTheThreshold", static_cast<double>(-1.0e-6f), 6.0, 2.0, 0.5, 0.1, 0.0, 0.0, 0.0, 0.5},
    // -1.0e-6 itself lies below the single-precision threshold: a face of height 1.0e-6.
    {"JustBelowTheThreshold", -1.0e-6, 6.0, 2.0, 0.0, 0.1, -3.0e-6, 1.0e-12, 3.0e-6,
     -1.0e-6 / 3.0},
    // Twice the threshold: a face of height 2.0e-6, P = 6·2.0e-6/2.
    {"TwiceTheThreshold", -2.0e-6, 6.0, 2.0, 0.0, 0.1, -6.0e-6, 4.0e-12, 6.0e-6,
     -2.0e-6 / 3.0},
};

class PlanePassiveCases : public testing::TestWithParam<PassiveCase> {};

// Rounding of a few operations on values of order 1.
constexpr double kTolerance = 1.0e-14;

TEST_P(PlanePassiveCases, MatchTheHandCalculation) {
  const PassiveCase& c = GetParam();
  const CapLevelSoil soil{c.meanOffset, c.reaction};
  const PlanePassive passive = planePassive(soil, {c.thickness, c.lastHeadX}, c.horizontal);
  EXPECT_EQ(passive.vector[PlaneDof::X], 0.0);
  EXPECT_NEAR(passive.vector[PlaneDof::Y], c.q2, kTolerance);
  EXPECT_NEAR(passive.vector[PlaneDof::AboutZ], c.q3, kTolerance);
  EXPECT_NEAR(passive.force, c.force, kTolerance);
  EXPECT_NEAR(passive.position, c.position, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(HandValues, PlanePassiveCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Q is the force (0, -P) acting at the resultant's X: its moment about the origin is
// X_r·Q_2 = M, whatever the face.
TEST(PlanePassive, MomentIsThatOfTheForceAtTheReportedPosition) {
  for (const PassiveCase& c : kCases) {
    const PlanePassive passive =
        planePassive({c.meanOffset, c.reaction}, {c.thickness, c.lastHeadX}, c.horizontal);
    EXPECT_NEAR(passive.vector[PlaneDof::AboutZ], passive.position * passive.vector[PlaneDof::Y],
                kTolerance)
        << c.name;
  }
}

}  // namespace
}  // namespace pilecap
