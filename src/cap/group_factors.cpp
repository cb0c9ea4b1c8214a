/*
 * Keeps the group reduction multipliers in the pile slots in step with the cap's movement. REDUPD
 * refreshes the factors along Y and Z and merges them into one combined pair per pile, weighted by
 * the direction from combiningDirection. REDSTF calls it again at displaced states to find how the
 * total force changes, then restores the multipliers. Because the force function receives only a
 * displacement, the slots must be up to date before each force evaluation. Plane analyses go
 * through planeMultipliers instead, and the table writers print whatever combined pair the slots
 * hold at that moment.
 */
#include "cap/group_factors.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "cap/reduction_factors.h"
#include "format/line_helpers.h"

namespace pilecap {

namespace {

// The first ten iterations of a step run without the extra stiffness term.
constexpr int kFirstStiffnessIteration = 11;
constexpr int kLastTorqueStiffnessIteration = 20;

constexpr int kIndent = 7;
constexpr int kNumberWidth = 13;  // under "     GROUP NO"
constexpr int kFactorWidth = 13;  // under "     P-FACTOR"
constexpr int kFactorDigits = 5;

// Zero counts as positive, so a cap that has not moved yet gets sense 1.
int senseOf(double value) { return value < 0.0 ? -1 : 1; }

// The per-direction factors of every row: computed for the senses of movement, or as given.
void refreshDirections(const ProblemStore& store, GroupState& state, const ReductionState& at) {
  if (!store.control.reductionComputed()) {
    // Given factors are copied by index, so the store needs a row for every pile slot.
    for (std::size_t g = 0; g < state.piles.size(); ++g) {
      const PileRow& row = store.pileRows[g];
      PileMultipliers& m = state.piles[g].multipliers;
      m.pmY = row.pMultiplierY;
      m.ymY = row.yMultiplierY;
      m.pmZ = row.pMultiplierZ;
      m.ymZ = row.yMultiplierZ;
    }
    return;
  }
  // These defaults remain in force when the senses follow the cap and lateTorque is set, so the
  // signs of the displacement no longer switch the factors.
  int senseY = 1;
  int senseZ = 1;
  if (store.control.reduction() == GroupReduction::ComputedForMovement) {
    senseY = senseOf(store.control.reductionMovementY);
    senseZ = senseOf(store.control.reductionMovementZ);
  } else if (!at.lateTorque) {
    senseY = senseOf(at.displacement[Dof::Y]);
    senseZ = senseOf(at.displacement[Dof::Z]);
  }
  const std::vector<double> alongY = interactionFactors(store, MovementAxis::Y, senseY);
  const std::vector<double> alongZ = interactionFactors(store, MovementAxis::Z, senseZ);
  for (std::size_t g = 0; g < state.piles.size() && g < alongY.size(); ++g) {
    PileMultipliers& m = state.piles[g].multipliers;
    m.pmY = alongY[g];
    m.pmZ = alongZ[g];
    // The computed options reduce p only; y keeps a multiplier of 1.
    m.ymY = m.ymZ = 1.0;
  }
}

}  // namespace

std::array<double, 2> combiningDirection(const ControlOptions& control, const ReductionState& at) {
  double a = 0.0;
  double b = 0.0;
  if (control.reductionFollowsCap()) {
    a = std::fabs(at.displacement[Dof::Y]);
    b = std::fabs(at.displacement[Dof::Z]);
    // Before the cap has moved, the applied load supplies the direction; with no lateral load
    // either, Y is taken.
    if (a == 0.0 && b == 0.0) {
      a = std::fabs(at.load[Dof::Y]);
      b = std::fabs(at.load[Dof::Z]);
    }
    if (a == 0.0 && b == 0.0) a = 1.0;
    // Overrides whatever was found above with equal weights, about 0.707 each.
    if (at.lateTorque) a = b = 1.0;
  } else {
    a = std::fabs(control.reductionMovementY);
    b = std::fabs(control.reductionMovementZ);
    if (a == 0.0 && b == 0.0) a = b = 1.0;
  }
  // The fallbacks leave a and b not both zero, which the division below depends on.
  const double length = std::sqrt(a * a + b * b);
  return {a / length, b / length};
}

void REDUPD(const ProblemStore& store, GroupState& state, const ReductionState& at) {
  if (store.control.groupReduction <= 0) return;
  // The directional factors have to be refreshed first, since the loop below merges them.
  refreshDirections(store, state, at);
  const auto [a, b] = combiningDirection(store.control, at);
  for (PileSlot& slot : state.piles) {
    PileMultipliers& m = slot.multipliers;
    // Root of the sum of squares: factors 0.8 and 0.6 with direction (0.6, 0.8) give sqrt(0.48² +
    // 0.48²), about 0.679. Equal factors come out unchanged, as a² + b² is 1.
    m.combined.pm = std::sqrt((m.pmY * a) * (m.pmY * a) + (m.pmZ * b) * (m.pmZ * b));
    m.combined.ym = std::sqrt((m.ymY * a) * (m.ymY * a) + (m.ymZ * b) * (m.ymZ * b));
  }
}

// Iterations 11 to 20 add the term in either case; from 21 on it is added only when the load is
// not a pure torque.
bool addsReductionStiffness(int iteration, bool pureTorque) {
  return iteration >= kFirstStiffnessIteration &&
         (iteration <= kLastTorqueStiffnessIteration || !pureTorque);
}

DofMatrix<6> REDSTF(const ProblemStore& store, GroupState& state, const ReductionState& at,
                    const StiffnessSteps& steps,
                    const std::function<DofVector<6>(const DofVector<6>&)>& totalForce) {
  const DifferenceSteps delta = differenceSteps(store.units, steps);
  DofMatrix<6> stiffness{};
  // Each pass fills one column with two force evaluations, twelve in all. The first three
  // components take the translation step, the others the rotation step.
  for (int j = 0; j < 6; ++j) {
    const double step = j < 3 ? delta.translation : delta.rotation;
    // A fresh copy of `at` for each column keeps the other five displacements at their base
    // values.
    ReductionState perturbed = at;
    perturbed.displacement[j] = at.displacement[j] + step;
    REDUPD(store, state, perturbed);
    const DofVector<6> above = totalForce(perturbed.displacement);
    perturbed.displacement[j] = at.displacement[j] - step;
    REDUPD(store, state, perturbed);
    const DofVector<6> below = totalForce(perturbed.displacement);
    // Row i is the force component and column j the displacement: forces of 103 and 97 at a step
    // of 0.01 give 6 / 0.02 = 300.
    for (int i = 0; i < 6; ++i) stiffness[i][j] = (above[i] - below[i]) / (2.0 * step);
  }
  // Without this the slots would keep the multipliers of the last perturbed rotation.
  REDUPD(store, state, at);
  return stiffness;
}

void planeMultipliers(const ProblemStore& store, GroupState& state) {
  const std::vector<double> computed = tableKFactors(store).alongY;
  for (std::size_t g = 0; g < state.piles.size(); ++g) {
    PileMultipliers& m = state.piles[g].multipliers;
    // Set to 1 first, so a factor that no branch below assigns, or a pile beyond the computed
    // table, stays unreduced.
    m.pmY = m.ymY = m.pmZ = m.ymZ = 1.0;
    if (store.control.reductionComputed()) {
      if (g < computed.size()) m.pmY = computed[g];
    } else if (store.control.reduction() != GroupReduction::None && g < store.pileRows.size()) {
      m.pmY = store.pileRows[g].pMultiplierY;
      m.ymY = store.pileRows[g].yMultiplierY;
    }
    // With movement along Y alone there is nothing to weigh, so the Y factors are taken over
    // directly as the combined pair.
    m.combined.pm = m.pmY;
    m.combined.ym = m.ymY;
  }
}

namespace {

void writeFactorTable(RunContext& context, const ProblemStore& store, const GroupState& state,
                      std::string_view title) {
  // With the option off, none of the three streams receives anything, not even a title.
  if (store.control.groupReduction <= 0) return;
  // Shared by all three outputs, so the factors match everywhere and only the indent differs.
  const auto rows = [&](ReportStream& out, int indent) {
    for (std::size_t g = 0; g < state.piles.size(); ++g) {
      PUTBLANKS(out, indent);
      PUTINT(out, kNumberWidth, static_cast<long long>(g + 1));
      PUTREAL(out, kFactorWidth, kFactorDigits, state.piles[g].multipliers.combined.pm);
      PUTREAL(out, kFactorWidth, kFactorDigits, state.piles[g].multipliers.combined.ym);
      ENDLINE(out);
    }
  };
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    ReportStream& out = context.files[id];
    out.writeEmptyLine();
    PUTLINE(out, kIndent, title);
    PUTLINE(out, kIndent,
            store.control.reductionFollowsCap()
                ? "ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS"
                : "USING A PREDEFINED MOVEMENT");
    PUTLINE(out, kIndent, "     GROUP NO     P-FACTOR     Y-FACTOR        ");
    rows(out, kIndent);
  }
  // The output report gets its own title, with no indent and no line on how the direction was
  // chosen.
  ReportStream& report = context.files[StreamId::OutputReport];
  PUTLINE(report, 0, "*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*");
  rows(report, 0);
}

}  // namespace

void writeReductionFactors(RunContext& context, const ProblemStore& store,
                           const GroupState& state) {
  writeFactorTable(context, store, state,
                   "REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED Y AND Z DIRECTIONS");
}

void writePlaneReductionFactors(RunContext& context, const ProblemStore& store,
                                const GroupState& state) {
  writeFactorTable(context, store, state, "REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS");
}

}  // namespace pilecap
