// What the engine's own reports say about a finished run: the outcome of each analysis in
// the status file, and the detail of an input error in the runtime file.
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pilecap::cli {

// One analysis of the status file: a load case, a combination or an envelope.
struct AnalysisOutcome {
  std::string analysis;  // "LOAD CASE 2", "LOAD COMB. 1", "LOAD CASE ENV 1"
  int number = 0;        // of the outcome line; 0 when the analysis has none
  std::string text;      // "NO CONVERGENCE ON PILES"
  // A partial load: the percentage of the total load its results are for ("SOLUTION AT 84.38
  // % OF THE TOTAL LOAD").
  std::optional<double> loadPercent;

  // Completed and excluded analyses (1, 9) are done with; a partial load, a solution that
  // did not converge or a heading without an outcome line is not.
  bool failed() const { return number != 1 && number != 9; }
};

// Every analysis of the status file in file order.
std::vector<AnalysisOutcome> readOutcomes(std::istream& status);

// The name of each load case and combination, keyed like AnalysisOutcome::analysis ("LOAD
// CASE 1"), from the "CASE NAME :" and "COMB. NAME :" lines of the runtime file; trailing
// blanks removed.
std::map<std::string, std::string> analysisNames(std::istream& runtime);

// The engine's message that precedes the completion block when the input is at fault: from
// the line naming the input line and section to the block, trailing blanks removed. Empty
// when the log holds no such message.
std::vector<std::string> inputErrorDetail(std::istream& runtime);

// The engine's warnings on input that is legal but probably not meant, each its opening line
// and the two that name the place and what was found, trailing blanks removed.
std::vector<std::string> inputWarnings(std::istream& runtime);

}  // namespace pilecap::cli
