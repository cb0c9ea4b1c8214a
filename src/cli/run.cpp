/*
 * Prepares a locked output directory, runs the engine on a worker thread, and prints what the run
 * left behind. Control and data pass between the two sides through files: the stop file carries
 * the user's request to the engine, while the progress, runtime, status and summary files are read
 * back for display. prepareOutdir has to come before runEngine, since it clears old results and
 * writes the names and stop files, and printOutcome follows with the completion code. Signals
 * reach the polling loop only through one atomic counter.
 */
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
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "analysis_outcomes.h"
#include "cli_error.h"
#include "governing_values.h"
#include "progress.h"
#include "result_files.h"

// Declared by hand with C linkage, so the linker checks only the name; a change of parameter or
// return type must be made here too.
extern "C" std::int32_t IKAVEL(std::int32_t code);

namespace pilecap::cli {
namespace {

namespace fs = std::filesystem;

// Read by the engine at the start of a run (engine/parallel_loop.h).
constexpr const char* kThreadsVariable = "PILECAP_THREADS";

constexpr auto kPollInterval = std::chrono::milliseconds(100);

// Only ever incremented: 1 means a stop was asked for, 2 or more means quit at once. It is not
// reset between calls of runEngine. A signal handler may use an atomic only if it is lock-free,
// hence the assertion.
std::atomic<int> stopSignals{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Counting is all that is done in signal context; file writing and printing are left to the loop
// in runEngine, because neither is async-signal-safe.
void countStopSignal(int) { stopSignals.fetch_add(1); }

void installStopHandlers() {
  struct sigaction action {};
  action.sa_handler = countStopSignal;
  sigemptyset(&action.sa_mask);
  // Restarts system calls that a signal interrupts, so that they do not fail with EINTR in the
  // main thread.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool writeFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a failure that shows only then, such as a full disk, is still
  // seen by the test below.
  out.close();
  return static_cast<bool>(out);
}

void writeOrFail(const fs::path& path, std::string_view text) {
  if (!writeFile(path, text)) {
    throw CliError(kExitCantCreate, "cannot write '" + path.string() +
                                        "': " + std::generic_category().message(errno));
  }
}

// The worker thread runs the engine with SIGINT and SIGTERM blocked, so that they reach the
// main thread and never interrupt the engine's own system calls.
std::future<std::int32_t> startEngine(std::thread& worker) {
  sigset_t blockedSignals;
  sigemptyset(&blockedSignals);
  sigaddset(&blockedSignals, SIGINT);
  sigaddset(&blockedSignals, SIGTERM);
  sigset_t previous;
  // A new thread inherits the mask of its creator, so the signals are blocked before the worker
  // exists and restored after. One that arrives in between stays pending and is delivered once
  // unblocked.
  pthread_sigmask(SIG_BLOCK, &blockedSignals, &previous);
  std::packaged_task<std::int32_t()> task([] { return IKAVEL(PILECAP_CALLER_CODE); });
  std::future<std::int32_t> result = task.get_future();
  worker = std::thread(std::move(task));
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return result;
}

// Leaves without joining the worker, which may still be inside the engine. _Exit runs no
// destructors and no exit handlers, so the display is finished and the message flushed beforehand.
[[noreturn]] void exitAtOnce(ProgressView& view) {
  view.finish();
  std::cerr << "pilecap: interrupted; the reports are incomplete" << std::endl;
  std::_Exit(kExitInterrupted);
}

// Overwrites the "0" that prepareOutdir put in the stop file. If that fails the run goes on, and a
// second signal remains the way out.
void requestStop(const RunLayout& layout, ProgressView& view) {
  if (writeFile(layout.reportPath(Report::Stop), "1\n")) {
    view.note(std::cerr, "pilecap: stop requested, finishing the current step ...");
  } else {
    view.note(std::cerr, "pilecap: cannot write the stop file; press Ctrl-C again to quit at once");
  }
}

// Used by printOutcome only when the runtime file holds no completion block; code 41, for example,
// then gives the line about Names.dat.
std::string fallbackMessage(int code) {
  switch (code) {
    case 1:
      return "caller code refused by the engine library";
    case 2:
      return "another analysis is already running in this process";
    case 41:
      return "Names.dat missing or incomplete";
    case 42:
      return "a file of the run cannot be opened or written (the reason is above)";
    default:
      return "completion code " + std::to_string(code);
  }
}

void printInputErrorDetail(const fs::path& runtimePath) {
  std::ifstream runtime(runtimePath);
  const std::vector<std::string> detail = inputErrorDetail(runtime);
  for (const std::string& line : detail) {
    std::cout << line << '\n';
  }
  if (!detail.empty()) {
    std::cout << '\n';
  }
}

void printInputWarnings(const fs::path& runtimePath) {
  std::ifstream runtime(runtimePath);
  const std::vector<std::string> warnings = inputWarnings(runtime);
  for (const std::string& line : warnings) std::cout << line << '\n';
  if (!warnings.empty()) std::cout << '\n';
}

void printAnalysisOutcomes(const std::vector<AnalysisOutcome>& outcomes) {
  if (outcomes.empty()) return;
  std::cout << "\nOutcome of each analysis:\n";
  for (const AnalysisOutcome& outcome : outcomes) {
    std::cout << "  " << outcome.analysis << ": "
              << (outcome.number == 0 ? std::string("no outcome recorded") : outcome.text) << '\n';
  }
}

// Prints nothing for an absent extreme. Value and unit are joined in a string first because setw
// applies to the next insertion only, and the column of 20 has to hold both.
void printExtreme(std::string_view label, const std::optional<PileExtreme>& extreme) {
  if (!extreme) return;
  std::ostringstream value;
  value << extreme->value << ' ' << extreme->unit;
  std::cout << "    " << std::left << std::setw(13) << label << std::setw(20) << value.str()
            << " pile " << extreme->pile;
  if (extreme->depth.empty()) {
    std::cout << " at the head\n";
  } else {
    std::cout << " at " << extreme->depthLabel << ' ' << extreme->depth << '\n';
  }
}

void printCap(const std::vector<CapComponent>& cap) {
  for (std::size_t k = 0; k < cap.size(); ++k) {
    // Three components to a row: k = 0 starts with the label, k = 3 starts a new line indented by
    // the label's 17 characters, and k = 1, 2, 4 and 5 follow a comma.
    std::cout << (k % 3 == 0 ? (k == 0 ? "    cap          " : "\n                 ") : ", ")
              << cap[k].name << ' ' << cap[k].value << ' ' << cap[k].unit;
  }
  std::cout << '\n';
}

void printGoverningValues(const RunLayout& layout) {
  std::ifstream summary(layout.reportPath(Report::Summary));
  const std::vector<GoverningValues> analyses = readGoverningValues(summary);
  if (analyses.empty()) return;
  std::cout << "\nGoverning values (from " << layout.reportName(Report::Summary)
            << "; largest magnitudes over all piles, of the resultants in space):\n";
  for (const GoverningValues& analysis : analyses) {
    std::cout << "  " << analysis.analysis << '\n';
    printCap(analysis.cap);
    printExtreme("deflection", analysis.deflection);
    printExtreme("moment", analysis.moment);
    printExtreme("shear", analysis.shear);
    printExtreme("axial force", analysis.axialForce);
  }
}

void printReportList(const RunLayout& layout) {
  std::cout << "\nReports in " << layout.outdir.string() << ":\n";
  const auto shown = {Report::Output,  Report::Results, Report::Echo,
                      Report::Summary, Report::Runtime, Report::Status};
  // The longest name sets the column: at 12 characters, each name is padded to 14 before its
  // description.
  std::size_t width = 0;
  for (const Report report : shown) {
    width = std::max(width, layout.reportName(report).size());
  }
  for (const Report report : shown) {
    // The enum value serves as the index, so the order of kReports must match that of Report.
    const auto& kind = kReports.at(static_cast<std::size_t>(report));
    std::cout << "  " << std::left << std::setw(static_cast<int>(width + 2))
              << layout.reportName(report) << kind.description << '\n';
  }
  std::cout << std::flush;
}

}  // namespace

std::unique_ptr<OutdirLock> prepareOutdir(const RunLayout& layout, std::string_view version) {
  std::error_code ec;
  fs::create_directories(layout.outdir, ec);
  // Decides by the result rather than by ec, so a directory that already exists is accepted.
  if (!fs::is_directory(layout.outdir)) {
    const std::string reason = ec ? ec.message() : "not a directory";
    throw CliError(kExitCantCreate,
                   "cannot create output directory '" + layout.outdir.string() + "': " + reason);
  }
  // Before anything of the directory is touched: a run in progress keeps its files.
  auto lock = std::make_unique<OutdirLock>(layout.outdir);
  removeResultFiles(layout);
  writeOrFail(layout.outdir / kNamesFile, namesFileText(layout, version));
  // Resets the request, so that a "1" left by a stopped run does not carry over into this one.
  writeOrFail(layout.reportPath(Report::Stop), "0\n");
  // What is shown during and after the run must come from this run.
  fs::remove(layout.reportPath(Report::Progress), ec);
  fs::remove(layout.reportPath(Report::Runtime), ec);
  fs::remove(layout.reportPath(Report::Status), ec);
  return lock;
}

void passThreadLimit(std::optional<int> threads) {
  if (threads) {
    ::setenv(kThreadsVariable, std::to_string(*threads).c_str(), 1);
  } else {
    ::unsetenv(kThreadsVariable);
  }
}

int runEngine(const RunLayout& layout) {
  // Changes the working directory of the whole process, so any relative path used from here on,
  // including those in layout, resolves against the output directory.
  if (::chdir(layout.outdir.c_str()) != 0) {
    throw CliError(kExitCantCreate, "cannot enter output directory '" + layout.outdir.string() +
                                        "': " + std::generic_category().message(errno));
  }
  installStopHandlers();
  ProgressView view(std::cout, ::isatty(STDOUT_FILENO) == 1);
  ProgressWatcher watcher(layout.reportPath(Report::Progress));
  std::thread worker;
  std::future<std::int32_t> result = startEngine(worker);
  bool stopRequested = false;
  // The wait is also the loop's pause: signals and progress are looked at about every 100 ms, and
  // the loop ends as soon as the engine's result is ready.
  while (result.wait_for(kPollInterval) != std::future_status::ready) {
    const int signals = stopSignals.load();
    // Tested before the single-signal case, so two signals within one interval quit at once
    // without writing the stop file.
    if (signals > 1) {
      exitAtOnce(view);
    }
    // The count stays at 1 until the engine ends, so the flag keeps the request from being written
    // and announced on every pass.
    if (signals == 1 && !stopRequested) {
      requestStop(layout, view);
      stopRequested = true;
    }
    if (const auto message = watcher.poll()) {
      view.show(*message);
    }
  }
  worker.join();
  // Picks up progress written after the last poll.
  if (const auto message = watcher.finalMessage()) {
    view.show(*message);
  }
  view.finish();
  // Rethrows an exception that left the engine call, by now with the worker joined and the display
  // finished.
  return result.get();
}

std::vector<AnalysisOutcome> printOutcome(const RunLayout& layout, int code) {
  const fs::path runtimePath = layout.reportPath(Report::Runtime);
  std::ifstream runtime(runtimePath);
  const std::vector<std::string> block = completionBlock(runtime);
  std::cout << '\n';
  // Warnings are printed whatever the code is, error detail only for a nonzero one. Both open the
  // runtime file anew, as the stream above has already been read.
  printInputWarnings(runtimePath);
  if (code != 0) {
    printInputErrorDetail(runtimePath);
  }
  if (block.empty()) {
    std::cout << "pilecap: " << fallbackMessage(code) << '\n';
  }
  for (const std::string& line : block) {
    std::cout << line << '\n';
  }
  std::ifstream status(layout.reportPath(Report::Status));
  const std::vector<AnalysisOutcome> outcomes = readOutcomes(status);
  printAnalysisOutcomes(outcomes);
  if (code == 0) {
    printGoverningValues(layout);
  }
  // With an empty block the fallback message has been printed instead, so the log is not pointed
  // to.
  if (code != 0 && !block.empty()) {
    std::cout << "\nThe whole log of the run is in " << runtimePath.string() << '\n';
  }
  printReportList(layout);
  return outcomes;
}

}  // namespace pilecap::cli
