/*
 * Builds the opening blocks of the reports and the reading notes of the runtime file. Paths are
 * split into parts to show file names, and the clock reading is formatted into one date line
 * shared by all the reports that carry it. The streams must already be open, and the header has to
 * be written before other report content to stand at the top.
 */
#include "engine/report_header.h"

#include <array>

#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

// A two-digit field with a leading zero (day, hour, minute, second).
void putTwoDigits(LineBuilder& line, int value) {
  // The field's start is remembered because the line already holds text; after the number is put
  // there, a blank in its first column becomes a zero, so 5 ends as "05".
  const std::size_t start = line.text().size();
  PUTINT(line, 2, value);
  if (line.line()[start] == ' ') line.line()[start] = '0';
}

// Joining the two parts again restores the last path component in full: "/data/run.out" gives
// "run.out".
std::string fileName(std::string_view path) {
  const PathParts parts = splitPath(path);
  return parts.baseName + parts.extension;
}

}  // namespace

PathParts splitPath(std::string_view path) {
  PathParts parts;
  // The directory is cut off first so that a dot in it cannot be taken for an extension:
  // "/data/run.v2/pile" has the base name "pile" and no extension.
  const std::size_t slash = path.find_last_of('/');
  std::string_view name = path;
  if (slash != std::string_view::npos) {
    parts.directory = std::string(path.substr(0, slash + 1));
    name = path.substr(slash + 1);
  }
  const std::size_t dot = name.find_last_of('.');
  // A name whose only dot comes first, such as ".pile", is all base name; "pile.a.in" splits at
  // the last dot into "pile.a" and ".in".
  if (dot == std::string_view::npos || dot == 0) {
    parts.baseName = std::string(name);
  } else {
    parts.baseName = std::string(name.substr(0, dot));
    parts.extension = std::string(name.substr(dot));
  }
  return parts;
}

std::string formatDateLine(const LocalDateTime& when) {
  // A month outside 1 to 12 falls back to January, which keeps the table index within 0 to 11.
  const int month = (when.month >= 1 && when.month <= 12) ? when.month : 1;
  LineBuilder line;
  PUTBLANKS(line, 15);
  line.put("Date:  ");
  line.put(kMonths[month - 1]);
  PUTBLANKS(line, 1);
  putTwoDigits(line, when.day);
  line.put(", ");
  PUTINT(line, 4, when.year);
  line.put("     Time:  ");
  putTwoDigits(line, when.hour);
  line.put(":");
  putTwoDigits(line, when.minute);
  line.put(":");
  putTwoDigits(line, when.second);
  return line.take();
}

void writeReportHeader(RunContext& context) {
  RunFiles& files = context.files;
  files[StreamId::Runtime].flush();

  const PathParts input = splitPath(files.path(StreamId::InputData));
  // Only the input file's directory is shown; the output files appear by name alone, wherever they
  // lie.
  const std::array<std::pair<std::string_view, std::string>, 7> names{{
      {"Path to file locations      : ", input.drive + input.directory},
      {"Name of input data file     : ", input.baseName + input.extension},
      {"Name of output echo file    : ", fileName(files.path(StreamId::Echo))},
      {"Name of output results file : ", fileName(files.path(StreamId::Results))},
      {"Name of output summary file : ", fileName(files.path(StreamId::Summary))},
      {"Name of plot output file    : ", fileName(files.path(StreamId::Plot))},
      {"Name of runtime file        : ", fileName(files.path(StreamId::Runtime))},
  }};
  // The runtime and summary files get no name block; they join in the date block below.
  for (const StreamId id : {StreamId::Results, StreamId::OutputReport, StreamId::Echo}) {
    ReportStream& out = files[id];
    for (const auto& [label, name] : names) {
      PUTBLANKS(out, 5);
      out.put(label);
      out.put(name);
      out.endLine();
    }
    out.writeEmptyLine();
    out.writeEmptyLine();
  }

  const std::string rule = "     " + std::string(73, '-');
  // The clock is read once, before the loop, so that every report carries the same time to the
  // second.
  const std::string dateLine = formatDateLine(context.clock.localNow());
  for (const StreamId id : {StreamId::Runtime, StreamId::OutputReport, StreamId::Results,
                            StreamId::Summary, StreamId::Echo}) {
    ReportStream& out = files[id];
    out.writeLine(rule);
    PUTBLANKS(out, 26);
    out.put("Time and Date of Analysis");
    out.endLine();
    out.writeLine(rule);
    out.writeEmptyLine();
    out.writeLine(dateLine);
  }
  files[StreamId::OutputReport].writeEmptyLine();
}

// Call this once, for the title, before the section headings are logged: it writes the first
// reading note itself, so the title needs no LOGREADING call.
void LOGTITLE(RunContext& context, std::string_view title) {
  ReportStream& log = context.files[StreamId::Runtime];
  log.writeEmptyLine();
  PUTBLANKS(log, 12);
  log.put(trimRight(title));
  log.endLine();
  log.writeEmptyLine();
  log.writeEmptyLine();
  log.writeLine("     READING * TITLE AND VERSION");
}

void LOGREADING(RunContext& context, std::string_view heading) {
  ReportStream& log = context.files[StreamId::Runtime];
  log.put("     READING ");
  PUTCHARS(log, heading, 80);
  log.endLine();
}

}  // namespace pilecap
