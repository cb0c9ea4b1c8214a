#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "format/line_builder.h"
#include "format/line_helpers.h"

namespace {

// Magnitudes from 1e-8 to 1e8 with both signs and a few zeros: with four digits they fall
// on both the fixed and the exponent paths of the real and general formats.
std::vector<double> spreadOfValues() {
  std::vector<double> values;
  for (double m = 1.2345678e-8; m < 1e8; m *= 1.37) {
    values.push_back(m);
    values.push_back(-m);
  }
  values.push_back(0.0);
  values.push_back(-0.0);
  return values;
}

// A line of fields built the way every writer builds one: PUT helpers on a LineBuilder.
template <void (*Put)(pilecap::LineBuilder&, int, int, double)>
void putFields(benchmark::State& state) {
  const std::vector<double> values = spreadOfValues();
  pilecap::LineBuilder line;
  line.line().reserve(values.size() * 12);
  for (auto _ : state) {
    line.line().clear();
    for (const double value : values) Put(line, 12, 4, value);
    benchmark::DoNotOptimize(line.text().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}

void BM_LineFormatPutReal(benchmark::State& state) { putFields<pilecap::PUTREAL>(state); }
void BM_LineFormatPutGeneral(benchmark::State& state) { putFields<pilecap::PUTGENERAL>(state); }

BENCHMARK(BM_LineFormatPutReal);
BENCHMARK(BM_LineFormatPutGeneral);

}  // namespace
