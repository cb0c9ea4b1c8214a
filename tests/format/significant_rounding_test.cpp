// The significant digits of the general field G(w, d) and of the exponent form with a
// leading zero, checked against the C library's exact conversion ("%.*e" rounds the binary
// value itself) over rounding midpoints and their neighbours, decade edges, subnormals,
// the largest magnitudes and random doubles, for every digit count up to 16.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "format/line_format.h"

namespace pilecap {
namespace {

constexpr int kWidth = 40;  // every value fits

// The magnitude rounded to `digits` significant digits, exactly: its digits and exponent.
struct Exact {
  std::string digits;
  int exponent;
};

Exact exactDigits(double magnitude, int digits) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.*e", digits - 1, magnitude);
  const std::string s(text.data());
  const std::size_t e = s.find('e');
  Exact exact{"", std::atoi(s.c_str() + e + 1)};
  for (std::size_t k = 0; k < e; ++k) {
    if (s[k] != '.') exact.digits.push_back(s[k]);
  }
  return exact;
}

std::string rightAligned(const std::string& text, int width) {
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// "0.ddddE+xx": the exponent one above the scientific one, at least two digits.
std::string expectedExponent(int digits, double value) {
  const Exact exact = exactDigits(std::fabs(value), digits);
  std::array<char, 16> exponent{};
  const int x = exact.exponent + 1;
  std::snprintf(exponent.data(), exponent.size(), "E%c%02d", x < 0 ? '-' : '+', std::abs(x));
  return rightAligned((value < 0.0 ? "-0." : "0.") + exact.digits + exponent.data(), kWidth);
}

// Fixed when the rounded exponent is in [-1, d - 1], the digits shown exactly, four blanks
// after them; otherwise the exponent form with d decimals, which formatScientific writes.
std::string expectedGeneral(int digits, double value) {
  const Exact exact = exactDigits(std::fabs(value), digits);
  if (exact.exponent < -1 || exact.exponent > digits - 1) {
    return formatScientific(kWidth, digits, value);
  }
  std::string text = value < 0.0 ? "-" : "";
  if (exact.exponent < 0) {
    text += "0." + exact.digits;
  } else {
    const std::size_t whole = static_cast<std::size_t>(exact.exponent) + 1;
    text += exact.digits.substr(0, whole) + "." + exact.digits.substr(whole);
  }
  return rightAligned(text, kWidth - 4) + "    ";
}

// Doubles where rounding to `digits` digits is hardest: each midpoint of that many digits
// in a few decades and its neighbours, the carry into the next decade, decade edges.
std::vector<double> boundaryValues(int digits) {
  std::vector<double> values;
  const auto around = [&](double v) {
    values.push_back(v);
    values.push_back(std::nextafter(v, 0.0));
    values.push_back(std::nextafter(v, INFINITY));
  };
  std::mt19937_64 random(static_cast<std::uint64_t>(digits));
  for (const int exponent : {-300, -40, -9, -2, -1, 0, 1, 4, 7, 15, 22, 300}) {
    for (int k = 0; k < 40; ++k) {
      std::string mantissa = std::to_string(1 + random() % 9);
      for (int i = 1; i < digits; ++i) mantissa += std::to_string(random() % 10);
      const std::string text = mantissa.substr(0, 1) + "." + mantissa.substr(1) + "5e" +
                               std::to_string(exponent);
      around(std::strtod(text.c_str(), nullptr));
    }
    around(std::strtod(("9." + std::string(static_cast<std::size_t>(digits), '9') + "5e" +
                        std::to_string(exponent))
                           .c_str(),
                       nullptr));
    around(std::pow(10.0, exponent));
    around(std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr));
  }
  for (const double v : {0.5, 1.5, 2.5, 0.125, 0.375, 1.0e-1, 9.5, 99.5, 0.05, 0.95}) around(v);
  return values;
}

std::vector<double> specialValues() {
  return {DBL_MIN,
          std::nextafter(DBL_MIN, 0.0),  // the largest subnormal
          std::nextafter(DBL_MIN, 1.0),
          std::numeric_limits<double>::denorm_min(),
          3.0 * std::numeric_limits<double>::denorm_min(),
          1.0e-310,
          4.9406564584124654e-324 * 12345.0,
          DBL_MAX,
          std::nextafter(DBL_MAX, 0.0),
          1.7e308,
          1.0e-50,
          1.0,
          0.1,
          1.0 / 3.0,
          2.0 / 3.0};
}

std::vector<double> randomValues(int count) {
  std::mt19937_64 random(20270103);
  std::vector<double> values;
  while (static_cast<int>(values.size()) < count) {
    const std::uint64_t bits = random();
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v) && v != 0.0) values.push_back(v);
  }
  // Values of a report's range, whose shortest decimals are mostly 15 to 17 digits long.
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> decade(-12, 12);
  for (int k = 0; k < count; ++k) values.push_back(mantissa(random) * std::pow(10.0, decade(random)));
  return values;
}

TEST(SignificantRounding, ExponentAndGeneralFieldsRoundTheExactValue) {
  for (int digits = 1; digits <= 16; ++digits) {
    std::vector<double> values = boundaryValues(digits);
    for (const double v : specialValues()) values.push_back(v);
    for (const double v : randomValues(digits <= 8 ? 20000 : 4000)) values.push_back(v);
    int failures = 0;
    for (const double magnitude : values) {
      for (const double value : {magnitude, -magnitude}) {
        const std::string exponent = formatExponent(kWidth, digits, value);
        const std::string general = formatGeneral(kWidth, digits, value);
        if (exponent != expectedExponent(digits, value) && failures++ < 5) {
          ADD_FAILURE() << "exponent form, " << digits << " digits: " << exponent << " for "
                        << expectedExponent(digits, value);
        }
        if (general != expectedGeneral(digits, value) && failures++ < 5) {
          ADD_FAILURE() << "general field, " << digits << " digits: " << general << " for "
                        << expectedGeneral(digits, value);
        }
      }
    }
    EXPECT_EQ(failures, 0) << digits << " digits";
  }
}

// Zero has no digits to round: both signs give the same text, never a minus sign.
TEST(SignificantRounding, ZeroOfEitherSign) {
  for (const int digits : {1, 5, 8}) {
    EXPECT_EQ(formatExponent(kWidth, digits, -0.0), formatExponent(kWidth, digits, 0.0));
    EXPECT_EQ(formatGeneral(kWidth, digits, -0.0), formatGeneral(kWidth, digits, 0.0));
    EXPECT_EQ(formatGeneral(kWidth, digits, 0.0).find('-'), std::string::npos);
  }
}

}  // namespace
}  // namespace pilecap
