/*
 * Checks that a count from the input passes from zero up to its table's capacity, and that one
 * outside this range ends the run with a completion code and a message. The failing tests first
 * read a heading and a count record through the reader, because the message quotes the reader's
 * line and section beside the table name given to the check.
 */
#include "input/capacity.h"

#include <gtest/gtest.h>

#include "input/problem_store.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

class CountCheck : public testing::RunDirectory {
 protected:
  // A context whose reader has read a heading and one count record, `count`.
  RunContext openAtCount(const std::string& count) {
    testing::writeFile(file(StreamId::InputData), "SOIL LAYERS\n" + count + "\n");
    return openedContext();
  }
  int readCountRecord(RecordReader& reader) {
    int count = 0;
    EXPECT_TRUE(reader.heading("soil layers"));
    EXPECT_TRUE(reader.record({integerField(count, "number of soil layers")}));
    return count;
  }
};

TEST_F(CountCheck, CountsUpToTheCapacityPass) {
  RunContext context = openedContext();
  RecordReader reader(context);
  // Both ends of the range are accepted: an empty table and an exactly full one.
  EXPECT_TRUE(checkCount(reader, context, "LOAD CASES", 0, capacity::kLoadCases));
  EXPECT_TRUE(
      checkCount(reader, context, "LOAD CASES", capacity::kLoadCases, capacity::kLoadCases));
  EXPECT_TRUE(context.status.ok());
}

TEST_F(CountCheck, CountOverTheCapacityEndsTheRunWith43NamingTheTable) {
  RunContext context = openAtCount("21");
  RecordReader reader(context);
  const int count = readCountRecord(reader);
  // 21 is one above the capacity of 20, the smallest count that must fail.
  EXPECT_FALSE(checkCount(reader, context, "SOIL LAYERS", count, capacity::kSoilLayers));
  EXPECT_EQ(context.status.code(), CompletionCode::CapacityExceeded);
  EXPECT_TRUE(
      runtime(context).ends_with("     INPUT DATA FILE, LINE 2, SECTION: SOIL LAYERS\n"
                                 "     TOO MANY SOIL LAYERS: 21 GIVEN,\n"
                                 "     THE CAPACITY IS 20\n"))
      << read(StreamId::Runtime);
}

TEST_F(CountCheck, NegativeCountIsInvalidInput) {
  RunContext context = openAtCount("-1");
  RecordReader reader(context);
  const int count = readCountRecord(reader);
  // The table name differs from the heading on purpose: SECTION must show the heading read, the
  // second line the name passed here.
  EXPECT_FALSE(checkCount(reader, context, "PILE PROPERTIES", count, capacity::kPileProperties));
  EXPECT_EQ(context.status.code(), CompletionCode::InvalidInput);
  EXPECT_TRUE(
      runtime(context).ends_with("     INPUT DATA FILE, LINE 2, SECTION: SOIL LAYERS\n"
                                 "     NEGATIVE NUMBER OF PILE PROPERTIES: -1\n"))
      << read(StreamId::Runtime);
}

TEST_F(CountCheck, FirstFailureKeepsItsCode) {
  RunContext context = openedContext();
  RecordReader reader(context);
  checkCount(reader, context, "LOAD CASES", 101, capacity::kLoadCases);
  // On its own this count would give InvalidInput; the earlier failure, 101, has already fixed the
  // code.
  checkCount(reader, context, "PILE PROPERTIES", -1, capacity::kPileProperties);
  EXPECT_EQ(context.status.code(), CompletionCode::CapacityExceeded);
}

}  // namespace
}  // namespace pilecap
