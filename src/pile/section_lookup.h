// Section values along a pile (SECPRP) and the bending stiffness that follows a section's
// moment-curvature data (EIMPHY, EIMPHZ). The lookups only read the store: the reach of the
// last section is set once, after the echo, by extendLastSections.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "input/problem_store.h"
#include "pile/lateral_equations.h"

namespace pilecap {

// The last section of every property reaches this multiple of the pile length, so that a
// lookup at or just below the tip stays inside it. A single-precision factor.
inline constexpr double kLastSectionReach = static_cast<double>(1.2f);
// A section width below this is not a width: the last section's top width replaces it.
inline constexpr double kSmallestWidth = static_cast<double>(1.0e-5f);
// A curvature below this is no curvature.
inline constexpr double kCurvatureFloor = static_cast<double>(1.0e-15f);

// Sets the bottom of the last section of every property to kLastSectionReach x its length.
// Call once after the echo, before any analysis.
void extendLastSections(ProblemStore& store);

// SECPRP: one property's sections looked up by position along the pile from the head. A value
// varies linearly from its section's top to its bottom; above the first section the first
// section's top value holds, below the last the last section's bottom value.
class SectionLookup {
 public:
  explicit SectionLookup(std::span<const SectionStiffness> sections) : sections_(sections) {}

  double width(double position) const;
  double inertia1(double position) const;  // bending in plane y (about z)
  double inertia2(double position) const;  // bending in plane z (about y)
  double area(double position) const;
  double momentCapacity(double position) const;
  double shearCapacity(double position) const;
  // Moment-curvature set numbers, 0 for none: plane y (about z) and plane z (about y).
  int momentCurvatureTable1(double position) const;
  int momentCurvatureTable2(double position) const;

 private:
  double value(double position, double SectionEndValues::*member) const;
  const SectionStiffness* sectionAt(double position) const;
  std::span<const SectionStiffness> sections_;
};

// The sections of property `property` (from 1); empty for a number outside the table.
SectionLookup SECPRP(const ProblemStore& store, int property);

// The moment-curvature set with number `number` (from 1), or none.
const MomentCurvatureSet* momentCurvatureSet(const ProblemStore& store, int number);

// Secant EI = M(phi) / phi of a set at curvature phi under the axial force N: the level whose
// axial load brackets N, interpolated in N toward the next level; at or below the first level
// (or with one level) the first alone, at or above the last the last alone. On a level, at or
// below the first curvature M1 / phi1, beyond the last M_last / phi.
double secantStiffness(const MomentCurvatureSet& set, double axialForce, double curvature);

// Per node 0 ... n of one plane, the set that governs its bending, or none (elastic EI).
using NodeCurvatureSets = std::array<const MomentCurvatureSet*, kWorkEntries>;

// EIMPHY and EIMPHZ: the bending stiffness of nodes 0 ... n of a plane at deflections y, from
// the curvature |y(i+1) - 2 y(i) + y(i-1)| / h^2; nodes without a set keep their EI.
void EIMPHY(const NodeCurvatureSets& sets, int n, double h, double axialForce, const NodeArray& y,
            NodeArray& stiffness);
inline void EIMPHZ(const NodeCurvatureSets& sets, int n, double h, double axialForce,
                   const NodeArray& z, NodeArray& stiffness) {
  EIMPHY(sets, n, h, axialForce, z, stiffness);
}

}  // namespace pilecap
