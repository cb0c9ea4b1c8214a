// The estimation points of the flexibility method (S from 1 to 10): per degree of freedom
// its runs at every load level, their scratch records and tables, then FLXSTF, the
// stiffness matrices per level, before the analysis due to the total load.
#pragma once

#include <functional>
#include <vector>

#include "cap/cap_analysis.h"
#include "cap/incremental_loading.h"
#include "engine/run_context.h"
#include "input/problem_store.h"
#include "run/stiffness_estimation.h"

namespace pilecap {

// What an estimation run hands back: its outcome and its last converged state (n
// components each; zero before one).
struct EstimationRun {
  CapOutcome outcome = CapOutcome::RunEnded;
  double level = 0.0;  // converged load level; 0 when no load step converged
  std::vector<double> appliedLoad;
  std::vector<double> displacement;
  bool axialFailures = false;  // failures were noted after the loading
};

// The run of a cap solution (CapSolution or PlaneCapSolution): its outcome and its last
// converged state.
template <typename Solution>
EstimationRun estimationRunOf(const Solution& solution) {
  const auto& result = solution.result;
  EstimationRun run;
  run.outcome = solution.outcome;
  run.axialFailures = solution.solverStatus.hasAxialTorsionalFailures();
  run.level = result.loadLevel;
  run.appliedLoad.assign(result.appliedLoad.begin(), result.appliedLoad.end());
  run.displacement.assign(result.displacement.begin(), result.displacement.end());
  return run;
}

// Solves one estimation run of the analysis given, printing no results.
using EstimationSolver = std::function<EstimationRun(const CapAnalysis&)>;

// The load slot (of six) of degree of freedom d (from 1) of an n-component cap: in a plane
// analysis 3 is the moment about Z.
std::size_t loadSlot(int dofs, int d);

// The flexibility records of a case: per degree of freedom d, per level b, record C.
struct FlexibilityRecords {
  int dofs = 0;
  std::vector<std::vector<std::vector<double>>> columns;  // [d][b], n values each
};

// Points 1 ... n of the flexibility method for the case whose unscaled load at the origin is
// `base.load`; the caller has announced the estimation. FLXSTF follows when the print switch
// is 1. False when the run ends.
bool estimateFlexibility(RunContext& context, const ProblemStore& store, const LoadCase& loadCase,
                         const CapAnalysis& base, const EstimationSolver& solve);

// FLXSTF of the records kept: the stiffness of every level printed.
void FLXSTF(RunContext& context, const ProblemStore& store, const FlexibilityRecords& records,
            std::span<const double> levels, bool diagonalOnly);

}  // namespace pilecap
