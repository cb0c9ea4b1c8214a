// PYPLOT: the lateral spring of every node of one pile row, for the curve data file. A node's
// spring is the p-y curve of the element below it and of the element above it, each taken at
// the element's mid-depth over half its length.
#pragma once

#include <vector>

#include "input/problem_store.h"
#include "soil/curve_data.h"
#include "soil/py_curve.h"
#include "soil/py_factors.h"
#include "soil/soil_warning.h"

namespace pilecap {

struct PyPlotResult {
  // A lookup or criterion code; the records stop at the node that met it.
  CompletionCode status = CompletionCode::Completed;
  std::vector<SoilWarning> warnings;
};

// `row` numbered from 1, with the multipliers and the loading the analyses left.
PyPlotResult PYPLOT(CurveDataWriter& writer, const ProblemStore& store, int row,
                    const PyFactors& multipliers, const PyLoading& loading);

// The sum of two element curves at the deflections of `below` (of `above` when `below` has
// none); `above` is interpolated linearly, holding its last force beyond its last point.
std::vector<SpringPoint> nodeSpring(const std::vector<SpringPoint>& above,
                                    const std::vector<SpringPoint>& below);

}  // namespace pilecap
