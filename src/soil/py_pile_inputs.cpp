/*
 * Gathers from the problem store what a p-y evaluation of one pile row needs. makePyPileSetup
 * resolves the row's numbered references and builds the geometry once; pyWalkInputs then joins
 * that setup with a loading, multipliers and deflections. The setup points into the store instead
 * of owning tables, so the store must stay alive and unchanged while a setup is in use.
 */
#include "soil/py_pile_inputs.h"

#include "soil/soil_profile.h"
#include "soil/user_py_curves.h"

namespace pilecap {

namespace {

constexpr double kSmallestWidth = 1.0e-5;

// Looks up an entry by its number from 1; zero, negative or too large numbers give nullptr, which
// callers read as "none".
template <typename T>
const T* numbered(const std::vector<T>& table, int number) {
  if (number < 1 || static_cast<std::size_t>(number) > table.size()) return nullptr;
  return &table[static_cast<std::size_t>(number) - 1];
}

}  // namespace

bool usesAssignedPyCurveSet(const ProblemStore& store, const PileRow& row) {
  return store.control.userPyCurves == 1 && row.pyCurveSet > 0;
}

double sectionWidthAt(const std::vector<SectionStiffness>& sections, double pileLength,
                      double along) {
  if (sections.empty()) return 0.0;
  const double width = sectionValueAt(sections, pileLength, along, &SectionEndValues::width);
  // Keeps a missing or near-zero width from reaching the criteria as a diameter, as long as the
  // last section's bottom width is filled in.
  return width < kSmallestWidth ? sections.back().bottom.width : width;
}

PyLoading currentPyLoading(const AnalysisControls& controls) {
  PyLoading loading;
  loading.cyclic = controls.staticLoading != 1;
  // Static loading counts as one cycle, whatever number the controls hold.
  loading.cycles = loading.cyclic ? static_cast<double>(controls.cycles) : 1.0;
  return loading;
}

PyPileSetup makePyPileSetup(const ProblemStore& store, int row) {
  PyPileSetup setup;
  setup.row = row;
  const PileRow* pile = numbered(store.pileRows, row);
  if (pile == nullptr) return setup;
  const PileProperty* property = numbered(store.pileProperties, pile->property);
  const std::vector<SectionStiffness>* sections = numbered(store.sectionStiffness, pile->property);
  // The geometry is still default here, with 0 increments and status Completed, so callers must
  // test the increments as well as the status.
  if (property == nullptr || sections == nullptr) return setup;
  PileGeometryOptions options;
  options.adjustBatterDepth = store.control.adjustBatterDepth != 0;
  options.assignedCurveSet = usesAssignedPyCurveSet(store, *pile);
  options.belowProfileStatus = store.control.analysis() == AnalysisType::Plane
                                   ? CompletionCode::PileBelowProfile2D
                                   : CompletionCode::PileBelowProfile;
  setup.geometry = PILGEO(*pile, *property, store.soilProfile, options, store.units, store.labels);
  const double length = property->length;
  // Captures the section table by pointer and the length by value, so the function stays usable
  // after this call returns but not after the store's table goes.
  setup.diameter = [sections, length](double along) {
    return sectionWidthAt(*sections, length, along);
  };
  // Filled even when the row does not use the set for its whole length, since a soil layer of the
  // user-curve type draws on it too.
  setup.userCurves = userPyCurveSet(store.userPyCurveSets, pile->pyCurveSet);
  if (store.control.reductionAlongDepth != 0) {
    // An unknown set number leaves the pointer null, the same as with reduction switched off.
    setup.depthFactors = numbered(store.reductionFactorSets, pile->reductionFactorSet);
  }
  return setup;
}

PyWalkInputs pyWalkInputs(const ProblemStore& store, const PyPileSetup& setup,
                          const PyLoading& loading, const PyFactors& multipliers,
                          std::span<const double> y) {
  // Indexes without a check, so call this only with a setup whose row exists in the store.
  const PileRow& row = store.pileRows[static_cast<std::size_t>(setup.row) - 1];
  return PyWalkInputs{.geometry = setup.geometry,
                      .row = row,
                      .layers = store.soilLayers,
                      .profile = store.soilProfile,
                      .units = store.units,
                      .loading = loading,
                      .multipliers = multipliers,
                      .depthFactors = setup.depthFactors,
                      .y = y,
                      .movementY = {},
                      .movementZ = {},
                      .userCurves = setup.userCurves,
                      .diameter = setup.diameter,
                      .capOption = store.control.cap(),
                      .capWidth = store.cap.analysisWidth,
                      .capMember = false};
}

}  // namespace pilecap
