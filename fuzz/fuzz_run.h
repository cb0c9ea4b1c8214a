// What both fuzz targets share: a directory of their own for the files a run touches, made
// once per process under the system's temporary directory and removed at its exit, and the
// fixed clock that keeps every run alike.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/run_control.h"

namespace pilecap::fuzz {

// The process's run directory; made on first use.
const std::filesystem::path& runDirectory();

// Writes `bytes` as the whole file `path`; aborts when it cannot, since a target that
// cannot lay out its run tests nothing.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

RunClock fixedClock();

}  // namespace pilecap::fuzz
