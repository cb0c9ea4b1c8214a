/*
 * Drives the axial response of a pile head, which turns a head displacement and a
 * load-displacement curve into a force, with a warning when the displacement runs off either end
 * of the curve. Inputs built by the helpers go through one call together with two per-node arrays
 * and an optional load transfer; the transfer runs after the curve has been read and can replace
 * its force by that of the head node. A stub stands for the transfer, so the tests can tell which
 * source a force came from. The later tests cover the slope of a curve at zero and the choice of a
 * row's curve from the problem store.
 */
#include "pile/axial_response.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/run_status.h"

namespace pilecap {
namespace {

// For forces that come out of arithmetic. Values that are only passed through, such as limits and
// the head node's force, are compared exactly.
constexpr double kTolerance = 1.0e-12;
constexpr std::size_t kSlots = 107;
// Index of the head node in the node arrays. The slots before it belong to no case's expected node
// values, so they must read zero after a call.
constexpr std::size_t kHead = 3;

// Pull-out end first, bearing end last; does not pass through the origin on purpose in
// kOffsetCurve.
const CurveTable kCurve{{{-0.5, -100.0}, {-0.1, -40.0}, {0.0, 0.0}, {0.2, 80.0}, {1.0, 200.0}}};
const CurveTable kOffsetCurve{{{0.1, 5.0}, {0.3, 9.0}, {1.0, 20.0}}};

// The curve's points are viewed, not copied, so the table must outlive the returned inputs;
// callers pass named tables, not temporaries. The group number 7 has no meaning beyond being
// expected back in the warnings. The load factor of 1 leaves node forces unscaled.
AxialInputs inputsFor(const CurveTable& curve, bool extend, bool warningSwitch = true) {
  AxialInputs inputs;
  inputs.group = 7;
  inputs.curve.points = curve.points;
  inputs.extend = extend;
  inputs.warningSwitch = warningSwitch;
  inputs.axialLoadFactor = 1.0;
  return inputs;
}

// Both arrays start at 9.0, a value that no test expects, so a slot that the call fails to clear
// shows up against the expected zeros.
struct NodeArrays {
  std::vector<double> movement = std::vector<double>(kSlots, 9.0);
  std::vector<double> force = std::vector<double>(kSlots, 9.0);
};

// An empty transfer is enough as long as the curve alone gives the force; with the variation path
// on, it is an error.
AxialResponse respond(const AxialInputs& inputs, double u, NodeArrays& nodes,
                      const AxialTransfer& transfer = {},
                      AxialWording wording = AxialWording::Space) {
  return axialResponse(inputs, u, nodes.movement, nodes.force, transfer, wording);
}

// For tests that look only at the force and the warning: the node arrays are dropped on return.
AxialResponse respond(const AxialInputs& inputs, double u) {
  NodeArrays nodes;
  return respond(inputs, u, nodes);
}

// Expected forces by linear interpolation between the curve points, by hand.
struct InterpolationCase {
  double u;
  double force;
  const char* source;
};

// The end points belong to the curve: u exactly 1.0 or -0.5 gives the end force with no warning.
// Extension must change nothing inside the range, so each case runs both ways.
TEST(AxialResponse, InterpolatesBetweenPoints) {
  const InterpolationCase cases[] = {
      {0.1, 40.0, "(0,0)-(0.2,80) halfway"}, {-0.3, -70.0, "-100 + 60 * 0.2/0.4"},
      {0.6, 140.0, "80 + 120 * 0.4/0.8"},    {0.2, 80.0, "on point 4"},
      {1.0, 200.0, "on the bearing end"},    {-0.5, -100.0, "on the pull-out end"},
      {-0.1, -40.0, "on point 2"},
  };
  for (const InterpolationCase& c : cases) {
    for (const bool extend : {false, true}) {
      const AxialResponse response = respond(inputsFor(kCurve, extend), c.u);
      EXPECT_NEAR(response.force, c.force, kTolerance) << c.source;
      EXPECT_FALSE(response.warning) << c.source;
    }
  }
}

// Both ends, with and without extension: the force, the message and the limit printed.
struct EndCase {
  // The expected force is 0 without extension and the force of the nearest end point with it; the
  // limit is that end point's displacement, not the displacement asked for.
  double u;
  bool extend;
  AxialWording wording;
  double force;
  FailureKind kind;
  std::string_view message;
  double limit;
};

TEST(AxialResponse, BeyondEitherEndWarnsWithTheWordingOfEachCapSolution) {
  using W = AxialWording;
  // The texts are compared whole, trailing blanks and comma included. The two wordings differ in
  // three of the four situations; pull-out without extension reads the same in both.
  const EndCase cases[] = {
      {1.5, false, W::Space, 0.0, FailureKind::Bearing, "APPARENT FAILURE IN BEARING    ,", 1.0},
      {1.5, false, W::Plane, 0.0, FailureKind::Bearing, "APPARENT FAILURE IN BEARING     ", 1.0},
      {1.5, true, W::Space, 200.0, FailureKind::Bearing, "REACHED MAXIMUM LOAD IN BEARING  ", 1.0},
      {1.5, true, W::Plane, 200.0, FailureKind::Bearing, "MAXIMUM LOAD REACHED IN BEARING  ", 1.0},
      {-0.7, false, W::Space, 0.0, FailureKind::PullOut, "APPARENT FAILURE IN PULL OUT    ", -0.5},
      {-0.7, false, W::Plane, 0.0, FailureKind::PullOut, "APPARENT FAILURE IN PULL OUT    ", -0.5},
      {-0.7, true, W::Space, -100.0, FailureKind::PullOut, "REACHED MAXIMUM LOAD IN PULLOUT  ",
       -0.5},
      {-0.7, true, W::Plane, -100.0, FailureKind::PullOut, "MAXIMUM LOAD REACHED IN PULLOUT  ",
       -0.5},
  };
  for (const EndCase& c : cases) {
    NodeArrays nodes;
    const AxialResponse response = respond(inputsFor(kCurve, c.extend), c.u, nodes, {}, c.wording);
    EXPECT_NEAR(response.force, c.force, kTolerance) << c.message;
    ASSERT_TRUE(response.warning) << c.message;
    const ResponseWarning& warning = *response.warning;
    EXPECT_EQ(warning.kind, c.kind);
    EXPECT_EQ(warning.message, c.message);
    EXPECT_EQ(warning.group, 7);
    EXPECT_EQ(warning.value, c.u);
    EXPECT_EQ(warning.limit, c.limit);
    EXPECT_NEAR(warning.force, c.force, kTolerance) << c.message;
    // Running off the curve is reported through the warning alone; the completion status stays 0.
    EXPECT_EQ(codeValue(response.status), 0);
  }
}

// The switch governs the report only. The forces are compared exactly because both calls must
// reach the same end value.
TEST(AxialResponse, WarningSwitchOffGivesTheSameForceAndNoWarning) {
  for (const bool extend : {false, true}) {
    for (const double u : {1.5, -0.7}) {
      const AxialResponse on = respond(inputsFor(kCurve, extend, true), u);
      const AxialResponse off = respond(inputsFor(kCurve, extend, false), u);
      EXPECT_EQ(off.force, on.force);
      EXPECT_FALSE(off.warning);
    }
  }
}

TEST(AxialResponse, ZeroDisplacementGivesZeroWithoutWarningOnAnyCurve) {
  // u = 0 lies below the offset curve's first point: no pull-out warning all the same.
  for (const bool extend : {false, true}) {
    NodeArrays nodes;
    const AxialResponse response = respond(inputsFor(kOffsetCurve, extend), 0.0, nodes);
    EXPECT_EQ(response.force, 0.0);
    EXPECT_FALSE(response.warning);
    // The zero displacement path must also clear the node arrays, which came in filled with 9.0.
    EXPECT_EQ(nodes.force, std::vector<double>(kSlots, 0.0));
    EXPECT_EQ(nodes.movement, std::vector<double>(kSlots, 0.0));
  }
}

// With no segment to interpolate on, the sign and size of u do not matter: even -0.1 is reported
// as bearing, not pull-out. The single point serves as the bearing end, giving limit 0.5 and, with
// extension, force 10. An empty curve has no end to read, so force and limit are both 0.
TEST(AxialResponse, CurveOfFewerThanTwoPointsTakesTheBearingPath) {
  const CurveTable single{{{0.5, 10.0}}};
  const CurveTable none;
  for (const double u : {0.1, -0.1, 2.0}) {
    const AxialResponse plain = respond(inputsFor(single, false), u);
    EXPECT_EQ(plain.force, 0.0);
    ASSERT_TRUE(plain.warning);
    EXPECT_EQ(plain.warning->kind, FailureKind::Bearing);
    EXPECT_EQ(plain.warning->limit, 0.5);

    const AxialResponse extended = respond(inputsFor(single, true), u);
    EXPECT_EQ(extended.force, 10.0);

    const AxialResponse empty = respond(inputsFor(none, true), u);
    EXPECT_EQ(empty.force, 0.0);
    ASSERT_TRUE(empty.warning);
    EXPECT_EQ(empty.warning->kind, FailureKind::Bearing);
    EXPECT_EQ(empty.warning->limit, 0.0);
  }
}

// A stand-in for the load transfer: records its calls and writes known node values.
struct TransferStub {
  int calls = 0;
  double lastU = 0.0;
  AxialTransferResult result;

  // The callable holds a pointer to this stub, which must outlive it. It writes two nodes only,
  // leaving the others to show whether they were cleared beforehand. Its head force of 55 differs
  // from the 40 that kCurve gives at u = 0.1.
  AxialTransfer callable() {
    return [this](int, double u, std::span<double> movement, std::span<double> force) {
      ++calls;
      lastU = u;
      movement[kHead] = u;
      movement[kHead + 1] = 0.5 * u;
      force[kHead] = 55.0;
      force[kHead + 1] = 30.0;
      return result;
    };
  }
};

// Sets both conditions that the transfer needs, a generated curve and the variation option. The
// factor 1.5 makes scaled and unscaled forces distinguishable.
AxialInputs variationInputs(const CurveTable& curve, bool extend) {
  AxialInputs inputs = inputsFor(curve, extend);
  inputs.curve.generated = true;
  inputs.axialVariation = true;
  inputs.axialLoadFactor = 1.5;
  return inputs;
}

TEST(AxialResponse, VariationTakesTheHeadNodeForceAndScalesOnlyTheNodeForces) {
  TransferStub stub;
  stub.result.solverStatus = SolverStatus::transferNotConverged;
  NodeArrays nodes;
  const AxialResponse response =
      respond(variationInputs(kCurve, false), 0.1, nodes, stub.callable());
  EXPECT_EQ(stub.calls, 1);
  EXPECT_EQ(stub.lastU, 0.1);
  EXPECT_EQ(response.force, 55.0);  // the head node's force, unscaled
  // The solver status travels apart from the completion status: a transfer that did not converge
  // is passed on while the completion code stays 0.
  EXPECT_EQ(solverStatusWord(response.solverStatus), 4);
  EXPECT_EQ(codeValue(response.status), 0);
  EXPECT_NEAR(nodes.force[kHead], 82.5, kTolerance);  // 55 * 1.5
  EXPECT_NEAR(nodes.force[kHead + 1], 45.0, kTolerance);
  EXPECT_EQ(nodes.force[0], 0.0);  // cleared before the transfer
  EXPECT_EQ(nodes.force[kSlots - 1], 0.0);
  // Movements are not multiplied by the load factor: the second node keeps 0.5 * 0.1 = 0.05.
  EXPECT_EQ(nodes.movement[kHead], 0.1);
  EXPECT_EQ(nodes.movement[kHead + 1], 0.05);
  EXPECT_EQ(nodes.movement[kSlots - 1], 0.0);
}

TEST(AxialResponse, VariationPassesTheCurveStatusAndWarningsOn) {
  TransferStub stub;
  stub.result.status = static_cast<CompletionCode>(26);
  SoilWarning lookup;
  lookup.x = 12.0;
  stub.result.warnings.push_back(lookup);
  NodeArrays nodes;
  const AxialResponse response =
      respond(variationInputs(kCurve, false), 0.1, nodes, stub.callable());
  EXPECT_EQ(codeValue(response.status), 26);
  ASSERT_EQ(response.curveWarnings.size(), 1u);
  EXPECT_EQ(response.curveWarnings[0].x, 12.0);
}

// Each condition is switched off on its own. The force then falls back to the curve, halfway from
// (0,0) to (0.2,80), although a transfer was supplied.
TEST(AxialResponse, VariationRunsOnlyForGeneratedCurvesWithTheOptionOn) {
  struct Case {
    bool generated;
    bool option;
    int calls;
  };
  for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    TransferStub stub;
    AxialInputs inputs = variationInputs(kCurve, false);
    inputs.curve.generated = c.generated;
    inputs.axialVariation = c.option;
    NodeArrays nodes;
    const AxialResponse response = respond(inputs, 0.1, nodes, stub.callable());
    EXPECT_EQ(stub.calls, c.calls);
    if (c.calls == 0) {
      // The lateral solver then uses the head force at every node.
      EXPECT_NEAR(response.force, 40.0, kTolerance);
      EXPECT_EQ(nodes.force, std::vector<double>(kSlots, 0.0));
    }
  }
}

// The ends are checked before the transfer. At u = 1.5 with extension the warning therefore
// carries 200 from the curve while the returned force is the stub's 55.
TEST(AxialResponse, VariationAfterTheEndsRunsOnlyWithExtension) {
  struct Case {
    double u;
    bool extend;
    int calls;
    double force;
  };
  const Case cases[] = {
      {1.5, false, 0, 0.0},   // bearing failure returns first
      {-0.7, false, 0, 0.0},  // pull-out failure returns first
      {1.5, true, 1, 55.0},   // maximum in bearing: the head node force
      {-0.7, true, 1, 55.0},  // maximum in pull-out
  };
  for (const Case& c : cases) {
    TransferStub stub;
    NodeArrays nodes;
    const AxialResponse response =
        respond(variationInputs(kCurve, c.extend), c.u, nodes, stub.callable());
    EXPECT_EQ(stub.calls, c.calls) << c.u << " " << c.extend;
    EXPECT_EQ(response.force, c.force) << c.u << " " << c.extend;
    ASSERT_TRUE(response.warning);
    // The warning shows the curve's end force, before the transfer replaced it.
    EXPECT_EQ(response.warning->force, c.extend ? (c.u > 0 ? 200.0 : -100.0) : 0.0);
  }
}

// Below the bound in magnitude the returned force is u itself, yet the transfer still runs and
// fills the nodes: 55 * 1.5 = 82.5 in every case. The comparison is strict, so u equal to the
// bound already takes the head node's force.
TEST(AxialResponse, NegligibleDisplacementKeepsItselfAsTheForce) {
  // The bound is the single-precision 1.0e-25, 1.0000000195414814e-25 in double.
  struct Case {
    double u;
    double force;
  };
  const Case cases[] = {
      {1.0e-25, 1.0e-25},
      {-1.0e-25, -1.0e-25},
      {1.0000000195414814e-25, 55.0},
      {1.0e-20, 55.0},
  };
  for (const Case& c : cases) {
    TransferStub stub;
    NodeArrays nodes;
    const AxialResponse response =
        respond(variationInputs(kCurve, false), c.u, nodes, stub.callable());
    EXPECT_EQ(response.force, c.force) << c.u;
    EXPECT_NEAR(nodes.force[kHead], 82.5, kTolerance) << c.u;
  }
}

TEST(AxialResponse, MissingTransferOnTheVariationPathIsAnInternalError) {
  NodeArrays nodes;
  const AxialResponse response = respond(variationInputs(kCurve, false), 0.1, nodes, {});
  EXPECT_EQ(response.status, CompletionCode::InternalError);
}

// Uses bearing with extension, where the two wordings differ; a pull-out failure without extension
// could not tell the two functions apart.
TEST(AxialResponse, ThreeDAndTwoDNamesSelectTheirWording) {
  NodeArrays nodes;
  const AxialInputs inputs = inputsFor(kCurve, true);
  const AxialResponse space = AXIAL3(inputs, 1.5, nodes.movement, nodes.force, {});
  const AxialResponse plane = AXIAL2(inputs, 1.5, nodes.movement, nodes.force, {});
  ASSERT_TRUE(space.warning && plane.warning);
  EXPECT_EQ(space.warning->message, "REACHED MAXIMUM LOAD IN BEARING  ");
  EXPECT_EQ(plane.warning->message, "MAXIMUM LOAD REACHED IN BEARING  ");
}

// Slopes by hand differences of the segment ending at the first point of nonnegative x.
struct SlopeCase {
  CurveTable curve;
  double slope;
  const char* source;
};

// The straddling case shows which segment is taken: the one ending at 0.1 has slope 6/0.3 = 20,
// the next one 8/0.2 = 40. On kCurve both segments that meet at zero have slope 400.
TEST(AxialResponse, SlopeAtZeroTakesTheSegmentEndingAtTheFirstNonnegativePoint) {
  const SlopeCase cases[] = {
      {kCurve, 400.0, "(-0.1,-40)-(0,0): 40/0.1"},
      {{{{-0.01, -3.0}, {0.0, 0.0}, {0.01, 3.0}}}, 300.0, "from -0.01 to 0: 3/0.01"},
      {{{{-1.0, -10.0}, {-0.5, -8.0}, {-0.2, -2.0}}}, 20.0, "none nonnegative: last, 6/0.3"},
      {kOffsetCurve, 20.0, "first point positive: second segment counts, 4/0.2"},
      {{{{-0.2, -4.0}, {0.1, 2.0}, {0.3, 10.0}}}, 20.0, "straddling zero: 6/0.3"},
      {{{{0.5, 10.0}}}, 0.0, "one point: no segment"},
  };
  for (const SlopeCase& c : cases) {
    EXPECT_NEAR(LSSLOP(c.curve.points), c.slope, 1.0e-9) << c.source;
  }
}

class AxialCurveChoice : public ::testing::Test {
 protected:
  // Each table holds one point whose y names it: positive for user curves, negative for generated
  // ones, with the curve number as magnitude.
  void SetUp() override {
    store_.userLoadSettlementCurves = {CurveTable{{{0.0, 1.0}}}, CurveTable{{{0.0, 2.0}}}};
    store_.generatedLoadSettlementCurves = {CurveTable{{{0.0, -1.0}}}, CurveTable{{{0.0, -2.0}}}};
    store_.pileRows.resize(3);
  }
  ProblemStore store_;
};

// Numbers count from 1 in both lists, so -2 is the second generated curve. Zero falls on the
// generated side but names no curve; it and numbers past either list give empty points instead of
// an out-of-range read.
TEST_F(AxialCurveChoice, PositiveNumbersAreUserCurvesAndOthersGeneratedNegated) {
  struct Case {
    int number;
    bool generated;
    double y;  // the first point's y identifies the curve; NaN for none
  };
  const double none = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {2, false, 2.0}, {1, false, 1.0},  {-2, true, -2.0}, {-1, true, -1.0},
      {0, true, none}, {3, false, none}, {-3, true, none},
  };
  for (const Case& c : cases) {
    PileRow row;
    row.loadSettlementCurve = c.number;
    const CurveChoice choice = loadSettlementCurve(store_, row);
    EXPECT_EQ(choice.generated, c.generated) << c.number;
    // NaN compares unequal even to itself, so the "no curve" mark has to be tested with isnan.
    if (std::isnan(c.y)) {
      EXPECT_TRUE(choice.points.empty()) << c.number;
    } else {
      ASSERT_EQ(choice.points.size(), 1u) << c.number;
      EXPECT_EQ(choice.points[0].y, c.y) << c.number;
    }
  }
}

TEST_F(AxialCurveChoice, InputsComeFromTheRowTheControlRecordAndTheCurrentCase) {
  store_.pileRows[1].loadSettlementCurve = -2;
  store_.pileRows[1].axialLoadFactor = 1.25;
  store_.control.extendInterpolation = 1;
  // Row numbers count from 1: group 2 reads pileRows[1], the row edited above.
  const AxialInputs inputs = axialInputs(store_, 2, true, true);
  EXPECT_EQ(inputs.group, 2);
  EXPECT_TRUE(inputs.curve.generated);
  // Equal addresses show that the inputs refer to the store's own table, so the store must outlive
  // them and its curves must not be reallocated meanwhile.
  EXPECT_EQ(inputs.curve.points.data(), store_.generatedLoadSettlementCurves[1].points.data());
  EXPECT_TRUE(inputs.extend);
  EXPECT_TRUE(inputs.axialVariation);
  EXPECT_TRUE(inputs.warningSwitch);
  EXPECT_EQ(inputs.axialLoadFactor, 1.25);

  store_.control.extendInterpolation = 0;
  const AxialInputs plain = axialInputs(store_, 2, false, false);
  EXPECT_FALSE(plain.extend);
  EXPECT_FALSE(plain.axialVariation);
  EXPECT_FALSE(plain.warningSwitch);
}

}  // namespace
}  // namespace pilecap
