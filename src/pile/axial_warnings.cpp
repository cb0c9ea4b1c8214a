/*
 * Formats response warnings as three-line blocks and counts them by failure kind.
 * writePileWarnings walks the piles after the parallel loop and passes each block present to
 * writeResponseWarning, counting it as it goes, so counts and written blocks agree. Axial and
 * torsional warnings share one layout and differ in their labels and one gap.
 */
#include "pile/axial_warnings.h"

#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr int kMessageIndent = 5;
constexpr std::string_view kBanner = "** WARNING **  ";
constexpr int kGroupGap = 2;
constexpr std::string_view kGroupLabel = "PILE GROUP";
constexpr int kGroupWidth = 5;

constexpr int kValueIndent = 20;
constexpr int kValueWidth = 12;  // exponent form "0.1234E+02"
constexpr int kValueDigits = 4;
constexpr std::string_view kLimitSeparator = " > ";

struct ValueLabels {
  std::string_view value;
  int forceGap;  // blanks before the force label; 0 for none
  std::string_view force;
};

constexpr ValueLabels kAxialLabels{"AX. DISP.=", 5, "AX. FORCE="};
constexpr ValueLabels kTorsionLabels{"ROTATION =", 0, "T. MOMENT="};

void putValue(ReportStream& file, double value) {
  PUTEXPONENT(file, kValueWidth, kValueDigits, value);
}

}  // namespace

// The switch has no default, so a new FailureKind is counted nowhere until it gets a case and a
// counter of its own.
void FailureCounts::count(FailureKind kind) {
  switch (kind) {
    case FailureKind::Bearing:
      ++bearing;
      break;
    case FailureKind::PullOut:
      ++pullOut;
      break;
    case FailureKind::Torsion:
      ++torsion;
      break;
  }
}

FailureCounts& FailureCounts::operator+=(const FailureCounts& other) {
  bearing += other.bearing;
  pullOut += other.pullOut;
  torsion += other.torsion;
  return *this;
}

FailureCounts countFailures(std::span<const ResponseWarning> warnings) {
  FailureCounts counts;
  for (const ResponseWarning& warning : warnings) counts.count(warning.kind);
  return counts;
}

void writeResponseWarning(ReportStream& file, const ResponseWarning& warning) {
  const ValueLabels& labels = warning.kind == FailureKind::Torsion ? kTorsionLabels : kAxialLabels;
  file.writeEmptyLine();

  PUTBLANKS(file, kMessageIndent);
  file.put(kBanner);
  file.put(warning.message);
  PUTBLANKS(file, kGroupGap);
  file.put(kGroupLabel);
  PUTINT(file, kGroupWidth, warning.group);
  file.endLine();

  // The labels are 10 characters each. With numbers filling their 12-character fields, an axial
  // force value follows 20 + 10 + 12 + 3 + 12 + 5 + 10 = 72 characters; a torsion line has no gap,
  // so its moment follows 67.
  PUTBLANKS(file, kValueIndent);
  file.put(labels.value);
  putValue(file, warning.value);
  file.put(kLimitSeparator);
  putValue(file, warning.limit);
  if (labels.forceGap > 0) PUTBLANKS(file, labels.forceGap);
  file.put(labels.force);
  putValue(file, warning.force);
  file.endLine();
}

FailureCounts writeResponseWarnings(ReportStream& file, std::span<const ResponseWarning> warnings) {
  for (const ResponseWarning& warning : warnings) writeResponseWarning(file, warning);
  return countFailures(warnings);
}

FailureCounts writePileWarnings(ReportStream& file, std::span<const PileWarnings> piles) {
  FailureCounts counts;
  for (const PileWarnings& pile : piles) {
    // The list order fixes axial before torsion. A pile with a bearing and a torsion block adds
    // one to each of those counters; a pile with neither writes nothing.
    for (const std::optional<ResponseWarning>& warning : {pile.axial, pile.torsion}) {
      if (!warning) continue;
      writeResponseWarning(file, *warning);
      counts.count(warning->kind);
    }
  }
  return counts;
}

}  // namespace pilecap
