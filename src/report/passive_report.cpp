/*
 * Prints the passive resistance of an embedded cap in three forms: a heading-and-value block, a
 * bare line of numbers, and a node-by-node trace of the lateral spring. The block converts each
 * value by its quantity through REPFRC or REPLEN; the other two print the numbers as given.
 * printPassiveResistance sends one PassiveLoadReport to the first two forms, while
 * writeSpringTrace stands apart and needs just the spring. No state is kept between calls.
 */
#include "report/passive_report.h"

#include <algorithm>
#include <string_view>

#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr std::string_view kTitle = "* PASSIVE RESISTANCE IN PILE CAP *";
constexpr int kBlockGap = 2;  // empty lines before the title
constexpr int kTitleIndent = 5;

// Results and summary files of a space analysis: the cap results' layout, five blanks, then
// 19 columns a value; 5 digits in either analysis.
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

// Strips blanks on both sides; text made of blanks gives an empty view. The result is a view, so
// the label it was cut from must stay alive while it is used.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : trimRight(text.substr(first));
}

void writeBlock(ReportStream& out, const ProblemStore& store, const PassiveLoadReport& report) {
  const PassiveCell cells[] = {{"HOR. LOAD Y,", PassiveQuantity::Force, report.forceY},
                               {"HOR. LOAD Z,", PassiveQuantity::Force, report.forceZ},
                               {"POSITION,", PassiveQuantity::Length, report.position},
                               {"EQ. DIAM,", PassiveQuantity::Length, store.cap.analysisWidth}};
  writePassiveBlock(out, store, {kIndent, kWidth}, cells);
}

// Nothing here pads the label, so callers pass six characters, as in "RES   "; the first value
// then ends in column 1 + 6 + 18 = 25 on each of these lines.
void traceValues(ReportStream& out, std::string_view label, double first, double second) {
  PUTBLANKS(out, 1);
  out.put(label);
  PUTREAL(out, kTraceWidth, kTraceDigits, first);
  PUTREAL(out, kTraceWidth, kTraceDigits, second);
  ENDLINE(out);
}

}  // namespace

void writePassiveBlock(ReportStream& out, const ProblemStore& store, PassiveBlockLayout layout,
                       std::span<const PassiveCell> cells) {
  const std::string_view force = trimmed(store.labels.reportForce);
  const std::string_view length = trimmed(store.labels.reportLength);
  for (int i = 0; i < kBlockGap; ++i) out.writeEmptyLine();
  PUTLINE(out, kTitleIndent, kTitle);
  PUTBLANKS(out, layout.indent);
  for (const PassiveCell& cell : cells) {
    // The label, a blank and the unit, right-aligned over the value's field.
    const std::string_view unit = cell.quantity == PassiveQuantity::Force ? force : length;
    const int size = static_cast<int>(cell.label.size() + 1 + unit.size());
    // "POSITION," with a two-letter unit takes 9 + 1 + 2 = 12 columns, so 7 blanks fill a field of
    // 19. A heading wider than its field still gets one blank, which shifts the later headings to
    // the right of their values.
    PUTBLANKS(out, std::max(layout.width - size, 1));
    PUTTEXT(out, cell.label);
    PUTBLANKS(out, 1);
    PUTTEXT(out, unit);
  }
  ENDLINE(out);
  PUTBLANKS(out, layout.indent);
  for (const PassiveCell& cell : cells) {
    // The same quantity picked the unit above, so number and heading agree.
    const double value = cell.quantity == PassiveQuantity::Force ? REPFRC(store.units, cell.value)
                                                                 : REPLEN(store.units, cell.value);
    PUTREAL(out, layout.width, kDigits, value);
  }
  ENDLINE(out);
}

void writePassiveReportLine(ReportStream& out, std::span<const double> values) {
  PUTLINE(out, 0, kTitle);
  for (const double value : values) {
    PUTREAL(out, kReportWidth, kReportDigits, value);
    PUTBLANKS(out, kReportGap);
  }
  ENDLINE(out);
}

void printPassiveResistance(RunContext& context, const ProblemStore& store,
                            const AnalysisControls& current, const PassiveLoadReport& report) {
  if (current.printOption >= 0) {
    for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
      writeBlock(context.files[id], store, report);
    }
  }
  // The analysis width of the block has no place in this line.
  const double values[] = {report.forceY, report.forceZ, report.position};
  writePassiveReportLine(context.files[StreamId::OutputReport], values);
}

void writeSpringTrace(ReportStream& results, const PassiveSpring& spring) {
  // Tested before the first write, so that not even the heading appears for an evaluation without
  // a usable result.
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
  // The totals reuse the labels of the node sums; a reader tells them apart by their place after
  // the last node.
  traceValues(results, "FORCE ", spring.face.forceY, spring.face.forceZ);
  traceValues(results, "MOMENT", spring.face.momentY, spring.face.momentZ);
}

}  // namespace pilecap
