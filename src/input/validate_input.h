// Checks of the references between the sections of the input data file, made once the
// whole file is read: a number that points into another table must name a row of it.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

// Ends the run with code 44 and a message naming the section, the row and the field of
// the first reference that names no row.
void validateInput(RunContext& context, ProblemStore& store);

}  // namespace pilecap
