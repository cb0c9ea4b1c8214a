#include "pile/lateral_pyset.h"

#include <gtest/gtest.h>

#include <vector>

#include "soil/user_py_curves.h"

namespace pilecap {
namespace {

constexpr double kTolerance = 1.0e-9;
constexpr double kUntouched = -99.0;

PyCurve linearCurve(double x, double slope) {
  PyCurve curve;
  curve.x = x;
  curve.curve.add(1.0, slope);  // p = slope x y up to y = 1
  return curve;
}

// A pile of 4 increments of 5 (nodes at 0, 5, 10, 15, 20) and a set with curves at 5 and 15.
struct SetFixture {
  std::vector<PyCurve> curves = {linearCurve(5.0, 100.0), linearCurve(15.0, 300.0)};
  PileGeometry geometry;
  PileRow row;
  PilePyState state;
  std::vector<double> y = std::vector<double>(5, 0.01);
  std::vector<double> es = std::vector<double>(5, kUntouched);
  std::vector<double> p = std::vector<double>(5, kUntouched);
  std::vector<double> esSm = std::vector<double>(5, kUntouched);
  PyFactors multipliers;
  CapOption capOption = CapOption::NotConsidered;

  SetFixture() {
    geometry.increments = 4;
    geometry.increment = 5.0;
    for (int i = 0; i <= 4; ++i) {
      geometry.position.push_back(5.0 * i);
      geometry.x.push_back(5.0 * i);
    }
  }
  void placeHead(double headX) {
    row.headX = headX;
    for (int i = 0; i <= 4; ++i) geometry.position[i] = geometry.x[i] = headX + 5.0 * i;
  }
  SolverStatus run() {
    const PySetInputs in{curves, geometry, row, multipliers, nullptr, y, {}, {}, capOption};
    return PYSETE(in, state, {es, p, esSm});
  }
};

TEST(PySet, ModuliInterpolateBetweenTheBracketingCurves) {
  SetFixture set;
  set.multipliers.pm = 2.0;
  EXPECT_EQ(set.run(), SolverStatus::pyCurveSetTooShort);  // the tip lies below the curve at 15
  struct Case {
    int node;
    double es;
    double p;
  } cases[] = {
      {0, 0.0, 0.0},     // above the first curve: no soil
      {1, 200.0, -2.0},  // at a curve: that curve alone, Pm = 2
      {2, 400.0, -6.0},  // half way; the reaction is the lower curve's
      {3, 600.0, -6.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(set.es[c.node], c.es, kTolerance) << c.node;
    EXPECT_NEAR(set.p[c.node], c.p, kTolerance) << c.node;
  }
  EXPECT_EQ(set.es[4], kUntouched);  // the evaluation ended there
  EXPECT_EQ(set.p[4], kUntouched);
}

TEST(PySet, ZeroDeflectionUsesTheSmallestDeflection) {
  SetFixture set;
  set.curves.push_back(linearCurve(20.0, 500.0));
  set.y.assign(5, 0.0);
  EXPECT_EQ(solverStatusWord(set.run()), 0);
  EXPECT_NEAR(set.es[4], 500.0, kTolerance);
  EXPECT_NEAR(set.p[4], 500.0 * 1.0e-14, 1.0e-18);  // not deflecting past the soil: positive
}

TEST(PySet, CapPassReadsTheSetJustAboveTheHead) {
  SetFixture set;
  set.curves.push_back(linearCurve(40.0, 500.0));
  set.placeHead(10.0);
  set.row.groundOffset = 1.5;
  set.capOption = CapOption::Embedded;
  set.run();
  // 0.99 x 10 = 9.9 lies 0.49 of the way from the curve at 5 to the one at 15:
  // p = (100 + 0.49 x 200) x 0.01.
  EXPECT_NEAR(set.state.capReaction, 1.98, kTolerance);
  EXPECT_NEAR(set.state.groundDepth, 1.5, kTolerance);
}

}  // namespace
}  // namespace pilecap
