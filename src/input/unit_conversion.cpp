/*
 * Scales the tables of a ProblemStore from file units to internal units, overwriting each value
 * where it stands. convertInputUnits binds the store's unit system into one Converter and passes
 * it to a helper per table. The helpers decide what kind of quantity a field is, and the FILE
 * functions of units.h decide whether that kind changes in the current system. No helper reads a
 * number that another table's helper has scaled, so the tables may be taken in any order. Fields
 * that no helper mentions keep the value that was read.
 */
#include "input/unit_conversion.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace pilecap {

namespace {

using Conversion = double (*)(const UnitSystem&, double);

// Soil row slots, numbered from 1.
constexpr int kUnitWeightSlot = 1;
constexpr int kStrengthSlot = 2;
constexpr int kTipResistanceSlot = 8;
constexpr int kSideFrictionSlot = 9;

// Nonlinear section values, numbered from 1 (m1 ... m35).
constexpr int kLastLeadingLengthValue = 11;  // m1 ... m11 are all lengths
// These numbers count from 1 like m1 ... m35, so the loops subtract 1: m18 is element 17. A value
// in none of the three lists is left as read.
constexpr std::array<int, 6> kFurtherLengthValues = {18, 19, 23, 24, 27, 28};
constexpr std::array<int, 3> kAreaValues = {17, 22, 26};

// Property row values, numbered from 1 (p1 ... p10).
constexpr int kAreaProperty = 2;
constexpr int kSecondMomentZ = 3;
constexpr int kSecondMomentY = 4;

// Holds its own copy of the unit system, so the helpers need only the converter and the field to
// change.
class Converter {
 public:
  explicit Converter(const UnitSystem& units) : units_(units) {}

  // Any function with the signature of the FILE family fits here. The result replaces the
  // argument, so each field must pass through exactly once.
  void operator()(Conversion operation, double& value) const { value = operation(units_, value); }
  void length(double& value) const { (*this)(FILELEN, value); }

 private:
  UnitSystem units_;
};

void convertCap(const Converter& convert, CapOptions& cap) {
  convert.length(cap.length);
  convert.length(cap.width);
  convert.length(cap.thickness);
  convert.length(cap.equivalentDiameter);
}

// In a plane analysis the z of a load and the third coordinate of the definition point stay as
// read. The definition point is touched only when the load case says it defines one.
void convertLoadCase(const Converter& convert, bool space, LoadCase& loadCase) {
  for (ConcentratedLoad& load : loadCase.concentratedLoads) {
    convert.length(load.x);
    convert.length(load.y);
    if (space) convert.length(load.z);
  }
  if (!loadCase.definesPoint()) return;
  const int coordinates = space ? 3 : 2;
  for (int k = 0; k < coordinates; ++k) convert.length(loadCase.definitionPoint[k]);
}

// Only the position along the curve is a length in file units; the load value of each point stays
// as read.
void convertDistributedLoadSet(const Converter& convert, DistributedLoadSet& set) {
  for (CurvePoint& point : set.curve.points) convert.length(point.x);
}

// The two analyses use different fields: spacing is scaled only for a plane analysis and headZ
// only for a space analysis. The ground offset is scaled for both.
void convertPileGroup(const Converter& convert, bool space, PileGroup& row) {
  if (space) {
    convert.length(row.headX);
    convert.length(row.headY);
    convert.length(row.headZ);
  } else {
    convert.length(row.spacing);
    convert.length(row.headX);
    convert.length(row.headY);
  }
  convert.length(row.groundOffset);
}

void convertPileProperty(const Converter& convert, PileProperty& property) {
  convert.length(property.length);
  for (PileSection& section : property.sections) {
    convert.length(section.depthFrom);
    convert.length(section.depthTo);
  }
}

template <std::size_t N>
void convertProperties(const Converter& convert, bool space, std::array<double, N>& p) {
  // In SI an area of 5000 mm2 becomes 5000 / 1.0e6 = 0.005 m2; in the other systems p2 and p3 come
  // back unchanged.
  convert(FILESECA, p[kAreaProperty - 1]);
  convert(FILESECI, p[kSecondMomentZ - 1]);
  // A plane analysis bends about z only: its Iy stays as read.
  if (space) convert(FILESECI, p[kSecondMomentY - 1]);
}

void convertNonlinearValues(const Converter& convert, CrossSection& section) {
  auto& m = section.nonlinearValues;
  for (int k = 1; k <= kLastLeadingLengthValue; ++k) convert(FILESECL, m[k - 1]);
  for (const int k : kFurtherLengthValues) convert(FILESECL, m[k - 1]);
  for (const int k : kAreaValues) convert(FILESECA, m[k - 1]);
  // The list holds pointers because an initializer list of vectors would hold copies, and the
  // scaled coordinates would be lost with them.
  for (std::vector<SectionPoint>* points : {&section.bars, &section.strands}) {
    for (SectionPoint& point : *points) {
      convert(FILESECL, point.y);
      convert(FILESECL, point.z);
    }
  }
}

// Every section whatever its behaviour: values a behaviour does not read are 0 and stay 0.
void convertCrossSection(const Converter& convert, bool space, CrossSection& section) {
  for (double& d : section.topDimensions) convert(FILESECL, d);
  for (double& d : section.bottomDimensions) convert(FILESECL, d);
  convertProperties(convert, space, section.topProperties);
  convertProperties(convert, space, section.bottomProperties);
  convertNonlinearValues(convert, section);
}

void convertSoilRow(const Converter& convert, int soilType, SoilRow& row) {
  convert(FILEUWT, row[kUnitWeightSlot - 1]);
  // Rock layers give their uniaxial strength in internal units already.
  if (soilType != soil_type::kVuggyLimestone && soilType != soil_type::kWeakRock) {
    convert(FILESTR, row[kStrengthSlot - 1]);
  }
  convert(FILESTR, row[kTipResistanceSlot - 1]);
  convert(FILESTR, row[kSideFrictionSlot - 1]);
}

void convertSoilLayer(const Converter& convert, SoilLayer& layer) {
  convert.length(layer.topX);
  convert.length(layer.bottomX);
  convertSoilRow(convert, layer.soilType, layer.top);
  convertSoilRow(convert, layer.soilType, layer.bottom);
}

// The optional tables are converted under the control items that bring them into the
// file. Their counts need no copying: they are the sizes of the tables as read.
void convertOptionalTables(const Converter& convert, ProblemStore& store) {
  const ControlOptions& control = store.control;
  if (control.printPyCurves == 1) {
    for (PyCurvePrintRequest& request : store.pyCurvePrints) convert.length(request.depth);
  }
  if (control.userPyCurves == 1) {
    for (PyCurveSet& set : store.userPyCurveSets) {
      // Only the depth of the curve is scaled here; its points are left as read.
      for (PyCurve& curve : set.curves) convert.length(curve.x);
    }
  }
  if (control.reductionAlongDepth == 1) {
    for (ReductionFactorSet& set : store.reductionFactorSets) {
      for (ReductionFactorPoint& point : set.points) convert.length(point.depth);
    }
  }
  if (control.soilMovement == 1) {
    for (SoilMovementPoint& point : store.soilMovement) convert.length(point.depth);
  }
}

}  // namespace

void convertInputUnits(ProblemStore& store) {
  const Converter convert(store.units);
  // Decides which coordinates and which second moments the helpers scale, so the control items
  // must be read before this call.
  const bool space = store.control.analysis() == AnalysisType::Space;

  convertCap(convert, store.cap);
  for (LoadCase& loadCase : store.loadCases) convertLoadCase(convert, space, loadCase);
  for (DistributedLoadSet& set : store.distributedLoadSets) {
    convertDistributedLoadSet(convert, set);
  }
  for (PileGroup& row : store.pileGroups) convertPileGroup(convert, space, row);
  for (PileProperty& property : store.pileProperties) convertPileProperty(convert, property);
  for (CrossSection& section : store.crossSections) convertCrossSection(convert, space, section);
  for (SoilLayer& layer : store.soilLayers) convertSoilLayer(convert, layer);
  convertOptionalTables(convert, store);
}

}  // namespace pilecap
