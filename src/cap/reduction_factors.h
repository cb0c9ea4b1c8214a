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

// REDFY (axis Y) and REDFZ (axis Z): for every pile row (entry g - 1) the average over its
// piles of the product of each pile's pair factors with every other pile of the arrangement.
// In space a row is one pile at its head (Y, Z). In a plane a row of m piles stands across
// the plane, along Z, its piles `spacing` apart and centred on Z = 0 at the row's Y, so that
// in-row neighbours stand side by side to the movement along Y; a row of one pile is as in
// space at Z = 0. The diameter of a pair is the average of the two rows' head widths when
// control item 13 asks for it, else the head width of the first row. The y-multipliers are 1.
std::vector<double> interactionFactors(const ProblemStore& store, MovementAxis axis, int sense);

// The factors Table K of the echo shows when control item 8 has them computed from the
// layout: for the senses of the first load case's forces (option 1) or of the defined
// movement (option 3). A plane analysis has the factors along Y only.
GroupReductionFactors tableKFactors(const ProblemStore& store);

}  // namespace pilecap
