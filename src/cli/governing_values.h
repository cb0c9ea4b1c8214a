// The values an engineer looks at first, read back from the summary file the engine wrote:
// per analysis the cap displacement and the largest deflection, moment, shear and axial
// force over the piles, with the pile and the depth. Values are kept as the report prints
// them, with its units.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace pilecap::cli {

struct CapComponent {
  std::string name;   // "HORIZONTAL Y"
  std::string unit;   // "IN"
  std::string value;  // "0.13508"
};

// The largest value of one column of the summary's extremes over every pile.
struct PileExtreme {
  std::string value;  // "0.12479E+04"
  std::string unit;   // "KIP-IN"
  int pile = 0;
  std::string depth;       // "0.0000"; empty at the pile head
  std::string depthLabel;  // "x(FT)"
};

struct GoverningValues {
  std::string analysis;  // "LOAD CASE 1"
  std::vector<CapComponent> cap;
  // The resultant y-z in space, the largest magnitude of the one plane in a plane analysis.
  std::optional<PileExtreme> deflection;
  std::optional<PileExtreme> moment;
  std::optional<PileExtreme> shear;
  std::optional<PileExtreme> axialForce;  // largest magnitude at the pile heads
};

// Every load case and combination of the summary file with results, in file order.
std::vector<GoverningValues> readGoverningValues(std::istream& summary);

}  // namespace pilecap::cli
