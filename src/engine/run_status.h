// The run's completion code: set once by the phase that finds a condition, never reset,
// and returned by the entry point.
#pragma once

#include <cstdint>

namespace pilecap {

namespace completion {
inline constexpr std::int32_t kCompleted = 0;
inline constexpr std::int32_t kWrongCallerCode = 1;
inline constexpr std::int32_t kRunInProgress = 2;
inline constexpr std::int32_t kPileBelowProfile = 3;
inline constexpr std::int32_t kStoppedByUser = 4;
inline constexpr std::int32_t kPileBelowProfile2D = 13;
inline constexpr std::int32_t kInputUnreadable = 40;
inline constexpr std::int32_t kNamesFileUnusable = 41;
inline constexpr std::int32_t kRunFileUnusable = 42;
inline constexpr std::int32_t kCapacityExceeded = 43;
inline constexpr std::int32_t kInvalidInput = 44;
inline constexpr std::int32_t kInternalError = 45;
// The input asks for an analysis option that this version does not provide yet.
inline constexpr std::int32_t kOptionNotAvailable = 46;
}  // namespace completion

class RunStatus {
 public:
  std::int32_t code() const { return code_; }
  bool ok() const { return code_ == 0; }
  // Keeps the first nonzero code: a later condition never hides the one that ended the run.
  void raise(std::int32_t code) {
    if (code_ == 0) code_ = code;
  }

 private:
  std::int32_t code_ = 0;
};

}  // namespace pilecap
