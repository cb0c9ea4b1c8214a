// The pile groups under the plate of a flexible cap: each group's head force and tangent at
// the head displacement the plate gives it (PILANA, PILSTF), in the parallel per-pile loop.
// Each group writes only its own slot; the reports and statuses are taken after the loop in
// pile order, so the plate sees the same numbers for any thread count. The analyses run in
// run mode 0: a flexible cap stores no per-pile results.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "pile/axial_response.h"
#include "pile/group_state.h"
#include "pile/lateral_solver.h"
#include "plate/pile_coupling.h"

namespace pilecap {

class PlatePileGroup final : public plate::PlatePiles {
 public:
  // Every reference outlives the group.
  PlatePileGroup(RunContext& context, const ProblemStore& store, GroupState& state,
                 const AxialTransfer& transfer, const LateralCaseControls& controls);

  int groups() const override;
  std::vector<plate::PileHeadResponse> evaluate(std::span<const DofVector<6>> heads,
                                                const plate::PileEvaluation& evaluation) override;

 private:
  RunContext& context_;
  const ProblemStore& store_;
  GroupState& state_;
  const AxialTransfer& transfer_;
  const LateralCaseControls& controls_;
};

}  // namespace pilecap
