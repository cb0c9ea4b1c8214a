/*
 * Gives the plate solver the head force of each pile group, and its tangent on request, for the
 * head displacements passed in. PILANA finds the force first and PILSTF then works on the same
 * slot, each group in its own turn of a parallel loop. The report files, the loop times and the
 * run's status are shared, so they are updated outside the loop.
 */
#include "run/plate_pile_group.h"

#include "cap/pile_loops.h"
#include "engine/parallel_loop.h"
#include "pile/pile_analysis.h"

namespace pilecap {

PlatePileGroup::PlatePileGroup(RunContext& context, const ProblemStore& store, GroupState& state,
                               const AxialTransfer& transfer, const LateralCaseControls& controls)
    : context_(context), store_(store), state_(state), transfer_(transfer), controls_(controls) {}

int PlatePileGroup::groups() const { return static_cast<int>(state_.piles.size()); }

std::vector<plate::PileHeadResponse> PlatePileGroup::evaluate(
    std::span<const DofVector<6>> heads, const plate::PileEvaluation& evaluation) {
  const PileAnalysisSettings settings{store_, controls_, transfer_, RunMode::Iterating, false,
                                      context_.status.code()};
  // The shorter of the two lists sets the count, so neither is read past its end and the answer
  // may hold fewer entries than there are heads.
  const int count = static_cast<int>(std::min(heads.size(), state_.piles.size()));
  std::vector<plate::PileHeadResponse> responses(static_cast<std::size_t>(count));
  const ParallelLoop kind = evaluation.tangent() ? ParallelLoop::Stiffness : ParallelLoop::Forces;
  const int threads = threadsForLoop(context_, kind, store_.pileCount);
  const double start = context_.clock.wallSeconds();
#pragma omp parallel for num_threads(threads) schedule(dynamic)
  for (int g = 0; g < count; ++g) {
    const std::size_t i = static_cast<std::size_t>(g);
    PileSlot& slot = state_.piles[i];
    plate::PileHeadResponse& response = responses[i];
    PileReport report = PILANA(settings, slot, g + 1, heads[i], response.force);
    // A force analysis that ends the run makes the tangent pointless; the response then keeps its
    // default tangent.
    if (evaluation.tangent() && !endsRun(report.status)) {
      const StiffnessSteps steps{{}, evaluation.iteration, false};
      HeadStiffness stiffness = PILSTF(settings, slot, g + 1, heads[i], steps);
      response.tangent = stiffness.matrix;
      // The solver status is a set of flags, so those of both calculations are joined rather than
      // the later replacing the earlier.
      report.solverStatus = report.solverStatus | stiffness.report.solverStatus;
      if (!endsRun(report.status)) report.status = stiffness.report.status;
    }
    // Both statuses are copied out before the report is moved into the slot.
    response.solverStatus = report.solverStatus;
    response.runStatus = report.status;
    slot.report = std::move(report);
  }
  addLoopSeconds(context_.control, kind, RunMode::Iterating,
                 context_.clock.wallSeconds() - start);
  writePileReports(context_.files, state_);
  // The first group in pile order decides: if groups 3 and 5 both end the run, the status of group
  // 3 is raised, whichever thread finished first.
  for (const plate::PileHeadResponse& response : responses) {
    if (endsRun(response.runStatus)) {
      context_.status.raise(response.runStatus);
      break;
    }
  }
  return responses;
}

}  // namespace pilecap
