// PILPLT: one pile row's geometry and sections for the curve data file, ahead of its springs.
#pragma once

#include "input/problem_store.h"
#include "soil/curve_data.h"

namespace pilecap {

// Records, internal units: (row, nodes, 0); head X, Y, Z and the angles alpha, beta, theta in
// radians; then per node from the head its number and X, and its section width, bending
// stiffnesses about z and y, axial stiffness EA, torsional stiffness GJ and moment capacity.
// `row` numbered from 1; nothing is written for a row without a usable property.
void PILPLT(CurveDataWriter& writer, const ProblemStore& store, int row);

}  // namespace pilecap
