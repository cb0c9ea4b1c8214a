#include "run/echo_input.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pilecap
