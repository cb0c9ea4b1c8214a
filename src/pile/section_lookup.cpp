/*
 * Answers two questions for a pile analysis: what section values hold at a position, and what
 * bending stiffness follows from the current curvature. SECPRP wraps a property's sections in a
 * lookup, whose set numbers momentCurvatureSet resolves to pointers; EIMPHY then uses those
 * pointers node by node through secantStiffness. The lookups and pointers refer into the store, so
 * its tables must outlive them and not be resized meanwhile. extendLastSections is the one
 * function that changes the store and has to run before the lookups.
 */
#include "pile/section_lookup.h"

#include <cmath>

namespace pilecap {

void extendLastSections(ProblemStore& store) {
  const std::size_t count = std::min(store.sectionStiffness.size(), store.pileProperties.size());
  for (std::size_t p = 0; p < count; ++p) {
    std::vector<SectionStiffness>& sections = store.sectionStiffness[p];
    if (!sections.empty()) {
      // A 20 long pile gets a last section ending at 24, and value() interpolates toward that
      // depth. The result depends only on the length, so a repeated call changes nothing.
      sections.back().depthTo = kLastSectionReach * store.pileProperties[p].length;
    }
  }
}

// The first section whose bottom is not above the position wins, so sections must run downward
// from the head, and a shared boundary belongs to the upper one.
const SectionStiffness* SectionLookup::sectionAt(double position) const {
  for (const SectionStiffness& section : sections_) {
    if (position <= section.depthTo) return &section;
  }
  return nullptr;
}

double SectionLookup::value(double position, double SectionEndValues::*member) const {
  if (sections_.empty()) return 0.0;
  if (position < sections_.front().depthFrom) return sections_.front().top.*member;
  const SectionStiffness* section = sectionAt(position);
  if (section == nullptr) return sections_.back().bottom.*member;
  const double top = section->top.*member;
  const double length = section->depthTo - section->depthFrom;
  // A section without length has no slope to interpolate and would divide by zero. Otherwise,
  // values 0.6 to 0.4 over depths 2 to 6 give 0.6 + 1 x (-0.2) / 4 = 0.55 at depth 3.
  if (length <= 0.0) return top;
  return top + (position - section->depthFrom) * (section->bottom.*member - top) / length;
}

double SectionLookup::width(double position) const {
  const double width = value(position, &SectionEndValues::width);
  // The empty check guards back(); a property without sections keeps width 0.
  if (width < kSmallestWidth && !sections_.empty()) return sections_.back().top.width;
  return width;
}

double SectionLookup::inertia1(double position) const {
  return value(position, &SectionEndValues::secondMoment1);
}

double SectionLookup::inertia2(double position) const {
  return value(position, &SectionEndValues::secondMoment2);
}

double SectionLookup::area(double position) const {
  return value(position, &SectionEndValues::area);
}

double SectionLookup::momentCapacity(double position) const {
  return value(position, &SectionEndValues::momentCapacity);
}

double SectionLookup::shearCapacity(double position) const {
  return value(position, &SectionEndValues::shearCapacity);
}

// Bending in plane y turns the section about z, hence the Z set here and the Y set in the second
// function.
int SectionLookup::momentCurvatureTable1(double position) const {
  if (sections_.empty()) return 0;
  if (position < sections_.front().depthFrom) return sections_.front().momentCurvatureSetZ;
  const SectionStiffness* section = sectionAt(position);
  return (section != nullptr ? *section : sections_.back()).momentCurvatureSetZ;
}

int SectionLookup::momentCurvatureTable2(double position) const {
  if (sections_.empty()) return 0;
  if (position < sections_.front().depthFrom) return sections_.front().momentCurvatureSetY;
  const SectionStiffness* section = sectionAt(position);
  return (section != nullptr ? *section : sections_.back()).momentCurvatureSetY;
}

SectionLookup SECPRP(const ProblemStore& store, int property) {
  if (property < 1 || static_cast<std::size_t>(property) > store.sectionStiffness.size()) {
    return SectionLookup({});
  }
  return SectionLookup(store.sectionStiffness[static_cast<std::size_t>(property - 1)]);
}

const MomentCurvatureSet* momentCurvatureSet(const ProblemStore& store, int number) {
  if (number < 1 || static_cast<std::size_t>(number) > store.momentCurvatureSets.size()) {
    return nullptr;
  }
  const MomentCurvatureSet& set = store.momentCurvatureSets[static_cast<std::size_t>(number - 1)];
  // A set without curves counts as none, which keeps secantStiffness from calling front() on an
  // empty list.
  return set.curves.empty() ? nullptr : &set;
}

namespace {

// M(phi) / phi on one level.
double levelStiffness(const CurveTable& curve, double phi) {
  const std::vector<CurvePoint>& points = curve.points;
  // A curve drawn from the origin: its secant below the first point of positive curvature is
  // that point's, not 0/0. Curvatures increase along a curve, so only the first can be <= 0.
  const std::size_t first = !points.empty() && points.front().x <= 0.0 ? 1 : 0;
  if (first >= points.size()) return 0.0;
  // Also catches phi = 0, so the divisions by phi below are safe from zero.
  if (phi <= points[first].x) return points[first].y / points[first].x;
  for (std::size_t k = first; k + 1 < points.size(); ++k) {
    const CurvePoint& before = points[k];
    const CurvePoint& after = points[k + 1];
    if (after.x >= phi) {
      // The moment is interpolated, not the stiffness: between (0.001, 100) and (0.003, 200), phi
      // = 0.002 gives M = 150 and EI = 75000.
      const double moment =
          before.y + (phi - before.x) * (after.y - before.y) / (after.x - before.x);
      return moment / phi;
    }
  }
  // Past the last point the moment stays constant, so the stiffness falls as 1 / phi.
  return points.back().y / phi;
}

}  // namespace

double secantStiffness(const MomentCurvatureSet& set, double axialForce, double curvature) {
  const std::vector<MomentCurvatureCurve>& levels = set.curves;
  if (levels.size() == 1 || axialForce <= levels.front().axialLoad) {
    return levelStiffness(levels.front().curve, curvature);
  }
  if (axialForce >= levels.back().axialLoad) return levelStiffness(levels.back().curve, curvature);
  // Levels must be in increasing axial load. The earlier returns leave N strictly between the
  // first and last loads, so level j + 1 exists and its load exceeds N, keeping the divisor
  // positive. With loads 0 and 1000 and stiffnesses 40 and 60, N = 250 gives 45.
  std::size_t j = 0;
  while (j + 1 < levels.size() && levels[j + 1].axialLoad <= axialForce) ++j;
  const MomentCurvatureCurve& lower = levels[j];
  const MomentCurvatureCurve& upper = levels[j + 1];
  const double eiLower = levelStiffness(lower.curve, curvature);
  const double eiUpper = levelStiffness(upper.curve, curvature);
  return eiLower +
         (axialForce - lower.axialLoad) * (eiUpper - eiLower) / (upper.axialLoad - lower.axialLoad);
}

void EIMPHY(const NodeCurvatureSets& sets, int n, double h, double axialForce, const NodeArray& y,
            NodeArray& stiffness) {
  const double h2 = h * h;
  for (int i = 0; i <= n; ++i) {
    const int k = entryOf(i);
    // The caller must have filled this entry with the elastic EI beforehand, since it is left as
    // it stands.
    if (sets[k] == nullptr) continue;
    // Nodes 0 and n also read the entries just outside the pile, which must hold valid
    // deflections. Deflections 0.010, 0.012, 0.015 at h = 0.5 give 0.001 / 0.25 = 0.004.
    double phi = std::fabs(y[k + 1] - 2.0 * y[k] + y[k - 1]) / h2;
    if (phi < kCurvatureFloor) phi = 0.0;
    stiffness[k] = secantStiffness(*sets[k], axialForce, phi);
  }
}

}  // namespace pilecap
