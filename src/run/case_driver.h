// The analysis phase: every load case, then every load combination, in input order, each
// with its headers, progress and stop checks, loads and timing lines, and the closing curves.
#pragma once

#include <vector>

#include "cap/cap_analysis.h"
#include "engine/run_context.h"
#include "report/envelopes.h"
#include "soil/py_factors.h"

namespace pilecap {

// What the driver asks of the analysis it walks.
class CaseAnalyser {
 public:
  virtual ~CaseAnalyser() = default;
  // Solves one analysis (its controls are the store's current ones); a run-ending condition (a stop request, a pile below the profile, a
  // soil curve failure) is raised on the context's status.
  virtual void analyse(RunContext& context, const CapAnalysis& analysis) = 0;
  // Clears every envelope: before the first load case and before the first combination.
  virtual void resetEnvelopes(RunContext& context) = 0;
  // Prints one envelope of the set just analysed.
  virtual void printEnvelope(RunContext& context, EnvelopeKind kind, EnvelopeNumber number) = 0;
  // The p- and y-multipliers the analyses left on every pile row, for the closing curves;
  // none (all 1) when the analyses use none.
  virtual std::vector<PyFactors> multipliers() const { return {}; }
};

// `printPyCurves` is the run's request to print the generated p-y curves, taken out of
// the control options before the driver starts. Until the cap solution is part of the run
// only the closing curves are written.
void CASDRV(RunContext& context, int printPyCurves);

// The whole walk with the given analyser; the envelopes that the input requests are printed
// after the load cases and after the combinations, unless the run ended first.
void CASDRV(RunContext& context, int printPyCurves, CaseAnalyser& analyser);

}  // namespace pilecap
