// The installed tree: the command, the library it loads from beside it, and the manual.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>

#include "child_run.h"

namespace pilecap::cli::testing {
namespace {

// For the shell: the paths of the test hold no quote, dollar or backslash.
std::string quoted(const fs::path& path) {
  std::ostringstream text;
  // The added double quotes keep a path with spaces as one shell word: /tmp/a b becomes "/tmp/a
  // b".
  text << std::quoted(path.string());
  return text.str();
}

TEST(CliInstall, InstalledCommandRunsFromAnotherDirectoryWithTheInstalledLibrary) {
  const ScratchDirectory scratch;
  const fs::path prefix = scratch.path() / "prefix";
  // Installs the existing build into a scratch prefix. The output goes to a log, which is printed
  // only if the step fails.
  const std::string install = quoted(PILECAP_CMAKE_COMMAND) + " --install " +
                              quoted(PILECAP_BINARY_DIR) + " --prefix " + quoted(prefix) + " > " +
                              quoted(scratch.path() / "install.log") + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << readFile(scratch.path() / "install.log");
  const fs::path docs = prefix / "share" / "doc" / "pilecap";
  for (const std::string name : {"input.md", "results.md", "conventions.md", "cookbook.md"}) {
    EXPECT_TRUE(fs::is_regular_file(docs / name)) << name;
  }

  // Starting from an unrelated directory shows that the command does not depend on the current
  // directory to find its library.
  const fs::path elsewhere = scratch.path() / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path example = fs::path(PILECAP_SOURCE_DIR) / "examples/smallgroup/smallgroup.in";
  const fs::path outdir = scratch.path() / "r";
  // LD_LIBRARY_PATH is removed because an inherited value could supply a library from another
  // place and hide a broken installation. The paths are absolute, so the change of directory does
  // not affect them.
  const std::string run = "cd " + quoted(elsewhere) + " && env -u LD_LIBRARY_PATH " +
                          quoted(prefix / "bin" / "pilecap") + " run " + quoted(example) + " -o " +
                          quoted(outdir) + " > " + quoted(scratch.path() / "run.log") + " 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0) << readFile(scratch.path() / "run.log");
  // The report is checked as well as the status, so the installed engine must have carried the
  // analysis to its end.
  EXPECT_TRUE(contains(readFile(outdir / "smallgroup.runtime"), "ANALYSIS COMPLETED"));
}

}  // namespace
}  // namespace pilecap::cli::testing
