// Running one analysis: preparing the output directory, calling the engine while showing
// its progress, and reporting the outcome.
#pragma once

#include "names_file.h"

namespace pilecap::cli {

// Creates the output directory and writes Names.dat and the stop file; CliError with
// kExitCantCreate when that is not possible.
void prepareOutdir(const RunLayout& layout, std::string_view version);

// Runs the engine in the output directory and returns its completion code. A first
// SIGINT/SIGTERM asks the engine to stop; a second one ends the process with status 130.
int runEngine(const RunLayout& layout);

// The completion block of the runtime file (or a message of our own) and where the reports are.
void printOutcome(const RunLayout& layout, int code);

}  // namespace pilecap::cli
