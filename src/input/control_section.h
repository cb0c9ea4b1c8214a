// The first two sections of the input data file: title block and control record, then
// the pile cap with its passive-resistance and flexible-cap options; and their echo.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "input/record_reader.h"

namespace pilecap {

// Reads, after the title line: the second line, the heading and the control record (with
// its defined movements when item 8 is 3 or 4), sets the run's unit system and labels,
// then the cap heading, the cap record and its skipped block, the passive-resistance
// record (item 3 = 2) and the flexible-cap record (item 4 > 0). A control item outside its
// values ends the run with code 44; any failure leaves the reader failed, and the caller
// tests `reader.ok()`.
void readControlSections(RecordReader& reader, RunContext& context, ProblemStore& store);

// Echo of the two sections (input banner, analysis type, notes, unit system, Table B).
// Runs after the unit conversion.
void echoControlSections(RunContext& context, const ProblemStore& store);
// The values derived from them, after their echo: the cap width of the passive resistance
// and the defined movements of the group reductions.
void deriveControlValues(ProblemStore& store);

}  // namespace pilecap
