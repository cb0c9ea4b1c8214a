// What the driver holds for the analysis in progress besides the problem store: the controls
// of the case or combination, its distributed loads, the envelope counter and the request to
// print the generated p-y curves. The store stays as the input phase left it, so one analysis
// never sees what another left in it.
#pragma once

#include "input/distributed_load_tables.h"
#include "input/problem_store.h"

namespace pilecap {

struct AnalysisState {
  // Of the case or combination being analysed; before the first one, those of the input's
  // last combination (or last case), whose loading the closing curves use when none runs.
  AnalysisControls controls;
  DistributedLoadTables distributedLoads;  // of the analysis in progress
  int envelopeCounter = 0;                 // tells the envelope writers when to start afresh
  int printPyCurves = 0;                   // control item 11: the closing p-y curves are printed

  friend bool operator==(const AnalysisState&, const AnalysisState&) = default;
};

// The state before the first analysis of a run.
AnalysisState initialAnalysisState(const ProblemStore& store);

}  // namespace pilecap
