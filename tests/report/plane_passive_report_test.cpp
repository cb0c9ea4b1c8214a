// The layout of a plane cap's passive resistance: the block of the results and summary files
// in output units, and the output report's line in internal units.
#include "report/plane_passive_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

class PlanePassiveReport : public testing::RunDirectory {};

// English units, reports in kips: 12 000 lb at X = -36 in under a 60-in wide cap print as
// 12 kips at -3 ft, width 5 ft; each value line is ten blanks and fields of 18 columns.
TEST_F(PlanePassiveReport, OutputUnitsInTheResultsAndSummaryInternalInTheOutputReport) {
  ProblemStore store;
  store.units = UnitSystem{1, 1};
  store.labels = UNITLABELS(1, 1);
  store.cap.analysisWidth = 60.0;
  PlanePassive passive;
  passive.force = -12000.0;
  passive.position = -36.0;
  RunContext context = openedContext();
  writePlanePassiveResistance(context, store, passive);
  const std::string block =
      "\n\n     * PASSIVE RESISTANCE IN PILE CAP * \n"
      "            HORI. LOAD, KIPS      POSITION, FT      EQ. DIAM, FT \n"
      "                    -12.0000          -3.00000           5.00000 \n";
  EXPECT_EQ(closedText(context, StreamId::Results), block);
  EXPECT_EQ(closedText(context, StreamId::Summary), block);
  EXPECT_EQ(closedText(context, StreamId::OutputReport),
            "* PASSIVE RESISTANCE IN PILE CAP * \n"
            "       -12000.0000            -36.0000000      \n");
}

}  // namespace
}  // namespace pilecap
