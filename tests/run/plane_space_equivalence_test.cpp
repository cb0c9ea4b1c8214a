// One in-plane problem solved twice: as a plane analysis with rows of m piles, and as a space
// analysis with m vertical piles at each row's place, loaded by F_X, F_Y and M_Z only. Both
// must find the same cap displacement and the same pile-head forces to the cap tolerance,
// which checks the plane transforms, their signs and the scaling of a row by its piles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

struct Row {
  double y = 0.0;  // m, head at X = 0
  int piles = 1;
};

enum class Soil { SoftClay, ElasticSubgrade };

struct Problem {
  Soil soil = Soil::SoftClay;
  std::vector<Row> rows;
  double vertical = 0.0, horizontal = 0.0, moment = 0.0;  // kN, kN, kN m at the origin
};

// SI input: 600 x 12 mm steel pipes, 20 m, 100 increments, fixed heads, generated axial
// curves; one load case at the examples' tolerances.
std::string input(const Problem& p, bool plane) {
  std::ostringstream in;
  in << "PLANE AGAINST SPACE\nthe same in-plane problem\n* CONTROL\n2 " << (plane ? 2 : 3)
     << " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "* PILE CAP\n0.0 0.0 0.0 0.0 0.0 0\n* LOAD CASES\n1 0 0 0 0\n"
        "0 0 0 1 1 100 100\n1.0E-05 1.0E-05 1.0 0.01\nLOAD\n0 0 0 0 0 0 0 0\n"
        "0 1 1.0 0 0.0 0.0 0 0 0\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n"
     << p.vertical << " " << p.horizontal << " " << p.moment
     << " 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n"
        "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* PILE ARRANGEMENT\n";
  int count = 0;
  for (const Row& row : p.rows) count += plane ? 1 : row.piles;
  in << count << "\n";
  for (const Row& row : p.rows) {
    if (plane) {
      in << "2 " << row.piles << " 1 0 0 0 1\n0.0 1.8 1.0 1.0 1.0\n0.0 " << row.y << " 0.0 0.0\n";
      continue;
    }
    for (int k = 0; k < row.piles; ++k) {
      in << "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " << row.y
         << " 0.0 0.0 90.0 0.0 0.0\n";
    }
  }
  in << "* PILE PROPERTIES\n1\n0 1\n100 20.0 1\n0.0 20.0 1\n"
        "* CROSS SECTIONS\n1\n0 0 1 0\n'PIPE 600 X 12'\n600.0 576.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "8.0E+07 22167.0 9.58E+08 9.58E+08 0.0 1.53E+11 0.0 0.0 2.0E+08 0.0 0\n"
        "0 0 0.0 0 0\n'NONE'\n* SOIL LAYERS\n1\n";
  const char* layer = p.soil == Soil::SoftClay
                          ? "0 1\n0.0 40.0\n2 9\n8.0 25.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n"
                            "8.0 25.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n"
                          : "0 12\n0.0 40.0\n2 9\n8.0 0.0 0.0 20000.0 0.0 0.0 0.0 2000.0 50.0\n"
                            "8.0 0.0 0.0 20000.0 0.0 0.0 0.0 2000.0 50.0\n";
  in << layer << "* GENERATED LOAD-DISPLACEMENT CURVES\n1\n1\n";
  if (!plane) in << "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n";
  in << "* SECTION CURVE SETS\n0\n";
  return in.str();
}

// The values on the line after `title` in the output report, every occurrence.
std::vector<std::vector<double>> valuesAfter(const std::string& output, const std::string& title) {
  std::vector<std::vector<double>> found;
  const std::vector<std::string> lines = splitLines(output);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].find(title) != std::string::npos) found.push_back(numbersOf(lines[i + 1]));
  }
  return found;
}

// The plane slots (X, Y, rotation or moment about Z) of a space vector.
std::vector<double> planeSlots(const std::vector<double>& space) {
  return {space.at(0), space.at(1), space.at(5)};
}

struct EquivalenceCase {
  const char* name;
  Problem problem;
  friend void PrintTo(const EquivalenceCase& c, std::ostream* os) { *os << c.name; }
};

class PlaneAgainstSpace : public WholeRun, public ::testing::WithParamInterface<EquivalenceCase> {
};

TEST_P(PlaneAgainstSpace, SameCapDisplacementAndPileHeadForces) {
  const Problem& problem = GetParam().problem;
  const RunOutcome plane = run(input(problem, true));
  const RunOutcome space = run(input(problem, false));
  ASSERT_NE(plane.status.find("    1 ANALYSIS COMPLETED"), std::string::npos) << plane.status;
  ASSERT_NE(space.status.find("    1 ANALYSIS COMPLETED"), std::string::npos) << space.status;

  const std::string capTitle = "* DISPLACEMENT OF PILE CAP AT ORIGIN *";
  const auto planeCap = valuesAfter(plane.output, capTitle);
  const auto spaceCap = valuesAfter(space.output, capTitle);
  ASSERT_EQ(planeCap.size(), 1u);
  ASSERT_EQ(spaceCap.size(), 1u);
  ASSERT_EQ(planeCap[0].size(), 3u);
  const std::vector<double> expected = planeSlots(spaceCap[0]);
  // The cap tolerance on each part's movement, with the 8 printed digits.
  const double translation = std::hypot(expected[0], expected[1]);
  for (std::size_t i = 0; i < 3; ++i) {
    const double scale = i < 2 ? translation : std::fabs(expected[2]);
    EXPECT_NEAR(planeCap[0][i], expected[i], 1.0e-5 * scale) << "component " << i;
  }

  // Global head lines: plane (3 displacements, F_X, F_Y, M_Z, stress), space (6, 6, stress).
  // A plane row reports one of its piles; the space piles of a row are its copies.
  const std::string headTitle = "* PILE TOP DISP. AND REACT. GLOBAL";
  const auto planeHeads = valuesAfter(plane.output, headTitle);
  const auto spaceHeads = valuesAfter(space.output, headTitle);
  ASSERT_EQ(planeHeads.size(), problem.rows.size());
  double largest = 0.0;
  for (const auto& head : spaceHeads) {
    ASSERT_EQ(head.size(), 13u);
    for (const std::size_t i : {6u, 7u, 11u}) largest = std::max(largest, std::fabs(head[i]));
  }
  std::size_t first = 0;  // the row's first pile among the space piles
  for (std::size_t r = 0; r < problem.rows.size(); ++r) {
    const std::vector<double>& row = planeHeads[r];
    ASSERT_EQ(row.size(), 7u);
    const std::vector<double>& pile = spaceHeads.at(first);
    const double forces[] = {pile[6], pile[7], pile[11]};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(row[3 + i], forces[i], 1.0e-4 * largest) << "row " << r + 1 << ", force " << i;
    }
    EXPECT_NEAR(row[6], pile[12], 1.0e-4 * std::fabs(pile[12])) << "row " << r + 1 << ", stress";
    first += static_cast<std::size_t>(problem.rows[r].piles);
  }
}

const EquivalenceCase kCases[] = {
    {"ElasticSubgradeRowsOfTwoAndThree",
     {Soil::ElasticSubgrade, {{-1.5, 2}, {1.5, 3}}, 800.0, 150.0, 200.0}},
    {"SoftClayRowsOfTwoAndThree", {Soil::SoftClay, {{-1.5, 2}, {1.5, 3}}, 800.0, 150.0, 200.0}},
    // Near the clay's capacity the rows bend far into their nonlinear range, with uplift on
    // one side from the moment.
    {"SoftClayHeavyLoadSingleRows",
     {Soil::SoftClay, {{-2.0, 1}, {0.0, 1}, {2.5, 1}}, 300.0, 450.0, -900.0}},
};

INSTANTIATE_TEST_SUITE_P(Problems, PlaneAgainstSpace, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap
