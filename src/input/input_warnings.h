// Input that is legal but almost certainly not what was meant. Each warning names the line
// and section of the record it concerns; the analysis runs as the input says.
#pragma once

#include <string>
#include <vector>

#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

struct InputWarning {
  std::string place;  // "    INPUT DATA FILE, LINE n, SECTION: ..."
  std::string what;
};

// In the order of the sections, on the store as read (before the unit conversion).
std::vector<InputWarning> inputWarnings(const ProblemStore& store);

// Into the runtime file, each as "** WARNING **" followed by its place and what it found.
void WARNINPUT(RunContext& context, const ProblemStore& store);

}  // namespace pilecap
