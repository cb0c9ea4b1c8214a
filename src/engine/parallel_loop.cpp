#include "engine/parallel_loop.h"

#include <omp.h>

namespace pilecap {

int threadsForLoop(RunContext& context, ParallelLoop loop, int pileRows) {
  const int threads =
      chooseThreadCount(omp_get_num_procs(), context.control.threadSetting, pileRows, loop);
  noteThreadsUsed(context.control, threads);
  return threads;
}

}  // namespace pilecap
