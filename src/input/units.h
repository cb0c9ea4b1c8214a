// Unit systems of a run. Quantities are held in one internal system (inch and pound, or
// metre and kilonewton); the input file gives some in larger units (feet, psf, pcf, or
// millimetres for cross sections), converted once after reading, and reports convert
// to their print units when they print.
#pragma once

#include <array>
#include <string>

#include "input/store_control.h"

namespace pilecap {

// Control item 1 (1 English, 2 SI, 3 open) and item 17 (forces in kips).
struct UnitSystem {
  int code = 1;
  int forceInKips = 0;

  // Every conversion tests for SI only: the open system converts as English.
  bool si() const { return code == 2; }
  bool kips() const { return code == 1 && forceInKips == 1; }

  friend bool operator==(const UnitSystem&, const UnitSystem&) = default;
};

// File units to internal units.
double FILELEN(const UnitSystem& units, double value);   // ft -> in
double FILESTR(const UnitSystem& units, double value);   // psf -> psi
double FILEUWT(const UnitSystem& units, double value);   // pcf -> pci
double FILESECL(const UnitSystem& units, double value);  // mm -> m
double FILESECA(const UnitSystem& units, double value);  // mm2 -> m2
double FILESECI(const UnitSystem& units, double value);  // mm4 -> m4

// Internal units to report units.
double REPFRC(const UnitSystem& units, double value);   // lb -> kip
double USRFRC(const UnitSystem& units, double value);   // per lb -> per kip
double REPLEN(const UnitSystem& units, double value);   // in -> ft
double REPSTR(const UnitSystem& units, double value);   // psi -> psf
double REPUWT(const UnitSystem& units, double value);   // pci -> pcf
double REPSECL(const UnitSystem& units, double value);  // m -> mm
double REPSECA(const UnitSystem& units, double value);  // m2 -> mm2
double REPSECI(const UnitSystem& units, double value);  // m4 -> mm4

// Fixed-width unit labels of the reports, set once per run.
struct UnitLabels {
  std::string coordinateLength;   // 3: " IN", "  M", "  L"
  std::string reportLength;       // 3: " FT", "  M", "  L"
  std::string smallLength;        // 3: " IN", " MM", "  L"
  std::string compoundLength;     // 2: "IN", " M", " L"
  std::string reportLengthShort;  // 2: "FT", " M", "  "
  std::string smallLengthShort;   // 2: "IN", "MM", "  "
  std::string force;              // 4: " LBS", "  KN", "   F"
  std::string forceShort;         // 3: "LBS", " KN", "F/L"
  std::string reportForce;        // 4: " LBS" or "KIPS", "  KN", "   F"
  std::string reportForceShort;   // 3: "LBS" or "KIP", " KN", "  F"
  std::string stress;             // 4: " PSI" (" KSI" with kips), " KPA", "F/L2"

  friend bool operator==(const UnitLabels&, const UnitLabels&) = default;
};

// `mode` -1 SI, 1 English, 0 open; `forceInKips` is control item 17.
UnitLabels UNITLABELS(int mode, int forceInKips);
// The `mode` argument of UNITLABELS for a unit-system code.
int unitLabelMode(const UnitSystem& units);

inline constexpr int kAlongPileColumns = 25;
inline constexpr int kColumnLabelWidth = 10;  // every name line and unit label of a column

// Labels of the along-pile result columns: a 10-character unit label per column and, for
// the plane tables, the two 10-character name lines of the columns they print.
struct ColumnLabels {
  std::array<std::string, kAlongPileColumns> unit{};
  std::array<std::string, kAlongPileColumns> nameLine1{};
  std::array<std::string, kAlongPileColumns> nameLine2{};
  std::string depth;  // " x(" length ")"

  friend bool operator==(const ColumnLabels&, const ColumnLabels&) = default;
};

ColumnLabels COLLABELS(AnalysisType analysisType, const UnitLabels& labels);

}  // namespace pilecap
