/*
 * Turns input loads into load vectors at the origin of the cap coordinates. COMBLOAD sums the
 * factored cases of a combination, POINTLOAD reorders and scales a case's point of specified
 * displacements or loads, and AXIALHEAD adds the axial forces that the distributed-load tables
 * gathered at the pile heads. AXIALHEAD therefore needs tables already filled for the same case or
 * combination. Moving a force to the origin follows the same moment rule in each of them.
 */
#include "input/load_formation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pilecap {

namespace {

// The store keeps the point's degrees of freedom in file order (X, Y, rotation Z, Z,
// rotation Y, rotation X); these are their slots. A plane analysis has the first three.
constexpr std::array<Dof, kDefinitionPointDofs> kSlotOfFileDof = {Dof::X, Dof::Y,      Dof::AboutZ,
                                                                  Dof::Z, Dof::AboutY, Dof::AboutX};
// Works because the file order puts the three plane components first.
constexpr std::size_t kPlaneFileDofs = 3;

// Rigid-body transfer of the force F at (X, Y, Z) to the origin: moments gain r x F.
void addSpaceForce(OriginLoad& sum, const std::array<double, 3>& force,
                   const std::array<double, 3>& at) {
  const double fx = force[0];
  const double fy = force[1];
  const double fz = force[2];
  const double x = at[0];
  const double y = at[1];
  const double z = at[2];
  sum[Dof::X] += fx;
  sum[Dof::Y] += fy;
  sum[Dof::Z] += fz;
  // A force of 10 along Z at Y = 2 adds 20 about X; at Y = 0 and Z = 0 it adds nothing there.
  sum[Dof::AboutX] += fz * y - fy * z;
  sum[Dof::AboutY] += fx * z - fz * x;
  sum[Dof::AboutZ] += fy * x - fx * y;
}

void addPlaneForce(OriginLoad& sum, double fx, double fy, double x, double y) {
  sum[Dof::X] += fx;
  sum[Dof::Y] += fy;
  sum[Dof::AboutZ] += fy * x - fx * y;
}

// Uses the unscaled loads of the point. Components whose displacement is given enter as 0, so they
// add no force and no moment.
OriginLoad pointOriginLoad(const SpecifiedPoint& point, bool plane) {
  const OriginLoad& f = point.load;
  const Point3& r = point.location;
  if (plane) {
    return {f[Dof::X], f[Dof::Y], 0.0,
            0.0,       0.0,       f[Dof::AboutZ] + f[Dof::Y] * r[0] - f[Dof::X] * r[1]};
  }
  return {f[Dof::X],
          f[Dof::Y],
          f[Dof::Z],
          f[Dof::AboutX] + f[Dof::Z] * r[1] - f[Dof::Y] * r[2],
          f[Dof::AboutY] + f[Dof::X] * r[2] - f[Dof::Z] * r[0],
          f[Dof::AboutZ] + f[Dof::Y] * r[0] - f[Dof::X] * r[1]};
}

}  // namespace

OriginLoad COMBLOAD(const ProblemStore& store, const LoadCombination& combination) {
  OriginLoad sum{};
  for (const CombinationTerm& term : combination.terms) {
    if (term.loadCase < 1 || static_cast<std::size_t>(term.loadCase) > store.loadCases.size()) {
      continue;
    }
    const LoadCase& loadCase = store.loadCases[static_cast<std::size_t>(term.loadCase - 1)];
    // Such a case is driven by its specified point, not by its concentrated loads, so it has no
    // origin load to add.
    if (loadCase.definesPoint()) continue;
    sum += term.factor * CASELOAD(loadCase, store.control.analysis());
  }
  return sum;
}

SpecifiedPoint POINTLOAD(const LoadCase& loadCase, AnalysisType analysisType) {
  SpecifiedPoint point;
  if (!loadCase.definesPoint()) return point;
  const bool plane = analysisType == AnalysisType::Plane;
  const std::size_t dofs = plane ? kPlaneFileDofs : kSlotOfFileDof.size();
  for (std::size_t dof = 0; dof < dofs; ++dof) {
    const Dof slot = kSlotOfFileDof[dof];
    // One flag decides both values: the one on the other side is stored as 0 even if the file
    // gives a number for it.
    const int loadGiven = loadCase.loadSpecified[dof];
    point.loadSpecified[static_cast<std::size_t>(slot)] = loadGiven;
    point.displacement[slot] = loadGiven == 1 ? 0.0 : loadCase.specifiedDisplacement[dof];
    point.load[slot] = loadGiven == 1 ? loadCase.specifiedLoad[dof] : 0.0;
  }
  const std::size_t coordinates = plane ? 2 : 3;
  for (std::size_t i = 0; i < coordinates; ++i) point.location[i] = loadCase.definitionPoint[i];
  // Must come before the scaling of point.load: computed after it, the origin load would receive
  // the scale factor twice.
  point.originLoad = pointOriginLoad(point, plane);
  const double scale = loadCase.scaleFactor;
  // Flags and location stay unscaled; only displacements and loads grow with the factor.
  point.displacement *= scale;
  point.load *= scale;
  point.originLoad *= scale;
  return point;
}

void AXIALHEAD(const ProblemStore& store, const DistributedLoadTables& tables, OriginLoad& load) {
  if (tables.globalAxial == 0) return;
  const bool plane = store.control.analysis() == AnalysisType::Plane;
  // A negative pile count is raised to 0 before the cast, which would otherwise turn it into a
  // huge number.
  const std::size_t rows = std::min({static_cast<std::size_t>(std::max(store.pileCount, 0)),
                                     tables.rows.size(), store.pileRows.size()});
  for (std::size_t u = 0; u < rows; ++u) {
    const PileRow& pile = store.pileRows[u];
    const double p = tables.rows[u].headAxialLoad;
    if (plane) {
      const double psi = pile.batterAngle;
      // With no batter the whole force acts along X, the vertical.
      addPlaneForce(load, p * std::cos(psi), p * std::sin(psi), pile.headX, pile.headY);
    } else {
      const double cosBeta = std::cos(pile.beta);
      // The three factors are the direction cosines of the pile axis. At beta = 90 degrees the
      // force is all along X.
      addSpaceForce(load,
                    {p * std::sin(pile.beta), p * (std::cos(pile.alpha) * cosBeta),
                     p * (std::sin(pile.alpha) * cosBeta)},
                    {pile.headX, pile.headY, pile.headZ});
    }
  }
}

}  // namespace pilecap
