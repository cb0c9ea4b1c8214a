// Thread count of a per-pile parallel loop of the run, with its bookkeeping.
#pragma once

#include "engine/run_context.h"

namespace pilecap {

// Chooses the loop's thread count from the processors, the current case's setting and the
// run's `pileRows`, and records it. Call from the run's thread, before the loop.
int threadsForLoop(RunContext& context, ParallelLoop loop, int pileRows);

}  // namespace pilecap
