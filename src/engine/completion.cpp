/*
 * Ends a run: closes its files, puts the case summaries under the load case summary, and writes
 * the closing block with message, time and processor count to the runtime file. ENDRUN drives this
 * in a fixed order, since data must be closed before it is read back, and write failures must be
 * found before the block that reports them. The state is shared through RunContext: the status
 * code selects the message, the fault lines follow it, and RUNTIME and CASETIME print the times
 * kept in its control.
 */
#include "engine/completion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/open_files.h"
#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr std::string_view kErrorLine = "    * ERROR IN ANALYSIS *";
constexpr std::string_view kBeyondExtent = "    CURRENT DEPTH IS BEYOND THE EXTENT";

// The views point at string literals, which live as long as the program, so a row owns no text.
// The leading blanks belong to the printed line.
struct MessageRow {
  CompletionCode code;
  std::vector<std::string_view> lines;
};

// Built once, on the first call. A code without a row here still gets a text, from the fallback in
// completionMessage.
const std::vector<MessageRow>& messageTable() {
  static const std::vector<MessageRow> table{
      {CompletionCode::Completed, {"    ANALYSIS COMPLETED"}},
      {CompletionCode::RunInProgress,
       {kErrorLine, "    ANOTHER ANALYSIS IS RUNNING", "    IN THIS PROCESS"}},
      {CompletionCode::PileBelowProfile,
       {kErrorLine, "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE"}},
      {CompletionCode::StoppedByUser, {"     *** ANALYSIS STOPPED BY USER ***"}},
      {CompletionCode::PileBelowProfile2D,
       {kErrorLine, "    PILE LENGTH EXTENDS BELOW THE BOTTOM",
        "    OF THE DEEPEST LAYER, NODE2D"}},
      {CompletionCode::WeakRockStrengthZero,
       {kErrorLine, "    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"}},
      {CompletionCode::UnitWeightBeyondProfile,
       {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR UNIT WEIGHT"}},
      {CompletionCode::StrengthBeyondProfile,
       {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR COHESION"}},
      {CompletionCode::FrictionAngleBeyondProfile,
       {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR FRICTION ANGLE"}},
      {CompletionCode::SideFrictionBeyondProfile,
       {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR SIDE FRICTION"}},
      {CompletionCode::TipResistanceBeyondProfile,
       {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR SIDE RESISTANCE"}},
      {CompletionCode::AxialFrictionAngleBeyondProfile,
       {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR FRICTION ANGLE"}},
      {CompletionCode::SiltFrictionAngleZero, {kErrorLine, "    SILT, THE FRICTION ANGLE IS ZERO"}},
      {CompletionCode::SiltSlopeAboveFrictionAngle,
       {kErrorLine, "    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"}},
      {CompletionCode::SandFrictionAngleZero, {kErrorLine, "    SAND, THE FRICTION ANGLE IS ZERO"}},
      {CompletionCode::NoE50LoadSettlement, {kErrorLine, "     LS CURVE, E50 VALUE IS ZERO"}},
      {CompletionCode::NoCohesionLoadSettlement,
       {kErrorLine, "      LS CURVE, COHESION VALUE IS ZERO"}},
      {CompletionCode::NoE50TorqueRotation, {kErrorLine, "     TORQUE CURVE, E50 VALUE IS ZERO"}},
      {CompletionCode::NoCohesionTorqueRotation,
       {kErrorLine, "     TORQUE CURVE, COHESION VALUE IS ZERO"}},
      {CompletionCode::InputUnreadable,
       {kErrorLine, "    AN INPUT RECORD CANNOT BE READ", "    OR THE INPUT DATA FILE ENDS EARLY"}},
      {CompletionCode::NamesFileUnusable,
       {kErrorLine, "    THE RUNTIME NAMES FILE Names.dat", "    IS MISSING OR SHORT"}},
      {CompletionCode::RunFileUnusable,
       {kErrorLine, "    A FILE OF THE RUN CANNOT BE USED", "    OR ITS PATH IS NOT VALID"}},
      {CompletionCode::CapacityExceeded,
       {kErrorLine, "    AN INPUT COUNT EXCEEDS", "    THE CAPACITY OF ITS TABLE"}},
      {CompletionCode::InvalidInput,
       {kErrorLine, "    INVALID VALUE OR REFERENCE", "    IN THE INPUT DATA FILE"}},
      {CompletionCode::InternalError, {kErrorLine, "    INTERNAL ERROR OF THE ENGINE"}},
      {CompletionCode::OptionNotAvailable,
       {kErrorLine, "    THE INPUT ASKS FOR AN OPTION", "    NOT AVAILABLE IN THIS VERSION"}},
  };
  return table;
}

// Seconds truncated toward zero, never negative.
long long wholeSeconds(double seconds) { return static_cast<long long>(std::max(seconds, 0.0)); }

void writeSummaryHeading(ReportStream& summary) {
  for (int i = 0; i < 4; ++i) summary.writeEmptyLine();
  PUTBLANKS(summary, 17);
  summary.put("*****");
  PUTBLANKS(summary, 5);
  summary.put("SUMMARY FOR LOAD CASES AND COMBINATIONS ");
  PUTBLANKS(summary, 5);
  summary.put("*****");
  summary.endLine();
}

// Copies the case summary lines whole; a line of blanks keeps one blank.
void copyCaseSummary(RunContext& context, ReportStream& summary) {
  const std::string& path = context.files.path(StreamId::CaseSummary);
  // Without checked paths or a name there is no file to look for, and the summary keeps its
  // heading alone.
  if (!context.files.pathsChecked || path.empty()) return;
  TextReader copy;
  if (!copy.open(path)) {
    ReportStream created;  // the summary always has a case summary to point back to
    created.openAppend(path);
    return;
  }
  std::string line;
  while (copy.readLine(line)) {
    const std::string_view kept = trimRight(line);
    summary.put(kept.empty() ? std::string_view(" ") : kept);
    ENDLINE(summary);
  }
}

// A report that could not be written completely must not be reported as a completed run.
// The runtime file is checked last: it is still to take the completion block.
void checkWrittenFiles(RunContext& context) {
  RunFiles& files = context.files;
  // This file stays open for the completion block, so it is flushed rather than closed before its
  // state is asked below.
  files[StreamId::Runtime].flush();
  for (const FileRole& role : fileRoles()) {
    const ReportStream& stream = files[role.stream];
    // The first failing stream ends the check, so at most one failure is passed to failRunFile
    // here.
    if (role.stream != StreamId::Runtime && stream.failed()) {
      failRunFile(context, role.stream, FileAction::Write, stream.error());
      return;
    }
  }
  const ReportStream& runtime = files[StreamId::Runtime];
  if (runtime.failed()) failRunFile(context, StreamId::Runtime, FileAction::Write, runtime.error());
}

// Built afresh at each call from the current status and fault lines, so writeCompletionBlock calls
// it again for the console after a late failure instead of reusing the earlier lines.
std::vector<std::string> blockLines(const RunContext& context) {
  std::vector<std::string> lines = completionMessage(context.status.code());
  lines.insert(lines.end(), context.files.fault.begin(), context.files.fault.end());
  return lines;
}

// When the runtime file cannot take the completion block, the console gets it: a run
// must never end without saying why.
void writeToConsole(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string_view text = trimRight(line);
    // "    ANALYSIS COMPLETED" becomes "pilecap: ANALYSIS COMPLETED". In an empty text the search
    // finds nothing and returns the largest size; the minimum cuts that back to the text's own
    // length.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    // A string view need not end in a zero byte, so the length is passed along with the pointer.
    std::fprintf(stderr, "pilecap: %.*s\n", static_cast<int>(text.size()), text.data());
  }
  std::fflush(stderr);
}

void writeCompletionBlock(RunContext& context) {
  ReportStream& log = context.files[StreamId::Runtime];
  // Must be asked before the close further down, after which it would no longer tell whether the
  // block had a file to go to.
  const bool opened = log.isOpen();
  PUTRECORD(log, "    ");
  for (const std::string& line : blockLines(context)) PUTRECORD(log, line);
  log.flush();
  RUNTIME(context);
  log.close();
  // Asked only after closing, because the last buffered output can fail as late as that. The block
  // is already written by then, so such a failure can be told only on the console.
  if (log.failed()) failRunFile(context, StreamId::Runtime, FileAction::Write, log.error());
  // When the code is NamesFileUnusable nothing goes to the console from here, even if the log was
  // not open.
  const bool nothingNamed = context.status.code() == CompletionCode::NamesFileUnusable;
  if ((!opened || log.failed()) && !nothingNamed) writeToConsole(blockLines(context));
}

}  // namespace

// An unlisted code gives the error line and its number, so the result is never empty and a caller
// can always print it.
std::vector<std::string> completionMessage(CompletionCode code) {
  for (const MessageRow& row : messageTable()) {
    if (row.code == code) return {row.lines.begin(), row.lines.end()};
  }
  return {std::string(kErrorLine), "    " + std::to_string(codeValue(code)) + ", UNKNOWN CODE"};
}

// The largest unit that applies decides the layout, and fractions are cut, not rounded. 0.25 gives
// 250 ms; 75.5 gives 1 min 15 sec 500 ms; 3725.25 gives 1 hr, 3725 / 60 - 60 = 2 min, 5 sec and
// 250 ms. Negative times count as zero.
std::string formatExecutionTime(double seconds) {
  const double t = std::max(seconds, 0.0);
  const long long s = wholeSeconds(t);
  // The milliseconds come from what is left after the whole seconds, so they stay below 1000 and
  // need no carry.
  const long long ms = static_cast<long long>((t - static_cast<double>(s)) * 1000.0);
  LineBuilder line;
  line.put("     Execution Time    :");
  if (t < 1.0) {
    PUTINT(line, 5, static_cast<long long>(t * 1000.0));
  } else if (t < 60.0) {
    PUTINT(line, 5, s);
    line.put(" sec");
    PUTINT(line, 5, ms);
  } else if (t < 3600.0) {
    PUTINT(line, 5, s / 60);
    line.put(" min");
    PUTINT(line, 5, s % 60);
    line.put(" sec");
    PUTINT(line, 5, ms);
  } else {
    PUTINT(line, 8, s / 3600);
    line.put(" hr");
    PUTINT(line, 5, s / 60 - 60 * (s / 3600));
    line.put(" min");
    PUTINT(line, 5, s % 60);
    line.put(" sec");
    PUTINT(line, 5, ms);
  }
  line.put(" ms");
  return line.take();
}

std::string formatProcessors(int used, int available) {
  LineBuilder line;
  line.put("     Number Processors :");
  PUTINT(line, 3, used);
  line.put("/");
  PUTINT(line, 2, available);
  return line.take();
}

// Needs the runtime file still open; writeCompletionBlock calls it between the message and the
// close.
void RUNTIME(RunContext& context) {
  ReportStream& log = context.files[StreamId::Runtime];
  log.writeLine(formatExecutionTime(context.control.runSeconds));
  log.writeLine(formatProcessors(context.control.threadsUsedRun, context.control.threadsAvailable));
}

void CASETIME(RunContext& context) {
  RunControl& control = context.control;
  ReportStream& log = context.files[StreamId::Runtime];
  log.writeLine(formatExecutionTime(control.caseSeconds));
  log.writeLine(formatProcessors(control.threadsUsedCase, control.threadsAvailable));
  // Serial time is not measured but is what remains of the case: 10 s in all with 6 s parallel and
  // 1 s printing leaves 3 s. The other three times must therefore be final before this call; the
  // result is also stored in the control.
  control.serialSeconds = control.caseSeconds - control.parallelSeconds - control.printSeconds;
  const std::array<std::pair<std::string_view, double>, 3> split{{
      {"     Serial processing :", control.serialSeconds},
      {"     Paral. processing :", control.parallelSeconds},
      {"     Print. processing :", control.printSeconds},
  }};
  for (const auto& [label, seconds] : split) {
    log.put(label);
    PUTFIXED(log, 10, 3, seconds);
    log.put(" sec");
    log.endLine();
  }
}

// The order of the steps matters: notices while the files are open, then the copy of the case
// summary, the closing of all but the runtime file, the check for failures, and last the
// completion block.
void ENDRUN(RunContext& context) {
  RunFiles& files = context.files;
  if (context.status.code() == CompletionCode::StoppedByUser) {
    for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
      PUTRECORD(files[id], "     ");
      PUTRECORD(files[id], "     *** ANALYSIS STOPPED BY USER ***");
    }
  }

  // Closed before copyCaseSummary opens the same file for reading, so that lines still buffered
  // are in it.
  files[StreamId::CaseSummary].close();
  ReportStream& summary = files[StreamId::Summary];
  if (summary.isOpen()) {
    writeSummaryHeading(summary);
    copyCaseSummary(context, summary);
  }

  files.inputData.close();
  // The runtime file is left out because it has yet to take the completion block.
  for (const StreamId id : {StreamId::Results, StreamId::Echo, StreamId::Summary, StreamId::Plot,
                            StreamId::Status, StreamId::OutputReport, StreamId::StiffnessScratch,
                            StreamId::LoadSettlement, StreamId::SolverTrace, StreamId::TzFile,
                            StreamId::CurveData, StreamId::NodeTrace, StreamId::CaseSummary}) {
    files[id].close();
  }
  files.momentCurvature.close();
  // Streams closed above are met again here, so this relies on close() accepting a stream that is
  // already closed.
  for (const FileRole& role : fileRoles()) {
    if (role.stream != StreamId::Runtime) files[role.stream].close();  // any opened by name
  }
  // Runs after the closes, which can bring out late write errors, and before the block, so that a
  // failure found here can still be reported in it.
  checkWrittenFiles(context);

  writeCompletionBlock(context);
  for (ReportStream& stream : files.streams) stream.close();
}

}  // namespace pilecap
