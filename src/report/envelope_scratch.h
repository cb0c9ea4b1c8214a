// The envelope scratch file: eight records per pile that ENVEWR writes pile by pile. The
// tables of all piles use the same records from memory, which is what reading the file back
// gives (readEnvelopeScratch).
//
// The values are exact rather than report fields: each
// is the shortest decimal that reads back as the same double (std::to_chars, read with
// std::from_chars), whatever its magnitude, subnormals, infinities and the sign of zero
// included. The decimal keeps the file readable beside the reports; a hexadecimal float
// would be exact too, but nobody could compare it with a report by eye. The records keep
// their order and their leading fields (the pile number, the depth label); every value has
// a field of its own one column wider than the longest such decimal, so values never touch.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dof_vector.h"
#include "format/report_stream.h"
#include "pile/pile_results.h"

namespace pilecap {

// One pile's records. Values are in report units.
struct PileScratch {
  int pile = 0;
  DofVector<6> globalDisplacement{};                     // record 1
  std::array<double, 7> globalReaction{};                // record 2, the head stress last
  DofVector<6> localDisplacement{};                      // record 3
  std::array<double, 7> localReaction{};                 // record 4, the head stress last
  std::array<double, kAlongPileQuantities> minimum{};    // record 5
  std::array<double, kAlongPileQuantities> minimumAt{};  // record 6, depths
  std::array<double, kAlongPileQuantities> maximum{};    // record 7
  std::array<double, kAlongPileQuantities> maximumAt{};  // record 8, depths
};

// Writes the eight records of `pile`; `depthLabel` ("x(FT)") opens records 6 and 8.
void writePileScratch(ReportStream& out, const PileScratch& pile, std::string_view depthLabel);

// Reads the eight records of each of `piles` piles from the start of the file at `path`,
// exactly as written; nothing when the file cannot be read or a record is not as written.
std::optional<std::vector<PileScratch>> readEnvelopeScratch(const std::string& path, int piles);

// One value field: `value` exactly, right-aligned in kScratchValueWidth columns.
inline constexpr int kScratchValueWidth = 25;
void appendScratchValue(std::string& out, double value);
// The value of a field written by appendScratchValue (blanks around it allowed).
std::optional<double> readScratchValue(std::string_view field);

// The precision at which the tables of all piles compare and print the records: the
// significant digits of the general field G(12, 5) for the pile-top values (five in fixed
// notation, six in exponent form), five significant digits for the extremes and four
// decimals for their depths. Pile ties are decided at this precision. Zero of either sign
// becomes +0; infinities and NaN stay as they are.
double pileTopTableValue(double value);
double extremeTableValue(double value);
double depthTableValue(double value);
PileScratch atTablePrecision(const PileScratch& pile);

}  // namespace pilecap
