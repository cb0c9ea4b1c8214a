#include "cap/equivalent_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pile/lateral_exact.h"

namespace pilecap {
namespace {

using testing::ExactBeam;
using testing::ExactHead;
using testing::ExactSolution;

constexpr int kPinned = 1;
constexpr int kFixed = 2;
constexpr int kRestrained = 3;

// Plane local head unknowns.
constexpr std::size_t kAxial = 0;
constexpr std::size_t kY = 1;
constexpr std::size_t kTurn = 2;

// A uniform pile on uniform springs k per unit length: EI = 1, k = 4, so beta =
// (k / 4 EI)^(1/4) = 1; 40 long (beta L = 40: the tip is infinitely far for the head).
constexpr double kEi = 1.0;
constexpr double kModulus = 4.0;
constexpr double kBeta = 1.0;
constexpr double kLength = 40.0;

struct UniformPile {
  std::vector<double> springs;
  std::vector<double> stiffness;
  EquivalentPileModel model;

  UniformPile(int increments, HeadConnection head, double axialForce = 0.0) {
    const double h = kLength / increments;
    for (int j = 0; j <= increments; ++j) {
      const bool end = j == 0 || j == increments;
      springs.push_back(end ? kModulus * h / 2.0 : kModulus * h);
      stiffness.push_back(kEi);
    }
    model.increment = h;
    model.springs = springs;
    model.stiffnessY = stiffness;
    model.stiffnessZ = stiffness;
    model.axialForce = axialForce;
    model.axialStiffness = 7.0;
    model.torsionalStiffness = 11.0;
    model.planeY = head;
    model.planeZ = head;
  }
};

DofMatrix<3> plane(int increments, HeadConnection head, double axialForce = 0.0,
                   bool considerAxial = false) {
  const UniformPile pile(increments, head, axialForce);
  const LocalHeadStiffness<3> k = EQSTF2(pile.model, considerAxial);
  EXPECT_TRUE(k.computed());
  return k.matrix;
}

// Hetenyi's semi-infinite beam on an elastic foundation, head shear and moment per unit
// deflection and rotation (rotation = slope dy/dx down the pile): fixed head 4 EI b^3,
// 2 EI b^2, 2 EI b; pinned 2 EI b^3; a head spring SP = 2 EI b between cap and pile
// (c = 2): 3 EI b^3, EI b^2, EI b.
struct HeadCase {
  const char* name;
  HeadConnection head;
  std::size_t row;
  std::size_t column;
  double expected;
};

const HeadCase kHeadCases[] = {
    {"fixed sway", {kFixed, 0.0}, kY, kY, 4.0 * kEi * kBeta * kBeta * kBeta},
    {"fixed coupling", {kFixed, 0.0}, kTurn, kY, 2.0 * kEi * kBeta * kBeta},
    {"fixed coupling (symmetric)", {kFixed, 0.0}, kY, kTurn, 2.0 * kEi * kBeta * kBeta},
    {"fixed rocking", {kFixed, 0.0}, kTurn, kTurn, 2.0 * kEi * kBeta},
    {"pinned sway", {kPinned, 0.0}, kY, kY, 2.0 * kEi * kBeta * kBeta * kBeta},
    {"spring sway", {kRestrained, 2.0 * kEi * kBeta}, kY, kY, 3.0 * kEi * kBeta * kBeta * kBeta},
    {"spring coupling", {kRestrained, 2.0 * kEi * kBeta}, kTurn, kY, kEi * kBeta * kBeta},
    {"spring rocking", {kRestrained, 2.0 * kEi * kBeta}, kTurn, kTurn, kEi * kBeta},
};

double relativeError(const DofMatrix<3>& k, const HeadCase& c) {
  return std::fabs(k[c.row][c.column] - c.expected) / std::fabs(c.expected);
}

TEST(EquivalentStiffness, LongUniformPileMatchesTheBeamOnElasticFoundation) {
  // beta h = 0.2, then 0.1. The discrete springs make the model second order in beta h:
  // the error stays below (beta h)^2 / 2 and falls at least by 3.5 when h halves (the
  // sway and rocking of a fixed head even converge at fourth order, by 16).
  constexpr double kBetaH = 0.2;
  for (const HeadCase& c : kHeadCases) {
    const double coarse = relativeError(plane(200, c.head), c);
    const double fine = relativeError(plane(400, c.head), c);
    EXPECT_LT(coarse, 0.5 * kBetaH * kBetaH) << c.name;
    EXPECT_GT(coarse / fine, 3.5) << c.name << ": " << coarse << " then " << fine;
  }
}

TEST(EquivalentStiffness, AxialStiffnessIsTheReportedOneAndPinnedHeadsHaveNoRotation) {
  const DofMatrix<3> pinned = plane(400, {kPinned, 0.0});
  EXPECT_EQ(pinned[kAxial][kAxial], 7.0);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pinned[kTurn][i], 0.0);
    EXPECT_EQ(pinned[i][kTurn], 0.0);
  }
  EXPECT_EQ(pinned[kAxial][kY], 0.0);
}

TEST(EquivalentStiffness, ElasticHeadTendsToFixedAndToPinned) {
  const DofMatrix<3> fixed = plane(200, {kFixed, 0.0});
  const DofMatrix<3> pinned = plane(200, {kPinned, 0.0});
  // SP = 0 is a pinned head exactly.
  EXPECT_EQ(plane(200, {kRestrained, 0.0}), pinned);
  // A spring 10^8 times the pile's own rocking stiffness leaves 1e-8 of it.
  const DofMatrix<3> stiff = plane(200, {kRestrained, 1.0e8 * fixed[kTurn][kTurn]});
  for (std::size_t i = 1; i < 3; ++i) {
    for (std::size_t j = 1; j < 3; ++j) {
      EXPECT_NEAR(stiff[i][j], fixed[i][j], 2.0e-8 * std::fabs(fixed[i][j])) << i << j;
    }
  }
  // A vanishing spring tends to the pinned sway.
  const DofMatrix<3> soft = plane(200, {kRestrained, 1.0e-8 * fixed[kTurn][kTurn]});
  EXPECT_NEAR(soft[kY][kY], pinned[kY][kY], 2.0e-8 * pinned[kY][kY]);
  EXPECT_NEAR(soft[kTurn][kTurn], 0.0, 2.0e-8 * fixed[kTurn][kTurn]);
  // Any code but 1 and 3 is a fixed head.
  EXPECT_EQ(plane(200, {0, 5.0}), fixed);
}

// The fixed-head stiffness of a finite beam-column under axial compression q, from the
// closed form: columns for a unit head deflection and a unit head rotation.
DofMatrix<3> exactFixedHead(double q) {
  DofMatrix<3> k{};
  const double columns[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
  for (std::size_t c = 0; c < 2; ++c) {
    ExactBeam beam;
    beam.ei = kEi;
    beam.k = kModulus;
    beam.q = q;
    beam.length = kLength;
    beam.head = ExactHead::Fixed;
    beam.y0 = columns[c][0];
    beam.slope = columns[c][1];
    const ExactSolution exact(beam);
    k[kY][kY + c] = exact.headForce();
    k[kTurn][kY + c] = exact.moment(0.0);
  }
  return k;
}

TEST(EquivalentStiffness, AxialForceTermsCarryFourFifthsOfTheAxialForce) {
  // Compression N = 1, a quarter of the buckling load 2 sqrt(k EI) = 4 of the beam on its
  // foundation.
  // The geometric terms keep the lateral term g = -N/L (not 6g/5): the element's
  // second-order work over a smooth deflection is (1 - 1/5) N, so the head stiffness
  // converges to that of the beam-column under 4N/5.
  const double n = 1.0;
  const DofMatrix<3> k = plane(800, {kFixed, 0.0}, n, true);
  const DofMatrix<3> fourFifths = exactFixedHead(0.8 * n);
  const DofMatrix<3> full = exactFixedHead(n);
  for (std::size_t i = 1; i < 3; ++i) {
    for (std::size_t j = 1; j < 3; ++j) {
      // beta h = 0.05: (beta h)^2 = 0.0025.
      EXPECT_NEAR(k[i][j], fourFifths[i][j], 2.5e-3 * std::fabs(fourFifths[i][j])) << i << j;
    }
    // Under the full N the sway and the rocking are 3 % softer (the coupling 2 EI b^2 of a
    // long pile does not depend on N).
    EXPECT_GT(std::fabs(k[i][i] - full[i][i]), 0.025 * full[i][i]) << i;
  }
  // Compression softens the sway.
  EXPECT_LT(k[kY][kY], plane(800, {kFixed, 0.0})[kY][kY]);
  // Without the switch the axial force plays no part.
  EXPECT_EQ(plane(400, {kFixed, 0.0}, n, false), plane(400, {kFixed, 0.0}, 0.0, false));
}

TEST(EquivalentStiffness, SpaceHeadHasBothPlanesWithTheirRotationSigns) {
  UniformPile pile(400, {kFixed, 0.0});
  pile.model.planeZ = {kPinned, 0.0};
  const LocalHeadStiffness<6> k = EQSTF3(pile.model, false);
  ASSERT_TRUE(k.computed());
  const DofMatrix<3> fixed = plane(400, {kFixed, 0.0});
  const DofMatrix<3> pinned = plane(400, {kPinned, 0.0});
  const std::size_t y = 1, z = 2, twist = 3, aboutY = 4, aboutZ = 5;
  EXPECT_EQ(k.matrix[0][0], 7.0);
  EXPECT_EQ(k.matrix[twist][twist], 11.0);
  // Plane y with CONN.Z-Z (fixed): the plane result, rotation about z = dy/dx.
  EXPECT_EQ(k.matrix[y][y], fixed[kY][kY]);
  EXPECT_EQ(k.matrix[aboutZ][y], fixed[kTurn][kY]);
  EXPECT_EQ(k.matrix[aboutZ][aboutZ], fixed[kTurn][kTurn]);
  // Plane z with CONN.Y-Y (pinned): no moment about y.
  EXPECT_EQ(k.matrix[z][z], pinned[kY][kY]);
  EXPECT_EQ(k.matrix[aboutY][aboutY], 0.0);
  EXPECT_EQ(k.matrix[aboutY][z], 0.0);
  // Fixed in plane z too: the rotation about y is -dz/dx, so the coupling changes sign.
  pile.model.planeZ = {kFixed, 0.0};
  const LocalHeadStiffness<6> both = EQSTF3(pile.model, false);
  EXPECT_EQ(both.matrix[aboutY][z], -fixed[kTurn][kY]);
  EXPECT_EQ(both.matrix[z][aboutY], -fixed[kY][kTurn]);
  EXPECT_EQ(both.matrix[aboutY][aboutY], fixed[kTurn][kTurn]);
  // The planes, the axial and the torsional responses do not couple.
  EXPECT_EQ(both.matrix[y][z], 0.0);
  EXPECT_EQ(both.matrix[aboutY][aboutZ], 0.0);
  EXPECT_EQ(both.matrix[y][aboutY], 0.0);
  EXPECT_EQ(both.matrix[0][y], 0.0);
  EXPECT_EQ(both.matrix[twist][aboutZ], 0.0);
}

TEST(EquivalentStiffness, NoBendingStiffnessIsAZeroPivotAndNoStiffness) {
  struct Case {
    const char* name;
    int lastWithoutEi;  // EI = 0 at nodes 0 ... this one, 1 below (10 increments)
    HeadConnection head;
    int node;  // where the pivot vanished
  };
  // An element takes the mean EI of its nodes, so the last element without EI ends at
  // node lastWithoutEi; the first node above it with no rotational stiffness left is
  // where the elimination stops. With EI only missing at the head's element the chain
  // condenses, and only a pinned head, which eliminates the head rotation, meets a zero.
  const Case cases[] = {{"EI = 0", 10, {kFixed, 0.0}, 10},
                        {"upper half EI = 0", 5, {kFixed, 0.0}, 4},
                        {"head element EI = 0, pinned", 1, {kPinned, 0.0}, 0},
                        {"head element EI = 0, SP = 0", 1, {kRestrained, 0.0}, 0}};
  for (const Case& c : cases) {
    UniformPile pile(10, c.head);
    for (std::size_t j = 0; j < pile.stiffness.size(); ++j) {
      pile.stiffness[j] = static_cast<int>(j) <= c.lastWithoutEi ? 0.0 : kEi;
    }
    const LocalHeadStiffness<3> k = EQSTF2(pile.model, false);
    EXPECT_EQ(k.issue, HeadStiffnessIssue::ZeroPivot) << c.name;
    EXPECT_EQ(k.node, c.node) << c.name;
    EXPECT_EQ(k.matrix, DofMatrix<3>{}) << c.name;
    EXPECT_FALSE(EQSTF3(pile.model, false).computed()) << c.name;
  }
  // The fixed head of a pile whose head element has no EI: no moment, but a stiffness.
  UniformPile fixed(10, {kFixed, 0.0});
  fixed.stiffness[0] = fixed.stiffness[1] = 0.0;
  const LocalHeadStiffness<3> k = EQSTF2(fixed.model, false);
  EXPECT_TRUE(k.computed());
  EXPECT_EQ(k.matrix[kTurn][kTurn], 0.0);
  EXPECT_GT(k.matrix[kY][kY], 0.0);
}

TEST(EquivalentStiffness, NotFiniteAndMissingNodesAreRefused) {
  UniformPile pile(10, {kFixed, 0.0});
  pile.springs[3] = std::nan("");
  EXPECT_EQ(EQSTF2(pile.model, false).issue, HeadStiffnessIssue::NotFinite);
  UniformPile shortTable(10, {kFixed, 0.0});
  shortTable.stiffness.pop_back();
  shortTable.model.stiffnessY = shortTable.stiffness;
  EXPECT_EQ(EQSTF2(shortTable.model, false).issue, HeadStiffnessIssue::NoElements);
}

TEST(EquivalentStiffness, CondensationIsTheSchurComplement) {
  // [[4, 2, 1], [2, 5, 3], [1, 3, 6]] without its first unknown:
  // [[5 - 1, 3 - 0.5], [3 - 0.5, 6 - 0.25]].
  const std::vector<double> m = {4, 2, 1, 2, 5, 3, 1, 3, 6};
  std::vector<double> kept(4);
  EXPECT_FALSE(CONDNS(m, 3, 2, kept).singular);
  EXPECT_EQ(kept, (std::vector<double>{4.0, 2.5, 2.5, 5.75}));
  // Both eliminated: 6 - 0.25 - 2.5^2 / 4.
  std::vector<double> last(1);
  CONDNS(m, 3, 1, last);
  EXPECT_DOUBLE_EQ(last[0], 5.75 - 2.5 * 2.5 / 4.0);
  // The second pivot vanishes once the first is eliminated: 4 - 2 x 2 / 1.
  const std::vector<double> singular = {1, 2, 0, 2, 4, 1, 0, 1, 3};
  const Condensation c = CONDNS(singular, 3, 1, last);
  EXPECT_TRUE(c.singular);
  EXPECT_EQ(c.pivot, 2);
}

TEST(EquivalentStiffness, ElementIsSymmetricAndRigidMotionsCostNothing) {
  BeamColumnElement element;
  element.length = 2.0;
  element.stiffnessY = 3.0;
  element.stiffnessZ = 5.0;
  element.axialForceTerms = true;
  element.axialForce = 0.7;
  const std::array<double, 144> k = BEAMC3(element);
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 12; ++j) EXPECT_EQ(k[i * 12 + j], k[j * 12 + i]) << i << "," << j;
  }
  // A rigid translation along y and z (lower node first, then upper) has no bending: every
  // row of the bending terms sums to zero over the two deflections.
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(k[i * 12 + 1] + k[i * 12 + 7], 0.0, 1e-12) << i;
    EXPECT_NEAR(k[i * 12 + 2] + k[i * 12 + 8], 0.0, 1e-12) << i;
  }
  // A rigid turn about z (y = L theta at the lower node, x = L down the pile, both
  // rotations theta) or about y (z = -L theta) bends nothing; without the axial-force
  // terms, which resist a turn, it costs nothing.
  element.axialForceTerms = false;
  const std::array<double, 144> bare = BEAMC3(element);
  for (int i = 0; i < 12; ++i) {
    const double turnZ = bare[i * 12 + 1] * element.length + bare[i * 12 + 5] + bare[i * 12 + 11];
    const double turnY = -bare[i * 12 + 2] * element.length + bare[i * 12 + 4] + bare[i * 12 + 10];
    EXPECT_NEAR(turnZ, 0.0, 1e-12) << i;
    EXPECT_NEAR(turnY, 0.0, 1e-12) << i;
  }
  // The plane element is the space element's (axial, y, rotation about z) part.
  const std::array<double, 36> k2 = BEAMC2(element);
  const int part[] = {0, 1, 5, 6, 7, 11};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) EXPECT_EQ(k2[i * 6 + j], bare[part[i] * 12 + part[j]]);
  }
}

}  // namespace
}  // namespace pilecap
