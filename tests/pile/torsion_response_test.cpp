/*
 * Checks the torsion curve code against small hand-made torque-twist tables. A test wraps a table
 * in TorsionInputs with inputsFor, calls TORSN3 at one twist, and compares the torque and the
 * optional warning with worked values, inside the table, beyond its ends and for tables too short
 * to have a segment. TRSLOP is checked directly on point lists, and torsionInputs on a
 * ProblemStore whose rows refer to curves by signed number. The cases share constant tables and
 * change no common state, so their order does not matter.
 */
#include "pile/torsion_response.h"

#include <gtest/gtest.h>

#include <string_view>

namespace pilecap {
namespace {

constexpr double kTolerance = 1.0e-9;
// The trailing blanks are part of the text, since the messages are compared for exact equality.
constexpr std::string_view kFailure = "APPARENT FAILURE IN TORSION     ";
constexpr std::string_view kMaximum = "MAXIMUM MOMENT REACHED IN TORSION ";

// There is no point at zero twist, so zero has to be interpolated. The middle segment has slope
// 400 / 0.02 = 20000 and the outer ones 100 / 0.01 = 10000, so picking the wrong segment changes
// the torque.
const CurveTable kCurve{{{-0.02, -300.0}, {-0.01, -200.0}, {0.01, 200.0}, {0.02, 300.0}}};

TorsionInputs inputsFor(const CurveTable& curve, bool extend, bool warningSwitch = true) {
  TorsionInputs inputs;
  // The end cases expect this same 12 back as the warning's group.
  inputs.group = 12;
  inputs.curve.points = curve.points;
  inputs.extend = extend;
  inputs.warningSwitch = warningSwitch;
  return inputs;
}

struct InterpolationCase {
  CurveTable curve;
  double twist;
  double torque;
  const char* source;
};

TEST(TorsionResponse, InterpolatesBetweenPointsZeroIncluded) {
  const InterpolationCase cases[] = {
      {kCurve, 0.0, 0.0, "midway between -0.01 and 0.01"},
      {kCurve, 0.015, 250.0, "200 + 100 * 0.005/0.01"},
      {kCurve, 0.005, 100.0, "-200 + 400 * 0.015/0.02"},
      {kCurve, 0.01, 200.0, "on point 3"},
      {kCurve, 0.02, 300.0, "on the upper end"},
      {kCurve, -0.02, -300.0, "on the lower end"},
      {{{{-0.01, 10.0}, {0.01, 30.0}}}, 0.0, 20.0, "no origin: zero twist still interpolated"},
  };
  for (const InterpolationCase& c : cases) {
    // Inside the table, both end points included, the extend flag must change nothing: a twist of
    // exactly 0.02 gives 300 with no warning either way.
    for (const bool extend : {false, true}) {
      const TorsionResponse response = TORSN3(inputsFor(c.curve, extend), c.twist);
      EXPECT_NEAR(response.torque, c.torque, kTolerance) << c.source;
      EXPECT_FALSE(response.warning) << c.source;
    }
  }
}

struct EndCase {
  double twist;
  bool extend;
  double torque;
  std::string_view message;
  // The signed twist of the end that was passed, so -0.025 reports -0.02 and not 0.02.
  double limit;
};

TEST(TorsionResponse, BeyondEitherEndCountsOneTorsionFailure) {
  const EndCase cases[] = {
      {0.025, false, 0.0, kFailure, 0.02},
      {0.025, true, 300.0, kMaximum, 0.02},
      {-0.025, false, 0.0, kFailure, -0.02},
      {-0.025, true, -300.0, kMaximum, -0.02},
  };
  for (const EndCase& c : cases) {
    const TorsionResponse response = TORSN3(inputsFor(kCurve, c.extend), c.twist);
    EXPECT_NEAR(response.torque, c.torque, kTolerance) << c.twist << " " << c.extend;
    // The warning is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(response.warning);
    const ResponseWarning& warning = *response.warning;
    EXPECT_EQ(warning.kind, FailureKind::Torsion);
    EXPECT_EQ(warning.message, c.message);
    EXPECT_EQ(warning.group, 12);
    EXPECT_EQ(warning.value, c.twist);
    EXPECT_EQ(warning.limit, c.limit);
    EXPECT_NEAR(warning.force, c.torque, kTolerance);
  }
}

TEST(TorsionResponse, WarningSwitchOffGivesTheSameTorqueAndNoWarning) {
  for (const bool extend : {false, true}) {
    for (const double twist : {0.025, -0.025}) {
      const TorsionResponse on = TORSN3(inputsFor(kCurve, extend, true), twist);
      const TorsionResponse off = TORSN3(inputsFor(kCurve, extend, false), twist);
      // The switch governs the report alone. The torque is compared exactly, both for the zero
      // result and for the held end value of 300 or -300.
      EXPECT_EQ(off.torque, on.torque);
      EXPECT_FALSE(off.warning);
    }
  }
}

TEST(TorsionResponse, CurveOfFewerThanTwoPointsTakesTheUpperPathWithLimitZero) {
  const CurveTable single{{{0.01, 100.0}}};
  const CurveTable none;
  // All three twists lie below the single point's 0.01, yet they behave as if past an upper end:
  // torque 0 without extension, the point's 100 with it, and a limit of 0 instead of 0.01. An
  // empty table gives 0 even when extended.
  for (const double twist : {0.0, 0.005, -0.5}) {
    const TorsionResponse plain = TORSN3(inputsFor(single, false), twist);
    EXPECT_EQ(plain.torque, 0.0);
    ASSERT_TRUE(plain.warning);
    EXPECT_EQ(plain.warning->message, kFailure);
    EXPECT_EQ(plain.warning->limit, 0.0);

    const TorsionResponse extended = TORSN3(inputsFor(single, true), twist);
    EXPECT_EQ(extended.torque, 100.0);
    ASSERT_TRUE(extended.warning);
    EXPECT_EQ(extended.warning->limit, 0.0);

    const TorsionResponse empty = TORSN3(inputsFor(none, true), twist);
    EXPECT_EQ(empty.torque, 0.0);
    ASSERT_TRUE(empty.warning);
  }
}

TEST(TorsionResponse, SlopeAtZeroTakesTheSegmentEndingAtTheFirstNonnegativeTwist) {
  // (-0.01, -Ta), (0, 0), (0.01, Ta): the segment from -0.01 to 0, Ta / 0.01.
  const CurveTable symmetric{{{-0.01, -50.0}, {0.0, 0.0}, {0.01, 50.0}}};
  EXPECT_NEAR(TRSLOP(symmetric.points), 5000.0, kTolerance);
  // Bent at the origin: only the segment below zero counts.
  const CurveTable bent{{{-0.01, -20.0}, {0.0, 0.0}, {0.01, 50.0}}};
  // Below zero the slope is 20 / 0.01 = 2000; the segment above would have given 5000.
  EXPECT_NEAR(TRSLOP(bent.points), 2000.0, kTolerance);
  EXPECT_NEAR(TRSLOP(kCurve.points), 20000.0, kTolerance);  // 400 / 0.02
}

// The sign of torqueRotationCurve picks the list, positive for user curves and negative for
// generated ones, and its magnitude counts from 1. Row numbers count from 1 too, so row 2 holds -2
// and leads to the second generated curve. Each curve has a different y, which shows which one was
// taken.
TEST(TorsionResponse, CurveChoiceAndInputsFromTheStore) {
  ProblemStore store;
  store.userTorqueRotationCurves = {CurveTable{{{0.0, 1.0}}}};
  store.generatedTorqueRotationCurves = {CurveTable{{{0.0, -1.0}}}, CurveTable{{{0.0, -2.0}}}};
  store.pileRows.resize(2);
  store.pileRows[0].torqueRotationCurve = 1;
  store.pileRows[1].torqueRotationCurve = -2;
  store.control.extendInterpolation = 1;

  const TorsionInputs user = torsionInputs(store, 1, false);
  EXPECT_FALSE(user.curve.generated);
  ASSERT_EQ(user.curve.points.size(), 1u);
  EXPECT_EQ(user.curve.points[0].y, 1.0);
  EXPECT_TRUE(user.extend);
  EXPECT_FALSE(user.warningSwitch);

  const TorsionInputs generated = torsionInputs(store, 2, true);
  EXPECT_EQ(generated.group, 2);
  EXPECT_TRUE(generated.curve.generated);
  ASSERT_EQ(generated.curve.points.size(), 1u);
  EXPECT_EQ(generated.curve.points[0].y, -2.0);
  EXPECT_TRUE(generated.warningSwitch);
}

}  // namespace
}  // namespace pilecap
