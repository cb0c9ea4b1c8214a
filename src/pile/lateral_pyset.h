// PYSETE: soil springs of a pile that takes an assigned p-y curve set, interpolated between
// the set's curves by the node's position along the pile. Like PYCURV it writes only the
// pile's own state and the caller's arrays.
#pragma once

#include <span>

#include "engine/solver_status.h"
#include "input/store_control.h"
#include "input/store_curves.h"
#include "input/store_derived.h"
#include "soil/pile_geometry.h"
#include "soil/py_factors.h"
#include "soil/py_walk.h"

namespace pilecap {

struct PySetInputs {
  std::span<const PyCurve> curves;  // the pile's set
  const PileGeometry& geometry;
  const PileRow& row;
  PyFactors multipliers;                             // Pm and Ym; pf, yf unused
  const ReductionFactorSet* depthFactors = nullptr;  // when reduction factors by depth apply
  std::span<const double> y;                         // evaluation deflection, nodes 0 ... n
  std::span<const double> movementY;                 // both empty without soil movement
  std::span<const double> movementZ;
  CapOption capOption = CapOption::NotConsidered;
};

// Es, the signed reaction and Es x |s| at nodes 0 ... n. A node at a negative position, or
// above the set's first curve, has no soil. Returns pyCurveSetTooShort for a set that ends
// above a node: that node and those below keep their values.
SolverStatus PYSETE(const PySetInputs& inputs, PilePyState& state, const PyWalkOutputs& outputs);

}  // namespace pilecap
