// The bundled example problems run through every phase, and their echo files stay as
// reviewed: each is compared byte for byte with its golden file in tests/golden.
//
// After an intended change of the echo, regenerate the golden files with
//   PILECAP_UPDATE_GOLDEN=1 build/tests/pilecap_tests --gtest_filter='Examples*'
// and read the differences line by line before committing them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "run/run_sequence.h"
#include "engine/run_status.h"
#include "support/run_fixture.h"
#include "support/sample_inputs.h"

extern char** environ;

namespace pilecap {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

constexpr const char* kUpdateVariable = "PILECAP_UPDATE_GOLDEN";
// Set by the isolation test for the copy of the test program that it starts.
constexpr const char* kFreshRunVariable = "PILECAP_FRESH_RUN_DIRECTORY";
constexpr std::string_view kPathLabel = "     Path to file locations      : ";
constexpr std::string_view kRunDirectoryToken = "<RUN DIRECTORY>/";

fs::path sourcePath(const std::string& relative) { return fs::path(PILECAP_SOURCE_DIR) / relative; }

// The run directory in the header line of the reports is the only part of an echo that
// changes from one test run to the next.
std::optional<std::string> withDirectoryToken(std::string echo, const std::string& directory) {
  const std::string line = std::string(kPathLabel) + directory;
  const std::size_t at = echo.find(line);
  if (at == std::string::npos) return std::nullopt;
  echo.replace(at + kPathLabel.size(), directory.size(), kRunDirectoryToken);
  return echo;
}

// Where two texts first differ, for a readable failure.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::size_t line = 1;
  std::size_t start = 0;
  const std::size_t common = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) break;
    if (expected[i] == '\n') {
      ++line;
      start = i + 1;
    }
  }
  const auto lineAt = [start](const std::string& text) {
    const std::size_t end = text.find('\n', start);
    return start >= text.size() ? std::string("<end of file>")
                                : text.substr(start, end == std::string::npos ? end : end - start);
  };
  return "first difference at line " + std::to_string(line) + "\n  golden: [" + lineAt(expected) +
         "]\n  actual: [" + lineAt(actual) + "]";
}

// Names.dat and the run's paths in `dir`, every role under a name of its own; the input
// data file and the moment-curvature file as given.
void writeRunNames(const fs::path& dir, const RunFilePaths& paths) {
  std::string text = "HEADER\n\n\nX\n";
  for (const FileRole& role : fileRoles()) text += paths[role.stream] + "\n";
  writeFile(dir / "Names.dat", text);
}

RunFilePaths plainPaths(const fs::path& dir) {
  RunFilePaths paths;
  for (const FileRole& role : fileRoles()) {
    paths[role.stream] = (dir / ("run." + std::to_string(role.namesLine))).string();
  }
  paths[StreamId::InputData] = (dir / "problem.in").string();
  paths[StreamId::MomentCurvature] = "";
  return paths;
}

int runIn(const fs::path& dir, const RunFilePaths& paths) {
  writeRunNames(dir, paths);
  RunContext context(testing::fixedClock());
  context.namesPath = (dir / "Names.dat").string();
  return runAnalysis(context);
}

int runMinimalIn(const fs::path& dir) {
  const RunFilePaths paths = plainPaths(dir);
  writeFile(paths[StreamId::InputData], testing::minimalInput());
  return runIn(dir, paths);
}

// Every file the run writes, by path; absent files are left out.
std::map<std::string, std::string> reportFiles(const RunFilePaths& paths) {
  std::map<std::string, std::string> files;
  for (const FileRole& role : fileRoles()) {
    const std::string& path = paths[role.stream];
    if (role.use == FileUse::Write && fs::exists(path)) files[path] = readFile(path);
  }
  return files;
}

class Examples : public testing::RunDirectory {
 protected:
  // Runs examples/<name>/<name>.in as the front end would lay it out: the reports named
  // after the input, and <name>.mc passed along when it lies beside the input.
  std::string runExample(const std::string& name, int expectedCode) {
    const fs::path source = sourcePath("examples/" + name);
    const fs::path input = dir_ / (name + ".in");
    fs::copy_file(source / (name + ".in"), input);
    paths_[StreamId::InputData] = input.string();
    const std::pair<StreamId, const char*> named[] = {{StreamId::Echo, ".echo"},
                                                      {StreamId::Results, ".results"},
                                                      {StreamId::Summary, ".summary"},
                                                      {StreamId::Plot, ".plot"},
                                                      {StreamId::Runtime, ".runtime"}};
    for (const auto& [stream, suffix] : named) paths_[stream] = (dir_ / (name + suffix)).string();
    paths_[StreamId::MomentCurvature] = "";
    if (fs::exists(source / (name + ".mc"))) {
      fs::copy_file(source / (name + ".mc"), dir_ / (name + ".mc"));
      paths_[StreamId::MomentCurvature] = (dir_ / (name + ".mc")).string();
    }
    const int code = runIn(dir_, paths_);
    EXPECT_EQ(code, expectedCode) << read(StreamId::Runtime);
    return read(StreamId::Echo);
  }

  void expectGoldenEcho(const std::string& name, int expectedCode) {
    const std::optional<std::string> echo =
        withDirectoryToken(runExample(name, expectedCode), dir_.string() + "/");
    ASSERT_TRUE(echo.has_value()) << "no \"Path to file locations\" line naming the run directory";
    const fs::path golden = sourcePath("tests/golden/" + name + ".echo");
    if (std::getenv(kUpdateVariable) != nullptr) {
      writeFile(golden, *echo);
      std::cout << "golden file written: " << golden.string() << "\n";
      return;
    }
    ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; see the top of this file";
    const std::string expected = readFile(golden);
    EXPECT_TRUE(expected == *echo) << name << ": " << firstDifference(expected, *echo);
  }
};

TEST_F(Examples, Group3dEchoMatchesGolden) { expectGoldenEcho("group3d", 0); }

TEST_F(Examples, Group2dEchoMatchesGolden) {
  expectGoldenEcho("group2d", 0);
  EXPECT_NE(read(StreamId::Runtime).find("LOAD CASE :"), std::string::npos);
}

// alloptions writes the plate model of each analysis (flexible cap, option 2) and completes.
TEST_F(Examples, AllOptionsEchoMatchesGolden) { expectGoldenEcho("alloptions", 0); }

// A run leaves nothing behind that a later run of the same process could read: after the
// largest example, the minimal problem gives exactly the reports that the same problem
// gives as the first run of a new process (started from this test program, which then
// does that run only). Both runs use the same directory, since the reports name it.
TEST_F(Examples, RunAfterAnotherMatchesFirstRunOfAFreshProcess) {
  if (const char* freshDirectory = std::getenv(kFreshRunVariable)) {
    EXPECT_EQ(runMinimalIn(freshDirectory), 0);
    return;
  }
  const RunFilePaths minimalPaths = plainPaths(dir_);

  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  std::string program = fs::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv{program.data(), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<std::string> environment{std::string(kFreshRunVariable) + "=" + dir_.string()};
  // The child runs this one test whatever shard of the suite this process runs.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    if (!variable.starts_with("GTEST_TOTAL_SHARDS=") &&
        !variable.starts_with("GTEST_SHARD_INDEX=")) {
      environment.emplace_back(variable);
    }
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the fresh process failed";
  const std::map<std::string, std::string> fresh = reportFiles(minimalPaths);
  ASSERT_FALSE(fresh.empty());

  // The large run, in the same directory; its longer reports are left in place for the
  // next run to overwrite.
  RunFilePaths largePaths = minimalPaths;
  fs::copy_file(sourcePath("examples/alloptions/alloptions.in"), largePaths[StreamId::InputData],
                fs::copy_options::overwrite_existing);
  largePaths[StreamId::MomentCurvature] = (dir_ / "problem.mc").string();
  fs::copy_file(sourcePath("examples/alloptions/alloptions.mc"),
                largePaths[StreamId::MomentCurvature]);
  ASSERT_EQ(runIn(dir_, largePaths), 0);
  ASSERT_NE(reportFiles(largePaths), fresh);

  // Files that only the large run writes stay as it left them: they are not the second
  // run's reports.
  ASSERT_EQ(runMinimalIn(dir_), 0);
  const std::map<std::string, std::string> second = reportFiles(minimalPaths);
  for (const auto& [path, text] : fresh) {
    ASSERT_TRUE(second.contains(path)) << path;
    EXPECT_TRUE(second.at(path) == text) << path << ": " << firstDifference(text, second.at(path));
  }
}

}  // namespace
}  // namespace pilecap
