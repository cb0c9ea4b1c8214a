/*
 * Checks a set of solver flags that can be combined with | and |=, and its reduction to a single
 * status word. Combining loses nothing, whereas solverStatusWord reports one flag by rank;
 * rejectsIteration is asked of the set itself, not of the word.
 */
#include "engine/solver_status.h"

#include <gtest/gtest.h>

namespace pilecap {
namespace {

constexpr SolverStatus kNotClosed = SolverStatus::notClosed;
constexpr SolverStatus kSingular = SolverStatus::singular;
constexpr SolverStatus kFailures = SolverStatus::axialTorsionalFailures;
constexpr SolverStatus kTransfer = SolverStatus::transferNotConverged;
constexpr SolverStatus kTooShort = SolverStatus::pyCurveSetTooShort;

TEST(SolverStatus, EachFlagAloneGivesItsWord) {
  struct Case {
    SolverStatus status;
    int word;
  };
  const Case cases[] = {{SolverStatus{}, 0}, {kNotClosed, 1}, {kSingular, 2},
                        {kFailures, 3},      {kTransfer, 4},  {kTooShort, 5}};
  for (const Case& c : cases) EXPECT_EQ(solverStatusWord(c.status), c.word) << c.status;
}

// One word holds one outcome: what rejects the iteration outranks what is only noted, and a
// load transfer that did not converge is never hidden by counted failures.
TEST(SolverStatus, CombinedFlagsGiveTheHighestRankedWord) {
  struct Case {
    SolverStatus status;
    int word;
  };
  // Taken together the rows fix the whole ranking of the words as 1, 5, 2, 4, 3. Each row leaves
  // out the winner of the one before, so the next flag in rank has to show; the numeric order of
  // the words plays no part.
  const Case cases[] = {{kNotClosed | kTooShort | kSingular | kTransfer | kFailures, 1},
                        {kTooShort | kSingular | kTransfer, 5},
                        {kSingular | kTransfer | kFailures, 2},
                        {kTransfer | kFailures, 4}};
  for (const Case& c : cases) EXPECT_EQ(solverStatusWord(c.status), c.word);
}

TEST(SolverStatus, OnlyANonClosureOrAShortCurveSetRejectsTheIteration) {
  EXPECT_TRUE(kNotClosed.rejectsIteration());
  EXPECT_TRUE((kTooShort | kTransfer).rejectsIteration());
  // All three flags that are merely noted are set at once, so no mix of them may reject.
  EXPECT_FALSE((kSingular | kTransfer | kFailures).rejectsIteration());
  EXPECT_FALSE(SolverStatus{}.rejectsIteration());
}

TEST(SolverStatus, CombiningKeepsEveryFlag) {
  SolverStatus status;
  EXPECT_TRUE(status.ok());
  status |= kTransfer;
  status |= kFailures;
  EXPECT_FALSE(status.ok());
  EXPECT_TRUE(status.isTransferNotConverged());
  EXPECT_TRUE(status.hasAxialTorsionalFailures());
  EXPECT_FALSE(status.isNotClosed());
  EXPECT_FALSE(status.isSingular());
  EXPECT_FALSE(status.isPyCurveSetTooShort());
  // The flags were added in the opposite order, so equality must depend on which are set and not
  // on how they were combined.
  EXPECT_EQ(status, kFailures | kTransfer);
}

}  // namespace
}  // namespace pilecap
