/*
 * Locks an output directory through flock on a file inside it: the constructor keeps the open
 * descriptor or throws, and the destructor closes it, which releases the lock.
 */
#include "outdir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "cli_error.h"

namespace pilecap::cli {

// Opened for reading only and never truncated, so that a lock file of any content and
// permissions serves.
OutdirLock::OutdirLock(const std::filesystem::path& outdir) {
  const std::filesystem::path path = outdir / kLockFile;
  // O_CLOEXEC matters for the lock too: a program started by exec would otherwise inherit the
  // descriptor and could keep the lock held.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) {
    throw CliError(kExitCantCreate, "cannot open the lock file '" + path.string() +
                                        "': " + std::generic_category().message(errno));
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  // Saved because close may change errno. The descriptor is closed here since no destructor runs
  // when a constructor throws.
  const int error = errno;
  ::close(fd_);
  if (error == EWOULDBLOCK) {
    throw CliError(kExitBusy, "output directory '" + outdir.string() +
                                  "' is in use by another pilecap run: wait for it to end "
                                  "or choose another directory with -o");
  }
  throw CliError(kExitCantCreate,
                 "cannot lock '" + path.string() + "': " + std::generic_category().message(error));
}

OutdirLock::~OutdirLock() { ::close(fd_); }

}  // namespace pilecap::cli
