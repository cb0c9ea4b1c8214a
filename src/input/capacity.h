// Counts read from the input data file are checked before any row is stored, so a count
// can never overrun a table or size one absurdly.
#pragma once

#include <string_view>

#include "engine/run_context.h"
#include "input/record_reader.h"

namespace pilecap {

// True when 0 <= count <= capacity. Otherwise ends the run with a message naming the
// table: code 43 for a count over the capacity, 44 for a negative count.
bool checkCount(RunContext& context, std::string_view table, long long count, int capacity);

// One record holding a count, checked as above: `field` names the value in read errors,
// `table` the table in count errors.
bool readCount(RecordReader& reader, RunContext& context, int& count, std::string_view field,
               std::string_view table, int capacity);

}  // namespace pilecap
