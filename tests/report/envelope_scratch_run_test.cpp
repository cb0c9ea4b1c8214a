// Whole runs whose pile results hold values far below any report field's range: the tables
// of all piles read them back from the envelope scratch file and the run completes. When the
// file held report fields, such values were cut to asterisks or written with three exponent
// digits, the file could not be read back and every one of these runs ended with code 42.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

struct TinyValueCase {
  const char* what;
  std::string from;  // a line of examples/smallgroup
  std::string to;
};

// The tables of all piles that the summary file holds for every analysis (and again in the
// copied case summary).
std::size_t pileTables(const std::string& summary) {
  return occurrences(summary, "* PILE TOP DISPLACEMENTS") +
         occurrences(summary, "* PILE TOP REACTIONS") +
         occurrences(summary, "* MINIMUM VALUES AND LOCATIONS *") +
         occurrences(summary, "* MAXIMUM VALUES AND LOCATIONS *");
}

class EnvelopeScratchRun : public WholeRun {};

TEST_F(EnvelopeScratchRun, RunsWithTinyPileResultsComplete) {
  const std::size_t expectedTables = pileTables(run(exampleInput("smallgroup")).summary);
  ASSERT_GT(expectedTables, 0u);
  const std::vector<TinyValueCase> cases = {
      // THETA of the battered pile: components of its head results between 1e-112 and 1e-94.
      {"THETA of 1e-90 degrees", "0.0 4.0 0.0 0.0 80.0 0.0 0.0\n",
       "0.0 4.0 0.0 0.0 80.0 1e-90 0.0\n"},
      // The last real of each row's springs and multipliers line: the axial forces vanish.
      {"axial-load factor 1e-300", "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n",
       "0.0 0.0 1.0 1.0 1.0 1.0 1e-300\n"},
      // The dead load scaled to 1e-300: every result of the case near 1e-300.
      {"load scale factor 1e-300", "1 1 1.0 0 0.0 0.0 0 0 0\n", "1 1 1e-300 0 0.0 0.0 0 0 0\n"},
  };
  for (const TinyValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RunOutcome outcome = run(editedInput(exampleInput("smallgroup"), c.from, c.to));
    EXPECT_EQ(outcome.runtime.find("SCRATCH FILE"), std::string::npos) << outcome.runtime;
    EXPECT_EQ(occurrences(outcome.status, "1 ANALYSIS COMPLETED"), 3u) << outcome.status;
    EXPECT_EQ(pileTables(outcome.summary), expectedTables);
  }
}

}  // namespace
}  // namespace pilecap
