#include "input/load_formation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pile/pile_transform.h"

namespace pilecap {
namespace {

// Sums of a few products of small numbers: exact to a few units of the last place.
constexpr double kTolerance = 1e-12;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr int kPlane = 2;
constexpr int kSpace = 3;

void expectSlots(const OriginLoad& actual, const OriginLoad& expected, const std::string& what) {
  for (std::size_t slot = 0; slot < expected.size(); ++slot) {
    EXPECT_NEAR(actual[slot], expected[slot], kTolerance * (1.0 + std::fabs(expected[slot])))
        << what << ", slot " << slot + 1;
  }
}

LoadCase concentratedCase(std::vector<ConcentratedLoad> loads, double scale) {
  LoadCase c;
  c.scaleFactor = scale;
  c.concentratedLoads = std::move(loads);
  return c;
}

// Loads in file order: F_X, F_Y, M_Z, F_Z, M_Y, M_X at (X, Y, Z).
TEST(CombinationLoad, FactoredSumOfTheCasesAtTheOrigin) {
  ProblemStore store;
  store.control.analysisType = kSpace;
  store.loadCases = {
      // 10 down at Y = 1: M_Z = -10 * 1; scale 2 -> (20, 0, 0, 0, 0, -20).
      concentratedCase({{10, 0, 0, 0, 0, 0, 0, 1, 0}}, 2.0),
      // 5 along Y at X = 3 and 4 along Z at Y = 2: M_X = 4 * 2, M_Z = 5 * 3 -> (0, 5, 4, 8, 0, 15).
      concentratedCase({{0, 5, 0, 0, 0, 0, 3, 0, 0}, {0, 0, 0, 4, 0, 0, 0, 2, 0}}, 1.0),
      // A point of definition: left out of every combination.
      concentratedCase({{1000, 1000, 0, 0, 0, 0, 0, 0, 0}}, 1.0),
  };
  store.loadCases[2].hasDefinitionPoint = 1;
  LoadCombination combination;
  combination.terms = {{1, 1.5}, {2, -2.0}, {3, 10.0}, {2, 0.5}};
  // 1.5 * case 1 + (-2 + 0.5) * case 2.
  expectSlots(COMBLOAD(store, combination), {30, -7.5, -6, -12, 0, -30 - 22.5}, "space");

  store.control.analysisType = kPlane;
  // Plane: case 1 (20, 0, M_Z -20); case 2 (0, 5, M_Z 15), F_Z and M_X left out.
  expectSlots(COMBLOAD(store, combination), {30, -7.5, 0, 0, 0, -52.5}, "plane");
}

TEST(CombinationLoad, NoTermsGiveZero) {
  ProblemStore store;
  store.control.analysisType = kSpace;
  expectSlots(COMBLOAD(store, LoadCombination{}), {}, "empty combination");
}

LoadCase definitionCase(std::array<int, 6> flags, double scale) {
  LoadCase c;
  c.scaleFactor = scale;
  c.hasDefinitionPoint = 1;
  c.loadSpecified = flags;
  // File order X, Y, rotation Z, Z, rotation Y, rotation X.
  c.specifiedDisplacement = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
  c.specifiedLoad = {10, 20, 30, 40, 50, 60};
  c.definitionPoint = {1, 2, 3};
  return c;
}

TEST(PointLoad, SpaceSlotsAndOriginLoad) {
  // Loads given for X, rotation Z, Z and rotation X; displacements for Y and rotation Y.
  // Slot loads (10, 0, 40, M_X 60, 0, M_Z 30) at (1, 2, 3):
  // M_X = 60 + 40 * 2 - 0 * 3 = 140, M_Y = 0 + 10 * 3 - 40 * 1 = -10, M_Z = 30 + 0 - 10 * 2 = 10.
  const SpecifiedPoint point =
      POINTLOAD(definitionCase({1, 0, 1, 1, 0, 1}, 2.0), AnalysisType::Space);
  EXPECT_EQ(point.loadSpecified, (std::array<int, 6>{1, 0, 1, 1, 0, 1}));
  expectSlots(point.displacement, {0, 0.4, 0, 0, 1.0, 0}, "displacements, scaled by 2");
  expectSlots(point.load, {20, 0, 80, 120, 0, 60}, "loads, scaled by 2");
  expectSlots(point.originLoad, {20, 0, 80, 280, -20, 20}, "origin load, scaled by 2");
  EXPECT_EQ(point.location, (std::array<double, 3>{1, 2, 3})) << "the location is not scaled";
}

TEST(PointLoad, PlaneUsesSlotsXYAndRotationZ) {
  // Displacement given for X, loads for Y (20) and rotation Z (30) at (1, 2):
  // M_Z = 30 + 20 * 1 - 0 * 2 = 50; scale 0.5. The Z, rotation Y and rotation X entries of
  // the file are not part of a plane analysis.
  const SpecifiedPoint point =
      POINTLOAD(definitionCase({0, 1, 1, 1, 1, 1}, 0.5), AnalysisType::Plane);
  EXPECT_EQ(point.loadSpecified, (std::array<int, 6>{0, 1, 0, 0, 0, 1}));
  expectSlots(point.displacement, {0.05, 0, 0, 0, 0, 0}, "displacements");
  expectSlots(point.load, {0, 10, 0, 0, 0, 15}, "loads");
  expectSlots(point.originLoad, {0, 10, 0, 0, 0, 25}, "origin load");
  const DofVector<3> plane = planeComponents(point.originLoad);
  EXPECT_NEAR(plane[0], 0, kTolerance);
  EXPECT_NEAR(plane[1], 10, kTolerance);
  EXPECT_NEAR(plane[2], 25, kTolerance);
  EXPECT_EQ(point.location, (std::array<double, 3>{1, 2, 0}));
}

TEST(PointLoad, NoPointGivesZero) {
  LoadCase c = definitionCase({1, 1, 1, 1, 1, 1}, 2.0);
  c.hasDefinitionPoint = 0;
  EXPECT_EQ(POINTLOAD(c, AnalysisType::Space), SpecifiedPoint{});
}

// One pile row of property 1 (length 10, 4 increments) with a head axial load P.
void makePileStore(ProblemStore& store, int analysisType, const PileRow& pile) {
  store.control.analysisType = analysisType;
  store.pileProperties = {PileProperty{4, 10.0, 1, {}}};
  store.pileRows = {pile, PileRow{}};
  store.pileRows[0].property = 1;
  store.pileCount = 1;
}

DistributedLoadTables headLoad(double p) {
  DistributedLoadTables tables;
  tables.rows.resize(2);
  tables.rows[0].headAxialLoad = p;
  tables.globalAxial = 1;
  return tables;
}

TEST(AxialHead, SpaceForceAlongThePileAtItsHead) {
  // ALPHA 0, BETA 60, head (2, 3, 5), P = 20: F = 20 (sin 60, cos 60, 0) = (17.3205, 10, 0);
  // M_X = 0 * 3 - 10 * 5 = -50, M_Y = 17.3205 * 5 - 0, M_Z = 10 * 2 - 17.3205 * 3.
  PileRow pile;
  pile.beta = 60 * kDegree;
  pile.headX = 2;
  pile.headY = 3;
  pile.headZ = 5;
  ProblemStore store;
  makePileStore(store, kSpace, pile);
  const double fx = 10 * std::sqrt(3.0);
  OriginLoad load = {1, 2, 3, 4, 5, 6};
  AXIALHEAD(store, headLoad(20), load);
  expectSlots(load, {1 + fx, 12, 3, 4 - 50, 5 + 5 * fx, 6 + 20 - 3 * fx}, "added to the vector");
}

TEST(AxialHead, SpaceForceIsTheTransferredLocalAxialForce) {
  // The same force by another route: Tt Rt (P, 0, 0, 0, 0, 0) for a skewed pile.
  PileRow pile;
  pile.alpha = 25 * kDegree;
  pile.beta = 70 * kDegree;
  pile.theta = 40 * kDegree;
  pile.headX = 1.5;
  pile.headY = -2;
  pile.headZ = 4;
  ProblemStore store;
  makePileStore(store, kSpace, pile);
  OriginLoad load{};
  AXIALHEAD(store, headLoad(7), load);
  const PileTransform t = PILTRF(pile);
  const DofVector<6> expected =
      t.transferTransposed * (t.rotationTransposed * DofVector<6>{7, 0, 0, 0, 0, 0});
  expectSlots(load, expected, "Tt Rt axial force");
}

TEST(AxialHead, PlaneForceAlongTheBatter) {
  // Batter 30 deg, head (2, 3), P = 20: (F_X, F_Y) = (20 cos 30, 20 sin 30);
  // M_Z = 10 * 2 - 17.3205 * 3.
  PileRow pile;
  pile.batterAngle = 30 * kDegree;
  pile.headX = 2;
  pile.headY = 3;
  ProblemStore store;
  makePileStore(store, kPlane, pile);
  const double fx = 10 * std::sqrt(3.0);
  OriginLoad load{};
  AXIALHEAD(store, headLoad(20), load);
  expectSlots(load, {fx, 10, 0, 0, 0, 20 - 3 * fx}, "plane");
}

TEST(AxialHead, NothingWithoutTheGlobalAxialFlag) {
  PileRow pile;
  pile.beta = 60 * kDegree;
  ProblemStore store;
  makePileStore(store, kSpace, pile);
  DistributedLoadTables tables = headLoad(20);
  tables.globalAxial = 0;
  OriginLoad load = {1, 2, 3, 4, 5, 6};
  AXIALHEAD(store, tables, load);
  expectSlots(load, {1, 2, 3, 4, 5, 6}, "unchanged");
}

TEST(AxialHead, GlobalLoadOfACaseEndsAtTheOrigin) {
  // Plane pile battered 30 deg with its head at the origin, uniform global 4 over length 10:
  // 20 along the pile at the head, i.e. (20 cos 30, 20 sin 30) at the origin.
  PileRow pile;
  pile.batterAngle = 30 * kDegree;
  ProblemStore store;
  makePileStore(store, kPlane, pile);
  store.distributedLoadSets = {DistributedLoadSet{CurveTable{{{0, 4}, {10, 4}}}}};
  LoadCase c;
  c.scaleFactor = 1.0;
  c.globalAxialAtHead = 1;
  c.distributedLoads = {DistributedLoad{1, 1, 0, 0, 1, 1.0, 0, 0.0}};
  OriginLoad load = CASELOAD(c, AnalysisType::Plane);
  AXIALHEAD(store, DISTCASE(store, c), load);
  expectSlots(load, {10 * std::sqrt(3.0), 10, 0, 0, 0, 0}, "case with a global load");
}

}  // namespace
}  // namespace pilecap
