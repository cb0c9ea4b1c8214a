/*
 * Gathers what a finished run left on disk into one RunResults record. gatherResults takes the
 * input's facts first, then opens the status, runtime and output reports as streams and hands the
 * paths of the curve, plot and load-settlement files to their readers. The completion code travels
 * apart: writeCompletionCode keeps it in a file of its own in the output directory,
 * readCompletionCode fetches it, and the caller passes it in.
 */
#include "run_results.h"

#include <fstream>
#include <sstream>

namespace pilecap::cli {
namespace {

namespace fs = std::filesystem;

fs::path suffixed(const RunLayout& layout, std::string_view suffix) {
  return layout.outdir / (layout.stem + std::string(suffix));
}

std::string withoutTrailingBlanks(const std::string& line) {
  // For "AB  \r" the last kept character is at index 1, so two characters remain; a line of blanks
  // finds none and gives an empty string.
  const std::size_t last = line.find_last_not_of(" \r");
  return last == std::string::npos ? std::string() : line.substr(0, last + 1);
}

}  // namespace

// The control record is the fourth line; its first two items are the units and the analysis,
// item 17 the force unit of the English reports.
InputFacts readInputFacts(const fs::path& input) {
  InputFacts facts;
  std::ifstream in(input);
  std::string line;
  if (!std::getline(in, line)) return facts;
  facts.title = withoutTrailingBlanks(line);
  for (int skip = 0; skip < 2; ++skip) {
    if (!std::getline(in, line)) return facts;
  }
  constexpr std::size_t kForceUnitItem = 17;
  std::vector<int> items;
  // The items may run on over several lines, so lines are read until 17 integers are collected or
  // the file ends.
  while (items.size() < kForceUnitItem && std::getline(in, line)) {
    std::istringstream record(line);
    for (int item = 0; items.size() < kForceUnitItem && record >> item;) items.push_back(item);
  }
  if (items.size() >= 2) {
    facts.units = unitSystemOf(items[0]);
    facts.dimension = dimensionOf(items[1]);
  }
  // back() is item 17 only when the list is full; a shorter record leaves the flag false.
  facts.forceInKips = items.size() == kForceUnitItem && items.back() == 1;
  return facts;
}

std::optional<std::string> printedPyReactionUnit(const InputFacts& facts) {
  if (!facts.units) return std::nullopt;
  if (*facts.units == UnitSystem::English && facts.forceInKips) {
    return "kip/" + unitOf(Quantity::Length, UnitSystem::English);
  }
  return unitOf(Quantity::ForcePerLength, *facts.units);
}

RunResults gatherResults(const RunLayout& layout, std::optional<int> completionCode) {
  RunResults results;
  results.input = layout.input;
  results.facts = readInputFacts(layout.input);
  results.completionCode = completionCode;
  std::ifstream status(layout.reportPath(Report::Status));
  results.outcomes = readOutcomes(status);
  std::ifstream runtime(layout.reportPath(Report::Runtime));
  results.names = analysisNames(runtime);
  std::ifstream report(layout.reportPath(Report::Output));
  results.report = readOutputReport(report);
  results.curves = readCurveData(layout.reportPath(Report::CurveData));
  results.generated = readPlotFile(layout.reportPath(Report::Plot));
  results.loadTransfer = readLoadSettlementFile(layout.reportPath(Report::LoadSettlement));
  return results;
}

void writeCompletionCode(const RunLayout& layout, int code) {
  // The temporary stream is closed at the end of this statement, so the code is written out before
  // the function returns.
  std::ofstream(suffixed(layout, kCompletionSuffix), std::ios::trunc) << code << '\n';
}

std::optional<int> readCompletionCode(const RunLayout& layout) {
  std::ifstream in(suffixed(layout, kCompletionSuffix));
  int code = 0;
  if (in >> code) return code;
  return std::nullopt;
}

AnalysisDimension dimensionOf(const RunResults& results) {
  if (results.facts.dimension) return *results.facts.dimension;
  // The first analysis that carries a load at the origin decides; without one the answer is Space.
  for (const ReportedAnalysis& analysis : results.report.analyses) {
    if (analysis.loadAtOrigin) {
      return analysis.loadAtOrigin->size() == 3 ? AnalysisDimension::Plane
                                                : AnalysisDimension::Space;
    }
  }
  return AnalysisDimension::Space;
}

}  // namespace pilecap::cli
