/*
 * Turns the engine's progress and runtime files into text for the user. Raw file contents go
 * through progressLine, ProgressWatcher lets a message pass once it is stable and differs from the
 * last one, and ProgressView prints it, remembering in drawn_ whether an unfinished line stands on
 * the terminal. completionBlock is independent of these and extracts the closing message from a
 * runtime file.
 */
#include "progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace pilecap::cli {
namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view withoutDash(std::string_view line) {
  return line.starts_with('-') ? trim(line.substr(1)) : line;
}

// A file that is missing or cannot be opened reads as an empty string, which the callers treat as
// no message.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t terminalWidth() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  return 80;
}

}  // namespace

// For example, "- CASE 1" followed by "  STEP 4" becomes "CASE 1  STEP 4".
std::string progressLine(std::string_view raw) {
  std::string joined;
  std::istringstream lines{std::string(raw)};
  for (std::string line; std::getline(lines, line);) {
    const std::string_view text = withoutDash(trim(line));
    if (!text.empty()) {
      joined += (joined.empty() ? "" : "  ") + std::string(text);
    }
  }
  return joined;
}

// Reads of "", "A", "A" yield A at the third call. previous_ is updated each time, so a
// half-written text only delays the message.
std::optional<std::string> ProgressWatcher::poll() {
  const std::string line = progressLine(readFile(file_));
  const bool settled = line == previous_;
  previous_ = line;
  return settled ? takeIfNew(line) : std::nullopt;
}

std::optional<std::string> ProgressWatcher::finalMessage() {
  return takeIfNew(progressLine(readFile(file_)));
}

// Compares with the last message alone, so A, B, A shows A twice.
std::optional<std::string> ProgressWatcher::takeIfNew(const std::string& line) {
  if (line.empty() || line == shown_) {
    return std::nullopt;
  }
  shown_ = line;
  return line;
}

void ProgressView::show(const std::string& message) {
  current_ = message;
  if (live_) {
    draw();
  } else {
    out_ << message << '\n' << std::flush;
  }
}

// The live line is erased first because `stream` may be another stream on the same terminal, and
// the note would otherwise be appended to it.
void ProgressView::note(std::ostream& stream, const std::string& line) {
  clear();
  stream << line << '\n' << std::flush;
  if (live_ && !current_.empty()) {
    draw();
  }
}

void ProgressView::finish() {
  if (drawn_) {
    out_ << '\n' << std::flush;
    drawn_ = false;
  }
}

// A line longer than the terminal would wrap, and "\r" only returns to its last row.
void ProgressView::draw() {
  // Leaves the last column free. terminalWidth() is at least 1, so the subtraction cannot wrap
  // around.
  const std::size_t width = terminalWidth() - 1;
  out_ << "\r\033[K" << std::string_view(current_).substr(0, width) << std::flush;
  drawn_ = true;
}

void ProgressView::clear() {
  if (drawn_) {
    out_ << "\r\033[K" << std::flush;
    drawn_ = false;
  }
}

std::vector<std::string> completionBlock(std::istream& runtime) {
  std::vector<std::string> block;
  bool found = false;
  for (std::string line; std::getline(runtime, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line == "     ") {
      block.clear();
      found = true;
    } else if (found) {
      // For a line of blanks find_last_not_of returns npos, and npos + 1 is 0, so an empty string
      // is kept.
      block.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
  }
  return block;
}

}  // namespace pilecap::cli
