#include "report/cap_results.h"

#include <algorithm>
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
constexpr int kIterationWidth = 4;
constexpr int kIterationGap = 2;

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : trimRight(text.substr(first));
}

struct CapUnits {
  std::string coordinate;
  std::string force;
  std::string moment;
  std::string displacement;
  std::string rotation = "RAD";
};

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
  PUTBLANKS(out, std::max(width - length, 1));
  PUTTEXT(out, text);
  PUTBLANKS(out, 1);
  PUTTEXT(out, unit);
}

struct Heading {
  std::string_view label;
  const std::string* unit;
};

void putHeadingLine(ReportStream& out, int indent, int width,
                    std::initializer_list<Heading> cells) {
  PUTBLANKS(out, indent);
  for (const Heading& cell : cells) putCell(out, width, cell.label, *cell.unit);
  ENDLINE(out);
}

void putValueLine(ReportStream& out, int indent, int width, int digits,
                  std::initializer_list<double> values) {
  PUTBLANKS(out, indent);
  for (const double value : values) PUTREAL(out, width, digits, value);
  ENDLINE(out);
}

void emptyLines(ReportStream& out, int count) {
  for (int i = 0; i < count; ++i) out.writeEmptyLine();
}

void blockTitle(ReportStream& out, std::string_view title) {
  emptyLines(out, kBlockGap);
  PUTLINE(out, kIndent, title);
}

void putLoads(ReportStream& out, const ProblemStore& store, const DofVector<6>& load) {
  const CapUnits units = capUnits(store.labels);
  const auto f = [&](Dof k) { return REPFRC(store.units, load[k]); };
  putHeadingLine(out, kIndent, kWidth,
                 {{"VERT. LOAD,", &units.force},
                  {"HOR. LOAD Y,", &units.force},
                  {"HOR. LOAD Z,", &units.force}});
  putValueLine(out, kIndent, kWidth, kDigits, {f(Dof::X), f(Dof::Y), f(Dof::Z)});
  putHeadingLine(
      out, kIndent, kWidth,
      {{"MOMENT X ,", &units.moment}, {"MOMENT Y,", &units.moment}, {"MOMENT Z,", &units.moment}});
  putValueLine(out, kIndent, kWidth, kDigits, {f(Dof::AboutX), f(Dof::AboutY), f(Dof::AboutZ)});
}

void putDisplacements(ReportStream& out, const ProblemStore& store, const DofVector<6>& u) {
  const CapUnits units = capUnits(store.labels);
  putHeadingLine(out, kIndent, kWidth,
                 {{"  VERTICAL ,", &units.displacement},
                  {"HORIZONTAL Y,", &units.displacement},
                  {"HORIZONTAL Z,", &units.displacement}});
  putValueLine(out, kIndent, kWidth, kDigits, {u[Dof::X], u[Dof::Y], u[Dof::Z]});
  putHeadingLine(out, kIndent, kWidth,
                 {{"ANGLE ROT. X,", &units.rotation},
                  {"ANGLE ROT. Y,", &units.rotation},
                  {"ANGLE ROT. Z,", &units.rotation}});
  putValueLine(out, kIndent, kWidth, kDigits, {u[Dof::AboutX], u[Dof::AboutY], u[Dof::AboutZ]});
}

void writePointBlocks(ReportStream& out, const ProblemStore& store, const CapResults& results) {
  const SpecifiedPoint& point = *results.point;
  const CapUnits units = capUnits(store.labels);
  const auto r = [&](std::size_t k) { return REPLEN(store.units, point.location[k]); };
  blockTitle(out, "* POINT OF DEFINITION DISPLACEMENT/LOADS *");
  putHeadingLine(out, kIndent, kWidth,
                 {{"  COORD. X ,", &units.coordinate},
                  {"   COORD. Y ,", &units.coordinate},
                  {"   COORD. Z ,", &units.coordinate}});
  putValueLine(out, kIndent, kWidth, kDigits, {r(0), r(1), r(2)});
  blockTitle(out, "* CONCENTRATED LOAD AT SPECIFIED POINT *");
  putLoads(out, store, pointLoad(results.originLoad, point, results.loadFactor));
  blockTitle(out, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT *");
  putDisplacements(out, store, pointDisplacement(results.displacement, point.location));
}

bool showsPoint(const CapResults& results) {
  if (results.point == nullptr) return false;
  const auto& r = results.point->location;
  return r[0] != 0.0 || r[1] != 0.0 || r[2] != 0.0;
}

// Title, point of definition and origin blocks, as the results and summary files show them.
void writeCapTable(ReportStream& out, const ProblemStore& store, const CapResults& results) {
  emptyLines(out, kTableGap);
  PUTLINE(out, 0, kTableL);
  if (showsPoint(results)) writePointBlocks(out, store, results);
  writeOriginBlocks(out, store, results.originLoad, results.displacement);
}

void putIterations(ReportStream& out, int iterations) {
  PUTBLANKS(out, kIterationIndent);
  PUTTEXT(out, "NUMBER OF GLOBAL ITERATIONS =");
  PUTBLANKS(out, 1);
  PUTINT(out, kIterationWidth, iterations);
  ENDLINE(out);
}

void writeCaseSummary(ReportStream& out, const ProblemStore& store, const CapResults& results) {
  const CapUnits units = capUnits(store.labels);
  const DofVector<6>& p = results.originLoad;
  const DofVector<6>& u = results.displacement;
  const auto f = [&](std::size_t k) { return REPFRC(store.units, p[k]); };
  out.writeEmptyLine();
  PUTLINE(out, 0, kTableL);
  PUTLINE(out, kIndent, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  putHeadingLine(out, kShortIndent, kShortWidth,
                 {{"LOAD X,", &units.force},
                  {"LOAD Y,", &units.force},
                  {"LOAD Z,", &units.force},
                  {" MOM X,", &units.moment},
                  {" MOM Y,", &units.moment},
                  {" MOM Z,", &units.moment}});
  putValueLine(out, kShortIndent, kShortWidth, kShortDigits, {f(0), f(1), f(2), f(3), f(4), f(5)});
  PUTLINE(out, kIndent, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *");
  putHeadingLine(out, kShortIndent, kShortWidth,
                 {{"DISP X,", &units.displacement},
                  {"DISP Y,", &units.displacement},
                  {"DISP Z,", &units.displacement},
                  {" ROT X,", &units.rotation},
                  {" ROT Y,", &units.rotation},
                  {" ROT Z,", &units.rotation}});
  putValueLine(out, kShortIndent, kShortWidth, kShortDigits, {u[0], u[1], u[2], u[3], u[4], u[5]});
}

}  // namespace

// Each translation sums the rotation terms in the cyclic order of theta x r (Y takes
// theta_Z before theta_X), as this table always has; the product rigidTransfer(r) * u sums
// in slot order and can differ in the last bit.
DofVector<6> pointDisplacement(const DofVector<6>& u, const Point3& r) {
  const DofMatrix<6> t = rigidTransfer<6>(r);
  DofVector<6> at = u;
  for (std::size_t i = 0; i < 3; ++i) {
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
  DofVector<6> load = {f[Dof::X],
                       f[Dof::Y],
                       f[Dof::Z],
                       f[Dof::AboutX] - (r[1] * f[Dof::Z] - r[2] * f[Dof::Y]),
                       f[Dof::AboutY] - (r[2] * f[Dof::X] - r[0] * f[Dof::Z]),
                       f[Dof::AboutZ] - (r[0] * f[Dof::Y] - r[1] * f[Dof::X])};
  for (std::size_t k = 0; k < load.size(); ++k) {
    if (point.loadSpecified[k] != 0) load[k] = loadFactor * point.load[k];
  }
  return load;
}

void writeOriginBlocks(ReportStream& out, const ProblemStore& store, const DofVector<6>& load,
                       const DofVector<6>& displacement) {
  blockTitle(out, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  putLoads(out, store, load);
  blockTitle(out, "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *");
  putDisplacements(out, store, displacement);
}

void writeOutputReportCap(ReportStream& out, const DofVector<6>& load,
                          const DofVector<6>& displacement) {
  const auto values = [&](const DofVector<6>& v) {
    for (const double value : v) {
      PUTREAL(out, kReportWidth, kReportDigits, value);
      PUTBLANKS(out, kReportGap);
    }
    ENDLINE(out);
  };
  PUTLINE(out, 0, kTableL);
  PUTLINE(out, 0, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  values(load);
  PUTLINE(out, 0, "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
  values(displacement);
}

void printCapResults(RunContext& context, const ProblemStore& store, const CapResults& results) {
  ReportStream& resultsFile = context.files[StreamId::Results];
  ReportStream& summary = context.files[StreamId::Summary];
  ReportStream& runtime = context.files[StreamId::Runtime];

  writeCapTable(resultsFile, store, results);
  emptyLines(resultsFile, kIterationGap);
  putIterations(resultsFile, results.iterations);
  putIterations(runtime, results.iterations);
  runtime.flush();

  writeCaseSummary(context.files[StreamId::CaseSummary], store, results);
  writeCapTable(summary, store, results);
  writeOutputReportCap(context.files[StreamId::OutputReport], results.originLoad,
                       results.displacement);
}

void printPileTableTitle(RunContext& context, const AnalysisControls& current) {
  if (current.printOption < 1) return;
  writePileTableTitles(context);
}

void writePileTableTitles(RunContext& context) {
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    emptyLines(context.files[id], kTableGap);
    PUTLINE(context.files[id], 0, kTableM);
  }
  context.files[StreamId::CaseSummary].writeEmptyLine();
  PUTLINE(context.files[StreamId::CaseSummary], 0, kTableM);
}

void printEnvelopeCapTables(RunContext& context, const ProblemStore& store,
                            const DofVector<6>& load, const DofVector<6>& displacement) {
  CapResults results;
  results.originLoad = load;
  results.displacement = displacement;
  for (const StreamId id : {StreamId::Results, StreamId::Summary}) {
    writeCapTable(context.files[id], store, results);
  }
}

}  // namespace pilecap
