// Whole runs of examples/stiffness3d (a rigid cap): its first case asks for the foundation
// stiffness by degrees of freedom with the matrices printed, its second without them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

// The example, with its user p-y sets reaching below the tips; `requests` keeps its stiffness
// requests.
std::string allOptionsWithARigidCap(bool requests) {
  std::string input = exampleInput("stiffness3d");
  if (!requests) {
    input = editedInput(input, "\n0 6 1 0 0 0 0 0\n", "\n0 0 1 0 0 0 0 0\n");
    input = editedInput(input, "\n2 1 0 1 0 0 1 0\n", "\n2 0 0 1 0 0 1 0\n");
  }
  return input;
}

class StiffnessRequestRun : public WholeRun {
 protected:
  void SetUp() override {
    WholeRun::SetUp();
    std::filesystem::copy_file(sourcePath("examples/stiffness3d/stiffness3d.mc"),
                               file(StreamId::MomentCurvature),
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(StiffnessRequestRun, AllOptionsWithARigidCapEstimatesItsStiffnessBeforeEachTotalLoad) {
  const RunOutcome with = run(allOptionsWithARigidCap(true));
  EXPECT_EQ(occurrences(with.runtime, "THIS VERSION DOES NOT YET PROVIDE"), 0u);
  // Two cases estimate, six components each; the first prints its matrices.
  EXPECT_EQ(occurrences(with.results, "     * PILE CAP FLEXIBILITY ESTIMATION *"), 2u);
  EXPECT_EQ(occurrences(with.results, "     DOF   : "), 12u);
  EXPECT_EQ(occurrences(with.results, "     * PILE CAP STIFFNESS ESTIMATION *"), 1u);
  EXPECT_EQ(occurrences(with.results, "     * ANALYSIS DUE TO TOTAL LOAD *"), 2u);
  EXPECT_EQ(occurrences(with.output, "       N:"), 3u);  // the first case's three levels
  // Every estimation run converges or reports why; the total loads end as without requests.
  const RunOutcome without = run(allOptionsWithARigidCap(false));
  const std::vector<AnalysisReport> a = parseSummary(with.summary).results;
  const std::vector<AnalysisReport> b = parseSummary(without.summary).results;
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GE(a.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_NEAR(a[k].displacement[i], b[k].displacement[i],
                  1.0e-3 * std::fabs(b[k].displacement[i]) + 1.0e-9)
          << a[k].heading << " component " << i;
    }
  }
}

}  // namespace
}  // namespace pilecap
