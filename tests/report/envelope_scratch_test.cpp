#include "report/envelope_scratch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "format/line_format.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Same bits: tells -0 from +0 and compares subnormals exactly.
std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Values that a fixed-format field rounds, cuts to asterisks or writes with a three-digit
// exponent, and the ones whose shortest decimal is longest.
const std::vector<double>& extremeValues() {
  static const std::vector<double> values = [] {
    const std::vector<double> magnitudes = {
        0.0,
        std::numeric_limits<double>::denorm_min(),  // the smallest subnormal
        2.2250738585072009e-308,                    // the largest subnormal
        DBL_MIN,
        1e-300,
        1.0000000000000001e-105,
        6.05995e-303,
        1e-105,
        1e-90,
        1e-50,
        0.1,
        1.0 / 3.0,
        0.6666587127400467e-3,
        1.0,
        9.99995,
        99999.5,
        123456789.12345678,
        1e300,
        DBL_MAX,
        std::nextafter(1.0, 2.0),
        std::nextafter(DBL_MAX, 0.0),
    };
    std::vector<double> both;
    for (const double m : magnitudes) {
      both.push_back(m);
      both.push_back(-m);
    }
    return both;
  }();
  return values;
}

TEST(EnvelopeScratchValue, EveryExtremeValueReadsBackWithItsBits) {
  for (const double value : extremeValues()) {
    std::string field;
    appendScratchValue(field, value);
    EXPECT_EQ(field.size(), static_cast<std::size_t>(kScratchValueWidth)) << field;
    EXPECT_EQ(field.front(), ' ') << "no blank before " << field;
    const std::optional<double> back = readScratchValue(field);
    ASSERT_TRUE(back.has_value()) << field;
    EXPECT_EQ(bits(*back), bits(value)) << field;
  }
}

TEST(EnvelopeScratchValue, NonFiniteValuesReadBackToo) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double value : {inf, -inf}) {
    std::string field;
    appendScratchValue(field, value);
    EXPECT_EQ(readScratchValue(field), value) << field;
  }
  std::string field;
  appendScratchValue(field, std::numeric_limits<double>::quiet_NaN());
  const std::optional<double> back = readScratchValue(field);
  ASSERT_TRUE(back.has_value()) << field;
  EXPECT_TRUE(std::isnan(*back));
}

TEST(EnvelopeScratchValue, FieldsNotWrittenByTheWriterAreRefused) {
  for (const std::string field : {"", "      ", "************", "0.10000-104", "1.5x", "- 1"}) {
    EXPECT_FALSE(readScratchValue(field).has_value()) << '"' << field << '"';
  }
}

// Two piles whose records hold every extreme value in every record kind, each value
// placed differently in the two piles.
std::vector<PileScratch> extremePiles() {
  const std::vector<double>& values = extremeValues();
  std::vector<PileScratch> piles(2);
  std::size_t next = 0;
  for (PileScratch& pile : piles) {
    pile.pile = static_cast<int>(&pile - piles.data()) + 1;
    const auto fill = [&](auto& record) {
      for (double& value : record) value = values[next++ % values.size()];
    };
    fill(pile.globalDisplacement);
    fill(pile.globalReaction);
    fill(pile.localDisplacement);
    fill(pile.localReaction);
    fill(pile.minimum);
    fill(pile.minimumAt);
    fill(pile.maximum);
    fill(pile.maximumAt);
    next += 7;
  }
  return piles;
}

void expectSameBits(std::span<const double> back, std::span<const double> written,
                    const std::string& record) {
  ASSERT_EQ(back.size(), written.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(bits(back[i]), bits(written[i]))
        << record << " value " << i + 1 << ": " << back[i] << " for " << written[i];
  }
}

class EnvelopeScratchFile : public testing::RunDirectory {};

TEST_F(EnvelopeScratchFile, EveryRecordReadsBackExactly) {
  const std::vector<PileScratch> piles = extremePiles();
  const std::string path = file(StreamId::EnvelopeScratch).string();
  {
    ReportStream out;
    ASSERT_TRUE(out.open(path));
    for (const PileScratch& pile : piles) writePileScratch(out, pile, "x(FT)");
    out.close();
    ASSERT_FALSE(out.failed());
  }
  const auto back = readEnvelopeScratch(path, 2);
  ASSERT_TRUE(back.has_value()) << read(StreamId::EnvelopeScratch);
  for (std::size_t p = 0; p < piles.size(); ++p) {
    const PileScratch& r = (*back)[p];
    const PileScratch& w = piles[p];
    const std::string pile = "pile " + std::to_string(w.pile) + ", record ";
    EXPECT_EQ(r.pile, w.pile);
    expectSameBits(r.globalDisplacement, w.globalDisplacement, pile + "1");
    expectSameBits(r.globalReaction, w.globalReaction, pile + "2");
    expectSameBits(r.localDisplacement, w.localDisplacement, pile + "3");
    expectSameBits(r.localReaction, w.localReaction, pile + "4");
    expectSameBits(r.minimum, w.minimum, pile + "5");
    expectSameBits(r.minimumAt, w.minimumAt, pile + "6");
    expectSameBits(r.maximum, w.maximum, pile + "7");
    expectSameBits(r.maximumAt, w.maximumAt, pile + "8");
  }
}

TEST_F(EnvelopeScratchFile, RecordsNotAsWrittenAreRefused) {
  const std::string path = file(StreamId::EnvelopeScratch).string();
  {
    ReportStream out;
    ASSERT_TRUE(out.open(path));
    writePileScratch(out, extremePiles()[0], "x(M)");
  }
  const std::string written = read(StreamId::EnvelopeScratch);
  ASSERT_TRUE(readEnvelopeScratch(path, 1).has_value());
  EXPECT_FALSE(readEnvelopeScratch(path, 2).has_value()) << "a second pile that is missing";

  const std::size_t firstEnd = written.find('\n');
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"a value more", written.substr(0, firstEnd) + "1.5" + written.substr(firstEnd)},
      {"a value less",
       written.substr(0, firstEnd - kScratchValueWidth - 1) + " " + written.substr(firstEnd)},
      {"another pile number", "     " + std::string("     2") + written.substr(11)},
  };
  for (const auto& [what, text] : damaged) {
    testing::writeFile(path, text);
    EXPECT_FALSE(readEnvelopeScratch(path, 1).has_value()) << what;
  }
}

// The tables of all piles used to read the records back from report fields: G(12, 5) for the
// pile tops, 0.ddddd E+xx for the extremes and F11.4 for their depths. Wherever such a field
// could be read back, the table precision gives the very value it gave, so the tables print
// and rank the piles as before.
struct FieldCase {
  const char* field;
  std::string (*format)(double);
  double (*tablePrecision)(double);
};

std::string generalField(double value) { return formatGeneral(12, 5, value); }
std::string exponentField(double value) { return formatExponent(12, 5, value); }
std::string depthField(double value) {
  std::string text;
  appendFixed(text, 11, 4, value);
  return text;
}

// The field's value as the old reader took it, when it could and the value is a double
// (DBL_MAX to five digits reads as infinity).
std::optional<double> readField(const std::string& field) {
  char* end = nullptr;
  const double value = std::strtod(field.c_str(), &end);
  if (end == field.c_str() || std::string_view(end).find_first_not_of(' ') != std::string::npos ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Log-uniform magnitudes over the decades the reports meet, both signs, and the values
// just around the roundings where a field changes form or gains a digit.
std::vector<double> fieldSamples() {
  std::vector<double> samples = extremeValues();
  std::mt19937_64 random(20270102);
  std::uniform_real_distribution<double> decade(-60.0, 60.0);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::pow(10.0, decade(random));
    samples.push_back(i % 2 == 0 ? value : -value);
  }
  for (int e = -12; e <= 12; ++e) {
    for (const double m : {1.0, 9.99995, 9.999949999, 9.99999, 4.99995, 0.999995}) {
      const double value = m * std::pow(10.0, e);
      for (const double near : {std::nextafter(value, 0.0), value, std::nextafter(value, 1e300)}) {
        samples.push_back(near);
        samples.push_back(-near);
      }
    }
  }
  return samples;
}

TEST(EnvelopeScratchTables, TablePrecisionIsTheValueTheRecordFieldsHeld) {
  const std::vector<FieldCase> cases = {
      {"G(12, 5)", generalField, pileTopTableValue},
      {"E12.5", exponentField, extremeTableValue},
      {"F11.4", depthField, depthTableValue},
  };
  const std::vector<double> samples = fieldSamples();
  for (const FieldCase& c : cases) {
    int compared = 0;
    for (const double value : samples) {
      const std::string field = c.format(value);
      const std::optional<double> held = readField(field);
      if (!held) continue;
      ++compared;
      ASSERT_EQ(bits(c.tablePrecision(value)), bits(*held))
          << c.field << " of " << value << " is \"" << field << "\"";
    }
    EXPECT_GT(compared, 1000) << c.field;
  }
}

TEST(EnvelopeScratchTables, TablePrecisionOfTinyAndHugeValuesKeepsTheirDigits) {
  struct Row {
    double value;
    double pileTop;  // six significant digits in exponent form
    double extreme;  // five
  };
  const std::vector<Row> rows = {
      {1.234567e-105, 1.23457e-105, 1.2346e-105},
      {-6.059953e-303, -6.05995e-303, -6.0600e-303},
      {4.9406564584124654e-324, 4.94066e-324, 4.9407e-324},
      {1.7976931348623157e+308, 1.79769e+308, 1.7976931348623157e+308},  // 1.7977e+308 is no double
  };
  for (const Row& row : rows) {
    EXPECT_EQ(pileTopTableValue(row.value), row.pileTop) << row.value;
    EXPECT_EQ(extremeTableValue(row.value), row.extreme) << row.value;
  }
  EXPECT_EQ(depthTableValue(1.0e300), 1.0e300);
  EXPECT_EQ(depthTableValue(12.34567), 12.3457);
}

TEST(EnvelopeScratchTables, ZeroOfEitherSignIsPositiveAtTablePrecision) {
  for (double (*round)(double) : {pileTopTableValue, extremeTableValue, depthTableValue}) {
    EXPECT_EQ(bits(round(-0.0)), bits(0.0));
    EXPECT_EQ(bits(round(0.0)), bits(0.0));
  }
}

}  // namespace
}  // namespace pilecap
