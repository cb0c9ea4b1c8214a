// Load cases, load combinations and distributed-load sets of the problem store.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "input/curve_table.h"
#include "input/store_capacity.h"

namespace pilecap {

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

// Analysis controls of a case or combination (records LC1, LC2, LC5 and C1, C2, C5); the
// driver's analysis state holds a copy for the analysis in progress.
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
  int excluded = 0;  // 1: not analysed; the integer as entered, for the echo
  AnalysisControls controls;
  std::array<int, capacity::kColumnSelection> columns{};  // along-pile result columns 1-25

  std::vector<ConcentratedLoad> concentratedLoads;
  std::vector<DistributedLoad> distributedLoads;
  int globalAxialAtHead = 0;  // 1: axial part of global distributed loads acts at the pile head

  // Foundation stiffness (LC4 items 2-4, LC12-LC13).
  int stiffnessRequest = 0;       // < 1 none, 1-10 by degrees of freedom, >= 11 level by level
  int stiffnessPrint = 0;         // 1: print the flexibility-method matrices
  int stiffnessDiagonalOnly = 0;  // 1: keep only the diagonal of each flexibility matrix
  // As read: levels, then the twelve options when 13 or more. The echo gives a request
  // without values the ten default load levels.
  std::vector<double> stiffnessValues;

  // Point of specified displacements or loads (LC14-LC17).
  int hasDefinitionPoint = 0;  // 1: the case has one; the integer as entered
  std::array<int, kDefinitionPointDofs> loadSpecified{};  // 1 load given, 0 displacement given
  std::array<double, kDefinitionPointDofs> specifiedDisplacement{};
  std::array<double, kDefinitionPointDofs> specifiedLoad{};
  std::array<double, 3> definitionPoint{};  // X, Y, Z

  bool isExcluded() const { return excluded == 1; }
  bool definesPoint() const { return hasDefinitionPoint == 1; }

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
  int excluded = 0;  // 1: not analysed; the integer as entered, for the echo
  AnalysisControls controls;
  std::array<int, capacity::kColumnSelection> columns{};
  std::vector<CombinationTerm> terms;

  bool isExcluded() const { return excluded == 1; }

  friend bool operator==(const LoadCombination&, const LoadCombination&) = default;
};

}  // namespace pilecap
