/*
 * Checks the unit conversions and the labels printed with them against tables written by hand. The
 * conversions take a UnitSystem, made of the system code and the kips flag, and are tested both
 * for their factors and for being undone by their inverses. The labels take a mode instead of the
 * code: unitLabelMode derives it, UNITLABELS turns it and the flag into short labels, and
 * COLLABELS builds the headings of the along-pile columns from those.
 */
#include "input/units.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace pilecap {
namespace {

using Conversion = double (*)(const UnitSystem&, double);

// The first number is the code of the system and the second the value of item 17. Each system
// appears with both values, so that the tests can show where the flag has no effect.
constexpr UnitSystem kEnglish{1, 0};
constexpr UnitSystem kEnglishKips{1, 1};
constexpr UnitSystem kSi{2, 0};
constexpr UnitSystem kSiItem17{2, 1};
constexpr UnitSystem kOpen{3, 0};
constexpr UnitSystem kOpenItem17{3, 1};

// Relative tolerance of the conversions: one multiplication or division by an exact
// factor, so a few units in the last place at most.
constexpr double kRelativeTolerance = 1e-14;

void expectClose(double actual, double expected, const std::string& what) {
  // The tolerance scales with the expected value: about 6e-12 for 600, and nothing at all for 0,
  // which must come out exactly.
  EXPECT_NEAR(actual, expected, kRelativeTolerance * std::fabs(expected)) << what;
}

// Each operation is listed with its inverse, so one table serves both the test of the factors and
// the test of the round trip.
struct OperationCase {
  const char* name;
  Conversion operation;
  Conversion inverse;
  double input;
  // Expected results, from the factors of the conversion table: English pounds, English
  // with forces in kips, SI. The open system must give the English pounds result.
  double english;
  // Differs from the plain English result only for the two force operations, REPFRC and USRFRC.
  double englishKips;
  double si;
};

const std::vector<OperationCase>& operationCases() {
  // The English factors are powers of 12: 50 * 12 = 600, 288 / 144 = 2 and 3456 / 1728 = 2. The SI
  // section factors are powers of 1000: 2.5e5 / 1e6 = 0.25 for an area and 8.1e9 / 1e12 = 8.1e-3
  // for an inertia. An operation that leaves a value alone in some system repeats the input there.
  static const std::vector<OperationCase> cases = {
      // 50 ft is 600 in.
      {"FILELEN", FILELEN, REPLEN, 50.0, 600.0, 600.0, 50.0},
      // 288 psf is 2 psi.
      {"FILESTR", FILESTR, REPSTR, 288.0, 2.0, 2.0, 288.0},
      // 3456 pcf is 2 pci.
      {"FILEUWT", FILEUWT, REPUWT, 3456.0, 2.0, 2.0, 3456.0},
      // 600 mm is 0.6 m; English cross sections are in inches already.
      {"FILESECL", FILESECL, REPSECL, 600.0, 600.0, 600.0, 0.6},
      {"FILESECA", FILESECA, REPSECA, 2.5e5, 2.5e5, 2.5e5, 0.25},
      {"FILESECI", FILESECI, REPSECI, 8.1e9, 8.1e9, 8.1e9, 8.1e-3},
      // 2500 lb prints as 2.5 kips.
      {"REPFRC", REPFRC, USRFRC, 2500.0, 2500.0, 2.5, 2500.0},
      // 0.002 per pound is 2 per kip.
      {"USRFRC", USRFRC, REPFRC, 0.002, 0.002, 2.0, 0.002},
      // 600 in is 50 ft.
      {"REPLEN", REPLEN, FILELEN, 600.0, 50.0, 50.0, 600.0},
      {"REPSTR", REPSTR, FILESTR, 2.0, 288.0, 288.0, 2.0},
      {"REPUWT", REPUWT, FILEUWT, 2.0, 3456.0, 3456.0, 2.0},
      {"REPSECL", REPSECL, FILESECL, 0.6, 0.6, 0.6, 600.0},
      {"REPSECA", REPSECA, FILESECA, 0.25, 0.25, 0.25, 2.5e5},
      {"REPSECI", REPSECI, FILESECI, 8.1e-3, 8.1e-3, 8.1e-3, 8.1e9},
  };
  return cases;
}

TEST(UnitsTest, EachOperationAppliesItsFactorInEachUnitSystem) {
  for (const OperationCase& c : operationCases()) {
    // A std::string is needed because two character pointers can't be joined with +.
    const std::string name = c.name;
    expectClose(c.operation(kEnglish, c.input), c.english, name + " English");
    expectClose(c.operation(kEnglishKips, c.input), c.englishKips, name + " English, kips");
    expectClose(c.operation(kSi, c.input), c.si, name + " SI");
    // Item 17 asks for kips in the English system only.
    expectClose(c.operation(kSiItem17, c.input), c.si, name + " SI, item 17 = 1");
    // The open system has no column of its own in the table: it is held to the English pounds
    // result, even with item 17 set.
    expectClose(c.operation(kOpen, c.input), c.english, name + " open");
    expectClose(c.operation(kOpenItem17, c.input), c.english, name + " open, item 17 = 1");
  }
}

// Going there and back must give the starting value in all six systems. The negative value would
// show a lost sign, and 0 must return as exactly 0.
TEST(UnitsTest, EachOperationIsUndoneByItsInverse) {
  constexpr std::array kSystems = {kEnglish, kEnglishKips, kSi, kSiItem17, kOpen, kOpenItem17};
  for (const OperationCase& c : operationCases()) {
    for (const UnitSystem& units : kSystems) {
      for (const double value : {c.input, -3.7, 0.0}) {
        expectClose(c.inverse(units, c.operation(units, value)), value,
                    std::string(c.name) + " of " + std::to_string(value) + ", system " +
                        std::to_string(units.code) + "/" + std::to_string(units.forceInKips));
      }
    }
  }
}

// The mode is not the code: SI has code 2 but mode -1, and the open system code 3 but mode 0.
// UNITLABELS expects the mode.
TEST(UnitsTest, LabelModeFollowsTheUnitSystemCode) {
  EXPECT_EQ(unitLabelMode(kEnglish), 1);
  EXPECT_EQ(unitLabelMode(kSi), -1);
  EXPECT_EQ(unitLabelMode(kOpen), 0);
}

// Widths of the labels, in the order of UnitLabels' fields (from the label table).
constexpr std::array<std::size_t, 11> kLabelWidths = {3, 3, 3, 2, 2, 2, 4, 3, 4, 3, 4};

// Puts the labels in an array so that they can be compared by index. The order here must match
// kLabelWidths and the expected lists below; a swap would set a label against the text and width
// of another.
std::array<std::string, 11> fields(const UnitLabels& l) {
  return {l.coordinateLength,  l.reportLength,     l.smallLength, l.compoundLength,
          l.reportLengthShort, l.smallLengthShort, l.force,       l.forceShort,
          l.reportForce,       l.reportForceShort, l.stress};
}

struct LabelCase {
  const char* what;
  // The label mode (1, -1 or 0), not the code of the unit system.
  int mode;
  int forceInKips;
  std::array<std::string, 11> expected;
};

// With kips only the two report force labels and the stress change; the other force labels stay
// LBS. The blanks belong to the labels, as the columns are built from them.
TEST(UnitsTest, UnitLabelsMatchTheLabelTableAndItsWidths) {
  // From the label table; the English stress in kips (" KSI") and the open system's
  // report force and stress ("   F", "  F", "F/L2") are this system's own choices, the
  // table leaving them open.
  const std::vector<LabelCase> cases = {
      {"English",
       1,
       0,
       {" IN", " FT", " IN", "IN", "FT", "IN", " LBS", "LBS", " LBS", "LBS", " PSI"}},
      {"English, kips",
       1,
       1,
       {" IN", " FT", " IN", "IN", "FT", "IN", " LBS", "LBS", "KIPS", "KIP", " KSI"}},
      {"SI", -1, 0, {"  M", "  M", " MM", " M", " M", "MM", "  KN", " KN", "  KN", " KN", " KPA"}},
      {"SI, item 17 = 1",
       -1,
       1,
       {"  M", "  M", " MM", " M", " M", "MM", "  KN", " KN", "  KN", " KN", " KPA"}},
      {"open", 0, 0, {"  L", "  L", "  L", " L", "  ", "  ", "   F", "F/L", "   F", "  F", "F/L2"}},
      {"open, item 17 = 1",
       0,
       1,
       {"  L", "  L", "  L", " L", "  ", "  ", "   F", "F/L", "   F", "  F", "F/L2"}},
  };
  for (const LabelCase& c : cases) {
    const auto actual = fields(UNITLABELS(c.mode, c.forceInKips));
    for (std::size_t k = 0; k < actual.size(); ++k) {
      EXPECT_EQ(actual[k], c.expected[k]) << c.what << ", label " << k + 1;
      // The width is checked apart from the text, so a label that is too short in both the code
      // and the expected list still fails.
      EXPECT_EQ(actual[k].size(), kLabelWidths[k]) << c.what << ", label " << k + 1;
    }
  }
}

constexpr std::size_t kColumnLabelWidth = 10;

// Unit labels of the 25 along-pile columns by quantity, hand-built from the column rules.
std::array<std::string, kAlongPileColumns> columnUnits(
    const std::string& displacement, const std::string& moment, const std::string& force,
    const std::string& perLength, const std::string& stress, const std::string& rigidity) {
  // The last two columns, 24 and 25, have no unit, but still need ten blanks to keep their place
  // in the line.
  const std::string blank(kColumnLabelWidth, ' ');
  return {displacement, displacement, displacement, displacement, displacement,
          displacement, displacement, displacement, moment,       moment,
          moment,       force,        force,        force,        perLength,
          perLength,    perLength,    force,        stress,       rigidity,
          rigidity,     perLength,    perLength,    blank,        blank};
}

// Holds the short labels given to COLLABELS with the column texts that must come out.
struct ColumnCase {
  const char* what;
  UnitLabels labels;
  std::array<std::string, kAlongPileColumns> units;
  std::string depth;
};

std::vector<ColumnCase> columnCases() {
  // A heading joins short labels with their own blanks, which explains the gaps in SI: " KN", "-"
  // and " M" with two blanks on each side give the ten characters of "   KN- M  ". With kips the
  // moment becomes KIP-IN, so the report force labels are the ones used.
  return {
      {"English", UNITLABELS(1, 0),
       columnUnits("    IN    ", "  LBS-IN  ", "     LBS  ", "  LBS/IN  ", " LBS/IN**2",
                   " LBS-IN**2"),
       " x(IN)"},
      {"English, kips", UNITLABELS(1, 1),
       columnUnits("    IN    ", "  KIP-IN  ", "    KIPS  ", "  KIP/IN  ", " KIP/IN**2",
                   " KIP-IN**2"),
       " x(IN)"},
      {"SI", UNITLABELS(-1, 0),
       columnUnits("     M    ", "   KN- M  ", "      KN  ", "   KN/ M  ", "  KN/ M**2",
                   "  KN- M**2"),
       " x( M)"},
      {"open", UNITLABELS(0, 0),
       columnUnits("     L    ", "    F- L  ", "       F  ", "    F/ L  ", "   F/ L**2",
                   "   F- L**2"),
       " x( L)"},
  };
}

// The space analysis is checked for its units and depth label in all 25 columns; the name lines
// are left to the plane test.
TEST(UnitsTest, SpaceColumnLabelsAreTenCharactersByQuantity) {
  for (const ColumnCase& c : columnCases()) {
    const ColumnLabels columns = COLLABELS(AnalysisType::Space, c.labels);
    for (int k = 0; k < kAlongPileColumns; ++k) {
      EXPECT_EQ(columns.unit[k], c.units[k]) << c.what << ", column " << k + 1;
      EXPECT_EQ(columns.unit[k].size(), kColumnLabelWidth) << c.what << ", column " << k + 1;
    }
    EXPECT_EQ(columns.depth, c.depth) << c.what;
  }
}

// The column is counted from 1. Case counts in the names: columns 1 and 2 have a small x and y,
// columns 5 and 6 capital ones.
struct PlaneName {
  int column;
  const char* line1;
  const char* line2;
};

// The two name lines of the plane columns, right-aligned as written and padded to 10.
constexpr PlaneName kPlaneNames[] = {
    {1, "  DISPL.  ", "   x-DIR  "},  {2, "  DISPL.  ", "   y-DIR  "},
    {5, "  DISPL.  ", "   X-DIR  "},  {6, "  DISPL.  ", "   Y-DIR  "},
    {9, "  BENDING ", "  MOMENT  "},  {12, "   SHEAR  ", "   FORCE  "},
    {15, "   SOIL   ", " REACTION "}, {18, "   AXIAL  ", "   FORCE  "},
    {19, "   TOTAL  ", "  STRESS  "}, {20, " FLEXURAL ", " RIGIDITY "},
    {22, "DISTRIBUT.", "   LOAD   "}, {24, " DEM./CAP.", "  MOMENT  "},
    {25, " DEM./CAP.", "   SHEAR  "},
};

TEST(UnitsTest, PlaneColumnsGetTheirTwoNameLinesAndTheSameUnitLabels) {
  for (const ColumnCase& c : columnCases()) {
    const ColumnLabels columns = COLLABELS(AnalysisType::Plane, c.labels);
    // Marks the columns found in the table of names, so that the second loop can check the rest.
    std::array<bool, kAlongPileColumns> named{};
    for (const PlaneName& name : kPlaneNames) {
      const int k = name.column - 1;
      named[k] = true;
      EXPECT_EQ(columns.nameLine1[k], name.line1) << c.what << ", column " << name.column;
      EXPECT_EQ(columns.nameLine2[k], name.line2) << c.what << ", column " << name.column;
      EXPECT_EQ(columns.unit[k], c.units[k]) << c.what << ", column " << name.column;
    }
    const std::string blank(kColumnLabelWidth, ' ');
    for (int k = 0; k < kAlongPileColumns; ++k) {
      // A column without a plane name, such as 3 or 4, must hold ten blanks in both lines, not an
      // empty string. Its unit is not looked at here.
      if (named[k]) continue;
      EXPECT_EQ(columns.nameLine1[k], blank) << c.what << ", column " << k + 1;
      EXPECT_EQ(columns.nameLine2[k], blank) << c.what << ", column " << k + 1;
    }
    EXPECT_EQ(columns.depth, c.depth) << c.what;
  }
}

}  // namespace
}  // namespace pilecap
