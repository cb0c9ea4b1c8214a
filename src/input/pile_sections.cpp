/*
 * Reads the pile rows and pile properties of the input file into the problem store, turns the rows
 * into the table used by the analysis, and echoes both sections as Tables D and E. Plane and space
 * problems take separate paths chosen by the analysis type, so the control data must be in the
 * store before anything here runs. File values stay in `pileGroups` and `pileProperties`, while
 * `buildPileRows` derives `pileRows` from the groups, the cap and the soil layers. The echo works
 * from the file values, which is why angles are printed in degrees although the derived rows hold
 * radians. A reading failure ends its reader at once, and the caller learns of it through the
 * state of the record reader.
 */
#include "input/pile_sections.h"

#include <algorithm>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/line_helpers.h"
#include "input/capacity.h"
#include "input/value_checks.h"

namespace pilecap {

namespace {

// Head connection codes.
constexpr int kPinned = 1;
constexpr int kFixed = 2;
constexpr int kElasticallyRestrained = 3;

// These are the two pile type codes that `checkPropertyValues` accepts; the legend printed above
// Table E repeats them and must change with them.
constexpr int kDrivenPile = 1;
constexpr int kDrilledShaft = 2;

// The angles of the file are in degrees; the analysis works in radians.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// BETA of a vertical pile axis, in radians.
constexpr double kVerticalBeta = std::numbers::pi / 2.0;

// Depths written with a few decimals differ by rounding only; a shortfall this small,
// relative to the pile length, is not a gap between sections.
constexpr double kGapTolerance = 1.0e-6;

// One test decides the record layout, the checks, the form of the derived rows and the echo
// tables, so these four always agree on the kind of problem.
bool isSpace(const ProblemStore& store) { return store.control.analysis() == AnalysisType::Space; }

// `row` counts from 1. The same text labels the row in error messages and in the noted input
// places, so both name a row alike.
std::string rowName(int row) { return "PILE ROW " + std::to_string(row); }
std::string propertyName(int property) { return "PILE PROPERTY " + std::to_string(property); }

// Reading

// `referenceLine`: the line of the record that names the row's property and curves.
bool readPlaneRow(RecordReader& reader, PileGroup& row, int& referenceLine) {
  // A plane row takes three records: integers, springs and multipliers, then geometry. The order
  // of the fields is the order of the values in the file, so moving one shifts every value after
  // it. Property and curve numbers are kept as read, without a look at the tables they refer to.
  if (!boundedRecord(reader, {integerField(row.connectionZZ, "head connection"),
                              integerField(row.pilesInRow, "number of piles"),
                              integerField(row.property, "pile property"),
                              integerField(row.pyCurveSet, "p-y curve set"),
                              integerField(row.userLoadSettlementCurve, "load-displacement curve"),
                              integerField(row.reductionFactorSet, "reduction-factor set"),
                              integerField(row.generatedLoadSettlementCurve,
                                           "generated load-displacement curve")})) {
    return false;
  }
  // Taken before the next record is read, since the reader's line number moves on with it.
  referenceLine = reader.lineNumber();
  return boundedRecord(reader, {realField(row.springZ, "head rotational spring"),
                                realField(row.spacing, "spacing"),
                                realField(row.pMultiplierY, "p-multiplier"),
                                realField(row.yMultiplierY, "y-multiplier"),
                                realField(row.axialLoadFactor, "axial-load factor")}) &&
         boundedRecord(reader, {realField(row.headX, "head X"), realField(row.headY, "head Y"),
                                realField(row.batterSlope, "batter slope"),
                                realField(row.groundOffset, "ground level")});
}

// The space form adds a second connection and spring, torque curves, multipliers along Z, a third
// coordinate and three angles. It has no number of piles and no spacing; `spaceRow` supplies the
// count of one.
bool readSpaceRow(RecordReader& reader, PileGroup& row, int& referenceLine) {
  // The eighth integer of the record is read and dropped; it holds its place so that the two
  // generated curve numbers after it are read from the right positions.
  int unused = 0;
  if (!boundedRecord(
          reader,
          {integerField(row.connectionZZ, "head connection Z-Z"),
           integerField(row.connectionYY, "head connection Y-Y"),
           integerField(row.property, "pile property"),
           integerField(row.pyCurveSet, "p-y curve set"),
           integerField(row.userLoadSettlementCurve, "load-displacement curve"),
           integerField(row.userTorqueRotationCurve, "torque-rotation curve"),
           integerField(row.reductionFactorSet, "reduction-factor set"),
           integerField(unused, "unused integer"),
           integerField(row.generatedLoadSettlementCurve, "generated load-displacement curve"),
           integerField(row.generatedTorqueRotationCurve, "generated torque-rotation curve")})) {
    return false;
  }
  referenceLine = reader.lineNumber();
  return boundedRecord(reader, {realField(row.springZ, "head spring SPz"),
                                realField(row.springY, "head spring SPy"),
                                realField(row.pMultiplierY, "p-multiplier along Y"),
                                realField(row.yMultiplierY, "y-multiplier along Y"),
                                realField(row.pMultiplierZ, "p-multiplier along Z"),
                                realField(row.yMultiplierZ, "y-multiplier along Z"),
                                realField(row.axialLoadFactor, "axial-load factor")}) &&
         boundedRecord(reader, {realField(row.headX, "head X"), realField(row.headY, "head Y"),
                                realField(row.headZ, "head Z"), realField(row.alpha, "ALPHA"),
                                realField(row.beta, "BETA"), realField(row.theta, "THETA"),
                                realField(row.groundOffset, "ground level")});
}

// The range test relies on the three connection codes being consecutive, 1 to 3. A new code has to
// extend that run, and `connectionText` needs a text for it.
bool checkConnection(RecordReader& reader, int row, std::string_view which, int code) {
  if (code >= kPinned && code <= kElasticallyRestrained) return true;
  reader.invalid(rowName(row) + ": " + std::string(which) + " MUST BE 1, 2 OR 3, FOUND " +
                 std::to_string(code));
  return false;
}

// Only the values the chosen record form has read are checked. A space row skips the number of
// piles because its records do not contain one.
bool checkRow(RecordReader& reader, int number, bool space, const PileGroup& row) {
  if (space) {
    return checkConnection(reader, number, "HEAD CONNECTION Z-Z", row.connectionZZ) &&
           checkConnection(reader, number, "HEAD CONNECTION Y-Y", row.connectionYY);
  }
  if (!checkConnection(reader, number, "HEAD CONNECTION", row.connectionZZ)) return false;
  if (row.pilesInRow >= 1) return true;
  reader.invalid(rowName(number) + ": NUMBER OF PILES MUST BE AT LEAST 1, FOUND " +
                 std::to_string(row.pilesInRow));
  return false;
}

// The multipliers the user enters for closely spaced piles scale the soil springs: a zero or
// negative one would remove the soil or turn its reaction around.
bool checkMultipliers(RecordReader& reader, int number, bool space, const PileGroup& row) {
  // A plane row has one direction only, so its messages leave out the axis, in line with the field
  // names of its records.
  const std::string alongY = space ? " ALONG Y" : "";
  const std::pair<std::string, double> multipliers[] = {
      {"P-MULTIPLIER" + alongY, row.pMultiplierY},
      {"Y-MULTIPLIER" + alongY, row.yMultiplierY},
      {"P-MULTIPLIER ALONG Z", row.pMultiplierZ},
      {"Y-MULTIPLIER ALONG Z", row.yMultiplierZ},
  };
  // The entries for Z stand last in the array so that a plane row can stop after the first two;
  // its records never fill the Z multipliers.
  const std::size_t used = space ? 4 : 2;
  for (std::size_t i = 0; i < used; ++i) {
    // Written as a test for the good case, so a NaN, which compares false, is refused along with
    // zero and negative values.
    if (multipliers[i].second > 0.0) continue;
    reader.invalid(rowName(number) + ": " + multipliers[i].first + " MUST BE GREATER THAN 0");
    return false;
  }
  return true;
}

bool checkPropertyValues(RecordReader& reader, int number, const PileProperty& property) {
  const std::string name = propertyName(number);
  if (property.increments < 1 || property.increments > capacity::kIncrementsPerProperty) {
    reader.invalid(name + ": NUMBER OF INCREMENTS MUST BE FROM 1 TO " +
                   std::to_string(capacity::kIncrementsPerProperty) + ", FOUND " +
                   std::to_string(property.increments));
    return false;
  }
  // The negated comparison also refuses a NaN. `warnOfGaps` depends on a positive length, both for
  // its tolerance and for noticing a pile without sections.
  if (!(property.length > 0.0)) {
    reader.invalid(name + ": PILE LENGTH MUST BE GREATER THAN 0");
    return false;
  }
  if (property.pileType != kDrivenPile && property.pileType != kDrilledShaft) {
    reader.invalid(name + ": PILE TYPE MUST BE 1 OR 2, FOUND " + std::to_string(property.pileType));
    return false;
  }
  return true;
}

// Uncovered stretches are reported, not refused: the section lookups of the analysis
// still find a section for every node.
void warnOfGaps(RunContext& context, int number, const PileProperty& property) {
  const std::string prefix = "    ** WARNING **  " + propertyName(number) + ": ";
  // A pile 20 long gets a tolerance of 0.00002: sections ending at 10 and starting at 10.00001
  // count as joined, while a start at 10.001 is reported.
  const double tolerance = kGapTolerance * property.length;
  std::vector<std::string> lines;
  double covered = 0.0;  // depth below the head reached by the sections so far
  for (std::size_t s = 0; s < property.sections.size(); ++s) {
    const PileSection& section = property.sections[s];
    // Sections are taken in file order. With sections 0 to 10 and 12 to 20, the second starts 2
    // below the covered depth and the warning names section 2. For the first section the covered
    // depth is 0, so a late start below the head is caught by the same test.
    if (section.depthFrom - covered > tolerance) {
      lines.push_back(prefix + "NO SECTION COVERS THE PILE ABOVE SECTION " + std::to_string(s + 1));
    }
    // The maximum keeps the covered depth from moving back up when sections overlap: after 0 to
    // 15, a section 5 to 10 leaves it at 15.
    covered = std::max(covered, section.depthTo);
  }
  // The stretch below the last covered depth has no following section to reveal it, so it is
  // compared with the pile length. Without sections the covered depth is still 0 and the whole
  // pile is reported.
  if (property.length - covered > tolerance) {
    lines.push_back(property.sections.empty()
                        ? prefix + "NO SECTION COVERS THE PILE"
                        : prefix + "NO SECTION COVERS THE PILE BELOW SECTION " +
                              std::to_string(property.sections.size()));
  }
  // The gaps of one property go out together in a single message, and a fully covered pile writes
  // nothing.
  if (!lines.empty()) writeRuntimeMessage(context, lines);
}

bool readSections(RecordReader& reader, InputPlaces& places, int number, int count,
                  PileProperty& property) {
  // A negative count would become a huge size in this cast, so `count` must have passed
  // `checkCount` before the call.
  property.sections.reserve(static_cast<std::size_t>(count));
  for (int s = 1; s <= count; ++s) {
    PileSection section;
    if (!boundedRecord(reader, {realField(section.depthFrom, "depth from"),
                                realField(section.depthTo, "depth to"),
                                integerField(section.crossSection, "cross section")})) {
      return false;
    }
    // The place is noted while the reader still stands on this section's record, and before the
    // depth check, so a later message can point to the line.
    places.note("PILE PROPERTIES", propertyName(number) + ", SECTION " + std::to_string(s),
                reader.lineNumber());
    // A section of zero thickness is refused too. Overlaps and gaps between sections pass here;
    // gaps are left to `warnOfGaps`.
    if (!(section.depthTo > section.depthFrom)) {
      reader.invalid(propertyName(number) + ", SECTION " + std::to_string(s) +
                     ": DEPTH TO MUST BE GREATER THAN DEPTH FROM");
      return false;
    }
    property.sections.push_back(section);
  }
  return true;
}

// Each step relies on the one before: the section count is checked before it sizes the list, the
// length before the tolerance is taken from it, and the sections are all read before their
// coverage is judged.
bool readProperty(RecordReader& reader, RunContext& context, InputPlaces& places, int number,
                  PileProperty& property) {
  // The first integer of the record is read only to reach the section count behind it.
  int unused = 0;
  int sectionCount = 0;
  if (!boundedRecord(reader, {integerField(unused, "unused integer"),
                              integerField(sectionCount, "number of sections")})) {
    return false;
  }
  if (!checkCount(reader, context, "SECTIONS IN " + propertyName(number), sectionCount,
                  capacity::kSectionsPerProperty)) {
    return false;
  }
  if (!boundedRecord(reader, {integerField(property.increments, "number of increments"),
                              realField(property.length, "pile length"),
                              integerField(property.pileType, "pile type")})) {
    return false;
  }
  if (!checkPropertyValues(reader, number, property)) return false;
  if (!readSections(reader, places, number, sectionCount, property)) return false;
  warnOfGaps(context, number, property);
  return true;
}

// Derived rows

// A row's curve in the derived table: the user curve when it has one, otherwise its
// generated curve, negated.
int curveReference(int userCurve, int generatedCurve) {
  // The sign tells the two kinds of curve apart in one number: user curve 3 gives 3 whatever the
  // generated number is, no user curve with generated curve 2 gives -2, and neither gives 0.
  return userCurve > 0 ? userCurve : -generatedCurve;
}

// Copies what plane and space rows share. Fields that belong to one form only are left at the
// defaults of `PileRow`, and the caller fills in those of its own form.
PileRow commonRow(const PileGroup& group) {
  PileRow row;
  row.connectionZZ = group.connectionZZ;
  row.property = group.property;
  row.pyCurveSet = group.pyCurveSet;
  row.loadSettlementCurve =
      curveReference(group.userLoadSettlementCurve, group.generatedLoadSettlementCurve);
  row.reductionFactorSet = group.reductionFactorSet;
  row.axialLoadFactor = group.axialLoadFactor;
  row.headX = group.headX;
  row.headY = group.headY;
  row.groundOffset = group.groundOffset;
  row.springZ = group.springZ;
  row.pMultiplierY = group.pMultiplierY;
  row.yMultiplierY = group.yMultiplierY;
  return row;
}

PileRow planeRow(const PileGroup& group) {
  PileRow row = commonRow(group);
  row.pilesInRow = group.pilesInRow;
  // The slope is entered as an angle in degrees, so 5 becomes about 0.0873 radians; no tangent is
  // involved.
  row.batterAngle = group.batterSlope * kRadiansPerDegree;
  row.spacing = group.spacing;
  return row;
}

PileRow spaceRow(const PileGroup& group) {
  PileRow row = commonRow(group);
  row.connectionYY = group.connectionYY;
  // Each space row stands for a single pile, placed by its own coordinates and angles.
  row.pilesInRow = 1.0;
  row.torqueRotationCurve =
      curveReference(group.userTorqueRotationCurve, group.generatedTorqueRotationCurve);
  row.headZ = group.headZ;
  row.alpha = group.alpha * kRadiansPerDegree;
  row.beta = group.beta * kRadiansPerDegree;
  row.theta = group.theta * kRadiansPerDegree;
  // Expresses the inclination as the plane form does, measured from the vertical. BETA of 90
  // degrees gives 0, and BETA of 80 degrees gives 10 degrees, about 0.1745 radians. `row.beta`
  // must already be in radians here.
  row.batterAngle = kVerticalBeta - row.beta;
  row.springY = group.springY;
  row.pMultiplierZ = group.pMultiplierZ;
  row.yMultiplierZ = group.yMultiplierZ;
  return row;
}

// X points downward: the smallest head X is the highest head.
double highestHeadX(const std::vector<PileGroup>& groups) {
  // `min_element` returns the end iterator for an empty list, which must not be dereferenced.
  if (groups.empty()) return 0.0;
  return std::min_element(groups.begin(), groups.end(),
                          [](const PileGroup& a, const PileGroup& b) { return a.headX < b.headX; })
      ->headX;
}

double groundSurface(const ProblemStore& store) {
  // The ground surface is the top of the first soil layer, or level 0 when no layers are given.
  return store.soilLayers.empty() ? 0.0 : store.soilLayers.front().topX;
}

// The cap as a row of its own: the reference of the passive resistance.
PileRow capRow(const ProblemStore& store) {
  PileRow row;
  row.pilesInRow = 1.0;
  // With X pointing down, subtracting the thickness moves up. Heads at 2 and 3 with a cap 1.5
  // thick put this row at 0.5.
  row.headX = highestHeadX(store.pileGroups) - store.cap.thickness;
  // Measured downward from the row's own level, so it is negative when the ground lies above it: a
  // surface at 0 and a level of 0.5 give -0.5. `headX` has to be set first.
  row.groundOffset = groundSurface(store) - row.headX;
  // `spaceRow` gives a vertical pile this BETA, so the cap counts as vertical as well; a plane
  // problem leaves the field at its default.
  if (isSpace(store)) row.beta = kVerticalBeta;
  return row;
}

// Echo

constexpr int kIndent = 5;

ReportStream& echoStream(RunContext& context) { return context.files[StreamId::Echo]; }

void putLine(ReportStream& echo, std::string_view text) {
  PUTBLANKS(echo, kIndent);
  echo.put(text);
  ENDLINE(echo);
}

void putTitle(ReportStream& echo, std::string_view title) {
  echo.writeEmptyLine();
  putLine(echo, title);
  echo.writeEmptyLine();
}

// Every code that passes `checkConnection` has a text; any other code prints as an empty field and
// keeps the columns in place.
std::string_view connectionText(int code) {
  switch (code) {
    case kPinned:
      return "PIN";
    case kFixed:
      return "FIX";
    case kElasticallyRestrained:
      return "RES";
    default:
      return "";
  }
}

// A curve number and "U" for a user curve or "G" for a generated one.
void putCurve(ReportStream& echo, int width, int userCurve, int generatedCurve) {
  // The user curve wins here under the same test as in `curveReference`, so the table shows the
  // curve the derived row refers to. The letter takes one column beyond `width`.
  if (userCurve > 0) {
    PUTINT(echo, width, userCurve);
    echo.put("U");
  } else {
    PUTINT(echo, width, generatedCurve);
    echo.put("G");
  }
}

void echoPlaneRows(ReportStream& echo, const ProblemStore& store) {
  // The heading and the rows test this same flag; a column shown in only one of them would leave
  // the table uneven.
  const bool showFactor = store.control.showAxialLoadFactor != 0;
  PUTBLANKS(echo, kIndent);
  echo.put("GROUP   CONNECT   NO OF PILE   PILE PROP ");
  echo.put("   P-Y CURVE    L-S CURVE    R-F-L SET   ");
  if (showFactor) echo.put("FACT. AXIAL LOAD");
  ENDLINE(echo);
  // Each field ends under the last letter of its heading.
  for (std::size_t k = 0; k < store.pileGroups.size(); ++k) {
    const PileGroup& group = store.pileGroups[k];
    // The widths follow from the heading text: 5 blanks and the 5 letters of GROUP make 10, and 3
    // blanks with CONNECT make the next 10. Changing a heading means changing the width below it.
    PUTINT(echo, 10, static_cast<long long>(k + 1));
    PUTRIGHT(echo, connectionText(group.connectionZZ), 10);
    PUTINT(echo, 13, group.pilesInRow);
    PUTINT(echo, 12, group.property);
    PUTINT(echo, 13, group.pyCurveSet);
    // Width 12 and the letter fill the 13 columns of the L-S CURVE heading.
    putCurve(echo, 12, group.userLoadSettlementCurve, group.generatedLoadSettlementCurve);
    PUTINT(echo, 13, group.reductionFactorSet);
    if (showFactor) {
      PUTBLANKS(echo, 5);
      PUTREAL(echo, 14, 4, group.axialLoadFactor);
    }
    ENDLINE(echo);
  }
}

void echoSpaceRows(ReportStream& echo, const ProblemStore& store) {
  const bool showFactor = store.control.showAxialLoadFactor != 0;
  PUTBLANKS(echo, kIndent);
  echo.put("  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP ");
  echo.put(" P-Y CURVE  L-S CURVE  T-R CURVE  R-F-L SET ");
  if (showFactor) echo.put(" FACT.AX.LD");
  ENDLINE(echo);
  for (std::size_t k = 0; k < store.pileGroups.size(); ++k) {
    const PileGroup& group = store.pileGroups[k];
    PUTINT(echo, 12, static_cast<long long>(k + 1));
    PUTRIGHT(echo, connectionText(group.connectionZZ), 10);
    PUTRIGHT(echo, connectionText(group.connectionYY), 11);
    PUTINT(echo, 12, group.property);
    PUTINT(echo, 11, group.pyCurveSet);
    // Both curve fields pass 10, one less than their 11-column headings, to leave room for the
    // letter.
    putCurve(echo, 10, group.userLoadSettlementCurve, group.generatedLoadSettlementCurve);
    putCurve(echo, 10, group.userTorqueRotationCurve, group.generatedTorqueRotationCurve);
    PUTINT(echo, 11, group.reductionFactorSet);
    if (showFactor) PUTREAL(echo, 12, 4, group.axialLoadFactor);
    ENDLINE(echo);
  }
}

// The geometry columns: `gap` blanks, then a value in `width` columns with `digits`
// digits; each heading, and its unit label on the line below, ends over its values.
struct GeometryLayout {
  int gap;
  int width;
  int digits;
};

struct GeometryHead {
  std::string_view name;
  std::string unit;
};

constexpr std::string_view kGroupHead = "GROUP";
// The group number ends under the last letter of its heading.
constexpr int kGroupWidth = kIndent + static_cast<int>(kGroupHead.size());

void putGeometryHeads(ReportStream& echo, const GeometryLayout& layout,
                      std::span<const GeometryHead> heads) {
  // A heading spans the blanks and the value together, so it ends where the value ends: 2 + 13 =
  // 15 columns in the plane table, 2 + 10 = 12 in the space table.
  const int column = layout.gap + layout.width;
  PUTBLANKS(echo, kIndent);
  echo.put(kGroupHead);
  for (const GeometryHead& head : heads) PUTRIGHT(echo, head.name, column);
  ENDLINE(echo);
  // The unit line has nothing under GROUP, and these blanks bring the first unit to its column.
  PUTBLANKS(echo, kGroupWidth);
  for (const GeometryHead& head : heads) PUTRIGHT(echo, head.unit, column);
  ENDLINE(echo);
}

// `row` counts from 0 and is printed from 1. The values must come in the order of the headings
// given to `putGeometryHeads`, because nothing but position ties them together.
void putGeometryRow(ReportStream& echo, const GeometryLayout& layout, std::size_t row,
                    std::span<const double> values) {
  PUTINT(echo, kGroupWidth, static_cast<long long>(row + 1));
  for (const double value : values) {
    PUTBLANKS(echo, layout.gap);
    PUTREAL(echo, layout.width, layout.digits, value);
  }
  ENDLINE(echo);
}

// A head spring is a moment per radian.
std::string springUnit(const UnitLabels& labels) {
  // With force label kN and length label m the result is kN-m/RAD.
  return labels.reportForceShort + "-" + labels.compoundLength + "/RAD";
}

void echoPlaneGeometry(ReportStream& echo, const ProblemStore& store) {
  // Six columns of 15 after the 10 of the group number make a line of 100 characters.
  constexpr GeometryLayout kLayout{2, 13, 5};
  const std::string& length = store.labels.reportLength;
  const GeometryHead heads[] = {{"VERT,", length},
                                {"HOR,", length},
                                {"SLOPE,", "DEG"},
                                {"GROUND,", length},
                                {"SPRING,", springUnit(store.labels)},
                                {"SPACING,", length}};
  putGeometryHeads(echo, kLayout, heads);
  const UnitSystem& units = store.units;
  for (std::size_t k = 0; k < store.pileGroups.size(); ++k) {
    const PileGroup& group = store.pileGroups[k];
    // Lengths and the spring are converted to report units to match the labels above them; the
    // slope is printed in degrees as entered.
    const double values[] = {REPLEN(units, group.headX),
                             REPLEN(units, group.headY),
                             group.batterSlope,
                             REPLEN(units, group.groundOffset),
                             REPFRC(units, group.springZ),
                             REPLEN(units, group.spacing)};
    putGeometryRow(echo, kLayout, k, values);
  }
}

void echoSpaceGeometry(ReportStream& echo, const ProblemStore& store) {
  // Nine columns need a narrower layout than the plane table: 10 + 9 x 12 gives a line of 118
  // characters.
  constexpr GeometryLayout kLayout{2, 10, 3};
  const std::string& length = store.labels.reportLength;
  const std::string spring = springUnit(store.labels);
  const GeometryHead heads[] = {{"CorX,", length},   {"CorY,", length}, {"CorZ,", length},
                                {"ALPHA,", "DEG"},   {"BETA,", "DEG"},  {"THETA,", "DEG"},
                                {"GROUND,", length}, {"SPz,", spring},  {"SPy,", spring}};
  putGeometryHeads(echo, kLayout, heads);
  const UnitSystem& units = store.units;
  for (std::size_t k = 0; k < store.pileGroups.size(); ++k) {
    const PileGroup& group = store.pileGroups[k];
    const double values[] = {REPLEN(units, group.headX),
                             REPLEN(units, group.headY),
                             REPLEN(units, group.headZ),
                             group.alpha,
                             group.beta,
                             group.theta,
                             REPLEN(units, group.groundOffset),
                             REPFRC(units, group.springZ),
                             REPFRC(units, group.springY)};
    putGeometryRow(echo, kLayout, k, values);
  }
}

void echoPropertyTable(ReportStream& echo, const ProblemStore& store) {
  PUTBLANKS(echo, kIndent);
  echo.put("PROP  ");
  echo.put(" SECTS ");
  echo.put("  INC  ");
  echo.put("   PILE TYPE");
  // The unit label is part of the heading, and right alignment in the same 16 columns as the value
  // keeps the two in line whatever the length of the label.
  PUTRIGHT(echo, "LENGTH," + store.labels.reportLength, 16);
  ENDLINE(echo);
  for (std::size_t p = 0; p < store.pileProperties.size(); ++p) {
    const PileProperty& property = store.pileProperties[p];
    PUTINT(echo, 9, static_cast<long long>(p + 1));
    PUTINT(echo, 8, static_cast<long long>(property.sections.size()));
    PUTINT(echo, 6, property.increments);
    PUTINT(echo, 14, property.pileType);
    PUTREAL(echo, 16, 4, REPLEN(store.units, property.length));
    ENDLINE(echo);
  }
}

void echoSectionTable(ReportStream& echo, const ProblemStore& store) {
  PUTBLANKS(echo, kIndent);
  echo.put("PROP    ");
  echo.put("SECT");
  PUTRIGHT(echo, "FROM," + store.labels.reportLength, 14);
  PUTRIGHT(echo, "TO," + store.labels.reportLength, 15);
  PUTBLANKS(echo, 3);
  echo.put("CROSS SECT");
  ENDLINE(echo);
  // One line per section, with both numbers counted from 1. A property without sections adds no
  // line here and shows up only in the property table, with a count of 0.
  for (std::size_t p = 0; p < store.pileProperties.size(); ++p) {
    const std::vector<PileSection>& sections = store.pileProperties[p].sections;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      PUTINT(echo, 9, static_cast<long long>(p + 1));
      PUTINT(echo, 8, static_cast<long long>(s + 1));
      PUTREAL(echo, 14, 5, REPLEN(store.units, sections[s].depthFrom));
      PUTREAL(echo, 15, 5, REPLEN(store.units, sections[s].depthTo));
      PUTINT(echo, 13, sections[s].crossSection);
      ENDLINE(echo);
    }
  }
}

}  // namespace

// Rows are stored one by one, so a failure part way leaves the rows before it in the store; the
// reader's state, not the size of the table, tells whether the section is complete.
void readPileArrangement(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("pile arrangement")) return;
  int count = 0;
  if (!boundedRecord(reader, {integerField(count, "number of pile rows")})) return;
  if (!checkCount(reader, context, "PILE ROWS", count, capacity::kPileGroups)) return;
  // `checkCount` is given only the upper limit, and an arrangement without rows is refused
  // separately.
  if (count == 0) {
    reader.invalid("THE NUMBER OF PILE ROWS MUST BE AT LEAST 1");
    return;
  }
  const bool space = isSpace(store);
  // The multipliers are checked only when one of the two user reduction modes is chosen. In any
  // other mode a zero in these fields is accepted as read.
  const bool usesUserMultipliers = store.control.reduction() == GroupReduction::UserForLoad ||
                                   store.control.reduction() == GroupReduction::UserForMovement;
  std::vector<PileGroup>& groups = store.pileGroups;
  groups.clear();
  groups.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    PileGroup row;
    int referenceLine = 0;
    if (!(space ? readSpaceRow(reader, row, referenceLine)
                : readPlaneRow(reader, row, referenceLine))) {
      return;
    }
    // The line noted is that of the first record of the row, the one with the property and curve
    // numbers, although the reader now stands on the last.
    store.places.note("PILE ARRANGEMENT", rowName(k), referenceLine);
    if (!checkRow(reader, k, space, row)) return;
    if (usesUserMultipliers && !checkMultipliers(reader, k, space, row)) return;
    groups.push_back(row);
  }
}

void readPileProperties(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("pile properties")) return;
  int count = 0;
  if (!boundedRecord(reader, {integerField(count, "number of pile properties")})) return;
  if (!checkCount(reader, context, "PILE PROPERTIES", count, capacity::kPileProperties)) return;
  std::vector<PileProperty>& properties = store.pileProperties;
  properties.clear();
  properties.reserve(static_cast<std::size_t>(count));
  for (int p = 1; p <= count; ++p) {
    PileProperty property;
    if (!readProperty(reader, context, store.places, p, property)) return;
    // The property is complete at this point and no longer needed here, so its section list is
    // moved instead of copied.
    properties.push_back(std::move(property));
  }
}

// Needs the pile groups, the cap and the soil layers in the store. The table is rebuilt from
// nothing, so a second call does not double the rows.
void buildPileRows(ProblemStore& store) {
  const bool space = isSpace(store);
  store.pileRows.clear();
  store.pileRows.reserve(store.pileGroups.size() + 1);
  for (const PileGroup& group : store.pileGroups) {
    store.pileRows.push_back(space ? spaceRow(group) : planeRow(group));
  }
  // The cap goes last and is left out of `pileCount`: three groups give four rows and a count of
  // 3, with the cap at index 3. Loops over the piles must stop at the count, not at the size of
  // the table.
  store.pileRows.push_back(capRow(store));
  store.pileCount = static_cast<int>(store.pileGroups.size());
}

// Table D comes in two parts, connections and references first, geometry second, with rows of both
// numbered alike from `pileGroups`. The cap row exists only in the derived table and is not
// printed.
void echoPileArrangement(RunContext& context, const ProblemStore& store) {
  ReportStream& echo = echoStream(context);
  putTitle(echo, "* TABLE D *   ARRANGEMENT OF PILE GROUPS");
  if (isSpace(store)) {
    echoSpaceRows(echo, store);
    echo.writeEmptyLine();
    echoSpaceGeometry(echo, store);
  } else {
    echoPlaneRows(echo, store);
    echo.writeEmptyLine();
    echoPlaneGeometry(echo, store);
  }
}

// The legend comes first because the table prints the pile type as a bare code. The sections
// follow in a table of their own, linked to the first by the property number.
void echoPileProperties(RunContext& context, const ProblemStore& store) {
  ReportStream& echo = echoStream(context);
  putTitle(echo, "* TABLE E *   PILE GEOMETRY AND PROPERTIES ");
  putLine(echo, "PILE TYPE = 1 - DRIVEN PILE");
  putLine(echo, "          = 2 - DRILLED SHAFT");
  echo.writeEmptyLine();
  echoPropertyTable(echo, store);
  putTitle(echo, "* PILE SECTIONS *");
  echoSectionTable(echo, store);
}

}  // namespace pilecap
