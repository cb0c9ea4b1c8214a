/*
 * Checks complete runs by two things at once: the code returned and what the files on disk hold
 * afterwards. Tests that go through the fixture lay out an input, sometimes redirect a stream's
 * path, write the names file and then call runAnalysis. A path is changed before the names file is
 * written, since the run takes its paths from that file. The last tests leave the fixture aside
 * and exercise runEntry and the ExclusiveRun guard directly.
 */
#include "run/run_sequence.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <filesystem>

#include "engine/completion.h"
#include "support/run_fixture.h"
#include "support/sample_inputs.h"

namespace pilecap {
namespace {

using testing::readFile;
using testing::writeFile;

class RunSequence : public testing::RunDirectory {
 protected:
  // Builds a new context on every call, so a test can run several times in one directory with only
  // the files carried over.
  std::int32_t run() {
    RunContext context = makeContext();
    return runAnalysis(context);
  }
  const std::string kInput = testing::minimalInput("PILE GROUP TITLE");
};

TEST_F(RunSequence, CompletedRunWritesHeadersLogAndCompletionBlock) {
  writeFile(file(StreamId::InputData), kInput);
  writeNames();
  ASSERT_EQ(run(), 0);

  const std::string runtime = read(StreamId::Runtime);
  EXPECT_NE(runtime.find("\n            PILE GROUP TITLE\n\n\n     READING * TITLE AND VERSION\n"),
            std::string::npos);
  // The text ends at the slash because the number after it depends on the machine.
  const std::string tail =
      "     \n"
      "     ANALYSIS COMPLETED\n"
      "     Execution Time    :  200 ms\n"
      "     Number Processors :  1/";
  EXPECT_NE(runtime.find(tail), std::string::npos) << runtime;
  EXPECT_NE(read(StreamId::Echo).find("     Name of input data file     : problem.in\n"),
            std::string::npos);
  EXPECT_EQ(readFile(dir_ / "run.13"), " - ANALYSIS STARTED\n\n");
  EXPECT_TRUE(
      read(StreamId::Summary).ends_with("SUMMARY FOR LOAD CASES AND COMBINATIONS      *****\n"));
  EXPECT_TRUE(exists(StreamId::CurveData));
  EXPECT_EQ(read(StreamId::InputData), kInput);
}

TEST_F(RunSequence, StopRequestedAtStartReadsNoInput) {
  writeFile(file(StreamId::InputData), kInput);
  writeFile(file(StreamId::Stop), "1\n");
  writeNames();
  ASSERT_EQ(run(), 4);

  // Compared as a whole, so a title or reading message ahead of the notice would fail the test.
  EXPECT_EQ(read(StreamId::Runtime),
            "     \n"
            "      *** ANALYSIS STOPPED BY USER ***\n"
            "     Execution Time    :  200 ms\n" +
                formatProcessors(1, omp_get_max_threads()) + "\n");
  // The blank line here has six spaces where the runtime file has five, so the two texts cannot
  // share one constant.
  const std::string notice = "      \n      *** ANALYSIS STOPPED BY USER ***\n";
  EXPECT_EQ(read(StreamId::Results), notice);
  EXPECT_TRUE(read(StreamId::Summary).starts_with(notice + "\n\n\n\n"));
  EXPECT_EQ(read(StreamId::Echo), "");  // no header: the input was never read
}

TEST_F(RunSequence, StopFileWithOtherValuesLetsTheRunGoOn) {
  writeFile(file(StreamId::InputData), kInput);
  writeNames();
  // "1.0" and the empty file are the edge cases: neither a leading 1 nor the mere presence of the
  // file may stop a run.
  for (const char* flag : {"0", "2", "text", "1.0", ""}) {
    writeFile(file(StreamId::Stop), flag);
    EXPECT_EQ(run(), 0) << "stop file holding '" << flag << "'";
  }
}

TEST_F(RunSequence, MissingNamesFileEndsWith41AndWritesNothing) {
  RunContext context = makeContext();
  EXPECT_EQ(runAnalysis(context), 41);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(RunSequence, ShortNamesFileEndsWith41AndWritesNothing) {
  // One path after a header and three blank lines, so the list ends before the other streams are
  // named.
  writeFile(namesPath(), "HEADER\n\n\n\n" + file(StreamId::InputData).string() + "\n");
  EXPECT_EQ(run(), 41);
  // The one entry is the names file itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator{}),
            1);
}

TEST_F(RunSequence, MissingInputEndsWith42AndCreatesNothingAtItsPath) {
  writeNames();
  ASSERT_EQ(run(), 42);
  EXPECT_FALSE(exists(StreamId::InputData));
  EXPECT_FALSE(exists(StreamId::Echo));  // nothing truncated or created before the check
  const std::string runtime = read(StreamId::Runtime);
  EXPECT_NE(runtime.find(" THE INPUT DATA FILE CANNOT BE OPENED:\n     " +
                         file(StreamId::InputData).string() + "\n"),
            std::string::npos)
      << runtime;
  EXPECT_NE(runtime.find("     A FILE OF THE RUN CANNOT BE USED\n"), std::string::npos);
}

TEST_F(RunSequence, OutputNamingTheInputEndsWith42AndLeavesTheInputUnchanged) {
  writeFile(file(StreamId::InputData), kInput);
  // Opening the echo file for writing would truncate the input, so the clash has to be found
  // before any output is opened.
  paths_[StreamId::Echo] = file(StreamId::InputData).string();
  writeNames();
  ASSERT_EQ(run(), 42);
  EXPECT_EQ(readFile(paths_[StreamId::InputData]), kInput);
  EXPECT_FALSE(exists(StreamId::Results));
  EXPECT_NE(read(StreamId::Runtime).find("THE ECHO FILE AND THE INPUT DATA FILE"),
            std::string::npos);
}

TEST_F(RunSequence, RuntimeFileInConflictGetsNoMessage) {
  writeFile(file(StreamId::InputData), kInput);
  // Messages normally go to the runtime file; here writing one would overwrite the input, so the
  // return code alone reports the failure.
  paths_[StreamId::Runtime] = file(StreamId::InputData).string();
  writeNames();
  ASSERT_EQ(run(), 42);
  EXPECT_EQ(readFile(paths_[StreamId::InputData]), kInput);
}

TEST_F(RunSequence, EmptyInputEndsWith40) {
  // The file exists and opens, so this ends with 40 for missing data and not with 42 for an
  // unusable file.
  writeFile(file(StreamId::InputData), "");
  writeNames();
  ASSERT_EQ(run(), 40);
  EXPECT_NE(read(StreamId::Runtime).find("     OR THE INPUT DATA FILE ENDS EARLY\n"),
            std::string::npos);
}

TEST_F(RunSequence, UnopenableOutputEndsWith42NamingThePath) {
  writeFile(file(StreamId::InputData), kInput);
  // The parent directory is never created, which makes the open fail whatever the user's rights.
  paths_[StreamId::Status] = (dir_ / "no_such_dir" / "status").string();
  writeNames();
  ASSERT_EQ(run(), 42);
  EXPECT_NE(
      read(StreamId::Runtime)
          .find(" THE STATUS FILE CANNOT BE OPENED:\n     " + paths_[StreamId::Status] + "\n"),
      std::string::npos);
}

TEST_F(RunSequence, EachRunStartsFromAFreshContext) {
  writeFile(file(StreamId::InputData), testing::minimalInput("FIRST TITLE"));
  writeNames();
  ASSERT_EQ(run(), 0);
  writeFile(file(StreamId::InputData), testing::minimalInput("SECOND"));
  ASSERT_EQ(run(), 0);
  const std::string runtime = read(StreamId::Runtime);
  // Fails if the second run appended to the old runtime file or kept the earlier title.
  EXPECT_EQ(runtime.find("FIRST TITLE"), std::string::npos);
  EXPECT_NE(runtime.find("            SECOND\n"), std::string::npos);
}

TEST(RunEntry, WrongCallerCodeReturns1AndTouchesNothing) {
  const auto dir = std::filesystem::temp_directory_path() / "pilecap_wrong_code";
  // Leftovers of an interrupted test would upset the entry count below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  writeFile("Names.dat", "x\n");
  // EXPECT lets the test go on after a failure, so the working directory is still restored.
  EXPECT_EQ(runEntry(PILECAP_CALLER_CODE + 1), 1);
  EXPECT_EQ(runEntry(0), 1);
  // Restored before the removal, since some platforms refuse to delete the current directory.
  std::filesystem::current_path(previous);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator{}),
            1);
  std::filesystem::remove_all(dir);
}

TEST(RunEntry, SecondConcurrentRunIsRefused) {
  ExclusiveRun first;
  ASSERT_TRUE(first.acquired());
  {
    ExclusiveRun second;
    EXPECT_FALSE(second.acquired());
    // The caller code is the right one, so the 2 comes from the guard that first still holds.
    EXPECT_EQ(runEntry(PILECAP_CALLER_CODE), 2);
  }
  EXPECT_TRUE(first.acquired());
}

// The inner braces end the guard's lifetime, and its destructor gives up the claim before the next
// one is made.
TEST(RunEntry, GuardIsReleasedAfterARun) {
  { ExclusiveRun first; }
  ExclusiveRun again;
  EXPECT_TRUE(again.acquired());
}

}  // namespace
}  // namespace pilecap
