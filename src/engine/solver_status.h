// What the pile evaluations and the cap solution of one analysis met besides a normal
// solution. It is a set of flags: each pile and each perturbed evaluation adds its own with
// `|`, and nothing is lost by combining; solvers and the outcome decisions ask for the flags
// by name. The loading keeps the status of its latest force evaluation, singular alone after
// a singular matrix (a load transfer met in that evaluation is noted apart). The numbered
// status word is one ranked value made from the flags by solverStatusWord alone; it is
// never a bit pattern.
#pragma once

#include <ostream>

namespace pilecap {

class SolverStatus {
 public:
  static const SolverStatus notClosed;               // a lateral solution hit its iteration limit
  static const SolverStatus singular;                // the cap stiffness matrix was singular
  static const SolverStatus axialTorsionalFailures;  // axial or torsional failures were counted
  static const SolverStatus transferNotConverged;    // an axial load transfer did not converge
  static const SolverStatus pyCurveSetTooShort;      // a user p-y curve set ends above a node
  static const SolverStatus nonFinite;  // a force, displacement or stiffness was not finite

  constexpr SolverStatus() = default;

  constexpr bool ok() const { return bits_ == 0; }
  constexpr bool isNotClosed() const { return has(kNotClosed); }
  constexpr bool isSingular() const { return has(kSingular); }
  constexpr bool hasAxialTorsionalFailures() const { return has(kAxialTorsionalFailures); }
  constexpr bool isTransferNotConverged() const { return has(kTransferNotConverged); }
  constexpr bool isPyCurveSetTooShort() const { return has(kPyCurveSetTooShort); }
  constexpr bool isNonFinite() const { return has(kNonFinite); }

  // A pile solution that did not close, a curve set that ends too high or a value that is
  // not a finite number leaves no usable force: the cap iteration that met it is rejected.
  // The other flags are only noted.
  constexpr bool rejectsIteration() const {
    return isNotClosed() || isPyCurveSetTooShort() || isNonFinite();
  }

  constexpr SolverStatus operator|(SolverStatus other) const {
    return SolverStatus(bits_ | other.bits_);
  }
  constexpr SolverStatus& operator|=(SolverStatus other) {
    bits_ |= other.bits_;
    return *this;
  }
  friend constexpr bool operator==(SolverStatus, SolverStatus) = default;

 private:
  static constexpr unsigned kNotClosed = 1u << 0;
  static constexpr unsigned kSingular = 1u << 1;
  static constexpr unsigned kAxialTorsionalFailures = 1u << 2;
  static constexpr unsigned kTransferNotConverged = 1u << 3;
  static constexpr unsigned kPyCurveSetTooShort = 1u << 4;
  static constexpr unsigned kNonFinite = 1u << 5;

  constexpr explicit SolverStatus(unsigned bits) : bits_(bits) {}
  constexpr bool has(unsigned flag) const { return (bits_ & flag) != 0; }

  unsigned bits_ = 0;
};

inline constexpr SolverStatus SolverStatus::notClosed{kNotClosed};
inline constexpr SolverStatus SolverStatus::singular{kSingular};
inline constexpr SolverStatus SolverStatus::axialTorsionalFailures{kAxialTorsionalFailures};
inline constexpr SolverStatus SolverStatus::transferNotConverged{kTransferNotConverged};
inline constexpr SolverStatus SolverStatus::pyCurveSetTooShort{kPyCurveSetTooShort};
inline constexpr SolverStatus SolverStatus::nonFinite{kNonFinite};

// Where a value that is not a finite number was met: the quantity, and the pile row (from
// 1) whose analysis gave it, or 0 for a value of the cap itself.
enum class NonFiniteQuantity {
  AxialForce,
  LateralForce,
  Torque,
  Moment,
  Force,  // the sum of the piles' forces on the cap
  Displacement,
  Stiffness,
  LoadSettlementCurve,  // a point of the curve the axial response passed
  TorqueRotationCurve,
};

struct NonFiniteValue {
  NonFiniteQuantity quantity = NonFiniteQuantity::LateralForce;
  int pile = 0;
  friend constexpr bool operator==(const NonFiniteValue&, const NonFiniteValue&) = default;
};

// The status word: 0 ok, 1 lateral solver did not close, 2 singular cap stiffness matrix,
// 3 axial or torsional failures counted, 4 axial load transfer not converged, 5 p-y curve
// set too short, 6 a value not finite. One word holds one outcome, so the flags rank: a
// value not finite (nothing of the evaluation can be used), a non-closure (the case ends
// without results) before a short curve set (the iteration is rejected) before a
// singular matrix (rejected too, met only after the forces were accepted) before the
// outcomes that are only noted, a load transfer before counted failures.
constexpr int solverStatusWord(SolverStatus status) {
  if (status.isNonFinite()) return 6;
  if (status.isNotClosed()) return 1;
  if (status.isPyCurveSetTooShort()) return 5;
  if (status.isSingular()) return 2;
  if (status.isTransferNotConverged()) return 4;
  if (status.hasAxialTorsionalFailures()) return 3;
  return 0;
}

inline std::ostream& operator<<(std::ostream& out, SolverStatus status) {
  return out << "status word " << solverStatusWord(status);
}

}  // namespace pilecap
