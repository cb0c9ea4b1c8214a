#include "run/analysis_phase.h"

#include "engine/run_status.h"
#include "pile/section_lookup.h"
#include "run/case_driver.h"
#include "run/group_cap_response.h"
#include "run/plane_cap_response.h"

namespace pilecap {

namespace {

bool estimatesStiffness(const ProblemStore& store) {
  for (const LoadCase& loadCase : store.loadCases) {
    if (!loadCase.isExcluded() && loadCase.stiffnessRequest >= 1) return true;
  }
  return false;
}

bool analysesAnything(const ProblemStore& store) {
  for (const LoadCase& loadCase : store.loadCases) {
    if (!loadCase.isExcluded()) return true;
  }
  for (const LoadCombination& combination : store.loadCombinations) {
    if (!combination.isExcluded()) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> unavailableOptions(const ProblemStore& store) {
  const ControlOptions& control = store.control;
  std::vector<std::string> options;
  if (!analysesAnything(store)) return options;
  // Passive resistance of an embedded cap is added in space (cap option 1 or 2) and in plane
  // (cap option 1; option 2 adds none there).
  if (control.flexibleCap > 0) options.emplace_back("FLEXIBLE PILE CAP");
  if (estimatesStiffness(store)) options.emplace_back("FOUNDATION STIFFNESS ESTIMATION");
  return options;
}

void deriveAnalysisTables(ProblemStore& store) {
  if (unavailableOptions(store).empty()) extendLastSections(store);
}

void runAnalysisPhase(RunContext& context, const ProblemStore& store) {
  const std::vector<std::string> missing = unavailableOptions(store);
  if (missing.empty()) {
    if (store.control.analysis() == AnalysisType::Plane) {
      analyseRigidCap2D(context, store);
    } else {
      analyseRigidCap3D(context, store);
    }
    return;
  }
  // The curves depend on the input alone, so they are still written.
  CASDRV(context, store);
  std::vector<std::string> lines{"    NO LOAD CASE IS ANALYSED: THIS VERSION DOES NOT YET PROVIDE"};
  for (const std::string& option : missing) lines.push_back("      " + option);
  failRun(context, CompletionCode::OptionNotAvailable, lines);
}

}  // namespace pilecap
