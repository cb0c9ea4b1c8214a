/*
 * Splits lines into words and converts them strictly. The two list functions first compare the
 * word count, then convert word by word with real or wholeNumber, and one bad word voids the whole
 * list.
 */
#include "text_fields.h"

#include <cstdlib>
#include <sstream>

namespace pilecap::cli {

std::string_view trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \r") - first + 1);
}

std::vector<std::string> wordsOf(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool real(const std::string& word, double& value) {
  // The end pointer must reach the end of the word: "12abc" is refused, and so is "1.0D+3", as
  // strtod stops at the D.
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return !word.empty() && end == word.c_str() + word.size();
}

bool wholeNumber(const std::string& word, int& value) {
  char* end = nullptr;
  // strtol saturates on overflow, so a huge number still exceeds kMostEntries and is refused.
  // `value` is written even then, so callers must heed the result before using it.
  const long number = std::strtol(word.c_str(), &end, 10);
  value = static_cast<int>(number);
  return !word.empty() && end == word.c_str() + word.size() && number >= 0 &&
         number <= kMostEntries;
}

std::optional<std::vector<double>> reals(const std::vector<std::string>& words,
                                         std::size_t count) {
  if (words.size() != count) return std::nullopt;
  std::vector<double> values(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (!real(words[k], values[k])) return std::nullopt;
  }
  return values;
}

std::optional<std::vector<int>> wholeNumbers(const std::vector<std::string>& words,
                                             std::size_t count) {
  if (words.size() != count) return std::nullopt;
  std::vector<int> values(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (!wholeNumber(words[k], values[k])) return std::nullopt;
  }
  return values;
}

}  // namespace pilecap::cli
