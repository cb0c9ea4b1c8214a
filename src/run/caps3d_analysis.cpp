/*
 * Turns a case's controls into loading options, runs the space cap solution with them and reports
 * a converged state. The options are built afresh for each solution from the state's controls, so
 * those must be current before a call. The plane analysis uses the same options function.
 */
#include "run/caps3d_analysis.h"

#include "report/cap_solution_report.h"
#include "run/converged_analysis.h"

namespace pilecap {

LoadingOptions capLoadingOptions(const ProblemStore& store, const AnalysisControls& controls,
                                 const CapAnalysis& analysis) {
  LoadingOptions options;
  options.tolerance = controls.capTolerance;
  options.maxIterations = controls.maxCapIterations;
  options.incrementFactor = controls.incrementFactor;
  options.minIncrementFactor = controls.minIncrementFactor;
  // Just the value 1 switches the alternative tolerances on; 0 or 2 leaves them off, though their
  // values are still copied.
  options.alternativeTolerance = controls.alternativeTolerance == 1;
  options.alternativeDisplacementTolerance = controls.alternativeDeflectionTolerance;
  options.alternativeRotationTolerance = controls.alternativeRotationTolerance;
  // One of the two is enough: a point of definition in this analysis or a soil movement in the
  // input.
  options.fixedStep = analysis.point.has_value() || !store.soilMovement.empty();
  return options;
}

CapSolution solveCap3D(RunContext& context, const ProblemStore& store, const AnalysisState& state,
                       const CapAnalysis& analysis, CapResponse& response) {
  const LoadingOptions options = capLoadingOptions(store, state.controls, analysis);
  CapSolutionReport report(context, analysis, store.control.extendInterpolation != 0);
  return solveCap3D(context, analysis, options, response, report);
}

CapSolution CAPS3D(RunContext& context, const ProblemStore& store, AnalysisState& state,
                   const CapAnalysis& analysis, CapResponse& response) {
  const CapSolution solution = solveCap3D(context, store, state, analysis, response);
  // The envelope counter in the state is left as it was when the run has failed or the solution
  // has not converged.
  if (!context.status.ok() || !isConverged(solution.outcome)) return solution;
  reportConvergedState(context, state, solution, response);
  return solution;
}

void writeEquivalentStiffnessReport(RunContext& context, const CapSolution& solution,
                                    CapResponse& response) {
  reportEquivalentStiffness(context, solution, response);
}

}  // namespace pilecap
