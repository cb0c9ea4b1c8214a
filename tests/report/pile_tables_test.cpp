/*
 * Runs the table writers ENVEWR and ENVEWR2D on small made-up piles and compares what they write
 * with text assembled by hand. A test usually fills a store, then the pile results, marks the end
 * of a stream, builds the table options, calls the writer and reads the tail of the file after the
 * mark. The order matters: the mark must come before the call, and the options are computed from
 * the store and the current analysis controls, so both must be set first. Columns are numbered
 * from 1 in the helpers and from 0 in the arrays, so column 9 is index 8. The column reduction
 * tests need no files and look at the flags alone.
 */
#include "report/pile_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "format/line_format.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// The count must not be negative: cast to an unsigned size it would become huge and the string
// constructor would throw. Callers that pad to a width, such as b(25 - size), rely on the text
// fitting that width.
std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// A count of zero or less gives an empty string, as the loop body never runs.
std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// English units in pounds; piles of property 1: 4 increments over 48 in (h = 12 in = 1 ft).
void setUpStore(ProblemStore& store, int piles) {
  // The analysis type, units and labels have to agree with each other, since the headings of the
  // tables are built from all of them. A test that changes the units or the type afterwards must
  // rebuild the labels it relies on, as setUpPlaneStore does for the plane names.
  store.control.analysisType = 3;  // space
  store.units = UnitSystem{1, 0};
  store.labels = UNITLABELS(1, 0);
  // Built from store.labels, so it has to come after the line that sets them; in the other order
  // the headings would carry the units of an unset label table.
  store.columnLabels = COLLABELS(AnalysisType::Space, store.labels);
  store.pileProperties = {PileProperty{4, 48.0, 1, {}}};
  // There is one row more than pileCount. The loop below gives that row the same property and user
  // curve as the others, so it cannot bring a generated curve into the column reduction.
  store.pileRows.assign(static_cast<std::size_t>(piles) + 1, PileRow{});
  for (PileRow& row : store.pileRows) {
    row.property = 1;
    row.loadSettlementCurve = 2;  // a user curve: the axial columns drop out
  }
  store.pileCount = piles;
}

// Takes the column number from 1 and the nodes from the pile head down: the first value goes to
// kHeadSlot, the next to the slot after it. Nodes beyond the list keep what they held. Nothing
// checks the range, so the column must be at least 1 and the list must fit the record.
void setAlong(AlongPileRecord& record, int column, std::initializer_list<double> nodes) {
  int i = 0;
  for (const double value : nodes) record.quantity[column - 1][kHeadSlot + i++] = value;
}

// The made-up pile: column 2 (y deflection) and column 9 (moment) along the pile.
void fillPile(PileResults& pile) {
  // Only the current set is filled; the minimum and maximum sets are left alone. Envelope tests
  // depend on this, because a value such as the stress of 150 then shows that the writer took the
  // wrong set.
  HeadValues& head = pile.head.current;
  head.globalDisplacement = {0.5, 0, 0, 0, 0, 0};
  head.globalForce = {1000.0, 0, 0, 0, 0, 2500.0};
  head.localDisplacement = {0.25, 0, 0, 0, 0, 0};
  head.localForce = {0, 0, 0, 0, 0, -1000.0};
  head.stress = 150.0;
  // The deflection falls steadily, so its maximum of 0.5 is at the head and its minimum of 0.0625
  // at node 4, which is 4 x 12 in = 4 ft down.
  setAlong(pile.along.current, 2, {0.5, 0.4, 0.25, 0.125, 0.0625});
  // Column 9 has its minimum at the head and its maximum at node 1, at 1 ft, so the extremes of
  // the two columns lie at different depths. The 1e-60 tests how a vanishing value is written.
  setAlong(pile.along.current, 9, {-1000.0, 2500.0, 1e-60, 0.0, 0.0});
  pile.along.increments = 4;
}

// Turns column numbers counted from 1 into the 0/1 flags the options take; columns not listed stay
// 0. A number outside 1 to kAlongPileQuantities would write outside the array.
std::array<int, kAlongPileQuantities> selection(std::initializer_list<int> columns) {
  std::array<int, kAlongPileQuantities> flags{};
  for (const int c : columns) flags[c - 1] = 1;
  return flags;
}

// Holds what the tests share: the controls of the current analysis and the storage of the results.
// The test framework builds a new fixture for each test, so nothing carries over between tests,
// but a loop inside one test keeps the settings of its earlier passes unless it sets them again.
class PileTablesTest : public testing::RunDirectory {
 protected:
  AnalysisControls current;  // of the analysis just completed
  // Results for `count` piles on the heap (each is large).
  std::vector<PileResults>& piles(int count) {
    // Replaces the earlier storage, so a reference from a former call dangles after this one.
    // Tests that loop over cases therefore call piles() once a pass and get results in their
    // initial state.
    storage_ = std::make_unique<std::vector<PileResults>>(static_cast<std::size_t>(count));
    return *storage_;
  }
  // Returns the text written after a position taken by mark(). The position must not lie beyond
  // the end of the file, or substr throws. To write more to the stream after this, mark it again.
  std::string tail(RunContext& context, StreamId id, std::size_t from) {
    return closedText(context, id).substr(from);
  }
  // Everything written to `id` from now on is kept: the stream is reopened for appending.
  std::size_t mark(RunContext& context, StreamId id) {
    // The size is taken before the stream is reopened. Because it is reopened for appending, the
    // text already there stays in place and the size remains the offset at which new text begins.
    const std::size_t size = closedText(context, id).size();
    context.files[id].openAppend(file(id).string());
    return size;
  }

 private:
  // Owned by the fixture so that the reference piles() hands out stays valid to the end of the
  // test or the next call.
  std::unique_ptr<std::vector<PileResults>> storage_;
};

// G(16, 8): fixed in the first 12 columns with 8 - i decimals, then four blanks.
const std::string kG0 = "   0.0000000    ";

TEST_F(PileTablesTest, OutputReportBlockOfOnePile) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpStore(store, 1);
  auto& results = piles(1);
  fillPile(results[0]);
  const std::size_t start = mark(context, StreamId::OutputReport);
  // The selection of columns 2 and 9 does not narrow this block: the flags expected below have 17
  // columns on. It narrows the along-pile table of the results file, which the next test reads.
  ENVEWR(context, store, results, analysisTableOptions(store, current, selection({2, 9}), false),
         1);

  // PUTREAL(15, 8): every value here takes ten characters.
  const std::string head = b(5) + b(5) + "0.50000000" + b(2) +
                           repeat(b(5) + "0.00000000" + b(2), 5) + b(5) + b(5) + "1000.00000" +
                           b(2) + repeat(b(5) + "0.00000000" + b(2), 4) + b(5) + "2500.00000" +
                           b(2) + b(5) + "150.000000 \n";
  // The value -1000.00000 takes eleven characters, so four blanks in front of it fill the field of
  // 15 where the other values need five.
  const std::string local =
      b(5) + b(5) + "0.25000000" + b(2) + repeat(b(5) + "0.00000000" + b(2), 5) + b(5) +
      repeat(b(5) + "0.00000000" + b(2), 5) + b(4) + "-1000.00000" + b(2) + b(5) + "150.000000 \n";
  // A load case without axial variation: columns 1, 5-8, 18, 24 and 25 are off.
  const std::string flags = b(8) + "25" + repeat(b(4) + "0", 1) + repeat(b(4) + "1", 3) +
                            repeat(b(4) + "0", 4) + repeat(b(4) + "1", 9) + b(4) + "0" +
                            repeat(b(4) + "1", 5) + repeat(b(4) + "0", 2) + " \n";
  // Flagged columns 2, 3, 4, 9, ...: column 2 first, column 9 fourth.
  const auto node = [&](const std::string& x, const std::string& deflection,
                        const std::string& moment) {
    // After x come the 17 columns that are on: column 2, zeros for columns 3 and 4, column 9 and
    // thirteen more zeros. Switching a column on or off in the flags changes the length of this
    // line as well.
    return b(6) + x + deflection + kG0 + kG0 + moment + repeat(kG0, 13) + " \n";
  };
  // The depths here are in inches, 12 apart, while the results file gives them in feet. The last
  // deflection, 0.0625, is below 0.1, where a G format turns to the exponent form and fills the
  // four blanks that follow the other values.
  const std::string expected =
      "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE \n"
      "* PILE GROUP *     1 \n"
      "       * PILE TOP DISP. AND REACT. GLOBAL \n" +
      head + "       * PILE TOP DISP. AND REACT. LOCAL \n" + local +
      "        * EFFECTS FOR LATERALLY LOADED PILE *    \n" + flags +
      node(kG0, "  0.50000000    ", "  -1000.0000    ") +
      node("   12.000000    ", "  0.40000000    ", "   2500.0000    ") +
      node("   24.000000    ", "  0.25000000    ", kG0) +  // 1e-60 is written as 0
      node("   36.000000    ", "  0.12500000    ", kG0) +
      node("   48.000000    ", "  6.25000000E-02", kG0);
  EXPECT_EQ(tail(context, StreamId::OutputReport, start), expected);
}

TEST_F(PileTablesTest, ResultsBlockWithPrintOptionOneAndStepTwo) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpStore(store, 1);
  current.printOption = 1;
  // With 4 increments a step of 2 prints nodes 0, 2 and 4, at 0, 2 and 4 ft. Node 1 is skipped, so
  // the largest moment of 2500 does not appear in the along-pile table.
  current.printInterval = 2;
  auto& results = piles(1);
  fillPile(results[0]);
  const std::size_t start = mark(context, StreamId::Results);
  ENVEWR(context, store, results, analysisTableOptions(store, current, selection({2, 9}), false),
         1);

  // Headings right-aligned in 13 columns after three blanks; PUTREAL(13, 4) values.
  const std::string zeros5 = repeat(b(7) + "0.0000", 5);
  // Unlike the output report, this file prints only the selected columns at each node, after x in
  // feet. The moment of 1e-60 at node 2 must come out as 0.0000 and not in exponent form, while
  // the deflection 0.0625 at node 4 does take the exponent form.
  const std::string expected =
      "\n\n"
      "       * PILE GROUP *     1 \n"
      "\n\n"
      "        * PILE TOP DISPLACEMENTS AND REACTIONS * \n"
      "\n"
      "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM \n" +
      b(7) + std::string(39, '-') + " \n" + b(3) + b(2) + "DISP. X, IN" + b(2) + "DISP. Y, IN" +
      b(2) + "DISP. Z, IN" + b(2) + "ROT. X, RAD" + b(2) + "ROT. Y, RAD" + b(2) + "ROT. Z, RAD \n" +
      b(3) + b(7) + "0.5000" + zeros5 + " \n" + b(3) + b(2) + "FOR. X, LBS" + b(2) + "FOR. Y, LBS" +
      b(2) + "FOR. Z, LBS" + b(1) + "MOM X,LBS-IN" + b(1) + "MOM Y,LBS-IN" + b(1) +
      "MOM Z,LBS-IN \n" + b(3) + b(7) + "1000.0" + repeat(b(7) + "0.0000", 4) + b(7) + "2500.0 \n" +
      b(3) + b(5) + "STR, PSI \n" + b(3) + b(7) + "150.00 \n" + "\n" +
      "       THE PILE COORDINATE SYSTEM (LOCAL AXES) \n" + b(7) + std::string(39, '-') + " \n" +
      b(3) + b(2) + "DISP. x, IN" + b(2) + "DISP. y, IN" + b(2) + "DISP. z, IN" + b(2) +
      "ROT. x, RAD" + b(2) + "ROT. y, RAD" + b(2) + "ROT. z, RAD \n" + b(3) + b(7) + "0.2500" +
      zeros5 + " \n" + b(3) + b(3) + "AXIAL, LBS" + b(2) + "LAT. y, LBS" + b(2) + "LAT. z, LBS" +
      b(1) + "MOM x,LBS-IN" + b(1) + "MOM y,LBS-IN" + b(1) + "MOM z,LBS-IN \n" + b(3) + zeros5 +
      b(6) + "-1000.0 \n" + b(3) + b(5) + "STR, PSI \n" + b(3) + b(7) + "150.00 \n" +
      // Along-pile table: x and the selected columns 2 and 9, LINEREAL(12, 4).
      "\n\n"
      "        * EFFECTS FOR LATERALLY LOADED PILE *    \n"
      "\n" +
      b(12) + b(2) + "  DISPL.  " + b(2) + "  MOMENT   \n" + b(12) + b(2) + "   y-DIR  " + b(2) +
      "   z-DIR   \n" + b(2) + "     x(FT)" + b(2) + "    IN    " + b(2) + "  LBS-IN   \n" +
      repeat(b(2) + std::string(10, '*'), 3) + " \n" + b(6) + "0.0000" + b(6) + "0.5000" + b(5) +
      "-1000.0 \n" + b(6) + "2.0000" + b(6) + "0.2500" + b(6) + "0.0000 \n" + b(6) + "4.0000" +
      b(2) + "6.2500E-02" + b(6) + "0.0000 \n";
  EXPECT_EQ(tail(context, StreamId::Results, start), expected);
}

TEST_F(PileTablesTest, PrintOptionZeroLeavesTheResultsFileAlone) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpStore(store, 1);
  // Print option 0 silences the results file alone. The output report and the summary must still
  // be written, which the last two checks confirm.
  current.printOption = 0;
  auto& results = piles(1);
  fillPile(results[0]);
  const std::size_t start = mark(context, StreamId::Results);
  const std::size_t reportStart = mark(context, StreamId::OutputReport);
  ENVEWR(context, store, results, analysisTableOptions(store, current, selection({2, 9}), false),
         1);
  EXPECT_EQ(tail(context, StreamId::Results, start), "");
  EXPECT_NE(tail(context, StreamId::OutputReport, reportStart).find("* PILE GROUP *     1"),
            std::string::npos);
  // The summary was not marked, so the search covers the whole file and not only a tail.
  EXPECT_NE(closedText(context, StreamId::Summary).find("* MAXIMUM VALUES AND LOCATIONS *"),
            std::string::npos);
}

// The x column of each printed along-pile line, in feet.
std::vector<std::string> printedDepths(const std::string& results) {
  std::vector<std::string> depths;
  // The first run of ten stars is the rule below the column headings, so the lines after it are
  // the nodes. Without an along-pile table both searches give npos, the loop does not start and
  // the list returned is empty.
  std::size_t at = results.find(std::string(10, '*'));
  at = results.find('\n', at);
  while (at != std::string::npos && at + 1 < results.size()) {
    // Takes the text between two newlines, without either. For a last line that has no newline the
    // length is far too large, and substr cuts it at the end of the text.
    const std::string line = results.substr(at + 1, results.find('\n', at + 1) - at - 1);
    // A node line is at least as wide as its x field of 12 columns, so a shorter line, such as a
    // blank one, marks the end of the table.
    if (line.size() < 12) break;
    // Strips the leading blanks of the x field, giving for instance 1.2500. The field must hold a
    // value: for one that is all blank, find_first_not_of returns npos and substr throws.
    depths.push_back(line.substr(0, 12).substr(line.substr(0, 12).find_first_not_of(' ')));
    at = results.find('\n', at + 1);
  }
  return depths;
}

TEST_F(PileTablesTest, PrintedNodesFollowTheInterval) {
  struct Row {
    int printOption;
    int interval;
    std::vector<std::string> depths;  // ft, h = 0.25 ft
    const char* source;
  };
  // The cases cover a step that ends exactly at the pile tip, a step of zero, a step longer than
  // the pile and a step that does not divide the increments. With 7, nodes 0, 7 and 14 are printed
  // and the tip at node 20 is left out, as no line is added for it.
  const Row rows[] = {
      {2, 5, {"0.0000", "1.2500", "2.5000", "3.7500", "5.0000"}, "N = 5, n = 20: 0, 5, ... 20"},
      {1, 0, {"0.0000"}, "N = 0: the head line only"},
      {2, 30, {"0.0000", "5.0000"}, "S = min(n, N) = 20"},
      {2, 7, {"0.0000", "1.7500", "3.5000"}, "node 21 would pass n"},
  };
  for (const Row& row : rows) {
    RunContext context = openedContext();
    ProblemStore store;
    setUpStore(store, 1);
    // Sixty inches over 20 increments gives 3 in, or 0.25 ft, between nodes, so node 5 is at 1.25
    // ft and node 14 at 3.5 ft.
    store.pileProperties[0] = PileProperty{20, 60.0, 1, {}};
    current.printOption = row.printOption;
    current.printInterval = row.interval;
    // The results are not filled, since only the x column is read. Even along.increments is not
    // set, yet the nodes are expected: their number comes from the pile property.
    auto& results = piles(1);
    const std::size_t start = mark(context, StreamId::Results);
    ENVEWR(context, store, results, analysisTableOptions(store, current, selection({2}), false), 1);
    EXPECT_EQ(printedDepths(tail(context, StreamId::Results, start)), row.depths) << row.source;
  }
}

// Records 1-4 (pile-top values), 5 and 7 (extremes) and 6 and 8 (their depths), each value
// exact in a field of 25 columns; forces in report units; extremes over nodes 0-4 with ties
// kept at the node nearest the head.
TEST_F(PileTablesTest, ScratchRecordsWrittenAndReadBack) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpStore(store, 1);
  auto& results = piles(1);
  fillPile(results[0]);
  ENVEWR(context, store, results, analysisTableOptions(store, current, selection({2, 9}), false),
         1);
  ASSERT_TRUE(context.status.ok());

  // Right-aligns a number in its field of 25 columns; a text longer than that would make the blank
  // count negative, which b() cannot take.
  const auto v = [](const std::string& text) {
    return b(25 - static_cast<int>(text.size())) + text;
  };
  const std::string z = v("0");
  // The records of pile-top values start with 17 columns: five blanks, the pile number in six and
  // six blanks. The ones with displacements hold six values, and the ones with reactions hold
  // seven, the stress being the last.
  const std::string pile = b(5) + "     1" + b(6);
  // This label and the depth label below are both 11 columns wide, so an extreme stands exactly
  // above the depth at which it occurs.
  const std::string extremes = " " + b(7) + "1" + b(2);
  const std::string depthLabel = b(5) + "x(FT)" + b(1);
  // The extremes and their depths come as full sets of 25 values whatever is selected. The minima
  // count up as 1 + 1 + 6 + 1 + 16 = 25. A depth of 0 stands for an extreme at the head and also
  // for a column that is zero all along, as the tie goes to the first node.
  const std::string expected =
      pile + v("0.5") + repeat(z, 5) + " \n" + pile + v("1000") + repeat(z, 4) + v("2500") +
      v("150") + " \n" + pile + v("0.25") + repeat(z, 5) + " \n" + pile + repeat(z, 5) +
      v("-1000") + v("150") + " \n" +
      // Minima: column 2 is 0.0625 at node 4 (4 ft), column 9 is -1000 at the head.
      extremes + z + v("0.0625") + repeat(z, 6) + v("-1000") + repeat(z, 16) + " \n" + depthLabel +
      z + v("4") + repeat(z, 23) + " \n" +
      // Maxima: column 2 is 0.5 at the head, column 9 is 2500 at node 1 (1 ft).
      extremes + z + v("0.5") + repeat(z, 6) + v("2500") + repeat(z, 16) + " \n" + depthLabel +
      repeat(z, 8) + v("1") + repeat(z, 16) + " \n";
  EXPECT_EQ(read(StreamId::EnvelopeScratch), expected);

  // The reader is told how many piles to expect and returns nothing if it cannot read them, so the
  // value is asserted before it is used.
  const auto back = readEnvelopeScratch(file(StreamId::EnvelopeScratch).string(), 1);
  ASSERT_TRUE(back.has_value());
  const PileScratch& r = (*back)[0];
  const double tolerance = 1e-12;  // every value here is exact in the printed digits
  EXPECT_EQ(r.pile, 1);
  EXPECT_NEAR(r.globalDisplacement[0], 0.5, tolerance);
  EXPECT_NEAR(r.globalReaction[5], 2500.0, tolerance);
  // The stress sits in index 6, right after the six force and moment components, so the reaction
  // arrays have seven entries and the displacement arrays six.
  EXPECT_NEAR(r.globalReaction[6], 150.0, tolerance);
  EXPECT_NEAR(r.localReaction[5], -1000.0, tolerance);
  EXPECT_NEAR(r.minimum[1], 0.0625, tolerance);
  EXPECT_NEAR(r.minimumAt[1], 4.0, tolerance);
  EXPECT_NEAR(r.maximum[8], 2500.0, tolerance);
  EXPECT_NEAR(r.maximumAt[8], 1.0, tolerance);
  // The file holds the eight records of one pile, so asking for two piles must fail as a whole and
  // not return a partial list.
  EXPECT_FALSE(readEnvelopeScratch(file(StreamId::EnvelopeScratch).string(), 2).has_value());
}

// Kips: forces and the stress divided by 1000 before they are written.
TEST_F(PileTablesTest, ScratchRecordsInReportForceUnits) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpStore(store, 1);
  store.units = UnitSystem{1, 1};
  // The labels follow the unit change. The column labels still name pounds, which does not matter
  // for scratch records without headings; a test that reads table headings in kips would have to
  // rebuild them too.
  store.labels = UNITLABELS(1, 1);
  auto& results = piles(1);
  fillPile(results[0]);
  ENVEWR(context, store, results, analysisTableOptions(store, current, selection({2, 9}), false),
         1);
  const auto back = readEnvelopeScratch(file(StreamId::EnvelopeScratch).string(), 1);
  ASSERT_TRUE(back.has_value());
  const double tolerance = 1e-12;
  EXPECT_NEAR((*back)[0].globalReaction[0], 1.0, tolerance);
  // The stress is scaled like a force: 150 / 1000 = 0.15. Displacements and the deflection column
  // have no force in their unit and must come back unscaled.
  EXPECT_NEAR((*back)[0].globalReaction[6], 0.15, tolerance);
  EXPECT_NEAR((*back)[0].globalDisplacement[0], 0.5, tolerance);  // displacements as held
  EXPECT_NEAR((*back)[0].maximum[8], 2.5, tolerance);             // column 9 converted
  EXPECT_NEAR((*back)[0].maximum[1], 0.5, tolerance);             // column 2 as held
}

TEST_F(PileTablesTest, TiesOverPilesKeepTheLowerPileNumber) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpStore(store, 2);
  auto& results = piles(2);
  fillPile(results[0]);
  fillPile(results[1]);
  // The only difference between the piles. It moves the minimum of the y displacement to pile 2
  // and leaves the other columns tied. Extremes are taken with their sign, so the maximum of that
  // column is the 0 of pile 1 and not the larger magnitude of -0.3.
  results[1].head.current.globalDisplacement[1] = -0.3;
  const std::size_t start = mark(context, StreamId::Summary);
  ENVEWR(context, store, results, analysisTableOptions(store, current, selection({2}), false), 1);
  const std::string summary = tail(context, StreamId::Summary, start);

  // E11.4 with a leading zero, two blanks after each; pile numbers in six columns.
  const std::string z = " 0.0000E+00" + b(2);
  const std::string table =
      "       * PILE TOP DISPLACEMENTS * \n" + b(4) + " PILE GROUP  " + "DISP. X, IN  " +
      "DISP. Y, IN  " + "DISP. Z, IN  " + "ROT. X, RAD  " + "ROT. Y, RAD  " + "ROT. Z, RAD   \n" +
      b(5) + std::string(10, '*') + b(2) + repeat(std::string(11, '*') + b(2), 6) + " \n" + b(5) +
      "     1" + b(6) + " 0.5000E+00" + b(2) + repeat(z, 5) + " \n" + b(5) + "     2" + b(6) +
      " 0.5000E+00" + b(2) + "-0.3000E+00" + b(2) + repeat(z, 4) + " \n" + "  MINIMUM  " + b(6) +
      " 0.5000E+00" + b(2) + "-0.3000E+00" + b(2) + repeat(z, 4) + " \n" + "  Pile N. " + b(7) +
      b(5) + "     1" + b(2) + b(5) + "     2" + b(2) + repeat(b(5) + "     1" + b(2), 4) + " \n" +
      "  MAXIMUM  " + b(6) + " 0.5000E+00" + b(2) + repeat(z, 5) + " \n" + "  Pile N. " + b(7) +
      repeat(b(5) + "     1" + b(2), 6) + " \n";
  // Searched for and not compared as a whole, because the summary holds other tables besides this
  // one.
  EXPECT_NE(summary.find(table), std::string::npos) << summary;
}

TEST_F(PileTablesTest, RatioColumnsOnlyForACombination) {
  for (const bool combination : {false, true}) {
    RunContext context = openedContext();
    ProblemStore store;
    setUpStore(store, 1);
    current.printOption = 1;
    auto& results = piles(1);
    const std::size_t start = mark(context, StreamId::Results);
    ENVEWR(context, store, results,
           analysisTableOptions(store, current, selection({2, 24, 25}), combination), 1);
    // The results are not filled, because the test depends on the headings alone: with columns 24
    // and 25 selected in both passes, only the combination flag decides whether DEM./CAP. appears.
    const std::string text = tail(context, StreamId::Results, start);
    EXPECT_EQ(text.find("DEM./CAP.") != std::string::npos, combination);
  }
}

// Envelopes print their own set with the envelope's options: print option 1 shows the
// along-pile tables for the load-case envelopes only, and the DEM./CAP. columns only for
// the combination envelopes.
TEST_F(PileTablesTest, EnvelopesPrintTheirSetWithTheEnvelopeOptions) {
  struct Row {
    bool combinations;
    ResultSet set;
    bool alongTable;
    const char* source;
  };
  const Row rows[] = {
      {false, ResultSet::Minimum, true, "load-case envelope, print option 1"},
      {true, ResultSet::Maximum, false, "combination envelope needs print option 2"},
  };
  for (const Row& row : rows) {
    RunContext context = openedContext();
    ProblemStore store;
    setUpStore(store, 1);
    // If the writer took its print option from here and not from the envelope, the combination
    // case would print its along-pile table and fail.
    current.printOption = 2;  // of the last analysis: not the envelope's
    current.printInterval = 1;
    // Both envelopes get equal settings, column 24 included, so a difference between the two cases
    // can come only from the combinations argument.
    for (EnvelopeOptions* envelope : {&store.caseEnvelope, &store.combinationEnvelope}) {
      envelope->flag = 1;
      envelope->printOption = 1;
      envelope->printInterval = 1;
      envelope->columns = selection({2, 24});
    }
    auto& results = piles(1);
    fillPile(results[0]);
    HeadValues& head =
        row.set == ResultSet::Minimum ? results[0].head.minimum : results[0].head.maximum;
    // A value found nowhere else marks the set under test. The text must show 777.00 and must not
    // show the 150.00 that fillPile put into the current set.
    head.stress = 777.0;
    const std::size_t start = mark(context, StreamId::Results);
    ENVEWR(context, store, results, envelopeTableOptions(store, current, row.combinations, row.set),
           1);
    const std::string text = tail(context, StreamId::Results, start);
    EXPECT_NE(text.find("777.00"), std::string::npos) << row.source;
    EXPECT_EQ(text.find("150.00"), std::string::npos) << row.source;  // the current stress
    EXPECT_EQ(text.find("EFFECTS FOR LATERALLY LOADED PILE") != std::string::npos, row.alongTable)
        << row.source;
    // Neither case has both a combination and an along-pile table, so the heading is expected in
    // neither. The flag of column 24 for a combination is therefore checked directly on the
    // options at the end of the test.
    EXPECT_EQ(text.find("DEM./CAP.") != std::string::npos, row.combinations && row.alongTable)
        << row.source;
  }
  RunContext context = openedContext();
  ProblemStore store;
  setUpStore(store, 1);
  store.caseEnvelope.columns = selection({2, 24});
  store.combinationEnvelope.columns = selection({2, 24});
  // Index 23 is column 24, a ratio column: selected in both envelopes, it survives only in the
  // options for combinations.
  EXPECT_TRUE(envelopeTableOptions(store, current, true, ResultSet::Minimum).columns[23]);
  EXPECT_FALSE(envelopeTableOptions(store, current, false, ResultSet::Minimum).columns[23]);
}

TEST(ColumnReduction, AxialColumnsNeedVariationAndAGeneratedCurve) {
  struct Row {
    int variation;
    int curve;  // load-settlement curve of the only pile
    bool axialShown;
    const char* source;
  };
  // A curve number of zero or below counts as generated and a positive one as a user curve. The
  // axial columns need both conditions, so each of the last two cases breaks just one of them.
  const Row rows[] = {
      {1, 0, true, "variation and a generated curve"},
      {1, -3, true, "generated curves are numbered negatively"},
      {1, 2, false, "user curve only"},
      {0, 0, false, "no variation"},
  };
  for (const Row& row : rows) {
    ProblemStore store;
    setUpStore(store, 1);
    AnalysisControls current;
    current.axialVariation = row.variation;
    // Overrides the user curve 2 that setUpStore gives, which on its own would drop the axial
    // columns.
    store.pileRows[0].loadSettlementCurve = row.curve;
    ColumnFlags all{};
    all.fill(true);
    const ColumnFlags flags = reduceColumns(all, store, current, true, false);
    for (const int c : {1, 5, 6, 7, 8, 18}) EXPECT_EQ(flags[c - 1], row.axialShown) << row.source;
    // Column 2 is not an axial column and has to stay on in every case, so the reduction must not
    // clear more than it should.
    EXPECT_TRUE(flags[1]);
  }
}

TEST_F(PileTablesTest, SameOutputWithOneAndTwoThreads) {
  std::vector<std::string> outputs;
  // The run on one thread comes first and serves as the reference for the second.
  for (const int threads : {1, 2}) {
    RunContext context = openedContext();
    ProblemStore store;
    setUpStore(store, 3);
    current.printOption = 2;
    current.printInterval = 1;
    auto& results = piles(3);
    for (int p = 0; p < 3; ++p) {
      fillPile(results[p]);
      // Set after fillPile, which would overwrite it with 150. The stresses 0, 100 and 200 tell
      // the piles apart, so blocks written in the wrong order change the text.
      results[p].head.current.stress = 100.0 * p;
    }
    ENVEWR(context, store, results,
           analysisTableOptions(store, current, selection({2, 9, 12}), false), threads);
    std::string all;
    for (const StreamId id : {StreamId::OutputReport, StreamId::Results, StreamId::Summary,
                              StreamId::CaseSummary, StreamId::EnvelopeScratch}) {
      // The form feed marks where each file ends, so text that moved from the end of one file to
      // the start of the next would still show as a difference.
      all += closedText(context, id) + "\f";
    }
    outputs.push_back(all);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
}

// The stress of pile p (from 1): each pile's blocks show a value of their own.
double pileStress(int p) { return 1000.0 + p; }

// `count` piles of the minimum envelope set, each with its own head stress and deflections.
void fillEnvelopePiles(std::vector<PileResults>& results) {
  for (std::size_t k = 0; k < results.size(); ++k) {
    PileResults& pile = results[k];
    fillPile(pile);
    // The values are made in the current set, copied to the minimum set and then cleared from the
    // current head values, so pile-top tables drawn from the wrong set would lack the stress the
    // test looks for.
    pile.head.minimum = pile.head.current;
    pile.along.minimum = pile.along.current;
    pile.head.current = HeadValues{};
    pile.head.minimum.stress = pileStress(static_cast<int>(k) + 1);
    // Node 2 runs from 0.25 for the first pile to 0.25 + 0.069 = 0.319 for the seventieth. That
    // stays between its neighbours 0.4 and 0.125, so the extremes of the column remain at the head
    // and the last node for every pile.
    pile.along.minimum.quantity[1][kHeadSlot + 2] = 0.25 + 0.001 * static_cast<double>(k);
  }
}

// The positions in `text` of the lines that open with `label` and a pile number, with the
// numbers in the order they come.
std::vector<std::pair<std::size_t, int>> pileLines(const std::string& text,
                                                   const std::string& label) {
  // Walks the text line by line and keeps the offset at which each match starts, so the caller can
  // tell where the block of one pile ends and the next begins.
  std::vector<std::pair<std::size_t, int>> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    // Calling rfind with position 0 tests only the start of the line, so a label further in does
    // not count and the leading blanks are part of the label. The pile number must follow it: stoi
    // skips the blanks before the number but throws if there is none.
    if (line.rfind(label, 0) == 0) lines.emplace_back(at, std::stoi(line.substr(label.size())));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// More piles than the writer builds at once, from an envelope with every table: each file
// holds the same bytes on one and on two threads, every pile's blocks in pile order, each
// with that pile's values.
TEST_F(PileTablesTest, ParallelBlocksAreTheSerialBytesInPileOrder) {
  constexpr int kPiles = 70;
  std::vector<std::array<std::string, 5>> outputs;
  constexpr std::array<StreamId, 5> kFiles = {StreamId::OutputReport, StreamId::Results,
                                              StreamId::EnvelopeScratch, StreamId::Summary,
                                              StreamId::CaseSummary};
  for (const int threads : {1, 2}) {
    RunContext context = openedContext();
    ProblemStore store;
    setUpStore(store, kPiles);
    store.combinationEnvelope = {1, 2, 1, selection({2, 9, 12, 24})};
    auto& results = piles(kPiles);
    fillEnvelopePiles(results);
    ENVEWR(context, store, results,
           envelopeTableOptions(store, current, true, ResultSet::Minimum), threads);
    std::array<std::string, 5> files;
    for (std::size_t f = 0; f < kFiles.size(); ++f) files[f] = closedText(context, kFiles[f]);
    outputs.push_back(files);
  }
  // Compares file by file and not as one string, so a failure names the index in kFiles of the
  // file that differs.
  for (std::size_t f = 0; f < kFiles.size(); ++f) EXPECT_EQ(outputs[0][f], outputs[1][f]) << f;

  // PUTREAL(15, 8) in the output report, PUTREAL(13, 4) in the results file.
  const std::vector<std::tuple<std::string, std::string, int>> blocks = {
      {outputs[1][0], "* PILE GROUP *", 8}, {outputs[1][1], "       * PILE GROUP *", 4}};
  for (const auto& [text, label, digits] : blocks) {
    const auto lines = pileLines(text, label);
    // An assertion and not an expectation, since the loop below indexes the list up to kPiles and
    // would run past its end if a line were missing.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kPiles)) << label;
    for (int p = 1; p <= kPiles; ++p) {
      const std::size_t k = static_cast<std::size_t>(p - 1);
      EXPECT_EQ(lines[k].second, p) << label;
      // The block of a pile reaches to the heading line of the next pile, and that of the last one
      // to the end of the text.
      const std::size_t next = p < kPiles ? lines[k + 1].first : text.size();
      // Formatted in a wide field and then stripped of blanks, so the search depends on the digits
      // and not on the column width. Pile 1 gives 1001.0 in the results file and 1001.00000 in the
      // output report.
      std::string stress = formatReal(20, digits, pileStress(p));
      stress.erase(0, stress.find_first_not_of(' '));
      // The search starts at the pile's own heading. A stress that is absent gives npos and one
      // that stands only in a later block gives a larger offset; both fail the comparison with the
      // start of the next block.
      const std::size_t at = text.find(stress, lines[k].first);
      EXPECT_LT(at, next) << label << ", pile " << p;
    }
  }
  // Eight records a pile; the first one of each names it after five blanks.
  std::istringstream scratch(outputs[1][2]);
  std::vector<std::string> records;
  for (std::string line; std::getline(scratch, line);) records.push_back(line);
  // Seventy piles give 8 x 70 = 560 lines. Asserted first, because the loop reads every eighth
  // record by index.
  ASSERT_EQ(records.size(), static_cast<std::size_t>(8 * kPiles));
  for (int p = 1; p <= kPiles; ++p) {
    // Skips the five blanks and reads the six columns of the pile number. Pile 3, for example,
    // starts at record 8 x 2 = 16.
    EXPECT_EQ(std::stoi(records[static_cast<std::size_t>(8 * (p - 1))].substr(5, 6)), p);
  }
}

// A property without increments: no along-pile lines, and zero extremes in the records.
TEST_F(PileTablesTest, PileWithoutIncrementsStillWritesItsRecords) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpStore(store, 1);
  // Only the property is changed: fillPile still stores four increments and node values in the
  // results. The zero extremes expected below show that the count of the property decides, since
  // otherwise the moment of 2500 would be found.
  store.pileProperties[0].increments = 0;
  current.printOption = 2;
  current.printInterval = 1;
  auto& results = piles(1);
  fillPile(results[0]);
  const std::size_t start = mark(context, StreamId::OutputReport);
  ENVEWR(context, store, results, analysisTableOptions(store, current, selection({2, 9}), false),
         1);
  const std::string report = tail(context, StreamId::OutputReport, start);
  const std::string flagsEnd = b(4) + "0" + b(4) + "0 \n";
  // The report has to end with the flag line, whose last two columns are off for a load case; a
  // node line after it would change the ending.
  EXPECT_EQ(report.substr(report.size() - flagsEnd.size()), flagsEnd);
  const auto back = readEnvelopeScratch(file(StreamId::EnvelopeScratch).string(), 1);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ((*back)[0].maximum[8], 0.0);
  EXPECT_EQ((*back)[0].minimum[1], 0.0);
  // The pile-top values do not depend on the increments and are still written in full.
  EXPECT_EQ((*back)[0].globalReaction[0], 1000.0);
}

TEST_F(PileTablesTest, ClearingKeepsTheEnvelopes) {
  auto& results = piles(1);
  fillPile(results[0]);
  results[0].head.maximum.stress = 7.0;
  results[0].along.minimum.quantity[1][kHeadSlot] = -2.0;
  // Resets the current set only. The envelopes gather extremes over several analyses, so clearing
  // them between two analyses would lose what the earlier ones gave.
  clearPileResults(results);
  EXPECT_EQ(results[0].head.current.stress, 0.0);
  EXPECT_EQ(results[0].along.current.at(1, 0), 0.0);
  EXPECT_EQ(results[0].head.maximum.stress, 7.0);
  // The accessor takes the column from 0 and the node from the head, so at(1, 0) reads the slot
  // quantity[1][kHeadSlot] written above.
  EXPECT_EQ(results[0].along.minimum.at(1, 0), -2.0);
}

TEST_F(PileTablesTest, UnreadableScratchFileEndsTheRun) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpStore(store, 1);
  auto& results = piles(1);
  // A directory at the scratch path cannot be opened for writing.
  std::filesystem::create_directories(file(StreamId::EnvelopeScratch));
  ENVEWR(context, store, results, analysisTableOptions(store, current, selection({2}), false), 1);
  // The failure is reported through the status of the context and not by an exception, so a caller
  // has to look at the status after the writer returns.
  EXPECT_EQ(context.status.code(), CompletionCode::RunFileUnusable);
}

// ---- plane analysis ----

// A plane store: as setUpStore, with the plane column names.
void setUpPlaneStore(ProblemStore& store, int piles) {
  // Runs first because it sets the space type and the space names, which the next two lines
  // replace; called last it would undo them.
  setUpStore(store, piles);
  store.control.analysisType = 2;
  store.columnLabels = COLLABELS(AnalysisType::Plane, store.labels);
}

// A plane pile as the pile layer stores it: X, Y and about Z in the space slots 0, 1 and 5.
void fillPlanePile(PileResults& pile, const DofVector<6>& globalForce, double stress) {
  HeadValues& head = pile.head.current;
  // The in-plane rotation goes into slot 5, not slot 2. A writer of plane tables has to pick slots
  // 0, 1 and 5, and one that took the first three would print 0 where 0.25 belongs.
  head.globalDisplacement = {0.5, 0.125, 0, 0, 0, 0.25};
  // The forces and the stress are parameters so that two piles can differ in them while their
  // displacements stay equal.
  head.globalForce = globalForce;
  head.localDisplacement = {0.375, 0.25, 0, 0, 0, 0.25};
  head.localForce = {800.0, 300.0, 0, 0, 0, -1000.0};
  head.stress = stress;
  setAlong(pile.along.current, 2, {0.5, 0.4, 0.25, 0.125, 0.0625});
  setAlong(pile.along.current, 3, {9.0, 9.0, 9.0, 9.0, 9.0});         // a z column holds nothing in
  setAlong(pile.along.current, 9, {-1000.0, 2500.0, 0.0, 0.0, 0.0});  // a plane run; shown
  pile.along.increments = 4;                                          // here if printed
}

TEST_F(PileTablesTest, PlanePileTopBlockInTheResultsFile) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpPlaneStore(store, 1);
  current.printOption = 1;
  // A step of 4 on 4 increments prints the head and the last node only, at 0 and 4 ft.
  current.printInterval = 4;
  auto& results = piles(1);
  fillPlanePile(results[0], {1000.0, -200.0, 0, 0, 0, 2500.0}, 150.0);
  const std::size_t start = mark(context, StreamId::Results);
  ENVEWR2D(context, store, results,
           analysisTableOptions(store, current, selection({2, 3, 9, 10}), false), 1);

  // Six blanks, then headings right-aligned and PUTREAL(12, 4) values in 12 columns; the
  // slope has no unit.
  const std::string rule = b(7) + std::string(39, '-') + " \n";
  // A plane pile has three displacements, three reactions and the stress, and all seven stand on
  // one line for each coordinate system. The space block spreads them over separate lines for
  // displacements, reactions and stress.
  const std::string expected =
      "\n\n"
      "       * PILE GROUP *     1 \n"
      "\n\n"
      "        * PILE TOP DISPLACEMENTS AND REACTIONS * \n"
      "\n"
      "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM \n" +
      rule + b(6) + b(2) + "DISP.X, IN" + b(2) + "DISP.Y, IN" + b(7) + "SLOPE" + b(2) +
      "FOR.X, LBS" + b(2) + "FOR.Y, LBS" + b(3) + "BM,LBS-IN" + b(1) + "STRESS, PSI \n" + b(6) +
      b(6) + "0.5000" + b(6) + "0.1250" + b(6) + "0.2500" + b(6) + "1000.0" + b(5) + "-200.00" +
      b(6) + "2500.0" + b(6) + "150.00 \n" + "\n" +
      "       THE PILE COORDINATE SYSTEM (LOCAL AXES) \n" + rule + b(6) + b(2) + "DISP.x, IN" +
      b(2) + "DISP.y, IN" + b(7) + "SLOPE" + b(2) + "AXIAL, LBS" + b(4) + "LAT, LBS" + b(3) +
      "BM,LBS-IN" + b(1) + "STRESS, PSI \n" + b(6) + b(6) + "0.3750" + b(6) + "0.2500" + b(6) +
      "0.2500" + b(6) + "800.00" + b(6) + "300.00" + b(5) + "-1000.0" + b(6) + "150.00 \n" +
      // The plane names of columns 2 and 9; the z columns 3 and 10 are not printed.
      "\n\n"
      "        * EFFECTS FOR LATERALLY LOADED PILE *    \n"
      "\n" +
      b(12) + b(2) + "  DISPL.  " + b(2) + "  BENDING  \n" + b(12) + b(2) + "   y-DIR  " + b(2) +
      "  MOMENT   \n" + b(2) + "     x(FT)" + b(2) + "    IN    " + b(2) + "  LBS-IN   \n" +
      repeat(b(2) + std::string(10, '*'), 3) + " \n" + b(6) + "0.0000" + b(6) + "0.5000" + b(5) +
      "-1000.0 \n" + b(6) + "4.0000" + b(2) + "6.2500E-02" + b(6) + "0.0000 \n";
  EXPECT_EQ(tail(context, StreamId::Results, start), expected);
}

// The output report: three displacements, three reactions and the stress per line, and the
// 25 flags with the second-direction columns off even though all are asked for.
TEST_F(PileTablesTest, PlaneOutputReportBlock) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpPlaneStore(store, 1);
  auto& results = piles(1);
  fillPlanePile(results[0], {1000.0, -200.0, 0, 0, 0, 2500.0}, 150.0);
  // Asking for everything shows that the second-direction columns are dropped by the kind of
  // analysis and not for want of being selected.
  std::array<int, kAlongPileQuantities> all{};
  all.fill(1);
  const std::size_t start = mark(context, StreamId::OutputReport);
  ENVEWR2D(context, store, results, analysisTableOptions(store, current, all, false), 1);
  const std::string report = tail(context, StreamId::OutputReport, start);

  // PUTREAL(15, 8) with two blanks after each value, five blanks before each group.
  const auto v = [](const std::string& text) {
    return b(15 - static_cast<int>(text.size())) + text;
  };
  const std::string global = b(5) + v("0.50000000") + b(2) + v("0.12500000") + b(2) +
                             v("0.25000000") + b(2) + b(5) + v("1000.00000") + b(2) +
                             v("-200.000000") + b(2) + v("2500.00000") + b(2) + v("150.000000") +
                             " \n";
  const std::string local = b(5) + v("0.37500000") + b(2) + v("0.25000000") + b(2) +
                            v("0.25000000") + b(2) + b(5) + v("800.000000") + b(2) +
                            v("300.000000") + b(2) + v("-1000.00000") + b(2) + v("150.000000") +
                            " \n";
  // A load case without axial variation: of the plane columns 2, 9, 12, 15, 19, 20, 22 stay.
  const std::string flags = b(8) + "25" + b(4) + "0" + b(4) + "1" + repeat(b(4) + "0", 6) + b(4) +
                            "1" + repeat(b(4) + "0", 2) + b(4) + "1" + repeat(b(4) + "0", 2) +
                            b(4) + "1" + repeat(b(4) + "0", 3) + repeat(b(4) + "1", 2) + b(4) +
                            "0" + b(4) + "1" + repeat(b(4) + "0", 3) + " \n";
  const std::string expected =
      "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE \n"
      "* PILE GROUP *     1 \n"
      "       * PILE TOP DISP. AND REACT. GLOBAL \n" +
      global + "       * PILE TOP DISP. AND REACT. LOCAL \n" + local +
      "        * EFFECTS FOR LATERALLY LOADED PILE *    \n" + flags;
  // Only the part up to the flag line is compared exactly. The node lines after it are checked by
  // content and by length.
  EXPECT_EQ(report.substr(0, expected.size()), expected);
  // x and seven columns per node: 9.0 of column 3 is never written.
  EXPECT_EQ(report.find("9.0000000"), std::string::npos);
  const std::string head =
      report.substr(expected.size(), report.find('\n', expected.size()) - expected.size());
  // Six blanks, eight fields of 16 columns and a closing blank make 135 characters, so one column
  // too many or too few shows even if its values are zero.
  EXPECT_EQ(head.size(), 6u + 8u * 16u + 1u);
}

// The tables of all piles: three displacement columns, the stress as the fourth reaction
// column, no separate stress table, the extreme rows after seven blanks with "Pile G.".
TEST_F(PileTablesTest, PlaneTablesOfAllPiles) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpPlaneStore(store, 2);
  auto& results = piles(2);
  fillPlanePile(results[0], {1000.0, -200.0, 0, 0, 0, 2500.0}, 150.0);
  // The values make the extremes fall on different piles. X force, moment and stress are smallest
  // in pile 2, while the Y force is smallest in pile 1 with -200, so the row of pile numbers for
  // the minima reads 2, 1, 2, 2 and that for the maxima 1, 2, 1, 1.
  fillPlanePile(results[1], {500.0, 100.0, 0, 0, 0, -3000.0}, 50.0);
  const std::size_t start = mark(context, StreamId::Summary);
  const std::size_t caseStart = mark(context, StreamId::CaseSummary);
  ENVEWR2D(context, store, results,
           analysisTableOptions(store, current, selection({2, 3, 9}), false), 1);
  const std::string summary = tail(context, StreamId::Summary, start);
  const std::string caseSummary = tail(context, StreamId::CaseSummary, caseStart);

  const std::string stars = std::string(10, '*') + b(2);
  const auto e = [](const std::string& text) { return text + b(2); };  // E11.4 and two blanks
  const auto row = [&](const std::string& pile, std::initializer_list<std::string> values) {
    std::string line = b(5) + pile + b(6);
    for (const std::string& value : values) line += e(value);
    return line + " \n";
  };
  // From here on this name hides the fixture's piles(), so the results have to be fetched before
  // it. The five blanks and the number fill six columns only for numbers below 10.
  const auto piles = [&](std::initializer_list<int> numbers) {
    std::string line = b(7) + "  Pile G. ";
    for (const int n : numbers) line += b(5) + "     " + std::to_string(n) + b(2);
    return line + " \n";
  };
  // Both piles have the same displacements, so each extreme is a tie and goes to pile 1.
  const std::string displacements =
      "       * PILE TOP DISPLACEMENTS * \n" + b(4) + " PILE GROUP  " + "DISP. X, IN  " +
      "DISP. Y, IN  " + "ROT. Z, RAD   \n" + b(5) + stars + repeat(std::string(11, '*') + b(2), 3) +
      " \n" + row("     1", {" 0.5000E+00", " 0.1250E+00", " 0.2500E+00"}) +
      row("     2", {" 0.5000E+00", " 0.1250E+00", " 0.2500E+00"}) + b(7) + "  MINIMUM " +
      e(" 0.5000E+00") + e(" 0.1250E+00") + e(" 0.2500E+00") + " \n" + piles({1, 1, 1}) + b(7) +
      "  MAXIMUM " + e(" 0.5000E+00") + e(" 0.1250E+00") + e(" 0.2500E+00") + " \n" +
      piles({1, 1, 1});
  const std::string reactions =
      "       * PILE TOP REACTIONS * \n" + b(4) + " PILE GROUP  " + "FOR. X, LBS  " +
      "FOR. Y, LBS  " + "MOM Z,LBS-IN " + "STRESS, PSI   \n" + b(5) + stars +
      repeat(std::string(11, '*') + b(2), 4) + " \n" +
      row("     1", {" 0.1000E+04", "-0.2000E+03", " 0.2500E+04", " 0.1500E+03"}) +
      row("     2", {" 0.5000E+03", " 0.1000E+03", "-0.3000E+04", " 0.5000E+02"}) + b(7) +
      "  MINIMUM " + e(" 0.5000E+03") + e("-0.2000E+03") + e("-0.3000E+04") + e(" 0.5000E+02") +
      " \n" + piles({2, 1, 2, 2}) + b(7) + "  MAXIMUM " + e(" 0.1000E+04") + e(" 0.1000E+03") +
      e(" 0.2500E+04") + e(" 0.1500E+03") + " \n" + piles({1, 2, 1, 1});
  EXPECT_NE(summary.find(displacements), std::string::npos) << summary;
  EXPECT_NE(summary.find(reactions), std::string::npos) << summary;
  EXPECT_NE(summary.find("       * PILE TOP REACTIONS * \n" + b(4) + " PILE GROUP  " +
                         "AXIAL, LBS   LAT. y, LBS  MOM z,LBS-IN STRESS, PSI   \n"),
            std::string::npos)
      << summary;
  // The case summary: the same rows under the titles of its own and blank headings.
  const std::size_t globalReactions = caseSummary.find("       * PILE TOP REACTIONS, GLOBAL * \n");
  ASSERT_NE(globalReactions, std::string::npos) << caseSummary;
  // Fixes the offset of the first row as well as its text. Each of the two heading lines is 17 + 4
  // x 13 + 2 = 71 characters with its newline, so the rows must begin 142 characters after the
  // title line.
  EXPECT_EQ(caseSummary.find(reactions.substr(reactions.find(b(5) + "     1")), globalReactions),
            caseSummary.find("\n", globalReactions) + 1 + 2 * (17 + 4 * 13 + 2));
  // Four tables, the stress in the two of reactions: no stress table of its own.
  const auto count = [&](const std::string& text) {
    // Counts the places where the text occurs, moving on by one character after each match so that
    // overlapping ones count too.
    int n = 0;
    for (std::size_t at = summary.find(text); at != std::string::npos;
         at = summary.find(text, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count(" PILE GROUP "), 4);
  EXPECT_EQ(count("STRESS, PSI"), 2);
  EXPECT_EQ(summary.find("Pile N. "), summary.find("Pile N.  "));  // only the along-pile tables
  // The along-pile extremes: the plane names, no z column.
  EXPECT_NE(summary.find("       * MAXIMUM VALUES AND LOCATIONS * \n" + b(11) + b(4) +
                         "  DISPL.  " + b(4) + "  BENDING  \n"),
            std::string::npos)
      << summary;
  // Column 3 was selected and holds 9.0, yet must not appear. The check also catches the space
  // name of column 9, which contains z-DIR, where a plane table says BENDING MOMENT.
  EXPECT_EQ(summary.find("z-DIR"), std::string::npos);
}

// The scratch records keep the space layout: X, Y and about Z in slots 1, 2 and 6 of each
// record, the stress seventh in records 2 and 4, the z slots 0.
TEST_F(PileTablesTest, PlaneScratchRecordsRoundTrip) {
  RunContext context = openedContext();
  ProblemStore store;
  setUpPlaneStore(store, 1);
  auto& results = piles(1);
  fillPlanePile(results[0], {1000.0, -200.0, 0, 0, 0, 2500.0}, 150.0);
  // Only column 2 is selected, but the checks below also read the extremes of column 9: the
  // records keep extremes of columns that are not printed.
  ENVEWR2D(context, store, results, analysisTableOptions(store, current, selection({2}), false), 1);
  ASSERT_TRUE(context.status.ok());
  const auto back = readEnvelopeScratch(file(StreamId::EnvelopeScratch).string(), 1);
  ASSERT_TRUE(back.has_value());
  const PileScratch& r = (*back)[0];
  // Exact comparison works after the trip through text because the values are sums of a few powers
  // of two and have short decimal forms.
  EXPECT_EQ(r.globalDisplacement, (DofVector<6>{0.5, 0.125, 0, 0, 0, 0.25}));
  EXPECT_EQ(r.globalReaction, (std::array<double, 7>{1000.0, -200.0, 0, 0, 0, 2500.0, 150.0}));
  EXPECT_EQ(r.localDisplacement, (DofVector<6>{0.375, 0.25, 0, 0, 0, 0.25}));
  EXPECT_EQ(r.localReaction, (std::array<double, 7>{800.0, 300.0, 0, 0, 0, -1000.0, 150.0}));
  EXPECT_EQ(r.maximum[8], 2500.0);
  EXPECT_EQ(r.maximumAt[8], 1.0);
  EXPECT_EQ(r.minimum[1], 0.0625);
}

// A plane analysis keeps 13 columns whatever the selection asks; a space one keeps all 25
// (a combination with axial variation and a generated curve reduces nothing else).
TEST(ColumnReduction, PlaneAnalysisKeepsItsThirteenColumns) {
  struct Row {
    int analysisType;
    std::vector<int> shown;
    const char* source;
  };
  const Row rows[] = {
      {2, {1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22, 24, 25}, "plane"},
      {3,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
       "space"},
  };
  for (const Row& row : rows) {
    ProblemStore store;
    setUpStore(store, 1);
    store.control.analysisType = row.analysisType;
    // Replaces the user curve of setUpStore. With axial variation and a combination as well, the
    // axial and ratio columns stay on, so the plane analysis is the only thing left that can drop
    // a column.
    store.pileRows[0].loadSettlementCurve = 0;
    AnalysisControls current;
    current.axialVariation = 1;
    std::array<int, kAlongPileQuantities> all{};
    all.fill(1);
    // The envelope options take their selection from the store, while the analysis options get
    // theirs as an argument, so the full selection has to be given in both places.
    store.combinationEnvelope.columns = all;
    ColumnFlags expected{};
    for (const int c : row.shown) expected[c - 1] = true;
    const PileTableOptions analysis = analysisTableOptions(store, current, all, true);
    EXPECT_EQ(analysis.columns, expected) << row.source;
    // With every column asked for, the two sets of flags must agree. They need not agree for a
    // narrower selection.
    EXPECT_EQ(analysis.frontEnd, expected) << row.source;
    EXPECT_EQ(envelopeTableOptions(store, current, true, ResultSet::Maximum).columns, expected)
        << row.source;
  }
}

}  // namespace
}  // namespace pilecap
