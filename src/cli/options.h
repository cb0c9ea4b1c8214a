// Command-line grammar: `pilecap run INPUT [-o OUTDIR] [--threads N] [--no-report] [--csv]`,
// `pilecap report OUTDIR [--csv]`, `--help`, `--version`.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace pilecap::cli {

enum class Action { Help, Version, Run, Report };

struct Command {
  Action action = Action::Help;
  std::string input;
  std::optional<std::string> outdir;
  std::optional<int> threads;  // limit of the engine's threads; none: each case's setting
  bool writeReport = true;     // run: --no-report skips <stem>.json and <stem>.html
  bool csv = false;            // --csv: the along-pile tables as CSV files
};

// The processors this process may run on: the largest thread count --threads accepts.
int availableProcessors();

// Throws CliError with kExitUsage for anything that is not a valid command line.
// `args` excludes the program name.
Command parseCommandLine(std::span<const char* const> args);

}  // namespace pilecap::cli
