/*
 * Runs the plane cap solution with the current case's controls and prints the converged state's
 * results. Both entry points work on the caller's response, which the solution and the later
 * reports share.
 */
#include "run/caps2d_analysis.h"

#include "report/cap_solution_report.h"
#include "run/converged_analysis.h"
#include "run/caps3d_analysis.h"

namespace pilecap {

PlaneCapSolution solveCap2D(RunContext& context, const ProblemStore& store,
                            const AnalysisState& state, const CapAnalysis& analysis,
                            PlaneCapResponse& response) {
  const LoadingOptions options = capLoadingOptions(store, state.controls, analysis);
  PlaneCapSolutionReport report(context, analysis);
  // This is the overload that does the loading; beyond the shared loading options it takes
  // difference steps that depend on the input's units.
  return solveCap2D(context, analysis, options, planeDifferenceSteps(store.units), response,
                    report);
}

PlaneCapSolution CAPS2D(RunContext& context, const ProblemStore& store, AnalysisState& state,
                        const CapAnalysis& analysis, PlaneGroupCapResponse& response) {
  const PlaneCapSolution solution = solveCap2D(context, store, state, analysis, response);
  // A failed run or an unconverged solution goes back unreported, so the caller must look at the
  // outcome itself.
  if (!context.status.ok() || !isConverged(solution.outcome)) return solution;
  reportConvergedState(context, state, solution, response);
  return solution;
}

void writeEquivalentStiffnessReport(RunContext& context, const PlaneCapSolution& solution,
                                    PlaneGroupCapResponse& response) {
  reportEquivalentStiffness(context, solution, response);
}

}  // namespace pilecap
