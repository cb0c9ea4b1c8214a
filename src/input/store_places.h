// Where the rows that refer to other tables were read. Most references can be checked only
// once the whole file is read (a pile row names a property that follows it); the readers
// note the line of each such row here, so that the check names it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pilecap {

struct InputPlaces {
  // Keyed by the section and the row as the messages name them ("PILE ROW 3").
  std::map<std::string, int, std::less<>> lines;

  void note(std::string_view section, std::string_view row, int line) {
    lines[key(section, row)] = line;
  }
  // 0 when the row was not noted.
  int lineOf(std::string_view section, std::string_view row) const {
    const auto found = lines.find(key(section, row));
    return found == lines.end() ? 0 : found->second;
  }
  // The first line of an input message: the line when it is known, and the section.
  std::string placeLine(std::string_view section, std::string_view row) const {
    const int line = lineOf(section, row);
    return "    INPUT DATA FILE, " +
           (line > 0 ? "LINE " + std::to_string(line) + ", " : std::string()) +
           "SECTION: " + std::string(section);
  }

  friend bool operator==(const InputPlaces&, const InputPlaces&) = default;

 private:
  static std::string key(std::string_view section, std::string_view row) {
    return std::string(section) + ": " + std::string(row);
  }
};

}  // namespace pilecap
