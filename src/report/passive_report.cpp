#include "report/passive_report.h"

#include <algorithm>
#include <string_view>

#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr std::string_view kTitle = "* PASSIVE RESISTANCE IN PILE CAP *";
constexpr int kBlockGap = 2;  // empty lines before the title

// Results and summary files: the cap results' layout, five blanks, then 19 columns and 5
// digits a value.
constexpr int kIndent = 5;
constexpr int kWidth = 19;
constexpr int kDigits = 5;
// Output report: 18 columns and 8 digits a value, each followed by five blanks.
constexpr int kReportWidth = 18;
constexpr int kReportDigits = 8;
constexpr int kReportGap = 5;

// Trace: the slot in five columns, the values in 18 with 8 digits.
constexpr int kSlotWidth = 5;
constexpr int kTraceWidth = 18;
constexpr int kTraceDigits = 8;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : trimRight(text.substr(first));
}

// A heading cell: the label, a blank and the unit, right-aligned over its value field.
void putCell(ReportStream& out, std::string_view label, std::string_view unit) {
  const int length = static_cast<int>(label.size() + 1 + unit.size());
  PUTBLANKS(out, std::max(kWidth - length, 1));
  PUTTEXT(out, label);
  PUTBLANKS(out, 1);
  PUTTEXT(out, unit);
}

void writeBlock(ReportStream& out, const ProblemStore& store, const PassiveLoadReport& report) {
  const std::string_view force = trimmed(store.labels.reportForce);
  const std::string_view length = trimmed(store.labels.reportLength);
  for (int i = 0; i < kBlockGap; ++i) out.writeEmptyLine();
  PUTLINE(out, kIndent, kTitle);
  PUTBLANKS(out, kIndent);
  putCell(out, "HOR. LOAD Y,", force);
  putCell(out, "HOR. LOAD Z,", force);
  putCell(out, "POSITION,", length);
  putCell(out, "EQ. DIAM,", length);
  ENDLINE(out);
  PUTBLANKS(out, kIndent);
  PUTREAL(out, kWidth, kDigits, REPFRC(store.units, report.forceY));
  PUTREAL(out, kWidth, kDigits, REPFRC(store.units, report.forceZ));
  PUTREAL(out, kWidth, kDigits, REPLEN(store.units, report.position));
  PUTREAL(out, kWidth, kDigits, REPLEN(store.units, store.cap.analysisWidth));
  ENDLINE(out);
}

void writeReportLine(ReportStream& out, const PassiveLoadReport& report) {
  PUTLINE(out, 0, kTitle);
  for (const double value : {report.forceY, report.forceZ, report.position}) {
    PUTREAL(out, kReportWidth, kReportDigits, value);
    PUTBLANKS(out, kReportGap);
  }
  ENDLINE(out);
}

void traceValues(ReportStream& out, std::string_view label, double first, double second) {
  PUTBLANKS(out, 1);
  out.put(label);
  PUTREAL(out, kTraceWidth, kTraceDigits, first);
  PUTREAL(out, kTraceWidth, kTraceDigits, second);
  ENDLINE(out);
}

}  // namespace

void printPassiveResistance(RunContext& context, const ProblemStore& store,
                            const AnalysisControls& current, const PassiveLoadReport& report) {
  if (current.printOption >= 0) {
    for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
      writeBlock(context.files[id], store, report);
    }
  }
  writeReportLine(context.files[StreamId::OutputReport], report);
}

void writeSpringTrace(ReportStream& results, const PassiveSpring& spring) {
  if (endsRun(spring.status) || !spring.solverStatus.ok()) return;
  results.writeEmptyLine();
  PUTLINE(results, 1, "REACTIONS CAP");
  int slot = kHeadSlot + 1;  // one-based: node i in slot i + 4, as the pile slots number it
  for (const SpringNode& node : spring.face.nodes) {
    PUTBLANKS(results, 1);
    PUTINT(results, kSlotWidth, slot++);
    PUTREAL(results, kTraceWidth, kTraceDigits, node.modulus);
    PUTREAL(results, kTraceWidth, kTraceDigits, spring.segment);
    ENDLINE(results);
    traceValues(results, "DISP  ", node.y, node.z);
    traceValues(results, "RES   ", node.reactionY, node.reactionZ);
    traceValues(results, "FORCE ", node.forceY, node.forceZ);
    traceValues(results, "MOMENT", node.momentY, node.momentZ);
  }
  traceValues(results, "FORCE ", spring.face.forceY, spring.face.forceZ);
  traceValues(results, "MOMENT", spring.face.momentY, spring.face.momentZ);
}

}  // namespace pilecap
