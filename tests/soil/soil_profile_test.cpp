/*
 * Checks how layered soil data becomes a table of depth rows, and how the lookups built on that
 * table behave inside it, at layer boundaries and outside its ends. Most cases share one
 * clay-over-sand profile whose two rows at X = 120 hold different values, so the result shows
 * which row or which mean a lookup used. Lookups that can run past the table return a value, a
 * status and an optional warning, and the last tests pass such warnings to writeSoilWarning and
 * compare the text in the output files. Vector length and the bending stiffness along a pile are
 * checked here too, without a soil profile.
 */
#include "soil/soil_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Values computed by hand from the layers below; sums of a few terms, so 1e-12 relative.
constexpr double kTolerance = 1e-12;

// Uses the same shortened pi as the profile. With full-precision pi, 30 degrees would differ by
// about 4e-7, far outside the 1e-15 allowed in the angle checks below.
double radians(double degrees) { return degrees * kCriteriaPi / 180.0; }

// Slots 1-9: unit weight, c, phi (degrees), k, Er, e50, J, tip, side.
SoilLayer layer(int type, double top, double bottom, SoilRow topRow, SoilRow bottomRow) {
  // The slots are numbered from 1 but indexed from 0 in the tests: top[1] is slot 2, the cohesion,
  // and top[0] is slot 1, the unit weight.
  SoilLayer l;
  l.soilType = type;
  l.topX = top;
  l.bottomX = bottom;
  l.top = topRow;
  l.bottom = bottomRow;
  return l;
}

// A clay from X = 0 to 120 over a sand from 120 to 360, internal English units.
std::vector<SoilLayer> clayOverSand() {
  // At X = 120 the clay's bottom and the sand's top disagree in every strength slot: c is 10
  // against 2, k 500 against 100, side 2 against 5. Some slots are zero on one side only, which
  // exercises the rule that a zero at a boundary means "not given". Changing a number here changes
  // the hand-computed results in most tests below.
  return {layer(2, 0.0, 120.0, {0.03, 5.0, 0.0, 0.0, 0.0, 0.01, 0.5, 3.0, 1.0},
                {0.04, 10.0, 0.0, 500.0, 0.0, 0.02, 0.5, 4.0, 2.0}),
          layer(4, 120.0, 360.0, {0.035, 2.0, 30.0, 100.0, 7.0, 0.0, 0.0, 7.0, 5.0},
                {0.035, 4.0, 36.0, 200.0, 9.0, 0.0, 0.0, 8.0, 6.0})};
}

// GoogleTest constructs the fixture anew for each test, so no test sees a profile altered by
// another.
class Profile : public ::testing::Test {
 protected:
  SoilProfile profile = buildSoilProfile(clayOverSand());
};

TEST_F(Profile, TwoRowsPerLayerWithTheAngleInRadiansAndUnitWeightApart) {
  // Two layers give four rows: 0 and 3 are the ends, while 1 and 2 both lie at X = 120, the clay's
  // bottom before the sand's top.
  ASSERT_EQ(profile.rows.size(), 4u);
  EXPECT_EQ(profile.groundSurface, 0.0);
  const SoilProfileRow& sandTop = profile.rows[2];
  EXPECT_EQ(sandTop.x, 120.0);
  EXPECT_EQ(sandTop.cohesion, 2.0);
  // Written out with 3.14159 rather than through radians(), so this line pins the constant itself.
  EXPECT_DOUBLE_EQ(sandTop.frictionAngle, 30.0 * 3.14159 / 180.0);
  EXPECT_EQ(sandTop.subgradeModulus, 100.0);
  EXPECT_EQ(sandTop.rockModulus, 7.0);
  EXPECT_EQ(sandTop.e50, 0.0);
  EXPECT_EQ(sandTop.tipResistance, 7.0);
  EXPECT_EQ(sandTop.sideFriction, 5.0);
  EXPECT_EQ(profile.rows[1].jFactor, 0.5);
  ASSERT_EQ(profile.unitWeight.size(), 4u);
  EXPECT_EQ(profile.unitWeight.points[1].x, 120.0);
  EXPECT_EQ(profile.unitWeight.points[1].y, 0.04);
  EXPECT_EQ(profile.unitWeight.points[3].x, 360.0);
}

// Rule A interpolates linearly inside a layer and extends the first interval upward: at X = -12
// the clay's slope of 5 / 120 gives 5 - 0.5 = 4.5. At a boundary it takes the lower layer's value
// instead of a mean.
TEST_F(Profile, RuleAForCohesion) {
  struct Case {
    double x;
    double expected;
    const char* why;
  };
  const Case cases[] = {
      {0.0, 5.0, "first row"},
      {60.0, 7.5, "halfway down the clay"},
      {-12.0, 4.5, "above the first row: the first interval extended"},
      {120.0, 2.0, "boundary: the lower layer's top value"},
      {240.0, 3.0, "halfway down the sand"},
      {360.0, 4.0, "the deepest row"},
  };
  for (const Case& c : cases) {
    const LookupResult result = COHES(profile, c.x);
    EXPECT_NEAR(result.value, c.expected, kTolerance * 10) << c.why;
    EXPECT_EQ(codeValue(result.status), 0) << c.why;
    EXPECT_FALSE(result.warning) << c.why;
  }
}

TEST(ProfileRules, RuleAKeepsTheUpperValueWhenTheLowerIsMissing) {
  std::vector<SoilLayer> layers = clayOverSand();
  // A zero cohesion at the sand's top counts as missing, so the boundary falls back to the 10 at
  // the clay's bottom.
  layers[1].top[1] = 0.0;
  EXPECT_EQ(COHES(buildSoilProfile(layers), 120.0).value, 10.0);
}

// Zero means "missing" only at the boundary. Between rows it is an ordinary number: k at X = 60
// lies halfway from 0 to 500, hence 250, and the same slope carried up to X = -60 gives -250. A
// caller therefore has to expect a negative k above the first row.
TEST(ProfileRules, RuleBAtABoundaryTakesTheMeanOfGivenValuesElseTheGivenOne) {
  const SoilProfile profile = buildSoilProfile(clayOverSand());
  EXPECT_EQ(SOILK(profile, 120.0), 300.0);  // 500 and 100 both given
  EXPECT_EQ(STRN50(profile, 120.0), 0.02);  // the sand's 0 is missing
  EXPECT_EQ(SLOTJ(profile, 120.0), 0.5);    // likewise
  EXPECT_EQ(ROCKER(profile, 120.0), 7.0);   // the clay's 0 is missing
  EXPECT_NEAR(PHIANG(profile, 120.0).value, radians(30.0), 1e-15);
  EXPECT_EQ(SOILK(profile, 60.0), 250.0);    // interpolated
  EXPECT_EQ(SOILK(profile, 360.0), 200.0);   // deepest row
  EXPECT_EQ(SOILK(profile, -60.0), -250.0);  // first interval extended upward
}

// Four of these lookups return a bare number, so zero is their only sign that the depth lies below
// the profile. PHIANG also carries a status and a warning.
TEST(ProfileRules, RuleBFindsNothingBelowTheProfile) {
  const SoilProfile profile = buildSoilProfile(clayOverSand());
  EXPECT_EQ(SOILK(profile, 360.5), 0.0);
  EXPECT_EQ(ROCKER(profile, 400.0), 0.0);
  EXPECT_EQ(STRN50(profile, 400.0), 0.0);
  EXPECT_EQ(SLOTJ(profile, 400.0), 0.0);
  const LookupResult phi = PHIANG(profile, 400.0);
  EXPECT_EQ(phi.value, 0.0);
  EXPECT_EQ(codeValue(phi.status), 24);
  ASSERT_TRUE(phi.warning);
  EXPECT_EQ(phi.warning->curveName, "THE INPUT PHI CURVE");
}

// Unlike rule B, rule C takes no mean at an exact boundary: the side value is the sand's 5, not (2
// + 5) / 2.
TEST(ProfileRules, RuleCTakesTheLowerLayerAtABoundary) {
  const SoilProfile profile = buildSoilProfile(clayOverSand());
  EXPECT_EQ(FSIDE(profile, 120.0).value, 5.0);
  EXPECT_EQ(QTIP(profile, 120.0).value, 7.0);
  EXPECT_NEAR(PHIAX(profile, 120.0).value, radians(30.0), 1e-15);
  EXPECT_EQ(FSIDE(profile, 60.0).value, 1.5);
  EXPECT_EQ(QTIP(profile, 360.0).value, 8.0);    // deepest row
  EXPECT_EQ(FSIDE(profile, -120.0).value, 0.0);  // first interval extended: 1 - 1
}

TEST(ProfileRules, RuleCAveragesAcrossASliver) {
  std::vector<SoilLayer> layers = clayOverSand();
  // The rows now lie at 120 and 120.0000005, and the query falls between them. Interpolating a
  // fifth of the way would give 2.6; the expected 3.5 is the plain mean of the two sides.
  layers[1].topX = 120.0 + 5e-7;  // a gap thinner than the depth tolerance
  const SoilProfile profile = buildSoilProfile(layers);
  EXPECT_EQ(FSIDE(profile, 120.0 + 1e-7).value, 3.5);  // (2 + 5) / 2
}

TEST(ProfileRules, BelowTheDeepestRowEachLookupHasItsStatus) {
  const SoilProfile profile = buildSoilProfile(clayOverSand());
  struct Case {
    LookupResult result;
    int status;
    int digits;
    const char* middle;
    const char* curve;
  };
  // The query is one unit below the deepest row at 360. The texts are compared exactly, including
  // the leading space that only some of them have, because the writer puts the middle text
  // directly after the number.
  const Case cases[] = {
      {COHES(profile, 361.0), 23, 1, " IS BEYOND THE EXTENT OF", "THE INPUT STRENGTH CURVE"},
      {PHIANG(profile, 361.0), 24, 1, " IS BEYOND THE EXTENT OF", "THE INPUT PHI CURVE"},
      {FSIDE(profile, 361.0), 25, 2, " IS BEYOND THE EXTENT OF", "THE INPUT MAX. LOAD TRANSFER"},
      {QTIP(profile, 361.0), 26, 2, "IS BEYOND THE EXTENT OF", "THE INPUT MAX. LOAD TRANSFER"},
      {PHIAX(profile, 361.0), 27, 2, "IS BEYOND THE EXTENT OF", "THE INPUT STRENGTH CURVE, BPHI"},
      {GAMAVG(profile, 361.0), 22, 2, "IS BEYOND THE EXTENT OF", "THE INPUT CURVE FOR UNIT WEIGHT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.value, 0.0) << c.curve;
    EXPECT_EQ(codeValue(c.result.status), c.status) << c.curve;
    // ASSERT ends the test when no warning is present, so the lines below do not dereference an
    // empty optional.
    ASSERT_TRUE(c.result.warning) << c.curve;
    EXPECT_EQ(c.result.warning->x, 361.0);
    EXPECT_EQ(c.result.warning->digits, c.digits) << c.curve;
    EXPECT_EQ(c.result.warning->middleText, c.middle) << c.curve;
    EXPECT_EQ(c.result.warning->curveName, c.curve) << c.curve;
    EXPECT_EQ(c.result.warning->target, WarningTarget::ResultsThenRuntime) << c.curve;
  }
}

// With no rows there is no extent to exceed, so even a depth of 10 raises no warning. SOILKD
// returns 0 here as well, not the 50 it estimates from zero cohesion below a real profile.
TEST(ProfileRules, AnEmptyProfileGivesZeroWithoutStatus) {
  const SoilProfile empty = buildSoilProfile({});
  for (const LookupResult& r : {COHES(empty, 10.0), PHIANG(empty, 10.0), FSIDE(empty, 10.0),
                                QTIP(empty, 10.0), PHIAX(empty, 10.0), GAMAVG(empty, 10.0),
                                STRAVG(empty, 10.0), SOILKD(empty, UnitSystem{}, 10.0)}) {
    EXPECT_EQ(r.value, 0.0);
    EXPECT_EQ(codeValue(r.status), 0);
    EXPECT_FALSE(r.warning);
  }
  EXPECT_EQ(SOILK(empty, 10.0), 0.0);
}

// The average is the area under the unit weight line down to the depth, divided by that depth. The
// deepest row at 360 still counts as inside; 361 gives status 22.
TEST(Averages, UnitWeightFromTheSurfaceByHand) {
  const SoilProfile profile = buildSoilProfile(clayOverSand());
  // Clay 0.03 -> 0.04 over 120, sand 0.035 over 240: areas 4.2 and 8.4.
  EXPECT_NEAR(GAMAVG(profile, 60.0).value, 0.0325, kTolerance);  // (0.03 + 0.035) / 2
  EXPECT_NEAR(GAMAVG(profile, 120.0).value, 0.035, kTolerance);  // 4.2 / 120
  EXPECT_NEAR(GAMAVG(profile, 240.0).value, 0.035, kTolerance);  // 8.4 / 240
  EXPECT_NEAR(GAMAVG(profile, 360.0).value, 0.035, kTolerance);  // 12.6 / 360, no warning
  EXPECT_FALSE(GAMAVG(profile, 360.0).warning);
  EXPECT_EQ(GAMAVG(profile, -1.0).value, 0.0);  // above the surface
  EXPECT_EQ(GAMAVG(profile, 0.0).value, 0.03);  // at the surface
}

TEST(Averages, UnitWeightAtTheSurfaceSkipsAZeroFirstRow) {
  std::vector<SoilLayer> layers = clayOverSand();
  layers[0].top[0] = 0.0;
  // A depth of 5e-7 is within the tolerance of the surface, so a row value is returned instead of
  // an area divided by a tiny depth. The first row is zero, so the next row's 0.04 is used.
  EXPECT_EQ(GAMAVG(buildSoilProfile(layers), 5e-7).value, 0.04);
}

TEST(Averages, StrengthFromTheSurfaceExtendsBelowTheProfile) {
  const SoilProfile profile = buildSoilProfile(clayOverSand());
  // Areas: clay (5 + 10) / 2 * 120 = 900; sand (2 + 4) / 2 * 240 = 720.
  EXPECT_NEAR(STRAVG(profile, 360.0).value, 1620.0 / 360.0, kTolerance);
  EXPECT_EQ(STRAVG(profile, 0.0).value, 5.0);  // at the surface: rule A
  EXPECT_EQ(STRAVG(profile, -5.0).value, 0.0);
  // To 480 the sand's line goes on from 4 at 360 to 5 at 480: area 540 more.
  const LookupResult below = STRAVG(profile, 480.0);
  EXPECT_NEAR(below.value, (1620.0 + 540.0) / 480.0, kTolerance);
  EXPECT_EQ(codeValue(below.status), 0);
  ASSERT_TRUE(below.warning);
  EXPECT_EQ(below.warning->target, WarningTarget::ResultsOnly);
  EXPECT_EQ(below.warning->digits, 2);
  EXPECT_EQ(below.warning->middleText, "IS BEYOND THE EXTENT OF THE");
  EXPECT_EQ(below.warning->curveName, "INPUT CURVE FOR STRENGTH");
}

TEST(SubgradeDefault, CohesionClassesInEnglishUnits) {
  struct Case {
    double cohesion;
    double k;
  };
  // Neighbouring values straddle the class limits: 3.47 still gives 50 while 3.4701 gives 100, and
  // 27.8 gives 1000 while 27.81 gives 2000. Cohesion is equal at the top and bottom of the layer,
  // so interpolation at X = 60 does not move it across a limit.
  const Case cases[] = {{0.0, 50.0},   {3.47, 50.0},  {3.4701, 100.0}, {6.94, 100.0},
                        {6.95, 500.0}, {13.9, 500.0}, {27.8, 1000.0},  {27.81, 2000.0}};
  for (const Case& c : cases) {
    const SoilProfile profile =
        buildSoilProfile({layer(1, 0.0, 120.0, {0.03, c.cohesion}, {0.03, c.cohesion})});
    const LookupResult result = SOILKD(profile, UnitSystem{1, 0}, 60.0);
    EXPECT_EQ(result.value, c.k) << c.cohesion;
    EXPECT_FALSE(result.warning);
  }
}

// The classes are limits in lb/in2, so the cohesion must be converted before it is compared. An
// unconverted 20 would fall between 13.9 and 27.8 and pick the class of 1000 instead of 50.
TEST(SubgradeDefault, SiGoesThroughPoundsAndInches) {
  // 20 kPa / 6.895 = 2.90 lb/in2 -> 50 lb/in3 -> 13575 kN/m3.
  const SoilProfile profile = buildSoilProfile({layer(1, 0.0, 10.0, {9.0, 20.0}, {9.0, 20.0})});
  EXPECT_EQ(SOILKD(profile, UnitSystem{2, 0}, 5.0).value, 13575.0);
}

TEST(SubgradeDefault, OnlyAPositiveKIsKept) {
  // The cohesion of 10 lies in the class from 6.95 to 13.9, so a result of 500 means the given k
  // was set aside for the estimate. A k of 1e-4 still counts as not given, while 2e-4 is kept.
  const auto withK = [](double k) {
    return buildSoilProfile({layer(2, 0.0, 120.0, {0.03, 10.0, 0.0, k}, {0.03, 10.0, 0.0, k})});
  };
  const UnitSystem english{1, 0};
  EXPECT_EQ(SOILKD(withK(300.0), english, 60.0).value, 300.0);
  EXPECT_EQ(SOILKD(withK(2e-4), english, 60.0).value, 2e-4);
  EXPECT_EQ(SOILKD(withK(1e-4), english, 60.0).value, 500.0);
  // A negative k asks for the estimate: never a negative spring.
  EXPECT_EQ(SOILKD(withK(-5.0), english, 60.0).value, 500.0);
  EXPECT_EQ(SOILKD(withK(300.0), english, -1.0).value, 0.0);  // above the profile
}

// The cohesion lookup finds nothing at 400 and yields zero, which falls in the lowest class. Its
// warning is passed on but its status 23 is not, so the caller still gets a usable k.
TEST(SubgradeDefault, BelowTheProfileWarnsWithoutStatus) {
  const SoilProfile profile = buildSoilProfile(clayOverSand());
  const LookupResult result = SOILKD(profile, UnitSystem{1, 0}, 400.0);
  EXPECT_EQ(result.value, 50.0);  // from c = 0
  EXPECT_EQ(codeValue(result.status), 0);
  ASSERT_TRUE(result.warning);
  EXPECT_EQ(result.warning->curveName, "THE INPUT STRENGTH CURVE");
  EXPECT_EQ(result.warning->digits, 1);
}

// A component smaller than 1e-24 in magnitude is set to zero before the length is taken, whatever
// its sign. The comparisons are exact.
TEST(VectorLength, TinyComponentsCountAsZero) {
  EXPECT_EQ(VECLEN(1.0e-30, 1.0e-30), 0.0);
  EXPECT_EQ(VECLEN(3.0, -4.0), 5.0);
  EXPECT_EQ(VECLEN(-9.9e-25, 3.0), 3.0);
  EXPECT_EQ(VECLEN(1.0e-24, 0.0), 1.0e-24);  // at the limit it is kept
}

// Two sections of a 100-long pile whose head is at X = 10.
std::vector<SectionStiffness> twoSections() {
  // Section depths are measured from the pile head, not from X = 0. Stiffness jumps from 2000 to
  // 3000 at depth 40, which shows which section answers there, and the second stiffness is a
  // hundredth of the first, so swapping the two axes would show.
  SectionStiffness upper;
  upper.depthFrom = 0.0;
  upper.depthTo = 40.0;
  upper.top.bendingStiffness1 = 1000.0;
  upper.bottom.bendingStiffness1 = 2000.0;
  upper.top.bendingStiffness2 = 10.0;
  upper.bottom.bendingStiffness2 = 20.0;
  SectionStiffness lower;
  lower.depthFrom = 40.0;
  lower.depthTo = 100.0;
  lower.top.bendingStiffness1 = 3000.0;
  lower.bottom.bendingStiffness1 = 3800.0;
  lower.top.bendingStiffness2 = 30.0;
  lower.bottom.bendingStiffness2 = 38.0;
  return {upper, lower};
}

TEST(SectionStiffnessAlongThePile, InterpolatesWithTheLastSectionReachingOnePointTwoLengths) {
  const std::vector<SectionStiffness> sections = twoSections();
  struct Case {
    double x;
    double ei1;
    double ei2;
    const char* why;
  };
  // Depth is x less the head's 10. The last section is stretched to 1.2 x 100 = 120, so x = 90,
  // depth 80, lies halfway between 40 and 120 and gives 3400; ending it at 100 would give about
  // 3533. At depth 40, where the sections meet, the upper one answers.
  const Case cases[] = {
      {5.0, 1000.0, 10.0, "above the head: the head value"},
      {30.0, 1500.0, 15.0, "halfway down the first section"},
      {50.0, 2000.0, 20.0, "the first section's bottom"},
      {90.0, 3400.0, 34.0, "halfway down the last, which reaches 120"},
      {130.0, 3800.0, 38.0, "the last section's bottom"},
      {500.0, 3800.0, 38.0, "below: the last bottom value"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EIDEP1(sections, 100.0, 10.0, c.x), c.ei1, 1e-9) << c.why;
    EXPECT_NEAR(EIDEP2(sections, 100.0, 10.0, c.x), c.ei2, 1e-9) << c.why;
  }
  EXPECT_EQ(EIDEP1({}, 100.0, 10.0, 30.0), 0.0);
}

TEST(SectionStiffnessAlongThePile, ReadsTheStoreByRowAndPropertyNumber) {
  ProblemStore store;
  store.pileRows.resize(2);
  store.pileRows[1].headX = 10.0;
  store.pileProperties.resize(1);
  store.pileProperties[0].length = 100.0;
  store.sectionStiffness.push_back(twoSections());
  // Row and property numbers count from 1: row 2 is pileRows[1] with its head at 10, and property
  // 1 selects both pileProperties[0] and sectionStiffness[0]. A number past the end, such as row 3
  // or property 2 below, gives 0.
  EXPECT_NEAR(EIDEP1(store, 2, 1, 90.0), 3400.0, 1e-9);
  EXPECT_NEAR(EIDEP2(store, 2, 1, 30.0), 15.0, 1e-9);
  EXPECT_EQ(EIDEP1(store, 3, 1, 90.0), 0.0);
  EXPECT_EQ(EIDEP1(store, 1, 2, 90.0), 0.0);
}

class WarningBlock : public testing::RunDirectory {
 protected:
  std::string results(RunContext& context) {
    // Closing writes out buffered text before the file is read back. It also ends output to the
    // results stream, so call this after the last write of a test.
    context.files[StreamId::Results].close();
    return read(StreamId::Results);
  }
};

const std::string kBanner = std::string(29, ' ') + "**** WARNING ****\n";

TEST_F(WarningBlock, StrengthWarningGoesToResultsThenRuntime) {
  RunContext context = openedContext();
  // The runtime file may already hold text from opening the run, so the test keeps it and checks
  // only what the warning adds. The flush puts buffered text in the file before it is read.
  const std::string runtimeBefore = [&] {
    context.files[StreamId::Runtime].flush();
    return read(StreamId::Runtime);
  }();
  // The warning belongs to a temporary result, which lives until the end of this statement and so
  // outlasts the call.
  writeSoilWarning(context.files, *COHES(buildSoilProfile(clayOverSand()), 361.0).warning);
  // With one digit, 361 prints as 0.4E+03, padded to the same width as the two-digit 0.36E+03 in
  // the next test.
  const std::string block = "\n" + kBanner +
                            "     THE VALUE OF X =  0.4E+03 IS BEYOND THE EXTENT OF\n"
                            "     THE INPUT STRENGTH CURVE\n";
  EXPECT_EQ(results(context), block);
  EXPECT_EQ(runtime(context), runtimeBefore + block);
}

TEST_F(WarningBlock, SideFrictionListsTheProfileExtentInTheResultsFirst) {
  RunContext context = openedContext();
  context.files[StreamId::Runtime].flush();
  const std::string runtimeBefore = read(StreamId::Runtime);
  writeSoilWarning(context.files, *FSIDE(buildSoilProfile(clayOverSand()), 361.0).warning);
  const std::string block = "\n" + kBanner +
                            "     THE VALUE OF X = 0.36E+03 IS BEYOND THE EXTENT OF\n"
                            "     THE INPUT MAX. LOAD TRANSFER\n";
  // The extra line holds the requested depth, the number of profile rows and the deepest row's X.
  // It goes to the results only; the runtime file receives just the block.
  EXPECT_EQ(results(context), "        361.000000       4        360.000000\n" + block);
  EXPECT_EQ(runtime(context), runtimeBefore + block);
}

TEST_F(WarningBlock, StrengthAverageBelowTheProfileWarnsInTheResultsOnly) {
  RunContext context = openedContext();
  context.files[StreamId::Runtime].flush();
  const std::string runtimeBefore = read(StreamId::Runtime);
  writeSoilWarning(context.files, *STRAVG(buildSoilProfile(clayOverSand()), 480.0).warning);
  // The number runs straight into "IS" because this warning's middle text has no leading space.
  EXPECT_EQ(results(context), "\n" + kBanner +
                                  "     THE VALUE OF X = 0.48E+03IS BEYOND THE EXTENT OF THE\n"
                                  "     INPUT CURVE FOR STRENGTH\n");
  // The ResultsOnly target must leave the runtime file exactly as it was.
  EXPECT_EQ(runtime(context), runtimeBefore);
}

}  // namespace
}  // namespace pilecap
