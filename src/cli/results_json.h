// The results of a run as one JSON document, schema 2 (docs/results.md): the run, each
// analysis with its outcome and, when it has them, its cap and pile results, the curves of
// the curve data file, the generated curves of the plot file and the load-transfer curves of
// the load-settlement file. Every value is the value of the decimal the engine printed, in
// internal units; a value that was no number is null.
#pragma once

#include <nlohmann/json.hpp>

#include "run_results.h"

namespace pilecap::cli {

inline constexpr int kResultsSchema = 2;

nlohmann::ordered_json resultsJson(const RunResults& results, std::string_view version);

// "load case", "load combination", "load case envelope", "load combination envelope" and the
// number, from a label such as "LOAD COMB. ENV 2"; nothing for another label.
struct AnalysisName {
  std::string kind;
  int number = 0;
};
std::optional<AnalysisName> analysisName(const std::string& label);

}  // namespace pilecap::cli
