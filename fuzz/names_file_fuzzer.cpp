// The fuzzer's bytes as Names.dat: the engine reads the paths of the run from it and checks
// them as its first phase does before it touches any file. No file the paths name is
// opened or created; resolving them only looks the names up.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run_files.h"
#include "fuzz/fuzz_run.h"

namespace pilecap::fuzz {
namespace {

void checkNamesFile(std::string_view bytes) {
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
}

}  // namespace
}  // namespace pilecap::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pilecap::fuzz::checkNamesFile(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
