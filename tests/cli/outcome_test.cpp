// What the console says after a run: the outcome of each analysis and the exit status that
// goes with it, and the engine's own account of an input error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "one_pile_input.h"

namespace pilecap::cli {
namespace {

using namespace pilecap::cli::testing;

// Drives the pilecap program as a child process and checks what a user sees of a run: console
// text, exit status and files left in the output directory. Each test makes its own
// ScratchDirectory, writes or picks an input there, calls runPilecap and compares the captured
// streams. Two parameterised tests take their inputs and expected text from tables of cases. The
// others go through small text readers that cut the file list out of the help and one analysis's
// block out of the table of governing values, so the assertions work on a piece of the output and
// print the whole of it on failure.
constexpr int kExitAnalysisFailed = 65;

struct OutcomeCase {
  std::string name;
  std::string headConnection;
  std::vector<double> loads;
  int status;
  // Entries carry no indentation: the test puts a newline and two blanks before each and a newline
  // after it, so an entry has to be the complete console line.
  std::vector<std::string> consoleLines;  // each on stdout
  // Held without the "pilecap: " prefix and the final newline, which the test adds before
  // comparing the whole of stderr.
  std::string failedNamed;                // on stderr; empty when nothing failed
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the object's bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class CliAnalysisOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(CliAnalysisOutcome, NamesEachAnalysisAndFailsWhenOneDidNotComplete) {
  const OutcomeCase& c = GetParam();
  const ScratchDirectory dir;
  // The relative names pile.in and out in the command resolve inside the scratch directory, so
  // cases cannot see each other's files.
  writeFile(dir.path() / "pile.in", onePileInput(c.headConnection, c.loads));

  const ChildOutcome outcome = runPilecap(dir.path(), {"run", "pile.in", "-o", "out"});

  EXPECT_EQ(outcome.status, c.status) << outcome;
  for (const std::string& line : c.consoleLines) {
    // The newline and blanks around the text tie the match to a whole line, so a longer line that
    // merely contains the words does not satisfy it.
    EXPECT_TRUE(contains(outcome.out, "\n  " + line + "\n")) << "missing '" << line << "'\n"
                                                             << outcome;
  }
  if (c.failedNamed.empty()) {
    // Equality rather than a search: a run that completes has to leave stderr entirely empty.
    EXPECT_EQ(outcome.err, "") << outcome;
  } else {
    EXPECT_EQ(outcome.err, "pilecap: " + c.failedNamed + "\n") << outcome;
  }
}

// The cases cover no failure, two of two and one of two. In the last one the load of 60000 fails
// while the load of 30 in the same input still completes, yet the exit status is that of a failed
// run. The names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Heads, CliAnalysisOutcome,
    ::testing::Values(
        OutcomeCase{"FixedHeadCompletes",
                    "2 2",
                    {30.0, 60.0},
                    0,
                    {"LOAD CASE 1: ANALYSIS COMPLETED", "LOAD CASE 2: ANALYSIS COMPLETED"},
                    ""},
        OutcomeCase{"FreeHeadIsAMechanism",
                    "1 1",
                    {30.0, 60.0},
                    kExitAnalysisFailed,
                    {"LOAD CASE 1: SINGULAR STIFFNESS MATRIX",
                     "LOAD CASE 2: SINGULAR STIFFNESS MATRIX"},
                    "2 of 2 analyses did not complete: LOAD CASE 1, LOAD CASE 2"},
        OutcomeCase{"LoadBeyondTheSoilFailsAlone",
                    "2 2",
                    {30.0, 60000.0},
                    kExitAnalysisFailed,
                    {"LOAD CASE 1: ANALYSIS COMPLETED"},
                    "1 of 2 analyses did not complete: LOAD CASE 2"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

// A report that cannot be opened ends the run before any report is rewritten, so the status
// file left there is the earlier run's.
TEST(CliAnalysisOutcome, AnEarlierRunsStatusFileIsNotReported) {
  const ScratchDirectory dir;
  writeFile(dir.path() / "pile.in", onePileInput("1 1", {30.0}));
  const ChildOutcome failed = runPilecap(dir.path(), {"run", "pile.in", "-o", "out"});
  // Without this failed first run no singular matrix would be on record, and the last check of the
  // test would pass without proving anything.
  ASSERT_EQ(failed.status, kExitAnalysisFailed) << failed;
  // The regular file has to go first, since a directory cannot be created over it. A directory of
  // that name cannot be opened for writing even by root, which removing write permission would not
  // ensure.
  fs::remove(dir.path() / "out" / "pile.results");
  fs::create_directory(dir.path() / "out" / "pile.results");

  const ChildOutcome unusable = runPilecap(dir.path(), {"run", "pile.in", "-o", "out"});

  // Status 42 and not 65: the run ends over the file it cannot open, not over an analysis.
  EXPECT_EQ(unusable.status, 42) << unusable;
  EXPECT_FALSE(contains(unusable.out, "SINGULAR")) << unusable;
}

// Lines of the smallgroup example replaced to make an input error.
struct InputErrorCase {
  std::string name;
  std::size_t line;  // 1-based
  std::string replacement;
  // Compared directly with the exit status of the process.
  int code;
  std::vector<std::string> detail;  // lines of the engine's message, in order
};

void PrintTo(const InputErrorCase& c, std::ostream* os) { *os << c.name; }

std::string withLineReplaced(const std::string& text, std::size_t number,
                             const std::string& replacement) {
  std::istringstream in(text);
  std::string result;
  std::size_t index = 0;
  for (std::string line; std::getline(in, line);) {
    result += (++index == number ? replacement : line) + "\n";
  }
  return result;
}

class CliInputError : public ::testing::TestWithParam<InputErrorCase> {};

TEST_P(CliInputError, ShowsTheEnginesDetailAndWhereTheLogIs) {
  const InputErrorCase& c = GetParam();
  const fs::path example =
      fs::path(PILECAP_SOURCE_DIR) / "examples" / "smallgroup" / "smallgroup.in";
  const ScratchDirectory dir;
  // The cases rely on the line numbers of the bundled example. A line added to or removed from
  // smallgroup.in makes the replacement hit a different line.
  writeFile(dir.path() / "case.in", withLineReplaced(readFile(example), c.line, c.replacement));

  const ChildOutcome outcome = runPilecap(dir.path(), {"run", "case.in", "-o", "out"});

  EXPECT_EQ(outcome.status, c.code) << outcome;
  std::string expected;
  // Joined into one string, so the detail lines must appear next to each other and in this order,
  // each indented by five blanks.
  for (const std::string& line : c.detail) expected += "     " + line + "\n";
  EXPECT_TRUE(contains(outcome.out, "\n" + expected)) << expected << outcome;
  EXPECT_TRUE(contains(outcome.out, (dir.path() / "out" / "case.runtime").string())) << outcome;
}

// Each replacement breaks one line in its own way: a word where a number belongs, a count of 2000
// against a capacity of 100, and a pile row that refers to property 7 when one is defined. The
// expected codes 40, 43 and 44 tell these kinds apart.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliInputError,
    ::testing::Values(
        InputErrorCase{"Unreadable",
                       6,
                       "12.0 8.0 x 0.0 0.0 0",
                       40,
                       {"INPUT DATA FILE, LINE 6, SECTION: PILE CAP", "LAST HEADING READ: * PILE CAP",
                        "A NUMBER WAS EXPECTED FOR CAP THICKNESS, FOUND: x"}},
        InputErrorCase{"OverCapacity",
                       8,
                       "2000 0 0 0 0",
                       43,
                       {"INPUT DATA FILE, LINE 8, SECTION: LOAD CASES",
                        "TOO MANY LOAD CASES: 2000 GIVEN,", "THE CAPACITY IS 100"}},
        InputErrorCase{"InvalidReference",
                       47,
                       "2 2 7 0 0 0 0 0 1 1",
                       44,
                       {"INPUT DATA FILE, LINE 47, SECTION: PILE ARRANGEMENT",
                        "PILE ROW 1: PILE PROPERTY 7 DOES NOT EXIST (1 DEFINED)"}}),
    [](const ::testing::TestParamInfo<InputErrorCase>& info) { return info.param.name; });

TEST(CliInfo, HelpListsTheStatusOfAnAnalysisThatDidNotComplete) {
  const ScratchDirectory dir;
  const ChildOutcome outcome = runPilecap(dir.path(), {"--help"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  // Anchored at the start of a line with two blanks, so only a list entry for 65 matches and not
  // the number inside a sentence.
  EXPECT_TRUE(contains(outcome.out, "\n  65 ")) << outcome;
}

}  // namespace
}  // namespace pilecap::cli

namespace pilecap::cli {
namespace {

using namespace pilecap::cli::testing;

// The names under "Files in OUTDIR:" in the help, up to the blank line that ends the list.
std::vector<std::string> helpListedFiles(const std::string& help) {
  std::istringstream in(help);
  std::vector<std::string> names;
  bool inList = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "Files in OUTDIR:") {
      inList = true;
    } else if (inList && line.empty()) {
      // Stopping at the blank line keeps later indented entries of the help, such as the exit
      // statuses, out of the list of files.
      break;
    } else if (inList && line.starts_with("  ") && line[2] != ' ') {
      // Exactly two blanks mark a new entry; a deeper indent is the continuation of a description.
      // Reading line[2] is valid even for a line of two characters, because a std::string yields a
      // null character at its size.
      std::istringstream words(line);
      std::string name;
      words >> name;
      names.push_back(name);
    }
  }
  return names;
}

// The check goes one way: each listed name must exist after a run, but a file that is written and
// not listed goes unnoticed.
TEST(CliInfo, HelpListsOnlyFilesThatARunWrites) {
  const fs::path example = fs::path(PILECAP_SOURCE_DIR) / "examples" / "group3d" / "group3d.in";
  const ScratchDirectory dir;
  const ChildOutcome help = runPilecap(dir.path(), {"--help"});
  ASSERT_EQ(help.status, 0) << help;
  const ChildOutcome run = runPilecap(dir.path(), {"run", example.string(), "-o", "out"});
  ASSERT_EQ(run.status, 0) << run;

  const std::vector<std::string> listed = helpListedFiles(help.out);
  // Guards the loop below, which would check nothing if the heading in the help changed and the
  // list came back empty.
  EXPECT_GE(listed.size(), 10u) << help;
  for (std::string name : listed) {
    // The help writes the input's name as STEM, so STEM.json is looked up as group3d.json. The
    // loop takes a copy of the name because it is edited here.
    if (name.starts_with("STEM")) name.replace(0, 4, "group3d");
    EXPECT_TRUE(fs::exists(dir.path() / "out" / name)) << name << " is listed but not written";
  }
}

}  // namespace
}  // namespace pilecap::cli

namespace pilecap::cli {
namespace {

using namespace pilecap::cli::testing;

// The block of `analysis` in the console's table of governing values: its heading and the
// indented lines under it.
std::string governingBlock(const std::string& out, const std::string& analysis) {
  // The search for the heading starts at the table, past the outcome lines. The newline right
  // after the name keeps "LOAD CASE 1" from matching "LOAD CASE 10". An absent table or heading
  // gives an empty string, which callers use as the sign of no row.
  const std::size_t table = out.find("\nGoverning values");
  if (table == std::string::npos) return {};
  std::size_t at = out.find("\n  " + analysis + "\n", table);
  if (at == std::string::npos) return {};
  std::string block = "\n  " + analysis + "\n";
  // The offset stood on the newline before the heading, so the length of the block so far leads to
  // the first line under it: 15 characters for LOAD CASE 1.
  at += block.size();
  // Four blanks belong to the block, while the next analysis's heading has only two and ends it.
  while (at < out.size() && out.compare(at, 4, "    ") == 0) {
    const std::size_t end = out.find('\n', at);
    block += out.substr(at, end - at + 1);
    at = end + 1;
  }
  return block;
}

TEST(CliGoverningValues, EachAnalysisShowsTheCapAndTheLargestPileValuesOfTheSummary) {
  const fs::path example =
      fs::path(PILECAP_SOURCE_DIR) / "examples" / "smallgroup" / "smallgroup.in";
  const ScratchDirectory dir;
  const ChildOutcome outcome = runPilecap(dir.path(), {"run", example.string(), "-o", "out"});
  ASSERT_EQ(outcome.status, 0) << outcome;

  for (const std::string analysis : {"LOAD CASE 1", "LOAD CASE 2", "LOAD COMB. 1"}) {
    const std::string block = governingBlock(outcome.out, analysis);
    SCOPED_TRACE(analysis);
    // The fixed pieces are looked for one by one, because the numbers between them are not what is
    // checked here. An empty block fails on all of them.
    for (const std::string part : {"\n    cap          VERTICAL ", " IN, HORIZONTAL Y ",
                                   " RAD, ANGLE ROT. Z ", "\n    deflection ", " IN ",
                                   "\n    moment ", " KIP-IN ", "\n    shear ", " KIPS ",
                                   "\n    axial force ", " at the head\n"}) {
      EXPECT_TRUE(contains(block, part)) << "missing '" << part << "'\n" << outcome;
    }
  }
  // Case 1 pushes the group along X and Y: the battered pile 3 carries the largest moment,
  // at its head, where the summary's maxima put it.
  const std::string summary = readFile(dir.path() / "out" / "smallgroup.summary");
  const std::size_t maxima = summary.find("* MAXIMUM VALUES AND LOCATIONS *");
  ASSERT_NE(maxima, std::string::npos);
  const std::size_t maxLine = summary.find("\nMax.", maxima);
  ASSERT_NE(maxLine, std::string::npos);
  // Adding 5 steps over the newline and the four characters of "Max.", so the first word read is
  // the first value.
  std::istringstream row(summary.substr(maxLine + 5, summary.find('\n', maxLine + 1) - maxLine));
  std::vector<std::string> values{std::istream_iterator<std::string>(row), {}};
  ASSERT_GE(values.size(), 6u);
  // Taken as text, so the console has to show the same digits as the summary and not merely a
  // value that is close.
  const std::string& momentYZ = values[5];  // y, z, y-z deflections; z, y, y-z moments
  EXPECT_TRUE(contains(governingBlock(outcome.out, "LOAD CASE 1"),
                       "    moment       " + momentYZ + " KIP-IN   pile 3 at x(FT) 0.0000\n"))
      << momentYZ << "\n"
      << outcome;
}

// SI labels hold blanks ("x( M)", "AXIAL,  KN"), which must not shift the columns.
TEST(CliGoverningValues, SiLabelsKeepTheirColumns) {
  const fs::path example =
      fs::path(PILECAP_SOURCE_DIR) / "examples" / "group3x3si" / "group3x3si.in";
  const ScratchDirectory dir;
  const ChildOutcome outcome = runPilecap(dir.path(), {"run", example.string(), "-o", "out"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  const std::string block = governingBlock(outcome.out, "LOAD CASE 2");
  for (const std::string part : {"\n    cap          VERTICAL ", " M, HORIZONTAL Y ", " KN- M ",
                                 "\n    axial force  "}) {
    EXPECT_TRUE(contains(block, part)) << "missing '" << part << "'\n" << outcome;
  }
  std::size_t depths = 0;
  // Counts the rows that give a depth. The pattern ends in "0.", so a depth such as 0.0000 counts
  // and one of 1 m or more would not.
  for (std::size_t at = block.find(" at x( M) 0."); at != std::string::npos;
       at = block.find(" at x( M) 0.", at + 1)) {
    ++depths;
  }
  EXPECT_EQ(depths, 3u) << "deflection, moment and shear each at a depth\n" << outcome;
  EXPECT_TRUE(contains(block.substr(block.find("axial force")), "E+03 KN ")) << outcome;
}

// A plane analysis has one bending plane: its columns are headed "BENDING" over "MOMENT"
// and its extreme rows begin with blanks.
TEST(CliGoverningValues, APlaneAnalysisShowsItsOwnColumnsAndEachAnalysisItsOwnAxialForce) {
  const fs::path example = fs::path(PILECAP_SOURCE_DIR) / "examples" / "group2d" / "group2d.in";
  const ScratchDirectory dir;
  const ChildOutcome outcome = runPilecap(dir.path(), {"run", example.string(), "-o", "out"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  const std::string service = governingBlock(outcome.out, "LOAD CASE 1");
  for (const std::string part : {"\n    cap          VERTICAL ", "\n    deflection ",
                                 "\n    moment ", " KN- M ", "\n    shear ", "\n    axial force "}) {
    EXPECT_TRUE(contains(service, part)) << "missing '" << part << "'\n" << outcome;
  }
  // The shafts' axial forces of the service load, 958 and 855 kN, not the combination's.
  EXPECT_TRUE(contains(service, "    axial force  0.9581E+03 KN ")) << outcome;
  // The moment of largest magnitude is the vertical shaft's at its head, a minimum.
  EXPECT_TRUE(contains(service, "    moment       -0.14139E+03 KN- M   pile 1 at x( M) 0.0000\n"))
      << outcome;
  // The combination's force, 1437 kN, differs from the service load's 958, so a table that gave
  // both analyses the same row would fail one of the two checks.
  EXPECT_TRUE(contains(governingBlock(outcome.out, "LOAD COMB. 1"), "    axial force  0.1437E+04"))
      << outcome;
}

TEST(CliGoverningValues, AnAnalysisWithoutResultsHasNoRow) {
  const ScratchDirectory dir;
  writeFile(dir.path() / "pile.in", onePileInput("2 2", {30.0, 60000.0}));
  const ChildOutcome outcome = runPilecap(dir.path(), {"run", "pile.in", "-o", "out"});
  ASSERT_EQ(outcome.status, kExitAnalysisFailed) << outcome;
  // Shows that the table is there at all; otherwise the empty block expected for case 2 would
  // prove nothing.
  EXPECT_NE(governingBlock(outcome.out, "LOAD CASE 1"), "") << outcome;
  EXPECT_EQ(governingBlock(outcome.out, "LOAD CASE 2"), "") << outcome;
}

}  // namespace
}  // namespace pilecap::cli

namespace pilecap::cli {
namespace {

using namespace pilecap::cli::testing;

// Input that is legal but probably not meant is shown on the console with its line, and the
// run goes on.
TEST(CliInputWarnings, ALegalButUnlikelyInputIsShownWithItsLine) {
  const ScratchDirectory dir;
  std::string input = onePileInput("2 2", {30.0});
  // The start of the following line is part of the search text, which ties the match to a layer
  // line followed by another one beginning with 8.0 25.0. Only the second number changes, from
  // 25.0 to 0.0, the cohesion at the top that the warning names.
  const std::string soil = "8.0 25.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n8.0 25.0";
  input.replace(input.find(soil), soil.size(), "8.0 0.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n8.0 25.0");
  writeFile(dir.path() / "pile.in", input);

  const ChildOutcome outcome = runPilecap(dir.path(), {"run", "pile.in", "-o", "out"});

  EXPECT_TRUE(contains(outcome.out,
                       "** WARNING **  INPUT THAT IS LEGAL BUT PROBABLY NOT MEANT\n"
                       "    INPUT DATA FILE, LINE 44, SECTION: SOIL LAYERS\n"
                       "    LAYER 1: UNDRAINED COHESION IS 0 AT THE TOP, THE SOIL TYPE 1 BUILDS "
                       "ITS P-Y CURVES ON IT\n"))
      << outcome;
}

}  // namespace
}  // namespace pilecap::cli
