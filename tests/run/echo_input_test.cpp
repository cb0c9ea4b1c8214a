#include "run/echo_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/control_section.h"
#include "input/conv_input.h"
#include "input/cross_sections.h"
#include "input/curve_sections.h"
#include "input/load_sections.h"
#include "input/pile_sections.h"
#include "input/read_input.h"
#include "pile/axial_transfer_fixture.h"
#include "soil/generated_curves.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

class EchoPhase : public testing::RunDirectory {};

// Every table of the echo reads the store only: the echo phase leaves the store exactly as
// its derivations alone, in the same order, leave it. The input has generated load-settlement
// and torque-rotation curves, so every derivation has something to do.
TEST_F(EchoPhase, TheEchoLeavesTheStoreAsItsDerivationsAloneLeaveIt) {
  testing::writeFile(file(StreamId::InputData), testing::twoCurveInput());
  ProblemStore derived;
  {
    RunContext context = openedContext();
    READINPUT(context, derived);
    CONVINPUT(derived);
    deriveControlValues(derived);
    deriveLoadSections(derived);
    buildPileRows(derived);
    assignMomentCurvatureSets(derived);
    composeMomentCurvatureSets(derived);
    buildSectionStiffness(context, derived);
    deriveSoilProfile(derived);
    ASSERT_TRUE(deriveGeneratedLoadSettlementCurves(context, derived));
    ASSERT_TRUE(deriveGeneratedTorqueRotationCurves(context, derived));
    ASSERT_EQ(context.status.value(), 0);
  }
  ProblemStore echoed;
  RunContext context = openedContext();
  testing::readAndEcho(context, echoed);
  ASSERT_EQ(context.status.value(), 0);
  ASSERT_FALSE(echoed.generatedTorqueRotationCurves.empty());
  EXPECT_TRUE(echoed == derived);
}

// A plane row of three piles 3 diameters apart across the plane: the end piles keep
// 0.64 x 3^0.34, the middle one its square; the row their average.
TEST_F(EchoPhase, TableKOfAPlaneAnalysisShowsTheFactorsOfItsRows) {
  RunContext context = openedContext();
  ProblemStore store;
  store.control.analysisType = 2;
  store.control.groupReduction = 3;
  store.control.averageDiameterRatio = 1;
  store.pileGroups.resize(1);
  store.pileGroups[0].userLoadSettlementCurve = 1;
  store.pileCount = 1;
  PileRow row;
  row.property = 1;
  row.pilesInRow = 3.0;
  row.spacing = 3.0;
  store.pileRows = {row};
  SectionStiffness section;
  section.top.width = 1.0;
  store.sectionStiffness = {{section}};

  deriveAndEchoCurveTables(context, store);

  const double side = 0.64 * std::pow(3.0, 0.34);
  EXPECT_NEAR((2.0 * side + side * side) / 3.0, 0.9081, 5.0e-5);
  const std::string text = closedText(context, StreamId::Echo);
  EXPECT_NE(text.find("     GROUP NO     P-FACTOR     Y-FACTOR         \n"
                      "            1       0.9081       1.0000 \n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace pilecap
