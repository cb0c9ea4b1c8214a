// The problem store: every input table of one run, and the tables derived from them for
// the analysis. The run sequence builds one per run and drops it at its end, so no row of
// an earlier run can be read by mistake. The input phases fill it; from the analysis on it
// is read only, and what changes from one analysis to the next lives in the driver's
// analysis state.
//
// Conventions
// - Tables are std::vector: element k-1 holds the row numbered k in the input, and a
//   table's count is its size(). Readers check each count against `capacity` before
//   storing rows, and end the run with a message when a count is over.
// - Quantities are in the units of the input data file until the unit conversion runs,
//   and in the internal units of the run's unit system afterwards (inch and pound, or
//   metre and kilonewton). Angles read in degrees are turned into radians by the
//   derivations of the echo phase, which write them into the derived tables only.
// - Texts hold the 80-character field with trailing blanks removed.
// - Every field starts at zero (or empty), except where a comment gives another value.
// - Every record has a defaulted ==, comparing all of its fields.
#pragma once

#include <string>
#include <vector>

#include "input/curve_table.h"
#include "input/store_capacity.h"
#include "input/store_control.h"
#include "input/store_curves.h"
#include "input/store_derived.h"
#include "input/store_generated.h"
#include "input/store_loads.h"
#include "input/store_piles.h"
#include "input/store_places.h"
#include "input/store_sections.h"
#include "input/store_soil.h"
#include "input/units.h"

namespace pilecap {

struct ProblemStore {
  ProblemStore() = default;
  // Large; passed by reference only.
  ProblemStore(const ProblemStore&) = delete;
  ProblemStore& operator=(const ProblemStore&) = delete;
  ProblemStore(ProblemStore&&) = default;
  ProblemStore& operator=(ProblemStore&&) = default;

  std::string title;
  ControlOptions control;
  // Set from the control record as soon as it is read.
  UnitSystem units;
  UnitLabels labels;
  ColumnLabels columnLabels;
  CapOptions cap;

  // Loading.
  EnvelopeOptions caseEnvelope;
  std::vector<LoadCase> loadCases;
  EnvelopeOptions combinationEnvelope;
  std::vector<LoadCombination> loadCombinations;
  std::vector<DistributedLoadSet> distributedLoadSets;

  // Piles.
  std::vector<PileGroup> pileGroups;  // the arrangement, plane or space form
  std::vector<PileProperty> pileProperties;
  std::vector<CrossSection> crossSections;

  // Soil.
  std::vector<SoilLayer> soilLayers;

  // Curve tables as read.
  std::vector<PyCurveSet> userPyCurveSets;
  std::vector<int> generatedLoadSettlementRows;  // entry h: the pile row defining generated curve h
  std::vector<int> generatedTorqueRotationRows;  // space only
  std::vector<CurveTable> userLoadSettlementCurves;  // x: displacement, y: axial load
  std::vector<CurveTable> userTorqueRotationCurves;  // x: rotation (radians), y: torque
  std::vector<MomentCurvatureSet> userMomentCurvatureSets;
  std::vector<SectionCurveSet> sectionCurveSets;
  std::vector<ReductionFactorSet> reductionFactorSets;
  std::vector<SoilMovementPoint> soilMovement;

  // Print and output requests.
  std::vector<PyCurvePrintRequest> pyCurvePrints;
  CurveOutputRequest curveOutput;

  // The lines of the rows whose references are checked after the whole file is read.
  InputPlaces places;

  // Derived in the echo phase, before the tables that print them.
  std::vector<PileRow> pileRows;  // arrangement rows, then the cap row
  int pileCount = 0;              // pile rows without the cap row; the parallel loops use it
  std::vector<std::vector<SectionStiffness>> sectionStiffness;  // per property, per section
  std::vector<MomentCurvatureSet> momentCurvatureSets;    // user sets, then the sections' sets
  std::vector<CurveTable> generatedLoadSettlementCurves;  // x: head movement, y: head force
  std::vector<CurveTable> generatedTorqueRotationCurves;  // x: rotation, y: torque
  GeneratedLoadTransfer generatedLoadTransfer;            // same numbering, with the tip columns
  SoilProfile soilProfile;

  friend bool operator==(const ProblemStore&, const ProblemStore&) = default;
};

}  // namespace pilecap
