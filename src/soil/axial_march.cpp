/*
 * Carries force and movement up a pile from an assumed state at its tip, one element at a time.
 * Side resistance depends on the movement at the element's middle, which itself depends on that
 * resistance, so each element is solved by repeated substitution before the next one starts from
 * its top. The stiffness is read from a table built beforehand from the pile's sections, for
 * either axial load or torque.
 */
#include "soil/axial_march.h"

#include <cmath>

namespace pilecap {

namespace {

StiffnessTable stiffnessTable(std::span<const SectionStiffness> sections, bool axial) {
  StiffnessTable table;
  for (const SectionStiffness& section : sections) {
    const auto value = [axial](const SectionEndValues& end) {
      return axial ? end.area * end.youngsModulus : end.torsionalStiffness;
    };
    table.push_back(
        {section.depthFrom, section.depthTo, value(section.top), value(section.bottom)});
  }
  return table;
}

// Mid-point movement of an element from the force at its bottom and top.
double midpointMovement(double bottomMovement, double bottomForce, double topForce,
                        double flexibility) {
  // The force at mid-height is the mean of the two ends, and the lower half shortens under the
  // mean of bottom and mid-height force over half the flexibility, hence 0.25. With 100 at the
  // bottom and 140 at the top, the movement grows by (100 + 120) x 0.25 = 55 times the
  // flexibility.
  return bottomMovement + (bottomForce + (bottomForce + topForce) / 2.0) * 0.25 * flexibility;
}

}  // namespace

StiffnessTable axialStiffness(std::span<const SectionStiffness> sections) {
  return stiffnessTable(sections, true);
}

StiffnessTable torsionalStiffness(std::span<const SectionStiffness> sections) {
  return stiffnessTable(sections, false);
}

// The sections must run in order from the head down, since the first one whose end is not above
// the position is used; at a shared boundary that is the upper section. A section from 0 to 10
// with 100 at its top and 200 at its bottom gives 140 at position 4. A section of no length
// returns its top value, which avoids dividing by zero.
double stiffnessAt(const StiffnessTable& table, double position) {
  if (table.empty()) return 0.0;
  if (position < table.front().from) return table.front().top;
  for (const StiffnessSegment& segment : table) {
    if (position > segment.to) continue;
    const double span = segment.to - segment.from;
    if (span <= 0.0) return segment.top;
    return segment.top + (position - segment.from) * (segment.bottom - segment.top) / span;
  }
  return table.back().bottom;
}

MarchGeometry marchGeometry(const AxialPile& pile) {
  return {pile.row.headX, pile.property.length, verticalLength(pile), pile.property.increments};
}

double marchNodeX(const MarchGeometry& geometry, int node) {
  return geometry.headX + geometry.verticalLength -
         node * geometry.verticalLength / geometry.increments;
}

MarchResult marchFromTip(const MarchModel& model, const MarchGeometry& geometry, double tipMovement,
                         double tipForce) {
  const int n = geometry.increments;
  // Two element lengths are kept because the pile may be inclined: the vertical one locates the
  // curves in the soil, the one along the pile serves the stiffness lookup, the shaft area and the
  // shortening. The number of increments divides both and must be positive.
  const double h = geometry.length / n;
  const double hv = geometry.verticalLength / n;
  MarchResult result;
  result.force.reserve(static_cast<std::size_t>(n) + 1);
  result.movement.reserve(static_cast<std::size_t>(n) + 1);
  double bottomForce = tipForce;
  double bottomMovement = tipMovement;
  for (int j = 1; j <= n; ++j) {
    const double x = geometry.headX + geometry.verticalLength - (j - 0.5) * hv;
    const double stiffness = stiffnessAt(model.stiffness, geometry.length - (j - 0.5) * h);
    // An element without stiffness would shorten or twist without bound: it is taken as
    // rigid instead (its message, if any, belongs to the caller).
    const double flexibility = stiffness > 0.0 ? h / stiffness : 0.0;
    double mid = bottomMovement;
    double topForce = bottomForce;
    double topMovement = bottomMovement;
    for (int iteration = 1;; ++iteration) {
      const double t = sideResistance(model.curves, x, model.movementScale * mid);
      const double added = t * model.resistanceScale * h;
      topForce = bottomForce + added;
      topMovement = bottomMovement + (bottomForce + added / 2.0) * flexibility;
      const double next = midpointMovement(bottomMovement, bottomForce, topForce, flexibility);
      // The force and movement kept for the top come from the mid-point value before this last
      // update, which differs from the new one by no more than the tolerance. At the iteration
      // bound they are kept as they stand and the march goes on.
      if (std::fabs(next - mid) <= kMarchTolerance) break;
      if (iteration == kMarchIterations) {
        result.iterationLimit = true;
        break;
      }
      mid = next;
    }
    // The state below the element is stored before moving up, so the head has to be added after
    // the loop, giving n + 1 nodes for n elements.
    result.force.push_back(bottomForce);
    result.movement.push_back(bottomMovement);
    bottomForce = topForce;
    bottomMovement = topMovement;
  }
  result.force.push_back(bottomForce);
  result.movement.push_back(bottomMovement);
  return result;
}

}  // namespace pilecap
