// Reading phase of a run: the report headers, then the input data file into the store.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

void READINPUT(RunContext& context, ProblemStore& store);

}  // namespace pilecap
