/*
 * Solves for the displacement of a plane rigid cap by giving the shared loading core a model of
 * the pile group to iterate on. The entry point builds that model around the caller's analysis,
 * response and observer, and the core then draws forces, tangent, corrections and convergence
 * tests from it. Signs change at this border: the core sees the negated force and stiffness, while
 * the observer and the returned solution get the plane's own signs. With a point of definition,
 * the bordered system's solution and right-hand side stay in the model between the solve and the
 * report of the iteration, so the report must follow the solve it describes.
 */
#include "cap/caps2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cap/caps3d.h"

namespace pilecap {

namespace {

constexpr std::size_t kDofs = 3;
constexpr std::size_t kPointUnknowns = kPlanePointUnknowns;

// The values the method holds: the thresholds are single-precision values widened; the SI
// and rotation steps are its exact values, close to but not the nearest of either precision.
constexpr double kEnglishStep = 9.999999747378752e-06;    // 1.0e-5 inch
constexpr double kSiStep = 2.5399999051378116e-07;        // 2.54e-7 metre
constexpr double kRotationStep = 1.0000000222353253e-08;  // 1.0e-8 radian
constexpr double kSingularDeterminant = 1.0e-14f;
constexpr double kNormZero = 1.0e-10f;

using PointMatrix = std::array<double, kPointUnknowns * kPointUnknowns>;
using PointVector = std::array<double, kPointUnknowns>;

// Negation only flips signs, so going from -K to K and back returns the same matrix to the last
// bit.
DofMatrix<3> negated(const DofMatrix<3>& m) {
  DofMatrix<3> n{};
  for (std::size_t i = 0; i < kDofs; ++i) n[i] = -m[i];
  return n;
}

// A part that has hardly moved passes whatever its error: an increment of 5e-11 is accepted even
// with an error of 0.5. The alternative bound counts only when it is switched on.
bool partConverged(const PartNorms& n, double tolerance, bool alternative,
                   double alternativeTolerance) {
  if (n.error <= tolerance || n.increment <= kNormZero || n.total <= kNormZero) return true;
  return alternative && n.largest <= alternativeTolerance;
}

// What the loading core iterates on: the force the piles exert on the cap, -(F - Q).
struct PlaneEvaluation {
  DofVector<3> force{};
  SolverStatus solverStatus{};
  FailureCounts failures;
  std::vector<ResponseWarning> warnings;
};

struct PlaneTangent {
  DofMatrix<3> stiffness{};  // -K
  SolverStatus solverStatus{};
};

// The three-component cap state against the pile group: the tangent by central differences,
// the solve by cofactors or through the point-of-definition system, the plane norms and
// convergence rule.
class CapModel2D {
 public:
  static constexpr std::size_t kComponents = kDofs;
  using Evaluation = PlaneEvaluation;
  using Tangent = PlaneTangent;

  CapModel2D(const CapAnalysis& analysis, const PlaneDifferenceSteps& steps,
             PlaneCapResponse& response, PlaneCapObserver& observer)
      : analysis_(analysis), steps_(steps), response_(response), observer_(observer) {}

  PlaneEvaluation forces(RunContext& context, const IterationPoint<kDofs>& point) {
    PlaneCapForces piles = response_.forces(context, stateAt(point, point.displacement));
    PlaneEvaluation e;
    // The passive resistance comes off the pile force before the sign change: with F = 100 and Q =
    // -20 in a component, the core receives -120.
    e.force = -(piles.force - piles.passive);
    e.solverStatus = piles.solverStatus;
    e.failures = piles.failures;
    e.warnings = std::move(piles.warnings);
    return e;
  }

  PlaneTangent stiffness(RunContext& context, const IterationPoint<kDofs>& point);

  // The point's loads, moved to the origin, act with the load at the origin.
  DofVector<3> loadAt(double level) const {
    // Loads are summed before scaling, so one load factor governs both the origin load and the
    // point's load.
    DofVector<3> load = planeComponents(analysis_.load);
    if (analysis_.point) load += planeComponents(analysis_.point->originLoad);
    return load * level;
  }

  bool solve(const IterationPoint<kDofs>& point, DofMatrix<3>& stiffness,
             const DofVector<3>& residual, DofVector<3>& correction);
  void solved(const IterationRecord<kDofs>& record);

  IterationNorms norms(const DofVector<3>& correction, const DofVector<3>& stepMovement) const {
    return planeNorms(correction, stepMovement);
  }
  // The unnamed argument is ignored, so the criterion does not loosen as iterations go on.
  bool converged(int, const IterationNorms& norms, const LoadingOptions& options) const {
    return planeConverged(norms, options);
  }

  void loadingEnded(const PlaneEvaluation& last) {
    observer_.failureNotes(last.failures, last.warnings);
  }

 private:
  // The displacement is passed separately so that a perturbed evaluation keeps the load level and
  // iteration number of the iteration it belongs to.
  static PlaneCapState stateAt(const IterationPoint<kDofs>& point, const DofVector<3>& at) {
    return {at, point.loadLevel, point.iteration};
  }
  double stepOf(std::size_t component) const {
    return component == static_cast<std::size_t>(PlaneDof::AboutZ) ? steps_.rotation
                                                                   : steps_.translation;
  }
  bool solvePointSystem(const IterationPoint<kDofs>& point, const DofMatrix<3>& k,
                        const DofVector<3>& r, DofVector<3>& correction);

  // The analysis, response and observer are held by reference and must outlive the model; the
  // steps are a copy.
  const CapAnalysis& analysis_;
  const PlaneDifferenceSteps steps_;
  PlaneCapResponse& response_;
  PlaneCapObserver& observer_;
  // Written by solvePointSystem and read by solved; both stay zero in a case without a point of
  // definition.
  PointVector pointSolution_{};
  PointVector pointRhs_{};
};

// Six evaluations, every component stepped down and then every one up; column j is the
// difference of F - Q over its two evaluations. A run-ending code stops at once; a pile that
// did not close leaves no tangent.
PlaneTangent CapModel2D::stiffness(RunContext& context, const IterationPoint<kDofs>& point) {
  observer_.differencesStarted(point.iteration);
  // Runs 0 to 2 step components 0 to 2 down and runs 3 to 5 step them up, so run 4 is component 1
  // stepped up.
  std::array<PlaneCapForces, 2 * kDofs> runs;
  PlaneTangent tangent;
  for (std::size_t run = 0; run < runs.size(); ++run) {
    const std::size_t j = run % kDofs;
    // Each run starts again from the unperturbed displacement, so only one component differs from
    // the iteration's state.
    DofVector<3> at = point.displacement;
    if (run < kDofs) {
      at[j] -= stepOf(j);
    } else {
      at[j] += stepOf(j);
    }
    runs[run] = response_.perturbedForces(context, stateAt(point, at));
    // The tangent returned here still has a zero stiffness; the caller has to look at the
    // context's status before using it.
    if (!context.status.ok()) return tangent;
    tangent.solverStatus |= runs[run].solverStatus;
  }
  // Tested after all six runs, so the returned status combines every one of them.
  if (tangent.solverStatus.rejectsIteration()) return tangent;
  DofMatrix<3> k{};
  for (std::size_t j = 0; j < kDofs; ++j) {
    const PlaneCapForces& down = runs[j];
    const PlaneCapForces& up = runs[kDofs + j];
    const double step = stepOf(j);
    for (std::size_t i = 0; i < kDofs; ++i) {
      // Central difference over twice the step: forces of 102 and 98 with a step of 0.01 give 4 *
      // 0.5 / 0.01 = 200.
      const double piles = (up.force[i] - down.force[i]) * 0.5 / step;
      const double passive = (up.passive[i] - down.passive[i]) * 0.5 / step;
      k[i][j] = piles - passive;
    }
  }
  observer_.stiffnessFormed(k);
  tangent.stiffness = negated(k);
  return tangent;
}

// The core hands over -K and -R; the plane system is formed in its own signs, so that the
// limited coupling and the stiffness the loading keeps stay those of the core.
bool CapModel2D::solve(const IterationPoint<kDofs>& point, DofMatrix<3>& stiffness,
                       const DofVector<3>& residual, DofVector<3>& correction) {
  // Negating both sides leaves the correction unchanged: K d = R has the same solution as -K d =
  // -R.
  DofMatrix<3> k = negated(stiffness);
  const DofVector<3> r = -residual;
  if (analysis_.point) {
    // The limited matrix is written back through the reference, so the core's copy matches the one
    // solved with. Later iterations use the tangent as formed.
    if (point.iteration == 1) {
      limitCoupling(k);
      stiffness = negated(k);
    }
    return solvePointSystem(point, k, r, correction);
  }
  // A singular matrix is reported by returning false, with the correction left untouched.
  const std::optional<DofMatrix<3>> inverse = cofactorInverse(k);
  if (!inverse) return false;
  correction = *inverse * r;
  return true;
}

// Unknowns: the correction and one multiplier per component of the point, coupled only
// where the point's displacement is prescribed (a given load leaves its multiplier zero).
bool CapModel2D::solvePointSystem(const IterationPoint<kDofs>& point, const DofMatrix<3>& k,
                                  const DofVector<3>& r, DofVector<3>& correction) {
  // Requires a point of definition; solve checks for one before calling.
  const SpecifiedPoint& specified = *analysis_.point;
  const DofMatrix<3> transfer = rigidTransfer<3>(specified.location);
  const DofVector<3> atPoint = transfer * point.displacement;
  const DofVector<3> target = planeComponents(specified.displacement);
  PointMatrix system{};
  pointRhs_ = {};
  for (std::size_t i = 0; i < kDofs; ++i) {
    for (std::size_t j = 0; j < kDofs; ++j) system[i * kPointUnknowns + j] = k[i][j];
    pointRhs_[i] = r[i];
  }
  for (std::size_t j = 0; j < kDofs; ++j) {
    const std::size_t row = kDofs + j;
    // The flags are indexed by space component, hence the slot lookup. A unit diagonal with a zero
    // right-hand side gives a zero multiplier and keeps the unused row from making the system
    // singular.
    if (specified.loadSpecified[static_cast<std::size_t>(kPlaneSlots[j])] != 0) {
      system[row * kPointUnknowns + row] = 1.0;
      continue;
    }
    // The row makes the correction move the point to its target; the same coefficients in the
    // column carry the multiplier into equilibrium at the origin, which keeps the border
    // symmetric.
    for (std::size_t i = 0; i < kDofs; ++i) {
      system[row * kPointUnknowns + i] = transfer[j][i];
      system[i * kPointUnknowns + row] = transfer[j][i];
    }
    // What remains to the scaled total target, not a step increment: level 0.5, target 0.02 and a
    // point already at 0.004 leave 0.006.
    pointRhs_[row] = point.loadLevel * target[j] - atPoint[j];
  }
  // Must come before the elimination, which replaces the matrix with its inverse.
  observer_.pointSystem(system, static_cast<int>(kPointUnknowns));
  const int order = static_cast<int>(kPointUnknowns);
  if (GJINV(system, order, order) != 0) return false;
  for (std::size_t i = 0; i < kPointUnknowns; ++i) {
    pointSolution_[i] = 0.0;
    for (std::size_t j = 0; j < kPointUnknowns; ++j) {
      pointSolution_[i] += system[i * kPointUnknowns + j] * pointRhs_[j];
    }
  }
  // The first three unknowns are the correction; the multipliers stay in the member for solved to
  // turn into point forces.
  std::copy_n(pointSolution_.begin(), kDofs, correction.begin());
  return true;
}

void CapModel2D::solved(const IterationRecord<kDofs>& record) {
  // Works on a copy, so the core's record keeps its own signs.
  IterationRecord<kDofs> plane = record;
  plane.residual = -record.residual;
  plane.force = -record.force;
  if (!analysis_.point) {
    observer_.iterationSolved(plane);
    return;
  }
  const SpecifiedPoint& specified = *analysis_.point;
  const DofVector<3> atPoint = rigidTransfer<3>(specified.location) * plane.displacement;
  const DofVector<3> target = planeComponents(specified.displacement);
  const DofVector<3> given = planeComponents(specified.load);
  PlaneCapPointRecord rows;
  rows.solution = pointSolution_;
  rows.rightHandSide = pointRhs_;
  for (std::size_t i = 0; i < kDofs; ++i) {
    rows.movement[i] = plane.stepMovement[i];
    // The first three entries of each array concern the origin and the last three the point,
    // except in the loads, where the last three hold the resistance.
    rows.movement[kDofs + i] = atPoint[i];
    rows.total[i] = plane.displacement[i];
    rows.total[kDofs + i] = plane.loadLevel * target[i];
    rows.loads[i] = plane.target[i];
    rows.loads[kDofs + i] = plane.force[i];
    const bool loadGiven = specified.loadSpecified[static_cast<std::size_t>(kPlaneSlots[i])] != 0;
    // Equilibrium reads K d + T^t m = R, with T the transfer and m the multipliers, so m sits on
    // the resisting side and the force applied at the point is -m.
    rows.pointForces[i] = loadGiven ? plane.loadLevel * given[i] : -pointSolution_[kDofs + i];
  }
  observer_.pointIterationSolved(rows);
}

}  // namespace

PlaneDifferenceSteps planeDifferenceSteps(const UnitSystem& units) {
  return {units.si() ? kSiStep : kEnglishStep, kRotationStep};
}

std::optional<DofMatrix<3>> cofactorInverse(const DofMatrix<3>& k) {
  const auto cofactor = [&](std::size_t i, std::size_t j) {
    // Cyclic indices carry the cofactor's sign, so no separate factor is needed: i = 0, j = 1
    // gives k12 k20 - k10 k22, already the negated minor.
    const std::size_t i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
    return k[i1][j1] * k[i2][j2] - k[i1][j2] * k[i2][j1];
  };
  const double det = k[0][0] * cofactor(0, 0) + k[0][1] * cofactor(0, 1) + k[0][2] * cofactor(0, 2);
  // The bound is absolute, not relative to the size of the entries, so the units of K bear on it.
  if (std::fabs(det) <= kSingularDeterminant) return std::nullopt;
  DofMatrix<3> inverse{};
  for (std::size_t i = 0; i < kDofs; ++i) {
    for (std::size_t j = 0; j < kDofs; ++j) inverse[i][j] = cofactor(j, i) / det;
  }
  return inverse;
}

IterationNorms planeNorms(const DofVector<3>& correction, const DofVector<3>& stepMovement) {
  // The last two arguments select the first component and the count: 0 and 2 take X and Y, 2 and 1
  // take the rotation.
  return {partNorms<kDofs>(correction, stepMovement, 0, 2),
          partNorms<kDofs>(correction, stepMovement, 2, 1)};
}

bool planeConverged(const IterationNorms& norms, const LoadingOptions& options) {
  return partConverged(norms.displacement, options.tolerance, options.alternativeTolerance,
                       options.alternativeDisplacementTolerance) &&
         partConverged(norms.rotation, options.tolerance, options.alternativeTolerance,
                       options.alternativeRotationTolerance);
}

PlaneCapSolution solveCap2D(RunContext& context, const CapAnalysis& analysis,
                            const LoadingOptions& options, const PlaneDifferenceSteps& steps,
                            PlaneCapResponse& response, PlaneCapObserver& observer) {
  // Set before the loading starts, because the response's evaluations are defined for this run
  // mode.
  context.runMode = RunMode::Iterating;
  CapModel2D model(analysis, steps, response, observer);
  const auto summary = runIncrementalLoading(context, options, model, observer);
  // The default solution has the outcome RunEnded and zero results; the reason for the end stays
  // in the context's status.
  if (summary.outcome == CapOutcome::RunEnded) return {};
  PlaneCapSolution solution = solutionOf<PlaneCapSolution>(summary);
  // The core keeps -K, so it is negated once more to hand the caller K.
  solution.lastStiffness = negated(summary.lastStiffness);
  return solution;
}

// The iteration number stays 0, as the state belongs to no iteration; without a converged step the
// displacement and load level are zero.
PlaneCapState convergedState(const PlaneCapSolution& solution) {
  PlaneCapState state;
  state.displacement = solution.result.displacement;
  state.loadLevel = solution.result.loadLevel;
  return state;
}

}  // namespace pilecap
