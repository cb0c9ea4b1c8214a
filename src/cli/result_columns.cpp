/*
 * Turns the engine's numeric codes, column numbers and unit labels into the words the results use.
 * One constant table gives an along-pile column its key, its heading in a space and in a plane
 * analysis and its kind of quantity. A caller takes the column from alongPileColumn and passes its
 * quantity to unitOf, which builds the unit text from the length and force units of the unit
 * system. No state is kept, and a code or column number that is not known comes back as nullopt.
 */
#include "result_columns.h"

#include <array>
#include <cctype>
#include <utility>

namespace pilecap::cli {
namespace {

// The column's number is not stored: it is the row's index in the table plus one.
struct ColumnText {
  std::string_view key;
  std::string_view space;  // the two heading lines of the engine's reports, joined
  std::string_view plane;  // empty: not a column of a plane analysis
  Quantity quantity;
};

// The order is the rule here: column n is row n - 1, so moment_z at index 8 is column 9. A row
// moved or inserted would rename the columns after it without an error. Some keys differ only in
// case (disp_x and disp_X), so they must be compared with case.
constexpr std::array<ColumnText, kAlongPileColumns> kColumns{{
    {"disp_x", "DISPL. x-DIR", "DISPL. x-DIR", Quantity::Length},
    {"disp_y", "DISPL. y-DIR", "DISPL. y-DIR", Quantity::Length},
    {"disp_z", "DISPL. z-DIR", "", Quantity::Length},
    {"disp_yz", "DISPL. y-z-DIR", "", Quantity::Length},
    {"disp_X", "DISPL. X-DIR", "DISPL. X-DIR", Quantity::Length},
    {"disp_Y", "DISPL. Y-DIR", "DISPL. Y-DIR", Quantity::Length},
    {"disp_Z", "DISPL. Z-DIR", "", Quantity::Length},
    {"disp_YZ", "DISPL. Y-Z-DIR", "", Quantity::Length},
    {"moment_z", "MOMENT z-DIR", "BENDING MOMENT", Quantity::Moment},
    {"moment_y", "MOMENT y-DIR", "", Quantity::Moment},
    {"moment_yz", "MOMENT y-z-DIR", "", Quantity::Moment},
    {"shear_y", "SHEAR y-DIR", "SHEAR FORCE", Quantity::Force},
    {"shear_z", "SHEAR z-DIR", "", Quantity::Force},
    {"shear_yz", "SHEAR y-z-DIR", "", Quantity::Force},
    {"soil_reaction_y", "SOIL REACT y-DIR", "SOIL REACTION", Quantity::ForcePerLength},
    {"soil_reaction_z", "SOIL REACT z-DIR", "", Quantity::ForcePerLength},
    {"soil_reaction_yz", "SOIL REACT y-z-DIR", "", Quantity::ForcePerLength},
    {"axial_force", "AXIAL F. x-DIR", "AXIAL FORCE", Quantity::Force},
    {"total_stress", "TOTAL STRESS", "TOTAL STRESS", Quantity::Stress},
    {"flexural_rigidity_z", "FLEX. RIG. z-DIR", "FLEXURAL RIGIDITY", Quantity::FlexuralRigidity},
    {"flexural_rigidity_y", "FLEX. RIG. y-DIR", "", Quantity::FlexuralRigidity},
    {"distributed_load_y", "DIST. LOAD y-DIR", "DISTRIBUT. LOAD", Quantity::ForcePerLength},
    {"distributed_load_z", "DIST. LOAD z-DIR", "", Quantity::ForcePerLength},
    {"demand_capacity_moment", "DEM./CAP. MOMENT", "DEM./CAP. MOMENT", Quantity::Ratio},
    {"demand_capacity_shear", "DEM./CAP. SHEAR", "DEM./CAP. SHEAR", Quantity::Ratio},
}};

struct SystemUnits {
  std::string_view length;
  std::string_view force;
};

// An open system fixes no units, so it gets the symbols L and F, and its moments read "F-L".
SystemUnits baseUnits(UnitSystem system) {
  switch (system) {
    case UnitSystem::English:
      return {"in", "lb"};
    case UnitSystem::SI:
      return {"m", "kN"};
    case UnitSystem::Open:
      break;
  }
  return {"L", "F"};
}

// The words of the reports' unit labels.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kLabelWords{{
    {"IN", "in"},
    {"FT", "ft"},
    {"M", "m"},
    {"MM", "mm"},
    {"LBS", "lb"},
    {"LB", "lb"},
    {"KIPS", "kip"},
    {"KIP", "kip"},
    {"KN", "kN"},
    {"RAD", "rad"},
    {"PSI", "psi"},
    {"KPA", "kPa"},
}};

// Matches whole words with case. An unknown word comes back unchanged, and so does an empty one,
// which unitFromLabel relies on.
std::string labelWord(std::string_view word) {
  for (const auto& [printed, spelled] : kLabelWords) {
    if (word == printed) return std::string(spelled);
  }
  return std::string(word);
}

}  // namespace

// Gathers letters into a word and translates the word when another character ends it. "KN/M**2"
// gives "kN" at the slash, "m" at the first star, "^" for the two stars and then "2": "kN/m^2".
std::string unitFromLabel(std::string_view label) {
  std::string unit;
  std::string word;
  for (std::size_t k = 0; k < label.size(); ++k) {
    const char c = label[k];
    // The cast is needed because isalpha is undefined for a negative char.
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += c;
      continue;
    }
    unit += labelWord(word);
    word.clear();
    // Two stars are a power sign and the second is skipped; a single star is copied as it is.
    if (c == '*' && k + 1 < label.size() && label[k + 1] == '*') {
      unit += '^';
      ++k;
    } else if (c != ' ') {
      // Blanks end a word but are dropped, so "LB / IN" becomes "lb/in".
      unit += c;
    }
  }
  // A label that ends in a letter still has its last word waiting here.
  return unit + labelWord(word);
}

std::optional<UnitSystem> unitSystemOf(int code) {
  switch (code) {
    case 1:
      return UnitSystem::English;
    case 2:
      return UnitSystem::SI;
    case 3:
      return UnitSystem::Open;
    default:
      return std::nullopt;
  }
}

std::optional<AnalysisDimension> dimensionOf(int code) {
  if (code == 2) return AnalysisDimension::Plane;
  if (code == 3) return AnalysisDimension::Space;
  return std::nullopt;
}

std::string_view unitSystemName(UnitSystem system) {
  switch (system) {
    case UnitSystem::English:
      return "english";
    case UnitSystem::SI:
      return "si";
    case UnitSystem::Open:
      break;
  }
  return "open";
}

std::string_view dimensionName(AnalysisDimension dimension) {
  return dimension == AnalysisDimension::Plane ? "plane" : "space";
}

// Compound units are joined from the two base units: in SI a moment is "kN-m" and a flexural
// rigidity "kN-m^2". A ratio has the empty unit, which csvHeading prints as no unit at all.
std::string unitOf(Quantity quantity, UnitSystem system) {
  const SystemUnits base = baseUnits(system);
  const std::string length(base.length);
  const std::string force(base.force);
  switch (quantity) {
    case Quantity::Length:
      return length;
    case Quantity::Rotation:
      return "rad";
    case Quantity::Force:
      return force;
    case Quantity::Moment:
      return force + "-" + length;
    case Quantity::Stress:
      return force + "/" + length + "^2";
    case Quantity::ForcePerLength:
      return force + "/" + length;
    case Quantity::FlexuralRigidity:
      return force + "-" + length + "^2";
    case Quantity::Ratio:
      break;
  }
  return "";
}

std::string_view quantityKey(Quantity quantity) {
  switch (quantity) {
    case Quantity::Length:
      return "length";
    case Quantity::Rotation:
      return "rotation";
    case Quantity::Force:
      return "force";
    case Quantity::Moment:
      return "moment";
    case Quantity::Stress:
      return "stress";
    case Quantity::ForcePerLength:
      return "force_per_length";
    case Quantity::FlexuralRigidity:
      return "flexural_rigidity";
    case Quantity::Ratio:
      break;
  }
  return "ratio";
}

// Gives nullopt both for a number out of range and for a column that a plane analysis lacks: 9 in
// a plane is "BENDING MOMENT", 10 in a plane is nothing. The key is a view of a literal and
// outlives the result.
std::optional<AlongPileColumn> alongPileColumn(int number, AnalysisDimension dimension) {
  if (number < 1 || number > kAlongPileColumns) return std::nullopt;
  const ColumnText& text = kColumns[static_cast<std::size_t>(number - 1)];
  const std::string_view name = dimension == AnalysisDimension::Space ? text.space : text.plane;
  if (name.empty()) return std::nullopt;
  return AlongPileColumn{number, text.key, std::string(name), text.quantity};
}

}  // namespace pilecap::cli
