#include "input/capacity.h"

#include <gtest/gtest.h>

#include "input/problem_store.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

class CountCheck : public testing::RunDirectory {};

TEST_F(CountCheck, CountsUpToTheCapacityPass) {
  RunContext context = openedContext();
  EXPECT_TRUE(checkCount(context, "LOAD CASES", 0, capacity::kLoadCases));
  EXPECT_TRUE(checkCount(context, "LOAD CASES", capacity::kLoadCases, capacity::kLoadCases));
  EXPECT_TRUE(context.status.ok());
}

TEST_F(CountCheck, CountOverTheCapacityEndsTheRunWith43NamingTheTable) {
  RunContext context = openedContext();
  EXPECT_FALSE(checkCount(context, "SOIL LAYERS", 21, capacity::kSoilLayers));
  EXPECT_EQ(context.status.code(), CompletionCode::CapacityExceeded);
  context.files[StreamId::Runtime].close();
  EXPECT_EQ(read(StreamId::Runtime),
            "     TOO MANY SOIL LAYERS: 21 GIVEN,\n"
            "     THE CAPACITY IS 20\n");
}

TEST_F(CountCheck, NegativeCountIsInvalidInput) {
  RunContext context = openedContext();
  EXPECT_FALSE(checkCount(context, "PILE PROPERTIES", -1, capacity::kPileProperties));
  EXPECT_EQ(context.status.code(), CompletionCode::InvalidInput);
}

TEST_F(CountCheck, FirstFailureKeepsItsCode) {
  RunContext context = openedContext();
  checkCount(context, "LOAD CASES", 101, capacity::kLoadCases);
  checkCount(context, "PILE PROPERTIES", -1, capacity::kPileProperties);
  EXPECT_EQ(context.status.code(), CompletionCode::CapacityExceeded);
}

}  // namespace
}  // namespace pilecap
