// How a pile group acts on the plate of a flexible cap: the map between the plate's six
// variables at an attachment point and the pile head's six components in global axes, and the
// interface through which the plate analysis asks the piles for their head forces.
//
// The frame, for the generator, the attachment points and this map alike: the plate lies in
// the cap's plane with (x, y, z) = global (Y, Z, X) (plate_model.h), a right-handed set, and its
// rotation vector is (ROTY, −ROTX, ROTZ) in plate axes (plate_element.h). An attachment point
// is the head's global (Y, Z). At a point the head displacement is therefore u_h = P·a, with a
// the plate variables (UX, UY, UZ, ROTX, ROTY, ROTZ):
//   U_X = UZ, U_Y = UX, U_Z = UY, θ_X = ROTZ, θ_Y = ROTY, θ_Z = −ROTX.
// A rigid plate moving by (U, θ) at the origin gives every head at X = 0 the displacement
// U + θ × r of the rigid cap. Forces and stiffnesses come back through Pᵀ: a head force F_h
// acts on the plate variables as Pᵀ·F_h, a head tangent K_h as Pᵀ·K_h·P.
//
// Signs: the pile reports the force it exerts on the cap (cap_response.h), so the plate's
// residual gains +Pᵀ·F_h and its tangent −Pᵀ·(∂F_h/∂u_h)·P.
#pragma once

#include <array>
#include <span>
#include <vector>

#include <Eigen/Dense>

#include "engine/dof_vector.h"
#include "engine/run_status.h"
#include "engine/solver_status.h"
#include "plate/plate_element.h"
#include "plate/plate_model.h"

namespace pilecap::plate {

using Matrix6 = Eigen::Matrix<double, 6, 6>;

// Row i of P: the head component i is sign × plate variable `variable`.
struct SignedVariable {
  int variable = 0;
  double sign = 1.0;
};
inline constexpr std::array<SignedVariable, 6> kHeadFromPlate{
    {{2, 1.0}, {0, 1.0}, {1, 1.0}, {5, 1.0}, {4, 1.0}, {3, -1.0}}};

DofVector<6> headDisplacement(const Values6& plate);    // P·a
Values6 plateForce(const DofVector<6>& head);           // Pᵀ·F_h
Matrix6 plateStiffness(const DofMatrix<6>& head);       // Pᵀ·K_h·P

// The plate point of a head at global (Y, Z).
inline std::array<double, 2> plateCoordinates(double globalY, double globalZ) {
  return {globalY, globalZ};
}

// An attachment point located in its element: the shape functions there.
struct Attachment {
  int element = 0;  // from 1
  Shape shape;
};

// Σ N_i·a_i over the element's nodes; `elementValues` holds 6 values per node in node order.
Values6 interpolated(const Shape& shape, const Eigen::VectorXd& elementValues);
// N_i·f added to the element's load vector, N_i·N_j·k to its stiffness.
void addPointForce(const Shape& shape, const Values6& force, Eigen::VectorXd& elementLoad);
void addPointStiffness(const Shape& shape, const Matrix6& stiffness,
                       Eigen::MatrixXd& elementStiffness);

// One pile group at its head displacement: the force it exerts on the cap and its tangent
// ∂F/∂u, both in global axes, with what the evaluation met.
struct PileHeadResponse {
  DofVector<6> force{};
  DofMatrix<6> tangent{};
  SolverStatus solverStatus{};
  CompletionCode runStatus = CompletionCode::Completed;  // a code that ends the run
};

enum class PileCall {
  Iteration,       // force and tangent
  ConvergedState,  // the force alone, at a converged step
  Final,           // the force alone, once at the end: the pass that keeps the piles' results
};
struct PileEvaluation {
  PileCall call = PileCall::Iteration;
  int iteration = 1;  // of the step, from 1
  double loadFactor = 0.0;
  bool tangent() const { return call == PileCall::Iteration; }
};

// What the plate analysis needs from the piles. An implementation evaluates group i into
// slot i alone (in parallel if it likes); the plate assembles the slots in group order, so
// its results do not depend on how the evaluations were spread over threads.
class PlatePiles {
 public:
  virtual ~PlatePiles() = default;
  virtual int groups() const = 0;
  virtual std::vector<PileHeadResponse> evaluate(std::span<const DofVector<6>> heads,
                                                 const PileEvaluation& evaluation) = 0;
};

}  // namespace pilecap::plate
