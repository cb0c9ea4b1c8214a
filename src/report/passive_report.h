// What a space analysis prints of the passive resistance of an embedded cap: the block of the
// final pass (equivalent lateral load only) and the results file's trace of every evaluation
// of the equivalent lateral spring.
#pragma once

#include <span>
#include <string_view>

#include "cap/passive_resistance.h"
#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

enum class PassiveQuantity { Force, Length };

// A value of the passive-resistance block: its heading, before the unit, and its kind, which
// chooses the unit and the conversion to report units.
struct PassiveCell {
  std::string_view label;  // "POSITION,"
  PassiveQuantity quantity = PassiveQuantity::Force;
  double value = 0.0;  // internal units
};

struct PassiveBlockLayout {
  int indent = 5;  // blanks before the headings and the values
  int width = 19;  // of each heading and value field
};

// The block of either analysis in the results or summary file: two empty lines, the title,
// the headings right-aligned over the values, the values with 5 digits.
void writePassiveBlock(ReportStream& out, const ProblemStore& store, PassiveBlockLayout layout,
                       std::span<const PassiveCell> cells);

// The title and the values in internal units, 18 columns and 8 digits each, five blanks
// after each: the output report's line.
void writePassiveReportLine(ReportStream& out, std::span<const double> values);

// "* PASSIVE RESISTANCE IN PILE CAP *": into the results and summary files in report units
// when the print option of the analysis (`current`) is not negative, and into the output
// report in internal units whatever it is.
void printPassiveResistance(RunContext& context, const ProblemStore& store,
                            const AnalysisControls& current, const PassiveLoadReport& report);

// "REACTIONS CAP" and a record group per node of the member (slot, modulus and segment; face
// displacements; reactions; the running force and moment sums), then the totals. Internal
// units, one blank before each field. No layout reads it back. An evaluation that ended with
// a status traces nothing.
void writeSpringTrace(ReportStream& results, const PassiveSpring& spring);

}  // namespace pilecap
