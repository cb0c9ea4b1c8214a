// Command-line grammar: `pilecap run INPUT [-o OUTDIR]`, `--help`, `--version`.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace pilecap::cli {

enum class Action { Help, Version, Run };

struct Command {
  Action action = Action::Help;
  std::string input;
  std::optional<std::string> outdir;
};

// Throws CliError with kExitUsage for anything that is not a valid command line.
// `args` excludes the program name.
Command parseCommandLine(std::span<const char* const> args);

}  // namespace pilecap::cli
