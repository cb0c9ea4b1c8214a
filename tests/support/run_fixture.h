// A run in a temporary directory: Names.dat naming one file per role, a fixed clock, and
// helpers to read what the run wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/open_files.h"
#include "engine/run_context.h"
#include "engine/run_files.h"

namespace pilecap::testing {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The clock of every test run: 0.4 s from start to end, on a fixed date.
inline RunClock fixedClock() {
  RunClock clock;
  auto calls = std::make_shared<int>(0);
  clock.wallSeconds = [calls] { return 100.0 + 0.2 * (*calls)++; };
  clock.localNow = [] { return LocalDateTime{2026, 3, 7, 9, 5, 2}; };
  return clock;
}

class RunDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("pilecap_") + info->test_suite_name() + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    for (const FileRole& role : fileRoles()) {
      std::string name = "run." + std::to_string(role.namesLine);
      if (role.stream == StreamId::InputData) name = "problem.in";
      paths_[role.stream] = (dir_ / name).string();
    }
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path file(StreamId id) const { return paths_[id]; }
  // What a run has written so far into a report: the stream is closed first.
  std::string runtime(RunContext& context) const { return closedText(context, StreamId::Runtime); }
  std::string echo(RunContext& context) const { return closedText(context, StreamId::Echo); }
  std::string closedText(RunContext& context, StreamId id) const {
    context.files[id].close();
    return read(id);
  }
  std::string read(StreamId id) const { return readFile(paths_[id]); }
  bool exists(StreamId id) const { return std::filesystem::exists(paths_[id]); }

  // Names.dat with the current paths; four reserved lines first.
  void writeNames() const {
    std::string text = "HEADER\n\n\nX\n";
    for (const FileRole& role : fileRoles()) text += paths_[role.stream] + "\n";
    writeFile(namesPath(), text);
  }
  std::string namesPath() const { return (dir_ / "Names.dat").string(); }

  RunContext makeContext() const {
    RunContext context(fixedClock());
    context.namesPath = namesPath();
    return context;
  }

  // A context whose files are open as after the first phase of a run, with a one-line input.
  RunContext openedContext() const {
    if (!exists(StreamId::InputData)) writeFile(file(StreamId::InputData), "TITLE\n");
    writeNames();
    RunContext context = makeContext();
    OPENFILES(context);
    EXPECT_TRUE(context.status.ok());
    return context;
  }

  std::filesystem::path dir_;
  RunFilePaths paths_;
};

}  // namespace pilecap::testing
