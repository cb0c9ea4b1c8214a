/*
 * Checks the estimates of a soil's subgrade modulus k and of its strain at half stress, from
 * cohesion, friction angle and unit weight, in English and SI units. The first tests take the
 * clay, sand, silt and strain functions one at a time, with cases set just below and at the class
 * limits. The last two run ESTK and ESTE50, which keep a positive entered value and otherwise pick
 * one of those estimates by soil type number. Their expected figures repeat the earlier tables, so
 * a changed table constant can fail tests in both groups.
 */
#include "soil/soil_estimates.h"

#include <gtest/gtest.h>

#include <numbers>

namespace pilecap {
namespace {

const UnitSystem kEnglish{1, 0};
const UnitSystem kSi{2, 0};

// The case tables give angles in degrees, while the functions under test take radians.
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Expected values are the tables' constants, or the fitted pieces evaluated by hand;
// relative tolerance 1e-12 where a formula is evaluated.
constexpr double kRelative = 1e-12;

// A cohesion equal to a limit belongs to the higher class: 6.9444 gives 250, but 6.94444 gives
// 500. The limits double from class to class, and the SI ones are the same stresses in kPa. The
// comparison is exact because the SI moduli are constants of their own: 2000 x 271.44714 is
// 542894.28, yet 542894.25 is expected.
TEST(ClayModulus, ClassesByCohesionInBothSystems) {
  struct Case {
    UnitSystem units;
    double cohesion;
    double staticK;
    double cyclicK;
  };
  const Case cases[] = {
      {kEnglish, 0.0, 250.0, 100.0},         {kEnglish, 6.9444, 250.0, 100.0},
      {kEnglish, 6.94444, 500.0, 200.0},  // c1, 1000 lb/ft2
      {kEnglish, 13.88887, 500.0, 200.0},    {kEnglish, 13.88888, 1000.0, 400.0},
      {kEnglish, 27.77775, 1000.0, 400.0},   {kEnglish, 27.77776, 2000.0, 800.0},
      {kSi, 47.88, 67861.78, 27144.71},      {kSi, 47.88026, 135723.56, 54289.42},
      {kSi, 95.76052, 271447.13, 108578.84}, {kSi, 191.52104, 542894.25, 217157.6875},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KCLAY(c.cohesion, c.units, Loading::Static), c.staticK) << c.cohesion;
    EXPECT_EQ(KCLAY(c.cohesion, c.units, Loading::Cyclic), c.cyclicK) << c.cohesion;
  }
}

// The unit weight selects the curve: 0.045 lb/in3 and 12.225 kN/m3 still count as submerged, and
// anything larger as above water. The angle then selects a straight line through zero, a fitted
// polynomial or a constant. At 36 degrees above water, 0.4168 x 36 - 8.1254 = 6.8794, and 6.8794 x
// 36 - 83.664 = 163.9944.
TEST(SandModulus, PiecesByFrictionAngleAboveWaterAndSubmerged) {
  struct Case {
    UnitSystem units;
    double degrees;
    double unitWeight;
    double k;
    const char* why;
  };
  const Case cases[] = {
      {kEnglish, 20.0, 0.05, 10.206787 * 20.0 / 27.6423, "straight piece, above water"},
      {kEnglish, 20.0, 0.045, 10.206726 * 20.0 / 27.6423, "straight piece, submerged at 0.045"},
      {kEnglish, 36.0, 0.0451, 163.9944, "(0.4168 36 - 8.1254) 36 - 83.664"},
      {kEnglish, 36.0, 0.03, 96.57435, "((0.0166 36 - 1.55262) 36 + 58.42955) 36 - 769.18353"},
      {kEnglish, 50.0, 0.05, 394.71298, "constant above 45"},
      {kEnglish, 50.0, 0.03, 228.76556, "constant above 45, submerged"},
      {kSi, 36.0, 12.23, 163.9944 * 271.44714, "SI above water"},
      {kSi, 36.0, 12.225, 96.57435 * 271.44714, "SI submerged at 12.225"},
      {kSi, 50.0, 15.0, 107143.71, "SI constant"},
      {kSi, 50.0, 10.0, 62097.7578, "SI constant, submerged"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(KSAND(radians(c.degrees), c.unitWeight, c.units), c.k, c.k * kRelative) << c.why;
  }
}

TEST(SandModulus, PiecesMeetAt27Point6423And45Degrees) {
  // The fitted constants agree to about 1e-5 relative, not to the last digit.
  constexpr double kMeet = 1e-5;
  for (const UnitSystem& units : {kEnglish, kSi}) {
    const double dry = units.si() ? 15.0 : 0.05;
    const double wet = units.si() ? 10.0 : 0.03;
    for (const double limit : {27.6423, 45.0}) {
      for (const double gamma : {dry, wet}) {
        // A step of 1e-9 degrees lands on either side of the limit but changes k far less than
        // kMeet allows, so a failure means that the pieces themselves are apart.
        const double below = KSAND(radians(limit - 1e-9), gamma, units);
        const double above = KSAND(radians(limit + 1e-9), gamma, units);
        EXPECT_NEAR(below, above, above * kMeet) << limit << " " << gamma;
      }
    }
    const double k = KSAND(radians(27.6423), dry, units);
    EXPECT_NEAR(k, units.si() ? 10.2067 * 271.44714 : 10.2067, k * kMeet);
  }
}

// The sand term steps with the angle, at 30 degrees and again between 36 and 40, and has a larger
// value above water than submerged. It is the same for static and cyclic loading; only the clay
// part changes. For c = 10 at 40 degrees with 0.045, cyclic: 200 + 125 = 325.
TEST(SiltModulus, ClayValuePlusSandTerm) {
  struct Case {
    UnitSystem units;
    double cohesion;
    double degrees;
    double unitWeight;
    Loading loading;
    double k;
  };
  const Case cases[] = {
      {kEnglish, 5.0, 25.0, 0.05, Loading::Static, 250.0 + 25.0},
      {kEnglish, 5.0, 29.99, 0.03, Loading::Static, 250.0 + 20.0},
      {kEnglish, 5.0, 30.01, 0.05, Loading::Cyclic, 100.0 + 90.0},
      {kEnglish, 5.0, 33.0, 0.03, Loading::Static, 250.0 + 60.0},
      {kEnglish, 10.0, 40.0, 0.05, Loading::Static, 500.0 + 225.0},
      {kEnglish, 10.0, 40.0, 0.045, Loading::Cyclic, 200.0 + 125.0},
      {kSi, 30.0, 25.0, 15.0, Loading::Static, 67861.78 + 6786.18},
      {kSi, 30.0, 25.0, 10.0, Loading::Static, 67861.78 + 5428.94},
      {kSi, 100.0, 33.0, 15.0, Loading::Cyclic, 108578.84 + 24430.24},
      {kSi, 100.0, 33.0, 10.0, Loading::Static, 271447.13 + 16286.83},
      {kSi, 100.0, 40.0, 15.0, Loading::Static, 271447.13 + 61075.60},
      {kSi, 100.0, 40.0, 10.0, Loading::Cyclic, 108578.84 + 33930.8984},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(KSILT(c.cohesion, radians(c.degrees), c.unitWeight, c.units, c.loading), c.k)
        << c.cohesion << " " << c.degrees;
  }
}

// Soft clay has an extra limit at c2, where the strain halves from 0.02 to 0.01, while stiff clay
// stays at 0.011 up to c1. From 2 c1 upward both give the same strain. As with k, a cohesion equal
// to a limit takes the next class.
TEST(StrainAtHalfStress, SoftAndStiffClayClasses) {
  struct Case {
    UnitSystem units;
    double cohesion;
    double soft;
    double stiff;
  };
  const Case cases[] = {
      {kEnglish, 3.4722, 0.02, 0.011},    {kEnglish, 3.47222, 0.01, 0.011},   // c2, 250 lb/ft2
      {kEnglish, 6.94443, 0.01, 0.011},   {kEnglish, 6.94444, 0.005, 0.007},  // c1 = 2 c2
      {kEnglish, 13.88888, 0.005, 0.005}, {kEnglish, 27.7777, 0.005, 0.005},
      {kEnglish, 27.77776, 0.004, 0.004}, {kSi, 23.94, 0.02, 0.011},
      {kSi, 23.94013, 0.01, 0.011},       {kSi, 47.88026, 0.005, 0.007},
      {kSi, 191.52104, 0.004, 0.004},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(E50SFT(c.cohesion, c.units), c.soft) << c.cohesion;
    EXPECT_EQ(E50STF(c.cohesion, c.units), c.stiff) << c.cohesion;
  }
}

// An entered k serves both loadings and sets no flag. Without one, types 2, 10 and 14 use the clay
// table, 4 and 8 the sand curve and 7 the silt sum. Sand fills in only the static value, so its
// cyclic k stays 0 and unflagged.
TEST(SubgradeEstimate, EnteredValueOrTheEstimateOfTheSoilType) {
  struct Case {
    int soilType;
    double k;
    double staticK;
    double cyclicK;
    bool staticEstimated;
    bool cyclicEstimated;
  };
  // c = 5 lb/in2, phi = 36 degrees, unit weight 0.03 lb/in3 (submerged).
  const Case cases[] = {
      {2, 300.0, 300.0, 300.0, false, false},
      {2, 0.0, 250.0, 100.0, true, true},
      {10, -1.0, 250.0, 100.0, true, true},
      {14, 0.0, 250.0, 100.0, true, true},
      {4, 0.0, 96.57435, 0.0, true, false},
      {8, 0.0, 96.57435, 0.0, true, false},
      {7, 0.0, 250.0 + 60.0, 100.0 + 60.0, true, true},
      {1, 0.0, 0.0, 0.0, true, false},  // flagged, as for any k not positive, not estimated
  };
  for (const Case& c : cases) {
    const SubgradeEstimate e = ESTK(5.0, radians(36.0), 0.03, c.k, kEnglish, c.soilType);
    EXPECT_NEAR(e.staticK, c.staticK, 1e-9) << c.soilType;
    EXPECT_NEAR(e.cyclicK, c.cyclicK, 1e-9) << c.soilType;
    EXPECT_EQ(e.staticEstimated, c.staticEstimated) << c.soilType;
    EXPECT_EQ(e.cyclicEstimated, c.cyclicEstimated) << c.soilType;
  }
  // 30 kPa lies below the first SI limit of 47.88026, so the lowest clay class applies.
  const SubgradeEstimate si = ESTK(30.0, radians(36.0), 10.0, 0.0, kSi, 2);
  EXPECT_EQ(si.staticK, 67861.78);
  EXPECT_EQ(si.cyclicK, 27144.71);
}

// Types 1, 7, 13 and 14 take the soft clay strain and 2, 3 and 10 the stiff clay one. Type 14
// therefore differs from type 2 here, though both share the clay k. Sand has no strain estimate,
// yet its 0 is still flagged.
TEST(StrainEstimate, EnteredValueOrTheEstimateOfTheSoilType) {
  struct Case {
    int soilType;
    double e50;
    double expected;
    bool estimated;
  };
  // c = 2 lb/in2.
  const Case cases[] = {
      {1, 0.01, 0.01, false}, {1, 0.0, 0.02, true},   {7, 0.0, 0.02, true},
      {13, 0.0, 0.02, true},  {14, -0.1, 0.02, true}, {2, 0.0, 0.011, true},
      {3, 0.0, 0.011, true},  {10, 0.0, 0.011, true}, {4, 0.0, 0.0, true},
  };
  for (const Case& c : cases) {
    const StrainEstimate e = ESTE50(2.0, c.e50, kEnglish, c.soilType);
    EXPECT_EQ(e.e50, c.expected) << c.soilType;
    EXPECT_EQ(e.estimated, c.estimated) << c.soilType;
  }
  // 30 kPa lies between the SI equivalents of c2 and c1, where soft and stiff clay give different
  // strains.
  EXPECT_EQ(ESTE50(30.0, 0.0, kSi, 3).e50, 0.011);
  EXPECT_EQ(ESTE50(30.0, 0.0, kSi, 1).e50, 0.01);
}

}  // namespace
}  // namespace pilecap
