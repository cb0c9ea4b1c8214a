/*
 * Runs the case driver CASDRV on a small problem, with a recording analyser in place of the real
 * cap solution. The fixture fills a store with two load cases, the second excluded, and one
 * combination; a test then adjusts the store, runs the driver and compares the recorded calls, the
 * run status and the texts of the output files. Together the tests fix the order of the walk:
 * envelopes are reset, the cases run, their envelopes are printed, and the same follows for the
 * combinations. A stop request or a run-ending status cuts the walk short.
 */
#include "run/case_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace pilecap {
namespace {

// Tests call context() first and change the store afterwards: fill() assigns both lists anew, so
// earlier edits to a case or combination would be lost.
class CaseDriver : public testing::RunDirectory {
 protected:
  ProblemStore store;  // the test's own, filled by context()
  RunContext context() {
    RunContext run = openedContext();
    fill(store);
    return run;
  }
  // Static and given its store, so that a test can fill a second one the same way for comparison.
  // The excluded case is a copy of the first and differs only in its name and its exclusion flag.
  static void fill(ProblemStore& store) {
    store.title = "GROUP";
    store.control.analysisType = 3;
    LoadCase first;
    first.name = "DEAD";
    first.scaleFactor = 1.0;
    first.controls.staticLoading = 1;
    LoadCase second = first;
    second.name = "SKIPPED";
    second.excluded = 1;
    store.loadCases = {first, second};
    LoadCombination combination;
    combination.name = "ALL";
    combination.controls.staticLoading = 1;
    store.loadCombinations = {combination};
  }
};

// Records what the driver asks of it, in order: "case 1", "comb 1", "reset", "envelope 1 2"
// (kind and number), and can end the run or ask for a stop at a given analysis.
class Recorder final : public CaseAnalyser {
 public:
  std::vector<std::string> events;
  std::vector<std::pair<AnalysisKind, int>> seen;
  // Left at 0 it matches no analysis, since the count it is compared with is at least 1 by then.
  int failAt = 0;                // the analysis, from 1, that raises a run-ending code
  std::filesystem::path stopAt;  // the stop file, written with 1 by the first analysis

  // Copies, so what happens to the state after an analysis begins cannot change what was recorded
  // for it.
  std::vector<AnalysisState> states;  // as each analysis found it

  void analyse(RunContext& run, AnalysisState& state, const CapAnalysis& analysis) override {
    states.push_back(state);
    seen.emplace_back(analysis.kind, analysis.number);
    events.push_back((analysis.kind == AnalysisKind::LoadCase ? "case " : "comb ") +
                     std::to_string(analysis.number));
    // The code is raised after the event is recorded, so the failing analysis still appears in the
    // list. The driver learns of the failure from the run status, as analyse() returns nothing.
    if (static_cast<int>(seen.size()) == failAt) run.status.raise(static_cast<CompletionCode>(21));
    if (!stopAt.empty()) testing::writeFile(stopAt, "1\n");
  }
  void resetEnvelopes(RunContext&) override { events.emplace_back("reset"); }
  void printEnvelope(RunContext&, const AnalysisState&, EnvelopeKind kind,
                     EnvelopeNumber number) override {
    events.push_back("envelope " + std::to_string(static_cast<int>(kind)) + " " +
                     std::to_string(static_cast<int>(number)));
  }
};

TEST_F(CaseDriver, WalksCasesThenCombinationsSkippingExcludedOnes) {
  RunContext run = context();
  Recorder recorder;
  CASDRV(run, store, recorder);
  ASSERT_TRUE(run.status.ok());
  const std::vector<std::pair<AnalysisKind, int>> expected = {{AnalysisKind::LoadCase, 1},
                                                              {AnalysisKind::Combination, 1}};
  // The excluded case never reaches the analyser, yet the status file below keeps its header and
  // adds code 9, and the run status stays ok.
  EXPECT_EQ(recorder.seen, expected);
  EXPECT_EQ(closedText(run, StreamId::Status),
            "COMPUTATION RESULTS \n"
            "GROUP \n"
            "LOAD CASES RESULTS  \n"
            "LOAD CASE :     1 \n"
            "      ANALYSIS DUE TO TOTAL LOAD \n"
            "LOAD CASE :     2 \n"
            "       ANALYSIS TO NOT RUN    \n"
            "     9 ANALYSIS NOT PERFORMED \n"
            "LOAD COMBINATIONS RESULTS  \n"
            "LOAD COMB. :     1 \n"
            "      ANALYSIS DUE TO TOTAL LOAD \n");
  // The local variable hides the fixture's method of the same name, so this-> is needed to call
  // the method.
  const std::string runtime = this->runtime(run);
  // The total counts excluded cases too: the one case analysed is 1 of 2, and the skipped one gets
  // no FINISHED line.
  EXPECT_NE(runtime.find("     ANALYSIS FOR LOAD CASE   1/  2 FINISHED"), std::string::npos);
  EXPECT_EQ(runtime.find("     ANALYSIS FOR LOAD CASE   2/  2 FINISHED"), std::string::npos);
  EXPECT_NE(runtime.find("     ANALYSIS FOR LOAD COMB.   1/  1 FINISHED"), std::string::npos);
}

TEST_F(CaseDriver, StopRequestBeforeTheFirstCaseWritesNoCaseHeader) {
  RunContext run = context();
  testing::writeFile(file(StreamId::Stop), "1\n");
  Recorder recorder;
  CASDRV(run, store, recorder);
  EXPECT_EQ(run.status.value(), 4);
  // Not even a reset is recorded, so the stop file is looked at before the envelopes of the first
  // set are cleared.
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(closedText(run, StreamId::Status).find("LOAD CASE :"), std::string::npos);
}

TEST_F(CaseDriver, RunEndingStatusOfTheCapSolutionStopsTheWalk) {
  RunContext run = context();
  // Case envelopes are requested so that their absence from the events shows the failure
  // suppressed them.
  store.caseEnvelope.flag = 1;
  Recorder recorder;
  recorder.failAt = 1;
  CASDRV(run, store, recorder);
  EXPECT_EQ(run.status.value(), 21);
  // No combination and no envelope after the failing case.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"reset", "case 1"}));
  EXPECT_EQ(runtime(run).find("FINISHED"), std::string::npos);
}

TEST_F(CaseDriver, ResultsBannerCentresItsText) {
  RunContext run = context();
  Recorder recorder;
  CASDRV(run, store, recorder);
  const std::string results = closedText(run, StreamId::Results);
  EXPECT_NE(results.find("\n                 *****     COMPUTATION RESULTS     ***** \n"),
            std::string::npos);
  // The blanks after the name are part of the match: names and the title are padded on the right.
  EXPECT_NE(results.find("     LOAD CASE :     1 \n     CASE NAME : DEAD  "), std::string::npos);
  EXPECT_NE(results.find("\n     GROUP   "), std::string::npos);
}

TEST_F(CaseDriver, EnvelopesFollowTheirSetAfterAResetBeforeItsFirstAnalysis) {
  RunContext run = context();
  store.caseEnvelope.flag = 1;
  store.combinationEnvelope.flag = 1;
  Recorder recorder;
  CASDRV(run, store, recorder);
  ASSERT_TRUE(run.status.ok());
  // Each requested set prints two envelopes, numbers 1 and 2, under kind 1 for cases and kind 2
  // for combinations.
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"reset", "case 1", "envelope 1 1", "envelope 1 2", "reset",
                                      "comb 1", "envelope 2 1", "envelope 2 2"}));
}

TEST_F(CaseDriver, OnlyTheRequestedEnvelopesArePrinted) {
  RunContext run = context();
  store.combinationEnvelope.flag = 1;
  Recorder recorder;
  CASDRV(run, store, recorder);
  // The reset comes before each set whether or not its envelopes are requested; the flag governs
  // printing only.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"reset", "case 1", "reset", "comb 1",
                                                       "envelope 2 1", "envelope 2 2"}));
}

TEST_F(CaseDriver, SetWhoseEveryCaseIsSkippedStillPrintsItsEnvelopes) {
  RunContext run = context();
  // With the second case already excluded, this leaves no case to analyse. The envelopes are still
  // printed, straight after the reset.
  store.loadCases[0].excluded = 1;
  store.caseEnvelope.flag = 1;
  Recorder recorder;
  CASDRV(run, store, recorder);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"reset", "envelope 1 1", "envelope 1 2", "reset", "comb 1"}));
}

TEST_F(CaseDriver, CombinationEnvelopesWithoutCombinationsDoNotShowTheCases) {
  RunContext run = context();
  store.loadCombinations.clear();
  store.combinationEnvelope.flag = 1;
  Recorder recorder;
  CASDRV(run, store, recorder);
  // The second reset happens although there is no combination to run. Without it the combination
  // envelopes would be printed from what case 1 had left.
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"reset", "case 1", "reset", "envelope 2 1", "envelope 2 2"}));
}

TEST_F(CaseDriver, StopRequestAfterACasePrintsNoEnvelope) {
  RunContext run = context();
  store.caseEnvelope.flag = 1;
  Recorder recorder;
  // The request appears while case 1 is being analysed, so the driver has to look again after the
  // analysis and before printing envelopes; it ends with status 4, as for a stop before the first
  // case.
  recorder.stopAt = file(StreamId::Stop);
  CASDRV(run, store, recorder);
  EXPECT_EQ(run.status.value(), 4);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"reset", "case 1"}));
}

// Each analysis finds the controls of its own case or combination and the envelope counter
// the driver set, whatever the one before it left; the store is as the input left it.
TEST_F(CaseDriver, AnAnalysisSeesNoStateOfTheOneBefore) {
  RunContext run = context();
  store.loadCases[0].controls.cycles = 20;
  store.loadCases[0].controls.printOption = 2;
  store.loadCombinations[0].controls.maxCapIterations = 7;
  // Built by the same fill() and the same three edits instead of copied from the store, to serve
  // as the expected content after the run.
  ProblemStore reference;
  fill(reference);
  reference.loadCases[0].controls.cycles = 20;
  reference.loadCases[0].controls.printOption = 2;
  reference.loadCombinations[0].controls.maxCapIterations = 7;
  Recorder recorder;
  CASDRV(run, store, recorder);
  ASSERT_EQ(recorder.states.size(), 2u);
  EXPECT_EQ(recorder.states[0].controls, store.loadCases[0].controls);
  // Had the case's controls leaked, the combination would show 20 cycles and print option 2 beside
  // its own limit of 7 iterations.
  EXPECT_EQ(recorder.states[1].controls, store.loadCombinations[0].controls);
  EXPECT_EQ(recorder.states[0].envelopeCounter, 1);
  // The counter is 1 again for the combination, not 2: it restarts with the second set.
  EXPECT_EQ(recorder.states[1].envelopeCounter, 1);
  EXPECT_TRUE(store == reference);
}

TEST_F(CaseDriver, MakingACaseCurrentCopiesItsControlsAndRestartsTheThreadCount) {
  RunContext context = openedContext();
  AnalysisState state;
  // Any value other than 1 would do; it makes the restart to 1 visible below.
  context.control.threadsUsedCase = 6;
  const AnalysisControls controls{
      .threadSetting = 3, .staticLoading = 0, .cycles = 15, .printOption = 2, .printInterval = 4};
  makeCaseCurrent(context, state, controls);
  EXPECT_EQ(state.controls, controls);
  // The thread setting ends up in two places, in the state with the other controls and in the
  // run's own control block.
  EXPECT_EQ(context.control.threadSetting, 3);
  EXPECT_EQ(context.control.threadsUsedCase, 1);
}

}  // namespace
}  // namespace pilecap
