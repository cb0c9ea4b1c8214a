// The estimation points of the equivalent-stiffness method (S of 11 or more): per load level
// a full analysis, under the scaled total load (mode 0) or iterated on the load factor until
// the cap reaches a fraction of the target deflection (mode 1, TGTFAC); its state's pile
// equivalent stiffnesses are written to the equivalent stiffness file, read back (EQSREAD)
// and summed into the group stiffness at the origin (CAPTSTF).
//
// Choices of this implementation: a mode-1 request whose iteration limit is below 2 runs
// each point once, as mode 0 does; the limit is bounded so that the history of 20 pairs
// holds every run, with a warning; a case given without the twelve options runs in mode 0
// without the axial term, with a warning.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "cap/cap_analysis.h"
#include "engine/run_context.h"
#include "input/problem_store.h"
#include "run/flexibility_estimation.h"
#include "run/stiffness_estimation.h"

namespace pilecap {

// The options of a request as the runs use them.
struct EquivalentOptions {
  bool targetMode = false;  // P1 = 1
  int targetDof = 0;        // d_t of the cap (a plane analysis: 3 for the rotation); 0 none
  double target = 0.0;      // target displacement of d_t at the full target
  double tolerance = 1.0;   // percent
  int iterationLimit = 1;
  bool considerAxial = false;
  bool scaleOneComponent = false;
};

// The options of `request` for an n-component cap; `warnings` receives each value bounded.
EquivalentOptions equivalentOptions(const StiffnessRequest& request, int dofs,
                                    std::vector<std::string>& warnings);

// The most runs a point may make: the history holds 20 pairs, the seed pair among them
// after point 1.
int boundedIterationLimit(int limit, int point);

// One point as the driver hands it to the group stiffness.
struct EquivalentPoint {
  int point = 0;
  double level = 0.0;
  bool targetMode = false;
  int targetDof = 0;
  double target = 0.0;
  double computed = 0.0;
  std::vector<double> load;          // applied load of the last run
  std::vector<double> displacement;  // its cap displacement
  bool considerAxial = false;
};

// What the method asks of the analysis, besides EstimationSolver's runs.
struct EquivalentStiffnessSteps {
  EstimationSolver solve;  // a run; its solution is kept for the report
  // The equivalent-stiffness report of the last run (matrix, piles' stiffnesses, outcome).
  std::function<void()> writeReport;
  // EQSREAD, the node trace and CAPTSTF with its report for a point.
  std::function<void(const EquivalentPoint&)> groupStiffness;
};

// EQSREAD, the node trace line of the point and CAPTSTF with its report (N = 6 in space, 3
// in a plane); a file that does not read back ends the run (code 42).
template <std::size_t N>
void groupStiffnessPoint(RunContext& context, const ProblemStore& store,
                         const EquivalentPoint& point);

// Points 1 ... M for the case whose unscaled total load (with its distributed loads, which
// stay in the state) is `base.load`. False when the run ends.
bool estimateEquivalentStiffness(RunContext& context, const ProblemStore& store,
                                 const LoadCase& loadCase, const CapAnalysis& base,
                                 const EquivalentStiffnessSteps& steps);

}  // namespace pilecap
