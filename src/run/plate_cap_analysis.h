// FLXCAP with flexible-cap option 1: every load case and combination solved as the plate of its
// model file resting on the piles (PLDRIV), with the plate's own reports beside the echo file.
//
// Files of analysis k (a load case; ".comb" for a combination), beside the echo file:
//   <base>.case<k>.plate          the plate model, read (option 2 writes it); a model with the
//                                 input's base name beside the input file comes first
//   <base>.case<k>.plate.echo     the model's echo, its diagnoses, and each converged step's
//                                 displacements and reactions
//   <base>.case<k>.plate.summary  the step and iteration lines
//   <base>.case<k>.plate.results  the displacements of every converged step
//   <base>.case<k>.plate.trace    the step and iteration lines, and the final evaluation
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

struct PlateAnalysisFiles {
  std::string model, echo, summary, results, trace;
};
PlateAnalysisFiles plateAnalysisFiles(const std::string& echoPath, const CapAnalysis& analysis);

// The analysis phase with option 1: CASDRV with the plate analyser.
void analysePlateCap(RunContext& context, const ProblemStore& store);

}  // namespace pilecap
