// Input that is legal but probably not meant is named with its line; the bundled example,
// which means what it says, draws no warning.
#include "input/input_warnings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "input/read_input.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Reads from the source tree through PILECAP_SOURCE_DIR, so the result does not depend on the
// working directory of the test program.
std::string example() {
  return testing::readFile(std::filesystem::path(PILECAP_SOURCE_DIR) /
                           "examples/group3d/group3d.in");
}

// Copies the text line by line and swaps in the replacement where the counter, which starts at 1,
// equals `line`. The number of lines stays the same, so the places in later messages still match
// the example. A `line` beyond the end changes nothing, and the last line always gets a newline.
std::string withLine(const std::string& text, int line, const std::string& replacement) {
  std::istringstream in(text);
  std::string result;
  std::string current;
  for (int n = 1; std::getline(in, current); ++n)
    result += (n == line ? replacement : current) + "\n";
  return result;
}

struct WarningCase {
  const char* name;
  int line;  // of group3d.in, replaced by `replacement`
  const char* replacement;
  int warnedLine;
  const char* section;
  const char* what;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class InputWarnings : public testing::RunDirectory,
                      public ::testing::WithParamInterface<WarningCase> {
 protected:
  // WARNINPUT works on the store that READINPUT has filled, so the order is fixed. The status
  // check shows that the edited input is still accepted as legal; a refusal would put its message
  // in the failure text.
  std::string warningsOf(const std::string& input) {
    testing::writeFile(file(StreamId::InputData), input);
    RunContext context = openedContext();
    ProblemStore store;
    READINPUT(context, store);
    EXPECT_EQ(context.status.value(), 0) << runtime(context);
    WARNINPUT(context, store);
    return runtime(context);
  }
};

TEST_P(InputWarnings, ALegalButUnlikelyValueIsNamedWithItsLine) {
  const WarningCase& c = GetParam();
  const std::string runtime = warningsOf(withLine(example(), c.line, c.replacement));
  const std::string expected =
      "** WARNING **  INPUT THAT IS LEGAL BUT PROBABLY NOT MEANT\n"
      "    INPUT DATA FILE, LINE " +
      std::to_string(c.warnedLine) + ", SECTION: " + c.section + "\n    " + c.what + "\n";
  EXPECT_NE(runtime.find(expected), std::string::npos) << expected << "\nin\n" << runtime;
  // Equal first and last positions mean one occurrence. Both would also be equal if the text were
  // absent, which the check above rules out.
  EXPECT_EQ(runtime.find("LEGAL BUT"), runtime.rfind("LEGAL BUT")) << "one warning only";
}

// The line numbers are tied to the present layout of group3d.in: adding or removing a line there
// shifts every case below it.
INSTANTIATE_TEST_SUITE_P(
    Group3d, InputWarnings,
    ::testing::Values(
        WarningCase{"SamePosition", 52, "0.0 -3.0 -3.0 0.0 90.0 0.0 0.0", 50, "PILE ARRANGEMENT",
                    "PILE ROW 2 IS AT THE POSITION OF PILE ROW 1"},
        WarningCase{"HorizontalAmongVertical", 58, "0.0 3.0 3.0 0.0 0.0 0.0 0.0", 56,
                    "PILE ARRANGEMENT",
                    "PILE ROW 4 IS HORIZONTAL (BETA = 0) AMONG VERTICAL PILES (BETA = 90)"},
        // The section's place is the line of its last record.
        WarningCase{"PipeWithoutArea", 69,
                    "11.5E+06 0.0 731.9 731.9 0.0 1.683E+10 0.0 0.0 29.0E+06 0.0 0", 71,
                    "CROSS SECTIONS",
                    "CROSS SECTION 1: A PIPE WITH ITS DIAMETERS GIVEN HAS AREA 0; THE PILE IS "
                    "TAKEN AS RIGID AXIALLY"},
        WarningCase{"PipeWithoutSecondMoment", 69,
                    "11.5E+06 24.35 731.9 0.0 0.0 1.683E+10 0.0 0.0 29.0E+06 0.0 0", 71,
                    "CROSS SECTIONS",
                    "CROSS SECTION 1: A PIPE WITH ITS DIAMETERS GIVEN HAS A SECOND MOMENT 0; THE "
                    "ANALYSIS USES 0.0491 D1**4, THAT OF A SOLID SECTION"},
        WarningCase{"ClayWithoutCohesion", 77, "55.0 0.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0", 74,
                    "SOIL LAYERS",
                    "LAYER 1: UNDRAINED COHESION IS 0 AT THE TOP, THE SOIL TYPE 1 BUILDS ITS P-Y "
                    "CURVES ON IT"},
        WarningCase{"SandWithoutFrictionAngle", 83, "60.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", 79,
                    "SOIL LAYERS",
                    "LAYER 2: FRICTION ANGLE IS 0 AT THE BOTTOM, THE SOIL TYPE 4 BUILDS ITS P-Y "
                    "CURVES ON IT"},
        WarningCase{"GapBetweenLayers", 80, "25.0 80.0", 79, "SOIL LAYERS",
                    "LAYER 2 STARTS AT X = 25, BELOW LAYER 1, WHICH ENDS AT X = 20: NO SOIL "
                    "BETWEEN THEM"}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// Runs without a parameter, so nothing it calls may use GetParam; warningsOf takes its input as an
// argument.
TEST_F(InputWarnings, TheBundledExampleDrawsNone) {
  EXPECT_EQ(warningsOf(example()).find("WARNING"), std::string::npos);
}

}  // namespace
}  // namespace pilecap
