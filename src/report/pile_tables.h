// Table M: the results of every pile of an analysis, pile by pile, into the output report
// and the results file; their extremes through the envelope scratch file; and the tables
// of all piles that the summary and case summary files show.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "pile/pile_results.h"
#include "report/envelope_scratch.h"

namespace pilecap {

using ColumnFlags = std::array<bool, kAlongPileQuantities>;

// The stored record of each pile that the writer prints: the analysis just completed, or
// one of the envelope sets.
enum class ResultSet { Current, Minimum, Maximum };

struct PileTableOptions {
  ResultSet set = ResultSet::Current;
  int printOption = 0;      // 0 cap only, 1 also the pile heads, 2 also along the piles
  int printInterval = 0;    // node step of the along-pile tables
  int alongPileOption = 1;  // the print option from which the along-pile table is printed
  ColumnFlags columns{};    // the selection of the printed tables, reduced
  ColumnFlags frontEnd{};   // the columns of the output report's along-pile data
};

// The reduction of a column selection: the axial columns 1, 5-8 and 18 stay only when the
// analysis (`current`: its controls) varies the axial load along the piles and some pile has
// a generated load-settlement curve; the DEM./CAP. columns only for a combination; a plane
// analysis loses the second-direction columns 3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23.
ColumnFlags reduceColumns(const ColumnFlags& selection, const ProblemStore& store,
                          const AnalysisControls& current, bool combination, bool plane);

// Options of the analysis just completed: the case's or combination's column selection (a
// flag of 1 or more selects) and the print options of its controls `current`. The columns
// of a plane analysis (store.control) are reduced to its 13 whatever the selection asks.
PileTableOptions analysisTableOptions(const ProblemStore& store, const AnalysisControls& current,
                                      const std::array<int, kAlongPileQuantities>& selection,
                                      bool combination);

// Options of an envelope of the load cases (`combinations` false) or of the combinations:
// the envelope's print option, node step and column selection, printing `set`; `current` are
// the controls of the last analysis. The along-pile tables of the combination envelopes need
// print option 2.
PileTableOptions envelopeTableOptions(const ProblemStore& store, const AnalysisControls& current,
                                      bool combinations, ResultSet set);

// Clears the current head and along-pile results of every pile before a final pass, so that
// no value of an earlier analysis is printed; the envelopes are kept.
void clearPileResults(std::span<PileResults> piles);

// One pile's lines for the output report, the results file and the envelope scratch file,
// and its scratch records, which the tables of all piles use as the file gives them back
// (its decimals read back exactly). Built apart from the files, on any thread: ENVEWR
// writes them in pile order.
struct PileBlocks {
  std::string report;
  std::string results;
  std::string scratch;
  PileScratch records;
};

// The blocks of pile `number` (from 1), whose stored results are `results`.
PileBlocks buildPileBlocks(const ProblemStore& store, AnalysisType analysis,
                           const PileResults& results, int number, const PileTableOptions& options);

// ENVEWR for the analysis just completed (kind 0): `piles` holds the stored results of
// every pile, in pile order. The piles' blocks are built on the thread count of the printing
// loop and written in pile order. An envelope scratch file that cannot be written ends the
// run (code 42).
void ENVEWR(RunContext& context, const ProblemStore& store, std::span<const PileResults> piles,
            const PileTableOptions& options);
// The same with a given thread count for the blocks (at most 2 are used).
void ENVEWR(RunContext& context, const ProblemStore& store, std::span<const PileResults> piles,
            const PileTableOptions& options, int threads);

// ENVEWR2D for kind 0: the same steps with a plane pile's values, which the pile layer
// stores in the space slots X, Y and about Z (the others 0): three displacements, three
// reactions and the head stress per coordinate system, and the plane column names. The
// envelope scratch file keeps the space records; the plane tables read those slots and the
// stress (slot 7 of records 2 and 4) and ignore the rest.
void ENVEWR2D(RunContext& context, const ProblemStore& store, std::span<const PileResults> piles,
              const PileTableOptions& options);
void ENVEWR2D(RunContext& context, const ProblemStore& store, std::span<const PileResults> piles,
              const PileTableOptions& options, int threads);

}  // namespace pilecap
