// The end of every run: the completion message for the run status, the execution time,
// the stop notice, the summary of load cases and combinations, and the closing of files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/run_context.h"

namespace pilecap {

// The runtime-file lines of a completion code, each without the record's leading blank.
std::vector<std::string> completionMessage(CompletionCode code);

// "     Execution Time    :" followed by the duration in the largest fitting unit.
std::string formatExecutionTime(double seconds);
// "     Number Processors :" followed by the threads used and available.
std::string formatProcessors(int used, int available);

// The run's execution time and processors, into the runtime file.
void RUNTIME(RunContext& context);
// The analysed case's time, processors and split of its time, into the runtime file.
void CASETIME(RunContext& context);

// Writes the summary, closes every file of the run and checks that each was written
// completely (else code 42), then writes the completion block: into the runtime file, or
// onto the console when that file cannot take it.
// Copes with streams that were never opened.
void ENDRUN(RunContext& context);

}  // namespace pilecap
