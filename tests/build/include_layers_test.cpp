// The include-layer check that every build runs, on small trees: it must pass a tree whose
// includes point down the data path and fail one with an include that runs up it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;    // under src/
  std::string header;  // as written between the quotes
};

struct LayerCase {
  const char* name;
  std::vector<Include> includes;
  bool passes;
};

class IncludeLayers : public ::testing::TestWithParam<LayerCase> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("pilecap_layers_" + std::string(GetParam().name) + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  int check(const std::vector<Include>& includes) const {
    for (const Include& include : includes) {
      const fs::path file = root_ / "src" / include.file;
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::app) << "#include \"" << include.header << "\"\n"
                                         << "#include <vector>\n";
    }
    const std::string command = std::string(PILECAP_CMAKE_COMMAND) +
                                " -DSOURCE_DIR=" + root_.string() + " -P " + PILECAP_SOURCE_DIR +
                                "/cmake/check_layers.cmake > " + (root_ / "log").string() + " 2>&1";
    return std::system(command.c_str());
  }

  fs::path root_;
};

TEST_P(IncludeLayers, PassesOnlyIncludesDownThePath) {
  const LayerCase& c = GetParam();
  const int status = check(c.includes);
  EXPECT_EQ(status == 0, c.passes) << c.name;
}

const LayerCase kCases[] = {
    {"down",
     {{"cap/caps3d.cpp", "pile/pile_analysis.h"},
      {"run/run_sequence.cpp", "report/cap_results.h"},
      {"soil/py_walk.h", "format/line_helpers.h"},
      {"engine/run_context.h", "engine/run_files.h"},
      {"cli/main.cpp", "cli/options.h"}},
     true},
    {"soil_to_pile", {{"soil/py_walk.h", "pile/lateral_solver.h"}}, false},
    {"engine_to_input", {{"engine/progress.h", "input/problem_store.h"}}, false},
    {"cap_to_report", {{"cap/caps3d.cpp", "report/cap_results.h"}}, false},
    {"format_to_engine", {{"format/line_helpers.cpp", "engine/run_files.h"}}, false},
    {"cli_to_engine", {{"cli/run.cpp", "engine/run_context.h"}}, false},
    {"unknown_folder", {{"misc/thing.h", "format/line_helpers.h"}}, false},
};

INSTANTIATE_TEST_SUITE_P(Tree, IncludeLayers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IncludeLayersProject, TheProjectTreeIsClean) {
  // Built by appending: GCC 12 at -O2 sees a false out-of-bounds copy in a chain of operator+.
  std::string command = PILECAP_CMAKE_COMMAND;
  command.append(" -DSOURCE_DIR=").append(PILECAP_SOURCE_DIR);
  command.append(" -P ").append(PILECAP_SOURCE_DIR).append("/cmake/check_layers.cmake");
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
