// Which optional records and sections the reader expects follows the control items and
// the cross sections alone. For every item that brings one in, the same small file is read
// three ways: item on with its block (the reader ends exactly at the end of the file), item
// off with its block still there, and item on with the block left out. The two wrong files
// must never pass; what they end with is derived by hand in the table below.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "input/read_input.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// The parts of a plane problem in SI units with one pile row in sand, no loads and no
// cross sections; every optional block empty.
struct InputParts {
  std::array<int, 21> items{2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::string movementRecord;     // record 5
  std::string passiveRecord;      // after the cap record
  std::string flexibleCapRecord;  // after the passive record
  std::string crossSections = "0\n";
  std::string pyCurvePrints;        // section 10
  std::string userPyCurves;         // 11
  std::string userAxialCurves;      // 13
  std::string userTorqueCurves;     // 14
  std::string momentCurvatureSets;  // 15
  std::string sectionCurveSets;     // 16
  std::string reductionFactors;     // 17
  std::string soilMovement;         // 18
  std::string curveOutput;          // 19

  int& item(int number) { return items[static_cast<std::size_t>(number - 1)]; }
};

std::string compose(const InputParts& p) {
  std::string control;
  for (const int item : p.items) control += std::to_string(item) + " ";
  control.back() = '\n';
  return "PRESENCE MATRIX\n"
         "second line\n"
         "* CONTROL\n" +
         control + p.movementRecord +
         "* PILE CAP\n"
         "0.0 0.0 0.0 0.0 0.0 0\n" +
         p.passiveRecord + p.flexibleCapRecord +
         "* LOAD CASES\n"
         "0 0 0 0 0\n"
         "* LOAD COMBINATIONS\n"
         "0 0 0 0 0\n"
         "* DISTRIBUTED LOAD SETS\n"
         "0\n"
         "* PILE ARRANGEMENT\n"
         "1\n"
         "2 1 1 0 0 0 1\n"
         "0.0 0.0 1.0 1.0 1.0\n"
         "0.0 0.0 0.0 0.0\n"
         "* PILE PROPERTIES\n"
         "1\n"
         "0 1\n"
         "10 10.0 1\n"
         "0.0 10.0 1\n"
         "* CROSS SECTIONS\n" +
         p.crossSections +
         "* SOIL LAYERS\n"
         "1\n"
         "0 4\n"
         "0.0 20.0\n"
         "2 9\n"
         "10.0 0 30.0 0 0 0 0 0 0\n"
         "10.0 0 30.0 0 0 0 0 0 0\n" +
         p.pyCurvePrints + p.userPyCurves +
         "* GENERATED LOAD-DISPLACEMENT CURVES\n"
         "1\n"
         "1\n" +
         p.userAxialCurves + p.userTorqueCurves + p.momentCurvatureSets + p.sectionCurveSets +
         p.reductionFactors + p.soilMovement + p.curveOutput;
}

// How a read ends: its completion code and a piece of the message in the runtime file.
struct Outcome {
  int code;
  const char* message;
};

constexpr Outcome kDataFollow{44, "DATA FOLLOW THE LAST SECTION"};
constexpr Outcome kEndsAtHeading{40, "THE FILE ENDS WHERE THE HEADING"};

struct PresenceCase {
  const char* name;
  // Sets the item (or the cross sections) that brings the block in, on or off.
  void (*select)(InputParts&, bool on);
  std::string InputParts::*block;
  const char* text;
  Outcome offWithBlock;
  Outcome onWithoutBlock;
};

// Names the case in test output.
void PrintTo(const PresenceCase& c, std::ostream* os) { *os << c.name; }

const char kElasticSection[] =
    "1\n"
    "0 0 0 0\n"
    "GENERAL\n"
    "500.0 0 0 0 0 0 0 0\n"
    "1.0E+07 196350.0 3.068E+09 3.068E+09 0 0 0 0 2.5E+07 0 0\n"
    "0 0 0.0 0 0\n"
    "NONE\n";

// Derivations of the outcomes that are not "data follow the last section" or "the file
// ends where the heading was expected":
// - a block of the first sections, present but not selected, is read as the heading of
//   the next section, whose first record then meets that heading line;
// - a block left out there lets the block's record meet the next heading line;
// - sections 10 and 11 left out let the generated-curve list be read in their place, and
//   the file ends inside their second record.
const PresenceCase kPresenceCases[] = {
    {"DefinedMovementRecordOfItem8Value3",
     [](InputParts& p, bool on) { p.item(8) = on ? 3 : 1; },
     &InputParts::movementRecord,
     "0.5 0.5\n",
     {40, "A NUMBER WAS EXPECTED FOR CAP LENGTH, FOUND: *"},
     {40, "A NUMBER WAS EXPECTED FOR DEFINED MOVEMENT ALONG Y, FOUND: *"}},
    {"DefinedMovementRecordOfItem8Value4",
     [](InputParts& p, bool on) { p.item(8) = on ? 4 : 2; },
     &InputParts::movementRecord,
     "0.5 0.5\n",
     {40, "A NUMBER WAS EXPECTED FOR CAP LENGTH, FOUND: *"},
     {40, "A NUMBER WAS EXPECTED FOR DEFINED MOVEMENT ALONG Y, FOUND: *"}},
    {"PassiveRecordOfItem3Value2",
     [](InputParts& p, bool on) { p.item(3) = on ? 2 : 1; },
     &InputParts::passiveRecord,
     "1 0 10 0.0 0.0 0.0\n",
     {40, "AN INTEGER WAS EXPECTED FOR NUMBER OF LOAD CASES, FOUND: *"},
     {40, "AN INTEGER WAS EXPECTED FOR PASSIVE RESISTANCE LATERAL MODEL, FOUND: *"}},
    {"FlexibleCapRecordOfItem4",
     [](InputParts& p, bool on) { p.item(4) = on ? 1 : 0; },
     &InputParts::flexibleCapRecord,
     "0.0 0.0 4 4 2.5E+07 0.2\n",
     {40, "AN INTEGER WAS EXPECTED FOR NUMBER OF LOAD CASES, FOUND: *"},
     {40, "A NUMBER WAS EXPECTED FOR X OF THE PLATE CENTRE, FOUND: *"}},
    {"PyCurvesToPrintOfItem11",
     [](InputParts& p, bool on) { p.item(11) = on ? 1 : 0; },
     &InputParts::pyCurvePrints,
     "* P-Y CURVES TO PRINT\n"
     "1\n"
     "1 2.0\n"
     "0\n",
     kDataFollow,
     {40, "THE FILE ENDS WHERE DEPTH WAS EXPECTED"}},
    {"UserPyCurvesOfItem5",
     [](InputParts& p, bool on) { p.item(5) = on ? 1 : 0; },
     &InputParts::userPyCurves,
     "* USER P-Y CURVE SETS\n"
     "1\n"
     "0 2\n"
     "0.0\n"
     "2\n"
     "0.0 0.0\n"
     "10.0 0.01\n"
     "30.0\n"
     "2\n"
     "0.0 0.0\n"
     "20.0 0.01\n",
     kDataFollow,
     {40, "THE FILE ENDS WHERE NUMBER OF CURVES WAS EXPECTED"}},
    {"UserAxialCurvesOfItem6", [](InputParts& p, bool on) { p.item(6) = on ? 1 : 0; },
     &InputParts::userAxialCurves,
     "* USER AXIAL LOAD-DISPLACEMENT CURVES\n"
     "1\n"
     "0 2\n"
     "0.0 0.0\n"
     "500.0 0.01\n",
     kDataFollow, kEndsAtHeading},
    {"UserTorqueCurvesOfItem7", [](InputParts& p, bool on) { p.item(7) = on ? 1 : 0; },
     &InputParts::userTorqueCurves,
     "* USER TORQUE-ROTATION CURVES\n"
     "1\n"
     "0 2\n"
     "0.0 0.0\n"
     "50.0 0.01\n",
     kDataFollow, kEndsAtHeading},
    {"MomentCurvatureSetsOfItem9", [](InputParts& p, bool on) { p.item(9) = on ? 1 : 0; },
     &InputParts::momentCurvatureSets,
     "* USER MOMENT-CURVATURE SETS\n"
     "1\n"
     "0 1\n"
     "0.0\n"
     "0 2\n"
     "0.0 0.0\n"
     "500.0 0.01\n",
     kDataFollow, kEndsAtHeading},
    {"SectionCurveSetsOfTheCrossSections",
     [](InputParts& p, bool on) { p.crossSections = on ? kElasticSection : "0\n"; },
     &InputParts::sectionCurveSets,
     "* SECTION CURVE SETS\n"
     "0\n",
     kDataFollow, kEndsAtHeading},
    {"ReductionFactorsOfItem18", [](InputParts& p, bool on) { p.item(18) = on ? 1 : 0; },
     &InputParts::reductionFactors,
     "* REDUCTION FACTORS ALONG DEPTH\n"
     "1\n"
     "0 2\n"
     "0.0 0.8 1.0\n"
     "10.0 1.0 1.0\n",
     kDataFollow, kEndsAtHeading},
    {"SoilMovementOfItem19", [](InputParts& p, bool on) { p.item(19) = on ? 1 : 0; },
     &InputParts::soilMovement,
     "* SOIL MOVEMENT\n"
     "2\n"
     "0.0 0.01 0.0\n"
     "5.0 0.0 0.0\n",
     kDataFollow, kEndsAtHeading},
    {"CurveOutputRequestOfItem20", [](InputParts& p, bool on) { p.item(20) = on ? 1 : 0; },
     &InputParts::curveOutput,
     "* CURVE OUTPUT REQUEST\n"
     "1 1 1\n"
     "1\n"
     "0.01\n"
     "1\n"
     "1.0\n",
     kDataFollow, kEndsAtHeading},
};

class InputFile : public testing::RunDirectory {
 protected:
  // Reads `text` as the input data file; the runtime file then holds any message.
  int read(const std::string& text, std::string& runtime) {
    testing::writeFile(file(StreamId::InputData), text);
    RunContext context = openedContext();
    ProblemStore store;
    READINPUT(context, store);
    context.files[StreamId::Runtime].close();
    runtime = testing::readFile(file(StreamId::Runtime));
    return context.status.value();
  }
};

class InputSections : public InputFile, public ::testing::WithParamInterface<PresenceCase> {
 protected:
  std::string variant(bool on, bool withBlock) const {
    const PresenceCase& c = GetParam();
    InputParts parts;
    c.select(parts, on);
    if (withBlock) parts.*c.block = c.text;
    return compose(parts);
  }

  void expectOutcome(const std::string& text, const Outcome& expected) {
    std::string runtime;
    EXPECT_EQ(read(text, runtime), expected.code) << runtime;
    EXPECT_NE(runtime.find(expected.message), std::string::npos) << runtime;
  }
};

TEST_P(InputSections, ItemOnWithItsBlockReadsToTheEndOfTheFile) {
  std::string runtime;
  EXPECT_EQ(read(variant(true, true), runtime), 0) << runtime;
}

TEST_P(InputSections, ItemOffWithTheBlockPresentIsRefused) {
  expectOutcome(variant(false, true), GetParam().offWithBlock);
}

TEST_P(InputSections, ItemOnWithoutTheBlockIsRefused) {
  expectOutcome(variant(true, false), GetParam().onWithoutBlock);
}

// The base file itself, every item off and no block, is complete.
TEST_F(InputFile, BaseWithoutOptionalBlocksReadsToTheEnd) {
  std::string runtime;
  EXPECT_EQ(read(compose(InputParts{}), runtime), 0) << runtime;
}

INSTANTIATE_TEST_SUITE_P(Presence, InputSections, ::testing::ValuesIn(kPresenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap
