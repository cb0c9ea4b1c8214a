/*
 * Copies the controls of the input's last combination or, failing that, its last case, excluded or
 * not; with neither, the defaults stay.
 */
#include "run/analysis_state.h"

namespace pilecap {

AnalysisState initialAnalysisState(const ProblemStore& store) {
  AnalysisState state;
  if (!store.loadCombinations.empty()) {
    state.controls = store.loadCombinations.back().controls;
  } else if (!store.loadCases.empty()) {
    state.controls = store.loadCases.back().controls;
  }
  state.printPyCurves = store.control.printPyCurves;
  return state;
}

}  // namespace pilecap
