// A report line being assembled from fields by the line helpers (PUTREAL, PUTINT, ...).
// A report file builds each of its lines in one; a text that is not written as a file line
// at once (a progress message, a line kept for later) is built in one of its own, the same
// way, so there is a single way to build a line.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace pilecap {

class LineBuilder {
 public:
  // The line so far.
  std::string& line() { return line_; }
  const std::string& text() const { return line_; }
  void put(std::string_view text) { line_.append(text); }
  // The line so far, leaving the builder empty.
  std::string take() { return std::exchange(line_, {}); }

 protected:
  std::string line_;
};

}  // namespace pilecap
