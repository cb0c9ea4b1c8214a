// The warning blocks that go with the p-y criteria's statuses. The walk only returns the
// statuses; the caller writes each block whole, from one thread, in pile order.
#pragma once

#include <span>
#include <string_view>

#include "engine/run_files.h"
#include "engine/run_status.h"

namespace pilecap {

// The lines of the block of a criterion status (21, 28, 29 or 30); empty for any other code.
std::span<const std::string_view> pyStatusBlockLines(CompletionCode status);

// Writes the block of `status` into the files it belongs to: silt's slope block (29) into the
// runtime file and then the echo file, the others into the echo file and the runtime file.
void writePyStatusBlock(RunFiles& files, CompletionCode status);

// A pile's p-y curve set ends above a node of the pile: two empty lines and the message,
// into the results file and the runtime file.
void writePyCurveSetTooShort(RunFiles& files, int pileGroup);

}  // namespace pilecap
