// Title, control record and pile-cap options of the problem store.
#pragma once

#include <string>

namespace pilecap {

// Control item 2.
enum class AnalysisType { Plane = 2, Space = 3 };

// Control item 3: how the pile cap takes part in the lateral resistance.
enum class CapOption {
  NotConsidered = 0,
  Embedded = 1,         // the head node is evaluated for the cap too
  EmbeddedPassive = 2,  // embedded, and the passive-resistance record is read
};

// Control item 8: reduction factors for closely spaced piles.
enum class GroupReduction {
  None = 0,
  ComputedForLoad = 1,      // computed; combined for the cap's movement
  UserForLoad = 2,          // as given; combined for the cap's movement
  ComputedForMovement = 3,  // computed for the defined movement of record 5
  UserForMovement = 4,      // as given, with record 5
};

// The control record. Named fields rather than an array of 21: the options are read in
// one place and tested in dozens. The fields keep the integers as entered, which the echo
// prints and the validation checks; the analysis reads the items that switch it through
// the typed accessors below, which take a value outside the validated range as the
// item's first choice (the store before reading holds zeros). Item 12 is read and not kept.
struct ControlOptions {
  int unitSystem = 0;        // item 1: 1 English, 2 SI, 3 open (converted as English)
  int analysisType = 0;      // item 2: 2 plane (3 cap DOF), 3 space (6 cap DOF)
  int capOption = 0;         // item 3: 0 not considered, 1 embedded, 2 also passive record
  int flexibleCap = 0;       // item 4: 0 rigid, 1 plate analysis, 2 plate model written out
  int userPyCurves = 0;      // item 5
  int userAxialCurves = 0;   // item 6: user load-displacement curves
  int userTorqueCurves = 0;  // item 7: user torque-rotation curves
  // item 8: 0 none, 1 computed, 2 user, 3 computed for a defined movement, 4 user (record 5 read)
  int groupReduction = 0;
  int nonlinearBending = 0;      // item 9: > 0 moment-curvature sets given
  int showAxialLoadFactor = 0;   // item 10: echo only; the factors are always used
  int printPyCurves = 0;         // item 11
  int averageDiameterRatio = 0;  // item 13: nonzero average diameter for s/b, 0 first row's
  int adjustBatterDepth = 0;     // item 14
  int generatedAxialNote = 0;    // item 15: echo note only
  int extendInterpolation = 0;   // item 16: axial and torsional curves beyond their ends
  int forceInKips = 0;           // item 17: English reports in kips; forces stay in pounds
  int reductionAlongDepth = 0;   // item 18
  int soilMovement = 0;          // item 19
  int curveOutput = 0;           // item 20
  int binaryCurveFile = 0;       // item 21: nonzero binary curve data file, 0 text

  // Record 5, present when item 8 is 3 or 4; 1.0 when absent.
  double reductionMovementY = 1.0;
  double reductionMovementZ = 1.0;

  AnalysisType analysis() const {
    return analysisType == static_cast<int>(AnalysisType::Space) ? AnalysisType::Space
                                                                 : AnalysisType::Plane;
  }
  CapOption cap() const {
    switch (capOption) {
      case static_cast<int>(CapOption::Embedded):
        return CapOption::Embedded;
      case static_cast<int>(CapOption::EmbeddedPassive):
        return CapOption::EmbeddedPassive;
      default:
        return CapOption::NotConsidered;
    }
  }

  GroupReduction reduction() const {
    return groupReduction >= static_cast<int>(GroupReduction::ComputedForLoad) &&
                   groupReduction <= static_cast<int>(GroupReduction::UserForMovement)
               ? static_cast<GroupReduction>(groupReduction)
               : GroupReduction::None;
  }
  // The factors follow the cap's movement (1, 2) or a movement defined by record 5 (3, 4);
  // they are computed (1, 3) or given with the pile rows (2, 4).
  bool reductionFollowsCap() const {
    return reduction() == GroupReduction::ComputedForLoad ||
           reduction() == GroupReduction::UserForLoad;
  }
  bool reductionDefinesMovement() const {
    return reduction() == GroupReduction::ComputedForMovement ||
           reduction() == GroupReduction::UserForMovement;
  }
  bool reductionComputed() const {
    return reduction() == GroupReduction::ComputedForLoad ||
           reduction() == GroupReduction::ComputedForMovement;
  }

  friend bool operator==(const ControlOptions&, const ControlOptions&) = default;
};

struct CapOptions {
  // Cap record (lengths: feet in English input before conversion).
  double length = 0.0;              // along Y
  double width = 0.0;               // along Z
  double thickness = 0.0;           // along X
  double equivalentDiameter = 0.0;  // 0 when not used

  // Passive-resistance record (control item 3 = 2).
  int lateralModel = 0;  // nonzero equivalent lateral spring, 0 equivalent lateral load
  int soilModel = 0;     // 0 soil data, 1 FHD from soil parameters, else FHD as below
  int springIncrements = 0;
  double k50 = 0.0;
  double ultimateForce = 0.0;
  double maxDisplacement = 0.0;

  // Flexible-cap record (control item 4 > 0); not converted on reading.
  double plateCentreX = 0.0;
  double plateOffsetY = 0.0;
  int elementsAlongLength = 0;
  int elementsAcrossWidth = 0;
  double youngsModulus = 0.0;
  double poissonsRatio = 0.0;

  // Derived by the echo: the cap width of the passive resistance and of the cap's soil
  // springs (the input width in plane, the diagonal in space, or the equivalent diameter
  // of an embedded cap). The flexible cap's plate uses `length` and `width` as read.
  double analysisWidth = 0.0;

  friend bool operator==(const CapOptions&, const CapOptions&) = default;
};

}  // namespace pilecap
