// CAPS2D, the whole rigid cap analysis of a plane analysis: the plane cap solution with the
// case's controls and the report's texts, then for a converged state the cap tables, the
// outcome line and the final pass.
#pragma once

#include "cap/cap_analysis.h"
#include "cap/caps2d.h"
#include "engine/run_context.h"
#include "input/problem_store.h"
#include "run/analysis_state.h"
#include "run/plane_cap_response.h"

namespace pilecap {

// The loading with the options of the store and the state's controls, and the report's
// texts; nothing of a converged state is printed.
PlaneCapSolution solveCap2D(RunContext& context, const ProblemStore& store,
                            const AnalysisState& state, const CapAnalysis& analysis,
                            PlaneCapResponse& response);

// The whole analysis, with the state's envelope counter advanced after the final pass.
PlaneCapSolution CAPS2D(RunContext& context, const ProblemStore& store, AnalysisState& state,
                        const CapAnalysis& analysis, PlaneGroupCapResponse& response);

// In place of the results of a converged state, for an equivalent-stiffness run: the matrix
// of the last iteration and the rows' equivalent stiffnesses, then the outcome line.
void writeEquivalentStiffnessReport(RunContext& context, const PlaneCapSolution& solution,
                                    PlaneGroupCapResponse& response);

}  // namespace pilecap
