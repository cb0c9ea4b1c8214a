// One analysis of a load case or combination as the driver forms it and the cap solution
// solves it: which one it is, its loads, its point of definition. Its controls and
// distributed loads are those of the driver's analysis state.
// A flexible cap is not solved by the rigid cap solution: the driver routes it to the plate
// analysis.
#pragma once

#include <optional>

#include "input/case_load.h"
#include "input/load_formation.h"

namespace pilecap {

enum class AnalysisKind { LoadCase = 0, Combination = 1 };

struct CapAnalysis {
  AnalysisKind kind = AnalysisKind::LoadCase;
  int number = 0;  // of the case or combination, from 1
  int count = 0;   // of cases or of combinations, for the progress lines
  OriginLoad load{};
  // The case's point of specified displacements or loads, when it has one.
  std::optional<SpecifiedPoint> point;
  // Point and run of a foundation-stiffness estimation run, for the progress lines; 0 outside.
  int estimationPoint = 0;
  int estimationRun = 0;
  bool estimationByLevel = false;  // a run of the equivalent-stiffness method (S >= 11)
};

}  // namespace pilecap
