#include "format/line_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

// Every field is formatted straight into its final place in the output string (or into a
// small stack buffer), so writing a field never allocates beyond the growth of that string.
// std::to_chars gives the correctly rounded decimal of the binary value, like printf, but
// without printf's locale-dependent decimal point.

namespace pilecap {
namespace {

// Magnitudes below this are written as zero by the report format.
constexpr double kZeroMagnitude = 1e-50;
// Columns of blanks that close a fixed-notation general field.
constexpr int kGeneralBlanks = 4;
// Exponent of the lower fixed-notation bound is this minus the digits: the along-pile
// tables move the bound up two decades.
constexpr int kReportLowExponent = 1;
constexpr int kLineLowExponent = 3;

// 10^k rounded to single precision: the fixed-notation bounds of the report format are
// compared in single precision, so 0.1 (double) counts as lying on the bound 10^-1.
double singleTenPower(int k) {
  constexpr int kMin = -46;  // 10^-46 rounds to 0 in single precision
  constexpr int kMax = 39;   // 10^39 overflows to infinity
  static const auto table = [] {
    std::array<double, kMax - kMin + 1> powers{};
    for (int i = kMin; i <= kMax; ++i) {
      std::array<char, 8> text{};
      std::snprintf(text.data(), text.size(), "1e%d", i);
      // strtof rounds correctly; going through double first could round twice.
      powers[static_cast<std::size_t>(i - kMin)] = std::strtof(text.data(), nullptr);
    }
    return powers;
  }();
  return table[static_cast<std::size_t>(std::clamp(k, kMin, kMax) - kMin)];
}

// Each writer below puts its text at `first`, within [first, last), and returns the end
// of the text, or nullptr when the text does not fit (the caller then writes asterisks).

char* putFixed(char* first, char* last, double magnitude, int decimals) {
  const auto [end, ec] = std::to_chars(first, last, magnitude, std::chars_format::fixed, decimals);
  if (ec != std::errc{}) return nullptr;
  if (decimals > 0) return end;
  // The point marks the field as real even without decimals: "1000.".
  if (end == last) return nullptr;
  *end = '.';
  return end + 1;
}

char* putScientific(char* first, char* last, double magnitude, int decimals) {
  const auto [end, ec] =
      std::to_chars(first, last, magnitude, std::chars_format::scientific, decimals);
  if (ec != std::errc{}) return nullptr;
  *std::find(first, end, 'e') = 'E';
  if (decimals > 0) return end;
  // The point stays here too: "5.E+00".
  if (end == last) return nullptr;
  std::copy_backward(first + 1, end, end + 1);
  first[1] = '.';
  return end + 1;
}

char* putWord(char* first, char* last, std::string_view word) {
  if (static_cast<std::size_t>(last - first) < word.size()) return nullptr;
  return std::copy(word.begin(), word.end(), first);
}

char* putSign(char* first, char* last, bool negative) {
  if (!negative) return first;
  if (first == last) return nullptr;
  *first = '-';
  return first + 1;
}

// Finishes a field whose text was written at its left: right-aligns the text in
// [field, field + width), or fills the field with asterisks when `end` is nullptr.
void alignRight(char* field, int width, const char* end) {
  char* const last = field + width;
  if (end == nullptr) {
    std::fill(field, last, '*');
    return;
  }
  const char* const text = field;
  std::copy_backward(text, end, last);
  std::fill(field, last - (end - text), ' ');
}

// Makes `count` columns at `position` of `out` available (growing with blanks) and
// returns the first of them.
char* fieldAt(std::string& out, std::size_t position, int count) {
  const std::size_t end = position + static_cast<std::size_t>(count);
  if (out.size() < end) out.resize(end, ' ');
  return out.data() + position;
}

struct Layout {
  bool scientific;
  int decimals;
};

Layout chooseRealLayout(double magnitude, int digits, int lowExponent) {
  const Layout scientific{true, digits};
  if (magnitude <= singleTenPower(lowExponent - digits) || magnitude >= singleTenPower(digits)) {
    return scientific;
  }
  const double truncated = std::trunc(std::log10(magnitude));
  // trunc of a log in (-1, 0) is -0.0, which is not negative: such values keep e = 0.
  const int exponent = static_cast<int>(truncated) - (truncated < 0.0 ? 1 : 0);
  const int decimals = digits - exponent;
  if (decimals > digits + 2) return scientific;
  // Below zero only when 10^digits overflows single precision; there is no fixed
  // notation with fewer than no decimals.
  return {false, std::max(decimals, 0)};
}

void writeReal(char* field, int width, int digits, double value, int lowExponent) {
  char* const last = field + width;
  const int d = std::max(digits, 0);
  const char* end = nullptr;
  if (std::isnan(value)) {
    end = putWord(field, last, "NaN");
  } else if (std::isinf(value)) {
    end = putWord(field, last, value < 0.0 ? "-Inf" : "Inf");
  } else if (const double magnitude = std::fabs(value); magnitude < kZeroMagnitude) {
    end = putFixed(field, last, 0.0, d);  // never "-0.000"
  } else {
    const Layout layout = chooseRealLayout(magnitude, d, lowExponent);
    char* const body = putSign(field, last, value < 0.0);
    if (body != nullptr) {
      end = layout.scientific ? putScientific(body, last, magnitude, layout.decimals)
                              : putFixed(body, last, magnitude, layout.decimals);
    }
  }
  alignRight(field, width, end);
}

// A magnitude rounded to a number of significant digits: the mantissa as "d.ddd" (or
// "d" for one digit) and the decimal exponent of the rounded value, which may have
// carried into the next decade (9.9996 to 4 digits is 1.000E+01).
struct Rounded {
  std::string_view mantissa;
  int exponent;
};

Rounded roundSignificant(double magnitude, int significant, std::span<char> scratch) {
  const auto [end, ec] = std::to_chars(scratch.data(), scratch.data() + scratch.size(), magnitude,
                                       std::chars_format::scientific, significant - 1);
  (void)ec;  // the caller sizes the scratch for the longest such text
  const char* const e = std::find(scratch.data(), end, 'e');
  const char* exponentText = e + 1;
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, end, exponent);
  return {std::string_view(scratch.data(), static_cast<std::size_t>(e - scratch.data())), exponent};
}

// Fixed notation showing exactly the significant digits of `rounded`, whose exponent
// lies in [-1, digits - 1]: 1.235E+02 gives "123.5", 1.000E-01 gives "0.1000".
char* putFromRounded(char* first, char* last, const Rounded& rounded) {
  const std::string_view mantissa = rounded.mantissa;
  const std::string_view fraction = mantissa.size() > 2 ? mantissa.substr(2) : "";
  // Digits of the fraction that move before the point.
  const std::size_t shifted = rounded.exponent < 0 ? 0 : static_cast<std::size_t>(rounded.exponent);
  const std::size_t length = 1 + fraction.size() + 1 + (rounded.exponent < 0 ? 1 : 0);
  if (static_cast<std::size_t>(last - first) < length) return nullptr;
  char* out = first;
  if (rounded.exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    *out++ = mantissa.front();
    return std::copy(fraction.begin(), fraction.end(), out);
  }
  *out++ = mantissa.front();
  out = std::copy_n(fraction.begin(), shifted, out);
  *out++ = '.';
  return std::copy(fraction.begin() + static_cast<std::ptrdiff_t>(shifted), fraction.end(), out);
}

// The fixed part of a general field: the text right-aligned in the first width - 4
// columns, then the blanks; asterisks over the whole field when the text is too long.
void finishGeneralFixed(char* field, int width, const char* end) {
  const int textWidth = width - kGeneralBlanks;
  if (end == nullptr || end - field > textWidth) {
    alignRight(field, width, nullptr);
    return;
  }
  alignRight(field, textWidth, end);
  std::fill(field + textWidth, field + width, ' ');
}

void writeGeneral(char* field, int width, int digits, double value) {
  if (std::isnan(value) || std::isinf(value)) {
    writeReal(field, width, digits, value, kReportLowExponent);
    return;
  }
  char* const last = field + width;
  // With no significant digits there is no fixed form: every value, zero included,
  // takes the exponent form.
  const int d = std::max(digits, 0);
  if (d > 0 && value == 0.0) {
    finishGeneralFixed(field, width, putFixed(field, last, 0.0, d - 1));  // never "-0.0"
    return;
  }
  const double magnitude = std::fabs(value);
  char* const body = putSign(field, last, value < 0.0);
  if (d > 0) {
    // Digits, point, "e-" and up to three exponent digits; the heap only for huge d.
    const std::size_t needed = static_cast<std::size_t>(d) + 7;
    std::array<char, 64> stack;
    std::string heap;
    std::span<char> scratch(stack);
    if (needed > stack.size()) {
      heap.resize(needed);
      scratch = heap;
    }
    const Rounded rounded = roundSignificant(magnitude, d, scratch);
    if (rounded.exponent >= -1 && rounded.exponent <= d - 1) {
      finishGeneralFixed(field, width,
                         body == nullptr ? nullptr : putFromRounded(body, last, rounded));
      return;
    }
  }
  alignRight(field, width, body == nullptr ? nullptr : putScientific(body, last, magnitude, d));
}

// "0.ddddE+xx": the digits after a leading "0.", the exponent one above the scientific one.
void writeExponent(char* field, int width, int digits, double value) {
  if (std::isnan(value) || std::isinf(value)) {
    writeReal(field, width, digits, value, kReportLowExponent);
    return;
  }
  char* const last = field + width;
  const int d = std::clamp(digits, 1, 40);
  std::array<char, 64> scratch;
  // Zero has no significant digits to round: its mantissa is "0.00...".
  constexpr std::string_view kZeroMantissa = "0.0000000000000000000000000000000000000000";
  const Rounded rounded =
      value != 0.0
          ? roundSignificant(std::fabs(value), d, scratch)
          : Rounded{kZeroMantissa.substr(0, d == 1 ? 1 : static_cast<std::size_t>(d) + 1), -1};
  std::array<char, 16> exponentText{};
  const int exponent = rounded.exponent + 1;
  std::snprintf(exponentText.data(), exponentText.size(), "E%c%02d", exponent < 0 ? '-' : '+',
                std::abs(exponent));
  const std::string_view mantissa = rounded.mantissa;
  const std::size_t length = 2 + static_cast<std::size_t>(d) + std::strlen(exponentText.data());
  char* out = putSign(field, last, value < 0.0);
  const char* end = nullptr;
  if (out != nullptr && static_cast<std::size_t>(last - out) >= length) {
    *out++ = '0';
    *out++ = '.';
    *out++ = mantissa.front();
    if (mantissa.size() > 2) out = std::copy(mantissa.begin() + 2, mantissa.end(), out);
    end = std::copy_n(exponentText.data(), std::strlen(exponentText.data()), out);
  }
  alignRight(field, width, end);
}

}  // namespace

void appendScientific(std::string& out, int width, int digits, double value) {
  if (width <= 0) return;
  char* const field = fieldAt(out, out.size(), width);
  char* const last = field + width;
  const char* end = nullptr;
  if (std::isnan(value) || std::isinf(value)) {
    writeReal(field, width, digits, value, kReportLowExponent);
    return;
  }
  if (char* const body = putSign(field, last, value < 0.0); body != nullptr) {
    end = putScientific(body, last, std::fabs(value), std::max(digits, 0));
  }
  alignRight(field, width, end);
}

std::string formatScientific(int width, int digits, double value) {
  std::string text;
  appendScientific(text, width, digits, value);
  return text;
}

void appendExponent(std::string& out, int width, int digits, double value) {
  if (width <= 0) return;
  writeExponent(fieldAt(out, out.size(), width), width, digits, value);
}

void appendReal(std::string& out, int width, int digits, double value) {
  if (width <= 0) return;
  writeReal(fieldAt(out, out.size(), width), width, digits, value, kReportLowExponent);
}

void appendLineReal(std::string& out, int width, int digits, double value) {
  if (width <= 0) return;
  writeReal(fieldAt(out, out.size(), width), width, digits, value, kLineLowExponent);
}

void appendGeneral(std::string& out, int width, int digits, double value) {
  if (width <= 0) return;
  writeGeneral(fieldAt(out, out.size(), width), width, digits, value);
}

void appendFixed(std::string& out, int width, int decimals, double value) {
  if (width <= 0) return;
  char* const field = fieldAt(out, out.size(), width);
  char* const last = field + width;
  const char* end = nullptr;
  if (std::isnan(value)) {
    end = putWord(field, last, "NaN");
  } else if (std::isinf(value)) {
    end = putWord(field, last, value < 0.0 ? "-Inf" : "Inf");
  } else if (char* const body = putSign(field, last, value < 0.0); body != nullptr) {
    end = putFixed(body, last, std::fabs(value), std::max(decimals, 0));
  }
  alignRight(field, width, end);
}

void appendInt(std::string& out, int width, long long value) {
  if (width <= 0) return;
  char* const field = fieldAt(out, out.size(), width);
  const auto [end, ec] = std::to_chars(field, field + width, value);
  alignRight(field, width, ec == std::errc{} ? end : nullptr);
}

std::string formatReal(int width, int digits, double value) {
  std::string text;
  appendReal(text, width, digits, value);
  return text;
}

std::string formatLineReal(int width, int digits, double value) {
  std::string text;
  appendLineReal(text, width, digits, value);
  return text;
}

std::string formatGeneral(int width, int digits, double value) {
  std::string text;
  appendGeneral(text, width, digits, value);
  return text;
}

std::string formatExponent(int width, int digits, double value) {
  std::string text;
  appendExponent(text, width, digits, value);
  return text;
}

std::string formatInt(int width, long long value) {
  std::string text;
  appendInt(text, width, value);
  return text;
}

void LINEREAL(std::string& buffer, int width, int digits, double value, int& position) {
  if (width <= 0) return;
  const std::size_t start = static_cast<std::size_t>(std::max(position, 0));
  writeReal(fieldAt(buffer, start, width), width, digits, value, kLineLowExponent);
  position = static_cast<int>(start) + width;
}

void LINEBLANKS(std::string& buffer, int count, int& position) {
  if (count <= 0) return;
  const std::size_t start = static_cast<std::size_t>(std::max(position, 0));
  std::fill_n(fieldAt(buffer, start, count), count, ' ');
  position = static_cast<int>(start) + count;
}

void LINETEXT(std::string& buffer, std::string_view text, int count, int& position) {
  if (count <= 0) return;
  const std::size_t start = static_cast<std::size_t>(std::max(position, 0));
  char* const field = fieldAt(buffer, start, count);
  const std::size_t taken = std::min(text.size(), static_cast<std::size_t>(count));
  std::fill(std::copy_n(text.begin(), taken, field), field + count, ' ');
  position = static_cast<int>(start) + count;
}

}  // namespace pilecap
