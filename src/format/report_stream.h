// Sequential text files of the run: a report line is assembled in memory and written whole
// when it ends, so that a line is never split between two writers.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "format/line_builder.h"

namespace pilecap {

struct FileCloser {
  void operator()(std::FILE* file) const noexcept;
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A file written from its start (an existing file is rewritten, a missing one created).
class ReportStream : public LineBuilder {
 public:
  ReportStream() = default;

  // Opens `path` for writing from its start; false when it cannot be opened.
  bool open(const std::string& path);
  // Opens `path` for appending at its end, creating it when missing.
  bool openAppend(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  // Writes the line being built and a line end.
  void endLine();
  // Writes a whole line (text, then a line end) after any line being built.
  void writeLine(std::string_view text);
  void writeEmptyLine() { writeLine({}); }
  // Raw bytes (binary records of the curve data file).
  void writeBytes(const void* data, std::size_t size);
  // Whole lines built elsewhere (a block kept in memory), after any line being built.
  void writeLines(std::string_view lines);
  void flush();
  // Writes any unfinished line, then closes; harmless when not open.
  void close();
  // True once any write, flush or close of this file has failed.
  bool failed() const { return failed_; }
  // From now on the lines are kept in memory instead of a file, until taken: a block built
  // on another thread and written to its file later, in order, with writeLines.
  void keepInMemory();
  // The lines kept so far, leaving none.
  std::string takeKept() { return std::exchange(kept_, {}); }
  // The system's error number of the first failed open, write, flush or close; 0 when none.
  int error() const { return error_; }

 private:
  bool openMode(const std::string& path, const char* mode);
  void fail();
  FileHandle file_;
  std::string path_;
  bool inMemory_ = false;
  std::string kept_;
  bool failed_ = false;
  int error_ = 0;
};

// A text file read line by line, counting lines for error messages.
class TextReader {
 public:
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  // Next line without its line end (a trailing carriage return is dropped too);
  // false at the end of the file or on a read error.
  bool readLine(std::string& text);
  int lineNumber() const { return lineNumber_; }
  void close();

 private:
  FileHandle file_;
  std::string path_;
  std::string buffer_;
  int lineNumber_ = 0;
};

}  // namespace pilecap
