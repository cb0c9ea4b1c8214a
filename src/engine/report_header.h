// The header at the top of the reports (file names, date and time of the analysis) and
// the reading log of the runtime file, which shows how far the input was read.
#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace pilecap {

struct PathParts {
  std::string drive;      // always empty on this platform
  std::string directory;  // with its trailing separator; empty for a bare file name
  std::string baseName;
  std::string extension;  // with its leading dot; empty when none
};

PathParts splitPath(std::string_view path);

// "               Date:  December 15, 2026     Time:  05:08:28"
std::string formatDateLine(const LocalDateTime& when);

// Writes the file-name block and the date block into the reports.
void writeReportHeader(RunContext& context);

// The title line of the input, framed, then the first reading note.
void LOGTITLE(RunContext& context, std::string_view title);
// One section heading line as read from the input data file.
void LOGREADING(RunContext& context, std::string_view heading);

}  // namespace pilecap
