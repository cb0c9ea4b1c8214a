#include "run.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iomanip>
#include <iostream>
#include <system_error>
#include <thread>

#include "cli_error.h"
#include "progress.h"

extern "C" std::int32_t IKAVEL(std::int32_t code);

namespace pilecap::cli {
namespace {

namespace fs = std::filesystem;

constexpr auto kPollInterval = std::chrono::milliseconds(100);

std::atomic<int> g_stop_signals{0};
static_assert(std::atomic<int>::is_always_lock_free);

void count_stop_signal(int) { g_stop_signals.fetch_add(1); }

void install_stop_handlers() {
    struct sigaction action{};
    action.sa_handler = count_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool write_file(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

void write_or_fail(const fs::path& path, std::string_view text) {
    if (!write_file(path, text)) {
        throw CliError(kExitCantCreate, "cannot write '" + path.string() + "': " +
                                            std::generic_category().message(errno));
    }
}

// The worker thread runs the engine with SIGINT and SIGTERM blocked, so that they reach the
// main thread and never interrupt the engine's own system calls.
std::future<std::int32_t> start_engine(std::thread& worker) {
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stop_signals, &previous);
    std::packaged_task<std::int32_t()> task([] { return IKAVEL(PILECAP_CALLER_CODE); });
    std::future<std::int32_t> result = task.get_future();
    worker = std::thread(std::move(task));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return result;
}

[[noreturn]] void exit_at_once(ProgressView& view) {
    view.finish();
    std::cerr << "pilecap: interrupted; the reports are incomplete" << std::endl;
    std::_Exit(kExitInterrupted);
}

void request_stop(const RunLayout& layout, ProgressView& view) {
    if (write_file(layout.report_path(Report::stop), "1\n")) {
        view.note(std::cerr, "pilecap: stop requested, finishing the current step ...");
    } else {
        view.note(std::cerr, "pilecap: cannot write the stop file; press Ctrl-C again to quit at once");
    }
}

std::string fallback_message(int code) {
    switch (code) {
        case 1: return "caller code refused by the engine library";
        case 2: return "another analysis is already running in this process";
        case 41: return "Names.dat missing or incomplete";
        default: return "completion code " + std::to_string(code);
    }
}

}  // namespace

void prepare_outdir(const RunLayout& layout, std::string_view version) {
    std::error_code ec;
    fs::create_directories(layout.outdir, ec);
    if (!fs::is_directory(layout.outdir)) {
        const std::string reason = ec ? ec.message() : "not a directory";
        throw CliError(kExitCantCreate, "cannot create output directory '" + layout.outdir.string() +
                                            "': " + reason);
    }
    write_or_fail(layout.outdir / kNamesFile, names_file_text(layout, version));
    write_or_fail(layout.report_path(Report::stop), "0\n");
    // What is shown during and after the run must come from this run.
    fs::remove(layout.report_path(Report::progress), ec);
    fs::remove(layout.report_path(Report::runtime), ec);
}

int run_engine(const RunLayout& layout) {
    if (::chdir(layout.outdir.c_str()) != 0) {
        throw CliError(kExitCantCreate, "cannot enter output directory '" + layout.outdir.string() +
                                            "': " + std::generic_category().message(errno));
    }
    install_stop_handlers();
    ProgressView view(std::cout, ::isatty(STDOUT_FILENO) == 1);
    ProgressWatcher watcher(layout.report_path(Report::progress));
    std::thread worker;
    std::future<std::int32_t> result = start_engine(worker);
    bool stop_requested = false;
    while (result.wait_for(kPollInterval) != std::future_status::ready) {
        const int signals = g_stop_signals.load();
        if (signals > 1) {
            exit_at_once(view);
        }
        if (signals == 1 && !stop_requested) {
            request_stop(layout, view);
            stop_requested = true;
        }
        if (const auto message = watcher.poll()) {
            view.show(*message);
        }
    }
    worker.join();
    if (const auto message = watcher.final_message()) {
        view.show(*message);
    }
    view.finish();
    return result.get();
}

void print_outcome(const RunLayout& layout, int code) {
    std::ifstream runtime(layout.report_path(Report::runtime));
    const std::vector<std::string> block = completion_block(runtime);
    std::cout << '\n';
    if (block.empty()) {
        std::cout << "pilecap: " << fallback_message(code) << '\n';
    }
    for (const std::string& line : block) {
        std::cout << line << '\n';
    }
    std::cout << "\nReports in " << layout.outdir.string() << ":\n";
    const auto shown = {Report::output, Report::results, Report::echo, Report::summary, Report::runtime};
    std::size_t width = 0;
    for (const Report report : shown) {
        width = std::max(width, layout.report_name(report).size());
    }
    for (const Report report : shown) {
        const auto& kind = kReports.at(static_cast<std::size_t>(report));
        std::cout << "  " << std::left << std::setw(static_cast<int>(width + 2)) << layout.report_name(report)
                  << kind.description << '\n';
    }
    std::cout << std::flush;
}

}  // namespace pilecap::cli
