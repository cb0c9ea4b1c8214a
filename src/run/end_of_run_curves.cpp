/*
 * Prints the requested p-y curves into the echo first and then writes the curve data, each
 * switched on by a flag equal to 1: the print request in the analysis state, the data output in
 * the input's controls. Both take the same loading, read from the state's controls, and the same
 * multipliers. The context's status links the steps: once it is no longer ok, nothing further is
 * written.
 */
#include "run/end_of_run_curves.h"

#include "format/line_helpers.h"
#include "pile/pile_plot.h"
#include "soil/curve_data.h"
#include "soil/load_settlement.h"
#include "soil/py_pile_inputs.h"
#include "soil/py_plot.h"
#include "soil/py_print_curves.h"
#include "soil/py_status_blocks.h"
#include "soil/soil_profile.h"
#include "soil/torque_rotation.h"

namespace pilecap {

namespace {

constexpr int kTableGap = 5;

void printRequestedPyCurves(RunContext& context, const ProblemStore& store,
                            const PyLoading& loading, std::span<const PyFactors> multipliers) {
  ReportStream& echo = context.files[StreamId::Echo];
  for (int i = 0; i < kTableGap; ++i) echo.writeEmptyLine();
  PUTLINE(echo, 0, "     * TABLE N *   PRINTED P-Y CURVES");
  PYPRNT(context, store, loading, multipliers);
}

// A lookup or tip status of the axial or torsional curves ends the file and the run.
bool plotted(RunContext& context, const CurveOutcome& outcome) {
  writeCurveWarnings(context.files, outcome);
  context.status.raise(outcome.status);
  return !endsRun(outcome.status);
}

// One writer takes every block, so the order of calls is the order in the file: the header, then
// for each row the pile, its p-y curves, its axial curves and, in a space analysis only, its
// torsional curves. The first run-ending status leaves out the rest.
void writeCurveData(RunContext& context, const ProblemStore& store, const PyLoading& loading,
                    std::span<const PyFactors> multipliers) {
  CurveDataWriter writer = curveDataWriter(context.files[StreamId::CurveData], store);
  writeCurveDataHeader(writer, store);
  const bool space = store.control.analysis() == AnalysisType::Space;
  for (int row = 1; row <= store.pileCount; ++row) {
    PILPLT(writer, store, row);
    const PyPlotResult plot = PYPLOT(writer, store, row, rowMultipliers(multipliers, row), loading);
    // Warnings go out before the status is tested, so a row that ends the run still reports them.
    for (const SoilWarning& warning : plot.warnings) writeSoilWarning(context.files, warning);
    if (endsRun(plot.status)) {
      writePyStatusBlock(context.files, plot.status);
      context.status.raise(plot.status);
      return;
    }
    const AxialPile pile = axialPile(store, row);
    if (!plotted(context, LSPLOT(writer, pile, row))) return;
    if (space && !plotted(context, TRPLOT(writer, pile, row))) return;
  }
}

}  // namespace

void writeEndOfRunCurves(RunContext& context, const ProblemStore& store, const AnalysisState& state,
                         std::span<const PyFactors> multipliers) {
  const PyLoading loading = currentPyLoading(state.controls);
  if (state.printPyCurves == 1) printRequestedPyCurves(context, store, loading, multipliers);
  if (!context.status.ok()) return;
  if (store.control.curveOutput == 1) writeCurveData(context, store, loading, multipliers);
}

}  // namespace pilecap
