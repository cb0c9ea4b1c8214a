// The cross-reference checks run once the whole input data file is read: every number that
// names a row of another table must name one that exists. Each case is a small edit of a
// valid file; a broken reference ends the run with code 44, its line and section, and the
// reference.
#include "input/validate_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "input/read_input.h"
#include "support/run_fixture.h"
#include "support/sample_inputs.h"

namespace pilecap {
namespace {

const std::string kColumns = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";

// A space problem in SI units whose every table is referred to: two pile rows (the first
// vertical with user curves and a p-y set, the second battered with generated curves and
// no p-y set), a distributed load, a combination, a p-y curve to print, a nonlinear
// section with generated curves and a user-EI section, and a layer of user p-y curves
// from X 10 down. The battered row, 10.5 long at BETA 70 degrees, ends at X 9.87, above
// that layer.
std::string referenceInput() {
  // Most tables here hold only one or two entries, so a case can leave the range by changing a
  // single number. Row 1 is 20 long at BETA 90 and ends at X 20, inside the user layer, so it
  // needs its p-y curve set. The cases find their place by text: a line changed here must also be
  // changed in the edit strings below.
  return "CROSS-REFERENCE BASE\n"
         "second line\n"
         "* CONTROL\n"
         "2 3 0 0 1 1 1 0 1 0 1 0 0 0 0 0 0 1 0 0 0\n"
         "* PILE CAP\n"
         "0.0 0.0 0.0 0.0 0.0 0\n"
         "* LOAD CASES\n"
         "1 0 0 0 0\n"
         "0 0 0 1 0 100 100\n"
         "1.0E-05 1.0E-05 1.0 0.01\n"
         "CASE ONE\n"
         "0 0 0 0 0 0 0 0\n"
         "1 0 1.0 0 0.0 0.0 0 0 0\n"
         "0\n" +
         kColumns +
         "0\n"
         "1\n"
         "0 1 1 2 1 1 1.0 2 0.5\n"
         "0\n"
         "* LOAD COMBINATIONS\n"
         "1 0 0 0 0\n"
         "0 0 0 1 0 100 100\n"
         "1.0E-05 1.0E-05 1.0 0.01\n"
         "COMBINATION ONE\n"
         "1.0 1.0 1\n"
         "1 0 0 0.0 0.0 0 0 0\n"
         "0\n" +
         kColumns +
         "1\n"
         "1 1.5\n"
         "* DISTRIBUTED LOAD SETS\n"
         "2\n"
         "2\n"
         "0.0 10.0\n"
         "5.0 0.0\n"
         "2\n"
         "0.0 5.0\n"
         "3.0 0.0\n"
         "* PILE ARRANGEMENT\n"
         "2\n"
         "2 2 1 1 1 1 1 0 0 0\n"
         "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n"
         "0.0 -1.0 0.0 0.0 90.0 0.0 0.0\n"
         "2 2 2 0 0 0 0 0 1 1\n"
         "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n"
         "0.0 1.0 0.0 0.0 70.0 0.0 0.0\n"
         "* PILE PROPERTIES\n"
         "2\n"
         "0 1\n"
         "50 20.0 1\n"
         "0.0 20.0 1\n"
         "0 1\n"
         "50 10.5 1\n"
         "0.0 10.5 2\n"
         "* CROSS SECTIONS\n"
         "2\n"
         "0 0 0 1\n"
         "'SHAFT 600'\n"
         "600.0 282743.0 6.362E+09 6.362E+09 1.0E+05 500.0 400.0 2.5E+07\n"
         "2 0.0 0.0 600.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "0.0 28000.0 0.0 0.0 0.0 0.0 0 0 0 0\n"
         "'NONE'\n"
         "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0 0\n"
         "0 0 0 0 0 0 0.0 0.0 0.0 0.0\n"
         "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0\n"
         "0 0 0 0.0 0.0\n"
         "0 0 0 0 0 0 0 0 0.0 0.0 0.0\n"
         "0 0 0 1\n"
         "'SHAFT 600, USER EI'\n"
         "600.0 282743.0 6.362E+09 6.362E+09 1.0E+05 500.0 400.0 2.5E+07\n"
         "10 0.0 0.0 600.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "0.0 28000.0 0.0 0.0 0.0 0.0 0 0 0 0\n"
         "'NONE'\n"
         "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0 0\n"
         "0 0 0 0 0 0 0.0 0.0 0.0 0.0\n"
         "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0\n"
         "0 0 0 0.0 0.0\n"
         "0 0 1 1 0 0 0 0 0.0 0.0 0.0\n"
         "* SOIL LAYERS\n"
         "2\n"
         "0 4\n"
         "0.0 10.0\n"
         "2 9\n"
         "10.0 0 30.0 0 0 0 0 0 0\n"
         "10.0 0 30.0 0 0 0 0 0 0\n"
         "0 5\n"
         "10.0 30.0\n"
         "2 9\n"
         "10.0 0 0 0 0 0 0 0 0\n"
         "10.0 0 0 0 0 0 0 0 0\n"
         "* P-Y CURVES TO PRINT\n"
         "1\n"
         "2 3.0\n"
         "0\n"
         "* USER P-Y CURVE SETS\n"
         "1\n"
         "0 2\n"
         "10.0\n"
         "2\n"
         "0.0 0.0\n"
         "100.0 0.01\n"
         "30.0\n"
         "2\n"
         "0.0 0.0\n"
         "200.0 0.01\n"
         "* GENERATED LOAD-DISPLACEMENT CURVES\n"
         "1\n"
         "2\n"
         "* GENERATED TORQUE-ROTATION CURVES\n"
         "1\n"
         "2\n"
         "* USER AXIAL LOAD-DISPLACEMENT CURVES\n"
         "1\n"
         "0 2\n"
         "0.0 0.0\n"
         "500.0 0.01\n"
         "* USER TORQUE-ROTATION CURVES\n"
         "1\n"
         "0 2\n"
         "0.0 0.0\n"
         "50.0 0.01\n"
         "* USER MOMENT-CURVATURE SETS\n"
         "1\n"
         "0 1\n"
         "0.0\n"
         "0 2\n"
         "0.0 0.0\n"
         "500.0 0.01\n"
         "* SECTION CURVE SETS\n"
         "1\n"
         "0 1\n"
         "0.0\n"
         "0.0\n"
         "0 2\n"
         "0.0 0.0\n"
         "800.0 0.01\n"
         "0 1\n"
         "0.0\n"
         "0.0\n"
         "0 2\n"
         "0.0 0.0\n"
         "800.0 0.01\n"
         "* REDUCTION FACTORS ALONG DEPTH\n"
         "1\n"
         "0 2\n"
         "0.0 0.8 1.0\n"
         "10.0 1.0 1.0\n";
}

// The plane problem of the whole-run tests with its soil split at X 9.5, user p-y curves
// below: its one pile row, 10 long, names no p-y curve set.
std::string planeUserLayerInput() {
  // Swaps the single soil layer of the shared plane file, 0 to 20, for two layers that cover the
  // same depth, so the rest of the file can stay as it is.
  std::string text = testing::minimalInput();
  const std::string layer =
      "1\n"
      "0 4\n"
      "0.0 20.0\n"
      "2 9\n"
      "10.0 0 30.0 0 0 0 0 0 0\n"
      "10.0 0 30.0 0 0 0 0 0 0\n";
  // The layer count goes from 1 to 2. The second number in the first line of each layer is its
  // curve type: 4 above X 9.5, and 5, the user p-y curves, below it.
  const std::string layers =
      "2\n"
      "0 4\n"
      "0.0 9.5\n"
      "2 9\n"
      "10.0 0 30.0 0 0 0 0 0 0\n"
      "10.0 0 30.0 0 0 0 0 0 0\n"
      "0 5\n"
      "9.5 20.0\n"
      "2 9\n"
      "10.0 0 0 0 0 0 0 0 0\n"
      "10.0 0 0 0 0 0 0 0 0\n";
  // The old block must match minimalInput character for character. If it did not, find would
  // return npos and replace would throw std::out_of_range, so the test would fail instead of
  // running on unsplit soil.
  text.replace(text.find(layer), layer.size(), layers);
  return text;
}

using Edit = std::pair<std::string, std::string>;  // text of the file, and its replacement

// A base file, the edits that vary it and the outcome. A valid file has nullptr for both section
// and problem. A broken one needs both, since the test decides by problem alone and then builds
// strings from the two.
struct ReferenceCase {
  // Becomes the last part of the test name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  // A function rather than a string, so the text is built when the test runs and not while the
  // table is initialised.
  std::string (*base)();
  // Applied in order, each to the text left by the one before, and each to the first match only.
  std::vector<Edit> edits;
  const char* section;  // nullptr: the file is valid
  const char* problem;
};

// Lines of the reference file that the cases edit.
const std::string kRow1 = "2 2 1 1 1 1 1 0 0 0\n";
// In both row lines the third number is the pile property, the fourth the p-y curve set, the fifth
// and sixth the user load-displacement and torque-rotation curves, the seventh the reduction
// factor set, the ninth and tenth the generated curves. Row 2 has no user curves, so its generated
// ones must exist and a zero there is an error, while its zeros for the p-y and reduction sets are
// accepted.
const std::string kRow2 = "2 2 2 0 0 0 0 0 1 1\n";
// The fifth number is BETA. The row ends at 10.5 * sin(70) = 9.87, and at 80 degrees, which one
// case sets, at 10.34.
const std::string kRow2Geometry = "0.0 1.0 0.0 0.0 70.0 0.0 0.0\n";
// The third and fourth numbers are the first and last pile row, the sixth is the load set in Y and
// the eighth the load set in Z.
const std::string kDistributedLoad = "0 1 1 2 1 1 1.0 2 0.5\n";
// The third and fourth numbers are the moment-curvature sets about z and y. Set numbers run
// through the user sets first and then the two of the generated section, 1 + 2 = 3 in all.
const std::string kUserEiSets = "0 0 1 1 0 0 0 0 0.0 0.0 0.0\n";
// Two lines are matched together because only the first match is replaced, and a line of zeros
// alone would mark the place poorly.
const std::string kPlaneGeometry = "0.0 0.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n";

// Repeats kPlaneGeometry with the third number of its second line, the slope, replaced. The rest
// must stay equal to kPlaneGeometry, or a case would change more than the slope.
std::string planeSlope(const char* degrees) {
  return std::string("0.0 0.0 1.0 1.0 1.0\n0.0 0.0 ") + degrees + " 0.0\n";
}

const ReferenceCase kReferenceCases[] = {
    {"ValidFileWithBatteredRowAboveTheUserLayer", referenceInput, {}, nullptr, nullptr},
    {"PilePropertyBeyondTheTable",
     referenceInput,
     {{kRow1, "2 2 3 1 1 1 1 0 0 0\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 1: PILE PROPERTY 3 DOES NOT EXIST (2 DEFINED)"},
    {"PilePropertyZero",
     referenceInput,
     {{kRow1, "2 2 0 1 1 1 1 0 0 0\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 1: PILE PROPERTY 0 DOES NOT EXIST (2 DEFINED)"},
    {"PyCurveSetBeyondTheSets",
     referenceInput,
     {{kRow1, "2 2 1 2 1 1 1 0 0 0\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 1: P-Y CURVE SET 2 DOES NOT EXIST (1 DEFINED)"},
    // The set of a negative entry is its absolute value, which the most negative integer
    // does not have.
    {"PyCurveSetOfTheMostNegativeInteger",
     referenceInput,
     {{kRow1, "2 2 1 -2147483648 1 1 1 0 0 0\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 1: P-Y CURVE SET -2147483648 DOES NOT EXIST (1 DEFINED)"},
    {"NegativePyCurveSetNamesItsAbsoluteValue",
     referenceInput,
     {{kRow1, "2 2 1 -1 1 1 1 0 0 0\n"}},
     nullptr,
     nullptr},
    {"ReductionFactorSetBeyondTheSets",
     referenceInput,
     {{kRow1, "2 2 1 1 1 1 2 0 0 0\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 1: REDUCTION FACTOR SET 2 DOES NOT EXIST (1 DEFINED)"},
    {"UserLoadDisplacementCurveBeyondTheCurves",
     referenceInput,
     {{kRow1, "2 2 1 1 2 1 1 0 0 0\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 1: USER LOAD-DISPLACEMENT CURVE 2 DOES NOT EXIST (1 DEFINED)"},
    {"UserTorqueRotationCurveBeyondTheCurves",
     referenceInput,
     {{kRow1, "2 2 1 1 1 2 1 0 0 0\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 1: USER TORQUE-ROTATION CURVE 2 DOES NOT EXIST (1 DEFINED)"},
    {"GeneratedLoadDisplacementCurveBeyondTheList",
     referenceInput,
     {{kRow2, "2 2 2 0 0 0 0 0 2 1\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 2: GENERATED LOAD-DISPLACEMENT CURVE 2 DOES NOT EXIST (1 DEFINED)"},
    {"NeitherUserNorGeneratedLoadDisplacementCurve",
     referenceInput,
     {{kRow2, "2 2 2 0 0 0 0 0 0 1\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 2: GENERATED LOAD-DISPLACEMENT CURVE 0 DOES NOT EXIST (1 DEFINED)"},
    {"GeneratedTorqueRotationCurveBeyondTheList",
     referenceInput,
     {{kRow2, "2 2 2 0 0 0 0 0 1 2\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 2: GENERATED TORQUE-ROTATION CURVE 2 DOES NOT EXIST (1 DEFINED)"},
    {"GeneratedLoadDisplacementListNamesAMissingRow",
     referenceInput,
     {{"* GENERATED LOAD-DISPLACEMENT CURVES\n1\n2\n",
       "* GENERATED LOAD-DISPLACEMENT CURVES\n1\n3\n"}},
     "GENERATED CURVES",
     "GENERATED LOAD-DISPLACEMENT CURVE 1: PILE ROW 3 DOES NOT EXIST (2 DEFINED)"},
    {"GeneratedTorqueRotationListNamesRowZero",
     referenceInput,
     {{"* GENERATED TORQUE-ROTATION CURVES\n1\n2\n", "* GENERATED TORQUE-ROTATION CURVES\n1\n0\n"}},
     "GENERATED CURVES",
     "GENERATED TORQUE-ROTATION CURVE 1: PILE ROW 0 DOES NOT EXIST (2 DEFINED)"},
    {"DistributedLoadFromAMissingRow",
     referenceInput,
     {{kDistributedLoad, "0 1 3 2 1 1 1.0 2 0.5\n"}},
     "LOAD CASES",
     "LOAD CASE 1, DISTRIBUTED LOAD 1: FIRST PILE ROW 3 DOES NOT EXIST (2 DEFINED)"},
    {"DistributedLoadToAMissingRow",
     referenceInput,
     {{kDistributedLoad, "0 1 1 3 1 1 1.0 2 0.5\n"}},
     "LOAD CASES",
     "LOAD CASE 1, DISTRIBUTED LOAD 1: LAST PILE ROW 3 DOES NOT EXIST (2 DEFINED)"},
    {"DistributedLoadToRowZeroMeansTheFirstRowOnly",
     referenceInput,
     {{kDistributedLoad, "0 1 1 0 1 1 1.0 2 0.5\n"}},
     nullptr,
     nullptr},
    {"DistributedLoadSetYBeyondTheSets",
     referenceInput,
     {{kDistributedLoad, "0 1 1 2 1 3 1.0 2 0.5\n"}},
     "LOAD CASES",
     "LOAD CASE 1, DISTRIBUTED LOAD 1: LOAD SET Y 3 DOES NOT EXIST (2 DEFINED)"},
    {"DistributedLoadSetZBeyondTheSets",
     referenceInput,
     {{kDistributedLoad, "0 1 1 2 1 1 1.0 3 0.5\n"}},
     "LOAD CASES",
     "LOAD CASE 1, DISTRIBUTED LOAD 1: LOAD SET Z 3 DOES NOT EXIST (2 DEFINED)"},
    {"DistributedLoadSetsBelowOneMeanNoLoad",
     referenceInput,
     {{kDistributedLoad, "0 1 1 2 1 0 1.0 -1 0.5\n"}},
     nullptr,
     nullptr},
    {"CombinationOfAMissingLoadCase",
     referenceInput,
     {{"1\n1 1.5\n", "1\n2 1.5\n"}},
     "LOAD COMBINATIONS",
     "LOAD COMBINATION 1, TERM 1: LOAD CASE 2 DOES NOT EXIST (1 DEFINED)"},
    {"PyCurveToPrintOnAMissingRow",
     referenceInput,
     {{"* P-Y CURVES TO PRINT\n1\n2 3.0\n", "* P-Y CURVES TO PRINT\n1\n3 3.0\n"}},
     "P-Y CURVES TO PRINT",
     "CURVE 1: PILE GROUP 3 DOES NOT EXIST (2 DEFINED)"},
    {"NoSectionCurveSetForTheGeneratedNonlinearSection",
     referenceInput,
     {{"* SECTION CURVE SETS\n1\n0 1\n0.0\n0.0\n0 2\n0.0 0.0\n800.0 0.01\n0 1\n0.0\n0.0\n0 2\n"
       "0.0 0.0\n800.0 0.01\n",
       "* SECTION CURVE SETS\n0\n"}},
     "SECTION CURVE SETS",
     "0 SECTION CURVE SETS ARE GIVEN FOR 1 NONLINEAR CROSS SECTIONS WITH GENERATED CURVES"},
    // Sets 1 (user), 2 and 3 (the generated section, about z and y) exist.
    {"UserEiSetAboutZBeyondTheSets",
     referenceInput,
     {{kUserEiSets, "0 0 4 1 0 0 0 0 0.0 0.0 0.0\n"}},
     "CROSS SECTIONS",
     "CROSS SECTION 2: MOMENT-CURVATURE SET ABOUT Z 4 DOES NOT EXIST (3 DEFINED)"},
    {"UserEiSetAboutYBeyondTheSets",
     referenceInput,
     {{kUserEiSets, "0 0 3 4 0 0 0 0 0.0 0.0 0.0\n"}},
     "CROSS SECTIONS",
     "CROSS SECTION 2: MOMENT-CURVATURE SET ABOUT Y 4 DOES NOT EXIST (3 DEFINED)"},
    // Without control item 9 the user sets are not in the file, and the set numbers of
    // the table start with the generated section's.
    {"UserEiSetCountsNoUserSetsWithoutItem9",
     referenceInput,
     {{"2 3 0 0 1 1 1 0 1 0", "2 3 0 0 1 1 1 0 0 0"},
      {"* USER MOMENT-CURVATURE SETS\n1\n0 1\n0.0\n0 2\n0.0 0.0\n500.0 0.01\n", ""},
      {kUserEiSets, "0 0 3 2 0 0 0 0 0.0 0.0 0.0\n"}},
     "CROSS SECTIONS",
     "CROSS SECTION 2: MOMENT-CURVATURE SET ABOUT Z 3 DOES NOT EXIST (2 DEFINED)"},
    {"UserEiSetsZeroUseTheModulus",
     referenceInput,
     {{kUserEiSets, "0 0 0 0 0 0 0 0 0.0 0.0 0.0\n"}},
     nullptr,
     nullptr},
    {"VerticalRowWithoutPySetReachesTheUserLayer",
     referenceInput,
     {{kRow1, "2 2 1 0 1 1 1 0 0 0\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 1 REACHES SOIL LAYER 2 OF USER P-Y CURVES BUT NAMES NO P-Y CURVE SET"},
    // 10.5 at BETA 80 degrees ends at X 10.34, inside the layer.
    {"SteeperBatteredRowWithoutPySetReachesTheUserLayer",
     referenceInput,
     {{kRow2Geometry, "0.0 1.0 0.0 0.0 80.0 0.0 0.0\n"}},
     "PILE ARRANGEMENT",
     "PILE ROW 2 REACHES SOIL LAYER 2 OF USER P-Y CURVES BUT NAMES NO P-Y CURVE SET"},
    // A plane slope is measured from the vertical: 10 at 20 degrees ends at X 9.40,
    // at 10 degrees at X 9.85; the user layer starts at 9.5.
    {"PlaneRowWithoutPySetReachesTheUserLayer",
     planeUserLayerInput,
     {},
     "PILE ARRANGEMENT",
     "PILE ROW 1 REACHES SOIL LAYER 2 OF USER P-Y CURVES BUT NAMES NO P-Y CURVE SET"},
    {"PlaneRowBatteredTenDegreesStillReachesTheUserLayer",
     planeUserLayerInput,
     {{kPlaneGeometry, planeSlope("10.0")}},
     "PILE ARRANGEMENT",
     "PILE ROW 1 REACHES SOIL LAYER 2 OF USER P-Y CURVES BUT NAMES NO P-Y CURVE SET"},
    {"PlaneRowBatteredTwentyDegreesEndsAboveTheUserLayer",
     planeUserLayerInput,
     {{kPlaneGeometry, planeSlope("20.0")}},
     nullptr,
     nullptr},
};

// GoogleTest finds this function through the argument's type, so it must stay in the namespace of
// ReferenceCase. Without it, GoogleTest would print the bytes of the object instead of the case
// name.
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, so the GoogleTest base class has to come through
// RunDirectory. The leading colons are needed because plain testing means the project's own
// namespace here.
class ValidateInput : public testing::RunDirectory,
                      public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ValidateInput, BrokenReferenceEndsTheRunNamingIt) {
  const ReferenceCase& c = GetParam();
  std::string text = c.base();
  for (const auto& [from, to] : c.edits) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "the case edits text that the file does not hold";
    text.replace(at, from.size(), to);
  }
  testing::writeFile(file(StreamId::InputData), text);
  RunContext context = openedContext();
  ProblemStore store;
  READINPUT(context, store);
  context.files[StreamId::Runtime].close();
  const std::string runtime = read(StreamId::Runtime);
  if (c.problem == nullptr) {
    EXPECT_EQ(context.status.value(), 0) << runtime;
    return;
  }
  EXPECT_EQ(context.status.value(), 44);
  // The line of the row that holds the reference (tests/input/value_checks_test.cpp checks
  // the numbers).
  EXPECT_TRUE(std::regex_search(
      runtime,
      std::regex(std::string("     INPUT DATA FILE, LINE [0-9]+, SECTION: ") + c.section + "\n")))
      << runtime;
  EXPECT_NE(runtime.find(std::string("     ") + c.problem + "\n"), std::string::npos) << runtime;
}

// The case name replaces the default index, as in
// References/ValidateInput.BrokenReferenceEndsTheRunNamingIt/PilePropertyZero, so a single case
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(References, ValidateInput, ::testing::ValuesIn(kReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap
