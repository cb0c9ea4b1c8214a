// What every phase of one run shares besides the problem store: created fresh by every
// call of the entry point and passed explicitly to every phase, so no run ever sees another
// run's data. The run sequence owns the run's store and hands it to the phases itself.
#pragma once

#include "engine/run_control.h"
#include "engine/run_files.h"
#include "engine/run_status.h"

namespace pilecap {

struct RunContext {
  explicit RunContext(RunClock runClock = RunClock::system()) : clock(std::move(runClock)) {}

  std::string namesPath = "Names.dat";  // in the working directory
  RunClock clock;
  RunFiles files;
  RunStatus status;
  RunControl control;
  RunMode runMode = RunMode::Iterating;
  int threadLimit = 0;  // threads of every loop asked for by the front end; 0 none

  ReportStream& stream(StreamId id) { return files[id]; }
};

// Writes a message found by a phase into the runtime file: each line as one record of a
// blank and the text, the way the completion messages are written.
void writeRuntimeMessage(RunContext& context, std::initializer_list<std::string_view> lines);
void writeRuntimeMessage(RunContext& context, const std::vector<std::string>& lines);

// Raises the status and writes the message lines that explain it.
void failRun(RunContext& context, CompletionCode code, const std::vector<std::string>& lines);

}  // namespace pilecap
