// The texts of the rigid cap solution of a space analysis: its step and iteration lines in
// the runtime file, the progress file, the solver trace, its warnings and outcome lines, and
// the lines that follow a converged state.
#pragma once

#include <span>
#include <string>

#include "cap/cap_analysis.h"
#include "cap/caps3d.h"
#include "engine/run_context.h"

namespace pilecap {

class CapSolutionReport final : public CapObserver {
 public:
  // `extendInterpolation`: the axial and torsional curves are read beyond their ends, which
  // changes the runtime notes of the failures.
  CapSolutionReport(RunContext& context, const CapAnalysis& analysis, bool extendInterpolation);

  void caseStarted() override;
  void stepStarted(int step, double level, double increment) override;
  void iterationStarted(int step, double level, int iteration) override;
  void stiffnessEvaluated(int iteration, const DofMatrix<6>& stiffness) override;
  void pointSystem(std::span<const double> system, int order) override;
  void singularMatrix() override;
  void iterationSolved(const IterationRecord<6>& record) override;
  void pointIterationSolved(const CapPointRecord& record) override;
  void iterationNorms(int iteration, const IterationNorms& norms,
                      bool alternativeTolerance) override;
  void stepEnded(int step, double convergedLevel) override;
  void loadingFailed(SolverStatus solverStatus, int iterationLimit) override;
  void nonFiniteValue(const NonFiniteValue& value) override;
  void stepFailure(StepFailure reason, double lastCorrection) override;
  void limitReached(LoadingLimit limit, int count) override;
  void loadingCompleted(int step) override;
  void failureNotes(const FailureCounts& counts,
                    std::span<const ResponseWarning> warnings) override;
  void transferNotConverged() override;
  void outcome(CapOutcome outcome) override;

 private:
  std::string progressHead() const;
  void putStep(LineBuilder& line, int step) const;
  void putLevel(LineBuilder& line, double level) const;
  void putProgress(LineBuilder& second) const;

  RunContext& context_;
  const CapAnalysis& analysis_;
  const bool extendInterpolation_;
  ReportStream& runtime_;
  ReportStream& trace_;
};

// The warning of a converged state below the full load, in the results and summary files;
// nothing for the full load.
void writePartialWarning(RunContext& context, const CapSolution& solution);

// The status line of a converged state: the full load, or only the share of it reached.
void writeConvergedStatus(RunContext& context, const CapSolution& solution);

// The matrix of the last iteration in the equivalent stiffness file, under its title.
void writeEquivalentStiffnessMatrix(RunContext& context, const DofMatrix<6>& stiffness);

}  // namespace pilecap
