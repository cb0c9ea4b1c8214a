// FLXCAP with flexible-cap option 1: every load case and combination solved as the plate of its
// model file resting on the piles (PLDRIV), with the plate's own reports beside the echo file.
//
// The model of analysis k (a load case; ".comb" for a combination), beside the echo file:
//   <base>.case<k>.plate   read (option 2 writes it); a model with the input's base name
//                          beside the input file comes first
// One set of plate reports per run, beside the echo file, opened at the first analysis; each
// analysis in them starts with its header ("LOAD CASE :" or "LOAD COMB. :" and its name):
//   <base>.plate.echo      the model's echo, its diagnoses, and each converged step's
//                          displacements, reactions and stresses
//   <base>.plate.summary   the step and iteration lines
//   <base>.plate.results   the nodal values of every converged step
//   <base>.plate.trace     the step and iteration lines, and the final evaluation
// The status file gets one outcome line per analysis; the run's results and summary files get
// the pile heads of the final evaluation. No per-pile tables or envelopes are produced.
#pragma once

#include <string>

#include "cap/cap_analysis.h"
#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

// The model read: the one beside the input file, when there is one (the user's, edited),
// else the one beside the echo file (as option 2 wrote it).
std::string plateModelPath(const std::string& inputPath, const std::string& echoPath,
                           const CapAnalysis& analysis);

struct PlateReportPaths {
  std::string echo, summary, results, trace;
};
PlateReportPaths plateReportPaths(const std::string& echoPath);

// The analysis phase with option 1: CASDRV with the plate analyser.
void analysePlateCap(RunContext& context, const ProblemStore& store);

}  // namespace pilecap
