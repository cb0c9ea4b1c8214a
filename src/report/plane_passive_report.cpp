#include "report/plane_passive_report.h"

#include <algorithm>
#include <string_view>

#include "format/line_helpers.h"
#include "input/units.h"

namespace pilecap {

namespace {

constexpr std::string_view kTitle = "* PASSIVE RESISTANCE IN PILE CAP *";
constexpr int kBlockGap = 2;  // empty lines before the title
constexpr int kTitleIndent = 5;
// Results and summary files: ten blanks, then values of 18 columns and 5 digits, as the other
// value lines of the plane cap tables.
constexpr int kIndent = 10;
constexpr int kWidth = 18;
constexpr int kDigits = 5;
// Output report: values of 18 columns and 8 digits, each followed by five blanks.
constexpr int kReportWidth = 18;
constexpr int kReportDigits = 8;
constexpr int kReportGap = 5;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : trimRight(text.substr(first));
}

// The label, a blank and the unit, right-aligned over the value's field.
void putHeading(ReportStream& out, std::string_view label, std::string_view unit) {
  const int length = static_cast<int>(label.size() + 1 + unit.size());
  PUTBLANKS(out, std::max(kWidth - length, 1));
  PUTTEXT(out, label);
  PUTBLANKS(out, 1);
  PUTTEXT(out, unit);
}

void writeBlock(ReportStream& out, const ProblemStore& store, const PlanePassive& passive) {
  for (int i = 0; i < kBlockGap; ++i) out.writeEmptyLine();
  PUTLINE(out, kTitleIndent, kTitle);
  const std::string_view force = trimmed(store.labels.reportForce);
  const std::string_view length = trimmed(store.labels.reportLength);
  PUTBLANKS(out, kIndent);
  putHeading(out, "HORI. LOAD,", force);
  putHeading(out, "POSITION,", length);
  putHeading(out, "EQ. DIAM,", length);
  ENDLINE(out);
  PUTBLANKS(out, kIndent);
  PUTREAL(out, kWidth, kDigits, REPFRC(store.units, passive.force));
  PUTREAL(out, kWidth, kDigits, REPLEN(store.units, passive.position));
  PUTREAL(out, kWidth, kDigits, REPLEN(store.units, store.cap.analysisWidth));
  ENDLINE(out);
}

}  // namespace

void writePlanePassiveResistance(RunContext& context, const ProblemStore& store,
                                 const PlanePassive& passive) {
  writeBlock(context.files[StreamId::Results], store, passive);
  writeBlock(context.files[StreamId::Summary], store, passive);
  ReportStream& report = context.files[StreamId::OutputReport];
  PUTLINE(report, 0, kTitle);
  for (const double value : {passive.force, passive.position}) {
    PUTREAL(report, kReportWidth, kReportDigits, value);
    PUTBLANKS(report, kReportGap);
  }
  ENDLINE(report);
}

}  // namespace pilecap
