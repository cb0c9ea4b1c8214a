// Echo of the input into the echo file, with the derived tables the analysis reads.
#pragma once

#include "engine/run_context.h"

namespace pilecap {

void ECHOINPUT(RunContext& context);

}  // namespace pilecap
