// pilecap: runs the pile group analysis engine on an input file from the command line.
#include <algorithm>
#include <iomanip>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli_error.h"
#include "names_file.h"
#include "options.h"
#include "result_files.h"
#include "run.h"
#include "run_results.h"

namespace pilecap::cli {
namespace {

constexpr std::string_view kVersion = PILECAP_VERSION;

// Shared by the help on standard output and by the call without arguments, which prints it as an
// error.
constexpr std::string_view kUsage =
    "Usage: pilecap run INPUT [-o OUTDIR] [--threads N] [--no-report] [--csv]\n"
    "       pilecap report OUTDIR [--csv]\n"
    "       pilecap --help | --version\n";

// The list of files in OUTDIR is put together from fixed text and the report table, so the first
// text must end with a line break and no blank line for the list to run on.
void printHelp() {
  std::cout << kUsage << R"(
Runs the pile group analysis of the input data file INPUT and writes its reports,
the results as data, STEM.json (schema 2, see docs/results.md), and the results
as pictures, STEM.html: one page a browser opens without network, whose path is
the last line printed.
pilecap report OUTDIR writes STEM.json and STEM.html (and with --csv the CSV
tables) again from the files an earlier run left in OUTDIR.

Options:
  -o, --output OUTDIR  directory for Names.dat and the reports, created if missing.
                       Default: STEM_out in the current directory, STEM being the
                       file name of INPUT without its last extension.
      --threads N      run the analysis on N threads at most, N from 1 to the
                       processors available, in place of the processor
                       setting of each load case; the runtime file and the
                       console show the number used as "Number Processors"
      --no-report      do not write STEM.json nor STEM.html
      --csv            also write each along-pile table as a CSV file,
                       STEM.ANALYSIS.pileN.csv with ANALYSIS case1, comb2,
                       case-env-min, comb-env-max, ...; a header row names
                       each column and its unit
  -h, --help           show this help and exit
      --version        show the version and exit

While the analysis runs, Ctrl-C asks it to stop after the current step, leaving
complete reports; a second Ctrl-C ends pilecap at once.

Files in OUTDIR:
  Names.dat            names of all files of the run, read by the engine
  .pilecap.lock        held by the run in progress; a second run into OUTDIR
                       is refused while it is held
  STEM.json            the results as data: the run, each analysis's outcome,
                       cap and pile results, and the curves of STEM.curves
  STEM.html            the results as pictures: governing values, the cap
                       displacement, per pile its profiles along the pile with
                       every analysis and envelope, and its spring curves
  STEM.completion      the engine's completion code, for pilecap report
)";
  // The index is cast to Report, so kReports must keep the order of that enumeration. Reports
  // listed as unwritten are left out of the help.
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    if (std::ranges::find(kUnwrittenReports, static_cast<Report>(i)) != kUnwrittenReports.end()) {
      continue;
    }
    const ReportKind& kind = kReports[i];
    const std::string name = "STEM" + std::string(kind.suffix);
    // Pads names to 20 characters to line up the descriptions; a longer name pushes its
    // description to the right.
    std::cout << "  " << std::left << std::setw(20) << name << ' ' << kind.description << '\n';
  }
  std::cout << R"(
With a flexible cap (control item 4 = 2), per load case k and combination k:
  STEM.case<k>.plate   the plate model of the case's load (STEM.comb<k>.plate)
  STEM.case<k>.plate.lst  its listing (STEM.comb<k>.plate.lst)
With a flexible cap (control item 4 = 1), one set per run, a header per analysis:
  STEM.plate.echo      the plate models' echoes and each converged step's nodal
                       displacements, reactions and stresses
  STEM.plate.summary   the step and iteration lines
  STEM.plate.results   the nodal values of every converged step
  STEM.plate.trace     the step and iteration lines, the final pile evaluation

Read from beside INPUT when present:
  STEM.mc              moment-curvature data, copied into the echo

Exit status:
  0      every analysis completed
  4      analysis stopped by the user
  64     bad usage
  65     the engine completed the run, but an analysis did not complete (a
         partial load, no convergence, a singular stiffness matrix): each one
         is named on the console and in STEM.status
  66     INPUT missing, not a regular file or not readable
         (pilecap report: OUTDIR holds no Names.dat of a pilecap run)
  73     OUTDIR cannot be created or written, a path is longer than 256
         characters, or a report would overwrite INPUT
  75     another pilecap run is writing into OUTDIR
  130    ended at once by a second Ctrl-C
  other  completion code of the engine: an error in the analysis, see
         STEM.runtime and STEM.results
)";
}

// The engine's own code comes first; a run it completed still fails when an analysis did not.
int exitStatus(int code, const std::vector<AnalysisOutcome>& outcomes) {
  // A process status commonly keeps just one byte: 256 would arrive as 0 and look like success.
  // Codes outside 1 to 255, negative ones included, therefore become 255.
  if (code != 0) {
    return code > 0 && code <= 255 ? code : 255;
  }
  std::string failed;
  std::size_t count = 0;
  for (const AnalysisOutcome& outcome : outcomes) {
    if (outcome.failed()) {
      // The count is raised while the separator is chosen, so the first name gets none and each
      // later one gets ", " before it.
      failed += (count++ == 0 ? "" : ", ") + outcome.analysis;
    }
  }
  // Also the way out when there are no outcomes at all.
  if (count == 0) {
    return 0;
  }
  std::cerr << "pilecap: " << count << " of " << outcomes.size()
            << (outcomes.size() == 1 ? " analysis" : " analyses") << " did not complete: " << failed
            << '\n';
  return kExitAnalysisFailed;
}

// The page comes last, with its whole path: the line to open in a browser.
void printWritten(const RunLayout& layout, const std::vector<std::string>& written) {
  // Happens when neither reports nor tables were asked for.
  if (written.empty()) return;
  std::size_t tables = 0;
  std::optional<std::string> page;
  // Sorted by suffix: tables are counted, the page is held back for the end, and whatever remains
  // is described as the data file. A new kind of result file needs its own branch here.
  for (const std::string& name : written) {
    if (name.ends_with(".csv")) {
      ++tables;
    } else if (name.ends_with(kHtmlSuffix)) {
      page = name;
    } else {
      std::cout << "  " << name << "  the results as data (schema 2)\n";
    }
  }
  if (tables > 0) {
    std::cout << "  " << layout.stem << ".*.csv  " << tables << " along-pile table"
              << (tables == 1 ? "" : "s") << '\n';
  }
  if (page) {
    std::cout << "  " << *page
              << "  the results as pictures\n\nResults page: " << (layout.outdir / *page).string()
              << '\n';
  }
  std::cout << std::flush;
}

std::vector<std::string> writeResults(const RunLayout& layout, std::optional<int> code,
                                      const Command& command) {
  // One option governs both the data and the page, while the tables have their own: --no-report
  // with --csv still writes the tables.
  const ResultRequest request{command.writeReport, command.writeReport, command.csv};
  // Returns before the results are gathered, which would be work for nothing.
  if (!request.json && !request.html && !request.csv) return {};
  return writeResultFiles(layout, gatherResults(layout, code), request, kVersion);
}

int run(const Command& command) {
  const RunLayout layout = makeLayout(command.input, command.outdir);
  checkLayout(layout);
  // Held until the function returns, so the results are still written under the lock and not just
  // the engine's reports.
  const auto lock = prepareOutdir(layout, kVersion);
  // Has to come before the engine starts, or the run would not see the limit.
  passThreadLimit(command.threads);
  const int code = runEngine(layout);
  const int status = exitStatus(code, printOutcome(layout, code));
  // Stored before the results are written: if that fails below, pilecap report can still read the
  // code and write them again.
  writeCompletionCode(layout, code);
  try {
    printWritten(layout, writeResults(layout, code, command));
  } catch (const CliError& error) {
    // The engine's own status says more than the missing results file.
    std::cerr << "pilecap: error: " << error.what() << '\n';
    // With status 0 the failure to write becomes the result of the run; an engine code of 3 stays
    // 3. Exceptions of other types go on to main().
    return status == 0 ? error.status() : status;
  }
  return status;
}

// Needs a directory in the command, as it is read without a test. The status tells whether the
// files were written, not how the earlier analyses ended: outcomes are not looked at, so a run
// with a failed analysis still gives 0 here.
int report(const Command& command) {
  const RunLayout layout = readLayout(*command.outdir);
  // The same kind of lock guards a run, so results are not gathered from files that a run in
  // progress is still writing.
  const auto lock = std::make_unique<OutdirLock>(layout.outdir);
  const std::vector<std::string> written =
      writeResults(layout, readCompletionCode(layout), command);
  // Printed after the writing, so an error there leaves no heading without a list. Such an error
  // goes to main(), there being no engine status to put before it.
  std::cout << "Results of " << layout.outdir.string() << ":\n";
  printWritten(layout, written);
  return 0;
}

int dispatch(const Command& command) {
  switch (command.action) {
    case Action::Help:
      printHelp();
      return 0;
    case Action::Version:
      std::cout << "pilecap " << kVersion << '\n';
      return 0;
    case Action::Run:
      return run(command);
    case Action::Report:
      return report(command);
  }
  // Reached just for a value outside the enumeration, since each case returns.
  return kExitUsage;
}

int reportError(const CliError& error) {
  std::cerr << "pilecap: error: " << error.what() << '\n';
  // The hint helps with a mistyped command; for a missing file or a held lock it would mislead.
  if (error.status() == kExitUsage) {
    std::cerr << "Try 'pilecap --help' for more information.\n";
  }
  return error.status();
}

}  // namespace
}  // namespace pilecap::cli

int main(int argc, char** argv) {
  using namespace pilecap::cli;
  // Unlike --help, a bare call is an error: the usage goes to the error stream and the status is
  // not 0. Past this point there is at least one argument.
  if (argc < 2) {
    std::cerr << kUsage << "Try 'pilecap --help' for more information.\n";
    return kExitUsage;
  }
  // Parsing is inside the block too, so a bad option ends in the same error message and status as
  // a failure later on.
  try {
    const std::span<const char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
    return dispatch(parseCommandLine(args));
  } catch (const CliError& error) {
    return reportError(error);
  } catch (const std::exception& error) {
    // Errors without a status of their own, such as those thrown by the filesystem library, share
    // this one.
    std::cerr << "pilecap: error: " << error.what() << '\n';
    return kExitCantCreate;
  }
}
