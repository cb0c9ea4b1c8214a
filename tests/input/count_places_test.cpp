// Counts of the input data file that the rows do not bear out, or that a table cannot hold,
// are reported at the count's own line and section. Each case edits one line of the bundled
// space example and reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/problem_store.h"
#include "input/read_input.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

using testing::readFile;

struct Edit {
  int line;          // of examples/group3d/group3d.in, from 1
  const char* text;  // replaces the line
  CompletionCode code;
  const char* message;  // the runtime file ends with it
};

constexpr CompletionCode k40 = CompletionCode::InputUnreadable;
constexpr CompletionCode k43 = CompletionCode::CapacityExceeded;
constexpr CompletionCode k44 = CompletionCode::InvalidInput;

// Line numbers of the counts in the example.
constexpr int kLoadCases = 8;
constexpr int kStiffnessValuesOfCase2 = 30;
constexpr int kPileRows = 46;
constexpr int kPileProperties = 60;
constexpr int kCrossSections = 65;
constexpr int kSoilLayers = 73;
constexpr int kPointsOfPrintedCurve7 = 100;
constexpr int kSectionCurveSets = 108;

const Edit kEdits[] = {
    // Raised above the rows that follow: the next section's heading is no row.
    {kLoadCases, "3 0 0 0 0", k44,
     "     INPUT DATA FILE, LINE 8, SECTION: LOAD CASES\n"
     "     LOAD CASES: 3 DECLARED, THE SECTION HOLDS 2\n"
     "     AT LINE 31: AN INTEGER WAS EXPECTED FOR UNUSED ITEM 1, FOUND: *\n"},
    {kPileRows, "5", k44,
     "     INPUT DATA FILE, LINE 46, SECTION: PILE ARRANGEMENT\n"
     "     PILE ROWS: 5 DECLARED, THE SECTION HOLDS 4\n"
     "     AT LINE 59: AN INTEGER WAS EXPECTED FOR HEAD CONNECTION Z-Z, FOUND: *\n"},
    {kPileProperties, "3", k44,
     "     INPUT DATA FILE, LINE 60, SECTION: PILE PROPERTIES\n"
     "     PILE PROPERTIES: 3 DECLARED, THE SECTION HOLDS 1\n"
     "     AT LINE 64: AN INTEGER WAS EXPECTED FOR UNUSED INTEGER, FOUND: *\n"},
    {kCrossSections, "3", k44,
     "     INPUT DATA FILE, LINE 65, SECTION: CROSS SECTIONS\n"
     "     CROSS SECTIONS: 3 DECLARED, THE SECTION HOLDS 1\n"
     "     AT LINE 72: AN INTEGER WAS EXPECTED FOR CROSS SECTION 2 VALUE 1 (NOT USED), FOUND: *\n"},
    {kSoilLayers, "3", k44,
     "     INPUT DATA FILE, LINE 73, SECTION: SOIL LAYERS\n"
     "     SOIL LAYERS: 3 DECLARED, THE SECTION HOLDS 2\n"
     "     AT LINE 84: AN INTEGER WAS EXPECTED FOR LAYER 3 FIRST INTEGER, FOUND: *\n"},
    // A count inside a row of another, at the end of its section.
    {kStiffnessValuesOfCase2, "1", k44,
     "     INPUT DATA FILE, LINE 30, SECTION: LOAD CASES\n"
     "     FOUNDATION STIFFNESS VALUES OF LOAD CASE 2: 1 DECLARED, THE SECTION HOLDS 0\n"
     "     AT LINE 31: A NUMBER WAS EXPECTED FOR FOUNDATION STIFFNESS VALUE, FOUND: *\n"},
    {kPointsOfPrintedCurve7, "3", k44,
     "     INPUT DATA FILE, LINE 100, SECTION: P-Y CURVES TO PRINT\n"
     "     POINTS OF P-Y CURVE TO PRINT 7: 3 DECLARED, THE SECTION HOLDS 0\n"
     "     AT LINE 101: A NUMBER WAS EXPECTED FOR DEFLECTION 1, FOUND: *\n"},
    // The file ends before the rows.
    {kSectionCurveSets, "1", k44,
     "     INPUT DATA FILE, LINE 108, SECTION: MOMENT-CURVATURE SETS OF THE CROSS SECTIONS\n"
     "     MOMENT-CURVATURE SETS OF THE CROSS SECTIONS: 1 DECLARED, THE SECTION HOLDS 0\n"
     "     THE FILE ENDS WHERE UNUSED INTEGER WAS EXPECTED\n"},
    // Lowered below the rows: a row is read as the next section's heading, which the
    // unreadable record after it names.
    {kSoilLayers, "1", k40,
     "     AN INTEGER WAS EXPECTED FOR NUMBER OF CURVES TO PRINT, FOUND: 20.0\n"
     "     THE HEADING (LINE 79) HOLDS ONLY NUMBERS: ARE THERE MORE SOIL LAYERS\n"
     "     THAN THE 1 DECLARED AT LINE 73 (SECTION: SOIL LAYERS)?\n"},
    {kPileRows, "3", k40,
     "     AN INTEGER WAS EXPECTED FOR NUMBER OF PILE PROPERTIES, FOUND: 0.0\n"
     "     THE HEADING (LINE 56) HOLDS ONLY NUMBERS: ARE THERE MORE PILE ROWS\n"
     "     THAN THE 3 DECLARED AT LINE 46 (SECTION: PILE ARRANGEMENT)?\n"},
    // The cross sections' count then reads a row's first value; its rows do not follow,
    // yet they are not blamed: the count may be a row of the section before.
    {kPileProperties, "0", k40,
     "     INPUT DATA FILE, LINE 63, SECTION: CROSS SECTIONS\n"
     "     LAST HEADING READ: 0 1\n"
     "     AN INTEGER WAS EXPECTED FOR CROSS SECTION 1 VALUE 1 (NOT USED), FOUND: 0.0\n"
     "     THE HEADING (LINE 61) HOLDS ONLY NUMBERS: ARE THERE MORE PILE PROPERTIES\n"
     "     THAN THE 0 DECLARED AT LINE 60 (SECTION: PILE PROPERTIES)?\n"},
    // Over the capacity of the table.
    {kLoadCases, "2147483647 0 0 0 0", k43,
     "     INPUT DATA FILE, LINE 8, SECTION: LOAD CASES\n"
     "     TOO MANY LOAD CASES: 2147483647 GIVEN,\n"
     "     THE CAPACITY IS 100\n"},
    {kPileRows, "2147483647", k43,
     "     INPUT DATA FILE, LINE 46, SECTION: PILE ARRANGEMENT\n"
     "     TOO MANY PILE ROWS: 2147483647 GIVEN,\n"
     "     THE CAPACITY IS 2500\n"},
    {kPileProperties, "2147483647", k43,
     "     INPUT DATA FILE, LINE 60, SECTION: PILE PROPERTIES\n"
     "     TOO MANY PILE PROPERTIES: 2147483647 GIVEN,\n"
     "     THE CAPACITY IS 50\n"},
    {kCrossSections, "2147483647", k43,
     "     INPUT DATA FILE, LINE 65, SECTION: CROSS SECTIONS\n"
     "     TOO MANY CROSS SECTIONS: 2147483647 GIVEN,\n"
     "     THE CAPACITY IS 100\n"},
    {kSoilLayers, "2147483647", k43,
     "     INPUT DATA FILE, LINE 73, SECTION: SOIL LAYERS\n"
     "     TOO MANY SOIL LAYERS: 2147483647 GIVEN,\n"
     "     THE CAPACITY IS 20\n"},
    {kStiffnessValuesOfCase2, "113", k43,
     "     INPUT DATA FILE, LINE 30, SECTION: LOAD CASES\n"
     "     TOO MANY FOUNDATION STIFFNESS VALUES OF LOAD CASE 2: 113 GIVEN,\n"
     "     THE CAPACITY IS 112\n"},
    // Negative.
    {kLoadCases, "-1 0 0 0 0", k44,
     "     INPUT DATA FILE, LINE 8, SECTION: LOAD CASES\n"
     "     NEGATIVE NUMBER OF LOAD CASES: -1\n"},
    {kPileRows, "-4", k44,
     "     INPUT DATA FILE, LINE 46, SECTION: PILE ARRANGEMENT\n"
     "     NEGATIVE NUMBER OF PILE ROWS: -4\n"},
    {kPileProperties, "-1", k44,
     "     INPUT DATA FILE, LINE 60, SECTION: PILE PROPERTIES\n"
     "     NEGATIVE NUMBER OF PILE PROPERTIES: -1\n"},
    {kCrossSections, "-2147483648", k44,
     "     INPUT DATA FILE, LINE 65, SECTION: CROSS SECTIONS\n"
     "     NEGATIVE NUMBER OF CROSS SECTIONS: -2147483648\n"},
    {kSoilLayers, "-1", k44,
     "     INPUT DATA FILE, LINE 73, SECTION: SOIL LAYERS\n"
     "     NEGATIVE NUMBER OF SOIL LAYERS: -1\n"},
};

std::vector<std::string> exampleLines() {
  const std::string text =
      readFile(std::filesystem::path(PILECAP_SOURCE_DIR) / "examples/group3d/group3d.in");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

class CountPlaces : public testing::RunDirectory {
 protected:
  // The runtime file of reading the example with `edit` applied.
  std::string readEdited(const Edit& edit, CompletionCode& code) {
    std::vector<std::string> lines = exampleLines();
    lines.at(static_cast<std::size_t>(edit.line - 1)) = edit.text;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    testing::writeFile(file(StreamId::InputData), text);
    RunContext context = openedContext();
    ProblemStore store;
    READINPUT(context, store);
    code = context.status.code();
    return runtime(context);
  }
};

TEST_F(CountPlaces, TheUneditedExampleReads) {
  CompletionCode code{};
  const Edit none{kLoadCases, "2 0 0 0 0", CompletionCode::Completed, ""};
  readEdited(none, code);
  EXPECT_EQ(code, CompletionCode::Completed);
}

TEST_F(CountPlaces, CountsAreReportedAtTheirLineAndSection) {
  for (const Edit& edit : kEdits) {
    CompletionCode code{};
    const std::string log = readEdited(edit, code);
    EXPECT_EQ(code, edit.code) << "line " << edit.line << ": " << edit.text;
    EXPECT_TRUE(log.ends_with(edit.message)) << "line " << edit.line << ": " << edit.text << "\n"
                                             << log;
  }
}

}  // namespace
}  // namespace pilecap
