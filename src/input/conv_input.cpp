/*
 * Hands the run's store, and nothing else of the context, to convertInputUnits.
 */
#include "input/conv_input.h"

#include "input/unit_conversion.h"

namespace pilecap {

void CONVINPUT(RunContext& context) { convertInputUnits(context.store); }

}  // namespace pilecap
