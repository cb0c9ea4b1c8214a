// ENVEWR alone after the final pass of a 100-pile group, piles of 100 increments, every
// column and every node printed: the output report's and results file's blocks, the envelope
// scratch file and the tables of all piles, on the thread count given.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/open_files.h"
#include "engine/run_context.h"
#include "engine/run_files.h"
#include "report/pile_tables.h"

namespace {

using namespace pilecap;
namespace fs = std::filesystem;

constexpr int kPiles = 100;
constexpr int kIncrements = 100;

// A run directory with Names.dat naming one file per role; removed at the end.
struct WriterDirectory {
  fs::path dir = fs::temp_directory_path() / ("pilecap_writer_bench_" + std::to_string(::getpid()));
  WriterDirectory() {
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
    std::ofstream(dir / "problem.in") << "TITLE\n";
  }
  ~WriterDirectory() { fs::remove_all(dir); }
};

// Piles of 60 ft in pounds and inches, each node of each column a value of its own.
ProblemStore groupStore() {
  ProblemStore store;
  store.control.analysisType = 3;
  store.units = UnitSystem{1, 0};
  store.labels = UNITLABELS(1, 0);
  store.columnLabels = COLLABELS(AnalysisType::Space, store.labels);
  store.pileProperties = {PileProperty{kIncrements, 720.0, 1, {}}};
  store.pileRows.assign(kPiles, PileRow{});
  for (PileRow& row : store.pileRows) row.property = 1;
  store.pileCount = kPiles;
  return store;
}

std::unique_ptr<std::vector<PileResults>> groupResults() {
  auto piles = std::make_unique<std::vector<PileResults>>(static_cast<std::size_t>(kPiles));
  for (int p = 0; p < kPiles; ++p) {
    PileResults& pile = (*piles)[static_cast<std::size_t>(p)];
    HeadValues& head = pile.head.current;
    for (std::size_t k = 0; k < 6; ++k) {
      head.globalDisplacement[k] = 0.01 * std::sin(p + 0.3 * static_cast<double>(k));
      head.globalForce[k] = 1.0e5 * std::cos(p + 0.7 * static_cast<double>(k));
    }
    head.localDisplacement = head.globalDisplacement;
    head.localForce = head.globalForce;
    head.stress = 2.0e4 + p;
    for (int c = 0; c < kAlongPileQuantities; ++c) {
      for (int i = 0; i <= kIncrements; ++i) {
        pile.along.current.quantity[static_cast<std::size_t>(c)][kHeadSlot + i] =
            std::sin(0.05 * i + c + p) * std::pow(10.0, c % 9 - 4);
      }
    }
    pile.along.increments = kIncrements;
  }
  return piles;
}

void BM_PileTablesWriter(benchmark::State& state) {
  const WriterDirectory run;
  const ProblemStore store = groupStore();
  const auto piles = groupResults();
  AnalysisControls current;
  current.printOption = 2;
  current.printInterval = 1;
  std::array<int, kAlongPileQuantities> all{};
  all.fill(1);
  const PileTableOptions options = analysisTableOptions(store, current, all, false);
  RunContext context;
  context.namesPath = (run.dir / "Names.dat").string();
  OPENFILES(context);
  if (!context.status.ok()) {
    state.SkipWithError("the run's files did not open");
    return;
  }
  for (auto _ : state) {
    ENVEWR(context, store, *piles, options, static_cast<int>(state.range(0)));
  }
  state.counters["piles/s"] =
      benchmark::Counter(kPiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PileTablesWriter)
    ->ArgNames({"threads"})
    ->Args({1})
    ->Args({2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
