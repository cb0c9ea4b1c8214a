#include "governing_values.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string_view>

namespace pilecap::cli {
namespace {

using Lines = std::vector<std::string>;

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool contains(const std::string& line, std::string_view part) {
  return line.find(part) != std::string::npos;
}

// Report headings are cells apart by two blanks or more; a heading may hold single blanks.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> result;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', i);
    if (start == std::string::npos) break;
    const std::size_t end = line.find("  ", start);
    result.push_back(trimmed(line.substr(start, end == std::string::npos ? end : end - start)));
    i = end == std::string::npos ? line.size() : end;
  }
  return result;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

bool isNumber(const std::string& word) {
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return !word.empty() && end == word.c_str() + word.size();
}

double numberOf(const std::string& word) { return std::strtod(word.c_str(), nullptr); }

// "VERTICAL , IN   HORIZONTAL Y, IN" over "0.32912   0.13508".
void addCapComponents(const std::string& labels, const std::string& values,
                      std::vector<CapComponent>& cap) {
  const std::vector<std::string> names = cells(labels);
  const std::vector<std::string> numbers = words(values);
  for (std::size_t k = 0; k < names.size() && k < numbers.size(); ++k) {
    const std::size_t comma = names[k].rfind(',');
    cap.push_back({trimmed(names[k].substr(0, comma)),
                   comma == std::string::npos ? std::string() : trimmed(names[k].substr(comma + 1)),
                   numbers[k]});
  }
}

// The table of maxima over the piles: two heading lines, units, stars, then per pile a row
// of values ("1  0.135E+00 ...") and a row of depths ("x(FT)  0.0000 ...").
struct ExtremesTable {
  std::vector<std::string> kind;   // "MOMENT"
  std::vector<std::string> which;  // "y-z-DIR"
  std::vector<std::string> units;
  struct Pile {
    int number = 0;
    std::vector<std::string> values;
    std::vector<std::string> depths;
    std::string depthLabel;
  };
  std::vector<Pile> piles;
};

ExtremesTable readExtremes(const Lines& lines, std::size_t at) {
  ExtremesTable table;
  if (at + 4 >= lines.size()) return table;
  table.kind = cells(lines[at + 1]);
  table.which = cells(lines[at + 2]);
  table.units = cells(lines[at + 3]);
  for (std::size_t i = at + 5; i + 1 < lines.size(); i += 2) {
    const std::vector<std::string> values = words(lines[i]);
    // The depth label may hold a blank: "x( M)".
    const std::string& depthLine = lines[i + 1];
    const std::size_t labelEnd = depthLine.find(')');
    if (values.empty() || !isNumber(values[0]) || labelEnd == std::string::npos) break;
    table.piles.push_back({static_cast<int>(numberOf(values[0])),
                           {values.begin() + 1, values.end()},
                           words(depthLine.substr(labelEnd + 1)),
                           trimmed(depthLine.substr(0, labelEnd + 1))});
  }
  return table;
}

// The column of a quantity: its resultant in space ("MOMENT" over "y-z-DIR"), its one plane
// in a plane analysis ("BENDING" over "MOMENT").
struct ColumnHeading {
  std::string_view kind;
  std::string_view which;
};

std::optional<PileExtreme> largestOf(const ExtremesTable& table,
                                     std::initializer_list<ColumnHeading> headings) {
  const auto matches = [&](std::size_t c) {
    for (const ColumnHeading& heading : headings) {
      if (table.kind[c] == heading.kind && table.which[c] == heading.which) return true;
    }
    return false;
  };
  for (std::size_t c = 0; c < table.kind.size() && c < table.which.size(); ++c) {
    if (!matches(c)) continue;
    std::optional<PileExtreme> largest;
    double magnitude = -1.0;
    for (const ExtremesTable::Pile& pile : table.piles) {
      if (c >= pile.values.size() || c >= pile.depths.size()) continue;
      const double value = std::fabs(numberOf(pile.values[c]));
      if (value > magnitude) {
        magnitude = value;
        largest = PileExtreme{pile.values[c], c < table.units.size() ? table.units[c] : "",
                              pile.number, pile.depths[c], pile.depthLabel};
      }
    }
    return largest;
  }
  return std::nullopt;
}

// The pile-top reactions in pile axes: "PILE GROUP  AXIAL,KIPS ..." then a row per pile.
std::optional<PileExtreme> largestHeadAxialForce(const Lines& lines, std::size_t at) {
  // "AXIAL,KIPS" or "AXIAL,  KN": the unit is the word after the comma.
  const std::size_t comma = lines[at].find("AXIAL,");
  const std::vector<std::string> after = words(lines[at].substr(comma + 6));
  const std::string unit = after.empty() ? std::string() : after.front();
  std::optional<PileExtreme> largest;
  double magnitude = -1.0;
  for (std::size_t i = at + 1; i < lines.size(); ++i) {
    const std::vector<std::string> row = words(lines[i]);
    if (!row.empty() && row[0] == "MINIMUM") break;
    if (row.size() < 2 || !isNumber(row[0]) || !isNumber(row[1])) continue;
    const double value = std::fabs(numberOf(row[1]));
    if (value > magnitude) {
      magnitude = value;
      largest = PileExtreme{row[1], unit, static_cast<int>(numberOf(row[0])), {}, {}};
    }
  }
  return largest;
}

// Of two extremes, the one of larger magnitude; the first on a tie.
std::optional<PileExtreme> larger(const std::optional<PileExtreme>& a,
                                  const std::optional<PileExtreme>& b) {
  if (!a) return b;
  if (!b) return a;
  return std::fabs(numberOf(b->value)) > std::fabs(numberOf(a->value)) ? b : a;
}

// "     LOAD CASE :     2" gives "LOAD CASE 2"; envelopes and other lines give nothing.
std::optional<std::string> analysisHeading(const std::string& line) {
  for (const std::string_view label : {"     LOAD CASE :", "     LOAD COMB. :"}) {
    if (!line.starts_with(label)) continue;
    const std::vector<std::string> rest = words(line.substr(label.size()));
    if (rest.empty()) return std::nullopt;
    return trimmed(label.substr(0, label.size() - 2)) + " " + rest[0];
  }
  return std::nullopt;
}

}  // namespace

std::vector<GoverningValues> readGoverningValues(std::istream& summary) {
  Lines lines;
  for (std::string line; std::getline(summary, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::vector<GoverningValues> result;
  std::optional<GoverningValues> current;
  int extremeTables = 0;  // of the analysis in progress: its minima, then its maxima
  const auto finish = [&] {
    if (current && !current->cap.empty()) result.push_back(*current);
    current.reset();
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (contains(line, "SUMMARY FOR LOAD CASES AND COMBINATIONS")) break;  // a shorter repeat
    if (const auto heading = analysisHeading(line)) {
      finish();
      current = GoverningValues{*heading, {}, {}, {}, {}, {}};
      extremeTables = 0;
    } else if (contains(line, "ENV :")) {
      finish();
    } else if (!current) {
      continue;
    } else if (contains(line, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") &&
               i + 4 < lines.size()) {
      addCapComponents(lines[i + 1], lines[i + 2], current->cap);
      addCapComponents(lines[i + 3], lines[i + 4], current->cap);
    } else if ((contains(line, "* MINIMUM VALUES AND LOCATIONS *") ||
                contains(line, "* MAXIMUM VALUES AND LOCATIONS *")) &&
               extremeTables < 2) {
      // A plane's columns are signed: the largest magnitude may be the minimum.
      ++extremeTables;
      const ExtremesTable table = readExtremes(lines, i);
      current->deflection = larger(
          current->deflection, largestOf(table, {{"DISPL.", "y-z-DIR"}, {"DISPL.", "y-DIR"}}));
      current->moment = larger(
          current->moment, largestOf(table, {{"MOMENT", "y-z-DIR"}, {"BENDING", "MOMENT"}}));
      current->shear =
          larger(current->shear, largestOf(table, {{"SHEAR", "y-z-DIR"}, {"SHEAR", "FORCE"}}));
    } else if (line.starts_with("     PILE GROUP  AXIAL,") && !current->axialForce) {
      current->axialForce = largestHeadAxialForce(lines, i);
    }
  }
  finish();
  return result;
}

}  // namespace pilecap::cli
