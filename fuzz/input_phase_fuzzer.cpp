// The fuzzer's bytes as the input data file of a run, through every phase that reads,
// converts, echoes and derives the input, then the closing phase; the analysis is not run.
// A refused input ends with its completion code like any run: only a crash, a sanitizer
// report, a time-out or running out of memory is a finding. Exceptions are not caught as
// the run sequence catches them, so that an input phase that throws shows where.
//
// The run's files live in the process's run directory, Names.dat naming one file per role;
// the moment-curvature file is the one of the bundled example that uses one.
//
// With PILECAP_FUZZ_FINITE set, an input that ends with code 0 while a report it wrote holds
// a non-finite number (NaN, Inf) that its own text does not spell is a finding too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/completion.h"
#include "engine/open_files.h"
#include "engine/run_context.h"
#include "engine/run_files.h"
#include "fuzz/fuzz_run.h"
#include "input/conv_input.h"
#include "input/input_warnings.h"
#include "input/read_input.h"
#include "run/analysis_phase.h"
#include "run/echo_input.h"

namespace pilecap::fuzz {
namespace {

std::filesystem::path pathOf(const FileRole& role) {
  if (role.stream == StreamId::InputData) return runDirectory() / "problem.in";
  if (role.stream == StreamId::MomentCurvature) return runDirectory() / "problem.mc";
  return runDirectory() / ("run." + std::to_string(role.namesLine));
}

std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void layOutRun() {
  std::string names = "FUZZ\n\n\nX\n";
  for (const FileRole& role : fileRoles()) names += pathOf(role).string() + "\n";
  writeWholeFile(runDirectory() / "Names.dat", names);
  writeWholeFile(runDirectory() / "problem.mc",
                 readWholeFile(PILECAP_SOURCE_DIR "/examples/alloptions/alloptions.mc"));
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// `word` standing alone: not part of a longer word.
bool holdsWord(std::string_view text, std::string_view word) {
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    const bool startsAlone = at == 0 || !isLetter(text[at - 1]);
    const std::size_t end = at + word.size();
    if (startsAlone && (end == text.size() || !isLetter(text[end]))) return true;
  }
  return false;
}

void checkFiniteReports(std::string_view input) {
  for (const FileRole& role : fileRoles()) {
    if (role.use != FileUse::Write) continue;
    const std::string report = readWholeFile(pathOf(role));
    for (const std::string_view word : {"NaN", "Inf"}) {
      if (holdsWord(report, word) && !holdsWord(input, word)) {
        std::fprintf(stderr, "pilecap fuzz: code 0 with %.*s in the %.*s\n",
                     static_cast<int>(word.size()), word.data(),
                     static_cast<int>(role.name.size()), role.name.data());
        std::abort();
      }
    }
  }
}

void runInputPhase(std::string_view input) {
  writeWholeFile(runDirectory() / "problem.in", input);
  RunContext context(fixedClock());
  context.namesPath = (runDirectory() / "Names.dat").string();
  ProblemStore store;
  OPENFILES(context);
  if (context.status.ok()) READINPUT(context, store);
  if (context.status.ok()) WARNINPUT(context, store);
  if (context.status.ok()) CONVINPUT(store);
  if (context.status.ok()) ECHOINPUT(context, store);
  if (context.status.ok()) deriveAnalysisTables(store);
  ENDRUN(context);
  static const bool checkFinite = std::getenv("PILECAP_FUZZ_FINITE") != nullptr;
  if (checkFinite && context.status.ok()) checkFiniteReports(input);
}

}  // namespace
}  // namespace pilecap::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pilecap::fuzz::layOutRun();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pilecap::fuzz::runInputPhase(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
