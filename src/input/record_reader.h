// The input data file's reader: fixed 80-character lines (titles, headings, names) and
// free-format records. A record is one read of a fixed list of values that starts on a
// new line, continues over as many lines as it needs, and skips whatever is left on its
// last line. Values are separated by blanks, tabs or a comma; reals may be written with
// or without a point or an exponent (E or D). A name is a character value: undelimited
// it ends at the first blank or comma; between apostrophes or quotation marks it may hold
// blanks and commas, a doubled delimiter standing for itself.
//
// Every read is checked. The first failure (a value of the wrong kind, a missing value,
// the end of the file) ends the run with completion code 40 and a message that names the
// line, the section and the value expected; every later read then fails at once, so a
// section reader may read on and test `ok()` when it is done.
//
// A count that announces rows (`declareRows`) is remembered until its section ends. Rows are
// marked by their reader (`openRow`) or else recognised by the shape of their first read
// (its value names, numbers aside), so a read that fails at the first value of a row beyond
// those the section holds is reported as the count's fault, at the count's line, rather
// than as the unreadable line that follows.
// A heading of numbers alone suggests the opposite, a count below the rows of the section
// before; an unreadable record after it says so.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/run_context.h"

namespace pilecap {

// One value of a record: where it goes, and its name in messages.
struct RecordField {
  std::variant<int*, double*, std::string*> target;
  std::string_view name;
};

inline RecordField integerField(int& value, std::string_view name) { return {&value, name}; }
inline RecordField realField(double& value, std::string_view name) { return {&value, name}; }
inline RecordField nameField(std::string& value, std::string_view name) { return {&value, name}; }

class RecordReader {
 public:
  explicit RecordReader(RunContext& context);

  bool ok() const { return context_.status.ok(); }
  int lineNumber() const { return context_.files.inputData.lineNumber(); }

  // A section heading: an 80-character line of free text, logged into the runtime file.
  // `section` names the section in messages.
  bool heading(std::string_view section);
  // A fixed line of up to 80 characters, trailing blanks removed.
  bool line80(std::string& text, std::string_view what);
  // One free-format record.
  bool record(std::initializer_list<RecordField> fields);
  bool record(std::span<const RecordField> fields);
  // One record of `values.size()` reals, named "<name> 1", "<name> 2", ... in messages.
  bool reals(std::span<double> values, std::string_view name);

  // True when only blank lines remain.
  bool atEnd();
  // Ends the run with code 44 when anything but blank lines follows the last section:
  // the control items that select the optional sections then disagree with the file.
  bool expectEnd();

  // Ends the run with code 44 and a message naming the place of the last record read.
  void invalid(std::string_view what);
  // The message line naming the line and section of the last record read.
  std::string place() const;

  // The last record read held a count of `count` rows of `table` that follow.
  void declareRows(std::string_view table, int count);
  // The count declared last, for `openRow`.
  int lastDeclared() const { return lastDeclared_; }
  // The next read opens a row of count `declared`: its reader marks the rows, and the rows
  // of the counts declared inside the previous one are over.
  void openRow(int declared);

 private:
  struct DeclaredRows {
    std::string table;
    int count = 0;
    int line = 0;
    std::string section;
    std::string rowShape;  // of a row's first read, known from the first row
    int rowsOpened = 0;
    int id = 0;
    bool markedRows = false;  // by `openRow`, and then never recognised by shape
  };

  void openRead(std::string_view shape);
  bool nextLine(std::string_view expected);
  bool nextToken(std::string_view expected, std::string& token);
  bool readValues(std::span<const RecordField> fields);
  bool readName(std::string& value, std::string_view name);
  bool fail(std::string_view problem);
  // What stood where a value was due.
  enum class Found {
    Number,
    Text,
    Mark,
    FileEnd
  };  // Mark: text that opens with no value character
  static Found kindOf(std::string_view token);
  bool failValue(std::string_view problem, Found found);

  RunContext& context_;
  std::string line_;
  std::size_t position_ = 0;
  std::string section_ = "TITLE AND VERSION";
  std::string heading_;
  std::vector<DeclaredRows> declared_;     // outermost first
  std::optional<std::size_t> rowOpening_;  // the declared rows whose next row this read opens
  std::optional<int> markedRow_;           // the count whose row the next read opens
  int lastDeclared_ = 0;
  // The outermost count of the section before, when this section's heading holds only
  // numbers and so may be one of its rows.
  std::optional<DeclaredRows> countBeforeHeading_;
  int headingLine_ = 0;
};

// Number parsing of the reader, exposed for its tests: nullopt when `token` is not a
// number of that kind (or out of range).
std::optional<int> parseInteger(std::string_view token);
std::optional<double> parseReal(std::string_view token);

}  // namespace pilecap
