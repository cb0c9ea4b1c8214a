// One whole run, phase by phase, on the caller's thread.
#pragma once

#include <cstdint>

#include "engine/run_context.h"

namespace pilecap {

// Runs every phase in order; a nonzero status skips the later phases, except the
// closing one. Returns the completion code.
std::int32_t runAnalysis(RunContext& context);

// Held while a run is in progress. The run's files have fixed roles in the working
// directory, so two runs at once in one process would write over each other: the second
// is refused before it touches a file.
class ExclusiveRun {
 public:
  ExclusiveRun();
  ~ExclusiveRun();
  ExclusiveRun(const ExclusiveRun&) = delete;
  ExclusiveRun& operator=(const ExclusiveRun&) = delete;
  bool acquired() const { return acquired_; }

 private:
  bool acquired_;
};

// The entry point's work: checks the caller code and refuses a second concurrent run.
std::int32_t runEntry(std::int32_t callerCode);

}  // namespace pilecap
