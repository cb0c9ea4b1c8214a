#include "input/curve_sections.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/line_helpers.h"
#include "input/capacity.h"
#include "input/case_load.h"
#include "input/value_checks.h"

namespace pilecap {

namespace {

// Cross sections whose moment-curvature curves the front end generates: nonlinear, of a
// type other than the user-defined EI.
constexpr int kNonlinearBehaviour = 1;
constexpr int kUserDefinedEI = 10;

// A piecewise-linear curve needs two points to interpolate between.
constexpr int kMinimumPoints = 2;

// The analysis type changes the layout of the input as well as the tables: second-axis curves and
// the torque-rotation row list are read only in a space analysis, so it must be settled before
// those sections are read.
bool isSpace(const ProblemStore& store) { return store.control.analysis() == AnalysisType::Space; }

// Builds the names used in messages and as keys of noted places: "P-Y CURVE SET" with 3 gives "P-Y
// CURVE SET 3".
std::string numbered(std::string_view name, std::size_t number) {
  return std::string(name) + " " + std::to_string(number);
}

// Reading

// The names of a curve's values: the field names of a point as written (force first),
// and the deformation as messages name it.
struct CurveKind {
  // The names are views that own no text. The constants below fill them from string literals,
  // which live as long as the program; a composed string would leave them dangling.
  std::string_view force;
  std::string_view deformation;
  std::string_view deformationInMessages;
  int pointCapacity;
};

constexpr CurveKind kPyCurve{"p", "y", "Y", capacity::kPointsPerPyCurve};
constexpr CurveKind kAxialCurve{"axial load", "displacement", "DISPLACEMENT",
                                capacity::kPointsPerAxialCurve};
constexpr CurveKind kTorqueCurve{"torque", "rotation", "ROTATION", capacity::kPointsPerTorqueCurve};
constexpr CurveKind kMomentCurvatureCurve{"moment", "curvature", "CURVATURE",
                                          capacity::kPointsPerMomentCurvatureCurve};

// The capacity is tested first and the lower limit second, so a count of 1 passes over to the
// message about the points needed, while one over the capacity is reported by checkCount.
bool checkPointCount(RecordReader& reader, RunContext& context, const CurveKind& kind,
                     const std::string& curveName, int count) {
  if (!checkCount(reader, context, "POINTS IN " + curveName, count, kind.pointCapacity))
    return false;
  if (count >= kMinimumPoints) return true;
  reader.invalid(curveName + ": AT LEAST " + std::to_string(kMinimumPoints) +
                 " POINTS ARE NEEDED, FOUND " + std::to_string(count));
  return false;
}

// `count` points of one curve, its count already read.
bool readCurvePoints(RecordReader& reader, RunContext& context, const CurveKind& kind,
                     const std::string& curveName, int count, CurveTable& curve) {
  // Must come before the reserve below: it lets only counts of 2 or more through, and a negative
  // count cast to size_t would ask for an enormous allocation.
  if (!checkPointCount(reader, context, kind, curveName, count)) return false;
  // Points left from an earlier use of the table would otherwise take part in the order check and
  // stay in front of the new ones.
  curve.points.clear();
  curve.points.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    double force = 0.0;
    double deformation = 0.0;
    if (!boundedRecord(reader,
                       {realField(force, kind.force), realField(deformation, kind.deformation)})) {
      return false;
    }
    // Deformations must rise strictly, since interpolating between two equal ones would divide by
    // zero: 0.0, 0.1, 0.1 stops at point 3. Writing the test as a negated "greater than" also
    // rejects a NaN. The k > 1 part keeps back() from being called on an empty list.
    if (k > 1 && !(deformation > curve.points.back().x)) {
      reader.invalid(curveName + ", POINT " + std::to_string(k) + ": " +
                     std::string(kind.deformationInMessages) + " MUST BE GREATER THAN AT POINT " +
                     std::to_string(k - 1));
      return false;
    }
    // The order is swapped here: the record gives the force first, the table takes the deformation
    // as x.
    curve.add(deformation, force);
  }
  return true;
}

// A record of an unused integer and a count, the count checked against its capacity.
bool readCountRecord(RecordReader& reader, RunContext& context, std::string_view countName,
                     const std::string& table, int capacity, int& count) {
  // The integer has no use but must still be read, because it stands ahead of the count in the
  // same record.
  int unused = 0;
  // The count is compared with its capacity only once the record has been read; otherwise the
  // check would judge the initial 0.
  return boundedRecord(reader,
                       {integerField(unused, "unused integer"), integerField(count, countName)}) &&
         checkCount(reader, context, table, count, capacity);
}

// Curves given as a record of an unused integer and the point count, then the points.
void readPlainCurves(RecordReader& reader, RunContext& context, const CurveKind& kind,
                     std::string_view curveName, std::string_view table, int capacity,
                     std::vector<CurveTable>& curves) {
  int count = 0;
  if (!readCount(reader, context, count, "number of curves", table, capacity)) return;
  // Replaces what an earlier read left. With a count of 0 the list ends up empty, which is a valid
  // result here.
  curves.clear();
  curves.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    // Messages count curves from 1, as the user does, while the vector index starts at 0.
    const std::string name = numbered(curveName, static_cast<std::size_t>(k));
    int points = 0;
    int unused = 0;
    if (!boundedRecord(reader, {integerField(unused, "unused integer"),
                                integerField(points, "number of points")})) {
      return;
    }
    CurveTable curve;
    if (!readCurvePoints(reader, context, kind, name, points, curve)) return;
    // A curve joins the list only when all its points were read. After a failure the complete
    // curves before it remain, so the size of the list doesn't tell whether the section was read
    // in full.
    curves.push_back(std::move(curve));
  }
}

// `curve` names an entry in messages ("GENERATED LOAD-DISPLACEMENT CURVE"); its line is noted
// for the check of the row it names.
bool readRowList(RecordReader& reader, RunContext& context, InputPlaces& places,
                 std::string_view table, std::string_view curve, std::vector<int>& rows) {
  // The count is held to the number of pile groups allowed. The row numbers themselves are stored
  // as read, without a range check at this point.
  int count = 0;
  if (!readCount(reader, context, count, "number of curves", table, capacity::kPileGroups)) {
    return false;
  }
  rows.clear();
  rows.reserve(static_cast<std::size_t>(count));
  for (int h = 1; h <= count; ++h) {
    int row = 0;
    if (!boundedRecord(reader, {integerField(row, "pile row")})) return false;
    // Noted after the record is read, so that lineNumber() belongs to this row. The key is the
    // curve name and its position, such as "GENERATED LOAD-DISPLACEMENT CURVE 2"; a check that
    // looks the place up has to compose the same text.
    places.note("GENERATED CURVES", std::string(curve) + " " + std::to_string(h),
                reader.lineNumber());
    rows.push_back(row);
  }
  return true;
}

// Reads the count of curves and then each curve in turn. Curves are appended without clearing, so
// the set has to arrive empty. A failure returns false with the earlier curves still in the set.
bool readPyCurveSet(RecordReader& reader, RunContext& context, int number, PyCurveSet& set) {
  const std::string setName = numbered("P-Y CURVE SET", static_cast<std::size_t>(number));
  int count = 0;
  if (!readCountRecord(reader, context, "number of curves", "CURVES IN " + setName,
                       capacity::kCurvesPerPyCurveSet, count)) {
    return false;
  }
  set.curves.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    PyCurve curve;
    int points = 0;
    // Each curve is three parts in a fixed order: a record with its distance, a record with its
    // point count, then the points. The || chain evaluates from left to right and stops at the
    // first failure, so no part is read out of step.
    if (!boundedRecord(reader, {realField(curve.x, "curve X coordinate")}) ||
        !boundedRecord(reader, {integerField(points, "number of points")}) ||
        !readCurvePoints(reader, context, kPyCurve, setName + ", CURVE " + std::to_string(k),
                         points, curve.curve)) {
      return false;
    }
    set.curves.push_back(std::move(curve));
  }
  return true;
}

// One moment-curvature curve: the axial load, `extraReals` reals read and not used, a
// record of a discarded integer and the point count, then the points.
bool readMomentCurvatureCurve(RecordReader& reader, RunContext& context,
                              const std::string& curveName, int extraReals,
                              MomentCurvatureCurve& curve) {
  // The axial load stands alone in its record, ahead of the counts.
  if (!boundedRecord(reader, {realField(curve.axialLoad, "axial load")})) return false;
  // Each extra real has a record of its own. User sets pass 0 and the cross sections' sets pass 1;
  // a wrong number would make the next read take a real for the integer record.
  for (int k = 0; k < extraReals; ++k) {
    double unused = 0.0;
    if (!boundedRecord(reader, {realField(unused, "unused real")})) return false;
  }
  int discarded = 0;
  int points = 0;
  return boundedRecord(reader, {integerField(discarded, "unused integer"),
                                integerField(points, "number of points")}) &&
         readCurvePoints(reader, context, kMomentCurvatureCurve, curveName, points, curve.curve);
}

// A count record and that many curves of one set (or one bending axis of a set).
bool readMomentCurvatureCurves(RecordReader& reader, RunContext& context,
                               const std::string& setName, int extraReals,
                               std::vector<MomentCurvatureCurve>& curves) {
  int count = 0;
  if (!readCountRecord(reader, context, "number of curves", "CURVES IN " + setName,
                       capacity::kCurvesPerMomentCurvatureSet, count)) {
    return false;
  }
  // The curves are added to whatever the list holds, so callers hand in the list of a new set.
  curves.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    MomentCurvatureCurve curve;
    if (!readMomentCurvatureCurve(reader, context, setName + ", CURVE " + std::to_string(k),
                                  extraReals, curve)) {
      return false;
    }
    curves.push_back(std::move(curve));
  }
  return true;
}

// The cross sections' curves carry a second real after the axial load.
constexpr int kSectionCurveExtraReals = 1;

// Reads one set of depth, p-factor and y-factor records after its count. Like the p-y sets it
// appends, so the set has to be empty on entry.
bool readReductionFactorSet(RecordReader& reader, RunContext& context, int number,
                            ReductionFactorSet& set) {
  int count = 0;
  if (!readCountRecord(
          reader, context, "number of points",
          "POINTS IN " + numbered("REDUCTION-FACTOR SET", static_cast<std::size_t>(number)),
          capacity::kPointsPerReductionFactorSet, count)) {
    return false;
  }
  set.points.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    ReductionFactorPoint point;
    if (!boundedRecord(reader,
                       {realField(point.depth, "depth"), realField(point.pFactor, "p-factor"),
                        realField(point.yFactor, "y-factor")})) {
      return false;
    }
    // Both factors must be above 0. The negated form also turns away a NaN, which would slip
    // through a test for "not above 0".
    if (!(point.pFactor > 0.0 && point.yFactor > 0.0)) {
      reader.invalid(numbered("REDUCTION-FACTOR SET", static_cast<std::size_t>(number)) +
                     ", POINT " + std::to_string(k) + ": P- AND Y-FACTORS MUST BE GREATER THAN 0");
      return false;
    }
    set.points.push_back(point);
  }
  return true;
}

// Echo

constexpr int kIndent = 5;
constexpr int kCountWidth = 5;  // set, curve and point numbers and counts of the headings

// The echo functions take the stream from the context through this one place, so that all tables
// go to the same file.
ReportStream& echoStream(RunContext& context) { return context.files[StreamId::Echo]; }

void putLine(ReportStream& echo, std::string_view text) {
  PUTBLANKS(echo, kIndent);
  echo.put(text);
  ENDLINE(echo);
}

// A table title after an empty line; `blockFollows` adds the empty line that tables whose
// blocks do not start with one of their own need.
void putTitle(ReportStream& echo, std::string_view title, bool blockFollows = true) {
  // Titles begin with an empty line of their own, so a table need not end with one. A caller
  // passes false for blockFollows when its first block also starts with an empty line, which would
  // otherwise give two.
  echo.writeEmptyLine();
  putLine(echo, title);
  if (blockFollows) echo.writeEmptyLine();
}

// No blank is written between label and number; the width of the field makes the gap. "SET" with 1
// prints as "SET    1", and a five-digit number would touch its label.
void putCounted(ReportStream& echo, std::string_view label, std::size_t count) {
  echo.put(label);
  PUTINT(echo, kCountWidth, static_cast<long long>(count));
}

// A line of one label and its count, or of two such pairs.
void putCountLine(ReportStream& echo, std::string_view label, std::size_t count) {
  PUTBLANKS(echo, kIndent);
  putCounted(echo, label, count);
  ENDLINE(echo);
}

void putCountLine(ReportStream& echo, std::string_view label, std::size_t count,
                  std::string_view secondLabel, std::size_t secondCount) {
  PUTBLANKS(echo, kIndent);
  putCounted(echo, label, count);
  PUTBLANKS(echo, kIndent);
  putCounted(echo, secondLabel, secondCount);
  ENDLINE(echo);
}

// Point tables: the point number (when the table has one), then a column per value.
// Headings on one line and unit labels on the next, each ending over its values.
constexpr std::string_view kPointHead = "POINT";
// Serves both as the width of the heading "POINT" and as that of the point number, so the two end
// in the same column.
constexpr int kPointLead = 15;  // the point number ends under "POINT"
constexpr int kPointGap = 3;
constexpr int kPointWidth = 12;  // curve points of Tables G, H, I, J, J1 and J2
constexpr int kPointDigits = 5;
// A heading is set to the right over the gap and the value together, 3 + 12 = 15 characters. With
// the lead of 15, the columns end at 30, 45 and 60 for headings and values alike.
constexpr int kPointColumn = kPointGap + kPointWidth;

struct PointColumn {
  std::string_view name;
  // Holds its own text, because labels such as force per length are composed on the spot and a
  // view of them would outlive the string.
  std::string unit;  // empty: none
};

// Prints the heading line and the unit line for rows written by putPointRow. Both must be given
// the same choice about point numbers and as many columns as values.
void putPointHeads(ReportStream& echo, bool numbered, std::span<const PointColumn> columns) {
  if (numbered) {
    PUTRIGHT(echo, kPointHead, kPointLead);
  } else {
    PUTBLANKS(echo, kPointLead);
  }
  for (const PointColumn& column : columns) PUTRIGHT(echo, column.name, kPointColumn);
  ENDLINE(echo);
  // Searches from the end for the last column with a unit; base() then gives the position just
  // after it, where the unit line stops. In Table J1 only the depth has a unit, so one label is
  // printed. When no column has one, base() equals begin() and the loop does nothing.
  const auto last = std::find_if(columns.rbegin(), columns.rend(),
                                 [](const PointColumn& column) { return !column.unit.empty(); });
  PUTBLANKS(echo, kPointLead);
  for (auto column = columns.begin(); column != last.base(); ++column) {
    // A column without a unit ahead of one that has it prints as blanks of full width, which keeps
    // the later labels in place.
    PUTRIGHT(echo, column->unit, kPointColumn);
  }
  ENDLINE(echo);
}

// `number` 0: a table without point numbers.
void putPointRow(ReportStream& echo, std::size_t number, std::span<const double> values) {
  if (number > 0) {
    PUTINT(echo, kPointLead, static_cast<long long>(number));
  } else {
    PUTBLANKS(echo, kPointLead);
  }
  // Gap and value width together must equal kPointColumn, or the values drift away from their
  // headings column by column.
  for (const double value : values) {
    PUTBLANKS(echo, kPointGap);
    PUTREAL(echo, kPointWidth, kPointDigits, value);
  }
  ENDLINE(echo);
}

// Unit labels composed from the run's labels.
std::string perLength(const UnitLabels& labels) {
  return labels.reportForceShort + "/" + labels.compoundLength;
}
std::string moment(const UnitLabels& labels) {
  return labels.reportForceShort + "-" + labels.compoundLength;
}

}  // namespace

// A group whose user curve number is 0 or negative counts as needing a generated curve, since user
// curves are numbered from 1. One such group is enough; without pile groups the answer is false.
bool usesGeneratedLoadSettlement(const ProblemStore& store) {
  return std::any_of(store.pileGroups.begin(), store.pileGroups.end(),
                     [](const PileGroup& group) { return group.userLoadSettlementCurve <= 0; });
}

// Applies the same rule to the torque-rotation curves. It doesn't look at the analysis type, so a
// caller for whom a plane analysis matters tests that as well, as echoTorqueRotationTable does.
bool usesGeneratedTorqueRotation(const ProblemStore& store) {
  return std::any_of(store.pileGroups.begin(), store.pileGroups.end(),
                     [](const PileGroup& group) { return group.userTorqueRotationCurve <= 0; });
}

namespace {

// Tells whether Table J has a generated part. Sections of the user-defined EI type are left out
// even when nonlinear, because their curves come from the sets that were read.
bool hasGeneratedSectionCurves(const ProblemStore& store) {
  return std::any_of(
      store.crossSections.begin(), store.crossSections.end(), [](const CrossSection& section) {
        return section.behaviour == kNonlinearBehaviour && section.nonlinearType != kUserDefinedEI;
      });
}

constexpr int kDistanceWidth = 10;  // distance of a p-y curve from the origin
constexpr int kDistanceDigits = 5;

// Prints the sets in the order read, numbered from 1 as the input refers to them.
void echoPyCurves(ReportStream& echo, const ProblemStore& store) {
  putTitle(echo, "* TABLE G *   INPUT P-Y CURVES");
  putCountLine(echo, "NUM OF SETS :", store.userPyCurveSets.size());
  const PointColumn columns[] = {{"P", perLength(store.labels)},
                                 {"Y", store.labels.coordinateLength}};
  for (std::size_t s = 0; s < store.userPyCurveSets.size(); ++s) {
    const std::vector<PyCurve>& curves = store.userPyCurveSets[s].curves;
    echo.writeEmptyLine();
    putCountLine(echo, "SET", s + 1, "NUM OF CURVES", curves.size());
    for (std::size_t k = 0; k < curves.size(); ++k) {
      echo.writeEmptyLine();
      PUTBLANKS(echo, kIndent);
      putCounted(echo, "CURVE", k + 1);
      PUTBLANKS(echo, kIndent);
      echo.put("DISTANCE FROM ORIGIN (X-COORD.)");
      // The distance is converted to the report length, to match the label printed after it; the y
      // values below keep the coordinate length.
      PUTREAL(echo, kDistanceWidth, kDistanceDigits, REPLEN(store.units, curves[k].x));
      PUTBLANKS(echo, 1);
      echo.put(store.labels.reportLength);
      ENDLINE(echo);
      putPointHeads(echo, true, columns);
      const std::vector<CurvePoint>& points = curves[k].curve.points;
      for (std::size_t i = 0; i < points.size(); ++i) {
        // The force-like value comes first in this table, as in the input. It goes through the
        // force conversion, while the deformation is printed as stored.
        const double values[] = {REPFRC(store.units, points[i].y), points[i].x};
        putPointRow(echo, i + 1, values);
      }
    }
  }
}

// User curves of Tables H and I: x the deformation, y the force-like value, printed in
// that order.
void echoUserCurves(ReportStream& echo, const ProblemStore& store,
                    const std::vector<CurveTable>& curves, std::span<const PointColumn> columns) {
  // Serves the user curves and the generated ones, so both parts of a table look the same.
  putCountLine(echo, "NUM OF CURVES", curves.size());
  for (std::size_t k = 0; k < curves.size(); ++k) {
    echo.writeEmptyLine();
    putCountLine(echo, "CURVE", k + 1, "NUM OF POINTS", curves[k].size());
    putPointHeads(echo, true, columns);
    const std::vector<CurvePoint>& points = curves[k].points;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double values[] = {points[i].x, REPFRC(store.units, points[i].y)};
      putPointRow(echo, i + 1, values);
    }
  }
}

// Generated curves, printed in the form of the user curves and written to the plot file.
struct GeneratedKind {
  // The headings are views of literals, but the columns are a vector, because their unit labels
  // depend on the run and are put together at the call.
  std::string_view echoHeading;
  std::string_view plotHeading;
  std::vector<PointColumn> columns;
};

constexpr int kPlotCountWidth = 5;
constexpr int kPlotPointLead = 10;
constexpr int kPlotPointGap = 11;
constexpr int kPlotValueGap = 9;
constexpr int kPlotValueWidth = 15;  // generated-curve points in the plot file
constexpr int kPlotValueDigits = 8;

// Writes a heading, the number of curves, and for each curve a count line and its points. Values
// go out as stored, without the force conversion the echo applies, so the same curve can show
// different numbers in the two files.
void writeGeneratedPlotBlock(ReportStream& plot, std::string_view heading,
                             const std::vector<CurveTable>& curves) {
  plot.writeLine(heading);
  PUTBLANKS(plot, kIndent);
  PUTINT(plot, kPlotCountWidth, static_cast<long long>(curves.size()));
  plot.endLine();
  for (std::size_t h = 0; h < curves.size(); ++h) {
    // The plot file shares kIndent with the echo; changing that constant for the echo would also
    // shift the columns of these lines.
    PUTBLANKS(plot, kIndent);
    PUTINT(plot, kPlotCountWidth, static_cast<long long>(h) + 1);
    // The curve's position is written twice and followed by its point count: the second curve with
    // 7 points gives 2, 2 and 7. Dropping one would move the count to another column.
    PUTINT(plot, kPlotCountWidth, static_cast<long long>(h) + 1);
    PUTINT(plot, kPlotCountWidth, static_cast<long long>(curves[h].size()));
    plot.endLine();
    for (std::size_t k = 0; k < curves[h].size(); ++k) {
      PUTBLANKS(plot, kPlotPointLead);
      PUTINT(plot, kPlotCountWidth, static_cast<long long>(k) + 1);
      PUTBLANKS(plot, kPlotPointGap);
      // Force first and deformation second, the reverse of the order in the echo tables.
      PUTREAL(plot, kPlotValueWidth, kPlotValueDigits, curves[h].points[k].y);
      PUTBLANKS(plot, kPlotValueGap);
      PUTREAL(plot, kPlotValueWidth, kPlotValueDigits, curves[h].points[k].x);
      plot.endLine();
    }
  }
}

void echoGenerated(RunContext& context, const ProblemStore& store, const GeneratedKind& kind,
                   const std::vector<CurveTable>& curves, bool afterUser) {
  ReportStream& echo = echoStream(context);
  // The empty line parts the generated curves from the user curves above. Without user curves the
  // table title has already left one.
  if (afterUser) echo.writeEmptyLine();
  putLine(echo, kind.echoHeading);
  echoUserCurves(echo, store, curves, kind.columns);
  writeGeneratedPlotBlock(context.files[StreamId::Plot], kind.plotHeading, curves);
}

}  // namespace

// Opens Table H and prints the user curves. The result tells whether the title was written; when
// it is false nothing was printed. Generated curves go under this title later, through
// echoGeneratedLoadSettlementCurves, which writes no title itself.
bool echoLoadSettlementTable(RunContext& context, const ProblemStore& store) {
  ReportStream& echo = echoStream(context);
  const bool user = store.control.userAxialCurves == 1;
  // The title is also needed without user curves if some pile group takes a generated one.
  if (!user && !usesGeneratedLoadSettlement(store)) return false;
  putTitle(echo, "* TABLE H *   AXIAL LOAD VS DISPLACEMENT ");
  if (user) {
    putLine(echo, "USER DEFINED AXIAL LOAD-DISPLACEMENT CURVES");
    const PointColumn columns[] = {{"DISPLACEMENT,", store.labels.coordinateLength},
                                   {"AXIAL LOAD,", store.labels.reportForce}};
    echoUserCurves(echo, store, store.userLoadSettlementCurves, columns);
  }
  return true;
}

// Has to run after echoLoadSettlementTable, whose title it continues, and once the generated
// curves are in the store. It writes to the echo file and to the plot file.
void echoGeneratedLoadSettlementCurves(RunContext& context, const ProblemStore& store) {
  const GeneratedKind kind{"AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY ",
                           "     * AXIAL LOAD-DISPLACEMENT CURVES *",
                           {{"DISPLACEMENT,", store.labels.coordinateLength},
                            {"AXIAL LOAD,", store.labels.reportForce}}};
  echoGenerated(context, store, kind, store.generatedLoadSettlementCurves,
                store.control.userAxialCurves == 1);
}

// Works as echoLoadSettlementTable does, for Table I, except that a plane analysis always gives
// false, even when user torque curves are switched on.
bool echoTorqueRotationTable(RunContext& context, const ProblemStore& store) {
  ReportStream& echo = echoStream(context);
  const bool user = store.control.userTorqueCurves == 1;
  if (!isSpace(store) || (!user && !usesGeneratedTorqueRotation(store))) return false;
  putTitle(echo, "* TABLE I *   TORS. MOM. VS ANGLE ROT. ");
  if (user) {
    putLine(echo, "USER DEFINED TORQUE-ROTATION CURVE");
    const PointColumn columns[] = {{"ROT. ANGLE,", "Rad."}, {"TORS.MOMEN,", moment(store.labels)}};
    echoUserCurves(echo, store, store.userTorqueRotationCurves, columns);
  }
  return true;
}

// Continues Table I, so it has to follow echoTorqueRotationTable. It doesn't test the analysis
// type itself; the result of that call tells the caller whether there is a table to continue.
void echoGeneratedTorqueRotationCurves(RunContext& context, const ProblemStore& store) {
  const GeneratedKind kind{"TORQUE-ROTATION CURVES GENERATED INTERNALLY ",
                           "     * TORQUE-ROTATION CURVES *",
                           {{"ROT. ANGLE,", "Rad."}, {"TORS.MOMEN,", moment(store.labels)}}};
  echoGenerated(context, store, kind, store.generatedTorqueRotationCurves,
                store.control.userTorqueCurves == 1);
}

namespace {

constexpr int kAxialLoadWidth = 10;  // axial load of a moment-curvature curve
constexpr int kAxialLoadDigits = 3;

// Prints the sets as read from the user's section, not the joined list that
// composeMomentCurvatureSets builds, so the numbers shown are those of the input.
void echoUserMomentCurvature(ReportStream& echo, const ProblemStore& store) {
  echo.writeEmptyLine();
  putLine(echo, "  USER DEFINED MOMENT CURVATURE");
  putCountLine(echo, "NUM OF SETS :", store.userMomentCurvatureSets.size());
  const PointColumn columns[] = {{"MOMENT", moment(store.labels)},
                                 {"CURVATURE", "RADIAN/" + store.labels.compoundLength}};
  for (std::size_t s = 0; s < store.userMomentCurvatureSets.size(); ++s) {
    const std::vector<MomentCurvatureCurve>& curves = store.userMomentCurvatureSets[s].curves;
    echo.writeEmptyLine();
    putCountLine(echo, "CURVE SET", s + 1, "NUM OF CURVES", curves.size());
    for (std::size_t k = 0; k < curves.size(); ++k) {
      echo.writeEmptyLine();
      PUTBLANKS(echo, kIndent);
      putCounted(echo, "CURVE", k + 1);
      echo.put("        AXIAL LOAD ");
      // Written with an exponent, unlike the values in the point rows below it.
      PUTEXPONENT(echo, kAxialLoadWidth, kAxialLoadDigits,
                  REPFRC(store.units, curves[k].axialLoad));
      PUTBLANKS(echo, 1);
      echo.put(store.labels.reportForce);
      ENDLINE(echo);
      putPointHeads(echo, true, columns);
      const std::vector<CurvePoint>& points = curves[k].curve.points;
      for (std::size_t i = 0; i < points.size(); ++i) {
        // The moment passes through the force conversion only; its length part stays in the
        // compound length that the heading names.
        const double values[] = {REPFRC(store.units, points[i].y), points[i].x};
        putPointRow(echo, i + 1, values);
      }
    }
  }
}

// Ends the run with RunFileUnusable when the file of generated curves is not open. The message
// tells apart a file that was not named and one that could not be opened, since the user has to
// act differently on each.
bool requireMomentCurvatureFile(RunContext& context) {
  if (context.files.momentCurvature.isOpen()) return true;
  const std::string& path = context.files.path(StreamId::MomentCurvature);
  const std::string role(fileRole(StreamId::MomentCurvature).name);
  std::vector<std::string> lines{"    THE NONLINEAR CROSS SECTIONS NEED THE " + role + ","};
  if (path.empty()) {
    lines.push_back("    BUT NONE IS NAMED");
  } else {
    lines.push_back("    WHICH CANNOT BE OPENED:");
    lines.push_back("    " + path);
  }
  failRun(context, CompletionCode::RunFileUnusable, lines);
  return false;
}

// Copies the lines as text, from where the file stands to its end, so nothing is converted or
// checked. Reading uses the file up: another pass would need it to be rewound first.
void copyMomentCurvatureFile(RunContext& context) {
  ReportStream& echo = echoStream(context);
  echo.writeEmptyLine();
  putLine(echo, "  INTERNALLY GENERATED MOMENT CURVATURE");
  std::string line;
  while (context.files.momentCurvature.readLine(line)) echo.writeLine(trimRight(line));
}

void echoMomentCurvature(RunContext& context, const ProblemStore& store) {
  const bool user = store.control.nonlinearBending > 0;
  const bool generated = hasGeneratedSectionCurves(store);
  if (!user && !generated) return;
  // Checked before anything is printed, so that a failure doesn't leave a Table J title with
  // nothing under it. The user sets are not echoed in that case either.
  if (generated && !requireMomentCurvatureFile(context)) return;
  ReportStream& echo = echoStream(context);
  // No empty line is asked for, because the user part and the generated part each start with one.
  putTitle(echo, "* TABLE J *   MOMENT CURVATURE SETS    ", false);
  if (user) echoUserMomentCurvature(echo, store);
  if (generated) copyMomentCurvatureFile(context);
}

void echoReductionFactorsAlongDepth(ReportStream& echo, const ProblemStore& store) {
  putTitle(echo, "* TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ");
  putCountLine(echo, "NUM OF SETS :", store.reductionFactorSets.size());
  const PointColumn columns[] = {
      {"DEPTH,", store.labels.reportLength}, {"P-FACTOR", ""}, {"Y-FACTOR", ""}};
  for (std::size_t s = 0; s < store.reductionFactorSets.size(); ++s) {
    const std::vector<ReductionFactorPoint>& points = store.reductionFactorSets[s].points;
    echo.writeEmptyLine();
    putCountLine(echo, "  SET", s + 1, "NUM OF POINTS", points.size());
    putPointHeads(echo, false, columns);
    for (const ReductionFactorPoint& point : points) {
      const double values[] = {REPLEN(store.units, point.depth), point.pFactor, point.yFactor};
      // Row number 0 leaves the number column blank, in step with the false passed to
      // putPointHeads above.
      putPointRow(echo, 0, values);
    }
  }
}

void echoSoilMovement(ReportStream& echo, const ProblemStore& store) {
  putTitle(echo, "* TABLE J2 *  SOIL MOVEMENT DATA       ");
  const bool space = isSpace(store);
  const std::string& movement = store.labels.coordinateLength;
  const PointColumn columns[] = {
      {"DEPTH", store.labels.reportLength}, {"MOVE Y-DIR", movement}, {"MOVE Z-DIR", movement}};
  // A plane analysis has no Z column: the Z movements are read and not shown.
  const std::size_t shown = space ? 3 : 2;
  // Headings and rows are cut to the same number of columns: 3 in a space analysis, 2 in a plane
  // one.
  putPointHeads(echo, true, std::span(columns).first(shown));
  for (std::size_t i = 0; i < store.soilMovement.size(); ++i) {
    const SoilMovementPoint& point = store.soilMovement[i];
    const double values[] = {REPLEN(store.units, point.depth), point.movementY, point.movementZ};
    putPointRow(echo, i + 1, std::span(values).first(shown));
  }
}

// Table K

enum class Direction { Y, Z };

constexpr int kFactorWidth = 12;  // factors, movements and the diameter of Table K
constexpr int kFactorDigits = 4;

// The cross section at the head of the first pile row's property, when the references
// leading to it exist (they are checked after the echo).
const CrossSection* firstRowSection(const ProblemStore& store) {
  if (store.pileGroups.empty()) return nullptr;
  const int property = store.pileGroups.front().property;
  // References count from 1, so 0 means no property and 3 is out of range when there are 2. This
  // runs before the references are checked, so each step on the way has to test its index and its
  // list.
  if (property < 1 || property > static_cast<int>(store.pileProperties.size())) return nullptr;
  const std::vector<PileSection>& sections = store.pileProperties[property - 1].sections;
  if (sections.empty()) return nullptr;
  const int section = sections.front().crossSection;
  if (section < 1 || section > static_cast<int>(store.crossSections.size())) return nullptr;
  // The pointer leads into the store and stops being valid if the list of cross sections grows or
  // is replaced.
  return &store.crossSections[section - 1];
}

void echoDiameterChoice(ReportStream& echo, const ProblemStore& store) {
  echo.writeEmptyLine();
  // With the average in use no single diameter applies, so a sentence is printed in place of a
  // value.
  if (store.control.averageDiameterRatio != 0) {
    putLine(echo, "AVERAGE DIAMETER IS USED TO GET RATIO S/B");
    return;
  }
  const CrossSection* section = firstRowSection(store);
  // A broken reference only drops the diameter line here; reporting it is left to the check that
  // follows the echo.
  if (section == nullptr) return;
  PUTBLANKS(echo, kIndent);
  echo.put("PILE DIAMETER = ");
  // The first dimension at the top of the section is the one printed as the diameter.
  PUTREAL(echo, kFactorWidth, kFactorDigits, REPSECL(store.units, section->topDimensions[0]));
  PUTBLANKS(echo, 1);
  echo.put(store.labels.smallLength);
  ENDLINE(echo);
}

// The factors computed from the layout, with the y-multipliers, which are 1.
void echoComputedReductionFactors(ReportStream& echo, const std::vector<double>& factors) {
  // The position in the list is the pile group number less 1, so the factors must be in the order
  // of the groups.
  for (std::size_t k = 0; k < factors.size(); ++k) {
    // Each field ends under the last letter of its heading.
    PUTINT(echo, 13, static_cast<long long>(k + 1));
    PUTBLANKS(echo, 1);
    PUTREAL(echo, kFactorWidth, kFactorDigits, factors[k]);
    PUTBLANKS(echo, 1);
    PUTREAL(echo, kFactorWidth, kFactorDigits, 1.0);
    ENDLINE(echo);
  }
}

void echoUserReductionFactors(ReportStream& echo, const ProblemStore& store, Direction direction) {
  for (std::size_t k = 0; k < store.pileGroups.size(); ++k) {
    const PileGroup& group = store.pileGroups[k];
    const bool y = direction == Direction::Y;
    // Each field ends under the last letter of its heading.
    PUTINT(echo, 13, static_cast<long long>(k + 1));
    PUTBLANKS(echo, 1);
    // The first letter of these fields names the factor, p or y, and the last the direction:
    // yMultiplierZ is the y-factor for the Z direction.
    PUTREAL(echo, kFactorWidth, kFactorDigits, y ? group.pMultiplierY : group.pMultiplierZ);
    PUTBLANKS(echo, 1);
    PUTREAL(echo, kFactorWidth, kFactorDigits, y ? group.yMultiplierY : group.yMultiplierZ);
    ENDLINE(echo);
  }
}

// Prints the factors of one direction. The computed list is used only when the option computes the
// factors; otherwise the multipliers stored in the pile groups are printed and the list is
// ignored.
void echoReductionDirection(ReportStream& echo, const ProblemStore& store, Direction direction,
                            const std::vector<double>& computed) {
  const GroupReduction option = store.control.reduction();
  const bool y = direction == Direction::Y;
  echo.writeEmptyLine();
  putLine(echo, "REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS");
  if (isSpace(store)) putLine(echo, y ? "ALONG Y-DIRECTION" : "ALONG Z-DIRECTION");
  // Only the two computed options get a line on how the factors were estimated; with other options
  // the factors follow the heading at once.
  if (option == GroupReduction::ComputedForLoad) {
    PUTBLANKS(echo, kIndent);
    echo.put("ESTIMATED ASSUMING MOVEMENT IN ");
    echo.put(y ? "THE DIRECTION OF Y-FORCE " : "THE DIRECTION OF Z-FORCE ");
    ENDLINE(echo);
  } else if (option == GroupReduction::ComputedForMovement) {
    PUTBLANKS(echo, kIndent);
    echo.put("ESTIMATED BASED ON DEFINED MOVEMENT IN ");
    echo.put(y ? "THE Y-DIRECTION OF " : "THE Z-DIRECTION OF ");
    PUTREAL(echo, kFactorWidth, kFactorDigits,
            y ? store.control.reductionMovementY : store.control.reductionMovementZ);
    ENDLINE(echo);
  }
  // The headings end at columns 13, 26 and 39, which fits rows of a 13-wide number and two values
  // of 1 + 12 characters. Any change of spacing has to be made here and in both functions that
  // write the rows.
  echo.put("     GROUP NO     P-FACTOR     Y-FACTOR        ");
  ENDLINE(echo);
  if (store.control.reductionComputed()) {
    echoComputedReductionFactors(echo, computed);
  } else {
    echoUserReductionFactors(echo, store, direction);
  }
}

void echoGroupReductionFactors(ReportStream& echo, const ProblemStore& store,
                               const GroupReductionFactors& computed) {
  // No empty line is added, since the diameter block and the direction block each begin with one.
  putTitle(echo, "* TABLE K *   REDUCTION FACTORS        ", false);
  // The diameter enters only into factors worked out from the layout, so it is left out when the
  // user gives the factors.
  if (store.control.reductionComputed()) {
    echoDiameterChoice(echo, store);
  }
  echoReductionDirection(echo, store, Direction::Y, computed.alongY);
  if (isSpace(store)) echoReductionDirection(echo, store, Direction::Z, computed.alongZ);
}

}  // namespace

// Reads which pile rows the generated curves belong to: first the load-displacement list, then in
// a space analysis the torque-rotation list.
void readGeneratedCurveLists(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("generated load-displacement curves")) return;
  if (!readRowList(reader, context, store.places, "GENERATED LOAD-DISPLACEMENT CURVES",
                   "GENERATED LOAD-DISPLACEMENT CURVE", store.generatedLoadSettlementRows)) {
    return;
  }
  // The input of a plane analysis has no torque list here. Trying to read its heading would
  // consume the line of whatever section follows.
  if (!isSpace(store)) return;
  if (!reader.heading("generated torque-rotation curves")) return;
  // The result is dropped because nothing is left to read; a failure is still known to the reader.
  readRowList(reader, context, store.places, "GENERATED TORQUE-ROTATION CURVES",
              "GENERATED TORQUE-ROTATION CURVE", store.generatedTorqueRotationRows);
}

// Doesn't look at the control options: the caller decides whether the section is in the input, and
// calling this for one that is absent would take another section's heading. The lambda reads one
// set and returns false to stop the table.
void readUserPyCurves(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("user p-y curves")) return;
  readTable(reader, context, "number of sets", "USER P-Y CURVE SETS", capacity::kUserPyCurveSets,
            store.userPyCurveSets, [&](int number, PyCurveSet& set) {
              return readPyCurveSet(reader, context, number, set);
            });
}

void readUserAxialCurves(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("user axial load-displacement curves")) return;
  readPlainCurves(reader, context, kAxialCurve, "AXIAL LOAD-DISPLACEMENT CURVE",
                  "USER AXIAL LOAD-DISPLACEMENT CURVES", capacity::kUserAxialCurves,
                  store.userLoadSettlementCurves);
}

void readUserTorqueCurves(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("user torque-rotation curves")) return;
  readPlainCurves(reader, context, kTorqueCurve, "TORQUE-ROTATION CURVE",
                  "USER TORQUE-ROTATION CURVES", capacity::kUserTorqueCurves,
                  store.userTorqueRotationCurves);
}

// Here a set has one list of curves in a plane and in a space analysis alike, and no extra real
// after the axial load, hence the 0.
void readMomentCurvatureSets(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("moment-curvature sets")) return;
  readTable(
      reader, context, "number of sets", "MOMENT-CURVATURE SETS", capacity::kMomentCurvatureSets,
      store.userMomentCurvatureSets, [&](int number, MomentCurvatureSet& set) {
        return readMomentCurvatureCurves(
            reader, context, numbered("MOMENT-CURVATURE SET", static_cast<std::size_t>(number)), 0,
            set.curves);
      });
}

void readSectionCurveSets(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("moment-curvature sets of the cross sections")) return;
  const bool space = isSpace(store);
  // The count's line, for the check of the count against the nonlinear sections: the line
  // read last before the first set, or after a count of none.
  const auto noteCount = [&] {
    store.places.note("SECTION CURVE SETS", "COUNT", reader.lineNumber());
  };
  const bool read = readTable(
      reader, context, "number of sets", "MOMENT-CURVATURE SETS OF THE CROSS SECTIONS",
      capacity::kSectionCurveSets, store.sectionCurveSets, [&](int number, SectionCurveSet& set) {
        // Must stay ahead of the set's first read, while lineNumber() still points at the count.
        // Later sets don't note again.
        if (number == 1) noteCount();
        const std::string name =
            numbered("CROSS-SECTION CURVE SET", static_cast<std::size_t>(number));
        // The second axis is read only in a space analysis and only after the first axis
        // succeeded. Its records come straight after those of the first, so the order of the two
        // calls follows the input.
        return readMomentCurvatureCurves(reader, context, name, kSectionCurveExtraReals,
                                         set.firstAxis) &&
               (!space || readMomentCurvatureCurves(reader, context, name + ", SECOND AXIS",
                                                    kSectionCurveExtraReals, set.secondAxis));
      });
  // With a count of 0 the lambda never runs, so the line is noted here instead. The test of read
  // keeps a failed count from being noted as a count of none.
  if (read && store.sectionCurveSets.empty()) noteCount();
}

void readReductionFactorSets(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("reduction factors along depth")) return;
  readTable(reader, context, "number of sets", "REDUCTION-FACTOR SETS",
            capacity::kReductionFactorSets, store.reductionFactorSets,
            [&](int number, ReductionFactorSet& set) {
              return readReductionFactorSet(reader, context, number, set);
            });
}

// Reads three values per point whatever the analysis, so the record has the same form in a plane
// one, where the Z movement is not shown in Table J2.
void readSoilMovement(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("soil movement")) return;
  int count = 0;
  if (!readCount(reader, context, count, "number of points", "SOIL MOVEMENT POINTS",
                 capacity::kSoilMovementPoints)) {
    return;
  }
  std::vector<SoilMovementPoint>& points = store.soilMovement;
  points.clear();
  points.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    SoilMovementPoint point;
    if (!boundedRecord(reader, {realField(point.depth, "depth"),
                                realField(point.movementY, "movement along Y"),
                                realField(point.movementZ, "movement along Z")})) {
      return;
    }
    points.push_back(point);
  }
}

// Joins the user sets and the cross sections' sets into one list, in the order in which
// assignMomentCurvatureSets hands out the numbers. With 2 user sets and 2 section sets, the
// section sets become 3 and 4 in a plane analysis, and 3-4 and 5-6 in a space one. Changing the
// order here without the numbering would give sections the curves of others.
void composeMomentCurvatureSets(ProblemStore& store) {
  std::vector<MomentCurvatureSet>& sets = store.momentCurvatureSets;
  // Starting from an empty list lets the function run again without doubling the sets.
  sets.clear();
  // The user sets count only when the option is on; otherwise the section sets start at number 1.
  // The curves are copied, so later changes to the source lists don't reach the joined one.
  if (store.control.nonlinearBending > 0) sets = store.userMomentCurvatureSets;
  const bool space = isSpace(store);
  for (const SectionCurveSet& set : store.sectionCurveSets) {
    sets.push_back({set.firstAxis});
    // The second axis takes the number right after the first, which is what makes the two a pair.
    if (space) sets.push_back({set.secondAxis});
  }
}

void echoUserPyCurveTable(RunContext& context, const ProblemStore& store) {
  if (store.control.userPyCurves == 1) echoPyCurves(echoStream(context), store);
}

void echoMomentCurvatureTable(RunContext& context, const ProblemStore& store) {
  echoMomentCurvature(context, store);
}

// The two tables are independent; each appears only when its own option is 1.
void echoDepthAndMovementTables(RunContext& context, const ProblemStore& store) {
  ReportStream& echo = echoStream(context);
  if (store.control.reductionAlongDepth == 1) echoReductionFactorsAlongDepth(echo, store);
  if (store.control.soilMovement == 1) echoSoilMovement(echo, store);
}

void echoGroupReductionTable(RunContext& context, const ProblemStore& store,
                             const GroupReductionFactors& computed) {
  // Any option other than 0 prints Table K. The computed factors are needed only when the option
  // computes them, and must then hold both directions in a space analysis.
  if (store.control.groupReduction != 0) {
    echoGroupReductionFactors(echoStream(context), store, computed);
  }
}

}  // namespace pilecap
