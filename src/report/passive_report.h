// What a space analysis prints of the passive resistance of an embedded cap: the block of the
// final pass (equivalent lateral load only) and the results file's trace of every evaluation
// of the equivalent lateral spring.
#pragma once

#include "cap/passive_resistance.h"
#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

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
