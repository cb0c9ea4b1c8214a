/*
 * Moves text between memory and sequential files. Output gathers in line_, and ending a line sends
 * it through writeBytes to the open file or, in memory mode, to kept_. The error number of the
 * first failure stays in error_ until the next open. Input is read byte by byte, and the lines
 * returned are counted.
 */
#include "format/report_stream.h"

#include <cerrno>

namespace pilecap {

void FileCloser::operator()(std::FILE* file) const noexcept {
  if (file != nullptr) std::fclose(file);
}

bool ReportStream::openMode(const std::string& path, const char* mode) {
  // Closing comes first so that a line still being built goes to the old file; the resets below
  // then start the new one with no failure recorded.
  close();
  inMemory_ = false;
  path_ = path;
  failed_ = false;
  error_ = 0;
  file_.reset(std::fopen(path.c_str(), mode));
  if (!file_) error_ = errno;
  return file_ != nullptr;
}

// Keeps the first reason: later failures are usually its consequences.
void ReportStream::fail() {
  if (!failed_) error_ = errno;
  failed_ = true;
}

bool ReportStream::open(const std::string& path) { return openMode(path, "wb"); }

bool ReportStream::openAppend(const std::string& path) { return openMode(path, "ab"); }

void ReportStream::endLine() {
  line_.push_back('\n');
  writeBytes(line_.data(), line_.size());
  line_.clear();
}

void ReportStream::writeLine(std::string_view text) {
  line_.append(text);
  endLine();
}

void ReportStream::writeLines(std::string_view lines) {
  if (lines.empty()) return;
  line_.append(lines);
  writeBytes(line_.data(), line_.size());
  line_.clear();
}

void ReportStream::keepInMemory() {
  close();
  inMemory_ = true;
}

void ReportStream::writeBytes(const void* data, std::size_t size) {
  if (inMemory_) {
    kept_.append(static_cast<const char*>(data), size);
    return;
  }
  if (!file_) return;
  if (size != 0 && std::fwrite(data, 1, size, file_.get()) != size) fail();
}

void ReportStream::flush() {
  if (file_ && std::fflush(file_.get()) != 0) fail();
}

void ReportStream::close() {
  if (!file_) return;
  if (!line_.empty()) endLine();
  // Released first so that the deleter does not close the file a second time; closing it here
  // keeps the result of fclose, which FileCloser drops.
  std::FILE* const file = file_.release();
  if (std::fclose(file) != 0) fail();
}

bool TextReader::open(const std::string& path) {
  close();
  path_ = path;
  lineNumber_ = 0;
  file_.reset(std::fopen(path.c_str(), "rb"));
  return file_ != nullptr;
}

bool TextReader::readLine(std::string& text) {
  text.clear();
  if (!file_) return false;
  int c = 0;
  // Tells an empty line from the end of the file: "a\r\n\nb" gives "a", "" and "b", then false.
  bool any = false;
  while ((c = std::getc(file_.get())) != EOF) {
    any = true;
    if (c == '\n') break;
    text.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  ++lineNumber_;
  return true;
}

void TextReader::close() { file_.reset(); }

}  // namespace pilecap
