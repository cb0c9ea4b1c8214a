#include "engine/completion.h"

#include <algorithm>
#include <cmath>

#include "format/line_format.h"
#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr std::string_view kErrorLine = "    * ERROR IN ANALYSIS *";
constexpr std::string_view kBeyondExtent = "    CURRENT DEPTH IS BEYOND THE EXTENT";

struct MessageRow {
  std::int32_t code;
  std::vector<std::string_view> lines;
};

const std::vector<MessageRow>& messageTable() {
  static const std::vector<MessageRow> table{
      {0, {"    ANALYSIS COMPLETED"}},
      {2, {kErrorLine, "    ANOTHER ANALYSIS IS RUNNING", "    IN THIS PROCESS"}},
      {3,
       {kErrorLine, "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE"}},
      {4, {"     *** ANALYSIS STOPPED BY USER ***"}},
      {13,
       {kErrorLine, "    PILE LENGTH EXTENDS BELOW THE BOTTOM",
        "    OF THE DEEPEST LAYER, NODE2D"}},
      {21, {kErrorLine, "    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"}},
      {22, {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR UNIT WEIGHT"}},
      {23, {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR COHESION"}},
      {24, {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR FRICTION ANGLE"}},
      {25, {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR SIDE FRICTION"}},
      {26, {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR SIDE RESISTANCE"}},
      {27, {kErrorLine, kBeyondExtent, "    OF INPUT CURVE FOR FRICTION ANGLE"}},
      {28, {kErrorLine, "    SILT, THE FRICTION ANGLE IS ZERO"}},
      {29, {kErrorLine, "    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"}},
      {30, {kErrorLine, "    SAND, THE FRICTION ANGLE IS ZERO"}},
      {32, {kErrorLine, "     LS CURVE, E50 VALUE IS ZERO"}},
      {33, {kErrorLine, "      LS CURVE, COHESION VALUE IS ZERO"}},
      {34, {kErrorLine, "     TORQUE CURVE, E50 VALUE IS ZERO"}},
      {35, {kErrorLine, "     TORQUE CURVE, COHESION VALUE IS ZERO"}},
      {40,
       {kErrorLine, "    AN INPUT RECORD CANNOT BE READ", "    OR THE INPUT DATA FILE ENDS EARLY"}},
      {41, {kErrorLine, "    THE RUNTIME NAMES FILE Names.dat", "    IS MISSING OR SHORT"}},
      {42, {kErrorLine, "    A FILE OF THE RUN CANNOT BE USED", "    OR ITS PATH IS NOT VALID"}},
      {43, {kErrorLine, "    AN INPUT COUNT EXCEEDS", "    THE CAPACITY OF ITS TABLE"}},
      {44, {kErrorLine, "    INVALID VALUE OR REFERENCE", "    IN THE INPUT DATA FILE"}},
      {45, {kErrorLine, "    INTERNAL ERROR OF THE ENGINE"}},
      {46, {kErrorLine, "    THE INPUT ASKS FOR AN OPTION", "    NOT AVAILABLE IN THIS VERSION"}},
  };
  return table;
}

// Seconds truncated toward zero, never negative.
long long wholeSeconds(double seconds) { return static_cast<long long>(std::max(seconds, 0.0)); }

void writeSummaryHeading(ReportStream& summary) {
  for (int i = 0; i < 4; ++i) summary.writeEmptyLine();
  summary.writeLine(std::string(17, ' ') + "*****" + std::string(5, ' ') +
                    "SUMMARY FOR LOAD CASES AND COMBINATIONS " + std::string(5, ' ') + "*****");
}

// Copies the case summary lines whole; a line of blanks keeps one blank.
void copyCaseSummary(RunContext& context, ReportStream& summary) {
  const std::string& path = context.files.path(StreamId::CaseSummary);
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

}  // namespace

std::vector<std::string> completionMessage(std::int32_t code) {
  for (const MessageRow& row : messageTable()) {
    if (row.code == code) return {row.lines.begin(), row.lines.end()};
  }
  return {std::string(kErrorLine), "    " + std::to_string(code) + ", UNKNOWN CODE"};
}

std::string formatExecutionTime(double seconds) {
  const double t = std::max(seconds, 0.0);
  const long long s = wholeSeconds(t);
  const long long ms = static_cast<long long>((t - static_cast<double>(s)) * 1000.0);
  std::string line = "     Execution Time    :";
  if (t < 1.0) {
    appendInt(line, 5, static_cast<long long>(t * 1000.0));
  } else if (t < 60.0) {
    appendInt(line, 5, s);
    line += " sec";
    appendInt(line, 5, ms);
  } else if (t < 3600.0) {
    appendInt(line, 5, s / 60);
    line += " min";
    appendInt(line, 5, s % 60);
    line += " sec";
    appendInt(line, 5, ms);
  } else {
    appendInt(line, 8, s / 3600);
    line += " hr";
    appendInt(line, 5, s / 60 - 60 * (s / 3600));
    line += " min";
    appendInt(line, 5, s % 60);
    line += " sec";
    appendInt(line, 5, ms);
  }
  line += " ms";
  return line;
}

std::string formatProcessors(int used, int available) {
  std::string line = "     Number Processors :";
  appendInt(line, 3, used);
  line += '/';
  appendInt(line, 2, available);
  return line;
}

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
  control.serialSeconds = control.caseSeconds - control.parallelSeconds - control.printSeconds;
  const std::array<std::pair<std::string_view, double>, 3> split{{
      {"     Serial processing :", control.serialSeconds},
      {"     Paral. processing :", control.parallelSeconds},
      {"     Print. processing :", control.printSeconds},
  }};
  for (const auto& [label, seconds] : split) {
    log.put(label);
    appendFixed(log.line(), 10, 3, seconds);
    log.put(" sec");
    log.endLine();
  }
}

void ENDRUN(RunContext& context) {
  RunFiles& files = context.files;
  ReportStream& log = files[StreamId::Runtime];
  PUTRECORD(log, "    ");
  for (const std::string& line : completionMessage(context.status.code())) PUTRECORD(log, line);
  log.flush();
  RUNTIME(context);

  if (context.status.code() == completion::kStoppedByUser) {
    for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
      PUTRECORD(files[id], "     ");
      PUTRECORD(files[id], "     *** ANALYSIS STOPPED BY USER ***");
    }
  }

  files[StreamId::CaseSummary].close();
  ReportStream& summary = files[StreamId::Summary];
  if (summary.isOpen()) {
    writeSummaryHeading(summary);
    copyCaseSummary(context, summary);
  }

  files.inputData.close();
  for (const StreamId id :
       {StreamId::Results, StreamId::Echo, StreamId::Summary, StreamId::Plot, StreamId::Runtime,
        StreamId::Status, StreamId::OutputReport, StreamId::StiffnessScratch,
        StreamId::LoadSettlement, StreamId::SolverTrace, StreamId::TzFile, StreamId::CurveData,
        StreamId::NodeTrace, StreamId::CaseSummary}) {
    files[id].close();
  }
  files.momentCurvature.close();
  for (ReportStream& stream : files.streams) stream.close();  // any opened by name
}

}  // namespace pilecap
