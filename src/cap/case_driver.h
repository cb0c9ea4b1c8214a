// The analysis phase: every load case, then every load combination, in input order, each
// with its headers, progress and stop checks, loads and timing lines, and the closing curves.
#pragma once

#include <functional>

#include "engine/run_context.h"
#include "input/case_load.h"
#include "input/distributed_load_tables.h"
#include "input/load_formation.h"

namespace pilecap {

enum class AnalysisKind { LoadCase = 0, Combination = 1 };

// One analysis handed to the cap solution; the store's current controls are the case's.
struct CapAnalysis {
  AnalysisKind kind = AnalysisKind::LoadCase;
  int number = 0;  // of the case or combination, from 1
  int printPyCurves = 0;
  OriginLoad load{};
  bool hasDefinitionPoint = false;
  SpecifiedPoint point;
  DistributedLoadTables distributedLoads;
};

// Solves one analysis; a run-ending condition (a stop request, a pile below the profile, a
// soil curve failure) is raised on the context's status.
using AnalysisSolver = std::function<void(RunContext&, const CapAnalysis&)>;

// `printPyCurves` is the run's request to print the generated p-y curves, taken out of
// the control options before the driver starts. Until the cap solution is part of the run
// only the closing curves are written.
void CASDRV(RunContext& context, int printPyCurves);

// The whole walk with the given cap solution.
void CASDRV(RunContext& context, int printPyCurves, const AnalysisSolver& solve);

}  // namespace pilecap
