// The two channels to the front end while a run goes on: the progress file, which holds
// only the latest message, and the stop file, through which the front end asks for a stop.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/run_context.h"

namespace pilecap {

// Rewrites the progress file with the message lines. Failures are ignored: the
// front end only loses a message.
void PUTPROGRESS(RunContext& context, std::initializer_list<std::string_view> lines);

// Reads the stop file; when it holds the integer 1, raises status 4 and returns true.
// A missing or unreadable file, or any other value, means "go on".
bool CHECKSTOP(RunContext& context);

// The first value of a stop file's text read as a free-format integer; 0 when it is not one.
int parseStopFlag(std::string_view text);

}  // namespace pilecap
