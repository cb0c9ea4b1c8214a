#include "soil/sand_wedge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "format/report_stream.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

double radians(double degrees) { return degrees * kPyPi / 180.0; }

// Table values are exact; interpolated ones are a few operations, so 1e-12.
constexpr double kTableTolerance = 1e-12;
// Formula values are checked against the same formulas evaluated independently in double
// precision in another order of operations: a few ulps apart.
constexpr double kRelative = 1e-12;

TEST(SandTables, PointsIntervalsAndTheFlatEnd) {
  struct Case {
    SandTable table;
    double depth;
    double diameter;
    double expected;
    const char* why;
  };
  const Case cases[] = {
      {SandTable::StaticA, 0.0, 24.0, 2.83, "ground line"},
      {SandTable::StaticB, 0.0, 24.0, 2.14, "ground line"},
      {SandTable::CyclicA, 0.0, 24.0, 0.75, "ground line"},
      {SandTable::CyclicB, 0.0, 24.0, 0.53, "ground line"},
      {SandTable::StaticA, 60.0, 24.0, 1.23, "zeq/b = 2.5, a table point"},
      {SandTable::StaticB, 30.0, 24.0, 1.405, "zeq/b = 1.25: (1.54 + 1.27)/2"},
      {SandTable::CyclicA, 30.0, 24.0, 1.09, "zeq/b = 1.25: (1.07 + 1.11)/2"},
      {SandTable::CyclicB, 84.0, 24.0, 0.625, "zeq/b = 3.5: (0.70 + 0.55)/2"},
      {SandTable::StaticA, 108.0, 24.0, 0.89, "zeq/b = 4.5: (0.90 + 0.88)/2"},
      {SandTable::StaticA, 144.0, 24.0, 0.88, "zeq/b = 6, the last point"},
      {SandTable::StaticB, 600.0, 24.0, 0.50, "zeq/b = 25: the flat last interval"},
      {SandTable::CyclicA, 600.0, 24.0, 0.88, "zeq/b = 25"},
      {SandTable::CyclicB, 600.0, 24.0, 0.55, "zeq/b = 25"},
      {SandTable::StaticA, 30.0, 20.0, 1.76, "the section diameter, not the node's: 30/20"},
      {SandTable::StaticA, 0.9, 0.6, 1.76, "SI metres: 0.9/0.6 = 1.5"},
      {SandTable::StaticA, 1.0, 0.0, 0.88, "no diameter: the last value"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SANDAB(c.table, c.depth, c.diameter), c.expected, kTableTolerance) << c.why;
  }
}

TEST(SandTables, LoadingChoosesTheTables) {
  const SandCoefficients fixed = sandCoefficients(60.0, 24.0, PyLoading{});
  EXPECT_NEAR(fixed.a, 1.23, kTableTolerance);
  EXPECT_NEAR(fixed.b, 0.86, kTableTolerance);
  const SandCoefficients cyclic = sandCoefficients(60.0, 24.0, PyLoading{true, 100.0});
  EXPECT_NEAR(cyclic.a, 0.98, kTableTolerance);
  EXPECT_NEAR(cyclic.b, 0.77, kTableTolerance);
}

TEST(SandWedge, ResistancesAtThirtySixDegrees) {
  // phi = 36 deg: tan phi 0.7265417, tan alpha 0.3249194, tan beta 1.9626060,
  // sin beta 0.8910061, cos alpha 0.9510566, tan(beta - phi) 0.5095249, Ka 0.2596157.
  // z = zeq = 60, b = 24, gamma = 0.04: the bracket of pst is 32.061265 + 239.820352 +
  // 15.187448 - 6.230776 = 280.838289, so pst = 2.4 x 280.838289 = 674.01189; psd =
  // 24 x 2.4 x (Ka (tan^8 beta - 1) + K0 tan phi tan^4 beta) = 57.6 x 61.199451.
  const SandAngles angles = sandAngles(radians(36.0));
  EXPECT_NEAR(angles.ka, 0.2596156727554997, 1e-15);
  EXPECT_NEAR(sandWedgeResistance(angles, 0.04, 60.0, 60.0, 24.0), 674.0118925586249,
              674.0 * kRelative);
  EXPECT_NEAR(sandFlowResistance(angles, 0.04, 60.0, 24.0), 3525.0883765906306, 3525.0 * kRelative);
  // The outer gamma z at the actual depth, the geometry at zeq.
  EXPECT_NEAR(sandWedgeResistance(angles, 0.04, 120.0, 30.0, 24.0), 880.9237225067787,
              880.0 * kRelative);
}

TEST(SandWedge, TransitionDepthIsWhereWedgeMeetsFlow) {
  // (w3 - w2) b / w1 with w1 = 3.2437504, w2 = 3.5922193, w3 = 61.1994510.
  const SandAngles angles = sandAngles(radians(36.0));
  const double zt = sandTransitionDepth(angles, 24.0);
  EXPECT_NEAR(zt, 426.2268595852797, 426.0 * kRelative);
  EXPECT_NEAR(sandWedgeResistance(angles, 0.04, zt, zt, 24.0),
              sandFlowResistance(angles, 0.04, zt, 24.0), 1e-9);
}

TEST(ApiSandCoefficients, ThirtySixDegrees) {
  // C1 = tan^3 beta tan alpha + K0 tan beta (tan phi sin beta (1 + 1/cos alpha) - tan alpha)
  //    = 7.5597 x 0.3249194 + 0.4 x 1.9626060 x (0.6473615 x 2.0514608 - 0.3249194);
  // C2 = tan^2 beta - Ka; C3 = tan^6 beta + K0 tan phi tan^4 beta - Ka.
  const ApiSandCoefficients c = apiSandCoefficients(sandAngles(radians(36.0)));
  EXPECT_NEAR(c.c1, 3.243740625508572, 3.0 * kRelative);
  EXPECT_NEAR(c.c2, 3.5922066358733042, 3.0 * kRelative);
  EXPECT_NEAR(c.c3, 61.199825871978675, 61.0 * kRelative);
  EXPECT_NEAR(apiTransitionDepth(c, 24.0), 426.2310157581603, 426.0 * kRelative);
}

TEST(SandSteppedDepth, InterpolatesWithinTheStepThatPassesTheTarget) {
  // Resistance 2 z over a transition depth of 50: steps of 1, sum_i = 2 (1 + ... + i) =
  // i (i + 1). Target 100: sum_9 = 90, sum_10 = 110, h = 10 - 10 x 1 / 20 = 9.5.
  const auto linear = [](double z) { return 2.0 * z; };
  EXPECT_NEAR(sandSteppedEquivalentDepth(100.0, 50.0, linear, 1.0), 9.5, 1e-12);
  // A target met exactly is passed only by the next step: sum_11 = 132, h = 11 - 22 x 1/22.
  EXPECT_NEAR(sandSteppedEquivalentDepth(110.0, 50.0, linear, 1.0), 11.0 - 22.0 / 22.0, 1e-12);
  // Zero target: h = 1 - 2 x 1/2 = 0.
  EXPECT_NEAR(sandSteppedEquivalentDepth(0.0, 50.0, linear, 1.0), 0.0, 1e-12);
}

TEST(SandSteppedDepth, BeyondTheStepsAtTheExtensionRate) {
  // sum_50 = 50 x 51 = 2550; target 2650 with rate 40: h = 50 + 100/40.
  const auto linear = [](double z) { return 2.0 * z; };
  EXPECT_NEAR(sandSteppedEquivalentDepth(2650.0, 50.0, linear, 40.0), 52.5, 1e-12);
  // No transition depth: no depth.
  EXPECT_EQ(sandSteppedEquivalentDepth(10.0, 0.0, linear, 40.0), 0.0);
}

TEST(SandCurveShapes, NoResistanceGivesAZeroCurve) {
  const SandCurveShape none = sandCurveShape(0.0, 0.0, 24.0, 5400.0, ParabolaSlope::AsIs);
  EXPECT_TRUE(none.none);
  for (const double y : {0.01, 0.4, 2.0}) EXPECT_EQ(none.p(y), 0.0);
  const SandCurveShape noDiameter = sandCurveShape(100.0, 150.0, 0.0, 5400.0, ParabolaSlope::AsIs);
  EXPECT_TRUE(noDiameter.none);
  EXPECT_EQ(noDiameter.p(0.1), 0.0);
}

TEST(SandCurveShapes, ALevelLineMeetsTheInitialLineAtPmOverKzeq) {
  // pu = pm = 600: m = 0, n infinite, the parabola is the level 600; k zeq = 6000 meets it
  // at y = 0.1 (below ym = 0.4).
  const SandCurveShape s = sandCurveShape(600.0, 600.0, 24.0, 6000.0, ParabolaSlope::Magnitude);
  EXPECT_NEAR(s.yk, 0.1, 1e-15);
  EXPECT_NEAR(s.p(0.05), 300.0, 1e-12);
  EXPECT_NEAR(s.p(0.2), 600.0, 1e-12);
  EXPECT_NEAR(s.p(0.6), 600.0, 1e-12);
}

TEST(SandCurveShapes, NoInitialSlopeMeetsTheParabolaAtTwoDiameters) {
  const SandCurveShape s = sandCurveShape(100.0, 150.0, 24.0, 0.0, ParabolaSlope::AsIs);
  EXPECT_EQ(s.yk, 48.0);
  EXPECT_EQ(s.p(0.1), 0.0);
  EXPECT_EQ(s.p(1.0), 0.0);
}

TEST(SandSiltStatus, FrictionAngleChecks) {
  struct Case {
    double phi;
    bool firstNode;
    int sand;
    int silt;
    const char* why;
  };
  const Case cases[] = {
      {0.0, false, 30, 28, "zero angle"},
      {0.0, true, 30, 29, "zero angle at the first node: silt's slope test"},
      {0.99e-10, false, 30, 28, "just below 1e-10"},
      {1.0e-10, false, 0, 29, "1e-10 passes the zero test; 1 - cos^2 = 1e-20"},
      {1.0e-6, true, 0, 29, "1 - cos^2 = 1e-12"},
      {2.0e-5, false, 0, 0, "1 - cos^2 = 4e-10"},
      {radians(30.0), true, 0, 0, "30 degrees"},
  };
  for (const Case& c : cases) {
    if (!c.firstNode) {
      EXPECT_EQ(codeValue(sandFrictionAngleStatus(c.phi)), c.sand) << c.why;
    }
    EXPECT_EQ(codeValue(siltFrictionAngleStatus(c.phi, c.firstNode)), c.silt) << c.why;
  }
}

class SandSiltMessages : public testing::RunDirectory {
 protected:
  std::string written(int status) {
    ReportStream stream;
    EXPECT_TRUE(stream.open(file(StreamId::Echo).string()));
    const std::optional<SandSiltMessage> message =
        sandSiltMessage(static_cast<CompletionCode>(status));
    EXPECT_TRUE(message.has_value());
    if (message) writeSandSiltMessage(stream, *message);
    stream.close();
    return read(StreamId::Echo);
  }
};

TEST_F(SandSiltMessages, SandFrictionAngle) {
  EXPECT_EQ(written(30),
            "\n"
            "       --------------------WARNING----------------------\n"
            "       THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT\n"
            "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n");
}

TEST_F(SandSiltMessages, SiltFrictionAngle) {
  EXPECT_EQ(written(28),
            "\n"
            "       --------------------WARNING----------------------\n"
            "       THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT\n"
            "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n");
}

TEST_F(SandSiltMessages, SiltSlope) {
  EXPECT_EQ(written(29),
            "\n\n"
            "       WARNING-------The Angle of the slope can not\n"
            "                     be greater than the internal\n"
            "                     friction angle of the silt.\n"
            "\n");
}

TEST(SandSiltMessage, NoneForOtherStatuses) {
  EXPECT_FALSE(sandSiltMessage(static_cast<CompletionCode>(0)));
  EXPECT_FALSE(sandSiltMessage(static_cast<CompletionCode>(21)));
  EXPECT_FALSE(sandSiltMessage(static_cast<CompletionCode>(24)));
}

}  // namespace
}  // namespace pilecap
