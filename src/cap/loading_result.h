// What the space and plane rigid cap solutions share around the loading core: the limited
// coupling of a point-of-definition system, and the solution taken from the loading's
// summary.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "cap/incremental_loading.h"
#include "engine/dof_vector.h"

namespace pilecap {

// Every coupling term limited in magnitude to half of either diagonal term, sign kept.
template <std::size_t N>
void limitCoupling(DofMatrix<N>& stiffness) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      const double bound = std::min({std::fabs(stiffness[i][j]), std::fabs(stiffness[i][i]) / 2.0,
                                     std::fabs(stiffness[j][j]) / 2.0});
      const double limited = std::copysign(bound, stiffness[i][j]);
      stiffness[i][j] = limited;
      stiffness[j][i] = limited;
    }
  }
}

// The outcome, the converged state and the status of a loading; failures noted after the
// loading add axialTorsionalFailures. The caller sets the stiffness in its own signs.
template <typename Solution, typename Summary>
Solution solutionOf(const Summary& summary) {
  Solution solution;
  solution.outcome = summary.outcome;
  solution.result.appliedLoad = summary.appliedLoad;
  solution.result.displacement = summary.converged;
  solution.result.loadLevel = summary.convergedLevel;
  solution.result.stepIterations = summary.stepIterations;
  solution.result.totalIterations = summary.totalIterations;
  solution.solverStatus = summary.solverStatus;
  if (summary.lastEvaluation.failures.any()) {
    solution.solverStatus |= SolverStatus::axialTorsionalFailures;
  }
  return solution;
}

}  // namespace pilecap
