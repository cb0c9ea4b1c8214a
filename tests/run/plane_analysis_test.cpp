// Whole runs of the bundled plane example: statics of every analysis from its output report,
// the same reports for one and two threads, and its reviewed golden reports.
//
// After an intended change of the reports, regenerate the golden files with
//   PILECAP_UPDATE_GOLDEN=1 build/tests/pilecap_tests --gtest_filter='PlaneAnalysis*'
// and read the differences line by line before committing them.
#include <gtest/gtest.h>

#include <algorithm>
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

// The service case of group2d and its mirror (horizontal load and moment reversed), with the
// envelopes of the load cases: each envelope component is the smallest or largest of the two
// analyses' values, component by component.
TEST_F(PlaneAnalysis, CapEnvelopesHoldTheExtremesOfEachComponent) {
  const std::string base = exampleInput("group2d");
  const std::string header = "* LOAD CASES\n1 0 0 0 0\n";
  const std::size_t from = base.find(header);
  const std::size_t to = base.find("* LOAD COMBINATIONS");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string service = base.substr(from + header.size(), to - from - header.size());
  const std::string mirrored = editedInput(service, "1800.0 250.0 300.0 ", "1800.0 -250.0 -300.0 ");
  const std::string input = base.substr(0, from) + "* LOAD CASES\n2 1 1 0 0\n" +
                            "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n" + service +
                            mirrored + base.substr(to);
  const RunOutcome outcome = run(input);
  const std::vector<std::string> lines = splitLines(outcome.output);
  const auto loads = valuesAfter(lines, 0, lines.size(), "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  const auto moves = valuesAfter(lines, 0, lines.size(), "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
  // The two cases, the minimum and maximum envelopes of the cases, then the combination.
  ASSERT_EQ(loads.size(), 5u) << outcome.output;
  ASSERT_EQ(moves.size(), 5u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loads[2][i], std::min(loads[0][i], loads[1][i])) << i;
    EXPECT_EQ(loads[3][i], std::max(loads[0][i], loads[1][i])) << i;
    EXPECT_EQ(moves[2][i], std::min(moves[0][i], moves[1][i])) << i;
    EXPECT_EQ(moves[3][i], std::max(moves[0][i], moves[1][i])) << i;
  }
  // The mirror moves the cap the other way, so that the envelopes differ.
  EXPECT_LT(moves[0][1] * moves[1][1], 0.0);
  EXPECT_NE(outcome.output.find("LOAD CASE ENV : 1"), std::string::npos);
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
