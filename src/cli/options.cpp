#include "options.h"

#include <string_view>

#include "cli_error.h"

namespace pilecap::cli {
namespace {

[[noreturn]] void usage_error(const std::string& message) { throw CliError(kExitUsage, message); }

bool is_help(std::string_view arg) { return arg == "-h" || arg == "--help"; }

std::string directory_argument(std::string_view option, std::string_view value) {
    if (value.empty()) {
        usage_error("option " + std::string(option) + " needs a directory");
    }
    return std::string(value);
}

void set_outdir(Command& command, std::string_view option, std::string_view value) {
    if (command.outdir) {
        usage_error("option " + std::string(option) + " given more than once");
    }
    command.outdir = directory_argument(option, value);
}

void set_input(Command& command, std::string_view arg, bool& have_input) {
    if (have_input) {
        usage_error("unexpected argument '" + std::string(arg) + "'");
    }
    command.input = std::string(arg);
    have_input = true;
}

Command parse_run(std::span<const char* const> args) {
    Command command{Action::run, {}, {}};
    bool have_input = false;
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool is_option = !options_done && arg.size() > 1 && arg.front() == '-';
        if (!is_option) {
            set_input(command, arg, have_input);
        } else if (arg == "--") {
            options_done = true;
        } else if (is_help(arg)) {
            return Command{Action::help, {}, {}};
        } else if (arg == "-o" || arg == "--output") {
            if (i + 1 == args.size()) {
                usage_error("option " + std::string(arg) + " needs a directory");
            }
            set_outdir(command, arg, args[++i]);
        } else if (arg.starts_with("--output=")) {
            set_outdir(command, "--output", arg.substr(9));
        } else if (arg.starts_with("-o")) {
            set_outdir(command, "-o", arg.substr(2));
        } else {
            usage_error("unknown option '" + std::string(arg) + "'");
        }
    }
    if (!have_input) {
        usage_error("missing INPUT file");
    }
    return command;
}

}  // namespace

Command parse_command_line(std::span<const char* const> args) {
    if (args.empty()) {
        usage_error("missing command");
    }
    const std::string_view first = args.front();
    if (is_help(first)) {
        return Command{Action::help, {}, {}};
    }
    if (first == "--version") {
        return Command{Action::version, {}, {}};
    }
    if (first == "run") {
        return parse_run(args.subspan(1));
    }
    if (first.starts_with("-")) {
        usage_error("unknown option '" + std::string(first) + "'");
    }
    usage_error("unknown command '" + std::string(first) + "'");
}

}  // namespace pilecap::cli
