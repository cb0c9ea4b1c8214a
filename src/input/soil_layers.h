// The soil-layer section of the input data file. Its echo, Table F, is the soil's
// (soil/soil_table.h): it shows the estimates of the soil criteria.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "input/record_reader.h"

namespace pilecap {

// Reads the section, heading included, into store.soilLayers (file units). Ends the run
// with code 43 or 44 for a layer count out of range, and with 44 for a soil type outside
// 1-14, a layer without thickness or overlapping the one above, a row layout other than
// 2 rows of 1-10 values, or an effective unit weight not above 0 in a soil whose
// criterion uses it. Slots after the values given are 0.
void readSoilLayers(RecordReader& reader, RunContext& context, ProblemStore& store);

}  // namespace pilecap
