/*
 * Exchanges short text files with the front end, opening and closing them within each call so that
 * no handle is held between calls. Both directions do nothing until the run's paths have been
 * checked, and both treat an absent path as a channel not in use. A stop request becomes a
 * completion status, and the caller must act on the returned flag.
 */
#include "engine/progress.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace pilecap {

void PUTPROGRESS(RunContext& context, std::initializer_list<std::string_view> lines) {
  const std::string& path = context.files.path(StreamId::Progress);
  if (!context.files.pathsChecked || path.empty()) return;
  std::string text;
  for (const std::string_view line : lines) {
    text.append(line);
    text.push_back('\n');
  }
  // Opening with "wb" discards the previous message, so the file never accumulates text.
  const FileHandle file(std::fopen(path.c_str(), "wb"));
  if (file) std::fwrite(text.data(), 1, text.size(), file.get());
}

int parseStopFlag(std::string_view text) {
  const auto isSeparator = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
  };
  std::size_t start = 0;
  while (start < text.size() && isSeparator(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !isSeparator(text[end])) ++end;
  std::string_view token = text.substr(start, end - start);
  // from_chars refuses a plus sign, so it is dropped first: " +1,0" yields the token "+1" and the
  // flag 1.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  int flag = 0;
  const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), flag);
  // A partly numeric token counts as no integer: "1.0" stops at the point and gives 0, not 1.
  if (error != std::errc{} || last != token.data() + token.size() || token.empty()) return 0;
  return flag;
}

bool CHECKSTOP(RunContext& context) {
  const std::string& path = context.files.path(StreamId::Stop);
  if (!context.files.pathsChecked || path.empty()) return false;
  const FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  char buffer[256];
  const std::size_t size = std::fread(buffer, 1, sizeof buffer, file.get());
  if (parseStopFlag(std::string_view(buffer, size)) != 1) return false;
  context.status.raise(CompletionCode::StoppedByUser);
  return true;
}

}  // namespace pilecap
