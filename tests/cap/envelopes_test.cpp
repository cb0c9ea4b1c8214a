// Envelopes of a whole space run: examples/group3d with the envelopes of its two load cases
// and of its combination. Expected values come from the per-case tables of the same run,
// which no envelope code writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cap/report_parsing.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

constexpr const char* kAllColumns = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";

// Load-case envelopes with print option 1 (pile tops and along-pile tables), combination
// envelopes with print option 1 (pile tops only: their along-pile tables need option 2).
std::string withEnvelopes(const std::string& input) {
  const std::string cases = editedInput(input, "* LOAD CASES\n2 0 0 0 0\n",
                                        std::string("* LOAD CASES\n2 1 1 0 0\n") + kAllColumns);
  return editedInput(cases, "* LOAD COMBINATIONS\n1 0 0 0 0\n",
                     std::string("* LOAD COMBINATIONS\n1 1 1 0 0\n") + kAllColumns);
}

class Envelopes : public WholeRun {};

// The summary file's analyses in print order: the two cases, their minimum and maximum
// envelopes, the combination and its two envelopes.
constexpr std::size_t kFirstCase = 0, kSecondCase = 1, kCaseMinimum = 2, kCaseMaximum = 3,
                      kCombination = 4, kCombinationMinimum = 5, kCombinationMaximum = 6;

const std::vector<std::string> kHeadings = {
    "     LOAD CASE :     1 ",  "     LOAD CASE :     2 ",  "     LOAD CASE ENV : 1 ",
    "     LOAD CASE ENV : 2 ",  "     LOAD COMB. :     1 ", "     LOAD COMB. ENV : 1 ",
    "     LOAD COMB. ENV : 2 ",
};

// Each report value is printed from the stored double by the same monotonic rounding in
// the case tables and in the envelope tables, so the extreme of the printed case values is
// exactly the printed extreme.
void expectExtremes(const Vec6& first, const Vec6& second, const Vec6& minimum, const Vec6& maximum,
                    const std::string& what) {
  for (int i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(minimum[i], std::min(first[i], second[i])) << what << ", component " << i + 1;
    EXPECT_DOUBLE_EQ(maximum[i], std::max(first[i], second[i])) << what << ", component " << i + 1;
  }
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(to, start + from.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST_F(Envelopes, CaseEnvelopesHoldTheExtremesOfTheCasesComponentByComponent) {
  const RunOutcome outcome = run(withEnvelopes(exampleInput("group3d")));
  const std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
  ASSERT_EQ(reports.size(), kHeadings.size());
  for (std::size_t a = 0; a < reports.size(); ++a) EXPECT_EQ(reports[a].heading, kHeadings[a]);

  const AnalysisReport& dead = reports[kFirstCase];
  const AnalysisReport& wind = reports[kSecondCase];
  const AnalysisReport& minimum = reports[kCaseMinimum];
  const AnalysisReport& maximum = reports[kCaseMaximum];
  expectExtremes(dead.load, wind.load, minimum.load, maximum.load, "Table L load");
  expectExtremes(dead.displacement, wind.displacement, minimum.displacement, maximum.displacement,
                 "Table L displacement");
  // The dead load is vertical and the wind horizontal: each extreme picks its own case.
  EXPECT_EQ(maximum.load[0], dead.load[0]);
  EXPECT_EQ(maximum.load[1], wind.load[1]);

  ASSERT_EQ(minimum.headDisplacements.size(), dead.headDisplacements.size());
  ASSERT_EQ(minimum.headForces.size(), dead.headForces.size());
  for (std::size_t p = 0; p < dead.headForces.size(); ++p) {
    const std::string pile = "pile " + std::to_string(p + 1);
    expectExtremes(dead.headDisplacements[p], wind.headDisplacements[p],
                   minimum.headDisplacements[p], maximum.headDisplacements[p],
                   pile + " top displacement");
    expectExtremes(dead.headForces[p], wind.headForces[p], minimum.headForces[p],
                   maximum.headForces[p], pile + " top reaction");
  }
}

TEST_F(Envelopes, EnvelopesOfASingleCombinationAreItsOwnResults) {
  const RunOutcome outcome = run(withEnvelopes(exampleInput("group3d")));
  const std::vector<AnalysisReport> reports = parseSummary(outcome.summary).results;
  ASSERT_EQ(reports.size(), kHeadings.size());
  // The storage was reset before the combination: no load case reaches its envelopes.
  const AnalysisReport& combination = reports[kCombination];
  for (const std::size_t e : {kCombinationMinimum, kCombinationMaximum}) {
    EXPECT_EQ(reports[e].load, combination.load);
    EXPECT_EQ(reports[e].displacement, combination.displacement);
    EXPECT_EQ(reports[e].headDisplacements, combination.headDisplacements);
    EXPECT_EQ(reports[e].headForces, combination.headForces);
  }
}

TEST_F(Envelopes, StatusFileNamesEveryEnvelopeAfterItsSet) {
  const RunOutcome outcome = run(withEnvelopes(exampleInput("group3d")));
  EXPECT_EQ(outcome.status.substr(outcome.status.find("LOAD CASE :     2")),
            "LOAD CASE :     2 \n"
            "      ANALYSIS DUE TO TOTAL LOAD \n"
            "    1 ANALYSIS COMPLETED\n"
            "LOAD CASE ENV : 1 \n"
            "      MINIMUM ENVELOPE \n"
            "    1 CALCULATED AND PRINTED\n"
            "LOAD CASE ENV : 2 \n"
            "      MAXIMUM ENVELOPE \n"
            "    1 CALCULATED AND PRINTED\n"
            "LOAD COMBINATIONS RESULTS  \n"
            "LOAD COMB. :     1 \n"
            "      ANALYSIS DUE TO TOTAL LOAD \n"
            "    1 ANALYSIS COMPLETED\n"
            "LOAD COMB. ENV : 1 \n"
            "      MINIMUM ENVELOPE \n"
            "    1 CALCULATED AND PRINTED\n"
            "LOAD COMB. ENV : 2 \n"
            "      MAXIMUM ENVELOPE \n"
            "    1 CALCULATED AND PRINTED\n");
}

TEST_F(Envelopes, HeadersNameTheEnvelopeInTheResultsAndOutputReports) {
  const RunOutcome outcome = run(withEnvelopes(exampleInput("group3d")));
  for (const std::string* text : {&outcome.results, &outcome.summary}) {
    EXPECT_NE(text->find("\n\n\n\n     LOAD CASE ENV : 1 \n     CASE NAME     : MINIMUM ENVELOPE \n"
                         "\n\n\n     * TABLE L *   COMPUTATION ON PILE CAP \n"),
              std::string::npos);
    EXPECT_NE(text->find("\n     LOAD COMB. ENV : 2 \n     COMB. NAME     : MAXIMUM ENVELOPE \n"),
              std::string::npos);
  }
  EXPECT_NE(
      outcome.output.find("\nLOAD CASE ENV : 2 \n     * TABLE L *   COMPUTATION ON PILE CAP \n"
                          "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *"),
      std::string::npos);
}

TEST_F(Envelopes, AlongPileTablesOfCombinationEnvelopesNeedPrintOptionTwo) {
  const RunOutcome outcome = run(withEnvelopes(exampleInput("group3d")));
  const std::string effects = "* EFFECTS FOR LATERALLY LOADED PILE *";
  const std::string pileTop = "* PILE TOP DISPLACEMENTS AND REACTIONS *";
  // Print option 1: every pile's top block; the along-pile tables of the four piles only for
  // the load-case envelope.
  const std::string caseEnvelope =
      between(outcome.results, "LOAD CASE ENV : 1", "LOAD CASE ENV : 2");
  EXPECT_EQ(occurrences(caseEnvelope, pileTop), 4u);
  EXPECT_EQ(occurrences(caseEnvelope, effects), 4u);
  const std::string combinationEnvelope =
      between(outcome.results, "LOAD COMB. ENV : 1", "LOAD COMB. ENV : 2");
  EXPECT_EQ(occurrences(combinationEnvelope, pileTop), 4u);
  EXPECT_EQ(occurrences(combinationEnvelope, effects), 0u);
}

TEST_F(Envelopes, NoEnvelopeWithoutTheOption) {
  const RunOutcome outcome = run(exampleInput("group3d"));
  for (const std::string* text :
       {&outcome.summary, &outcome.status, &outcome.results, &outcome.output}) {
    EXPECT_EQ(text->find("ENV :"), std::string::npos);
    EXPECT_EQ(text->find("ENVELOPE"), std::string::npos);
  }
}

}  // namespace
}  // namespace pilecap
