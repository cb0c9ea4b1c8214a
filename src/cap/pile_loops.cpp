/*
 * Analyses the pile rows in parallel and adds their forces or stiffnesses up for the cap. FVEC and
 * STIFF carry the cap displacement to each pile head and bring the result back to the origin,
 * while FVEC2D hands the displacement over as it is. Each row leaves a report in its slot of the
 * shared GroupState, which combine merges and writePileReports writes out. PileGroupResponse puts
 * timing, message output and the run status around the loops, and its startCase must come before
 * the first evaluation of a case.
 */
#include "cap/pile_loops.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/parallel_loop.h"
#include "format/line_helpers.h"
#include "soil/py_status_blocks.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

template <std::size_t N>
bool allFinite(const DofVector<N>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// A row's finite head force or stiffness can still overflow when moved to the origin: the
// row then adds nothing, and its report names it.
void noteNonFiniteAtOrigin(PileSlot& slot, NonFiniteQuantity quantity, int group) {
  slot.report.solverStatus |= SolverStatus::nonFinite;
  // A non-finite value that the row's analysis has already recorded is kept.
  if (!slot.report.nonFinite) slot.report.nonFinite = NonFiniteValue{quantity, group};
}

// Loops run over the state's slots, so store.pileRows needs at least as many entries.
int rowCount(const GroupState& state) { return static_cast<int>(state.piles.size()); }

PileAnalysisSettings settingsOf(const PileLoopInputs& inputs, RunMode mode, bool warningSwitch) {
  return {inputs.store, inputs.controls, inputs.transfer, mode, warningSwitch, inputs.runStatus};
}

// After the loop, in pile order.
void combine(PileLoopOutcome& outcome, const GroupState& state) {
  for (const PileSlot& slot : state.piles) {
    // Once a code that ends the run is held, later rows cannot replace it; any other code gives
    // way to the next row's. The solver flags below accumulate over all rows instead.
    if (!endsRun(outcome.status)) outcome.status = slot.report.status;
    outcome.solverStatus |= slot.report.solverStatus;
    if (!outcome.nonFinite) outcome.nonFinite = slot.report.nonFinite;
    for (const auto& warning :
         {slot.report.responseWarnings.axial, slot.report.responseWarnings.torsion}) {
      if (!warning) continue;
      outcome.failures.count(warning->kind);
      outcome.warnings.push_back(*warning);
    }
  }
}

void writeRecords(ReportStream& stream, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) PUTRECORD(stream, line);
}

// Results file first, then the runtime file, each block whole.
void writeMessageLines(RunFiles& files, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  writeRecords(files[StreamId::Results], lines);
  writeRecords(files[StreamId::Runtime], lines);
}

}  // namespace

PileGroupForces FVEC(const PileLoopInputs& inputs, GroupState& state,
                     const DofVector<6>& capDisplacement, RunMode mode, bool warningSwitch,
                     int threads, PileStateUse use) {
  const PileAnalysisSettings settings = settingsOf(inputs, mode, warningSwitch);
  const int count = rowCount(state);
  PileGroupForces result;
  // Sized before the loop because the threads write by index; a vector growing meanwhile would
  // move its entries under them.
  result.pileForces.assign(state.piles.size(), DofVector<6>{});
  std::vector<DofVector<6>> atOrigin(state.piles.size(), DofVector<6>{});
  // Rows take unequal times (their solutions, the group factors), so they are handed out one
  // by one. Each writes only its slot and the sums run in pile order after the loop: no
  // result depends on the thread count or on which thread took a row.
#pragma omp parallel for num_threads(threads) schedule(dynamic)
  for (int g = 0; g < count; ++g) {
    const std::size_t i = static_cast<std::size_t>(g);
    PileSlot& slot = state.piles[i];
    const PileTransform transform = PILTRF(inputs.store.pileRows[i]);
    const DofVector<6> u = transform.transfer * capDisplacement;
    slot.report = PILANA(settings, slot, g + 1, u, result.pileForces[i], use);
    // The transpose of the matrix that took the displacement to the head takes the force back,
    // which keeps the work equal at both points: F . (T U) = (Tt F) . U.
    atOrigin[i] = transform.transferTransposed * result.pileForces[i];
    if (!allFinite(atOrigin[i])) {
      noteNonFiniteAtOrigin(slot, NonFiniteQuantity::Force, g + 1);
      // Cleared so that one overflowing row cannot turn the whole total into infinity or NaN. The
      // head force in pileForces stays as computed.
      atOrigin[i] = DofVector<6>{};
    }
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    // A row whose status ends the run is left out of the total, though its report still enters
    // combine.
    if (!endsRun(state.piles[i].report.status)) result.total += atOrigin[i];
  }
  combine(result, state);
  return result;
}

PlanePileGroupForces FVEC2D(const PileLoopInputs& inputs, GroupState& state,
                            const DofVector<3>& capDisplacement, RunMode mode, bool warningSwitch,
                            int threads, PileStateUse use) {
  const PileAnalysisSettings settings = settingsOf(inputs, mode, warningSwitch);
  const int count = rowCount(state);
  PlanePileGroupForces result;
  result.pileForces.assign(state.piles.size(), DofVector<3>{});
#pragma omp parallel for num_threads(threads) schedule(dynamic)
  for (int g = 0; g < count; ++g) {
    PileSlot& slot = state.piles[static_cast<std::size_t>(g)];
    // No transfer surrounds this call as it does in FVEC: the returned force goes into the total
    // as it stands.
    slot.report = planePileForce(settings, slot, g + 1, capDisplacement,
                                 result.pileForces[static_cast<std::size_t>(g)], use);
  }
  for (int g = 0; g < count; ++g) {
    const std::size_t i = static_cast<std::size_t>(g);
    if (!endsRun(state.piles[i].report.status)) result.total += result.pileForces[i];
  }
  combine(result, state);
  return result;
}

PileGroupStiffness STIFF(const PileLoopInputs& inputs, GroupState& state,
                         const DofVector<6>& capDisplacement, const StiffnessSteps& steps,
                         int threads) {
  // The mode is fixed to Iterating whatever mode the context is in; the context's mode only
  // reaches the time booking, through stiffness().
  const PileAnalysisSettings settings = settingsOf(inputs, RunMode::Iterating, false);
  const int count = rowCount(state);
  std::vector<DofMatrix<6>> atOrigin(state.piles.size());
#pragma omp parallel for num_threads(threads) schedule(dynamic)
  for (int g = 0; g < count; ++g) {
    const std::size_t i = static_cast<std::size_t>(g);
    PileSlot& slot = state.piles[i];
    const PileTransform transform = PILTRF(inputs.store.pileRows[i]);
    const DofVector<6> u = transform.transfer * capDisplacement;
    HeadStiffness head = PILSTF(settings, slot, g + 1, u, steps);
    atOrigin[i] = transferStiffness(transform, head.matrix);
    // Must precede the finiteness check: noteNonFiniteAtOrigin adds to slot.report, and moving the
    // report in afterwards would wipe out its note.
    slot.report = std::move(head.report);
    if (!std::all_of(atOrigin[i].begin(), atOrigin[i].end(),
                     [](const DofVector<6>& row) { return allFinite(row); })) {
      noteNonFiniteAtOrigin(slot, NonFiniteQuantity::Stiffness, g + 1);
      atOrigin[i] = DofMatrix<6>{};
    }
  }
  PileGroupStiffness result;
  // Unlike the force sums, this adds rows without testing their status; only non-finite terms were
  // zeroed above.
  for (const DofMatrix<6>& term : atOrigin) result.matrix += term;
  combine(result, state);
  return result;
}

void writePileReports(RunFiles& files, const GroupState& state) {
  std::vector<PileWarnings> responses;
  responses.reserve(state.piles.size());
  for (const PileSlot& slot : state.piles) responses.push_back(slot.report.responseWarnings);
  // The response warnings of all rows go out in one call, before the other messages follow row by
  // row. The reports stay in their slots until a later loop replaces them, so a second call would
  // write the same lines again.
  writePileWarnings(files[StreamId::AxialWarnings], responses);
  for (const PileSlot& slot : state.piles) {
    const PileReport& report = slot.report;
    writeMessageLines(files, report.fatalLines);
    for (const SoilWarning& warning : report.soilWarnings) writeSoilWarning(files, warning);
    for (const CompletionCode status : report.criterionStatuses) writePyStatusBlock(files, status);
    writeMessageLines(files, report.warningLines);
  }
}

PileGroupResponse::PileGroupResponse(RunContext& context, const ProblemStore& store,
                                     GroupState& state, AxialTransfer transfer)
    : context_(context), store_(store), state_(state), transfer_(std::move(transfer)) {}

void PileGroupResponse::startCase(const LateralCaseControls& controls) {
  controls_ = controls;
  // The qualification is needed because the plain name would find this member function, not the
  // free one that takes the state.
  pilecap::startCase(state_);
}

PileLoopInputs PileGroupResponse::inputs() const {
  // Built anew for each loop, so it picks up the run status of the moment. The controls go by
  // reference, so a change made through controls() counts from the next call.
  return {store_, controls_, transfer_, context_.status.code()};
}

template <typename Loop>
auto PileGroupResponse::timed(ParallelLoop kind, RunMode mode, Loop&& loop) {
  // Threads are chosen before the clock is read and the reports are written after the time is
  // booked, so the seconds cover the loop alone. The return type is deduced, so this definition
  // has to stay above the three callers below.
  const int threads = threadsForLoop(context_, kind, store_.pileCount);
  const double start = context_.clock.wallSeconds();
  auto result = loop(threads);
  addLoopSeconds(context_.control, kind, mode, context_.clock.wallSeconds() - start);
  writePileReports(context_.files, state_);
  context_.status.raise(result.status);
  return result;
}

PileGroupForces PileGroupResponse::forces(const DofVector<6>& capDisplacement, RunMode mode,
                                          bool warningSwitch, PileStateUse use) {
  return timed(ParallelLoop::Forces, mode, [&](int threads) {
    return FVEC(inputs(), state_, capDisplacement, mode, warningSwitch, threads, use);
  });
}

PlanePileGroupForces PileGroupResponse::forces2D(const DofVector<3>& capDisplacement, RunMode mode,
                                                 bool warningSwitch, PileStateUse use) {
  return timed(ParallelLoop::Forces2D, mode, [&](int threads) {
    return FVEC2D(inputs(), state_, capDisplacement, mode, warningSwitch, threads, use);
  });
}

PileGroupStiffness PileGroupResponse::stiffness(const DofVector<6>& capDisplacement,
                                                const StiffnessSteps& steps) {
  return timed(ParallelLoop::Stiffness, context_.runMode, [&](int threads) {
    return STIFF(inputs(), state_, capDisplacement, steps, threads);
  });
}

}  // namespace pilecap
