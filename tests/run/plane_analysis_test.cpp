// Whole runs of the bundled plane example: statics of every analysis from its output report,
// the same reports for one and two threads, and its reviewed golden reports.
//
// After an intended change of the reports, regenerate the golden files with
//   PILECAP_UPDATE_GOLDEN=1 build/tests/pilecap_tests --gtest_filter='PlaneAnalysis*'
// and read the differences line by line before committing them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

class PlaneAnalysis : public WholeRun {};

// Pile heads of examples/group2d (X, Y), metres.
const std::vector<std::pair<double, double>> kGroup2dHeads = {{0.0, -1.0}, {0.0, 1.0}};

std::vector<std::vector<double>> valuesAfter(const std::vector<std::string>& lines,
                                             std::size_t from, std::size_t to,
                                             const std::string& title) {
  std::vector<std::vector<double>> found;
  for (std::size_t i = from; i + 1 < to; ++i) {
    if (lines[i].find(title) != std::string::npos) found.push_back(numbersOf(lines[i + 1]));
  }
  return found;
}

// Every analysis of the output report: the rows' head forces moved to the origin balance the
// equivalent load there, to the digits printed and the cap tolerance.
TEST_F(PlaneAnalysis, Group2dPileForcesBalanceTheLoadOfEveryAnalysis) {
  const RunOutcome outcome = run(exampleInput("group2d"));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 2u) << outcome.status;
  const std::vector<std::string> lines = splitLines(outcome.output);
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("* TABLE L *") != std::string::npos) starts.push_back(i);
  }
  ASSERT_EQ(starts.size(), 2u);
  starts.push_back(lines.size());
  for (std::size_t a = 0; a + 1 < starts.size(); ++a) {
    const auto load = valuesAfter(lines, starts[a], starts[a + 1],
                                  "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
    const auto heads =
        valuesAfter(lines, starts[a], starts[a + 1], "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(load.size(), 1u);
    ASSERT_EQ(load[0].size(), 3u);
    ASSERT_EQ(heads.size(), kGroup2dHeads.size());
    double sum[3] = {0.0, 0.0, 0.0};
    for (std::size_t p = 0; p < heads.size(); ++p) {
      ASSERT_EQ(heads[p].size(), 7u);
      const double fx = heads[p][3], fy = heads[p][4], mz = heads[p][5];
      const auto [x, y] = kGroup2dHeads[p];
      sum[0] += fx;
      sum[1] += fy;
      sum[2] += mz + x * fy - y * fx;
    }
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(sum[i], load[0][i], 1.0e-5 * std::fabs(load[0][i])) << "analysis " << a + 1;
    }
  }
}

TEST_F(PlaneAnalysis, OneAndTwoThreadsWriteTheSameReports) {
  const std::string base = exampleInput("group2d");
  const StreamId reports[] = {StreamId::Summary, StreamId::Results, StreamId::OutputReport,
                              StreamId::Status, StreamId::Runtime, StreamId::CaseSummary};
  std::vector<std::string> first;
  for (const char* threads : {"1", "2"}) {
    run(editedInput(base, "\n0 0 0 1 1 100 100\n",
                    std::string("\n0 0 ") + threads + " 1 1 100 100\n"));
    std::vector<std::string> texts;
    for (const StreamId id : reports) texts.push_back(masked(read(id)));
    if (first.empty()) {
      first = texts;
      continue;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(first[i] == texts[i]) << "stream " << static_cast<int>(reports[i]);
    }
  }
}

TEST_F(PlaneAnalysis, Group2dReportsMatchGolden) {
  const RunOutcome outcome = run(exampleInput("group2d"));
  const std::pair<StreamId, const char*> goldens[] = {{StreamId::Summary, "summary"},
                                                      {StreamId::Results, "results"},
                                                      {StreamId::Status, "status"},
                                                      {StreamId::OutputReport, "out"}};
  for (const auto& [stream, suffix] : goldens) {
    const std::string text =
        masked(replacedAll(read(stream), dir_.string() + "/", "<RUN DIRECTORY>/"));
    expectGolden(std::string("group2d.") + suffix, text);
  }
}

}  // namespace
}  // namespace pilecap
