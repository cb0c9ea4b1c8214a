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
    // Option 2 writes the plate model of each analysis, option 1 solves it on the piles; the
    // plate is not built for a plane analysis.
    {"FlexibleCapModelWrittenOut", [](ProblemStore& s) { s.control.flexibleCap = 2; }, {}},
    {"FlexibleCapPlateAnalysis", [](ProblemStore& s) { s.control.flexibleCap = 1; }, {}},
    {"FlexibleCapPlateAnalysisInAPlaneAnalysis",
     [](ProblemStore& s) {
       s.control.analysisType = 2;
       s.control.flexibleCap = 1;
     },
     {"FLEXIBLE PILE CAP IN A PLANE ANALYSIS"}},
    {"FlexibleCapInAPlaneAnalysis",
     [](ProblemStore& s) {
       s.control.analysisType = 2;
       s.control.flexibleCap = 2;
     },
     {"FLEXIBLE PILE CAP IN A PLANE ANALYSIS"}},
    {"ComputedGroupFactors", [](ProblemStore& s) { s.control.groupReduction = 1; }, {}},
    {"ComputedGroupFactorsForAMovement", [](ProblemStore& s) { s.control.groupReduction = 3; }, {}},
    {"EnvelopesOfCasesAndCombinations",
     [](ProblemStore& s) {
       s.caseEnvelope.flag = 1;
       s.combinationEnvelope.flag = 1;
     },
     {}},
    // From the piles' equivalent stiffnesses (11 or more) as well.
    {"StiffnessEstimation", [](ProblemStore& s) { s.loadCases[1].stiffnessRequest = 11; }, {}},
    // By degrees of freedom (1 to 10) the foundation stiffness is estimated.
    {"StiffnessByFlexibility", [](ProblemStore& s) { s.loadCases[1].stiffnessRequest = 1; }, {}},
    {"StiffnessByFlexibilityUpToTen",
     [](ProblemStore& s) { s.loadCases[0].stiffnessRequest = 10; },
     {}},
    {"StiffnessEstimationOfASkippedCaseIsNotNeeded",
     [](ProblemStore& s) {
       s.loadCases[1].stiffnessRequest = 11;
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
       s.control.analysisType = 2;
       s.control.flexibleCap = 2;
       s.loadCases.clear();
       s.loadCombinations.resize(1);
     },
     {"FLEXIBLE PILE CAP IN A PLANE ANALYSIS"}},
    {"OnlyTheMissingOneAmongOthers",
     [](ProblemStore& s) {
       s.control.analysisType = 2;
       s.control.capOption = 1;
       s.control.flexibleCap = 1;
       s.loadCases[0].stiffnessRequest = 11;
     },
     {"FLEXIBLE PILE CAP IN A PLANE ANALYSIS"}},
};

INSTANTIATE_TEST_SUITE_P(Options, UnavailableOptions, testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

// A stiffness request of an analysed case cannot go with a flexible cap: the refusal names
// the line of the case's options, the section and the field; either alone passes.
TEST(RefusedCombinations, StiffnessRequestWithAFlexibleCapNamesLineSectionAndField) {
  struct Row {
    int flexibleCap;
    int request;
    int excluded;
    bool refused;
  };
  const Row rows[] = {{1, 6, 0, true}, {2, 11, 0, true}, {1, 0, 0, false},
                      {0, 6, 0, false}, {1, 6, 1, false}};
  for (const Row& row : rows) {
    ProblemStore store = spaceStore();
    store.control.flexibleCap = row.flexibleCap;
    store.loadCases[1].stiffnessRequest = row.request;
    store.loadCases[1].excluded = row.excluded;
    store.places.note("LOAD CASES", "LOAD CASE 2 OPTIONS", 47);
    const std::vector<std::string> lines = refusedCombinations(store);
    if (!row.refused) {
      EXPECT_TRUE(lines.empty()) << row.flexibleCap << " " << row.request;
      continue;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "    INPUT DATA FILE, LINE 47, SECTION: LOAD CASES");
    EXPECT_EQ(lines[1], "    LOAD CASE 2: FIELD 2, FOUNDATION STIFFNESS REQUEST " +
                            std::to_string(row.request) + ", IS REFUSED WITH A FLEXIBLE");
    EXPECT_EQ(lines[2], "    PILE CAP (CONTROL ITEM 4): GIVE 0 THERE, OR A RIGID CAP");
  }
}

// The plate is loaded at the origin alone: a case's point of definition cannot go with either
// flexible-cap option, and is named like the stiffness request; an excluded case passes.
TEST(RefusedCombinations, PointOfDefinitionWithAFlexibleCapNamesLineSectionAndField) {
  struct Row {
    int flexibleCap;
    int point;
    int excluded;
    bool refused;
  };
  const Row rows[] = {{1, 1, 0, true}, {2, 1, 0, true}, {0, 1, 0, false}, {1, 1, 1, false}, {2, 1, 1, false}};
  for (const Row& row : rows) {
    ProblemStore store = spaceStore();
    store.control.flexibleCap = row.flexibleCap;
    store.loadCases[1].hasDefinitionPoint = row.point;
    store.loadCases[1].excluded = row.excluded;
    store.places.note("LOAD CASES", "LOAD CASE 2 OPTIONS", 52);
    const std::vector<std::string> lines = refusedCombinations(store);
    if (!row.refused) {
      EXPECT_TRUE(lines.empty()) << row.flexibleCap << " " << row.excluded;
      continue;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "    INPUT DATA FILE, LINE 52, SECTION: LOAD CASES");
    EXPECT_EQ(lines[1], "    LOAD CASE 2: FIELD 8, POINT OF DEFINITION 1, IS REFUSED WITH A FLEXIBLE");
    EXPECT_EQ(lines[2], "    PILE CAP (CONTROL ITEM 4): GIVE 0 THERE, OR A RIGID CAP");
  }
}

}  // namespace
}  // namespace pilecap
