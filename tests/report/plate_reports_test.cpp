#include "report/plate_reports.h"

#include <gtest/gtest.h>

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
