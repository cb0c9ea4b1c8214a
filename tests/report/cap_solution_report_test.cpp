// The progress line of an estimation run: space names "DOF:" p "/" k with the level in F9.3
// for both methods; a plane analysis keeps F10.4 for a flexibility run and names the point
// ("POINT:") of an equivalent-stiffness run, in F9.3.
#include "report/cap_solution_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

class EstimationProgress : public testing::RunDirectory {
 protected:
  std::string secondLine() const {
    const std::string text = read(StreamId::Progress);
    return text.substr(text.find('\n') + 1);
  }
};

TEST_F(EstimationProgress, PointAndRunBeforeTheStepAsEachAnalysisWritesThem) {
  struct Row {
    bool plane;
    bool byLevel;
    const char* expected;
  };
  const Row rows[] = {
      {false, false, " DOF:  2/  1 STEP:    1 TCUR:    0.500 ITERATION:    1\n"},
      {false, true, " DOF:  2/  1 STEP:    1 TCUR:    0.500 ITERATION:    1\n"},
      {true, false, " DOF:  2/  1 STEP:    1 TCUR:    0.5000 ITERATION:    1\n"},
      {true, true, " POINT:  2/  1 STEP:    1 TCUR:    0.500 ITERATION:    1\n"},
  };
  for (const Row& row : rows) {
    RunContext context = openedContext();
    CapAnalysis analysis;
    analysis.number = 1;
    analysis.count = 1;
    analysis.estimationPoint = 2;
    analysis.estimationRun = 1;
    analysis.estimationByLevel = row.byLevel;
    if (row.plane) {
      PlaneCapSolutionReport report(context, analysis);
      report.iterationStarted(1, 0.5, 1);
    } else {
      CapSolutionReport report(context, analysis, false);
      report.iterationStarted(1, 0.5, 1);
    }
    EXPECT_EQ(secondLine(), row.expected) << row.plane << row.byLevel;
  }
}

}  // namespace
}  // namespace pilecap
