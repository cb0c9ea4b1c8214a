/*
 * Checks the short helpers that append one field each to a report line, and those that end a line.
 * PUTREAL is run on both a ReportStream and a LineBuilder, where it must follow the same format.
 * Fields are first compared in memory as the line being built; the last case sends whole lines
 * through a file and compares its bytes.
 */
#include "format/line_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pilecap {
namespace {

// The helpers only build the current line; what they append is the layout under test.
std::string built(void (*write)(ReportStream&)) {
  // The stream is never opened, so building a line must not depend on a file.
  ReportStream stream;
  write(stream);
  return stream.line();
}

TEST(LineHelpers, EachHelperAppendsItsField) {
  struct Row {
    void (*write)(ReportStream&);
    const char* expected;
    const char* what;
  };
  // PUTNAME sets the name in its columns with one blank on each side: "SAND" in 6 columns gives 1
  // + 6 + 1 = 8 characters. The longer name is cut to "VERY LONG ", whose own last blank adds to
  // the one after it.
  const Row rows[] = {
      {[](ReportStream& s) { PUTREAL(s, 12, 4, 123.456); }, "      123.46", "real, fixed"},
      {[](ReportStream& s) { PUTINT(s, 5, -42); }, "  -42", "integer"},
      {[](ReportStream& s) { PUTINT(s, 2, 123); }, "**", "integer too wide"},
      {[](ReportStream& s) { PUTBLANKS(s, 3); }, "   ", "blanks"},
      {[](ReportStream& s) { PUTBLANKS(s, 0); }, " ", "at least one blank"},
      {[](ReportStream& s) { PUTTEXT(s, "LOAD CASE   "); }, "LOAD CASE",
       "text, trailing blanks off"},
      {[](ReportStream& s) { PUTTEXT(s, "  "); }, " ", "blank text keeps one character"},
      {[](ReportStream& s) { PUTTEXT(s, ""); }, " ", "empty text keeps one character"},
      {[](ReportStream& s) { PUTCHARS(s, "LBS", 3); }, "LBS", "unit label"},
      {[](ReportStream& s) { PUTCHARS(s, "IN", 3); }, "IN ", "short label padded"},
      {[](ReportStream& s) { PUTCHARS(s, "KIPS", 2); }, "KI", "long label cut"},
      {[](ReportStream& s) { PUTNAME(s, "SAND", 6); }, " SAND   ", "name padded"},
      {[](ReportStream& s) { PUTNAME(s, "VERY LONG NAME", 10); }, " VERY LONG  ", "name cut"},
  };
  for (const Row& row : rows) EXPECT_EQ(built(row.write), row.expected) << row.what;
}

// Fields go after what the line already holds; a right-aligned text fills its columns
// with leading blanks but gets none when it fills them or more (echo headings and units).
TEST(LineHelpers, FieldsFollowTheLineSoFar) {
  struct Row {
    void (*write)(LineBuilder&);
    const char* expected;
    const char* what;
  };
  const Row rows[] = {
      {[](LineBuilder& l) { PUTRIGHT(l, "TOP", 6); }, ">   TOP", "right-aligned"},
      {[](LineBuilder& l) { PUTRIGHT(l, "BOTTOM", 6); }, ">BOTTOM", "fills the columns: no blank"},
      {[](LineBuilder& l) { PUTRIGHT(l, "DISPLACEMENT", 6); }, ">DISPLACEMENT",
       "longer: kept whole"},
      {[](LineBuilder& l) { PUTRIGHT(l, "", 3); }, ">   ", "empty text: blanks only"},
      {[](LineBuilder& l) { PUTSCIENTIFIC(l, 11, 4, 12.3); }, "> 1.2300E+01", "E11.4 of 12.3"},
      {[](LineBuilder& l) { PUTLINEREAL(l, 12, 4, 0.05); }, ">  5.0000E-02",
       "along-pile value: exponent form below 0.1"},
      {[](LineBuilder& l) { PUTREAL(l, 12, 4, 0.05); }, ">    0.050000", "report value: fixed"},
  };
  for (const Row& row : rows) {
    LineBuilder line;
    // The mark in front shows where the field starts, so missing or extra leading blanks become
    // visible and a helper that replaced the line would fail.
    line.put(">");
    row.write(line);
    EXPECT_EQ(line.take(), row.expected) << row.what;
    // take() must leave the builder empty, or the next line would begin with this one.
    EXPECT_TRUE(line.text().empty()) << row.what;
  }
}

TEST(LineHelpers, EndlineAndRecordEndTheLine) {
  const auto path = std::filesystem::temp_directory_path() / "pilecap_endline.txt";
  {
    // The inner block destroys the stream before the file is read, so that its output has reached
    // the file by then.
    ReportStream stream;
    ASSERT_TRUE(stream.open(path.string()));
    PUTTEXT(stream, "A");
    PUTINT(stream, 3, 7);
    ENDLINE(stream);
    ENDLINE(stream);
    PUTRECORD(stream, "    ANALYSIS COMPLETED");
  }
  // Binary mode keeps the line ends as stored. The expected bytes have one blank before the line
  // end of each ENDLINE, even on an empty line, and one ahead of the text given to PUTRECORD.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  char buffer[64] = {};
  const std::size_t size = std::fread(buffer, 1, sizeof buffer, file);
  std::fclose(file);
  std::filesystem::remove(path);
  EXPECT_EQ(std::string(buffer, size), "A  7 \n \n     ANALYSIS COMPLETED\n");
}

}  // namespace
}  // namespace pilecap
