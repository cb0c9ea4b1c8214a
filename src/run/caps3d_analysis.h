// CAPS3D, the whole rigid cap analysis of a space analysis: the cap solution with the
// case's controls and the report's texts, then for a converged state the cap tables, the
// outcome line and the final pass.
#pragma once

#include "cap/cap_analysis.h"
#include "cap/caps3d.h"
#include "engine/run_context.h"
#include "input/problem_store.h"
#include "run/analysis_state.h"

namespace pilecap {

// The loading controls of the case in progress (`controls`), and the fixed difference steps
// that a soil movement or a point of definition calls for.
LoadingOptions capLoadingOptions(const ProblemStore& store, const AnalysisControls& controls,
                                 const CapAnalysis& analysis);

// The loading with the options of the store and the state's controls, and the report's
// texts; nothing of a converged state is printed.
CapSolution solveCap3D(RunContext& context, const ProblemStore& store, const AnalysisState& state,
                       const CapAnalysis& analysis, CapResponse& response);

// The whole analysis: the loading, then for a converged state the cap tables, the outcome
// line and the final pass, and the state's envelope counter advanced.
CapSolution CAPS3D(RunContext& context, const ProblemStore& store, AnalysisState& state,
                   const CapAnalysis& analysis, CapResponse& response);

// In place of the results of a converged state, for an equivalent-stiffness run: the matrix
// of the last iteration and the piles' equivalent stiffnesses, then the outcome line.
void writeEquivalentStiffnessReport(RunContext& context, const CapSolution& solution,
                                    CapResponse& response);

}  // namespace pilecap
