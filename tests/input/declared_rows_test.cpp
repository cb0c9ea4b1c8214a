// The reader's view of declared counts: rows that end early are blamed on their count,
// anything else stays a read error of its own line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/capacity.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Two sections: "GROUPS", a count of groups, each one or more lists of an unused integer and
// a count of values, one value a record; then "NEXT" and one integer.
struct Row {
  const char* what;
  const char* text;
  CompletionCode code;
  const char* message;  // the runtime file ends with it
  int lists = 1;        // per group
};

constexpr CompletionCode k0 = CompletionCode::Completed;
constexpr CompletionCode k40 = CompletionCode::InputUnreadable;
constexpr CompletionCode k44 = CompletionCode::InvalidInput;

const Row kRows[] = {
    {"counts as the rows", "* GROUPS\n2\n0 1\n5\n0 2\n6\n7\n* NEXT\n9\n", k0, ""},
    {"a group of no values", "* GROUPS\n2\n0 1\n5\n0 0\n* NEXT\n9\n", k0, ""},
    {"outer count raised", "* GROUPS\n3\n0 1\n5\n0 2\n6\n7\n* NEXT\n9\n", k44,
     "     INPUT DATA FILE, LINE 2, SECTION: GROUPS\n"
     "     GROUPS: 3 DECLARED, THE SECTION HOLDS 2\n"
     "     AT LINE 8: AN INTEGER WAS EXPECTED FOR UNUSED INTEGER, FOUND: *\n"},
    {"inner count of the last group raised", "* GROUPS\n2\n0 1\n5\n0 3\n6\n7\n* NEXT\n9\n", k44,
     "     INPUT DATA FILE, LINE 5, SECTION: GROUPS\n"
     "     VALUES OF GROUP 2: 3 DECLARED, THE SECTION HOLDS 2\n"
     "     AT LINE 8: A NUMBER WAS EXPECTED FOR VALUE 3, FOUND: *\n"},
    {"file ends before the rows", "* GROUPS\n2\n0 1\n5\n", k44,
     "     INPUT DATA FILE, LINE 2, SECTION: GROUPS\n"
     "     GROUPS: 2 DECLARED, THE SECTION HOLDS 1\n"
     "     THE FILE ENDS WHERE UNUSED INTEGER WAS EXPECTED\n"},
    {"heading without a mark after rows", "* GROUPS\n3\n0 1\n5\n0 2\n6\n7\nNEXT\n9\n", k44,
     "     GROUPS: 3 DECLARED, THE SECTION HOLDS 2\n"
     "     AT LINE 8: AN INTEGER WAS EXPECTED FOR UNUSED INTEGER, FOUND: NEXT\n"},
    {"no row at all", "* GROUPS\n2\n* NEXT\n9\n", k44,
     "     INPUT DATA FILE, LINE 2, SECTION: GROUPS\n"
     "     GROUPS: 2 DECLARED, THE SECTION HOLDS 0\n"
     "     AT LINE 3: AN INTEGER WAS EXPECTED FOR UNUSED INTEGER, FOUND: *\n"},
    // The second list of a group opens as a group does; the groups are marked as they are
    // read, not told by their shape.
    {"groups of two lists", "* GROUPS\n3\n0 1\n5\n0 1\n6\n0 1\n7\n0 1\n8\n* NEXT\n9\n", k44,
     "     INPUT DATA FILE, LINE 2, SECTION: GROUPS\n"
     "     GROUPS: 3 DECLARED, THE SECTION HOLDS 2\n"
     "     AT LINE 11: AN INTEGER WAS EXPECTED FOR UNUSED INTEGER, FOUND: *\n",
     2},
    // Before any row is read the first read may be no row: only a line that opens no
    // value is blamed on the count.
    {"word where the first row opens", "* GROUPS\n2\nx 1\n5\n* NEXT\n9\n", k40,
     "     INPUT DATA FILE, LINE 3, SECTION: GROUPS\n"
     "     LAST HEADING READ: * GROUPS\n"
     "     AN INTEGER WAS EXPECTED FOR UNUSED INTEGER, FOUND: x\n"},
    // A number of the wrong kind where a row opens is a fault of that row, not of the count.
    {"real where a row opens", "* GROUPS\n2\n0 1\n5\n1.5 1\n6\n* NEXT\n9\n", k40,
     "     INPUT DATA FILE, LINE 5, SECTION: GROUPS\n"
     "     LAST HEADING READ: * GROUPS\n"
     "     AN INTEGER WAS EXPECTED FOR UNUSED INTEGER, FOUND: 1.5\n"},
    // Past the first value the record is misread, whatever its count.
    {"text inside a row", "* GROUPS\n2\n0 1\n5\n0 x\n* NEXT\n9\n", k40,
     "     AN INTEGER WAS EXPECTED FOR NUMBER OF VALUES, FOUND: x\n"},
    // A count below the rows: the next heading is a row of numbers.
    {"outer count lowered", "* GROUPS\n1\n0 1\n5\n0 2\n6.5\n7\n* NEXT\n9\n", k40,
     "     INPUT DATA FILE, LINE 6, SECTION: NEXT\n"
     "     LAST HEADING READ: 0 2\n"
     "     AN INTEGER WAS EXPECTED FOR NEXT VALUE, FOUND: 6.5\n"
     "     THE HEADING (LINE 5) HOLDS ONLY NUMBERS: ARE THERE MORE GROUPS\n"
     "     THAN THE 1 DECLARED AT LINE 2 (SECTION: GROUPS)?\n"},
    {"no groups declared", "* GROUPS\n0\n0 1\n5.5\n* NEXT\n9\n", k40,
     "     THE HEADING (LINE 3) HOLDS ONLY NUMBERS: ARE THERE MORE GROUPS\n"
     "     THAN THE 0 DECLARED AT LINE 2 (SECTION: GROUPS)?\n"},
};

class CountedRows : public testing::RunDirectory {
 protected:
  // Reads the two sections of `text`; the runtime file and the code.
  std::string read(const std::string& text, int lists, CompletionCode& code) {
    testing::writeFile(file(StreamId::InputData), text);
    RunContext context = openedContext();
    RecordReader reader(context);
    std::vector<std::vector<double>> groups;
    if (reader.heading("groups")) {
      readTable(reader, context, "number of groups", "GROUPS", 10, groups,
                [&](int number, std::vector<double>& values) {
                  for (int list = 0; list < lists; ++list) {
                    if (!readList(reader, context, number, values)) return false;
                  }
                  return true;
                });
    }
    int next = 0;
    if (reader.heading("next")) reader.record({integerField(next, "next value")});
    code = context.status.code();
    return runtime(context);
  }

  static bool readList(RecordReader& reader, RunContext& context, int number,
                       std::vector<double>& values) {
    int unused = 0;
    int count = 0;
    if (!reader.record(
            {integerField(unused, "unused integer"), integerField(count, "number of values")}) ||
        !checkCount(reader, context, "VALUES OF GROUP " + std::to_string(number), count, 10)) {
      return false;
    }
    values.assign(static_cast<std::size_t>(count), 0.0);
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!reader.record({realField(values[i], "value " + std::to_string(i + 1))})) return false;
    }
    return true;
  }
};

TEST_F(CountedRows, RowsThatEndEarlyAreTheirCountsFault) {
  for (const Row& row : kRows) {
    CompletionCode code{};
    const std::string log = read(row.text, row.lists, code);
    EXPECT_EQ(code, row.code) << row.what << "\n" << log;
    EXPECT_TRUE(log.ends_with(row.message)) << row.what << "\n" << log;
  }
}

}  // namespace
}  // namespace pilecap
