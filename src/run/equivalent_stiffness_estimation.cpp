/*
 * Solves the cap at a series of requested levels and turns each converged state into a group
 * stiffness. In load mode a point is one run under the base load times its level; in target mode
 * the load factor is searched until the computed deflection meets the target times the level, or
 * the runs are used up. An accepted run is reported first, and the group stiffness is then
 * computed from the file read back, so that order must hold. The loop shares a history of
 * deflection and factor pairs within a point, and one seed pair across points.
 */
#include "run/equivalent_stiffness_estimation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cap/equivalent_stiffness_file.h"
#include "cap/group_stiffness.h"
#include "format/line_helpers.h"
#include "report/group_stiffness_report.h"
#include "input/units.h"
#include "report/cap_solution_report.h"

namespace pilecap {

namespace {

constexpr int kIndent = 5;
constexpr int kPointWidth = 4;     // "POINT : " p "/" M: I4, I4
constexpr int kFactorWidth = 12;   // F12.5
constexpr int kFactorDecimals = 5;
constexpr int kHistoryWidth = 5;   // "ITER : " h: I5
constexpr int kLoadWidth = 13;     // 6E13.5
constexpr int kLoadDigits = 5;
constexpr int kErrorWidth = 11;    // F11.4
constexpr int kErrorDecimals = 4;
constexpr int kLevelWidth = 5;     // "N:" I5
constexpr int kLevelFactorWidth = 10;
constexpr int kLevelFactorDecimals = 4;

// Iteration state of a run, as the cap solution's ending reads it.
enum class IterationState { Failed = -1, Done = 0, Last = 1, More = 2, Single = 3 };

// The callable runs twice, once per file, so it must produce the same text each time and keep no
// state between calls.
void both(RunContext& context, const std::function<void(ReportStream&)>& write) {
  write(context.files[StreamId::Results]);
  write(context.files[StreamId::Summary]);
}

// Strips blanks at both ends. An all-blank label returns early, because substr at npos would
// throw.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(trimRight(text.substr(first)));
}

// Degrees of freedom count from 1: of three, only the 3rd is a rotation; of six, the 4th to the
// 6th are.
bool rotational(int dofs, int d) { return dofs == 3 ? d == 3 : d >= 4; }

// Units are composed per degree of freedom: a rotation takes force-length as its load and RAD as
// its displacement. A stiffness entry is the load unit of its row over the displacement unit of
// its column, so with three degrees of freedom row 3, column 1 reads force-length/length and row
// 1, column 3 reads force/RAD.
void heading(RunContext& context, const ProblemStore& store, int dofs, bool targetMode) {
  both(context, [](ReportStream& out) {
    out.writeEmptyLine();
    out.writeEmptyLine();
    out.writeLine("     * PILE CAP STIFFNESS ESTIMATION *");
  });
  PUTLINE(context.files[StreamId::OutputReport], 0, "     * PILE CAP STIFFNESS ESTIMATION *");
  ReportStream& runtime = context.files[StreamId::Runtime];
  runtime.writeEmptyLine();
  runtime.writeLine("     * PILE CAP STIFFNESS ESTIMATION *");
  runtime.flush();
  both(context, [&](ReportStream& out) {
    out.writeLine(targetMode ? "     - BASED ON TARGET DEFLECTION   "
                             : "     - BASED ON TOTAL APPLIED LOAD  ");
  });
  const std::string force = trimmed(store.labels.reportForceShort);
  const std::string length = trimmed(store.labels.coordinateLength);
  const auto load = [&](int d) { return rotational(dofs, d) ? force + "-" + length : force; };
  const auto disp = [&](int d) { return rotational(dofs, d) ? std::string("RAD") : length; };
  const auto unitLine = [&](ReportStream& out, std::string_view label, auto unit) {
    out.put(label);
    for (int d = 1; d <= dofs; ++d) PUTRIGHT(out, unit(d), 15);
    ENDLINE(out);
  };
  context.files[StreamId::Results].writeLine("    UNITS, LOAD AND DISP");
  both(context, [&](ReportStream& out) {
    unitLine(out, " LOAD", load);
    unitLine(out, " DISP", disp);
  });
  both(context, [&](ReportStream& out) {
    out.writeLine("    UNITS, STIFFNESS");
    out.put("  DOF");
    for (int j = 1; j <= dofs; ++j) PUTINT(out, 15, j);
    ENDLINE(out);
    for (int i = 1; i <= dofs; ++i) {
      PUTINT(out, 5, i);
      for (int j = 1; j <= dofs; ++j) PUTRIGHT(out, load(i) + "/" + disp(j), 15);
      ENDLINE(out);
    }
  });
}

// The factor shown here is the requested level in both modes; the factors tried in a target search
// appear in the iteration lines.
void pointLines(RunContext& context, int p, int points, double factor) {
  LineBuilder line;
  line.put("STIFFNESS ESTIMATION, POINT : ");
  PUTINT(line, kPointWidth, p);
  line.put("/");
  PUTINT(line, kPointWidth, points);
  line.put(" FACTOR : ");
  PUTFIXED(line, kFactorWidth, kFactorDecimals, factor);
  const std::string text = line.take();
  ReportStream& runtime = context.files[StreamId::Runtime];
  runtime.writeEmptyLine();
  PUTLINE(runtime, kIndent, text);
  runtime.flush();
  PUTLINE(context.files[StreamId::Status], kIndent + 1, text);
  ReportStream& results = context.files[StreamId::Results];
  results.writeEmptyLine();
  results.put("       N:");
  PUTINT(results, kLevelWidth, p);
  results.put("  FACTOR :");
  PUTFIXED(results, kLevelFactorWidth, kLevelFactorDecimals, factor);
  ENDLINE(results);
}

// The number after ITER is the count of pairs already in the history, not the run number: the very
// first run shows 0, and a later point that starts from the seed shows 1.
std::string iterationText(int pairs, double factor) {
  LineBuilder line;
  line.put("STIFFNESS ESTIMATION, ITER : ");
  PUTINT(line, kHistoryWidth, pairs);
  line.put(" FACTOR : ");
  PUTFIXED(line, kFactorWidth, kFactorDecimals, factor);
  return line.take();
}

// A single run leaves only the status line; the load and the trace line are written just for a
// target search, where the load changes from run to run.
void iterationLines(RunContext& context, int pairs, double factor, const OriginLoad& load,
                    bool targetMode) {
  const std::string text = iterationText(pairs, factor);
  if (targetMode) {
    ReportStream& runtime = context.files[StreamId::Runtime];
    runtime.writeEmptyLine();
    PUTLINE(runtime, kIndent, text);
    runtime.writeEmptyLine();
    runtime.put("     LOAD : ");
    for (const double value : load) PUTEXPONENT(runtime, kLoadWidth, kLoadDigits, value);
    ENDLINE(runtime);
    runtime.flush();
    PUTLINE(context.files[StreamId::SolverTrace], kIndent, text);
  }
  PUTLINE(context.files[StreamId::Status], kIndent + 1, text);
}

// The error arrives as a fraction and is printed in percent, so 0.025 shows as 2.5000.
void deflectionLine(RunContext& context, bool last, double computed, double target,
                    double error) {
  ReportStream& runtime = context.files[StreamId::Runtime];
  runtime.writeEmptyLine();
  PUTBLANKS(runtime, kIndent);
  runtime.put("STIFFNESS ESTIMATION, ");
  if (last) runtime.put(" MAX. ITER. REACHED, ");
  runtime.put(" COMPUTED DEF.: ");
  PUTFIXED(runtime, kErrorWidth, kErrorDecimals, computed);
  runtime.put(" TARGET DEF.: ");
  PUTFIXED(runtime, kErrorWidth, kErrorDecimals, target);
  runtime.put(" ERROR(%): ");
  PUTFIXED(runtime, kErrorWidth, kErrorDecimals, 100.0 * error);
  ENDLINE(runtime);
}

// Reports the point's requested level, which in a target search can differ from the factor of the
// run that failed.
void failedPointLine(RunContext& context, int p, double level) {
  ReportStream& report = context.files[StreamId::OutputReport];
  PUTBLANKS(report, 4);
  report.put("   -1");
  report.put("   N:");
  PUTINT(report, kLevelWidth, p);
  report.put("  FACTOR :");
  PUTFIXED(report, kLevelFactorWidth, kLevelFactorDecimals, level);
  ENDLINE(report);
}

void warn(RunContext& context, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    both(context, [&](ReportStream& out) {
      out.writeEmptyLine();
      PUTLINE(out, kIndent, "WARNING : " + warning);
    });
  }
}

// Scales the whole load, unless one component is asked for and a target degree of freedom exists;
// then the other components keep their base values. With factor 1.5 and target 2, only the slot
// that loadSlot gives for 2 grows by half.
OriginLoad pointLoad(const OriginLoad& base, double factor, const EquivalentOptions& options,
                     int dofs) {
  if (!options.scaleOneComponent || options.targetDof < 1) return base * factor;
  OriginLoad load = base;
  load[loadSlot(dofs, options.targetDof)] *= factor;
  return load;
}

}  // namespace

// Reads the options by position, so the request must hold at least 12 values: mode, target degree
// of freedom, six target deflections, tolerance, iteration limit, axial switch and one-component
// switch. A degree of freedom outside 1 to 6 sets no target.
EquivalentOptions equivalentOptions(const StiffnessRequest& request, int dofs,
                                    std::vector<std::string>& warnings) {
  const std::vector<double>& p = request.options;
  EquivalentOptions options;
  options.targetMode = static_cast<int>(p[0]) == 1;
  const int spaceDof = static_cast<int>(p[1]);
  if (spaceDof >= 1 && spaceDof <= 6) {
    // Targets start at index 2, so degree of freedom 2 reads p[3]. The index follows the space
    // numbering, even where the number is then mapped to the plane.
    options.target = p[static_cast<std::size_t>(spaceDof) + 1];
    // In a plane analysis the space rotation 6 becomes 3, while 4 and 5 have no counterpart and
    // end as 0, meaning no target.
    options.targetDof = dofs == 3 && spaceDof == 6 ? 3 : spaceDof;
    if (options.targetDof > dofs) options.targetDof = 0;
  }
  options.considerAxial = p[10] > 0.0;
  // Load mode stops here: tolerance, limit and one-component scaling keep their defaults and none
  // of the warnings below applies.
  if (!options.targetMode) return options;
  options.tolerance = p[8];
  options.iterationLimit = static_cast<int>(p[9]);
  options.scaleOneComponent = static_cast<int>(p[11]) != 0;
  if (options.iterationLimit < 2) {
    warnings.emplace_back("AN ITERATION LIMIT BELOW 2 RUNS EACH POINT ONCE, AS FOR THE LOAD");
  } else if (options.iterationLimit > kTargetHistory) {
    warnings.emplace_back("THE ITERATION LIMIT " + std::to_string(options.iterationLimit) +
                          " IS BOUNDED BY THE " + std::to_string(kTargetHistory) +
                          " RUNS THE HISTORY HOLDS");
  }
  return options;
}

// A later point may start with the seed pair already in its history, so it gets one run fewer than
// the first; a smaller requested limit is kept as it is.
int boundedIterationLimit(int limit, int point) {
  return std::min(limit, point == 1 ? kTargetHistory : kTargetHistory - 1);
}

// Without a readable file nothing is traced or printed for the point. Otherwise the piles are
// traced before the stiffness is computed, so the trace exists even when the matrix cannot be
// formed and the not-computed report takes its place.
template <std::size_t N>
void groupStiffnessPoint(RunContext& context, const ProblemStore& store,
                         const EquivalentPoint& point) {
  const std::optional<EquivalentStiffnessFile<N>> file = EQSREAD<N>(context, store);
  if (!file) return;
  ReportStream& trace = context.files[StreamId::NodeTrace];
  trace.put("     POINT=");
  PUTINT(trace, kLevelWidth, point.point);
  ENDLINE(trace);
  writeNodeTrace(context, file->piles);
  const GroupStiffness<N> stiffness =
      CAPTSTF<N>(store, file->piles, point.considerAxial, context.control.threadsUsedCase);
  EquivalentStiffnessPoint<N> printed;
  printed.point = point.point;
  printed.level = point.level;
  printed.targetMode = point.targetMode;
  printed.targetDof = point.targetDof;
  printed.target = point.target;
  printed.computed = point.computed;
  // The bound on both sizes lets one loop serve 3 and 6 degrees of freedom; the displacement is
  // indexed under the load's bound, so it must be at least as long as the entries copied.
  for (std::size_t i = 0; i < N && i < point.load.size(); ++i) {
    printed.load[i] = point.load[i];
    printed.displacement[i] = point.displacement[i];
  }
  if (stiffness.computed()) {
    writeGroupStiffness<N>(context, store, printed, stiffness.matrix);
  } else {
    writeGroupStiffnessNotComputed<N>(context, printed, stiffness);
  }
}

// The template's body is visible only in this source file, so callers elsewhere link against these
// two instantiations; another size would need its own line here.
template void groupStiffnessPoint<3>(RunContext&, const ProblemStore&, const EquivalentPoint&);
template void groupStiffnessPoint<6>(RunContext&, const ProblemStore&, const EquivalentPoint&);

// Returns false only when the context's status stops the work. A point that does not converge is
// noted and skipped, so true does not mean that every point has a stiffness.
bool estimateEquivalentStiffness(RunContext& context, const ProblemStore& store,
                                 const LoadCase& loadCase, const CapAnalysis& base,
                                 const EquivalentStiffnessSteps& steps) {
  const int dofs = store.control.analysis() == AnalysisType::Plane ? 3 : 6;
  std::vector<std::string> warnings;
  const StiffnessRequest request = stiffnessRequest(loadCase, warnings);
  const EquivalentOptions options = equivalentOptions(request, dofs, warnings);
  const int points = static_cast<int>(request.levels.size());
  std::optional<TargetPair> seed;
  for (int p = 1; p <= points; ++p) {
    const double level = request.levels[static_cast<std::size_t>(p) - 1];
    if (p == 1) {
      heading(context, store, dofs, options.targetMode);
      warn(context, warnings);
    }
    // A target request with a limit below 2 is also run once, under the load scaled by the level,
    // with no search.
    const bool single = !options.targetMode || options.iterationLimit < 2;
    const int limit = single ? 1 : boundedIterationLimit(options.iterationLimit, p);
    double factor = level;
    // The target follows the level: a target of 0.4 at level 0.5 asks for a deflection of 0.2.
    const double target = options.targetDof >= 1 ? options.target * level : 0.0;
    std::vector<TargetPair> history;
    if (p > 1 && seed) history.push_back(*seed);
    pointLines(context, p, points, factor);
    CapAnalysis analysis = base;
    analysis.load = pointLoad(base.load, factor, options, dofs);
    IterationState state = IterationState::Done;
    EstimationRun last;
    double computed = 0.0;
    for (int k = 1; k <= limit; ++k) {
      if (!single) {
        // With one pair known, the next run takes the full base load, factor 1, to give the search
        // a second pair; with none or several, TGTFAC picks the factor. A seeded point therefore
        // starts at factor 1 and searches from its second run on.
        factor = history.size() == 1 ? 1.0 : TGTFAC(history, target);
        analysis.load = history.size() == 1 ? base.load : pointLoad(base.load, factor, options, dofs);
      }
      iterationLines(context, static_cast<int>(history.size()), factor, analysis.load,
                     !single);
      state = single ? IterationState::Single
                     : (k < limit ? IterationState::More : IterationState::Last);
      analysis.estimationPoint = p;
      analysis.estimationRun = k;
      analysis.estimationByLevel = true;
      last = steps.solve(analysis);
      if (!context.status.ok()) return false;
      // The ending of an equivalent-stiffness run.
      if (!isConverged(last.outcome) || last.axialFailures) {
        // Axial failures reject the point even if the cap converged; no report or group stiffness
        // follows, and the next level is still tried.
        state = IterationState::Failed;
        break;
      }
      const std::size_t component =
          options.targetDof >= 1 ? static_cast<std::size_t>(options.targetDof) - 1 : 0;
      computed = options.targetDof >= 1 ? last.displacement[component] : 0.0;
      const double error = targetError(computed, target);
      if (state == IterationState::Single) {
        state = IterationState::Done;
      } else {
        deflectionLine(context, state == IterationState::Last, computed, target, error);
        // The tolerance is in percent and the error a fraction: a tolerance of 2 accepts errors up
        // to 0.02. The last permitted run is accepted whatever its error.
        if (state == IterationState::More && error > options.tolerance / 100.0) {
          // An intermediate run gets its completion line here because the report is written only
          // for the accepted run.
          PUTLINE(context.files[StreamId::Status], 0, "    10 ANALYSIS COMPLETED");
        } else {
          state = IterationState::Done;
        }
      }
      if (state == IterationState::Done) {
        steps.writeReport();
        if (!context.status.ok()) return false;
        break;
      }
      // Set once, by the first run that missed its target, and kept for all later points.
      if (!seed) seed = TargetPair{computed, factor};
      history.push_back({computed, factor});
    }
    if (state == IterationState::Failed) {
      failedPointLine(context, p, level);
      continue;
    }
    EquivalentPoint point;
    point.point = p;
    point.level = level;
    point.targetMode = options.targetMode;
    point.targetDof = options.targetDof;
    point.target = target;
    point.computed = computed;
    point.load = last.appliedLoad;
    point.displacement = last.displacement;
    point.considerAxial = options.considerAxial;
    steps.groupStiffness(point);
    if (!context.status.ok()) return false;
  }
  return true;
}

}  // namespace pilecap
