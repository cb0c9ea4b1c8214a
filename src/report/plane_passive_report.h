// The passive resistance of an embedded cap in a plane analysis, as the final pass prints it
// before Table M: the horizontal load, the position of its resultant and the cap width.
#pragma once

#include "cap/plane_passive.h"
#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

// Results and summary files in output units; the output report the load and the position in
// internal units.
void writePlanePassiveResistance(RunContext& context, const ProblemStore& store,
                                 const PlanePassive& passive);

}  // namespace pilecap
