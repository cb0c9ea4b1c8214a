#include "soil/load_settlement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "soil/axial_fixture.h"
#include "soil/curve_data.h"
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
  ASSERT_EQ(codeValue(pass.outcome.status), 0);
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
  const SpringCurveBlock block =
      springCurveBlock(set, {0.0, 100.0, 100.0, 4}, 10.0, scale, 1.0, &tip, 7, kAxialCurveKind);
  EXPECT_EQ(block.group, 7);
  EXPECT_EQ(block.kind, 2);
  ASSERT_EQ(block.nodes.size(), 5u);
  // Node 1 at the head lies above the ground line (X = 10): no curve.
  EXPECT_TRUE(block.nodes[0].points.empty());
  const SpringCurveNode& middle = block.nodes[2];
  EXPECT_EQ(middle.node, 3);
  EXPECT_EQ(middle.x, 50.0);
  ASSERT_EQ(middle.points.size(), 19u);
  // Two half-elements of 12.5 at t = 0.79 x 2, z = 0.04 (k = 4): index 13 and mirrored 7.
  const double force = 2.0 * 12.5 * scale * 0.79 * 2.0;
  EXPECT_DOUBLE_EQ(middle.points[12].deflection, 0.04);
  EXPECT_NEAR(middle.points[12].force, force, 1e-9 * force);
  EXPECT_DOUBLE_EQ(middle.points[6].deflection, -0.04);
  EXPECT_NEAR(middle.points[6].force, -force, 1e-9 * force);
  EXPECT_EQ(middle.points[9].deflection, 0.0);  // index 10 is the origin
  // The tip node: one half-element plus the tip force at m = 0.04 (50 x 0.4), in bearing
  // only.
  const SpringCurveNode& tipNode = block.nodes[4];
  EXPECT_NEAR(tipNode.points[12].force, force / 2.0 + 20.0, 1e-9 * force);
  EXPECT_NEAR(tipNode.points[6].force, -force / 2.0, 1e-9 * force);
}

// The spring-curve records of a pile 100 in long in two elements, D = 10 in, in a clay with
// fmax entered as 1 below its ground-line points (X = 0): the node between the elements
// carries two half-elements of 25 in at t = fmax x the clay ratios, so F = 2 x 25 x pi D x
// ratio (axial) or x pi D r with the twist z / r (torsional, r = 5 in).
class SpringCurveRecords : public testing::RunDirectory {
 protected:
  AxialPileFixture clayPile() {
    AxialPileFixture f(kDrivenPile, 100.0, 2, 10.0, 78.54, 4.0e6);
    // Tip resistance 10 over the area 78.54: Q = 785.4, reached at w = 8 D e50 = 0.8 in.
    const testing::LayerValues clay{0.03, 5.0, 0.0, 0.01, 10.0, 1.0};
    f.layers.push_back(soilLayer(3, 0.0, 0.4, clay));  // keeps a curve of fmax 1 near X = 0.5
    f.layers.push_back(soilLayer(3, 0.4, 960.0, clay));
    return f;
  }
  // The records of `plot` in a text curve data file.
  template <typename Plot>
  std::string written(Plot plot) {
    ReportStream stream;
    EXPECT_TRUE(stream.open(file(StreamId::CurveData).string()));
    CurveDataWriter writer(stream, false);
    plot(writer);
    stream.close();
    return read(StreamId::CurveData);
  }
};

TEST_F(SpringCurveRecords, LsplotWritesTheAxialSpringsOfEveryNode) {
  AxialPileFixture f = clayPile();
  const std::string text = written([&](CurveDataWriter& writer) {
    EXPECT_EQ(codeValue(LSPLOT(writer, f.pile(), 3).status), 0);
  });
  const std::string head =
      "         3         3         2 \n"  // group 3, 3 nodes, axial curves
      "         1    0.0000 \n"
      "         0         0         0 \n"  // the head on the ground line: no spring
      "         2   50.0000 \n"
      "         1        19         0 \n"
      "         1  -10.000000      -1460.8440     \n"
      "         2 -0.50000000      -1460.8440     \n"
      "         3 -0.16000000      -1460.8440     \n"
      "         4 -0.12000000      -1523.6760     \n"
      "         5 -8.00000000E-02  -1570.8000     \n"
      "         6 -6.00000000E-02  -1523.6760     \n"
      "         7 -4.00000000E-02  -1240.9320     \n"
      "         8 -2.00000000E-02  -596.90400     \n"
      "         9 -1.00000000E-02  -282.74400     \n"
      "        10   0.0000000       0.0000000     \n"
      "        11  1.00000000E-02   282.74400     \n"
      "        12  2.00000000E-02   596.90400     \n"
      "        13  4.00000000E-02   1240.9320     \n"
      "        14  6.00000000E-02   1523.6760     \n"
      "        15  8.00000000E-02   1570.8000     \n"
      "        16  0.12000000       1523.6760     \n"
      "        17  0.16000000       1460.8440     \n"
      "        18  0.50000000       1460.8440     \n"
      "        19   10.000000       1460.8440     \n";
  ASSERT_EQ(text.substr(0, head.size()), head);
  // The tip node: one half-element, and the tip force Q (beyond w = 0.8) in bearing only.
  const std::string tip =
      "         3  100.0000 \n"
      "         1        19         0 \n"
      "         1  -10.000000      -730.42200     \n";
  EXPECT_EQ(text.substr(head.size(), tip.size()), tip);
  const std::string last = "        19   10.000000       1515.8220     \n";
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(SpringCurveRecords, TrplotWritesTheTorsionalSpringsWithoutATipTerm) {
  AxialPileFixture f = clayPile();
  const std::string text = written([&](CurveDataWriter& writer) {
    EXPECT_EQ(codeValue(TRPLOT(writer, f.pile(), 3).status), 0);
  });
  const std::string head =
      "         3         3         3 \n"
      "         1    0.0000 \n"
      "         0         0         0 \n"
      "         2   50.0000 \n"
      "         1        19         0 \n"
      "         1  -2.0000000      -7304.2200     \n"
      "         2 -0.10000000      -7304.2200     \n"
      "         3 -3.20000000E-02  -7304.2200     \n"
      "         4 -2.40000000E-02  -7618.3800     \n"
      "         5 -1.60000000E-02  -7854.0000     \n"
      "         6 -1.20000000E-02  -7618.3800     \n"
      "         7 -8.00000000E-03  -6204.6600     \n"
      "         8 -4.00000000E-03  -2984.5200     \n"
      "         9 -2.00000000E-03  -1413.7200     \n"
      "        10   0.0000000       0.0000000     \n"
      "        11  2.00000000E-03   1413.7200     \n"
      "        12  4.00000000E-03   2984.5200     \n"
      "        13  8.00000000E-03   6204.6600     \n"
      "        14  1.20000000E-02   7618.3800     \n"
      "        15  1.60000000E-02   7854.0000     \n"
      "        16  2.40000000E-02   7618.3800     \n"
      "        17  3.20000000E-02   7304.2200     \n"
      "        18  0.10000000       7304.2200     \n"
      "        19   2.0000000       7304.2200     \n";
  ASSERT_EQ(text.substr(0, head.size()), head);
  // The tip node: one half-element, and no torque at the tip.
  const std::string last = "        19   2.0000000       3652.1100     \n";
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(SpringCurveRecords, ATipWithoutCohesionWritesNothing) {
  AxialPileFixture f(kDrivenPile, 100.0, 2, 10.0, 78.54, 4.0e6);
  f.layers.push_back(soilLayer(1, 0.0, 960.0, {0.03, 0.0, 0.0, 0.01, 0.0, 1.0}));
  CurveOutcome outcome;
  const std::string text =
      written([&](CurveDataWriter& writer) { outcome = LSPLOT(writer, f.pile(), 1); });
  EXPECT_EQ(codeValue(outcome.status), 33);
  EXPECT_FALSE(outcome.tipWarning.empty());
  EXPECT_EQ(text, "");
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
  ASSERT_EQ(codeValue(first.outcome.status), 0);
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
  EXPECT_EQ(codeValue(pass.outcome.status), 35);
  EXPECT_TRUE(closedText(context, StreamId::LoadSettlement).empty());
}

}  // namespace
}  // namespace pilecap
