#include "input/case_load.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pilecap {
namespace {

// Sums of a few products of small numbers: exact but for rounding in the last place.
constexpr double kTolerance = 1e-12;

ConcentratedLoad load(double fx, double fy, double mz, double fz, double my, double mx, double x,
                      double y, double z) {
  return {fx, fy, mz, fz, my, mx, x, y, z};
}

LoadCase caseOf(std::vector<ConcentratedLoad> loads, double scale = 1.0) {
  LoadCase c;
  c.scaleFactor = scale;
  c.concentratedLoads = std::move(loads);
  return c;
}

void expectLoad(const OriginLoad& actual, const OriginLoad& expected, const char* what) {
  for (std::size_t slot = 0; slot < expected.size(); ++slot) {
    EXPECT_NEAR(actual[slot], expected[slot], kTolerance * (1.0 + std::fabs(expected[slot])))
        << what << ", slot " << slot + 1;
  }
}

TEST(CaseLoad, PlaneLoadsMoveToTheOriginWithTheirTransferMoment) {
  struct Row {
    const char* statics;
    LoadCase loadCase;
    OriginLoad expected;  // F_X, F_Y, F_Z, M_X, M_Y, M_Z
  };
  const Row rows[] = {
      {"a vertical load at the origin stays as it is",
       caseOf({load(100, 0, 0, 0, 0, 0, 0, 0, 0)}),
       {100, 0, 0, 0, 0, 0}},
      // X points down: a horizontal push of 50 at depth X = 4 turns by +50*4 about Z.
      {"horizontal load below the origin: M_Z = F_Y X",
       caseOf({load(0, 50, 0, 0, 0, 0, 4, 0, 0)}),
       {0, 50, 0, 0, 0, 200}},
      {"vertical load off the axis: M_Z = -F_X Y",
       caseOf({load(100, 0, 0, 0, 0, 0, 0, 3, 0)}),
       {100, 0, 0, 0, 0, -300}},
      {"applied moment carried over",
       caseOf({load(0, 0, 7, 0, 0, 0, 2, 5, 0)}),
       {0, 0, 0, 0, 0, 7}},
      // 7 + 50*4 - 100*3 = -93 per load; two loads; times the scale factor 1.5.
      {"two loads summed, then scaled",
       caseOf({load(100, 50, 7, 0, 0, 0, 4, 3, 0), load(100, 50, 7, 0, 0, 0, 4, 3, 0)}, 1.5),
       {300, 150, 0, 0, 0, -279}},
      // The plane form leaves out F_Z, M_Y, M_X and Z.
      {"out-of-plane components ignored",
       caseOf({load(0, 0, 0, 30, 20, 10, 0, 0, 9)}),
       {0, 0, 0, 0, 0, 0}},
  };
  for (const Row& row : rows)
    expectLoad(CASELOAD(row.loadCase, AnalysisType::Plane), row.expected, row.statics);
}

TEST(CaseLoad, SpaceLoadsAddTheMomentOfTheirPosition) {
  // F = (10, 20, 30) at r = (1, 3, 5) with M = (4, 5, 6):
  // r x F = (3*30 - 5*20, 5*10 - 1*30, 1*20 - 3*10) = (-10, 20, -10);
  // at the origin M = (-6, 25, -4); the scale factor 2 doubles everything.
  const LoadCase c = caseOf({load(10, 20, 6, 30, 5, 4, 1, 3, 5)}, 2.0);
  expectLoad(CASELOAD(c, AnalysisType::Space), {20, 40, 60, -12, 50, -8}, "space transfer");
}

TEST(CaseLoad, SpaceLoadsSum) {
  // A couple: +F_Y at Z = 2 and -F_Y at Z = -2 each give M_X = -F_Y Z = -20.
  const LoadCase c = caseOf({load(0, 10, 0, 0, 0, 0, 0, 0, 2), load(0, -10, 0, 0, 0, 0, 0, 0, -2)});
  expectLoad(CASELOAD(c, AnalysisType::Space), {0, 0, 0, -40, 0, 0}, "couple about X");
}

TEST(CaseLoad, CaseWithAPointOfDefinitionIgnoresItsConcentratedLoads) {
  LoadCase c = caseOf({load(100, 50, 7, 30, 20, 10, 4, 3, 2)});
  c.hasDefinitionPoint = 1;
  expectLoad(CASELOAD(c, AnalysisType::Plane), {}, "plane");
  expectLoad(CASELOAD(c, AnalysisType::Space), {}, "space");
}

TEST(CaseLoad, ACaseWithoutLoadsGivesZero) {
  expectLoad(CASELOAD(LoadCase{}, AnalysisType::Space), {}, "empty");
}

}  // namespace
}  // namespace pilecap
