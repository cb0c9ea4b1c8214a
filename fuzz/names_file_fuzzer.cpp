// The fuzzer's bytes as Names.dat: the engine reads the paths of the run from it and checks
// them as its first phase does. Paths the check accepts that are all plain names (no
// directory part) are then opened by that first phase and closed by the closing one, in a
// directory emptied before each input and made the working directory, with an input data
// file laid where its path points: no file of the run may overwrite it. Any other path is
// only looked up, never opened, so that no input can write outside the run directory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/completion.h"
#include "engine/open_files.h"
#include "engine/run_context.h"
#include "engine/run_files.h"
#include "fuzz/fuzz_run.h"

namespace pilecap::fuzz {
namespace {

constexpr std::string_view kInputText = "INPUT LAID BY THE FUZZER\n";

const std::filesystem::path& workingDirectory() {
  static const std::filesystem::path directory = runDirectory() / "run";
  return directory;
}

bool isPlainName(const std::string& path) {
  return path.find('/') == std::string::npos && path != "." && path != "..";
}

bool allPlainNames(const RunFilePaths& paths) {
  for (const FileRole& role : fileRoles()) {
    if (!isPlainName(paths[role.stream])) return false;
  }
  return true;
}

void emptyWorkingDirectory() {
  for (const auto& entry : std::filesystem::directory_iterator(workingDirectory())) {
    std::filesystem::remove_all(entry.path());
  }
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lays the input data file where the engine will look for it: its path up to a zero byte,
// as the system takes it. False when no file can be made there (an empty name).
bool layInput(const std::string& input) {
  std::ofstream out(input.c_str(), std::ios::binary | std::ios::trunc);
  out << kInputText;
  out.close();
  return static_cast<bool>(out);
}

void openAndCloseRun(const RunFilePaths& paths, const std::string& namesPath) {
  emptyWorkingDirectory();
  const std::string& input = paths[StreamId::InputData];
  const bool laid = layInput(input);
  RunContext context(fixedClock());
  context.namesPath = namesPath;
  OPENFILES(context);
  ENDRUN(context);
  if (laid && readWholeFile(input.c_str()) != kInputText) {
    std::fprintf(stderr, "pilecap fuzz: a file of the run overwrote the input data file\n");
    std::abort();
  }
}

// No two roles of an accepted set of paths may reach one file.
void checkDistinctFiles(const RunFilePaths& paths) {
  std::set<std::string> reached;
  for (const FileRole& role : fileRoles()) {
    const std::string& path = paths[role.stream];
    if (path.empty()) continue;
    // A name the system refuses (too long, say) reaches no file; the throwing form of the
    // lookup would end the target on it.
    std::error_code error;
    const std::filesystem::path reachedPath = std::filesystem::weakly_canonical(path, error);
    if (error) continue;
    if (!reached.insert(reachedPath.string()).second) {
      std::fprintf(stderr, "pilecap fuzz: the %.*s reaches the file of another role\n",
                   static_cast<int>(role.name.size()), role.name.data());
      std::abort();
    }
  }
}

// The run directory is the working directory while an input is checked, so that relative
// paths are resolved and opened there; the fuzzer's own paths stay relative to where it
// was started.
class InWorkingDirectory {
 public:
  InWorkingDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(workingDirectory());
  }
  ~InWorkingDirectory() { std::filesystem::current_path(previous_); }
  InWorkingDirectory(const InWorkingDirectory&) = delete;
  InWorkingDirectory& operator=(const InWorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

void checkNamesFile(std::string_view bytes) {
  const InWorkingDirectory inWorkingDirectory;
  const std::string namesPath = (runDirectory() / "Names.dat").string();
  writeWholeFile(namesPath, bytes);
  const std::optional<RunFilePaths> paths = readNamesFile(namesPath);
  if (!paths) return;
  const std::vector<std::string> problem = checkRunPaths(*paths, namesPath);
  for (const FileRole& role : fileRoles()) {
    const bool distinct = isDistinctPath(*paths, namesPath, role.stream);
    // Paths that pass the check are each a file of their own.
    if (problem.empty() && !(*paths)[role.stream].empty() && !distinct) __builtin_trap();
  }
  if (problem.empty() && allPlainNames(*paths)) {
    checkDistinctFiles(*paths);
    openAndCloseRun(*paths, namesPath);
  }
}

}  // namespace
}  // namespace pilecap::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(pilecap::fuzz::workingDirectory());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pilecap::fuzz::checkNamesFile(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
