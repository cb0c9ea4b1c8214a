#include "input/capacity.h"

#include <string>

namespace pilecap {

bool checkCount(RunContext& context, std::string_view table, long long count, int capacity) {
  if (count < 0) {
    failRun(context, CompletionCode::InvalidInput,
            {"    NEGATIVE NUMBER OF " + std::string(table) + ": " + std::to_string(count)});
    return false;
  }
  if (count > capacity) {
    failRun(context, CompletionCode::CapacityExceeded,
            {"    TOO MANY " + std::string(table) + ": " + std::to_string(count) + " GIVEN,",
             "    THE CAPACITY IS " + std::to_string(capacity)});
    return false;
  }
  return true;
}

bool readCount(RecordReader& reader, RunContext& context, int& count, std::string_view field,
               std::string_view table, int capacity) {
  return reader.record({integerField(count, field)}) && checkCount(context, table, count, capacity);
}

}  // namespace pilecap
