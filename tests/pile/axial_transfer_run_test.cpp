/*
 * Checks the run's axial load transfer against the generated load-settlement curves of the same
 * problem. Each test first calls readProblem(), which fills the fixture's store from the two-curve
 * input, then evaluates a pile row at a head displacement and compares node arrays, statuses or
 * head forces. The curve points serve as the reference: a displacement taken from a point has to
 * give back that point's force. The later tests reach the transfer through AXIAL3, change the soil
 * in the store, or pass row numbers outside it.
 */
#include "pile/axial_transfer_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pile/axial_transfer_fixture.h"
#include "soil/soil_profile.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

constexpr std::size_t kSlots = 107;
// Slot of the head node. The tip lies one slot further per element: 3 + 20 = 23 for rows 1 and 3,
// 3 + 16 = 19 for row 2.
constexpr std::size_t kHead = 3;
// AXLTRN started on a curve point marches that point's tip movement once: the head force of
// LSCURV again, up to rounding.
constexpr double kRelativeTolerance = 1e-9;

class GeneratedCurveTransfer : public testing::RunDirectory {
 protected:
  ProblemStore store;  // the test's own; readProblem() fills it
  // Call this before using the store. The status check is an EXPECT because a fatal ASSERT cannot
  // be used in a function that returns a value, so a failed read does not end the test here.
  RunContext readProblem() {
    testing::writeFile(file(StreamId::InputData), testing::twoCurveInput());
    RunContext context = openedContext();
    testing::readAndEcho(context, store);
    EXPECT_EQ(context.status.value(), 0) << read(StreamId::Runtime);
    return context;
  }
};

// Node arrays that start at zero, so a nonzero slot shows that an evaluation wrote there.
struct Nodes {
  std::vector<double> movement = std::vector<double>(kSlots, 0.0);
  std::vector<double> force = std::vector<double>(kSlots, 0.0);
};

TEST_F(GeneratedCurveTransfer, AtAPointOfItsCurveEachRowGetsThatPointsHeadForce) {
  RunContext context = readProblem();
  ASSERT_EQ(store.generatedLoadSettlementCurves.size(), 2u);
  const AxialTransfer transfer = generatedCurveTransfer(store);
  struct Case {
    int group;
    std::size_t curve;    // from 0
    std::size_t tipSlot;  // head slot + the row's elements
  };
  for (const Case c : {Case{1, 0, kHead + 20}, Case{2, 1, kHead + 16}, Case{3, 0, kHead + 20}}) {
    // A row refers to a generated curve by its negated number counted from 1: index 0 is stored as
    // -1, index 1 as -2.
    EXPECT_EQ(store.pileRows[static_cast<std::size_t>(c.group) - 1].loadSettlementCurve,
              -static_cast<int>(c.curve) - 1);
    const CurveTable& table = store.generatedLoadSettlementCurves[c.curve];
    // Fatal, because the loop below indexes up to points[17].
    ASSERT_EQ(table.size(), 19u);
    // Points 3 (pull-out), 12, 15 and 18 (bearing).
    for (const std::size_t k : {2u, 11u, 14u, 17u}) {
      const CurvePoint& point = table.points[k];
      Nodes nodes;
      const AxialTransferResult result = transfer(c.group, point.x, nodes.movement, nodes.force);
      EXPECT_EQ(codeValue(result.status), 0);
      EXPECT_EQ(solverStatusWord(result.solverStatus), 0);
      EXPECT_NEAR(nodes.force[kHead], point.y, kRelativeTolerance * std::fabs(point.y))
          << "row " << c.group << " point " << k + 1;
      EXPECT_NEAR(nodes.movement[kHead], point.x, kRelativeTolerance * std::fabs(point.x));
      EXPECT_NE(nodes.movement[c.tipSlot], 0.0);  // the row's own tip node
      // For row 2 this is slot 20, which would hold a node if the 20 elements of the other
      // property were used.
      EXPECT_EQ(nodes.movement[c.tipSlot + 1], 0.0);
    }
  }
}

TEST_F(GeneratedCurveTransfer, RowsOnDifferentCurvesGetTheirOwnCurve) {
  RunContext context = readProblem();
  const CurveTable& shortPile = store.generatedLoadSettlementCurves[1];
  const CurveTable& longPile = store.generatedLoadSettlementCurves[0];
  // Point 16 of the 40 ft pile's curve: the 60 ft pile's curve carries far more there.
  const CurvePoint& point = shortPile.points[15];
  // The two asserts bracket the displacement between neighbouring points of the long pile's curve,
  // so the interpolation below stays inside its segment and never divides by zero.
  ASSERT_LE(longPile.points[14].x, point.x);
  ASSERT_GT(longPile.points[15].x, point.x);
  const double longPileForce =
      longPile.points[14].y + (longPile.points[15].y - longPile.points[14].y) *
                                  (point.x - longPile.points[14].x) /
                                  (longPile.points[15].x - longPile.points[14].x);
  // Shows the test can tell the curves apart: with forces over 10% apart, picking the wrong curve
  // cannot pass the 1e-9 comparison below.
  ASSERT_GT(std::fabs(longPileForce - point.y), 0.1 * point.y);
  Nodes nodes;
  generatedCurveTransferOf(store, 2, point.x, nodes.movement, nodes.force);
  EXPECT_NEAR(nodes.force[kHead], point.y, kRelativeTolerance * point.y);
}

TEST_F(GeneratedCurveTransfer, TheAxialResponsePassesItsPileRow) {
  RunContext context = readProblem();
  const CurvePoint& point = store.generatedLoadSettlementCurves[1].points[13];
  Nodes nodes;
  // Row 2 is used because its curve differs from that of row 1, so a row number lost on the way
  // through AXIAL3 would change the force.
  const AxialResponse response = AXIAL3(axialInputs(store, 2, false, true), point.x, nodes.movement,
                                        nodes.force, generatedCurveTransfer(store));
  EXPECT_EQ(codeValue(response.status), 0);
  EXPECT_NEAR(response.force, point.y, kRelativeTolerance * point.y);
  EXPECT_NEAR(nodes.force[kHead], point.y, kRelativeTolerance * point.y);  // factor 1.0
  EXPECT_EQ(nodes.force[kHead + 17], 0.0);  // 16 elements: no node below the tip
}

TEST_F(GeneratedCurveTransfer, AClayTipWithoutCohesionReturnsItsStatusAndWarningBlock) {
  RunContext context = readProblem();
  // The lower layer, where every tip lies, becomes a soft clay without cohesion: no tip
  // resistance in bearing or in pull-out, and nothing written to the node arrays.
  SoilLayer& lower = store.soilLayers[1];
  lower.soilType = 1;
  lower.top[1] = 0.0;
  lower.bottom[1] = 0.0;
  lower.top[5] = 0.01;
  lower.bottom[5] = 0.01;
  // The profile is built from the layers, so it is rebuilt after they are edited.
  store.soilProfile = buildSoilProfile(store.soilLayers);
  for (const double u : {0.1, -0.1}) {
    Nodes nodes;
    const AxialTransferResult result =
        generatedCurveTransferOf(store, 2, u, nodes.movement, nodes.force);
    EXPECT_EQ(codeValue(result.status), 33) << u;
    EXPECT_EQ(solverStatusWord(result.solverStatus), 0);
    // Fatal, since the next check reads the third line of the block.
    ASSERT_EQ(result.tipWarning.size(), 3u);
    EXPECT_EQ(result.tipWarning[2],
              "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
    EXPECT_EQ(nodes.force, std::vector<double>(kSlots, 0.0));
  }
}

TEST_F(GeneratedCurveTransfer, ARowOutsideTheStoreIsAnInternalError) {
  RunContext context = readProblem();
  Nodes nodes;
  // Rows count from 1 and the store holds three, so 0 and 4 are the nearest invalid numbers on
  // either side.
  for (const int group : {0, 4}) {
    EXPECT_EQ(
        codeValue(generatedCurveTransferOf(store, group, 0.1, nodes.movement, nodes.force).status),
        45);
  }
}

}  // namespace
}  // namespace pilecap
