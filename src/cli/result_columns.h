// What the numbers of the output report mean: the along-pile columns with their names, and
// the units of a unit system. The output report prints neither; both follow from the column
// numbers of its flag line and from the input's unit system, as the engine's own reports
// label them. Values stay in the engine's internal units: inch and pound (English and open
// systems), metre and kilonewton (SI).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pilecap::cli {

enum class UnitSystem { English, SI, Open };
enum class AnalysisDimension { Plane, Space };

// Control item 1 of the input (1 English, 2 SI, 3 open); item 2 (2 plane, 3 space).
std::optional<UnitSystem> unitSystemOf(int code);
std::optional<AnalysisDimension> dimensionOf(int code);
std::string_view unitSystemName(UnitSystem system);           // "english", "si", "open"
std::string_view dimensionName(AnalysisDimension dimension);  // "plane", "space"

// The kinds of quantity the results hold.
enum class Quantity {
  Length,
  Rotation,
  Force,
  Moment,
  Stress,
  ForcePerLength,    // soil reaction, distributed load
  FlexuralRigidity,  // EI, GJ
  Ratio,             // demand over capacity
};

std::string unitOf(Quantity quantity, UnitSystem system);  // "in", "kN-m", ...

// A unit label of the engine's reports in the spelling of unitOf: "LBS/IN**2" is "lb/in^2",
// "KN" is "kN"; a word it does not know stays as printed.
std::string unitFromLabel(std::string_view label);
std::string_view quantityKey(Quantity quantity);           // "length", "force_per_length", ...

inline constexpr int kAlongPileColumns = 25;

struct AlongPileColumn {
  int number = 0;        // 1 ... 25, as in the flag line
  std::string_view key;  // "moment_z"
  std::string name;      // "MOMENT z-DIR" in space, "BENDING MOMENT" in a plane
  Quantity quantity = Quantity::Length;
};

// Column `number` (1 ... 25) of an analysis of `dimension`; a plane analysis has no column of
// the second direction (3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23).
std::optional<AlongPileColumn> alongPileColumn(int number, AnalysisDimension dimension);

}  // namespace pilecap::cli
