#include "input/record_reader.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "engine/report_header.h"
#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr std::size_t kFixedLine = 80;

// The carriage return counts as a blank, so one left at the end of a line does not become part of
// the last value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool endsValue(char c) { return isBlank(c) || c == ','; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// The shape of a read: its value names with every number in them replaced, so that the
// first reads of two rows of one table, "LAYER 1 SOIL TYPE" and "LAYER 2 SOIL TYPE", match.
void appendShape(std::string& shape, std::string_view name) {
  if (!shape.empty()) shape.push_back('|');
  bool inNumber = false;
  for (const char c : name) {
    if (isDigit(c)) {
      if (!inNumber) shape.push_back('#');
      inNumber = true;
    } else {
      shape.push_back(c);
      inNumber = false;
    }
  }
}

// Text whose first character can begin no value of any kind.
bool opensNoValue(std::string_view token) {
  if (token.empty()) return false;
  const unsigned char c = static_cast<unsigned char>(token.front());
  return !std::isalnum(c) &&
         std::string_view("+-.'\"").find(token.front()) == std::string_view::npos;
}

bool onlyNumbers(std::string_view text) {
  bool any = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (endsValue(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && !endsValue(text[i])) ++i;
    if (!parseReal(text.substr(start, i - start))) return false;
    any = true;
  }
  return any;
}

std::string shapeOf(std::span<const RecordField> fields) {
  std::string shape;
  for (const RecordField& field : fields) appendShape(shape, field.name);
  return shape;
}

}  // namespace

// from_chars takes a minus sign but no plus, hence the plus is dropped first. The whole token must
// be used up: 12 is accepted, while 12.0 stops at the point and gives nullopt. Parsing in long
// long lets 2147483648 be read and then refused by the range test.
std::optional<int> parseInteger(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty() || token.front() == '+') return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc{} || end != token.data() + token.size()) return std::nullopt;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

// [sign] (digits [. [digits]] | . digits) [(E|D) [sign] digits]
std::optional<double> parseReal(std::string_view token) {
  // The scan checks the form before from_chars sees the text, which also keeps out words such as
  // inf and nan that from_chars would accept. It works on a copy because a D exponent has to
  // become e. For -1.5D+03 the mantissa starts at index 1, from_chars reads 1.5e+03 as 1500, and
  // the sign is put back to give -1500.
  std::string text(token);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t mantissaStart = i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    text[i] = 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == exponentStart) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  const bool negative = text[0] == '-';
  double value = 0.0;
  const char* const first = text.data() + mantissaStart;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

RecordReader::RecordReader(RunContext& context) : context_(context) {}

namespace {

std::string placeLine(int line, std::string_view section) {
  return "    INPUT DATA FILE, LINE " + std::to_string(line) + ", SECTION: " + std::string(section);
}

}  // namespace

std::string RecordReader::place() const { return placeLine(lineNumber(), section_); }

bool RecordReader::fail(std::string_view problem) {
  std::vector<std::string> lines{place()};
  if (!heading_.empty()) lines.push_back("    LAST HEADING READ: " + heading_);
  lines.push_back("    " + std::string(problem));
  if (countBeforeHeading_) {
    const DeclaredRows& rows = *countBeforeHeading_;
    lines.push_back("    THE HEADING (LINE " + std::to_string(headingLine_) +
                    ") HOLDS ONLY NUMBERS: ARE THERE MORE " + rows.table);
    lines.push_back("    THAN THE " + std::to_string(rows.count) + " DECLARED AT LINE " +
                    std::to_string(rows.line) + " (SECTION: " + rows.section + ")?");
  }
  failRun(context_, CompletionCode::InputUnreadable, lines);
  return false;
}

// A value of the wrong kind or the end of the file. Where a row of a declared count would
// begin, text or the end of the file means that the rows end before the count says, most
// often at the next section's heading; unless this section's heading was itself a row.
// Before any row of the count is read, the first read after it may be no row at all, so
// only a line that can open no value (a heading's "*") or the end of the file is blamed on it.
bool RecordReader::failValue(std::string_view problem, Found found) {
  if (!rowOpening_ || found == Found::Number || countBeforeHeading_) return fail(problem);
  const DeclaredRows& rows = declared_[*rowOpening_];
  if (rows.rowsOpened == 1 && found == Found::Text) return fail(problem);
  std::vector<std::string> lines{placeLine(rows.line, rows.section)};
  lines.push_back("    " + rows.table + ": " + std::to_string(rows.count) +
                  " DECLARED, THE SECTION HOLDS " + std::to_string(rows.rowsOpened - 1));
  const std::string at =
      found == Found::FileEnd ? std::string() : "AT LINE " + std::to_string(lineNumber()) + ": ";
  lines.push_back("    " + at + std::string(problem));
  failRun(context_, CompletionCode::InvalidInput, lines);
  return false;
}

RecordReader::Found RecordReader::kindOf(std::string_view token) {
  if (parseReal(token)) return Found::Number;
  return opensNoValue(token) ? Found::Mark : Found::Text;
}

void RecordReader::invalid(std::string_view what) {
  if (!ok()) return;
  failRun(context_, CompletionCode::InvalidInput, {place(), "    " + std::string(what)});
}

void RecordReader::declareRows(std::string_view table, int count) {
  declared_.push_back({std::string(table), count, lineNumber(), section_, {}, 0, ++lastDeclared_});
}

void RecordReader::openRow(int declared) {
  for (std::size_t i = 0; i < declared_.size(); ++i) {
    if (declared_[i].id != declared) continue;
    declared_[i].markedRows = true;
    ++declared_[i].rowsOpened;
    declared_.resize(i + 1);
    markedRow_ = declared;
    return;
  }
}

// Decides whether a read of this shape opens a row of a declared count: the first read
// after the count opens its first row; a later read of the same shape opens the next one,
// unless all are read, and closes the counts declared inside the previous row.
void RecordReader::openRead(std::string_view shape) {
  rowOpening_.reset();
  if (markedRow_) {
    for (std::size_t i = 0; i < declared_.size(); ++i) {
      if (declared_[i].id == *markedRow_) rowOpening_ = i;
    }
    markedRow_.reset();
    return;
  }
  for (std::size_t i = declared_.size(); i-- > 0;) {
    DeclaredRows& rows = declared_[i];
    if (rows.markedRows) continue;
    if (rows.rowShape.empty() && i + 1 == declared_.size()) rows.rowShape = shape;
    if (rows.rowShape != shape || rows.rowsOpened == rows.count) continue;
    ++rows.rowsOpened;
    declared_.resize(i + 1);
    rowOpening_ = i;
    return;
  }
}

bool RecordReader::nextLine(std::string_view expected) {
  if (!context_.files.inputData.readLine(line_)) {
    line_.clear();
    position_ = std::string::npos;
    return failValue("THE FILE ENDS WHERE " + upper(expected) + " WAS EXPECTED", Found::FileEnd);
  }
  position_ = 0;
  return true;
}

bool RecordReader::line80(std::string& text, std::string_view what) {
  if (!ok()) return false;
  if (!declared_.empty()) {
    std::string shape = "LINE ";
    appendShape(shape, what);
    openRead(shape);
  }
  const bool read = nextLine(what);
  rowOpening_.reset();
  if (!read) return false;
  text = std::string(trimRight(std::string_view(line_).substr(0, kFixedLine)));
  position_ = std::string::npos;
  return true;
}

bool RecordReader::heading(std::string_view section) {
  std::optional<DeclaredRows> countBefore;
  if (!declared_.empty() && declared_.front().rowsOpened == declared_.front().count) {
    countBefore = declared_.front();
  }
  declared_.clear();
  markedRow_.reset();
  countBeforeHeading_.reset();
  section_ = upper(section);
  std::string text;
  if (!line80(text, "THE HEADING OF THE " + section_)) return false;
  if (countBefore && onlyNumbers(text)) countBeforeHeading_ = std::move(countBefore);
  headingLine_ = lineNumber();
  heading_ = text;
  LOGREADING(context_, text);
  return true;
}

// Moves to the next value, reading further lines as needed; fails on the end of the file
// or on an empty value between two commas.
bool RecordReader::nextToken(std::string_view expected, std::string& token) {
  // One comma may stand between two values, and the flag survives a line change. After 1 in "1,,2"
  // the first comma sets it and the second fails; a comma before a record's first value fails at
  // once.
  bool commaSeen = position_ == std::string::npos;  // a record's first value is due
  if (position_ == std::string::npos && !nextLine(expected)) return false;
  for (;;) {
    if (position_ >= line_.size()) {
      if (!nextLine(expected)) return false;
      continue;
    }
    const char c = line_[position_];
    if (isBlank(c)) {
      ++position_;
    } else if (c == ',') {
      if (commaSeen) return fail("A VALUE IS MISSING WHERE " + upper(expected) + " WAS EXPECTED");
      commaSeen = true;
      ++position_;
    } else {
      break;
    }
  }
  const std::size_t start = position_;
  while (position_ < line_.size() && !endsValue(line_[position_])) ++position_;
  token = line_.substr(start, position_ - start);
  return true;
}

bool RecordReader::readName(std::string& value, std::string_view name) {
  std::string token;
  if (!nextToken(name, token)) return false;
  const char quote = token.empty() ? '\0' : token.front();
  // A quote delimits only as the first character; elsewhere in an undelimited name it is ordinary
  // text.
  if (quote != '\'' && quote != '"') {
    value = token.substr(0, kFixedLine);
    return true;
  }
  // Delimited: rescan from the opening quote, since the name may hold blanks and commas.
  std::size_t i = position_ - token.size() + 1;
  value.clear();
  // The scan stays on this line, so the closing quote must be on it too. 'IT''S' gives IT'S.
  for (; i < line_.size(); ++i) {
    if (line_[i] != quote) {
      value.push_back(line_[i]);
    } else if (i + 1 < line_.size() && line_[i + 1] == quote) {
      value.push_back(quote);
      ++i;
    } else {
      position_ = i + 1;
      value = std::string(trimRight(value.substr(0, kFixedLine)));
      return true;
    }
  }
  return fail("THE CLOSING QUOTE OF " + upper(name) + " IS MISSING");
}

bool RecordReader::record(std::span<const RecordField> fields) {
  if (!ok()) return false;
  position_ = std::string::npos;
  if (!declared_.empty()) openRead(shapeOf(fields));
  const bool read = readValues(fields);
  rowOpening_.reset();
  position_ = std::string::npos;  // the rest of the last line is skipped
  return read;
}

bool RecordReader::readValues(std::span<const RecordField> fields) {
  std::string token;
  for (const RecordField& field : fields) {
    if (std::string* const* text = std::get_if<std::string*>(&field.target)) {
      if (!readName(**text, field.name)) return false;
    } else {
      if (!nextToken(field.name, token)) return false;
      if (int* const* integer = std::get_if<int*>(&field.target)) {
        const std::optional<int> value = parseInteger(token);
        if (!value) {
          return failValue("AN INTEGER WAS EXPECTED FOR " + upper(field.name) + ", FOUND: " + token,
                           kindOf(token));
        }
        **integer = *value;
      } else {
        const std::optional<double> value = parseReal(token);
        if (!value) {
          return failValue("A NUMBER WAS EXPECTED FOR " + upper(field.name) + ", FOUND: " + token,
                           kindOf(token));
        }
        *std::get<double*>(field.target) = *value;
      }
    }
    rowOpening_.reset();  // only the first value can show that the rows ended
  }
  return true;
}

bool RecordReader::record(std::initializer_list<RecordField> fields) {
  return record(std::span<const RecordField>(fields.begin(), fields.size()));
}

bool RecordReader::reals(std::span<double> values, std::string_view name) {
  // Sized once up front: the fields hold views into these strings, which must not move before the
  // record is read.
  std::vector<std::string> names(values.size());
  std::vector<RecordField> fields;
  fields.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    names[i] = std::string(name) + " " + std::to_string(i + 1);
    fields.push_back(realField(values[i], names[i]));
  }
  return record(fields);
}

bool RecordReader::expectEnd() {
  // atEnd is also false after an earlier failure, so ok() is tested next to keep that from being
  // reported as leftover data.
  if (atEnd()) return true;
  if (!ok()) return false;
  section_ = "AFTER THE LAST SECTION";
  invalid("DATA FOLLOW THE LAST SECTION: CHECK THE CONTROL ITEMS THAT SELECT");
  writeRuntimeMessage(context_, {"    THE OPTIONAL SECTIONS AGAINST THE SECTIONS OF THE FILE"});
  return false;
}

// Consumes the lines it tests, including the first one that is not blank, so no section can be
// read after it.
bool RecordReader::atEnd() {
  if (!ok()) return false;
  std::string rest;
  while (context_.files.inputData.readLine(rest)) {
    if (rest.find_first_not_of(" \t\r") != std::string::npos) return false;
  }
  return true;
}

}  // namespace pilecap
