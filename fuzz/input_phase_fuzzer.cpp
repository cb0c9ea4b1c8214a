// The fuzzer's bytes as the input data file of a run, through every phase that reads,
// converts, echoes and derives the input, then the closing phase; the analysis is not run.
// A refused input ends with its completion code like any run: only a crash, a sanitizer
// report, a time-out or running out of memory is a finding. Exceptions are not caught as
// the run sequence catches them, so that an input phase that throws shows where.
//
// The run's files live in the process's run directory, Names.dat naming one file per role;
// the moment-curvature file is the one of the bundled example that uses one.
#include <cstddef>
#include <cstdint>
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

void runInputPhase(std::string_view input) {
  writeWholeFile(runDirectory() / "problem.in", input);
  RunContext context(fixedClock());
  context.namesPath = (runDirectory() / "Names.dat").string();
  ProblemStore store;
  OPENFILES(context);
  if (context.status.ok()) READINPUT(context, store);
  if (context.status.ok()) CONVINPUT(store);
  if (context.status.ok()) ECHOINPUT(context, store);
  if (context.status.ok()) deriveAnalysisTables(store);
  ENDRUN(context);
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
