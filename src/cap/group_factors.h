// Group reduction factors during the cap iterations: the per-direction p- and y-multipliers
// of every pile row (computed from the layout or given), combined for the direction in which
// the cap moves, their stiffness term, and their table in the reports. Everything runs on
// the run's thread between the parallel loops, which only read the combined multipliers.
#pragma once

#include <array>
#include <functional>

#include "engine/run_context.h"
#include "input/case_load.h"
#include "input/problem_store.h"
#include "pile/group_state.h"
#include "pile/pile_analysis.h"

namespace pilecap {

// What the combination reads besides the store: the cap displacement, the analysis's load at
// the origin, and whether the iteration is past the 20th of a step under a pure torque.
struct ReductionState {
  DofVector<6> displacement{};
  OriginLoad load{};
  bool lateTorque = false;
};

// The unit direction (a, b) in the Y-Z plane that weighs the Y and Z factors.
std::array<double, 2> combiningDirection(const ControlOptions& control, const ReductionState& at);

// REDUPD: the per-direction factors refreshed (computed options) and every row's combined
// multipliers set for `at`. Nothing changes with the option off.
void REDUPD(const ProblemStore& store, GroupState& state, const ReductionState& at);

// Whether iteration `iteration` of a step adds the stiffness term.
bool addsReductionStiffness(int iteration, bool pureTorque);

// REDSTF: the central-difference derivative of the total pile force by the cap displacement,
// the multipliers recombined at every perturbed displacement (`totalForce` runs FVEC). The
// multipliers are left combined for `at` again.
DofMatrix<6> REDSTF(const ProblemStore& store, GroupState& state, const ReductionState& at,
                    const StiffnessSteps& steps,
                    const std::function<DofVector<6>(const DofVector<6>&)>& totalForce);

// The multipliers of a plane analysis, set once at the start of its run: its cap solution
// never refreshes them. It moves along Y alone, so every row's soil springs take its factors
// along Y as the input phase leaves them: those of Table K (options 1 and 3: for the sense
// of the first load case's horizontal force, or of the defined movement) or the row's input
// factors (options 2 and 4); 1 with the option off. The factors along Z are 1.
void planeMultipliers(const ProblemStore& store, GroupState& state);

// The table of the combined factors, before the cap tables of a converged analysis.
void writeReductionFactors(RunContext& context, const ProblemStore& store, const GroupState& state);
// The same table of a plane analysis, whose title names no directions: it combines none.
void writePlaneReductionFactors(RunContext& context, const ProblemStore& store,
                                const GroupState& state);

}  // namespace pilecap
