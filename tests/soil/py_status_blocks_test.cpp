/*
 * Checks the warning text written for particular completion codes and for a p-y curve set that is
 * too short. Each test opens a run context, calls one writer on its files, then reads a stream
 * back. Only the tail is compared where a block is expected, so text already in the stream does
 * not matter. The test for a code without a block compares the whole echo before and after the
 * call.
 */
#include "soil/py_status_blocks.h"

#include <gtest/gtest.h>

#include "soil/py_curve.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

class PyStatusBlocks : public testing::RunDirectory {};

TEST_F(PyStatusBlocks, SandBlockGoesToTheEchoAndTheRuntimeFile) {
  RunContext context = openedContext();
  writePyStatusBlock(context.files, CompletionCode::SandFrictionAngleZero);
  const std::string block =
      "\n"
      "       --------------------WARNING---------------------- \n"
      "       THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT \n"
      "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN. \n";
  const std::string echo = this->echo(context);
  // The comparison is character for character, trailing blanks included. An echo shorter than the
  // block would wrap the unsigned subtraction, and substr would throw instead of giving a false
  // match.
  EXPECT_EQ(echo.substr(echo.size() - block.size()), block);
  const std::string runtime = this->runtime(context);
  EXPECT_EQ(runtime.substr(runtime.size() - block.size()), block);
}

TEST_F(PyStatusBlocks, SiltSlopeBlockHasItsOwnSpacing) {
  RunContext context = openedContext();
  writePyStatusBlock(context.files, CompletionCode::SiltSlopeAboveFrictionAngle);
  const std::string text = echo(context);
  const std::string block =
      "\n\n"
      "       WARNING-------The Angle of the slope can not \n"
      "                     be greater than the internal   \n"
      "                     friction angle of the silt.    \n"
      "\n";
  EXPECT_EQ(text.substr(text.size() - block.size()), block);
}

TEST_F(PyStatusBlocks, OtherCodesWriteNothing) {
  RunContext context = openedContext();
  const std::string before = read(StreamId::Echo);
  writePyStatusBlock(context.files, static_cast<CompletionCode>(23));
  EXPECT_TRUE(pyStatusBlockLines(static_cast<CompletionCode>(23)).empty());
  EXPECT_EQ(echo(context), before);
}

TEST_F(PyStatusBlocks, CurveSetTooShortNamesThePileGroup) {
  RunContext context = openedContext();
  // A two-digit group number shows the padding: 12 is right-aligned behind four blanks.
  writePyCurveSetTooShort(context.files, 12);
  const std::string results = closedText(context, StreamId::Results);
  const std::string message =
      "\n\n  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE, PILE GROUP =    12 \n";
  EXPECT_EQ(results.substr(results.size() - message.size()), message);
}

}  // namespace
}  // namespace pilecap
