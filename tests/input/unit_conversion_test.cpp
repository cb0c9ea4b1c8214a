/*
 * Tests convertInputUnits by filling a ProblemStore with known numbers, converting it and
 * comparing the result with values worked out here. The broad test fills two stores identically
 * through fillStore, converts one with the code under test and the other with the rules spelled
 * out in fillExpected, then compares them exactly. It runs for each pairing of unit system and
 * analysis type. The remaining tests use small stores and literal numbers, so they don't depend on
 * fillExpected, and they also cover optional tables that are switched off and an empty store. A
 * change to a conversion rule therefore has to be made in fillExpected as well, and in any literal
 * test that touches it.
 */
#include "input/unit_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace pilecap {
namespace {

// The unit system codes and the analysis type codes overlap: 2 is both kSi and kPlane, 3 both
// kOpen and kSpace. The helpers take both as plain int, unit system first, so swapped arguments
// would compile without complaint.
constexpr int kEnglish = 1;
constexpr int kSi = 2;
constexpr int kOpen = 3;
constexpr int kPlane = 2;
constexpr int kSpace = 3;

// Tolerance of the literal checks below, relative: one operation by an exact factor.
constexpr double kRelativeTolerance = 1e-14;

// The tolerance scales with the expected value: 600.0 allows a difference of about 6e-12. An
// expected 0.0 gives a tolerance of zero, so the actual value must then be exactly zero.
void expectClose(double actual, double expected) {
  EXPECT_NEAR(actual, expected, kRelativeTolerance * std::fabs(expected));
}

// Hands out distinct values, so that a value converted by mistake, or moved to another
// field, shows.
class Values {
 public:
  // The first call returns 1.75, then 3.0, 4.25 and so on. The values are never zero, which
  // matters because scaling a zero would not show, and as multiples of 0.25 of this size they are
  // held exactly in a double.
  double operator()() { return next_ += 1.25; }
  CurveTable curve(int points) {
    CurveTable table;
    // Braced lists evaluate from left to right, so the first member of a point always gets the
    // earlier value. With ordinary function arguments the order would be unspecified, and two
    // fills could then differ.
    for (int k = 0; k < points; ++k) table.points.push_back({(*this)(), (*this)()});
    return table;
  }
  template <typename Array>
  void fill(Array& values) {
    // Iterating by reference covers the whole array whatever its length, so an array that grows is
    // still filled completely.
    for (double& value : values) value = (*this)();
  }

 private:
  double next_ = 0.5;
};

// None of the tolerances and factors drawn here is scaled in fillExpected, so each must leave the
// conversion with the value it had on entry.
AnalysisControls controls(Values& v) {
  AnalysisControls c;
  c.threadSetting = 2;
  c.cycles = 10;
  c.maxCapIterations = 100;
  c.maxPileIterations = 200;
  c.capTolerance = v();
  c.pileTolerance = v();
  c.incrementFactor = v();
  c.minIncrementFactor = v();
  c.alternativeTolerance = 1;
  c.alternativeDeflectionTolerance = v();
  c.alternativeRotationTolerance = v();
  c.printOption = 2;
  c.printInterval = 5;
  return c;
}

ConcentratedLoad concentratedLoad(Values& v) {
  return {v(), v(), v(), v(), v(), v(), v(), v(), v()};
}

// Two concentrated loads are added so that a conversion stopping after the first one is noticed.
// The loads on the distributed entry and the specified displacements and loads are expected to
// stay as drawn.
LoadCase loadCase(Values& v, int hasDefinitionPoint) {
  LoadCase c;
  c.name = "CASE";
  c.scaleFactor = v();
  c.controls = controls(v);
  c.concentratedLoads = {concentratedLoad(v), concentratedLoad(v)};
  c.distributedLoads = {{1, 1, 2, 1, 1, v(), 2, v()}};
  c.stiffnessRequest = 1;
  c.stiffnessValues = {v(), v()};
  // Coordinates are filled even without the flag: they must then stay as they are.
  c.hasDefinitionPoint = hasDefinitionPoint;
  v.fill(c.specifiedDisplacement);
  v.fill(c.specifiedLoad);
  v.fill(c.definitionPoint);
  return c;
}

PileGroup pileGroup(Values& v) {
  PileGroup g;
  g.connectionZZ = 3;
  g.property = 1;
  g.springZ = v();
  g.springY = v();
  g.spacing = v();
  g.pMultiplierY = v();
  g.yMultiplierY = v();
  g.pMultiplierZ = v();
  g.yMultiplierZ = v();
  g.axialLoadFactor = v();
  g.headX = v();
  g.headY = v();
  g.headZ = v();
  g.batterSlope = v();
  g.alpha = v();
  g.beta = v();
  g.theta = v();
  g.groundOffset = v();
  return g;
}

// The number of sections is a parameter so that one store can hold piles with different counts,
// which exercises the inner loop over sections as well as the outer one over piles.
PileProperty pileProperty(Values& v, int sections) {
  PileProperty p;
  p.increments = 50;
  p.length = v();
  p.pileType = 1;
  for (int k = 0; k < sections; ++k) p.sections.push_back({v(), v(), 1});
  return p;
}

CrossSection elasticSection(Values& v) {
  CrossSection s;
  s.name = "TAPERED";
  s.tapered = 1;
  v.fill(s.topDimensions);
  v.fill(s.bottomDimensions);
  v.fill(s.topProperties);
  v.fill(s.bottomProperties);
  s.aiscFamily = 12;
  s.aiscWallThickness = v();
  return s;
}

// Builds on the elastic section, so it also carries the dimensions and properties drawn there. The
// bars and strands have different counts, three and two, so the two lists cannot be mistaken for
// each other.
CrossSection nonlinearSection(Values& v) {
  CrossSection s = elasticSection(v);
  s.name = "NONLINEAR";
  s.behaviour = 1;
  s.nonlinearType = 2;
  v.fill(s.nonlinearValues);
  s.bars = {{v(), v()}, {v(), v()}, {v(), v()}};
  s.strands = {{v(), v()}, {v(), v()}};
  return s;
}

SoilLayer soilLayer(Values& v, int soilType) {
  SoilLayer layer;
  layer.soilType = soilType;
  layer.topX = v();
  layer.bottomX = v();
  v.fill(layer.top);
  v.fill(layer.bottom);
  return layer;
}

MomentCurvatureCurve momentCurvature(Values& v) { return {v(), v.curve(3)}; }

// Every table of the input filled with distinct values, all optional tables present and
// asked for by their control items.
void fillStore(ProblemStore& store, int unitSystem, int analysisType) {
  // The generator is local and starts afresh on each call, so two calls with the same arguments
  // produce equal stores. The comparison of converted and expected stores rests on this: keep the
  // draws in a fixed order and free of outside state.
  Values v;
  store.title = "TITLE";
  store.control.unitSystem = unitSystem;
  store.control.analysisType = analysisType;
  store.control.capOption = 2;
  store.control.flexibleCap = 1;
  store.control.userPyCurves = 1;
  store.control.userAxialCurves = 1;
  store.control.userTorqueCurves = 1;
  store.control.groupReduction = 3;
  store.control.nonlinearBending = 1;
  store.control.printPyCurves = 1;
  store.control.reductionAlongDepth = 1;
  store.control.soilMovement = 1;
  store.control.curveOutput = 1;
  store.control.reductionMovementY = v();
  store.control.reductionMovementZ = v();
  store.units = {unitSystem, 0};

  CapOptions& cap = store.cap;
  cap.length = v();
  cap.width = v();
  cap.thickness = v();
  cap.equivalentDiameter = v();
  cap.springIncrements = 4;
  cap.k50 = v();
  cap.ultimateForce = v();
  cap.maxDisplacement = v();
  cap.plateCentreX = v();
  cap.plateOffsetY = v();
  cap.youngsModulus = v();
  cap.poissonsRatio = v();

  // One case has the definition point flag set and one has it clear, so a single run checks both
  // that the coordinates are converted and that they are left alone.
  store.loadCases = {loadCase(v, 1), loadCase(v, 0)};
  LoadCombination combination;
  combination.bendingReduction = v();
  combination.shearReduction = v();
  combination.controls = controls(v);
  combination.terms = {{1, v()}, {2, v()}};
  store.loadCombinations = {combination};
  store.distributedLoadSets = {{v.curve(2)}, {v.curve(3)}};

  store.pileGroups = {pileGroup(v), pileGroup(v), pileGroup(v)};
  store.pileProperties = {pileProperty(v, 2), pileProperty(v, 1)};
  store.crossSections = {elasticSection(v), nonlinearSection(v)};
  // Clay, vuggy limestone, weak rock, elastic subgrade.
  store.soilLayers = {soilLayer(v, 1), soilLayer(v, 6), soilLayer(v, 9), soilLayer(v, 12)};

  // The sets have different numbers of curves, and the curves different numbers of points, so a
  // loop bound taken from the wrong level would leave some depths unconverted or run past the end.
  store.userPyCurveSets = {{{{v(), v.curve(3)}, {v(), v.curve(2)}}}, {{{v(), v.curve(2)}}}};
  store.generatedLoadSettlementRows = {1, 2};
  store.generatedTorqueRotationRows = {3};
  store.userLoadSettlementCurves = {v.curve(3)};
  store.userTorqueRotationCurves = {v.curve(2)};
  store.userMomentCurvatureSets = {{{momentCurvature(v), momentCurvature(v)}}};
  store.sectionCurveSets = {{{momentCurvature(v)}, {momentCurvature(v)}}};
  store.reductionFactorSets = {{{{v(), v(), v()}, {v(), v(), v()}, {v(), v(), v()}}},
                               {{{v(), v(), v()}, {v(), v(), v()}}}};
  store.soilMovement = {{v(), v(), v()}, {v(), v(), v()}};
  store.pyCurvePrints = {{1, v(), {v(), v()}}, {2, v(), {}}};
  store.curveOutput = {1, 1, 1, {v(), v()}, {v()}};
}

// Factors of the file units, by unit system (the open system converts as English).
struct Factors {
  double length = 1.0;         // multiplier
  double strength = 1.0;       // divisor
  double unitWeight = 1.0;     // divisor
  double sectionLength = 1.0;  // divisor
  double sectionArea = 1.0;    // divisor
  double secondMoment = 1.0;   // divisor
};

// Any code other than kSi takes the second row, which is how the open system shares the English
// factors. That row goes from feet to inches: 12 for length, 12 squared = 144 for strength and 12
// cubed = 1728 for unit weight. The SI row changes only section quantities, from millimetres to
// metres, with 1000 raised to the first, second and fourth power.
Factors factorsOf(int unitSystem) {
  if (unitSystem == kSi) return {1.0, 1.0, 1.0, 1000.0, 1.0e6, 1.0e12};
  return {12.0, 144.0, 1728.0, 1.0, 1.0, 1.0};
}

void expectedSection(const Factors& f, bool space, CrossSection& s) {
  for (double& d : s.topDimensions) d /= f.sectionLength;
  for (double& d : s.bottomDimensions) d /= f.sectionLength;
  // The loop runs over pointers because a braced list of the arrays themselves would hold copies,
  // and the divisions would never reach the section.
  for (auto* p : {&s.topProperties, &s.bottomProperties}) {
    (*p)[1] /= f.sectionArea;              // p2
    (*p)[2] /= f.secondMoment;             // p3
    if (space) (*p)[3] /= f.secondMoment;  // p4
  }
  auto& m = s.nonlinearValues;
  // The numbers count from 1, hence m[k - 1]: entry 17 is m[16] and is divided as an area. Entries
  // in neither this list nor the next, such as 12 to 16, must come through unchanged.
  for (const int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 23, 24, 27, 28}) {
    m[k - 1] /= f.sectionLength;
  }
  for (const int k : {17, 22, 26}) m[k - 1] /= f.sectionArea;
  for (auto* points : {&s.bars, &s.strands}) {
    for (SectionPoint& point : *points) {
      point.y /= f.sectionLength;
      point.z /= f.sectionLength;
    }
  }
}

void expectedSoil(const Factors& f, SoilLayer& layer) {
  layer.topX *= f.length;
  layer.bottomX *= f.length;
  // For these two soil types the second value of a row is expected to stay as entered, while the
  // values at index 7 and 8 are divided for every soil type.
  const bool rock = layer.soilType == 6 || layer.soilType == 9;
  for (SoilRow* row : {&layer.top, &layer.bottom}) {
    (*row)[0] /= f.unitWeight;
    if (!rock) (*row)[1] /= f.strength;
    (*row)[7] /= f.strength;
    (*row)[8] /= f.strength;
  }
}

// The store as it must be after the conversion, listed field by field from the
// conversion rules: every field not named here must come out unchanged.
void fillExpected(ProblemStore& store, int unitSystem, int analysisType) {
  // Starts from the same fill as the store under test, then scales selected fields in place. It
  // assumes the control items fillStore sets, so the optional tables are scaled here without
  // looking at their flags.
  fillStore(store, unitSystem, analysisType);
  const Factors f = factorsOf(unitSystem);
  const bool space = analysisType == kSpace;

  store.cap.length *= f.length;
  store.cap.width *= f.length;
  store.cap.thickness *= f.length;
  store.cap.equivalentDiameter *= f.length;
  for (LoadCase& c : store.loadCases) {
    for (ConcentratedLoad& load : c.concentratedLoads) {
      load.x *= f.length;
      load.y *= f.length;
      // The third coordinate is scaled in space analysis only. In plane analysis it must keep its
      // drawn value, although it is filled in both.
      if (space) load.z *= f.length;
    }
    if (c.hasDefinitionPoint == 1) {
      c.definitionPoint[0] *= f.length;
      c.definitionPoint[1] *= f.length;
      if (space) c.definitionPoint[2] *= f.length;
    }
  }
  for (DistributedLoadSet& set : store.distributedLoadSets) {
    // Only the x of each point is a length along the pile here; the other member of the point must
    // stay as drawn.
    for (CurvePoint& point : set.curve.points) point.x *= f.length;
  }
  for (PileGroup& g : store.pileGroups) {
    g.headX *= f.length;
    g.headY *= f.length;
    if (space) g.headZ *= f.length;
    // The spacing goes the opposite way to headZ: it is scaled in plane analysis and kept in space
    // analysis.
    if (!space) g.spacing *= f.length;
    g.groundOffset *= f.length;
  }
  for (PileProperty& p : store.pileProperties) {
    p.length *= f.length;
    for (PileSection& s : p.sections) {
      s.depthFrom *= f.length;
      s.depthTo *= f.length;
    }
  }
  for (CrossSection& s : store.crossSections) expectedSection(f, space, s);
  for (SoilLayer& layer : store.soilLayers) expectedSoil(f, layer);
  for (PyCurvePrintRequest& r : store.pyCurvePrints) r.depth *= f.length;
  for (PyCurveSet& set : store.userPyCurveSets) {
    // Only the position of the curve is scaled. The points of the curve itself are expected
    // unchanged.
    for (PyCurve& curve : set.curves) curve.x *= f.length;
  }
  for (ReductionFactorSet& set : store.reductionFactorSets) {
    for (ReductionFactorPoint& point : set.points) point.depth *= f.length;
  }
  for (SoilMovementPoint& point : store.soilMovement) point.depth *= f.length;
}

class ConvertInputUnitsTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

// The expected store applies the same single IEEE operation to the same operand as the
// conversion, so the comparison is exact.
TEST_P(ConvertInputUnitsTest, ConvertsEveryFileQuantityOnceAndNothingElse) {
  const auto [unitSystem, analysisType] = GetParam();
  ProblemStore converted;
  fillStore(converted, unitSystem, analysisType);
  convertInputUnits(converted);
  ProblemStore expected;
  fillExpected(expected, unitSystem, analysisType);

  // Table by table first, to point at the one that differs.
  EXPECT_EQ(converted.cap, expected.cap);
  EXPECT_EQ(converted.loadCases, expected.loadCases);
  EXPECT_EQ(converted.distributedLoadSets, expected.distributedLoadSets);
  EXPECT_EQ(converted.pileGroups, expected.pileGroups);
  EXPECT_EQ(converted.pileProperties, expected.pileProperties);
  // Sections are compared one at a time so that a failure gives the number of the section, counted
  // from 1; the layers below are handled the same way.
  for (std::size_t k = 0; k < expected.crossSections.size(); ++k) {
    EXPECT_EQ(converted.crossSections[k], expected.crossSections[k]) << "section " << k + 1;
  }
  for (std::size_t k = 0; k < expected.soilLayers.size(); ++k) {
    EXPECT_EQ(converted.soilLayers[k], expected.soilLayers[k]) << "layer " << k + 1;
  }
  EXPECT_EQ(converted.pyCurvePrints, expected.pyCurvePrints);
  EXPECT_EQ(converted.userPyCurveSets, expected.userPyCurveSets);
  EXPECT_EQ(converted.reductionFactorSets, expected.reductionFactorSets);
  EXPECT_EQ(converted.soilMovement, expected.soilMovement);
  EXPECT_TRUE(converted == expected) << "a field outside the converted tables changed";
}

// Three unit systems times two analysis types give six runs. The lambda names them, for example
// EnglishPlane or SISpace; googletest needs these names to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(UnitSystemsAndAnalysisTypes, ConvertInputUnitsTest,
                         ::testing::Combine(::testing::Values(kEnglish, kSi, kOpen),
                                            ::testing::Values(kPlane, kSpace)),
                         [](const auto& info) {
                           const int system = std::get<0>(info.param);
                           const std::string name = system == kEnglish ? "English"
                                                    : system == kSi    ? "SI"
                                                                       : "Open";
                           return name + (std::get<1>(info.param) == kSpace ? "Space" : "Plane");
                         });

TEST(ConvertInputUnitsTest, OptionalTablesAreConvertedOnlyWhenTheirItemAsksForThem) {
  // SI is left out because its length factor is 1: the tables would look untouched there even if
  // they had been converted.
  for (const int unitSystem : {kEnglish, kOpen}) {
    ProblemStore store;
    fillStore(store, unitSystem, kSpace);
    // The tables stay filled while their control items are switched off, so the flag alone must
    // decide. The second store is never converted and serves as the reference.
    store.control.printPyCurves = 0;
    store.control.userPyCurves = 0;
    store.control.reductionAlongDepth = 0;
    store.control.soilMovement = 0;
    ProblemStore asRead;
    fillStore(asRead, unitSystem, kSpace);
    convertInputUnits(store);
    EXPECT_EQ(store.pyCurvePrints, asRead.pyCurvePrints);
    EXPECT_EQ(store.userPyCurveSets, asRead.userPyCurveSets);
    EXPECT_EQ(store.reductionFactorSets, asRead.reductionFactorSets);
    EXPECT_EQ(store.soilMovement, asRead.soilMovement);
  }
}

// The control items of the optional tables keep their defaults here, so a test that needs such a
// table converted has to switch its item on first.
ProblemStore storeWithUnits(int unitSystem, int analysisType = kPlane) {
  ProblemStore store;
  store.control.unitSystem = unitSystem;
  store.control.analysisType = analysisType;
  store.units = {unitSystem, 0};
  return store;
}

TEST(ConvertInputUnitsTest, PileLengthOf50FeetIs600InchesInEnglishAndOpenSystems) {
  for (const int unitSystem : {kEnglish, kOpen}) {
    ProblemStore store = storeWithUnits(unitSystem);
    // The section end is given as 50.0 as well, so that the pile length and the depths inside it
    // are seen to be scaled together: 50 * 12 = 600.
    store.pileProperties = {{20, 50.0, 1, {{0.0, 50.0, 1}}}};
    convertInputUnits(store);
    expectClose(store.pileProperties[0].length, 600.0);
    expectClose(store.pileProperties[0].sections[0].depthTo, 600.0);
  }
  // In SI the length is already in metres, so 15.0 has to come back as 15.0.
  ProblemStore si = storeWithUnits(kSi);
  si.pileProperties = {{20, 15.0, 1, {}}};
  convertInputUnits(si);
  expectClose(si.pileProperties[0].length, 15.0);
}

TEST(ConvertInputUnitsTest, SiCrossSectionDiameterOf600MillimetresIs0Point6Metres) {
  ProblemStore store = storeWithUnits(kSi);
  CrossSection section;
  section.topDimensions[0] = 600.0;
  section.bottomDimensions[0] = 600.0;
  // The expected results follow from the powers of 1000: 282743 / 1e6 = 0.282743 for the area and
  // 6.3617e9 / 1e12 = 6.3617e-3 for the second moment.
  section.topProperties[1] = 282743.0;  // area, mm2
  section.topProperties[2] = 6.3617e9;  // I, mm4
  section.topProperties[8] = 2.5e7;     // Young's modulus, kPa: kept
  store.crossSections = {section};
  convertInputUnits(store);
  const CrossSection& s = store.crossSections[0];
  expectClose(s.topDimensions[0], 0.6);
  expectClose(s.bottomDimensions[0], 0.6);
  expectClose(s.topProperties[1], 0.282743);
  expectClose(s.topProperties[2], 6.3617e-3);
  expectClose(s.topProperties[8], 2.5e7);

  // The same section in English units keeps its 600.0, which shows that section dimensions do not
  // take the factor of 12 used for pile lengths.
  ProblemStore english = storeWithUnits(kEnglish);
  english.crossSections = {section};
  convertInputUnits(english);
  expectClose(english.crossSections[0].topDimensions[0], 600.0);
}

TEST(ConvertInputUnitsTest, EnglishWeakRockKeepsItsStrengthWhileClayCohesionIsDividedBy144) {
  ProblemStore store = storeWithUnits(kEnglish);
  SoilLayer clay;
  clay.soilType = 1;
  clay.top[1] = 1440.0;  // psf
  clay.bottom[1] = 2880.0;
  SoilLayer weakRock;
  // Both layers sit in one store, so the choice has to be made per layer. Dividing the rock value
  // too would turn 500 into about 3.47.
  weakRock.soilType = 9;
  weakRock.top[1] = 500.0;  // psi already
  weakRock.bottom[1] = 600.0;
  store.soilLayers = {clay, weakRock};
  convertInputUnits(store);
  expectClose(store.soilLayers[0].top[1], 10.0);
  expectClose(store.soilLayers[0].bottom[1], 20.0);
  expectClose(store.soilLayers[1].top[1], 500.0);
  expectClose(store.soilLayers[1].bottom[1], 600.0);
}

TEST(ConvertInputUnitsTest, ReductionFactorSetsOf3And5PointsHaveAll8DepthsConverted) {
  ProblemStore store = storeWithUnits(kEnglish);
  store.control.reductionAlongDepth = 1;
  // The sets differ in length on purpose: a loop that used the first set's count of three for both
  // would leave the depths 4.0 and 5.0 unscaled.
  store.reductionFactorSets = {
      {{{0.0, 0.5, 0.6}, {10.0, 0.7, 0.8}, {20.0, 1.0, 1.0}}},
      {{{1.0, 0.1, 0.2}, {2.0, 0.3, 0.4}, {3.0, 0.5, 0.6}, {4.0, 0.7, 0.8}, {5.0, 0.9, 1.0}}},
  };
  convertInputUnits(store);
  const std::vector<std::vector<double>> depths = {{0.0, 120.0, 240.0},
                                                   {12.0, 24.0, 36.0, 48.0, 60.0}};
  for (std::size_t s = 0; s < depths.size(); ++s) {
    const auto& points = store.reductionFactorSets[s].points;
    // This is an ASSERT because the loop below indexes both lists by the same k; a size mismatch
    // must end the test before that.
    ASSERT_EQ(points.size(), depths[s].size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      expectClose(points[k].depth, depths[s][k]);
    }
  }
  // The factors are ratios.
  expectClose(store.reductionFactorSets[1].points[4].pFactor, 0.9);
  expectClose(store.reductionFactorSets[1].points[4].yFactor, 1.0);
}

TEST(ConvertInputUnitsTest, SoilMovementDepthsAreConvertedAndMovementsKept) {
  ProblemStore store = storeWithUnits(kEnglish);
  store.control.soilMovement = 1;
  // The nonzero movements would show a wrong factor at once: 1.5 would become 18, whereas only the
  // depth of 10.0 should change, to 120.
  store.soilMovement = {{0.0, 1.5, 0.5}, {10.0, 0.25, 0.0}};
  convertInputUnits(store);
  expectClose(store.soilMovement[0].depth, 0.0);
  expectClose(store.soilMovement[1].depth, 120.0);
  expectClose(store.soilMovement[0].movementY, 1.5);
  expectClose(store.soilMovement[0].movementZ, 0.5);
  expectClose(store.soilMovement[1].movementY, 0.25);
}

// With no rows in the tables, the conversion must cope with empty lists and must also leave the
// control items and the units entry as they were, since the whole stores are compared.
TEST(ConvertInputUnitsTest, EmptyStoreConvertsWithoutTouchingAnything) {
  ProblemStore store = storeWithUnits(kEnglish);
  convertInputUnits(store);
  const ProblemStore fresh = storeWithUnits(kEnglish);
  EXPECT_TRUE(store == fresh);
}

}  // namespace
}  // namespace pilecap
