#pragma once

// The words and numbers of the engine's plain-text channels (plot file, load-settlement file,
// output report, status file), read the same way by every reader of the front end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pilecap::cli {

// More curves or points than any run of the engine writes: the file is not what it seems.
inline constexpr int kMostEntries = 100000;

// The line without its leading and trailing blanks and carriage returns.
std::string_view trimmed(std::string_view line);

// The blank-separated words of the line.
std::vector<std::string> wordsOf(std::string_view line);

// The whole word is a number (strtod's forms).
bool real(const std::string& word, double& value);

// The whole word is a count from 0 to kMostEntries.
bool wholeNumber(const std::string& word, int& value);

// Exactly `count` words, each a number or each a count; nothing otherwise.
std::optional<std::vector<double>> reals(const std::vector<std::string>& words, std::size_t count);
std::optional<std::vector<int>> wholeNumbers(const std::vector<std::string>& words,
                                             std::size_t count);

}  // namespace pilecap::cli
