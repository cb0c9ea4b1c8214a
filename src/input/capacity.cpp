/*
 * Checks a count from the input before its rows are read: on success the reader is told how many
 * rows to expect, otherwise the run ends with a message and the caller gets false.
 */
#include "input/capacity.h"

#include <string>

namespace pilecap {

bool checkCount(RecordReader& reader, RunContext& context, std::string_view table, long long count,
                int capacity) {
  if (!context.status.ok()) return false;
  const std::string name(table);
  if (count < 0) {
    failRun(context, CompletionCode::InvalidInput,
            {reader.place(), "    NEGATIVE NUMBER OF " + name + ": " + std::to_string(count)});
    return false;
  }
  if (count > capacity) {
    failRun(context, CompletionCode::CapacityExceeded,
            {reader.place(), "    TOO MANY " + name + ": " + std::to_string(count) + " GIVEN,",
             "    THE CAPACITY IS " + std::to_string(capacity)});
    return false;
  }
  // The cast cannot lose digits, since count now lies between 0 and capacity, itself an int.
  reader.declareRows(name, static_cast<int>(count));
  return true;
}

bool readCount(RecordReader& reader, RunContext& context, int& count, std::string_view field,
               std::string_view table, int capacity) {
  return reader.record({integerField(count, field)}) &&
         checkCount(reader, context, table, count, capacity);
}

}  // namespace pilecap
