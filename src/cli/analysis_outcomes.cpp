/*
 * Scans the engine's text reports line by line for headings, outcome lines, names, warnings and
 * the message of an input error. A key such as "LOAD CASE 2" ties the results together: headingOf
 * builds it for both readOutcomes and analysisNames, so a caller can look up the name of an
 * outcome by its analysis. Lines that match nothing are passed over without a report. The public
 * functions read their stream to its end, so asking two of them about the same log takes a rewound
 * and cleared stream, or a new one, for the second.
 */
#include "analysis_outcomes.h"

#include <array>
#include <optional>
#include <sstream>
#include <string_view>

#include "text_fields.h"

namespace pilecap::cli {
namespace {

// "LOAD CASE :     2" gives "LOAD CASE 2"; the labels are those of the cases, the
// combinations and their envelopes.
std::optional<std::string> headingOf(std::string_view line) {
  static constexpr std::array<std::string_view, 4> kLabels{
      "LOAD CASE ENV :", "LOAD COMB. ENV :", "LOAD CASE :", "LOAD COMB. :"};
  for (const std::string_view label : kLabels) {
    if (!line.starts_with(label)) continue;
    std::istringstream rest{std::string(line.substr(label.size()))};
    int number = 0;
    if (!(rest >> number)) return std::nullopt;
    // Cutting two characters takes the blank and the colon off the label, so an entry of the table
    // has to end in " :".
    return std::string(label.substr(0, label.size() - 2)) + " " + std::to_string(number);
  }
  return std::nullopt;
}

// "SOLUTION AT    84.38 % OF THE TOTAL LOAD" gives 84.38.
std::optional<double> partialLoadPercent(std::string_view text) {
  constexpr std::string_view kOpening = "SOLUTION AT";
  constexpr std::string_view kClosing = "% OF THE TOTAL LOAD";
  // The closing starts with a percent sign, which the opening does not contain, so a text that
  // passes both tests holds them without overlap and the length subtracted below cannot wrap.
  if (!text.starts_with(kOpening) || !text.ends_with(kClosing)) return std::nullopt;
  std::istringstream value{
      std::string(text.substr(kOpening.size(), text.size() - kOpening.size() - kClosing.size()))};
  double percent = 0.0;
  std::string more;
  if (!(value >> percent) || (value >> more)) return std::nullopt;
  return percent;
}

// "    6 NO CONVERGENCE ON PILES" gives 6 and its text.
std::optional<AnalysisOutcome> outcomeOf(std::string_view line) {
  const std::string_view text = trimmed(line);
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // Four digits at most keep std::stoi in range. The blank required after them turns away a bare
  // number and a value such as 84.38, where the digits stop at the point.
  if (digits == 0 || digits > 4 || digits == text.size() || text[digits] != ' ') {
    return std::nullopt;
  }
  AnalysisOutcome outcome;
  outcome.number = std::stoi(std::string(text.substr(0, digits)));
  outcome.text = std::string(trimmed(text.substr(digits)));
  outcome.loadPercent = partialLoadPercent(outcome.text);
  return outcome;
}

constexpr std::string_view kPlaceLine = "INPUT DATA FILE, LINE ";
constexpr std::string_view kReadingLine = "READING *";
constexpr std::string_view kBlockLine = "     ";

}  // namespace

std::map<std::string, std::string> analysisNames(std::istream& runtime) {
  std::map<std::string, std::string> names;
  std::optional<std::string> heading;
  for (std::string line; std::getline(runtime, line);) {
    const std::string_view text = trimmed(line);
    if (auto next = headingOf(text)) {
      heading = std::move(next);
      continue;
    }
    for (const std::string_view label : {"CASE NAME :", "COMB. NAME :"}) {
      // The reset makes the first name line after a heading the one that counts; a further one has
      // no key until the next heading.
      if (heading && text.starts_with(label)) {
        names[*heading] = std::string(trimmed(text.substr(label.size())));
        heading.reset();
      }
    }
  }
  return names;
}

std::vector<AnalysisOutcome> readOutcomes(std::istream& status) {
  std::vector<AnalysisOutcome> outcomes;
  bool awaiting = false;
  for (std::string line; std::getline(status, line);) {
    if (const auto heading = headingOf(line)) {
      // Stored at once with number 0, so that a heading with no outcome line still appears in the
      // result and counts as failed.
      outcomes.push_back(AnalysisOutcome{*heading, 0, {}, {}});
      awaiting = true;
    } else if (awaiting) {
      if (auto outcome = outcomeOf(line)) {
        // outcomeOf leaves the analysis empty, so the heading has to be carried over before the
        // placeholder is overwritten.
        outcome->analysis = outcomes.back().analysis;
        outcomes.back() = *outcome;
        awaiting = false;
      }
    }
  }
  return outcomes;
}

// The message is the run of lines just before the completion block that opens with the
// input's place; a blank line or the reading log before that place means there is none.
std::vector<std::string> inputErrorDetail(std::istream& runtime) {
  std::vector<std::string> lines;
  std::size_t block = 0;  // one past the block's opening line; 0 when there is none
  for (std::string line; std::getline(runtime, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    // A later match replaces an earlier one, so the last such line of the log is used. The
    // comparison is exact, which is why the carriage return has to go first.
    if (line == kBlockLine) block = lines.size();
  }
  for (std::size_t i = block == 0 ? 0 : block - 1; i > 0; --i) {
    const std::string_view text = trimmed(lines[i - 1]);
    if (text.empty() || text.starts_with(kReadingLine)) return {};
    if (!text.starts_with(kPlaceLine)) continue;
    std::vector<std::string> detail;
    // With the block's opening line at index 9, block is 10; a place line at index 7 is met at i =
    // 8, and k takes 7 and 8, leaving the opening line out.
    for (std::size_t k = i - 1; k + 1 < block; ++k) {
      detail.push_back(lines[k].substr(0, lines[k].find_last_not_of(' ') + 1));
    }
    return detail;
  }
  return {};
}

std::vector<std::string> inputWarnings(std::istream& runtime) {
  constexpr std::string_view kWarningLine =
      "** WARNING **  INPUT THAT IS LEGAL BUT PROBABLY NOT MEANT";
  constexpr int kLinesPerWarning = 3;
  std::vector<std::string> warnings;
  int remaining = 0;
  for (std::string line; std::getline(runtime, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The opening line is itself the first of the three, and another one inside the run starts the
    // count again.
    if (trimmed(line) == kWarningLine) remaining = kLinesPerWarning;
    if (remaining == 0) continue;
    warnings.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    --remaining;
  }
  return warnings;
}

}  // namespace pilecap::cli
