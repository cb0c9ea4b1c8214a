// Counts read from the input data file are checked before any row is stored, so a count
// can never overrun a table or size one absurdly.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/run_context.h"
#include "input/record_reader.h"

namespace pilecap {

// A count of rows of `table` in the record just read. True when 0 <= count <= capacity, and
// the reader then expects that many rows (see `RecordReader::declareRows`). Otherwise ends
// the run with a message naming the count's line, its section and the table: code 43 for a
// count over the capacity, 44 for a negative count.
bool checkCount(RecordReader& reader, RunContext& context, std::string_view table, long long count,
                int capacity);

// One record holding a count, checked as above: `field` names the value in read errors,
// `table` the table in count errors.
bool readCount(RecordReader& reader, RunContext& context, int& count, std::string_view field,
               std::string_view table, int capacity);

// A table given as a count record and then its rows: reads the count, checks it, and reads
// the rows in order with `readRow(number, row)` (numbers from 1). False at the first failure;
// the rows read so far stay in `rows`.
template <typename Row, typename ReadRow>
bool readTable(RecordReader& reader, RunContext& context, std::string_view field,
               std::string_view table, int capacity, std::vector<Row>& rows, ReadRow readRow) {
  int count = 0;
  if (!readCount(reader, context, count, field, table, capacity)) return false;
  const int declared = reader.lastDeclared();
  rows.clear();
  rows.reserve(static_cast<std::size_t>(count));
  for (int number = 1; number <= count; ++number) {
    reader.openRow(declared);
    Row row{};
    if (!readRow(number, row)) return false;
    rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace pilecap
