// Everything the front end knows of a finished run, gathered from the files it reads: the
// input's title and controls, the completion code, the status file's outcomes, the analysis
// names of the runtime file, the output report, the curve data file, the plot file and the
// load-settlement file. The JSON and CSV writers read this one record.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis_outcomes.h"
#include "curve_data.h"
#include "load_settlement_file.h"
#include "names_file.h"
#include "output_report.h"
#include "plot_file.h"
#include "result_columns.h"

namespace pilecap::cli {

struct InputFacts {
  std::string title;  // line 1, trailing blanks removed
  std::optional<UnitSystem> units;
  std::optional<AnalysisDimension> dimension;
  bool forceInKips = false;  // control item 17: the English reports give forces in kips
};

// The title and control items 1, 2 and 17 of the input data file; nothing known of what
// cannot be read.
InputFacts readInputFacts(const std::filesystem::path& input);

struct RunResults {
  std::filesystem::path input;
  InputFacts facts;
  std::optional<int> completionCode;
  std::vector<AnalysisOutcome> outcomes;
  std::map<std::string, std::string> names;
  OutputReport report;
  std::optional<CurveData> curves;
  std::optional<PlotFileContents> generated;  // nothing when there is no plot file
  std::optional<LoadSettlementContents> loadTransfer;  // nothing when there is no such file
};

// The unit of p in the printed p-y curves of the plot file: the reports' force (kips when the
// English input asks for them) per internal length; nothing when the units are unknown.
std::optional<std::string> printedPyReactionUnit(const InputFacts& facts);

RunResults gatherResults(const RunLayout& layout, std::optional<int> completionCode);

// The dimension the input names, else the one the report shows (three cap components in a
// plane); the JSON and the page decide it alike.
AnalysisDimension dimensionOf(const RunResults& results);

void writeCompletionCode(const RunLayout& layout, int code);
std::optional<int> readCompletionCode(const RunLayout& layout);

}  // namespace pilecap::cli
