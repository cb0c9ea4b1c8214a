// The analysis phase: every load case, then every load combination, in input order, each
// with its headers, progress and stop checks, loads and timing lines, and the closing curves.
#pragma once

#include <vector>

#include "cap/cap_analysis.h"
#include "engine/run_context.h"
#include "input/problem_store.h"
#include "report/envelopes.h"
#include "run/analysis_state.h"
#include "run/equivalent_stiffness_estimation.h"
#include "run/flexibility_estimation.h"
#include "soil/py_factors.h"

namespace pilecap {

// What the driver asks of the analysis it walks.
class CaseAnalyser {
 public:
  virtual ~CaseAnalyser() = default;
  // Solves one analysis, whose controls and distributed loads are the state's; a run-ending
  // condition (a stop request, a pile below the profile, a soil curve failure) is raised on the
  // context's status.
  virtual void analyse(RunContext& context, AnalysisState& state, const CapAnalysis& analysis) = 0;
  // One run of a foundation-stiffness estimation point: solved as an analysis, its last
  // converged state handed back, no results printed and the envelope counter unchanged.
  virtual EstimationRun estimationRun(RunContext& context, AnalysisState& state,
                                      const CapAnalysis& analysis) {
    analyse(context, state, analysis);
    return {};
  }
  // The equivalent-stiffness report of the last estimation run: the matrix of its last
  // iteration, the piles' stiffnesses of its stiffness pass, the outcome line.
  virtual void writeEquivalentStiffnessReport(RunContext&) {}
  // The group stiffness of an equivalent-stiffness point from the file the last report wrote.
  virtual void groupStiffness(RunContext&, const EquivalentPoint&) {}
  // Clears every envelope: before the first load case and before the first combination.
  virtual void resetEnvelopes(RunContext& context) = 0;
  // Prints one envelope of the set just analysed; `state` as the last analysis left it.
  virtual void printEnvelope(RunContext& context, const AnalysisState& state, EnvelopeKind kind,
                             EnvelopeNumber number) = 0;
  // The p- and y-multipliers the analyses left on every pile row, for the closing curves;
  // none (all 1) when the analyses use none.
  virtual std::vector<PyFactors> multipliers() const { return {}; }
};

// Hands the case's or combination's controls to the analysis state, its processor setting
// to the run control, and starts its thread count afresh.
void makeCaseCurrent(RunContext& context, AnalysisState& state, const AnalysisControls& controls);

// Without an analyser only the closing curves are written, under the loading of the input's
// last case or combination.
void CASDRV(RunContext& context, const ProblemStore& store);

// The whole walk with the given analyser, which the driver hands its analysis state; the
// envelopes that the input requests are printed after the load cases and after the
// combinations, unless the run ended first.
void CASDRV(RunContext& context, const ProblemStore& store, CaseAnalyser& analyser);

}  // namespace pilecap
