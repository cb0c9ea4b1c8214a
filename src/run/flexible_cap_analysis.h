// The flexible cap in the run. Option 2: every load case and combination writes the plate
// model of its load (CAPMSH) and its listing beside the echo file, as
// <echo base>.case<k>.plate and .plate.lst (.comb<k>. for a combination), and reports "1 PLATE
// MODEL WRITTEN" as its outcome; no rigid cap is solved, no results or envelopes are printed.
// A plate path that names a file of the run is refused (code 42) before anything is written.
#pragma once

#include <string>

#include "cap/cap_analysis.h"
#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

struct PlateFilePaths {
  std::string model;
  std::string listing;
};

// The generated plate files of an analysis, beside the echo file.
PlateFilePaths generatedPlatePaths(const std::string& echoPath, const CapAnalysis& analysis);

// The run's file that `path` resolves to, or "" when it names none of them.
std::string runFileAt(const RunContext& context, const std::string& path);

void analyseFlexibleCap(RunContext& context, const ProblemStore& store);

}  // namespace pilecap
