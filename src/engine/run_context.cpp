/*
 * Puts message lines into the runtime file and, for a failure, ends the run with a completion
 * code.
 */
#include "engine/run_context.h"

#include "format/line_helpers.h"

namespace pilecap {

void writeRuntimeMessage(RunContext& context, std::initializer_list<std::string_view> lines) {
  ReportStream& log = context.files[StreamId::Runtime];
  for (const std::string_view line : lines) PUTRECORD(log, line);
  // Flushing at once keeps the message in the file even if the run later breaks off.
  log.flush();
}

void writeRuntimeMessage(RunContext& context, const std::vector<std::string>& lines) {
  ReportStream& log = context.files[StreamId::Runtime];
  for (const std::string& line : lines) PUTRECORD(log, line);
  log.flush();
}

void failRun(RunContext& context, CompletionCode code, const std::vector<std::string>& lines) {
  // The explanation goes out before the status is raised, so it precedes whatever the ending of
  // the run writes.
  writeRuntimeMessage(context, lines);
  context.status.raise(code);
}

}  // namespace pilecap
