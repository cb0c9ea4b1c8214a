// The loading sections of the input data file (load cases, load combinations,
// distributed-load sets) and the two trailing print and output requests; their echo
// (Table C).
#pragma once

#include <string_view>
#include <vector>

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "input/record_reader.h"

namespace pilecap {

// Each reader reads its section, heading included. A count over its table's capacity ends
// the run with code 43, a negative count or an invalid value with code 44 (message naming
// the case or combination and the field); any failure leaves the reader failed, and the
// caller tests `reader.ok()`. References to other tables are kept as read.
void readLoadCases(RecordReader& reader, RunContext& context, ProblemStore& store);
void readLoadCombinations(RecordReader& reader, RunContext& context, ProblemStore& store);
void readDistributedLoadSets(RecordReader& reader, RunContext& context, ProblemStore& store);
// Present when control item 11 is 1.
void readPyCurvePrintRequests(RecordReader& reader, RunContext& context, ProblemStore& store);
// Present when control item 20 is 1.
void readCurveOutputRequest(RecordReader& reader, RunContext& context, ProblemStore& store);

// Gives a stiffness request without levels its ten default load levels. Runs after the unit
// conversion, before the echo of Table C.
void deriveLoadSections(ProblemStore& store);
// Table C: load cases (with their equivalent load at the origin), case envelopes, load
// combinations, combination envelopes and distributed-load sets, each case's and
// combination's controls from its own row.
void echoLoadSections(RunContext& context, const ProblemStore& store);
// The p-y curves to print, when control item 11 is 1.
void echoPyCurvePrintRequests(RunContext& context, const ProblemStore& store);

// The name of a load type code, "Special, Sp" for a code without a name of its own.
std::string_view loadTypeName(int code);

// The load levels of a stiffness request that gives none: 0.1 as a single-precision
// value, then log10(k) for k = 2 ... 10.
std::vector<double> defaultStiffnessLevels();

}  // namespace pilecap
