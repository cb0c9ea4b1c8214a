// Checks of single values as the section readers read them: a real whose magnitude would
// overflow where the analysis multiplies it with others, and a value whose physics needs
// it positive. Each refusal ends the run with code 44 through RecordReader::invalid, so
// its message names the line and the section; the text names the field and the value.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "input/record_reader.h"

namespace pilecap {

// The largest magnitude of a real of the input data file, in any unit. Nothing physical
// comes near it (moduli in Pa ~1e11, second moments in mm^4 ~1e14, loads in N ~1e9), and
// the analysis multiplies a few input values and unit factors (each below 1e6) together:
// a product of five bounded values stays far from overflow, where 1e308 overflowed in the
// unit conversion, in the resultants of the loads and in the squares of lengths, and a
// modulus of 1e50 kept a run iterating for more than 20 s.
inline constexpr double kLargestInputMagnitude = 1.0e30;

// A record as RecordReader::record reads it; then every real of it must be finite and of
// magnitude at most kLargestInputMagnitude.
bool boundedRecord(RecordReader& reader, std::span<const RecordField> fields);
bool boundedRecord(RecordReader& reader, std::initializer_list<RecordField> fields);
// A record of reals as RecordReader::reals reads it, bounded likewise.
bool boundedReals(RecordReader& reader, std::span<double> values, std::string_view name);

// `value` must be positive and finite; refused as "<owner>: <FIELD> IS <value>, IT MUST
// BE POSITIVE".
bool requirePositive(RecordReader& reader, std::string_view owner, std::string_view field,
                     double value);

// A real as messages give it: up to seven significant digits, exponent form when needed.
std::string messageReal(double value);
// `text` in capitals, as field names appear in messages.
std::string capitals(std::string_view text);

}  // namespace pilecap
