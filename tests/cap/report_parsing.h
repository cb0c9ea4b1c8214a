// Reading the reports of whole runs back: the summary file's Table L and pile-top tables of
// every analysis and envelope, and the example inputs the runs start from.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_sequence.h"
#include "support/run_fixture.h"

namespace pilecap {

using Vec6 = std::array<double, 6>;

inline std::filesystem::path sourcePath(const std::string& relative) {
  return std::filesystem::path(PILECAP_SOURCE_DIR) / relative;
}

inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The numbers of a line made of numbers only; empty for any other line.
inline std::vector<double> numbersOf(const std::string& line) {
  std::vector<double> values;
  std::istringstream in(line);
  for (std::string token; in >> token;) {
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    if (end != token.c_str() + token.size()) return {};
    values.push_back(value);
  }
  return values;
}

// One analysis (case or combination) of the summary file: Table L and the pile-top tables
// of Table M in global axes. Units are the report's.
struct AnalysisReport {
  std::string heading;
  Vec6 load{};
  Vec6 displacement{};
  std::vector<Vec6> headDisplacements;
  std::vector<Vec6> headForces;
};

// The six values that follow line `at` on lines of numbers only (Table L prints them three
// to a line).
inline Vec6 sixValuesAfter(const std::vector<std::string>& lines, std::size_t at) {
  Vec6 values{};
  std::size_t count = 0;
  for (std::size_t i = at + 1; i < lines.size() && count < 6; ++i) {
    for (const double value : numbersOf(lines[i])) {
      if (count < 6) values[count++] = value;
    }
  }
  EXPECT_EQ(count, 6u) << "after line " << at + 1;
  return values;
}

// Pile rows (pile number and six values) from line `at` on, up to the MINIMUM line.
inline std::vector<Vec6> pileRowsAfter(const std::vector<std::string>& lines, std::size_t at) {
  std::vector<Vec6> rows;
  for (std::size_t i = at + 1; i < lines.size(); ++i) {
    if (lines[i].starts_with("  MINIMUM")) break;
    const std::vector<double> values = numbersOf(lines[i]);
    if (values.size() != 7) continue;
    EXPECT_EQ(values[0], static_cast<double>(rows.size() + 1));
    rows.push_back({values[1], values[2], values[3], values[4], values[5], values[6]});
  }
  return rows;
}

// The summary file: the results of every analysis, then the copied case summary that repeats
// Tables L and M in a shorter layout.
struct SummaryReports {
  std::vector<AnalysisReport> results;
  std::vector<AnalysisReport> caseSummary;
};

inline SummaryReports parseSummary(const std::string& summary) {
  const std::vector<std::string> lines = splitLines(summary);
  SummaryReports parsed;
  std::vector<AnalysisReport>* reports = &parsed.results;
  bool global = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const auto has = [&line](const char* text) { return line.find(text) != std::string::npos; };
    if (has("SUMMARY FOR LOAD CASES AND COMBINATIONS")) {
      reports = &parsed.caseSummary;
    } else if (line.starts_with("     LOAD CASE :") || line.starts_with("     LOAD COMB. :") ||
               line.starts_with("     LOAD COMB :") || line.starts_with("     LOAD CASE ENV :") ||
               line.starts_with("     LOAD COMB. ENV :")) {
      reports->push_back({});
      reports->back().heading = line;
      global = false;
    } else if (reports->empty()) {
      continue;
    } else if (has("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *")) {
      reports->back().load = sixValuesAfter(lines, i);
    } else if (has("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *")) {
      reports->back().displacement = sixValuesAfter(lines, i);
    } else if (has("THE GLOBAL STRUCTURAL COORDINATE SYSTEM")) {
      global = true;
    } else if (has("THE PILE COORDINATE SYSTEM")) {
      global = false;
    } else if ((global && has("* PILE TOP DISPLACEMENTS *")) ||
               has("* PILE TOP DISPLACEMENTS, GLOBAL *")) {
      reports->back().headDisplacements = pileRowsAfter(lines, i);
    } else if ((global && has("* PILE TOP REACTIONS *")) || has("* PILE TOP REACTIONS, GLOBAL *")) {
      reports->back().headForces = pileRowsAfter(lines, i);
    }
  }
  return parsed;
}

inline std::vector<int> globalIterations(const std::string& runtime) {
  std::vector<int> counts;
  constexpr std::string_view kLabel = "NUMBER OF GLOBAL ITERATIONS =";
  for (const std::string& line : splitLines(runtime)) {
    const std::size_t at = line.find(kLabel);
    if (at != std::string::npos) counts.push_back(std::stoi(line.substr(at + kLabel.size())));
  }
  return counts;
}

inline std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

inline std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// An input with every `from` replaced, which must occur.
inline std::string editedInput(const std::string& input, const std::string& from,
                               const std::string& to) {
  EXPECT_NE(input.find(from), std::string::npos) << "no \"" << from << "\" in the input";
  return replacedAll(input, from, to);
}

// The reports of one whole run of the engine.
struct RunOutcome {
  int code = -1;
  std::string summary, status, runtime, results, output, echo;
};

// Runs an input through the engine in the test's run directory and reads its reports back.
class WholeRun : public testing::RunDirectory {
 protected:
  RunOutcome run(const std::string& input, int expectedCode = 0) {
    testing::writeFile(file(StreamId::InputData), input);
    writeNames();
    RunContext context = makeContext();
    RunOutcome outcome;
    outcome.code = runAnalysis(context);
    outcome.summary = read(StreamId::Summary);
    outcome.status = read(StreamId::Status);
    outcome.runtime = read(StreamId::Runtime);
    outcome.results = read(StreamId::Results);
    outcome.output = read(StreamId::OutputReport);
    outcome.echo = read(StreamId::Echo);
    EXPECT_EQ(outcome.code, expectedCode) << outcome.runtime;
    return outcome;
  }
};

// Lines that legitimately differ between two runs: the processor counts ("Number
// Processors :  1/ 2" against "2/ 2") and the timings, which follow the test clock's calls.
inline bool isMasked(const std::string& line) {
  for (const char* label : {"Number Processors", "Execution Time", "processing :", "Date:"}) {
    if (line.find(label) != std::string::npos) return true;
  }
  return false;
}

inline std::string masked(const std::string& text) {
  std::string out;
  for (const std::string& line : splitLines(text)) {
    out += isMasked(line) ? std::string("<MASKED>") : line;
    out += "\n";
  }
  return out;
}

inline constexpr const char* kUpdateVariable = "PILECAP_UPDATE_GOLDEN";

// Where two texts first differ, for a readable failure.
inline std::string firstDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = splitLines(expected);
  const std::vector<std::string> b = splitLines(actual);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string left = i < a.size() ? a[i] : "<end of file>";
    const std::string right = i < b.size() ? b[i] : "<end of file>";
    if (left != right) {
      return "first difference at line " + std::to_string(i + 1) + "\n  golden: [" + left +
             "]\n  actual: [" + right + "]";
    }
  }
  return "the texts differ in their line ends";
}

// A report against its golden file in tests/golden; with PILECAP_UPDATE_GOLDEN set, the
// golden file is written instead (read the differences line by line before committing).
inline void expectGolden(const std::string& name, const std::string& text) {
  const std::filesystem::path golden = sourcePath("tests/golden/" + name);
  if (std::getenv(kUpdateVariable) != nullptr) {
    testing::writeFile(golden, text);
    std::cout << "golden file written: " << golden.string() << "\n";
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing";
  const std::string expected = testing::readFile(golden);
  EXPECT_TRUE(expected == text) << name << ": " << firstDifference(expected, text);
}

inline std::string exampleInput(const std::string& name) {
  return testing::readFile(sourcePath("examples/" + name + "/" + name + ".in"));
}

}  // namespace pilecap
