/*
 * Parses the command line into a Command. parseCommandLine picks the action from the first
 * argument and hands the rest to parseRun or parseReport, which walk the arguments once from left
 * to right and fill the Command through the set functions. Errors leave through usageError as
 * CliError, so a returned Command has passed these checks. Whether files or directories exist is
 * not tested here.
 */
#include "options.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "cli_error.h"

namespace pilecap::cli {
namespace {

// Being noreturn, it lets parseCommandLine end in a call to it without a return statement.
[[noreturn]] void usageError(const std::string& message) { throw CliError(kExitUsage, message); }

bool isHelp(std::string_view arg) { return arg == "-h" || arg == "--help"; }

std::string directoryArgument(std::string_view option, std::string_view value) {
  if (value.empty()) {
    usageError("option " + std::string(option) + " needs a directory");
  }
  return std::string(value);
}

// The spellings of the option all come through here, so "-o a --output=b" is refused as a
// repetition.
void setOutdir(Command& command, std::string_view option, std::string_view value) {
  if (command.outdir) {
    usageError("option " + std::string(option) + " given more than once");
  }
  command.outdir = directoryArgument(option, value);
}

void setThreads(Command& command, std::string_view value) {
  if (command.threads) {
    usageError("option --threads given more than once");
  }
  const int processors = availableProcessors();
  int threads = 0;
  const char* const end = value.data() + value.size();
  const auto [last, error] = std::from_chars(value.data(), end, threads);
  // from_chars takes no leading blank or plus sign and stops at the first character that does not
  // fit, so last must reach the end: "4" passes on eight processors, while "4x", "+4", "0" and "9"
  // do not.
  if (value.empty() || error != std::errc{} || last != end || threads < 1 || threads > processors) {
    usageError("option --threads needs a whole number from 1 to " + std::to_string(processors) +
               ", the processors available; got '" + std::string(value) + "'");
  }
  command.threads = threads;
}

// A separate flag records that the input was given, because an empty argument is accepted as input
// and would leave command.input looking unset.
void setInput(Command& command, std::string_view arg, bool& haveInput) {
  if (haveInput) {
    usageError("unexpected argument '" + std::string(arg) + "'");
  }
  command.input = std::string(arg);
  haveInput = true;
}

Command parseRun(std::span<const char* const> args) {
  Command command{Action::Run, {}, {}, {}};
  bool haveInput = false;
  bool optionsDone = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" is too short to be an option and is taken as the input; after "--" even "-x" is.
    const bool isOption = !optionsDone && arg.size() > 1 && arg.front() == '-';
    if (!isOption) {
      setInput(command, arg, haveInput);
    } else if (arg == "--") {
      optionsDone = true;
    } else if (isHelp(arg)) {
      // Help discards what was parsed so far and skips the remaining arguments, but an error
      // further left has already been thrown.
      return Command{Action::Help, {}, {}, {}};
    } else if (arg == "-o" || arg == "--output") {
      if (i + 1 == args.size()) {
        usageError("option " + std::string(arg) + " needs a directory");
      }
      // The increment consumes the value whatever it looks like: "-o --csv" names a directory
      // "--csv".
      setOutdir(command, arg, args[++i]);
    } else if (arg == "--threads") {
      if (i + 1 == args.size()) {
        usageError("option --threads needs a number");
      }
      setThreads(command, args[++i]);
    } else if (arg.starts_with("--threads=")) {
      // 10 is the length of "--threads="; likewise 9 below for "--output=".
      setThreads(command, arg.substr(10));
    } else if (arg.starts_with("--output=")) {
      setOutdir(command, "--output", arg.substr(9));
    } else if (arg.starts_with("-o")) {
      // The attached form, "-oDIR". It follows the exact match of "-o", which takes its value from
      // the next argument instead.
      setOutdir(command, "-o", arg.substr(2));
    } else if (arg == "--no-report") {
      command.writeReport = false;
    } else if (arg == "--csv") {
      command.csv = true;
    } else {
      usageError("unknown option '" + std::string(arg) + "'");
    }
  }
  if (!haveInput) {
    usageError("missing INPUT file");
  }
  return command;
}

// `report OUTDIR [--csv]`: the output directory of an earlier run.
Command parseReport(std::span<const char* const> args) {
  Command command{Action::Report, {}, {}, {}};
  bool optionsDone = false;
  for (const char* const raw : args) {
    const std::string_view arg = raw;
    if (!optionsDone && arg == "--") {
      optionsDone = true;
    } else if (!optionsDone && isHelp(arg)) {
      return Command{Action::Help, {}, {}, {}};
    } else if (!optionsDone && arg == "--csv") {
      command.csv = true;
    } else if (!optionsDone && arg.size() > 1 && arg.front() == '-') {
      usageError("unknown option '" + std::string(arg) + "'");
    } else if (command.outdir) {
      // outdir doubles as the sign that the directory was given, which works because
      // directoryArgument refuses an empty one.
      usageError("unexpected argument '" + std::string(arg) + "'");
    } else {
      command.outdir = directoryArgument("report", arg);
    }
  }
  if (!command.outdir) {
    usageError("missing OUTDIR of an earlier run");
  }
  return command;
}

}  // namespace

// The engine's runtime counts the same processors: those of the affinity mask.
int availableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // On failure one processor is assumed, so "--threads 1" is still accepted.
  if (sched_getaffinity(0, sizeof(set), &set) != 0) {
    return 1;
  }
  return std::max(CPU_COUNT(&set), 1);
}

// The command must come first: "--csv run" is refused as an unknown option.
Command parseCommandLine(std::span<const char* const> args) {
  if (args.empty()) {
    usageError("missing command");
  }
  const std::string_view first = args.front();
  if (isHelp(first)) {
    return Command{Action::Help, {}, {}, {}};
  }
  if (first == "--version") {
    return Command{Action::Version, {}, {}, {}};
  }
  if (first == "run") {
    return parseRun(args.subspan(1));
  }
  if (first == "report") {
    return parseReport(args.subspan(1));
  }
  if (first.starts_with("-")) {
    usageError("unknown option '" + std::string(first) + "'");
  }
  usageError("unknown command '" + std::string(first) + "'");
}

}  // namespace pilecap::cli
