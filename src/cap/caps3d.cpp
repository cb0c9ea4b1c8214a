#include "cap/caps3d.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/progress.h"
#include "pile/axial_response.h"
#include "format/line_format.h"
#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr int kDofs = 6;
constexpr int kPointUnknowns = 12;

constexpr double kSmall = 1.0e-14;         // full-load test
constexpr double kNormZero = 1.0e-12f;     // a norm at or below it counts as converged
constexpr double kLateNormZero = 1.0e-8f;  // the same after kLateIteration
constexpr int kLateIteration = 40;
constexpr double kLoadingEnded = 1.1f;  // load factor that ends the loading after a failure

constexpr std::string_view kWarning = "** WARNING **  ";

// Runtime file: step line ("STEP " I5 ", TCUR " F10.4 ", DTCUR " F10.4) and iteration lines.
constexpr int kStepWidth = 5;
constexpr int kLevelWidth = 10;
constexpr int kLevelDecimals = 4;
constexpr int kIterationIndent = 5;
constexpr int kIterationWidth = 4;
constexpr int kNormIndent = 19;
constexpr int kNormWidth = 13;  // E13.5
constexpr int kNormDigits = 5;

// Progress file.
constexpr int kCaseWidth = 3;
constexpr int kThreadWidth = 2;
constexpr int kProgressStepWidth = 5;
constexpr int kProgressLevelWidth = 10;   // F10.4
constexpr int kEstimationLevelWidth = 9;  // F9.3 during a stiffness-estimation run
constexpr int kEstimationLevelDecimals = 3;
constexpr int kEstimationWidth = 3;

// Failure warning: the iteration limit.
constexpr int kLimitWidth = 5;

// Partial solution: 100 times the load factor, F8.2.
constexpr int kPercentWidth = 8;
constexpr int kPercentDecimals = 2;

// Equivalent stiffness file: the matrix rows.
constexpr int kMatrixIndent = 5;
constexpr int kMatrixWidth = 19;
constexpr int kMatrixDigits = 5;

// Solver trace: values E13.5, the row number of "SS  " in one column and of "SE " in two.
constexpr int kTraceWidth = 13;
constexpr int kTraceDigits = 5;

using PointMatrix = std::array<double, kPointUnknowns * kPointUnknowns>;
using PointVector = std::array<double, kPointUnknowns>;

double norm3(const CapVector& v, int first) {
  return std::sqrt(v[first] * v[first] + v[first + 1] * v[first + 1] + v[first + 2] * v[first + 2]);
}

double largest3(const CapVector& v, int first) {
  return std::max({std::fabs(v[first]), std::fabs(v[first + 1]), std::fabs(v[first + 2])});
}

// Translation or rotation part of a correction, relative to the step's accumulated movement.
struct PartNorms {
  double increment = 0.0;
  double total = 0.0;
  double error = 0.0;
  double largest = 0.0;
};

PartNorms partNorms(const CapVector& correction, const CapVector& stepMovement, int first) {
  PartNorms n;
  n.increment = norm3(correction, first);
  n.total = norm3(stepMovement, first);
  n.error = n.total == 0.0 ? n.increment : n.increment / n.total;
  n.largest = largest3(correction, first);
  return n;
}

bool partConverged(const PartNorms& n, double tolerance, int iteration, bool alternative,
                   double alternativeTolerance) {
  if (tolerance >= n.error || n.increment <= kNormZero || n.total <= kNormZero) return true;
  if (iteration > kLateIteration && (n.increment <= kLateNormZero || n.total <= kLateNormZero)) {
    return true;
  }
  return alternative && alternativeTolerance >= n.largest;
}

// A lateral non-closure or a short p-y curve set (status 1 or 5) rejects the iteration; an
// axial load transfer that did not converge (bit 4 alone) does not.
bool rejectsIteration(int solverStatus) { return (solverStatus & ~4) == 1; }

// Rigid transfer of the point P: displacement at P from the cap displacement (row j of T).
CapMatrix pointTransfer(const std::array<double, 3>& p) {
  const double x = p[0], y = p[1], z = p[2];
  return {{{1, 0, 0, 0, z, -y},
           {0, 1, 0, -z, 0, x},
           {0, 0, 1, y, -x, 0},
           {0, 0, 0, 1, 0, 0},
           {0, 0, 0, 0, 1, 0},
           {0, 0, 0, 0, 0, 1}}};
}

CapVector times(const CapMatrix& m, const CapVector& v) {
  CapVector out{};
  for (int i = 0; i < kDofs; ++i) {
    for (int j = 0; j < kDofs; ++j) out[i] += m[i][j] * v[j];
  }
  return out;
}

void symmetrize(CapMatrix& k) {
  for (int i = 0; i < kDofs; ++i) {
    for (int j = i + 1; j < kDofs; ++j) {
      const double mean = (k[i][j] + k[j][i]) / 2.0;
      k[i][j] = mean;
      k[j][i] = mean;
    }
  }
}

void putTraceValues(ReportStream& trace, std::span<const double> values) {
  for (const double v : values) PUTEXPONENT(trace, kTraceWidth, kTraceDigits, v);
}

void traceVector(ReportStream& trace, std::string_view label, std::span<const double> values) {
  trace.put(label);
  putTraceValues(trace, values);
  trace.endLine();
}

std::string fixedText(int width, int decimals, double value) {
  std::string text;
  appendFixed(text, width, decimals, value);
  return text;
}

class CapLoading {
 public:
  CapLoading(RunContext& context, const CapCase& analysis, CapResponse& response)
      : context_(context),
        analysis_(analysis),
        response_(response),
        controls_(context.store.current),
        runtime_(context.files[StreamId::Runtime]),
        trace_(context.files[StreamId::SolverTrace]) {}

  CapSolution run();

 private:
  enum class IterationEnd { Continue, Converged, Rejected, RunEnded };

  void startCase();
  void runStep();
  IterationEnd iterate(int k);
  bool solve(int k, CapMatrix& stiffness, const CapVector& residual, CapVector& correction);
  bool solvePointSystem(const CapMatrix& stiffness, const CapVector& residual,
                        CapVector& correction);
  void writeNorms(int k, const PartNorms& displacement, const PartNorms& rotation);
  bool converged(int k, const PartNorms& displacement, const PartNorms& rotation) const;
  void writeSingularWarning();
  void traceStiffness(int k, const CapMatrix& stiffness);
  void traceSolution(const CapVector& residual);
  void acceptStep(int k);
  void rejectStep();
  void writeLoadingFailure();
  void writeNotes();
  CapOutcome decideOutcome();
  void writeStatusLine(std::string_view text);

  CapState stateAt(const CapVector& displacement, double level, int k) const;
  CapVector loadAt(double level) const;
  std::string progressHead() const;
  std::string progressStep() const;
  std::string progressLevel(double level) const;
  void putProgress(const std::string& second) const;

  RunContext& context_;
  const CapCase& analysis_;
  CapResponse& response_;
  const AnalysisControls& controls_;
  ReportStream& runtime_;
  ReportStream& trace_;

  double level_ = 0.0;           // λ
  double convergedLevel_ = 0.0;  // λ_c
  double increment_ = 0.0;       // Δλ
  bool clamped_ = false;         // λ was cut down to the full load
  bool failed_ = false;
  bool pureTorque_ = false;
  bool transferNotConverged_ = false;  // some force evaluation of the case
  int step_ = 1;
  int convergedSteps_ = 0;
  int stepIterations_ = 0;
  int totalIterations_ = 0;
  int solverStatus_ = 0;
  CapVector converged_{};     // U_c
  CapVector displacement_{};  // U
  CapVector stepMovement_{};  // ΔU_s
  CapVector correction_{};    // δU
  CapVector target_{};        // F_t
  CapForces forces_;          // latest force evaluation
  CapMatrix lastStiffness_{};
  PointVector pointSolution_{};
  PointVector pointRhs_{};
};

CapState CapLoading::stateAt(const CapVector& displacement, double level, int k) const {
  CapState state;
  state.displacement = displacement;
  state.loadLevel = level;
  state.iteration = k;
  state.lastCorrection = correction_;
  state.fixedStep = analysis_.point.has_value() || !context_.store.soilMovement.empty();
  state.pureTorque = pureTorque_;
  return state;
}

// The point's loads, moved to the origin, act with the load at the origin.
CapVector CapLoading::loadAt(double level) const {
  CapVector load = analysis_.load;
  if (analysis_.point) {
    for (int i = 0; i < kDofs; ++i) load[i] += analysis_.point->originLoad[i];
  }
  for (double& v : load) v *= level;
  return load;
}

std::string CapLoading::progressHead() const {
  std::string text =
      analysis_.kind == 0 ? "- ANALYSIS FOR LOAD CASE " : "- ANALYSIS FOR LOAD COMB ";
  appendInt(text, kCaseWidth, analysis_.number);
  text += "/";
  appendInt(text, kCaseWidth, analysis_.count);
  text += " (";
  appendInt(text, kThreadWidth, context_.control.threadsUsedRun);
  text += "/";
  appendInt(text, kThreadWidth, context_.control.threadsAvailable);
  text += " proc.)";
  return text;
}

std::string CapLoading::progressStep() const {
  std::string text;
  if (analysis_.estimationPoint > 0) {
    text += " DOF:";
    appendInt(text, kEstimationWidth, analysis_.estimationPoint);
    text += "/";
    appendInt(text, kEstimationWidth, analysis_.estimationRun);
  }
  text += " STEP:";
  appendInt(text, kProgressStepWidth, step_);
  return text;
}

std::string CapLoading::progressLevel(double level) const {
  return analysis_.estimationPoint > 0
             ? fixedText(kEstimationLevelWidth, kEstimationLevelDecimals, level)
             : fixedText(kProgressLevelWidth, kLevelDecimals, level);
}

void CapLoading::putProgress(const std::string& second) const {
  PUTPROGRESS(context_, {progressHead(), second});
}

void CapLoading::startCase() {
  runtime_.writeEmptyLine();
  runtime_.writeLine("     GLOBAL ITERATIONS");
  runtime_.flush();
  level_ = controls_.incrementFactor;
  increment_ = controls_.incrementFactor;
  const OriginLoad& load = analysis_.load;
  pureTorque_ = std::fabs(load[loadSlot::kMomentX]) > kSmall;
  for (std::size_t i = 0; i < load.size(); ++i) {
    if (i != loadSlot::kMomentX && std::fabs(load[i]) > kSmall) pureTorque_ = false;
  }
}

CapSolution CapLoading::run() {
  startCase();
  // An increment factor above 1 makes no step: the unloaded state is reported as partial.
  while (level_ <= 1.0) {
    runStep();
    if (!context_.status.ok()) return {};
  }
  putProgress(progressStep() + " COMPLETED");

  writeNotes();
  // Noted only, but never silently: the axial forces of some piles are the last estimates.
  if (transferNotConverged_) {
    runtime_.writeLine(std::string(kWarning) +
                       "AXIAL LOAD TRANSFER DID NOT CONVERGE ON SOME PILES");
  }
  CapSolution solution;
  solution.outcome = decideOutcome();
  solution.result.appliedLoad = loadAt(convergedLevel_);
  solution.result.displacement = converged_;
  solution.result.loadLevel = convergedLevel_;
  solution.result.stepIterations = stepIterations_;
  solution.result.totalIterations = totalIterations_;
  solution.lastStiffness = lastStiffness_;
  solution.solverStatus = solverStatus_;
  solution.failureNotes = forces_.failures.any();
  return solution;
}

void CapLoading::runStep() {
  runtime_.put("STEP ");
  PUTINT(runtime_, kStepWidth, step_);
  runtime_.put(", TCUR ");
  PUTFIXED(runtime_, kLevelWidth, kLevelDecimals, level_);
  runtime_.put(", DTCUR ");
  PUTFIXED(runtime_, kLevelWidth, kLevelDecimals, increment_);
  runtime_.endLine();
  runtime_.flush();

  stepMovement_ = {};
  correction_ = {};
  displacement_ = converged_;
  // The progress line after the step names the step just finished.
  const std::string finishedLabel = progressStep();
  for (int k = 1;; ++k) {
    const IterationEnd end = iterate(k);
    if (end == IterationEnd::RunEnded) return;
    if (end == IterationEnd::Continue) continue;
    if (end == IterationEnd::Converged) {
      acceptStep(k);
    } else {
      rejectStep();
    }
    break;
  }
  putProgress(finishedLabel + " TCUR:" + progressLevel(convergedLevel_) + " COMPLETED");
}

CapLoading::IterationEnd CapLoading::iterate(int k) {
  putProgress(progressStep() + " TCUR:" + progressLevel(level_) +
              " ITERATION:" + formatInt(kProgressStepWidth, k));
  if (CHECKSTOP(context_)) return IterationEnd::RunEnded;
  ++totalIterations_;

  const CapState state = stateAt(displacement_, level_, k);
  forces_ = response_.forces(context_, state);
  if (!context_.status.ok()) return IterationEnd::RunEnded;
  solverStatus_ = forces_.solverStatus;
  if (solverStatus_ == kTransferNotConvergedStatusWord) transferNotConverged_ = true;
  if (rejectsIteration(solverStatus_)) return IterationEnd::Rejected;

  target_ = loadAt(level_);
  const CapStiffness tangent = response_.stiffness(context_, state);
  if (!context_.status.ok()) return IterationEnd::RunEnded;
  traceStiffness(k, tangent.stiffness);
  // A perturbed evaluation that did not close leaves no usable stiffness.
  if (rejectsIteration(tangent.solverStatus)) return IterationEnd::Rejected;

  CapVector residual{};
  for (int i = 0; i < kDofs; ++i) residual[i] = -(target_[i] + forces_.force[i]);
  CapMatrix stiffness = tangent.stiffness;
  if (k == 1) symmetrize(stiffness);
  CapVector correction{};
  if (!solve(k, stiffness, residual, correction)) {
    writeSingularWarning();
    solverStatus_ = 2;
    return IterationEnd::Rejected;
  }
  lastStiffness_ = stiffness;
  correction_ = correction;
  for (int i = 0; i < kDofs; ++i) {
    displacement_[i] += correction[i];
    stepMovement_[i] += correction[i];
  }
  traceSolution(residual);

  const PartNorms displacementNorms = partNorms(correction, stepMovement_, 0);
  const PartNorms rotationNorms = partNorms(correction, stepMovement_, 3);
  writeNorms(k, displacementNorms, rotationNorms);
  if (k > 1 && converged(k, displacementNorms, rotationNorms)) return IterationEnd::Converged;
  return k <= controls_.maxCapIterations ? IterationEnd::Continue : IterationEnd::Rejected;
}

bool CapLoading::converged(int k, const PartNorms& displacement, const PartNorms& rotation) const {
  const bool alternative = controls_.alternativeTolerance == 1;
  return partConverged(displacement, controls_.capTolerance, k, alternative,
                       controls_.alternativeDeflectionTolerance) &&
         partConverged(rotation, controls_.capTolerance, k, alternative,
                       controls_.alternativeRotationTolerance);
}

void CapLoading::writeSingularWarning() {
  const std::string warning = std::string(kWarning) + "DETERMINANT OF STIFFNESS MATRIX IS ZERO";
  context_.files[StreamId::Results].writeLine(warning);
  runtime_.writeEmptyLine();
  runtime_.writeEmptyLine();
  runtime_.writeLine(warning);
  runtime_.flush();
}

// Debug rows without a consumer: the matrix as evaluated, before any symmetrisation.
void CapLoading::traceStiffness(int k, const CapMatrix& stiffness) {
  trace_.writeEmptyLine();
  PUTINT(trace_, kIterationWidth, k);
  trace_.endLine();
  for (int i = 0; i < kDofs; ++i) {
    trace_.put("SS  ");
    PUTINT(trace_, 1, i + 1);
    putTraceValues(trace_, stiffness[i]);
    trace_.endLine();
  }
}

void CapLoading::traceSolution(const CapVector& residual) {
  if (!analysis_.point) {
    traceVector(trace_, "DDV  ", correction_);
    traceVector(trace_, "DFV  ", residual);
    traceVector(trace_, "UDV  ", stepMovement_);
    traceVector(trace_, "DV   ", displacement_);
    traceVector(trace_, "FV   ", target_);
    traceVector(trace_, "RV   ", forces_.force);
    return;
  }
  // Second halves: the point's displacement, its scaled targets, and the pile forces.
  const CapVector atPoint = times(pointTransfer(analysis_.point->location), displacement_);
  PointVector movement{}, total{}, loads{};
  for (int i = 0; i < kDofs; ++i) {
    movement[i] = stepMovement_[i];
    movement[kDofs + i] = atPoint[i];
    total[i] = displacement_[i];
    total[kDofs + i] = level_ * analysis_.point->displacement[i];
    loads[i] = target_[i];
    loads[kDofs + i] = forces_.force[i];
  }
  traceVector(trace_, "DDUV ", pointSolution_);
  traceVector(trace_, "DFUV ", pointRhs_);
  traceVector(trace_, "UDUV ", movement);
  traceVector(trace_, "DUV  ", total);
  traceVector(trace_, "FFUV ", loads);
}

// False when the matrix of the system is singular.
bool CapLoading::solve(int k, CapMatrix& stiffness, const CapVector& residual,
                       CapVector& correction) {
  if (analysis_.point) {
    if (k == 1) limitCoupling(stiffness);
    return solvePointSystem(stiffness, residual, correction);
  }
  std::array<double, kDofs * kDofs> inverse{};
  for (int i = 0; i < kDofs; ++i) {
    for (int j = 0; j < kDofs; ++j) inverse[i * kDofs + j] = stiffness[i][j];
  }
  if (GJINV(inverse, kDofs, kDofs) != 0) return false;
  for (int i = 0; i < kDofs; ++i) {
    correction[i] = 0.0;
    for (int j = 0; j < kDofs; ++j) correction[i] += inverse[i * kDofs + j] * residual[j];
  }
  return true;
}

// Unknowns: the correction and one multiplier per component of the point, the force the
// point must take to reach a prescribed displacement (zero where the load is given).
bool CapLoading::solvePointSystem(const CapMatrix& stiffness, const CapVector& residual,
                                  CapVector& correction) {
  const SpecifiedPoint& point = *analysis_.point;
  const CapMatrix transfer = pointTransfer(point.location);
  const CapVector atPoint = times(transfer, displacement_);
  PointMatrix system{};
  pointRhs_ = {};
  for (int i = 0; i < kDofs; ++i) {
    for (int j = 0; j < kDofs; ++j) {
      system[i * kPointUnknowns + j] = stiffness[i][j];
      system[i * kPointUnknowns + kDofs + j] = transfer[j][i];
    }
    pointRhs_[i] = residual[i];
  }
  for (int j = 0; j < kDofs; ++j) {
    double* const row = &system[(kDofs + j) * kPointUnknowns];
    if (point.loadSpecified[j] != 0) {
      row[kDofs + j] = 1.0;
      continue;
    }
    for (int i = 0; i < kDofs; ++i) row[i] = transfer[j][i];
    pointRhs_[kDofs + j] = level_ * point.displacement[j] - atPoint[j];
  }
  for (int r = 0; r < kPointUnknowns; ++r) {
    trace_.put("SE ");
    PUTINT(trace_, 2, r + 1);
    putTraceValues(trace_, std::span<const double>(&system[r * kPointUnknowns], kPointUnknowns));
    trace_.endLine();
  }
  if (GJINV(system, kPointUnknowns, kPointUnknowns) != 0) return false;
  for (int i = 0; i < kPointUnknowns; ++i) {
    pointSolution_[i] = 0.0;
    for (int j = 0; j < kPointUnknowns; ++j) {
      pointSolution_[i] += system[i * kPointUnknowns + j] * pointRhs_[j];
    }
  }
  std::copy_n(pointSolution_.begin(), kDofs, correction.begin());
  return true;
}

void CapLoading::writeNorms(int k, const PartNorms& displacement, const PartNorms& rotation) {
  PUTBLANKS(runtime_, kIterationIndent);
  runtime_.put("ITERATION ");
  PUTINT(runtime_, kIterationWidth, k);
  runtime_.endLine();
  runtime_.flush();
  const auto put = [&](std::string_view label, double value) {
    runtime_.put(label);
    PUTEXPONENT(runtime_, kNormWidth, kNormDigits, value);
  };
  PUTBLANKS(runtime_, kNormIndent);
  put("- ErrDsp ", displacement.error);
  put(", IncDsp ", displacement.increment);
  put(", TotDsp ", displacement.total);
  runtime_.endLine();
  PUTBLANKS(runtime_, kNormIndent);
  put("- ErrRot ", rotation.error);
  put(", IncRot ", rotation.increment);
  put(", TotRot ", rotation.total);
  runtime_.endLine();
  if (controls_.alternativeTolerance == 1) {
    PUTBLANKS(runtime_, kNormIndent);
    put("- MaxDsp ", displacement.largest);
    put(", MaxRot ", rotation.largest);
    runtime_.endLine();
  }
  runtime_.flush();
}

void CapLoading::acceptStep(int k) {
  converged_ = displacement_;
  convergedLevel_ = level_;
  stepIterations_ = k;
  ++convergedSteps_;
  level_ += increment_;
  clamped_ = level_ > 1.0 && convergedLevel_ < 1.0 - kSmall;
  if (clamped_) level_ = 1.0;
  ++step_;
}

// The retry lies halfway between the last converged level and the failed one; a step that
// had been cut down to the full load retries above the converged level, never below it.
void CapLoading::rejectStep() {
  increment_ *= 0.5;
  displacement_ = converged_;
  if (controls_.minIncrementFactor > increment_) {
    writeLoadingFailure();
    level_ = kLoadingEnded;
    failed_ = true;
    return;
  }
  if (clamped_) {
    level_ = std::min(convergedLevel_ + increment_, 1.0);
    clamped_ = convergedLevel_ + increment_ > 1.0;
  } else {
    level_ -= increment_;
  }
}

void CapLoading::writeLoadingFailure() {
  if (solverStatus_ == 2) return;  // its warning is already written
  for (ReportStream* file : {&context_.files[StreamId::Results], &runtime_}) {
    file->put(kWarning);
    if (solverStatus_ == 1) {
      file->put("NO CLOSURE ON LATERAL PILE ANALYSIS    ");
    } else if (solverStatus_ == 5) {
      file->put("P-Y CURVES DO NOT EXTEND LENGTH OF PILE(S)");
    } else {
      file->put("PILE CAP DISPL DOES NOT CONVERGE AFTER,");
      PUTINT(*file, kLimitWidth, controls_.maxCapIterations);
      PUTBLANKS(*file, 1);
      file->put("ITERATIONS");
    }
    file->endLine();
  }
  runtime_.flush();
}

void CapLoading::writeNotes() {
  ReportStream& results = context_.files[StreamId::Results];
  const FailureCounts& counts = forces_.failures;
  const bool extend = context_.store.control.extendInterpolation != 0;
  struct Note {
    int count;
    std::string_view title;   // "SOME PILES MAY FAIL IN BEARING!"
    std::string_view ending;  // " IN BEARING!"
    std::string_view second;
    std::string_view third;
  };
  const Note notes[] = {
      {counts.bearing, "SOME PILES MAY FAIL IN BEARING!", " IN BEARING!",
       "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
       "MAXIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE"},
      {counts.pullOut, "SOME PILES MAY FAIL IN PULL OUT!", " IN PULL OUT!",
       "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
       "MINIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE"},
      {counts.torsion, "SOME PILES MAY FAIL IN TORSION!", " IN TORSION!",
       "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
       "THAN MAXIMUM/MINIMUM ROTATION DEFINED IN TORQUE-ROTATION CURVE"},
  };
  for (const Note& note : notes) {
    if (note.count <= 0) continue;
    results.writeLine(std::string(kWarning) + std::string(note.title));
    results.writeLine(note.second);
    results.writeLine(note.third);
    runtime_.writeLine(std::string(kWarning) +
                       (extend ? "SOME PILES REACHED MAXIMUM" + std::string(note.ending)
                               : std::string(note.title)));
  }
  for (const FailureKind kind :
       {FailureKind::Bearing, FailureKind::PullOut, FailureKind::Torsion}) {
    for (const ResponseWarning& warning : forces_.warnings) {
      if (warning.kind != kind) continue;
      writeResponseWarning(results, warning);
      writeResponseWarning(runtime_, warning);
    }
  }
}

void CapLoading::writeStatusLine(std::string_view text) {
  context_.files[StreamId::Status].writeLine(text);
}

// Decided on the status of the force evaluation, not on the axial and torsional notes.
CapOutcome CapLoading::decideOutcome() {
  if (solverStatus_ == 1) {
    writeStatusLine("    6 NO CONVERGENCE ON PILES   ");
    return CapOutcome::PileNonClosure;
  }
  if (solverStatus_ == 2) {
    writeStatusLine("    7 SINGULAR STIFFNESS MATRIX ");
    return CapOutcome::Singular;
  }
  if (failed_ && convergedSteps_ == 0) {
    writeStatusLine("    3 NO CONVERGENCE ON PILE CAP");
    return CapOutcome::CapNonConvergence;
  }
  return convergedLevel_ < 1.0 - kSmall ? CapOutcome::Partial : CapOutcome::Completed;
}

// The status line of a converged state: the full load, or only the share of it reached.
void writeConvergedStatus(RunContext& context, const CapSolution& solution) {
  ReportStream& status = context.files[StreamId::Status];
  if (solution.outcome == CapOutcome::Completed) {
    status.writeLine("    1 ANALYSIS COMPLETED");
    return;
  }
  status.put("    2 SOLUTION AT ");
  PUTFIXED(status, kPercentWidth, kPercentDecimals, 100.0 * solution.result.loadLevel);
  status.put(" % OF THE TOTAL LOAD");
  status.endLine();
}

void writePartialWarning(RunContext& context, const CapSolution& solution) {
  if (solution.outcome != CapOutcome::Partial) return;
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    ReportStream& file = context.files[id];
    file.writeLine(std::string(kWarning) + "  GROUP COULD NOT GET SOLUTION FOR 100% OF THE LOAD");
    file.put("  RESULTS ARE FOR ");
    PUTFIXED(file, kPercentWidth, kPercentDecimals, 100.0 * solution.result.loadLevel);
    file.put("% OF THE TOTAL LOAD");
    file.endLine();
  }
}

CapState convergedState(const CapSolution& solution) {
  CapState state;
  state.displacement = solution.result.displacement;
  state.loadLevel = solution.result.loadLevel;
  return state;
}

bool isConverged(CapOutcome outcome) {
  return outcome == CapOutcome::Completed || outcome == CapOutcome::Partial;
}

}  // namespace

int GJINV(std::span<double> matrix, int order, int leadingDimension) {
  const auto at = [&](int row, int column) -> double& {
    return matrix[static_cast<std::size_t>(row * leadingDimension + column)];
  };
  std::vector<int> pivotUses(static_cast<std::size_t>(order), 0);
  std::vector<int> pivotRow(static_cast<std::size_t>(order), 0);
  std::vector<int> pivotColumn(static_cast<std::size_t>(order), 0);
  for (int i = 0; i < order; ++i) {
    double largest = 0.0;
    int row = -1, column = -1;
    for (int j = 0; j < order; ++j) {
      if (pivotUses[j] == 1) continue;
      for (int k = 0; k < order; ++k) {
        if (pivotUses[k] == 0 && std::fabs(at(j, k)) >= largest) {
          largest = std::fabs(at(j, k));
          row = j;
          column = k;
        }
      }
    }
    if (column < 0 || ++pivotUses[column] > 1) return 1;
    if (row != column) {
      for (int l = 0; l < order; ++l) std::swap(at(row, l), at(column, l));
    }
    pivotRow[i] = row;
    pivotColumn[i] = column;
    if (at(column, column) == 0.0) return 1;
    const double inverse = 1.0 / at(column, column);
    at(column, column) = 1.0;
    for (int l = 0; l < order; ++l) at(column, l) *= inverse;
    for (int r = 0; r < order; ++r) {
      if (r == column) continue;
      const double factor = at(r, column);
      at(r, column) = 0.0;
      for (int l = 0; l < order; ++l) at(r, l) -= at(column, l) * factor;
    }
  }
  for (int l = order - 1; l >= 0; --l) {
    if (pivotRow[l] == pivotColumn[l]) continue;
    for (int k = 0; k < order; ++k) std::swap(at(k, pivotRow[l]), at(k, pivotColumn[l]));
  }
  return 0;
}

void limitCoupling(CapMatrix& stiffness) {
  for (int i = 0; i < kDofs; ++i) {
    for (int j = i + 1; j < kDofs; ++j) {
      const double bound = std::min({std::fabs(stiffness[i][j]), std::fabs(stiffness[i][i]) / 2.0,
                                     std::fabs(stiffness[j][j]) / 2.0});
      const double limited = std::copysign(bound, stiffness[i][j]);
      stiffness[i][j] = limited;
      stiffness[j][i] = limited;
    }
  }
}

CapSolution solveCap3D(RunContext& context, const CapCase& analysis, CapResponse& response) {
  context.runMode = RunMode::Iterating;
  return CapLoading(context, analysis, response).run();
}

CapSolution CAPS3D(RunContext& context, const CapCase& analysis, CapResponse& response) {
  const CapSolution solution = solveCap3D(context, analysis, response);
  if (!context.status.ok() || !isConverged(solution.outcome)) return solution;
  response.reportCap(context, solution.result);
  writePartialWarning(context, solution);
  writeConvergedStatus(context, solution);
  context.runMode = RunMode::FinalPass;
  response.finalPass(context, convergedState(solution));
  ++context.envelopeCounter;
  context.runMode = RunMode::Iterating;
  return solution;
}

void writeEquivalentStiffnessReport(RunContext& context, const CapSolution& solution,
                                    CapResponse& response) {
  ReportStream& file = context.files[StreamId::EquivalentStiffness];
  file.writeLine("     * EQV. STIFFNESS MATRIX AT ORIGIN *");
  for (const auto& row : solution.lastStiffness) {
    PUTBLANKS(file, kMatrixIndent);
    for (const double value : row) PUTREAL(file, kMatrixWidth, kMatrixDigits, value);
    ENDLINE(file);
  }
  context.runMode = RunMode::StiffnessPass;
  response.equivalentStiffnessPass(context, convergedState(solution));
  context.runMode = RunMode::Iterating;
  if (!context.status.ok()) return;
  writeConvergedStatus(context, solution);
}

}  // namespace pilecap
