/*
 * Prints the loads and displacements of the pile cap, at the origin and at a point of definition,
 * to the results, summary, case summary and output report files, and the iteration count to the
 * results and runtime files. Constant tables describe what a space and a plane analysis show, so
 * one set of writers serves both. A plane result is first spread over the six space slots and then
 * follows the same path through printCap. Stored values stay as held; conversion to report units
 * happens while a row is printed, and the output report gets them unconverted.
 */
#include "report/cap_results.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "format/line_helpers.h"

namespace pilecap {
namespace {

constexpr std::string_view kTableL = "     * TABLE L *   COMPUTATION ON PILE CAP";
constexpr std::string_view kTableM = "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE";
constexpr int kTableGap = 3;  // empty lines before a table title
constexpr int kBlockGap = 2;  // empty lines before a block title

// Results and summary files: five blanks, then three values of 19 columns and 5 digits.
constexpr int kIndent = 5;
constexpr int kWidth = 19;
constexpr int kDigits = 5;
// Case summary file: seven blanks, then six values of 15 columns and 5 digits.
constexpr int kShortIndent = 7;
constexpr int kShortWidth = 15;
constexpr int kShortDigits = 5;
// Output report: six values of 18 columns and 8 digits, each followed by five blanks.
constexpr int kReportWidth = 18;
constexpr int kReportDigits = 8;
constexpr int kReportGap = 5;

constexpr int kIterationIndent = 10;
constexpr std::string_view kGlobalIterations = "NUMBER OF GLOBAL ITERATIONS =";
constexpr int kIterationWidth = 4;
constexpr int kIterationGap = 2;

// Text of nothing but blanks gives an empty view; without that test substr would be called with
// npos and throw.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : trimRight(text.substr(first));
}

// Unit texts as printed in the headings. Rotations have a fixed text because no label or
// conversion applies to them here.
struct CapUnits {
  std::string coordinate;
  std::string force;
  std::string moment;
  std::string displacement;
  std::string rotation = "RAD";
};

// The labels must agree with the conversions in reportValue: coordinates and forces take the
// report labels because their values are converted, displacements take the coordinate label
// because theirs are not. A short force label "KN" and a compound length "M" make the moment unit
// "KN-M".
CapUnits capUnits(const UnitLabels& labels) {
  CapUnits units;
  units.coordinate = trimmed(labels.reportLength);
  units.force = trimmed(labels.reportForce);
  units.moment = std::string(trimmed(labels.reportForceShort)) + "-" +
                 std::string(trimmed(labels.compoundLength));
  units.displacement = trimmed(labels.coordinateLength);
  return units;
}

// A heading cell: the label, a blank and the unit, right-aligned over its value field.
void putCell(ReportStream& out, int width, std::string_view label, std::string_view unit) {
  const std::string_view text = trimmed(label);
  const int length = static_cast<int>(text.size() + 1 + unit.size());
  // "LOAD X," with "KN" takes 7 + 1 + 2 = 10 characters, so a field of 15 gets 5 blanks in front.
  // A heading too long for its field still gets one blank, which keeps it apart from its neighbour
  // but shifts the rest of the line to the right.
  PUTBLANKS(out, std::max(width - length, 1));
  PUTTEXT(out, text);
  PUTBLANKS(out, 1);
  PUTTEXT(out, unit);
}

// The kind of a value selects both its unit text and its conversion, so a cell cannot have one
// without the other.
enum class CapUnit { Coordinate, Force, Moment, Displacement, Rotation };

// Rotation leaves the switch and is served by the last line, which gives the function a return
// value on every path.
const std::string& unitText(const CapUnits& units, CapUnit unit) {
  switch (unit) {
    case CapUnit::Coordinate:
      return units.coordinate;
    case CapUnit::Force:
      return units.force;
    case CapUnit::Moment:
      return units.moment;
    case CapUnit::Displacement:
      return units.displacement;
    case CapUnit::Rotation:
      break;
  }
  return units.rotation;
}

// Forces and moments through REPFRC, coordinates through REPLEN, the rest as held.
double reportValue(const UnitSystem& system, CapUnit unit, double value) {
  // Moments take the force conversion alone; no length conversion is applied to them here.
  switch (unit) {
    case CapUnit::Force:
    case CapUnit::Moment:
      return REPFRC(system, value);
    case CapUnit::Coordinate:
      return REPLEN(system, value);
    case CapUnit::Displacement:
    case CapUnit::Rotation:
      break;
  }
  return value;
}

// One value of a cap vector (a space slot; the plane values sit in X, Y and about Z) with
// its heading.
struct CapCell {
  std::string_view label;
  CapUnit unit;
  // Index into the values handed to putRow: 0 to 2 for coordinates, 0 to 5 for a cap vector, with
  // moments and rotations from 3 on.
  std::size_t slot;
};

using CapRow = std::span<const CapCell>;

// One width serves both the heading and the value below it, which is what keeps the columns
// aligned.
struct LineLayout {
  int indent;
  int width;
  int digits;
};

constexpr LineLayout kPointLines = {kIndent, kWidth, kDigits};
constexpr LineLayout kCaseSummaryLines = {kShortIndent, kShortWidth, kShortDigits};

// A heading line and the line of its values.
void putRow(ReportStream& out, const UnitSystem& system, const CapUnits& units,
            const LineLayout& line, CapRow cells, std::span<const double> values) {
  // Both lines run through the same cells with the same indent and width. The cells choose which
  // values appear and in what order, so a slot missing from them is simply not printed; a slot
  // beyond the end of `values` must not occur.
  PUTBLANKS(out, line.indent);
  for (const CapCell& cell : cells)
    putCell(out, line.width, cell.label, unitText(units, cell.unit));
  ENDLINE(out);
  PUTBLANKS(out, line.indent);
  for (const CapCell& cell : cells) {
    PUTREAL(out, line.width, line.digits, reportValue(system, cell.unit, values[cell.slot]));
  }
  ENDLINE(out);
}

// ---- layouts: what a space and a plane analysis print of the cap ----

using enum CapUnit;

// The blanks around these labels do not affect the print, since putCell trims them before
// aligning.
constexpr CapCell kSpaceCoordinates[] = {{"  COORD. X ,", Coordinate, 0},
                                         {"   COORD. Y ,", Coordinate, 1},
                                         {"   COORD. Z ,", Coordinate, 2}};
// Slot 0 carries the vertical load: X is the vertical axis of the cap, Y and Z are the horizontal
// ones.
constexpr CapCell kSpaceForces[] = {
    {"VERT. LOAD,", Force, 0}, {"HOR. LOAD Y,", Force, 1}, {"HOR. LOAD Z,", Force, 2}};
constexpr CapCell kSpaceMoments[] = {
    {"MOMENT X ,", Moment, 3}, {"MOMENT Y,", Moment, 4}, {"MOMENT Z,", Moment, 5}};
constexpr CapCell kSpaceTranslations[] = {{"  VERTICAL ,", Displacement, 0},
                                          {"HORIZONTAL Y,", Displacement, 1},
                                          {"HORIZONTAL Z,", Displacement, 2}};
constexpr CapCell kSpaceRotations[] = {
    {"ANGLE ROT. X,", Rotation, 3}, {"ANGLE ROT. Y,", Rotation, 4}, {"ANGLE ROT. Z,", Rotation, 5}};
// Each entry becomes a heading line and a value line, so a space cap prints forces and moments as
// two pairs, while the plane tables below need one pair of three values.
constexpr CapRow kSpaceLoadRows[] = {kSpaceForces, kSpaceMoments};
constexpr CapRow kSpaceDisplacementRows[] = {kSpaceTranslations, kSpaceRotations};
// The case summary puts all six components on one line, hence the shorter labels.
constexpr CapCell kSpaceCaseLoads[] = {{"LOAD X,", Force, 0},  {"LOAD Y,", Force, 1},
                                       {"LOAD Z,", Force, 2},  {" MOM X,", Moment, 3},
                                       {" MOM Y,", Moment, 4}, {" MOM Z,", Moment, 5}};
constexpr CapCell kSpaceCaseDisplacements[] = {
    {"DISP X,", Displacement, 0}, {"DISP Y,", Displacement, 1}, {"DISP Z,", Displacement, 2},
    {" ROT X,", Rotation, 3},     {" ROT Y,", Rotation, 4},     {" ROT Z,", Rotation, 5}};
constexpr Dof kSpaceSlots[] = {Dof::X, Dof::Y, Dof::Z, Dof::AboutX, Dof::AboutY, Dof::AboutZ};

constexpr CapCell kPlaneCoordinates[] = {{"  COORD. X ,", Coordinate, 0},
                                         {"   COORD. Y ,", Coordinate, 1}};
// The moment comes from slot 5, about Z; slots 2 to 4 have no part in a plane analysis and are not
// shown.
constexpr CapCell kPlaneLoads[] = {
    {"VERT. LOAD,", Force, 0}, {"HORI. LOAD,", Force, 1}, {"MOMENT,", Moment, 5}};
constexpr CapCell kPlaneDisplacements[] = {
    {"VERTICAL,", Displacement, 0}, {"HORIZONTAL,", Displacement, 1}, {"ROTATION,", Rotation, 5}};
constexpr CapRow kPlaneLoadRows[] = {kPlaneLoads};
constexpr CapRow kPlaneDisplacementRows[] = {kPlaneDisplacements};
constexpr CapCell kPlaneCaseLoads[] = {
    {"LOAD X,", Force, 0}, {"LOAD Y,", Force, 1}, {" MOM Z,", Moment, 5}};
constexpr CapCell kPlaneCaseDisplacements[] = {
    {"DISP X,", Displacement, 0}, {"DISP Y,", Displacement, 1}, {" ROT Z,", Rotation, 5}};

// The spans do not own their cells. They point to the constant tables above, which live as long as
// the program.
struct CapLayout {
  CapRow coordinates;
  LineLayout blockLines;  // the load and displacement blocks of the results and summary files
  std::span<const CapRow> loadRows;
  std::span<const CapRow> displacementRows;
  std::string_view iterations;  // the count line of the results file
  int iterationWidth;
  CapRow caseLoads;
  CapRow caseDisplacements;
  std::span<const Dof> reportSlots;  // of the output report's lines
};

// The members are set by position, so a member added to CapLayout or moved there needs the same
// change in both layouts. Neighbouring members of the same type, such as the load and displacement
// rows, could be exchanged without a compile error.
constexpr CapLayout kSpaceCap = {
    kSpaceCoordinates, kPointLines,     kSpaceLoadRows,  kSpaceDisplacementRows,
    kGlobalIterations, kIterationWidth, kSpaceCaseLoads, kSpaceCaseDisplacements,
    kSpaceSlots,
};

// Ten blanks, then 18 columns and 5 digits.
constexpr CapLayout kPlaneCap = {
    kPlaneCoordinates,      {10, 18, kDigits},        kPlaneLoadRows,
    kPlaneDisplacementRows, "NUMBER OF ITERATIONS =", 3,
    kPlaneCaseLoads,        kPlaneCaseDisplacements,  kPlaneSlots,
};

// Any analysis type other than Plane gets the space layout.
const CapLayout& capLayout(AnalysisType analysis) {
  return analysis == AnalysisType::Plane ? kPlaneCap : kSpaceCap;
}

void emptyLines(ReportStream& out, int count) {
  for (int i = 0; i < count; ++i) out.writeEmptyLine();
}

void blockTitle(ReportStream& out, std::string_view title) {
  emptyLines(out, kBlockGap);
  PUTLINE(out, kIndent, title);
}

// Prints one pair of lines for each row of the layout, with the line format of that layout.
void putRows(ReportStream& out, const ProblemStore& store, const CapLayout& layout,
             std::span<const CapRow> rows, const DofVector<6>& values) {
  const CapUnits units = capUnits(store.labels);
  for (const CapRow row : rows) {
    putRow(out, store.units, units, layout.blockLines, row, values.values);
  }
}

void writeOrigin(ReportStream& out, const ProblemStore& store, const CapLayout& layout,
                 const DofVector<6>& load, const DofVector<6>& displacement) {
  blockTitle(out, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  putRows(out, store, layout, layout.loadRows, load);
  blockTitle(out, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *");
  putRows(out, store, layout, layout.displacementRows, displacement);
}

// The values the point-of-definition blocks print, made once for every file that prints them.
struct PointValues {
  // `load` and `displacement` are already carried over to `location`; all three are in the units
  // held, and are converted when printed.
  Point3 location{};
  DofVector<6> load{};
  DofVector<6> displacement{};
};

// A point of definition at the origin prints nothing of its own.
std::optional<PointValues> pointValues(const CapResults& results) {
  if (results.point == nullptr) return std::nullopt;
  const SpecifiedPoint& point = *results.point;
  const auto& r = point.location;
  // The comparison is exact, so a point a tiny distance from the origin still gets its blocks. At
  // the origin the blocks are dropped even if the point has loads specified.
  if (r[0] == 0.0 && r[1] == 0.0 && r[2] == 0.0) return std::nullopt;
  return PointValues{r, pointLoad(results.originLoad, point, results.loadFactor),
                     pointDisplacement(results.displacement, r)};
}

void writePointBlocks(ReportStream& out, const ProblemStore& store, const CapLayout& layout,
                      const PointValues& point) {
  blockTitle(out, "* POINT OF DEFINITION DISPLACEMENT/LOADS *");
  // The coordinates use the same line format in both analyses, while the loads and displacements
  // below follow the layout: for a plane cap the indent changes from 5 to 10 and the width from 19
  // to 18.
  putRow(out, store.units, capUnits(store.labels), kPointLines, layout.coordinates, point.location);
  blockTitle(out, "* CONCENTRATED LOAD AT SPECIFIED POINT *");
  putRows(out, store, layout, layout.loadRows, point.load);
  blockTitle(out, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT *");
  putRows(out, store, layout, layout.displacementRows, point.displacement);
}

// Title, point of definition and origin blocks, as the results and summary files show them.
void writeCapTable(ReportStream& out, const ProblemStore& store, const CapLayout& layout,
                   const CapResults& results, const std::optional<PointValues>& point) {
  // The order is fixed: table title, the point's blocks if there are any, then the origin.
  emptyLines(out, kTableGap);
  PUTLINE(out, 0, kTableL);
  if (point) writePointBlocks(out, store, layout, *point);
  writeOrigin(out, store, layout, results.originLoad, results.displacement);
}

void putIterations(ReportStream& out, std::string_view text, int width, int iterations) {
  PUTBLANKS(out, kIterationIndent);
  PUTTEXT(out, text);
  PUTBLANKS(out, 1);
  PUTINT(out, width, iterations);
  ENDLINE(out);
}

// The compact form: one line of loads and one of displacements at the origin, six values for a
// space cap and three for a plane one. The point of definition does not appear here.
void writeCaseSummary(ReportStream& out, const ProblemStore& store, const CapLayout& layout,
                      const CapResults& results) {
  const CapUnits units = capUnits(store.labels);
  out.writeEmptyLine();
  PUTLINE(out, 0, kTableL);
  PUTLINE(out, kIndent, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  putRow(out, store.units, units, kCaseSummaryLines, layout.caseLoads, results.originLoad.values);
  PUTLINE(out, kIndent, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *");
  putRow(out, store.units, units, kCaseSummaryLines, layout.caseDisplacements,
         results.displacement.values);
}

// The value goes out as held, without reportValue and without a unit heading. A value and its gap
// take 18 + 5 = 23 columns, so six values fill 138.
void putReportValue(ReportStream& out, double value) {
  PUTREAL(out, kReportWidth, kReportDigits, value);
  PUTBLANKS(out, kReportGap);
}

void putReportValues(ReportStream& out, const CapLayout& layout, const DofVector<6>& values) {
  for (const Dof slot : layout.reportSlots) putReportValue(out, values[slot]);
  ENDLINE(out);
}

// Titles and values follow one another without empty lines or unit headings, unlike the tables of
// the results file.
void writeReportCap(ReportStream& out, const CapLayout& layout, const DofVector<6>& load,
                    const DofVector<6>& displacement) {
  PUTLINE(out, 0, kTableL);
  PUTLINE(out, 0, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  putReportValues(out, layout, load);
  PUTLINE(out, 0, "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
  putReportValues(out, layout, displacement);
}

// After the origin lines: the point's coordinates (X, Y, Z; a plane's X, Y), the load and the
// displacement there, so that a reader of the output report has the values of the results
// file's point blocks.
void writeReportPoint(ReportStream& out, const CapLayout& layout, const PointValues& point) {
  PUTLINE(out, 0, "* POINT OF DEFINITION *");
  // Reuses the coordinate cells for their slots alone; their labels and units are not printed
  // here.
  for (const CapCell& cell : layout.coordinates) putReportValue(out, point.location[cell.slot]);
  ENDLINE(out);
  PUTLINE(out, 0, "* LOAD AT POINT OF DEFINITION *");
  putReportValues(out, layout, point.load);
  PUTLINE(out, 0, "* DISPLACEMENT AT POINT OF DEFINITION *");
  putReportValues(out, layout, point.displacement);
}

void printCap(RunContext& context, const ProblemStore& store, const CapLayout& layout,
              const CapResults& results) {
  ReportStream& resultsFile = context.files[StreamId::Results];
  ReportStream& summary = context.files[StreamId::Summary];
  ReportStream& runtime = context.files[StreamId::Runtime];
  // Worked out once and shared by three files, so they all show the same numbers, and agree on
  // whether the point is shown.
  const std::optional<PointValues> point = pointValues(results);

  writeCapTable(resultsFile, store, layout, results, point);
  emptyLines(resultsFile, kIterationGap);
  putIterations(resultsFile, layout.iterations, layout.iterationWidth, results.iterations);
  // The runtime file gets the same wording and width for both analyses, whereas the results file
  // takes them from the layout. The flush sends the count out before the remaining files are
  // written.
  putIterations(runtime, kGlobalIterations, kIterationWidth, results.iterations);
  runtime.flush();

  writeCaseSummary(context.files[StreamId::CaseSummary], store, layout, results);
  writeCapTable(summary, store, layout, results, point);
  ReportStream& report = context.files[StreamId::OutputReport];
  writeReportCap(report, layout, results.originLoad, results.displacement);
  if (point) writeReportPoint(report, layout, *point);
}

void writeTableMTitle(ReportStream& out) {
  emptyLines(out, kTableGap);
  PUTLINE(out, 0, kTableM);
}

}  // namespace

// Each translation sums the rotation terms in the cyclic order of theta x r (Y takes
// theta_Z before theta_X), as this table always has; the product rigidTransfer(r) * u sums
// in slot order and can differ in the last bit.
DofVector<6> pointDisplacement(const DofVector<6>& u, const Point3& r) {
  // Carries the origin displacement to the point as a rigid body. The copy of `u` already holds
  // the final rotations, which are the same at every point of a rigid cap, so the loop changes the
  // three translations alone.
  const DofMatrix<6> t = rigidTransfer<6>(r);
  DofVector<6> at = u;
  for (std::size_t i = 0; i < 3; ++i) {
    // The remainder keeps the cyclic order: i = 0 takes slots 4 and 5, i = 1 takes 5 and 3, i = 2
    // takes 3 and 4. Swapping the two terms would alter the rounding.
    const std::size_t first = 3 + (i + 1) % 3;
    const std::size_t second = 3 + (i + 2) % 3;
    at[i] = u[i] + t[i][first] * u[first] + t[i][second] * u[second];
  }
  return at;
}

DofVector<6> pointLoad(const DofVector<6>& originLoad, const SpecifiedPoint& point,
                       double loadFactor) {
  const DofVector<6>& f = originLoad;
  const auto& r = point.location;
  // Forces are the same at the point, and the moments lose r × F. A force of 10 along Y at the
  // origin, seen from a point at X = 2, gives a moment about Z of 0 − 2·10 = −20. The entries are
  // set by position and must stay in slot order.
  DofVector<6> load = {f[Dof::X],
                       f[Dof::Y],
                       f[Dof::Z],
                       f[Dof::AboutX] - (r[1] * f[Dof::Z] - r[2] * f[Dof::Y]),
                       f[Dof::AboutY] - (r[2] * f[Dof::X] - r[0] * f[Dof::Z]),
                       f[Dof::AboutZ] - (r[0] * f[Dof::Y] - r[1] * f[Dof::X])};
  for (std::size_t k = 0; k < load.size(); ++k) {
    // A specified component replaces the transferred one instead of adding to it: 100 with a load
    // factor of 1.5 prints as 150, whatever came from the origin. The factor is applied here to
    // specified components and not to transferred ones.
    if (point.loadSpecified[k] != 0) load[k] = loadFactor * point.load[k];
  }
  return load;
}

// Gives other code the two origin blocks alone, without the table title or the point of
// definition.
void writeOriginBlocks(ReportStream& out, const ProblemStore& store, const DofVector<6>& load,
                       const DofVector<6>& displacement, AnalysisType analysis) {
  writeOrigin(out, store, capLayout(analysis), load, displacement);
}

// The output report counterpart of writeOriginBlocks; it needs no ProblemStore because nothing is
// converted or labelled with units.
void writeOutputReportCap(ReportStream& out, const DofVector<6>& load,
                          const DofVector<6>& displacement, AnalysisType analysis) {
  writeReportCap(out, capLayout(analysis), load, displacement);
}

void printCapResults(RunContext& context, const ProblemStore& store, const CapResults& results) {
  printCap(context, store, kSpaceCap, results);
}

void printPlaneCapResults(RunContext& context, const ProblemStore& store,
                          const PlaneCapResults& results) {
  // printCap works on six slots, so the plane vectors are widened first and the plane layout then
  // picks out slots 0, 1 and 5. The point is handed on as a pointer and must stay alive during the
  // call.
  CapResults space;
  space.originLoad = spaceComponents(results.originLoad);
  space.displacement = spaceComponents(results.displacement);
  space.iterations = results.iterations;
  space.loadFactor = results.loadFactor;
  space.point = results.point;
  printCap(context, store, kPlaneCap, space);
}

void printPileTableTitle(RunContext& context, const AnalysisControls& current) {
  // A print option below 1 suppresses the title in all the files.
  if (current.printOption < 1) return;
  writePileTableTitles(context);
}

// Unlike the space version, this one writes no title to the case summary.
void printPlanePileTableTitle(RunContext& context, const AnalysisControls& current) {
  if (current.printOption < 1) return;
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    writeTableMTitle(context.files[id]);
  }
}

// Does not look at the print option, so a caller that must respect it goes through
// printPileTableTitle.
void writePileTableTitles(RunContext& context) {
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    writeTableMTitle(context.files[id]);
  }
  // The case summary gets a single empty line before the title, not the three of the other two
  // files.
  context.files[StreamId::CaseSummary].writeEmptyLine();
  PUTLINE(context.files[StreamId::CaseSummary], 0, kTableM);
}

void printEnvelopeCapTables(RunContext& context, const ProblemStore& store,
                            const DofVector<6>& load, const DofVector<6>& displacement,
                            AnalysisType analysis) {
  // Only the two vectors are filled in. The iteration count, load factor and point keep their
  // defaults, which is harmless because writeCapTable reads none of them and gets its point
  // separately, here as none.
  CapResults results;
  results.originLoad = load;
  results.displacement = displacement;
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    writeCapTable(context.files[id], store, capLayout(analysis), results, std::nullopt);
  }
}

}  // namespace pilecap
