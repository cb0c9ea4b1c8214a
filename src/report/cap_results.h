// Table L: the pile-cap results of one converged analysis, space or plane, written at the end
// of the rigid cap solution, and the Table M title that precedes the per-pile results.
#pragma once

#include <array>

#include "engine/run_context.h"
#include "input/load_formation.h"
#include "input/problem_store.h"

namespace pilecap {

// What the cap solution hands over once its loading has ended, in internal units.
struct CapResults {
  DofVector<6> originLoad{};    // the equivalent load at the origin of the reported state
  DofVector<6> displacement{};  // cap displacement at the origin of that state
  int iterations = 0;           // global iterations of the analysis
  double loadFactor = 1.0;      // load factor of the reported state
  // A load case's point of specified displacements or loads; none for other analyses.
  const SpecifiedPoint* point = nullptr;
};

// What the plane cap solution hands over, in internal units.
struct PlaneCapResults {
  DofVector<3> originLoad{};    // (X, Y, moment Z) at the origin
  DofVector<3> displacement{};  // (X, Y, rotation Z)
  int iterations = 0;
  double loadFactor = 1.0;
  const SpecifiedPoint* point = nullptr;  // a load case's point of definition
};

// Rigid transfer of the cap displacement to `location`: translations U + theta x r,
// rotations unchanged.
DofVector<6> pointDisplacement(const DofVector<6>& displacement, const Point3& location);

// The load at the point of definition: the prescribed load (times the load factor) where the
// point prescribes one, else the origin load moved to the point (moments less r x F).
DofVector<6> pointLoad(const DofVector<6>& originLoad, const SpecifiedPoint& point,
                       double loadFactor);

// Table L into the results, summary, case summary and output report files, and the
// iteration count into the runtime file. With a point of definition away from the origin
// the output report adds, after the origin lines, the point, the load and the displacement
// there: the values of the results file's point blocks. The partial-load warning and the
// outcome line of the status file are the cap solution's, after this; so is the passive
// resistance block.
void printCapResults(RunContext& context, const ProblemStore& store, const CapResults& results);
// The same for a plane analysis: one heading line of three values per block (ten blanks,
// 18 columns), the point's X and Y only, "NUMBER OF ITERATIONS =" in three columns in the
// results file (the runtime file's line as in space), three values in the case summary and
// the output report.
void printPlaneCapResults(RunContext& context, const ProblemStore& store,
                          const PlaneCapResults& results);

// The Table M title, when the print option of the analysis in progress (`current`: its
// controls) is at least 1.
void printPileTableTitle(RunContext& context, const AnalysisControls& current);
// The same for a plane analysis: the results and summary files only.
void printPlanePileTableTitle(RunContext& context, const AnalysisControls& current);
// The Table M title whatever the print option, as envelopes print it.
void writePileTableTitles(RunContext& context);

// Table L of an envelope into the results file and then the summary file: the title and the
// blocks at the origin, without a point of definition or an iteration count. In these three
// a plane analysis's values are in the space slots X, Y and about Z (spaceComponents).
void printEnvelopeCapTables(RunContext& context, const ProblemStore& store,
                            const DofVector<6>& load, const DofVector<6>& displacement,
                            AnalysisType analysis = AnalysisType::Space);

// The blocks of the load and displacement at the origin as the results and summary files
// show them; envelopes print their cap values through this too.
void writeOriginBlocks(ReportStream& out, const ProblemStore& store, const DofVector<6>& load,
                       const DofVector<6>& displacement,
                       AnalysisType analysis = AnalysisType::Space);

// The cap block of the output report (internal units).
void writeOutputReportCap(ReportStream& out, const DofVector<6>& load,
                          const DofVector<6>& displacement,
                          AnalysisType analysis = AnalysisType::Space);

}  // namespace pilecap
