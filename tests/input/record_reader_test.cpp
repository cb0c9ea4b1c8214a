/*
 * Writes short input texts to a run directory, reads them with a RecordReader and checks the
 * values stored as well as the text logged. Number tokens are first tested alone through
 * parseInteger and parseReal. In the other tests open puts the text in the input file and returns
 * the context, and the reader made on that context must be used in file order, heading before
 * records. A failed read shows up in three places: the false return, the completion code in the
 * context's status and the message in the runtime log.
 */
#include "input/record_reader.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// An empty optional stands for a refused token. The rows for "nan", "inf" and "0x10" matter
// because strtod would accept all three, and "+7" and "1D3" because std::from_chars would not read
// them whole.
TEST(NumberTokens, IntegersAndRealsOfTheInputFile) {
  struct Row {
    const char* token;
    std::optional<int> integer;
    std::optional<double> real;
  };
  const Row rows[] = {
      {"12", 12, 12.0},
      {"+7", 7, 7.0},
      {"-3", -3, -3.0},
      {"0", 0, 0.0},
      {"1.0", std::nullopt, 1.0},  // a real where an integer is due is an error
      {"1.", std::nullopt, 1.0},
      {".5", std::nullopt, 0.5},
      {"-.5", std::nullopt, -0.5},
      {"2.5E3", std::nullopt, 2500.0},
      {"2.5e-3", std::nullopt, 0.0025},
      {"1D3", std::nullopt, 1000.0},  // the D exponent of double-precision writers
      {"-1.5d+2", std::nullopt, -150.0},
      {"1E", std::nullopt, std::nullopt},
      {"E5", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
      {"++1", std::nullopt, std::nullopt},
      {"1.2.3", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt},  // out of range
      {"3000000000", std::nullopt, 3e9},      // beyond a 32-bit integer
      {"", std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(parseInteger(row.token), row.integer) << row.token;
    // The comparison is exact, without a tolerance: "2.5e-3" must give the very double that the
    // literal 0.0025 has. An empty optional equals only another empty one, so a refused token
    // can't pass for 0.
    EXPECT_EQ(parseReal(row.token), row.real) << row.token;
  }
}

// Base of the tests that need a real input file. Each call of open replaces the text, so one test
// can run through several files in a loop.
class Reader : public testing::RunDirectory {
 protected:
  // A reader positioned at the start of `text`.
  RunContext open(const std::string& text) {
    // The text has to be written before the context is made, as the context is what gives the
    // reader its input.
    testing::writeFile(file(StreamId::InputData), text);
    return openedContext();
  }
};

TEST_F(Reader, RecordsSpanLinesAndSkipTheRestOfTheirLastLine) {
  RunContext context = open(
      "1 2.5, 3\n"
      "\n"
      "   4\t5 ignored 6\n"
      "7,8 , 9 rest\n"
      "10\n");
  RecordReader reader(context);
  int a = 0, c = 0, d = 0, f = 0, h = 0;
  double b = 0.0, e = 0.0, g = 0.0;
  ASSERT_TRUE(reader.record({integerField(a, "a"), realField(b, "b"), integerField(c, "c"),
                             integerField(d, "d"), realField(e, "e")}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2.5);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, 4);  // the record went on past a blank line
  EXPECT_EQ(e, 5.0);
  ASSERT_TRUE(reader.record({integerField(f, "f"), realField(g, "g")}));
  EXPECT_EQ(f, 7);  // "ignored 6" was skipped with the rest of the line
  EXPECT_EQ(g, 8.0);
  ASSERT_TRUE(reader.record({integerField(h, "h")}));
  EXPECT_EQ(h, 10);
  // The line break after 10 is no data, so the reader is at the end once the last record is read.
  EXPECT_TRUE(reader.atEnd());
  EXPECT_TRUE(context.status.ok());
}

// Quotes keep blanks and commas inside a name, and a doubled quote of the enclosing kind stands
// for one: "IT""S" is read as IT"S. Both quote characters work the same way.
TEST_F(Reader, NamesPlainOrQuoted) {
  RunContext context = open(
      "PIPE24 1\n"
      "'HP 14X73, GRADE 50' 2\n"
      "\"IT\"\"S\" 3\n"
      "'O''NEIL SHAFT'\n");
  RecordReader reader(context);
  std::string name;
  int n = 0;
  const std::pair<std::string, int> expected[] = {
      {"PIPE24", 1}, {"HP 14X73, GRADE 50", 2}, {"IT\"S", 3}};
  for (const auto& [text, value] : expected) {
    // The same two variables are filled again in each pass, so a name must replace the earlier one
    // and not be appended to it.
    ASSERT_TRUE(reader.record({nameField(name, "name"), integerField(n, "n")}));
    EXPECT_EQ(name, text);
    EXPECT_EQ(n, value);
  }
  ASSERT_TRUE(reader.record({nameField(name, "name")}));
  EXPECT_EQ(name, "O'NEIL SHAFT");
}

// The title loses its trailing blanks, and the heading of 85 characters is cut to 80. The log must
// hold the heading alone, so line80 may not write there.
TEST_F(Reader, FixedLinesKeepEightyCharactersAndLogHeadings) {
  RunContext context = open("TITLE   \n" + std::string(85, 'H') + "\n");
  RecordReader reader(context);
  std::string title;
  ASSERT_TRUE(reader.line80(title, "title"));
  EXPECT_EQ(title, "TITLE");
  ASSERT_TRUE(reader.heading("load cases"));
  EXPECT_EQ(runtime(context), "     READING " + std::string(80, 'H') + "\n");
}

// The record asks for two integers and a real. In "5,,2 3" the 5 goes to the number of rows, and
// the nothing between the commas is an error rather than a zero or a skipped separator.
TEST_F(Reader, BadRecordsEndTheRunWith40NamingThePlace) {
  struct Row {
    const char* text;
    const char* problem;
  };
  const Row rows[] = {
      {"HEADING\n5 1.0\n", "     AN INTEGER WAS EXPECTED FOR NUMBER OF PILES, FOUND: 1.0\n"},
      {"HEADING\n5 x\n", "     AN INTEGER WAS EXPECTED FOR NUMBER OF PILES, FOUND: x\n"},
      {"HEADING\n5 2 abc\n", "     A NUMBER WAS EXPECTED FOR LENGTH, FOUND: abc\n"},
      {"HEADING\n5,,2 3\n", "     A VALUE IS MISSING WHERE NUMBER OF PILES WAS EXPECTED\n"},
      {"HEADING\n5\n\n", "     THE FILE ENDS WHERE NUMBER OF PILES WAS EXPECTED\n"},
      {"HEADING\n", "     THE FILE ENDS WHERE NUMBER OF ROWS WAS EXPECTED\n"},
      {"", "     THE FILE ENDS WHERE THE HEADING OF THE PILE ARRANGEMENT WAS EXPECTED\n"},
  };
  for (const Row& row : rows) {
    RunContext context = open(row.text);
    RecordReader reader(context);
    int rows = 0, piles = 0;
    double length = 0.0;
    // The result is not checked here because the empty text already fails at this call. The record
    // after it must then fail without logging a message of its own, or the log would no longer end
    // with the one about the heading.
    reader.heading("pile arrangement");
    EXPECT_FALSE(
        reader.record({integerField(rows, "number of rows"), integerField(piles, "number of piles"),
                       realField(length, "length")}));
    EXPECT_EQ(context.status.code(), CompletionCode::InputUnreadable) << row.text;
    const std::string log = runtime(context);
    EXPECT_TRUE(log.ends_with(row.problem)) << log;
    // The section name comes from the argument of heading, in capitals, and not from the file. It
    // is therefore known even when the heading line itself could not be read.
    EXPECT_NE(log.find("SECTION: PILE ARRANGEMENT\n"), std::string::npos) << log;
  }
}

TEST_F(Reader, MessageGivesTheLineAndTheHeading) {
  RunContext context = open("SOIL LAYERS FOLLOW\n2\n1 0.0 10.0\nbad\n");
  RecordReader reader(context);
  int count = 0, type = 0, code = 0;
  double top = 0.0, bottom = 0.0;
  reader.heading("soil layers");
  reader.record({integerField(count, "number of layers")});
  reader.record(
      {integerField(type, "soil type"), realField(top, "top"), realField(bottom, "bottom")});
  EXPECT_FALSE(reader.record({integerField(code, "soil type")}));
  // The log pads the heading to 80 characters: "SOIL LAYERS FOLLOW" has 18, so 62 blanks follow.
  // The error message repeats it without the padding.
  EXPECT_EQ(runtime(context), "     READING SOIL LAYERS FOLLOW" + std::string(62, ' ') + "\n" +
                                  "     INPUT DATA FILE, LINE 4, SECTION: SOIL LAYERS\n"
                                  "     LAST HEADING READ: SOIL LAYERS FOLLOW\n"
                                  "     AN INTEGER WAS EXPECTED FOR SOIL TYPE, FOUND: bad\n");
}

TEST_F(Reader, AfterAFailureEveryReadFails) {
  RunContext context = open("x\n1\n");
  RecordReader reader(context);
  int value = 0;
  EXPECT_FALSE(reader.record({integerField(value, "first")}));
  EXPECT_FALSE(reader.record({integerField(value, "second")}));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(context.status.code(), CompletionCode::InputUnreadable);
}

// The field's description appears in capitals in this message too.
TEST_F(Reader, UnclosedQuoteIsAnError) {
  RunContext context = open("'OPEN NAME\n");
  RecordReader reader(context);
  std::string name;
  EXPECT_FALSE(reader.record({nameField(name, "cross-section name")}));
  EXPECT_TRUE(runtime(context).ends_with("THE CLOSING QUOTE OF CROSS-SECTION NAME IS MISSING\n"));
}

// Empty lines and lines of blanks don't count as data, but any later text does. atEnd only answers
// the question and leaves the run's status to the caller.
TEST_F(Reader, TrailingDataIsNotTheEnd) {
  RunContext context = open("1\n\n  \nextra\n");
  RecordReader reader(context);
  int value = 0;
  ASSERT_TRUE(reader.record({integerField(value, "value")}));
  EXPECT_FALSE(reader.atEnd());
}

TEST_F(Reader, DataAfterTheLastSectionAreRefused) {
  RunContext context = open("1\n\nEXTRA HEADING\n3\n");
  RecordReader reader(context);
  int value = 0;
  ASSERT_TRUE(reader.record({integerField(value, "value")}));
  EXPECT_FALSE(reader.expectEnd());
  EXPECT_EQ(context.status.code(), CompletionCode::InvalidInput);
  EXPECT_EQ(runtime(context),
            "     INPUT DATA FILE, LINE 3, SECTION: AFTER THE LAST SECTION\n"
            "     DATA FOLLOW THE LAST SECTION: CHECK THE CONTROL ITEMS THAT SELECT\n"
            "     THE OPTIONAL SECTIONS AGAINST THE SECTIONS OF THE FILE\n");
}

TEST_F(Reader, InvalidValueEndsTheRunWith44) {
  RunContext context = open("HEADING\n0\n");
  RecordReader reader(context);
  int rows = 0;
  reader.heading("pile arrangement");
  reader.record({integerField(rows, "number of rows")});
  reader.invalid("THE NUMBER OF PILE ROWS MUST BE AT LEAST 1");
  EXPECT_EQ(context.status.code(), CompletionCode::InvalidInput);
  EXPECT_TRUE(
      runtime(context).ends_with("     INPUT DATA FILE, LINE 2, SECTION: PILE ARRANGEMENT\n"
                                 "     THE NUMBER OF PILE ROWS MUST BE AT LEAST 1\n"));
}

// One record fills the whole array, and the name in a message gets the position counted from 1:
// the x in "4 5 x" is DIMENSION 3.
TEST_F(Reader, ArraysOfRealsAreNamedByPosition) {
  RunContext context = open("1 2 3\n4 5 x\n");
  RecordReader reader(context);
  std::array<double, 3> values{};
  ASSERT_TRUE(reader.reals(values, "d"));
  EXPECT_EQ(values, (std::array<double, 3>{1.0, 2.0, 3.0}));
  EXPECT_FALSE(reader.reals(values, "dimension"));
  EXPECT_TRUE(runtime(context).ends_with("A NUMBER WAS EXPECTED FOR DIMENSION 3, FOUND: x\n"));
}

}  // namespace
}  // namespace pilecap
