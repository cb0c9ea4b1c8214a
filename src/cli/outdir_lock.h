// One run at a time in an output directory: two engines writing the same reports would
// interleave them.
#pragma once

#include <filesystem>
#include <string_view>

namespace pilecap::cli {

// Held beside the reports; left in place, since removing a lock file races with the next
// run opening it.
inline constexpr std::string_view kLockFile = ".pilecap.lock";

// An exclusive lock on an output directory for as long as the object lives; the system
// releases it when the process ends, however it ends.
class OutdirLock {
 public:
  // Takes the lock without waiting: CliError with kExitBusy when another run holds it,
  // kExitCantCreate when the lock file cannot be opened.
  explicit OutdirLock(const std::filesystem::path& outdir);
  ~OutdirLock();
  OutdirLock(const OutdirLock&) = delete;
  OutdirLock& operator=(const OutdirLock&) = delete;

 private:
  int fd_;
};

}  // namespace pilecap::cli
