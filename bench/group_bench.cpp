// Whole runs of square groups of vertical piles under a rigid cap: input, echo, two load
// cases through the cap solution and the reports, as the entry point does them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/run_context.h"
#include "engine/run_files.h"
#include "run/run_sequence.h"

namespace {

using namespace pilecap;
namespace fs = std::filesystem;

constexpr int kIncrements = 100;
constexpr double kSpacingFeet = 6.0;

std::string caseRecords(int threads, const char* name, const char* load) {
  return "0 0 " + std::to_string(threads) + " 1 1 100 100\n1.0E-05 1.0E-05 1.0 0.01\n" + name +
         "\n0 0 0 0 0 0 0 0\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n"
         "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n" +
         load + "\n0\n0\n";
}

// An n × n group of 16-inch pipe piles, 60 ft long, on 6-ft centres, in soft clay over
// sand; a vertical load case and a lateral one of about 100 and 10 kips per pile. `threads`
// is the cases' processor setting (0: chosen from the processors).
std::string groupInput(int side, int threads) {
  const int piles = side * side;
  std::ostringstream in;
  in << "SQUARE PILE GROUP\nbenchmark\n* CONTROL\n1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0\n"
        "* PILE CAP\n0.0 0.0 0.0 0.0 0.0 0\n* LOAD CASES\n2 0 0 0 0\n"
     << caseRecords(threads, "VERTICAL",
                    (std::to_string(100000.0 * piles) + " 0 0 0 0 0 0 0 0").c_str())
     << caseRecords(threads, "LATERAL",
                    ("0 " + std::to_string(10000.0 * piles) + " 0 0 0 0 0 0 0").c_str())
     << "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* PILE ARRANGEMENT\n"
     << piles << "\n";
  const double offset = 0.5 * (side - 1) * kSpacingFeet;
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      in << "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " << i * kSpacingFeet - offset
         << " " << j * kSpacingFeet - offset << " 0.0 90.0 0.0 0.0\n";
    }
  }
  in << "* PILE PROPERTIES\n1\n0 1\n"
     << kIncrements << " 60.0 1\n0.0 60.0 1\n"
     << "* CROSS SECTIONS\n1\n0 0 1 0\n'PIPE 16 X 0.5'\n16.0 15.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "11.5E+06 24.35 731.9 731.9 0.0 1.683E+10 0.0 0.0 29.0E+06 0.0 0\n0 0 0.0 0 0\n'NONE'\n"
        "* SOIL LAYERS\n2\n0 1\n0.0 20.0\n2 9\n"
        "55.0 500.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n55.0 800.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n"
        "0 4\n20.0 80.0\n2 9\n"
        "60.0 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0\n60.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "* GENERATED LOAD-DISPLACEMENT CURVES\n1\n1\n* GENERATED TORQUE-ROTATION CURVES\n1\n1\n"
        "* SECTION CURVE SETS\n0\n";
  return in.str();
}

// The same group under `cases` load cases, each vertical with a lateral load along Y of
// 2 to 20 kips per pile (every third case also along Z): the group analysis of many load
// cases.
std::string manyCaseInput(int side, int threads, int cases) {
  const int piles = side * side;
  std::string input = groupInput(side, threads);
  const std::size_t from = input.find("* LOAD CASES");
  const std::size_t to = input.find("* LOAD COMBINATIONS");
  std::string records = "* LOAD CASES\n" + std::to_string(cases) + " 0 0 0 0\n";
  for (int k = 1; k <= cases; ++k) {
    const double lateral = 2000.0 * k * piles;
    const double across = k % 3 == 0 ? 0.3 * lateral : 0.0;
    const std::string load = std::to_string(100000.0 * piles) + " " + std::to_string(lateral) +
                             " " + std::to_string(across) + " 0 0 0 0 0 0";
    records += caseRecords(threads, ("CASE " + std::to_string(k)).c_str(), load.c_str());
  }
  return input.replace(from, to - from, records);
}

// A run directory with Names.dat naming one file per role; removed at the end.
struct RunDirectory {
  fs::path dir;

  explicit RunDirectory(const std::string& input) {
    dir = fs::temp_directory_path() / ("pilecap_group_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string names = "HEADER\n\n\nX\n";
    for (const FileRole& role : fileRoles()) {
      const std::string name = role.stream == StreamId::InputData
                                   ? "problem.in"
                                   : "run." + std::to_string(role.namesLine);
      names += (dir / name).string() + "\n";
    }
    std::ofstream(dir / "Names.dat") << names;
    std::ofstream(dir / "problem.in") << input;
  }
  ~RunDirectory() { fs::remove_all(dir); }

  // The global iterations of every analysis of the last run, from its runtime file.
  int globalIterations() const {
    std::string name;
    for (const FileRole& role : fileRoles()) {
      if (role.stream == StreamId::Runtime) name = "run." + std::to_string(role.namesLine);
    }
    std::ifstream in(dir / name);
    constexpr std::string_view kLabel = "NUMBER OF GLOBAL ITERATIONS =";
    int total = 0;
    for (std::string line; std::getline(in, line);) {
      const std::size_t at = line.find(kLabel);
      if (at != std::string::npos) total += std::stoi(line.substr(at + kLabel.size()));
    }
    return total;
  }
};

// Pile analyses of one global iteration: the cap stiffness differentiates every pile's
// analysis centrally in six directions around the current displacement (13 analyses), and
// the force evaluation runs it once more. Step halvings and the final pass are left out, so
// the count is a lower bound.
constexpr int kAnalysesPerPileIteration = 14;

void BM_RigidCapGroupRun(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const RunDirectory run(groupInput(side, static_cast<int>(state.range(1))));
  for (auto _ : state) {
    RunContext context;
    context.namesPath = (run.dir / "Names.dat").string();
    if (runAnalysis(context) != 0) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
  const int iterations = run.globalIterations();
  state.counters["piles"] = side * side;
  state.counters["iterations"] = iterations;
  state.counters["pile analyses/s"] =
      benchmark::Counter(static_cast<double>(side * side) * iterations * kAnalysesPerPileIteration,
                         benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RigidCapGroupRun)
    ->ArgNames({"side", "threads"})
    ->Args({5, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({10, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 10 x 10 group under ten load cases, on the thread count given.
void BM_ManyCaseGroupRun(benchmark::State& state) {
  constexpr int kSide = 10;
  constexpr int kCases = 10;
  const RunDirectory run(manyCaseInput(kSide, static_cast<int>(state.range(0)), kCases));
  for (auto _ : state) {
    RunContext context;
    context.namesPath = (run.dir / "Names.dat").string();
    if (runAnalysis(context) != 0) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
  state.counters["iterations"] = run.globalIterations();
}
BENCHMARK(BM_ManyCaseGroupRun)
    ->ArgNames({"threads"})
    ->Args({1})
    ->Args({2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
