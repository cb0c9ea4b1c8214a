#include "run/analysis_phase.h"

#include "engine/run_status.h"
#include "pile/section_lookup.h"
#include "run/case_driver.h"
#include "run/flexible_cap_analysis.h"
#include "run/group_cap_response.h"
#include "run/plane_cap_response.h"

namespace pilecap {

namespace {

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

std::vector<std::string> refusedCombinations(const ProblemStore& store) {
  if (store.control.flexibleCap <= 0) return {};
  for (std::size_t i = 0; i < store.loadCases.size(); ++i) {
    const LoadCase& loadCase = store.loadCases[i];
    if (loadCase.isExcluded()) continue;
    const std::string owner = "LOAD CASE " + std::to_string(i + 1);
    // The plate is loaded at the origin alone: a point of definition would be dropped, by the
    // plate analysis and by the model that option 2 writes for it alike.
    if (loadCase.definesPoint()) {
      return {store.places.placeLine("LOAD CASES", owner + " OPTIONS"),
              "    " + owner + ": FIELD 8, POINT OF DEFINITION " +
                  std::to_string(loadCase.hasDefinitionPoint) + ", IS REFUSED WITH A FLEXIBLE",
              "    PILE CAP (CONTROL ITEM 4): GIVE 0 THERE, OR A RIGID CAP"};
    }
    if (loadCase.stiffnessRequest < 1) continue;
    return {store.places.placeLine("LOAD CASES", owner + " OPTIONS"),
            "    " + owner + ": FIELD 2, FOUNDATION STIFFNESS REQUEST " +
                std::to_string(loadCase.stiffnessRequest) + ", IS REFUSED WITH A FLEXIBLE",
            "    PILE CAP (CONTROL ITEM 4): GIVE 0 THERE, OR A RIGID CAP"};
  }
  return {};
}

std::vector<std::string> unavailableOptions(const ProblemStore& store) {
  const ControlOptions& control = store.control;
  std::vector<std::string> options;
  if (!analysesAnything(store)) return options;
  // Passive resistance of an embedded cap is added in space (cap option 1 or 2) and in plane
  // (cap option 1; option 2 adds none there).
  // A plate under a plane analysis is not built.
  if (control.flexibleCap > 0 && control.analysis() == AnalysisType::Plane) {
    options.emplace_back("FLEXIBLE PILE CAP IN A PLANE ANALYSIS");
  }
  return options;
}

void deriveAnalysisTables(ProblemStore& store) {
  if (unavailableOptions(store).empty()) extendLastSections(store);
}

void runAnalysisPhase(RunContext& context, const ProblemStore& store) {
  const std::vector<std::string> refused = refusedCombinations(store);
  if (!refused.empty()) {
    CASDRV(context, store);
    failRun(context, CompletionCode::InvalidInput, refused);
    return;
  }
  const std::vector<std::string> missing = unavailableOptions(store);
  if (missing.empty()) {
    if (store.control.flexibleCap > 0) {
      analyseFlexibleCap(context, store);
    } else if (store.control.analysis() == AnalysisType::Plane) {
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
