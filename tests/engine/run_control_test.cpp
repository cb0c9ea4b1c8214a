/*
 * Checks how many threads a loop gets, how the counts used are recorded, and which total a loop's
 * seconds are added to. chooseThreadCount takes the processor count as an argument, so its rows
 * are exact on every machine. threadsForLoop works on a RunContext: it takes the setting from
 * context.control and records its result there.
 */
#include "engine/run_control.h"

#include <gtest/gtest.h>

#include "engine/parallel_loop.h"
#include "engine/run_context.h"

namespace pilecap {
namespace {

TEST(ThreadCount, FollowsProcessorsSettingAndPileRows) {
  struct Row {
    int processors, setting, pileRows;
    ParallelLoop loop;
    int expected;
    const char* why;
  };
  // The limits apply together and the smallest wins, with one thread as the floor. With 8
  // processors and setting 0, the automatic count is 8 - 2 = 6; 4 pile rows lower it to 4, and a
  // printing loop lowers it to 2.
  const Row rows[] = {
      {8, 0, 100, ParallelLoop::Forces, 6, "automatic leaves two processors when more than 3"},
      {4, 0, 100, ParallelLoop::Forces, 2, "automatic, 4 processors"},
      {3, 0, 100, ParallelLoop::Forces, 2, "automatic leaves one when 2 or 3"},
      {2, 0, 100, ParallelLoop::Forces, 1, "automatic, 2 processors"},
      {1, 0, 100, ParallelLoop::Forces, 1, "automatic, single processor"},
      {8, 3, 100, ParallelLoop::Stiffness, 3, "setting below the processors"},
      {8, 16, 100, ParallelLoop::Stiffness, 8, "setting capped by the processors"},
      {8, 0, 4, ParallelLoop::Forces, 4, "never more threads than pile rows"},
      {8, 0, 0, ParallelLoop::Forces, 1, "no pile rows still one thread"},
      {8, -2, 100, ParallelLoop::Forces, 6, "negative setting means automatic"},
      {0, 0, 100, ParallelLoop::Forces, 1, "no processors reported"},
      {8, 0, 100, ParallelLoop::Printing, 2, "printing regions use at most two"},
      {8, 1, 100, ParallelLoop::Printing, 1, "printing with one processor asked for"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(chooseThreadCount(row.processors, row.setting, row.pileRows, row.loop), row.expected)
        << row.why;
  }
}

TEST(ThreadCount, UsageKeepsTheLargestCountOfCaseAndRun) {
  RunControl control;
  noteThreadsUsed(control, 3);
  noteThreadsUsed(control, 2);
  EXPECT_EQ(control.threadsUsedCase, 3);
  // Setting the case count by hand stands for the start of a new case. The run count is left
  // alone, so the later 2 raises the case from 1 to 2 while the run keeps its 3.
  control.threadsUsedCase = 1;  // a new case
  noteThreadsUsed(control, 2);
  EXPECT_EQ(control.threadsUsedCase, 2);
  EXPECT_EQ(control.threadsUsedRun, 3);
}

TEST(LoopTime, GoesToAnalysisOrPrintingByLoopAndMode) {
  struct Row {
    ParallelLoop loop;
    RunMode mode;
    double parallel, print;
  };
  // The same loop can count as either kind: Stiffness moves to printing in FinalPass and Forces2D
  // in StiffnessPass, while Printing counts as printing even when iterating.
  const Row rows[] = {
      {ParallelLoop::Forces, RunMode::FinalPass, 1.0, 0.0},
      {ParallelLoop::Stiffness, RunMode::Iterating, 1.0, 0.0},
      {ParallelLoop::Stiffness, RunMode::FinalPass, 0.0, 1.0},
      {ParallelLoop::Forces2D, RunMode::StiffnessPass, 0.0, 1.0},
      {ParallelLoop::Forces2D, RunMode::Iterating, 1.0, 0.0},
      {ParallelLoop::Printing, RunMode::Iterating, 0.0, 1.0},
  };
  for (const Row& row : rows) {
    RunControl control;
    addLoopSeconds(control, row.loop, row.mode, 1.0);
    EXPECT_EQ(control.parallelSeconds, row.parallel);
    EXPECT_EQ(control.printSeconds, row.print);
  }
}

TEST(ThreadCount, LoopOfTheRunRecordsItsThreads) {
  RunContext context;
  // A single pile row forces one thread whatever the machine has, so this result can be checked
  // exactly despite the setting of 8.
  int pileCount = 1;
  context.control.threadSetting = 8;
  EXPECT_EQ(threadsForLoop(context, ParallelLoop::Forces, pileCount), 1);
  EXPECT_EQ(context.control.threadsUsedRun, 1);
  pileCount = 100;
  context.control.threadSetting = 2;
  const int threads = threadsForLoop(context, ParallelLoop::Forces, pileCount);
  // With 100 pile rows the setting of 2 is the upper limit, but a single processor would give 1,
  // so a range is checked.
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, 2);
  EXPECT_EQ(context.control.threadsUsedCase, threads);
}

}  // namespace
}  // namespace pilecap
