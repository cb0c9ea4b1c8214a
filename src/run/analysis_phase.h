// The analysis phase of a run: the cases and combinations of the input through the cap
// solution its options call for, or, when they call for one this version does not provide,
// only the closing curves and a refusal that names the option.
#pragma once

#include <string>
#include <vector>

#include "engine/run_context.h"

namespace pilecap {

// The options of the input that no analysis of this version provides, in control-record
// order, one line each; empty when the input can be analysed or analyses no case.
std::vector<std::string> unavailableOptions(const ProblemStore& store);

void runAnalysisPhase(RunContext& context);

}  // namespace pilecap
