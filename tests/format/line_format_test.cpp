/*
 * Checks the fixed-width number and text fields that report lines are built from, down to the
 * exact characters. formatReal, formatLineReal and formatGeneral choose between fixed and exponent
 * form by different rules; their tables run through expectRows, which tries the returning and the
 * appending form on the same row. LINEREAL, LINEBLANKS and LINETEXT write into a buffer at a
 * position that they move on, so calls can be chained. A sweep then checks width and accuracy over
 * many magnitudes, and the last tables cover fields with a set number of decimals and with a
 * leading-zero mantissa.
 */
#include "format/line_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace pilecap {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RealCase {
  int width;
  int digits;
  double value;
  const char* expected;
  const char* why;
};

// Seventeen significant digits tell any two doubles apart, which matters for rows such as 0.1 and
// 0.1000000001 that would look alike at the default precision.
std::string describe(const RealCase& c) {
  std::ostringstream text;
  text.precision(17);
  text << "width " << c.width << ", digits " << c.digits << ", value " << c.value
       << (c.why[0] != '\0' ? " -- " : "") << c.why;
  return text.str();
}

using Formatter = std::string (*)(int, int, double);
using Appender = void (*)(std::string&, int, int, double);

// Checks each row through the returning form and through the appending form, which must
// leave what is already in the string alone.
void expectRows(const std::vector<RealCase>& rows, Formatter format, Appender append) {
  for (const RealCase& c : rows) {
    SCOPED_TRACE(describe(c));
    EXPECT_EQ(format(c.width, c.digits, c.value), c.expected);
    std::string line = "ab";
    append(line, c.width, c.digits, c.value);
    EXPECT_EQ(line, std::string("ab") + c.expected);
  }
}

// Magnitudes below 1e-50 are written as zero before a notation is chosen, and lose their sign with
// it. Zero keeps all d decimals, so with d = 4 it needs 6 columns and a width of 5 gives
// asterisks.
TEST(LineFormatReal, ZeroAndTinyValues) {
  expectRows(
      {
          {12, 4, 0.0, "      0.0000", ""},
          {12, 4, -0.0, "      0.0000", "negative zero is written unsigned"},
          {12, 4, 1e-51, "      0.0000", "below 1e-50: written as zero"},
          {12, 4, -1e-51, "      0.0000", "no sign on a value written as zero"},
          {12, 4, 1e-50, "  1.0000E-50", "1e-50 itself is not below the threshold"},
          {12, 4, 1e-300, "      0.0000", "never a negative three-digit exponent"},
          {12, 4, -5e-324, "      0.0000", "smallest subnormal"},
          {6, 4, 0.0, "0.0000", "exact fit"},
          {5, 4, 0.0, "*****", ""},
          {6, 0, 0.0, "    0.", "no decimals: the point stays"},
      },
      formatReal, appendReal);
}

// Between the bounds the decimals are d - e, where e is log10 of the magnitude cut to an integer,
// and one less if that is negative. With d = 4, 123.456 has log10 2.09, so e = 2 and two decimals.
// 0.05 has -1.30, cut to -1, so e = -2 and six decimals. 0.005 has -2.30, so e = -3 would need
// seven; more than d + 2 is not allowed, and exponent form is used. As e comes from the unrounded
// value, 9999.96 keeps e = 3 and prints as 10000.0.
TEST(LineFormatReal, NotationChoiceWithFourDigits) {
  expectRows(
      {
          {12, 4, 123.456, "      123.46", "e = 2: two decimals"},
          {12, 4, 12345.6, "  1.2346E+04", "at or above 10^4"},
          {12, 4, 10000.0, "  1.0000E+04", "the upper bound is exclusive"},
          {12, 4, 0.0001, "  1.0000E-04", "at or below 10^-3"},
          {12, 4, 1.0, "      1.0000", ""},
          {12, 4, 1000.0, "      1000.0", ""},
          {12, 4, 9999.9, "      9999.9", ""},
          {12, 4, 0.5, "      0.5000", "trunc(log10) is -0, not negative: e = 0"},
          {12, 4, 0.05, "    0.050000", "e = -2: d + 2 decimals"},
          {12, 4, 0.0100001, "    0.010000", "just above 0.01: still e = -2"},
          {12, 4, 0.01, "  1.0000E-02", "log10 = -2 exactly: e = -3, too many decimals"},
          {12, 4, 0.005, "  5.0000E-03", ""},
          {12, 4, 0.0010001, "  1.0001E-03", "above the lower bound but e = -3"},
          {12, 4, 9999.96, "     10000.0", "rounds across the decade: keeps one decimal"},
          {12, 4, 0.09996, "    0.099960", "e = -2 from the unrounded value"},
          {12, 4, -123.456, "     -123.46", ""},
          {12, 4, -12345.6, " -1.2346E+04", ""},
          {12, 4, -0.5, "     -0.5000", ""},
          {12, 4, 1e300, " 1.0000E+300", "three-digit exponent"},
          {12, 4, 1.7976931348623157e308, " 1.7977E+308", "largest double"},
          {8, 2, 0.125, "    0.12", "exact binary tie rounds half to even"},
          {8, 2, 0.375, "    0.38", "exact binary tie rounds half to even"},
      },
      formatReal, appendReal);
}

// The bounds 10^(1-d) and 10^d are compared after rounding to single precision:
// float(0.1) = 0.1000000015, float(0.01) = 0.0099999998, float(1e11) = 99999997952,
// float(1e14) = 100000000376832.
TEST(LineFormatReal, SinglePrecisionBounds) {
  // Three rows would change form if the bounds were compared in double precision: 0.1000000001
  // would be above 0.1 and become fixed, 99999998000 would be below 1e11 and become fixed, and
  // 1e14 would no longer be below its bound and take an exponent. In single precision 1e14 is
  // still in range, with e = 14 and so 14 - 14 = 0 decimals.
  expectRows(
      {
          {10, 2, 0.1, "  1.00E-01", "on the lower bound"},
          {10, 2, 0.1000000001, "  1.00E-01", "above 0.1 but not above float(0.1)"},
          {10, 2, 0.10000001, "      0.10", "above float(0.1)"},
          {10, 2, 99.99, "     100.0", "e = 1: one decimal, even after rounding"},
          {10, 2, 100.0, "  1.00E+02", ""},
          {10, 3, 0.00999999, " 1.000E-02", "below float(0.01)"},
          {10, 3, 0.0099999999, " 1.000E-02", "above float(0.01), but e = -3"},
          {10, 3, 0.010000001, "   0.01000", ""},
          {10, 3, 999.9999, "    1000.0", ""},
          {10, 3, 1000.0, " 1.000E+03", ""},
          {20, 11, 99999998000.0, "   9.99999980000E+10", "not below float(1e11)"},
          {20, 11, 99999990000.0, "       99999990000.0", "below float(1e11)"},
          {20, 14, 1e14, "    100000000000000.", "below float(1e14): no decimals"},
          {20, 14, 1.5e14, "1.50000000000000E+14", "exact fit"},
      },
      formatReal, appendReal);
}

// With d = 1 fixed form is left for magnitudes above 1 and below 10. The range is tested before
// rounding, so 9.96 passes and prints as 10.0, while 10.0 itself takes an exponent. With d = 0 the
// bounds are 10 and 1, and no value lies between them.
TEST(LineFormatReal, ZeroAndOneDigit) {
  expectRows(
      {
          {8, 1, 1.0, " 1.0E+00", "lower bound 1 is inclusive"},
          {8, 1, 1.0000001, "     1.0", ""},
          {8, 1, 0.5, " 5.0E-01", ""},
          {8, 1, 5.55, "     5.5", "5.55 is stored just below the tie"},
          {8, 1, 9.96, "    10.0", ""},
          {8, 1, 10.0, " 1.0E+01", ""},
          {8, 0, 5.0, "  5.E+00", "lower bound 10 above upper bound 1: never fixed"},
          {8, 0, 12345.0, "  1.E+04", ""},
          {8, 0, -0.4, " -4.E-01", ""},
      },
      formatReal, appendReal);
}

// A text that does not fit is replaced by asterisks over the whole field, never cut, so a reader
// cannot mistake part of a number for the number. The sign needs its own column: 123.46 fits 6
// columns, -123.46 needs 7. NaN and Inf follow the same width rule, and a width of zero or less
// gives an empty string.
TEST(LineFormatReal, FieldTooNarrowOrNotANumber) {
  expectRows(
      {
          {6, 4, 123.456, "123.46", "exact fit"},
          {5, 4, 123.456, "*****", ""},
          {7, 4, -123.456, "-123.46", ""},
          {6, 4, -123.456, "******", "the sign does not fit"},
          {11, 4, -1e300, "***********", "-1.0000E+300 needs 12 columns"},
          {1, 4, -1.0, "*", ""},
          {0, 4, 1.0, "", "no field"},
          {-3, 4, 1.0, "", ""},
          {12, 4, kNaN, "         NaN", ""},
          {12, 4, -kNaN, "         NaN", "NaN carries no sign"},
          {12, 4, kInf, "         Inf", ""},
          {12, 4, -kInf, "        -Inf", ""},
          {3, 4, kNaN, "NaN", ""},
          {2, 4, kNaN, "**", ""},
          {3, 4, -kInf, "***", ""},
      },
      formatReal, appendReal);
}

// Lower bound 10^(3-d) instead of 10^(1-d).
TEST(LineFormatLineReal, RaisedLowerBound) {
  // For d = 4 the lower bound rises from 0.001 to 0.1, so 0.05 takes an exponent here. For d = 5
  // it is 0.01, which leaves 0.02 in fixed form with 5 + 2 = 7 decimals. Inside the bounds the
  // decimals follow the same rule as for formatReal. With d = 1 the bounds are 100 and 10, so
  // fixed form cannot occur.
  expectRows(
      {
          {12, 4, 0.1, "  1.0000E-01", "lower bound float(0.1)"},
          {12, 4, 0.10000001, "      0.1000", ""},
          {12, 4, 0.05, "  5.0000E-02", "the report format would give 0.050000"},
          {12, 4, 0.5, "      0.5000", ""},
          {12, 4, 123.456, "      123.46", ""},
          {12, 4, 12345.6, "  1.2346E+04", ""},
          {12, 4, 0.0, "      0.0000", ""},
          {12, 4, -1e-51, "      0.0000", ""},
          {10, 3, 1.0, " 1.000E+00", "lower bound 1 is inclusive"},
          {10, 3, 1.5, "     1.500", ""},
          {10, 2, 10.0, "  1.00E+01", ""},
          {10, 2, 50.0, "      50.0", ""},
          {10, 5, 0.02, " 0.0200000", "e = -2: d + 2 decimals"},
          {12, 5, 0.0099999999, " 1.00000E-02", "above float(0.01), but e = -3"},
          {8, 1, 50.0, " 5.0E+01", "lower bound 100 above upper bound 10"},
          {4, 4, -kInf, "-Inf", ""},
          {5, 4, 123.456, "*****", ""},
      },
      formatLineReal, appendLineReal);
}

// The form depends on the value after rounding to d significant digits: fixed from 0.1 up to but
// not including 10^d, exponent otherwise. Fixed form is right-aligned in width - 4 columns and
// followed by four blanks, the room an exponent would take. So 123.456 with width 12 and d = 4
// becomes 123.5 in 8 columns plus the blanks. Exponent form shows one digit more than the rounding
// used, which is why 0.099949 prints as 9.9949E-02 though it was judged as 0.09995.
TEST(LineFormatGeneral, FixedOrExponentForm) {
  expectRows(
      {
          {12, 4, 123.456, "   123.5    ", ""},
          {12, 4, 12345.6, "  1.2346E+04", "exponent form shows d decimals"},
          {12, 4, -123.456, "  -123.5    ", ""},
          {12, 4, -12345.6, " -1.2346E+04", ""},
          {12, 4, 1.0, "   1.000    ", ""},
          {12, 4, 9999.4, "   9999.    ", "no decimals: the point stays"},
          {12, 4, 999.96, "   1000.    ", "rounds to 1000, still below 10^4"},
          {12, 4, 9999.96, "  1.0000E+04", "rounds to 10^4"},
          {12, 4, 0.1, "  0.1000    ", ""},
          {12, 4, 0.099996, "  0.1000    ", "rounds up to 0.1"},
          {12, 4, 0.09996, "  9.9960E-02", "four digits already: below 0.1"},
          {12, 4, 0.099949, "  9.9949E-02", "rounds to 0.09995, below 0.1"},
          {12, 4, 1234.5, "   1234.    ", "exact binary tie rounds half to even"},
          {12, 4, 0.0, "   0.000    ", "zero: d - 1 decimals"},
          {12, 4, -0.0, "   0.000    ", ""},
          {12, 4, 1e-60, "  1.0000E-60", "only exact zero takes the zero form"},
          {12, 4, 1e300, " 1.0000E+300", ""},
          {12, 4, 1e-300, " 1.0000E-300", "tiny values are not zeroed here"},
          {12, 4, 5e-324, " 4.9407E-324", "smallest subnormal"},
          {10, 2, 0.5, "  0.50    ", ""},
          {10, 2, 99.4, "   99.    ", ""},
          {10, 2, 99.6, "  9.96E+01", "rounds to 100"},
          {8, 1, 5.0, "  5.    ", ""},
          {8, 1, 0.5, " 0.5    ", ""},
          {8, 1, 0.96, "  1.    ", "rounds up to 1"},
          {8, 1, 9.6, " 9.6E+00", "rounds to 10"},
          {8, 1, 0.0, "  0.    ", ""},
          {8, 0, 5.0, "  5.E+00", "no significant digits: always exponent form"},
          {8, 0, 0.0, "  0.E+00", ""},
      },
      formatGeneral, appendGeneral);
}

// The four trailing blanks count toward the fit: -123.5 takes 6 columns and so needs a width of
// 10, and at width 4 even zero has no column left. NaN and Inf are aligned to the full width,
// without those blanks.
TEST(LineFormatGeneral, FieldTooNarrowOrNotANumber) {
  expectRows(
      {
          {10, 4, -123.456, "-123.5    ", "exact fit in width - 4"},
          {9, 4, -123.456, "*********", ""},
          {11, 4, -12345.6, "-1.2346E+04", ""},
          {10, 4, -12345.6, "**********", ""},
          {4, 4, 0.0, "****", "no room before the blanks"},
          {3, 4, 1.0, "***", ""},
          {0, 4, 1.0, "", ""},
          {12, 4, kNaN, "         NaN", ""},
          {12, 4, -kInf, "        -Inf", ""},
      },
      formatGeneral, appendGeneral);
}

// LLONG_MIN has no positive counterpart in long long, so an implementation that negates the value
// to get its digits would overflow. With its sign it takes exactly 20 columns.
TEST(LineFormatInt, RightAlignedOrAsterisks) {
  struct IntCase {
    int width;
    long long value;
    const char* expected;
  };
  const IntCase rows[] = {
      {5, 42, "   42"},
      {5, -42, "  -42"},
      {4, -123, "-123"},
      {3, -123, "***"},
      {3, 1234, "***"},
      {1, 0, "0"},
      {20, LLONG_MIN, "-9223372036854775808"},
      {19, LLONG_MIN, "*******************"},
      {0, 5, ""},
  };
  for (const IntCase& c : rows) {
    SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.value));
    EXPECT_EQ(formatInt(c.width, c.value), c.expected);
    std::string line = "ab";
    appendInt(line, c.width, c.value);
    EXPECT_EQ(line, std::string("ab") + c.expected);
  }
}

// The position is a zero-based offset that moves on by the width, even when the field is all
// asterisks. Writing replaces what is there and lengthens the buffer as needed: "ab" at position 5
// first gets three blanks, then 8 columns, and ends at 13.
TEST(LineFormatBuffer, LineReal) {
  struct Case {
    const char* initial;
    int position;
    int width;
    int digits;
    double value;
    const char* expected;
    int endPosition;
    const char* why;
  };
  const Case rows[] = {
      {"", 0, 12, 4, 123.456, "      123.46", 12, ""},
      {"ab", 5, 8, 2, 1.5, "ab   1.50E+00", 13, "past the end: the gap is blank"},
      {"XXXXXXXXXXXXXXXXXXXX", 4, 8, 2, 1.5, "XXXX1.50E+00XXXXXXXX", 12, "overwrites"},
      {"XXXXXX", 4, 6, 3, 50.0, "XXXX 50.00", 10, "runs past the end"},
      {"XXXX", 0, 4, 4, 123.456, "****", 4, "asterisks take the whole field"},
      {"X", 0, 10, 4, 0.05, "5.0000E-02", 10, "raised lower bound, not the report format"},
      {"abc", 1, 0, 4, 1.0, "abc", 1, "no field"},
  };
  for (const Case& c : rows) {
    SCOPED_TRACE(c.why);
    std::string buffer = c.initial;
    int position = c.position;
    LINEREAL(buffer, c.width, c.digits, c.value, position);
    EXPECT_EQ(buffer, c.expected);
    EXPECT_EQ(position, c.endPosition);
  }
}

TEST(LineFormatBuffer, LineBlanks) {
  struct Case {
    const char* initial;
    int position;
    int count;
    const char* expected;
    int endPosition;
  };
  // Blanks replace characters rather than push them along: three blanks at position 2 of "abcdef"
  // wipe out c, d and e and leave f in place.
  const Case rows[] = {
      {"abcdef", 2, 3, "ab   f", 5},
      {"ab", 4, 2, "ab    ", 6},
      {"abc", 1, 0, "abc", 1},
      {"abc", 5, -2, "abc", 5},  // nothing written, so the buffer does not grow either
  };
  for (const Case& c : rows) {
    SCOPED_TRACE(std::string(c.initial) + " at " + std::to_string(c.position));
    std::string buffer = c.initial;
    int position = c.position;
    LINEBLANKS(buffer, c.count, position);
    EXPECT_EQ(buffer, c.expected);
    EXPECT_EQ(position, c.endPosition);
  }
}

TEST(LineFormatBuffer, LineText) {
  struct Case {
    const char* initial;
    int position;
    const char* text;
    int count;
    const char* expected;
    int endPosition;
  };
  // The count is the width of the field, not the length of the text: "HELLO" is cut to 3
  // characters, "XY" is padded to 4, and an empty text still fills its columns.
  const Case rows[] = {
      {"abcdef", 1, "XY", 4, "aXY  f", 5},  // shorter text padded with blanks
      {"", 0, "HELLO", 3, "HEL", 3},       {"ab", 3, "Z", 1, "ab Z", 4},
      {"abc", 1, "XYZ", 0, "abc", 1},      {"", 0, "", 3, "   ", 3},
  };
  for (const Case& c : rows) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.position));
    std::string buffer = c.initial;
    int position = c.position;
    LINETEXT(buffer, c.text, c.count, position);
    EXPECT_EQ(buffer, c.expected);
    EXPECT_EQ(position, c.endPosition);
  }
}

// The position runs 0, 2, 12, 15, 27, so each call starts where the one before ended. The label
// has a count of 3 for two letters, which puts one blank after kN before the next field begins.
TEST(LineFormatBuffer, FieldsChainThroughThePosition) {
  std::string buffer;
  int position = 0;
  LINEBLANKS(buffer, 2, position);
  LINEREAL(buffer, 10, 3, 1.5, position);
  LINETEXT(buffer, "kN", 3, position);
  LINEREAL(buffer, 12, 4, -0.05, position);
  EXPECT_EQ(buffer, "       1.500kN  -5.0000E-02");
  EXPECT_EQ(position, 27);
}

// Over a sweep of magnitudes, widths and digit counts: every field is exactly `width`
// columns, and any text that is not asterisks reads back as the value to within the
// digits it shows (at least d significant digits, so a relative error of 5 * 10^-d).
TEST(LineFormatSweep, FieldWidthAndReadBack) {
  // Starting near 1e-40 keeps every magnitude above 1e-50, where formatReal would write zero. A
  // zero reads back with a relative error of 1, more than the 0.5 allowed even for one digit.
  std::vector<double> values;
  for (double m = 1.234567e-40; m < 1e40; m *= 3.7) {
    values.push_back(m);
    values.push_back(-m);
  }
  const Formatter formatters[] = {formatReal, formatLineReal, formatGeneral};
  for (const Formatter format : formatters) {
    for (int digits = 1; digits <= 8; ++digits) {
      for (int width = 1; width <= 24; ++width) {
        for (const double value : values) {
          const std::string text = format(width, digits, value);
          ASSERT_EQ(text.size(), static_cast<std::size_t>(width)) << value;
          // One asterisk means the value did not fit, so the whole field must be asterisks; there
          // is then no number to read back.
          if (text.find('*') != std::string::npos) {
            ASSERT_EQ(text, std::string(static_cast<std::size_t>(width), '*')) << value;
            continue;
          }
          // strtod skips the leading blanks. If end has not moved, no number was found; after the
          // number nothing but blanks may follow, which allows for the four that formatGeneral
          // leaves behind its fixed form.
          char* end = nullptr;
          const double back = std::strtod(text.c_str(), &end);
          ASSERT_NE(end, text.c_str()) << text;
          ASSERT_EQ(std::string(end).find_first_not_of(' '), std::string::npos) << text;
          EXPECT_LE(std::fabs(back - value), 5.0 * std::pow(10.0, -digits) * std::fabs(value))
              << text << " for " << value << " with " << digits << " digits";
        }
      }
    }
  }
}

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

// The second argument counts decimals here, not significant digits, and there is no change to
// exponent form, so a large value runs into asterisks. -12.5 with one decimal takes 5 columns and
// fails at width 4.
TEST(FixedField, DecimalsSignAndOverflow) {
  struct Row {
    int width, decimals;
    double value;
    const char* expected;
  };
  const Row rows[] = {
      {10, 3, 20.125, "    20.125"},    {10, 3, 0.0, "     0.000"},
      {10, 3, -0.0, "     0.000"},       // no negative zero in a report
      {10, 3, -5.0625, "    -5.062"},    // ties round to even, as the decimal of the double
      {10, 3, 1234567.5, "**********"},  // 11 characters
      {6, 0, 42.0, "   42."},           {4, 1, -12.5, "****"},
  };
  for (const Row& row : rows) {
    std::string out = "|";
    appendFixed(out, row.width, row.decimals, row.value);
    EXPECT_EQ(out, std::string("|") + row.expected) << row.value;
  }
}

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

// The mantissa lies from 0.1 up to 1, so the exponent is one higher than in the other exponent
// forms: 12.3 is 0.123E+02. With three digits 999.6 is 0.9996E+03, which rounds to 1.000 and is
// shifted to 0.100E+04.
TEST(ExponentField, LeadingZeroMantissa) {
  struct Row {
    int width, digits;
    double value;
    const char* expected;
    const char* why;
  };
  const Row rows[] = {
      {10, 3, 12.3, " 0.123E+02", ""},
      {10, 3, -12.3, "-0.123E+02", ""},
      {10, 3, 0.0, " 0.000E+00", "zero"},
      {10, 3, 0.0004567, " 0.457E-03", "rounded to three digits"},
      {10, 3, 999.6, " 0.100E+04", "rounding carries into the exponent"},
      {9, 1, 1234.0, "  0.1E+04", ""},
      {9, 2, 1.0e120, "0.10E+121", "three exponent digits"},
      {8, 3, 12.3, "********", "does not fit"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(formatExponent(row.width, row.digits, row.value), row.expected) << row.value;
  }
}

}  // namespace
}  // namespace pilecap
