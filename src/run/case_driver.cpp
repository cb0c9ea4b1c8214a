/*
 * Takes the load cases and then the combinations of the input, in order, through one common frame:
 * started line, headings, loads, optional stiffness estimation, total load, finished line. The
 * analyser does the solving and holds the envelopes; the analysis state carries the controls, the
 * distributed loads and the envelope counter from step to step. Each step returns false when the
 * run must end, and the driver then returns at once without the closing curves. Envelopes are
 * printed after each of the two loops, since cases and combinations use the same storage one after
 * the other.
 */
#include "run/case_driver.h"

#include <functional>
#include <string>

#include "run/end_of_run_curves.h"
#include "engine/completion.h"
#include "engine/progress.h"
#include "input/load_sections.h"
#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr int kBannerIndent = 17;  // the line starts in column 18
constexpr int kBannerGap = 5;
constexpr int kTitleIndent = 5;
constexpr int kTitleWidth = 80;
constexpr int kNumberWidth = 5;
constexpr int kProgressWidth = 3;
constexpr int kTypeNameWidth = 32;

void blankLines(ReportStream& out, int count) {
  for (int i = 0; i < count; ++i) out.writeEmptyLine();
}

// "*****", the text and "*****" on one line, the text from column 18.
void banner(ReportStream& out, std::string_view text) {
  // The asterisks begin in column 18; 17 blanks, 5 asterisks and 5 blanks make 27 characters, so
  // the text itself begins in column 28.
  PUTBLANKS(out, kBannerIndent);
  out.put("*****");
  PUTBLANKS(out, kBannerGap);
  out.put(text);
  PUTBLANKS(out, kBannerGap);
  out.put("*****");
  ENDLINE(out);
}

void numberLine(ReportStream& out, std::string_view label, int number) {
  out.put(label);
  PUTINT(out, kNumberWidth, number);
  ENDLINE(out);
}

void nameLine(ReportStream& out, std::string_view label, std::string_view name, int width) {
  out.put(label);
  PUTCHARS(out, name, width);
  ENDLINE(out);
}

// The wording that differs between cases and combinations, so that one set of functions serves
// both. The views refer to string literals, which live as long as the program; a view of a
// temporary string would dangle here.
struct Texts {
  std::string_view progress;    // "- ANALYSIS FOR LOAD CASE "
  std::string_view finished;    // "     ANALYSIS FOR LOAD CASE "
  std::string_view banner;      // "LOAD CASES RESULTS "
  std::string_view header;      // "     LOAD CASE : "
  std::string_view name;        // "     CASE NAME : "
  std::string_view shortLabel;  // "LOAD CASE : "
  std::string_view summary;     // "     LOAD CASE : " of the case summary file
  std::string_view skipped;     // "     NOTE: LOAD CASE WILL NOT BE ANALYZED"
};

constexpr Texts kCaseTexts = {
    "- ANALYSIS FOR LOAD CASE ", "     ANALYSIS FOR LOAD CASE ",
    "LOAD CASES RESULTS ",       "     LOAD CASE : ",
    "     CASE NAME : ",         "LOAD CASE : ",
    "     LOAD CASE : ",         "     NOTE: LOAD CASE WILL NOT BE ANALYZED"};
// The summary label has no period after COMB, unlike the header label, so the two fields cannot be
// merged into one.
constexpr Texts kCombinationTexts = {
    "- ANALYSIS FOR LOAD COMB. ", "     ANALYSIS FOR LOAD COMB. ",
    "LOAD COMBINATIONS RESULTS ", "     LOAD COMB. : ",
    "     COMB. NAME : ",         "LOAD COMB. : ",
    "     LOAD COMB : ",          "     NOTE: LOAD COMB WILL NOT BE ANALYZED"};

// Builds the text shared by the started and finished lines: index and count go in fields of width
// 3 with a slash between them, and the caller's word follows with its own leading blank.
std::string progressLine(std::string_view text, int index, int count, std::string_view what) {
  LineBuilder line;
  line.put(text);
  PUTINT(line, kProgressWidth, index);
  line.put("/");
  PUTINT(line, kProgressWidth, count);
  line.put(what);
  return line.take();
}

void opening(RunContext& context, const std::string& title, AnalysisState& state) {
  RunFiles& files = context.files;
  ReportStream& runtime = files[StreamId::Runtime];
  blankLines(runtime, 3);
  PUTLINE(runtime, 0, "     COMPUTATION IS PROCEEDING......");
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    ReportStream& out = files[id];
    blankLines(out, 4);
    banner(out, "COMPUTATION RESULTS");
    blankLines(out, 3);
    PUTBLANKS(out, kTitleIndent);
    PUTCHARS(out, title, kTitleWidth);
    ENDLINE(out);
  }
  PUTLINE(files[StreamId::OutputReport], 0, "** COMPUTATION RESULTS **");
  PUTLINE(files[StreamId::OutputReport], 0, title);
  PUTLINE(files[StreamId::Status], 0, "COMPUTATION RESULTS");
  PUTLINE(files[StreamId::Status], 0, title);
  // No case or combination has begun yet; firstOfKind sets the counter to 1 when one does.
  state.envelopeCounter = 0;
}

// Called for index 1 of each kind, even if that entry is excluded, so the banner and the reset do
// not depend on which entry is analysed first. The reset before the first combination keeps the
// load cases' extremes out of the combination envelopes.
void firstOfKind(RunContext& context, AnalysisState& state, CaseAnalyser& analyser,
                 const Texts& texts) {
  RunFiles& files = context.files;
  blankLines(files[StreamId::CaseSummary], 2);
  banner(files[StreamId::CaseSummary], texts.banner);
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    blankLines(files[id], 4);
    banner(files[id], texts.banner);
  }
  PUTLINE(files[StreamId::OutputReport], 0, texts.banner);
  PUTLINE(files[StreamId::Status], 0, texts.banner);
  state.envelopeCounter = 1;
  analyser.resetEnvelopes(context);
}

void header(RunContext& context, const Texts& texts, int number, std::string_view name,
            const std::string* typeName) {
  RunFiles& files = context.files;
  for (const StreamId id : {StreamId::Results, StreamId::Summary, StreamId::Runtime}) {
    ReportStream& out = files[id];
    blankLines(out, 3);
    numberLine(out, texts.header, number);
    nameLine(out, texts.name, name, kTitleWidth);
    // The load type goes to the results and summary files but not to the runtime file, and
    // combinations, which have none, pass a null pointer.
    if (typeName != nullptr && id != StreamId::Runtime) {
      nameLine(out, "     LOAD TYPE : ", *typeName, kTypeNameWidth);
    }
  }
  // Flushed before the solution starts, so that the runtime file already names the case while it
  // is being worked on.
  files[StreamId::Runtime].flush();
  numberLine(files[StreamId::OutputReport], texts.shortLabel, number);
  numberLine(files[StreamId::Status], texts.shortLabel, number);
}

// An excluded entry gets its header and these notes, but no finished line, no time lines and no
// stop check of its own; the next entry's started step makes the next check.
void skipped(RunContext& context, const Texts& texts) {
  RunFiles& files = context.files;
  for (const StreamId id : {StreamId::Results, StreamId::Summary, StreamId::Runtime}) {
    PUTLINE(files[id], 0, texts.skipped);
  }
  PUTLINE(files[StreamId::Status], 0, "       ANALYSIS TO NOT RUN   ");
  PUTLINE(files[StreamId::Status], 0, "     9 ANALYSIS NOT PERFORMED");
}

// The finished line, the time lines and the stop check after an analysed case; false when
// the run stops there.
bool finished(RunContext& context, const Texts& texts, int index, int count) {
  PUTPROGRESS(context, {progressLine(texts.progress, index, count, " FINISHED"), "", ""});
  ReportStream& runtime = context.files[StreamId::Runtime];
  PUTLINE(runtime, 0, progressLine(texts.finished, index, count, " FINISHED"));
  runtime.writeEmptyLine();
  runtime.flush();
  RunControl& control = context.control;
  // Time is counted from runSeconds, and the case takes what has passed since the last mark: with
  // a mark of 12.0 and 15.5 elapsed, the case gets 3.5 seconds. An excluded entry does not move
  // the mark, so the little time it takes is counted in the next analysed one.
  const double elapsed = context.clock.wallSeconds() - control.runSeconds;
  control.caseSeconds = elapsed - control.caseMark;
  CASETIME(context);
  control.caseMark = elapsed;
  // Cleared only after CASETIME has been called with this case's values, so that the next case
  // starts its sums from zero.
  control.parallelSeconds = 0.0;
  control.serialSeconds = 0.0;
  control.printSeconds = 0.0;
  return !CHECKSTOP(context);
}

// The stop check comes before the entry writes its headings, so a run stopped here leaves no empty
// section in the reports.
bool started(RunContext& context, const Texts& texts, int index, int count) {
  PUTPROGRESS(context, {progressLine(texts.progress, index, count, " STARTED"), "", ""});
  return !CHECKSTOP(context);
}

// After estimation points the total load is announced in the reports too; the solver trace
// names it after the flexibility points only.
void announceTotalLoad(RunContext& context, bool inTrace) {
  RunFiles& files = context.files;
  ReportStream& runtime = files[StreamId::Runtime];
  runtime.writeEmptyLine();
  PUTLINE(runtime, 0, "     ANALYSIS DUE TO TOTAL LOAD");
  runtime.flush();
  if (inTrace) {
    ReportStream& trace = files[StreamId::SolverTrace];
    PUTLINE(trace, 0, "     ANALYSIS DUE TO TOTAL LOAD");
    trace.flush();
  }
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    files[id].writeEmptyLine();
    PUTLINE(files[id], 0, "     * ANALYSIS DUE TO TOTAL LOAD *");
    files[id].writeEmptyLine();
  }
}

// Takes the analysis by value, so whatever AXIALHEAD does to its load stays in this copy. The
// equivalent-stiffness estimation also works on its own copy, which is why calling AXIALHEAD in
// both places does not apply it twice to one load.
void analyse(RunContext& context, const ProblemStore& store, AnalysisState& state,
             CaseAnalyser& analyser, CapAnalysis analysis, int request) {
  AXIALHEAD(store, state.distributedLoads, analysis.load);
  // Request 0 announces nothing, 1 to 10 announces the total load in the solver trace as well, and
  // 11 or more leaves the trace out.
  if (request >= 1) announceTotalLoad(context, request <= 10);
  PUTLINE(context.files[StreamId::Status], 0, "      ANALYSIS DUE TO TOTAL LOAD");
  analyser.analyse(context, state, analysis);
}

// The flexibility points of a case that asks for its foundation stiffness by degrees of
// freedom, under its loads at the origin without the distributed ones. False when the run
// ends.
// The equivalent-stiffness points of a case, under its total load with its distributed
// loads; each run with the equivalent stiffness file opened anew. False when the run ends.
bool estimateCaseEquivalentStiffness(RunContext& context, const ProblemStore& store,
                                     const LoadCase& loadCase, AnalysisState& state,
                                     CaseAnalyser& analyser, CapAnalysis base, int index) {
  // The request is read here just for its number of levels, printed as NPOINTS; the messages it
  // may give are not used.
  std::vector<std::string> ignored;
  const int levels = static_cast<int>(stiffnessRequest(loadCase, ignored).levels.size());
  ReportStream& nodeTrace = context.files[StreamId::NodeTrace];
  nodeTrace.put("     LOAD CASE=");
  PUTINT(nodeTrace, kNumberWidth, index);
  nodeTrace.put("     NPOINTS=");
  PUTINT(nodeTrace, kNumberWidth, levels);
  ENDLINE(nodeTrace);
  // Has to come before the points are run, since they start from this load and, unlike the
  // flexibility points, keep the distributed loads in the state.
  AXIALHEAD(store, state.distributedLoads, base.load);
  RunFiles& files = context.files;
  EquivalentStiffnessSteps steps;
  steps.solve = [&](const CapAnalysis& run) {
    // With no path for the file there is nothing to open, and the point is run all the same.
    if (!files.path(StreamId::EquivalentStiffness).empty()) {
      files[StreamId::EquivalentStiffness].open(files.path(StreamId::EquivalentStiffness));
    }
    return analyser.estimationRun(context, state, run);
  };
  // The report step is given the context alone, so what it prints about a point has to come from
  // what the analyser itself holds.
  steps.writeReport = [&] { analyser.writeEquivalentStiffnessReport(context); };
  steps.groupStiffness = [&](const EquivalentPoint& point) {
    analyser.groupStiffness(context, point);
  };
  return estimateEquivalentStiffness(context, store, loadCase, base, steps);
}

// Runs the flexibility points with the state's distributed loads set aside, then puts them back
// for the total load. The base load is used as prepare formed it: AXIALHEAD is not called here,
// because it belongs to the distributed loads.
bool estimateCaseFlexibility(RunContext& context, const ProblemStore& store,
                             const LoadCase& loadCase, AnalysisState& state,
                             CaseAnalyser& analyser, const CapAnalysis& base) {
  RunFiles& files = context.files;
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    blankLines(files[id], 2);
    PUTLINE(files[id], 0, "     * PILE CAP FLEXIBILITY ESTIMATION *");
  }
  PUTLINE(files[StreamId::OutputReport], 0, "     * PILE CAP FLEXIBILITY ESTIMATION *");
  PUTLINE(files[StreamId::Runtime], 0, "     * PILE CAP FLEXIBILITY ESTIMATION *");
  files[StreamId::Runtime].flush();
  if (!files.path(StreamId::StiffnessScratch).empty()) {
    files[StreamId::StiffnessScratch].open(files.path(StreamId::StiffnessScratch));
  }
  DistributedLoadTables caseLoads = std::move(state.distributedLoads);
  // A moved-from table is not guaranteed to be empty, so it is emptied explicitly; otherwise
  // remains of the case's loads could enter the points.
  state.distributedLoads = {};
  const bool going = estimateFlexibility(
      context, store, loadCase, base,
      [&](const CapAnalysis& run) { return analyser.estimationRun(context, state, run); });
  // Put back before the result is looked at, so the state is whole whether or not the run goes on;
  // the total-load analysis that follows reads these tables.
  state.distributedLoads = std::move(caseLoads);
  files[StreamId::StiffnessScratch].close();
  files[StreamId::CapScratch].close();
  return going;
}

// What one case or combination adds to the frame that both share: its name, skip flag and
// load type, and, once it is to be analysed, its controls and loads.
struct AnalysisEntry {
  const Texts& texts;
  int count = 0;
  std::string_view name;
  bool excluded = false;
  const std::string* typeName = nullptr;  // load cases only
  // Makes its controls current and forms its loads, the distributed ones in the state.
  std::function<CapAnalysis(AnalysisState&)> prepare;
  // The estimation points before the total load, when the case asks for them: false when
  // the run ends there.
  std::function<bool(AnalysisState&, const CapAnalysis&)> estimate;
  int request = 0;  // the case's stiffness request S
};

// The started line, the banner of the first of its kind, the header, the skip or the
// analysis, and the finished line. False when the run ends.
bool analyseEntry(RunContext& context, const ProblemStore& store, AnalysisState& state,
                  CaseAnalyser& analyser, int index, const AnalysisEntry& entry) {
  if (!started(context, entry.texts, index, entry.count)) return false;
  if (index == 1) firstOfKind(context, state, analyser, entry.texts);
  header(context, entry.texts, index, entry.name, entry.typeName);
  if (entry.excluded) {
    skipped(context, entry.texts);
    // True, because skipping is not a reason to end the run: the loop goes on with the next entry.
    // Nothing has been prepared, so the state still holds the controls and loads of the last
    // analysed entry.
    return true;
  }
  context.files[StreamId::CaseSummary].writeEmptyLine();
  numberLine(context.files[StreamId::CaseSummary], entry.texts.summary, index);
  // Must run before the two steps below, as both read the controls and the distributed loads that
  // it puts in the state.
  const CapAnalysis analysis = entry.prepare(state);
  if (entry.estimate && !entry.estimate(state, analysis)) return false;
  // Without an estimation the request is passed as 0, whatever the case holds, so the total load
  // is not announced as a separate part.
  analyse(context, store, state, analyser, analysis, entry.estimate ? entry.request : 0);
  // Checked before the finished line, so a case that failed is not reported as finished.
  if (!context.status.ok()) return false;
  return finished(context, entry.texts, index, entry.count);
}

// Fills the entry for one load case. The index counts from 1, as printed in the reports, so case 1
// is element 0 of the store; an index of 0 would wrap around to a huge subscript.
bool loadCase(RunContext& context, const ProblemStore& store, AnalysisState& state,
              CaseAnalyser& analyser, int index) {
  const LoadCase& loadCase = store.loadCases[static_cast<std::size_t>(index) - 1];
  // A local string that the entry points to; it lives until analyseEntry has returned.
  const std::string typeName(loadTypeName(loadCase.loadType));
  AnalysisEntry entry{kCaseTexts,
                            static_cast<int>(store.loadCases.size()),
                            loadCase.name,
                            loadCase.isExcluded(),
                            &typeName,
                            [&](AnalysisState& current) {
                              numberLine(context.files[StreamId::SolverTrace],
                                         kCaseTexts.shortLabel, index);
                              makeCaseCurrent(context, current, loadCase.controls);
                              CapAnalysis analysis;
                              analysis.kind = AnalysisKind::LoadCase;
                              analysis.number = index;
                              analysis.count = static_cast<int>(store.loadCases.size());
                              analysis.load = CASELOAD(loadCase, store.control.analysis());
                              // The point stays unset for other cases. Setting it also makes the
                              // loading use fixed difference steps.
                              if (loadCase.definesPoint()) {
                                analysis.point = POINTLOAD(loadCase, store.control.analysis());
                              }
                              // Replaces the previous case's tables as a whole, so none of its
                              // distributed loads carry over.
                              current.distributedLoads = DISTCASE(store, loadCase);
                              return analysis;
                            },
                            {},
                            loadCase.stiffnessRequest};
  // The request picks the estimation: 10 is still a flexibility request, 11 is the first for
  // equivalent stiffness, and 0 or less leaves the function empty, so the case goes straight to
  // its total load.
  if (loadCase.stiffnessRequest >= 1 && loadCase.stiffnessRequest <= 10) {
    entry.estimate = [&](AnalysisState& current, const CapAnalysis& base) {
      return estimateCaseFlexibility(context, store, loadCase, current, analyser, base);
    };
  } else if (loadCase.stiffnessRequest >= 11) {
    entry.estimate = [&](AnalysisState& current, const CapAnalysis& base) {
      return estimateCaseEquivalentStiffness(context, store, loadCase, current, analyser, base,
                                             index);
    };
  }
  return analyseEntry(context, store, state, analyser, index, entry);
}

// Fills the same entry for a combination, with no load type, point of definition or estimation.
// COMBLOAD and DISTCOMB form its loads from the store, so it does not need results of the load
// cases, and a combination can be analysed even when its cases are excluded.
bool combination(RunContext& context, const ProblemStore& store, AnalysisState& state,
                 CaseAnalyser& analyser, int index) {
  const LoadCombination& combination = store.loadCombinations[static_cast<std::size_t>(index) - 1];
  const AnalysisEntry entry{kCombinationTexts,
                            static_cast<int>(store.loadCombinations.size()),
                            combination.name,
                            combination.isExcluded(),
                            nullptr,
                            [&](AnalysisState& current) {
                              makeCaseCurrent(context, current, combination.controls);
                              CapAnalysis analysis;
                              analysis.kind = AnalysisKind::Combination;
                              analysis.number = index;
                              analysis.count = static_cast<int>(store.loadCombinations.size());
                              analysis.load = COMBLOAD(store, combination);
                              current.distributedLoads = DISTCOMB(store, combination);
                              return analysis;
                            },
                            {},
                            0};
  return analyseEntry(context, store, state, analyser, index, entry);
}

// The minimum, then the maximum envelope of a set, when the input asks for them. False
// when the run ended while they were printed.
bool envelopes(RunContext& context, const AnalysisState& state, CaseAnalyser& analyser,
               EnvelopeKind kind, const EnvelopeOptions& options) {
  // Not asking for an envelope counts as success; false here would end the run.
  if (options.flag < 1) return true;
  for (const EnvelopeNumber number : {EnvelopeNumber::Minimum, EnvelopeNumber::Maximum}) {
    analyser.printEnvelope(context, state, kind, number);
    // Checked after each print, so a failure in the minimum envelope keeps the maximum from being
    // started.
    if (!context.status.ok()) return false;
  }
  return true;
}

}  // namespace

// The controls live in the state, but the thread setting is also kept in the run control and must
// change with them. The count of threads used starts again at 1 for each case.
void makeCaseCurrent(RunContext& context, AnalysisState& state, const AnalysisControls& controls) {
  state.controls = controls;
  context.control.threadSetting = controls.threadSetting;
  context.control.threadsUsedCase = 1;
}

// The form for an input that is not analysed: it writes the closing curves from the initial state,
// with no multipliers. Since it does nothing once the status is bad, a caller that refuses the
// input has to call it before failing the run.
void CASDRV(RunContext& context, const ProblemStore& store) {
  if (!context.status.ok()) return;
  writeEndOfRunCurves(context, store, initialAnalysisState(store), {});
}

// The full run. A false result from an entry or an envelope returns at once, so the closing curves
// are written only when both loops and their envelopes have gone through.
void CASDRV(RunContext& context, const ProblemStore& store, CaseAnalyser& analyser) {
  if (!context.status.ok()) return;
  AnalysisState state = initialAnalysisState(store);
  // Loops before the first analysed case (an envelope of skipped cases) use the input's
  // last processor setting.
  context.control.threadSetting = state.controls.threadSetting;
  opening(context, store.title, state);
  const int cases = static_cast<int>(store.loadCases.size());
  for (int index = 1; index <= cases; ++index) {
    if (!loadCase(context, store, state, analyser, index)) return;
  }
  // Has to stand before the combinations, because the first of them resets the storage that these
  // values come from.
  if (!envelopes(context, state, analyser, EnvelopeKind::LoadCases, store.caseEnvelope)) return;
  const int combinations = static_cast<int>(store.loadCombinations.size());
  for (int index = 1; index <= combinations; ++index) {
    if (!combination(context, store, state, analyser, index)) return;
  }
  // Without combinations nothing has reset the storage: their envelopes must not show the
  // load cases' values.
  if (combinations == 0) analyser.resetEnvelopes(context);
  if (!envelopes(context, state, analyser, EnvelopeKind::Combinations, store.combinationEnvelope)) {
    return;
  }
  // The state now holds the controls and distributed loads of the last analysed entry, or the
  // initial ones when every entry was excluded, and the curves are written from these with the
  // analyser's multipliers.
  writeEndOfRunCurves(context, store, state, analyser.multipliers());
}

}  // namespace pilecap
