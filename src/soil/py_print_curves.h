// PYPRNT: the p-y curves the input asks to print, into the echo file and the plot file, after
// the analysis of every case and combination.
#pragma once

#include <span>

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "soil/py_factors.h"
#include "soil/py_print.h"
#include "soil/py_walk.h"

namespace pilecap {

// Writes a printed curve: the criterion's value lines, its equivalent depth, the column
// heading and the rows, with the small-deflection warning where it applies; `x` is the
// request's depth, which the plot file carries ahead of the rows.
void writePrintedPyCurve(ReportStream& echo, ReportStream& plot, const PyReportUnits& units,
                         const PyPrintedCurve& curve, double x);

// `multipliers` holds the p- and y-multipliers of every pile row as the analysis left them
// (from row 1); rows beyond it use 1; `loading` is that of the last analysis. A lookup or
// criterion failure at a requested depth writes its block and raises its status.
void PYPRNT(RunContext& context, const ProblemStore& store, const PyLoading& loading,
            std::span<const PyFactors> multipliers);

}  // namespace pilecap
