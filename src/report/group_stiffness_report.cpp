/*
 * Reports the equivalent stiffness of a pile group at one load point, or the reason why there is
 * none, and separately lists the pile springs in a node trace. With a matrix, the iteration trace
 * comes first, followed by the point line, the target line if there is one, the load and
 * displacement, and the matrix. Without one, a warning and a marked point line are written
 * instead. The output report takes values as they are held, at eight digits, while results and
 * summary take five digits, with loads and stiffnesses passed through REPFRC.
 */
#include "report/group_stiffness_report.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr std::string_view kWarning = "** WARNING **  ";

// Node trace: counts in five columns, five values a line in G(18, 8).
constexpr int kCountWidth = 5;
constexpr int kTracePerLine = 5;
constexpr int kTraceWidth = 18;
constexpr int kTraceDigits = 8;

// Iteration trace: five blanks, 19 columns, 5 digits (the layout of the cap solution's
// equivalent stiffness file).
constexpr int kMatrixIndent = 5;
constexpr int kMatrixWidth = 19;
constexpr int kMatrixDigits = 5;

// Point lines: "N:" I5, "FACTOR :" F10.4; the target line's values 13 columns, 5 digits.
constexpr int kPointWidth = 5;
constexpr int kFactorWidth = 10;
constexpr int kFactorDecimals = 4;
constexpr int kTargetIndent = 5;
constexpr int kTargetWidth = 13;
constexpr int kTargetDigits = 5;

// Output report: seven blanks (twelve before a row of K_c), values of 18 columns and 8
// digits each followed by five blanks (four in K_c).
constexpr int kReportIndent = 7;
constexpr int kReportWidth = 18;
constexpr int kReportDigits = 8;
constexpr int kReportGap = 5;
constexpr int kMatrixReportIndent = 12;
constexpr int kMatrixReportGap = 4;
constexpr int kRowIndent = 5;
constexpr int kRowWidth = 5;
constexpr int kRowGap = 2;

// Results and summary: "   LOAD", "   DISP" and the rows of K_c, 15 columns and 5 digits.
constexpr int kValueWidth = 15;
constexpr int kValueDigits = 5;
constexpr int kMatrixRowIndent = 2;
constexpr int kDofWidth = 5;

// Indexed by space slot, translations first; writeTarget relies on this order when it takes slots
// below 3 as lengths.
constexpr std::array<std::string_view, 6> kTargetLabels = {
    "  DISPLACEMENT X,", "  DISPLACEMENT Y,", "  DISPLACEMENT Z,",
    "      ROTATION X,", "      ROTATION Y,", "      ROTATION Z,"};

// The space label of a plane degree of freedom: 3 is the rotation about Z.
template <std::size_t N>
std::size_t spaceSlot(int dof) {
  // `dof` counts from 1 and must be within 1 to N, which writeTarget checks beforehand. In a plane
  // analysis dof 3 leads to slot 5, the label "ROTATION Z", whereas in space dof 3 is slot 2,
  // "DISPLACEMENT Z".
  if constexpr (N == 3) {
    return static_cast<std::size_t>(kPlaneSlots[static_cast<std::size_t>(dof) - 1]);
  } else {
    return static_cast<std::size_t>(dof) - 1;
  }
}

// Leaves the line open, so that the caller can put its own columns in front and must end the line
// itself.
void putFactorLine(ReportStream& out, int point, double level) {
  out.put("   N:");
  PUTINT(out, kPointWidth, point);
  out.put("  FACTOR :");
  PUTFIXED(out, kFactorWidth, kFactorDecimals, level);
}

template <std::size_t N>
void writePointLine(RunContext& context, const EquivalentStiffnessPoint<N>& point, int marker) {
  // `marker` appears in the output report alone: 1 when a matrix follows, -1 when none was
  // computed. The summary shows the same point and factor without it.
  ReportStream& summary = context.files[StreamId::Summary];
  summary.writeEmptyLine();
  summary.put("    ");
  putFactorLine(summary, point.point, point.level);
  ENDLINE(summary);
  ReportStream& report = context.files[StreamId::OutputReport];
  PUTBLANKS(report, 4);
  PUTINT(report, kPointWidth, marker);
  putFactorLine(report, point.point, point.level);
  ENDLINE(report);
}

// The unit is stripped of blanks on both sides and set off by one. For a blank unit
// find_first_not_of returns npos, for which substr would throw; the minimum with the size turns
// that into an empty text.
void putUnit(ReportStream& out, std::string_view unit) {
  out.put(" ");
  out.put(trimRight(unit.substr(std::min(unit.find_first_not_of(' '), unit.size()))));
}

template <std::size_t N>
void writeTarget(RunContext& context, const ProblemStore& store,
                 const EquivalentStiffnessPoint<N>& point) {
  // A point that is not in target mode, or whose degree of freedom is outside 1 to N, gets no
  // target line. This test also guards the index taken in spaceSlot.
  if (!point.targetMode || point.targetDof < 1 || point.targetDof > static_cast<int>(N)) return;
  const std::size_t slot = spaceSlot<N>(point.targetDof);
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    ReportStream& out = context.files[id];
    PUTBLANKS(out, kTargetIndent);
    out.put(kTargetLabels[slot]);
    // The coordinate length unit fits displacements only, so rotations are printed without a unit.
    const bool translation = slot < 3;
    out.put("  TARGET =");
    PUTREAL(out, kTargetWidth, kTargetDigits, point.target);
    if (translation) putUnit(out, store.labels.coordinateLength);
    out.put(" , COMPUTED =");
    PUTREAL(out, kTargetWidth, kTargetDigits, point.computed);
    if (translation) putUnit(out, store.labels.coordinateLength);
    ENDLINE(out);
  }
}

// The gap follows every value, the last included, so lines end in blanks. Six values with a gap of
// five take 6 * (18 + 5) = 138 columns after the indent.
template <std::size_t N>
void putReportValues(ReportStream& out, const DofVector<N>& values, int gap) {
  for (const double value : values) {
    PUTREAL(out, kReportWidth, kReportDigits, value);
    PUTBLANKS(out, gap);
  }
}

template <std::size_t N>
void writeLoadAndDisplacement(RunContext& context, const ProblemStore& store,
                              const EquivalentStiffnessPoint<N>& point) {
  // The output report gets the load and displacement without conversion, unlike the load lines of
  // the other two files below.
  ReportStream& report = context.files[StreamId::OutputReport];
  report.writeLine("       * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  PUTBLANKS(report, kReportIndent);
  putReportValues(report, point.load, kReportGap);
  ENDLINE(report);
  report.writeLine("       * DISPLACEMENT OF PILE CAP AT ORIGIN *");
  PUTBLANKS(report, kReportIndent);
  putReportValues(report, point.displacement, kReportGap);
  ENDLINE(report);
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    ReportStream& out = context.files[id];
    out.put("   LOAD");
    for (const double value : point.load) {
      // Loads go through REPFRC here, but the displacements in the next row are written as they
      // are; a change of units has to treat the two rows separately.
      PUTREAL(out, kValueWidth, kValueDigits, REPFRC(store.units, value));
    }
    ENDLINE(out);
    out.put("   DISP");
    for (const double value : point.displacement) PUTREAL(out, kValueWidth, kValueDigits, value);
    ENDLINE(out);
  }
}

template <std::size_t N>
void writeMatrix(RunContext& context, const ProblemStore& store, const DofMatrix<N>& k) {
  // The two files carry different titles for the same matrix, which is why the titles stand
  // outside the loop that writes the rows.
  context.files[StreamId::Results].writeEmptyLine();
  context.files[StreamId::Results].writeLine("          * EQUIVALENT STIFFNESS MATRIX AT ORIGIN *");
  context.files[StreamId::Summary].writeEmptyLine();
  context.files[StreamId::Summary].writeLine("          * EQV. STIFFNESS MATRIX AT ORIGIN *");
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    ReportStream& out = context.files[id];
    out.put("  DOF");
    for (std::size_t j = 0; j < N; ++j) PUTINT(out, kValueWidth, static_cast<long long>(j) + 1);
    ENDLINE(out);
    for (std::size_t i = 0; i < N; ++i) {
      PUTBLANKS(out, kMatrixRowIndent);
      PUTINT(out, kDofWidth, static_cast<long long>(i) + 1);
      for (const double value : k[i]) PUTREAL(out, kValueWidth, kValueDigits, REPFRC(store.units, value));
      ENDLINE(out);
    }
  }
  ReportStream& report = context.files[StreamId::OutputReport];
  // The output report shows the diagonal as a row of its own before the full matrix, so its
  // entries appear twice there.
  DofVector<N> diagonal{};
  for (std::size_t i = 0; i < N; ++i) diagonal[i] = k[i][i];
  // The diagonal has no row number, so its indent makes up for it: 12 + 2 = 14 columns, the same
  // as 5 + 5 + 2 + 2 in the numbered rows below, which keeps the columns aligned.
  PUTBLANKS(report, kMatrixReportIndent);
  PUTBLANKS(report, 2);
  putReportValues(report, diagonal, kMatrixReportGap);
  ENDLINE(report);
  for (std::size_t i = 0; i < N; ++i) {
    PUTBLANKS(report, kRowIndent);
    PUTINT(report, kRowWidth, static_cast<long long>(i) + 1);
    PUTBLANKS(report, kRowGap);
    PUTBLANKS(report, 2);
    putReportValues(report, k[i], kMatrixReportGap);
    ENDLINE(report);
  }
}

// The zero pivot text ends inside an open parenthesis; the caller has to add the node number and
// close it. No issue gives an empty text.
std::string_view issueText(HeadStiffnessIssue issue) {
  switch (issue) {
    case HeadStiffnessIssue::ZeroPivot:
      return "  HAS NO BENDING STIFFNESS (ZERO PIVOT AT NODE";
    case HeadStiffnessIssue::NoElements:
      return "  HAS NO INCREMENTS OR NODE VALUES";
    case HeadStiffnessIssue::NotFinite:
      return "  HAS A VALUE THAT IS NOT A FINITE NUMBER";
    case HeadStiffnessIssue::None:
      break;
  }
  return {};
}

}  // namespace

// The axial stiffness is put in front of the node springs, so each pile lists one value more than
// its NNODES. A reader of the trace must take the first value apart: 12 nodes give 13 values.
void writeNodeTrace(RunContext& context, std::span<const PileEquivalentSprings> piles) {
  ReportStream& out = context.files[StreamId::NodeTrace];
  out.put("     NPILES=");
  PUTINT(out, kCountWidth, static_cast<long long>(piles.size()));
  ENDLINE(out);
  for (std::size_t g = 0; g < piles.size(); ++g) {
    const PileEquivalentSprings& pile = piles[g];
    out.put("     PILE=");
    PUTINT(out, kCountWidth, static_cast<long long>(g) + 1);
    out.put("     NNODES=");
    PUTINT(out, kCountWidth, static_cast<long long>(pile.springs.size()));
    ENDLINE(out);
    std::vector<double> values = {pile.axialStiffness};
    values.insert(values.end(), pile.springs.begin(), pile.springs.end());
    for (std::size_t i = 0; i < values.size(); ++i) {
      PUTGENERAL(out, kTraceWidth, kTraceDigits, values[i]);
      // Ends the line after each fifth value and after the last one. Joining both tests with "or"
      // avoids an empty line when the count is a multiple of five; 13 values make lines of 5, 5
      // and 3.
      if ((i + 1) % kTracePerLine == 0 || i + 1 == values.size()) ENDLINE(out);
    }
  }
}

template <std::size_t N>
void writeGroupStiffness(RunContext& context, const ProblemStore& store,
                         const EquivalentStiffnessPoint<N>& point, const DofMatrix<N>& stiffness) {
  // The trace shows the matrix entries unconverted, so they can differ from the results file by
  // the REPFRC conversion.
  ReportStream& trace = context.files[StreamId::IterationTrace];
  trace.writeLine("     * EQV. STIFFNESS MATRIX AT ORIGIN *");
  for (const auto& row : stiffness) {
    PUTBLANKS(trace, kMatrixIndent);
    for (const double value : row) PUTREAL(trace, kMatrixWidth, kMatrixDigits, value);
    ENDLINE(trace);
  }
  // The marker 1 announces the blocks that follow in the output report. The target line names no
  // point number, so it has to come right after the point line it belongs to.
  writePointLine(context, point, 1);
  writeTarget(context, store, point);
  writeLoadAndDisplacement(context, store, point);
  writeMatrix(context, store, stiffness);
}

template <std::size_t N>
void writeGroupStiffnessNotComputed(RunContext& context, const EquivalentStiffnessPoint<N>& point,
                                    const GroupStiffness<N>& stiffness) {
  // Unlike the computed case, this one also writes to the runtime file, and it leaves the
  // iteration trace alone.
  for (const StreamId id : {StreamId::Results, StreamId::Summary, StreamId::Runtime}) {
    ReportStream& out = context.files[id];
    out.writeEmptyLine();
    out.put(kWarning);
    out.put("PILE GROUP");
    PUTINT(out, kCountWidth, stiffness.group);
    out.put(issueText(stiffness.issue));
    // Only a zero pivot has a node to name, so the number and the closing parenthesis depend on
    // the issue.
    if (stiffness.issue == HeadStiffnessIssue::ZeroPivot) {
      PUTINT(out, kCountWidth, stiffness.node);
      out.put(")");
    }
    ENDLINE(out);
    out.put("  EQUIVALENT STIFFNESS NOT COMPUTED FOR POINT");
    PUTINT(out, kPointWidth, point.point);
    ENDLINE(out);
  }
  // The point still gets its line in summary and output report, with -1 in the latter to show that
  // no load, displacement or matrix follows.
  writePointLine(context, point, -1);
}

// The template bodies are in this source file, so other sources can link only to the sizes
// instantiated here: 3 for plane and 6 for space. Another size would need its own pair of lines.
template void writeGroupStiffness<3>(RunContext&, const ProblemStore&,
                                     const EquivalentStiffnessPoint<3>&, const DofMatrix<3>&);
template void writeGroupStiffness<6>(RunContext&, const ProblemStore&,
                                     const EquivalentStiffnessPoint<6>&, const DofMatrix<6>&);
template void writeGroupStiffnessNotComputed<3>(RunContext&, const EquivalentStiffnessPoint<3>&,
                                                const GroupStiffness<3>&);
template void writeGroupStiffnessNotComputed<6>(RunContext&, const EquivalentStiffnessPoint<6>&,
                                                const GroupStiffness<6>&);

}  // namespace pilecap
