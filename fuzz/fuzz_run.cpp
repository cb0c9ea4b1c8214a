/*
 * Gives a fuzzing process its scratch directory, whole-file writes and a clock whose readings are
 * constants. Set-up failures print a message and abort instead of returning an error to the
 * caller.
 */
#include "fuzz/fuzz_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace pilecap::fuzz {

namespace {

std::filesystem::path makeRunDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pilecap-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    std::perror("pilecap fuzz: no run directory");
    std::abort();
  }
  return std::filesystem::path(name.data());
}

// Removed with the process's statics: a run that ends normally leaves nothing behind.
struct RunDirectory {
  std::filesystem::path path = makeRunDirectory();
  RunDirectory() = default;
  // A copy's destructor would delete the directory while the original still used it.
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;
  ~RunDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::filesystem::path& runDirectory() {
  static const RunDirectory directory;
  return directory.path;
}

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then is still caught by the test below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "pilecap fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

RunClock fixedClock() {
  RunClock clock;
  clock.wallSeconds = [] { return 100.0; };
  clock.localNow = [] { return LocalDateTime{2026, 3, 7, 9, 5, 2}; };
  return clock;
}

}  // namespace pilecap::fuzz
