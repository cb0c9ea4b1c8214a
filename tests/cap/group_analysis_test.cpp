// Whole runs of space (3D) pile groups under a rigid cap, checked against values that do not
// come from the engine: closed forms of linear piles, statics, symmetry, the thread count,
// and reviewed golden reports.
//
// After an intended change of the reports, regenerate the golden files with
//   PILECAP_UPDATE_GOLDEN=1 build/tests/pilecap_tests --gtest_filter='GroupAnalysis*'
// and read the differences line by line before committing them.
#include <gtest/gtest.h>
#include <omp.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cap/report_parsing.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

using Mat6 = std::array<Vec6, 6>;

constexpr double kPi = 3.141592653589793;
constexpr double kInchesPerFoot = 12.0;

// ---------------------------------------------------------------------------------------
// Linear piles: elastic subgrade without a stress limit (p = k·b·y), and user axial and
// torque curves that are straight lines through the origin.

struct LinearPile {
  double x, y, z;             // head, ft
  double alpha, beta, theta;  // degrees
};

struct LinearLoad {
  const char* name;
  Vec6 load;  // at the origin: FX, FY, FZ (lb), MX, MY, MZ (lb-in)
};

// English units, forces in pounds.
constexpr double kSubgradeModulus = 100.0;   // k, lb/in³
constexpr double kWidth = 12.0;              // b, in
constexpr double kYoung = 29.0e6;            // psi
constexpr double kInertia = 1000.0;          // in⁴, both axes
constexpr double kAxialStiffness = 5.0e5;    // lb/in: the user curve (±5e6 lb at ±10 in)
constexpr double kTorsionStiffness = 1.0e9;  // lb-in/rad: the user curve (±1e8 at ±0.1 rad)
constexpr double kPileLength = 40.0;         // ft

constexpr double kSpringPerLength = kSubgradeModulus * kWidth;  // k_s = k·b, lb/in²
constexpr double kBendingStiffness = kYoung * kInertia;

// Hetényi's β of a beam on an elastic foundation, 1/in.
double hetenyiBeta() { return std::pow(kSpringPerLength / (4.0 * kBendingStiffness), 0.25); }

std::string fixed(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9e", value);
  return text;
}

std::string linearInput(const std::vector<LinearPile>& piles, const std::vector<LinearLoad>& loads,
                        int increments) {
  std::ostringstream in;
  in << "LINEAR PILES ON AN ELASTIC SUBGRADE\n"
        "closed-form check\n"
        "* CONTROL\n"
        "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0\n"
        "* PILE CAP\n"
        "0.0 0.0 0.0 0.0 0.0 0\n"
        "* LOAD CASES\n"
     << loads.size() << " 0 0 0 0\n";
  for (const LinearLoad& load : loads) {
    const Vec6& f = load.load;
    in << "0 0 0 1 1 100 100\n"
          "1.0E-06 1.0E-07 1.0 0.01\n"
       << load.name << "\n"
       << "0 0 0 0 0 0 0 0\n"
          "1 1 1.0 0 0.0 0.0 0 0 0\n"
          "0\n"
          "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
          "1\n"
       // vertical, Y, moment Z, Z, moment Y, moment X, then the point
       << fixed(f[0]) << " " << fixed(f[1]) << " " << fixed(f[5]) << " " << fixed(f[2]) << " "
       << fixed(f[4]) << " " << fixed(f[3]) << " 0.0 0.0 0.0\n"
       << "0\n0\n";
  }
  in << "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* PILE ARRANGEMENT\n"
     << piles.size() << "\n";
  for (const LinearPile& pile : piles) {
    in << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n"
       << pile.x << " " << pile.y << " " << pile.z << " " << pile.alpha << " " << pile.beta << " "
       << pile.theta << " 0.0\n";
  }
  in << "* PILE PROPERTIES\n1\n0 1\n"
     << increments << " " << kPileLength << " 1\n0.0 " << kPileLength << " 1\n"
     << "* CROSS SECTIONS\n1\n0 0 0 0\n'ELASTIC 12 IN'\n"
     << kWidth << " 0 0 0 0 0 0 0\n"
     << "11.5E+06 100.0 " << kInertia << " " << kInertia << " 0.0 1.0E+10 0.0 0.0 " << kYoung
     << " 0.0 0\n0 0 0.0 0 0\n'NONE'\n"
     << "* SOIL LAYERS\n1\n0 12\n0.0 200.0\n2 9\n";
  for (int row = 0; row < 2; ++row) {
    in << "60.0 0.0 0.0 " << kSubgradeModulus << " 0.0 0.0 0.0 0.0 0.0\n";
  }
  in << "* GENERATED LOAD-DISPLACEMENT CURVES\n0\n* GENERATED TORQUE-ROTATION CURVES\n0\n"
        "* USER LOAD-DISPLACEMENT CURVES\n1\n0 3\n-5.0E+06 -10.0\n0.0 0.0\n5.0E+06 10.0\n"
        "* USER TORQUE-ROTATION CURVES\n1\n0 3\n-1.0E+08 -0.1\n0.0 0.0\n1.0E+08 0.1\n"
        "* SECTION CURVE SETS\n0\n";
  return in.str();
}

// Head stiffness of a long fixed-head pile in its own axes (x axial, y and z lateral; the
// slope of plane y is θz, that of plane z is −θy): axial and torsional springs, and the
// semi-infinite beam on an elastic foundation (Hetényi): k_yy = k_s/β = 4EIβ³,
// k_yθ = k_s/(2β²) = 2EIβ², k_θθ = k_s/(2β³) = 2EIβ.
Mat6 localHeadStiffness() {
  const double beta = hetenyiBeta();
  Mat6 k{};
  k[0][0] = kAxialStiffness;
  k[3][3] = kTorsionStiffness;
  k[1][1] = k[2][2] = kSpringPerLength / beta;
  k[4][4] = k[5][5] = kSpringPerLength / (2.0 * beta * beta * beta);
  k[1][5] = k[5][1] = kSpringPerLength / (2.0 * beta * beta);
  k[2][4] = k[4][2] = -kSpringPerLength / (2.0 * beta * beta);
  return k;
}

// Global-to-pile rotation for translations and rotations alike: rows are the pile's axes in
// global components, from its angles ALPHA, BETA, THETA.
Mat6 pileRotation(const LinearPile& pile) {
  const double a = pile.alpha * kPi / 180.0;
  const double b = pile.beta * kPi / 180.0;
  const double t = pile.theta * kPi / 180.0;
  const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
  const double st = std::sin(t), ct = std::cos(t);
  const double r[3][3] = {{sb, ca * cb, sa * cb},
                          {-cb * ct, ct * ca * sb - sa * st, ca * st + ct * sa * sb},
                          {cb * st, -(ca * sb * st + sa * ct), ca * ct - st * sa * sb}};
  Mat6 rotation{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rotation[i][j] = rotation[i + 3][j + 3] = r[i][j];
  }
  return rotation;
}

// Head displacement of a rigid cap from the displacement at the origin: u = U + θ × r.
Mat6 rigidTransfer(const LinearPile& pile) {
  const double x = pile.x * kInchesPerFoot, y = pile.y * kInchesPerFoot;
  const double z = pile.z * kInchesPerFoot;
  Mat6 t{};
  for (int i = 0; i < 6; ++i) t[i][i] = 1.0;
  t[0][4] = z;
  t[0][5] = -y;
  t[1][3] = -z;
  t[1][5] = x;
  t[2][3] = y;
  t[2][4] = -x;
  return t;
}

Mat6 product(const Mat6& a, const Mat6& b) {
  Mat6 c{};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      for (int k = 0; k < 6; ++k) c[i][j] += a[i][k] * b[k][j];
    }
  }
  return c;
}

Mat6 transposed(const Mat6& a) {
  Mat6 t{};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) t[i][j] = a[j][i];
  }
  return t;
}

// Gaussian elimination with partial pivoting.
Vec6 solved(Mat6 a, Vec6 b) {
  for (int col = 0; col < 6; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 6; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (int row = col + 1; row < 6; ++row) {
      const double factor = a[row][col] / a[col][col];
      for (int k = col; k < 6; ++k) a[row][k] -= factor * a[col][k];
      b[row] -= factor * b[col];
    }
  }
  Vec6 x{};
  for (int row = 5; row >= 0; --row) {
    double sum = b[row];
    for (int k = row + 1; k < 6; ++k) sum -= a[row][k] * x[k];
    x[row] = sum / a[row][row];
  }
  return x;
}

// U = K⁻¹F with K the sum over the piles of Tᵀ·Rᵀ·k·R·T.
Vec6 rigidCapDisplacement(const std::vector<LinearPile>& piles, const Vec6& load) {
  Mat6 cap{};
  for (const LinearPile& pile : piles) {
    const Mat6 rotation = pileRotation(pile);
    const Mat6 transfer = rigidTransfer(pile);
    const Mat6 global = product(transposed(rotation), product(localHeadStiffness(), rotation));
    const Mat6 atOrigin = product(transposed(transfer), product(global, transfer));
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) cap[i][j] += atOrigin[i][j];
    }
  }
  return solved(cap, load);
}

double largestOf(const Vec6& v, int first) {
  return std::max({std::fabs(v[first]), std::fabs(v[first + 1]), std::fabs(v[first + 2])});
}

// Expected and computed displacements agree within `relative` of the size of the expected
// movement: translations against the largest translation, rotations against the largest
// rotation, each no smaller than the other's counterpart through β (the slope of a head
// that deflects y0 is of the order of β·y0), so that a component expected to be zero is held
// to the same measure.
void expectDisplacementsNear(const Vec6& expected, const Vec6& actual, double relative,
                             const std::string& what) {
  const double beta = hetenyiBeta();
  const double translations = std::max(largestOf(expected, 0), largestOf(expected, 3) / beta);
  const double rotations = std::max(largestOf(expected, 3), largestOf(expected, 0) * beta);
  for (int i = 0; i < 6; ++i) {
    const double scale = i < 3 ? translations : rotations;
    EXPECT_NEAR(actual[i], expected[i], relative * scale) << what << ", component " << i + 1;
  }
}

class GroupAnalysis : public WholeRun {
 protected:
  // Every analysis completed, in few global iterations: the piles are linear and the cap
  // stiffness is exact for them.
  std::vector<AnalysisReport> runLinear(const std::vector<LinearPile>& piles,
                                        const std::vector<LinearLoad>& loads, int increments) {
    const RunOutcome outcome = run(linearInput(piles, loads, increments));
    EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), loads.size())
        << outcome.status;
    const std::vector<int> iterations = globalIterations(outcome.runtime);
    EXPECT_EQ(iterations.size(), loads.size());
    for (const int count : iterations) EXPECT_LE(count, 3);
    std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
    EXPECT_EQ(reports.size(), loads.size());
    return reports;
  }
};

// The finite-difference scheme carries no soil spring at the head node (its equations start
// at node 1), so its error is of first order in the increment h: at n = 100 (βh = 0.048)
// the head deflection exceeds the closed form by about βh. The extrapolation 2·U(h) − U(2h)
// removes that term; what is left (second order, the tip at βL = 4.8) is well below 1%.
constexpr double kFirstOrderBound = 1.25;  // times βh, for the run at h
constexpr double kExtrapolatedTolerance = 0.01;

Vec6 extrapolated(const Vec6& fine, const Vec6& coarse) {
  Vec6 value{};
  for (int i = 0; i < 6; ++i) value[i] = 2.0 * fine[i] - coarse[i];
  return value;
}

TEST_F(GroupAnalysis, SingleLinearPileMatchesClosedForms) {
  const double beta = hetenyiBeta();
  const double ks = kSpringPerLength;
  const double h = 10000.0;   // lb
  const double p = 100000.0;  // lb
  const double t = 1.0e6;     // lb-in
  // Fixed head: the cap moment that holds the head slope at zero is H/(2β) (Hetényi).
  const double holding = h / (2.0 * beta);
  struct Case {
    LinearLoad load;
    Vec6 expected;  // closed form
  };
  const std::vector<Case> cases = {
      // y0 = Hβ/k_s, no rotation
      {{"FIXED HEAD ALONG Y", {0, h, 0, 0, 0, holding}}, {0, h * beta / ks, 0, 0, 0, 0}},
      {{"FIXED HEAD ALONG Z", {0, 0, h, 0, -holding, 0}}, {0, 0, h * beta / ks, 0, 0, 0}},
      // free head: y0 = 2Hβ/k_s, slope −2Hβ²/k_s
      {{"FREE HEAD ALONG Y", {0, h, 0, 0, 0, 0}},
       {0, 2 * h * beta / ks, 0, 0, 0, -2 * h * beta * beta / ks}},
      // u = P/ka and θ = T/kt: the user curves are straight
      {{"VERTICAL", {p, 0, 0, 0, 0, 0}}, {p / kAxialStiffness, 0, 0, 0, 0, 0}},
      {{"TORQUE", {0, 0, 0, t, 0, 0}}, {0, 0, 0, t / kTorsionStiffness, 0, 0}},
  };
  std::vector<LinearLoad> loads;
  for (const Case& c : cases) loads.push_back(c.load);
  const std::vector<LinearPile> pile = {{0, 0, 0, 0, 90, 0}};
  const std::vector<AnalysisReport> fine = runLinear(pile, loads, 100);
  const std::vector<AnalysisReport> coarse = runLinear(pile, loads, 50);
  ASSERT_EQ(fine.size(), cases.size());
  ASSERT_EQ(coarse.size(), cases.size());
  const double betaH = beta * kPileLength * kInchesPerFoot / 100.0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = cases[i].load.name;
    expectDisplacementsNear(cases[i].expected, fine[i].displacement, kFirstOrderBound * betaH,
                            name + ", 100 increments");
    expectDisplacementsNear(cases[i].expected,
                            extrapolated(fine[i].displacement, coarse[i].displacement),
                            kExtrapolatedTolerance, name + ", extrapolated");
  }
  // The axial and torsional springs are exact whatever the increments (6 printed digits).
  EXPECT_NEAR(fine[3].displacement[0], p / kAxialStiffness, 1e-5 * p / kAxialStiffness);
  EXPECT_NEAR(fine[4].displacement[3], t / kTorsionStiffness, 1e-5 * t / kTorsionStiffness);
}

TEST_F(GroupAnalysis, LinearGroupWithBatteredPilesMatchesAssembledStiffness) {
  const std::vector<LinearPile> piles = {
      {0, -5, 0, 0, 90, 0},
      {0, 5, 3, 0, 90, 30},  // THETA turns the section only; the section is symmetric
      {0, 0, -4, 0, 80, 0},  // battered 10° towards +Y
      {0, 2, 4, 90, 75, 0},  // battered 15° towards +Z
  };
  const std::vector<LinearLoad> loads = {
      {"ALL COMPONENTS", {40000, 12000, -8000, 3.0e5, -2.0e5, 5.0e5}},
      {"UPLIFT AND TWIST", {-5000, -6000, 9000, -1.0e5, 4.0e5, -2.0e5}},
  };
  const std::vector<AnalysisReport> fine = runLinear(piles, loads, 100);
  const std::vector<AnalysisReport> coarse = runLinear(piles, loads, 50);
  ASSERT_EQ(fine.size(), loads.size());
  ASSERT_EQ(coarse.size(), loads.size());
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const Vec6 expected = rigidCapDisplacement(piles, loads[i].load);
    expectDisplacementsNear(expected, extrapolated(fine[i].displacement, coarse[i].displacement),
                            kExtrapolatedTolerance, loads[i].name);
  }
}

// ---------------------------------------------------------------------------------------
// Nonlinear example: statics and symmetry.

// Half a unit of the last printed digit of a value in the 0.dddd E±ee form, over-estimated
// for a mantissa of 0.1: 5e-4 of the value.
constexpr double kPrintedRelative = 5.0e-4;

// The applied load at the origin against the pile-top reactions moved to the origin
// (moments gain r × F). The tolerance adds the rounding of every printed term; the
// convergence tolerance (1e-5 of the displacements) is far below it.
void expectEquilibrium(const AnalysisReport& report, const std::vector<Vec6>& heads) {
  ASSERT_EQ(report.headForces.size(), heads.size()) << report.heading;
  Vec6 sum{};
  Vec6 slack{};
  for (std::size_t p = 0; p < heads.size(); ++p) {
    const Vec6& f = report.headForces[p];
    const double x = heads[p][0], y = heads[p][1], z = heads[p][2];
    const Vec6 moved = {f[0],
                        f[1],
                        f[2],
                        f[3] + y * f[2] - z * f[1],
                        f[4] + z * f[0] - x * f[2],
                        f[5] + x * f[1] - y * f[0]};
    const Vec6 error = {
        std::fabs(f[0]),
        std::fabs(f[1]),
        std::fabs(f[2]),
        std::fabs(f[3]) + std::fabs(y * f[2]) + std::fabs(z * f[1]),
        std::fabs(f[4]) + std::fabs(z * f[0]) + std::fabs(x * f[2]),
        std::fabs(f[5]) + std::fabs(x * f[1]) + std::fabs(y * f[0]),
    };
    for (int i = 0; i < 6; ++i) {
      sum[i] += moved[i];
      slack[i] += kPrintedRelative * error[i];
    }
  }
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(sum[i], report.load[i], slack[i] + 1e-5 * std::fabs(report.load[i]) + 1e-9)
        << report.heading << ", component " << i + 1;
  }
}

// Pile heads of examples/group3d (X = 0, Y and Z = ±3 ft), in inches, as the moment arms
// of the kip-inch moments of its reports.
const std::vector<Vec6> kGroup3dHeads = {
    {0, -36, -36, 0, 0, 0}, {0, -36, 36, 0, 0, 0}, {0, 36, -36, 0, 0, 0}, {0, 36, 36, 0, 0, 0}};

TEST_F(GroupAnalysis, NonlinearExampleReactionsBalanceTheLoadAtTheOrigin) {
  const RunOutcome outcome = run(exampleInput("group3d"));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;
  const SummaryReports parsed = parseSummary(outcome.summary);
  const std::vector<AnalysisReport>& reports = parsed.results;
  ASSERT_EQ(reports.size(), 3u);
  for (const AnalysisReport& report : reports) expectEquilibrium(report, kGroup3dHeads);

  // The copied case summary repeats the same analyses, to the digits both print.
  ASSERT_EQ(parsed.caseSummary.size(), reports.size());
  for (std::size_t a = 0; a < reports.size(); ++a) {
    const AnalysisReport& copy = parsed.caseSummary[a];
    EXPECT_EQ(numbersOf(copy.heading.substr(16)), numbersOf(reports[a].heading.substr(17)));
    expectEquilibrium(copy, kGroup3dHeads);
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(copy.load[i], reports[a].load[i], 1e-5 * std::fabs(reports[a].load[i]));
      EXPECT_NEAR(copy.displacement[i], reports[a].displacement[i],
                  1e-5 * std::fabs(reports[a].displacement[i]) + 1e-12);
    }
  }

  // Table L of the combination is 1.2 × dead + 1.6 × wind (the combination's factors).
  for (int i = 0; i < 6; ++i) {
    const double expected = 1.2 * reports[0].load[i] + 1.6 * reports[1].load[i];
    EXPECT_NEAR(reports[2].load[i], expected, 1e-5 * std::fabs(expected) + 1e-9) << i + 1;
  }
  // Signs: the vertical load pushes the cap down (X positive downward) and the wind along +Y
  // moves it along +Y; every pile carries compression under the dead load.
  EXPECT_GT(reports[0].displacement[0], 0.0);
  EXPECT_GT(reports[1].displacement[1], 0.0);
  for (const Vec6& force : reports[0].headForces) EXPECT_GT(force[0], 0.0);
}

// Four vertical piles at (±3 ft, ±3 ft): the group is symmetric about the planes Y = 0 and
// Z = 0. Loads in the X–Y plane leave U_Z, θX and θY at zero and load the piles at ±Z
// alike; the vertical load alone loads all four alike.
TEST_F(GroupAnalysis, SymmetricGroupLoadsMirrorPilesAlike) {
  const std::string input =
      editedInput(exampleInput("group3d"), " 0.0 80.0 0.0 0.0", " 0.0 90.0 0.0 0.0");
  const RunOutcome outcome = run(input);
  const std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
  ASSERT_EQ(reports.size(), 3u);
  for (const AnalysisReport& report : reports) {
    expectEquilibrium(report, kGroup3dHeads);
    const Vec6& u = report.displacement;
    const double translation = std::max(std::fabs(u[0]), std::fabs(u[1]));
    EXPECT_LE(std::fabs(u[2]), 1e-6 * translation) << report.heading;
    EXPECT_LE(std::fabs(u[3]), 1e-6 * translation) << report.heading;
    EXPECT_LE(std::fabs(u[4]), 1e-6 * translation) << report.heading;
    ASSERT_EQ(report.headForces.size(), 4u);
    double scale = 0.0;
    for (const Vec6& f : report.headForces) {
      scale = std::max({scale, std::fabs(f[0]), std::fabs(f[1]), std::fabs(f[5]) / 36.0});
    }
    // Mirror pairs about Z = 0: piles 1 and 2, 3 and 4.
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{2, 3}}) {
      for (int i = 0; i < 6; ++i) {
        const double fa = report.headForces[a][i];
        const double fb = report.headForces[b][i];
        EXPECT_NEAR(fa, fb, kPrintedRelative * std::fabs(fa) + 1e-12)
            << report.heading << ", piles " << a + 1 << " and " << b + 1 << ", component " << i + 1;
      }
      for (const int i : {2, 3, 4}) {
        EXPECT_LE(std::fabs(report.headForces[a][i]), 1e-6 * scale * (i == 2 ? 1.0 : 36.0))
            << report.heading << ", pile " << a + 1 << ", component " << i + 1;
      }
    }
  }
  // Dead load only: the group is also symmetric about Y = 0.
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(reports[0].headForces[0][i], reports[0].headForces[2][i],
                kPrintedRelative * std::fabs(reports[0].headForces[0][i]) + 1e-12)
        << "component " << i + 1;
  }
  EXPECT_LE(std::fabs(reports[0].displacement[1]), 1e-6 * reports[0].displacement[0]);
  EXPECT_LE(std::fabs(reports[0].displacement[5]), 1e-6 * reports[0].displacement[0] / 36.0);
}

// The wind case of the symmetric group without its concentrated load, and a distributed
// load along +Y on every pile instead: nothing loads the cap, so the piles' head forces
// balance one another, while the loaded piles carry the cap along +Y. Without the
// distributed loads reaching the piles the cap would not move at all.
TEST_F(GroupAnalysis, DistributedLoadsAloneMoveTheCapAndBalanceAtTheHeads) {
  std::string input =
      editedInput(exampleInput("group3d"), " 0.0 80.0 0.0 0.0", " 0.0 90.0 0.0 0.0");
  input = editedInput(input, "1\n0.0 40000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n",
                      "0\n1\n0 1 1 4 1 1 1.0 0 0.0\n");
  input = editedInput(input, "* DISTRIBUTED LOAD SETS\n0\n",
                      "* DISTRIBUTED LOAD SETS\n1\n2\n0.0 100.0\n20.0 100.0\n");
  const RunOutcome outcome = run(input);
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;
  const std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
  ASSERT_EQ(reports.size(), 3u);
  for (const std::size_t a : {std::size_t{1}, std::size_t{2}}) {
    const AnalysisReport& report = reports[a];
    EXPECT_EQ(report.load[1], 0.0) << report.heading;
    EXPECT_GT(report.displacement[1], 0.0) << report.heading;
    expectEquilibrium(report, kGroup3dHeads);
    // The head shears balance one another within the printed digits.
    double sum = 0.0, scale = 0.0;
    for (const Vec6& f : report.headForces) {
      sum += f[1];
      scale = std::max(scale, std::fabs(f[1]));
    }
    EXPECT_LE(std::fabs(sum), 4.0 * kPrintedRelative * scale) << report.heading;
  }
  // The combination takes 1.6 times the case's distributed loads: a larger movement.
  EXPECT_GT(reports[2].displacement[1], reports[1].displacement[1]);
}

// The dead load with the axial load varying along the piles: each pile's axial force comes
// from the load transfer along its own t-z and q-w curves instead of the load-settlement
// curve generated from the same curves, so the cap settles alike to within the curve's
// interpolation between its 19 points, and the reactions still balance the load.
TEST_F(GroupAnalysis, AxialLoadTransferAlongThePilesAgreesWithTheGeneratedCurves) {
  const std::string plain = exampleInput("group3d");
  const std::string varying =
      editedInput(plain, "DEAD LOAD\n0 0 0 0 0 0 0 0\n2 1 1.0 0 0.0 0.0 0 0 0\n",
                  "DEAD LOAD\n0 0 0 0 0 0 0 0\n2 1 1.0 0 0.0 0.0 1 0 0\n");
  const RunOutcome withCurves = run(plain);
  const RunOutcome withTransfer = run(varying);
  EXPECT_EQ(occurrences(withTransfer.status, "\n    1 ANALYSIS COMPLETED\n"), 3u)
      << withTransfer.status;
  EXPECT_EQ(withTransfer.runtime.find("AXIAL LOAD TRANSFER DID NOT CONVERGE"), std::string::npos);
  const AnalysisReport curves = parseSummary(withCurves.summary).results.at(0);
  const AnalysisReport transfer = parseSummary(withTransfer.summary).results.at(0);
  expectEquilibrium(transfer, kGroup3dHeads);
  EXPECT_NEAR(transfer.displacement[0], curves.displacement[0], 0.05 * curves.displacement[0]);
  EXPECT_NE(transfer.displacement[0], curves.displacement[0]);
}

// ---------------------------------------------------------------------------------------
// Thread count.

TEST_F(GroupAnalysis, OneAndTwoThreadsWriteTheSameReports) {
  const std::string base = exampleInput("group3d");
  const std::vector<StreamId> reports = {StreamId::Summary,      StreamId::Results,
                                         StreamId::OutputReport, StreamId::Status,
                                         StreamId::Echo,         StreamId::Runtime};
  std::vector<std::string> first;
  for (const char* threads : {"1", "2"}) {
    // The processor setting, third integer of every case's and combination's first record.
    run(editedInput(base, "\n0 0 0 1 1 100 100\n",
                    std::string("\n0 0 ") + threads + " 1 1 100 100\n"));
    // The masked line itself shows that the second run did use two threads.
    if (omp_get_num_procs() >= 2) {
      EXPECT_NE(read(StreamId::Runtime).find(std::string("Number Processors :  ") + threads + "/"),
                std::string::npos);
    }
    std::vector<std::string> texts;
    for (const StreamId id : reports) texts.push_back(masked(read(id)));
    if (first.empty()) {
      first = texts;
      continue;
    }
    for (std::size_t i = 0; i < reports.size(); ++i) {
      EXPECT_TRUE(first[i] == texts[i]) << "stream " << static_cast<int>(reports[i]);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Golden reports of examples/smallgroup.

// Pile heads of examples/smallgroup, inches.
const std::vector<Vec6> kSmallGroupHeads = {
    {0, -48, -36, 0, 0, 0}, {0, -48, 36, 0, 0, 0}, {0, 48, 0, 0, 0, 0}};

TEST_F(GroupAnalysis, SmallGroupReportsMatchGolden) {
  const RunOutcome outcome = run(exampleInput("smallgroup"));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;

  // What the golden files were checked for when they were accepted: statics, and the two
  // vertical piles at Z = ±3 ft alike under the dead load (the group is symmetric about
  // Z = 0).
  const std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
  ASSERT_EQ(reports.size(), 3u);
  for (const AnalysisReport& report : reports) expectEquilibrium(report, kSmallGroupHeads);
  EXPECT_EQ(reports[0].headForces[0], reports[0].headForces[1]);

  const std::pair<StreamId, const char*> goldens[] = {
      {StreamId::Summary, "summary"}, {StreamId::Results, "results"}, {StreamId::Status, "status"}};
  for (const auto& [stream, suffix] : goldens) {
    // The run directory is the only part of a report that changes between test runs, with
    // the date and time, which the test clock fixes but a real clock would not.
    std::string text = masked(replacedAll(read(stream), dir_.string() + "/", "<RUN DIRECTORY>/"));
    expectGolden(std::string("smallgroup.") + suffix, text);
  }
}

}  // namespace
}  // namespace pilecap
