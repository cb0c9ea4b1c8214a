#include "input/distributed_load_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "pile/pile_transform.h"

namespace pilecap {
namespace {

// Interpolations and products of a few terms: exact to a few units of the last place.
constexpr double kTolerance = 1e-12;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr int kPlane = 2;
constexpr int kSpace = 3;

DistributedLoadSet set(std::vector<CurvePoint> points) { return {CurveTable{std::move(points)}}; }

// `rows` vertical piles of property 1 (length 10, 4 increments: nodes every 2.5), plus the cap
// row, and the given distributed-load sets.
void makeStore(ProblemStore& store, int analysisType, int rows,
               std::vector<DistributedLoadSet> sets) {
  store.control.analysisType = analysisType;
  store.pileProperties = {PileProperty{4, 10.0, 1, {}}};
  PileRow pile;
  pile.property = 1;
  pile.beta = analysisType == kSpace ? 90 * kDegree : 0.0;
  store.pileRows.assign(static_cast<std::size_t>(rows) + 1, pile);
  store.pileRows.back().property = 0;  // the cap row
  store.pileCount = rows;
  store.distributedLoadSets = std::move(sets);
}

DistributedLoad localLoad(int first, int last, int increment, int setY, double factorY,
                          int setZ = 0, double factorZ = 0.0) {
  return {0, first, last, increment, setY, factorY, setZ, factorZ};
}

DistributedLoad globalLoad(int row, int setY, double factorY, int setZ = 0, double factorZ = 0.0) {
  return {1, row, 0, 0, setY, factorY, setZ, factorZ};
}

LoadCase caseOf(std::vector<DistributedLoad> loads, double scale, int globalAxialAtHead = 0) {
  LoadCase c;
  c.scaleFactor = scale;
  c.distributedLoads = std::move(loads);
  c.globalAxialAtHead = globalAxialAtHead;
  return c;
}

void expectNodes(const RowDistributedLoad& row, const std::array<double, 5>& loadY,
                 const std::array<double, 5>& loadZ, const std::string& what) {
  ASSERT_EQ(row.nodeCount, 5) << what;
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_NEAR(row.nodeDepth[k], 2.5 * static_cast<double>(k), kTolerance)
        << what << ", node " << k + 1;
    EXPECT_NEAR(row.loadY[k], loadY[k], kTolerance * (1 + std::fabs(loadY[k])))
        << what << ", local y at node " << k + 1;
    EXPECT_NEAR(row.loadZ[k], loadZ[k], kTolerance * (1 + std::fabs(loadZ[k])))
        << what << ", local z at node " << k + 1;
  }
}

TEST(DistributedLoadSet, IntensityBetweenAndAtTheEndsOfASet) {
  ProblemStore store;
  makeStore(store, kSpace, 1,
            {set({{1, 10}, {6, 20}}), set({{0, 5}, {5 - 5e-9, 8}}), set({{0, 5}, {4.999, 8}}),
             set({{2, 7}}), set({{0, 0}, {2, 4}, {6, 4}, {8, 0}})});
  struct Row {
    int set;
    double x;
    double expected;
    const char* source;
  };
  const Row rows[] = {
      {1, 2.5, 13, "10 + 10 * 1.5 / 5"},
      {1, 1, 10, "first point"},
      {1, 6, 20, "last point"},
      {1, 0.5, 0, "above the first depth"},
      {1, 7, 0, "below the last depth"},
      {2, 5, 8, "5e-9 below the node: within 1e-8 of the last depth"},
      {3, 5, 0, "1 mm below the last depth"},
      {4, 2, 0, "a single point is no set"},
      {0, 2, 0, "set 0: none"},
      {6, 2, 0, "no such set"},
      {5, 7, 2, "third interval: 4 - 4 * 1 / 2"},
      {5, 1, 2, "first interval: 4 * 1 / 2"},
  };
  for (const Row& row : rows) {
    EXPECT_NEAR(distributedLoadAt(store, row.set, row.x), row.expected, kTolerance) << row.source;
  }
}

TEST(DistributedLoadTables, LocalLoadsAtTheNodesOfTheRow) {
  ProblemStore store;
  makeStore(store, kSpace, 1, {set({{1, 10}, {6, 20}}), set({{0, 4}, {10, 4}})});
  // Set 1 at nodes 0, 2.5, 5, 7.5, 10: 0, 13, 18, 0, 0 (partial overlap), times factor 2 and
  // scale 1.5. The second load adds set 2 (4 everywhere) times 1 * 1.5 along y and times
  // 0.5 * 1.5 along z.
  const LoadCase c = caseOf({localLoad(1, 0, 0, 1, 2.0), localLoad(1, 1, 0, 2, 1.0, 2, 0.5)}, 1.5);
  const DistributedLoadTables tables = DISTCASE(store, c);
  ASSERT_EQ(tables.rows.size(), 2u);
  expectNodes(tables.rows[0], {6, 45, 60, 6, 6}, {3, 3, 3, 3, 3}, "row 1");
  EXPECT_EQ(tables.rows[0].headAxialLoad, 0.0);
  EXPECT_EQ(tables.globalAxial, 0);
  EXPECT_EQ(tables.rows[1], RowDistributedLoad{}) << "the cap row takes no load";
}

TEST(DistributedLoadTables, RowsSelectedByFirstLastAndIncrement) {
  struct Row {
    DistributedLoad load;
    std::vector<int> loaded;
  };
  const Row rows[] = {
      {localLoad(5, 0, 0, 1, 1.0), {5}},           // last 0: the first row only
      {localLoad(2, 8, 0, 1, 1.0), {2, 8}},        // increment 0: the two end rows
      {localLoad(8, 2, 3, 1, 1.0), {2, 5, 8}},     // reversed ends, every third row
      {localLoad(3, 3, 0, 1, 1.0), {3}},           // one row
      {localLoad(1, 8, 2, 1, 1.0), {1, 3, 5, 7}},  // the step need not land on the last row
      {localLoad(0, 2, 1, 1, 1.0), {}},            // lowest row below 1: no row
      {localLoad(2, 6, -2, 1, 1.0), {}},           // a negative increment: no row
  };
  for (const Row& row : rows) {
    ProblemStore store;
    makeStore(store, kSpace, 8, {set({{0, 1}, {10, 1}})});
    const DistributedLoadTables tables = DISTCASE(store, caseOf({row.load}, 1.0));
    std::vector<int> loaded;
    for (std::size_t u = 0; u < tables.rows.size(); ++u) {
      if (tables.rows[u].nodeCount > 0) loaded.push_back(static_cast<int>(u) + 1);
    }
    EXPECT_EQ(loaded, row.loaded) << "rows " << row.load.firstRow << " to " << row.load.lastRow
                                  << " by " << row.load.rowIncrement;
  }
}

TEST(DistributedLoadTables, CombinationAddsItsCasesWithTheirFactors) {
  ProblemStore store;
  makeStore(store, kSpace, 2, {set({{0, 2}, {10, 2}}), set({{0, 0}, {10, 10}})});
  store.loadCases = {caseOf({localLoad(1, 2, 0, 1, 1.0)}, 2.0),
                     caseOf({localLoad(2, 0, 0, 2, 1.0, 1, -1.0)}, 1.0)};
  store.loadCases[1].hasDefinitionPoint = 1;  // its distributed loads still count
  LoadCombination combination;
  combination.terms = {{1, 0.5}, {2, 3.0}};
  const DistributedLoadTables tables = DISTCOMB(store, combination);
  // Row 1: case 1 only, 2 * 2 * 0.5 = 2 along y. Row 2: that 2, plus 3 * set 2 (x) along y
  // and 3 * (-2) along z.
  expectNodes(tables.rows[0], {2, 2, 2, 2, 2}, {0, 0, 0, 0, 0}, "row 1");
  expectNodes(tables.rows[1], {2, 9.5, 17, 24.5, 32}, {-6, -6, -6, -6, -6}, "row 2");
}

TEST(DistributedLoadTables, ClearedTablesHoldNoLoad) {
  ProblemStore store;
  makeStore(store, kSpace, 3, {});
  const DistributedLoadTables tables = DISTCLEAR(store);
  EXPECT_EQ(tables.rows, std::vector<RowDistributedLoad>(4));
  EXPECT_EQ(tables.globalAxial, 0);
}

TEST(DistributedLoadTables, GlobalLoadOnAVerticalPileHasNoAxialPart) {
  ProblemStore store;
  makeStore(store, kSpace, 1, {set({{0, 4}, {10, 4}}), set({{0, 1}, {10, 1}})});
  const DistributedLoadTables tables =
      DISTCASE(store, caseOf({globalLoad(1, 1, 1.0, 2, 3.0)}, 1.0, 1));
  expectNodes(tables.rows[0], {4, 4, 4, 4, 4}, {3, 3, 3, 3, 3}, "vertical pile");
  EXPECT_NEAR(tables.rows[0].headAxialLoad, 0.0, kTolerance);
}

TEST(DistributedLoadTables, GlobalLoadOnABatteredPileInSpace) {
  // ALPHA 0, BETA 60: the pile leans 30 deg towards +Y. A uniform global 4 along Y gives
  // 4 sin 60 across the pile and, integrated over the length 10, 4 * 10 * cos 60 = 20 along it.
  ProblemStore store;
  makeStore(store, kSpace, 1, {set({{0, 4}, {10, 4}})});
  store.pileRows[0].beta = 60 * kDegree;
  const double across = 4 * std::sqrt(3.0) / 2;
  const DistributedLoadTables tables = DISTCASE(store, caseOf({globalLoad(1, 1, 1.0)}, 1.0, 1));
  expectNodes(tables.rows[0], {across, across, across, across, across}, {0, 0, 0, 0, 0},
              "battered pile");
  EXPECT_NEAR(tables.rows[0].headAxialLoad, 20.0, kTolerance);
  EXPECT_EQ(tables.globalAxial, 1);

  const DistributedLoadTables withoutFlag =
      DISTCASE(store, caseOf({globalLoad(1, 1, 1.0)}, 1.0, 0));
  EXPECT_EQ(withoutFlag.rows[0].headAxialLoad, 0.0) << "global loading flag 0";
  EXPECT_EQ(withoutFlag.globalAxial, 0);
}

TEST(DistributedLoadTables, GlobalLoadResolvedWithThePileRotation) {
  // A skewed pile: local loads must be R (0, q_Y, q_Z) and the axial part R's first row.
  ProblemStore store;
  makeStore(store, kSpace, 1, {set({{0, 4}, {10, 4}}), set({{0, -3}, {10, -3}})});
  PileRow& pile = store.pileRows[0];
  pile.alpha = 25 * kDegree;
  pile.beta = 70 * kDegree;
  pile.theta = 40 * kDegree;
  const DofVector<6> local = PILTRF(pile).rotation * DofVector<6>{0, 4, -3, 0, 0, 0};
  const DistributedLoadTables tables =
      DISTCASE(store, caseOf({globalLoad(1, 1, 1.0, 2, 1.0)}, 1.0, 1));
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_NEAR(tables.rows[0].loadY[k], local[1], kTolerance) << "node " << k + 1;
    EXPECT_NEAR(tables.rows[0].loadZ[k], local[2], kTolerance) << "node " << k + 1;
  }
  EXPECT_NEAR(tables.rows[0].headAxialLoad, local[0] * 10, 10 * kTolerance);
}

TEST(DistributedLoadTables, GlobalLoadOnABatteredPileInThePlane) {
  // Battered 30 deg: half of the integrated load runs along the pile. Uniform 4 over 10:
  // 4 cos 30 across, 40 / 2 = 20 at the head. A set from 8 at the head to 18 at 5 gives nodes
  // 8, 13, 18, 0, 0 and trapezoids 2.5 / 2 * (21 + 31 + 18 + 0) = 87.5, half of it 43.75.
  ProblemStore store;
  makeStore(store, kPlane, 2, {set({{0, 4}, {10, 4}}), set({{0, 8}, {5, 18}})});
  store.pileRows[0].batterAngle = 30 * kDegree;
  store.pileRows[1].batterAngle = 30 * kDegree;
  const double c = std::sqrt(3.0) / 2;
  const DistributedLoadTables tables =
      DISTCASE(store, caseOf({globalLoad(1, 1, 1.0), globalLoad(2, 2, 1.0)}, 1.0, 1));
  expectNodes(tables.rows[0], {4 * c, 4 * c, 4 * c, 4 * c, 4 * c}, {0, 0, 0, 0, 0}, "uniform");
  EXPECT_NEAR(tables.rows[0].headAxialLoad, 20.0, kTolerance);
  expectNodes(tables.rows[1], {8 * c, 13 * c, 18 * c, 0, 0}, {0, 0, 0, 0, 0}, "partial");
  EXPECT_NEAR(tables.rows[1].headAxialLoad, 43.75, kTolerance);
  EXPECT_EQ(tables.globalAxial, 1);
}

TEST(DistributedLoadTables, LocalLoadsGiveNoHeadAxialLoad) {
  ProblemStore store;
  makeStore(store, kPlane, 1, {set({{0, 4}, {10, 4}})});
  store.pileRows[0].batterAngle = 30 * kDegree;
  const DistributedLoadTables tables =
      DISTCASE(store, caseOf({localLoad(1, 0, 0, 1, 1.0)}, 1.0, 1));
  expectNodes(tables.rows[0], {4, 4, 4, 4, 4}, {0, 0, 0, 0, 0}, "local");
  EXPECT_EQ(tables.rows[0].headAxialLoad, 0.0);
  EXPECT_EQ(tables.globalAxial, 0);
}

}  // namespace
}  // namespace pilecap
