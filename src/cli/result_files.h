// The result files the front end writes after a run, or again from an earlier run's files:
// `<stem>.json`, the page `<stem>.html` and, on request, one CSV of the along-pile table per analysis and pile.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "names_file.h"
#include "run_results.h"

namespace pilecap::cli {

struct ResultRequest {
  bool json = true;
  bool html = true;
  bool csv = false;
};

// "group3d.case1.pile3.csv", "group3d.comb2.pile1.csv", "group3d.case-env-min.pile1.csv"; empty
// for an analysis label of no known kind.
std::string csvName(const std::string& stem, const std::string& analysis, int pile);

// The CSV text of one along-pile table: a header row of "name (unit)", then one row a node.
std::string alongPileCsv(const RunResults& results, const ReportedPile& pile);

// Removes the JSON, the page, the CSVs and the completion record that an earlier run left.
void removeResultFiles(const RunLayout& layout);

// Writes what `request` asks for and returns the names written. CliError (kExitCantCreate)
// when a file cannot be written.
std::vector<std::string> writeResultFiles(const RunLayout& layout, const RunResults& results,
                                          ResultRequest request, std::string_view version);

}  // namespace pilecap::cli
