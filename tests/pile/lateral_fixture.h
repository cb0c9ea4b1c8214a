// A small problem store for the lateral solver: one pile row of a uniform round section in
// a soil of one layer, filled field by field, with the pile's geometry and p-y state.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "input/problem_store.h"
#include "pile/lateral_solver.h"
#include "soil/pile_geometry.h"
#include "soil/py_pile_inputs.h"
#include "soil/py_walk.h"
#include "soil/soil_profile.h"
#include "support/soil_layers.h"

namespace pilecap::testing {

// A round section of diameter b and bending stiffness ei in both planes.
inline SectionStiffness roundSection(double from, double to, double b, double ei) {
  SectionStiffness section;
  section.depthFrom = from;
  section.depthTo = to;
  section.crossSection = 1;
  SectionEndValues values;
  values.youngsModulus = 1.0;
  values.width = b;
  values.area = 3.0;
  values.secondMoment1 = values.secondMoment2 = ei;
  values.bendingStiffness1 = values.bendingStiffness2 = ei;
  values.momentCapacity = 40.0;
  values.shearCapacity = 8.0;
  section.top = section.bottom = values;
  return section;
}

struct LateralFixture {
  std::unique_ptr<ProblemStore> storage = std::make_unique<ProblemStore>();
  ProblemStore& store = *storage;
  AnalysisControls current;  // of the case in progress
  std::vector<RowDistributedLoad> distributedLoads;
  LateralCaseControls controls;
  PileGeometry geometry;
  PilePyState py;

  // A vertical pile of length `length` in `increments`, its head at X = 0 with the ground
  // `groundOffset` below it, in `layers`.
  LateralFixture(std::vector<SoilLayer> layers, double length, int increments, double b, double ei,
                 double groundOffset = -1.0e-5, bool space = true) {
    store.control.analysisType = space ? 3 : 2;
    store.soilLayers = std::move(layers);
    store.soilProfile = buildSoilProfile(store.soilLayers);
    PileRow row;
    row.connectionZZ = 1;
    row.connectionYY = 1;
    row.pilesInRow = 1.0;
    row.property = 1;
    row.axialLoadFactor = 1.0;
    row.beta = std::acos(-1.0) / 2.0;
    row.groundOffset = groundOffset;
    store.pileRows = {row};
    PileProperty property;
    property.increments = increments;
    property.length = length;
    property.sections = {{0.0, length, 1}};
    store.pileProperties = {property};
    store.sectionStiffness = {{roundSection(0.0, length, b, ei)}};
    current.pileTolerance = 1.0e-12;
    current.maxPileIterations = 100;
    current.staticLoading = 1;
    controls = lateralCaseControls(current);
    refresh();
  }

  PileRow& row() { return store.pileRows[0]; }

  // Geometry and p-y state after a change of the row, the property or the soil.
  void refresh() {
    PileGeometryOptions options;
    options.assignedCurveSet = usesAssignedPyCurveSet(store, row());
    geometry = PILGEO(row(), store.pileProperties[0], store.soilProfile, options, store.units,
                      store.labels);
    py = makePilePyState(store.soilLayers.size());
  }

  LateralHeadInput head(double y0, double sy, double z0 = 0.0, double sz = 0.0) const {
    LateralHeadInput input;
    input.group = 1;
    input.deflectionY = y0;
    input.slopeY = sy;
    input.deflectionZ = z0;
    input.slopeZ = sz;
    return input;
  }

  LateralOutcome space(const LateralHeadInput& input, PileResults* results = nullptr) {
    return LATPIL({store, geometry, controls}, input, py, results);
  }
  LateralOutcome plane(const LateralHeadInput& input, PileResults* results = nullptr) {
    return LATP2D({store, geometry, controls}, input, py, results);
  }
};

}  // namespace pilecap::testing
