// Conversion of the input quantities to the internal units of the run's unit system.
#pragma once

#include "input/problem_store.h"

namespace pilecap {

void CONVINPUT(ProblemStore& store);

}  // namespace pilecap
