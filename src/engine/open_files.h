// First phase of a run: read Names.dat, check every path, open the run's files and make
// the first stop check.
#pragma once

#include "engine/run_context.h"

namespace pilecap {

void OPENFILES(RunContext& context);

// Opens a write stream of the run by its role (the by-name files of the later phases);
// a failure ends the run with code 42 and a message naming the path.
bool openRunStream(RunContext& context, StreamId id);

}  // namespace pilecap
