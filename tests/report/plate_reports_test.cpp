#include "report/plate_reports.h"

#include <gtest/gtest.h>

#include <sstream>

#include "plate/plate_generator.h"

namespace pilecap {
namespace {

// The plate reports' numbers: exponent form with a leading zero, rounding carried into the
// exponent, negative values within the field.
TEST(PlateReports, StepAndIterationLines) {
  EXPECT_EQ(plateStepLine(3, 0.75, 0.25), "STEP     3   TCUR   =    0.7500  DT =     0.2500");
  struct Case {
    double err1, err2;
    const char* line;
  };
  const Case cases[] = {
      {0.0, 1.0, "ITER =    2 ERR1 = 0.0000E+00 ERR2 =  0.1000E+01"},
      {9.99996, 1.234e-12, "ITER =    2 ERR1 = 0.1000E+02 ERR2 =  0.1234E-11"},
      {-0.000123456, 123456.0, "ITER =    2 ERR1 =-0.1235E-03 ERR2 =  0.1235E+06"},
      {0.5, 2.0e-100, "ITER =    2 ERR1 = 0.5000E+00 ERR2 =  0.2000E-99"},
  };
  for (const Case& c : cases) {
    plate::IterationNorms norms;
    norms.iteration = 2;
    norms.err1 = c.err1;
    norms.err2 = c.err2;
    EXPECT_EQ(plateIterationLine(norms), c.line) << c.err1;
  }
}

// The results file's node rows: 14 values announced, the six displacements, then the eight
// resultants at the node. A moment varying along x (ROTX = 3x²/1000 on a generated 2 × 1
// mesh, M_X = 6·D·x/1000) comes back at every node, corners, mid-sides and the nodes the two
// elements share.
TEST(PlateReports, ResultsRowsGiveDisplacementsAndNodalResultants) {
  const double e = 3.6e6, nu = 0.2, t = 1.5;
  const plate::PlateModel model = plate::CAPMSH({12.0, 7.5, t, 0.5, -0.25, 2, 1, e, nu}, {},
                                                {0.5, 0.01, 20, 1e-5}, {});
  plate::PlateState state;
  state.step = 1;
  state.displacement = Eigen::VectorXd::Zero(6 * static_cast<int>(model.nodes.size()));
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    state.displacement(6 * static_cast<int>(n) + 3) = 3.0 * model.nodes[n].x * model.nodes[n].x / 1000.0;
  }
  EXPECT_EQ(plateResultsHeader()[1], "14");
  const std::vector<std::string> lines = plateResultsStep(model, state);
  ASSERT_EQ(lines.size(), model.nodes.size() + 1);
  EXPECT_EQ(lines[0], "STEP 1");
  const double db = e / (1.0 - nu * nu) * t * t * t / 12.0;
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    std::istringstream row(lines[n + 1]);
    std::vector<double> values;
    for (double v; row >> v;) values.push_back(v);
    ASSERT_EQ(values.size(), 14u) << lines[n + 1];
    const double moment = db * 6.0 * model.nodes[n].x / 1000.0;
    EXPECT_DOUBLE_EQ(values[3], state.displacement(6 * static_cast<int>(n) + 3)) << n + 1;
    EXPECT_NEAR(values[9], moment, 1e-7 * db) << "node " << n + 1;
    EXPECT_NEAR(values[10], nu * moment, 1e-7 * db) << "node " << n + 1;
    for (const int k : {6, 7, 8, 11}) EXPECT_NEAR(values[k], 0.0, 1e-7 * db) << k;  // shears: w = 0
  }
}

TEST(PlateReports, PileHeadTableRowsPerGroup) {
  plate::PlateState state;
  state.loadFactor = 0.5;
  state.heads = {DofVector<6>{{0.25, -0.5, 0, 0, 0, 1e-3}}};
  state.piles.resize(1);
  state.piles[0].force = DofVector<6>{{-1234.5, 0, 0, 0, 0, 98765.4321}};
  const std::vector<std::string> lines = pileHeadTable(state);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[7].find("AT 50.00 % OF THE TOTAL LOAD"), std::string::npos) << lines[7];
  EXPECT_EQ(lines[lines.size() - 2],
            "      1  0.250000E+00 -0.500000E+00  0.000000E+00  0.000000E+00  0.000000E+00  0.100000E-02");
  EXPECT_EQ(lines.back(),
            "        -0.123450E+04  0.000000E+00  0.000000E+00  0.000000E+00  0.000000E+00  0.987654E+05");
}

}  // namespace
}  // namespace pilecap
