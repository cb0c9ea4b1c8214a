// Capacities of the problem store: the largest counts a conforming input data file holds.
#pragma once

#include <array>

namespace pilecap {

namespace capacity {

inline constexpr int kLoadCases = 100;
inline constexpr int kLoadCombinations = 100;
inline constexpr int kCasesPerCombination = 100;
inline constexpr int kConcentratedLoadsPerCase = 100;  // also per combination
inline constexpr int kDistributedLoadsPerCase = 100;   // also per combination
inline constexpr int kDistributedLoadSets = 2500;
inline constexpr int kPointsPerDistributedLoadSet = 100;

inline constexpr int kPileGroups = 2500;  // rows of the pile arrangement
inline constexpr int kPileProperties = 50;
inline constexpr int kSectionsPerProperty = 19;
inline constexpr int kIncrementsPerProperty = 100;  // elements along one pile
inline constexpr int kNodesPerPileRow = 101;        // distributed-load node tables
inline constexpr int kAlongPileSlots = 107;         // along-pile results; node i in slot i + 4
inline constexpr int kPileWorkEntries = 108;        // per-quantity work arrays of the pile solvers

inline constexpr int kCrossSections = 100;
inline constexpr int kBarsPerSection = 100;     // reinforcing bars with listed coordinates
inline constexpr int kStrandsPerSection = 100;  // strands with listed coordinates
inline constexpr int kDimensionValues = 8;      // d1 ... d8
inline constexpr int kPropertyValues = 10;      // p1 ... p10
inline constexpr int kNonlinearValues = 35;     // m1 ... m35

inline constexpr int kSoilLayers = 20;
inline constexpr int kSoilRowsPerLayer = 2;   // top and bottom
inline constexpr int kSoilRowValues = 10;     // values stored per soil row
inline constexpr int kSoilRowValuesUsed = 9;  // slots 1-9 carry parameters
inline constexpr int kSoilProfileRows = 80;   // two per layer are used

inline constexpr int kUserPyCurveSets = 50;
inline constexpr int kCurvesPerPyCurveSet = 20;
inline constexpr int kPointsPerPyCurve = 50;
inline constexpr int kUserAxialCurves = 50;  // user load-displacement curves
inline constexpr int kPointsPerAxialCurve = 50;
inline constexpr int kGeneratedCurvePoints = 19;  // every generated axial or torsional curve
inline constexpr int kSoilMovementPoints = 24;

inline constexpr int kEnvelopeColumns = 25;  // column selection of the case or combination envelope
inline constexpr int kColumnSelection = 25;  // column selection of one case or combination
inline constexpr int kControlItems = 21;     // integers of the control record

inline constexpr int kTitleLength = 80;
inline constexpr int kNameLength = 80;  // case, combination, cross-section and AISC names

// Tables whose size the input format leaves open: bounds far above any real problem,
// so that a corrupt count ends the run instead of sizing a table from it.
inline constexpr int kUserTorqueCurves = 50;  // as the user axial curves
inline constexpr int kPointsPerTorqueCurve = 50;
inline constexpr int kMomentCurvatureSets = 200;  // two per cross section
inline constexpr int kCurvesPerMomentCurvatureSet = 50;
inline constexpr int kPointsPerMomentCurvatureCurve = 200;
inline constexpr int kSectionCurveSets = 100;      // one per cross section
inline constexpr int kReductionFactorSets = 2500;  // one per pile row
inline constexpr int kPointsPerReductionFactorSet = 50;
inline constexpr int kStiffnessLevels = 100;  // levels of a foundation-stiffness request
inline constexpr int kStiffnessOptions = 12;  // option values after the levels
inline constexpr int kStiffnessValues = kStiffnessLevels + kStiffnessOptions;
inline constexpr int kPyCurvePrints = 1000;         // p-y curves to print
inline constexpr int kPointsPerPyCurvePrint = 100;  // deflections of one printed curve
inline constexpr int kCurveOutputValues = 100;      // each list of the curve output request
inline constexpr int kSkippedCapGroups = 10000;     // the cap record's skipped block
inline constexpr int kSkippedCapValues = 10000;
inline constexpr int kSkippedSectionValues = 100;  // record 11 of a nonlinear cross section

static_assert(kNodesPerPileRow == kIncrementsPerProperty + 1);
static_assert(kPileWorkEntries >= kIncrementsPerProperty + 7);

}  // namespace capacity

// Slot (from 0) of the head node in every along-pile node array; node i is in slot
// kHeadSlot + i, one-based slot i + 4.
inline constexpr int kHeadSlot = 3;

}  // namespace pilecap
