// The pilecap command run as a child process in a directory of its own, for tests that look
// at a whole run from outside.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pilecap::cli::testing {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// examples/stiffness3d with a flexible cap (control item 4 = 2 and its record): the engine
// refuses a stiffness request with a flexible cap after the echo and the closing curves
// (code 44). Written into `directory` as refused.in, with its moment-curvature file.
inline fs::path refusedInput(const fs::path& directory) {
  const fs::path example = fs::path(PILECAP_SOURCE_DIR) / "examples" / "stiffness3d";
  std::string text = readFile(example / "stiffness3d.in");
  const auto replace = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("refusedInput: no " + from);
    text.replace(at, from.size(), to);
  };
  replace("\n2 3 2 0 1 1 1 4 1", "\n2 3 2 2 1 1 1 4 1");
  replace("\n1 2 10 25000.0 900.0 0.05\n", "\n1 2 10 25000.0 900.0 0.05\n0.0 0.0 6 4 2.5E+07 0.2\n");
  writeFile(directory / "refused.in", text);
  fs::copy_file(example / "stiffness3d.mc", directory / "refused.mc",
                fs::copy_options::overwrite_existing);
  return directory / "refused.in";
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct ChildOutcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::ostream& operator<<(std::ostream& os, const ChildOutcome& outcome) {
  return os << "status " << outcome.status << "\n--- stdout\n"
            << outcome.out << "--- stderr\n"
            << outcome.err;
}

// A fresh directory removed with everything in it when the object ends.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string name = (fs::temp_directory_path() / "pilecap_child_XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = fs::canonical(name);
  }
  ~ScratchDirectory() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const fs::path& path() const { return root_; }

 private:
  fs::path root_;
};

// Runs `pilecap ARGS` in `directory` with `extraEnvironment` ("NAME=value") added to its
// environment; its output is captured in files of `directory`.
inline ChildOutcome runPilecap(const fs::path& directory, std::vector<std::string> args,
                               const std::vector<std::string>& extraEnvironment = {}) {
  args.insert(args.begin(), PILECAP_CLI);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = extraEnvironment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string out = (directory / "child.stdout").string();
  const std::string err = (directory / "child.stderr").string();
  const std::string cwd = directory.string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int inFd = ::open("/dev/null", O_RDONLY);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (inFd < 0 || outFd < 0 || errFd < 0 || ::chdir(cwd.c_str()) != 0 || ::dup2(inFd, 0) < 0 ||
        ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) {
      ::_exit(127);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return {};
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wstatus, 0);
      ADD_FAILURE() << "pilecap did not end within the time limit";
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const int status = WIFSIGNALED(wstatus) ? 128 + WTERMSIG(wstatus) : WEXITSTATUS(wstatus);
  return ChildOutcome{status, readFile(out), readFile(err)};
}

}  // namespace pilecap::cli::testing
