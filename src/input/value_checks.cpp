/*
 * Reads records through a RecordReader and refuses real values that are too large, not finite or,
 * where required, not positive. The bounded functions read first and test afterwards, so a refused
 * value is already in its target. Each check stops at the first bad value, reports it and returns
 * false, which the caller must heed.
 */
#include "input/value_checks.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pilecap {

namespace {

bool withinBound(double value) {
  return std::isfinite(value) && std::fabs(value) <= kLargestInputMagnitude;
}

// Only fields whose target is a double are tested; those of other types pass through.
bool checkBounds(RecordReader& reader, std::span<const RecordField> fields) {
  for (const RecordField& field : fields) {
    double* const* real = std::get_if<double*>(&field.target);
    if (real == nullptr || withinBound(**real)) continue;
    reader.invalid(capitals(field.name) + " IS " + messageReal(**real) +
                   ", ITS MAGNITUDE MUST NOT EXCEED " + messageReal(kLargestInputMagnitude));
    return false;
  }
  return true;
}

}  // namespace

// The order matters: the targets are examined only once the record has been read successfully.
bool boundedRecord(RecordReader& reader, std::span<const RecordField> fields) {
  return reader.record(fields) && checkBounds(reader, fields);
}

bool boundedRecord(RecordReader& reader, std::initializer_list<RecordField> fields) {
  return boundedRecord(reader, std::span<const RecordField>(fields.begin(), fields.size()));
}

bool boundedReals(RecordReader& reader, std::span<double> values, std::string_view name) {
  if (!reader.reals(values, name)) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (withinBound(values[i])) continue;
    reader.invalid(capitals(name) + " " + std::to_string(i + 1) + " IS " + messageReal(values[i]) +
                   ", ITS MAGNITUDE MUST NOT EXCEED " + messageReal(kLargestInputMagnitude));
    return false;
  }
  return true;
}

bool requirePositive(RecordReader& reader, std::string_view owner, std::string_view field,
                     double value) {
  // NaN fails the first test and infinity the second; zero is refused as well.
  if (value > 0.0 && std::isfinite(value)) return true;
  reader.invalid(std::string(owner) + ": " + capitals(field) + " IS " + messageReal(value) +
                 ", IT MUST BE POSITIVE");
  return false;
}

std::string messageReal(double value) {
  char text[32];
  // Seven digits turn 12345678 into 1.234568E+07, and even the longest result fits the buffer.
  std::snprintf(text, sizeof text, "%.7G", value);
  return text;
}

std::string capitals(std::string_view text) {
  std::string result(text);
  // The cast to unsigned char is needed because toupper is undefined for negative character
  // values.
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace pilecap
