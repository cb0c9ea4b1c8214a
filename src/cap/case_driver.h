// The analysis phase: every load case, then every load combination, in input order.
#pragma once

#include "engine/run_context.h"

namespace pilecap {

// `printPyCurves` is the run's request to print the generated p-y curves, taken out of
// the control options before the driver starts.
void CASDRV(RunContext& context, int printPyCurves);

}  // namespace pilecap
