// The texts of the rigid cap solution of a space analysis: its step and iteration lines in
// the runtime file, the progress file, the solver trace, its warnings and outcome lines, and
// the lines that follow a converged state.
#pragma once

#include <span>
#include <string>

#include "cap/cap_analysis.h"
#include "cap/caps2d.h"
#include "cap/caps3d.h"
#include "engine/run_context.h"
#include "pile/pile_results.h"

namespace pilecap {

// The texts both rigid cap solutions write alike: the step and iteration lines of the
// runtime and progress files, the warnings of a failed loading and the outcome lines.
template <typename Observer>
class LoadingTexts : public Observer {
 public:
  LoadingTexts(RunContext& context, const CapAnalysis& analysis);

  void caseStarted() override;
  void stepStarted(int step, double level, double increment) override;
  void iterationStarted(int step, double level, int iteration) override;
  void singularMatrix() override;
  void iterationNorms(int iteration, const IterationNorms& norms,
                      bool alternativeTolerance) override;
  void stepEnded(int step, double convergedLevel) override;
  void loadingFailed(SolverStatus solverStatus, int iterationLimit) override;
  void nonFiniteValue(const NonFiniteValue& value) override;
  void stepFailure(StepFailure reason, double lastCorrection) override;
  void limitReached(LoadingLimit limit, int count) override;
  void loadingCompleted(int step) override;
  void transferNotConverged() override;
  void outcome(CapOutcome outcome) override;

 protected:
  static const bool kPlane;  // a plane analysis' texts
  std::string progressHead() const;
  void putStep(LineBuilder& line, int step) const;
  void putLevel(LineBuilder& line, double level) const;
  void putProgress(LineBuilder& second) const;

  RunContext& context_;
  const CapAnalysis& analysis_;
  ReportStream& runtime_;
  ReportStream& trace_;
};

// The space solution's texts.
class CapSolutionReport final : public LoadingTexts<CapObserver> {
 public:
  // `extendInterpolation`: the axial and torsional curves are read beyond their ends, which
  // changes the runtime notes of the failures.
  CapSolutionReport(RunContext& context, const CapAnalysis& analysis, bool extendInterpolation);

  void stiffnessEvaluated(int iteration, const DofMatrix<6>& stiffness) override;
  void pointSystem(std::span<const double> system, int order) override;
  void iterationSolved(const IterationRecord<6>& record) override;
  void pointIterationSolved(const CapPointRecord& record) override;
  void failureNotes(const FailureCounts& counts,
                    std::span<const ResponseWarning> warnings) override;

 private:
  const bool extendInterpolation_;
};

// The plane solution's texts: its trace rows at ten digits, its own axial notes (no
// torsion), and a progress file rewritten only before each iteration.
class PlaneCapSolutionReport final : public LoadingTexts<PlaneCapObserver> {
 public:
  PlaneCapSolutionReport(RunContext& context, const CapAnalysis& analysis);

  void stepEnded(int step, double convergedLevel) override;
  void loadingCompleted(int step) override;
  void differencesStarted(int iteration) override;
  void stiffnessFormed(const DofMatrix<3>& stiffness) override;
  void pointSystem(std::span<const double> system, int order) override;
  void iterationSolved(const IterationRecord<3>& record) override;
  void pointIterationSolved(const PlaneCapPointRecord& record) override;
  void failureNotes(const FailureCounts& counts,
                    std::span<const ResponseWarning> warnings) override;
};

// The warning of a converged state below the full load, in the results and summary files;
// nothing for the full load.
void writePartialWarning(RunContext& context, const CapSolution& solution);

void writePartialWarning(RunContext& context, CapOutcome outcome, double loadLevel);

// The status line of a converged state: the full load, or only the share of it reached.
void writeConvergedStatus(RunContext& context, const CapSolution& solution);
void writeConvergedStatus(RunContext& context, CapOutcome outcome, double loadLevel);

// The matrix of the last iteration in the equivalent stiffness file, under its title
// (N = 6 in space, 3 in plane).
template <std::size_t N>
void writeEquivalentStiffnessMatrix(RunContext& context, const DofMatrix<N>& stiffness);

// The plane piles' equivalent stiffnesses of a mode-2 pass, pile group by pile group, as the
// group stiffness reads them back: the head's axial force and N/u, the increment length,
// and p/y at every node from the head to the tip.
void writePlanePileEquivalentStiffnesses(RunContext& context,
                                         std::span<const PileResults> piles);

// The same for the piles of a space analysis: N, N/u and the torsional stiffness T/theta at
// the head, and p/y of both bending planes (y, then z) at every node.
void writeSpacePileEquivalentStiffnesses(RunContext& context,
                                         std::span<const PileResults> piles);

}  // namespace pilecap
