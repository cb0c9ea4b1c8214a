/*
 * Pins the axial side and tip curve code to fixed numbers, from single formulas up to whole curve
 * sets. The shape routines take a curve whose fmax is already set and fill its ten z and t points;
 * the friction and capacity tests check the strengths that scale such curves. TZCURV and QWCURV
 * then run on small fixture piles, where soil layers, ground line and pile type decide which of
 * those formulas apply. The last tests read finished curves back by interpolation, in depth and
 * movement for the side and in movement for the tip.
 */
#include "soil/tz_curves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soil/axial_fixture.h"

namespace pilecap {
namespace {

using testing::AxialPileFixture;
using testing::LayerValues;
using testing::soilLayer;

const UnitSystem kEnglish{1, 0};
const UnitSystem kSi{2, 0};

// Expected values are the published lists times fmax, Q or D, or the stated formulas
// evaluated by hand; reals agree to 1e-9 relative unless stated.
constexpr double kRelative = 1e-9;

// The tolerance is relative above 1 and absolute below it: an expected 9000 allows 9e-6, while an
// expected 0 still allows 1e-9 instead of demanding an exact match.
void expectNear(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, kRelative * std::max(1.0, std::fabs(expected))) << what;
}

// The shape routines read fmax, and TZSAND also phiDegrees, so both must be in place before the
// call; z and t are the routine's output.
TzCurve curveWith(double fmax, double phiDegrees = 0.0) {
  TzCurve curve;
  curve.fmax = fmax;
  curve.phiDegrees = phiDegrees;
  return curve;
}

TEST(TzShapes, ClayCurveAtFixedMovements) {
  TzCurve curve = curveWith(2.0);
  TZCLAY(curve, kEnglish);
  // (z in, t/fmax) pairs of the clay list.
  const double expected[][2] = {{0.0, 0.0},  {0.01, 0.18}, {0.04, 0.79},
                                {0.08, 1.0}, {0.16, 0.93}, {10.0, 0.93}};
  // Slots of the ten-point curve that the expected rows belong to. Row 3 goes with slot 5, for
  // example, so z[5] must be 0.08 and t[5] must be 2.0 x 1.0.
  const std::size_t index[] = {0, 1, 3, 5, 7, 9};
  for (std::size_t i = 0; i < 6; ++i) {
    expectNear(curve.z[index[i]], expected[i][0], "z");
    expectNear(curve.t[index[i]], 2.0 * expected[i][1], "t");
  }
  // In SI the movements are the same inch values times 0.0254, so the last one is 0.254 m. The
  // ratios t/fmax have no unit and stay as they are: 2.0 x 0.97 = 1.94.
  TzCurve si = curveWith(2.0);
  TZCLAY(si, kSi);
  expectNear(si.z[9], 10.0 * 0.0254, "SI z in metres");
  expectNear(si.t[4], 2.0 * 0.97, "SI t");
}

// These three shapes take the movement as a fraction of the diameter, in whatever length unit the
// diameter has, so no unit system is passed. With D = 24, API z4 is 0.1368 and t4 is 2.25. The
// later points fall back to a residual share of fmax, such as 0.8 x 3 = 2.4.
TEST(TzShapes, DiameterScaledCurves) {
  const double d = 24.0;
  TzCurve api = curveWith(3.0);
  TZAPIC(api, d);
  expectNear(api.z[3], 0.0057 * d, "API z4");
  expectNear(api.t[3], 0.75 * 3.0, "API t4");
  expectNear(api.t[6], 0.8 * 3.0, "API softening");
  TzCurve sand = curveWith(3.0);
  TZDSND(sand, d);
  expectNear(sand.z[7], 0.012 * d, "drilled sand z8");
  expectNear(sand.t[7], 0.965 * 3.0, "drilled sand t8");
  expectNear(sand.t[9], 0.95 * 3.0, "drilled sand t10");
  TzCurve clay = curveWith(3.0);
  TZDCLY(clay, d);
  expectNear(clay.z[9], 0.1 * d, "drilled clay z10");
  expectNear(clay.t[1], 0.51 * 3.0, "drilled clay t2");
  expectNear(clay.t[9], 0.835 * 3.0, "drilled clay t10");
}

// The modulus is 6000 up to 28 degrees and then climbs 1333.3 per degree with flat stretches
// between: 31 gives 6000 + 3 x 1333.3 = 9999.9, while 31.5 gives 10000. The tolerance is tight
// enough to tell those two apart, so rounding the slope to 4000 / 3 would fail here.
TEST(TzShapes, SandModulusTable) {
  const double cases[][2] = {{20.0, 6000.0},  {28.0, 6000.0},  {31.0, 9999.9},
                             {31.5, 10000.0}, {33.0, 11333.3}, {34.5, 14000.0},
                             {36.0, 15333.3}, {38.0, 17999.9}, {40.0, 18000.0}};
  for (const auto& c : cases) expectNear(sandTzModulus(c[0]), c[1], "Es");
}

TEST(TzShapes, SandHyperbolaEnglishAndSi) {
  // phi 30: Es = 6000 + 1333.3 x 2; t = z / (z / fmax + 144 / Es).
  TzCurve curve = curveWith(1.0, 30.0);
  TZSAND(curve, kEnglish);
  expectNear(curve.t[1], 0.37572073907728054, "z = 0.01 in");
  expectNear(curve.t[3], 0.7065201441312181, "z = 0.04 in");
  expectNear(curve.z[9], 2.5, "last z");
  expectNear(curve.t[9], 0.9933976754315581, "z = 2.5 in");
  // 6.895 kPa: the English form with fmax x 20.88 in lb/ft^2, t back in kPa.
  TzCurve si = curveWith(6.895, 30.0);
  // 6.895 x 20.88 is 143.97 lb/ft^2, almost exactly the 1 lb/in^2 of the English case, so t/fmax
  // at the same movement is 0.70657 against 0.70652. The small gap comes from the rounded
  // conversion factors and is part of the expected value.
  TZSAND(si, kSi);
  expectNear(si.z[3], 0.04 * 0.0254, "SI z");
  expectNear(si.t[3], 4.8717780917494915, "SI t");
}

TEST(TzShapes, SandWithoutFrictionGetsSmallFmax) {
  TzCurve curve = curveWith(-0.2, 20.0);
  // The routine writes the replacement fmax back into the curve as well as using it for t, so a
  // caller that reads fmax afterwards sees 0.001 and not the negative input.
  TZSAND(curve, kEnglish);
  EXPECT_EQ(curve.fmax, 0.001);
  // z = 2.5 in, Es 6000: 2.5 / (2500 + 0.024)
  expectNear(curve.t[9], 2.5 / (2.5 / 0.001 + 144.0 / 6000.0), "t with fmax 0.001");
}

// For driven piles these cases choose the shape by soil type. For drilled shafts, type 5 also
// looks at the friction angle: 0 gives the clay shape and 2 degrees the sand shape. Type 12 stays
// with the drilled clay shape even at 30 degrees.
TEST(TzShapes, ShapeBySoilAndPileType) {
  struct Case {
    int soil;
    int pile;
    double phi;
    TzShape shape;
  };
  const Case cases[] = {
      {1, kDrivenPile, 0.0, TzShape::Clay},
      {9, kDrivenPile, 0.0, TzShape::Clay},
      {11, kDrivenPile, 0.0, TzShape::Clay},
      {4, kDrivenPile, 30.0, TzShape::Sand},
      {7, kDrivenPile, 30.0, TzShape::Sand},
      {5, kDrivenPile, 30.0, TzShape::Api},
      {12, kDrivenPile, 0.0, TzShape::Api},
      {6, kDrilledShaft, 0.0, TzShape::DrilledClay},
      {8, kDrilledShaft, 30.0, TzShape::DrilledSand},
      {5, kDrilledShaft, 0.0, TzShape::DrilledClay},
      {5, kDrilledShaft, 2.0, TzShape::DrilledSand},
      {12, kDrilledShaft, 30.0, TzShape::DrilledClay},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tzShape(c.soil, c.pile, c.phi), c.shape) << c.soil << " " << c.pile;
  }
}

TEST(SideFriction, AdhesionFactor) {
  // psi = c / (z gamma): 0.75 -> 0.5 psi^-0.5; 25 -> 0.5 psi^-0.25 kept for c >= 3.47.
  expectNear(adhesionFactor(3.0, 100.0, 0.04, kEnglish), 0.5773502691896257, "psi 0.75");
  // The exponent is -0.5 at psi 0.75 and -0.25 at psi 25. The jump to 1 needs both a factor below
  // 0.5 and a weak soil: the c = 3 case above is also under 3.47, but its factor 0.577 is not
  // below 0.5, so it is kept.
  expectNear(adhesionFactor(10.0, 10.0, 0.04, kEnglish), 0.22360679774997896, "psi 25");
  // c = 3 lb/in^2 at shallow depth: alpha 0.302 below 0.5 and c below 3.47 -> 1.
  EXPECT_EQ(adhesionFactor(3.0, 10.0, 0.04, kEnglish), 1.0);
  // SI limit 24 kPa: c = 20 kPa with psi 7.5 -> 1; 30 kPa keeps 0.5 x 7.5^-0.25.
  EXPECT_EQ(adhesionFactor(20.0, 1.0, 20.0 / 7.5, kSi), 1.0);
  expectNear(adhesionFactor(30.0, 1.0, 4.0, kSi), 0.3021375397356768, "SI psi 7.5");
}

// The argument is a depth in feet whatever the unit system. Beta falls with its square root and is
// held between 0.25 and 1.2; at 25 ft the formula gives 0.825, inside both limits.
TEST(SideFriction, DrilledShaftBetaLimits) {
  EXPECT_EQ(drilledShaftBeta(400.0), 0.25);  // 1.5 - 0.135 x 20 = -1.2
  EXPECT_EQ(drilledShaftBeta(1.0), 1.2);     // 1.365
  expectNear(drilledShaftBeta(25.0), 1.5 - 0.135 * 5.0, "25 ft");
}

TEST(SideFriction, EstimatesBySoilAndPileType) {
  // Angles are in radians, converted with the shortened pi of 3.14159.
  const double phi = 32.0 * 3.14159 / 180.0;
  // depth 120 in, 10 ft; gamma 0.04 lb/in^3.
  SideSoil clay{1, 5.0, 0.0, 0.04, 120.0, 10.0};
  // psi is 5 / (0.04 x 120) = 1.04, just above 1, so the -0.25 exponent applies. The factor comes
  // out at 0.495, below 0.5, but c = 5 is over the 3.47 limit and it is not raised to 1.
  const double alpha = 0.5 * std::pow(5.0 / 4.8, -0.25);
  expectNear(*sideFrictionEstimate(clay, kDrivenPile, kEnglish), alpha * 5.0, "alpha c");
  expectNear(*sideFrictionEstimate(clay, kDrilledShaft, kEnglish), 0.55 * 5.0, "0.55 c");
  SideSoil rock{9, 500.0, 0.0, 0.04, 120.0, 10.0};
  expectNear(*sideFrictionEstimate(rock, kDrivenPile, kEnglish), 50.0, "0.1 c driven");
  expectNear(*sideFrictionEstimate(rock, kDrilledShaft, kEnglish), 50.0, "0.1 c drilled");
  SideSoil sand{4, 0.0, phi, 0.04, 120.0, 10.0};
  expectNear(*sideFrictionEstimate(sand, kDrivenPile, kEnglish),
             0.8 * 0.04 * 120.0 * std::tan(phi - 0.087), "driven sand");
  // Beta takes the depth in feet while the overburden stress takes it in inches, which is why the
  // soil carries both 120 and 10. Here beta is 1.073, inside its limits, and the stress is 4.8
  // lb/in^2.
  const double beta = 1.5 - 0.135 * std::sqrt(10.0);
  expectNear(*sideFrictionEstimate(sand, kDrilledShaft, kEnglish), beta * 0.04 * 120.0,
             "drilled sand");
  SideSoil silt{7, 5.0, phi, 0.04, 120.0, 10.0};
  // Silt adds a frictional and a cohesive part, each worked out as for the pure sand and the pure
  // clay of the same pile type.
  expectNear(*sideFrictionEstimate(silt, kDrivenPile, kEnglish),
             0.8 * 0.04 * 120.0 * std::tan(phi - 0.087) + alpha * 5.0, "driven silt");
  expectNear(*sideFrictionEstimate(silt, kDrilledShaft, kEnglish), 0.55 * 5.0 + beta * 0.04 * 120.0,
             "drilled silt");
  // Types 5 and 12 give an empty result, not zero, so callers must test it before dereferencing as
  // the lines above do.
  EXPECT_FALSE(sideFrictionEstimate({5, 5.0, phi, 0.04, 120.0, 10.0}, kDrivenPile, kEnglish));
  EXPECT_FALSE(sideFrictionEstimate({12, 5.0, 0.0, 0.04, 120.0, 10.0}, kDrilledShaft, kEnglish));
}

TEST(TipCapacity, BearingFactorPieces) {
  const double cases[][2] = {{20.0, 8.0},  {22.5, 10.0}, {27.5, 16.0},
                             {32.5, 30.0}, {37.5, 45.0}, {45.0, 50.0}};
  // The function takes radians; 57.296 is the degrees per radian used for the table, so 37.5 goes
  // in as 0.6545 and gives 45.
  for (const auto& c : cases) expectNear(bearingFactor(c[0] / 57.296), c[1], "Nq");
}

TEST(TipCapacity, DrilledSandTipClasses) {
  const double area = 10.0;
  // Friction angles as the profile stores entered degrees (pi = 3.14159).
  const auto at = [&](double degrees) {
    const TipSoil soil{4, 0.0, degrees * 3.14159 / 180.0, 0.04, 600.0, 0.0};
    return tipCapacity(soil, kDrilledShaft, area, kEnglish, AxialCurveUse::LoadTransfer);
  };
  EXPECT_EQ(at(29.9), 0.1);  // a force, whatever the area
  // An entered 30 degrees is stored with the shortened pi and is really 29.99997 degrees. It must
  // still fall in the 30-degree class, so the class limits cannot be compared with an exact
  // conversion; the 36-degree check guards the same edge.
  expectNear(at(30.0), 222.2 * area, "30 degrees");
  expectNear(at(35.9), 222.2 * area, "35.9 degrees");
  expectNear(at(36.0), 555.56 * area, "36 degrees");
  // SI has its own rounded base pressure for the same class, 1530 instead of a conversion of
  // 222.2, giving 1530 x 0.5 = 765.
  const TipSoil si{8, 0.0, 30.0 * 3.14159 / 180.0, 10.0, 20.0, 0.0};
  expectNear(tipCapacity(si, kDrilledShaft, 0.5, kSi, AxialCurveUse::LoadTransfer), 1530.0 * 0.5,
             "SI 30 degrees");
}

TEST(TipCapacity, BySoilTypeAndBuilder) {
  const double area = 2.0;
  const double phi = 32.5 / 57.296;  // Nq 30
  const TipSoil sand{4, 0.0, phi, 0.04, 600.0, 0.0};
  const auto driven = [&](const TipSoil& soil, AxialCurveUse use) {
    return tipCapacity(soil, kDrivenPile, area, kEnglish, use);
  };
  expectNear(driven(sand, AxialCurveUse::LoadTransfer), 30.0 * 0.04 * 600.0 * area, "Nq");
  const TipSoil clay{2, 6.0, 0.0, 0.04, 600.0, 0.0};
  expectNear(driven(clay, AxialCurveUse::LoadTransfer), 9.0 * 6.0 * area, "9 c A");
  // A positive entered tip resistance replaces the estimate: 100 x 2 = 200, where 9 c A would give
  // 108.
  const TipSoil entered{2, 6.0, 0.0, 0.04, 600.0, 100.0};
  expectNear(driven(entered, AxialCurveUse::LoadTransfer), 100.0 * area, "entered");
  // Silt: 9 c A only in the load-settlement generation and the echo.
  const TipSoil silt{7, 6.0, phi, 0.04, 600.0, 0.0};
  expectNear(driven(silt, AxialCurveUse::LoadTransfer), 30.0 * 0.04 * 600.0 * area, "silt LT");
  // The same silt tip gives 1440 for load transfer and 1440 + 108 = 1548 here, so the use passed
  // in changes the capacity and not just the curve shape.
  expectNear(driven(silt, AxialCurveUse::LoadSettlement),
             30.0 * 0.04 * 600.0 * area + 9.0 * 6.0 * area, "silt LS");
  // Elastic subgrade: entered value only, estimated as sand, or 0 in the echo.
  const TipSoil subgrade{12, 0.0, phi, 0.04, 600.0, 0.0};
  EXPECT_EQ(driven(subgrade, AxialCurveUse::LoadSettlement), 0.0);
  expectNear(driven(subgrade, AxialCurveUse::CurveData), 30.0 * 0.04 * 600.0 * area, "12 LT");
  EXPECT_EQ(driven(subgrade, AxialCurveUse::EchoEstimate), 0.0);
  // A cohesive tip without friction angle counts as clay, whatever its type.
  const TipSoil limestone{6, 400.0, 0.0, 0.05, 600.0, 0.0};
  expectNear(driven(limestone, AxialCurveUse::LoadTransfer), 9.0 * 400.0 * area, "rock");
  // Cohesion of exactly 0.1 does not count as cohesive: 0.2 turns type 12 into clay type 3, while
  // 0.1 leaves it alone.
  EXPECT_EQ(tipSoilType(12, 0.2, 0.0), 3);
  EXPECT_EQ(tipSoilType(12, 0.1, 0.0), 12);
}

// Two layers: soft clay 0-240 in over sand 240-960 in; head and ground line at X = 0.
AxialPileFixture twoLayers(int pileType, double length) {
  AxialPileFixture f(pileType, length, 20, 24.0, 100.0, 4.0e6);
  // The last value is an entered side friction of 50, which TZCURV takes as fmax. The sand below
  // has 0 there, so its friction is estimated.
  f.layers.push_back(soilLayer(1, 0.0, 240.0, {0.03, 4.0, 0.0, 0.01, 0.0, 50.0}));
  f.layers.push_back(soilLayer(4, 240.0, 960.0, {0.04, 0.0, 32.5, 0.0, 0.0, 0.0}));
  return f;
}

TEST(Tzcurv, PointLayoutAndGroundCurves) {
  AxialPileFixture f = twoLayers(kDrivenPile, 600.0);
  const TzBuild build = TZCURV(f.pile());
  ASSERT_EQ(codeValue(build.outcome.status), 0);
  const std::vector<TzCurve>& curves = build.set.curves;
  ASSERT_EQ(curves.size(), 8u);  // 3 N + 2
  // A pair at the ground line comes first, then three curves per layer: 0.1 below its top, midway,
  // and 0.1 above its bottom. The midpoint uses the shifted top, (0.1 + 240) / 2 = 120.05. The
  // layout follows the layers and not the pile, so the last curve at 959.9 lies well below the tip
  // at 600.
  const double x[] = {0.0, 0.0, 0.1, 120.05, 239.9, 240.1, 600.05, 959.9};
  for (std::size_t i = 0; i < 8; ++i) expectNear(curves[i].x, x[i], "X");
  // The ground pair carries 1e-6 although 50 lb/in^2 is entered there.
  EXPECT_EQ(curves[0].fmax, 1.0e-6);
  EXPECT_EQ(curves[1].fmax, 1.0e-6);
  EXPECT_EQ(curves[2].fmax, 50.0);
  EXPECT_EQ(curves[5].soilType, 4);
  // Sand at 600.05 in: 0.8 gamma z tan(phi - 0.087), gamma averaged from the surface.
  const double gamma = (0.03 * 240.0 + 0.04 * 360.05) / 600.05;
  const double phi = 32.5 * 3.14159 / 180.0;
  expectNear(curves[6].fmax, 0.8 * gamma * 600.05 * std::tan(phi - 0.087), "sand fmax");
  // The angle is stored with pi as 3.14159 and turned back with 3.1416, so it returns as about
  // 32.4999. Expecting a plain 32.5 would miss the tolerance.
  expectNear(curves[6].phiDegrees, phi * 180.0 / 3.1416, "phi in degrees");
}

TEST(Tzcurv, GroundLineBelowHeadShiftsFirstPoints) {
  AxialPileFixture f = twoLayers(kDrivenPile, 600.0);
  f.row.headX = -24.0;
  f.row.groundOffset = 30.0;  // ground line at X = 6
  const TzBuild build = TZCURV(f.pile());
  ASSERT_EQ(build.set.curves.size(), 8u);
  expectNear(build.set.curves[0].x, 6.0, "ground pair");
  // The first layer now starts at the ground line, so its top point is 6.1 and its midpoint
  // 123.05. The number of curves does not change.
  expectNear(build.set.curves[3].x, (6.1 + 240.0) / 2.0, "layer 1 mid-point");
}

TEST(Qwcurv, SquareRootClayTip) {
  AxialPileFixture f(kDrivenPile, 200.0, 10, 12.0, 100.0, 4.0e6);
  f.layers.push_back(soilLayer(1, 0.0, 400.0, {0.03, 10.0, 0.0, 0.01, 0.0, 0.0}));
  const QwBuild build = QWCURV(f.pile(), false, AxialCurveUse::LoadTransfer);
  ASSERT_EQ(codeValue(build.outcome.status), 0);
  // Q = 9 c A = 9000; step D e50 = 0.12; a = 4500 / sqrt(0.24).
  expectNear(build.capacity, 9000.0, "Q");
  expectNear(build.curve.w[1], 0.12, "w2");
  // The curve follows 4500 sqrt(w / 0.24), so it reaches Q at four times that movement, 0.96,
  // which is the ninth point. The tenth lies ten times further out.
  expectNear(build.curve.q[1], 3181.980515339464, "q2");
  expectNear(build.curve.q[2], 4500.0, "q3 = Q / 2 at 2 D e50");
  expectNear(build.curve.w[8], 0.96, "w9");
  EXPECT_EQ(build.curve.q[8], 9000.0);
  expectNear(build.curve.w[9], 9.6, "w10");
}

TEST(Qwcurv, PullOutUsesTinyArea) {
  AxialPileFixture f(kDrivenPile, 200.0, 10, 12.0, 100.0, 4.0e6);
  f.layers.push_back(soilLayer(2, 0.0, 400.0, {0.03, 10.0, 0.0, 0.0, 0.0, 0.0}));
  // The second argument asks for pull-out. The area of 100 is then replaced by 1e-4, so the
  // capacity drops from 9000 to 0.009 but does not become zero.
  const QwBuild build = QWCURV(f.pile(), true, AxialCurveUse::LoadTransfer);
  ASSERT_EQ(codeValue(build.outcome.status), 0);
  expectNear(build.capacity, 9.0 * 10.0 * 1.0e-4, "9 c 1e-4");
}

TEST(Qwcurv, ClayTipWithoutCohesionStopsWithStatus33) {
  AxialPileFixture f(kDrivenPile, 200.0, 10, 12.0, 100.0, 4.0e6);
  f.layers.push_back(soilLayer(1, 0.0, 400.0, {0.03, 0.0, 0.0, 0.01, 0.0, 0.0}));
  // The use passed in also picks the wording: load settlement ends the message with LS CURVE. The
  // e50 of 0.01 is valid, so the zero cohesion alone causes the stop.
  const QwBuild build = QWCURV(f.pile(), false, AxialCurveUse::LoadSettlement);
  EXPECT_EQ(codeValue(build.outcome.status), 33);
  const std::vector<std::string> lines = {
      "", std::string(29, ' ') + "**** WARNING ****",
      "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"};
  EXPECT_EQ(build.outcome.tipWarning, lines);
}

TEST(Qwcurv, TorqueRotationTipStatuses) {
  CurveOutcome outcome;
  // The first argument is e50 and the second the cohesion; a zero in either makes the tip
  // undefined, with status 34 or 35. A fresh outcome is used for the second call because the
  // function writes its status and message there.
  EXPECT_FALSE(clayTipDefined(0.0, 10.0, GeneratedCurve::TorqueRotation, outcome));
  EXPECT_EQ(codeValue(outcome.status), 34);
  EXPECT_EQ(outcome.tipWarning.back(),
            "     THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
  CurveOutcome second;
  EXPECT_FALSE(clayTipDefined(0.01, 0.0, GeneratedCurve::TorqueRotation, second));
  EXPECT_EQ(codeValue(second.status), 35);
}

TEST(Qwcurv, VuggyLimestoneTipWithoutE50IsBuiltInEveryBuilder) {
  AxialPileFixture f(kDrivenPile, 200.0, 10, 12.0, 100.0, 4.0e6);
  // Strength 0.05 keeps type 6 (no clay rule); e50 0 has no estimate of its own.
  f.layers.push_back(soilLayer(6, 0.0, 400.0, {0.05, 0.05, 0.0, 0.0, 0.0, 0.0}));
  const AxialPile pile = f.pile();
  for (const AxialCurveUse use : {AxialCurveUse::LoadSettlement, AxialCurveUse::LoadTransfer}) {
    const QwBuild build = QWCURV(pile, false, use);
    EXPECT_EQ(codeValue(build.outcome.status), 0);
    // E50SFT of c below 3.47: 0.02; step 12 x 0.02.
    expectNear(build.curve.w[8], 8.0 * 12.0 * 0.02, "w9");
  }
}

TEST(Qwcurv, TipOnLayerBoundaryTakesLowerLayer) {
  AxialPileFixture f = twoLayers(kDrivenPile, 240.0);
  // A tip at exactly 240 belongs to the layer that starts there; one inch higher it is still in
  // the clay.
  EXPECT_EQ(tipLayerSoilType(f.pile()), 4);
  AxialPileFixture g = twoLayers(kDrivenPile, 239.0);
  EXPECT_EQ(tipLayerSoilType(g.pile()), 1);
}

TEST(Qwcurv, PowerLawSandTip) {
  AxialPileFixture f(kDrivenPile, 600.0, 10, 24.0, 10.0, 4.0e6);
  // Entered tip resistance 100 lb/in^2 over 10 in^2; deepest point phi 30 -> exponent 0.5.
  f.layers.push_back(soilLayer(4, 0.0, 960.0, {0.04, 0.0, 30.0, 0.0, 100.0, 0.0}));
  const QwBuild build = QWCURV(f.pile(), false, AxialCurveUse::LoadTransfer);
  ASSERT_EQ(codeValue(build.outcome.status), 0);
  expectNear(build.capacity, 1000.0, "Q");
  expectNear(build.curve.w[5], 0.1, "w6");
  // The square-root curve passes through Q at 1.2 in, which is 0.05 D: 1000 sqrt(0.1 / 1.2) =
  // 288.7. It is not capped there, so the last point is 1000 sqrt(5 / 1.2), about twice Q.
  expectNear(build.curve.q[5], 288.6751345948129, "q at 0.1 in");
  expectNear(build.curve.q[9], 2041.2414523193152, "q at 5 in, above Q");
}

TEST(Qwcurv, DrilledAndApiTips) {
  AxialPileFixture clay(kDrilledShaft, 200.0, 10, 36.0, 1000.0, 4.0e6);
  clay.layers.push_back(soilLayer(3, 0.0, 400.0, {0.03, 10.0, 0.0, 0.0, 0.0, 0.0}));
  const QwBuild base = QWCURV(clay.pile(), false, AxialCurveUse::LoadTransfer);
  // Q is 9 x 10 x 1000 = 90000, and the movements scale with D: 0.025 x 36 = 0.9 in.
  expectNear(base.curve.w[4], 0.025 * 36.0, "clay base w5");
  expectNear(base.curve.q[4], 0.865 * 90000.0, "clay base q5");
  AxialPileFixture sand(kDrilledShaft, 200.0, 10, 36.0, 10.0, 4.0e6);
  sand.layers.push_back(soilLayer(4, 0.0, 400.0, {0.04, 0.0, 36.0, 0.0, 0.0, 0.0}));
  const QwBuild sandBase = QWCURV(sand.pile(), false, AxialCurveUse::LoadTransfer);
  // 36 degrees falls in the upper tip class, so Q is 555.56 x 10, and the drilled sand curve ends
  // at 1.46 times that instead of levelling off at Q.
  expectNear(sandBase.curve.q[9], 1.46 * 5555.6, "sand base q10");
  AxialPileFixture user(kDrivenPile, 200.0, 10, 20.0, 10.0, 4.0e6);
  user.layers.push_back(soilLayer(5, 0.0, 400.0, {0.04, 0.0, 0.0, 0.0, 30.0, 0.0}));
  const QwBuild api = QWCURV(user.pile(), false, AxialCurveUse::LoadTransfer);
  expectNear(api.curve.w[3], 0.042 * 20.0, "API w4");
  expectNear(api.curve.q[3], 0.75 * 300.0, "API q4");
}

TEST(CurveEvaluation, SideResistanceBetweenCurves) {
  TzCurveSet set;
  for (const double x : {10.0, 20.0}) {
    // fmax is 1 at depth 10 and 2 at depth 20. The movement 0.08 sits at the peak ratio of 1, so
    // the depth checks below read the interpolated fmax directly.
    TzCurve curve = curveWith(x / 10.0);
    curve.x = x;
    TZCLAY(curve, kEnglish);
    set.curves.push_back(curve);
  }
  EXPECT_EQ(sideResistance(set, 5.0, 0.08), 0.0);  // above the first curve
  expectNear(sideResistance(set, 10.0, 0.08), 1.0, "on the first curve");
  expectNear(sideResistance(set, 15.0, 0.08), 1.5, "half way");
  expectNear(sideResistance(set, 30.0, 0.08), 2.0, "below the last");
  // 0.05 lies midway between two curve points, giving 0.88. Past the last point t is held at its
  // final value, unlike the tip curve in the next test.
  expectNear(sideResistance(set, 10.0, 0.05), (0.79 + 0.97) / 2.0, "between z points");
  expectNear(sideResistance(set, 10.0, 50.0), 0.93, "beyond the last z");
}

TEST(CurveEvaluation, TipForceExtendsLastSegment) {
  QwCurve curve;
  for (std::size_t k = 0; k < kTzPoints; ++k) {
    curve.w[k] = static_cast<double>(k);
    // The slope is 10 up to the ninth point and 20 on the last segment, from 80 to 100. A result
    // of 120 at w = 10 therefore shows that the last slope is carried on, neither an average slope
    // nor a held value.
    curve.q[k] = k < 9 ? 10.0 * k : 100.0;
  }
  expectNear(tipForce(curve, 0.0), 0.0, "origin");
  expectNear(tipForce(curve, 2.5), 25.0, "between points");
  expectNear(tipForce(curve, 3.0), 30.0, "on a point");
  expectNear(tipForce(curve, 10.0), 120.0, "extended: 100 + 20 x 1");
}

}  // namespace
}  // namespace pilecap
