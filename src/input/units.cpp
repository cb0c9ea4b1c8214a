/*
 * Scales single values between file, internal and report units, and builds the label texts that go
 * with the printed numbers. The scaling functions keep no state: each tests the unit system and
 * either applies one constant factor or returns the value unchanged. For lengths, stresses, unit
 * weights and section values the REP function undoes the FILE function of the same ending. Labels
 * are built in a chain: unitLabelMode turns the system code into a mode, UNITLABELS turns the mode
 * into short texts, and COLLABELS joins those into column headings.
 */
#include "input/units.h"

namespace pilecap {

namespace {

constexpr double kInchesPerFoot = 12.0;
constexpr double kSquareInchesPerSquareFoot = 144.0;
constexpr double kCubicInchesPerCubicFoot = 1728.0;
constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kSquareMillimetresPerSquareMetre = 1.0e6;
constexpr double kQuarticMillimetresPerQuarticMetre = 1.0e12;
constexpr double kPoundsPerKip = 1000.0;

// Cuts as well as pads: a text longer than the width loses its end, so the columns stay aligned
// whatever the labels are.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

double FILELEN(const UnitSystem& u, double v) { return u.si() ? v : v * kInchesPerFoot; }
double FILESTR(const UnitSystem& u, double v) {
  return u.si() ? v : v / kSquareInchesPerSquareFoot;
}
double FILEUWT(const UnitSystem& u, double v) { return u.si() ? v : v / kCubicInchesPerCubicFoot; }
double FILESECL(const UnitSystem& u, double v) { return u.si() ? v / kMillimetresPerMetre : v; }
double FILESECA(const UnitSystem& u, double v) {
  return u.si() ? v / kSquareMillimetresPerSquareMetre : v;
}
double FILESECI(const UnitSystem& u, double v) {
  return u.si() ? v / kQuarticMillimetresPerQuarticMetre : v;
}

// With kips in force, 25000 lb prints as 25.
double REPFRC(const UnitSystem& u, double v) { return u.kips() ? v / kPoundsPerKip : v; }
// Multiplies where REPFRC divides, because the force stands in the denominator: 0.002 per lb is 2
// per kip.
double USRFRC(const UnitSystem& u, double v) { return u.kips() ? v * kPoundsPerKip : v; }
double REPLEN(const UnitSystem& u, double v) { return u.si() ? v : v / kInchesPerFoot; }
double REPSTR(const UnitSystem& u, double v) { return u.si() ? v : v * kSquareInchesPerSquareFoot; }
double REPUWT(const UnitSystem& u, double v) { return u.si() ? v : v * kCubicInchesPerCubicFoot; }
double REPSECL(const UnitSystem& u, double v) { return u.si() ? v * kMillimetresPerMetre : v; }
double REPSECA(const UnitSystem& u, double v) {
  return u.si() ? v * kSquareMillimetresPerSquareMetre : v;
}
double REPSECI(const UnitSystem& u, double v) {
  return u.si() ? v * kQuarticMillimetresPerQuarticMetre : v;
}

// Any code other than 2 and 3 gets the English labels, in step with si(), which converts every
// code but 2 as English.
int unitLabelMode(const UnitSystem& units) {
  switch (units.code) {
    case 2:
      return -1;
    case 3:
      return 0;
    default:
      return 1;
  }
}

// The kips flag counts only in the English mode, and there it changes just the report force and
// stress labels; the plain force labels stay in pounds.
UnitLabels UNITLABELS(int mode, int forceInKips) {
  if (mode < 0) {
    return {"  M", "  M", " MM", " M", " M", "MM", "  KN", " KN", "  KN", " KN", " KPA"};
  }
  if (mode == 0) {
    // The open system has no report force or stress of its own: the generic force
    // letter, and force per length squared, keep its reports readable.
    return {"  L", "  L", "  L", " L", "  ", "  ", "   F", "F/L", "   F", "  F", "F/L2"};
  }
  if (forceInKips == 1) {
    return {" IN", " FT", " IN", "IN", "FT", "IN", " LBS", "LBS", "KIPS", "KIP", " KSI"};
  }
  return {" IN", " FT", " IN", "IN", "FT", "IN", " LBS", "LBS", " LBS", "LBS", " PSI"};
}

// Column numbers count from 1 and every element is set, so no unit or name is left empty. A space
// analysis keeps blank name lines.
ColumnLabels COLLABELS(AnalysisType analysisType, const UnitLabels& labels) {
  constexpr std::size_t kWidth = kColumnLabelWidth;
  const std::string& length = labels.compoundLength;
  const std::string& force = labels.reportForceShort;
  const std::string displacement = padded("    " + length, kWidth);
  const std::string moment = padded("  " + force + "-" + length, kWidth);
  const std::string shear = padded("    " + labels.reportForce, kWidth);
  const std::string perLength = padded("  " + force + "/" + length, kWidth);
  // The longest pattern fills the width exactly: one space, a force of 3, a slash, a length of 2
  // and the 3 characters of the exponent make 10. A longer force or length label would be cut by
  // padded.
  const std::string stress = padded(" " + force + "/" + length + "**2", kWidth);
  const std::string rigidity = padded(" " + force + "-" + length + "**2", kWidth);
  const std::string blank(kWidth, ' ');

  ColumnLabels columns;
  auto& unit = columns.unit;
  for (int c = 1; c <= 8; ++c) unit[c - 1] = displacement;
  for (int c = 9; c <= 11; ++c) unit[c - 1] = moment;
  for (const int c : {12, 13, 14, 18}) unit[c - 1] = shear;
  for (int c = 15; c <= 17; ++c) unit[c - 1] = perLength;
  unit[18] = stress;
  unit[19] = unit[20] = rigidity;
  unit[21] = unit[22] = perLength;
  unit[23] = unit[24] = blank;
  columns.depth = " x(" + length + ")";
  for (auto& name : columns.nameLine1) name = blank;
  for (auto& name : columns.nameLine2) name = blank;

  if (analysisType == AnalysisType::Plane) {
    struct Name {
      int column;
      const char* line1;
      const char* line2;
    };
    constexpr Name kPlaneNames[] = {
        {1, "  DISPL.", "   x-DIR"},    {2, "  DISPL.", "   y-DIR"},
        {5, "  DISPL.", "   X-DIR"},    {6, "  DISPL.", "   Y-DIR"},
        {9, "  BENDING", "  MOMENT"},   {12, "   SHEAR", "   FORCE"},
        {15, "   SOIL", " REACTION"},   {18, "   AXIAL", "   FORCE"},
        {19, "   TOTAL", "  STRESS"},   {20, " FLEXURAL", " RIGIDITY"},
        {22, "DISTRIBUT.", "   LOAD"},  {24, " DEM./CAP.", "  MOMENT"},
        {25, " DEM./CAP.", "   SHEAR"},
    };
    // Columns missing from the table keep the blank names set above.
    for (const Name& name : kPlaneNames) {
      columns.nameLine1[name.column - 1] = padded(name.line1, kWidth);
      columns.nameLine2[name.column - 1] = padded(name.line2, kWidth);
    }
  }
  return columns;
}

}  // namespace pilecap
