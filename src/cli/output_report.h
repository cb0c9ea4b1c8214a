// The output report read back: the engine writes it for the front end, every value in
// internal units and without headings, one block per analysis (Part of the engine's results
// writers). This reader keeps each number as the value of its printed decimal.
#pragma once

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace pilecap::cli {

// A value the report printed that is no number ("NaN", a field of stars) reads as NaN.
struct ReportedPile {
  int number = 0;
  // Pile top in global and in pile axes: the displacements, the reactions, the head stress;
  // six, six and one in space, three, three and one in a plane.
  std::vector<double> global;
  std::vector<double> local;
  // The along-pile data: which of the 25 columns the rows hold (1 = present), then per node
  // from the head the distance x from the head and the present columns in column order.
  std::vector<int> flags;
  std::vector<std::vector<double>> rows;
};

struct ReductionFactor {
  int pile = 0;
  double p = 0.0;
  double y = 0.0;
};

struct ReportedAnalysis {
  std::string label;  // "LOAD CASE 1", "LOAD COMB. 2", "LOAD CASE ENV 1", "LOAD COMB. ENV 2"
  std::vector<ReductionFactor> reductionFactors;
  std::optional<std::vector<double>> loadAtOrigin;
  std::optional<std::vector<double>> displacementAtOrigin;
  // The cap's passive resistance: its forces along Y and Z and their position in space, its
  // force along Y and the position in a plane.
  std::optional<std::vector<double>> passiveResistance;
  // A load case's point of definition away from the origin: its coordinates (X, Y, Z; a
  // plane's X, Y), the load and the displacement there (components as at the origin).
  struct PointOfDefinition {
    std::vector<double> location;
    std::vector<double> load;
    std::vector<double> displacement;
  };
  std::optional<PointOfDefinition> pointOfDefinition;
  std::vector<ReportedPile> piles;

  bool hasResults() const { return loadAtOrigin || displacementAtOrigin || !piles.empty(); }
};

struct OutputReport {
  std::string title;  // the line after "** COMPUTATION RESULTS **", trailing blanks removed
  std::vector<ReportedAnalysis> analyses;  // in report order
};

OutputReport readOutputReport(std::istream& report);

// The blank-separated words of `line` as numbers, or nothing when one word is not a number
// (a Fortran-style "NaN" or stars count as numbers: NaN).
std::optional<std::vector<double>> numbersOf(const std::string& line);

}  // namespace pilecap::cli
