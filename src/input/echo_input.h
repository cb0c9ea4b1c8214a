// Echo of the input into the echo file, with the derived tables the analysis reads.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

void ECHOINPUT(RunContext& context, ProblemStore& store);

}  // namespace pilecap
