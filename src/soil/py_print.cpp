/*
 * Formats the printed p-y block of each soil type for the echo report, and the matching rows of
 * the plot file. A table of layouts fixes the columns, heading form and row styles; the writers
 * look up the layout by soil type and take each value and its unit label through the same
 * quantity, so that both agree. A block runs from parameter lines through an optional
 * equivalent-depth line to the column heading and then one call per point. Liquefied sand has its
 * own parameter and point writers that use no layout.
 */
#include "soil/py_print.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "format/line_helpers.h"

namespace pilecap {
namespace {

using F = PyNumberForm;
using Q = PyQuantity;

// `blanks` is the gap before the value, so a column takes blanks + width characters; names and
// unit labels are aligned to that same sum.
constexpr PyValueField fixed(int blanks, int width, int digits, PyQuantity quantity) {
  return {blanks, F::Fixed, width, digits, quantity};
}
constexpr PyValueField sci(int blanks, int width, int digits, PyQuantity quantity) {
  return {blanks, F::Scientific, width, digits, quantity};
}

// The optional sixth column only adds to the right: the first five take 18 + 16 + 14 + 13 + 13 =
// 74 characters, and 86 with it.
std::vector<PyValueField> softClayFields(bool withJ) {
  std::vector<PyValueField> fields = {fixed(8, 10, 2, Q::Depth), fixed(6, 10, 3, Q::Diameter),
                                      sci(3, 11, 4, Q::Stress), sci(2, 11, 4, Q::UnitWeight),
                                      sci(1, 12, 4, Q::Ratio)};
  if (withJ) fields.push_back(sci(0, 12, 4, Q::Ratio));
  return fields;
}

// Field order is a contract with the callers, because names and values are matched to the columns
// by position. Members left out of an initializer keep the defaults of PyBlockLayout.
struct Layouts {
  PyBlockLayout softClay{softClayFields(false)};
  PyBlockLayout softClayJ{softClayFields(true)};
  PyBlockLayout freeWater{{fixed(9, 10, 2, Q::Depth), fixed(5, 10, 3, Q::Diameter),
                           sci(1, 10, 2, Q::Stress), sci(1, 10, 2, Q::Stress),
                           sci(1, 10, 2, Q::UnitWeight), sci(0, 12, 4, Q::Ratio)}};
  PyBlockLayout noFreeWater{
      {fixed(10, 10, 2, Q::Depth), fixed(5, 10, 3, Q::Diameter), sci(0, 10, 2, Q::Stress),
       sci(0, 10, 2, Q::Stress), sci(0, 10, 2, Q::UnitWeight), sci(0, 12, 4, Q::Ratio)},
      PyHeading::B};
  // The gap of 10 before the seventh column sets the two force-per-length values apart from the
  // ratios.
  PyBlockLayout reeseSand{
      {fixed(10, 10, 2, Q::Depth), fixed(5, 10, 2, Q::Diameter), fixed(0, 10, 2, Q::Angle),
       sci(0, 10, 2, Q::UnitWeight), fixed(0, 10, 2, Q::Ratio), fixed(0, 10, 2, Q::Ratio),
       sci(10, 10, 2, Q::ForcePerLength), sci(0, 10, 2, Q::ForcePerLength)},
      PyHeading::B};
  PyBlockLayout vuggy{
      {fixed(10, 10, 2, Q::Depth), fixed(5, 10, 3, Q::Diameter), sci(0, 10, 1, Q::Stress)},
      PyHeading::B,
      false,
      PyEchoRow::R,
      PyPlotRow::TrailingBlanks};
  PyBlockLayout siltApi{
      {fixed(0, 10, 2, Q::Depth), fixed(0, 10, 2, Q::Diameter), fixed(0, 10, 1, Q::Angle),
       sci(0, 10, 3, Q::UnitWeight), fixed(0, 10, 2, Q::Ratio), fixed(0, 10, 2, Q::Ratio),
       sci(0, 10, 3, Q::ForcePerLength), sci(0, 10, 3, Q::ForcePerLength)},
      PyHeading::C,
      true,
      PyEchoRow::R,
      PyPlotRow::TwoBlanks};
  PyBlockLayout weakRock{
      {fixed(10, 10, 2, Q::Depth), fixed(0, 10, 3, Q::Diameter), sci(0, 10, 2, Q::Stress),
       sci(0, 10, 2, Q::ForcePerLength), sci(0, 10, 2, Q::UnitWeight), sci(0, 12, 3, Q::Ratio)},
      PyHeading::C,
      false,
      PyEchoRow::Scientific,
      PyPlotRow::TwoBlanks};
  PyBlockLayout subgrade{{fixed(10, 10, 2, Q::Depth), fixed(5, 10, 3, Q::Diameter),
                          sci(0, 11, 2, Q::Stress), sci(3, 11, 2, Q::Subgrade)},
                         PyHeading::B,
                         true,
                         PyEchoRow::R,
                         PyPlotRow::TrailingBlanks};
};

const Layouts& layouts() {
  // Built on the first call and kept until the program ends, so the references given out stay
  // valid; C++ makes this initialization thread-safe.
  static const Layouts kLayouts;
  return kLayouts;
}

// Echo rows R and the warning.
constexpr int kRowIndent = 21;
constexpr int kRowWidth = 20;
constexpr int kRowDigits = 5;
constexpr int kRowScientificDigits = 3;
// Plot rows.
constexpr int kPlotWidth = 15;
constexpr int kPlotDigits = 8;
// 27 + 14 = 41 is also 21 + 20, so the y column ends at the same place as in the ordinary rows,
// and p ends at 61 in both.
constexpr int kLiquefiedRowIndent = 27;
constexpr int kLiquefiedYWidth = 14;
constexpr int kLiquefiedPlotIndent = 7;
constexpr int kLiquefiedPlotWidth = 20;
// Label widths.
constexpr int kLengthLabelWidth = 3;
constexpr int kCompoundLabelWidth = 2;
constexpr int kForcePerLengthLabelWidth = 6;

// Blanks only when there are any: PUTBLANKS writes at least one.
void putGap(ReportStream& stream, int count) {
  // A layout gap of 0 has to write nothing, or the values would slip one column to the right of
  // their names.
  if (count > 0) PUTBLANKS(stream, count);
}

std::string forcePerLength(const UnitLabels& labels) {
  return labels.reportForceShort + "/" + labels.compoundLength;
}

// A text right-aligned in `cell` columns, cut to them when longer.
void putRightAligned(ReportStream& stream, std::string_view text, int cell) {
  // Trailing blanks go first, so padding in a label neither shifts the text nor uses up the cell.
  // A text that is still too long keeps its left part.
  PUTRIGHT(stream, trimRight(text).substr(0, static_cast<std::size_t>(cell)), cell);
}

// Writes the gap and then the number, filling the same cell that putRightAligned uses for the name
// and the unit.
void putValue(ReportStream& stream, const PyValueField& field, double value) {
  putGap(stream, field.blanks);
  if (field.form == F::Fixed) {
    PUTFIXED(stream, field.width, field.digits, value);
  } else {
    PUTSCIENTIFIC(stream, field.width, field.digits, value);
  }
}

// y and p must already be in report units; nothing is converted here.
void putPlotPair(ReportStream& plot, PyPlotRow style, double y, double p) {
  for (const double value : {y, p}) {
    PUTBLANKS(plot, style == PyPlotRow::TwoBlanks ? 2 : 1);
    PUTGENERAL(plot, kPlotWidth, kPlotDigits, value);
  }
  // Brings the row to 1 + 15 + 1 + 15 + 2 = 34 characters, the same length as a TwoBlanks row, 2 *
  // (2 + 15).
  if (style == PyPlotRow::TrailingBlanks) PUTBLANKS(plot, 2);
  ENDLINE(plot);
}

}  // namespace

// Types 5 and 11 have no table. Test this before asking for a layout, because pyBlockLayout
// answers for every number.
bool hasPyTableBlock(int soilType) {
  return soilType >= 1 && soilType <= 14 && soilType != 5 && soilType != 11;
}

const PyBlockLayout& pyBlockLayout(int soilType) {
  const Layouts& all = layouts();
  switch (soilType) {
    case 2:
      return all.freeWater;
    case 3:
    case 10:
      return all.noFreeWater;
    case 4:
      return all.reeseSand;
    case 6:
      return all.vuggy;
    case 7:
    case 8:
      return all.siltApi;
    case 9:
      return all.weakRock;
    case 12:
      return all.subgrade;
    case 13:
    case 14:
      return all.softClayJ;
    // Catches type 1 and also the numbers without a table, so the result alone does not show that
    // a type is supported.
    default:
      return all.softClay;
  }
}

// Converts a value to the unit that pyUnitLabel names for the same quantity; a change to one
// switch needs the matching change in the other.
double pyReportValue(const UnitSystem& system, PyQuantity quantity, double value) {
  switch (quantity) {
    case Q::Depth:
      return REPLEN(system, value);
    case Q::Stress:
    case Q::ForcePerLength:
    case Q::Subgrade:
      return REPFRC(system, value);
    case Q::UnitWeight:
      // Needs both conversions, as the label combines the report force with the cube of the report
      // length.
      return REPFRC(system, REPUWT(system, value));
    // Diameters stay in the compound length unit, which is also their label; angles and ratios
    // pass through unchanged.
    default:
      return value;
  }
}

std::string pyUnitLabel(const UnitLabels& labels, PyQuantity quantity) {
  switch (quantity) {
    case Q::Depth:
      return labels.reportLength;
    case Q::Diameter:
      return labels.compoundLength;
    case Q::Stress:
      return labels.stress;
    case Q::UnitWeight:
      return labels.reportForceShort + "/" + labels.reportLengthShort + "**3";
    case Q::ForcePerLength:
      return forcePerLength(labels);
    case Q::Subgrade:
      // Extends the force-per-length label, so with "lb" and "in" it reads "lb/in**3".
      return forcePerLength(labels) + "**3";
    case Q::Angle:
      return "DEG";
    default:
      // Ratios have no unit. The empty label still takes its cell in the units line, which keeps
      // the later columns in place.
      return {};
  }
}

// Writes three lines: names, units and values. Values come in program units and are converted on
// the way out.
void writePyParameterLines(ReportStream& echo, const PyReportUnits& units, int soilType,
                           std::span<const std::string_view> names,
                           std::span<const double> values) {
  const std::vector<PyValueField>& fields = pyBlockLayout(soilType).fields;
  // The shortest of the three lists sets the number of columns, so a missing name or value drops
  // its whole column from all three lines instead of reading past an end.
  const std::size_t count = std::min({fields.size(), names.size(), values.size()});
  for (std::size_t i = 0; i < count; ++i) {
    // For a field with 8 blanks and width 10 the name ends in column 18, right above the last
    // character of the value.
    putRightAligned(echo, names[i], fields[i].blanks + fields[i].width);
  }
  ENDLINE(echo);
  for (std::size_t i = 0; i < count; ++i) {
    putRightAligned(echo, pyUnitLabel(units.labels, fields[i].quantity),
                    fields[i].blanks + fields[i].width);
  }
  ENDLINE(echo);
  for (std::size_t i = 0; i < count; ++i) {
    putValue(echo, fields[i], pyReportValue(units.system, fields[i].quantity, values[i]));
  }
  ENDLINE(echo);
}

namespace {
constexpr int kEqDepthIndent = 13;
constexpr int kEqDepthWidth = 8;
constexpr int kEqDepthDecimals = 2;
constexpr int kFreeWaterIndent = 9;
constexpr int kFreeWaterGap = 4;
constexpr int kFactorWidth = 5;
constexpr int kFactorDecimals = 2;

// Writes no indent but does end the line, so callers put their own prefix first and add nothing
// afterwards.
void putEqDepth(ReportStream& echo, const PyReportUnits& units, double zeq) {
  echo.put("EQ. DEPTH =");
  // The caller passes program units; REPLEN brings the depth to the unit of the label printed
  // after it.
  PUTFIXED(echo, kEqDepthWidth, kEqDepthDecimals, REPLEN(units.system, zeq));
  PUTBLANKS(echo, 1);
  PUTCHARS(echo, units.labels.reportLength, kLengthLabelWidth);
  ENDLINE(echo);
}
}  // namespace

void writePyEqDepthLine(ReportStream& echo, const PyReportUnits& units, double zeq) {
  PUTBLANKS(echo, kEqDepthIndent);
  putEqDepth(echo, units, zeq);
}

// The two factors are printed as given, without conversion; only zeq has a unit.
void writeFreeWaterEqDepthLine(ReportStream& echo, const PyReportUnits& units, double as, double ac,
                               double zeq) {
  PUTBLANKS(echo, kFreeWaterIndent);
  echo.put("AS =");
  PUTFIXED(echo, kFactorWidth, kFactorDecimals, as);
  echo.put(",");
  PUTBLANKS(echo, kFreeWaterGap);
  echo.put("AC =");
  PUTFIXED(echo, kFactorWidth, kFactorDecimals, ac);
  echo.put(",");
  PUTBLANKS(echo, kFreeWaterGap);
  putEqDepth(echo, units, zeq);
}

void writePyColumnHeading(ReportStream& echo, const PyReportUnits& units, int soilType) {
  const PyBlockLayout& layout = pyBlockLayout(soilType);
  // Separates the heading from the parameter or equivalent-depth line above it, for the layouts
  // that ask for it.
  if (layout.headingEmptyLine) echo.writeEmptyLine();
  const UnitLabels& labels = units.labels;
  // Form A puts name and unit together on one line; the other two forms use a line for each.
  if (layout.heading == PyHeading::A) {
    constexpr int kYIndent = 37;
    constexpr int kPGap = 13;
    PUTBLANKS(echo, kYIndent);
    echo.put("Y,");
    PUTCHARS(echo, labels.compoundLength, kCompoundLabelWidth);
    PUTBLANKS(echo, kPGap);
    echo.put("P,");
    PUTCHARS(echo, forcePerLength(labels), kForcePerLengthLabelWidth);
    ENDLINE(echo);
    return;
  }
  // B and C differ only by where the columns start.
  constexpr int kBIndent = 38;
  constexpr int kCIndent = 37;
  constexpr int kNameGap = 19;
  constexpr int kBLabelGap = 15;
  constexpr int kCLabelGap = 16;
  const bool b = layout.heading == PyHeading::B;
  const int indent = b ? kBIndent : kCIndent;
  PUTBLANKS(echo, indent);
  echo.put("Y");
  PUTBLANKS(echo, kNameGap);
  echo.put("P");
  ENDLINE(echo);
  PUTBLANKS(echo, indent);
  PUTCHARS(echo, labels.compoundLength, kCompoundLabelWidth);
  // The gap makes up for the indent: 38 + 2 + 15 and 37 + 2 + 16 are both 55, so the force label
  // starts in the same column for B and C when the length label fills its two places.
  PUTBLANKS(echo, b ? kBLabelGap : kCLabelGap);
  PUTCHARS(echo, forcePerLength(labels), kForcePerLengthLabelWidth);
  ENDLINE(echo);
}

// Starts a curve in the plot file with its X coordinate, written without conversion, so the caller
// chooses the unit.
void writePyPlotStart(ReportStream& plot, double x) {
  PUTBLANKS(plot, 1);
  PUTGENERAL(plot, kPlotWidth, kPlotDigits, x);
  ENDLINE(plot);
}

// One point goes to both outputs, so the report and the plot file keep the same points in the same
// order.
void writePyPoint(ReportStream& echo, ReportStream& plot, const PyReportUnits& units, int soilType,
                  double y, double p) {
  const PyBlockLayout& layout = pyBlockLayout(soilType);
  // Converted once and used for both streams. The deflection y needs no conversion, since the
  // heading gives it in the compound length unit.
  const double reportP = REPFRC(units.system, p);
  PUTBLANKS(echo, kRowIndent);
  // The scientific form has its own digit count, 3 instead of 5, in the same width of 20; the
  // columns therefore end in the same place either way.
  if (layout.echoRow == PyEchoRow::Scientific) {
    PUTSCIENTIFIC(echo, kRowWidth, kRowScientificDigits, y);
    PUTSCIENTIFIC(echo, kRowWidth, kRowScientificDigits, reportP);
  } else {
    PUTREAL(echo, kRowWidth, kRowDigits, y);
    PUTREAL(echo, kRowWidth, kRowDigits, reportP);
  }
  ENDLINE(echo);
  putPlotPair(plot, layout.plotRow, y, reportP);
}

// Takes no soil type because its columns are fixed; the reaction is converted just as in
// writePyPoint.
void writeLiquefiedSandPoint(ReportStream& echo, ReportStream& plot, const PyReportUnits& units,
                             double y, double p) {
  const double reportP = REPFRC(units.system, p);
  PUTBLANKS(echo, kLiquefiedRowIndent);
  PUTREAL(echo, kLiquefiedYWidth, kRowDigits, y);
  PUTREAL(echo, kRowWidth, kRowDigits, reportP);
  ENDLINE(echo);
  PUTBLANKS(plot, kLiquefiedPlotIndent);
  PUTGENERAL(plot, kLiquefiedPlotWidth, kPlotDigits, y);
  PUTGENERAL(plot, kLiquefiedPlotWidth, kPlotDigits, reportP);
  ENDLINE(plot);
}

// Expects depth, diameter, average unit weight and Pu in this order, in program units. Also writes
// the heading and rule of the point table, so the points can follow directly.
void writeLiquefiedSandParameters(ReportStream& echo, const PyReportUnits& units,
                                  std::span<const double> values) {
  constexpr int kIndent = 9;
  constexpr int kValueWidth = 12;
  constexpr int kHeadingIndent = 26;
  constexpr int kRuleIndent = 30;
  struct Line {
    std::string_view text;
    int decimals;
    PyQuantity quantity;
  };
  // The texts are padded to one length so that the numbers line up. Unit weight gets 5 decimals
  // where the others get 3.
  static constexpr std::array<Line, 4> kLines = {{
      {"Depth below ground surface       = ", 3, PyQuantity::Depth},
      {"Diameter                         = ", 3, PyQuantity::Diameter},
      {"Gamma Avg                        = ", 5, PyQuantity::UnitWeight},
      {"Pu                               = ", 3, PyQuantity::ForcePerLength},
  }};
  echo.writeEmptyLine();
  // Stops at the shorter of table and values: with two values only depth and diameter are printed,
  // and the heading still follows.
  for (std::size_t i = 0; i < kLines.size() && i < values.size(); ++i) {
    PUTBLANKS(echo, kIndent);
    echo.put(kLines[i].text);
    PUTFIXED(echo, kValueWidth, kLines[i].decimals,
             pyReportValue(units.system, kLines[i].quantity, values[i]));
    echo.put(" ");
    echo.put(pyUnitLabel(units.labels, kLines[i].quantity));
    ENDLINE(echo);
  }
  PUTBLANKS(echo, kHeadingIndent);
  echo.put("         y, ");
  // The diameter quantity is used here only for its label, because deflections share the compound
  // length unit.
  echo.put(pyUnitLabel(units.labels, PyQuantity::Diameter));
  echo.put("            p, ");
  echo.put(pyUnitLabel(units.labels, PyQuantity::ForcePerLength));
  ENDLINE(echo);
  PUTBLANKS(echo, kRuleIndent);
  echo.put("------------       -------------");
  ENDLINE(echo);
}

// e0 is the initial secant modulus in program units, the one that replaces the curve at tiny
// deflections.
void writeSmallDeflectionWarning(ReportStream& echo, const PyReportUnits& units, double e0) {
  constexpr int kWarningIndent = 29;
  constexpr int kTextIndent = 5;
  constexpr int kModulusWidth = 12;
  constexpr int kModulusDigits = 4;
  echo.writeEmptyLine();
  PUTBLANKS(echo, kWarningIndent);
  echo.put("**** WARNING ****");
  ENDLINE(echo);
  PUTBLANKS(echo, kTextIndent);
  // The limit is spelled out in the text, so a change to kTinyDeflection has to be repeated here.
  echo.put("DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM");
  ENDLINE(echo);
  PUTBLANKS(echo, kTextIndent);
  echo.put("USED A SOIL MODULUS OF ");
  PUTSCIENTIFIC(echo, kModulusWidth, kModulusDigits, REPFRC(units.system, e0));
  ENDLINE(echo);
}

}  // namespace pilecap
