// Pile rows whose analysis gives a value that is not finite: the row adds nothing to the
// group's force or stiffness, and the loop names the first such row and its quantity.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "cap/pile_loops.h"
#include "pile/lateral_fixture.h"

namespace pilecap {
namespace {

using testing::LateralFixture;
using testing::subgradeLayer;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kDegree = std::acos(-1.0) / 180.0;

// Three vertical linear piles (see tests/cap/pile_loops_test.cpp) at Y = -4, 0 and 4.
struct VerticalGroup {
  LateralFixture base{{subgradeLayer(0.0, 2000.0, 400.0)}, 800.0, 100, 1.0, 1.0e10};
  ProblemStore& store = base.store;
  LateralCaseControls controls;
  AxialTransfer transfer;
  GroupState state;

  VerticalGroup() {
    base.current.pileTolerance = 1.0e-30;
    store.userLoadSettlementCurves = {{{{-10.0, -1.0e4}, {10.0, 1.0e4}}}};
    store.userTorqueRotationCurves = {{{{-1.0, -5.0e8}, {1.0, 5.0e8}}}};
    PileRow row = base.row();
    row.connectionZZ = 2;
    row.connectionYY = 2;
    row.loadSettlementCurve = 1;
    row.torqueRotationCurve = 1;
    row.beta = 90.0 * kDegree;
    store.pileRows.clear();
    for (const double y : {-4.0, 0.0, 4.0}) {
      row.headY = y;
      store.pileRows.push_back(row);
    }
    store.pileCount = 3;
  }

  void refresh() {
    controls = lateralCaseControls(base.current);
    state = makeGroupState(store);
  }

  PileLoopInputs inputs() const { return {store, controls, transfer, CompletionCode::Completed}; }
  PileGroupForces forces(const DofVector<6>& u) {
    return FVEC(inputs(), state, u, RunMode::Iterating, true, 1);
  }
  PileGroupStiffness stiffness(const DofVector<6>& u) {
    return STIFF(inputs(), state, u, StiffnessSteps{}, 1);
  }
};

bool finite(const DofVector<6>& v) {
  for (const double x : v) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

struct BadRow {
  const char* what;
  std::function<void(ProblemStore&)> spoil;  // of the middle row
  NonFiniteQuantity quantity;
};

// Cap displacement: 0.5 down, 0.01 along Y, a twist of 1e-4.
const DofVector<6> kMovement = {0.5, 0.01, 0.0, 1.0e-4, 0.0, 0.0};

const BadRow kForceRows[] = {
    {"an axial force that overflows with its factor",
     [](ProblemStore& s) { s.pileRows[1].axialLoadFactor = 1.0e308; },
     NonFiniteQuantity::AxialForce},
    {"a torque curve of infinite slope",
     [](ProblemStore& s) {
       s.userTorqueRotationCurves.push_back({{{-1.0, -1.0e308}, {1.0, 1.0e308}}});
       s.pileRows[1].torqueRotationCurve = 2;
     },
     NonFiniteQuantity::Torque},
    {"a load-settlement curve whose end is not a number, passed",
     [](ProblemStore& s) {
       s.userLoadSettlementCurves.push_back({{{-10.0, -1.0e4}, {kNaN, 1.0e4}}});
       s.pileRows[1].loadSettlementCurve = 2;
     },
     NonFiniteQuantity::LoadSettlementCurve},
    {"head forces that overflow with the number of piles: the axial one first",
     [](ProblemStore& s) { s.pileRows[1].pilesInRow = 1.0e306; }, NonFiniteQuantity::AxialForce},
};

TEST(PileLoopsNonFinite, ARowWithoutAFiniteForceAddsNothingAndIsNamed) {
  VerticalGroup sound;
  sound.refresh();
  const PileGroupForces reference = sound.forces(kMovement);
  ASSERT_FALSE(reference.solverStatus.isNonFinite());
  ASSERT_EQ(reference.nonFinite, std::nullopt);
  for (const BadRow& c : kForceRows) {
    VerticalGroup group;
    c.spoil(group.store);
    group.refresh();
    const PileGroupForces f = group.forces(kMovement);
    EXPECT_TRUE(f.solverStatus.isNonFinite()) << c.what;
    EXPECT_EQ(f.nonFinite, (NonFiniteValue{c.quantity, 2})) << c.what;
    EXPECT_FALSE(group.state.piles[0].report.nonFinite.has_value()) << c.what;
    EXPECT_FALSE(group.state.piles[2].report.nonFinite.has_value()) << c.what;
    // The sound rows' forces, bit for bit, and nothing of the middle row.
    EXPECT_TRUE(finite(f.total)) << c.what;
    DofVector<6> outer{};
    for (const std::size_t i : {0u, 2u}) {
      const PileTransform t = PILTRF(group.store.pileRows[i]);
      outer += t.transferTransposed * reference.pileForces[i];
    }
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_NEAR(f.total[i], outer[i], 1e-9 * (1.0 + std::fabs(outer[i]))) << c.what << " " << i;
    }
    // No warning block carries the value.
    for (const ResponseWarning& w : f.warnings) {
      EXPECT_TRUE(std::isfinite(w.value) && std::isfinite(w.limit) && std::isfinite(w.force))
          << c.what;
    }
  }
}

TEST(PileLoopsNonFinite, AStiffnessThatOverflowsIsNamedAndLeftOut) {
  // 1e300 piles in the middle row: the forces of the small steps stay finite, their
  // quotients (about 1e300 times the pile's stiffness) do not.
  VerticalGroup group;
  group.store.pileRows[1].pilesInRow = 1.0e300;
  group.refresh();
  const PileGroupStiffness k = group.stiffness({});
  EXPECT_TRUE(k.solverStatus.isNonFinite());
  EXPECT_EQ(k.nonFinite, (NonFiniteValue{NonFiniteQuantity::Stiffness, 2}));
  for (const DofVector<6>& row : k.matrix) EXPECT_TRUE(finite(row));
}

TEST(PileLoopsNonFinite, APileAnalysisNamesItsFirstValueNotFiniteAndAddsNoForce) {
  // PILANA alone: the force it adds to stays as it was.
  for (const BadRow& c : kForceRows) {
    VerticalGroup group;
    c.spoil(group.store);
    group.refresh();
    const PileAnalysisSettings settings{group.store,    group.controls,
                                        group.transfer, RunMode::Iterating,
                                        true,           CompletionCode::Completed};
    const PileTransform t = PILTRF(group.store.pileRows[1]);
    DofVector<6> force = {1, 2, 3, 4, 5, 6};
    const PileReport report =
        PILANA(settings, group.state.piles[1], 2, t.transfer * kMovement, force);
    EXPECT_TRUE(report.solverStatus.isNonFinite()) << c.what;
    EXPECT_TRUE(report.solverStatus.rejectsIteration()) << c.what;
    EXPECT_EQ(report.nonFinite, (NonFiniteValue{c.quantity, 2})) << c.what;
    EXPECT_EQ(force, (DofVector<6>{1, 2, 3, 4, 5, 6})) << c.what;
  }
}

TEST(PileLoopsNonFinite, APlaneRowWithoutAFiniteForceAddsNothingAndIsNamed) {
  // The same group in a plane analysis, 3 piles in the middle row; an axial-load factor of
  // 1e308 there makes its axial force overflow under a vertical movement.
  const DofVector<3> movement = {0.5, 0.01, 0.0};
  VerticalGroup sound;
  sound.store.control.analysisType = 2;
  sound.store.pileRows[1].pilesInRow = 3.0;
  sound.refresh();
  const PlanePileGroupForces reference =
      FVEC2D(sound.inputs(), sound.state, movement, RunMode::Iterating, false, 1);
  ASSERT_FALSE(reference.solverStatus.isNonFinite());
  VerticalGroup group;
  group.store.control.analysisType = 2;
  group.store.pileRows[1].pilesInRow = 3.0;
  group.store.pileRows[1].axialLoadFactor = 1.0e308;
  group.refresh();
  const PlanePileGroupForces f =
      FVEC2D(group.inputs(), group.state, movement, RunMode::Iterating, false, 1);
  EXPECT_TRUE(f.solverStatus.isNonFinite());
  EXPECT_EQ(f.nonFinite, (NonFiniteValue{NonFiniteQuantity::AxialForce, 2}));
  EXPECT_EQ(f.pileForces[1], DofVector<3>{});
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(f.total[i], reference.pileForces[0][i] + reference.pileForces[2][i]) << i;
  }
}

TEST(PileLoopsNonFinite, TheFlagRejectsAndOutranksEveryOtherInTheStatusWord) {
  const SolverStatus nonFinite = SolverStatus::nonFinite;
  EXPECT_TRUE(nonFinite.rejectsIteration());
  EXPECT_EQ(solverStatusWord(nonFinite), 6);
  EXPECT_EQ(solverStatusWord(nonFinite | SolverStatus::notClosed | SolverStatus::singular), 6);
  // The others keep their words and ranks.
  EXPECT_EQ(solverStatusWord(SolverStatus::notClosed | SolverStatus::pyCurveSetTooShort), 1);
  EXPECT_FALSE((SolverStatus::singular | SolverStatus::transferNotConverged).rejectsIteration());
}

}  // namespace
}  // namespace pilecap
