/*
 * Solves each load case and combination of a flexible cap as a plate read from a model file, and
 * writes its outcome to the plate's own reports and the run's files. CASDRV drives PlateAnalyser,
 * whose analyse finds and reads the model, starts the case on the pile group and calls PLDRIV.
 * PLDRIV calls back into PlatePileGroup for the pile heads and into PlateReports for the texts of
 * each step and iteration. The four plate files and the running count belong to the analyser and
 * carry over from one analysis to the next.
 */
#include "run/plate_cap_analysis.h"

#include <filesystem>
#include <system_error>

#include "engine/open_files.h"
#include "engine/progress.h"
#include "format/line_helpers.h"
#include "pile/axial_transfer_run.h"
#include "plate/plate_analysis.h"
#include "plate/plate_reader.h"
#include "report/cap_solution_report.h"
#include "report/plate_reports.h"
#include "run/case_driver.h"
#include "run/flexible_cap_analysis.h"
#include "run/group_cap_response.h"
#include "run/plate_pile_group.h"

namespace pilecap {

namespace {

void writeAll(ReportStream& file, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) file.writeLine(line);
}

struct PlateFiles {
  ReportStream echo, summary, results, trace;
};

// Each analysis leaves its reports on disk whole, whatever ends the run after it.
void flushAll(PlateFiles& files) {
  for (ReportStream* file : {&files.echo, &files.summary, &files.results, &files.trace}) {
    file->flush();
  }
}

// The plate's texts as the analysis goes: the console gets the step and iteration lines
// through the progress file.
class PlateReports final : public plate::PlateObserver {
 public:
  PlateReports(RunContext& context, const plate::PlateModel& model, PlateFiles& files)
      : context_(context), model_(model), files_(files) {}

  // The same line goes to both files, so that the norm lines which follow stand under their step
  // in the summary and in the trace alike.
  void stepStarted(int step, double level, double length) override {
    const std::string line = plateStepLine(step, level, length);
    PUTPROGRESS(context_, {line});
    files_.summary.writeLine(line);
    files_.trace.writeLine(line);
  }
  // The console gets one short line per iteration; the files get the full norm lines instead.
  void iterated(const plate::IterationNorms& norms) override {
    PUTPROGRESS(context_, {plateIterationLine(norms)});
    const std::vector<std::string> lines = plateIterationNormLines(norms);
    writeAll(files_.summary, lines);
    writeAll(files_.trace, lines);
  }
  // Tables are written only from here, so a step that is tried and given up leaves its lines in
  // the summary and trace but no nodal values in the echo or results.
  void stepConverged(const plate::PlateState& state) override {
    writeAll(files_.echo, plateStepTables(state));
    writeAll(files_.echo, plateStressTables(model_, state.displacement));
    writeAll(files_.results, plateResultsStep(model_, state));
  }
  void belowSmallestStep() override {
    PUTPROGRESS(context_, {kBelowSmallestStep});
    files_.summary.writeLine(kBelowSmallestStep);
  }
  void finalEvaluation(const plate::PlateState& state) override {
    writeAll(files_.trace, plateFinalTrace(state));
  }

 private:
  RunContext& context_;
  const plate::PlateModel& model_;
  PlateFiles& files_;
};

// Works in two passes: all four paths are compared with the run's own files before the first one
// is opened, so a refusal leaves no plate file created or overwritten. Either failure is reported
// through failRunFile and returns false.
bool openAll(RunContext& context, const PlateReportPaths& paths, PlateFiles& files) {
  const std::pair<const std::string*, ReportStream*> outputs[] = {
      {&paths.echo, &files.echo}, {&paths.summary, &files.summary},
      {&paths.results, &files.results}, {&paths.trace, &files.trace}};
  for (const auto& [path, file] : outputs) {
    // An empty answer means that no file of the run lies at this path; otherwise it names the file
    // that would be overwritten.
    const std::string taken = runFileAt(context, *path);
    if (!taken.empty()) {
      failRunFile(context, {"    THE PLATE FILE " + *path,
                            "    IS REFUSED: IT IS THE RUN'S OWN FILE " + taken});
      return false;
    }
  }
  for (const auto& [path, file] : outputs) {
    if (!file->open(*path)) {
      failRunFile(context, {"    THE PLATE FILE " + *path, "    CANNOT BE WRITTEN"});
      return false;
    }
  }
  return true;
}

// Cases and combinations are each numbered from 1 in their own list. A number of 0 becomes the
// largest std::size_t after the cast, fails the range test like a number past the end, and gives
// an empty name. The view points into the store's string, so it must not outlive the store.
std::string_view analysisName(const ProblemStore& store, const CapAnalysis& analysis) {
  const auto index = static_cast<std::size_t>(analysis.number - 1);
  if (analysis.kind == AnalysisKind::LoadCase) {
    return index < store.loadCases.size() ? std::string_view(store.loadCases[index].name) : "";
  }
  return index < store.loadCombinations.size() ? std::string_view(store.loadCombinations[index].name)
                                                : "";
}

// Each outcome leaves its line in the status file except PileRunEnded. The caller flushes the
// plate files after this call, because some outcomes also write to the echo and summary.
void writeOutcome(RunContext& context, const plate::PlateAnalysisResult& result,
                  PlateFiles& files) {
  ReportStream& status = context.files[StreamId::Status];
  switch (result.outcome) {
    case plate::PlateOutcome::Completed:
      writeConvergedStatus(context, CapOutcome::Completed, 1.0);
      break;
    case plate::PlateOutcome::StoppedAtLevel:
      // Here the factor is the load level the analysis reached, where a completed one reports the
      // full load, 1.0.
      writeConvergedStatus(context, CapOutcome::Partial, result.loadFactor);
      writePartialWarning(context, CapOutcome::Partial, result.loadFactor);
      break;
    case plate::PlateOutcome::NoStepConverged:
      status.writeLine("    3 NO CONVERGENCE ON PILE CAP");
      break;
    case plate::PlateOutcome::ZeroPivot:
      // The pivot is read without a test: a ZeroPivot outcome has to come with its pivot set.
      writeAll(files.echo, plate::zeroPivotMessage(*result.pivot));
      writeAll(files.summary, plate::zeroPivotMessage(*result.pivot));
      status.writeLine("    7 SINGULAR STIFFNESS MATRIX ");
      break;
    case plate::PlateOutcome::NotBuilt:
      files.echo.writeLine("    EDGE LOADS AND EDGE STIFFNESSES ARE NOT APPLIED BY THIS VERSION:");
      files.echo.writeLine("    THE PLATE MODEL IS REFUSED");
      status.writeLine("    8 PLATE MODEL REFUSED");
      break;
    case plate::PlateOutcome::PileRunEnded:
      break;  // the run's status names it
  }
}

// The plot file's two lines of a plate analysis, list-directed (each integer in 12 columns):
// the analysis's running number in the run (cases, then combinations), then the number of
// pile groups, 1 and the code of the units system.
void writePlotLines(ReportStream& plot, int counter, const ProblemStore& store) {
  constexpr int kListWidth = 12;
  LineBuilder first, second;
  PUTINT(first, kListWidth, counter);
  // The casts give the three values one type, which the braced list needs to be looped over. With
  // 4 pile groups the line holds 4, 1 and the units code in 3 x 12 = 36 columns.
  for (const long long value : {static_cast<long long>(store.pileGroups.size()), 1LL,
                                static_cast<long long>(store.units.code)}) {
    PUTINT(second, kListWidth, value);
  }
  plot.writeLine(first.take());
  plot.writeLine(second.take());
}

// Holds what lasts for the whole run: the open plate files, the count of analyses and the axial
// transfer, which is generated once from the store and lent by reference to the pile group of each
// analysis.
class PlateAnalyser final : public CaseAnalyser {
 public:
  PlateAnalyser(const ProblemStore& store, GroupState& group)
      : store_(store), group_(group), transfer_(generatedCurveTransfer(store)) {}

  void analyse(RunContext& context, AnalysisState& state, const CapAnalysis& analysis) override {
    // Counted before the model is read, so a refused model still uses up its number: if the second
    // analysis is refused, the third still writes 3.
    writePlotLines(context.files[StreamId::Plot], ++analysed_, store_);
    const std::string echoPath = context.files.path(StreamId::Echo);
    const PlateReportPaths paths = plateReportPaths(echoPath);
    if (!opened_) {
      // Once per run: a failure here has ended the run, and no later analysis comes.
      if (!openAll(context, paths, files_)) return;
      opened_ = true;
    }
    PlateFiles& files = files_;
    const std::vector<std::string> header =
        plateAnalysisHeader(analysis.kind, analysis.number, analysisName(store_, analysis));
    for (ReportStream* file : {&files.echo, &files.summary, &files.results, &files.trace}) {
      writeAll(*file, header);
    }
    const std::string model =
        plateModelPath(context.files.path(StreamId::InputData), echoPath, analysis);
    const plate::PlateRead read = plate::readPlateModelFile(
        model, {static_cast<int>(store_.pileGroups.size())});
    // Written before the model is tested, since for a refused model these lines are the diagnoses
    // that the runtime message sends the user to.
    writeAll(files.echo, read.echo);
    writeAll(files.echo, read.warnings);
    ReportStream& runtime = context.files[StreamId::Runtime];
    PUTLINE(runtime, 0, "     PLATE MODEL READ: " + model);
    // A refused model ends this analysis only: the status file gets its line, but the run's own
    // status is not raised here, so the next analysis can still be solved.
    if (!read.model) {
      PUTLINE(runtime, 0, "     THE PLATE MODEL IS REFUSED: SEE " + paths.echo);
      context.files[StreamId::Status].writeLine("    8 PLATE MODEL REFUSED");
      flushAll(files);
      return;
    }
    files.echo.writeLine(plateToleranceLine(read.model->stepping.tolerance));
    writeAll(files.results, plateResultsHeader());
    // The group state is shared by all analyses, so the case has to be started on it before PLDRIV
    // first asks for the piles.
    startCase(group_);
    // Kept as a named local because the pile group holds a reference to it until PLDRIV returns.
    const LateralCaseControls controls = analysisControls(store_, state, analysis);
    PlatePileGroup piles(context, store_, group_, transfer_, controls);
    PlateReports reports(context, *read.model, files);
    const plate::PlateAnalysisResult result = plate::PLDRIV(*read.model, read, piles, reports);
    // Written whatever the outcome, so the block opened by the results header is closed even when
    // no step converged.
    files.results.writeLine(kPlateResultsEnd);
    // Without a final evaluation there are no pile heads to list, and the run's files get no
    // table.
    if (result.final) {
      for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
        writeAll(context.files[id], pileHeadTable(*result.final));
      }
    }
    writeOutcome(context, result, files);
    flushAll(files);
  }

  void resetEnvelopes(RunContext&) override {}
  // A flexible cap's analysis takes no part in the envelopes.
  void printEnvelope(RunContext&, const AnalysisState&, EnvelopeKind, EnvelopeNumber) override {}

 private:
  const ProblemStore& store_;
  GroupState& group_;
  AxialTransfer transfer_;
  PlateFiles files_;
  // Set only once all four files are open; from then on the later analyses append to them.
  bool opened_ = false;
  int analysed_ = 0;  // the plate analyses of the run so far, cases and combinations alike
};

}  // namespace

// Only the last extension is dropped: "out/job.v2.ech" gives "out/job.v2.plate.echo". The braced
// values follow the field order of PlateReportPaths, so the two have to change together.
PlateReportPaths plateReportPaths(const std::string& echoPath) {
  std::filesystem::path base(echoPath);
  base.replace_extension();
  const std::string stem = base.string() + ".plate";
  return {stem + ".echo", stem + ".summary", stem + ".results", stem + ".trace"};
}

// The path beside the echo file is returned without a test, so a model missing from both places is
// first noticed by the reader.
std::string plateModelPath(const std::string& inputPath, const std::string& echoPath,
                           const CapAnalysis& analysis) {
  const std::string besideInput = generatedPlatePaths(inputPath, analysis).model;
  std::error_code error;
  // The error_code overload does not throw on a file system error; a path that cannot be examined
  // counts as absent and the echo file's folder is used.
  if (!inputPath.empty() && std::filesystem::is_regular_file(besideInput, error)) {
    return besideInput;
  }
  return generatedPlatePaths(echoPath, analysis).model;
}

void analysePlateCap(RunContext& context, const ProblemStore& store) {
  // Declared before the analyser, which keeps a reference to it, and so destroyed after it.
  GroupState group = makeGroupState(store);
  PlateAnalyser analyser(store, group);
  CASDRV(context, store, analyser);
}

}  // namespace pilecap
