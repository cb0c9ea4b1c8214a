// The problem store: every input table of one run, and the tables the echo derives from
// them for the analysis. One object is built per run and dropped at its end, so no row
// of an earlier run can be read by mistake.
//
// Conventions
// - Tables are std::vector: element k-1 holds the row numbered k in the input, and a
//   table's count is its size(). Readers check each count against `capacity` before
//   storing rows, and end the run with a message when a count is over.
// - Quantities are in the units of the input data file until the unit conversion runs,
//   and in the internal units of the run's unit system afterwards (inch and pound, or
//   metre and kilonewton). Angles read in degrees are turned into radians by the echo,
//   which writes them into the derived tables only.
// - Texts hold the 80-character field with trailing blanks removed.
// - Every field starts at zero (or empty), except where a comment gives another value.
// - Every record has a defaulted ==, comparing all of its fields.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace pilecap {

// Largest counts a conforming input data file holds.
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

static_assert(kNodesPerPileRow == kIncrementsPerProperty + 1);
static_assert(kPileWorkEntries >= kIncrementsPerProperty + 7);

}  // namespace capacity

// ---------------------------------------------------------------------------------------
// Curve tables

struct CurvePoint {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

// A piecewise-linear table in the order read: never sorted or merged, since the
// interpolations walk the points as given. x is the deformation-like value (deflection,
// displacement, rotation, curvature, depth), y the force-like value, whatever order the
// file writes them in.
struct CurveTable {
  std::vector<CurvePoint> points;

  std::size_t size() const { return points.size(); }
  bool empty() const { return points.empty(); }
  void add(double x, double y) { points.push_back({x, y}); }

  friend bool operator==(const CurveTable&, const CurveTable&) = default;
};

// ---------------------------------------------------------------------------------------
// Title, control record and pile cap

// The control record. Named fields rather than an array of 21: the options are read in
// one place and tested in dozens, where `control.analysisType == 3` says more than
// `items[1] == 3`. Item 12 is read and not kept.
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

  // Derived by the echo: the cap width the analysis uses (diagonal in space, or the
  // equivalent diameter of an embedded cap).
  double analysisWidth = 0.0;

  friend bool operator==(const CapOptions&, const CapOptions&) = default;
};

// ---------------------------------------------------------------------------------------
// Loading

// Nine reals in file order; the plane form uses the first three and x, y.
struct ConcentratedLoad {
  double verticalLoad = 0.0;  // along X
  double horizontalLoadY = 0.0;
  double momentZ = 0.0;
  double horizontalLoadZ = 0.0;
  double momentY = 0.0;
  double momentX = 0.0;
  double x = 0.0;  // point of application
  double y = 0.0;
  double z = 0.0;

  friend bool operator==(const ConcentratedLoad&, const ConcentratedLoad&) = default;
};

struct DistributedLoad {
  int axis = 0;          // 1 global, otherwise local
  int firstRow = 0;      // pile rows of the arrangement
  int lastRow = 0;       // 0: the first row
  int rowIncrement = 0;  // 0: see the load formation
  int setY = 0;          // distributed-load set, < 1 none
  double factorY = 0.0;
  int setZ = 0;
  double factorZ = 0.0;

  friend bool operator==(const DistributedLoad&, const DistributedLoad&) = default;
};

// x: distance along the pile from the head, y: load intensity (force per length).
struct DistributedLoadSet {
  CurveTable curve;

  friend bool operator==(const DistributedLoadSet&, const DistributedLoadSet&) = default;
};

// Analysis controls of a case or combination (records LC1, LC2, LC5 and C1, C2, C5);
// the same type holds the values made current before a case is echoed or analysed.
struct AnalysisControls {
  int threadSetting = 0;  // processors to use, 0 automatic
  int staticLoading = 0;  // 1 static, 0 cyclic
  int cycles = 0;         // number of cycles of cyclic loading
  int maxCapIterations = 0;
  int maxPileIterations = 0;
  double capTolerance = 0.0;     // convergence of the pile-cap movement
  double pileTolerance = 0.0;    // pile deflections
  double incrementFactor = 0.0;  // load applied in increments of this factor
  double minIncrementFactor = 0.0;
  int alternativeTolerance = 0;  // nonzero: the two values below apply
  double alternativeDeflectionTolerance = 0.0;
  double alternativeRotationTolerance = 0.0;
  int axialVariation = 0;     // >= 1: variation of axial load along the piles
  int previousStiffness = 0;  // >= 1: bending stiffness of the previous iteration
  int printOption = 0;        // 0 cap, 1 cap and heads, 2 also along the piles
  int printInterval = 0;      // nodes, with print option 2

  friend bool operator==(const AnalysisControls&, const AnalysisControls&) = default;
};

// Envelope options of the load cases, or of the combinations.
struct EnvelopeOptions {
  int flag = 0;  // >= 1: envelopes are produced
  int printOption = 0;
  int printInterval = 0;
  std::array<int, capacity::kEnvelopeColumns> columns{};

  friend bool operator==(const EnvelopeOptions&, const EnvelopeOptions&) = default;
};

// Degrees of freedom of the point of definition are kept in file order:
// X, Y, rotation Z, Z, rotation Y, rotation X.
inline constexpr int kDefinitionPointDofs = 6;

struct LoadCase {
  std::string name;
  int loadType = 0;  // 0 dead ... 11 temperature, other values special
  double scaleFactor = 0.0;
  int excluded = 0;  // 1: not analysed
  AnalysisControls controls;
  std::array<int, capacity::kColumnSelection> columns{};  // along-pile result columns 1-25

  std::vector<ConcentratedLoad> concentratedLoads;
  std::vector<DistributedLoad> distributedLoads;
  int globalAxialAtHead = 0;  // 1: axial part of global distributed loads acts at the pile head

  // Foundation stiffness (LC4 items 2-4, LC12-LC13).
  int stiffnessRequest = 0;       // < 1 none, 1-10 by degrees of freedom, >= 11 level by level
  int stiffnessPrint = 0;         // 1: print the flexibility-method matrices
  int stiffnessDiagonalOnly = 0;  // 1: keep only the diagonal of each flexibility matrix
  std::vector<double> stiffnessValues;  // as read; levels, then options when 13 or more

  // Point of specified displacements or loads (LC14-LC17).
  int hasDefinitionPoint = 0;
  std::array<int, kDefinitionPointDofs> loadSpecified{};  // 1 load given, 0 displacement given
  std::array<double, kDefinitionPointDofs> specifiedDisplacement{};
  std::array<double, kDefinitionPointDofs> specifiedLoad{};
  std::array<double, 3> definitionPoint{};  // X, Y, Z

  friend bool operator==(const LoadCase&, const LoadCase&) = default;
};

struct CombinationTerm {
  int loadCase = 0;  // position in the load-case table
  double factor = 0.0;

  friend bool operator==(const CombinationTerm&, const CombinationTerm&) = default;
};

struct LoadCombination {
  std::string name;
  double bendingReduction = 0.0;
  double shearReduction = 0.0;
  int excluded = 0;  // 1: not analysed
  AnalysisControls controls;
  std::array<int, capacity::kColumnSelection> columns{};
  std::vector<CombinationTerm> terms;

  friend bool operator==(const LoadCombination&, const LoadCombination&) = default;
};

// ---------------------------------------------------------------------------------------
// Pile arrangement and pile properties

// One row of the arrangement as read; in space a row is one pile. Fields the plane form
// lacks stay 0; the plane form's single connection, spring and multiplier pair fill the
// Z-Z / along-Y fields.
struct PileGroup {
  int connectionZZ = 0;  // 1 pinned, 2 fixed, 3 elastically restrained
  int connectionYY = 0;  // space only
  int pilesInRow = 0;    // plane only
  int property = 0;
  int pyCurveSet = 0;               // user p-y set, 0 none
  int userLoadSettlementCurve = 0;  // 0: generated
  int userTorqueRotationCurve = 0;  // space only; 0: generated
  int reductionFactorSet = 0;       // reduction factors along depth, 0 none
  int generatedLoadSettlementCurve = 0;
  int generatedTorqueRotationCurve = 0;  // space only

  double springZ = 0.0;       // head rotational spring about z (plane: the only one)
  double springY = 0.0;       // about y, space only
  double spacing = 0.0;       // plane only
  double pMultiplierY = 0.0;  // movement along Y (plane: the only pair)
  double yMultiplierY = 0.0;
  double pMultiplierZ = 0.0;  // space only
  double yMultiplierZ = 0.0;
  double axialLoadFactor = 0.0;

  double headX = 0.0;  // vertical, positive downward
  double headY = 0.0;
  double headZ = 0.0;        // space only
  double batterSlope = 0.0;  // plane, degrees
  double alpha = 0.0;        // space, degrees
  double beta = 0.0;
  double theta = 0.0;
  double groundOffset = 0.0;  // "ground level" of the row: depth of the ground line below the head

  friend bool operator==(const PileGroup&, const PileGroup&) = default;
};

struct PileSection {
  double depthFrom = 0.0;  // from the pile head
  double depthTo = 0.0;
  int crossSection = 0;

  friend bool operator==(const PileSection&, const PileSection&) = default;
};

struct PileProperty {
  int increments = 0;  // elements along the pile
  double length = 0.0;
  int pileType = 0;  // 1 driven pile, 2 drilled shaft
  std::vector<PileSection> sections;

  friend bool operator==(const PileProperty&, const PileProperty&) = default;
};

// ---------------------------------------------------------------------------------------
// Cross sections
//
// The value rows stay arrays: the records, the conversion and the echo all address them
// as d1..d8, p1..p10 and m1..m35 (element k-1 holds value k). The analysis reads the
// named copies in SectionStiffness instead.
//   d: 1 equivalent (external) diameter, 2 internal diameter, 3 external width,
//      4 external depth, 5 internal width, 6 internal depth, 7 flange, 8 web thickness.
//   p: 1 shear modulus, 2 area, 3 Iz, 4 Iy, 6 GJ, 7 Mn, 8 Vn, 9 Young's modulus
//      (equivalent for nonlinear sections); 5 and 10 are not used.

struct SectionPoint {
  double y = 0.0;
  double z = 0.0;

  friend bool operator==(const SectionPoint&, const SectionPoint&) = default;
};

struct CrossSection {
  std::string name;
  int behaviour = 0;     // 0 elastic, 1 nonlinear
  int elasticShape = 0;  // 0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 AISC
  int tapered = 0;       // > 0: separate bottom rows (elastic only)

  std::array<double, capacity::kDimensionValues> topDimensions{};
  std::array<double, capacity::kDimensionValues> bottomDimensions{};
  std::array<double, capacity::kPropertyValues> topProperties{};
  std::array<double, capacity::kPropertyValues> bottomProperties{};

  // AISC data.
  int aiscFamily = 0;  // 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE, other generic
  double aiscWallThickness = 0.0;
  int diameterLabel = 0;  // 0: d1 shown as equivalent diameter, else external
  std::string aiscName;

  // Nonlinear sections.
  int nonlinearType = 0;  // 1-9 curves generated by the front end, 10 user-defined EI
  std::array<double, capacity::kNonlinearValues> nonlinearValues{};  // m1 ... m35
  int embeddedSteel = 0;  // type 3: 0 none, 1 pipe, 2 I or H, 3 AISC
  int hShape = 0;         // 0 I shape, 1 H shape
  int aiscShapeCode = 0;  // > 11 pipe-like
  int barLayout = 0;      // 0 circular, 1 rectangular, 2 manual
  int confined = 0;
  int transverseType = 0;  // 0 spiral, 1 hoop
  int transverseBars = 0;
  int legsY = 0;
  int legsZ = 0;
  int strandLayout = 0;            // 0 circular, 1 square, 2 manual
  int equivalentDiameterFlag = 0;  // type 9: 0 shows d1
  int strainHardening = 0;
  std::vector<SectionPoint> bars;     // one per bar, whatever the layout
  std::vector<SectionPoint> strands;  // one per strand
  // Sets in the moment-curvature table; read for type 10, assigned by the echo otherwise.
  int momentCurvatureSetZ = 0;
  int momentCurvatureSetY = 0;

  friend bool operator==(const CrossSection&, const CrossSection&) = default;
};

// ---------------------------------------------------------------------------------------
// Soil

// Soil row slots (element k-1 holds slot k): 1 effective unit weight, 2 cohesion / rock
// strength / maximum stress transfer, 3 friction angle (degrees), 4 subgrade modulus k,
// 5 rock modulus Er, 6 e50 or krm, 7 RQD or J, 8 ultimate unit tip resistance,
// 9 ultimate unit side friction; 10 stored and not used.
using SoilRow = std::array<double, capacity::kSoilRowValues>;

struct SoilLayer {
  int soilType = 0;  // 1-14
  double topX = 0.0;
  double bottomX = 0.0;
  SoilRow top{};
  SoilRow bottom{};

  friend bool operator==(const SoilLayer&, const SoilLayer&) = default;
};

// One profile row: all values at one X coordinate, in internal units.
struct SoilProfileRow {
  double x = 0.0;
  double subgradeModulus = 0.0;  // k
  double rockModulus = 0.0;      // Er
  double cohesion = 0.0;         // or rock uniaxial strength
  double frictionAngle = 0.0;    // radians
  double e50 = 0.0;              // or krm
  double jFactor = 0.0;          // or RQD in percent
  double sideFriction = 0.0;     // ultimate unit side friction
  double tipResistance = 0.0;    // ultimate unit tip resistance

  friend bool operator==(const SoilProfileRow&, const SoilProfileRow&) = default;
};

// Two rows per layer (top, bottom); a layer boundary is two rows at the same X.
struct SoilProfile {
  std::vector<SoilProfileRow> rows;
  CurveTable unitWeight;       // x: X coordinate, y: effective unit weight; its own count
  double groundSurface = 0.0;  // top X of the first layer

  friend bool operator==(const SoilProfile&, const SoilProfile&) = default;
};

// ---------------------------------------------------------------------------------------
// User curve tables

struct PyCurve {
  double x = 0.0;    // X coordinate of the curve
  CurveTable curve;  // x: deflection y, y: soil reaction p

  friend bool operator==(const PyCurve&, const PyCurve&) = default;
};

struct PyCurveSet {
  std::vector<PyCurve> curves;

  friend bool operator==(const PyCurveSet&, const PyCurveSet&) = default;
};

struct MomentCurvatureCurve {
  double axialLoad = 0.0;
  CurveTable curve;  // x: curvature, y: moment

  friend bool operator==(const MomentCurvatureCurve&, const MomentCurvatureCurve&) = default;
};

struct MomentCurvatureSet {
  std::vector<MomentCurvatureCurve> curves;

  friend bool operator==(const MomentCurvatureSet&, const MomentCurvatureSet&) = default;
};

// A set of the front end's curves for one nonlinear cross section; the second axis is
// read in a space analysis only.
struct SectionCurveSet {
  std::vector<MomentCurvatureCurve> firstAxis;   // bending about z
  std::vector<MomentCurvatureCurve> secondAxis;  // bending about y

  friend bool operator==(const SectionCurveSet&, const SectionCurveSet&) = default;
};

struct ReductionFactorPoint {
  double depth = 0.0;
  double pFactor = 0.0;
  double yFactor = 0.0;

  friend bool operator==(const ReductionFactorPoint&, const ReductionFactorPoint&) = default;
};

struct ReductionFactorSet {
  std::vector<ReductionFactorPoint> points;

  friend bool operator==(const ReductionFactorSet&, const ReductionFactorSet&) = default;
};

struct SoilMovementPoint {
  double depth = 0.0;
  double movementY = 0.0;
  double movementZ = 0.0;  // read in both analysis types

  friend bool operator==(const SoilMovementPoint&, const SoilMovementPoint&) = default;
};

// ---------------------------------------------------------------------------------------
// Print and output requests

struct PyCurvePrintRequest {
  int pileRow = 0;
  double depth = 0.0;
  std::vector<double> values;  // the D reals of the request

  friend bool operator==(const PyCurvePrintRequest&, const PyCurvePrintRequest&) = default;
};

struct CurveOutputRequest {
  int option = 0;
  int flagA = 0;
  int flagB = 0;
  std::vector<double> listA;  // p-y curve output
  std::vector<double> listB;  // read and not used further

  friend bool operator==(const CurveOutputRequest&, const CurveOutputRequest&) = default;
};

// ---------------------------------------------------------------------------------------
// Derived tables, filled by the echo and read by the analysis

// One pile row as the analysis sees it; the table has one row more than the
// arrangement, the last being the cap reference used by the passive resistance.
struct PileRow {
  int connectionZZ = 0;
  int connectionYY = 0;
  double pilesInRow = 0.0;  // 1.0 in space and for the cap row
  int property = 0;
  int pyCurveSet = 0;
  int loadSettlementCurve = 0;  // > 0 user curve; <= 0 generated curve, its number negated
  int torqueRotationCurve = 0;  // same convention
  int reductionFactorSet = 0;
  double axialLoadFactor = 0.0;
  double headX = 0.0;
  double headY = 0.0;
  double headZ = 0.0;
  double alpha = 0.0;  // radians
  double beta = 0.0;
  double theta = 0.0;
  double batterAngle = 0.0;  // from the vertical, radians (space: pi/2 - beta)
  double groundOffset = 0.0;
  double springZ = 0.0;
  double springY = 0.0;
  double spacing = 0.0;
  double pMultiplierY = 0.0;
  double yMultiplierY = 0.0;
  double pMultiplierZ = 0.0;
  double yMultiplierZ = 0.0;

  friend bool operator==(const PileRow&, const PileRow&) = default;
};

// Stiffness values at one end of a section along a pile.
struct SectionEndValues {
  double youngsModulus = 0.0;
  double width = 0.0;
  double area = 0.0;
  double torsionalStiffness = 0.0;  // GJ
  double momentCapacity = 0.0;
  double shearCapacity = 0.0;
  double secondMoment1 = 0.0;  // about z
  double secondMoment2 = 0.0;  // about y
  double bendingStiffness1 = 0.0;
  double bendingStiffness2 = 0.0;

  friend bool operator==(const SectionEndValues&, const SectionEndValues&) = default;
};

// One section along a pile property, with the values taken from its cross section.
struct SectionStiffness {
  double depthFrom = 0.0;  // from the pile head
  double depthTo = 0.0;
  int crossSection = 0;
  SectionEndValues top;
  SectionEndValues bottom;
  int momentCurvatureSetZ = 0;  // 0 for elastic sections
  int momentCurvatureSetY = 0;

  friend bool operator==(const SectionStiffness&, const SectionStiffness&) = default;
};

// One point of a generated load-settlement curve with the tip values that produced it.
struct LoadTransferPoint {
  double headMovement = 0.0;  // positive in settlement
  double headForce = 0.0;     // positive in compression
  double tipMovement = 0.0;
  double tipForce = 0.0;

  friend bool operator==(const LoadTransferPoint&, const LoadTransferPoint&) = default;
};

// Distributed loads of one pile row for the analysis in progress; nodes from the head.
struct RowDistributedLoad {
  int nodeCount = 0;                                           // increments + 1
  std::array<double, capacity::kNodesPerPileRow> nodeDepth{};  // along the pile from the head
  std::array<double, capacity::kNodesPerPileRow> loadY{};      // local y, force per length
  std::array<double, capacity::kNodesPerPileRow> loadZ{};      // local z
  double headAxialLoad = 0.0;  // axial part of global loads, applied at the head

  friend bool operator==(const RowDistributedLoad&, const RowDistributedLoad&) = default;
};

// ---------------------------------------------------------------------------------------

struct ProblemStore {
  ProblemStore() = default;
  // Large; passed by reference only.
  ProblemStore(const ProblemStore&) = delete;
  ProblemStore& operator=(const ProblemStore&) = delete;
  ProblemStore(ProblemStore&&) = default;
  ProblemStore& operator=(ProblemStore&&) = default;

  std::string title;
  ControlOptions control;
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

  // Derived by the echo.
  std::vector<PileRow> pileRows;  // arrangement rows, then the cap row
  int pileCount = 0;              // pile rows without the cap row; the parallel loops use it
  std::vector<std::vector<SectionStiffness>> sectionStiffness;  // per property, per section
  std::vector<MomentCurvatureSet> momentCurvatureSets;    // user sets, then the sections' sets
  std::vector<CurveTable> generatedLoadSettlementCurves;  // x: head movement, y: head force
  std::vector<CurveTable> generatedTorqueRotationCurves;  // x: rotation, y: torque
  // Per property: the points of the last load-settlement curve generated with it.
  std::vector<std::vector<LoadTransferPoint>> propertyLoadTransfer;
  SoilProfile soilProfile;

  // Controls of the case or combination being echoed or analysed. The processor setting
  // is also handed to the run context; the number of cycles is used as a real.
  AnalysisControls current;

  // Distributed loads of the analysis in progress, one entry per pile row.
  std::vector<RowDistributedLoad> rowDistributedLoads;
  int globalAxialLoad = 0;  // 1 when any head axial load was accumulated

  friend bool operator==(const ProblemStore&, const ProblemStore&) = default;
};

}  // namespace pilecap
