// The walk runs at every solver iteration of every pile: on the normal path (no warning, no
// status) it must not touch the heap. Every allocation of this test program goes through the
// counting operator new below; a test reads the count of its own thread around one walk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "pile/group_state.h"
#include "pile/lateral_fixture.h"
#include "pile/pile_analysis.h"
#include "soil/py_walk.h"
#include "soil/soil_profile.h"

namespace {
thread_local long allocationCount = 0;
}  // namespace

// Not inlined, nor the deletes: GCC would otherwise pair an inlined malloc or free with the
// built-in new or delete it sees at the other end and refuse the pair.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocationCount;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace pilecap {
namespace {

// Every slot set, so that any criterion finds what it reads: unit weight, cohesion or rock
// strength, friction angle, k, Er, e50 or krm, J or RQD.
SoilLayer layerOf(int soilType, double top, double bottom) {
  SoilLayer layer;
  layer.soilType = soilType;
  layer.topX = top;
  layer.bottomX = bottom;
  const SoilRow values = {0.05, 10.0, 30.0, 100.0, 2.0e5, 0.005, 0.5};
  layer.top = layer.bottom = values;
  return layer;
}

// Two curves spanning the pile, for layers of type 5.
std::vector<PyCurve> userCurves() {
  PyCurve upper{-10.0, {}};
  upper.curve.add(0.1, 5.0);
  upper.curve.add(1.0, 20.0);
  PyCurve lower = upper;
  lower.x = 40.0;
  return {upper, lower};
}

// A pile of 5 increments of 2 (nodes at X = 0 ... 10), diameter 2.
struct Pile {
  std::vector<SoilLayer> layers;
  SoilProfile profile;
  PileRow row;
  PileGeometry geometry;
  PilePyState state;
  std::vector<PyCurve> curves = userCurves();
  std::vector<double> y = {0.4, 0.3, 0.2, 0.1, 0.05, 0.0};
  std::vector<double> movementY, movementZ;
  std::vector<double> es = std::vector<double>(6);
  std::vector<double> p = std::vector<double>(6);
  std::vector<double> esSm = std::vector<double>(6);
  ReductionFactorSet depthSet{{{0.0, 0.8, 1.2}, {20.0, 1.0, 1.0}}};
  bool useDepthSet = false;
  CapOption capOption = CapOption::NotConsidered;
  UnitSystem units;

  Pile(std::vector<SoilLayer> soil, double groundOffset) : layers(std::move(soil)) {
    profile = buildSoilProfile(layers);
    row.groundOffset = groundOffset;
    PileProperty property;
    property.length = 10.0;
    property.increments = 5;
    geometry = PILGEO(row, property, profile, {}, UnitSystem{}, UnitLabels{});
    state = makePilePyState(layers.size());
  }

  PyWalkResult walk() {
    const PyWalkInputs in{geometry,
                          row,
                          layers,
                          profile,
                          units,
                          PyLoading{},
                          PyFactors{},
                          useDepthSet ? &depthSet : nullptr,
                          y,
                          movementY,
                          movementZ,
                          curves,
                          [](double) { return 2.0; },
                          capOption,
                          3.0,
                          false};
    return PYCURV(in, state, {es, p, esSm});
  }

  // Allocations made by one walk, which must finish without a warning or status.
  long countedWalk() {
    const long before = allocationCount;
    const PyWalkResult result = walk();
    const long made = allocationCount - before;
    EXPECT_EQ(codeValue(result.status), 0);
    EXPECT_EQ(solverStatusWord(result.solverStatus), 0);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_TRUE(result.criterionStatuses.empty());
    return made;
  }
};

constexpr int kTypes[] = {soil_type::kSoftClay,
                          soil_type::kStiffClayWithWater,
                          soil_type::kStiffClayWithoutWater,
                          soil_type::kSand,
                          soil_type::kUserCurves,
                          soil_type::kVuggyLimestone,
                          soil_type::kSilt,
                          soil_type::kApiSand,
                          soil_type::kWeakRock,
                          soil_type::kStiffClayInitialK,
                          soil_type::kLiquefiedSand,
                          soil_type::kElasticSubgrade,
                          soil_type::kSoftClayJ,
                          soil_type::kModifiedSoftClay};

TEST(PyWalkAllocation, TheCounterSeesAnAllocation) {
  const long before = allocationCount;
  const std::vector<double> block(3, 1.0);
  EXPECT_EQ(allocationCount - before, 1);
}

TEST(PyWalkAllocation, ALowerLayerOfEveryTypeWalksWithoutAllocating) {
  for (const int type : kTypes) {
    Pile pile({layerOf(soil_type::kSoftClay, 0.0, 4.0), layerOf(type, 4.0, 40.0)}, 0.0);
    pile.walk();  // settles the equivalent depths, as a solver's first iteration does
    pile.y = {0.6, 0.45, 0.3, 0.15, 0.02, 1.0e-16};
    EXPECT_EQ(pile.countedWalk(), 0) << "soil type " << type;
    EXPECT_GT(pile.es[3], 0.0) << "soil type " << type;
  }
}

// The head buried under the ground, the cap's pass at the head, soil movement and reduction
// factors along depth: every branch of the first layer's walk.
TEST(PyWalkAllocation, AFirstLayerOfEveryTypeWalksWithoutAllocating) {
  for (const CapOption capOption : {CapOption::Embedded, CapOption::EmbeddedPassive}) {
    for (const int type : kTypes) {
      Pile pile({layerOf(type, -1.0, 40.0)}, -1.0);
      pile.capOption = capOption;
      pile.useDepthSet = true;
      pile.movementY.assign(6, 0.03);
      pile.movementZ.assign(6, 0.04);
      EXPECT_EQ(pile.countedWalk(), 0)
          << "soil type " << type << ", cap option " << static_cast<int>(capOption);
      EXPECT_GT(pile.es[3], 0.0) << "soil type " << type;
      EXPECT_NE(pile.state.capReaction, 0.0) << "soil type " << type;
    }
  }
}

// The whole analysis of a pile inside a cap iteration, axial and torsional responses, the
// lateral solutions and the p-y walks of every layer: once the pile has been analysed under
// the case, a force evaluation and a head stiffness touch the heap no more.
TEST(PyWalkAllocation, APileAnalysisInsideTheCapIterationMakesNoAllocation) {
  std::vector<SoilLayer> layers;
  for (const int type : kTypes) {
    if (type == soil_type::kUserCurves) continue;  // the fixture has no curve set: a warning
    const double top = 40.0 * static_cast<double>(layers.size());
    layers.push_back(layerOf(type, top, top + 40.0));
  }
  layers.back().bottomX = 4000.0;
  testing::LateralFixture pile{layers, 560.0, 28, 24.0, 3.0e10};
  ProblemStore& store = pile.store;
  store.userLoadSettlementCurves = {{{{-10.0, -1.0e7}, {10.0, 1.0e7}}}};
  store.userTorqueRotationCurves = {{{{-1.0, -5.0e8}, {1.0, 5.0e8}}}};
  store.pileCount = 1;
  PileRow& row = pile.row();
  row.connectionZZ = row.connectionYY = 2;
  row.loadSettlementCurve = 1;
  row.torqueRotationCurve = 1;
  const AxialTransfer transfer;
  GroupState group = makeGroupState(store);
  const PileAnalysisSettings settings{store,  pile.controls, transfer, RunMode::Iterating,
                                      false, CompletionCode::Completed};
  DofVector<6> u = {0.01, 0.3, 0.05, 0.001, 0.0, 0.0};
  DofVector<6> force{};
  PILANA(settings, group.piles[0], 1, u, force);
  StiffnessSteps steps;
  steps.iteration = 3;
  PILSTF(settings, group.piles[0], 1, u, steps);
  u[Dof::Y] = 0.31;
  const long before = allocationCount;
  const PileReport report = PILANA(settings, group.piles[0], 1, u, force);
  const HeadStiffness stiffness = PILSTF(settings, group.piles[0], 1, u, steps);
  EXPECT_EQ(allocationCount - before, 0);
  EXPECT_EQ(codeValue(report.status), 0);
  EXPECT_TRUE(report.soilWarnings.empty());
  EXPECT_TRUE(stiffness.report.soilWarnings.empty());
  EXPECT_LT(stiffness.matrix[1][1], 0.0);
}

}  // namespace
}  // namespace pilecap
