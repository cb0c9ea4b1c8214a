#include "input/record_reader.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "engine/report_header.h"
#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr std::size_t kFixedLine = 80;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool endsValue(char c) { return isBlank(c) || c == ','; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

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

bool RecordReader::fail(std::string_view problem) {
  std::vector<std::string> lines{"    INPUT DATA FILE, LINE " + std::to_string(lineNumber()) +
                                 ", SECTION: " + section_};
  if (!heading_.empty()) lines.push_back("    LAST HEADING READ: " + heading_);
  lines.push_back("    " + std::string(problem));
  failRun(context_, CompletionCode::InputUnreadable, lines);
  return false;
}

void RecordReader::invalid(std::string_view what) {
  if (!ok()) return;
  failRun(context_, CompletionCode::InvalidInput,
          {"    INPUT DATA FILE, LINE " + std::to_string(lineNumber()) + ", SECTION: " + section_,
           "    " + std::string(what)});
}

bool RecordReader::nextLine(std::string_view expected) {
  if (!context_.files.inputData.readLine(line_)) {
    line_.clear();
    position_ = std::string::npos;
    return fail("THE FILE ENDS WHERE " + upper(expected) + " WAS EXPECTED");
  }
  position_ = 0;
  return true;
}

bool RecordReader::line80(std::string& text, std::string_view what) {
  if (!ok() || !nextLine(what)) return false;
  text = std::string(trimRight(std::string_view(line_).substr(0, kFixedLine)));
  position_ = std::string::npos;
  return true;
}

bool RecordReader::heading(std::string_view section) {
  section_ = upper(section);
  std::string text;
  if (!line80(text, "THE HEADING OF THE " + section_)) return false;
  heading_ = text;
  LOGREADING(context_, text);
  return true;
}

// Moves to the next value, reading further lines as needed; fails on the end of the file
// or on an empty value between two commas.
bool RecordReader::nextToken(std::string_view expected, std::string& token) {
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
  if (quote != '\'' && quote != '"') {
    value = token.substr(0, kFixedLine);
    return true;
  }
  // Delimited: rescan from the opening quote, since the name may hold blanks and commas.
  std::size_t i = position_ - token.size() + 1;
  value.clear();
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
  std::string token;
  for (const RecordField& field : fields) {
    if (std::string* const* text = std::get_if<std::string*>(&field.target)) {
      if (!readName(**text, field.name)) return false;
      continue;
    }
    if (!nextToken(field.name, token)) return false;
    if (int* const* integer = std::get_if<int*>(&field.target)) {
      const std::optional<int> value = parseInteger(token);
      if (!value) {
        return fail("AN INTEGER WAS EXPECTED FOR " + upper(field.name) + ", FOUND: " + token);
      }
      **integer = *value;
    } else {
      const std::optional<double> value = parseReal(token);
      if (!value) {
        return fail("A NUMBER WAS EXPECTED FOR " + upper(field.name) + ", FOUND: " + token);
      }
      *std::get<double*>(field.target) = *value;
    }
  }
  position_ = std::string::npos;  // the rest of the last line is skipped
  return true;
}

bool RecordReader::record(std::initializer_list<RecordField> fields) {
  return record(std::span<const RecordField>(fields.begin(), fields.size()));
}

bool RecordReader::reals(std::span<double> values, std::string_view name) {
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
  if (atEnd()) return true;
  if (!ok()) return false;
  section_ = "AFTER THE LAST SECTION";
  invalid("DATA FOLLOW THE LAST SECTION: CHECK THE CONTROL ITEMS THAT SELECT");
  writeRuntimeMessage(context_, {"    THE OPTIONAL SECTIONS AGAINST THE SECTIONS OF THE FILE"});
  return false;
}

bool RecordReader::atEnd() {
  if (!ok()) return false;
  std::string rest;
  while (context_.files.inputData.readLine(rest)) {
    if (rest.find_first_not_of(" \t\r") != std::string::npos) return false;
  }
  return true;
}

}  // namespace pilecap
