// Rigid pile cap of a space analysis: Newton iteration on the six components of the cap
// displacement inside the incremental loading, with the point-of-definition system. It
// computes only: every text goes to the observer, the controls come in as options.
#pragma once

#include <span>

#include "cap/cap_analysis.h"
#include "cap/cap_observer.h"
#include "cap/cap_response.h"
#include "cap/incremental_loading.h"
#include "cap/loading_result.h"

namespace pilecap {

struct CapSolution {
  CapOutcome outcome = CapOutcome::RunEnded;
  CapResultState result;      // the last converged state (zero load and displacement before one)
  DofMatrix<6> lastStiffness{};  // K as solved with in the last iteration
  // Of the last force evaluation, or singular for a singular matrix; with
  // axialTorsionalFailures when failures were noted after the loading.
  SolverStatus solverStatus{};
};

// Gauss-Jordan inversion with full pivoting (Press et al., Numerical Recipes, gaussj), in
// place, of the order x order matrix stored row-major with `leadingDimension` entries per
// row. Returns 1 when the matrix is singular (a zero pivot, or a pivot column met twice),
// leaving the matrix partly reduced; else 0.
int GJINV(std::span<double> matrix, int order, int leadingDimension);

// The loading and its iterations, then the notes and the outcome through the observer;
// nothing of a converged state is reported. Run mode 0 throughout.
CapSolution solveCap3D(RunContext& context, const CapAnalysis& analysis,
                       const LoadingOptions& options, CapResponse& response,
                       CapObserver& observer);

// The converged state of a solution, where the final and equivalent-stiffness passes run.
CapState convergedState(const CapSolution& solution);

}  // namespace pilecap
