/*
 * Checks the weak rock p-y curve against numbers worked by hand, then the quantities derived from
 * it. The curve tests cover the deep and shallow forms, the joins in deflection and depth, SI
 * units and nil strength. Later tests take the ultimate resistance into the Pu sum, and into the
 * equivalent depth, which is integrated back numerically to confirm it. The last ones look up rock
 * properties in a sand-over-rock profile, where a rule passed by the caller decides how the
 * strength is averaged.
 */
#include "soil/weak_rock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

// Expected values are the published formulas worked by hand (a calculator for the powers);
// a few operations each, so 1e-12 relative. The criterion has no unit-dependent constant:
// an SI row checks that nothing converts.
constexpr double kRelative = 1e-12;

void expectNear(double actual, double expected, const char* why) {
  EXPECT_NEAR(actual, expected, kRelative * std::abs(expected)) << why;
}

// Gives the strength and its average the same value, so the curve cases do not depend on which of
// the two a formula reads. The average unit weight is not set here; the print test fills it in
// itself.
WeakRockSoil rock(double averageStrength, double rqd, double modulus, double krm) {
  WeakRockSoil soil;
  soil.strength = averageStrength;
  soil.averageStrength = averageStrength;
  soil.rqd = rqd;
  soil.rockModulus = modulus;
  soil.krm = krm;
  return soil;
}

PyDepths at(double z, double b) {
  PyDepths depths;
  depths.z = z;
  depths.zeq = z;
  depths.b = b;
  return depths;
}

// q = 1000 psi, RQD 60 % (alphaR = 1 - 60/150 = 0.6), Er = 2e5 psi, krm = 0.0003,
// b = 27 in: y_rm = 0.0081 in, whose fourth root is 0.3.
const WeakRockSoil kRock = rock(1000.0, 60.0, 2.0e5, 0.0003);
// Three diameters are 81 in, the depth where the shallow forms of p_ur and K_ir give way to the
// constant deep ones.
constexpr double kDiameter = 27.0;

TEST(WeakRock, DeepBelowThreeDiameters) {
  // z = 120 > 3b = 81: p_ur = 5.2 (0.6)(1000)(27) = 84240; K_ir = 500 (2e5) = 1e8;
  // y_A = (84240 / (2 (0.3)(1e8)))^(4/3) = 0.001404^(4/3) = 1.5721336992514e-4.
  const WeakRockCurve curve = WKROCK(kRock, at(120.0, kDiameter), false);
  expectNear(curve.alphaR, 0.6, "alphaR");
  expectNear(curve.pu, 84240.0, "p_ur");
  expectNear(curve.kir, 1.0e8, "K_ir");
  expectNear(curve.yrm, 0.0081, "y_rm");
  expectNear(curve.ya, 1.5721336992514259e-4, "y_A");
  expectNear(curve.e0(), 1.0e8, "E0 is K_ir");
  EXPECT_EQ(codeValue(curve.status), 0);
  struct Case {
    double y;
    double p;
    const char* why;
  };
  // Above y_A the curve is p_ur / 2 (y / y_rm)^(1/4). It reaches p_ur when the root is 2, at y =
  // 16 y_rm = 0.1296, and stays there. The first row lies below y_A = 1.57e-4 and so tests the
  // straight line.
  const Case cases[] = {
      {1.0e-5, 1000.0, "linear branch: 1e8 y"},
      {0.0081, 42120.0, "y = y_rm: p_ur / 2"},
      {0.04100625, 63180.0, "y / y_rm = 1.5^4: 42120 (1.5)"},
      {0.1296, 84240.0, "y = 16 y_rm: the power branch reaches p_ur"},
      {1.0, 84240.0, "beyond: p_ur"},
  };
  for (const Case& c : cases) expectNear(curve.p(c.y), c.p, c.why);
}

TEST(WeakRock, ShallowAboveThreeDiameters) {
  // z' = 27 + 1e-8: p_ur = 0.6 (1000)(27 + 1.4 z') = 38880.0000084;
  // K_ir = (100 + 400 z' / 81)(2e5) = 46666666.6765432; y_A = 1.54914106527228e-4.
  const WeakRockCurve curve = WKROCK(kRock, at(27.0, kDiameter), false);
  expectNear(curve.pu, 38880.000008400006, "p_ur");
  expectNear(curve.kir, 46666666.676543206, "K_ir");
  expectNear(curve.ya, 1.5491410652722758e-4, "y_A");
  // 1e-4 lies below y_A = 1.549e-4 and 0.001 above it, so the two deflections fall on different
  // branches.
  expectNear(curve.p(1.0e-4), 4666.6666676543206, "linear branch");
  // 0.5 p_ur (0.001 / 0.0081)^(1/4) = 19440.0000042 (0.5927600)
  expectNear(curve.p(0.001), 11523.250579541813, "power branch");
}

// y_A is the deflection where K_ir y equals p_ur / 2 (y / y_rm)^(1/4). Solving for y gives the 4/3
// power used in the cases above. If y_A were off, p would jump where the branches change.
TEST(WeakRock, LinearBranchMeetsThePowerBranchAtYA) {
  const WeakRockCurve curve = WKROCK(kRock, at(27.0, kDiameter), false);
  const double powerBranch = 0.5 * curve.pu * std::pow(curve.ya / curve.yrm, 0.25);
  EXPECT_NEAR(curve.kir * curve.ya, powerBranch, 1e-9 * powerBranch);
  // Steps below y_A by one part in 1e12 to land on the linear side. The looser 1e-9 tolerance
  // covers that shift and the rounding in the powers.
  EXPECT_NEAR(curve.p(curve.ya * (1.0 - 1e-12)), curve.p(curve.ya), 1e-9 * powerBranch);
}

TEST(WeakRock, ContinuousInDepthAtThreeDiameters) {
  // At z' = 3b both forms give 5.2 alphaR q b = 84240 and k_ir = 500. Just above, z' is
  // 1e-8 short of 81: p_ur 600 (1.4e-8) = 8.4e-6 and K_ir 2e5 (400e-8 / 81) = 0.0099 lower.
  const WeakRockCurve above = WKROCK(kRock, at(81.0 - 2.0e-8, kDiameter), false);
  const WeakRockCurve below = WKROCK(kRock, at(81.0, kDiameter), false);
  EXPECT_NEAR(above.pu, 84240.0, 1e-5);
  EXPECT_EQ(below.pu, 84240.0);
  EXPECT_NEAR(above.kir, 1.0e8, 1e-1);
  EXPECT_EQ(below.kir, 1.0e8);
}

TEST(WeakRock, FullRqdReducesTheStrengthToOneThird) {
  // alphaR = 1 - 100 / 150 = 1/3, the lowest value for an RQD between 0 and 100 %, so even full
  // RQD leaves some resistance: 5.2 (1000)(27) / 3 = 46800.
  const WeakRockCurve curve = WKROCK(rock(1000.0, 100.0, 2.0e5, 0.0003), at(120.0, 27.0), false);
  expectNear(curve.alphaR, 1.0 / 3.0, "alphaR");
  expectNear(curve.pu, 5.2 * 1000.0 * 27.0 / 3.0, "p_ur");
}

TEST(WeakRock, SiUnits) {
  // q = 5000 kPa, RQD 30 (alphaR 0.8), Er = 1e6 kPa, krm 0.0005, b = 0.6 m, z = 3 m > 1.8:
  // p_ur = 5.2 (0.8)(5000)(0.6) = 12480 kN/m; K_ir = 5e8 kPa; y_rm = 3e-4 m;
  // y_A = (12480 / (2 (3e-4)^(1/4) 5e8))^(4/3) = 4.32426561386e-6 m.
  const WeakRockCurve curve = WKROCK(rock(5000.0, 30.0, 1.0e6, 0.0005), at(3.0, 0.6), false);
  expectNear(curve.pu, 12480.0, "p_ur");
  expectNear(curve.ya, 4.3242656138617899e-6, "y_A");
  expectNear(curve.p(1.0e-6), 500.0, "linear branch");
  // 6240 (0.001 / 0.0003)^(1/4)
  expectNear(curve.p(0.001), 8431.4889659958953, "power branch");
}

TEST(WeakRock, NilStrengthBelowTheLayersFirstNodeRaisesItsStatus) {
  struct Case {
    double strength;
    bool first;
    CompletionCode status;
    const char* why;
  };
  // The limit applies to half the strength and is strict: 1.9e-10 halves to 0.95e-10 and raises
  // the status, while 2.0e-10 halves to exactly 1e-10 and passes.
  const Case cases[] = {
      {0.0, false, CompletionCode::WeakRockStrengthZero, "nil below the first node"},
      {0.0, true, CompletionCode::Completed, "the layer's first node is not tested"},
      {1.9e-10, false, CompletionCode::WeakRockStrengthZero, "q/2 below 1e-10"},
      {2.0e-10, false, CompletionCode::Completed, "q/2 at 1e-10"},
      {1000.0, false, CompletionCode::Completed, "a real rock"},
  };
  for (const Case& c : cases) {
    const WeakRockCurve curve =
        WKROCK(rock(c.strength, 60.0, 2.0e5, 0.0003), at(30.0, 27.0), c.first);
    EXPECT_EQ(curve.status, c.status) << c.why;
  }
  // The first node completes normally with nil strength, so its curve must still be usable. Both p
  // and E0 come out as exactly 0, even though the rock modulus is 2e5.
  const WeakRockCurve nil = WKROCK(rock(0.0, 60.0, 2.0e5, 0.0003), at(30.0, 27.0), true);
  EXPECT_EQ(nil.p(0.01), 0.0);
  EXPECT_EQ(nil.e0(), 0.0);
}

TEST(WeakRock, PuSumIsTheIntegralOfTheUltimateResistance) {
  // Each term covers the length between two nodes: (38880 + 84240) / 2 (12) = 738720. The closing
  // term has no further node to average with, so it holds the last p_ur constant: 84240 (5) =
  // 421200.
  expectNear(weakRockPuSumTerm(38880.0, 84240.0, 12.0), (38880.0 + 84240.0) / 2.0 * 12.0,
             "trapezoid from the previous node");
  expectNear(weakRockPuSumClosing(84240.0, 5.0), 421200.0, "last node down to the bottom");
}

// Simple midpoint rule for the integral of p_ur from the ground line to h.
double integratedResistance(const WeakRockCurve& curve, double h) {
  // Uses the curve only for alphaR, the average strength and b, and rebuilds p_ur at each depth.
  // This makes it a check on the closed-form depth that does not share its algebra.
  const double alphaQ = curve.alphaR * curve.averageStrength;
  const auto pu = [&](double z) {
    return z <= 3.0 * curve.b ? alphaQ * curve.b * (1.0 + 1.4 * z / curve.b)
                              : 5.2 * alphaQ * curve.b;
  };
  constexpr int kSteps = 200000;
  const double dz = h / kSteps;
  double sum = 0.0;
  for (int i = 0; i < kSteps; ++i) sum += pu((i + 0.5) * dz) * dz;
  return sum;
}

TEST(WeakRock, EquivalentDepthIntegratesToTheTarget) {
  // A curve at depth 0 is enough, since p_ur at other depths follows from alphaR, the average
  // strength and b, which do not change with depth here.
  const WeakRockCurve firstNode = WKROCK(kRock, at(0.0, kDiameter), true);
  // A = 0.7 (600) = 420, B = 600 (27) = 16200, xr = 81: S = (A xr + B) xr = 4067820.
  struct Case {
    double target;
    double depth;
    const char* why;
  };
  // Down to 3b the integral is A h^2 + B h, so the first row solves 420 h^2 + 16200 h = 1e6. Past
  // S = 4067820 each further inch adds 84240, and the last row needs 932180 / 84240 = 11.07 in
  // beyond 81.
  const Case cases[] = {
      {1.0e6, 33.182286976603542, "quadratic: (sqrt(B^2 + 4 A Y) - B) / 2A"},
      {4067820.0, 81.0, "the target reached at 3b"},
      {5.0e6, 92.065764482431149, "linear: 81 + (Y - S) / (5.2 (600)(27))"},
  };
  for (const Case& c : cases) {
    const double h = weakRockEquivalentDepth(firstNode, c.target);
    expectNear(h, c.depth, c.why);
    // Midpoint rule: exact on the linear part, so only the kink at 3b and rounding differ.
    EXPECT_NEAR(integratedResistance(firstNode, h), c.target, 1e-7 * c.target) << c.why;
  }
  // Zero target and nil strength must both return exactly 0. With nil strength A and B vanish as
  // well, so neither the quadratic nor the linear formula could be divided out.
  EXPECT_EQ(weakRockEquivalentDepth(firstNode, 0.0), 0.0);
  const WeakRockCurve nil = WKROCK(rock(0.0, 60.0, 2.0e5, 0.0003), at(0.0, 27.0), true);
  EXPECT_EQ(weakRockEquivalentDepth(nil, 1.0e6), 0.0) << "no resistance, no depth";
}

TEST(WeakRock, PrintBlock) {
  WeakRockSoil soil = kRock;
  soil.averageUnitWeight = 0.05;
  const PyDepths depths = at(120.0, kDiameter);
  const WeakRockCurve curve = WKROCK(soil, depths, false);
  const PrintDeflections y = weakRockPrintDeflections(curve);
  // y_rm = 0.0081 times 0.0005, 0.001, ..., 12.
  expectNear(y[0], 4.05e-6, "first");
  expectNear(y[5], 1.62e-4, "0.02 y_rm");
  expectNear(y[13], 0.0081, "y_rm");
  expectNear(y[16], 0.0972, "12 y_rm");
  const std::array<double, 6> values = weakRockPrintValues(soil, curve, depths);
  // The third value is K_ir divided by the rock modulus, 1e8 / 2e5 = 500, not K_ir itself. The
  // others are z, b, p_ur, the average unit weight and krm.
  const std::array<double, 6> expected = {120.0, 27.0, 500.0, 84240.0, 0.05, 0.0003};
  for (std::size_t i = 0; i < values.size(); ++i) expectNear(values[i], expected[i], "value");
}

// Sand over weak rock, internal English units. Slots: unit weight, strength, phi, k, Er,
// krm, RQD.
std::vector<SoilLayer> sandOverRock() {
  SoilLayer sand;
  sand.soilType = soil_type::kSand;
  sand.topX = 0.0;
  sand.bottomX = 120.0;
  // The sand has zero strength, so it adds depth but no strength to an average taken from the
  // ground surface.
  sand.top = {0.04, 0.0, 30.0, 90.0};
  sand.bottom = {0.04, 0.0, 32.0, 90.0};
  SoilLayer weak;
  weak.soilType = soil_type::kWeakRock;
  weak.topX = 120.0;
  weak.bottomX = 480.0;
  weak.top = {0.05, 800.0, 0.0, 0.0, 1.0e5, 0.0005, 50.0};
  weak.bottom = {0.05, 1200.0, 0.0, 0.0, 2.0e5, 0.0003, 80.0};
  return {sand, weak};
}

TEST(WeakRockSoilAt, LooksUpTheRockAndItsAverages) {
  const SoilProfile profile = buildSoilProfile(sandOverRock());
  const UnitSystem english{1, 0};
  // The layer's nodes at X 120 (qu 800) and 210 (qu 900) taken in.
  AverageCohesionRule running;
  running.kind = AverageCohesionRule::Kind::OverLayerNodes;
  // The running average ends at X 210, so the lookup at X 300 has to add the last span itself:
  // (850 (90) + 950 (90)) / 180 = 900.
  running.layerNodes = LayerCohesionAverage{}.after(120.0, 800.0).after(210.0, 900.0);
  AverageCohesionRule printMean;
  printMean.kind = AverageCohesionRule::Kind::WithLayerTop;
  printMean.layerTopC = 800.0;
  struct Case {
    AverageCohesionRule average;
    double expected;
    const char* why;
  };
  const Case cases[] = {
      // (0 (120) + (800 + 1000) / 2 (180)) / 300
      {AverageCohesionRule{}, 540.0, "from the ground surface"},
      // ((800 + 900) / 2 (90) + (900 + 1000) / 2 (90)) / 180
      {running, 900.0, "trapezoidal over the layer's nodes"},
      {printMean, 900.0, "(1000 + 800) / 2"},
  };
  for (const Case& c : cases) {
    // X 300 is halfway down the rock, so each property is the mean of its top and bottom values.
    // Only the average strength depends on the rule; the average unit weight is taken from the
    // ground surface in all three cases.
    const SoilAtNode<WeakRockSoil> at300 = weakRockSoilAt(profile, english, 300.0, c.average);
    EXPECT_EQ(codeValue(at300.status), 0) << c.why;
    EXPECT_FALSE(at300.warning) << c.why;
    expectNear(at300.soil.strength, 1000.0, "halfway down the rock");
    expectNear(at300.soil.rockModulus, 1.5e5, "Er");
    expectNear(at300.soil.krm, 0.0004, "krm");
    expectNear(at300.soil.rqd, 65.0, "RQD");
    // (0.04 (120) + 0.05 (180)) / 300
    expectNear(at300.soil.averageUnitWeight, 0.046, "average unit weight");
    expectNear(at300.soil.averageStrength, c.expected, c.why);
  }
}

TEST(WeakRockSoilAt, BelowTheProfileReturnsTheStrengthStatus) {
  const SoilProfile profile = buildSoilProfile(sandOverRock());
  // X 500 is 20 in below the profile's end at 480. The lookup reports this through the status and
  // a warning that carries the requested depth.
  const SoilAtNode<WeakRockSoil> below =
      weakRockSoilAt(profile, UnitSystem{1, 0}, 500.0, AverageCohesionRule{});
  EXPECT_EQ(below.status, CompletionCode::StrengthBeyondProfile);
  ASSERT_TRUE(below.warning);
  EXPECT_EQ(below.warning->curveName, "THE INPUT STRENGTH CURVE");
  EXPECT_EQ(below.warning->x, 500.0);
}

}  // namespace
}  // namespace pilecap
