// Interaction factors of closely spaced piles: the p-multiplier that the neighbours of each
// pile row leave it for a movement along Y or Z, from the layout of the arrangement.
#pragma once

#include <vector>

#include "input/curve_sections.h"
#include "input/problem_store.h"

namespace pilecap {

enum class MovementAxis { Y, Z };

// The pair factor of pile k with one neighbour: `offset` the signed distance from the
// neighbour to pile k along the movement, `across` the distance across it, both in
// diameters; `sense` +1 or -1 the sense of the movement.
double pairFactor(double offset, double across, int sense);

// REDFY (axis Y) and REDFZ (axis Z) of a space analysis: for every pile row (entry g - 1) the
// product of its pair factors with every other row, each pile row one pile at its head
// (Y, Z). The diameter of a pair is the average of the two rows' head widths when control
// item 13 asks for it, else the head width of the first row. The y-multipliers are 1.
std::vector<double> interactionFactors(const ProblemStore& store, MovementAxis axis, int sense);

// The factors Table K of the echo shows when control item 8 has them computed from the
// layout: for the senses of the first load case's forces (option 1) or of the defined
// movement (option 3). A plane analysis's rows of several piles are not laid out here, so
// it has none.
GroupReductionFactors tableKFactors(const ProblemStore& store);

}  // namespace pilecap
