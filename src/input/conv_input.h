// Conversion of the input quantities to the internal units of the run's unit system.
#pragma once

#include "engine/run_context.h"

namespace pilecap {

void CONVINPUT(RunContext& context);

}  // namespace pilecap
