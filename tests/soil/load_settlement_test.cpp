#include "soil/load_settlement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "soil/axial_fixture.h"
#include "soil/torque_rotation.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

using testing::AxialPileFixture;
using testing::soilLayer;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TzCurve clayCurve(double x, double fmax) {
  TzCurve curve;
  curve.x = x;
  curve.fmax = fmax;
  TZCLAY(curve, UnitSystem{1, 0});
  return curve;
}

class Listing : public testing::RunDirectory {};

TEST_F(Listing, SideCurvesLayout) {
  RunContext context = openedContext();
  ReportStream& out = context.files[StreamId::LoadSettlement];
  const UnitLabels labels = UNITLABELS(1, 0);
  const SideCurveListing listing{
      "T-Z CURVES, PILE PROPERTY:", "T Value", "Z Value", " IN", "LBS/IN**2", " IN"};
  writeSideCurves(out, listing, 2, TzCurveSet{{clayCurve(120.0, 2.0)}});
  const std::vector<std::string> text = lines(closedText(context, StreamId::LoadSettlement));
  ASSERT_EQ(text.size(), 17u);  // 2 empty, title, empty, 2 heading lines, curve, 10 points
  EXPECT_EQ(text[2], "     T-Z CURVES, PILE PROPERTY:  2");
  EXPECT_EQ(text[3], "");
  EXPECT_EQ(text[4], "          CURVE   N. POINTS     DEPTH           T Value         Z Value");
  EXPECT_EQ(text[5], std::string(32, ' ') + "(IN)" + std::string(12, ' ') + "(LBS/IN**2)" +
                         std::string(5, ' ') + "(IN)");
  EXPECT_EQ(text[6], "            1         10      0.1200E+03");
  // t = 0.97 x 2 at z = 0.06 in: 17 and 16 wide with 4 digits after 40 blanks.
  EXPECT_EQ(text[11], std::string(40, ' ') + "       0.1940E+01      0.6000E-01");
}

TEST_F(Listing, LoadSettlementPassTableAndTzFileHeading) {
  RunContext context = openedContext();
  AxialPileFixture f(kDrivenPile, 600.0, 3, 24.0, 452.0, 4.0e6);
  f.layers.push_back(soilLayer(1, 0.0, 960.0, {0.03, 5.0, 0.0, 0.01, 0.0, 0.0}));
  const UnitLabels labels = UNITLABELS(1, 0);
  const GenerationFiles files{context.files[StreamId::LoadSettlement],
                              context.files[StreamId::TzFile], labels};
  const GenerationPass pass = LSCURV(f.pile(), 4, kBearingPass, files);
  ASSERT_EQ(pass.outcome.status, 0);
  const std::vector<std::string> ls = lines(closedText(context, StreamId::LoadSettlement));
  // The q-w curve (15 lines), then three empty lines and the table.
  ASSERT_EQ(ls.size(), 15u + 3u + 2u + 9u);
  EXPECT_EQ(ls[1], "     Q-W CURVE, PILE PROPERTY:  4");
  EXPECT_EQ(ls[3], "         Q Value            W Value");
  EXPECT_EQ(ls[18], "        TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT     TIP  LOAD");
  EXPECT_EQ(ls[19], std::string(11, ' ') + " LBS" + std::string(13, ' ') + " IN" +
                        std::string(14, ' ') + " IN" + std::string(12, ' ') + " LBS");
  // Row 1: tip movement 1e-4 in, 15 wide with 7 digits after 5 blanks.
  EXPECT_EQ(ls[20].substr(0, 5), "     ");
  EXPECT_EQ(ls[20].substr(35, 15), "  0.1000000E-03");
  const std::vector<std::string> tz = lines(closedText(context, StreamId::TzFile));
  // Per tip movement: empty line, two heading lines and 4 node rows.
  ASSERT_EQ(tz.size(), 9u * 7u);
  EXPECT_EQ(tz[1], "       N    DEPTH      AXIAL LOAD           MOVEMENT");
  EXPECT_EQ(tz[2], std::string(13, ' ') + " IN" + std::string(12, ' ') + " LBS" +
                       std::string(16, ' ') + " IN");
  EXPECT_EQ(tz[3].substr(0, 18), "       1   600.000");  // node 1 is the tip
  EXPECT_EQ(tz[6].substr(0, 18), "       4     0.000");
}

TEST(SpringCurves, HalfElementsAndTipForce) {
  // Clay curves of fmax 2 over the whole pile: every half-element reads t = 2 x ratio.
  const TzCurveSet set{{clayCurve(0.0, 2.0), clayCurve(100.0, 2.0)}};
  QwCurve tip;
  for (std::size_t k = 0; k < kTzPoints; ++k) {
    tip.w[k] = 0.1 * static_cast<double>(k);
    tip.q[k] = 50.0 * static_cast<double>(k);
  }
  const double scale = kAxialPi * 10.0;  // pi D
  const CurveDataBlock block =
      springCurveBlock(set, {0.0, 100.0, 100.0, 4}, 10.0, scale, 1.0, &tip, 7, kAxialCurveKind);
  EXPECT_EQ(block.header, (std::array<int, 3>{7, 5, 2}));
  ASSERT_EQ(block.nodes.size(), 5u);
  // Node 1 at the head lies above the ground line (X = 10): no curve.
  EXPECT_EQ(block.nodes[0].flags, (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(block.nodes[0].points.empty());
  const CurveDataNode& middle = block.nodes[2];
  EXPECT_EQ(middle.x, 50.0);
  EXPECT_EQ(middle.flags, (std::array<int, 3>{1, 19, 0}));
  ASSERT_EQ(middle.points.size(), 19u);
  // Two half-elements of 12.5 at t = 0.79 x 2, z = 0.04 (k = 4): index 13 and mirrored 7.
  const double force = 2.0 * 12.5 * scale * 0.79 * 2.0;
  EXPECT_EQ(middle.points[12].index, 13);
  EXPECT_DOUBLE_EQ(middle.points[12].movement, 0.04);
  EXPECT_NEAR(middle.points[12].force, force, 1e-9 * force);
  EXPECT_DOUBLE_EQ(middle.points[6].movement, -0.04);
  EXPECT_NEAR(middle.points[6].force, -force, 1e-9 * force);
  EXPECT_EQ(middle.points[9].movement, 0.0);  // index 10 is the origin
  // The tip node: one half-element plus the tip force at m = 0.04 (50 x 0.4), in bearing
  // only.
  const CurveDataNode& tipNode = block.nodes[4];
  EXPECT_NEAR(tipNode.points[12].force, force / 2.0 + 20.0, 1e-9 * force);
  EXPECT_NEAR(tipNode.points[6].force, -force / 2.0, 1e-9 * force);
}

TEST(Lsplot, NineteenPointsAtNodesBelowTheGroundLine) {
  AxialPileFixture f(kDrivenPile, 600.0, 6, 24.0, 452.0, 4.0e6);
  f.layers.push_back(soilLayer(1, 0.0, 960.0, {0.03, 5.0, 0.0, 0.01, 0.0, 0.0}));
  const CurveDataResult r = LSPLOT(f.pile(), 3);
  ASSERT_EQ(r.outcome.status, 0);
  ASSERT_EQ(r.block.nodes.size(), 7u);
  EXPECT_TRUE(r.block.nodes[0].points.empty());  // the head on the ground line
  for (std::size_t i = 1; i < 7; ++i) EXPECT_EQ(r.block.nodes[i].points.size(), 19u);
}

// Torque-rotation curves.

TEST(TorqueRotation, TipRotationsDoNotDependOnDiameterBeyondTheRadius) {
  const std::array<double, kTipMovements> list = tipRotations(UnitSystem{1, 0}, 12.0);
  EXPECT_DOUBLE_EQ(list.front(), 1.0e-4 / 12.0);
  EXPECT_DOUBLE_EQ(list.back(), 2.0 / 12.0);
  EXPECT_DOUBLE_EQ(tipRotations(UnitSystem{2, 0}, 0.3).back(), 2.0 * 0.0254 / 0.3);
}

class TorqueRotationPass : public testing::RunDirectory {};

TEST_F(TorqueRotationPass, AntisymmetricCurveOverRigidPile) {
  RunContext context = openedContext();
  AxialPileFixture f(kDrivenPile, 480.0, 8, 24.0, 452.0, 4.0e6);
  f.sections[0].top.torsionalStiffness = 1.0e30;
  f.sections[0].bottom.torsionalStiffness = 1.0e30;
  // Two layers of the same clay with fmax entered: 6 torsional points.
  f.layers.push_back(soilLayer(3, 0.0, 240.0, {0.03, 5.0, 0.0, 0.01, 0.0, 1.0}));
  f.layers.push_back(soilLayer(3, 240.0, 960.0, {0.03, 5.0, 0.0, 0.01, 0.0, 1.0}));
  const AxialPile pile = f.pile();
  EXPECT_EQ(tzPoints(pile, false).size(), 6u);
  const UnitLabels labels = UNITLABELS(1, 0);
  const GenerationFiles files{context.files[StreamId::LoadSettlement],
                              context.files[StreamId::TzFile], labels};
  const GenerationPass first = TRCURV(pile, 1, kPullOutPass, files);
  const GenerationPass second = TRCURV(pile, 1, kBearingPass, files);
  ASSERT_EQ(first.outcome.status, 0);
  EXPECT_TRUE(first.notices.empty());
  const std::vector<LoadTransferPoint> curve = generatedCurve(first, second);
  ASSERT_EQ(curve.size(), 19u);
  for (std::size_t k = 0; k < 19; ++k) {
    EXPECT_EQ(curve[k].headMovement, -curve[18 - k].headMovement);
    EXPECT_EQ(curve[k].headForce, -curve[18 - k].headForce);
  }
  // Rigid: the head turns with the tip. At 1.0 / 12 rad every point's movement r theta is
  // 1 in, on the flat 0.93 fmax part of the clay curve. Elements of 60 with mid-points 30,
  // 90, ..., 450; the two shallowest read between the first point (X = 0.1, fmax 1e-6) and
  // the second (X = 120.05, fmax 1).
  const LoadTransferPoint& p = second.points[7];
  EXPECT_DOUBLE_EQ(p.headMovement, 1.0 / 12.0);
  const auto shallow = [](double x) {
    return 0.93 * (1.0e-6 + (x - 0.1) * (1.0 - 1.0e-6) / (120.05 - 0.1));
  };
  const double expected =
      kAxialPi * 24.0 * 12.0 * 60.0 * (shallow(30.0) + shallow(90.0) + 6.0 * 0.93);
  EXPECT_NEAR(p.headForce, expected, 1e-9 * expected);
  EXPECT_EQ(p.tipForce, 0.0);
}

TEST_F(TorqueRotationPass, ZeroTorsionalStiffnessGivesTheMessageAndARigidElement) {
  RunContext context = openedContext();
  AxialPileFixture f(kDrivenPile, 480.0, 8, 24.0, 452.0, 4.0e6);
  f.sections[0].top.torsionalStiffness = 1.0e-7;
  f.sections[0].bottom.torsionalStiffness = 0.0;
  f.layers.push_back(soilLayer(3, 0.0, 960.0, {0.03, 5.0, 0.0, 0.01, 0.0, 1.0}));
  const UnitLabels labels = UNITLABELS(1, 0);
  const GenerationFiles files{context.files[StreamId::LoadSettlement],
                              context.files[StreamId::TzFile], labels};
  const GenerationPass pass = TRCURV(f.pile(), 1, kBearingPass, files);
  const std::vector<std::string> expected = {
      "", "", "       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO", "", ""};
  EXPECT_EQ(pass.notices, expected);
  for (const LoadTransferPoint& point : pass.points) {
    EXPECT_TRUE(std::isfinite(point.headMovement));
    EXPECT_TRUE(std::isfinite(point.headForce));
  }
}

TEST_F(TorqueRotationPass, ClayTipWithoutCohesionStopsWithStatus35) {
  RunContext context = openedContext();
  AxialPileFixture f(kDrivenPile, 480.0, 8, 24.0, 452.0, 4.0e6);
  f.layers.push_back(soilLayer(1, 0.0, 960.0, {0.03, 0.0, 0.0, 0.01, 0.0, 1.0}));
  const UnitLabels labels = UNITLABELS(1, 0);
  const GenerationFiles files{context.files[StreamId::LoadSettlement],
                              context.files[StreamId::TzFile], labels};
  const GenerationPass pass = TRCURV(f.pile(), 1, kPullOutPass, files);
  EXPECT_EQ(pass.outcome.status, 35);
  EXPECT_TRUE(closedText(context, StreamId::LoadSettlement).empty());
}

}  // namespace
}  // namespace pilecap
