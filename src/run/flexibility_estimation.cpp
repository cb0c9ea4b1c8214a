/*
 * Loads the cap in one degree of freedom at a time, divides the displacements of each run by the
 * force reached, and so collects the columns of a flexibility matrix for every load level.
 * estimateFlexibility drives the components in order: one with no base load is skipped, the others
 * are solved, and both paths append one column per level. FLXSTF then reads across the components,
 * taking the columns of one level together to form its stiffness matrix. Forces, flexibilities and
 * stiffnesses are converted only as they are printed to the results and summary streams; the
 * output report and the scratch records take them unconverted.
 */
#include "run/flexibility_estimation.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "format/line_helpers.h"
#include "input/units.h"
#include "report/cap_solution_report.h"

namespace pilecap {

namespace {

// A base component below 1e-12 (held in single precision) is no load.
constexpr double kZeroLoad = static_cast<double>(1.0e-12f);
// F_d below this leaves the displacements themselves in record B.
constexpr double kZeroForce = 1.0e-14;
// A stiffness unit converted below this prints its placeholder in thousands.
constexpr float kSmallUnit = 0.1f;

constexpr int kNumberWidth = 5;
constexpr int kIndent = 5;
// Results tables: 14 columns and four blanks in a plane analysis, 15 in space; 5 digits.
constexpr int kPlaneWidth = 14;
constexpr int kPlaneGap = 4;
constexpr int kSpaceWidth = 15;
constexpr int kDigits = 5;
// Output report: 18 columns, 8 digits, four blanks.
constexpr int kReportWidth = 18;
constexpr int kReportDigits = 8;
constexpr int kReportGap = 4;
// "N:" I5, "FACTOR :" F10.4.
constexpr int kFactorWidth = 10;
constexpr int kFactorDecimals = 4;

// The heading arrays are indexed by d - 1. The plane ones hold three entries, the last a moment
// about Z, so an index must come from the same numbering of degrees of freedom as the array.
constexpr std::array<std::string_view, 6> kSpaceHeadings = {
    "DOF   : 1 (FORCE X)",  "DOF   : 2 (FORCE Y)",  "DOF   : 3 (FORCE Z)",
    "DOF   : 4 (MOMENT X)", "DOF   : 5 (MOMENT Y)", "DOF   : 6 (MOMENT Z)"};
constexpr std::array<std::string_view, 6> kSpaceShort = {
    "CAP FLEX., 1, FORCE X",  "CAP FLEX., 2, FORCE Y",  "CAP FLEX., 3, FORCE Z",
    "CAP FLEX., 4, MOMENT X", "CAP FLEX., 5, MOMENT Y", "CAP FLEX., 6, MOMENT Z"};
constexpr std::array<std::string_view, 3> kPlaneHeadings = {
    "DOF   : 1 (FORCE X)", "DOF   : 2 (FORCE Y)", "DOF   : 3 (MOMENT Z)"};
constexpr std::array<std::string_view, 3> kPlaneShort = {
    "CAP FLEX., 1, FORCE X", "CAP FLEX., 2, FORCE Y", "CAP FLEX., 3, MOMENT Z"};
constexpr std::array<std::string_view, 3> kPlaneDisplacements = {"VERT. DISP,", "HOR. DISP Y,",
                                                                 "ROTATION Z,"};
constexpr std::array<std::string_view, 6> kSpaceDisplacements = {"DISP X,", "DISP Y,", "DISP Z,",
                                                                 "ROT X,",  "ROT Y,",  "ROT Z,"};

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A text of blanks alone has to leave here, because substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return std::string(trimRight(text.substr(first)));
}

// The same d means different things in the two analyses: 3 is the rotation of a plane cap but the
// Z translation of a cap in space, where rotations are 4 to 6.
bool rotational(int dofs, int d) { return dofs == 3 ? d == 3 : d >= 4; }

// Unit names for headings only; values are converted separately. With force KIP and length IN, a
// rotational component gives the load unit KIP-IN and the displacement unit RAD.
struct Units {
  std::string force;   // "KIP"
  std::string length;  // "IN"
  std::string load(int dofs, int d) const {
    return rotational(dofs, d) ? force + "-" + length : force;
  }
  std::string displacement(int dofs, int d) const {
    return rotational(dofs, d) ? std::string("RAD") : length;
  }
};

Units unitsOf(const ProblemStore& store) {
  return {trimmed(store.labels.reportForceShort), trimmed(store.labels.coordinateLength)};
}

// The callback runs twice, first on the results and then on the summary, so it must not alter
// anything it captures or the two texts would differ.
void both(RunContext& context, const std::function<void(ReportStream&)>& write) {
  write(context.files[StreamId::Results]);
  write(context.files[StreamId::Summary]);
}

// A label of a letter and two digits: "S12", "K33".
std::string indexLabel(char letter, int first, int second) {
  std::string label(1, letter);
  // Each index becomes a single character, which holds for 0 to 9; the degrees of freedom used
  // here go no further than 6.
  label.push_back(static_cast<char>('0' + first));
  label.push_back(static_cast<char>('0' + second));
  return label;
}

int valueWidth(int dofs) { return dofs == 3 ? kPlaneWidth : kSpaceWidth; }

// A plane cell takes 14 + 4 = 18 columns and a space cell 15 with no gap. putHeading has to use
// the same sum, or headings drift away from their values.
void putValue(ReportStream& out, int dofs, double value) {
  PUTREAL(out, valueWidth(dofs), kDigits, value);
  if (dofs == 3) PUTBLANKS(out, kPlaneGap);
}

// A heading over its value's field, with the gap after it that putValue leaves.
void putHeading(ReportStream& out, int dofs, const std::string& text) {
  PUTRIGHT(out, text, valueWidth(dofs));
  if (dofs == 3) PUTBLANKS(out, kPlaneGap);
}

// The line of column numbers over a stiffness table, after its label and lead blanks.
void columnNumbers(ReportStream& out, int dofs, const char* label, int lead) {
  out.put(label);
  // The lead makes up for the length of the label, so that the numbers start where rowNumber ends.
  // In a plane analysis " DOF " with 9 blanks and "  DOF " with 8 both give 14 columns; in space 5
  // + 2 and 6 + 1 both give 7.
  PUTBLANKS(out, lead);
  for (int j = 1; j <= dofs; ++j) {
    PUTINT(out, valueWidth(dofs), j);
    if (dofs == 3) PUTBLANKS(out, kPlaneGap);
  }
  ENDLINE(out);
}

// The row number that opens a row of a stiffness table.
void rowNumber(ReportStream& out, int dofs, int i) {
  // The row opening is 5 + 5 + 4 = 14 columns in a plane and 2 + 5 = 7 in space, the offsets that
  // the callers of columnNumbers and the diagonal tables also use.
  if (dofs == 3) {
    PUTBLANKS(out, kIndent);
    PUTINT(out, kNumberWidth, i);
    PUTBLANKS(out, 4);
  } else {
    PUTBLANKS(out, 2);
    PUTINT(out, kNumberWidth, i);
  }
}

void putReportValue(ReportStream& out, double value) {
  PUTREAL(out, kReportWidth, kReportDigits, value);
  PUTBLANKS(out, kReportGap);
}

void levelLine(ReportStream& out, std::string_view lead, int number) {
  out.put(lead);
  PUTINT(out, kNumberWidth, number);
}

// ---------------------------------------------------------------------------------------
// One degree of freedom

struct RunRecord {
  int level = 0;     // b; negative for a failed run
  double force = 0;  // F_d
  std::vector<double> displacement;
  // Displacements divided by the force, or the displacements themselves when the force is too
  // small to divide by. A failed run holds zeros here, although the column kept for the matrix is
  // then a unit vector.
  std::vector<double> perUnit;  // record B
};

// A stream that is not open is passed over silently, which makes a scratch file optional: the
// callers write their records without testing for it.
void writeScratch(RunContext& context, StreamId id, int level, std::span<const double> values) {
  ReportStream& out = context.files[id];
  if (!out.isOpen()) return;
  out.writeLine(scratchRecord(level, values));
}

// Stands in for a flexibility column that could not be found. A column of zeros would make the
// matrix singular and lose the other components of the level too. Here d counts from 1.
std::vector<double> unitVector(int dofs, int d) {
  std::vector<double> e(static_cast<std::size_t>(dofs), 0.0);
  e[static_cast<std::size_t>(d) - 1] = 1.0;
  return e;
}

// The long heading goes to the results and summary, the short form to the output report.
void componentHeading(RunContext& context, int dofs, int d) {
  const auto index = static_cast<std::size_t>(d) - 1;
  const std::string_view heading = dofs == 3 ? kPlaneHeadings[index] : kSpaceHeadings[index];
  const std::string_view shortForm = dofs == 3 ? kPlaneShort[index] : kSpaceShort[index];
  both(context, [&](ReportStream& out) {
    out.writeEmptyLine();
    PUTLINE(out, kIndent, heading);
  });
  PUTLINE(context.files[StreamId::OutputReport], kIndent, shortForm);
}

void pointLine(ReportStream& out, std::string_view lead, int d, int b) {
  levelLine(out, lead, d);
  out.put(" POINT : ");
  PUTINT(out, kNumberWidth, b);
  ENDLINE(out);
}

// B.2: no run for a zero base component; its columns stay the unit vector.
void skipComponent(RunContext& context, int dofs, int d, int levels,
                   std::vector<std::vector<double>>& columns) {
  both(context, [](ReportStream& out) {
    out.writeEmptyLine();
    out.writeLine("             DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO");
  });
  ReportStream& status = context.files[StreamId::Status];
  ReportStream& report = context.files[StreamId::OutputReport];
  // Nothing is solved, but every level still gets its status lines, scratch record and column, so
  // that the list stays as long as that of a component that was run.
  for (int b = 1; b <= levels; ++b) {
    pointLine(status, "      DOF : ", d, b);
    status.writeLine("    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO");
    const std::vector<double> e = unitVector(dofs, d);
    writeScratch(context, StreamId::StiffnessScratch, b, e);
    columns.push_back(e);
    PUTBLANKS(report, kIndent);
    // A negative level number marks a point without a result, the same sign that failed runs carry
    // in this report.
    PUTINT(report, kNumberWidth, -b);
    PUTBLANKS(report, kReportGap);
    putReportValue(report, 0.0);
    ENDLINE(report);
  }
}

// The table goes to the results stream alone. In a plane analysis the load and the three
// displacements share one heading line; in space the six displacements take a second line of their
// own. A rotational d reads, for example, "MOMENT, KIP-IN".
void forceTableHeading(RunContext& context, const Units& units, int dofs, int d) {
  ReportStream& out = context.files[StreamId::Results];
  out.writeEmptyLine();
  out.put("    N");
  const std::string load = (rotational(dofs, d) ? "MOMENT, " : "FORCE, ") + units.load(dofs, d);
  if (dofs == 3) {
    PUTBLANKS(out, 7);
    PUTRIGHT(out, load, kPlaneWidth);
    PUTBLANKS(out, kPlaneGap);
    for (int i = 1; i <= 3; ++i) {
      PUTRIGHT(out, std::string(kPlaneDisplacements[static_cast<std::size_t>(i) - 1]) + " " +
                        units.displacement(dofs, i),
               kPlaneWidth);
      PUTBLANKS(out, kPlaneGap);
    }
    ENDLINE(out);
    return;
  }
  PUTRIGHT(out, load, kSpaceWidth);
  ENDLINE(out);
  PUTBLANKS(out, 10);
  for (int i = 1; i <= 6; ++i) {
    PUTRIGHT(out, std::string(kSpaceDisplacements[static_cast<std::size_t>(i) - 1]) + " " +
                      units.displacement(dofs, i),
             kSpaceWidth);
  }
  ENDLINE(out);
}

void failedRow(ReportStream& out, int level) {
  PUTBLANKS(out, kIndent);
  // Failed levels are stored negative, so level 3 arrives as -3 and is printed as 3.
  PUTINT(out, kNumberWidth, std::abs(level));
  PUTBLANKS(out, kIndent);
  out.put("NO CONVERGENCE ON PILE CAP");
  ENDLINE(out);
}

// Prints the runs of component d in two forms. The output report gets a row for each run, failed
// ones included, with the signed level; the results table replaces a failed row by a message.
void forceTable(RunContext& context, const ProblemStore& store, int dofs, int d,
                std::span<const RunRecord> runs) {
  forceTableHeading(context, unitsOf(store), dofs, d);
  ReportStream& out = context.files[StreamId::Results];
  ReportStream& report = context.files[StreamId::OutputReport];
  for (const RunRecord& run : runs) {
    PUTBLANKS(report, kIndent);
    PUTINT(report, kNumberWidth, run.level);
    PUTBLANKS(report, kReportGap);
    putReportValue(report, run.force);
    // The displacement of the loaded component comes first, next to its force, and appears again
    // in its place among the full set that follows.
    putReportValue(report, run.displacement[static_cast<std::size_t>(d) - 1]);
    for (const double u : run.displacement) putReportValue(report, u);
    ENDLINE(report);
    if (run.level < 0) {
      failedRow(out, run.level);
      continue;
    }
    PUTBLANKS(out, kIndent);
    PUTINT(out, kNumberWidth, run.level);
    if (dofs == 3) PUTBLANKS(out, 7);
    // Only the force is converted for the results; the displacements below it are printed as they
    // are held.
    PUTREAL(out, valueWidth(dofs), kDigits, REPFRC(store.units, run.force));
    ENDLINE(out);
    PUTBLANKS(out, dofs == 3 ? 29 : 10);
    for (const double u : run.displacement) putValue(out, dofs, u);
    ENDLINE(out);
  }
}

// Prints column d of the flexibility matrix, one row per level. The first index of a label is the
// displacement and the second the load, so d = 2 in a plane analysis gives S12, S22 and S32.
void flexibilityTable(RunContext& context, const ProblemStore& store, int dofs, int d,
                      std::span<const RunRecord> runs) {
  const Units units = unitsOf(store);
  both(context, [&](ReportStream& out) {
    out.writeEmptyLine();
    out.put("    N");
    if (dofs == 3) PUTBLANKS(out, 7);
    for (int i = 1; i <= dofs; ++i) {
      putHeading(out, dofs, indexLabel('S', i, d));
    }
    ENDLINE(out);
    PUTBLANKS(out, dofs == 3 ? 12 : 5);
    for (int i = 1; i <= dofs; ++i) {
      putHeading(out, dofs, units.displacement(dofs, i) + "/" + units.load(dofs, d));
    }
    ENDLINE(out);
    for (const RunRecord& run : runs) {
      if (run.level < 0) {
        failedRow(out, run.level);
        continue;
      }
      PUTBLANKS(out, kIndent);
      PUTINT(out, kNumberWidth, run.level);
      if (dofs == 3) PUTBLANKS(out, 7);
      // A flexibility is a displacement per unit of load, so it goes through USRFRC, whereas
      // forces and stiffnesses go through REPFRC.
      for (const double s : run.perUnit) putValue(out, dofs, USRFRC(store.units, s));
      ENDLINE(out);
    }
  });
}

// B.3: one run per level of component d alone; the records of the last converged state, or
// the failed ones when no load step converged.
bool runComponent(RunContext& context, const ProblemStore& store, const CapAnalysis& base,
                  std::span<const double> levels, int dofs, int d, const EstimationSolver& solve,
                  std::vector<std::vector<double>>& columns) {
  // The scratch file is opened anew for each component and closed on both ways out of this
  // function. Without a path it is not opened here.
  ReportStream& capScratch = context.files[StreamId::CapScratch];
  if (!context.files.path(StreamId::CapScratch).empty()) {
    capScratch.open(context.files.path(StreamId::CapScratch));
  }
  const std::size_t slot = loadSlot(dofs, d);
  const auto n = static_cast<std::size_t>(dofs);
  std::vector<RunRecord> runs;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const int b = static_cast<int>(k) + 1;
    // Each run starts from a fresh copy of the base, so neither the load nor the point numbers of
    // the previous level carry over.
    CapAnalysis analysis = base;
    analysis.point.reset();
    // All components are cleared before one is set, because the displacements may be read as a
    // flexibility column only if d acts alone.
    analysis.load = {};
    // Example: in a plane analysis d = 3 uses slot 5, so a base moment of 200 at level 0.5 gives a
    // load of 100 there and zero elsewhere.
    analysis.load[slot] = levels[k] * base.load[slot];
    analysis.estimationPoint = d;
    analysis.estimationRun = b;
    ReportStream& runtime = context.files[StreamId::Runtime];
    pointLine(runtime, "     DOF : ", d, b);
    // Flushed before the solution starts, so the point being worked on can be read in the file
    // during a long run.
    runtime.flush();
    pointLine(context.files[StreamId::Status], "      DOF : ", d, b);
    const EstimationRun run = solve(analysis);
    // The run has ended: the component's tables are not printed and its list of columns stays
    // short, so the caller must not go on to the matrices.
    if (!context.status.ok()) {
      capScratch.close();
      return false;
    }
    RunRecord record;
    // A run counts as failed only if no load step converged. The size test also protects the
    // indexing by d - 1 in the other branch.
    if (run.level <= 0.0 || run.appliedLoad.size() != n) {
      record.level = -b;
      record.displacement.assign(n, 0.0);
      record.perUnit.assign(n, 0.0);
      // A first record has n + 1 values, the force and n displacements; zeros keep that length for
      // a failed run.
      std::vector<double> failedA(n + 1, 0.0);
      writeScratch(context, StreamId::CapScratch, -b, failedA);
      writeScratch(context, StreamId::CapScratch, -b, record.perUnit);
      columns.push_back(unitVector(dofs, d));
    } else {
      record.level = b;
      // This is the load actually reached, which may be less than the level asked for when loading
      // stopped early. Dividing the displacements by it keeps the column consistent with the state
      // it came from.
      record.force = run.appliedLoad[static_cast<std::size_t>(d) - 1];
      record.displacement = run.displacement;
      record.perUnit = run.displacement;
      // The division keeps the sign of the force: a force of -50 with a displacement of -0.25
      // gives 0.005.
      if (std::fabs(record.force) >= kZeroForce) {
        for (double& value : record.perUnit) value /= record.force;
      }
      std::vector<double> recordA{record.force};
      recordA.insert(recordA.end(), record.displacement.begin(), record.displacement.end());
      writeScratch(context, StreamId::CapScratch, b, recordA);
      writeScratch(context, StreamId::CapScratch, b, record.perUnit);
      columns.push_back(record.perUnit);
      // A run that stopped at a partial load still supplies its column, but the completed status
      // is written only for a converged outcome.
      if (isConverged(run.outcome)) {
        writeConvergedStatus(context, CapOutcome::Completed, 1.0);
      }
    }
    // Either branch has just appended its column, so the last entry is the one that belongs to
    // level b.
    writeScratch(context, StreamId::StiffnessScratch, b, columns.back());
    runs.push_back(record);
  }
  capScratch.close();
  forceTable(context, store, dofs, d, runs);
  flexibilityTable(context, store, dofs, d, runs);
  return true;
}

// ---------------------------------------------------------------------------------------
// FLXSTF

void unitsBlock(RunContext& context, const Units& units, int dofs, bool diagonalOnly) {
  both(context, [&](ReportStream& out) {
    out.writeLine("    UNITS");
    if (diagonalOnly) {
      PUTBLANKS(out, dofs == 3 ? 14 : 7);
      for (int i = 1; i <= dofs; ++i) {
        putHeading(out, dofs, indexLabel('K', i, i));
      }
      ENDLINE(out);
      PUTBLANKS(out, dofs == 3 ? 14 : 7);
      for (int i = 1; i <= dofs; ++i) {
        putHeading(out, dofs, units.load(dofs, i) + "/" + units.displacement(dofs, i));
      }
      ENDLINE(out);
      return;
    }
    columnNumbers(out, dofs, "  DOF ", dofs == 3 ? 8 : 1);
    for (int i = 1; i <= dofs; ++i) {
      rowNumber(out, dofs, i);
      for (int j = 1; j <= dofs; ++j) {
        // Row i gives the load and column j the displacement, so the units differ across the
        // diagonal: in space K15 is in KIP/RAD while K51 is in KIP-IN/IN.
        putHeading(out, dofs, units.load(dofs, i) + "/" + units.displacement(dofs, j));
      }
      ENDLINE(out);
    }
  });
}

void factorLine(ReportStream& out, int b, double level) {
  levelLine(out, "       N:", b);
  out.put("  FACTOR :");
  PUTFIXED(out, kFactorWidth, kFactorDecimals, level);
  ENDLINE(out);
}

void printLevel(RunContext& context, const ProblemStore& store, const FlexibilityLevel& level,
                bool diagonalOnly) {
  const int dofs = level.dofs;
  const auto n = static_cast<std::size_t>(dofs);
  // The matrix is stored by rows: with n = 3, row 1 and column 2 (from 0) are at 1 * 3 + 2 = 5.
  const auto k = [&](std::size_t i, std::size_t j) { return level.stiffness[i * n + j]; };
  both(context, [&](ReportStream& out) {
    if (diagonalOnly) {
      PUTBLANKS(out, dofs == 3 ? 14 : 7);
      for (std::size_t i = 0; i < n; ++i) putValue(out, dofs, REPFRC(store.units, k(i, i)));
      ENDLINE(out);
      return;
    }
    columnNumbers(out, dofs, " DOF ", dofs == 3 ? 9 : 2);
    for (std::size_t i = 0; i < n; ++i) {
      rowNumber(out, dofs, static_cast<int>(i) + 1);
      for (std::size_t j = 0; j < n; ++j) putValue(out, dofs, REPFRC(store.units, k(i, j)));
      ENDLINE(out);
    }
  });
  // The output report receives the diagonal and then the full matrix, unconverted, even when the
  // other two streams show the diagonal alone.
  ReportStream& report = context.files[StreamId::OutputReport];
  PUTBLANKS(report, 14);
  for (std::size_t i = 0; i < n; ++i) putReportValue(report, k(i, i));
  ENDLINE(report);
  for (std::size_t i = 0; i < n; ++i) {
    PUTBLANKS(report, kIndent);
    PUTINT(report, kNumberWidth, static_cast<long long>(i) + 1);
    PUTBLANKS(report, 4);
    for (std::size_t j = 0; j < n; ++j) putReportValue(report, k(i, j));
    ENDLINE(report);
  }
}

void notEstimatedWarning(RunContext& context, const FlexibilityLevel& level) {
  std::string labels;
  for (std::size_t d = 0; d < level.notEstimated.size(); ++d) {
    // Builds a list such as "K22, K44" from the flagged components; when none is flagged the
    // function returns without printing.
    if (!level.notEstimated[d]) continue;
    if (!labels.empty()) labels += ", ";
    labels += indexLabel('K', static_cast<int>(d) + 1, static_cast<int>(d) + 1);
  }
  if (labels.empty()) return;
  both(context, [&](ReportStream& out) {
    out.writeEmptyLine();
    PUTLINE(out, kIndent, "WARNING : STIFFNESS VALUES FOR COMPONENT(S): " + labels);
    PUTLINE(out, kIndent,
            "WERE NOT ESTIMATED SINCE THERE WAS NO CONVERGENCE ON PILE CAP OR APPLIED FORCE AT "
            "CAP IS ZERO");
    PUTLINE(out, kIndent, "VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)");
  });
}

void singularWarning(RunContext& context, int b) {
  both(context, [&](ReportStream& out) {
    out.writeEmptyLine();
    PUTLINE(out, kIndent,
            "WARNING : THE FLEXIBILITY MATRIX OF LEVEL " + std::to_string(b) +
                " IS SINGULAR: ITS STIFFNESS IS NOT COMPUTED");
  });
  PUTLINE(context.files[StreamId::OutputReport], kIndent,
          "STIFFNESS NOT COMPUTED, SINGULAR FLEXIBILITY MATRIX");
}

}  // namespace

// Loads are held in six slots, forces before moments. A plane analysis uses slots 0, 1 and 5 for d
// = 1, 2 and 3; in space the slot is d - 1.
std::size_t loadSlot(int dofs, int d) {
  if (dofs == 3 && d == 3) return 5;
  return static_cast<std::size_t>(d) - 1;
}

void FLXSTF(RunContext& context, const ProblemStore& store, const FlexibilityRecords& records,
            std::span<const double> levels, bool diagonalOnly) {
  const int dofs = records.dofs;
  both(context, [](ReportStream& out) {
    out.writeEmptyLine();
    out.writeEmptyLine();
    out.writeLine("     * PILE CAP STIFFNESS ESTIMATION *");
  });
  PUTLINE(context.files[StreamId::OutputReport], 0, "     * PILE CAP STIFFNESS ESTIMATION *");
  ReportStream& runtime = context.files[StreamId::Runtime];
  runtime.writeLine("     * PILE CAP STIFFNESS ESTIMATION *");
  runtime.flush();
  // The runs have finished writing this file by now. The matrices below are formed from the
  // records in memory, not read back from it.
  context.files[StreamId::StiffnessScratch].close();
  unitsBlock(context, unitsOf(store), dofs, diagonalOnly);
  // Tells whether a unit stiffness would shrink below 0.1 when converted. With a factor of 0.001,
  // a placeholder of 1.0 is raised to 1000 below and so prints as 1.0, the value the warning
  // announces.
  const bool thousands = static_cast<float>(REPFRC(store.units, 1.0)) < kSmallUnit;
  for (std::size_t b = 0; b < levels.size(); ++b) {
    std::vector<std::vector<double>> columns;
    // Turns the order [d][b] into the columns of one level. Each component must hold an entry for
    // every level, since b is used as an index without a test.
    for (int d = 0; d < dofs; ++d) columns.push_back(records.columns[static_cast<std::size_t>(d)][b]);
    FlexibilityLevel level = flexibilityStiffness(columns, diagonalOnly);
    const int number = static_cast<int>(b) + 1;
    both(context, [&](ReportStream& out) {
      out.writeEmptyLine();
      factorLine(out, number, levels[b]);
    });
    factorLine(context.files[StreamId::OutputReport], number, levels[b]);
    // A singular level gets a warning in place of its matrix, and the remaining levels are still
    // worked out.
    if (level.singular) {
      singularWarning(context, number);
      continue;
    }
    if (thousands) {
      for (std::size_t d = 0; d < level.notEstimated.size(); ++d) {
        // Only the diagonal entry is scaled: with n = 3, component d = 1 (from 0) is at 1 * 3 + 1
        // = 4.
        if (level.notEstimated[d]) level.stiffness[d * level.notEstimated.size() + d] *= 1000.0;
      }
    }
    printLevel(context, store, level, diagonalOnly);
    notEstimatedWarning(context, level);
  }
}

bool estimateFlexibility(RunContext& context, const ProblemStore& store, const LoadCase& loadCase,
                         const CapAnalysis& base, const EstimationSolver& solve) {
  const int dofs = store.control.analysis() == AnalysisType::Plane ? 3 : 6;
  std::vector<std::string> warnings;
  const StiffnessRequest request = stiffnessRequest(loadCase, warnings);
  FlexibilityRecords records;
  records.dofs = dofs;
  records.columns.resize(static_cast<std::size_t>(dofs));
  const int levels = static_cast<int>(request.levels.size());
  for (int d = 1; d <= dofs; ++d) {
    componentHeading(context, dofs, d);
    std::vector<std::vector<double>>& columns = records.columns[static_cast<std::size_t>(d) - 1];
    // The test uses the unscaled base load, so a component is skipped for all levels or for none.
    if (std::fabs(base.load[loadSlot(dofs, d)]) < kZeroLoad) {
      skipComponent(context, dofs, d, levels, columns);
      continue;
    }
    // A false return ends the estimation at once; no later component is run and no matrix is
    // printed.
    if (!runComponent(context, store, base, request.levels, dofs, d, solve, columns)) return false;
  }
  if (loadCase.stiffnessPrint == 1) {
    FLXSTF(context, store, records, request.levels, loadCase.stiffnessDiagonalOnly == 1);
  }
  return true;
}

}  // namespace pilecap
