/*
 * Takes the load sections of the input from text to store and from store to echo. The reading
 * tests write a small section to the input data file, run one section reader over it and compare
 * the store with values worked out by hand. The validation tests spoil one record of a section
 * that otherwise reads, then check the completion code and the end of the runtime file. The load
 * echo tests skip the reader: they fill the store by hand in internal units, call
 * deriveLoadSections and then echoLoadSections, and check the text. The fixture's store joins
 * these steps; open() empties it, openedContext() alone does not.
 */
#include "input/load_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/analysis_state.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Gives count consecutive integers as one complete record: numbers(1, 25) is "1 2 ... 25" with the
// line end after the last value. The caller can therefore add the next record directly. A count of
// 0 gives an empty string without a line end, so no record at all.
std::string numbers(int first, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(first + i) + (i + 1 < count ? " " : "\n");
  return text;
}

// Ends each entry with a line end. An entry may hold line ends of its own and then becomes several
// records, which is how a spoiled line can bring in extra records.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A column selection of 25 zeros.
constexpr const char* kColumns = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// Base of the reading, validation and echo tests. One store lives as long as the test, so a test
// that loops over rows must either go through open() or overwrite what the previous row left.
class LoadSections : public testing::RunDirectory {
 protected:
  ProblemStore store;  // the test's own; the input phases fill it
  // The text is written before the context is opened, so the run finds its input in place.
  // Emptying the store here lets a loop call open() once per row without values of an earlier row
  // satisfying a later comparison.
  RunContext open(const std::string& text) {
    testing::writeFile(file(StreamId::InputData), text);
    store = ProblemStore{};
    return openedContext();
  }
  // Runs one section reader, then reads the integer that must follow the section.
  int readThenNext(RunContext& context,
                   void (*section)(RecordReader&, RunContext&, ProblemStore&)) {
    // The same reader serves the section and the value after it, because the position in the file
    // has to carry over from one to the other.
    RecordReader reader(context);
    section(reader, context, store);
    // Starts at a value other than the 99 the tests expect, so a read that stores nothing cannot
    // pass.
    int next = 0;
    // Proves that the section took exactly its own records. One record too few and a leftover of
    // the section is read here; one too many and the closing 99 is already gone.
    reader.record({integerField(next, "next value")});
    return next;
  }
};

// ---------------------------------------------------------------------------------------
// Reading

TEST_F(LoadSections, EveryValueOfALoadCaseLandsInItsField) {
  // The numbers differ as far as possible so that two swapped fields show up. The record "1 1 2 3
  // 0" announces one case, sets the envelope flag, and gives print option 2 and interval 3;
  // because the flag is 1, a record of 25 envelope columns follows before the first case.
  RunContext context = open(
      "LOAD CASES\n"
      "1 1 2 3 0\n" +
      numbers(1, 25) +  // envelope columns
      "11 12 4 0 6 70 80\n"
      "0.001 0.0002 0.25 0.0625\n"
      "FIRST CASE, WITH A COMMA\n"
      "3 12 5 6 0 0 7 1\n"
      "2 9 1.75 1 0.003 0.004 2 1 3\n"
      "0\n" +
      numbers(31, 25) +  // case columns
      "2\n"
      "1 2 3 4 5 6 7 8 9\n"
      "11 12 13 14 15 16 17 18 19\n"
      "1\n"
      "0 1 2 8 3 4 0.5 5 0.75\n"
      "14\n"
      "0.5\n1.0\n1\n2\n0.01\n0.02\n0.03\n0.04\n0.05\n0.06\n5\n20\n1\n0\n"
      "1 0 1 0 1 0\n"
      "0.1 100 0.2 200 0.3 300\n"
      "0.4 400 0.5 500 0.6 600\n"
      "7 8 9\n"
      "99\n");
  EXPECT_EQ(readThenNext(context, readLoadCases), 99);
  ASSERT_TRUE(context.status.ok());
  EXPECT_EQ(store.caseEnvelope.flag, 1);
  EXPECT_EQ(store.caseEnvelope.printOption, 2);
  EXPECT_EQ(store.caseEnvelope.printInterval, 3);
  // The envelope columns run from 1 to 25 and the case columns from 31 to 55, so the two
  // selections cannot be mistaken for each other.
  EXPECT_EQ(store.caseEnvelope.columns.front(), 1);
  EXPECT_EQ(store.caseEnvelope.columns.back(), 25);
  ASSERT_EQ(store.loadCases.size(), 1u);
  const LoadCase& c = store.loadCases[0];

  // Starts from a default LoadCase and sets only what the text gives. A value that lands in a
  // field left alone here makes the whole comparison at the end fail.
  LoadCase expected;
  expected.name = "FIRST CASE, WITH A COMMA";
  expected.loadType = 3;
  // From "2 9 1.75 1 0.003 0.004 2 1 3": print option, interval, scale factor, alternative
  // tolerance flag with its two tolerances, axial variation 2, exclusion 1 and previous stiffness
  // 3. The exclusion flag sits between two control values in the file but belongs to the case, not
  // to its controls.
  expected.scaleFactor = 1.75;
  expected.excluded = 1;
  // Gathered from three records. "11 12 4 0 6 70 80" gives the thread setting, loading, cycles and
  // both iteration limits, its first two integers having no counterpart here. The next record
  // gives the two tolerances and the two increment factors, and the record after the case options
  // gives the rest.
  expected.controls = {.threadSetting = 4,
                       .staticLoading = 0,
                       .cycles = 6,
                       .maxCapIterations = 70,
                       .maxPileIterations = 80,
                       .capTolerance = 0.001,
                       .pileTolerance = 0.0002,
                       .incrementFactor = 0.25,
                       .minIncrementFactor = 0.0625,
                       .alternativeTolerance = 1,
                       .alternativeDeflectionTolerance = 0.003,
                       .alternativeRotationTolerance = 0.004,
                       .axialVariation = 2,
                       .previousStiffness = 3,
                       .printOption = 2,
                       .printInterval = 9};
  for (int i = 0; i < 25; ++i) expected.columns[static_cast<std::size_t>(i)] = 31 + i;
  // File order of a load: vertical, Y, moment Z, Z, moment Y, moment X, then X, Y, Z.
  expected.concentratedLoads = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {11, 12, 13, 14, 15, 16, 17, 18, 19}};
  // From "0 1 2 8 3 4 0.5 5 0.75". The leading 0 has no counterpart here, so the axis is the
  // second value and each set number stands just before its factor.
  expected.distributedLoads = {{.axis = 1,
                                .firstRow = 2,
                                .lastRow = 8,
                                .rowIncrement = 3,
                                .setY = 4,
                                .factorY = 0.5,
                                .setZ = 5,
                                .factorZ = 0.75}};
  // From the record after the name, "3 12 5 6 0 0 7 1": load type 3, stiffness request 12 with its
  // two options 5 and 6, two zeros not compared here, this flag 7, and last the 1 that announces
  // the point of definition.
  expected.globalAxialAtHead = 7;
  expected.stiffnessRequest = 12;
  expected.stiffnessPrint = 5;
  expected.stiffnessDiagonalOnly = 6;
  // The count 14 is followed by fourteen records of one value each. The values are kept as one
  // flat list in file order; splitting it into levels and options is left to its users.
  expected.stiffnessValues = {0.5, 1.0, 1, 2, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 5, 20, 1, 0};
  expected.hasDefinitionPoint = 1;
  // Pairs (displacement, load) for X, Y, rotation Z, then Z, rotation Y, rotation X.
  expected.loadSpecified = {1, 0, 1, 0, 1, 0};
  // The file gives pairs and the case keeps two parallel arrays: the pair "0.1 100" puts 0.1 at
  // index 0 here and 100 at index 0 of the loads. Both values are kept whichever of them the flag
  // selects.
  expected.specifiedDisplacement = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
  expected.specifiedLoad = {100, 200, 300, 400, 500, 600};
  expected.definitionPoint = {7, 8, 9};
  // The larger parts are compared first so that a failure names the part that differs. The
  // comparison of the whole case comes last and covers the remaining fields.
  EXPECT_EQ(c.controls, expected.controls);
  EXPECT_EQ(c.concentratedLoads, expected.concentratedLoads);
  EXPECT_EQ(c.distributedLoads, expected.distributedLoads);
  EXPECT_EQ(c.stiffnessValues, expected.stiffnessValues);
  EXPECT_EQ(c, expected);
}

// A case has ten records when the envelope flag, the point flag and the three counts are 0. Two
// such cases follow each other, so an optional record wrongly read for the first would shift the
// second, and its name would no longer be "B".
TEST_F(LoadSections, CaseWithoutEnvelopeOrPointReadsNeitherRecord) {
  RunContext context = open(
      "LOAD CASES\n"
      "2 0 0 0 0\n"
      "0 0 0 1 0 100 100\n0.001 0.001 1 0.1\nA\n0 0 0 0 0 0 0 0\n0 0 1 0 0 0 0 0 0\n0\n" +
      numbers(0, 25) + "0\n0\n0\n" +
      "0 0 0 1 0 100 100\n0.001 0.001 1 0.1\nB\n0 0 0 0 0 0 0 0\n0 0 1 0 0 0 0 0 0\n0\n" +
      numbers(0, 25) + "0\n0\n0\n" + "99\n");
  EXPECT_EQ(readThenNext(context, readLoadCases), 99);
  ASSERT_EQ(store.loadCases.size(), 2u);
  EXPECT_EQ(store.loadCases[1].name, "B");
}

// The counterpart of the refusal of 11 and 12 values further down: the count is judged only when
// the case asks for a stiffness. Here the request is 0, so the eleven values are stored without
// being interpreted.
TEST_F(LoadSections, StiffnessCountOfElevenIsKeptWhenNoStiffnessIsAsked) {
  RunContext context = open(
      "LOAD CASES\n1 0 0 0 0\n"
      "0 0 0 1 0 100 100\n0.001 0.001 1 0.1\nA\n0 0 0 0 0 0 0 0\n0 0 1 0 0 0 0 0 0\n0\n" +
      std::string(kColumns) + "\n0\n0\n11\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n99\n");
  RecordReader reader(context);
  readLoadCases(reader, context, store);
  EXPECT_TRUE(context.status.ok());
  EXPECT_EQ(store.loadCases[0].stiffnessValues.size(), 11u);
}

// The combination has its own layout: a record with the two reduction factors and an announced
// number of cases stands where a case has its eight options, and its print record carries no scale
// factor. Otherwise the controls go to the same fields as those of a case.
TEST_F(LoadSections, EveryValueOfACombinationLandsInItsFieldAndTheListCountWins) {
  RunContext context = open(
      "LOAD COMBINATIONS\n"
      "1 1 1 0 0\n" +
      numbers(61, 25) +
      "0 0 2 1 0 40 50\n"
      "0.01 0.02 0.5 0.125\n"
      "COMBINATION ONE\n"
      "0.9 0.8 5\n"  // announces 5 cases; the list below has 2
      "1 4 1 0.005 0.006 1 1 2\n"
      "0\n" +
      numbers(86, 25) +
      "2\n"
      "1 1.2\n"
      "3 -0.6\n"
      "99\n");
  // Following the announced 5 instead of the 2 before the list would take the 99 as a third term
  // and then run out of records.
  EXPECT_EQ(readThenNext(context, readLoadCombinations), 99);
  ASSERT_TRUE(context.status.ok());
  EXPECT_EQ(store.combinationEnvelope.flag, 1);
  EXPECT_EQ(store.combinationEnvelope.printOption, 1);
  EXPECT_EQ(store.combinationEnvelope.columns.front(), 61);
  ASSERT_EQ(store.loadCombinations.size(), 1u);
  LoadCombination expected;
  expected.name = "COMBINATION ONE";
  expected.bendingReduction = 0.9;
  expected.shearReduction = 0.8;
  expected.excluded = 1;
  expected.controls = {.threadSetting = 2,
                       .staticLoading = 1,
                       .cycles = 0,
                       .maxCapIterations = 40,
                       .maxPileIterations = 50,
                       .capTolerance = 0.01,
                       .pileTolerance = 0.02,
                       .incrementFactor = 0.5,
                       .minIncrementFactor = 0.125,
                       .alternativeTolerance = 1,
                       .alternativeDeflectionTolerance = 0.005,
                       .alternativeRotationTolerance = 0.006,
                       .axialVariation = 1,
                       .previousStiffness = 2,
                       .printOption = 1,
                       .printInterval = 4};
  for (int i = 0; i < 25; ++i) expected.columns[static_cast<std::size_t>(i)] = 86 + i;
  // Each term is a case number counted from 1 and its factor, which may be negative. The number is
  // kept as read: no load case exists in this store, and reading does not object.
  expected.terms = {{1, 1.2}, {3, -0.6}};
  EXPECT_EQ(store.loadCombinations[0].controls, expected.controls);
  EXPECT_EQ(store.loadCombinations[0], expected);
}

// Each set opens with its own count. The second count is 0, so no point record follows it and the
// set stays in the list with an empty curve; dropping it would renumber the sets after it, which
// the distributed loads name by number.
TEST_F(LoadSections, DistributedLoadSetsKeepTheirPointsInFileOrder) {
  RunContext context = open("DISTRIBUTED LOADS\n2\n3\n0 10\n5 20\n10 0\n0\n99\n");
  EXPECT_EQ(readThenNext(context, readDistributedLoadSets), 99);
  const auto& sets = store.distributedLoadSets;
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].curve.points, (std::vector<CurvePoint>{{0, 10}, {5, 20}, {10, 0}}));
  EXPECT_TRUE(sets[1].curve.empty());
}

// The first request counts 0 deflections, so the record after the count is already the next
// request. The second counts 3 and finds them together on one record, unlike the stiffness values,
// which take one record each.
TEST_F(LoadSections, PyCurvePrintRequestsReadTheirDeflectionsOnlyWhenCounted) {
  RunContext context = open("P-Y CURVES TO PRINT\n2\n1 5.5\n0\n3 12.0\n3\n0.1 0.2 0.4\n99\n");
  EXPECT_EQ(readThenNext(context, readPyCurvePrintRequests), 99);
  const auto& requests = store.pyCurvePrints;
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0], (PyCurvePrintRequest{1, 5.5, {}}));
  EXPECT_EQ(requests[1], (PyCurvePrintRequest{3, 12.0, {0.1, 0.2, 0.4}}));
}

// The second and third integers decide whether the first and the second list follow. The middle
// row skips the first list, so its only count belongs to the second. In the last row a 2 in the
// second place brings no list, which shows that only testing for nonzero would be wrong.
TEST_F(LoadSections, CurveOutputListsFollowTheirFlags) {
  struct Row {
    const char* text;
    CurveOutputRequest expected;
  };
  const Row rows[] = {
      // Counts 3 and 2: 3 + 2 one-value records after the two count records.
      {"OUTPUT\n4 1 1\n3\n0.1\n0.2\n0.3\n2\n5\n6\n99\n", {4, 1, 1, {0.1, 0.2, 0.3}, {5, 6}}},
      {"OUTPUT\n4 0 1\n1\n7\n99\n", {4, 0, 1, {}, {7}}},
      {"OUTPUT\n4 2 0\n99\n", {4, 2, 0, {}, {}}},
  };
  for (const Row& row : rows) {
    RunContext context = open(row.text);
    EXPECT_EQ(readThenNext(context, readCurveOutputRequest), 99) << row.text;
    EXPECT_EQ(store.curveOutput, row.expected) << row.text;
  }
}

// ---------------------------------------------------------------------------------------
// Validation

// A load case that reads without error; each row of the tests below spoils one line.
std::vector<std::string> validCase() {
  // The index of an entry is its line in the file less one, which the tests use to pick a line and
  // to predict the reported line number. The zeros pass only in combination: loading 1 is static,
  // so 0 cycles are accepted, and print option 0 needs no interval. Indices 9, 10 and 11 are the
  // counts of concentrated loads, distributed loads and stiffness values.
  return {"LOAD CASES",
          "1 0 0 0 0",
          "0 0 0 1 0 100 100",
          "0.001 0.001 1 0.1",
          "CASE",
          "0 0 0 0 0 0 0 0",
          "0 0 1 0 0 0 0 0 0",
          "0",
          kColumns,
          "0",
          "0",
          "0"};
}

std::vector<std::string> validCombination() {
  // Follows the layout of validCase up to the name. Index 5 then holds the reduction factors
  // instead of the options, index 6 is again the print record, and index 9 is the count of the
  // terms.
  return {"LOAD COMBINATIONS",
          "1 0 0 0 0",
          "0 0 0 1 0 100 100",
          "0.001 0.001 1 0.1",
          "COMB",
          "1 1 0",
          "0 0 0 0 0 0 0 0",
          "0",
          kColumns,
          "0"};
}

// One spoiled line and the refusal it must cause. The texts are pointers only, so strings built at
// run time have to outlive the row that refers to them.
struct Spoiled {
  std::size_t line;  // index in the valid lines
  const char* text;  // replaces it (may span lines)
  CompletionCode code;
  const char* message;  // the runtime file ends with it
};

// Adds the check shared by the refusal tests: replace one line, run the reader, look at the status
// and the runtime file.
class LoadValidation : public LoadSections {
 protected:
  // Takes the lines by value, so the change stays within one call and the caller's list can be
  // used again. The index in the row must be below the number of lines.
  void expectRefused(std::vector<std::string> lines, const Spoiled& row,
                     void (*section)(RecordReader&, RunContext&, ProblemStore&)) {
    lines[row.line] = row.text;
    RunContext context = open(joined(lines));
    RecordReader reader(context);
    section(reader, context, store);
    EXPECT_EQ(context.status.code(), row.code) << row.message;
    const std::string log = runtime(context);
    // Comparing only the end means the refusal must be the last thing written, with no follow-up
    // message after it. It also lets a row leave out the heading with the file line where another
    // row already covers it.
    EXPECT_TRUE(log.ends_with(row.message)) << log;
  }
};

TEST_F(LoadValidation, LoadCaseValuesOutsideTheirRangesEndTheRun) {
  constexpr CompletionCode k44 = CompletionCode::InvalidInput;
  constexpr CompletionCode k43 = CompletionCode::CapacityExceeded;
  const Spoiled rows[] = {
      {2, "0 0 0 2 0 100 100", k44,
       "     INPUT DATA FILE, LINE 3, SECTION: LOAD CASES\n"
       "     LOAD CASE 1: LOADING IS 2, IT MUST BE 0 (CYCLIC) OR 1 (STATIC)\n"},
      {2, "0 0 0 0 0 100 100", k44,
       "     LOAD CASE 1: NUMBER OF CYCLES IS 0, IT MUST BE AT LEAST 1 UNDER CYCLIC LOADING\n"},
      {2, "0 0 0 1 0 0 100", k44,
       "     LOAD CASE 1: MAXIMUM NUMBER OF ITERATIONS OF THE FOUNDATION IS 0, IT MUST BE AT "
       "LEAST 1\n"},
      {2, "0 0 0 1 0 100 -1", k44,
       "     LOAD CASE 1: MAXIMUM NUMBER OF ITERATIONS OF THE PILES IS -1, IT MUST BE AT LEAST "
       "1\n"},
      {3, "0.001 0.001 0 0.1", k44,
       "     INPUT DATA FILE, LINE 4, SECTION: LOAD CASES\n"
       "     LOAD CASE 1: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE POSITIVE\n"},
      {3, "0.001 0.001 1 -0.1", k44,
       "     LOAD CASE 1: MINIMUM FACTOR FOR LOAD INCREMENTS MUST BE POSITIVE\n"},
      {6, "3 0 1 0 0 0 0 0 0", k44,
       "     INPUT DATA FILE, LINE 7, SECTION: LOAD CASES\n"
       "     LOAD CASE 1: PRINT OPTION IS 3, IT MUST BE 0, 1 OR 2\n"},
      {6, "2 0 1 0 0 0 0 0 0", k44,
       "     LOAD CASE 1: PRINT INTERVAL IS 0, IT MUST BE AT LEAST 1 WHEN RESULTS ARE PRINTED "
       "ALONG THE PILES\n"},
      {10, "1\n0 1 2 8 -1 1 1.0 0 0", k44,
       "     INPUT DATA FILE, LINE 12, SECTION: LOAD CASES\n"
       "     LOAD CASE 1, DISTRIBUTED LOAD 1: PILE ROW INCREMENT IS -1, IT MUST NOT BE NEGATIVE\n"},
      {1, "1 1 5 0 0", k44,
       "     INPUT DATA FILE, LINE 2, SECTION: LOAD CASES\n"
       "     LOAD CASES ENVELOPE: PRINT OPTION IS 5, IT MUST BE 0, 1 OR 2\n"},
      {1, "101 0 0 0 0", k43, "     TOO MANY LOAD CASES: 101 GIVEN,\n     THE CAPACITY IS 100\n"},
      {9, "101", k43,
       "     TOO MANY CONCENTRATED LOADS OF LOAD CASE 1: 101 GIVEN,\n"
       "     THE CAPACITY IS 100\n"},
      {9, "-1", k44, "     NEGATIVE NUMBER OF CONCENTRATED LOADS OF LOAD CASE 1: -1\n"},
      {10, "101", k43,
       "     TOO MANY DISTRIBUTED LOADS OF LOAD CASE 1: 101 GIVEN,\n"
       "     THE CAPACITY IS 100\n"},
      {11, "113", k43,
       "     TOO MANY FOUNDATION STIFFNESS VALUES OF LOAD CASE 1: 113 GIVEN,\n"
       "     THE CAPACITY IS 112\n"},
  };
  for (const Spoiled& row : rows) expectRefused(validCase(), row, readLoadCases);
}

// With the 12 option values present, a count of n leaves n - 12 levels, so 13 is the smallest
// count with a level; without them the limit is 10 levels. The counts 11 and 12 lie between the
// two readings and fit neither.
TEST_F(LoadValidation, ElevenOrTwelveStiffnessValuesAreRefusedWhenStiffnessIsAsked) {
  for (const std::string count : {"11", "12"}) {
    // A fresh list for each count, so both passes start from the same valid case.
    std::vector<std::string> lines = validCase();
    lines[5] = "0 1 0 0 0 0 0 0";  // stiffness estimated by degrees of freedom
    const std::string message =
        "     INPUT DATA FILE, LINE 12, SECTION: LOAD CASES\n"
        "     LOAD CASE 1: " +
        count +
        " FOUNDATION STIFFNESS VALUES HAVE NO MEANING, GIVE UP TO 10 LOAD LEVELS, OR THE LEVELS "
        "FOLLOWED BY THE 12 OPTION VALUES\n";
    // The row points into count and message. Both live until the end of this pass and so outlast
    // the call.
    expectRefused(lines, {11, count.c_str(), CompletionCode::InvalidInput, message.c_str()},
                  readLoadCases);
  }
}

TEST_F(LoadValidation, PointOfDefinitionFlagsAreZeroOrOne) {
  std::vector<std::string> lines = validCase();
  lines[5] = "0 0 0 0 0 0 0 1";
  // The flags record does not exist in the valid case, so it is added first to give index 12
  // something to replace. The displacement pairs and the location are left out on purpose: the bad
  // flag is refused before they are needed.
  lines.push_back("1 0 2 0 0 0");
  expectRefused(lines,
                {12, "1 0 2 0 0 0", CompletionCode::InvalidInput,
                 "     INPUT DATA FILE, LINE 13, SECTION: LOAD CASES\n"
                 "     LOAD CASE 1: FLAG 3 OF THE POINT OF DEFINITION IS 2, IT MUST BE 0 "
                 "(DISPLACEMENT) OR 1 (LOAD)\n"},
                readLoadCases);
}

TEST_F(LoadValidation, LoadCombinationValuesOutsideTheirRangesEndTheRun) {
  constexpr CompletionCode k44 = CompletionCode::InvalidInput;
  constexpr CompletionCode k43 = CompletionCode::CapacityExceeded;
  // The control values of a combination obey the same rules as those of a case, but the message
  // has to name the combination and its own section. A negative print option is refused like one
  // above 2.
  const Spoiled rows[] = {
      {2, "0 0 0 0 0 100 100", k44,
       "     INPUT DATA FILE, LINE 3, SECTION: LOAD COMBINATIONS\n"
       "     LOAD COMBINATION 1: NUMBER OF CYCLES IS 0, IT MUST BE AT LEAST 1 UNDER CYCLIC "
       "LOADING\n"},
      {2, "0 0 0 1 0 100 0", k44,
       "     LOAD COMBINATION 1: MAXIMUM NUMBER OF ITERATIONS OF THE PILES IS 0, IT MUST BE AT "
       "LEAST 1\n"},
      {3, "0.001 0.001 -1 0.1", k44,
       "     LOAD COMBINATION 1: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE POSITIVE\n"},
      {3, "0.001 0.001 1 0", k44,
       "     LOAD COMBINATION 1: MINIMUM FACTOR FOR LOAD INCREMENTS MUST BE POSITIVE\n"},
      {6, "-1 0 0 0 0 0 0 0", k44,
       "     INPUT DATA FILE, LINE 7, SECTION: LOAD COMBINATIONS\n"
       "     LOAD COMBINATION 1: PRINT OPTION IS -1, IT MUST BE 0, 1 OR 2\n"},
      {1, "101 0 0 0 0", k43,
       "     TOO MANY LOAD COMBINATIONS: 101 GIVEN,\n     THE CAPACITY IS 100\n"},
      {9, "101", k43,
       "     TOO MANY LOAD CASES OF LOAD COMBINATION 1: 101 GIVEN,\n"
       "     THE CAPACITY IS 100\n"},
  };
  for (const Spoiled& row : rows) expectRefused(validCombination(), row, readLoadCombinations);
}

TEST_F(LoadValidation, CountsOfSetsAndRequestsAreChecked) {
  struct Row {
    const char* text;
    // Holding the reader in the row lets one table cover three sections with different layouts.
    void (*section)(RecordReader&, RunContext&, ProblemStore&);
    CompletionCode code;
    const char* message;
  };
  // Each text stops right after the offending count, so the reader has to refuse it before it asks
  // for another record. In the last row the first list is switched off and the second on, which
  // makes -3 the count of list B.
  const Row rows[] = {
      {"SETS\n2501\n", readDistributedLoadSets, CompletionCode::CapacityExceeded,
       "     TOO MANY DISTRIBUTED-LOAD SETS: 2501 GIVEN,\n     THE CAPACITY IS 2500\n"},
      {"SETS\n1\n101\n", readDistributedLoadSets, CompletionCode::CapacityExceeded,
       "     TOO MANY POINTS OF DISTRIBUTED-LOAD SET 1: 101 GIVEN,\n     THE CAPACITY IS 100\n"},
      {"PRINT\n-1\n", readPyCurvePrintRequests, CompletionCode::InvalidInput,
       "     NEGATIVE NUMBER OF P-Y CURVES TO PRINT: -1\n"},
      {"PRINT\n1\n1 5.0\n101\n", readPyCurvePrintRequests, CompletionCode::CapacityExceeded,
       "     TOO MANY POINTS OF P-Y CURVE TO PRINT 1: 101 GIVEN,\n     THE CAPACITY IS 100\n"},
      {"OUTPUT\n1 0 1\n-3\n", readCurveOutputRequest, CompletionCode::InvalidInput,
       "     NEGATIVE NUMBER OF VALUES OF CURVE OUTPUT LIST B: -3\n"},
  };
  for (const Row& row : rows) {
    RunContext context = open(row.text);
    RecordReader reader(context);
    row.section(reader, context, store);
    EXPECT_EQ(context.status.code(), row.code) << row.text;
    EXPECT_TRUE(runtime(context).ends_with(row.message)) << row.text;
  }
}

// ---------------------------------------------------------------------------------------
// Echo: the store holds internal units, as the unit conversion leaves it.

void setUnits(ProblemStore& store, int analysisType, int unitSystem) {
  // The analysis type selects the layout of the echo: 2 gives the plane tables with one moment, 3
  // the space tables with three forces and three moments. Set it before the load sections are
  // derived and echoed.
  store.control.analysisType = analysisType;
  store.control.unitSystem = unitSystem;
  store.units = UnitSystem{unitSystem, 0};
  // Has to come last, because the labels are worked out from the units set on the line before.
  store.labels = UNITLABELS(unitLabelMode(store.units), 0);
}

// Controls of a static loading with the fields not named here left at their defaults. No cycles
// are given, and the echo prints a cycle count only for cyclic loading. Tests add print options to
// the returned copy.
AnalysisControls staticControls() {
  return {.staticLoading = 1,
          .maxCapIterations = 100,
          .maxPileIterations = 100,
          .capTolerance = 0.001,
          .pileTolerance = 0.0001,
          .incrementFactor = 1.0,
          .minIncrementFactor = 0.1};
}

// Compares the whole text, so blanks at line ends and empty lines count. The first case has loads,
// the second is excluded and has only a stiffness request; together with the combination, the
// envelopes and one set they bring out the blocks of the plane layout.
TEST_F(LoadSections, EchoOfAPlaneLoadSection) {
  RunContext context = openedContext();
  setUnits(store, 2, 1);  // English: pounds, inches, reports in feet

  LoadCase dead;
  dead.name = "DEAD LOAD";
  dead.loadType = 0;
  dead.scaleFactor = 1.0;
  dead.controls = staticControls();
  dead.controls.printOption = 1;
  // Stored in inches and printed in feet: y = 24 shows as 2.00000 FT, while the moment stays in
  // LBS-IN. With d = 5, 10000 has the decade 4 and prints with one decimal, as 10000.0; the moment
  // of 240000 is beyond 10^5 and takes the exponent form.
  dead.concentratedLoads = {{.verticalLoad = 10000, .horizontalLoadY = 2000, .y = 24}};
  // Axis 1 prints as GLOBAL, and together with the flag set below it brings the note on the axial
  // component.
  dead.distributedLoads = {
      {.axis = 1, .firstRow = 1, .lastRow = 3, .rowIncrement = 1, .setY = 1, .factorY = 1.5}};
  dead.globalAxialAtHead = 1;

  LoadCase wind;
  wind.name = "WIND";
  wind.loadType = 4;
  wind.scaleFactor = 0.5;
  // Exclusion only adds a note. The data of the case are still printed, it keeps its number 2, and
  // the combination below can refer to it.
  wind.excluded = 1;
  wind.stiffnessRequest = 1;  // no values given: the ten default levels
  // Covers the optional lines: cycles, both alternative tolerances, axial variation, previous
  // stiffness and the print interval. The two increment factors lie on either side of 0.1, so 0.5
  // prints as 0.50000 followed by four blanks and 0.05 as 5.00000E-02.
  wind.controls = {.threadSetting = 2,
                   .staticLoading = 0,
                   .cycles = 10,
                   .maxCapIterations = 50,
                   .maxPileIterations = 40,
                   .capTolerance = 0.001,
                   .pileTolerance = 0.0001,
                   .incrementFactor = 0.5,
                   .minIncrementFactor = 0.05,
                   .alternativeTolerance = 1,
                   .alternativeDeflectionTolerance = 0.05,
                   .alternativeRotationTolerance = 0.002,
                   .axialVariation = 1,
                   .previousStiffness = 1,
                   .printOption = 2,
                   .printInterval = 5};
  // The order fixes the case numbers: the combination's terms and the check of loadCases[1] at the
  // end rely on the wind case being second.
  store.loadCases = {dead, wind};
  // The flag alone brings the envelope block; the print option left at 0 gives the line for the
  // pile cap only.
  store.caseEnvelope.flag = 1;

  LoadCombination combination;
  combination.name = "COMB 1";
  combination.bendingReduction = 0.9;
  combination.shearReduction = 0.85;
  combination.controls = staticControls();
  // Option 2 adds the interval line. Its text differs by one blank: a load case prints "5
  // NODE(S)", while combinations and envelopes print "3NODE(S)" and "4NODE(S)". The comparison is
  // exact, so the two forms cannot be merged.
  combination.controls.printOption = 2;
  combination.controls.printInterval = 3;
  combination.terms = {{1, 1.2}, {2, 1.6}};
  store.loadCombinations = {combination};
  store.combinationEnvelope = {.flag = 1, .printOption = 2, .printInterval = 4};

  DistributedLoadSet set;
  // The points are depth and load. Only the depth changes on output: 120 inches becomes 10.000 FT,
  // and the load stays in LBS/IN.
  set.curve.add(0.0, 100.0);
  set.curve.add(120.0, 50.0);  // 10 ft
  store.distributedLoadSets = {set};

  // Runs on the finished store and before the echo, in the same order as in the other load echo
  // tests. Loads added to the store after this call would not have been through it.
  deriveLoadSections(store);

  echoLoadSections(context, store);
  // PUTREAL(w, d): fixed with d - e decimals for 10^(1-d) < |v| < 10^d, e the decade of v;
  // G(w, d): d significant digits, fixed in w - 4 columns for 0.1 <= |v| < 10^d.
  EXPECT_EQ(echo(context),
            "\n"
            "\n"
            "     * TABLE C *  LOAD AND CONTROL PARAMETERS \n"
            "\n"
            "     ** LOAD CASES ** \n"
            "     NUMBER OF LOAD CASES :    2 \n"
            "\n"
            "     LOAD CASE    :     1 \n"
            "     CASE NAME    : DEAD LOAD \n"
            "     LOAD TYPE    : Dead, DL \n"
            "     SCALE FACTOR :       1.0000 \n"
            "\n"
            "     * CONCENTRATED LOADS * \n"
            "       NL     VERT.LOAD     HOR.LOAD      MOMENT      COORD X      COORD Y \n"
            "                   LBS          LBS       LBS-IN           FT           FT \n"
            "        1      10000.0      2000.00      0.00000      0.00000      2.00000 \n"
            "\n"
            "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n"
            "              VERT.LOAD          HOR.LOAD            MOMENT \n"
            "                    LBS               LBS            LBS-IN \n"
            // M_Z = -F_X Y = -10000 x 24 in
            "                10000.0           2000.00      -2.40000E+05 \n"
            "\n"
            "     * DISTRIBUTED LOADS * \n"
            "       NL    AXIS    INI_PILE  END_PILE  INC_PILE    SET_Y    FACTOR_Y \n"
            "        1  GLOBAL           1         3         1      1        1.5000 \n"
            "     NOTE: FOR GLOBAL LOADING, AXIAL COMPONENT IS CONSIDERED AS CONCENTRATED LOAD "
            "AT PILE HEAD \n"
            "\n"
            "     * THE LOADING IS STATIC * \n"
            "\n"
            "     * CONTROL PARAMETERS * \n"
            "         TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT        =  1.00000E-03 \n"
            "         TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS       =  1.00000E-04 IN \n"
            "         MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =      100 \n"
            "         MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =      100 \n"
            "         FACTOR TO APPLY THE LOAD IN INCREMENTS               =   1.0000     \n"
            "         MINIMUM FACTOR FOR LOAD INCREMENTS                   =  0.10000     \n"
            "\n"
            "     PRINT RESULTS AT PILE CAP AND PILE HEADS \n"
            "\n"
            "     LOAD CASE    :     2 \n"
            "     CASE NAME    : WIND \n"
            "     LOAD TYPE    : Wind, WN \n"
            "     SCALE FACTOR :       0.5000 \n"
            "     NOTE: LOAD CASE WILL NOT BE ANALYZED \n"
            "\n"
            "     * DATA FOR FOUNDATION STIFFNESS * \n"
            "     COMPUTED FOR EQUIVALENT CONCENTRATED LOAD AT ORIGIN \n"
            "     * FOUNDATION STIFFNESS LOAD LEVELS * \n"
            "       NL       LOAD LEVEL \n"
            "        1          0.10000 \n"
            "        2          0.30103 \n"
            "        3          0.47712 \n"
            "        4          0.60206 \n"
            "        5          0.69897 \n"
            "        6          0.77815 \n"
            "        7          0.84510 \n"
            "        8          0.90309 \n"
            "        9          0.95424 \n"
            "       10          1.00000 \n"
            "\n"
            "     * THE LOADING IS CYCLIC * \n"
            "     NO. OF CYCLES =    10 \n"
            "\n"
            "     * CONTROL PARAMETERS * \n"
            "         TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT        =  1.00000E-03 \n"
            "         ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION     =  5.00000E-02 IN \n"
            "         ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION       =  2.00000E-03 \n"
            "         TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS       =  1.00000E-04 IN \n"
            "         MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =       50 \n"
            "         MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =       40 \n"
            "         FACTOR TO APPLY THE LOAD IN INCREMENTS               =  0.50000     \n"
            "         MINIMUM FACTOR FOR LOAD INCREMENTS                   =  5.00000E-02 \n"
            "\n"
            "     INCLUDE VARIATION OF AXIAL LOAD AT PILES \n"
            "     * NOT FOR USER DEFINED LOAD SETTL. CURVE \n"
            "     USE EI FROM PREVIOUS ITERATION           \n"
            "     PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES \n"
            "     PRINT RESULTS EVERY   5 NODE(S) \n"
            "\n"
            "\n"
            "     ** LOAD CASES ENVELOPES ** \n"
            "     PRINT RESULTS ONLY AT PILE CAP \n"
            "\n"
            "\n"
            "     ** LOAD COMBINATIONS ** \n"
            "     NUMBER OF LOAD COMB. :    1 \n"
            "\n"
            "     LOAD COMB. :     1 \n"
            "     COMB. NAME : COMB 1 \n"
            "     BENDING RF :  0.90000     \n"
            "     SHEAR RF   :  0.85000     \n"
            "\n"
            "       NL     LOAD NUMBER         LOAD NAME                  LOAD FACTOR \n"
            "        1               1         DEAD LOAD                      1.20000 \n"
            "        2               2         WIND                           1.60000 \n"
            "\n"
            "     * THE LOADING IS STATIC * \n"
            "\n"
            "     * CONTROL PARAMETERS * \n"
            "         TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT        =  1.00000E-03 \n"
            "         TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS       =  1.00000E-04 IN \n"
            "         MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =      100 \n"
            "         MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =      100 \n"
            "         FACTOR TO APPLY THE LOAD IN INCREMENTS               =   1.0000     \n"
            "         MINIMUM FACTOR FOR LOAD INCREMENTS                   =  0.10000     \n"
            "\n"
            "     PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES \n"
            "     PRINT RESULTS EVERY   3NODE(S) \n"
            "\n"
            "\n"
            "     ** LOAD COMBINATION ENVELOPES ** \n"
            "     PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES \n"
            "     PRINT RESULTS EVERY   4NODE(S) \n"
            "\n"
            "\n"
            "     ** SETS OF DISTRIBUTED LOAD ** \n"
            "     NUMBER OF SETS :    1 \n"
            "\n"
            "     DIST. LOAD SET :     1 \n"
            "       NL           DEPTH         LOAD  \n"
            "                       FT       LBS/IN \n"
            "        1          0.0000       100.00 \n"
            "        2          10.000       50.000 \n");
  // The analyses start from the last combination's controls; the echo fills in the default
  // levels.
  EXPECT_EQ(initialAnalysisState(store).controls, combination.controls);
  // The wind case was stored without values, so the ten entries were added to the store itself and
  // not just to the printed table.
  EXPECT_EQ(store.loadCases[1].stiffnessValues.size(), 10u);
}

TEST_F(LoadSections, EchoOfASpaceLoadCase) {
  RunContext context = openedContext();
  setUnits(store, 3, 2);  // SI: kilonewtons and metres throughout

  LoadCase c;
  c.name = "SPACE CASE";
  c.loadType = 11;
  // The factor is printed but not applied to the echoed values: the specified vertical load below
  // still appears as 100.000, not as 200.
  c.scaleFactor = 2.0;
  c.controls = {.threadSetting = 4,
                .staticLoading = 1,
                .maxCapIterations = 30,
                .maxPileIterations = 20,
                .capTolerance = 0.01,
                .pileTolerance = 0.001,
                .incrementFactor = 0.25,
                .minIncrementFactor = 0.125};
  // File order: vertical, Y, moment Z, Z, moment Y, moment X, X, Y, Z.
  c.concentratedLoads = {{100, 20, 5, 30, 6, 7, 1, 2, 3}};
  // The point takes the place of the concentrated loads. They are still listed, but the equivalent
  // load at the origin prints as zeros and the warning explains why.
  c.hasDefinitionPoint = 1;
  // File order X, Y, rotation Z, Z, rotation Y, rotation X.
  c.loadSpecified = {1, 0, 1, 0, 0, 1};
  c.specifiedDisplacement = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06};
  // The echo sorts the file order into degrees of freedom. DOF 3 (Z) takes index 3 and prints the
  // displacement 0.04, DOF 4 (moment X) takes index 5 and prints the load 600, DOF 5 takes index 4
  // and DOF 6 index 2. The flag at the same index decides which of the two values appears.
  c.specifiedLoad = {100, 200, 300, 400, 500, 600};
  c.definitionPoint = {1.5, 2.5, 3.5};
  // Axis 2 prints as LOCAL. The last row and the increment are not given and print as 0. The set
  // numbers 1 and 2 are echoed as they stand, although this store holds no sets.
  c.distributedLoads = {
      {.axis = 2, .firstRow = 1, .setY = 1, .factorY = 1.0, .setZ = 2, .factorZ = -0.5}};
  // Fourteen values less the 12 options leave two levels. The mode is 1, so these are displacement
  // levels, and DOF 2 picks the second of the six targets, 0.02, printed as DISPLACEMENT Y. The
  // other five targets do not appear.
  c.stiffnessRequest = 11;
  // Two displacement levels, then: target mode, target DOF 2, six targets, tolerance 5 %,
  // 20 iterations, axial loads considered, one unused value.
  c.stiffnessValues = {0.5, 1.0, 1, 2, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 5, 20, 1, 0};
  store.loadCases = {c};

  deriveLoadSections(store);

  echoLoadSections(context, store);
  // The thread setting is not part of this text, so it is checked separately through the initial
  // analysis state.
  EXPECT_EQ(echo(context),
            "\n"
            "\n"
            "     * TABLE C *  LOAD AND CONTROL PARAMETERS \n"
            "\n"
            "     ** LOAD CASES ** \n"
            "     NUMBER OF LOAD CASES :    1 \n"
            "\n"
            "     LOAD CASE    :     1 \n"
            "     CASE NAME    : SPACE CASE \n"
            "     LOAD TYPE    : Temperature, Tm \n"
            "     SCALE FACTOR :       2.0000 \n"
            "\n"
            "     * CONCENTRATED LOADS * \n"
            "     NL  VERT.LOAD HR.LOAD Y HR.LOAD Z  MOMENT X  MOMENT Y  MOMENT Z   COORD X"
            "   COORD Y   COORD Z \n"
            "                KN        KN        KN     KN- M     KN- M     KN- M         M"
            "         M         M \n"
            // 100 reaches 10^2: exponent form with two digits.
            "       1  1.00E+02      20.0      30.0      7.00      6.00      5.00      1.00"
            "      2.00      3.00 \n"
            "\n"
            "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n"
            "              VERT.LOAD         HR.LOAD Y         HR.LOAD Z \n"
            "                     KN                KN                KN \n"
            "                0.00000           0.00000           0.00000 \n"
            "               MOMENT X          MOMENT Y          MOMENT Z \n"
            "                  KN- M             KN- M             KN- M \n"
            "                0.00000           0.00000           0.00000 \n"
            "     WARNING: THE CONCENTRATED LOADS OF THIS CASE ARE NOT USED, \n"
            "              IT HAS A POINT OF SPECIFIED DISPLACEMENTS/LOADS \n"
            "\n"
            "     * SPECIFIED DISPLACEMENTS/LOADS * \n"
            "     - DOF 1 , VERT. LOAD, KN     =       100.000 \n"
            "     - DOF 2 , HOR.DISP Y, M      =     0.0200000 \n"
            "     - DOF 3 , HOR.DISP Z, M      =     0.0400000 \n"
            "     - DOF 4 ,   MOMENT X, KN- M  =       600.000 \n"
            "     - DOF 5 , ROTATION Y,RAD     =     0.0500000 \n"
            "     - DOF 6 ,   MOMENT Z, KN- M  =       300.000 \n"
            "     - LOCATION \n"
            "       COORD. X, M      =       1.50000 \n"
            "       COORD. Y, M      =       2.50000 \n"
            "       COORD. Z, M      =       3.50000 \n"
            "\n"
            "     * DISTRIBUTED LOADS * \n"
            "       NL    AXIS    INI_PILE  END_PILE  INC_PILE    SET_Y    FACTOR_Y     SET_Z"
            "    FACTOR_Z \n"
            "        1   LOCAL           1         0         0      1        1.0000       2"
            "       -0.5000 \n"
            "\n"
            "     * DATA FOR FOUNDATION STIFFNESS * \n"
            "     - CONSIDER AXIAL LOADS IN PILES \n"
            "     - BASED ON TARGET DEFLECTION    \n"
            "       DISPLACEMENT Y =     0.0200000 \n"
            "       TOLERANCE (%)  =       5.0000 \n"
            "       ITERATIONS     =    20 \n"
            "     * FOUNDATION STIFFNESS DISPLACEMENT LEVELS * \n"
            "       NL       DISP. LEVEL \n"
            "        1          0.50000 \n"
            "        2          1.00000 \n"
            "\n"
            "     * THE LOADING IS STATIC * \n"
            "\n"
            "     * CONTROL PARAMETERS * \n"
            "         TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT        =  1.00000E-02 \n"
            "         TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS       =  1.00000E-03  M \n"
            "         MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =       30 \n"
            "         MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =       20 \n"
            "         FACTOR TO APPLY THE LOAD IN INCREMENTS               =  0.25000     \n"
            "         MINIMUM FACTOR FOR LOAD INCREMENTS                   =  0.12500     \n"
            "\n"
            "     PRINT RESULTS ONLY AT PILE CAP \n");
  // The driver hands the processor setting of the input's last case to the run control.
  EXPECT_EQ(initialAnalysisState(store).controls.threadSetting, 4);
}

TEST_F(LoadSections, EquivalentLoadOfASpaceCaseIsItsMovedSum) {
  RunContext context = openedContext();
  setUnits(store, 3, 2);
  LoadCase c;
  c.scaleFactor = 1.0;
  c.controls = staticControls();
  // F = (10, 20, 30) at (1, 3, 5), M = (4, 5, 6): at the origin M = (-6, 25, -4).
  c.concentratedLoads = {{10, 20, 6, 30, 5, 4, 1, 3, 5}};
  // Moving the load to the origin gives M_X = 4 + 30 * 3 - 20 * 5 = -6, M_Y = 5 + 10 * 5 - 30 * 1
  // = 25 and M_Z = 6 + 20 * 1 - 10 * 3 = -4. The three coordinates differ, so a wrong lever arm or
  // sign changes a result.
  store.loadCases = {c};
  deriveLoadSections(store);
  echoLoadSections(context, store);
  // Kept in a variable because it is searched twice and printed when the block is not found.
  const std::string text = echo(context);
  EXPECT_NE(text.find("     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n"
                      "              VERT.LOAD         HR.LOAD Y         HR.LOAD Z \n"
                      "                     KN                KN                KN \n"
                      "                10.0000           20.0000           30.0000 \n"
                      "               MOMENT X          MOMENT Y          MOMENT Z \n"
                      "                  KN- M             KN- M             KN- M \n"
                      "               -6.00000           25.0000          -4.00000 \n"
                      "\n"),
            std::string::npos)
      << text;
  // This case has no point of definition, so its concentrated loads count and the warning must
  // stay away.
  EXPECT_EQ(text.find("WARNING"), std::string::npos);
}

TEST_F(LoadSections, TargetRotationOfAPlaneStiffnessRequestAndLoadBasedLevels) {
  struct Row {
    double mode;
    const char* expected;
  };
  // The rows differ only in the mode. Mode 1 prints target, tolerance and iterations and calls the
  // levels displacement levels. Mode 0 leaves those three lines out, although the values are
  // present, and calls them load levels.
  const Row rows[] = {
      {1.0,
       "     * DATA FOR FOUNDATION STIFFNESS * \n"
       "     - BASED ON TARGET DEFLECTION    \n"
       "       ROTATION Z     =     0.0300000 \n"
       "       TOLERANCE (%)  =       2.5000 \n"
       "       ITERATIONS     =     8 \n"
       "     * FOUNDATION STIFFNESS DISPLACEMENT LEVELS * \n"
       "       NL       DISP. LEVEL \n"
       "        1          0.25000 \n"},
      {0.0,
       "     * DATA FOR FOUNDATION STIFFNESS * \n"
       "     - BASED ON TOTAL APPLIED LOAD   \n"
       "     * FOUNDATION STIFFNESS LOAD LEVELS * \n"
       "       NL       LOAD LEVEL \n"
       "        1          0.25000 \n"},
  };
  for (const Row& row : rows) {
    RunContext context = openedContext();
    setUnits(store, 2, 1);
    LoadCase c;
    c.controls = staticControls();
    // Thirteen values less the 12 options leave the single level 0.25. DOF 3 means rotation Z here
    // because a plane analysis has only X, Y and rotation Z; it selects the third target, 0.03.
    // The axial option is 0, so no line about axial loads comes between the heading and the basis.
    c.stiffnessRequest = 11;
    // One level, then mode, target DOF 3 (rotation Z in a plane analysis), targets,
    // tolerance 2.5 %, 8 iterations, axial loads not considered.
    c.stiffnessValues = {0.25, row.mode, 3, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 2.5, 8, 0, 0};
    // Replaces the case of the previous row. Adding to the list instead would leave the earlier
    // case in the echo, and its text could satisfy the search.
    store.loadCases = {c};
    deriveLoadSections(store);
    echoLoadSections(context, store);
    EXPECT_NE(echo(context).find(row.expected), std::string::npos) << row.expected;
  }
}

TEST_F(LoadSections, GlobalLoadingNoteNeedsTheFlagAndAGlobalLoad) {
  struct Row {
    int flag;
    int axis;
    bool note;
  };
  // The flag set with a global load is the only row with the note; the other two each take away
  // one of the conditions.
  for (const Row row : {Row{1, 1, true}, Row{1, 2, false}, Row{0, 1, false}}) {
    // A new context for each row matters here: the rows without the note come after the one with
    // it, and its text must not be in the echo they search.
    RunContext context = openedContext();
    setUnits(store, 2, 1);
    LoadCase c;
    c.controls = staticControls();
    c.globalAxialAtHead = row.flag;
    c.distributedLoads = {{.axis = row.axis, .firstRow = 1, .setY = 1, .factorY = 1.0}};
    store.loadCases = {c};
    deriveLoadSections(store);
    echoLoadSections(context, store);
    EXPECT_EQ(echo(context).find("NOTE: FOR GLOBAL LOADING") != std::string::npos, row.note)
        << row.flag << " " << row.axis;
  }
}

TEST_F(LoadSections, EchoOfThePyCurvesToPrint) {
  RunContext context = openedContext();
  setUnits(store, 2, 1);
  // The table depends on this control item and not on the presence of requests, as the next test
  // shows.
  store.control.printPyCurves = 1;
  // The curve number is the position in the list and the pile group is the stored first value, so
  // the second row prints 2 and 3. The deflection 0.1 of the second request is not part of the
  // table.
  store.pyCurvePrints = {{1, 60.0, {}}, {3, 126.0, {0.1}}};  // 5 ft and 10.5 ft
  echoPyCurvePrintRequests(context, store);
  EXPECT_EQ(echo(context),
            "\n"
            "\n"
            "     * DATA TO PRINT GENERATED P-Y CURVES * \n"
            "      NUMBER OF CURVES TO PRINT :     2 \n"
            "\n"
            "       CURVE NUMBER     PILE GROUP         DEPTH ( FT) \n"
            "                  1              1          5.00000 \n"
            "                  2              3          10.5000 \n");
}

// One request is stored but the control item is left at its default. Nothing at all is written
// then, not even the blank lines before the heading.
TEST_F(LoadSections, NoPyCurveTableWithoutItsControlItem) {
  RunContext context = openedContext();
  store.pyCurvePrints = {{1, 60.0, {}}};
  echoPyCurvePrintRequests(context, store);
  EXPECT_EQ(echo(context), "");
}

// Without cases, combinations and sets the blocks are left out entirely, rather than printed with
// a count of 0.
TEST_F(LoadSections, EmptyLoadingEchoesTheTableHeadingOnly) {
  RunContext context = openedContext();
  setUnits(store, 3, 1);
  deriveLoadSections(store);
  echoLoadSections(context, store);
  EXPECT_EQ(echo(context), "\n\n     * TABLE C *  LOAD AND CONTROL PARAMETERS \n");
}

// Codes beyond the named types, tried here on both sides with 12 and -1, give the special type and
// not an error, so a caller need not check the code first.
TEST(LoadTypes, NamesByCode) {
  const std::pair<int, const char*> rows[] = {{0, "Dead, DL"},     {4, "Wind, WN"},
                                              {7, "Soils, Hsl"},   {11, "Temperature, Tm"},
                                              {12, "Special, Sp"}, {-1, "Special, Sp"}};
  for (const auto& [code, name] : rows) EXPECT_EQ(loadTypeName(code), name) << code;
}

// From the second on, level k is log10(k), up to log10(10) = 1. The first would be log10(1) = 0, a
// level without load, and is 0.1 instead.
TEST(StiffnessLevels, TenDefaultLoadLevelsFromATenthToOne) {
  const std::vector<double> levels = defaultStiffnessLevels();
  ASSERT_EQ(levels.size(), 10u);
  // Compared exactly: the single-precision tenth widened to double differs from 0.1 by about
  // 1.5e-9, so writing the constant in double precision would fail here.
  EXPECT_EQ(levels.front(), static_cast<double>(0.1f));  // the single-precision tenth
  EXPECT_DOUBLE_EQ(levels[1], 0.30102999566398120);      // log10(2)
  EXPECT_DOUBLE_EQ(levels.back(), 1.0);
}

}  // namespace
}  // namespace pilecap
