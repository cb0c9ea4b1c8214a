// Running one analysis: preparing the output directory, calling the engine while showing
// its progress, and reporting the outcome.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "analysis_outcomes.h"
#include "names_file.h"
#include "outdir_lock.h"

namespace pilecap::cli {

// Creates the output directory, locks it for this run and writes Names.dat and the stop
// file; CliError with kExitCantCreate when that is not possible, kExitBusy when another run
// holds the directory. The run keeps the returned lock until it ends.
[[nodiscard]] std::unique_ptr<OutdirLock> prepareOutdir(const RunLayout& layout,
                                                        std::string_view version);

// Sets the engine's thread limit in this process's environment, which the engine reads at
// the start of its run; with none, removes an inherited one so that each case's processor
// setting applies. Call before runEngine, while no other thread runs.
void passThreadLimit(std::optional<int> threads);

// Runs the engine in the output directory and returns its completion code. A first
// SIGINT/SIGTERM asks the engine to stop; a second one ends the process with status 130.
int runEngine(const RunLayout& layout);

// The engine's detail of an input error, the completion block of the runtime file (or a
// message of our own), the outcome of each analysis and where the reports are. Returns the
// outcomes read from the status file.
std::vector<AnalysisOutcome> printOutcome(const RunLayout& layout, int code);

}  // namespace pilecap::cli
