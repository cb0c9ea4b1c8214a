/*
 * Finds the six displacement components of a rigid pile cap under load by iteration. solveCap3D
 * wraps the caller's analysis, response and observer in a CapModel3D and hands it to the
 * incremental loading, which is given forces, tangents, corrections and convergence verdicts
 * through it. A correction comes from GJINV, on the 6 x 6 stiffness or on a larger system that
 * also carries a point with given loads or displacements. The larger solve leaves its solution and
 * right-hand side in the model, where solved reads them, so solve must come first in an iteration.
 */
#include "cap/caps3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pilecap {

namespace {

constexpr std::size_t kDofs = 6;
constexpr std::size_t kPointUnknowns = kCapPointUnknowns;

constexpr double kSmall = 1.0e-14;         // a load component above it is applied
// The f suffix rounds the value to single precision before it is widened, so the threshold is not
// exactly the double 1.0e-12.
constexpr double kNormZero = 1.0e-12f;     // a norm at or below it counts as converged
constexpr double kLateNormZero = 1.0e-8f;  // the same after kLateIteration
constexpr int kLateIteration = 40;

using PointMatrix = std::array<double, kPointUnknowns * kPointUnknowns>;
using PointVector = std::array<double, kPointUnknowns>;

bool partConverged(const PartNorms& n, double tolerance, int iteration, bool alternative,
                   double alternativeTolerance) {
  // One passing test is enough, so a part that hardly moves passes even when its error is above
  // the tolerance.
  if (tolerance >= n.error || n.increment <= kNormZero || n.total <= kNormZero) return true;
  // The comparison is strict, so the looser threshold first applies at iteration 41: an increment
  // of 5e-9 fails this test at 40 and passes it at 41.
  if (iteration > kLateIteration && (n.increment <= kLateNormZero || n.total <= kLateNormZero)) {
    return true;
  }
  return alternative && alternativeTolerance >= n.largest;
}

// A torque about X and no other load: the group reduction factors weigh Y and Z alike late
// in a step.
bool isPureTorque(const OriginLoad& load) {
  for (std::size_t i = 0; i < load.size(); ++i) {
    if (static_cast<Dof>(i) != Dof::AboutX && std::fabs(load[i]) > kSmall) return false;
  }
  // An unloaded cap gives false as well.
  return std::fabs(load[Dof::AboutX]) > kSmall;
}

// The six-component cap state against the pile group: translations then rotations, the
// tolerance test of each part with its zero-norm thresholds, and the solve by Gauss-Jordan
// inversion or through the point-of-definition system.
class CapModel3D {
 public:
  static constexpr std::size_t kComponents = kDofs;
  using Evaluation = CapForces;
  using Tangent = CapStiffness;

  // Keeps references, so analysis, response and observer must outlive the model. The torque test
  // is made once, on the load at the origin without the point's load.
  CapModel3D(const CapAnalysis& analysis, CapResponse& response, CapObserver& observer)
      : analysis_(analysis),
        response_(response),
        observer_(observer),
        pureTorque_(isPureTorque(analysis.load)) {}

  CapForces forces(RunContext& context, const IterationPoint<kDofs>& point) {
    return response_.forces(context, stateAt(point));
  }
  CapStiffness stiffness(RunContext& context, const IterationPoint<kDofs>& point) {
    return response_.stiffness(context, stateAt(point));
  }

  // The point's loads, moved to the origin, act with the load at the origin.
  DofVector<6> loadAt(double level) const {
    // The sum is scaled as a whole: at level 0.5 an origin load of 100 and a point load of 40 in
    // one component give 70.
    DofVector<6> load = analysis_.load;
    if (analysis_.point) load += analysis_.point->originLoad;
    return load * level;
  }

  bool solve(const IterationPoint<kDofs>& point, DofMatrix<6>& stiffness,
             const DofVector<6>& residual, DofVector<6>& correction);
  void solved(const IterationRecord<kDofs>& record);

  // Components 0 to 2 and 3 to 5 are measured apart, because lengths and angles have different
  // units and a joint norm could let one hide the other.
  IterationNorms norms(const DofVector<6>& correction, const DofVector<6>& stepMovement) const {
    return {partNorms<kDofs>(correction, stepMovement, 0, 3),
            partNorms<kDofs>(correction, stepMovement, 3, 3)};
  }

  bool converged(int k, const IterationNorms& norms, const LoadingOptions& options) const {
    return partConverged(norms.displacement, options.tolerance, k, options.alternativeTolerance,
                         options.alternativeDisplacementTolerance) &&
           partConverged(norms.rotation, options.tolerance, k, options.alternativeTolerance,
                         options.alternativeRotationTolerance);
  }

  void loadingEnded(const CapForces& last) { observer_.failureNotes(last.failures, last.warnings); }

 private:
  CapState stateAt(const IterationPoint<kDofs>& point) const {
    CapState state;
    state.displacement = point.displacement;
    state.loadLevel = point.loadLevel;
    state.iteration = point.iteration;
    state.lastCorrection = point.lastCorrection;
    state.fixedStep = point.fixedStep;
    state.pureTorque = pureTorque_;
    return state;
  }
  bool solvePointSystem(const IterationPoint<kDofs>& point, const DofMatrix<6>& stiffness,
                        const DofVector<6>& residual, DofVector<6>& correction);

  const CapAnalysis& analysis_;
  CapResponse& response_;
  CapObserver& observer_;
  const bool pureTorque_;
  PointVector pointSolution_{};
  PointVector pointRhs_{};
};

// False when the matrix of the system is singular.
bool CapModel3D::solve(const IterationPoint<kDofs>& point, DofMatrix<6>& stiffness,
                       const DofVector<6>& residual, DofVector<6>& correction) {
  if (analysis_.point) {
    if (point.iteration == 1) limitCoupling(stiffness);
    return solvePointSystem(point, stiffness, residual, correction);
  }
  // GJINV overwrites its argument, so it gets a copy and the caller's stiffness survives.
  std::array<double, kDofs * kDofs> inverse{};
  for (std::size_t i = 0; i < kDofs; ++i) {
    for (std::size_t j = 0; j < kDofs; ++j) inverse[i * kDofs + j] = stiffness[i][j];
  }
  if (GJINV(inverse, static_cast<int>(kDofs), static_cast<int>(kDofs)) != 0) return false;
  for (std::size_t i = 0; i < kDofs; ++i) {
    correction[i] = 0.0;
    for (std::size_t j = 0; j < kDofs; ++j) correction[i] += inverse[i * kDofs + j] * residual[j];
  }
  return true;
}

// Unknowns: the correction and one multiplier per component of the point, the force the
// point must take to reach a prescribed displacement (zero where the load is given).
bool CapModel3D::solvePointSystem(const IterationPoint<kDofs>& point, const DofMatrix<6>& stiffness,
                                  const DofVector<6>& residual, DofVector<6>& correction) {
  const SpecifiedPoint& specified = *analysis_.point;
  const DofMatrix<6> transfer = rigidTransfer<6>(specified.location);
  const DofVector<6> atPoint = transfer * point.displacement;
  PointMatrix system{};
  pointRhs_ = {};
  for (std::size_t i = 0; i < kDofs; ++i) {
    for (std::size_t j = 0; j < kDofs; ++j) {
      system[i * kPointUnknowns + j] = stiffness[i][j];
      // The transposed transfer carries the multipliers at the point into the balance at the
      // origin, matching the transfer rows written below.
      system[i * kPointUnknowns + kDofs + j] = transfer[j][i];
    }
    pointRhs_[i] = residual[i];
  }
  for (std::size_t j = 0; j < kDofs; ++j) {
    double* const row = &system[(kDofs + j) * kPointUnknowns];
    // For a given load the row reads multiplier = 0, which leaves this displacement component free
    // and keeps the row from being empty.
    if (specified.loadSpecified[j] != 0) {
      row[kDofs + j] = 1.0;
      continue;
    }
    for (std::size_t i = 0; i < kDofs; ++i) row[i] = transfer[j][i];
    // Asks the correction only for the movement still missing. At level 0.5, with 0.02 prescribed
    // and 0.004 already reached, the right-hand side is 0.5 * 0.02 - 0.004 = 0.006.
    pointRhs_[kDofs + j] = point.loadLevel * specified.displacement[j] - atPoint[j];
  }
  // Must precede GJINV, which replaces the system by its inverse.
  observer_.pointSystem(system, static_cast<int>(kPointUnknowns));
  const int order = static_cast<int>(kPointUnknowns);
  if (GJINV(system, order, order) != 0) return false;
  for (std::size_t i = 0; i < kPointUnknowns; ++i) {
    pointSolution_[i] = 0.0;
    for (std::size_t j = 0; j < kPointUnknowns; ++j) {
      pointSolution_[i] += system[i * kPointUnknowns + j] * pointRhs_[j];
    }
  }
  std::copy_n(pointSolution_.begin(), kDofs, correction.begin());
  return true;
}

void CapModel3D::solved(const IterationRecord<kDofs>& record) {
  if (!analysis_.point) {
    observer_.iterationSolved(record);
    return;
  }
  // Second halves: the point's displacement, its scaled targets, and the pile forces.
  const DofVector<6> atPoint = rigidTransfer<6>(analysis_.point->location) * record.displacement;
  CapPointRecord rows;
  rows.solution = pointSolution_;
  rows.rightHandSide = pointRhs_;
  for (std::size_t i = 0; i < kDofs; ++i) {
    rows.movement[i] = record.stepMovement[i];
    rows.movement[kDofs + i] = atPoint[i];
    rows.total[i] = record.displacement[i];
    rows.total[kDofs + i] = record.loadLevel * analysis_.point->displacement[i];
    rows.loads[i] = record.target[i];
    rows.loads[kDofs + i] = record.force[i];
  }
  observer_.pointIterationSolved(rows);
}

}  // namespace

// Each pass takes the largest remaining entry, swaps its row onto the diagonal and clears its
// column, building the inverse in the space freed. With rows (0, 2) and (4, 0), 4 is taken first
// and the rows swap; scaling gives (0.25, 0) and (0, 0.5), and the closing column swap gives (0,
// 0.25) and (0.5, 0).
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
        // The >= lets a zero be chosen, so an all-zero remainder still yields a column and reaches
        // the zero-pivot test. NaN fails the comparison; if nothing else is left, column stays -1.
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
    // Setting the pivot to 1 before scaling leaves its reciprocal in place, which is the entry the
    // inverse needs there.
    at(column, column) = 1.0;
    for (int l = 0; l < order; ++l) at(column, l) *= inverse;
    for (int r = 0; r < order; ++r) {
      if (r == column) continue;
      const double factor = at(r, column);
      at(r, column) = 0.0;
      for (int l = 0; l < order; ++l) at(r, l) -= at(column, l) * factor;
    }
  }
  // Row swaps of the matrix show up as column swaps of its inverse. They are undone last to first,
  // since swaps that share an index do not commute.
  for (int l = order - 1; l >= 0; --l) {
    if (pivotRow[l] == pivotColumn[l]) continue;
    for (int k = 0; k < order; ++k) std::swap(at(k, pivotRow[l]), at(k, pivotColumn[l]));
  }
  return 0;
}

CapSolution solveCap3D(RunContext& context, const CapAnalysis& analysis,
                       const LoadingOptions& options, CapResponse& response,
                       CapObserver& observer) {
  context.runMode = RunMode::Iterating;
  CapModel3D model(analysis, response, observer);
  const auto summary = runIncrementalLoading(context, options, model, observer);
  if (summary.outcome == CapOutcome::RunEnded) return {};
  CapSolution solution = solutionOf<CapSolution>(summary);
  solution.lastStiffness = summary.lastStiffness;
  return solution;
}

// Only displacement and load level are carried over; iteration, last correction and the flags keep
// their CapState defaults.
CapState convergedState(const CapSolution& solution) {
  CapState state;
  state.displacement = solution.result.displacement;
  state.loadLevel = solution.result.loadLevel;
  return state;
}

}  // namespace pilecap
