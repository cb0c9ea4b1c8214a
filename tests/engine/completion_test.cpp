/*
 * Checks what a run says when it ends: the message lines for each completion code, the fixed-width
 * time and processor lines, and the files left behind by CASETIME and ENDRUN. The first two groups
 * call pure formatting functions against tables of expected text. The EndOfRun tests work in a run
 * directory: they open a RunContext, put values or lines into it, call the phase and read the
 * resulting file back. ENDRUN closes the streams itself, while after CASETIME the test has to
 * close the runtime stream before reading it.
 */
#include "engine/completion.h"

#include <gtest/gtest.h>

#include "engine/open_files.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// The mark follows each line, the last one too, so the line breaks are compared along with the
// words: {"a", "b"} gives "a|b|", {"ab"} gives "ab|" and no lines give "".
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "|";
  return text;
}

// The match is exact, leading blanks included: codes 32 to 35 expect a deeper indent on their
// second line than their neighbours, and code 4 has no error heading. Codes 24 and 27 share one
// text.
TEST(CompletionMessage, EveryCodeHasItsLines) {
  struct Row {
    std::int32_t code;
    const char* lines;  // '|' ends each line
  };
  const Row rows[] = {
      {0, "    ANALYSIS COMPLETED|"},
      {2, "    * ERROR IN ANALYSIS *|    ANOTHER ANALYSIS IS RUNNING|    IN THIS PROCESS|"},
      {3,
       "    * ERROR IN ANALYSIS *|    PILE LENGTH EXTENDS BELOW THE BOTTOM|"
       "    OF THE DEEPEST LAYER, NODE|"},
      {4, "     *** ANALYSIS STOPPED BY USER ***|"},
      {13,
       "    * ERROR IN ANALYSIS *|    PILE LENGTH EXTENDS BELOW THE BOTTOM|"
       "    OF THE DEEPEST LAYER, NODE2D|"},
      {21, "    * ERROR IN ANALYSIS *|    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO|"},
      {22,
       "    * ERROR IN ANALYSIS *|    CURRENT DEPTH IS BEYOND THE EXTENT|"
       "    OF INPUT CURVE FOR UNIT WEIGHT|"},
      {23,
       "    * ERROR IN ANALYSIS *|    CURRENT DEPTH IS BEYOND THE EXTENT|"
       "    OF INPUT CURVE FOR COHESION|"},
      {24,
       "    * ERROR IN ANALYSIS *|    CURRENT DEPTH IS BEYOND THE EXTENT|"
       "    OF INPUT CURVE FOR FRICTION ANGLE|"},
      {25,
       "    * ERROR IN ANALYSIS *|    CURRENT DEPTH IS BEYOND THE EXTENT|"
       "    OF INPUT CURVE FOR SIDE FRICTION|"},
      {26,
       "    * ERROR IN ANALYSIS *|    CURRENT DEPTH IS BEYOND THE EXTENT|"
       "    OF INPUT CURVE FOR SIDE RESISTANCE|"},
      {27,
       "    * ERROR IN ANALYSIS *|    CURRENT DEPTH IS BEYOND THE EXTENT|"
       "    OF INPUT CURVE FOR FRICTION ANGLE|"},
      {28, "    * ERROR IN ANALYSIS *|    SILT, THE FRICTION ANGLE IS ZERO|"},
      {29, "    * ERROR IN ANALYSIS *|    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE|"},
      {30, "    * ERROR IN ANALYSIS *|    SAND, THE FRICTION ANGLE IS ZERO|"},
      {32, "    * ERROR IN ANALYSIS *|     LS CURVE, E50 VALUE IS ZERO|"},
      {33, "    * ERROR IN ANALYSIS *|      LS CURVE, COHESION VALUE IS ZERO|"},
      {34, "    * ERROR IN ANALYSIS *|     TORQUE CURVE, E50 VALUE IS ZERO|"},
      {35, "    * ERROR IN ANALYSIS *|     TORQUE CURVE, COHESION VALUE IS ZERO|"},
      {40,
       "    * ERROR IN ANALYSIS *|    AN INPUT RECORD CANNOT BE READ|"
       "    OR THE INPUT DATA FILE ENDS EARLY|"},
      {41,
       "    * ERROR IN ANALYSIS *|    THE RUNTIME NAMES FILE Names.dat|    IS MISSING OR SHORT|"},
      {42,
       "    * ERROR IN ANALYSIS *|    A FILE OF THE RUN CANNOT BE USED|"
       "    OR ITS PATH IS NOT VALID|"},
      {43, "    * ERROR IN ANALYSIS *|    AN INPUT COUNT EXCEEDS|    THE CAPACITY OF ITS TABLE|"},
      {44, "    * ERROR IN ANALYSIS *|    INVALID VALUE OR REFERENCE|    IN THE INPUT DATA FILE|"},
      {45, "    * ERROR IN ANALYSIS *|    INTERNAL ERROR OF THE ENGINE|"},
      // Codes without a message of their own.
      {31, "    * ERROR IN ANALYSIS *|    31, UNKNOWN CODE|"},
      {-7, "    * ERROR IN ANALYSIS *|    -7, UNKNOWN CODE|"},
  };
  for (const Row& row : rows) {
    // The cast lets the table hold plain numbers, so it can also ask for values such as -7, whose
    // number must then appear in the message.
    EXPECT_EQ(joined(completionMessage(static_cast<CompletionCode>(row.code))), row.lines)
        << "code " << row.code;
  }
}

// The size of the time picks the form, with changes at exactly 1, 60 and 3600 seconds.
// Milliseconds are cut, not rounded: 0.9999 gives 999 ms and stays in the shortest form. Hours do
// not roll over into days: 90061.125 = 25 x 3600 + 60 + 1.125, shown as 25 hr 1 min 1 sec 125 ms.
TEST(TimeFormat, EachRangeUsesItsFixedFields) {
  struct Row {
    double seconds;
    const char* line;
  };
  const Row rows[] = {
      {0.0, "     Execution Time    :    0 ms"},
      {0.4, "     Execution Time    :  400 ms"},
      {0.9999, "     Execution Time    :  999 ms"},
      {1.0, "     Execution Time    :    1 sec    0 ms"},
      {59.5, "     Execution Time    :   59 sec  500 ms"},
      {60.0, "     Execution Time    :    1 min    0 sec    0 ms"},
      {75.25, "     Execution Time    :    1 min   15 sec  250 ms"},
      {3599.5, "     Execution Time    :   59 min   59 sec  500 ms"},
      {3600.0, "     Execution Time    :       1 hr    0 min    0 sec    0 ms"},
      {90061.125, "     Execution Time    :      25 hr    1 min    1 sec  125 ms"},
      {-1.0, "     Execution Time    :    0 ms"},  // a clock step backwards is no time
  };
  for (const Row& row : rows) EXPECT_EQ(formatExecutionTime(row.seconds), row.line) << row.seconds;
}

// Both counts are right-aligned in two places, so one-digit and two-digit counts give lines of
// equal length.
TEST(TimeFormat, ProcessorsLine) {
  EXPECT_EQ(formatProcessors(1, 2), "     Number Processors :  1/ 2");
  EXPECT_EQ(formatProcessors(14, 16), "     Number Processors : 14/16");
}

class EndOfRun : public testing::RunDirectory {};

// Serial time is what remains of the case time: 75.25 - 50.0 - 5.125 = 20.125. These inputs are
// exact in binary, so no rounding blurs the printed digits.
TEST_F(EndOfRun, CaseTimeSplitsTheCaseTime) {
  RunContext context = openedContext();
  context.control.caseSeconds = 75.25;
  context.control.parallelSeconds = 50.0;
  context.control.printSeconds = 5.125;
  context.control.threadsUsedCase = 3;
  context.control.threadsAvailable = 4;
  CASETIME(context);
  context.files[StreamId::Runtime].close();
  EXPECT_EQ(read(StreamId::Runtime),
            "     Execution Time    :    1 min   15 sec  250 ms\n"
            "     Number Processors :  3/ 4\n"
            "     Serial processing :    20.125 sec\n"
            "     Paral. processing :    50.000 sec\n"
            "     Print. processing :     5.125 sec\n");
  // The remainder is also stored in the context, not just printed.
  EXPECT_DOUBLE_EQ(context.control.serialSeconds, 20.125);
}

// Leading blanks survive the copy, while trailing ones shrink to a single blank. An empty line and
// a line of six blanks both come out as two blanks.
TEST_F(EndOfRun, CaseSummaryIsCopiedWholeAfterTheHeading) {
  RunContext context = openedContext();
  // At 150 characters the line would show any cut at a shorter, fixed record length.
  const std::string longLine(150, 'x');
  context.files[StreamId::CaseSummary].writeLine("   CASE 1 DONE   ");
  context.files[StreamId::CaseSummary].writeLine("");
  context.files[StreamId::CaseSummary].writeLine("      ");
  context.files[StreamId::CaseSummary].writeLine(longLine);
  ENDRUN(context);
  // Only the end of the summary is compared, so whatever was written to it before the heading does
  // not matter here.
  EXPECT_TRUE(read(StreamId::Summary)
                  .ends_with("\n\n\n\n                 *****     SUMMARY FOR LOAD CASES AND "
                             "COMBINATIONS      *****\n"
                             "   CASE 1 DONE \n"
                             "  \n"
                             "  \n" +
                             longLine + " \n"));
}

TEST_F(EndOfRun, MissingCaseSummaryStillWritesTheHeading) {
  RunContext context = openedContext();
  // The stream is closed before its file is removed, so ENDRUN meets neither an open stream nor a
  // file at that path. It must still write the heading, with nothing after it, and the case
  // summary file exists again afterwards.
  context.files[StreamId::CaseSummary].close();
  std::filesystem::remove(file(StreamId::CaseSummary));
  ENDRUN(context);
  EXPECT_TRUE(read(StreamId::Summary).ends_with("COMBINATIONS      *****\n"));
  EXPECT_TRUE(exists(StreamId::CaseSummary));
}

TEST_F(EndOfRun, ClosesEveryStreamIncludingThoseOpenedByName) {
  RunContext context = openedContext();
  ASSERT_TRUE(openRunStream(context, StreamId::EnvelopeScratch));
  // put leaves the line without its end; closing the stream must add it, hence the newline in the
  // text expected below.
  context.files[StreamId::EnvelopeScratch].put("unfinished line");
  ENDRUN(context);
  // The input data file is not one of the report streams in this array, so it gets its own check.
  for (const ReportStream& stream : context.files.streams) EXPECT_FALSE(stream.isOpen());
  EXPECT_FALSE(context.files.inputData.isOpen());
  EXPECT_EQ(read(StreamId::EnvelopeScratch), "unfinished line\n");
}

// No file is opened here and the failure is raised by hand, as when a run stops before its files
// are known. ENDRUN must not create any file while reporting it, so the directory stays empty.
TEST_F(EndOfRun, CopesWithStreamsNeverOpened) {
  RunContext context = makeContext();
  context.status.raise(CompletionCode::NamesFileUnusable);
  ENDRUN(context);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
}  // namespace pilecap
