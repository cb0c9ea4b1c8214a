// The generated load-settlement and torque-rotation curves of the echo phase: per entry h of
// a generated-curve list, the two passes of the pile row it names (pull-out, then bearing),
// assembled into the 19-point curve h and kept in the store for the echo and the analysis.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

// LSCURV over the rows of store.generatedLoadSettlementRows into
// store.generatedLoadSettlementCurves and store.generatedLoadTransfer. False, with nothing
// stored, when no row uses a generated curve or the list is empty, and when a pass fails:
// its warning is written and its status raised. Each pass writes its notices into the
// results and runtime files and its tables into the load-settlement and t-z files.
bool deriveGeneratedLoadSettlementCurves(RunContext& context, ProblemStore& store);

// TRCURV in the same way into store.generatedTorqueRotationCurves.
bool deriveGeneratedTorqueRotationCurves(RunContext& context, ProblemStore& store);

}  // namespace pilecap
