/*
 * Settles how many threads a per-pile loop gets. The run's limit is read once from the environment
 * and kept in the context; each later request passes that limit, or else the current case's
 * setting, to the chooser and records the count it returns.
 */
#include "engine/parallel_loop.h"

#include <omp.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

namespace pilecap {

namespace {
constexpr std::size_t kShownLength = 20;  // of a refused value, in the warning
}  // namespace

std::optional<int> parseThreadLimit(std::string_view text, int processors) {
  int value = 0;
  const char* const end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: from_chars takes no leading blank or plus sign, and an
  // overflow sets the error. With 8 processors "4" gives 4, while "", "+4", "4 ", "0" and "9" give
  // nothing.
  if (error != std::errc{} || last != end || value < 1 || value > processors) return std::nullopt;
  return value;
}

void readThreadLimit(RunContext& context) {
  // Zero stands for "no limit" and stays when the variable is unset or refused.
  context.threadLimit = 0;
  const char* const text = std::getenv(std::string(kThreadsVariable).c_str());
  if (text == nullptr) return;
  const int processors = omp_get_num_procs();
  if (const std::optional<int> limit = parseThreadLimit(text, processors)) {
    context.threadLimit = *limit;
    return;
  }
  writeRuntimeMessage(context,
                      std::vector<std::string>{
                          "    **** WARNING **** " + std::string(kThreadsVariable) + "=\"" +
                              std::string(std::string_view(text).substr(0, kShownLength)) +
                              "\" IGNORED: NOT AN INTEGER FROM 1 TO " + std::to_string(processors),
                          "    THE PROCESSOR SETTING OF EACH LOAD CASE APPLIES"});
}

int threadsForLoop(RunContext& context, ParallelLoop loop, int pileRows) {
  // With a limit of 4 and a case setting of 8, 4 is passed on; with limit 0, 8 is.
  const int setting = context.threadLimit > 0 ? context.threadLimit : context.control.threadSetting;
  const int threads = chooseThreadCount(omp_get_num_procs(), setting, pileRows, loop);
  noteThreadsUsed(context.control, threads);
  return threads;
}

}  // namespace pilecap
