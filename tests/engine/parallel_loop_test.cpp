/*
 * Checks how a thread limit from the environment is parsed and how it weighs against the case's
 * own processor setting. The fixture tests follow one path: set the variable or leave it out, open
 * a context, let readThreadLimit take the value in, then ask threadsForLoop for a count. The
 * runtime file is read last, since that is where a rejected value leaves its warning.
 */
#include "engine/parallel_loop.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/open_files.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// The processor count is passed in as 8, so the bounds do not depend on the machine: 8 is accepted
// and 9 is not. The whole text must be the number, and 99999999999 is too large for a 32-bit int.
TEST(ThreadLimit, AcceptsOnlyAWholeNumberFromOneToTheProcessors) {
  struct Row {
    const char* text;
    std::optional<int> expected;
  };
  const Row rows[] = {
      {"1", 1},
      {"4", 4},
      {"8", 8},
      {"9", std::nullopt},
      {"0", std::nullopt},
      {"-2", std::nullopt},
      {"", std::nullopt},
      {"2x", std::nullopt},
      {" 2", std::nullopt},
      {"2.0", std::nullopt},
      {"abc", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(parseThreadLimit(row.text, 8), row.expected) << row.text;
}

// Sets the variable for one test and restores its absence after it.
class ThreadVariable : public testing::RunDirectory {
 protected:
  // The last argument of setenv allows overwriting, which the loop over several invalid values
  // needs.
  void set(const std::string& value) {
    ::setenv(std::string(kThreadsVariable).c_str(), value.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv(std::string(kThreadsVariable).c_str());
    // The override hides the base version, so the directory's own clean-up has to be called from
    // here.
    testing::RunDirectory::TearDown();
  }
};

TEST_F(ThreadVariable, ValidLimitReplacesTheCaseSettingWithoutAWarning) {
  set("1");
  RunContext context = openedContext();
  readThreadLimit(context);
  // With more than one processor the setting differs from the limit, so a count of 1 shows that
  // the limit decided.
  context.control.threadSetting = omp_get_num_procs();
  EXPECT_EQ(threadsForLoop(context, ParallelLoop::Forces, 100), 1);
  EXPECT_EQ(context.control.threadsUsedRun, 1);
  context.files[StreamId::Runtime].close();
  EXPECT_EQ(read(StreamId::Runtime), "");
}

TEST_F(ThreadVariable, InvalidLimitIsIgnoredWithAWarning) {
  // One value below the range, one that is no number and one just above this machine's processors;
  // with 4 processors the last is "5".
  for (const std::string& value :
       {std::string("0"), std::string("many"), std::to_string(omp_get_num_procs() + 1)}) {
    set(value);
    RunContext context = openedContext();
    readThreadLimit(context);
    // A setting of 1 is possible on every machine, so the expected fallback is the same
    // everywhere.
    context.control.threadSetting = 1;
    EXPECT_EQ(threadsForLoop(context, ParallelLoop::Forces, 100), 1) << value;
    context.files[StreamId::Runtime].close();
    const std::string runtime = read(StreamId::Runtime);
    EXPECT_NE(runtime.find("WARNING"), std::string::npos) << runtime;
    // The warning quotes the rejected text, so each pass looks for its own value.
    EXPECT_NE(runtime.find("PILECAP_THREADS=\"" + value + "\" IGNORED"), std::string::npos)
        << runtime;
  }
}

// Without the variable the setting stands and, unlike for a rejected value, the runtime file stays
// empty.
TEST_F(ThreadVariable, AbsentLimitLeavesTheCaseSetting) {
  RunContext context = openedContext();
  readThreadLimit(context);
  context.control.threadSetting = 1;
  EXPECT_EQ(threadsForLoop(context, ParallelLoop::Forces, 100), 1);
  context.files[StreamId::Runtime].close();
  EXPECT_EQ(read(StreamId::Runtime), "");
}

}  // namespace
}  // namespace pilecap
