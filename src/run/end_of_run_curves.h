// The driver's closing step: the printed p-y curves (Table N of the echo) and the curve data
// file, after every case and combination.
#pragma once

#include <span>

#include "engine/run_context.h"
#include "run/analysis_state.h"
#include "soil/py_factors.h"

namespace pilecap {

// `state` as the last analysis left it: its print request and its loading. `multipliers`: the
// p- and y-multipliers of every pile row as the analysis left them (from row 1; rows beyond
// the span use 1).
void writeEndOfRunCurves(RunContext& context, const ProblemStore& store, const AnalysisState& state,
                         std::span<const PyFactors> multipliers);

}  // namespace pilecap
