// Thread count of a per-pile parallel loop of the run, with its bookkeeping.
#pragma once

#include <optional>
#include <string_view>

#include "engine/run_context.h"

namespace pilecap {

// The environment variable through which the front end limits the threads of a run; when
// valid it replaces every case's processor setting.
inline constexpr std::string_view kThreadsVariable = "PILECAP_THREADS";

// The thread limit written in `text`: an integer from 1 to `processors`, nothing otherwise.
std::optional<int> parseThreadLimit(std::string_view text, int processors);

// Reads the thread limit of the run from the environment, once, after the runtime file is
// open; a value that is not a valid limit is ignored with a warning in the runtime file.
void readThreadLimit(RunContext& context);

// Chooses the loop's thread count from the processors, the run's thread limit or else the
// current case's setting, and the run's `pileRows`, and records it. Call from the run's
// thread, before the loop.
int threadsForLoop(RunContext& context, ParallelLoop loop, int pileRows);

}  // namespace pilecap
