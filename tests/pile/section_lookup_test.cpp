#include "pile/section_lookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace pilecap {
namespace {

constexpr double kTolerance = 1.0e-12;

SectionStiffness section(double from, double to, double topWidth, double bottomWidth) {
  SectionStiffness s;
  s.depthFrom = from;
  s.depthTo = to;
  s.top.width = topWidth;
  s.bottom.width = bottomWidth;
  s.top.area = 10.0;
  s.bottom.area = 20.0;
  return s;
}

TEST(SectionLookup, ValuesFollowTheSectionContainingThePosition) {
  // Tapered 2 -> 4 over 0..10, then uniform 1 over 10..20 (its bottom extended to 24).
  const std::vector<SectionStiffness> sections = {section(0, 10, 2, 4), section(10, 24, 1, 1)};
  const SectionLookup lookup(sections);
  struct Case {
    double position;
    double width;
  } cases[] = {
      {-1.0, 2.0},                            // above the first section: its top value
      {0.0, 2.0},  {2.5, 2.5},  {10.0, 4.0},  // a boundary belongs to the upper section
      {10.5, 1.0}, {30.0, 1.0},               // below the last: its bottom value
  };
  for (const Case& c : cases)
    EXPECT_NEAR(lookup.width(c.position), c.width, kTolerance) << c.position;
  EXPECT_NEAR(lookup.area(5.0), 15.0, kTolerance);
}

TEST(SectionLookup, NoWidthTakesTheLastSectionsTopWidth) {
  const std::vector<SectionStiffness> sections = {section(0, 10, 0.0, 0.0), section(10, 24, 3, 5)};
  EXPECT_NEAR(SectionLookup(sections).width(4.0), 3.0, kTolerance);
}

TEST(SectionLookup, LastSectionReachesBeyondTheTipOnce) {
  auto store = std::make_unique<ProblemStore>();
  PileProperty property;
  property.length = 20.0;
  store->pileProperties = {property};
  store->sectionStiffness = {{section(0, 10, 2, 4), section(10, 20, 1, 3)}};
  extendLastSections(*store);
  EXPECT_EQ(store->sectionStiffness[0][0].depthTo, 10.0);
  EXPECT_EQ(store->sectionStiffness[0][1].depthTo, 20.0 * static_cast<double>(1.2f));
  // Half way down the extended section: 1 + (17 - 10) / 14 x 2.
  EXPECT_NEAR(SECPRP(*store, 1).width(17.0), 2.0, 1.0e-6);
}

MomentCurvatureCurve level(double axialLoad, double scale) {
  MomentCurvatureCurve curve;
  curve.axialLoad = axialLoad;
  curve.curve.add(0.001, 10.0 * scale);
  curve.curve.add(0.002, 15.0 * scale);
  curve.curve.add(0.004, 18.0 * scale);
  return curve;
}

TEST(MomentCurvature, SecantStiffnessOnOneLevel) {
  const MomentCurvatureSet set{{level(0.0, 1.0)}};
  struct Case {
    double phi;
    double ei;  // hand values of M(phi) / phi
  } cases[] = {
      {0.0, 10.0 / 0.001},      // at or below the first point: M1 / phi1
      {0.0005, 10.0 / 0.001},   //
      {0.0015, 12.5 / 0.0015},  // half way from 10 to 15
      {0.004, 18.0 / 0.004},    // on the last point
      {0.008, 18.0 / 0.008},    // beyond: M_last / phi
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(secantStiffness(set, 123.0, c.phi), c.ei, 1.0e-9 * c.ei) << c.phi;
  }
}

// Engineers draw the curve from the origin: before this was read as M1 / phi1 = 0 / 0 and every
// pile analysis of such a section failed.
TEST(MomentCurvature, ACurveFromTheOriginUsesItsFirstPointOfPositiveCurvature) {
  MomentCurvatureCurve fromOrigin = level(0.0, 1.0);
  fromOrigin.curve.points.insert(fromOrigin.curve.points.begin(), CurvePoint{0.0, 0.0});
  const MomentCurvatureSet set{{fromOrigin}};
  struct Case {
    double phi;
    double ei;
  } cases[] = {
      {0.0, 10.0 / 0.001},
      {0.0005, 10.0 / 0.001},
      {0.0015, 12.5 / 0.0015},
      {0.008, 18.0 / 0.008},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(secantStiffness(set, 0.0, c.phi), c.ei, 1.0e-9 * c.ei) << c.phi;
  }
}

TEST(MomentCurvature, LevelsInterpolateInAxialForce) {
  // Levels at N = 100 and 300, the second with moments twice the first.
  const MomentCurvatureSet set{{level(100.0, 1.0), level(300.0, 2.0)}};
  const double first = 12.5 / 0.0015;
  struct Case {
    double n;
    double ei;
  } cases[] = {
      {0.0, first},          {100.0, first},  // at or below the first level
      {150.0, 1.25 * first},                  // a quarter of the way
      {300.0, 2.0 * first},  {900.0, 2.0 * first},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(secantStiffness(set, c.n, 0.0015), c.ei, 1.0e-9 * c.ei) << c.n;
  }
}

TEST(MomentCurvature, NodeCurvatureDrivesEachNode) {
  const MomentCurvatureSet set{{level(0.0, 1.0)}};
  NodeCurvatureSets sets{};
  NodeArray y{}, ei{};
  ei.fill(-1.0);
  const int n = 2;
  const double h = 10.0;
  sets[entryOf(0)] = &set;
  sets[entryOf(1)] = &set;  // node 2 stays elastic
  // Curvatures |y(i+1) - 2 y(i) + y(i-1)| / h^2: node 0: 0.15 / 100, node 1: 1e-14 / 100.
  y[entryOf(-1)] = 0.1;
  y[entryOf(0)] = 0.0;
  y[entryOf(1)] = 0.05;
  y[entryOf(2)] = 0.1 + 1.0e-14;
  EIMPHY(sets, n, h, 0.0, y, ei);
  EXPECT_NEAR(ei[entryOf(0)], 12.5 / 0.0015, 1.0e-6);
  EXPECT_NEAR(ei[entryOf(1)], 10.0 / 0.001, 1.0e-6);  // below the curvature floor: phi = 0
  EXPECT_EQ(ei[entryOf(2)], -1.0);
}

}  // namespace
}  // namespace pilecap
