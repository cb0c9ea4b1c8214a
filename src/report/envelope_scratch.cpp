/*
 * Stores each pile's head values and its extremes with their depths as eight fixed-column text
 * lines, reads them back exactly, and rounds such a record to what the tables show. Writer and
 * reader take their columns from the same constants and visit the records in the same order, so a
 * layout change has to reach both. Reading is strict: one line that does not fit ends the whole
 * read without a result. The rounding functions do not touch the file; they print a double to
 * decimal text and parse it again, so the result is the double nearest to the rounded decimal.
 */
#include "report/envelope_scratch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <system_error>

#include "format/line_helpers.h"

namespace pilecap {
namespace {

// Records 1-4: 5 blanks, I6, 6 blanks, then the values.
constexpr int kHeadIndent = 5;
constexpr int kHeadPileWidth = 6;
constexpr int kHeadGap = 6;
// Records 5 and 7: 1 blank, I8, 2 blanks, then the values.
constexpr int kExtremeIndent = 1;
constexpr int kExtremePileWidth = 8;
constexpr int kExtremeGap = 2;
// Records 6 and 8: 5 blanks, the depth label, 1 blank, then the depths.
constexpr int kDepthIndent = 5;
// Values start after 1 + 8 + 2 = 11 columns in records 5 and 7 and after 5 + 5 + 1 = 11 here, so
// each column of depths stands under its column of extremes.
constexpr int kDepthLabelWidth = 5;
constexpr int kDepthGap = 1;

// "-2.2250738585072014e-308" is the longest shortest decimal of a double.
constexpr int kLongestDecimal = 24;
// One column more than the longest decimal leaves at least one blank before each value, and it
// lets appendScratchValue use a buffer of exactly the field width.
static_assert(kScratchValueWidth > kLongestDecimal);

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : trimRight(text.substr(first));
}

void putValues(ReportStream& out, std::span<const double> values) {
  for (const double value : values) appendScratchValue(out.line(), value);
}

void putPileRecord(ReportStream& out, int indent, int pileWidth, int gap, int pile,
                   std::span<const double> values) {
  PUTBLANKS(out, indent);
  PUTINT(out, pileWidth, pile);
  PUTBLANKS(out, gap);
  putValues(out, values);
  ENDLINE(out);
}

void putDepthRecord(ReportStream& out, std::string_view label, std::span<const double> depths) {
  PUTBLANKS(out, kDepthIndent);
  PUTCHARS(out, label, kDepthLabelWidth);
  PUTBLANKS(out, kDepthGap);
  putValues(out, depths);
  ENDLINE(out);
}

// The values after the first `prefix` columns of `line`, which hold nothing else but
// trailing blanks.
bool readValues(std::string_view line, int prefix, std::span<double> values) {
  const std::size_t width = kScratchValueWidth;
  std::size_t start = static_cast<std::size_t>(prefix);
  // Checked before any substr, which would throw for a start beyond the end of the line. A head
  // record of seven values needs 17 + 7 * 25 = 192 columns; as values are right-aligned, the last
  // one ends in the last of them.
  if (line.size() < start + values.size() * width) return false;
  for (double& value : values) {
    const std::optional<double> read = readScratchValue(line.substr(start, width));
    if (!read) return false;
    value = *read;
    start += width;
  }
  return trimmed(line.substr(start)).empty();
}

// The field is trimmed first because from_chars does not skip blanks. The test on `end` rejects a
// number followed by other characters, and a blank field fails as it holds no digits.
bool readPileNumber(std::string_view line, int indent, int width, int expected) {
  if (line.size() < static_cast<std::size_t>(indent + width)) return false;
  const std::string_view field =
      trimmed(line.substr(static_cast<std::size_t>(indent), static_cast<std::size_t>(width)));
  int pile = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), pile);
  return ec == std::errc{} && end == field.data() + field.size() && pile == expected;
}

bool readPileRecord(TextReader& in, int indent, int pileWidth, int gap, int pile,
                    std::span<double> values) {
  std::string line;
  return in.readLine(line) && readPileNumber(line, indent, pileWidth, pile) &&
         readValues(line, indent + pileWidth + gap, values);
}

// The label's columns are skipped without a comparison, since the reader is not told which label
// was written.
bool readDepthRecord(TextReader& in, std::span<double> depths) {
  std::string line;
  return in.readLine(line) && readValues(line, kDepthIndent + kDepthLabelWidth + kDepthGap, depths);
}

// `r.pile` must already hold the expected number, because the pile records are checked against it.
// The chain stops at the first record that fails and may leave `r` partly filled. Its order must
// stay that of writePileScratch.
bool readPile(TextReader& in, PileScratch& r) {
  const auto head = [&](std::span<double> values) {
    return readPileRecord(in, kHeadIndent, kHeadPileWidth, kHeadGap, r.pile, values);
  };
  const auto extremes = [&](std::span<double> values) {
    return readPileRecord(in, kExtremeIndent, kExtremePileWidth, kExtremeGap, r.pile, values);
  };
  return head(r.globalDisplacement) && head(r.globalReaction) && head(r.localDisplacement) &&
         head(r.localReaction) && extremes(r.minimum) && readDepthRecord(in, r.minimumAt) &&
         extremes(r.maximum) && readDepthRecord(in, r.maximumAt);
}

// A magnitude rounded to `digits` significant digits, and the decimal exponent of the
// rounded value (9.99996 to five digits is 1.0000e+01).
struct Significant {
  double value;
  int exponent;
};

// The magnitude must be finite, as the search for 'e' relies on scientific text; roundedFinite
// sees to that. For example 12345.678 to five digits is printed with four decimals as
// "1.2346e+04", which gives the value 12346 and the exponent 4.
Significant significant(double magnitude, int digits) {
  std::array<char, 32> text{};
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific, digits - 1);
  (void)ec;  // the longest text is "d.ddddde-308"
  Significant s{magnitude, 0};
  // Rounded beyond the largest double, the value stays as it is.
  double rounded = 0.0;
  if (std::from_chars(text.data(), end, rounded).ec == std::errc{}) s.value = rounded;
  const char* exponent = std::find(text.data(), end, 'e') + 1;
  // from_chars accepts a minus sign but not a plus sign, so the plus has to be stepped over.
  if (*exponent == '+') ++exponent;
  std::from_chars(exponent, end, s.exponent);
  return s;
}

// Both forms of the general field G(12, 5) hold their value in the field's digits: the
// fixed form when the rounded exponent is within [-1, 4], otherwise one digit and five
// decimals.
constexpr int kGeneralDigits = 5;
constexpr int kGeneralLowExponent = -1;
constexpr int kExtremeDigits = 5;
constexpr int kDepthDecimals = 4;

// `round` sees positive finite magnitudes and the sign is put back afterwards, so a value and its
// negative round alike. The test against 0.0 also catches -0.0 and returns +0.
template <typename Round>
double roundedFinite(double value, const Round& round) {
  if (!std::isfinite(value)) return value;
  if (value == 0.0) return 0.0;
  const double magnitude = round(std::fabs(value));
  return value < 0.0 ? -magnitude : magnitude;
}

template <typename Values>
Values eachRounded(Values values, double (*round)(double)) {
  for (double& value : values) value = round(value);
  return values;
}

}  // namespace

// Appends to what `out` already holds. For 0.1 that is 22 blanks and "0.1"; the blank count cannot
// go below zero because the text never outgrows the buffer.
void appendScratchValue(std::string& out, double value) {
  std::array<char, kScratchValueWidth> text{};
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
  (void)ec;  // every double fits, see kLongestDecimal
  const std::size_t length = static_cast<std::size_t>(end - text.data());
  out.append(static_cast<std::size_t>(kScratchValueWidth) - length, ' ');
  out.append(text.data(), length);
}

// A blank field gives nothing rather than zero, so a missing value is not taken for a real 0. Text
// left over after the number is refused as well.
std::optional<double> readScratchValue(std::string_view field) {
  const std::string_view text = trimmed(field);
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void writePileScratch(ReportStream& out, const PileScratch& pile, std::string_view depthLabel) {
  const auto head = [&](std::span<const double> values) {
    putPileRecord(out, kHeadIndent, kHeadPileWidth, kHeadGap, pile.pile, values);
  };
  const auto extremes = [&](std::span<const double> values) {
    putPileRecord(out, kExtremeIndent, kExtremePileWidth, kExtremeGap, pile.pile, values);
  };
  head(pile.globalDisplacement);
  head(pile.globalReaction);
  head(pile.localDisplacement);
  head(pile.localReaction);
  extremes(pile.minimum);
  putDepthRecord(out, depthLabel, pile.minimumAt);
  extremes(pile.maximum);
  putDepthRecord(out, depthLabel, pile.maximumAt);
}

// Pile numbers must run from 1 to `piles` in file order. The result is all or nothing, and a count
// of zero or less gives an empty vector once the file has opened. Lines after the last pile are
// not looked at.
std::optional<std::vector<PileScratch>> readEnvelopeScratch(const std::string& path, int piles) {
  TextReader in;
  if (!in.open(path)) return std::nullopt;
  std::vector<PileScratch> records(static_cast<std::size_t>(std::max(piles, 0)));
  for (int p = 1; p <= piles; ++p) {
    PileScratch& r = records[static_cast<std::size_t>(p - 1)];
    r.pile = p;
    if (!readPile(in, r)) return std::nullopt;
  }
  return records;
}

// Rounding to five digits first decides the form: 12345.6 becomes 12346 with exponent 4 and stays
// fixed, while 123456.7 has exponent 5 and is rounded to six digits, 123457. The second rounding
// starts from the original magnitude, not from the five-digit value, so no error of the first is
// carried over.
double pileTopTableValue(double value) {
  return roundedFinite(value, [](double magnitude) {
    const Significant fixed = significant(magnitude, kGeneralDigits);
    if (fixed.exponent >= kGeneralLowExponent && fixed.exponent <= kGeneralDigits - 1) {
      return fixed.value;
    }
    return significant(magnitude, kGeneralDigits + 1).value;
  });
}

// Five digits hold at every magnitude, unlike the pile-top values: 123456 becomes 123460.
double extremeTableValue(double value) {
  return roundedFinite(
      value, [](double magnitude) { return significant(magnitude, kExtremeDigits).value; });
}

double depthTableValue(double value) {
  if (!std::isfinite(value)) return value;
  if (value == 0.0) return 0.0;
  // The integer digits of the largest double, a sign, the point and the decimals.
  std::array<char, 320> text{};
  // The longest text takes 309 integer digits, a sign, the point and four decimals, 315 of the 320
  // characters. A depth of 12.34567 comes back as 12.3457.
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, kDepthDecimals);
  (void)ec;
  double rounded = value;
  std::from_chars(text.data(), end, rounded);
  return rounded;
}

// Starting from a copy carries the pile number over unchanged. Each group of values has to use the
// function of the table column it is printed in, or ties would be decided on digits the reader
// cannot see.
PileScratch atTablePrecision(const PileScratch& pile) {
  PileScratch out = pile;
  out.globalDisplacement = eachRounded(pile.globalDisplacement, pileTopTableValue);
  out.globalReaction = eachRounded(pile.globalReaction, pileTopTableValue);
  out.localDisplacement = eachRounded(pile.localDisplacement, pileTopTableValue);
  out.localReaction = eachRounded(pile.localReaction, pileTopTableValue);
  out.minimum = eachRounded(pile.minimum, extremeTableValue);
  out.minimumAt = eachRounded(pile.minimumAt, depthTableValue);
  out.maximum = eachRounded(pile.maximum, extremeTableValue);
  out.maximumAt = eachRounded(pile.maximumAt, depthTableValue);
  return out;
}

}  // namespace pilecap
