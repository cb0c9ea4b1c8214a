// First phase of a run: read Names.dat, check every path, open the run's files and make
// the first stop check.
#pragma once

#include <string>
#include <vector>

#include "engine/run_context.h"

namespace pilecap {

void OPENFILES(RunContext& context);

// Opens a write stream of the run by its role (the by-name files of the later phases);
// a failure ends the run with code 42 and a message naming the path.
bool openRunStream(RunContext& context, StreamId id);

enum class FileAction { Open, Write };

// Ends the run with code 42 for a file that could not be opened or written: the message
// names the role, the path and the system's reason for `error` (none when 0). A run
// already ended keeps its code and its message, but for a code 42 that named no file.
void failRunFile(RunContext& context, StreamId id, FileAction action, int error);

// Ends the run with code 42 and these lines as the file's message, as above.
void failRunFile(RunContext& context, std::vector<std::string> lines);

// The error number that opening `path` for writing would meet, found without creating or
// truncating anything; 0 when it can be opened.
int writeProbe(const std::string& path);

}  // namespace pilecap
