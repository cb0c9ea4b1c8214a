// The pile rows as the plane rigid cap solution sees them: FVEC2D behind its force and
// perturbed evaluations (with the passive resistance of an embedded cap), the 2D cap tables
// and the final pass with its per-pile tables; and the analysis phase of a plane analysis that
// runs every case and combination through them.
#pragma once

#include <optional>
#include <vector>

#include "cap/cap_analysis.h"
#include "cap/caps2d.h"
#include "cap/plane_passive.h"
#include "cap/pile_loops.h"
#include "engine/run_context.h"
#include "input/problem_store.h"
#include "pile/group_state.h"
#include "report/envelopes.h"
#include "run/analysis_state.h"

namespace pilecap {

class PlaneGroupCapResponse final : public PlaneCapResponse {
 public:
  // `store` and `state` outlive the response; `transfer` is the axial load transfer of
  // generated curves.
  PlaneGroupCapResponse(RunContext& context, const ProblemStore& store, GroupState& state,
                        AxialTransfer transfer);

  // An analysis became current: the piles' case controls from the state's and fresh
  // equivalent depths. On the run's thread, between loops.
  void startAnalysis(const AnalysisState& state, const CapAnalysis& analysis);

  // With cap option 1 each evaluation also gives the passive vector Q at its displacement,
  // from the rows' springs of that same evaluation. The tangent's six perturbed evaluations
  // thus serve Q's differences too: evaluating Q after six more FVEC2D runs at the same
  // displacements gives the same values, since a perturbed evaluation starts from where the
  // iteration's evaluation ended and leaves nothing behind.
  PlaneCapForces forces(RunContext& context, const PlaneCapState& state) override;
  PlaneCapForces perturbedForces(RunContext& context, const PlaneCapState& state) override;

  // The passive resistance of the latest evaluation that gave one; none without cap option 1.
  const std::optional<PlanePassive>& passive() const { return passive_; }

  // The reduction-factor table and the 2D cap tables of the converged state, folded into the
  // cap envelopes.
  void reportCap(RunContext& context, const PlaneCapResultState& result);
  // Run mode 1, set by the caller: every row stores its results at the state and they are
  // printed.
  void finalPass(RunContext& context, const PlaneCapState& state);
  // Run mode 2, set by the caller: every row's equivalent stiffnesses at the state, written
  // to the equivalent stiffness file.
  void equivalentStiffnessPass(RunContext& context, const PlaneCapState& state);

  void resetEnvelopes();
  void printEnvelope(RunContext& context, const AnalysisState& state, EnvelopeKind kind,
                     EnvelopeNumber number) const;

 private:
  PlaneCapForces evaluate(const PlaneCapState& state, bool warningSwitch, PileStateUse use);
  void addPassive(PlaneCapForces& forces, const PlaneCapState& state);

  const ProblemStore& store_;
  GroupState& state_;
  PileGroupResponse piles_;
  std::optional<PlaneCapFace> face_;  // with passive resistance only
  std::optional<PlanePassive> passive_;
  CapEnvelopes capEnvelopes_;
  // Of the analysis in progress.
  AnalysisKind kind_ = AnalysisKind::LoadCase;
  int number_ = 0;
  std::optional<SpecifiedPoint> point_;
  AnalysisControls controls_;
  int envelopeCounter_ = 0;
};

// The analysis phase of a plane analysis with a rigid cap: every case and combination solved
// by CAPS2D against the pile rows, then the closing curves.
void analyseRigidCap2D(RunContext& context, const ProblemStore& store);

}  // namespace pilecap
