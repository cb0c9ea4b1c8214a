// The pile group as the rigid cap solution sees it: the parallel per-pile loops behind the
// cap solution's force and stiffness evaluations, the cap tables and the final pass with
// its per-pile tables; and the analysis phase of a space analysis that runs every case
// and combination through them.
#pragma once

#include <optional>
#include <vector>

#include "cap/cap_analysis.h"
#include "cap/cap_response.h"
#include "cap/group_factors.h"
#include "cap/passive_resistance.h"
#include "cap/pile_loops.h"
#include "report/envelopes.h"
#include "run/analysis_state.h"

namespace pilecap {

class GroupCapResponse final : public CapResponse {
 public:
  // `store` and `state` outlive the response; `transfer` is the axial load transfer of
  // generated curves.
  GroupCapResponse(RunContext& context, const ProblemStore& store, GroupState& state,
                   AxialTransfer transfer);

  // An analysis became current: the piles' case controls from the state's, fresh equivalent
  // depths, and the state's distributed loads, which stay in the state for the analysis. On
  // the run's thread, between loops.
  void startAnalysis(const AnalysisState& state, const CapAnalysis& analysis);

  CapForces forces(RunContext& context, const CapState& state) override;
  CapStiffness stiffness(RunContext& context, const CapState& state) override;
  void reportCap(RunContext& context, const CapResultState& result) override;
  void finalPass(RunContext& context, const CapState& state) override;
  void equivalentStiffnessPass(RunContext& context, const CapState& state) override;

  // Clears the cap envelopes and every pile's envelope sets. On the run's thread.
  void resetEnvelopes();
  // ENVEWR of one envelope from the cap envelopes and the piles' envelope sets.
  void printEnvelope(RunContext& context, const AnalysisState& state, EnvelopeKind kind,
                     EnvelopeNumber number) const;

 private:
  // The state with the displacement the piles and the passive resistance see.
  CapState evaluatedAt(const CapState& state) const;
  ReductionState reductionAt(const CapState& state) const;
  // The passive resistance of the cap at the state, added to the pile forces (step F_p +
  // F_pass of an iteration); its solver status when the springs met one.
  DofVector<6> passiveForce(RunContext& context, const CapState& state, SolverStatus& status);
  DofMatrix<6> passiveStiffness(RunContext& context, const CapState& state,
                                const StiffnessSteps& steps, SolverStatus& status);
  // The rows' cap-level soil at a displacement, from a probing force evaluation.
  std::optional<CapLevelSoil> capLevelSoilAt(RunContext& context, const DofVector<6>& u);
  PassiveSpring springAt(RunContext& context, const DofVector<6>& u);
  // Every pile's stored results, in pile order, as ENVEWR reads them.
  std::vector<PileResults> storedResults() const;

  const ProblemStore& store_;
  GroupState& state_;
  PileGroupResponse piles_;
  CapEnvelopes capEnvelopes_;  // of the set in progress: the load cases, then the combinations
  // Of the analysis in progress.
  AnalysisKind kind_ = AnalysisKind::LoadCase;
  int number_ = 0;
  std::optional<SpecifiedPoint> point_;
  OriginLoad load_{};
  AnalysisControls controls_;
  int envelopeCounter_ = 0;  // as the analysis started; CAPS3D advances it after the final pass
  // Passive resistance of an embedded cap.
  PassiveMethod passive_ = PassiveMethod::None;
  PassiveLoadCap passiveCap_;
  PassiveLoadReport passiveReport_;  // of the latest load-method evaluation of the analysis
  std::optional<CapMember> capMember_;  // the spring method's
  PilePyState capMemberSoil_;
  double reach_ = 0.0;  // headReach
};

// The largest distance of a pile head from the origin when a head lies below its ground
// line, else 0.
double headReach(const ProblemStore& store);
// u, or its vertical movement alone when the rest (the lateral movement plus the rotation
// times `reach`) is at most 1e-8 of it: round-off that the springs of a head below the
// ground line must not see. With `reach` 0, u.
DofVector<6> withoutRoundOffMovement(const DofVector<6>& u, double reach);

// What the space and plane responses share.
// The axial warnings file holds the warnings of the latest force evaluation only.
void restartAxialWarningsFile(RunFiles& files);
// The lateral controls of an analysis: its case's or combination's, with the state's
// distributed loads.
LateralCaseControls analysisControls(const ProblemStore& store, const AnalysisState& state,
                                     const CapAnalysis& analysis);
const std::array<int, kAlongPileQuantities>& columnSelection(const ProblemStore& store,
                                                             AnalysisKind kind, int number);
// "LOAD CASE : " and the number in the equivalent stiffness file, for a load case.
void writeStiffnessFileCase(RunContext& context, const CapAnalysis& analysis);
// Every pile's stored results, in pile order, as the table writers read them.
std::vector<PileResults> storedResults(const GroupState& state);
// Clears every pile's envelope sets.
void resetPileEnvelopes(GroupState& state);
std::vector<PyFactors> combinedMultipliers(const GroupState& state);

// The analysis phase of a space analysis with a rigid cap: every case and combination
// solved by CAPS3D against the pile group, then the closing curves.
void analyseRigidCap3D(RunContext& context, const ProblemStore& store);

}  // namespace pilecap
