/*
 * Writes one pile row to the curve data file: a leading integer record, the head position and
 * angles, then a node record and a section record for each node from head to tip. Node depths come
 * from the geometry of the pile setup, section values from a lookup by distance along the pile.
 * Both returns come before the first write, so a rejected row leaves nothing in the file.
 */
#include "pile/pile_plot.h"

#include <array>

#include "soil/py_pile_inputs.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

constexpr int kPileRecord = 0;

}  // namespace

void PILPLT(CurveDataWriter& writer, const ProblemStore& store, int row) {
  if (row < 1 || static_cast<std::size_t>(row) > store.pileRows.size()) return;
  const PileRow& pile = store.pileRows[static_cast<std::size_t>(row) - 1];
  const PyPileSetup setup = makePyPileSetup(store, row);
  const PileGeometry& geometry = setup.geometry;
  const int n = geometry.increments;
  if (n < 1) return;
  const double length = store.pileProperties[static_cast<std::size_t>(pile.property) - 1].length;
  const auto& sections = store.sectionStiffness[static_cast<std::size_t>(pile.property) - 1];
  const auto at = [&](double along, double SectionEndValues::*value) {
    return sectionValueAt(sections, length, along, value);
  };
  writer.integers(row, n + 1, kPileRecord);
  const std::array<double, 6> head = {pile.headX, pile.headY, pile.headZ,
                                      pile.alpha, pile.beta,  pile.theta};
  writer.values(head);
  for (int i = 0; i <= n; ++i) {
    // Measured from the head, unlike geometry.position, which starts at the head's X.
    const double along = i * geometry.increment;
    writer.node(i + 1, geometry.x[static_cast<std::size_t>(i)]);
    const std::array<double, 6> section = {
        setup.diameter(along),
        at(along, &SectionEndValues::bendingStiffness1),
        at(along, &SectionEndValues::bendingStiffness2),
        at(along, &SectionEndValues::youngsModulus) * at(along, &SectionEndValues::area),
        at(along, &SectionEndValues::torsionalStiffness),
        at(along, &SectionEndValues::momentCapacity)};
    writer.values(section);
  }
}

}  // namespace pilecap
