/*
 * Chooses the threads of a per-pile loop, keeps the case and run maxima of those counts, sorts
 * loop durations into analysis and printing, and supplies the system clocks.
 */
#include "engine/run_control.h"

#include <omp.h>

#include <algorithm>

namespace pilecap {

int chooseThreadCount(int processors, int threadSetting, int pileRows, ParallelLoop loop) {
  const int p = std::max(processors, 1);
  int n = 0;
  if (threadSetting <= 0) {
    // 8 processors give 6 threads, 3 give 2 and 1 gives 1.
    n = p > 3 ? p - 2 : (p > 1 ? p - 1 : p);
  } else {
    n = std::min(p, threadSetting);
  }
  n = std::min(n, pileRows);
  // Printing stays at two threads even when the case asks for more.
  if (loop == ParallelLoop::Printing) n = std::min(n, 2);
  // Without pile rows the minimum above is 0, which is raised to 1 here.
  return std::max(n, 1);
}

void noteThreadsUsed(RunControl& control, int threads) {
  control.threadsUsedCase = std::max(control.threadsUsedCase, threads);
  control.threadsUsedRun = std::max(control.threadsUsedRun, threads);
}

void addLoopSeconds(RunControl& control, ParallelLoop loop, RunMode mode, double seconds) {
  switch (loop) {
    case ParallelLoop::Forces:
      control.parallelSeconds += seconds;
      break;
    // These loops count as analysis only while iterating; in the other two modes their time goes
    // to printing.
    case ParallelLoop::Stiffness:
    case ParallelLoop::Forces2D:
      (mode == RunMode::Iterating ? control.parallelSeconds : control.printSeconds) += seconds;
      break;
    case ParallelLoop::Printing:
      control.printSeconds += seconds;
      break;
  }
}

RunClock RunClock::system() {
  RunClock clock;
  clock.wallSeconds = [] { return omp_get_wtime(); };
  clock.localNow = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
  };
  return clock;
}

}  // namespace pilecap
