// Run-wide timing and processor bookkeeping, and the thread count of the per-pile loops.
#pragma once

#include <ctime>
#include <functional>

namespace pilecap {

// Mode of the pile evaluations, set by the cap solutions.
enum class RunMode { Iterating = 0, FinalPass = 1, StiffnessPass = 2 };

struct RunControl {
  double caseSeconds = 0.0;      // clock at start; then the last analysed case's duration
  double runSeconds = 0.0;       // clock at start; at the end the run's elapsed time
  double caseMark = 0.0;         // elapsed run time at the end of the previous case
  double parallelSeconds = 0.0;  // current case: parallel time assigned to analysis
  double serialSeconds = 0.0;    // current case: serial time
  double printSeconds = 0.0;     // current case: parallel time assigned to printing
  int threadsAvailable = 1;
  int threadsUsedCase = 1;
  int threadsUsedRun = 1;
  int threadSetting = 0;  // processors asked for by the current case; <= 0 automatic
};

// The per-pile parallel regions; where their time goes depends on the kind.
enum class ParallelLoop { Forces, Stiffness, Forces2D, Printing };

// Thread count of a per-pile loop: automatic leaves processors to the front end and the
// system; never more threads than pile rows, never fewer than one.
int chooseThreadCount(int processors, int threadSetting, int pileRows, ParallelLoop loop);

// Records a loop's thread count in the case and run maxima.
void noteThreadsUsed(RunControl& control, int threads);

// Adds a loop's duration to the analysis or the printing share of the case.
void addLoopSeconds(RunControl& control, ParallelLoop loop, RunMode mode, double seconds);

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The clocks a run reads; tests replace them to get reproducible reports.
struct RunClock {
  std::function<double()> wallSeconds;  // arbitrary origin, differences only
  std::function<LocalDateTime()> localNow;
  static RunClock system();
};

}  // namespace pilecap
