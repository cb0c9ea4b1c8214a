#include "report/envelopes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

struct Analysis {
  DofVector<6> load;
  DofVector<6> displacement;
  int counter;  // the envelope counter when it is folded
};

struct FoldCase {
  const char* name;
  std::vector<Analysis> analyses;  // folded in order into envelopes left with `left`
  CapEnvelopes expected;
};

// What an earlier set leaves behind: a counter of 1 must not see it.
CapEnvelopes left() {
  CapEnvelopes envelopes;
  envelopes.minimum.load.values.fill(-1.0e9);
  envelopes.minimum.displacement.values.fill(-1.0e9);
  envelopes.maximum.load.values.fill(1.0e9);
  envelopes.maximum.displacement.values.fill(1.0e9);
  return envelopes;
}

CapEnvelopes both(const DofVector<6>& minimumLoad, const DofVector<6>& minimumDisplacement,
                  const DofVector<6>& maximumLoad, const DofVector<6>& maximumDisplacement) {
  return {{minimumLoad, minimumDisplacement}, {maximumLoad, maximumDisplacement}};
}

// Expected values hand-derived from the fold rule of the envelopes.
const FoldCase kFoldCases[] = {
    {"CounterOneStartsBothSetsFromTheAnalysis",
     {{{1, -2, 3, -4, 5, -6}, {0.1, -0.2, 0, 0, 0, 0.3}, 1}},
     both({1, -2, 3, -4, 5, -6}, {0.1, -0.2, 0, 0, 0, 0.3}, {1, -2, 3, -4, 5, -6},
          {0.1, -0.2, 0, 0, 0, 0.3})},
    {"SignedExtremesNotMagnitudes",  // a moment of +10 then -30
     {{{0, 0, 0, 10, 0, 0}, {}, 1}, {{0, 0, 0, -30, 0, 0}, {}, 2}},
     both({0, 0, 0, -30, 0, 0}, {}, {0, 0, 0, 10, 0, 0}, {})},
    {"EachComponentFromItsOwnAnalysis",
     {{{5, -1, 0, 0, 0, 0}, {0.2, -0.4, 0, 0, 0, 0}, 1},
      {{2, 7, 0, 0, 0, 0}, {-0.1, 0.3, 0, 0, 0, 0}, 2},
      {{3, 3, 0, 0, 0, 0}, {0.0, 0.0, 0, 0, 0, 0}, 3}},
     both({2, -1, 0, 0, 0, 0}, {-0.1, -0.4, 0, 0, 0, 0}, {5, 7, 0, 0, 0, 0},
          {0.2, 0.3, 0, 0, 0, 0})},
    {"CounterOneAgainStartsANewSet",  // the combinations after the load cases
     {{{100, 0, 0, 0, 0, 0}, {}, 1}, {{-100, 0, 0, 0, 0, 0}, {}, 2}, {{4, 0, 0, 0, 0, 0}, {}, 1}},
     both({4, 0, 0, 0, 0, 0}, {}, {4, 0, 0, 0, 0, 0}, {})},
};

class FoldCapEnvelopes : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldCapEnvelopes, KeepsTheSignedExtremesOfEveryComponent) {
  CapEnvelopes envelopes = left();
  for (const Analysis& a : GetParam().analyses) {
    foldCapEnvelopes(envelopes, a.load, a.displacement, a.counter);
  }
  const CapEnvelopes& expected = GetParam().expected;
  EXPECT_EQ(envelopes.minimum.load, expected.minimum.load);
  EXPECT_EQ(envelopes.minimum.displacement, expected.minimum.displacement);
  EXPECT_EQ(envelopes.maximum.load, expected.maximum.load);
  EXPECT_EQ(envelopes.maximum.displacement, expected.maximum.displacement);
}

INSTANTIATE_TEST_SUITE_P(Rule, FoldCapEnvelopes, ::testing::ValuesIn(kFoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

class EnvelopeWriter : public testing::RunDirectory {
 protected:
  ProblemStore store;  // the test's own; the input phases fill it
  RunContext context() {
    RunContext run = openedContext();
    store.units = UnitSystem{1, 0};
    store.labels = UNITLABELS(1, 0);
    return run;
  }
};

// Headers of the minimum envelope of the load cases and the maximum envelope of the
// combinations; the status file holds only what the envelope writer adds.
TEST_F(EnvelopeWriter, HeadersNameTheKindAndTheEnvelope) {
  RunContext run = context();
  CapEnvelopes cap;
  cap.minimum.load = {-10, 0, 0, 0, 0, 0};
  cap.maximum.load = {20, 0, 0, 0, 0, 0};
  ENVEWR(run, store, EnvelopeKind::LoadCases, EnvelopeNumber::Minimum, cap, {}, AnalysisControls{});
  ENVEWR(run, store, EnvelopeKind::Combinations, EnvelopeNumber::Maximum, cap, {},
         AnalysisControls{});
  ASSERT_TRUE(run.status.ok());
  EXPECT_EQ(closedText(run, StreamId::Status),
            "LOAD CASE ENV : 1 \n"
            "      MINIMUM ENVELOPE \n"
            "    1 CALCULATED AND PRINTED\n"
            "LOAD COMB. ENV : 2 \n"
            "      MAXIMUM ENVELOPE \n"
            "    1 CALCULATED AND PRINTED\n");
  const std::string results = closedText(run, StreamId::Results);
  EXPECT_EQ(results.substr(0, 113),
            "\n\n\n"
            "     LOAD CASE ENV : 1 \n"
            "     CASE NAME     : MINIMUM ENVELOPE \n"
            "\n\n\n"
            "     * TABLE L *   COMPUTATION ON PILE CAP \n");
  EXPECT_NE(results.find("\n\n\n"
                         "     LOAD COMB. ENV : 2 \n"
                         "     COMB. NAME     : MAXIMUM ENVELOPE \n"
                         "\n\n\n"
                         "     * TABLE L *   COMPUTATION ON PILE CAP \n"),
            std::string::npos);
  // The set's own loads: -10 in the minimum envelope, 20 in the maximum envelope (PUTREAL
  // of 19 columns and 5 digits).
  const std::size_t second = results.find("LOAD COMB. ENV");
  EXPECT_NE(results.substr(0, second).find(std::string(11, ' ') + "-10.0000"), std::string::npos);
  EXPECT_NE(results.substr(second).find(std::string(12, ' ') + "20.0000"), std::string::npos);
  // The summary file also holds the tables of all piles, after the same headers.
  EXPECT_EQ(closedText(run, StreamId::Summary).substr(0, 113), results.substr(0, 113));

  const std::string report = closedText(run, StreamId::OutputReport);
  const std::size_t first = report.find("LOAD CASE ENV : 1 \n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(report.substr(first, 63),
            "LOAD CASE ENV : 1 \n"
            "     * TABLE L *   COMPUTATION ON PILE CAP \n");
  EXPECT_NE(report.find("\n* TABLE M *   COMPUTATION ON INDIVIDUAL PILE \n"), std::string::npos);
}

// The plane fold keeps X, Y and about Z in the space slots 0, 1 and 5: a moment of +10 and
// then -30 leaves -30 in the minimum set and +10 in the maximum set.
TEST(FoldPlaneCapEnvelopes, SignedExtremesInThePlaneSlots) {
  CapEnvelopes envelopes = left();
  foldPlaneCapEnvelopes(envelopes, {4, -1, 10}, {0.5, 0.1, -0.002}, 1);
  foldPlaneCapEnvelopes(envelopes, {2, 3, -30}, {0.25, 0.3, 0.001}, 2);
  EXPECT_EQ(envelopes.minimum.load, (DofVector<6>{2, -1, 0, 0, 0, -30}));
  EXPECT_EQ(envelopes.maximum.load, (DofVector<6>{4, 3, 0, 0, 0, 10}));
  EXPECT_EQ(envelopes.minimum.displacement, (DofVector<6>{0.25, 0.1, 0, 0, 0, -0.002}));
  EXPECT_EQ(envelopes.maximum.displacement, (DofVector<6>{0.5, 0.3, 0, 0, 0, 0.001}));
}

// A plane envelope prints the plane cap blocks of its own set.
TEST_F(EnvelopeWriter, PlaneEnvelopeShowsThreeComponents) {
  RunContext run = context();
  store.control.analysisType = 2;
  CapEnvelopes cap;
  foldPlaneCapEnvelopes(cap, {0, 0, 10}, {}, 1);
  foldPlaneCapEnvelopes(cap, {0, 0, -30}, {}, 2);
  ENVEWR2D(run, store, EnvelopeKind::LoadCases, EnvelopeNumber::Minimum, cap, {},
           AnalysisControls{});
  ENVEWR2D(run, store, EnvelopeKind::LoadCases, EnvelopeNumber::Maximum, cap, {},
           AnalysisControls{});
  ASSERT_TRUE(run.status.ok());
  const std::string results = closedText(run, StreamId::Results);
  const std::string heading =
      std::string(13, ' ') + "VERT. LOAD, LBS   HORI. LOAD, LBS    " + "MOMENT, LBS-IN \n";
  // PUTREAL(18, 5) after ten blanks: -30 in the minimum envelope, 10 in the maximum one.
  const std::string zeros =
      std::string(10, ' ') + std::string(11, ' ') + "0.00000" + std::string(11, ' ') + "0.00000";
  const std::size_t second = results.find("MAXIMUM ENVELOPE");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(results.substr(0, second).find(heading + zeros + std::string(10, ' ') + "-30.0000 \n"),
            std::string::npos)
      << results;
  EXPECT_NE(results.substr(second).find(heading + zeros + std::string(11, ' ') + "10.0000 \n"),
            std::string::npos)
      << results;
  EXPECT_EQ(results.find("HOR. LOAD Y"), std::string::npos);
  // The output report's cap lines hold three values each.
  const std::string report = closedText(run, StreamId::OutputReport);
  const std::size_t load = report.find("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN * \n");
  ASSERT_NE(load, std::string::npos);
  const std::size_t line = report.find('\n', load) + 1;
  EXPECT_EQ(report.find('\n', line) - line, 3u * (18u + 5u) + 1u);
}

}  // namespace
}  // namespace pilecap
