// Values that the analysis cannot use are refused as the input is read: each case sets one
// value of the bundled space example and runs the input phase. A refused value ends the
// run with code 44 and a message naming its line, its section and its field; the valid
// cases keep values that the program reads as "not given" or derives.
#include "input/value_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "input/conv_input.h"
#include "input/read_input.h"
#include "run/echo_input.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

std::string example() {
  return testing::readFile(std::filesystem::path(PILECAP_SOURCE_DIR) /
                           "examples/group3d/group3d.in");
}

// The file with value `token` (from 1) of line `line` (from 1) replaced by `value`.
std::string withValue(const std::string& text, int line, int token, const std::string& value) {
  std::istringstream in(text);
  std::string result;
  std::string current;
  for (int n = 1; std::getline(in, current); ++n) {
    if (n == line) {
      std::istringstream values(current);
      std::vector<std::string> tokens;
      for (std::string t; values >> t;) tokens.push_back(t);
      EXPECT_LE(static_cast<std::size_t>(token), tokens.size()) << "line " << line;
      tokens[static_cast<std::size_t>(token - 1)] = value;
      current.clear();
      for (const std::string& t : tokens) current += (current.empty() ? "" : " ") + t;
    }
    result += current + "\n";
  }
  return result;
}

struct ValueCase {
  const char* name;
  int line;
  int token;
  const char* value;
  const char* section;  // nullptr: the value is accepted
  const char* problem;
};

// Lines of the example: 6 the cap; 9 and 33 the loading records of load case 1 and of the
// combination, 10, 21 and 34 the tolerance records of the two cases and the combination;
// 17 a concentrated load; 36 the combination's reduction factors, 42 its second term; 47 to
// 58 the pile rows (the references of row 2 on 50, of row 3 on 53, the geometry of row 1 on
// 49); 63 the section along the pile property; 68 and 69 the dimensions and properties of
// the one cross section; 77 and 78 the soft clay's rows, 82 and 83 the sand's; 90 the third
// p-y curve to print; 99 the generated curve list.
const ValueCase kValueCases[] = {
    {"IncrementFactorFarBelowTheMinimum", 10, 3, "1E-300", "LOAD CASES",
     "LOAD CASE 1: FACTOR TO APPLY THE LOAD IN INCREMENTS 1E-300 IS BELOW THE MINIMUM FACTOR FOR "
     "LOAD INCREMENTS 0.01"},
    {"IncrementFactorJustBelowTheMinimum", 21, 3, "0.009", "LOAD CASES",
     "LOAD CASE 2: FACTOR TO APPLY THE LOAD IN INCREMENTS 0.009 IS BELOW THE MINIMUM FACTOR FOR "
     "LOAD INCREMENTS 0.01"},
    {"IncrementFactorAtTheMinimum", 10, 3, "0.01", nullptr, nullptr},
    {"CombinationIncrementFactorBelowTheMinimum", 34, 3, "1E-6", "LOAD COMBINATIONS",
     "LOAD COMBINATION 1: FACTOR TO APPLY THE LOAD IN INCREMENTS 1E-06 IS BELOW THE MINIMUM "
     "FACTOR FOR LOAD INCREMENTS 0.01"},
    {"FoundationIterationsWithoutEnd", 9, 6, "2147483647", "LOAD CASES",
     "LOAD CASE 1: MAXIMUM NUMBER OF ITERATIONS OF THE FOUNDATION IS 2147483647, IT MUST NOT "
     "EXCEED 1000"},
    {"PileIterationsBeyondTheLimit", 33, 7, "1001", "LOAD COMBINATIONS",
     "LOAD COMBINATION 1: MAXIMUM NUMBER OF ITERATIONS OF THE PILES IS 1001, IT MUST NOT EXCEED "
     "1000"},
    {"IterationsAtTheLimit", 33, 6, "1000", nullptr, nullptr},
    {"CapToleranceZero", 10, 1, "0", "LOAD CASES",
     "LOAD CASE 1: TOLERANCE ON THE PILE-CAP MOVEMENT IS 0, IT MUST BE POSITIVE"},
    {"PileToleranceNegative", 34, 2, "-1E-5", "LOAD COMBINATIONS",
     "LOAD COMBINATION 1: TOLERANCE ON THE PILE DEFLECTIONS IS -1E-05, IT MUST BE POSITIVE"},
    {"BendingReductionFactorZero", 36, 1, "0", "LOAD COMBINATIONS",
     "LOAD COMBINATION 1: BENDING REDUCTION FACTOR IS 0, IT MUST BE POSITIVE"},
    {"ShearReductionFactorNegative", 36, 2, "-1", "LOAD COMBINATIONS",
     "LOAD COMBINATION 1: SHEAR REDUCTION FACTOR IS -1, IT MUST BE POSITIVE"},
    {"LoadOfHugeMagnitude", 17, 1, "1E308", "LOAD CASES",
     "VERTICAL LOAD IS 1E+308, ITS MAGNITUDE MUST NOT EXCEED 1E+30"},
    {"LoadAtTheBound", 17, 1, "1E30", nullptr, nullptr},
    {"CapWidthOfHugeMagnitude", 6, 1, "1E308", "PILE CAP", nullptr},
    {"HeadCoordinateOfHugeMagnitude", 49, 2, "-1E308", "PILE ARRANGEMENT",
     "HEAD Y IS -1E+308, ITS MAGNITUDE MUST NOT EXCEED 1E+30"},
    {"DiameterZero", 68, 1, "0", "CROSS SECTIONS",
     "CROSS SECTION 1: EQUIVALENT DIAMETER IS 0, IT MUST BE POSITIVE"},
    {"DiameterNegative", 68, 1, "-1", "CROSS SECTIONS",
     "CROSS SECTION 1: EQUIVALENT DIAMETER IS -1, IT MUST BE POSITIVE"},
    {"YoungsModulusZero", 69, 9, "0", "CROSS SECTIONS",
     "CROSS SECTION 1: YOUNG'S MODULUS IS 0, IT MUST BE POSITIVE"},
    {"TorsionalStiffnessOfHugeMagnitude", 69, 6, "1E308", "CROSS SECTIONS",
     "CROSS SECTION 1 TORSIONAL STIFFNESS IS 1E+308, ITS MAGNITUDE MUST NOT EXCEED 1E+30"},
    // A second moment below its floor is derived from the diameter.
    {"SecondMomentZeroIsDerived", 69, 3, "0", nullptr, nullptr},
    {"AreaZeroIsKept", 69, 2, "0", nullptr, nullptr},
    {"CohesionNegative", 78, 2, "-1", "SOIL LAYERS",
     "SOIL LAYER 1: BOTTOM ROW VALUE 2 IS -1, IT MUST NOT BE NEGATIVE"},
    {"UnitWeightBeyondAnySoil", 83, 1, "1E30", "SOIL LAYERS",
     "SOIL LAYER 2: EFFECTIVE UNIT WEIGHT AT THE BOTTOM IS 1E+30, IT MUST NOT EXCEED 10000"},
    // A zero strain at 50 % stress asks for its estimate.
    {"StrainZeroIsEstimated", 77, 6, "0", nullptr, nullptr},
    {"FrictionAngleRight", 82, 3, "90", "SOIL LAYERS",
     "SOIL LAYER 2: TOP ROW VALUE 3, THE FRICTION ANGLE, IS 90, IT MUST BE BELOW 90 DEGREES"},
    // References checked once the whole file is read are reported at the line of their row.
    {"PilePropertyThatDoesNotExist", 53, 3, "99", "PILE ARRANGEMENT",
     "PILE ROW 3: PILE PROPERTY 99 DOES NOT EXIST (1 DEFINED)"},
    {"PyCurveSetOfTheMostNegativeInteger", 50, 4, "-2147483648", "PILE ARRANGEMENT",
     "PILE ROW 2: P-Y CURVE SET -2147483648 DOES NOT EXIST (0 DEFINED)"},
    {"CombinationTermOfAMissingCase", 42, 1, "7", "LOAD COMBINATIONS",
     "LOAD COMBINATION 1, TERM 2: LOAD CASE 7 DOES NOT EXIST (2 DEFINED)"},
    {"PyCurveToPrintOnAMissingRow", 90, 1, "9", "P-Y CURVES TO PRINT",
     "CURVE 3: PILE GROUP 9 DOES NOT EXIST (4 DEFINED)"},
    {"GeneratedCurveOfAMissingRow", 103, 1, "5", "GENERATED CURVES",
     "GENERATED LOAD-DISPLACEMENT CURVE 1: PILE ROW 5 DOES NOT EXIST (4 DEFINED)"},
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ValueChecks : public testing::RunDirectory,
                    public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueChecks, UnusableValueEndsTheInputNamingItsPlace) {
  const ValueCase& c = GetParam();
  testing::writeFile(file(StreamId::InputData), withValue(example(), c.line, c.token, c.value));
  RunContext context = openedContext();
  ProblemStore store;
  READINPUT(context, store);
  const std::string runtime = this->runtime(context);
  if (c.section == nullptr) {
    EXPECT_EQ(context.status.value(), 0) << runtime;
    return;
  }
  EXPECT_EQ(context.status.value(), 44) << runtime;
  EXPECT_NE(runtime.find("     INPUT DATA FILE, LINE " + std::to_string(c.line) +
                         ", SECTION: " + c.section + "\n"),
            std::string::npos)
      << runtime;
  if (c.problem != nullptr) {
    EXPECT_NE(runtime.find(std::string("     ") + c.problem + "\n"), std::string::npos) << runtime;
  }
}

INSTANTIATE_TEST_SUITE_P(Example, ValueChecks, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

class WholeInput : public testing::RunDirectory {};

// A section that no pile property names is echoed and never used: its values stay as read.
TEST_F(WholeInput, UnusedCrossSectionMayLeaveItsDiameterAndModulusZero) {
  std::string text = example();
  const std::string count = "* CROSS SECTIONS\n1\n";
  const std::string section =
      "0 0 1 0\n"
      "'SPARE'\n"
      "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
      "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0\n"
      "0 0 0.0 0 0\n"
      "'NONE'\n";
  text.replace(text.find(count), count.size(), "* CROSS SECTIONS\n2\n");
  text.insert(text.find("* SOIL LAYERS"), section);
  testing::writeFile(file(StreamId::InputData), text);
  RunContext context = openedContext();
  ProblemStore store;
  READINPUT(context, store);
  EXPECT_EQ(context.status.value(), 0) << runtime(context);
  EXPECT_EQ(store.crossSections.size(), 2U);
}

// The cross section of a section along a pile is looked up once the sections are converted,
// before their echo; the message names the line of the section along the pile.
TEST_F(WholeInput, MissingCrossSectionOfAPileSectionIsReportedAtItsLine) {
  testing::writeFile(file(StreamId::InputData), withValue(example(), 63, 3, "2"));
  RunContext context = openedContext();
  ProblemStore store;
  READINPUT(context, store);
  ASSERT_TRUE(context.status.ok()) << runtime(context);
  CONVINPUT(store);
  ECHOINPUT(context, store);
  const std::string log = runtime(context);
  EXPECT_EQ(context.status.value(), 44) << log;
  EXPECT_NE(log.find("     INPUT DATA FILE, LINE 63, SECTION: PILE PROPERTIES\n"
                     "     PILE PROPERTY 1, SECTION 1: CROSS SECTION 2 DOES NOT EXIST\n"),
            std::string::npos)
      << log;
}

// Load case 1 asks for the foundation stiffness (line 12) with one level and the twelve
// option values (line 19 on): mode 1, target degree of freedom, six targets, tolerance,
// iterations, axial flag, one value not used.
std::string withStiffnessOptions(const std::string& dof, const std::string& iterations) {
  std::string text = withValue(example(), 12, 2, "1");
  return withValue(text, 19, 1,
                   "13\n0.5\n1\n" + dof + "\n0.1\n0\n0\n0\n0\n0\n5\n" + iterations + "\n0\n0");
}

TEST_F(WholeInput, StiffnessIterationsBeyondTheIntegersAreRefused) {
  testing::writeFile(file(StreamId::InputData), withStiffnessOptions("1", "1E30"));
  RunContext context = openedContext();
  ProblemStore store;
  READINPUT(context, store);
  const std::string log = runtime(context);
  EXPECT_EQ(context.status.value(), 44) << log;
  EXPECT_NE(log.find("     INPUT DATA FILE, LINE 30, SECTION: LOAD CASES\n"
                     "     LOAD CASE 1: FOUNDATION STIFFNESS VALUE 11, THE NUMBER OF ITERATIONS, "
                     "IS 1E+30, IT MUST BE FROM 0 TO 2147483647\n"),
            std::string::npos)
      << log;
}

// A target degree of freedom outside 1 to 6 prints no target line; one beyond the integers
// is compared as a real, never converted.
TEST_F(WholeInput, StiffnessTargetBeyondTheIntegersPrintsNoTarget) {
  for (const std::string dof : {"1E30", "-1E30", "2"}) {
    SCOPED_TRACE(dof);
    testing::writeFile(file(StreamId::InputData), withStiffnessOptions(dof, "20"));
    RunContext context = openedContext();
    ProblemStore store;
    READINPUT(context, store);
    ASSERT_TRUE(context.status.ok()) << runtime(context);
    CONVINPUT(store);
    ECHOINPUT(context, store);
    const std::string text = echo(context);
    EXPECT_EQ(text.find("  DISPLACEMENT Y = ") != std::string::npos, dof == "2") << text;
  }
}

TEST(MessageReal, GivesSevenDigitsAndTheExponentWhenNeeded) {
  EXPECT_EQ(messageReal(0.01), "0.01");
  EXPECT_EQ(messageReal(1.0e-300), "1E-300");
  EXPECT_EQ(messageReal(-2.5), "-2.5");
  EXPECT_EQ(messageReal(1.0e308), "1E+308");
}

}  // namespace
}  // namespace pilecap
