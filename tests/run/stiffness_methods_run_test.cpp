// One near-linear pile group (elastic subgrade, small loads) asked for its foundation
// stiffness by both methods: by degrees of freedom (the secant of the cap under each
// component alone) and from the piles' equivalent stiffnesses at the state of the whole
// load. For piles this close to linear both are the group's one stiffness at the origin.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

using Matrix6 = std::array<std::array<double, 6>, 6>;

// SI: 600 x 12 mm steel pipes, 20 m, fixed heads, in elastic subgrade; a row of two piles at
// Y = -1.5 m and one of three at Y = 1.5 m, Z = 0 and 1.8 m apart.
std::string input(const std::string& options, const std::string& values) {
  std::ostringstream in;
  in << "STIFFNESS BY TWO METHODS\nnear-linear group\n* CONTROL\n"
        "2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "* PILE CAP\n0.0 0.0 0.0 0.0 0.0 0\n* LOAD CASES\n1 0 0 0 0\n"
        "0 0 0 1 1 100 100\n1.0E-06 1.0E-06 1.0 0.01\nLOAD\n"
     << options
     << "\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n"
        "80.0 15.0 20.0 10.0 12.0 8.0 0.0 0.0 0.0\n0\n"
     << values
     << "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* PILE ARRANGEMENT\n5\n";
  const double places[5][2] = {{-1.5, -0.9}, {-1.5, 0.9}, {1.5, -1.8}, {1.5, 0.0}, {1.5, 1.8}};
  for (const auto& place : places) {
    in << "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " << place[0] << " "
       << place[1] << " 0.0 90.0 0.0 0.0\n";
  }
  in << "* PILE PROPERTIES\n1\n0 1\n100 20.0 1\n0.0 20.0 1\n"
        "* CROSS SECTIONS\n1\n0 0 1 0\n'PIPE 600 X 12'\n600.0 576.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "8.0E+07 22167.0 9.58E+08 9.58E+08 0.0 1.53E+11 0.0 0.0 2.0E+08 0.0 0\n"
        "0 0 0.0 0 0\n'NONE'\n* SOIL LAYERS\n1\n"
        "0 12\n0.0 40.0\n2 9\n8.0 0.0 0.0 20000.0 0.0 0.0 0.0 2000.0 50.0\n"
        "8.0 0.0 0.0 20000.0 0.0 0.0 0.0 2000.0 50.0\n"
        "* GENERATED LOAD-DISPLACEMENT CURVES\n1\n1\n"
        "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n* SECTION CURVE SETS\n0\n";
  return in.str();
}

// The last matrix of the output report: six rows of the row number and six values.
Matrix6 lastMatrix(const std::string& report) {
  const std::vector<std::string> lines = splitLines(report);
  Matrix6 k{};
  bool found = false;
  for (std::size_t i = 0; i + 6 <= lines.size(); ++i) {
    bool block = true;
    for (std::size_t r = 0; r < 6 && block; ++r) {
      const std::vector<double> row = numbersOf(lines[i + r]);
      block = row.size() == 7 && row[0] == static_cast<double>(r + 1);
    }
    if (!block) continue;
    for (std::size_t r = 0; r < 6; ++r) {
      const std::vector<double> row = numbersOf(lines[i + r]);
      for (std::size_t j = 0; j < 6; ++j) k[r][j] = row[j + 1];
    }
    found = true;
  }
  EXPECT_TRUE(found) << report;
  return k;
}

class StiffnessMethods : public WholeRun {};

TEST_F(StiffnessMethods, BothMethodsGiveTheSameStiffnessOfANearLinearGroup) {
  const RunOutcome flexibility = run(input("0 1 1 0 0 0 0 0", "1\n1.0\n"));
  const RunOutcome equivalent =
      run(input("0 11 1 0 0 0 0 0", "13\n1.0\n0\n0\n0\n0\n0\n0\n0\n0\n1.0\n1\n0\n0\n"));
  ASSERT_EQ(occurrences(flexibility.status, "    1 ANALYSIS COMPLETED"), 7u) << flexibility.status;
  ASSERT_EQ(occurrences(equivalent.status, "    1 ANALYSIS COMPLETED"), 2u) << equivalent.status;
  const Matrix6 a = lastMatrix(flexibility.output);
  const Matrix6 b = lastMatrix(equivalent.output);
  // The axial springs are secants of generated t-z curves: at one component alone they are
  // not quite those of the whole load, which shows most in the coupling of the vertical
  // load with the rotations (a few per cent of sqrt(K_ii K_jj)); the diagonal agrees to 1 %.
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      const double scale = std::sqrt(std::fabs(b[i][i] * b[j][j]));
      EXPECT_NEAR(a[i][j], b[i][j], (i == j ? 0.01 : 0.03) * scale) << "K" << i + 1 << j + 1;
    }
  }
}

// The same in a plane analysis: rows of two and three piles at Y = -1.5 and 1.5 m.
std::string planeInput(const std::string& options, const std::string& values) {
  std::ostringstream in;
  in << "PLANE STIFFNESS BY TWO METHODS\nnear-linear rows\n* CONTROL\n"
        "2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "* PILE CAP\n0.0 0.0 0.0 0.0 0.0 0\n* LOAD CASES\n1 0 0 0 0\n"
        "0 0 0 1 1 100 100\n1.0E-06 1.0E-06 1.0 0.01\nLOAD\n"
     << options
     << "\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n"
        "80.0 15.0 20.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n"
     << values
     << "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* PILE ARRANGEMENT\n2\n"
        "2 2 1 0 0 0 1\n0.0 1.8 1.0 1.0 1.0\n0.0 -1.5 0.0 0.0\n"
        "2 3 1 0 0 0 1\n0.0 1.8 1.0 1.0 1.0\n0.0 1.5 0.0 0.0\n"
        "* PILE PROPERTIES\n1\n0 1\n100 20.0 1\n0.0 20.0 1\n"
        "* CROSS SECTIONS\n1\n0 0 1 0\n'PIPE 600 X 12'\n600.0 576.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "8.0E+07 22167.0 9.58E+08 9.58E+08 0.0 1.53E+11 0.0 0.0 2.0E+08 0.0 0\n"
        "0 0 0.0 0 0\n'NONE'\n* SOIL LAYERS\n1\n"
        "0 12\n0.0 40.0\n2 9\n8.0 0.0 0.0 20000.0 0.0 0.0 0.0 2000.0 50.0\n"
        "8.0 0.0 0.0 20000.0 0.0 0.0 0.0 2000.0 50.0\n"
        "* GENERATED LOAD-DISPLACEMENT CURVES\n1\n1\n* SECTION CURVE SETS\n0\n";
  return in.str();
}

// The last 3 x 3 matrix of the output report.
std::array<std::array<double, 3>, 3> lastPlaneMatrix(const std::string& report) {
  const std::vector<std::string> lines = splitLines(report);
  std::array<std::array<double, 3>, 3> k{};
  bool found = false;
  for (std::size_t i = 0; i + 3 <= lines.size(); ++i) {
    bool block = true;
    for (std::size_t r = 0; r < 3 && block; ++r) {
      const std::vector<double> row = numbersOf(lines[i + r]);
      block = row.size() == 4 && row[0] == static_cast<double>(r + 1);
    }
    if (!block) continue;
    for (std::size_t r = 0; r < 3; ++r) {
      const std::vector<double> row = numbersOf(lines[i + r]);
      for (std::size_t j = 0; j < 3; ++j) k[r][j] = row[j + 1];
    }
    found = true;
  }
  EXPECT_TRUE(found) << report;
  return k;
}

TEST_F(StiffnessMethods, BothMethodsAgreeInAPlaneAnalysis) {
  const RunOutcome flexibility = run(planeInput("0 1 1 0 0 0 0 0", "1\n1.0\n"));
  const RunOutcome equivalent =
      run(planeInput("0 11 1 0 0 0 0 0", "13\n1.0\n0\n0\n0\n0\n0\n0\n0\n0\n1.0\n1\n0\n0\n"));
  ASSERT_EQ(occurrences(flexibility.status, "    1 ANALYSIS COMPLETED"), 4u) << flexibility.status;
  ASSERT_EQ(occurrences(equivalent.status, "    1 ANALYSIS COMPLETED"), 2u) << equivalent.status;
  EXPECT_EQ(occurrences(flexibility.results, "     DOF   : "), 3u);
  const auto a = lastPlaneMatrix(flexibility.output);
  const auto b = lastPlaneMatrix(equivalent.output);
  // As in space: the axial secants of one component alone against the whole load.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(b[i][i], 0.0) << "K" << i + 1 << i + 1;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      const double scale = std::sqrt(std::fabs(b[i][i] * b[j][j]));
      EXPECT_NEAR(a[i][j], b[i][j], (i == j ? 0.01 : 0.03) * scale) << "K" << i + 1 << j + 1;
    }
  }
}

}  // namespace
}  // namespace pilecap
