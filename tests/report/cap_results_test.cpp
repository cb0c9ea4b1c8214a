/*
 * Checks the moves of cap displacements and loads from the origin to a specified point, then the
 * exact text of Tables L and M for space, plane and envelope output. The two transfers are tested
 * first on hand-worked numbers, and the same numbers return in the expected tables, so a change to
 * the arithmetic shows up in both places. Each fixture test opens a run context, prints into it,
 * and then reads the output files back and compares them. Printing comes before reading, because
 * closedText ends the writing of a stream; the tests that need the report's earlier length reopen
 * it for appending. Spacing, number format and line ends all count in the whole-text comparisons.
 */
#include "report/cap_results.h"

#include <gtest/gtest.h>

#include <string>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// A run of n blanks, so that column widths in the expected text can be counted instead of judged
// by eye. n must not be negative: the cast would turn it into a huge length and the string
// constructor would throw.
std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Sets the unit system and its labels together, since the printed values and their headings have
// to agree.
void useUnits(ProblemStore& store, int code, int kips) {
  store.units = UnitSystem{code, kips};
  // The labels take a different code from the unit system: 2 becomes -1, 1 stays 1 and any other
  // code becomes 0. The tests here pass code 1, with kips 0 for pounds or 1 for kips.
  store.labels = UNITLABELS(code == 2 ? -1 : (code == 1 ? 1 : 0), kips);
}

// Rigid transfer: U + theta x r, hand-worked for theta = (0.0012, -0.0025, 0.0004) and
// r = (0, 120, -60).
TEST(PointDisplacement, TranslatesByRotationCrossArm) {
  // Translations along X, Y and Z come first, then the rotations about the same axes. All three
  // rotations are nonzero and differ, so a swapped index or a wrong sign in the cross product
  // changes a result.
  const DofVector<6> u = {0.5, 0.25, -0.125, 0.0012, -0.0025, 0.0004};
  const DofVector<6> at = pointDisplacement(u, {0.0, 120.0, -60.0});
  const double tolerance = 1e-12;
  EXPECT_NEAR(at[0], 0.602, tolerance);  // 0.5 + (-0.0025)(-60) - 0.0004(120)
  EXPECT_NEAR(at[1], 0.322, tolerance);  // 0.25 + 0 - 0.0012(-60)
  EXPECT_NEAR(at[2], 0.019, tolerance);  // -0.125 + 0.0012(120) - 0
  // A rigid body turns by the same angles at every point, so the rotations must come through
  // unchanged; they are compared exactly, not within the tolerance.
  EXPECT_EQ(at[3], u[3]);
  EXPECT_EQ(at[4], u[4]);
  EXPECT_EQ(at[5], u[5]);
}

// The table sums theta_Z X before theta_X Z in Y; no example has a point of definition, so
// only this shows an order changed: Y = 1 + 1e16 - (1e16 - 2), where 1 + 1e16 rounds to 1e16
// and leaves 2 (the other order leaves 4).
TEST(PointDisplacement, KeepsTheOrderOfItsSums) {
  // At this size neighbouring doubles are 2 apart, so 1e16 - 2 is held exactly while 1 + 1e16 is a
  // tie that rounds back to 1e16. With X = Z = 1 the products add no rounding of their own.
  const DofVector<6> u = {0, 1, 0, 1e16 - 2, 0, 1e16};
  // The comparison is exact because the two orders of summing differ only by rounding. Rewriting
  // the sum in an algebraically equal form can break this.
  EXPECT_EQ(pointDisplacement(u, {1, 0, 1})[Dof::Y], 2.0);
}

// M_P = M_O - r x F; a prescribed component is the given load times the load factor.
TEST(PointLoad, MovesMomentsAndKeepsPrescribedLoads) {
  SpecifiedPoint point;
  point.location = {0.0, 120.0, -60.0};
  // One flag per component: only the vertical load is given. The zeros in the load's other places
  // are therefore ignored, which is why the Y load below stays 200 and does not become 0.
  point.loadSpecified = {1, 0, 0, 0, 0, 0};
  point.load = {800.0, 0, 0, 0, 0, 0};
  const DofVector<6> load = pointLoad({1000.0, 200.0, -50.0, 0.0, 1500.0, -2500.0}, point, 0.5);
  const double tolerance = 1e-9;
  // The given 800 times the load factor 0.5 replaces the 1000 carried over from the origin.
  EXPECT_NEAR(load[0], 400.0, tolerance);
  EXPECT_NEAR(load[1], 200.0, tolerance);
  EXPECT_NEAR(load[2], -50.0, tolerance);
  EXPECT_NEAR(load[3], -6000.0, tolerance);   // 0 - (120(-50) - (-60)(200))
  // The moments use the force at the origin, not the prescribed one: with 400 in place of 1000
  // this would be 1500 + 60 x 400 = 25500.
  EXPECT_NEAR(load[4], 61500.0, tolerance);   // 1500 - ((-60)(1000) - 0)
  EXPECT_NEAR(load[5], 117500.0, tolerance);  // -2500 - (0 - 120(1000))
}

// Adds nothing to the run fixture; it gives the file tests a suite name of their own.
class CapResultsTest : public testing::RunDirectory {};

// A space load case at half load. The results keep only the address of the point, so the caller's
// point must outlive them; a temporary passed here would leave the pointer dangling once the full
// expression ends.
CapResults pointCase(const SpecifiedPoint& point) {
  CapResults results;
  results.originLoad = {1000.0, 200.0, -50.0, 0.0, 1500.0, -2500.0};
  results.displacement = {0.5, 0.25, -0.125, 0.0012, -0.0025, 0.0004};
  results.iterations = 7;
  results.loadFactor = 0.5;
  results.point = &point;
  return results;
}

// The same point and given load as in the PointLoad test, so the figures worked there (400, -6000,
// 61500, 117500) are the ones expected in the table text.
SpecifiedPoint offsetPoint() {
  SpecifiedPoint point;
  point.location = {0.0, 120.0, -60.0};  // inches: 0, 10 and -5 feet
  point.loadSpecified = {1, 0, 0, 0, 0, 0};
  point.load = {800.0, 0, 0, 0, 0, 0};
  return point;
}

// English units with pounds; values through PUTREAL(19, 5): fixed with 5 - e decimals,
// exponent form below 1e-4 or when more than 7 decimals would be needed.
const std::string kCapTable =
    "\n\n\n"
    "     * TABLE L *   COMPUTATION ON PILE CAP \n"
    "\n\n"
    "     * POINT OF DEFINITION DISPLACEMENT/LOADS * \n" +
    b(5) + b(6) + "COORD. X , FT" + b(6) + "COORD. Y , FT" + b(6) + "COORD. Z , FT \n" + b(5) +
    b(12) + "0.00000" + b(12) + "10.0000" + b(11) + "-5.00000 \n" +
    "\n\n"
    "     * CONCENTRATED LOAD AT SPECIFIED POINT * \n" +
    b(5) + b(4) + "VERT. LOAD, LBS" + b(3) + "HOR. LOAD Y, LBS" + b(3) + "HOR. LOAD Z, LBS \n" +
    b(5) + b(12) + "400.000" + b(12) + "200.000" + b(11) + "-50.0000 \n" + b(5) + b(2) +
    "MOMENT X , LBS-IN" + b(3) + "MOMENT Y, LBS-IN" + b(3) + "MOMENT Z, LBS-IN \n" + b(5) + b(11) +
    "-6000.00" + b(12) + "61500.0" + b(8) + "1.17500E+05 \n" +
    "\n\n"
    "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT * \n" +
    b(5) + b(6) + "VERTICAL , IN" + b(3) + "HORIZONTAL Y, IN" + b(3) + "HORIZONTAL Z, IN \n" +
    b(5) + b(12) + "0.60200" + b(12) + "0.32200" + b(10) + "0.0190000 \n" + b(5) + b(2) +
    "ANGLE ROT. X, RAD" + b(2) + "ANGLE ROT. Y, RAD" + b(2) + "ANGLE ROT. Z, RAD \n" + b(5) + b(8) +
    "1.20000E-03" + b(7) + "-2.50000E-03" + b(8) + "4.00000E-04 \n" +
    "\n\n"
    "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n" +
    b(5) + b(4) + "VERT. LOAD, LBS" + b(3) + "HOR. LOAD Y, LBS" + b(3) + "HOR. LOAD Z, LBS \n" +
    b(5) + b(12) + "1000.00" + b(12) + "200.000" + b(11) + "-50.0000 \n" + b(5) + b(2) +
    "MOMENT X , LBS-IN" + b(3) + "MOMENT Y, LBS-IN" + b(3) + "MOMENT Z, LBS-IN \n" + b(5) + b(12) +
    "0.00000" + b(12) + "1500.00" + b(11) + "-2500.00 \n" +
    "\n\n"
    "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN * \n" +
    b(5) + b(6) + "VERTICAL , IN" + b(3) + "HORIZONTAL Y, IN" + b(3) + "HORIZONTAL Z, IN \n" +
    b(5) + b(12) + "0.50000" + b(12) + "0.25000" + b(11) + "-0.12500 \n" + b(5) + b(2) +
    "ANGLE ROT. X, RAD" + b(2) + "ANGLE ROT. Y, RAD" + b(2) + "ANGLE ROT. Z, RAD \n" + b(5) + b(8) +
    "1.20000E-03" + b(7) + "-2.50000E-03" + b(8) + "4.00000E-04 \n";

// The results file and the summary file carry the same Table L, but the iteration count follows it
// only in the results file and in the runtime text.
TEST_F(CapResultsTest, PointOfDefinitionAtPartialLoadInResultsAndSummary) {
  RunContext context = openedContext();
  ProblemStore store;
  useUnits(store, 1, 0);
  const SpecifiedPoint point = offsetPoint();
  printCapResults(context, store, pointCase(point));

  // The count is right-aligned in five columns after the equals sign, so 7 has four blanks before
  // it.
  const std::string iterations = "          NUMBER OF GLOBAL ITERATIONS =    7 \n";
  EXPECT_EQ(closedText(context, StreamId::Results), kCapTable + "\n\n" + iterations);
  EXPECT_EQ(closedText(context, StreamId::Summary), kCapTable);
  // The partial-load warning and the outcome line are the cap solution's.
  EXPECT_EQ(closedText(context, StreamId::Status), "");
  // Only the presence of the line is required here, so other runtime text may stand around it.
  EXPECT_NE(runtime(context).find(iterations), std::string::npos);
}

// A point whose coordinates are all zero coincides with the origin, so its block is left out even
// though the results still carry the point and its given load.
TEST_F(CapResultsTest, PointAtTheOriginShowsOnlyTheOriginBlocks) {
  RunContext context = openedContext();
  ProblemStore store;
  useUnits(store, 1, 0);
  SpecifiedPoint point = offsetPoint();
  point.location = {0.0, 0.0, 0.0};
  CapResults results = pointCase(point);
  // Replaces the half load set by pointCase, so this case is at full load.
  results.loadFactor = 1.0;
  printCapResults(context, store, results);
  const std::string summary = closedText(context, StreamId::Summary);
  EXPECT_EQ(summary.find("POINT OF DEFINITION"), std::string::npos);
  EXPECT_EQ(summary.find("WARNING"), std::string::npos);
  // Keeps the two absence checks above from passing on an empty summary.
  EXPECT_NE(summary.find("AT ORIGIN"), std::string::npos);
  EXPECT_EQ(closedText(context, StreamId::Status), "");
}

// Kips: forces and moments divided by 1000 in the case summary (PUTREAL(15, 5)); the
// output report keeps internal units (PUTREAL(18, 8), five blanks after each value).
TEST_F(CapResultsTest, CaseSummaryInKipsAndOutputReportInInternalUnits) {
  // The same case goes to two files in different units: 2500 lb appears as 2.50000 kips in the
  // case summary and as 2500.00000 in the report. Displacements and rotations are not divided in
  // either.
  RunContext context = openedContext();
  ProblemStore store;
  useUnits(store, 1, 1);
  CapResults results;
  results.originLoad = {2500.0, 0.0, 0.0, 0.0, 0.0, 12000.0};
  results.displacement = {0.5, 0.0, 0.0, 0.0, 0.0, 0.0012};
  results.iterations = 3;
  // The opened report may already hold text, so its length is noted first and the comparison later
  // starts from there.
  const std::size_t reportStart = closedText(context, StreamId::OutputReport).size();
  // Reading the length closed the report. It has to be opened again before printing, and for
  // appending, so that the earlier text stays and reportStart remains valid.
  context.files[StreamId::OutputReport].openAppend(file(StreamId::OutputReport).string());
  printCapResults(context, store, results);

  // Each value fills 15 columns: eight blanks and the seven characters of 2.50000, or four blanks
  // and the eleven of 1.20000E-03. Unlike the summary file, all six components stand on one line
  // and no blank lines separate the blocks.
  const std::string caseSummary =
      "\n"
      "     * TABLE L *   COMPUTATION ON PILE CAP \n"
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n" +
      b(7) + b(3) + "LOAD X, KIPS" + b(3) + "LOAD Y, KIPS" + b(3) + "LOAD Z, KIPS" + b(2) +
      "MOM X, KIP-IN" + b(2) + "MOM Y, KIP-IN" + b(2) + "MOM Z, KIP-IN \n" + b(7) + b(8) +
      "2.50000" + b(8) + "0.00000" + b(8) + "0.00000" + b(8) + "0.00000" + b(8) + "0.00000" + b(8) +
      "12.0000 \n" + "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN * \n" + b(7) + b(5) +
      "DISP X, IN" + b(5) + "DISP Y, IN" + b(5) + "DISP Z, IN" + b(5) + "ROT X, RAD" + b(5) +
      "ROT Y, RAD" + b(5) + "ROT Z, RAD \n" + b(7) + b(8) + "0.50000" + b(8) + "0.00000" + b(8) +
      "0.00000" + b(8) + "0.00000" + b(8) + "0.00000" + b(4) + "1.20000E-03 \n";
  EXPECT_EQ(closedText(context, StreamId::CaseSummary), caseSummary);

  // Each value fills 18 columns before its five blanks, and a last blank ends the line: 2500.00000
  // takes eight blanks in front, 1.20000000E-03 only four.
  const std::string report =
      "     * TABLE L *   COMPUTATION ON PILE CAP \n"
      "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n" +
      b(8) + "2500.00000" + b(5) + b(8) + "0.00000000" + b(5) + b(8) + "0.00000000" + b(5) + b(8) +
      "0.00000000" + b(5) + b(8) + "0.00000000" + b(5) + b(8) + "12000.0000" + b(5) + " \n" +
      "* DISPLACEMENT OF PILE CAP AT ORIGIN * \n" + b(8) + "0.50000000" + b(5) + b(8) +
      "0.00000000" + b(5) + b(8) + "0.00000000" + b(5) + b(8) + "0.00000000" + b(5) + b(8) +
      "0.00000000" + b(5) + b(4) + "1.20000000E-03" + b(5) + " \n";
  EXPECT_EQ(closedText(context, StreamId::OutputReport).substr(reportStart), report);
}

// Both options print into one context, and each file must end up with exactly one title. A call
// that wrote to a file already served by the other would double the title and fail the comparison.
// The case summary puts one line end before the title, the summary three.
TEST_F(CapResultsTest, TableMTitleFollowsThePrintOption) {
  RunContext context = openedContext();
  AnalysisControls current;
  current.printOption = 0;
  printPileTableTitle(context, current);
  current.printOption = 1;
  printPileTableTitle(context, current);
  const std::string title = "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE \n";
  EXPECT_EQ(closedText(context, StreamId::CaseSummary), "\n" + title);
  EXPECT_EQ(closedText(context, StreamId::Summary), "\n\n\n" + title);
}

// An envelope's Table L: the title and the origin blocks, with no point of definition and
// no iteration count, in the results file and the summary file alike.
TEST_F(CapResultsTest, EnvelopeCapTablesShowTheOriginBlocksOnly) {
  RunContext context = openedContext();
  ProblemStore store;
  useUnits(store, 1, 0);
  // The load and displacement are those of pointCase, so the expected origin blocks can be cut
  // from the end of kCapTable instead of being written out again.
  printEnvelopeCapTables(context, store, {1000.0, 200.0, -50.0, 0.0, 1500.0, -2500.0},
                         {0.5, 0.25, -0.125, 0.0012, -0.0025, 0.0004});
  const std::string title = "\n\n\n     * TABLE L *   COMPUTATION ON PILE CAP \n";
  // The search text begins with the two line ends that lead into the block. It matches only
  // directly before the five blanks of the heading, so the line end of the preceding value row is
  // not taken along. The cut runs to the end and so includes the displacement block.
  const std::string originBlocks =
      kCapTable.substr(kCapTable.find("\n\n     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN"));
  EXPECT_EQ(closedText(context, StreamId::Results), title + originBlocks);
  EXPECT_EQ(closedText(context, StreamId::Summary), title + originBlocks);
  EXPECT_EQ(runtime(context).find("ITERATIONS"), std::string::npos);
}

// The function takes no analysis controls, so a print option cannot reach it; one call titles both
// files, each with its own number of leading line ends.
TEST_F(CapResultsTest, EnvelopesPrintTheTableMTitleWhateverThePrintOption) {
  RunContext context = openedContext();
  writePileTableTitles(context);
  const std::string title = "     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE \n";
  EXPECT_EQ(closedText(context, StreamId::Results), "\n\n\n" + title);
  EXPECT_EQ(closedText(context, StreamId::CaseSummary), "\n" + title);
}

// ---- plane analysis ----

// A plane load case at (0, 10 ft) with its vertical load given: 800 lb at half the load.
PlaneCapResults planePointCase(const SpecifiedPoint& point) {
  // Three components instead of six: vertical, horizontal and the in-plane moment or rotation. The
  // values are components 0, 1 and 5 of the space case.
  PlaneCapResults results;
  results.originLoad = {1000.0, 200.0, -2500.0};
  results.displacement = {0.5, 0.25, 0.0004};
  results.iterations = 7;
  results.loadFactor = 0.5;
  // Only the address is kept, as in pointCase, so the point must stay alive until the results have
  // been printed.
  results.point = &point;
  return results;
}

// The plane case uses the same six-component point type with Z at zero. The given vertical load
// prints as 800 x 0.5 = 400, while the moment at the point still comes from the origin's 1000,
// hence 117500.
SpecifiedPoint planePoint() {
  SpecifiedPoint point;
  point.location = {0.0, 120.0, 0.0};
  point.loadSpecified = {1, 0, 0, 0, 0, 0};
  point.load = {800.0, 0, 0, 0, 0, 0};
  return point;
}

// One heading line per block; ten blanks, then PUTREAL(18, 5) (the coordinates as in space).
// At the point: M = -2500 - (0 x 200 - 120 x 1000) = 117500; X = 0.5 - 120 x 0.0004.
const std::string kPlaneCapTable =
    "\n\n\n"
    "     * TABLE L *   COMPUTATION ON PILE CAP \n"
    "\n\n"
    "     * POINT OF DEFINITION DISPLACEMENT/LOADS * \n" +
    b(5) + b(6) + "COORD. X , FT" + b(6) + "COORD. Y , FT \n" + b(5) + b(12) + "0.00000" + b(12) +
    "10.0000 \n" +
    "\n\n"
    "     * CONCENTRATED LOAD AT SPECIFIED POINT * \n" +
    b(10) + b(3) + "VERT. LOAD, LBS" + b(3) + "HORI. LOAD, LBS" + b(4) + "MOMENT, LBS-IN \n" +
    b(10) + b(11) + "400.000" + b(11) + "200.000" + b(7) + "1.17500E+05 \n" +
    "\n\n"
    "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT * \n" +
    b(10) + b(6) + "VERTICAL, IN" + b(4) + "HORIZONTAL, IN" + b(5) + "ROTATION, RAD \n" + b(10) +
    b(11) + "0.45200" + b(11) + "0.25000" + b(7) + "4.00000E-04 \n" +
    "\n\n"
    "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n" +
    b(10) + b(3) + "VERT. LOAD, LBS" + b(3) + "HORI. LOAD, LBS" + b(4) + "MOMENT, LBS-IN \n" +
    b(10) + b(11) + "1000.00" + b(11) + "200.000" + b(10) + "-2500.00 \n" +
    "\n\n"
    "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN * \n" +
    b(10) + b(6) + "VERTICAL, IN" + b(4) + "HORIZONTAL, IN" + b(5) + "ROTATION, RAD \n" + b(10) +
    b(11) + "0.50000" + b(11) + "0.25000" + b(7) + "4.00000E-04 \n";

// One print call feeds five outputs, and each has its own choice of blocks and number format.
TEST_F(CapResultsTest, PlaneTableLInEveryFile) {
  RunContext context = openedContext();
  ProblemStore store;
  useUnits(store, 1, 0);
  const SpecifiedPoint point = planePoint();
  // Length first, then reopening for appending, as in the space test: the read closes the stream
  // that the print call writes to.
  const std::size_t reportStart = closedText(context, StreamId::OutputReport).size();
  context.files[StreamId::OutputReport].openAppend(file(StreamId::OutputReport).string());
  printPlaneCapResults(context, store, planePointCase(point));

  // The plane results file words the count differently from the runtime text and gives it four
  // columns instead of five.
  EXPECT_EQ(closedText(context, StreamId::Results),
            kPlaneCapTable + "\n\n" + "          NUMBER OF ITERATIONS =   7 \n");
  EXPECT_EQ(closedText(context, StreamId::Summary), kPlaneCapTable);
  const std::string runtimeText = runtime(context);
  EXPECT_NE(runtimeText.find("          NUMBER OF GLOBAL ITERATIONS =    7 \n"), std::string::npos);
  // The shorter wording is not contained in the GLOBAL one, so this shows that the results file's
  // line does not also reach the runtime text.
  EXPECT_EQ(runtimeText.find("NUMBER OF ITERATIONS"), std::string::npos);

  // Seven blanks, then three values of PUTREAL(15, 5).
  const std::string caseSummary =
      "\n"
      "     * TABLE L *   COMPUTATION ON PILE CAP \n"
      "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n" +
      b(7) + b(4) + "LOAD X, LBS" + b(4) + "LOAD Y, LBS" + b(2) + "MOM Z, LBS-IN \n" + b(7) + b(8) +
      "1000.00" + b(8) + "200.000" + b(7) + "-2500.00 \n" +
      "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN * \n" + b(7) + b(5) + "DISP X, IN" +
      b(5) + "DISP Y, IN" + b(5) + "ROT Z, RAD \n" + b(7) + b(8) + "0.50000" + b(8) + "0.25000" +
      b(4) + "4.00000E-04 \n";
  // The case summary has the origin blocks alone, although this case carries a point of
  // definition.
  EXPECT_EQ(closedText(context, StreamId::CaseSummary), caseSummary);

  // Internal units, PUTREAL(18, 8) and five blanks after each value.
  const std::string report =
      "     * TABLE L *   COMPUTATION ON PILE CAP \n"
      "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n" +
      b(8) + "1000.00000" + b(5) + b(8) + "200.000000" + b(5) + b(7) + "-2500.00000" + b(5) +
      " \n" + "* DISPLACEMENT OF PILE CAP AT ORIGIN * \n" + b(8) + "0.50000000" + b(5) + b(8) +
      "0.25000000" + b(5) + b(4) + "4.00000000E-04" + b(5) + " \n" +
      // The point of definition after the origin lines: its X and Y, the load and the
      // displacement there, as the point blocks above.
      "* POINT OF DEFINITION * \n" + b(8) + "0.00000000" + b(5) + b(8) + "120.000000" + b(5) +
      " \n" + "* LOAD AT POINT OF DEFINITION * \n" + b(8) + "400.000000" + b(5) + b(8) +
      "200.000000" + b(5) + b(8) + "117500.000" + b(5) + " \n" +
      "* DISPLACEMENT AT POINT OF DEFINITION * \n" + b(8) + "0.45200000" + b(5) + b(8) +
      "0.25000000" + b(5) + b(4) + "4.00000000E-04" + b(5) + " \n";
  // The report gives the point in inches, 120.000000, where the table above shows 10.0000 feet.
  EXPECT_EQ(closedText(context, StreamId::OutputReport).substr(reportStart), report);
}

// Two calls with different print options must leave one title in the results file and one in the
// summary file, and nothing in the case summary, which the space version does write to.
TEST_F(CapResultsTest, PlaneTableMTitleSkipsTheCaseSummary) {
  RunContext context = openedContext();
  AnalysisControls current;
  current.printOption = 0;
  printPlanePileTableTitle(context, current);
  current.printOption = 1;
  printPlanePileTableTitle(context, current);
  // Both files get the same three leading line ends, so they are part of the shared title here.
  const std::string title = "\n\n\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE \n";
  EXPECT_EQ(closedText(context, StreamId::Results), title);
  EXPECT_EQ(closedText(context, StreamId::Summary), title);
  EXPECT_EQ(closedText(context, StreamId::CaseSummary), "");
}

}  // namespace
}  // namespace pilecap
