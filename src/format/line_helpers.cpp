/*
 * Appends report fields to the end of a line held by a LineBuilder, so the order of the calls is
 * the order of the columns. The number helpers hand the builder's string to the matching field
 * function, while the text helpers trim, cut or pad first. Nothing leaves the line until PUTLINE,
 * ENDLINE or PUTRECORD ends it.
 */
#include "format/line_helpers.h"

#include <algorithm>

#include "format/line_format.h"

namespace pilecap {

namespace {

// A negative length counts as 0. With length 6, "ABCD" gains two blanks and "ABCDEFGH" is cut to
// "ABCDEF".
void putPadded(std::string& line, std::string_view text, int length) {
  const std::size_t n = static_cast<std::size_t>(std::max(length, 0));
  const std::string_view kept = text.substr(0, std::min(n, text.size()));
  line.append(kept);
  line.append(n - kept.size(), ' ');
}

}  // namespace

// The result points into the caller's characters, so it is valid only as long as they are.
std::string_view trimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

void PUTREAL(LineBuilder& stream, int width, int digits, double value) {
  appendReal(stream.line(), width, digits, value);
}

void PUTLINEREAL(LineBuilder& stream, int width, int digits, double value) {
  appendLineReal(stream.line(), width, digits, value);
}

void PUTGENERAL(LineBuilder& stream, int width, int digits, double value) {
  appendGeneral(stream.line(), width, digits, value);
}

void PUTFIXED(LineBuilder& stream, int width, int decimals, double value) {
  appendFixed(stream.line(), width, decimals, value);
}

void PUTEXPONENT(LineBuilder& stream, int width, int digits, double value) {
  appendExponent(stream.line(), width, digits, value);
}

void PUTSCIENTIFIC(LineBuilder& stream, int width, int digits, double value) {
  appendScientific(stream.line(), width, digits, value);
}

void PUTINT(LineBuilder& stream, int width, long long value) {
  appendInt(stream.line(), width, value);
}

void PUTBLANKS(LineBuilder& stream, int count) {
  stream.line().append(static_cast<std::size_t>(std::max(count, 1)), ' ');
}

void PUTTEXT(LineBuilder& stream, std::string_view text) {
  const std::string_view kept = trimRight(text);
  if (kept.empty()) {
    stream.line().push_back(' ');
  } else {
    stream.put(kept);
  }
}

void PUTRIGHT(LineBuilder& stream, std::string_view text, int width) {
  const int pad = width - static_cast<int>(text.size());
  // The test is needed because PUTBLANKS writes one blank even for 0, which would shift a text
  // that exactly fills the width.
  if (pad > 0) PUTBLANKS(stream, pad);
  stream.put(text);
}

void PUTCHARS(LineBuilder& stream, std::string_view text, int length) {
  putPadded(stream.line(), text, length);
}

void PUTNAME(LineBuilder& stream, std::string_view text, int length) {
  stream.line().push_back(' ');
  putPadded(stream.line(), text, length);
  stream.line().push_back(' ');
}

void PUTLINE(ReportStream& stream, int indent, std::string_view text) {
  stream.line().append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
  stream.put(text);
  ENDLINE(stream);
}

void ENDLINE(ReportStream& stream) {
  // The blank goes in before endLine, so a line finished here ends in one; PUTRECORD leaves it
  // out.
  stream.line().push_back(' ');
  stream.endLine();
}

void PUTRECORD(ReportStream& stream, std::string_view text) {
  stream.line().push_back(' ');
  stream.put(text);
  stream.endLine();
}

}  // namespace pilecap
