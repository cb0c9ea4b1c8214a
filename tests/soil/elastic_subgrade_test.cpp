/*
 * Checks the elastic subgrade p-y curve: a straight line of slope k b that turns flat at tau b
 * once the deflection reaches tau / k. ELASUB builds the curve from a maximum stress, a modulus
 * and the node's depths and width. The evaluation, pu-sum and print functions are then tested on
 * that curve, mostly on the shared kYielding, which is constant and so carries nothing from one
 * test to the next. The last tests cover the step before, reading the stress and modulus from a
 * soil profile at a given X.
 */
#include "soil/elastic_subgrade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "soil/soil_profile.h"

namespace pilecap {
namespace {

// Expected values worked by hand; a few operations each, so 1e-12 relative. No constant of
// the curve depends on the unit system.
constexpr double kRelative = 1e-12;

void expectNear(double actual, double expected, const char* why) {
  // The tolerance scales with the expected value alone, so an expected 0 must be met exactly, as
  // the reaction at zero deflection is.
  EXPECT_NEAR(actual, expected, kRelative * std::abs(expected)) << why;
}

PyDepths at(double z, double b) {
  PyDepths depths;
  depths.z = z;
  depths.zeq = z;
  depths.b = b;
  return depths;
}

// tau max = 10 psi, k = 500 lb/in^3, b = 24 in: yield at 0.02 in, su b = 240 lb/in, E0 12000.
const ElasticSubgradeCurve kYielding = ELASUB(ElasticSubgradeSoil{10.0, 500.0}, at(30.0, 24.0));

TEST(ElasticSubgrade, ElasticPerfectlyPlastic) {
  EXPECT_TRUE(kYielding.yields);
  expectNear(kYielding.yieldDeflection, 0.02, "tau / k");
  expectNear(kYielding.pu, 240.0, "tau b");
  expectNear(kYielding.e0(), 12000.0, "k b");
  struct Case {
    double y;
    double p;
    const char* why;
  };
  const Case cases[] = {
      {0.01, 120.0, "elastic: 500 (24)(0.01)"},
      {0.02, 240.0, "at the yield deflection"},
      {0.5, 240.0, "plastic: tau b"},
  };
  for (const Case& c : cases) expectNear(kYielding.p(c.y), c.p, c.why);
}

TEST(ElasticSubgrade, WithoutMaximumStressNeverYields) {
  // A maximum stress of zero or less means no limit, not zero resistance. The curve reports pu = 0
  // yet keeps rising, so pu can't be read as a cap without looking at yields first.
  for (const double maxStress : {0.0, -3.0}) {
    const ElasticSubgradeCurve curve =
        ELASUB(ElasticSubgradeSoil{maxStress, 500.0}, at(30.0, 24.0));
    EXPECT_FALSE(curve.yields);
    EXPECT_EQ(curve.pu, 0.0);
    expectNear(curve.p(0.5), 6000.0, "500 (24)(0.5)");
    expectNear(curve.p(10.0), 120000.0, "still linear");
  }
}

TEST(ElasticSubgrade, WithoutStiffnessResistsNothing) {
  // With k = 0 the yield deflection tau / k has no finite value, so the curve must not count as
  // yielding even though a maximum stress of 10 is given.
  const ElasticSubgradeCurve curve = ELASUB(ElasticSubgradeSoil{10.0, 0.0}, at(30.0, 24.0));
  EXPECT_FALSE(curve.yields);
  EXPECT_EQ(curve.p(0.5), 0.0);
  EXPECT_EQ(curve.e0(), 0.0);
}

TEST(ElasticSubgrade, EvaluationWithMultipliersAndFactors) {
  // In order these are Pm, Ym, pf and yf. The curve is read at the y passed in, and Ym enters only
  // when the secant is formed: 96 / 0.0125 = 7680, times 0.9 / 1.1 gives 6283.64.
  const PyFactors factors{0.8, 1.25, 0.9, 1.1};
  struct Case {
    double y;
    double modulus;
    double reaction;
    const char* why;
  };
  const Case cases[] = {
      // p = 0.8 (120) = 96; Es = 96 / (0.01 (1.25)) (0.9 / 1.1); reaction 96 (0.9)
      {0.01, 6283.6363636363631, 86.4, "elastic"},
      // p = 0.8 (240) = 192; Es = 192 / (0.1 (1.25)) (0.9 / 1.1)
      {0.1, 1256.7272727272727, 172.8, "plastic"},
      // k b / Ym (pf / yf) = 12000 / 1.25 (0.9 / 1.1), without Pm
      {0.0, 7854.545454545454, 0.0, "zero deflection exactly"},
      // any deflection above 0 is a secant, with Pm: as the elastic row
      {1.0e-15, 6283.6363636363631, 8.64e-12, "below the smallest deflection"},
  };
  // The last two rows pin a jump at the origin: the modulus at exactly zero leaves out Pm, so it
  // is 1 / 0.8 times the secant modulus just above zero.
  for (const Case& c : cases) {
    const PyResponse response = evaluateElasticSubgrade(kYielding, c.y, factors);
    expectNear(response.modulus, c.modulus, c.why);
    expectNear(response.reaction, c.reaction, c.why);
  }
}

TEST(ElasticSubgrade, PuSumTerm) {
  expectNear(elasticSubgradePuSumTerm(kYielding, 10.0), 2400.0, "10 (240)");
  // A curve without a limit adds nothing to the sum, because its pu is 0 however large its p
  // grows.
  const ElasticSubgradeCurve linear = ELASUB(ElasticSubgradeSoil{0.0, 500.0}, at(30.0, 24.0));
  EXPECT_EQ(elasticSubgradePuSumTerm(linear, 10.0), 0.0);
}

TEST(ElasticSubgrade, PrintBlock) {
  const PrintDeflections yielding = elasticSubgradePrintDeflections(kYielding);
  // A tenth of the yield deflection 0.02: the list ends at 1.6 times it.
  EXPECT_EQ(yielding[0], 0.0);
  expectNear(yielding[1], 0.002, "one step");
  expectNear(yielding[10], 0.02, "the yield deflection");
  expectNear(yielding[16], 0.032, "1.6 times the yield deflection");
  // Without a yield deflection to scale by, the step comes from the width: 24 / 320 = 0.075, and
  // sixteen steps reach 1.2.
  const ElasticSubgradeCurve linear = ELASUB(ElasticSubgradeSoil{0.0, 500.0}, at(30.0, 24.0));
  const PrintDeflections steps = elasticSubgradePrintDeflections(linear);
  expectNear(steps[1], 0.075, "b / 320");
  expectNear(steps[16], 1.2, "16 b / 320");
  const std::array<double, 4> values = elasticSubgradePrintValues(kYielding, at(30.0, 24.0));
  const std::array<double, 4> expected = {30.0, 24.0, 10.0, 500.0};
  for (std::size_t i = 0; i < values.size(); ++i) expectNear(values[i], expected[i], "value");
}

// One subgrade layer, internal SI units; slots: unit weight, stress transfer, phi, k.
std::vector<SoilLayer> subgrade(double topK, double bottomK) {
  SoilLayer layer;
  layer.soilType = soil_type::kElasticSubgrade;
  layer.topX = 0.0;
  layer.bottomX = 6.0;
  layer.top = {0.0, 20.0, 0.0, topK};
  layer.bottom = {0.0, 60.0, 0.0, bottomK};
  return {layer};
}

TEST(ElasticSubgradeSoilAt, LooksUpStressAndModulus) {
  const UnitSystem si{2, 0};
  const SoilProfile profile = buildSoilProfile(subgrade(20000.0, 60000.0));
  const SoilAtNode<ElasticSubgradeSoil> node = elasticSubgradeSoilAt(profile, si, 3.0);
  EXPECT_EQ(codeValue(node.status), 0);
  expectNear(node.soil.maxStress, 40.0, "halfway: (20 + 60) / 2");
  expectNear(node.soil.modulus, 40000.0, "halfway: (20000 + 60000) / 2");
  // X = 7 is below the layer's bottom at 6. The status names the strength lookup, and the warning
  // carries the X that was asked for.
  const SoilAtNode<ElasticSubgradeSoil> below = elasticSubgradeSoilAt(profile, si, 7.0);
  EXPECT_EQ(below.status, CompletionCode::StrengthBeyondProfile);
  ASSERT_TRUE(below.warning);
  EXPECT_EQ(below.warning->x, 7.0);
}

TEST(ElasticSubgradeSoilAt, ModulusIsNotEstimated) {
  const SoilProfile profile = buildSoilProfile(subgrade(0.0, 0.0));
  // A k entered as 0 stays 0, unlike in the API sand lookup, which replaces it with an estimate.
  // ELASUB then gives a curve without resistance.
  const SoilAtNode<ElasticSubgradeSoil> node = elasticSubgradeSoilAt(profile, {2, 0}, 3.0);
  EXPECT_EQ(codeValue(node.status), 0);
  EXPECT_EQ(node.soil.modulus, 0.0);
}

}  // namespace
}  // namespace pilecap
