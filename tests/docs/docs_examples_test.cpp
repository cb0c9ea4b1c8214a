// The manual stays true: every complete input shown in docs/ runs to completion, every
// cookbook input is the file of the same name under examples/, and the results the cookbook
// states are the results the engine gives.
//
// In the Markdown files under docs/, a fence opened by
//   ```pilecap-input [examples/<name>/<name>.in]   is a complete input data file;
//   ```pilecap-records                              is a fragment, not run;
//   ```pilecap-results examples/<name>/<name>.in    states results of that input, one per line:
//       <analysis>: <quantity> = <value> [unit] [on pile P]
// where <analysis> is "case N", "combination N", or "case envelope N", "combination envelope N"
// (N = 1 the minimum, 2 the maximum envelope); words after N are ignored.
// with the quantities "cap X", "cap Y", "cap Z", "cap rotation X", "cap rotation Y",
// "cap rotation Z" (Table L) and "largest pile-head axial force" (global FOR. X over the
// piles). A value must match to within half a unit of its last written digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cap/report_parsing.h"

namespace pilecap {
namespace {

namespace fs = std::filesystem;

struct Fence {
  std::string where;  // docs file and line of the opening fence
  std::string tag;    // "input", "records" or "results"
  std::string path;   // the examples/ file named after the tag, if any
  std::string body;
};

std::vector<fs::path> markdownFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(sourcePath("docs"))) {
    if (entry.is_regular_file() && entry.path().extension() == ".md") files.push_back(entry);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<Fence> fencesOf(const fs::path& file) {
  constexpr std::string_view kOpen = "```pilecap-";
  const std::vector<std::string> lines = splitLines(testing::readFile(file.string()));
  const std::string name = fs::relative(file, sourcePath("")).string();
  std::vector<Fence> fences;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with(kOpen)) continue;
    Fence fence;
    fence.where = name + ":" + std::to_string(i + 1);
    std::istringstream info(lines[i].substr(kOpen.size()));
    info >> fence.tag >> fence.path;
    std::size_t j = i + 1;
    for (; j < lines.size() && !lines[j].starts_with("```"); ++j) fence.body += lines[j] + "\n";
    EXPECT_LT(j, lines.size()) << fence.where << ": the fence is not closed";
    fences.push_back(fence);
    i = j;
  }
  return fences;
}

std::vector<Fence> allFences() {
  std::vector<Fence> fences;
  for (const fs::path& file : markdownFiles()) {
    for (Fence& fence : fencesOf(file)) fences.push_back(std::move(fence));
  }
  return fences;
}

// One stated result: "combination 1: cap X = 3.0860E-03 m".
struct StatedResult {
  std::string line;
  std::string analysis;  // "case 2", "combination envelope 2 (maximum)"
  std::string quantity;
  double value = 0.0;
  double tolerance = 0.0;
  std::optional<int> pile;
};

// Half a unit of the last digit written, with a margin for the decimal conversion.
double halfLastDigit(const std::string& number) {
  const std::size_t exponentAt = number.find_first_of("eE");
  const std::string mantissa = number.substr(0, exponentAt);
  const int exponent = exponentAt == std::string::npos ? 0 : std::stoi(number.substr(exponentAt + 1));
  const std::size_t point = mantissa.find('.');
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  return 0.5 * std::pow(10.0, exponent - decimals) * 1.000001;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::optional<StatedResult> parseStated(const std::string& line) {
  const std::size_t colon = line.find(':');
  const std::size_t equals = line.find('=');
  if (colon == std::string::npos || equals == std::string::npos || equals < colon) return {};
  StatedResult stated;
  stated.line = line;
  stated.analysis = trimmed(line.substr(0, colon));
  stated.quantity = trimmed(line.substr(colon + 1, equals - colon - 1));
  std::istringstream rest(line.substr(equals + 1));
  std::string number;
  rest >> number;
  char* end = nullptr;
  stated.value = std::strtod(number.c_str(), &end);
  if (number.empty() || end != number.c_str() + number.size()) return {};
  stated.tolerance = halfLastDigit(number);
  for (std::string word; rest >> word;) {
    if (word == "pile") {
      int pile = 0;
      if (!(rest >> pile)) return {};
      stated.pile = pile;
    }
  }
  return stated;
}

const AnalysisReport* findAnalysis(const SummaryReports& reports, const std::string& analysis) {
  std::istringstream words(analysis);
  std::string kind;
  std::string word;
  words >> kind >> word;
  const bool envelope = word == "envelope";
  int number = 0;
  if (envelope) {
    words >> number;
  } else {
    number = std::atoi(word.c_str());
  }
  if (kind != "case" && kind != "combination") return nullptr;
  const std::map<std::pair<bool, bool>, std::string> labels{
      {{true, false}, "     LOAD CASE :"},
      {{false, false}, "     LOAD COMB. :"},
      {{true, true}, "     LOAD CASE ENV :"},
      {{false, true}, "     LOAD COMB. ENV :"}};
  const std::string& label = labels.at({kind == "case", envelope});
  for (const AnalysisReport& report : reports.results) {
    if (!report.heading.starts_with(label)) continue;
    if (std::stoi(report.heading.substr(label.size())) == number) return &report;
  }
  return nullptr;
}

void checkStated(const StatedResult& stated, const SummaryReports& reports) {
  SCOPED_TRACE(stated.line);
  const AnalysisReport* report = findAnalysis(reports, stated.analysis);
  ASSERT_NE(report, nullptr) << "no analysis \"" << stated.analysis << "\" in the summary";
  const std::map<std::string, int> capComponents{
      {"cap X", 0},          {"cap Y", 1},          {"cap Z", 2},
      {"cap rotation X", 3}, {"cap rotation Y", 4}, {"cap rotation Z", 5}};
  if (const auto it = capComponents.find(stated.quantity); it != capComponents.end()) {
    EXPECT_NEAR(report->displacement[static_cast<std::size_t>(it->second)], stated.value,
                stated.tolerance);
    return;
  }
  ASSERT_EQ(stated.quantity, "largest pile-head axial force") << "unknown quantity";
  ASSERT_FALSE(report->headForces.empty());
  const auto largest =
      std::max_element(report->headForces.begin(), report->headForces.end(),
                       [](const Vec6& a, const Vec6& b) { return a[0] < b[0]; });
  EXPECT_NEAR((*largest)[0], stated.value, stated.tolerance);
  if (stated.pile) {
    EXPECT_EQ(static_cast<int>(largest - report->headForces.begin()) + 1, *stated.pile);
  }
}

class DocsExamples : public WholeRun {};

TEST_F(DocsExamples, EveryInputRunsAndTheCookbookMatchesItsFilesAndResults) {
  const std::vector<Fence> fences = allFences();
  std::map<std::string, SummaryReports> summaries;  // by examples/ path
  int inputs = 0;
  int stated = 0;
  for (const Fence& fence : fences) {
    SCOPED_TRACE(fence.where);
    if (fence.tag == "records") continue;
    if (fence.tag == "results") continue;
    ASSERT_EQ(fence.tag, "input") << "unknown fence tag";
    ++inputs;
    if (!fence.path.empty()) {
      ASSERT_TRUE(fs::exists(sourcePath(fence.path))) << fence.path;
      EXPECT_EQ(fence.body, testing::readFile(sourcePath(fence.path).string()))
          << "the manual's copy differs from " << fence.path;
    }
    const RunOutcome outcome = run(fence.body);  // expects completion code 0
    if (!fence.path.empty()) summaries[fence.path] = parseSummary(outcome.summary);
  }
  for (const Fence& fence : fences) {
    if (fence.tag != "results") continue;
    SCOPED_TRACE(fence.where);
    ASSERT_FALSE(fence.path.empty()) << "results stated without the input they belong to";
    if (!summaries.contains(fence.path)) {
      // A recipe may show only the records it changes: its file is run as it stands.
      const fs::path file = sourcePath(fence.path);
      ASSERT_TRUE(fs::exists(file)) << fence.path;
      summaries[fence.path] = parseSummary(run(testing::readFile(file.string())).summary);
    }
    for (const std::string& line : splitLines(fence.body)) {
      if (trimmed(line).empty()) continue;
      const std::optional<StatedResult> result = parseStated(line);
      ASSERT_TRUE(result.has_value()) << "unreadable result line: " << line;
      checkStated(*result, summaries[fence.path]);
      ++stated;
    }
  }
  // An extraction that found nothing would pass vacuously.
  EXPECT_GT(inputs, 0);
  EXPECT_GT(stated, 0);
}

}  // namespace
}  // namespace pilecap
