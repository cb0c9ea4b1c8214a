// The one way a front-end step gives up: the exit status and a one-line reason.
#pragma once

#include <stdexcept>
#include <string>

namespace pilecap::cli {

// Exit statuses of the front end itself, kept clear of the engine's completion codes.
inline constexpr int kExitUsage = 64;
inline constexpr int kExitAnalysisFailed = 65;  // the engine completed, an analysis did not
inline constexpr int kExitNoInput = 66;
inline constexpr int kExitCantCreate = 73;
inline constexpr int kExitBusy = 75;  // another run holds the output directory
inline constexpr int kExitInterrupted = 130;

class CliError : public std::runtime_error {
 public:
  CliError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const noexcept { return status_; }

 private:
  int status_;
};

}  // namespace pilecap::cli
