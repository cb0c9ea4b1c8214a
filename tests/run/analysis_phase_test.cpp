#include "run/analysis_phase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pilecap {
namespace {

ProblemStore spaceStore() {
  ProblemStore store;
  store.control.analysisType = 3;
  store.loadCases.resize(2);
  return store;
}

struct OptionCase {
  const char* name;
  std::function<void(ProblemStore&)> set;
  std::vector<std::string> expected;
};

class UnavailableOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(UnavailableOptions, NamesEveryOptionThatNoAnalysisProvidesYet) {
  ProblemStore store = spaceStore();
  GetParam().set(store);
  EXPECT_EQ(unavailableOptions(store), GetParam().expected);
}

const OptionCase kOptionCases[] = {
    {"RigidCapSpaceAnalysis", [](ProblemStore&) {}, {}},
    {"UserMultipliersAreUsedAsGiven", [](ProblemStore& s) { s.control.groupReduction = 2; }, {}},
    {"UserMultipliersWithMovementRecord",
     [](ProblemStore& s) { s.control.groupReduction = 4; },
     {}},
    {"PlaneAnalysis", [](ProblemStore& s) { s.control.analysisType = 2; }, {}},
    {"PlaneAnalysisWithPassiveResistance",
     [](ProblemStore& s) {
       s.control.analysisType = 2;
       s.control.capOption = 1;
     },
     {}},
    // The plane cap adds passive resistance with option 1 only.
    {"PlaneAnalysisWithEmbeddedCapRecord",
     [](ProblemStore& s) {
       s.control.analysisType = 2;
       s.control.capOption = 2;
     },
     {}},
    // A space analysis adds the passive resistance of an embedded cap, by either method.
    {"EmbeddedCap", [](ProblemStore& s) { s.control.capOption = 1; }, {}},
    {"EmbeddedCapWithPassiveRecord", [](ProblemStore& s) { s.control.capOption = 2; }, {}},
    {"FlexibleCap", [](ProblemStore& s) { s.control.flexibleCap = 2; }, {"FLEXIBLE PILE CAP"}},
    {"ComputedGroupFactors", [](ProblemStore& s) { s.control.groupReduction = 1; }, {}},
    {"ComputedGroupFactorsForAMovement", [](ProblemStore& s) { s.control.groupReduction = 3; }, {}},
    {"EnvelopesOfCasesAndCombinations",
     [](ProblemStore& s) {
       s.caseEnvelope.flag = 1;
       s.combinationEnvelope.flag = 1;
     },
     {}},
    {"StiffnessEstimation",
     [](ProblemStore& s) { s.loadCases[1].stiffnessRequest = 11; },
     {"FOUNDATION STIFFNESS ESTIMATION"}},
    {"StiffnessEstimationOfASkippedCaseIsNotNeeded",
     [](ProblemStore& s) {
       s.loadCases[1].stiffnessRequest = 1;
       s.loadCases[1].excluded = 1;
     },
     {}},
    {"NothingToAnalyse",
     [](ProblemStore& s) {
       s.control.analysisType = 2;
       s.loadCases[0].excluded = 1;
       s.loadCases[1].excluded = 1;
       s.loadCombinations.resize(1);
       s.loadCombinations[0].excluded = 1;
     },
     {}},
    {"AnAnalysedCombinationNeedsTheOptions",
     [](ProblemStore& s) {
       s.control.flexibleCap = 1;
       s.loadCases.clear();
       s.loadCombinations.resize(1);
     },
     {"FLEXIBLE PILE CAP"}},
    {"SeveralInControlRecordOrder",
     [](ProblemStore& s) {
       s.control.capOption = 2;
       s.control.flexibleCap = 1;
       s.loadCases[0].stiffnessRequest = 1;
     },
     {"FLEXIBLE PILE CAP", "FOUNDATION STIFFNESS ESTIMATION"}},
};

INSTANTIATE_TEST_SUITE_P(Options, UnavailableOptions, testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap
