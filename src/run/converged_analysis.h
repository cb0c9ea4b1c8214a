// What the space and plane rigid cap analyses do alike once their loading has ended.
#pragma once

#include "engine/run_context.h"
#include "report/cap_solution_report.h"
#include "run/analysis_state.h"

namespace pilecap {

// A converged state: the cap tables, the partial-load warning, the outcome line, the final
// pass (run mode 1) and the envelope counter advanced.
template <typename Solution, typename Response>
void reportConvergedState(RunContext& context, AnalysisState& state, const Solution& solution,
                          Response& response) {
  response.reportCap(context, solution.result);
  writePartialWarning(context, solution.outcome, solution.result.loadLevel);
  writeConvergedStatus(context, solution.outcome, solution.result.loadLevel);
  context.runMode = RunMode::FinalPass;
  response.finalPass(context, convergedState(solution));
  ++state.envelopeCounter;
  context.runMode = RunMode::Iterating;
}

// In place of the results, for an equivalent-stiffness run: the matrix of the last
// iteration, the piles' equivalent stiffnesses (run mode 2), then the outcome line.
template <typename Solution, typename Response>
void reportEquivalentStiffness(RunContext& context, const Solution& solution,
                               Response& response) {
  writeEquivalentStiffnessMatrix(context, solution.lastStiffness);
  context.runMode = RunMode::StiffnessPass;
  response.equivalentStiffnessPass(context, convergedState(solution));
  context.runMode = RunMode::Iterating;
  if (!context.status.ok()) return;
  writeConvergedStatus(context, CapOutcome::Completed, solution.result.loadLevel);
}

}  // namespace pilecap
