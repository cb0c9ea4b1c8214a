// A stand-in for the engine library that keeps running until the stop file asks it to stop:
// the real engine finishes the bundled example too quickly for the front end's Ctrl-C
// handling to be exercised against it. It speaks the same run-file protocol (Names.dat,
// progress, stop and runtime files) but analyses nothing.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kNamesLines = 27;
// 1-based line numbers in Names.dat.
constexpr std::size_t kInputLine = 5;
constexpr std::size_t kRuntimeLine = 10;
constexpr std::size_t kProgressLine = 13;
constexpr std::size_t kStopLine = 18;

constexpr std::int32_t kCompleted = 0;
constexpr std::int32_t kRefused = 1;
constexpr std::int32_t kStopped = 4;
constexpr std::int32_t kNamesMissing = 41;

// Bounds the run so that a front end that never asks for a stop cannot hang a test.
constexpr auto kRunLimit = std::chrono::seconds(30);
constexpr auto kStopPollInterval = std::chrono::milliseconds(10);
constexpr auto kLoadCaseDelay = std::chrono::milliseconds(200);

// An input whose first line is this makes the stand-in behave like an engine stuck in one
// long step: it never honours the stop file, so a second Ctrl-C is certain to find it running.
constexpr std::string_view kIgnoreStopTitle = "stand-in: ignore stop";

// The engine reads fixed-width fields, so trailing blanks never belong to a name.
std::string trimRight(std::string line) {
  line.erase(line.find_last_not_of(" \t\r") + 1);
  return line;
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(trimRight(line));
  }
  return lines;
}

std::string firstLine(const std::string& path) {
  const std::vector<std::string> lines = readLines(path);
  return lines.empty() ? std::string() : lines.front();
}

// Each message replaces the previous one, as the front end expects of the progress file.
void writeProgress(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::trunc) << text;
}

void appendRuntime(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::app) << text;
}

std::int32_t runStandIn() {
  const std::vector<std::string> names = readLines("Names.dat");
  if (names.size() < kNamesLines) {
    return kNamesMissing;
  }
  const std::string& runtime = names[kRuntimeLine - 1];
  const std::string& progress = names[kProgressLine - 1];
  const std::string& stop = names[kStopLine - 1];
  const bool ignoreStop = firstLine(names[kInputLine - 1]) == kIgnoreStopTitle;

  // Tests check this line to be sure that the front end loaded the stand-in.
  std::ofstream(runtime, std::ios::trunc) << " pilecap stand-in engine\n";
  writeProgress(progress, " - ANALYSIS STARTED\n\n");

  const auto start = std::chrono::steady_clock::now();
  bool loadCaseShown = false;
  while (std::chrono::steady_clock::now() - start < kRunLimit) {
    if (!ignoreStop && firstLine(stop) == "1") {
      appendRuntime(runtime,
                    "     \n"
                    "      *** ANALYSIS STOPPED BY USER ***\n"
                    "     Execution Time    :    1 sec    0 ms\n");
      return kStopped;
    }
    if (!loadCaseShown && std::chrono::steady_clock::now() - start >= kLoadCaseDelay) {
      writeProgress(progress, "- ANALYSIS FOR LOAD CASE   1/  1 STARTED\n\n\n");
      loadCaseShown = true;
    }
    std::this_thread::sleep_for(kStopPollInterval);
  }
  appendRuntime(runtime,
                "     \n"
                "     ANALYSIS COMPLETED\n"
                "     Execution Time    :   30 sec    0 ms\n");
  return kCompleted;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t IKAVEL(std::int32_t code) {
  if (code != PILECAP_CALLER_CODE) {
    return kRefused;
  }
  return runStandIn();
}
