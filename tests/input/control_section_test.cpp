/*
 * Checks how the control and cap sections of the input are read, echoed and turned into values for
 * the analysis. The reading tests write an input file, let readControlSections fill the fixture's
 * store and mostly read one more integer, which shows whether the right number of records was
 * taken. The refusal tests look at the completion code and at the message in the runtime stream.
 * The echo tests read no input: they set the store by hand in internal units, call
 * echoControlSections and then deriveControlValues, and compare the echoed text or the derived
 * fields.
 */
#include "input/control_section.h"

#include <gtest/gtest.h>

#include <string>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// The lines before the control record: title, second line, heading.
constexpr const char* kHead = "TITLE\nSECOND LINE\nCONTROL HEADING\n";

// Builds a control record of 21 items in which items 1 to 4 and item 8 can be chosen and the other
// sixteen are zero. Those five decide which records must follow or which values are refused, so a
// test can vary one of them and leave the rest neutral. Item 17, the kips flag, stays zero here; a
// test that needs it writes its record out in full.
std::string controlRecord(int unitSystem, int analysisType, int capOption, int flexibleCap,
                          int groupReduction) {
  return std::to_string(unitSystem) + " " + std::to_string(analysisType) + " " +
         std::to_string(capOption) + " " + std::to_string(flexibleCap) + " 0 0 0 " +
         std::to_string(groupReduction) + " 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
}

// Keeps one store for the whole test, while a test may open several contexts in a loop. Each
// reading case must therefore go through open, which writes the new input and clears the store
// before the sections are read.
class ControlSections : public testing::RunDirectory {
 protected:
  ProblemStore store;  // the test's own; the input phases fill it
  // A context whose reader has read the title line of `text`, as the caller leaves it.
  RunContext open(const std::string& text) {
    testing::writeFile(file(StreamId::InputData), text);
    // Without this reset, a field left over from the previous case of a loop could satisfy a check
    // although the current input never set it.
    store = ProblemStore{};
    return openedContext();
  }
  // Reads the two sections, then one integer that must follow them.
  int readThenNext(RunContext& context) {
    // The title has to be taken here first, because readControlSections expects the reader to
    // stand just after it. The integer at the end is a marker: if the sections take one record too
    // few or too many, the value returned is no longer the one the test placed behind them. Tests
    // of refused input ignore the return value, since it means nothing once the run has failed.
    RecordReader reader(context);
    std::string title;
    reader.line80(title, "title");
    readControlSections(reader, context, store);
    int next = 0;
    reader.record({integerField(next, "next value")});
    return next;
  }
};

// From item 5 on, each value equals its own position in the record, so two swapped fields show up
// at once. The first four must be permitted choices and cannot follow that pattern. With cap
// option 1, flexible cap 0 and reduction option 8, no optional record is expected, and the marker
// 99 comes directly after the cap record.
TEST_F(ControlSections, EveryItemOfTheControlAndCapRecordsLandsInItsField) {
  RunContext context = open(std::string(kHead) +
                            "2 3 1 0 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n"
                            "CAP HEADING\n"
                            "10 20 30 40 50 0\n"
                            "99\n");
  EXPECT_EQ(readThenNext(context), 99);
  ASSERT_TRUE(context.status.ok());
  // The two movements are not items of the control record. They are 1.0 because reduction option 8
  // is neither 3 nor 4, so no record defines them.
  const ControlOptions expected{.unitSystem = 2,
                                .analysisType = 3,
                                .capOption = 1,
                                .flexibleCap = 0,
                                .userPyCurves = 5,
                                .userAxialCurves = 6,
                                .userTorqueCurves = 7,
                                .groupReduction = 8,
                                .nonlinearBending = 9,
                                .showAxialLoadFactor = 10,
                                .printPyCurves = 11,
                                .averageDiameterRatio = 13,  // item 12 is not kept
                                .adjustBatterDepth = 14,
                                .generatedAxialNote = 15,
                                .extendInterpolation = 16,
                                .forceInKips = 17,
                                .reductionAlongDepth = 18,
                                .soilMovement = 19,
                                .curveOutput = 20,
                                .binaryCurveFile = 21,
                                .reductionMovementY = 1.0,
                                .reductionMovementZ = 1.0};
  // Compares the complete structure, so an item stored in a wrong field fails even if the right
  // field was also set.
  EXPECT_EQ(store.control, expected);
  const CapOptions& cap = store.cap;
  EXPECT_EQ(cap.length, 10.0);
  EXPECT_EQ(cap.width, 20.0);
  EXPECT_EQ(cap.thickness, 30.0);
  EXPECT_EQ(cap.equivalentDiameter, 40.0);
}

TEST_F(ControlSections, DefinedMovementsAreReadForReductionOptionsThreeAndFour) {
  struct Row {
    int option;
    bool present;
  };
  // When present, the movement record stands between the control record and the cap heading. For
  // options 3 and 4 it gives 0.25 for Y and 0.75 for Z; for 0, 1 and 2 it is absent and both
  // movements must be 1.0. Different values for Y and Z reveal an exchange of the two.
  for (const Row row : {Row{0, false}, Row{1, false}, Row{2, false}, Row{3, true}, Row{4, true}}) {
    RunContext context =
        open(std::string(kHead) + controlRecord(1, 2, 0, 0, row.option) +
             (row.present ? "0.25 0.75\n" : "") + "CAP HEADING\n0 0 0 0 0 0\n99\n");
    EXPECT_EQ(readThenNext(context), 99) << row.option;
    EXPECT_EQ(store.control.reductionMovementY, row.present ? 0.25 : 1.0) << row.option;
    EXPECT_EQ(store.control.reductionMovementZ, row.present ? 0.75 : 1.0) << row.option;
  }
}

TEST_F(ControlSections, PassiveRecordFollowsOnlyCapOptionTwo) {
  // With cap options 0 and 1 the marker stands right after the cap record, so a passive record
  // read by mistake would swallow it.
  for (const int option : {0, 1}) {
    RunContext context = open(std::string(kHead) + controlRecord(1, 2, option, 0, 0) +
                              "CAP HEADING\n10 8 3 0 0 0\n99\n");
    EXPECT_EQ(readThenNext(context), 99) << option;
  }
  RunContext context = open(std::string(kHead) + controlRecord(1, 2, 2, 0, 0) +
                            "CAP HEADING\n10 8 3 0 0 0\n1 2 15 5000 250000 1.5\n99\n");
  EXPECT_EQ(readThenNext(context), 99);
  const CapOptions& cap = store.cap;
  // The record 1 2 15 5000 250000 1.5 is stored in this order: lateral model, soil model,
  // increments, K50, ultimate force, largest displacement.
  EXPECT_EQ(cap.lateralModel, 1);
  EXPECT_EQ(cap.soilModel, 2);
  EXPECT_EQ(cap.springIncrements, 15);
  EXPECT_EQ(cap.k50, 5000.0);
  EXPECT_EQ(cap.ultimateForce, 250000.0);
  EXPECT_EQ(cap.maxDisplacement, 1.5);
}

// The spring of a space cap divides the cap face into 1 to 100 segments; the load method and
// a plane analysis do not use the count.
TEST_F(ControlSections, SpringIncrementsOfASpaceCapAreFromOneToAHundred) {
  struct Row {
    int analysisType;
    int lateralModel;
    int increments;
    bool refused;
  };
  // The first four rows are a space analysis with the lateral spring (model 1), tried just outside
  // and exactly on both limits: 0 and 101 are refused, 1 and 100 pass. The last two have 0
  // increments but pass, one because it uses the load method (model 0), the other because it is a
  // plane analysis.
  const Row rows[] = {{3, 1, 0, true},  {3, 1, 101, true}, {3, 1, 1, false}, {3, 1, 100, false},
                      {3, 0, 0, false}, {2, 1, 0, false}};
  for (const Row& row : rows) {
    RunContext context = open(std::string(kHead) + controlRecord(1, row.analysisType, 2, 0, 0) +
                              "CAP HEADING\n10 8 3 0 0 0\n" + std::to_string(row.lateralModel) +
                              " 0 " + std::to_string(row.increments) + " 0 0 0\n99\n");
    RecordReader reader(context);
    std::string title;
    reader.line80(title, "title");
    // Called without the read of the marker, so that the status checked below comes from the
    // sections themselves.
    readControlSections(reader, context, store);
    EXPECT_EQ(context.status.ok(), !row.refused) << row.increments;
    if (!row.refused) continue;
    EXPECT_EQ(context.status.code(), CompletionCode::InvalidInput);
    EXPECT_NE(runtime(context).find("PASSIVE RESISTANCE: INCREMENTS OF THE LATERAL SPRING MUST BE "
                                    "FROM 1 TO 100, FOUND " +
                                    std::to_string(row.increments)),
              std::string::npos)
        << runtime(context);
  }
}

TEST_F(ControlSections, FlexibleCapRecordFollowsTheCapAndPassiveRecords) {
  // A space analysis alone does not bring a plate record: with flexible cap 0 the marker follows
  // the cap record directly.
  RunContext rigid =
      open(std::string(kHead) + controlRecord(1, 3, 0, 0, 0) + "CAP HEADING\n10 8 3 0 0 0\n99\n");
  EXPECT_EQ(readThenNext(rigid), 99);
  // Cap option 2 is set as well, so both optional records are present and their order matters:
  // first the passive record, then the plate record. The passive one, 0 1 0 0 0 0, chooses the
  // load method, which is why its 0 increments are accepted in a space analysis. Soil model 1 then
  // proves that this line was not taken for the plate.
  for (const int option : {1, 2}) {
    RunContext context = open(std::string(kHead) + controlRecord(1, 3, 2, option, 0) +
                              "CAP HEADING\n10 8 3 0 0 0\n0 1 0 0 0 0\n"
                              "4.5 -1.5 12 8 3600000 0.2\n99\n");
    EXPECT_EQ(readThenNext(context), 99) << option;
    const CapOptions& cap = store.cap;
    EXPECT_EQ(cap.soilModel, 1);
    EXPECT_EQ(cap.plateCentreX, 4.5);
    EXPECT_EQ(cap.plateOffsetY, -1.5);
    EXPECT_EQ(cap.elementsAlongLength, 12);
    EXPECT_EQ(cap.elementsAcrossWidth, 8);
    EXPECT_EQ(cap.youngsModulus, 3600000.0);
    EXPECT_EQ(cap.poissonsRatio, 0.2);
  }
}

TEST_F(ControlSections, SkipFlagOneDropsExactlyItsBlock) {
  // N = 2 groups with M = 3 and M = 1: 2 count records and 3 + 1 value records.
  RunContext context = open(std::string(kHead) + controlRecord(1, 2, 0, 0, 0) +
                            "CAP HEADING\n10 8 3 0 0 1\n2\n3\n1.0\n2.0\n3.0\n1\n4.0\n99\n");
  // Getting 99 means the whole block was passed over: the group count, both value counts and the
  // four values. The cap length checked below must still be the 10 of the cap record.
  EXPECT_EQ(readThenNext(context), 99);
  EXPECT_TRUE(context.status.ok());
  EXPECT_EQ(store.cap.length, 10.0);
}

// The skip flag is the last item of the cap record, and the value 1 alone announces a block. The 2
// behind the record would be a group count if a block were read; here it must come back as the
// next value. Flag 2 guards against a test for any nonzero flag.
TEST_F(ControlSections, OtherSkipFlagsReadNoBlock) {
  for (const int flag : {0, 2}) {
    RunContext context = open(std::string(kHead) + controlRecord(1, 2, 0, 0, 0) +
                              "CAP HEADING\n10 8 3 0 0 " + std::to_string(flag) + "\n2\n");
    EXPECT_EQ(readThenNext(context), 2) << flag;
  }
}

TEST_F(ControlSections, UnitSystemAndLabelsAreSetFromItemsOneAndSeventeen) {
  struct Row {
    const char* control;
    int code;
    int kips;
    const char* reportLength;
    const char* reportForce;
    const char* depth;
  };
  // Label texts of the units table: English, English in kips, SI, open.
  const Row rows[] = {
      {"1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", 1, 0, " FT", " LBS", " x(IN)"},
      {"1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0\n", 1, 1, " FT", "KIPS", " x(IN)"},
      {"2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0\n", 2, 1, "  M", "  KN", " x( M)"},
      {"3 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", 3, 0, "  L", "   F", " x( L)"},
  };
  // The rows write out all 21 items because item 17 has to vary. In the English rows it changes
  // the report's force label from LBS to KIPS but leaves lengths alone: the report uses feet,
  // while the depth column stays in inches.
  for (const Row& row : rows) {
    RunContext context = open(std::string(kHead) + row.control + "CAP HEADING\n0 0 0 0 0 0\n0\n");
    readThenNext(context);
    EXPECT_EQ(store.units, (UnitSystem{row.code, row.kips})) << row.control;
    EXPECT_EQ(store.labels.reportLength, row.reportLength) << row.control;
    EXPECT_EQ(store.labels.reportForce, row.reportForce) << row.control;
    EXPECT_EQ(store.columnLabels.depth, row.depth) << row.control;
  }
}

TEST_F(ControlSections, ItemsOutsideTheirValuesEndTheRunWith44) {
  struct Row {
    int unitSystem;
    int analysisType;
    int capOption;
    const char* message;
  };
  // Each row has one bad item, taken just below or just above its permitted values, so the message
  // can only concern that item.
  const Row rows[] = {
      {0, 2, 0, "CONTROL RECORD: ITEM 1 (UNIT SYSTEM) IS 0, IT MUST BE 1, 2 OR 3"},
      {4, 2, 0, "CONTROL RECORD: ITEM 1 (UNIT SYSTEM) IS 4, IT MUST BE 1, 2 OR 3"},
      {1, 1, 0, "CONTROL RECORD: ITEM 2 (ANALYSIS TYPE) IS 1, IT MUST BE 2 OR 3"},
      {1, 4, 0, "CONTROL RECORD: ITEM 2 (ANALYSIS TYPE) IS 4, IT MUST BE 2 OR 3"},
      {1, 3, -1, "CONTROL RECORD: ITEM 3 (PILE CAP OPTION) IS -1, IT MUST BE 0, 1 OR 2"},
      {1, 3, 3, "CONTROL RECORD: ITEM 3 (PILE CAP OPTION) IS 3, IT MUST BE 0, 1 OR 2"},
  };
  for (const Row& row : rows) {
    RunContext context = open(std::string(kHead) +
                              controlRecord(row.unitSystem, row.analysisType, row.capOption, 0, 0) +
                              "CAP HEADING\n0 0 0 0 0 0\n");
    readThenNext(context);
    EXPECT_EQ(context.status.code(), CompletionCode::InvalidInput) << row.message;
    EXPECT_TRUE(runtime(context).ends_with(
        "     INPUT DATA FILE, LINE 4, SECTION: CONTROL PARAMETERS\n     " +
        std::string(row.message) + "\n"))
        << row.message;
  }
}

TEST_F(ControlSections, SkippedBlockCountsAreChecked) {
  struct Row {
    const char* block;
    CompletionCode code;
    const char* message;
  };
  // The first two rows fail on the number of groups. The last two give one valid group and fail on
  // its number of values, which shows that the inner count has its own check and its own wording.
  // 10001 is one above the capacity of 10000.
  const Row rows[] = {
      {"-1\n", CompletionCode::InvalidInput,
       "     NEGATIVE NUMBER OF GROUPS IN THE BLOCK AFTER THE CAP RECORD: -1\n"},
      {"10001\n", CompletionCode::CapacityExceeded,
       "     TOO MANY GROUPS IN THE BLOCK AFTER THE CAP RECORD: 10001 GIVEN,\n"
       "     THE CAPACITY IS 10000\n"},
      {"1\n-2\n", CompletionCode::InvalidInput,
       "     NEGATIVE NUMBER OF VALUES IN A GROUP OF THE BLOCK AFTER THE CAP RECORD: -2\n"},
      {"1\n10001\n", CompletionCode::CapacityExceeded,
       "     TOO MANY VALUES IN A GROUP OF THE BLOCK AFTER THE CAP RECORD: 10001 GIVEN,\n"
       "     THE CAPACITY IS 10000\n"},
  };
  for (const Row& row : rows) {
    RunContext context = open(std::string(kHead) + controlRecord(1, 2, 0, 0, 0) +
                              "CAP HEADING\n0 0 0 0 0 1\n" + row.block);
    readThenNext(context);
    EXPECT_EQ(context.status.code(), row.code) << row.block;
    EXPECT_TRUE(runtime(context).ends_with(row.message)) << row.block;
  }
}

// ---------------------------------------------------------------------------------------
// Echo: values are set in internal units, as the unit conversion leaves them.

void setUnits(ProblemStore& store, int unitSystem, int kips) {
  // Puts the store in the state that reading items 1 and 17 would leave, for tests that read no
  // input. The control items, the unit system and the labels must agree, because the echo prints
  // both the system's name and labelled values. The units are set before the labels, which are
  // worked out from them.
  store.control.unitSystem = unitSystem;
  store.control.forceInKips = kips;
  store.units = UnitSystem{unitSystem, kips};
  store.labels = UNITLABELS(unitLabelMode(store.units), kips);
}

// Opens the expected echo in the tests that compare the text as a whole, so blank lines and
// trailing blanks count.
constexpr const char* kBanner =
    "\n"
    "\n"
    "                *****     INPUT INFORMATION     ***** \n"
    "\n"
    "\n";

// With cap option 0 and no cap dimensions, the echo ends at the units line and table B is left
// out. The three note flags are all set, which fixes the order of their lines between the analysis
// type and the units.
TEST_F(ControlSections, EchoOfAPlaneRunWithNotesAndNoCap) {
  RunContext context = openedContext();
  store.title = "PLANE GROUP";
  store.control.analysisType = 2;
  store.control.adjustBatterDepth = 1;
  store.control.generatedAxialNote = 1;
  store.control.extendInterpolation = 1;
  setUnits(store, 1, 0);
  echoControlSections(context, store);
  deriveControlValues(store);
  EXPECT_EQ(echo(context), std::string(kBanner) +
                               "     PLANE GROUP \n"
                               "\n"
                               "     ANALYSIS TYPE = 2D ANALYSIS \n"
                               "     ADJUST DEPTH FOR BATTER PILES \n"
                               "     GENERATE LOAD-DISP (AND T-R) CURVES BASED ON SOIL PROFILE \n"
                               "     EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES \n"
                               "     UNITS SYSTEM  = ENGL \n");
}

TEST_F(ControlSections, InterpolationNoteNeedsTheGeneratedCurvesNote) {
  RunContext context = openedContext();
  store.title = "T";
  store.control.analysisType = 3;
  // The generated curves flag stays 0, so this flag must print nothing by itself; the plane run
  // above sets both and gets both lines.
  store.control.extendInterpolation = 1;
  setUnits(store, 3, 0);
  echoControlSections(context, store);
  deriveControlValues(store);
  EXPECT_EQ(echo(context), std::string(kBanner) +
                               "     T \n"
                               "\n"
                               "     ANALYSIS TYPE = 3D ANALYSIS \n"
                               "     UNITS SYSTEM  = OPEN \n");
}

TEST_F(ControlSections, EchoOfAnEmbeddedCapWithSpringAndModelParameters) {
  RunContext context = openedContext();
  store.title = "SPACE GROUP";
  store.control.analysisType = 3;
  store.control.capOption = 2;
  setUnits(store, 1, 1);
  CapOptions& cap = store.cap;
  cap.length = 120.0;  // inches: 10 ft
  cap.width = 96.0;
  cap.thickness = 36.0;
  cap.equivalentDiameter = 60.0;
  cap.lateralModel = 1;
  cap.springIncrements = 20;
  cap.soilModel = 2;
  cap.k50 = 5000.0;  // lb/in: 5 kip/in
  // With kips chosen, forces are divided by 1000, so 250000 lb is echoed as 250.0. The
  // displacement stays in inches and is echoed as 1.500, unlike the cap dimensions, which go from
  // inches to feet: 96 / 12 = 8.000.
  cap.ultimateForce = 250000.0;
  cap.maxDisplacement = 1.5;
  echoControlSections(context, store);
  deriveControlValues(store);
  // G(12, 4): four significant digits in the first eight columns, then four blanks.
  EXPECT_EQ(echo(context), std::string(kBanner) +
                               "     SPACE GROUP \n"
                               "\n"
                               "     ANALYSIS TYPE = 3D ANALYSIS \n"
                               "     UNITS SYSTEM  = ENGL \n"
                               "\n"
                               "\n"
                               "     * TABLE B *  PILE CAP OPTIONS \n"
                               "\n"
                               "     LENGTH,YY    (  FT ) =    10.00     \n"
                               "     WIDTH, ZZ    (  FT ) =    8.000     \n"
                               "     THICKNESS,XX (  FT ) =    3.000     \n"
                               "     EQ. DIAMETER (  FT ) =    5.000     \n"
                               "\n"
                               "     * PILE CAP IS EMBEDDED AND PASSIVE EARTH \n"
                               "       RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED \n"
                               "     - USING EQUIVALENT LATERAL SPRING \n"
                               "       INCREMENTS =    20 \n"
                               "     - USE FHD MODEL, PARAMETERS:     \n"
                               "       K50    (KIP/IN) =    5.000     \n"
                               "       F ULT  (KIPS) =    250.0     \n"
                               "       Y MAX  ( IN) =    1.500     \n");
}

// Nonzero dimensions are enough to bring up table B even with cap option 0, but the closing note
// then says that they are not used. In SI the lengths are echoed unscaled, 6.0 as 6.000 M. No
// equivalent diameter is given, and its line does not appear.
TEST_F(ControlSections, CapDimensionsAloneShowTableBWithoutPassiveResistance) {
  RunContext context = openedContext();
  store.title = "SI CAP";
  store.control.analysisType = 2;
  setUnits(store, 2, 0);
  store.cap.length = 6.0;
  store.cap.width = 4.0;
  store.cap.thickness = 1.5;
  echoControlSections(context, store);
  deriveControlValues(store);
  EXPECT_EQ(echo(context), std::string(kBanner) +
                               "     SI CAP \n"
                               "\n"
                               "     ANALYSIS TYPE = 2D ANALYSIS \n"
                               "     UNITS SYSTEM  = METR \n"
                               "\n"
                               "\n"
                               "     * TABLE B *  PILE CAP OPTIONS \n"
                               "\n"
                               "     LENGTH,YY    (   M ) =    6.000     \n"
                               "     WIDTH, ZZ    (   M ) =    4.000     \n"
                               "     THICKNESS,XX (   M ) =    1.500     \n"
                               "\n"
                               "     * PILE CAP DIMENSIONS ARE NOT CONSIDERED \n"
                               "       FOR THE PILE GROUP ANALYSIS  \n");
}

TEST_F(ControlSections, PassiveResistanceLinesFollowTheLateralAndSoilModels) {
  struct Row {
    int capOption;
    int lateralModel;
    int soilModel;
    const char* tail;
  };
  // Cap option 1 stops after the general statement, although the first row also sets a spring and
  // soil model 2; the models are listed for option 2. There, lateral model 0 gives the load line,
  // and soil models 0 and 1 choose between the two closing lines.
  const Row rows[] = {
      {1, 1, 2, "RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED \n"},
      {2, 0, 0,
       "RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED \n"
       "     - USING EQUIVALENT LATERAL LOAD \n"
       "     - USE SOIL MODEL FROM SOIL DATA \n"},
      {2, 0, 1,
       "RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED \n"
       "     - USING EQUIVALENT LATERAL LOAD \n"
       "     - USE FHD MODEL BASED ON SOIL PARAMETERS \n"},
  };
  for (const Row& row : rows) {
    RunContext context = openedContext();
    store.control.analysisType = 2;
    store.control.capOption = row.capOption;
    setUnits(store, 1, 0);
    store.cap.lateralModel = row.lateralModel;
    store.cap.soilModel = row.soilModel;
    echoControlSections(context, store);
    deriveControlValues(store);
    // Matching the end of the echo also proves that nothing is printed after the expected lines.
    EXPECT_TRUE(echo(context).ends_with(row.tail)) << row.tail;
  }
}

// Checks which of three widths the analysis gets. An equivalent diameter wins if the cap option is
// 1 or 2; otherwise a plane analysis takes the input width and a space analysis the diagonal,
// sqrt(36*36 + 48*48) = 60. The last row gives a diameter with cap option 0, and the diagonal is
// still used.
TEST_F(ControlSections, CapWidthOfTheAnalysisIsDerivedAfterTheEcho) {
  struct Row {
    const char* why;
    int analysisType;
    int capOption;
    double equivalentDiameter;
    double width;  // used by the analysis
  };
  // Cap 36 x 48: its diagonal is 60 (3-4-5).
  const Row rows[] = {
      {"plane: the input width", 2, 0, 0.0, 48.0},
      {"space: the diagonal", 3, 0, 0.0, 60.0},
      {"space, embedded with a diameter: the diameter", 3, 1, 30.0, 30.0},
      {"plane, embedded with a diameter: the diameter", 2, 2, 30.0, 30.0},
      {"diameter of a cap not considered: ignored", 3, 0, 30.0, 60.0},
  };
  for (const Row& row : rows) {
    RunContext context = openedContext();
    store.control.analysisType = row.analysisType;
    store.control.capOption = row.capOption;
    setUnits(store, 1, 0);
    store.cap.length = 36.0;
    store.cap.width = 48.0;
    store.cap.equivalentDiameter = row.equivalentDiameter;
    echoControlSections(context, store);
    deriveControlValues(store);
    EXPECT_DOUBLE_EQ(store.cap.analysisWidth, row.width) << row.why;
    // The result goes to its own field, analysisWidth; writing it over the input width would
    // change the plate.
    EXPECT_EQ(store.cap.width, 48.0) << row.why << ": the plate keeps the input width";
  }
}

TEST_F(ControlSections, DefinedMovementsDefaultToOneWithoutTheirRecord) {
  for (const int option : {1, 3}) {
    RunContext context = openedContext();
    store.control.analysisType = 2;
    store.control.groupReduction = option;
    // Values other than 1.0 are set first, so that option 1 shows a real reset and not an
    // untouched default. Option 3, whose record defines the movements, must keep them as they are.
    store.control.reductionMovementY = 0.5;
    store.control.reductionMovementZ = 0.25;
    setUnits(store, 1, 0);
    echoControlSections(context, store);
    deriveControlValues(store);
    const bool given = option == 3;
    EXPECT_EQ(store.control.reductionMovementY, given ? 0.5 : 1.0) << option;
    EXPECT_EQ(store.control.reductionMovementZ, given ? 0.25 : 1.0) << option;
  }
}

}  // namespace
}  // namespace pilecap
