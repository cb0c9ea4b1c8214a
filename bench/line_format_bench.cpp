#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "format/line_format.h"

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

template <void (*Append)(std::string&, int, int, double)>
void appendFields(benchmark::State& state) {
  const std::vector<double> values = spreadOfValues();
  std::string line;
  line.reserve(values.size() * 12);
  for (auto _ : state) {
    line.clear();
    for (const double value : values) Append(line, 12, 4, value);
    benchmark::DoNotOptimize(line.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}

void BM_LineFormatAppendReal(benchmark::State& state) { appendFields<pilecap::appendReal>(state); }
void BM_LineFormatAppendGeneral(benchmark::State& state) {
  appendFields<pilecap::appendGeneral>(state);
}

BENCHMARK(BM_LineFormatAppendReal);
BENCHMARK(BM_LineFormatAppendGeneral);

}  // namespace
