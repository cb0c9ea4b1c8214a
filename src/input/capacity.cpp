#include "input/capacity.h"

#include <string>

namespace pilecap {

bool checkCount(RunContext& context, std::string_view table, long long count, int capacity) {
  if (count < 0) {
    failRun(context, completion::kInvalidInput,
            {"    NEGATIVE NUMBER OF " + std::string(table) + ": " + std::to_string(count)});
    return false;
  }
  if (count > capacity) {
    failRun(context, completion::kCapacityExceeded,
            {"    TOO MANY " + std::string(table) + ": " + std::to_string(count) + " GIVEN,",
             "    THE CAPACITY IS " + std::to_string(capacity)});
    return false;
  }
  return true;
}

}  // namespace pilecap
