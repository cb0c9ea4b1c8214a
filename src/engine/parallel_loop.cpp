/*
 * Joins the thread-count rule to the run; the count is noted here, before the loop has started any
 * thread.
 */
#include "engine/parallel_loop.h"

#include <omp.h>

namespace pilecap {

int threadsForLoop(RunContext& context, ParallelLoop loop) {
  const int threads = chooseThreadCount(omp_get_num_procs(), context.control.threadSetting,
                                        context.store.pileCount, loop);
  noteThreadsUsed(context.control, threads);
  return threads;
}

}  // namespace pilecap
