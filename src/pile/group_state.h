// The per-pile state of a run that the per-pile loops own: for every pile row its node
// geometry, p-y state, stored results, multipliers and the report of the loop in progress.
// Built once per run from the store after the echo; each loop hands a slot to one thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/solver_status.h"
#include "input/problem_store.h"
#include "pile/axial_warnings.h"
#include "pile/lateral_equations.h"
#include "soil/pile_geometry.h"
#include "pile/pile_results.h"
#include "soil/py_factors.h"
#include "soil/py_walk.h"
#include "soil/soil_warning.h"

namespace pilecap {

// Per-direction p- and y-multipliers of a pile row and their combination for the current
// cap movement; 1 at the start of the run, written by the group reduction factors between
// the loops.
struct PileMultipliers {
  double pmY = 1.0;
  double ymY = 1.0;
  double pmZ = 1.0;
  double ymZ = 1.0;
  PyFactors combined;  // what the soil springs use
};

// What the analyses of one pile in one loop found besides their forces, in the order met,
// for the caller to write after the loop in pile order.
struct PileReport {
  // The first code that ends the run.
  CompletionCode status = CompletionCode::Completed;
  SolverStatus solverStatus{};          // combined
  PileWarnings responseWarnings;        // for the axial warnings file
  std::vector<std::string> fatalLines;  // below the profile: results and runtime files
  std::vector<SoilWarning> soilWarnings;
  std::vector<CompletionCode> criterionStatuses;
  std::vector<std::string> warningLines;  // message records: results and runtime files
  // The first value of the pile's analyses that was not finite (with nonFinite in
  // solverStatus); no force of the pile was added.
  std::optional<NonFiniteValue> nonFinite;

  // Appends a later analysis of the same pile.
  void add(PileReport&& later);
};

// Where the pile's last force analysis of the case in progress started and ended. The next
// one continues from its end, so that near the cap's solution a pile analysis starts next
// to its own and the head forces change smoothly with the cap movement; the final pass
// repeats it from its start.
struct PileContinuation {
  NodeArray start{};  // soil moduli
  NodeArray end{};
  int solutions = 0;  // made by that analysis
  bool fromStart = false;  // it started from `start`, not from the initial moduli
  bool held = false;       // there was one
};

struct PileSlot {
  PileGeometry geometry;  // PILGEO; carries the below-the-profile status and its message
  PilePyState py;
  PileResults results;  // final pass and stiffness pass
  PileMultipliers multipliers;
  PileReport report;  // of the loop in progress
  PileContinuation continuation;
};

struct GroupState {
  std::vector<PileSlot> piles;  // pile row g in entry g - 1; the cap row is not included
};

// One slot per pile row of the analysis (the store's pile count), with the geometry of the
// run's analysis type. Call after the echo.
GroupState makeGroupState(const ProblemStore& store);

// A load case or combination became current: the loading changes the equivalent depths, and
// every analysis starts afresh.
void startCase(GroupState& state);

}  // namespace pilecap
