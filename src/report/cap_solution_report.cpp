/*
 * Turns the events of a cap loading into report text while the solver runs, and writes the closing
 * status lines and the equivalent-stiffness file afterwards. LoadingTexts holds what space and
 * plane loadings share and picks its wording from the observer type; the two report classes add
 * their own solver trace rows and failure notes. Warnings go to the results and runtime files,
 * norms to the runtime file, matrices and vectors to the solver trace. The calls depend on each
 * other: loadingFailed stays silent for a singular or non-finite state because singularMatrix and
 * nonFiniteValue report those, and outcome leaves converged states to writeConvergedStatus.
 */
#include "report/cap_solution_report.h"

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/progress.h"
#include "cap/equivalent_stiffness_layout.h"
#include "format/line_helpers.h"

namespace pilecap {

namespace {

// The two trailing blanks belong to the text: messages are appended directly, with no separator of
// their own.
constexpr std::string_view kWarning = "** WARNING **  ";

// Runtime file: step line ("STEP " I5 ", TCUR " F10.4 ", DTCUR " F10.4) and iteration lines.
constexpr int kStepWidth = 5;
constexpr int kLevelWidth = 10;
constexpr int kLevelDecimals = 4;
constexpr int kIterationIndent = 5;
constexpr int kIterationWidth = 4;
// Equals the length of the iteration line above the norms: 5 blanks, the 10 characters of
// "ITERATION " and a 4-column number make 19, so the norms start just right of the number.
constexpr int kNormIndent = 19;
constexpr int kNormWidth = 13;  // E13.5
constexpr int kNormDigits = 5;

// Progress file.
constexpr int kCaseWidth = 3;
constexpr int kThreadWidth = 2;
constexpr int kProgressStepWidth = 5;
constexpr int kProgressLevelWidth = 10;   // F10.4
// One column and one decimal less than the normal level, since an estimation run adds its point
// and run numbers to the same line.
constexpr int kEstimationLevelWidth = 9;  // F9.3 during a stiffness-estimation run
constexpr int kEstimationLevelDecimals = 3;
constexpr int kEstimationWidth = 3;

// Failure warning: the iteration limit.
constexpr int kLimitWidth = 5;

// The pile row of a value not finite, and the limit a loading reached.
constexpr int kPileWidth = 5;
constexpr int kLoadingLimitWidth = 7;

// Partial solution: 100 times the load factor, F8.2.
constexpr int kPercentWidth = 8;
constexpr int kPercentDecimals = 2;

// Plane solver trace: E18.10.
constexpr int kPlaneTraceWidth = 18;
constexpr int kPlaneTraceDigits = 10;

// Solver trace: the row number of "SS  " in one column and of "SE " in two.
constexpr int kTraceWidth = 13;
constexpr int kTraceDigits = 5;

// The switch has no default, so a compiler can warn when a new quantity lacks a name. The return
// after it covers a value outside the enumerators.
std::string_view quantityName(NonFiniteQuantity quantity) {
  switch (quantity) {
    case NonFiniteQuantity::AxialForce:
      return "AXIAL FORCE";
    case NonFiniteQuantity::LateralForce:
      return "LATERAL FORCE";
    case NonFiniteQuantity::Torque:
      return "TORQUE";
    case NonFiniteQuantity::Moment:
      return "MOMENT";
    case NonFiniteQuantity::Force:
      return "FORCE";
    case NonFiniteQuantity::Displacement:
      return "DISPLACEMENT";
    case NonFiniteQuantity::Stiffness:
      return "STIFFNESS";
    case NonFiniteQuantity::LoadSettlementCurve:
      return "LOAD-SETTLEMENT CURVE";
    case NonFiniteQuantity::TorqueRotationCurve:
      return "TORQUE-ROTATION CURVE";
  }
  return "VALUE";
}

// The space trace writes E13.5, the plane trace E18.10.
struct TraceFormat {
  // The defaults are the space format, so a default-constructed TraceFormat equals kSpaceTrace.
  int width = kTraceWidth;
  int digits = kTraceDigits;
};
constexpr TraceFormat kSpaceTrace{kTraceWidth, kTraceDigits};
constexpr TraceFormat kPlaneTrace{kPlaneTraceWidth, kPlaneTraceDigits};

// Writes no separator and does not end the line: the column width alone keeps the values apart,
// and the caller closes the row after its label and values are out.
void putTraceValues(ReportStream& trace, std::span<const double> values, TraceFormat format) {
  for (const double v : values) PUTEXPONENT(trace, format.width, format.digits, v);
}

// The labels are padded to five characters, as long as "SS  " with one digit or "SE " with two, so
// the values of every kind of trace row start in column 6. A new label must keep that length.
void traceVector(ReportStream& trace, std::string_view label, std::span<const double> values,
                 TraceFormat format) {
  trace.put(label);
  putTraceValues(trace, values, format);
  trace.endLine();
}

template <std::size_t N>
void traceIteration(ReportStream& trace, const IterationRecord<N>& record, TraceFormat format) {
  // Six rows per solved iteration in a fixed order. N sets the values per row: three of 18 columns
  // for a plane cap, six of 13 for a space cap.
  traceVector(trace, "DDV  ", record.correction, format);
  traceVector(trace, "DFV  ", record.residual, format);
  traceVector(trace, "UDV  ", record.stepMovement, format);
  traceVector(trace, "DV   ", record.displacement, format);
  traceVector(trace, "FV   ", record.target, format);
  traceVector(trace, "RV   ", record.force, format);
}

// CapPointRecord or PlaneCapPointRecord: the rows both have.
template <typename PointRecord>
void tracePointIteration(ReportStream& trace, const PointRecord& record, TraceFormat format) {
  // A template rather than an overload because the two record types share just these member names.
  // Rows that one type alone has are added by its caller afterwards, as the plane report does with
  // "RUV  ".
  traceVector(trace, "DDUV ", record.solution, format);
  traceVector(trace, "DFUV ", record.rightHandSide, format);
  traceVector(trace, "UDUV ", record.movement, format);
  traceVector(trace, "DUV  ", record.total, format);
  traceVector(trace, "FFUV ", record.loads, format);
}

// Row-major, `order` entries per row; the row number in two columns after "SE ".
void tracePointSystem(ReportStream& trace, std::span<const double> system, int order,
                      TraceFormat format) {
  // The span must hold at least order * order values, since subspan does not check its range. With
  // order 8, row r = 2 covers entries 16 to 23 and is labelled 3.
  const auto width = static_cast<std::size_t>(order);
  for (std::size_t r = 0; r < width; ++r) {
    trace.put("SE ");
    PUTINT(trace, 2, static_cast<long long>(r) + 1);
    putTraceValues(trace, system.subspan(r * width, width), format);
    trace.endLine();
  }
}

template <std::size_t N>
void traceStiffness(ReportStream& trace, const DofMatrix<N>& stiffness, TraceFormat format) {
  // The row number gets a single column, which suffices for the 3 and 6 rows of the two cap
  // matrices.
  for (std::size_t i = 0; i < stiffness.size(); ++i) {
    trace.put("SS  ");
    PUTINT(trace, 1, static_cast<long long>(i) + 1);
    putTraceValues(trace, stiffness[i], format);
    trace.endLine();
  }
}

// A note on the failures of one kind, when the last force evaluation counted some.
struct FailureNote {
  // Zero or less suppresses the three-line note, but not the warning blocks of the same kind.
  int count;
  FailureKind kind;
  // The texts are views and own nothing, so what they refer to must outlive the note; string
  // literals do.
  std::string_view title;   // "SOME PILES MAY FAIL IN BEARING!"
  std::string_view ending;  // " IN BEARING!": the runtime title when curves are extended
  std::string_view second;
  std::string_view third;
};

// The three lines of each note in the results file and its title in the runtime file, then
// every warning block, note by note in their order, to both.
void writeFailureNotes(ReportStream& results, ReportStream& runtime,
                       std::span<const FailureNote> notes,
                       std::span<const ResponseWarning> warnings, bool extendInterpolation) {
  // First pass, the summary notes. The results file keeps the "MAY FAIL" title in both modes; the
  // runtime title alone changes when curves are extended, for example to "** WARNING **  SOME
  // PILES REACHED MAXIMUM IN BEARING!".
  for (const FailureNote& note : notes) {
    if (note.count <= 0) continue;
    const std::string title = std::string(kWarning) + std::string(note.title);
    results.writeLine(title);
    results.writeLine(note.second);
    results.writeLine(note.third);
    runtime.writeLine(extendInterpolation
                          ? std::string(kWarning) + "SOME PILES REACHED MAXIMUM" +
                                std::string(note.ending)
                          : title);
  }
  // Second pass, the details, kept apart so that the notes stand together above them. The outer
  // loop over the notes groups the warnings by kind: torsion, bearing, bearing comes out as
  // bearing, bearing, torsion, with the order inside a kind unchanged. A warning whose kind has no
  // note in the list is not written.
  for (const FailureNote& note : notes) {
    for (const ResponseWarning& warning : warnings) {
      if (warning.kind != note.kind) continue;
      writeResponseWarning(results, warning);
      writeResponseWarning(runtime, warning);
    }
  }
}

}  // namespace

template <typename Observer>
LoadingTexts<Observer>::LoadingTexts(RunContext& context, const CapAnalysis& analysis)
    : context_(context),
      analysis_(analysis),
      runtime_(context.files[StreamId::Runtime]),
      trace_(context.files[StreamId::SolverTrace]) {}

// The flag affects just the runtime titles of failureNotes; the rest of the report does not depend
// on it.
CapSolutionReport::CapSolutionReport(RunContext& context, const CapAnalysis& analysis,
                                     bool extendInterpolation)
    : LoadingTexts(context, analysis), extendInterpolation_(extendInterpolation) {}

template <typename Observer>
std::string LoadingTexts<Observer>::progressHead() const {
  // Built anew for each progress message, so the thread counts are those of the moment. Case 2 of
  // 12 on 4 of 8 threads gives "- ANALYSIS FOR LOAD CASE   2/ 12 ( 4/ 8 proc.)". A kind other than
  // LoadCase is worded as a combination.
  LineBuilder line;
  line.put(analysis_.kind == AnalysisKind::LoadCase ? "- ANALYSIS FOR LOAD CASE "
                                                    : "- ANALYSIS FOR LOAD COMB ");
  PUTINT(line, kCaseWidth, analysis_.number);
  line.put("/");
  PUTINT(line, kCaseWidth, analysis_.count);
  line.put(" (");
  PUTINT(line, kThreadWidth, context_.control.threadsUsedRun);
  line.put("/");
  PUTINT(line, kThreadWidth, context_.control.threadsAvailable);
  line.put(" proc.)");
  return line.take();
}

// Decided at compile time from the observer type, so the shared methods can vary their wording
// without a virtual call or a stored flag.
template <typename Observer>
constexpr bool LoadingTexts<Observer>::kPlane = std::is_same_v<Observer, PlaneCapObserver>;

template <typename Observer>
void LoadingTexts<Observer>::putStep(LineBuilder& line, int step) const {
  // A point number above zero marks a stiffness-estimation run; an ordinary analysis leaves this
  // part out. Point 2, run 3, step 1 reads " DOF:  2/  3 STEP:    1".
  if (analysis_.estimationPoint > 0) {
    // A plane analysis names the point of an equivalent-stiffness run.
    line.put(kPlane && analysis_.estimationByLevel ? " POINT:" : " DOF:");
    PUTINT(line, kEstimationWidth, analysis_.estimationPoint);
    line.put("/");
    PUTINT(line, kEstimationWidth, analysis_.estimationRun);
  }
  line.put(" STEP:");
  PUTINT(line, kProgressStepWidth, step);
}

template <typename Observer>
void LoadingTexts<Observer>::putLevel(LineBuilder& line, double level) const {
  // A level of 0.5 prints as 0.500 in nine columns during an estimation run and as 0.5000 in ten
  // otherwise. The test is narrower than the one in putStep: a plane run that is not by level
  // still names its point there but keeps the wide format here.
  line.put(" TCUR:");
  // A plane flexibility run keeps the level's own F10.4.
  if (analysis_.estimationPoint > 0 && (!kPlane || analysis_.estimationByLevel)) {
    PUTFIXED(line, kEstimationLevelWidth, kEstimationLevelDecimals, level);
  } else {
    PUTFIXED(line, kProgressLevelWidth, kLevelDecimals, level);
  }
}

template <typename Observer>
void LoadingTexts<Observer>::putProgress(LineBuilder& second) const {
  // Sends the head and the given line together as one message. The builder's text is taken out of
  // it, so callers finish the line first and do not use it again.
  PUTPROGRESS(context_, {progressHead(), second.take()});
}

template <typename Observer>
void LoadingTexts<Observer>::caseStarted() {
  // Opens the runtime file's iteration section, so it belongs before the first stepStarted. The
  // flush, here and in the methods below, lets the file be followed during a long run.
  runtime_.writeEmptyLine();
  runtime_.writeLine("     GLOBAL ITERATIONS");
  runtime_.flush();
}

template <typename Observer>
void LoadingTexts<Observer>::stepStarted(int step, double level, double increment) {
  // Step 3 at level 0.5 with an increment of 0.25 reads "STEP     3, TCUR     0.5000, DTCUR
  // 0.2500".
  runtime_.put("STEP ");
  PUTINT(runtime_, kStepWidth, step);
  runtime_.put(", TCUR ");
  PUTFIXED(runtime_, kLevelWidth, kLevelDecimals, level);
  runtime_.put(", DTCUR ");
  PUTFIXED(runtime_, kLevelWidth, kLevelDecimals, increment);
  runtime_.endLine();
  runtime_.flush();
}

template <typename Observer>
void LoadingTexts<Observer>::iterationStarted(int step, double level, int iteration) {
  // Goes to the progress display alone. The runtime file gets its line for the iteration later,
  // from iterationNorms, once there are norms to show.
  LineBuilder line;
  putStep(line, step);
  putLevel(line, level);
  line.put(" ITERATION:");
  PUTINT(line, kProgressStepWidth, iteration);
  putProgress(line);
}

// Debug rows without a consumer: the matrix as evaluated, before any symmetrisation.
void CapSolutionReport::stiffnessEvaluated(int iteration, const DofMatrix<6>& stiffness) {
  // The blank line and the iteration number head the whole trace block. The point system and the
  // vectors that follow carry no number of their own, so this must come before them in each
  // iteration.
  trace_.writeEmptyLine();
  PUTINT(trace_, kIterationWidth, iteration);
  trace_.endLine();
  traceStiffness(trace_, stiffness, kSpaceTrace);
}

void CapSolutionReport::pointSystem(std::span<const double> system, int order) {
  tracePointSystem(trace_, system, order, kSpaceTrace);
}

template <typename Observer>
void LoadingTexts<Observer>::singularMatrix() {
  // Written here, where the singularity is reported, because loadingFailed returns early for this
  // status; without this call neither file would carry the warning. The blank lines set it off
  // from the iteration lines, which the results file does not have.
  const std::string warning = std::string(kWarning) + "DETERMINANT OF STIFFNESS MATRIX IS ZERO";
  context_.files[StreamId::Results].writeLine(warning);
  runtime_.writeEmptyLine();
  runtime_.writeEmptyLine();
  runtime_.writeLine(warning);
  runtime_.flush();
}

void CapSolutionReport::iterationSolved(const IterationRecord<6>& record) {
  traceIteration(trace_, record, kSpaceTrace);
}

void CapSolutionReport::pointIterationSolved(const CapPointRecord& record) {
  tracePointIteration(trace_, record, kSpaceTrace);
}

template <typename Observer>
void LoadingTexts<Observer>::iterationNorms(int iteration, const IterationNorms& norms,
                                       bool alternativeTolerance) {
  // The number is flushed before the norms are formatted, and the norms are flushed at the end as
  // a second piece.
  PUTBLANKS(runtime_, kIterationIndent);
  runtime_.put("ITERATION ");
  PUTINT(runtime_, kIterationWidth, iteration);
  runtime_.endLine();
  runtime_.flush();
  // The labels passed in are nine characters each, so with 13-column values the displacement and
  // rotation lines align: each label and value pair takes 22 columns.
  const auto put = [&](std::string_view label, double value) {
    runtime_.put(label);
    PUTEXPONENT(runtime_, kNormWidth, kNormDigits, value);
  };
  PUTBLANKS(runtime_, kNormIndent);
  put("- ErrDsp ", norms.displacement.error);
  put(", IncDsp ", norms.displacement.increment);
  put(", TotDsp ", norms.displacement.total);
  runtime_.endLine();
  PUTBLANKS(runtime_, kNormIndent);
  put("- ErrRot ", norms.rotation.error);
  put(", IncRot ", norms.rotation.increment);
  put(", TotRot ", norms.rotation.total);
  runtime_.endLine();
  // The largest single movements are shown just when the alternative tolerance is in use;
  // otherwise an iteration takes three lines instead of four.
  if (alternativeTolerance) {
    PUTBLANKS(runtime_, kNormIndent);
    put("- MaxDsp ", norms.displacement.largest);
    put(", MaxRot ", norms.rotation.largest);
    runtime_.endLine();
  }
  runtime_.flush();
}

// The progress line after the step names the step as it started.
template <typename Observer>
void LoadingTexts<Observer>::stepEnded(int step, double convergedLevel) {
  // The level is the converged one handed in, while the step number is the one the step began
  // with. The plane report replaces this method with an empty one.
  LineBuilder line;
  putStep(line, step);
  putLevel(line, convergedLevel);
  line.put(" COMPLETED");
  putProgress(line);
}

template <typename Observer>
void LoadingTexts<Observer>::loadingFailed(SolverStatus solverStatus, int iterationLimit) {
  if (solverStatus.isSingular()) return;   // its warning is already written
  if (solverStatus.isNonFinite()) return;  // nonFiniteValue names it
  // Pointers, because an initializer list cannot hold references. Both files receive the same
  // text.
  for (ReportStream* file : {&context_.files[StreamId::Results], &runtime_}) {
    file->put(kWarning);
    if (solverStatus.isNotClosed()) {
      file->put("NO CLOSURE ON LATERAL PILE ANALYSIS    ");
    } else if (solverStatus.isPyCurveSetTooShort()) {
      file->put("P-Y CURVES DO NOT EXTEND LENGTH OF PILE(S)");
    } else {
      // The last branch takes every status not tested above, so this method is for failed loadings
      // only: a successful status would be reported as non-convergence. The limit is used here
      // alone; 100 gives "AFTER,  100 ITERATIONS".
      file->put("PILE CAP DISPL DOES NOT CONVERGE AFTER,");
      PUTINT(*file, kLimitWidth, iterationLimit);
      PUTBLANKS(*file, 1);
      file->put("ITERATIONS");
    }
    file->endLine();
  }
  runtime_.flush();
}

// Results and runtime files: "NON-FINITE LATERAL FORCE AT PILE    3", or "AT THE CAP".
template <typename Observer>
void LoadingTexts<Observer>::nonFiniteValue(const NonFiniteValue& value) {
  for (ReportStream* file : {&context_.files[StreamId::Results], &runtime_}) {
    file->put(kWarning);
    file->put("NON-FINITE ");
    file->put(quantityName(value.quantity));
    // Pile numbers start at 1, so zero or less means that the value belongs to the cap as a whole.
    if (value.pile > 0) {
      file->put(" AT PILE");
      PUTINT(*file, kPileWidth, value.pile);
    } else {
      file->put(" AT THE CAP");
    }
    file->endLine();
  }
  runtime_.flush();
}

// Results and runtime files.
template <typename Observer>
void LoadingTexts<Observer>::limitReached(LoadingLimit limit, int count) {
  // The count is the limit itself, in load steps or in global iterations according to the kind,
  // and both files get it.
  for (ReportStream* file : {&context_.files[StreamId::Results], &runtime_}) {
    file->put(kWarning);
    file->put("THE LOADING STOPPED AT ITS LIMIT OF");
    PUTINT(*file, kLoadingLimitWidth, count);
    file->put(limit == LoadingLimit::Steps ? " LOAD STEPS" : " GLOBAL ITERATIONS");
    file->endLine();
  }
  // A plain-words explanation for the runtime file only, indented instead of marked as a second
  // warning.
  runtime_.writeLine(limit == LoadingLimit::Steps
                         ? "     THE INCREMENTS ARE TOO SMALL TO REACH THE FULL LOAD"
                         : "     THE LOAD STEPS TOOK TOO MANY ITERATIONS");
  runtime_.flush();
}

// Runtime file only, after the warning of the failure: the same failure in words.
template <typename Observer>
void LoadingTexts<Observer>::stepFailure(StepFailure reason, double lastCorrection) {
  // The line is assembled completely before it is written, so each case adds just its reason.
  // lastCorrection matters for the two cases in which the cap kept moving, oscillation and no
  // settling; the others ignore it.
  LineBuilder line;
  line.put("     THE LAST LOAD STEP FAILED: ");
  switch (reason) {
    case StepFailure::PilesNotClosed:
      line.put("THE LATERAL ANALYSIS OF SOME PILES DID NOT CLOSE");
      break;
    case StepFailure::CurveSetTooShort:
      line.put("THE P-Y CURVES DO NOT REACH THE PILE TIP");
      break;
    case StepFailure::Singular:
      line.put("THE STIFFNESS MATRIX IS SINGULAR");
      break;
    case StepFailure::Oscillation:
      line.put("THE CAP ALTERNATES BETWEEN TWO STATES, LAST CORRECTION");
      PUTEXPONENT(line, kNormWidth, kNormDigits, lastCorrection);
      break;
    case StepFailure::NoSettling:
      line.put("THE CAP MOVEMENT DID NOT SETTLE, LAST CORRECTION");
      PUTEXPONENT(line, kNormWidth, kNormDigits, lastCorrection);
      break;
    case StepFailure::NonFinite:
      line.put("A FORCE, STIFFNESS OR DISPLACEMENT IS NOT A FINITE NUMBER");
      break;
  }
  runtime_.writeLine(line.take());
  runtime_.flush();
}

template <typename Observer>
void LoadingTexts<Observer>::loadingCompleted(int step) {
  // Shows the step without a level, unlike stepEnded, as the loading as a whole is finished.
  LineBuilder line;
  putStep(line, step);
  line.put(" COMPLETED");
  putProgress(line);
}

void CapSolutionReport::failureNotes(const FailureCounts& counts,
                                     std::span<const ResponseWarning> warnings) {
  // The array order is the output order, for the notes and for the warning blocks below them:
  // bearing, pull-out, torsion. Title and ending must name the same failure, because the runtime
  // file may show the ending in place of the title.
  const FailureNote notes[] = {
      {counts.bearing, FailureKind::Bearing, "SOME PILES MAY FAIL IN BEARING!", " IN BEARING!",
       "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
       "MAXIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE"},
      {counts.pullOut, FailureKind::PullOut, "SOME PILES MAY FAIL IN PULL OUT!", " IN PULL OUT!",
       "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
       "MINIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE"},
      {counts.torsion, FailureKind::Torsion, "SOME PILES MAY FAIL IN TORSION!", " IN TORSION!",
       "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
       "THAN MAXIMUM/MINIMUM ROTATION DEFINED IN TORQUE-ROTATION CURVE"},
  };
  writeFailureNotes(context_.files[StreamId::Results], runtime_, notes, warnings,
                    extendInterpolation_);
}

template <typename Observer>
void LoadingTexts<Observer>::transferNotConverged() {
  // Goes to the runtime file alone; the results file carries no trace of it.
  runtime_.writeLine(std::string(kWarning) + "AXIAL LOAD TRANSFER DID NOT CONVERGE ON SOME PILES");
}

// The failed outcomes; a converged state has its line after its results.
template <typename Observer>
void LoadingTexts<Observer>::outcome(CapOutcome outcome) {
  ReportStream& status = context_.files[StreamId::Status];
  // The leading number is part of each line's fixed text, and the numbers do not follow the order
  // of the cases.
  switch (outcome) {
    case CapOutcome::PileNonClosure:
      status.writeLine("    6 NO CONVERGENCE ON PILES   ");
      break;
    case CapOutcome::Singular:
      status.writeLine("    7 SINGULAR STIFFNESS MATRIX ");
      break;
    // Both outcomes share code 3, so the status file cannot tell them apart. The limit warning in
    // the results and runtime files does.
    case CapOutcome::CapNonConvergence:
    case CapOutcome::LimitReached:
      status.writeLine("    3 NO CONVERGENCE ON PILE CAP");
      break;
    // Completed and partial solutions end up here and write nothing, which leaves the single
    // status line to writeConvergedStatus.
    default:
      break;
  }
}

// The member definitions are in this source file, so other sources can link to them only through
// these instantiations. A further observer type would need its own line here.
template class LoadingTexts<CapObserver>;
template class LoadingTexts<PlaneCapObserver>;

PlaneCapSolutionReport::PlaneCapSolutionReport(RunContext& context, const CapAnalysis& analysis)
    : LoadingTexts(context, analysis) {}

// Empty on purpose: a plane loading shows its iterations in the progress display but no
// "COMPLETED" lines.
void PlaneCapSolutionReport::stepEnded(int, double) {}
void PlaneCapSolutionReport::loadingCompleted(int) {}

// Writes the heading that stiffnessEvaluated writes for a space cap. The plane matrix arrives in a
// separate call, stiffnessFormed, which adds rows without an iteration number, so this call has to
// come first.
void PlaneCapSolutionReport::differencesStarted(int iteration) {
  trace_.writeEmptyLine();
  PUTINT(trace_, kIterationWidth, iteration);
  trace_.endLine();
}

void PlaneCapSolutionReport::stiffnessFormed(const DofMatrix<3>& stiffness) {
  traceStiffness(trace_, stiffness, kPlaneTrace);
}

void PlaneCapSolutionReport::pointSystem(std::span<const double> system, int order) {
  tracePointSystem(trace_, system, order, kPlaneTrace);
}

void PlaneCapSolutionReport::iterationSolved(const IterationRecord<3>& record) {
  traceIteration(trace_, record, kPlaneTrace);
}

void PlaneCapSolutionReport::pointIterationSolved(const PlaneCapPointRecord& record) {
  tracePointIteration(trace_, record, kPlaneTrace);
  // A row that only the plane record has, put after the shared ones so that the first five rows
  // match the space trace in order.
  traceVector(trace_, "RUV  ", record.pointForces, kPlaneTrace);
}

// The plane notes name the load-settlement curve; a plane pile has no torsion.
void PlaneCapSolutionReport::failureNotes(const FailureCounts& counts,
                                          std::span<const ResponseWarning> warnings) {
  // The endings stay empty because they are read only when curves are extended, and the call below
  // passes false. Passing true would cut the runtime titles off after "MAXIMUM".
  const FailureNote notes[] = {
      {counts.bearing, FailureKind::Bearing, "SOME PILES, MAY FAIL IN BEARING!", {},
       "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
       "MAXIMUM DISPLACEMENT DEFINED IN LOAD-SETTLEMENT CURVE"},
      {counts.pullOut, FailureKind::PullOut, "SOME PILES, MAY FAIL IN PULL OUT!", {},
       "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
       "MINIMUM DISPLACEMENT DEFINED IN LOAD-SETTLEMENT CURVE"},
  };
  writeFailureNotes(context_.files[StreamId::Results], runtime_, notes, warnings, false);
}

void writeConvergedStatus(RunContext& context, const CapSolution& solution) {
  writeConvergedStatus(context, solution.outcome, solution.result.loadLevel);
}

void writeConvergedStatus(RunContext& context, CapOutcome outcome, double loadLevel) {
  ReportStream& status = context.files[StreamId::Status];
  // Every outcome other than Completed falls through to the partial line, so this must be called
  // for converged states only; a failed one would get code 2 here besides its line from outcome.
  if (outcome == CapOutcome::Completed) {
    status.writeLine("    1 ANALYSIS COMPLETED");
    return;
  }
  status.put("    2 SOLUTION AT ");
  // The level is a fraction of the full load: 0.75 gives "    2 SOLUTION AT    75.00 % OF THE
  // TOTAL LOAD".
  PUTFIXED(status, kPercentWidth, kPercentDecimals, 100.0 * loadLevel);
  status.put(" % OF THE TOTAL LOAD");
  status.endLine();
}

void writePartialWarning(RunContext& context, const CapSolution& solution) {
  writePartialWarning(context, solution.outcome, solution.result.loadLevel);
}

void writePartialWarning(RunContext& context, CapOutcome outcome, double loadLevel) {
  // The check is made here, so callers can call this after any analysis without testing the
  // outcome first.
  if (outcome != CapOutcome::Partial) return;
  // Goes to the results and summary files, where the reported values are those of the reduced
  // load; the runtime file is left out.
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    ReportStream& file = context.files[id];
    file.writeLine(std::string(kWarning) + "  GROUP COULD NOT GET SOLUTION FOR 100% OF THE LOAD");
    file.put("  RESULTS ARE FOR ");
    PUTFIXED(file, kPercentWidth, kPercentDecimals, 100.0 * loadLevel);
    file.put("% OF THE TOTAL LOAD");
    file.endLine();
  }
}

template <std::size_t N>
void writeEquivalentStiffnessMatrix(RunContext& context, const DofMatrix<N>& stiffness) {
  using namespace eqs_layout;
  // One line per matrix row, with the values as passed in: no unit conversion takes place here.
  // The column widths and digits come from eqs_layout.
  ReportStream& file = context.files[StreamId::EquivalentStiffness];
  file.writeLine(kMatrixTitle);
  for (const auto& row : stiffness) {
    PUTBLANKS(file, kMatrixIndent);
    for (const double value : row) PUTREAL(file, kMatrixWidth, kMatrixDigits, value);
    ENDLINE(file);
  }
}

// Plane caps use 3 by 3 and space caps 6 by 6. The template body is in this file, so another size
// would not link without its own instantiation.
template void writeEquivalentStiffnessMatrix<3>(RunContext&, const DofMatrix<3>&);
template void writeEquivalentStiffnessMatrix<6>(RunContext&, const DofMatrix<6>&);

namespace {

// One pile group's block; a space pile adds its torsional stiffness and the plane z ratios.
void writePileEquivalentStiffnesses(ReportStream& file, int group,
                                    const PileEquivalentStiffness& pile, bool space) {
  using namespace eqs_layout;
  file.put(kGroupLabel);
  PUTINT(file, kGroupWidth, group);
  ENDLINE(file);
  file.writeLine(kHeadTitle);
  PUTREAL(file, kHeadWidth, kPileDigits, pile.axialForce);
  PUTREAL(file, kHeadWidth, kPileDigits, pile.axial);
  if (space) PUTREAL(file, kHeadWidth, kPileDigits, pile.torsional);
  ENDLINE(file);
  file.writeLine(kAlongTitle);
  PUTBLANKS(file, kNodeIndent);
  // The node spacing stands on a line of its own under the title, in the same columns as the
  // depths below it.
  PUTREAL(file, kDepthWidth, kPileDigits, pile.increment);
  ENDLINE(file);
  // The bound is inclusive because n increments have n + 1 nodes: 50 increments give 51 rows, and
  // 0 still gives one. The depth and ratio arrays must hold that many entries; ratioZ is read for
  // a space pile only.
  for (int i = 0; i <= pile.increments; ++i) {
    const auto node = static_cast<std::size_t>(i);
    PUTBLANKS(file, kNodeIndent);
    PUTREAL(file, kDepthWidth, kPileDigits, pile.depth[node]);
    PUTREAL(file, kRatioWidth, kPileDigits, pile.ratioY[node]);
    if (space) PUTREAL(file, kRatioWidth, kPileDigits, pile.ratioZ[node]);
    ENDLINE(file);
  }
}

void writePileEquivalentStiffnesses(RunContext& context, std::span<const PileResults> piles,
                                    bool space) {
  ReportStream& file = context.files[StreamId::EquivalentStiffness];
  for (std::size_t g = 0; g < piles.size(); ++g) {
    // The group number is the position in the span plus one, so the caller's order decides the
    // numbering and no group may be left out of the span.
    writePileEquivalentStiffnesses(file, static_cast<int>(g) + 1, piles[g].stiffness, space);
  }
}

}  // namespace

void writePlanePileEquivalentStiffnesses(RunContext& context,
                                         std::span<const PileResults> piles) {
  // The flag is fixed by these two public functions, which keeps a bare true or false out of the
  // callers. Here it drops the torsional stiffness and the z ratios.
  writePileEquivalentStiffnesses(context, piles, false);
}

void writeSpacePileEquivalentStiffnesses(RunContext& context,
                                         std::span<const PileResults> piles) {
  writePileEquivalentStiffnesses(context, piles, true);
}

}  // namespace pilecap
