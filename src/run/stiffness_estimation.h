// Foundation stiffness at the cap origin, for a load case that asks for it (request S >= 1),
// by the flexibility method: for each degree of freedom d the cap is loaded in component d
// alone at each load level L_b; the displacements per unit load are column d of the
// flexibility matrix C_b, and K_b = C_b^-1 (FLXSTF). A component whose base load is zero,
// or whose run failed in its first load step, keeps the unit column e_d: it is reported as
// not estimated, with a placeholder stiffness.
//
// Choices of this implementation: the records A, B and C are written to the cap and
// stiffness scratch files in their fixed layout, and FLXSTF reads the exact values the
// driver kept for the case in progress (the files hold 8 digits); a case's matrices thus
// never see another case's records. An estimation run has no point of definition: its
// load acts at the origin alone.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

// Levels and, from 13 stored values on, the twelve options of a stiffness request.
struct StiffnessRequest {
  int request = 0;  // S
  std::vector<double> levels;
  bool hasOptions = false;
  std::vector<double> options;  // P1 ... P12; zeros when none were given
};

// The request of a case; `warnings` receives why a value was not taken as given.
StiffnessRequest stiffnessRequest(const LoadCase& loadCase, std::vector<std::string>& warnings);

// One target-deflection iteration pair.
struct TargetPair {
  double deflection = 0.0;  // D
  double factor = 0.0;      // F
};

// The history holds at most this many pairs.
inline constexpr int kTargetHistory = 20;

// TGTFAC: the next load factor towards the target deflection, by linear interpolation (or
// extrapolation) of the factor against the deflection in the history, kept sorted by
// factor (the newest pair is moved into place first). No pair: 0; one pair: the secant
// through the origin, or 1 when its deflection is too small to scale.
double TGTFAC(std::vector<TargetPair>& history, double target);

// The relative miss of a computed deflection, or the absolute one for a zero target.
double targetError(double computed, double target);

// One level of FLXSTF: K_b from the n flexibility columns of that level (column d the
// record C of degree of freedom d).
struct FlexibilityLevel {
  int dofs = 0;
  std::vector<double> stiffness;   // n x n, row-major; internal units
  std::vector<bool> notEstimated;  // per component: its column was the unit vector
  bool singular = false;           // C_b could not be inverted: no stiffness for the level
};

FlexibilityLevel flexibilityStiffness(std::span<const std::vector<double>> columns,
                                      bool diagonalOnly);

// The scratch-file record: five blanks, the level in five columns, two blanks, then each
// value in G(18, 8) followed by three blanks.
std::string scratchRecord(int level, std::span<const double> values);

}  // namespace pilecap
