// Following a run from the outside: the engine's progress file while it runs, and the
// completion block of its runtime file afterwards.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pilecap::cli {

// One display line from the raw contents of the progress file: each line trimmed, the
// leading dash dropped, the lines joined. Empty when there is nothing to show.
std::string progressLine(std::string_view raw);

// Polls the progress file. The engine rewrites it from its start for every message, so a
// read may catch it empty or half-written; a message counts once two reads agree.
class ProgressWatcher {
 public:
  explicit ProgressWatcher(std::filesystem::path file) : file_(std::move(file)) {}

  // A message not shown before, if one has settled since the last call.
  std::optional<std::string> poll();
  // After the run the file is complete: its message, if not shown before.
  std::optional<std::string> finalMessage();

 private:
  std::optional<std::string> takeIfNew(const std::string& line);

  std::filesystem::path file_;
  std::string previous_;
  std::string shown_;
};

// Shows progress messages: one line rewritten in place on a terminal, else one line each.
class ProgressView {
 public:
  ProgressView(std::ostream& out, bool live) : out_(out), live_(live) {}

  void show(const std::string& message);
  // A line that stays on screen (written to `stream`) with the live line kept below it.
  void note(std::ostream& stream, const std::string& line);
  // Ends the live line so that later output starts on a line of its own.
  void finish();

 private:
  void draw();
  void clear();

  std::ostream& out_;
  bool live_;
  std::string current_;
  bool drawn_ = false;
};

// The lines of the engine's completion block: everything after the last line of exactly five
// blanks, trailing blanks removed. Empty when there is no such line or nothing follows it.
std::vector<std::string> completionBlock(std::istream& runtime);

}  // namespace pilecap::cli
