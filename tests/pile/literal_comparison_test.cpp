// The pile analyses keep what does not change between solutions (each node's p-y curve, the
// coefficients one plane's recursion shares with the other's, a plane without load). A small
// group analysed both ways, with the shortcuts and literally (LateralCaseControls::literal),
// must agree bit for bit in every force, stiffness, modulus and warning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "pile/group_state.h"
#include "pile/lateral_fixture.h"
#include "pile/pile_analysis.h"

namespace pilecap {
namespace {

using testing::LateralFixture;
using testing::roundSection;

// Every slot set, so that any criterion finds what it reads: unit weight, cohesion or rock
// strength, friction angle, k, Er, e50 or krm, J or RQD.
SoilLayer layerOf(int soilType, double top, double bottom) {
  SoilLayer layer;
  layer.soilType = soilType;
  layer.topX = top;
  layer.bottomX = bottom;
  layer.top = {0.04, 8.0, 32.0, 90.0, 2.0e5, 0.006, 0.5};
  layer.bottom = {0.05, 12.0, 34.0, 110.0, 2.5e5, 0.004, 0.6};
  return layer;
}

// One layer of each criterion, 40 deep each, the last one reaching past every tip.
std::vector<SoilLayer> everyCriterion() {
  const int types[] = {soil_type::kSoftClay,           soil_type::kApiSand,
                       soil_type::kStiffClayWithWater, soil_type::kSand,
                       soil_type::kSilt,               soil_type::kStiffClayWithoutWater,
                       soil_type::kLiquefiedSand,      soil_type::kSoftClayJ,
                       soil_type::kStiffClayInitialK,  soil_type::kModifiedSoftClay,
                       soil_type::kVuggyLimestone,     soil_type::kElasticSubgrade,
                       soil_type::kWeakRock};
  std::vector<SoilLayer> layers;
  double top = 0.0;
  for (const int type : types) {
    layers.push_back(layerOf(type, top, top + 40.0));
    top += 40.0;
  }
  layers.back().bottomX = 4000.0;
  return layers;
}

constexpr int kFixed = 2;
constexpr int kPinned = 1;
constexpr int kSpring = 3;

// Three rows of one property in that soil: fixed head at the ground, pinned head 30 above it
// with reduction factors along depth, and a spring head with the ground 10 above it.
struct Group {
  LateralFixture base{everyCriterion(), 560.0, 28, 24.0, 3.0e10, -1.0e-5};
  ProblemStore& store = base.store;
  LateralCaseControls literal;
  LateralCaseControls shortcut;
  AxialTransfer transfer;
  GroupState literalState;
  GroupState shortcutState;

  Group() {
    store.userLoadSettlementCurves = {{{{-10.0, -1.0e7}, {10.0, 1.0e7}}}};
    store.userTorqueRotationCurves = {{{{-1.0, -5.0e8}, {1.0, 5.0e8}}}};
    store.reductionFactorSets = {{{{0.0, 0.7, 1.3}, {300.0, 1.0, 1.0}}}};
    store.control.reductionAlongDepth = 1;
    PileRow row = base.row();
    row.loadSettlementCurve = 1;
    row.torqueRotationCurve = 1;
    PileRow fixed = row;
    fixed.connectionZZ = fixed.connectionYY = kFixed;
    PileRow pinned = row;
    pinned.connectionZZ = pinned.connectionYY = kPinned;
    pinned.groundOffset = 30.0;
    pinned.reductionFactorSet = 1;
    PileRow spring = row;
    spring.connectionZZ = spring.connectionYY = kSpring;
    spring.springY = spring.springZ = 4.0e9;
    spring.groundOffset = -10.0;
    store.pileRows = {fixed, pinned, spring};
    store.pileCount = 3;
    base.current.capTolerance = 1.0e-5;
    literal = lateralCaseControls(base.current);
    literal.literal = true;
    shortcut = lateralCaseControls(base.current);
    literalState = makeGroupState(store);
    shortcutState = makeGroupState(store);
  }

  PileAnalysisSettings settings(const LateralCaseControls& controls, RunMode mode) const {
    return {store, controls, transfer, mode, true, CompletionCode::Completed};
  }
};

template <typename T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void expectSameReports(const PileReport& literal, const PileReport& shortcut) {
  EXPECT_EQ(literal.status, shortcut.status);
  EXPECT_EQ(literal.solverStatus, shortcut.solverStatus);
  EXPECT_EQ(literal.warningLines, shortcut.warningLines);
  ASSERT_EQ(literal.soilWarnings.size(), shortcut.soilWarnings.size());
  EXPECT_EQ(literal.criterionStatuses, shortcut.criterionStatuses);
}

// Head displacements of a cap iteration: along Y alone (no load in plane z), then along
// both, with rotations and settlement.
const DofVector<6> kDisplacements[] = {
    {0.01, 0.05, 0.0, 0.0, 0.0, 0.0},     {0.01, 0.3, 0.0, 0.0, 0.0, 0.0},
    {0.02, 0.3, 0.1, 0.001, 0.0, 0.0},    {0.02, 0.31, 0.12, 0.001, -1.0e-4, 2.0e-4},
    {0.03, -0.2, 0.4, -0.002, 3.0e-4, 0.0},
};

TEST(LiteralComparison, AGroupAnalysedWithShortcutsMatchesItsLiteralAnalysisBitForBit) {
  Group group;
  for (std::size_t g = 0; g < group.store.pileRows.size(); ++g) {
    const int row = static_cast<int>(g) + 1;
    PileSlot& literal = group.literalState.piles[g];
    PileSlot& shortcut = group.shortcutState.piles[g];
    for (const DofVector<6>& u : kDisplacements) {
      const RunMode iterating = RunMode::Iterating;
      DofVector<6> literalForce{};
      DofVector<6> shortcutForce{};
      const PileReport a =
          PILANA(group.settings(group.literal, iterating), literal, row, u, literalForce);
      const PileReport b =
          PILANA(group.settings(group.shortcut, iterating), shortcut, row, u, shortcutForce);
      ASSERT_EQ(codeValue(a.status), 0) << "row " << row;
      EXPECT_NE(literalForce[Dof::Y], 0.0);
      EXPECT_TRUE(sameBits(literalForce, shortcutForce)) << "row " << row;
      EXPECT_TRUE(sameBits(literal.continuation.end, shortcut.continuation.end)) << "row " << row;
      expectSameReports(a, b);

      StiffnessSteps steps;
      steps.iteration = 3;
      const HeadStiffness ka =
          PILSTF(group.settings(group.literal, iterating), literal, row, u, steps);
      const HeadStiffness kb =
          PILSTF(group.settings(group.shortcut, iterating), shortcut, row, u, steps);
      EXPECT_TRUE(sameBits(ka.matrix, kb.matrix)) << "row " << row;
      expectSameReports(ka.report, kb.report);
    }
    // The final pass stores the results along the pile.
    DofVector<6> literalForce{};
    DofVector<6> shortcutForce{};
    const DofVector<6>& last = kDisplacements[1];
    PILANA(group.settings(group.literal, RunMode::FinalPass), literal, row, last, literalForce);
    PILANA(group.settings(group.shortcut, RunMode::FinalPass), shortcut, row, last,
           shortcutForce);
    EXPECT_TRUE(sameBits(literalForce, shortcutForce)) << "row " << row;
    EXPECT_TRUE(sameBits(literal.results.along.current, shortcut.results.along.current))
        << "row " << row;
    EXPECT_TRUE(sameBits(literal.py.capReaction, shortcut.py.capReaction)) << "row " << row;
  }
}

// A lateral analysis with one plane unloaded, whose deflections stay zero of either sign:
// the left-out plane's zeros, head forces and moduli are the literal ones.
TEST(LiteralComparison, APlaneWithoutLoadKeepsTheLiteralZerosAndForces) {
  struct Case {
    double y0, sy, z0, sz;
  };
  const Case cases[] = {{0.2, 0.0, 0.0, 0.0},
                        {0.0, 0.0, -0.3, 0.001},
                        {-0.2, 0.002, -0.0, 0.0},
                        {0.0, 0.0, 0.0, 0.0}};
  for (const int connection : {kPinned, kFixed, kSpring}) {
    for (const Case& c : cases) {
      LateralFixture literal{everyCriterion(), 560.0, 28, 24.0, 3.0e10};
      LateralFixture shortcut{everyCriterion(), 560.0, 28, 24.0, 3.0e10};
      for (LateralFixture* f : {&literal, &shortcut}) {
        f->row().connectionZZ = f->row().connectionYY = connection;
        f->row().springY = f->row().springZ = 4.0e9;
        f->refresh();
      }
      literal.controls.literal = true;
      NodeArray literalModuli{};
      NodeArray shortcutModuli{};
      LateralHeadInput a = literal.head(c.y0, c.sy, c.z0, c.sz);
      a.continuation.heldModuli = &literalModuli;
      LateralHeadInput b = shortcut.head(c.y0, c.sy, c.z0, c.sz);
      b.continuation.heldModuli = &shortcutModuli;
      PileResults literalResults;
      PileResults shortcutResults;
      a.mode = b.mode = RunMode::FinalPass;
      const LateralOutcome x = literal.space(a, &literalResults);
      const LateralOutcome y = shortcut.space(b, &shortcutResults);
      EXPECT_EQ(x.iterations, y.iterations);
      for (const double LateralOutcome::*force :
           {&LateralOutcome::shearY, &LateralOutcome::shearZ, &LateralOutcome::momentY,
            &LateralOutcome::momentZ}) {
        EXPECT_TRUE(sameBits(x.*force, y.*force)) << connection << " " << c.y0 << " " << c.z0;
      }
      EXPECT_TRUE(sameBits(literalModuli, shortcutModuli));
      EXPECT_TRUE(sameBits(literalResults.along.current, shortcutResults.along.current))
          << connection << " " << c.y0 << " " << c.z0;
    }
  }
}

}  // namespace
}  // namespace pilecap
