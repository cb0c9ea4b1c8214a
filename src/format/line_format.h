// Number and text fields of the fixed-format reports. Every report line of the engine is
// built from these fields, so a width, a digit count or a rounding rule lives here only.
// Writers do not call them: they build their lines with the PUT helpers of line_helpers.h
// on a LineBuilder, which are the only callers of these fields outside their tests.
#pragma once

#include <string>
#include <string_view>

namespace pilecap {

// The report number format: fixed notation when the magnitude suits `digits`, else
// one digit, `digits` decimals and a signed exponent (three exponent digits where needed).
// Right-aligned in `width` columns; a value that cannot fit gives `width` asterisks.
// NaN and infinities are written as NaN, Inf and -Inf; a negative `digits` counts as 0.
void appendReal(std::string& out, int width, int digits, double value);
// As appendReal, with the lower bound of fixed notation raised to 10^(3-digits): used by
// the along-pile tables, whose small values are better read in exponent form.
void appendLineReal(std::string& out, int width, int digits, double value);
// The general field G(width, digits): `digits` significant digits in fixed notation in the
// first width-4 columns followed by four blanks, or exponent form right-aligned in the field.
// With `digits` 0 there is no fixed form and every value takes the exponent form.
void appendGeneral(std::string& out, int width, int digits, double value);
// Fixed notation with `decimals` decimals right-aligned in `width` columns (times and
// other quantities printed with a set number of decimals); asterisks when it does not fit.
void appendFixed(std::string& out, int width, int decimals, double value);
// Exponent form with one digit before the point and `digits` after it ("1.2300E+01").
void appendScientific(std::string& out, int width, int digits, double value);
std::string formatScientific(int width, int digits, double value);
// Exponent form with a leading zero: "0.123E+02" for 12.3 with 3 digits.
void appendExponent(std::string& out, int width, int digits, double value);
// Integer right-aligned in `width` columns; asterisks when it does not fit.
void appendInt(std::string& out, int width, long long value);

std::string formatReal(int width, int digits, double value);
std::string formatLineReal(int width, int digits, double value);
std::string formatGeneral(int width, int digits, double value);
std::string formatInt(int width, long long value);
std::string formatExponent(int width, int digits, double value);

// Line building in a character buffer by column position; no writer uses it (they append
// fields in order with the PUT helpers). `position` is the 0-based column of the next
// character; each helper writes there (growing the buffer with blanks as needed,
// overwriting what is there) and advances `position` by the characters written. A negative
// position counts as column 0; a width or count of 0 or less writes nothing.
void LINEREAL(std::string& buffer, int width, int digits, double value, int& position);
void LINEBLANKS(std::string& buffer, int count, int& position);
// The first `count` characters of `text`, padded with blanks when the text is shorter.
void LINETEXT(std::string& buffer, std::string_view text, int count, int& position);

}  // namespace pilecap
