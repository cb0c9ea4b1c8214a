/*
 * Hands the whole store to the input unit conversion unchanged.
 */
#include "input/conv_input.h"

#include "input/unit_conversion.h"

namespace pilecap {

void CONVINPUT(ProblemStore& store) { convertInputUnits(store); }

}  // namespace pilecap
