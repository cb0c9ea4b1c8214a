/*
 * Turns the computed values of each pile into a block for the output report, a block for the
 * results file, a record for the envelope scratch file, and tables over all piles for the summary
 * and case summary. ENVEWR and ENVEWR2D pass different layouts to the same writePileTables. There
 * the piles are formatted in memory, on up to two threads, and written in pile order afterwards;
 * the PileScratch records gathered on the way feed the final tables. The options, with their
 * columns already reduced, must be made before the call by analysisTableOptions or
 * envelopeTableOptions. The output report keeps internal units, while the rest goes through REPFRC
 * and REPLEN.
 */
#include "report/pile_tables.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/open_files.h"
#include "engine/parallel_loop.h"
#include "format/line_helpers.h"

namespace pilecap {
namespace {

// Arrays and flags index the columns from 0, whereas the column lists below and reportValue count
// them from 1, hence the c - 1 and c + 1 further down.
constexpr int kColumns = kAlongPileQuantities;
// The range covers moments, shears, soil reactions, stress, rigidities and distributed loads.
// REPFRC changes the force part of each, and the length part stays in the internal unit. The
// displacements before it and the ratios after it print as held.
constexpr int kFirstForceColumn = 9;  // columns 9-23 are printed in report force units
constexpr int kLastForceColumn = 23;
// The displacements x, X, Y, Z and Y-Z and the axial force. reduceColumns clears them when the
// axial results do not vary along the pile or no pile has a generated curve.
constexpr std::array<int, 6> kAxialColumns = {1, 5, 6, 7, 8, 18};
constexpr std::array<int, 2> kRatioColumns = {24, 25};
// Columns in the z direction or combining y with z, which reduceColumns clears for a plane
// analysis. Columns 7 and 8 also stand in kAxialColumns; clearing a flag twice does no harm.
constexpr std::array<int, 12> kSecondDirectionColumns = {3,  4,  7,  8,  10, 11,
                                                         13, 14, 16, 17, 21, 23};

constexpr std::string_view kEffectsTitle = "        * EFFECTS FOR LATERALLY LOADED PILE *   ";
constexpr std::string_view kGlobalTitle = "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM";
constexpr std::string_view kLocalTitle = "       THE PILE COORDINATE SYSTEM (LOCAL AXES)";
constexpr int kRuleIndent = 7;
constexpr int kRuleLength = 39;  // under each coordinate system title
constexpr int kPileGap = 2;      // empty lines before a pile's blocks in the results file

// Output report: values in internal units.
constexpr int kReportPileWidth = 6;
constexpr int kReportIndent = 5;
constexpr int kReportWidth = 15;
constexpr int kReportDigits = 8;
constexpr int kReportGap = 2;
constexpr int kFlagCountWidth = 10;
constexpr int kFlagWidth = 5;
constexpr int kNodeIndent = 6;
constexpr int kNodeWidth = 16;  // G(16, 8)
constexpr int kNodeDigits = 8;
constexpr double kNegligible = 1.0e-50;  // smaller magnitudes are written as 0

// Results file, pile-top block: values with 4 digits (indent and width in the layouts).
constexpr int kHeadDigits = 4;

// Results file, along-pile table: every column 12 wide, labels after two blanks.
constexpr int kAlongWidth = 12;
constexpr int kAlongDigits = 4;
constexpr int kLabelWidth = kColumnLabelWidth;

// Extremes of each pile in the tables of all piles: 1 blank, I8, 2 blanks, then 2 blanks
// and E12.5 per column.
constexpr int kExtremeRecordIndent = 1;
constexpr int kExtremeRecordPileWidth = 8;
constexpr int kExtremeRecordGap = 2;
constexpr int kExtremeWidth = 12;
constexpr int kExtremeDigits = 5;
constexpr int kExtremeLead = 2;
// Their depths: 1 + 4 blanks, the depth label, 1 blank, then 3 blanks and F11.4 each.
constexpr int kDepthRecordIndent = 5;
constexpr int kDepthLabelWidth = 5;
constexpr int kDepthRecordGap = 1;
constexpr int kDepthWidth = 11;
constexpr int kDepthDecimals = 4;
constexpr int kDepthLead = 3;
constexpr int kExtremePrefix = kExtremeRecordIndent + kExtremeRecordPileWidth + kExtremeRecordGap;
constexpr int kExtremeCell = kExtremeLead + kExtremeWidth;
// A pile's values and their depths are printed on two lines that must align: 1 + 8 + 2 = 5 + 5 + 1
// = 11 columns before the first cell, and 2 + 12 = 3 + 11 = 14 for each cell. Changing a width on
// one side alone stops the build.
static_assert(kDepthRecordIndent + kDepthLabelWidth + kDepthRecordGap == kExtremePrefix);
static_assert(kDepthLead + kDepthWidth == kExtremeCell);

// Pile-top tables of all piles: 5 blanks, I6, 6 blanks, then E11.4 + 2 blanks per value.
constexpr int kTableIndent = 5;
constexpr int kTablePileWidth = 6;
constexpr int kTableGap = 6;
constexpr int kTableWidth = 11;
constexpr int kTableDigits = 4;
constexpr int kTableTrail = 2;
constexpr int kTablePrefix = kTableIndent + kTablePileWidth + kTableGap;
constexpr int kTableCell = kTableWidth + kTableTrail;
constexpr std::string_view kPileGroupHeading = " PILE GROUP  ";
// The heading has 13 characters and the prefix 17, which leaves 4 blanks. With the heading's own
// leading blank the P lands in column 6, where the row of stars below it starts.
constexpr int kPileGroupHeadingIndent = kTablePrefix - static_cast<int>(kPileGroupHeading.size());
constexpr int kPileGroupStars = 10;  // under "PILE GROUP"

struct ColumnName {
  std::string_view line1;
  std::string_view line2;
};

// The order is that of AlongPileRecord::at(c, i) and of the column lists above. A name put in the
// middle would shift the headings against the values and flags without any error from the
// compiler.
constexpr std::array<ColumnName, kColumns> kColumnNames = {{
    {"  DISPL.", "   x-DIR"},   {"  DISPL.", "   y-DIR"},    {"  DISPL.", "   z-DIR"},
    {"  DISPL.", "  y-z-DIR"},  {"  DISPL.", "   X-DIR"},    {"  DISPL.", "   Y-DIR"},
    {"  DISPL.", "   Z-DIR"},   {"  DISPL.", "  Y-Z-DIR"},   {"  MOMENT", "   z-DIR"},
    {"  MOMENT", "   y-DIR"},   {"  MOMENT", "  y-z-DIR"},   {"   SHEAR", "   y-DIR"},
    {"   SHEAR", "   z-DIR"},   {"   SHEAR", "  y-z-DIR"},   {"SOIL REACT", "   y-DIR"},
    {"SOIL REACT", "   z-DIR"}, {"SOIL REACT", "  y-z-DIR"}, {" AXIAL F.", "   x-DIR"},
    {"   TOTAL", "  STRESS"},   {"FLEX. RIG.", "   z-DIR"},  {"FLEX. RIG.", "   y-DIR"},
    {"DIST. LOAD", "   y-DIR"}, {"DIST. LOAD", "   z-DIR"},  {" DEM./CAP.", "  MOMENT"},
    {" DEM./CAP.", "   SHEAR"},
}};

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : trimRight(text.substr(first));
}

bool isForceColumn(int column) { return column >= kFirstForceColumn && column <= kLastForceColumn; }

// The report value of column `column` (from 1).
double reportValue(const UnitSystem& units, int column, double value) {
  // Callers with an index from 0 must add 1: the z moment has index 8, and passing 8 instead of 9
  // would print it unconverted.
  return isForceColumn(column) ? REPFRC(units, value) : value;
}

// The distance x is printed through REPLEN, so its label is the report length.
std::string depthLabel(const UnitLabels& labels) {
  // A short label of blanks counts as missing and the compound length takes its place. The test
  // alone trims; the chosen text goes into the parentheses with whatever blanks it carries.
  const std::string_view length = trimmed(labels.reportLengthShort).empty()
                                      ? std::string_view(labels.compoundLength)
                                      : std::string_view(labels.reportLengthShort);
  // A label "ft" gives "x(ft)", five characters, which just fills kDepthLabelWidth in the depth
  // lines.
  return "x(" + std::string(length) + ")";
}

// Units of the pile-top values: the labels with their own leading blanks, so that a
// heading such as "MOM X,LBS-IN" leaves a blank before the next one in a 13-column field.
struct HeadUnits {
  std::string displacement;
  // The one fixed unit; headUnits fills the others from the labels of the run.
  std::string rotation = " RAD";
  std::string force;
  std::string moment;
  std::string stress;
};

// Each unit has to match the conversion its values get. Displacements print as held, so they take
// the coordinate length. REPFRC converts just the force part of a moment, so its unit joins the
// report force to the compound length, "LBS" and "IN" giving "LBS-IN".
HeadUnits headUnits(const UnitLabels& labels) {
  HeadUnits units;
  units.displacement = labels.coordinateLength;
  units.force = labels.reportForce;
  units.moment = labels.reportForceShort + "-" + std::string(trimmed(labels.compoundLength));
  units.stress = labels.stress;
  return units;
}

// None serves the plane headings "SLOPE", which print without a unit.
enum class Unit { Displacement, Rotation, Force, Moment, Stress, None };

// The view points into `units`, which must outlive it; cellText copies the text at once.
std::string_view unitText(const HeadUnits& units, Unit unit) {
  switch (unit) {
    case Unit::Displacement:
      return units.displacement;
    case Unit::Rotation:
      return units.rotation;
    case Unit::Force:
      return units.force;
    case Unit::Moment:
      return units.moment;
    case Unit::Stress:
      return units.stress;
    case Unit::None:
      break;
  }
  return {};
}

// The pile-top records: the four of the envelope scratch file, the reactions with the head
// stress in slot 6.
enum class HeadVector { GlobalDisplacement, GlobalReaction, LocalDisplacement, LocalReaction };

// One pile-top value with its heading.
struct HeadCell {
  std::string_view label;
  Unit unit;
  HeadVector vector;
  // Slots 0 to 5 are the six degrees of freedom. Slot 6, the stress, exists in the two reaction
  // arrays but not in the displacement vectors, so a displacement cell must stay below 6.
  std::size_t slot;
};

using CellRow = std::span<const HeadCell>;

// The label loses its outer blanks, but the unit keeps its own: "  AXIAL," with " LBS" becomes
// "AXIAL, LBS". Placing the text in its column is left to the caller.
std::string cellText(const HeadUnits& units, const HeadCell& cell) {
  return std::string(trimmed(cell.label)) + std::string(unitText(units, cell.unit));
}

// Anything holding the four pile-top records: the printed head, a scratch record.
template <typename Records>
double headValue(const Records& r, const HeadCell& cell) {
  // The template asks for nothing but these four member names, which ReportHead and PileScratch
  // share. HeadValues does not fit, because it calls its reactions globalForce and localForce and
  // keeps the stress apart.
  switch (cell.vector) {
    case HeadVector::GlobalDisplacement:
      return r.globalDisplacement[cell.slot];
    case HeadVector::GlobalReaction:
      return r.globalReaction[cell.slot];
    case HeadVector::LocalDisplacement:
      return r.localDisplacement[cell.slot];
    case HeadVector::LocalReaction:
      return r.localReaction[cell.slot];
  }
  // Reached by none of the four enumerators; it gives the function a value on every path.
  return 0.0;
}

// Values come out in the order of the cells, so the k-th number belongs under the k-th heading and
// the k-th extreme.
template <typename Records>
std::vector<double> headValues(const Records& r, CellRow cells) {
  std::vector<double> values;
  values.reserve(cells.size());
  for (const HeadCell& cell : cells) values.push_back(headValue(r, cell));
  return values;
}

// ---- layouts: what a space and a plane analysis print of each pile ----

using enum Unit;
using enum HeadVector;

// The order of the cells is the order of printing. Capital axes in a label go with the global
// records and small ones with the local records, so label and vector must be changed together.
constexpr HeadCell kSpaceGlobalDisplacements[] = {
    {" DISP. X,", Displacement, GlobalDisplacement, 0},
    {"DISP. Y,", Displacement, GlobalDisplacement, 1},
    {"DISP. Z,", Displacement, GlobalDisplacement, 2},
    {"ROT. X,", Rotation, GlobalDisplacement, 3},
    {"ROT. Y,", Rotation, GlobalDisplacement, 4},
    {"ROT. Z,", Rotation, GlobalDisplacement, 5}};
constexpr HeadCell kSpaceGlobalReactions[] = {
    {" FOR. X,", Force, GlobalReaction, 0}, {"FOR. Y,", Force, GlobalReaction, 1},
    {"FOR. Z,", Force, GlobalReaction, 2},  {"MOM X,", Moment, GlobalReaction, 3},
    {"MOM Y,", Moment, GlobalReaction, 4},  {"MOM Z,", Moment, GlobalReaction, 5}};
// reactionsWithStress puts the same head stress into the global and the local record, so the two
// stress rows of a pile show one number twice.
constexpr HeadCell kSpaceGlobalStress[] = {{"     STR,", Stress, GlobalReaction, 6}};
constexpr HeadCell kSpaceLocalDisplacements[] = {{" DISP. x,", Displacement, LocalDisplacement, 0},
                                                 {"DISP. y,", Displacement, LocalDisplacement, 1},
                                                 {"DISP. z,", Displacement, LocalDisplacement, 2},
                                                 {"ROT. x,", Rotation, LocalDisplacement, 3},
                                                 {"ROT. y,", Rotation, LocalDisplacement, 4},
                                                 {"ROT. z,", Rotation, LocalDisplacement, 5}};
constexpr HeadCell kSpaceLocalReactions[] = {
    {"  AXIAL,", Force, LocalReaction, 0}, {"LAT. y,", Force, LocalReaction, 1},
    {"LAT. z,", Force, LocalReaction, 2},  {"MOM x,", Moment, LocalReaction, 3},
    {"MOM y,", Moment, LocalReaction, 4},  {"MOM z,", Moment, LocalReaction, 5}};
constexpr HeadCell kSpaceLocalStress[] = {{"STR,", Stress, LocalReaction, 6}};
// The space reaction tables have no stress column, so the stress gets a table of its own. In a
// plane it closes both reaction tables, and that layout leaves stressTable empty.
constexpr HeadCell kSpaceStressTable[] = {{"STRESS,", Stress, LocalReaction, 6}};

// A plane pile holds its values in the space slots X, Y and about Z; the stress stays last.
constexpr HeadCell kPlaneGlobalHead[] = {{"DISP.X,", Displacement, GlobalDisplacement, 0},
                                         {"DISP.Y,", Displacement, GlobalDisplacement, 1},
                                         {"SLOPE", None, GlobalDisplacement, 5},
                                         {"FOR.X,", Force, GlobalReaction, 0},
                                         {"FOR.Y,", Force, GlobalReaction, 1},
                                         {"BM,", Moment, GlobalReaction, 5},
                                         {"STRESS,", Stress, GlobalReaction, 6}};
constexpr HeadCell kPlaneLocalHead[] = {{"DISP.x,", Displacement, LocalDisplacement, 0},
                                        {"DISP.y,", Displacement, LocalDisplacement, 1},
                                        {"SLOPE", None, LocalDisplacement, 5},
                                        {"AXIAL,", Force, LocalReaction, 0},
                                        {"LAT,", Force, LocalReaction, 1},
                                        {"BM,", Moment, LocalReaction, 5},
                                        {"STRESS,", Stress, LocalReaction, 6}};
// "ROT. Z," here and "SLOPE" in the pile-top block are the same value, slot 5; only the heading
// and its unit differ between the two outputs.
constexpr HeadCell kPlaneGlobalDisplacements[] = {
    {" DISP. X,", Displacement, GlobalDisplacement, 0},
    {"DISP. Y,", Displacement, GlobalDisplacement, 1},
    {"ROT. Z,", Rotation, GlobalDisplacement, 5}};
constexpr HeadCell kPlaneGlobalReactions[] = {{" FOR. X,", Force, GlobalReaction, 0},
                                              {"FOR. Y,", Force, GlobalReaction, 1},
                                              {"MOM Z,", Moment, GlobalReaction, 5},
                                              {"STRESS,", Stress, GlobalReaction, 6}};
constexpr HeadCell kPlaneLocalDisplacements[] = {{" DISP. x,", Displacement, LocalDisplacement, 0},
                                                 {"DISP. y,", Displacement, LocalDisplacement, 1},
                                                 {"ROT. z,", Rotation, LocalDisplacement, 5}};
constexpr HeadCell kPlaneLocalReactions[] = {{"  AXIAL,", Force, LocalReaction, 0},
                                             {"LAT. y,", Force, LocalReaction, 1},
                                             {"MOM z,", Moment, LocalReaction, 5},
                                             {"STRESS,", Stress, LocalReaction, 6}};

// The pile-top block of the results file: per coordinate system, rows of a heading line and
// a value line, `indent` blanks first, every cell `width` columns.
struct HeadBlockLayout {
  int indent;
  int width;
  std::span<const CellRow> global;
  std::span<const CellRow> local;
};

constexpr CellRow kSpaceGlobalRows[] = {kSpaceGlobalDisplacements, kSpaceGlobalReactions,
                                        kSpaceGlobalStress};
constexpr CellRow kSpaceLocalRows[] = {kSpaceLocalDisplacements, kSpaceLocalReactions,
                                       kSpaceLocalStress};
// All seven plane values share one row of 6 + 7 x 12 = 90 columns. In space, displacements and
// reactions take a row each of 3 + 6 x 13 = 81 columns, and the stress stands on a third.
constexpr CellRow kPlaneGlobalRows[] = {kPlaneGlobalHead};
constexpr CellRow kPlaneLocalRows[] = {kPlaneLocalHead};

struct HeadTable {
  // In the summary a coordinate system title stands above the tables, so this title does not name
  // the system. The case summary has no such heading, and caseTitle says GLOBAL or LOCAL itself.
  std::string_view summaryTitle;
  std::string_view caseTitle;
  CellRow cells;
};

// The rows under each table of all piles: their labels start after `indent` blanks.
struct ExtremeLabels {
  int indent;
  std::string_view minimum;
  std::string_view maximum;
  std::string_view pile;
};

// Gathers what differs in print between a space and a plane analysis, so that the writers below
// take a layout and need no test of the analysis type. The constants are filled by position: a new
// member must be added to both at the same place.
struct PileLayout {
  std::span<const Dof> reportSlots;  // of each head vector in the output report
  HeadBlockLayout head;
  bool labelledColumns;  // along-pile column names from the run's COLLABELS, else the space names
  std::array<HeadTable, 4> tables;  // global, then local: displacements, reactions
  CellRow stressTable;              // a table of its own; empty when the reactions hold it
  ExtremeLabels extremes;
};

constexpr Dof kSpaceSlots[] = {Dof::X, Dof::Y, Dof::Z, Dof::AboutX, Dof::AboutY, Dof::AboutZ};

constexpr std::string_view kDisplacementsTitle = "       * PILE TOP DISPLACEMENTS *";
constexpr std::string_view kReactionsTitle = "       * PILE TOP REACTIONS *";

// The two global tables must come before the two local ones, since writeAllPileTables prints the
// local title ahead of table 2 by its index.
constexpr PileLayout kSpaceLayout = {
    kSpaceSlots,
    {3, 13, kSpaceGlobalRows, kSpaceLocalRows},  // three blanks, 13 columns and 4 digits
    false,
    {{{kDisplacementsTitle, "       * PILE TOP DISPLACEMENTS, GLOBAL *", kSpaceGlobalDisplacements},
      {kReactionsTitle, "       * PILE TOP REACTIONS, GLOBAL *", kSpaceGlobalReactions},
      {kDisplacementsTitle, "       * PILE TOP DISPLACEMENTS, LOCAL *", kSpaceLocalDisplacements},
      {kReactionsTitle, "       * PILE TOP REACTIONS, LOCAL *", kSpaceLocalReactions}}},
    kSpaceStressTable,
    {0, "  MINIMUM  ", "  MAXIMUM  ", "  Pile N. "},
};

constexpr PileLayout kPlaneLayout = {
    kPlaneSlots,
    {6, 12, kPlaneGlobalRows, kPlaneLocalRows},  // six blanks, 12 columns and 4 digits
    true,
    {{{kDisplacementsTitle, "       * PILE TOP DISPLACEMENTS, GLOBAL *", kPlaneGlobalDisplacements},
      {kReactionsTitle, "       * PILE TOP REACTIONS, GLOBAL *", kPlaneGlobalReactions},
      {kDisplacementsTitle, "       * PILE TOP DISPLACEMENTS, LOCAL *", kPlaneLocalDisplacements},
      {kReactionsTitle, "       * PILE TOP REACTIONS, LOCAL *", kPlaneLocalReactions}}},
    {},
    {7, "  MINIMUM ", "  MAXIMUM ", "  Pile G. "},
};

// `c` counts from 0. For a plane analysis the names are views into the store, which must outlive
// them. Units do not pass through here: both kinds of analysis take them from the store's column
// labels.
ColumnName columnName(const ProblemStore& store, const PileLayout& layout, int c) {
  if (!layout.labelledColumns) return kColumnNames[c];
  return {store.columnLabels.nameLine1[c], store.columnLabels.nameLine2[c]};
}

// One pile as the writer sees it: its number, the records of the printed set, and its nodes.
struct WorkingPile {
  int number = 0;
  // Points into the caller's PileResults, as `along` does; nothing is copied, so the results must
  // outlive this object.
  const HeadValues* head = nullptr;
  const AlongPileRecord* along = nullptr;
  int increments = 0;  // n; fewer than 1: no along-pile lines and no extremes
  // Node spacing in internal length units; 0 for a pile without nodes.
  double increment = 0.0;
};

// The pointers are set before any check, so a pile that returns early still prints its pile-top
// values and just has no node lines. The early returns are for a number without a pile row, a
// property number out of range, and fewer than one increment.
WorkingPile workingPile(const ProblemStore& store, const PileResults& results, int number,
                        ResultSet set) {
  WorkingPile pile;
  pile.number = number;
  switch (set) {
    case ResultSet::Current:
      pile.head = &results.head.current;
      pile.along = &results.along.current;
      break;
    case ResultSet::Minimum:
      pile.head = &results.head.minimum;
      pile.along = &results.along.minimum;
      break;
    case ResultSet::Maximum:
      pile.head = &results.head.maximum;
      pile.along = &results.along.maximum;
      break;
  }
  // Pile numbers start at 1. A number of 0 would turn into a huge unsigned row and fail the range
  // test that follows instead of indexing backwards.
  const std::size_t row = static_cast<std::size_t>(number - 1);
  if (row >= store.pileRows.size()) return pile;
  const int property = store.pileRows[row].property;
  if (property < 1 || property > static_cast<int>(store.pileProperties.size())) return pile;
  const PileProperty& p = store.pileProperties[static_cast<std::size_t>(property - 1)];
  // The cap is the largest n for which kHeadSlot + n stays below kResultSlots, so nodes 0 to n fit
  // in the record.
  const int n = std::min(p.increments, kResultSlots - kHeadSlot - 1);
  if (n < 1) return pile;
  pile.increments = n;
  // Divides by the pile's own count and not by the capped n: a pile of length 1000 with 100
  // increments keeps a spacing of 10 even when fewer nodes are printed. With n at least 1 the
  // divisor cannot be 0.
  pile.increment = p.length / p.increments;
  return pile;
}

// The six components keep slots 0 to 5 and the stress goes to slot 6, where the stress cells of
// the layouts look for it.
std::array<double, 7> reactionsWithStress(const DofVector<6>& force, double stress) {
  std::array<double, 7> reactions{};
  std::copy(force.begin(), force.end(), reactions.begin());
  reactions.back() = stress;
  return reactions;
}

// ---- output report ----

void putReportValues(ReportStream& out, std::span<const double> values) {
  for (const double value : values) {
    PUTREAL(out, kReportWidth, kReportDigits, value);
    PUTBLANKS(out, kReportGap);
  }
}

// Takes the values in the order of `slots`. The plane layout picks its own few slots out of the
// same six-component vector, so the line is shorter and no zeros are printed for the unused
// directions.
std::vector<double> slotValues(const DofVector<6>& values, std::span<const Dof> slots) {
  std::vector<double> picked;
  for (const Dof slot : slots) picked.push_back(values[slot]);
  return picked;
}

// A space line takes 5 + 6 x 17 for the displacements, the same again for the forces, and 15 for
// the stress, 229 columns in all. The stress ends the line without a gap after it.
void putReportHeadLine(ReportStream& out, const DofVector<6>& displacement,
                       const DofVector<6>& force, double stress, std::span<const Dof> slots) {
  PUTBLANKS(out, kReportIndent);
  putReportValues(out, slotValues(displacement, slots));
  PUTBLANKS(out, kReportIndent);
  putReportValues(out, slotValues(force, slots));
  PUTREAL(out, kReportWidth, kReportDigits, stress);
  ENDLINE(out);
}

// Reads the HeadValues directly and not a ReportHead, because this output stays in internal units.
void writeReportBlock(ReportStream& out, const PileLayout& layout, const WorkingPile& pile,
                      const ColumnFlags& flags) {
  PUTTEXT(out, "* PILE GROUP *");
  PUTINT(out, kReportPileWidth, pile.number);
  ENDLINE(out);
  const HeadValues& head = *pile.head;
  PUTLINE(out, 0, "       * PILE TOP DISP. AND REACT. GLOBAL");
  putReportHeadLine(out, head.globalDisplacement, head.globalForce, head.stress,
                    layout.reportSlots);
  PUTLINE(out, 0, "       * PILE TOP DISP. AND REACT. LOCAL");
  putReportHeadLine(out, head.localDisplacement, head.localForce, head.stress, layout.reportSlots);
  PUTLINE(out, 0, kEffectsTitle);
  // The column count and a 0 or 1 for each column come ahead of the node lines. Unselected columns
  // are left out of those lines, so the flags are what tells which value is which.
  PUTINT(out, kFlagCountWidth, kColumns);
  for (const bool flag : flags) PUTINT(out, kFlagWidth, flag ? 1 : 0);
  ENDLINE(out);
  // A pile of n increments gives n + 1 lines, the head at depth 0 included; without nodes the
  // block ends after the flags.
  for (int i = 0; pile.increments >= 1 && i <= pile.increments; ++i) {
    PUTBLANKS(out, kNodeIndent);
    // Each depth is a product and not a running sum, so rounding does not build up towards the
    // pile tip.
    PUTGENERAL(out, kNodeWidth, kNodeDigits, i * pile.increment);
    for (int c = 0; c < kColumns; ++c) {
      if (!flags[c]) continue;
      const double value = pile.along->at(c, i);
      // Just this output replaces tiny values: 3e-60 becomes 0 here, while the results table
      // prints what the record holds.
      PUTGENERAL(out, kNodeWidth, kNodeDigits, std::fabs(value) < kNegligible ? 0.0 : value);
    }
    ENDLINE(out);
  }
}

// ---- results file ----

void putRule(ReportStream& out) {
  PUTBLANKS(out, kRuleIndent);
  PUTTEXT(out, std::string(kRuleLength, '-'));
  ENDLINE(out);
}

void emptyLines(ReportStream& out, int count) {
  for (int i = 0; i < count; ++i) out.writeEmptyLine();
}

// The pile-top values in report units: displacements as held, forces through REPFRC.
struct ReportHead {
  DofVector<6> globalDisplacement;
  std::array<double, 7> globalReaction;
  DofVector<6> localDisplacement;
  std::array<double, 7> localReaction;
};

ReportHead reportHead(const UnitSystem& units, const HeadValues& head) {
  ReportHead out{head.globalDisplacement, reactionsWithStress(head.globalForce, head.stress),
                 head.localDisplacement, reactionsWithStress(head.localForce, head.stress)};
  // The loops run over all seven slots, stress included: a stress is a force per area, so the
  // force conversion holds for it while the area keeps its unit.
  for (double& value : out.globalReaction) value = REPFRC(units, value);
  for (double& value : out.localReaction) value = REPFRC(units, value);
  return out;
}

// Right-aligned, and one blank before a cell too long for its width.
void putRightCell(ReportStream& out, int width, const std::string& text) {
  // The blank is taken out of the width, so a 13-column cell leaves 12 for the text, exactly
  // filled by "MOM X,LBS-IN". Without it such a heading would touch the one before.
  PUTBLANKS(out, 1);
  PUTRIGHT(out, text, width - 1);
}

// A heading line and the line of its values.
void putHeadRow(ReportStream& out, const HeadBlockLayout& layout, const HeadUnits& units,
                CellRow cells, const ReportHead& head) {
  // Headings and values use the same indent and cell width; that alone keeps each number under its
  // heading.
  PUTBLANKS(out, layout.indent);
  for (const HeadCell& cell : cells) putRightCell(out, layout.width, cellText(units, cell));
  ENDLINE(out);
  PUTBLANKS(out, layout.indent);
  for (const HeadCell& cell : cells) {
    PUTREAL(out, layout.width, kHeadDigits, headValue(head, cell));
  }
  ENDLINE(out);
}

// `pile` supplies just the number here. The values come from `head`, which must already be in
// report units because nothing below converts them.
void writeHeadBlock(ReportStream& out, const ProblemStore& store, const HeadBlockLayout& layout,
                    const WorkingPile& pile, const ReportHead& head) {
  const HeadUnits units = headUnits(store.labels);
  emptyLines(out, kPileGap);
  PUTTEXT(out, "       * PILE GROUP *");
  PUTINT(out, kReportPileWidth, pile.number);
  ENDLINE(out);
  emptyLines(out, kPileGap);
  PUTLINE(out, 0, "        * PILE TOP DISPLACEMENTS AND REACTIONS *");
  out.writeEmptyLine();
  PUTLINE(out, 0, kGlobalTitle);
  putRule(out);
  for (const CellRow cells : layout.global) putHeadRow(out, layout, units, cells, head);
  out.writeEmptyLine();
  PUTLINE(out, 0, kLocalTitle);
  putRule(out);
  for (const CellRow cells : layout.local) putHeadRow(out, layout, units, cells, head);
}

// `labelOf` receives a column index from 0 and is called for selected columns alone. A column left
// out takes no space, just as in the value lines, so both have to be given the same flags.
void putLabelLine(ReportStream& out, std::string_view first, const ColumnFlags& columns,
                  const auto& labelOf) {
  PUTBLANKS(out, kAlongWidth - kLabelWidth);
  PUTCHARS(out, first, kLabelWidth);
  for (int c = 0; c < kColumns; ++c) {
    if (!columns[c]) continue;
    PUTBLANKS(out, kAlongWidth - kLabelWidth);
    PUTCHARS(out, labelOf(c), kLabelWidth);
  }
  ENDLINE(out);
}

// Node 0, then every S-th node up to n, S = min(n, N); the head alone when N <= 0.
std::vector<int> printedNodes(int n, int interval) {
  // With n = 10 and an interval of 3 the nodes are 0, 3, 6 and 9; the last node appears only when
  // the step divides n. A pile without increments gives an empty list.
  std::vector<int> nodes;
  if (n < 1) return nodes;
  nodes.push_back(0);
  if (interval <= 0) return nodes;
  // An interval longer than the pile is cut to n: for n = 10 and an interval of 50 the nodes are 0
  // and 10, so the tip is still printed.
  const int step = std::min(n, interval);
  for (int i = step; i <= n; i += step) nodes.push_back(i);
  return nodes;
}

void writeAlongTable(ReportStream& out, const ProblemStore& store, const PileLayout& layout,
                     const WorkingPile& pile, const PileTableOptions& options) {
  emptyLines(out, kPileGap);
  PUTLINE(out, 0, kEffectsTitle);
  out.writeEmptyLine();
  const std::string stars(kLabelWidth, '*');
  const std::string depth = depthLabel(store.labels);
  // Leading blanks push the depth label to the right edge of its field, where the numbers below it
  // end.
  const std::string depthCell = std::string(kLabelWidth - depth.size(), ' ') + depth;
  putLabelLine(out, "", options.columns, [&](int c) { return columnName(store, layout, c).line1; });
  putLabelLine(out, "", options.columns, [&](int c) { return columnName(store, layout, c).line2; });
  // The third line holds the units, and its first cell names the depth; the two name lines above
  // leave that cell empty.
  putLabelLine(out, depthCell, options.columns,
               [&](int c) { return std::string_view(store.columnLabels.unit[c]); });
  putLabelLine(out, stars, options.columns, [&](int) { return std::string_view(stars); });
  // A pile without increments gets the headings and no rows.
  for (const int i : printedNodes(pile.increments, options.printInterval)) {
    PUTLINEREAL(out, kAlongWidth, kAlongDigits, REPLEN(store.units, i * pile.increment));
    for (int c = 0; c < kColumns; ++c) {
      if (!options.columns[c]) continue;
      PUTLINEREAL(out, kAlongWidth, kAlongDigits,
                  reportValue(store.units, c + 1, pile.along->at(c, i)));
    }
    ENDLINE(out);
  }
}

// Zeros throughout unless nodeExtremes finds nodes, so a pile without increments carries zero
// values at zero depth into its record.
struct NodeExtremes {
  std::array<double, kColumns> minimum{};
  std::array<double, kColumns> minimumAt{};
  std::array<double, kColumns> maximum{};
  std::array<double, kColumns> maximumAt{};
};

// Ties keep the node nearest the head. Values and depths in report units.
NodeExtremes nodeExtremes(const UnitSystem& units, const WorkingPile& pile) {
  NodeExtremes e;
  if (pile.increments < 1) return e;
  for (int c = 0; c < kColumns; ++c) {
    // Node 0 is the starting value of both extremes, and the zero depths already set belong to it.
    // Values 5, 2, 2 at a spacing of 10 give a minimum of 2 at depth 10 and a maximum of 5 at
    // depth 0.
    e.minimum[c] = e.maximum[c] = pile.along->at(c, 0);
    for (int i = 1; i <= pile.increments; ++i) {
      const double value = pile.along->at(c, i);
      if (value < e.minimum[c]) {
        e.minimum[c] = value;
        e.minimumAt[c] = i * pile.increment;
      }
      if (value > e.maximum[c]) {
        e.maximum[c] = value;
        e.maximumAt[c] = i * pile.increment;
      }
    }
    // Converted after the search, so each extreme passes through REPFRC once and the comparisons
    // run on the values as computed.
    e.minimum[c] = reportValue(units, c + 1, e.minimum[c]);
    e.maximum[c] = reportValue(units, c + 1, e.maximum[c]);
    e.minimumAt[c] = REPLEN(units, e.minimumAt[c]);
    e.maximumAt[c] = REPLEN(units, e.maximumAt[c]);
  }
  return e;
}

// ---- extremes of each pile ----

void putExtremeLine(ReportStream& out, int pile, std::span<const double> values) {
  PUTBLANKS(out, kExtremeRecordIndent);
  PUTINT(out, kExtremeRecordPileWidth, pile);
  PUTBLANKS(out, kExtremeRecordGap);
  for (const double value : values) {
    PUTBLANKS(out, kExtremeLead);
    PUTEXPONENT(out, kExtremeWidth, kExtremeDigits, value);
  }
  ENDLINE(out);
}

// Goes right under the line of putExtremeLine for the same pile. `depths` must hold the same
// columns in the same order as the values above, or depths would stand under foreign values.
void putDepthLine(ReportStream& out, const std::string& label, std::span<const double> depths) {
  PUTBLANKS(out, kDepthRecordIndent);
  PUTCHARS(out, label, kDepthLabelWidth);
  PUTBLANKS(out, kDepthRecordGap);
  for (const double depth : depths) {
    PUTBLANKS(out, kDepthLead);
    PUTFIXED(out, kDepthWidth, kDepthDecimals, depth);
  }
  ENDLINE(out);
}

// Keeps the extremes of all columns, selected or not; the selection is applied when the tables are
// printed. The pile-top values are already in report units, and nodeExtremes converts its own.
PileScratch scratchRecords(const ProblemStore& store, const WorkingPile& pile,
                           const ReportHead& head) {
  const NodeExtremes e = nodeExtremes(store.units, pile);
  PileScratch records;
  records.pile = pile.number;
  records.globalDisplacement = head.globalDisplacement;
  records.globalReaction = head.globalReaction;
  records.localDisplacement = head.localDisplacement;
  records.localReaction = head.localReaction;
  records.minimum = e.minimum;
  records.minimumAt = e.minimumAt;
  records.maximum = e.maximum;
  records.maximumAt = e.maximumAt;
  return records;
}

// Formats one pile with streams of its own and reads the store, layout and options without
// changing them, which is what lets writePileTables call it from several threads.
PileBlocks pileBlocks(const ProblemStore& store, const PileLayout& layout, const WorkingPile& pile,
                      const PileTableOptions& options) {
  ReportStream report;
  ReportStream results;
  ReportStream scratch;
  // Must come before the first write, so that the lines are held for takeKept below.
  for (ReportStream* out : {&report, &results, &scratch}) out->keepInMemory();
  // Uses the front end's columns, not the user's selection, and is written whatever the print
  // option; so is the scratch record.
  writeReportBlock(report, layout, pile, options.frontEnd);
  const ReportHead head = reportHead(store.units, *pile.head);
  if (options.printOption >= 1) {
    writeHeadBlock(results, store, layout.head, pile, head);
    // With alongPileOption 1 any option that prints the pile-top block prints the table too. With
    // 2, an option of 1 gives the pile-top block alone and 2 gives both.
    if (options.printOption >= options.alongPileOption) {
      writeAlongTable(results, store, layout, pile, options);
    }
  }
  PileBlocks blocks;
  blocks.records = scratchRecords(store, pile, head);
  writePileScratch(scratch, blocks.records, depthLabel(store.labels));
  blocks.report = report.takeKept();
  blocks.results = results.takeKept();
  blocks.scratch = scratch.takeKept();
  return blocks;
}

// ---- tables of all piles ----

struct ColumnExtremes {
  std::vector<double> minimum;
  std::vector<int> minimumPile;
  std::vector<double> maximum;
  std::vector<int> maximumPile;
};

// Searched in pile order: ties keep the lowest pile number. `valuesOf` gives `count` values.
template <typename Values>
ColumnExtremes pileExtremes(const std::vector<PileScratch>& piles, std::size_t count,
                            const Values& valuesOf) {
  // All entries start at 0, and with no piles they stay so, with pile number 0.
  ColumnExtremes e{std::vector<double>(count), std::vector<int>(count), std::vector<double>(count),
                   std::vector<int>(count)};
  // The first pile fills every column without a comparison, so the starting zeros cannot win. For
  // values 4, 7, 7 of piles 1 to 3 the minimum is 4 at pile 1 and the maximum 7 at pile 2.
  bool first = true;
  for (const PileScratch& pile : piles) {
    const auto values = valuesOf(pile);
    for (std::size_t k = 0; k < count; ++k) {
      if (first || values[k] < e.minimum[k]) {
        e.minimum[k] = values[k];
        e.minimumPile[k] = pile.pile;
      }
      if (first || values[k] > e.maximum[k]) {
        e.maximum[k] = values[k];
        e.maximumPile[k] = pile.pile;
      }
    }
    first = false;
  }
  return e;
}

// The summary names the pile column and the case summary leaves it blank. Both branches fill the
// same 17 columns, so the value headings start at the same place either way.
void putTableHeading(ReportStream& out, bool withPileGroup, const HeadUnits& units, CellRow cells) {
  if (withPileGroup) {
    PUTBLANKS(out, kPileGroupHeadingIndent);
    PUTCHARS(out, kPileGroupHeading, static_cast<int>(kPileGroupHeading.size()));
  } else {
    PUTBLANKS(out, kTablePrefix);
  }
  for (const HeadCell& cell : cells) PUTCHARS(out, cellText(units, cell), kTableCell);
  ENDLINE(out);
  if (withPileGroup) {
    PUTBLANKS(out, kTableIndent);
    PUTTEXT(out, std::string(kPileGroupStars, '*'));
    // 17 - 5 - 10 = 2 blanks remain between the stars and the first value column.
    PUTBLANKS(out, kTablePrefix - kTableIndent - kPileGroupStars);
  } else {
    PUTBLANKS(out, kTablePrefix);
  }
  for (std::size_t k = 0; k < cells.size(); ++k) {
    PUTTEXT(out, std::string(kTableWidth, '*'));
    PUTBLANKS(out, kTableTrail);
  }
  ENDLINE(out);
}

// Ends the line itself, so the caller must have written the 17-column prefix, a pile number or a
// label, beforehand.
void putTableValues(ReportStream& out, std::span<const double> values) {
  for (const double value : values) {
    PUTEXPONENT(out, kTableWidth, kTableDigits, value);
    PUTBLANKS(out, kTableTrail);
  }
  ENDLINE(out);
}

void putTableRow(ReportStream& out, int pile, std::span<const double> values) {
  PUTBLANKS(out, kTableIndent);
  PUTINT(out, kTablePileWidth, pile);
  PUTBLANKS(out, kTableGap);
  putTableValues(out, values);
}

// A row label of the extremes, up to the first value column.
void putExtremeLabel(ReportStream& out, const ExtremeLabels& labels, std::string_view label) {
  if (labels.indent > 0) PUTBLANKS(out, labels.indent);
  PUTCHARS(out, label, static_cast<int>(label.size()));
  // A space label has no indent and 11 characters, which leaves 17 - 11 = 6 blanks. A plane label
  // has 7 + 10 = 17 columns and needs none.
  const int rest = kTablePrefix - labels.indent - static_cast<int>(label.size());
  if (rest > 0) PUTBLANKS(out, rest);
}

void putTableExtremes(ReportStream& out, const ExtremeLabels& labels, const ColumnExtremes& e) {
  // Pile numbers end two columns before the next value, under the value's last column.
  const auto piles = [&](const std::vector<int>& numbers) {
    putExtremeLabel(out, labels, labels.pile);
    for (const int pile : numbers) {
      // 5 blanks, 6 columns for the number and 2 after it make up the 13 columns of a value cell.
      PUTBLANKS(out, kTableWidth - kTablePileWidth);
      PUTINT(out, kTablePileWidth, pile);
      PUTBLANKS(out, kTableTrail);
    }
    ENDLINE(out);
  };
  putExtremeLabel(out, labels, labels.minimum);
  putTableValues(out, e.minimum);
  piles(e.minimumPile);
  putExtremeLabel(out, labels, labels.maximum);
  putTableValues(out, e.maximum);
  piles(e.maximumPile);
}

void writeHeadTable(ReportStream& summary, ReportStream& caseSummary, const HeadUnits& units,
                    const std::vector<PileScratch>& piles, const HeadTable& table,
                    const ExtremeLabels& labels) {
  // The one source of values for both the rows and the search, so an extreme printed below the
  // table is a number that stands in it.
  const auto valuesOf = [&](const PileScratch& pile) { return headValues(pile, table.cells); };
  // Searched once for both files; they differ in the title and the pile heading, not in the
  // figures.
  const ColumnExtremes e = pileExtremes(piles, table.cells.size(), valuesOf);
  for (ReportStream* out : {&summary, &caseSummary}) {
    const bool isSummary = out == &summary;
    out->writeEmptyLine();
    PUTLINE(*out, 0, isSummary ? table.summaryTitle : table.caseTitle);
    putTableHeading(*out, isSummary, units, table.cells);
    for (const PileScratch& pile : piles) putTableRow(*out, pile.pile, valuesOf(pile));
    putTableExtremes(*out, labels, e);
  }
}

// For the summary alone, and without a title or extreme rows.
void writeStressTable(ReportStream& summary, const HeadUnits& units,
                      const std::vector<PileScratch>& piles, CellRow cells) {
  summary.writeEmptyLine();
  putTableHeading(summary, true, units, cells);
  for (const PileScratch& pile : piles) putTableRow(summary, pile.pile, headValues(pile, cells));
}

// Prints the two name lines, the units and the stars over cells of 14 columns. It starts after the
// 11 columns that the pile number or the depth label fills in the rows.
void putAlongHeading(ReportStream& out, const ProblemStore& store, const PileLayout& layout,
                     const ColumnFlags& columns) {
  const std::string stars(kLabelWidth, '*');
  const auto line = [&](const auto& labelOf) {
    PUTBLANKS(out, kExtremePrefix);
    for (int c = 0; c < kColumns; ++c) {
      if (!columns[c]) continue;
      PUTBLANKS(out, kExtremeCell - kLabelWidth);
      PUTCHARS(out, labelOf(c), kLabelWidth);
    }
    ENDLINE(out);
  };
  line([&](int c) { return columnName(store, layout, c).line1; });
  line([&](int c) { return columnName(store, layout, c).line2; });
  line([&](int c) { return std::string_view(store.columnLabels.unit[c]); });
  line([&](int) { return std::string_view(stars); });
}

// Keeps the column order and drops what is not selected, as putAlongHeading does; with the same
// flags the n-th value falls under the n-th heading.
std::vector<double> selected(const std::array<double, kColumns>& values,
                             const ColumnFlags& columns) {
  std::vector<double> out;
  for (int c = 0; c < kColumns; ++c) {
    if (columns[c]) out.push_back(values[c]);
  }
  return out;
}

// Each pile takes two lines, its extremes and their depths. Below them come the extreme over all
// piles and the number of the pile that has it.
void writeAlongExtremesTable(ReportStream& out, const ProblemStore& store, const PileLayout& layout,
                             const std::vector<PileScratch>& piles, const ColumnFlags& columns,
                             bool maximum) {
  const std::string label = depthLabel(store.labels);
  out.writeEmptyLine();
  PUTLINE(out, 0,
          maximum ? "       * MAXIMUM VALUES AND LOCATIONS *"
                  : "       * MINIMUM VALUES AND LOCATIONS *");
  putAlongHeading(out, store, layout, columns);
  const auto valuesOf = [&](const PileScratch& p) { return maximum ? p.maximum : p.minimum; };
  for (const PileScratch& pile : piles) {
    putExtremeLine(out, pile.pile, selected(valuesOf(pile), columns));
    putDepthLine(out, label, selected(maximum ? pile.maximumAt : pile.minimumAt, columns));
  }
  // Searches all columns, so `e` is indexed by c like the flags and the selection is applied while
  // printing. For the maxima just the maximum half of `e` is read, and for the minima the other
  // half.
  const ColumnExtremes e = pileExtremes(piles, kColumns, valuesOf);
  const std::string_view extremeLabel = maximum ? "Max." : "Min.";
  PUTTEXT(out, extremeLabel);
  PUTBLANKS(out, kExtremePrefix - static_cast<int>(extremeLabel.size()));
  for (int c = 0; c < kColumns; ++c) {
    if (!columns[c]) continue;
    PUTBLANKS(out, kExtremeLead);
    PUTEXPONENT(out, kExtremeWidth, kExtremeDigits, maximum ? e.maximum[c] : e.minimum[c]);
  }
  ENDLINE(out);
  constexpr std::string_view kPile = "Pile N.  ";
  PUTCHARS(out, kPile, static_cast<int>(kPile.size()));
  PUTBLANKS(out, kExtremePrefix - static_cast<int>(kPile.size()));
  for (int c = 0; c < kColumns; ++c) {
    if (!columns[c]) continue;
    // 8 blanks and 6 columns fill the 14-column cell, so the pile number ends under the last digit
    // of its value.
    PUTBLANKS(out, kExtremeCell - kTablePileWidth);
    PUTINT(out, kTablePileWidth, maximum ? e.maximumPile[c] : e.minimumPile[c]);
  }
  ENDLINE(out);
}

// `what` is the participle that completes the message, such as "WRITTEN". The result is false in
// each case.
bool failScratch(RunContext& context, std::string_view what) {
  failRun(context, CompletionCode::RunFileUnusable,
          {"    THE ENVELOPE SCRATCH FILE CANNOT BE " + std::string(what) + ":",
           "    " + context.files.path(StreamId::EnvelopeScratch)});
  return false;
}

// The records hold the exact values; the tables compare and print them at the precision of
// the pile-top and extreme fields, so a pile nearly tied with a lower one in its last bits
// is still reported as the tie it shows.
void writeAllPileTables(RunContext& context, const ProblemStore& store, const PileLayout& layout,
                        std::vector<PileScratch> piles, const PileTableOptions& options) {
  // `piles` was taken by value, so the rounding changes this copy and not the scratch file, which
  // is complete by now. It has to come before every search and row below, so that all of them see
  // the same figures.
  for (PileScratch& pile : piles) pile = atTablePrecision(pile);
  ReportStream& summary = context.files[StreamId::Summary];
  ReportStream& caseSummary = context.files[StreamId::CaseSummary];
  const HeadUnits units = headUnits(store.labels);

  emptyLines(summary, kPileGap);
  PUTLINE(summary, 0, kGlobalTitle);
  putRule(summary);
  for (std::size_t t = 0; t < layout.tables.size(); ++t) {
    // Tables 0 and 1 are global and 2 and 3 local. The coordinate system titles go to the summary
    // alone.
    if (t == 2) {
      summary.writeEmptyLine();
      PUTLINE(summary, 0, kLocalTitle);
      putRule(summary);
    }
    writeHeadTable(summary, caseSummary, units, piles, layout.tables[t], layout.extremes);
  }
  if (!layout.stressTable.empty()) writeStressTable(summary, units, piles, layout.stressTable);
  for (ReportStream* out : {&summary, &caseSummary}) {
    out->writeEmptyLine();
    PUTLINE(*out, 0, kEffectsTitle);
  }
  // Minima come first, then maxima, each for both files before the next.
  for (const bool maximum : {false, true}) {
    for (ReportStream* out : {&summary, &caseSummary}) {
      writeAlongExtremesTable(*out, store, layout, piles, options.columns, maximum);
    }
  }
}

// Leaves `columns` and `frontEnd` for tableOptions to fill. `alongPileOption` is the smallest
// print option that brings the along-pile table.
PileTableOptions printOptions(ResultSet set, int printOption, int printInterval,
                              int alongPileOption) {
  PileTableOptions options;
  options.set = set;
  options.printOption = printOption;
  options.printInterval = printInterval;
  options.alongPileOption = alongPileOption;
  return options;
}

// `options` carries the set and print options; the columns come from `selection` (a flag of
// 1 or more selects), reduced, and the front end's from all columns, reduced alike.
PileTableOptions tableOptions(const ProblemStore& store, const AnalysisControls& current,
                              const std::array<int, kAlongPileQuantities>& selection,
                              bool combination, PileTableOptions options) {
  ColumnFlags chosen{};
  for (int c = 0; c < kColumns; ++c) chosen[c] = selection[c] >= 1;
  const bool plane = store.control.analysis() == AnalysisType::Plane;
  options.columns = reduceColumns(chosen, store, current, combination, plane);
  // The front end starts from a full set, so the columns of the output report depend on the
  // analysis and not on what the user selected for printing.
  ColumnFlags all{};
  all.fill(true);
  options.frontEnd = reduceColumns(all, store, current, combination, plane);
  return options;
}

// ENVEWR and ENVEWR2D: the same steps, the pile values and headings of `layout`.
void writePileTables(RunContext& context, const ProblemStore& store, const PileLayout& layout,
                     std::span<const PileResults> piles, const PileTableOptions& options,
                     int threads) {
  ReportStream& report = context.files[StreamId::OutputReport];
  ReportStream& results = context.files[StreamId::Results];
  ReportStream& scratch = context.files[StreamId::EnvelopeScratch];
  PUTLINE(report, 0, "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE");
  // Opened before any pile is formatted. When it fails, the function leaves with just the table
  // title in the output report and no pile tables anywhere.
  if (!openRunStream(context, StreamId::EnvelopeScratch)) return;

  // Piles are built in batches, each pile in its own slot on any thread, and written in pile
  // order: the files get the same bytes for any thread count, and at most a batch of
  // blocks is held at once.
  const int sections = std::clamp(threads, 1, 2);
  constexpr std::size_t kBatch = 64;
  std::vector<PileScratch> records;
  records.reserve(piles.size());
  // One slot for each pile of a batch, used again by the next. 150 piles need 64 slots and go
  // through in batches of 64, 64 and 22.
  std::vector<PileBlocks> blocks(std::min(piles.size(), kBatch));
  for (std::size_t first = 0; first < piles.size(); first += kBatch) {
    const long count = static_cast<long>(std::min(kBatch, piles.size() - first));
    const double start = context.clock.wallSeconds();
#pragma omp parallel for num_threads(sections) schedule(dynamic)
    for (long k = 0; k < count; ++k) {
      const std::size_t p = first + static_cast<std::size_t>(k);
      // A pile's number is its place in `piles` plus one, so the span must be in pile order from
      // the first pile, without gaps.
      const WorkingPile pile = workingPile(store, piles[p], static_cast<int>(p) + 1, options.set);
      // Each turn of the loop writes just its own slot k, so the threads need no lock. The shared
      // streams are not touched until the loop has ended.
      blocks[static_cast<std::size_t>(k)] = pileBlocks(store, layout, pile, options);
    }
    // Counts the formatting alone; the clock is read before the blocks are written out. It runs
    // after the parallel loop, so a single thread updates the totals.
    addLoopSeconds(context.control, ParallelLoop::Printing, context.runMode,
                   context.clock.wallSeconds() - start);
    // The dynamic schedule finishes piles in any order, and this loop restores pile order in the
    // three files and in `records`.
    for (long k = 0; k < count; ++k) {
      PileBlocks& pile = blocks[static_cast<std::size_t>(k)];
      report.writeLines(pile.report);
      results.writeLines(pile.results);
      scratch.writeLines(pile.scratch);
      records.push_back(pile.records);
    }
  }
  scratch.close();
  // Tested after the close, so that the result covers the last lines too. On failure the tables of
  // all piles are not written.
  if (scratch.failed()) {
    failScratch(context, "WRITTEN");
    return;
  }
  writeAllPileTables(context, store, layout, std::move(records), options);
}

int printingThreads(RunContext& context, const ProblemStore& store) {
  return threadsForLoop(context, ParallelLoop::Printing, store.pileCount);
}

}  // namespace

ColumnFlags reduceColumns(const ColumnFlags& selection, const ProblemStore& store,
                          const AnalysisControls& current, bool combination, bool plane) {
  // From here flags are cleared and none is set, so a column the caller did not select cannot come
  // back.
  ColumnFlags flags = selection;
  // Limits the search to rows that exist: a negative pile count becomes 0, and a count beyond the
  // vector stops at its end.
  const std::size_t rows =
      std::min(static_cast<std::size_t>(std::max(store.pileCount, 0)), store.pileRows.size());
  // True as soon as one pile has a curve number below 1. With no rows it is false, and the axial
  // columns go.
  const bool generatedCurve =
      std::any_of(store.pileRows.begin(), store.pileRows.begin() + static_cast<long>(rows),
                  [](const PileRow& row) { return row.loadSettlementCurve < 1; });
  // One pile with a generated curve is enough to keep the axial columns for all piles, provided
  // the axial variation is on.
  if (current.axialVariation < 1 || !generatedCurve) {
    for (const int c : kAxialColumns) flags[c - 1] = false;
  }
  if (!combination) {
    for (const int c : kRatioColumns) flags[c - 1] = false;
  }
  // For a plane case that is no combination and has no axial variation, the three steps together
  // leave columns 2, 9, 12, 15, 19, 20 and 22 of a full selection.
  if (plane) {
    for (const int c : kSecondDirectionColumns) flags[c - 1] = false;
  }
  return flags;
}

// Prints the current result set. The last argument of 1 brings the along-pile table with every
// option that prints the pile-top block.
PileTableOptions analysisTableOptions(const ProblemStore& store, const AnalysisControls& current,
                                      const std::array<int, kAlongPileQuantities>& selection,
                                      bool combination) {
  return tableOptions(
      store, current, selection, combination,
      printOptions(ResultSet::Current, current.printOption, current.printInterval, 1));
}

// `combinations` does three things: it picks the envelope options, keeps the ratio columns, and
// raises the option that brings the along-pile table from 1 to 2.
PileTableOptions envelopeTableOptions(const ProblemStore& store, const AnalysisControls& current,
                                      bool combinations, ResultSet set) {
  const EnvelopeOptions& envelope = combinations ? store.combinationEnvelope : store.caseEnvelope;
  return tableOptions(
      store, current, envelope.columns, combinations,
      printOptions(set, envelope.printOption, envelope.printInterval, combinations ? 2 : 1));
}

// Resets the current set and leaves the minimum and maximum sets as they are, so envelopes already
// held there survive.
void clearPileResults(std::span<PileResults> piles) {
  for (PileResults& pile : piles) {
    pile.head.current = HeadValues{};
    pile.along.current = AlongPileRecord{};
  }
}

// Gives the blocks of a single pile without touching a file, by the same path as the full writer,
// so the text is the same for equal options. `number` counts from 1.
PileBlocks buildPileBlocks(const ProblemStore& store, AnalysisType analysis,
                           const PileResults& results, int number,
                           const PileTableOptions& options) {
  const PileLayout& layout = analysis == AnalysisType::Plane ? kPlaneLayout : kSpaceLayout;
  return pileBlocks(store, layout, workingPile(store, results, number, options.set), options);
}

void ENVEWR(RunContext& context, const ProblemStore& store, std::span<const PileResults> piles,
            const PileTableOptions& options) {
  // Leaves the thread count to threadsForLoop; the overload below takes it from the caller. The
  // count changes the speed and not the text.
  ENVEWR(context, store, piles, options, printingThreads(context, store));
}

void ENVEWR(RunContext& context, const ProblemStore& store, std::span<const PileResults> piles,
            const PileTableOptions& options, int threads) {
  writePileTables(context, store, kSpaceLayout, piles, options, threads);
}

void ENVEWR2D(RunContext& context, const ProblemStore& store, std::span<const PileResults> piles,
              const PileTableOptions& options) {
  ENVEWR2D(context, store, piles, options, printingThreads(context, store));
}

void ENVEWR2D(RunContext& context, const ProblemStore& store, std::span<const PileResults> piles,
              const PileTableOptions& options, int threads) {
  // The call fixes the plane layout, but the columns in `options` were reduced by the analysis
  // type in the store. The two agree only when the store holds a plane analysis.
  writePileTables(context, store, kPlaneLayout, piles, options, threads);
}

}  // namespace pilecap
