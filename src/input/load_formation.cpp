/*
 * Forms the loads that act at the origin of the pile cap system. COMBLOAD sums the cases of a
 * combination that have no point of definition, POINTLOAD prepares the load or displacement given
 * at such a point, and AXIALHEAD adds the head axial loads gathered in the distributed load
 * tables. Forces are moved to the origin with their moments, and a plane analysis keeps only X, Y
 * and the rotation about Z.
 */
#include "input/load_formation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pilecap {

namespace {

using namespace loadSlot;

constexpr int kPlaneAnalysis = 2;

// The store keeps the point's degrees of freedom in file order (X, Y, rotation Z, Z,
// rotation Y, rotation X); these are their slots. A plane analysis has the first three.
constexpr std::array<std::size_t, kDefinitionPointDofs> kSlotOfFileDof = {
    kForceX, kForceY, kMomentZ, kForceZ, kMomentY, kMomentX};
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
  sum[kForceX] += fx;
  sum[kForceY] += fy;
  sum[kForceZ] += fz;
  sum[kMomentX] += fz * y - fy * z;
  sum[kMomentY] += fx * z - fz * x;
  // A force of 10 along Y at x = 2 gives +20 about Z; a force of 5 along X at y = 3 gives -15.
  sum[kMomentZ] += fy * x - fx * y;
}

// What addSpaceForce reduces to when fz and z are 0: the moments about X and Y vanish.
void addPlaneForce(OriginLoad& sum, double fx, double fy, double x, double y) {
  sum[kForceX] += fx;
  sum[kForceY] += fy;
  sum[kMomentZ] += fy * x - fx * y;
}

// Moves the point's load to the origin, adding its own moments to those of its forces. The result
// is unscaled, like the load it reads.
OriginLoad pointOriginLoad(const SpecifiedPoint& point, bool plane) {
  const OriginLoad& f = point.load;
  const std::array<double, 3>& r = point.location;
  if (plane) {
    return {f[kForceX], f[kForceY], 0.0,
            0.0,        0.0,        f[kMomentZ] + f[kForceY] * r[0] - f[kForceX] * r[1]};
  }
  return {f[kForceX],
          f[kForceY],
          f[kForceZ],
          f[kMomentX] + f[kForceZ] * r[1] - f[kForceY] * r[2],
          f[kMomentY] + f[kForceX] * r[2] - f[kForceZ] * r[0],
          f[kMomentZ] + f[kForceY] * r[0] - f[kForceX] * r[1]};
}

}  // namespace

std::array<double, 3> planeComponents(const OriginLoad& slots) {
  return {slots[kForceX], slots[kForceY], slots[kMomentZ]};
}

OriginLoad COMBLOAD(const ProblemStore& store, const LoadCombination& combination) {
  OriginLoad sum{};
  for (const CombinationTerm& term : combination.terms) {
    if (term.loadCase < 1 || static_cast<std::size_t>(term.loadCase) > store.loadCases.size()) {
      continue;
    }
    const LoadCase& loadCase = store.loadCases[static_cast<std::size_t>(term.loadCase - 1)];
    // Left to POINTLOAD, which handles exactly these cases; summing them here too would count
    // their loads twice. DISTCOMB still includes their distributed loads.
    if (loadCase.hasDefinitionPoint == 1) continue;
    const OriginLoad caseLoad = CASELOAD(loadCase, store.control.analysisType);
    for (std::size_t slot = 0; slot < sum.size(); ++slot) sum[slot] += term.factor * caseLoad[slot];
  }
  return sum;
}

SpecifiedPoint POINTLOAD(const LoadCase& loadCase, int analysisType) {
  SpecifiedPoint point;
  if (loadCase.hasDefinitionPoint != 1) return point;
  const bool plane = analysisType == kPlaneAnalysis;
  const std::size_t dofs = plane ? kPlaneFileDofs : kSlotOfFileDof.size();
  for (std::size_t dof = 0; dof < dofs; ++dof) {
    const std::size_t slot = kSlotOfFileDof[dof];
    const int loadGiven = loadCase.loadSpecified[dof];
    point.loadSpecified[slot] = loadGiven;
    // Each degree of freedom carries either a load or a displacement, and the other is held at 0,
    // so originLoad contains only the loads that were given.
    point.displacement[slot] = loadGiven == 1 ? 0.0 : loadCase.specifiedDisplacement[dof];
    point.load[slot] = loadGiven == 1 ? loadCase.specifiedLoad[dof] : 0.0;
  }
  const std::size_t coordinates = plane ? 2 : 3;
  for (std::size_t i = 0; i < coordinates; ++i) point.location[i] = loadCase.definitionPoint[i];
  // Must precede the scaling below, which multiplies originLoad itself. With a scale of 2, a force
  // of 10 along Y at x = 3 gives 30, then 60 about Z; computed from the scaled load it would end
  // at 120.
  point.originLoad = pointOriginLoad(point, plane);
  const double scale = loadCase.scaleFactor;
  for (double& value : point.displacement) value *= scale;
  for (double& value : point.load) value *= scale;
  for (double& value : point.originLoad) value *= scale;
  return point;
}

void AXIALHEAD(const ProblemStore& store, const DistributedLoadTables& tables, OriginLoad& load) {
  if (tables.globalAxial == 0) return;
  const bool plane = store.control.analysisType == kPlaneAnalysis;
  // A negative pile count is raised to 0 before the cast, which would otherwise wrap it to a huge
  // value and let the loop run over the stored rows.
  const std::size_t rows = std::min({static_cast<std::size_t>(std::max(store.pileCount, 0)),
                                     tables.rows.size(), store.pileRows.size()});
  for (std::size_t u = 0; u < rows; ++u) {
    const PileRow& pile = store.pileRows[u];
    const double p = tables.rows[u].headAxialLoad;
    if (plane) {
      const double psi = pile.batterAngle;
      // An axial load of 100 at a batter of 30 degrees gives about 86.6 along X and 50 along Y,
      // applied at the pile head.
      addPlaneForce(load, p * std::cos(psi), p * std::sin(psi), pile.headX, pile.headY);
    } else {
      // The three factors are the direction cosines of the pile axis; their squares sum to 1, so
      // the force keeps the magnitude p.
      const double cosBeta = std::cos(pile.beta);
      addSpaceForce(load,
                    {p * std::sin(pile.beta), p * (std::cos(pile.alpha) * cosBeta),
                     p * (std::sin(pile.alpha) * cosBeta)},
                    {pile.headX, pile.headY, pile.headZ});
    }
  }
}

}  // namespace pilecap
