// The line helpers every report writer uses: each appends one field to a line being built,
// on a report file or in a LineBuilder of its own; ENDLINE finishes a file's line. A writer
// reads like the layout it prints.
#pragma once

#include <string_view>

#include "format/report_stream.h"

namespace pilecap {

void PUTREAL(LineBuilder& line, int width, int digits, double value);
// As PUTREAL, small values in exponent form sooner: the along-pile tables.
void PUTLINEREAL(LineBuilder& line, int width, int digits, double value);
// The general field G(width, digits).
void PUTGENERAL(LineBuilder& line, int width, int digits, double value);
// Fixed notation with a set number of decimals.
void PUTFIXED(LineBuilder& line, int width, int decimals, double value);
// Exponent form with a leading zero ("0.123E+02").
void PUTEXPONENT(LineBuilder& line, int width, int digits, double value);
// Exponent form with one digit before the point ("1.2300E+01").
void PUTSCIENTIFIC(LineBuilder& line, int width, int digits, double value);
void PUTINT(LineBuilder& line, int width, long long value);
// `count` blanks, at least one.
void PUTBLANKS(LineBuilder& line, int count);
// The text without its trailing blanks, at least one character.
void PUTTEXT(LineBuilder& line, std::string_view text);
// The text right-aligned in `width` columns; no blank before a text that fills them or more.
void PUTRIGHT(LineBuilder& line, std::string_view text, int width);
// Exactly `length` characters of the text (1, 2 or 3: unit labels), padded with blanks.
void PUTCHARS(LineBuilder& line, std::string_view text, int length);
// A blank, the text padded or cut to `length` (6, 10 or 256), a blank.
void PUTNAME(LineBuilder& line, std::string_view text, int length);
// A whole line: `indent` blanks, the text exactly as given, then ENDLINE.
void PUTLINE(ReportStream& stream, int indent, std::string_view text);
// One blank, then the end of the line.
void ENDLINE(ReportStream& stream);

// A whole message line: one blank, the text, the end of the line.
void PUTRECORD(ReportStream& stream, std::string_view text);

// The text with its trailing blanks removed.
std::string_view trimRight(std::string_view text);

}  // namespace pilecap
