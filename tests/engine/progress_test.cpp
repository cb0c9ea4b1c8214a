/*
 * Checks how the text of a stop file becomes a flag, and how progress messages and the stop check
 * act on real files. The fixture cases open a RunContext from paths_, call PUTPROGRESS or
 * CHECKSTOP on it, then look at the file and at context.status.
 */
#include "engine/progress.h"

#include <gtest/gtest.h>

#include "engine/open_files.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

TEST(StopFlag, ReadsOneFreeFormInteger) {
  struct Row {
    const char* text;
    int flag;
  };
  // A blank, line end or comma ends the integer, so "1,0" gives 1, while "1.0" and "1x" count as
  // no integer and give 0.
  const Row rows[] = {
      {"1", 1},   {"1\n", 1}, {"  1  \n", 1}, {"\n\n1", 1},       {"+1", 1}, {"1,0", 1},
      {"1 2", 1}, {"0", 0},   {"2", 2},       {"-1", -1},         {"", 0},   {"text", 0},
      {"1.0", 0}, {"1x", 0},  {"\t1\r\n", 1}, {"99999999999", 0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(parseStopFlag(row.text), row.flag) << '"' << row.text << '"';
}

class Channels : public testing::RunDirectory {};

TEST_F(Channels, ProgressFileHoldsOnlyTheLatestMessage) {
  RunContext context = openedContext();
  PUTPROGRESS(context, {"- ANALYSIS FOR LOAD CASE   1/  2 STARTED", "", ""});
  PUTPROGRESS(context, {"- DONE"});
  EXPECT_EQ(testing::readFile(file(StreamId::Progress)), "- DONE\n");
}

TEST_F(Channels, UnwritableProgressFileIsIgnored) {
  paths_[StreamId::Progress] = (dir_ / "missing_dir" / "progress").string();
  RunContext context = openedContext();
  EXPECT_TRUE(context.status.ok());
  PUTPROGRESS(context, {"- LOST"});
  EXPECT_TRUE(context.status.ok());
}

TEST_F(Channels, StopCheckRaisesStatus4OnlyForOne) {
  RunContext context = openedContext();
  EXPECT_FALSE(CHECKSTOP(context));  // no stop file at all
  testing::writeFile(file(StreamId::Stop), "0");
  EXPECT_FALSE(CHECKSTOP(context));
  EXPECT_TRUE(context.status.ok());
  // The context stays open while the file changes, so CHECKSTOP has to read the file anew at this
  // call.
  testing::writeFile(file(StreamId::Stop), "1");
  EXPECT_TRUE(CHECKSTOP(context));
  EXPECT_EQ(context.status.value(), 4);
}

}  // namespace
}  // namespace pilecap
