// --threads: the engine's thread limit, passed from the command line to the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "child_run.h"

namespace pilecap::cli::testing {
namespace {

const fs::path kExample = fs::path(PILECAP_SOURCE_DIR) / "examples/smallgroup/smallgroup.in";

// The lines of a report that differ from run to run: the clock and the processors.
const std::regex kRunDependent("Date: .* Time: |Execution Time *:|processing *:|Number Processors");

std::string withoutRunDependentLines(const std::string& text) {
  std::istringstream in(text);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_search(line, kRunDependent)) kept += line + '\n';
  }
  return kept;
}

std::set<std::string> reportsIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("smallgroup.")) names.insert(name);
  }
  return names;
}

std::string processorsUsed(const std::string& runtime) {
  const std::size_t at = runtime.rfind("Number Processors :");
  if (at == std::string::npos) return "";
  const std::size_t start = runtime.find_first_not_of(' ', at + 19);
  return runtime.substr(start, runtime.find('/', start) - start);
}

TEST(CliThreads, OneAndTwoThreadsGiveTheSameReportsAndShowTheCountUsed) {
  const ScratchDirectory scratch;
  std::set<std::string> names;
  for (const std::string threads : {"1", "2"}) {
    const fs::path outdir = scratch.path() / ("t" + threads);
    const ChildOutcome outcome = runPilecap(
        scratch.path(), {"run", kExample.string(), "-o", outdir.string(), "--threads", threads});
    ASSERT_EQ(outcome.status, 0) << outcome;
    const std::string runtime = readFile(outdir / "smallgroup.runtime");
    EXPECT_EQ(processorsUsed(runtime), threads) << runtime;
    EXPECT_TRUE(contains(outcome.out, "Number Processors :  " + threads + "/")) << outcome;
    if (names.empty()) names = reportsIn(outdir);
  }
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    EXPECT_EQ(withoutRunDependentLines(readFile(scratch.path() / "t1" / name)),
              withoutRunDependentLines(readFile(scratch.path() / "t2" / name)))
        << name;
  }
}

// The limit reaches the engine only through the command line: one inherited from the
// caller's environment leaves each case's processor setting in force.
TEST(CliThreads, InheritedLimitIsNotPassedOn) {
  const ScratchDirectory scratch;
  const fs::path outdir = scratch.path() / "out";
  const ChildOutcome outcome = runPilecap(
      scratch.path(), {"run", kExample.string(), "-o", outdir.string()}, {"PILECAP_THREADS=abc"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  EXPECT_FALSE(contains(readFile(outdir / "smallgroup.runtime"), "PILECAP_THREADS")) << outcome;
}

}  // namespace
}  // namespace pilecap::cli::testing
