// The analysis phase of a run: the cases and combinations of the input through the cap
// solution its options call for, or, when they call for one this version does not provide,
// only the closing curves and a refusal that names the option.
#pragma once

#include <string>
#include <vector>

#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

// The options of the input that no analysis of this version provides, in control-record
// order, one line each; empty when the input can be analysed or analyses no case.
std::vector<std::string> unavailableOptions(const ProblemStore& store);

// The message lines (line, section and field) of an analysed load case whose foundation
// stiffness request cannot go with the input's flexible cap, the plate analysis having no
// stiffness estimation; none when there is no such case. The run then ends with code 44,
// after the echo and the curves, which depend on the input alone.
std::vector<std::string> refusedCombinations(const ProblemStore& store);

// The tables that only an analysis reads, derived from the echoed input before its first
// case: the last section of every property reaches below the tip when the input's options
// are analysed. The closing curves of a refused input see the sections as echoed.
void deriveAnalysisTables(ProblemStore& store);

void runAnalysisPhase(RunContext& context, const ProblemStore& store);

}  // namespace pilecap
