// Conversion of the input tables from the units of the input data file to the internal
// units of the run's unit system.
#pragma once

#include "input/problem_store.h"

namespace pilecap {

// Rewrites in place, once, every quantity that the input data file gives in larger units
// than the internal ones: English lengths in feet, soil strengths in psf and unit weights
// in pcf; SI cross-section lengths, areas and second moments in millimetres. Everything
// else is read in internal units and left alone. Not idempotent: a second call converts
// again. Counts are the sizes of the tables as read and need no copying here; the run's
// pile count is the echo's.
void convertInputUnits(ProblemStore& store);

}  // namespace pilecap
