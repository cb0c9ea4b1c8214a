// The case analyser of a rigid cap, in space or in a plane: every case and combination, and
// every run of a stiffness estimation, through the cap analysis against the pile group,
// which also keeps and prints the envelopes. `Cap` names the analysis's own pieces:
//   Response     the group's response (GroupCapResponse, PlaneGroupCapResponse)
//   Solution     what its solution returns
//   kComponents  6 or 3
//   analyse(context, store, state, analysis, response)  the whole analysis (CAPS3D, CAPS2D)
//   solve(context, store, state, analysis, response)    the loading alone, for an estimation
#pragma once

#include <cstddef>
#include <vector>

#include "cap/cap_analysis.h"
#include "engine/run_context.h"
#include "input/problem_store.h"
#include "pile/group_state.h"
#include "run/analysis_state.h"
#include "run/case_driver.h"
#include "run/equivalent_stiffness_estimation.h"
#include "run/flexibility_estimation.h"
#include "run/group_cap_response.h"

namespace pilecap {

template <typename Cap>
class RigidCapAnalyser final : public CaseAnalyser {
 public:
  using Response = typename Cap::Response;
  using Solution = typename Cap::Solution;

  RigidCapAnalyser(const ProblemStore& store, Response& response, const GroupState& state)
      : store_(store), response_(response), state_(state) {}

  void analyse(RunContext& context, AnalysisState& state, const CapAnalysis& analysis) override {
    writeStiffnessFileCase(context, analysis);
    response_.startAnalysis(state, analysis);
    Cap::analyse(context, store_, state, analysis, response_);
  }

  EstimationRun estimationRun(RunContext& context, AnalysisState& state,
                              const CapAnalysis& analysis) override {
    writeStiffnessFileCase(context, analysis);
    response_.startAnalysis(state, analysis);
    last_ = Cap::solve(context, store_, state, analysis, response_);
    return estimationRunOf(last_);
  }

  void writeEquivalentStiffnessReport(RunContext& context) override {
    pilecap::writeEquivalentStiffnessReport(context, last_, response_);
  }

  void groupStiffness(RunContext& context, const EquivalentPoint& point) override {
    groupStiffnessPoint<Cap::kComponents>(context, store_, point);
  }

  void resetEnvelopes(RunContext&) override { response_.resetEnvelopes(); }

  void printEnvelope(RunContext& context, const AnalysisState& state, EnvelopeKind kind,
                     EnvelopeNumber number) override {
    response_.printEnvelope(context, state, kind, number);
  }

  std::vector<PyFactors> multipliers() const override { return combinedMultipliers(state_); }

 private:
  const ProblemStore& store_;
  Response& response_;
  const GroupState& state_;
  Solution last_;  // of the last estimation run
};

}  // namespace pilecap
