// Ctrl-C while an analysis runs. The real engine finishes too quickly to be interrupted, so a
// copy of the pilecap command runs beside a stand-in engine library that runs until asked
// to stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace pilecap::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kExitStopped = 4;
constexpr int kExitInterrupted = 130;
// Generous, and only a bound against a hang: no test asserts how quickly anything happens.
constexpr auto kWaitLimit = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(10);
// The stand-in ignores the stop file for an input with this first line, so that a second
// Ctrl-C certainly arrives while the engine still runs.
constexpr std::string_view kIgnoreStopTitle = "stand-in: ignore stop";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

// An inherited LD_LIBRARY_PATH would take precedence over $ORIGIN and could load the real
// engine instead of the stand-in.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with("LD_LIBRARY_PATH=")) {
      variables.emplace_back(*entry);
    }
  }
  return variables;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void execChild(char* const* argv, char* const* envp, const char* cwd, const char* out,
                            const char* err) {
  const int inFd = ::open("/dev/null", O_RDONLY);
  const int outFd = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errFd = ::open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (inFd < 0 || outFd < 0 || errFd < 0 || ::chdir(cwd) != 0 || ::dup2(inFd, 0) < 0 ||
      ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) {
    ::_exit(127);
  }
  ::execve(argv[0], argv, envp);
  ::_exit(127);
}

// The one child a test starts. Whatever way the test ends, the child does not outlive it:
// the destructor kills and reaps it if it has not been reaped yet.
class Child {
 public:
  Child(std::vector<std::string> args, const fs::path& cwd, const fs::path& out,
        const fs::path& err) {
    std::vector<std::string> environment = childEnvironment();
    const std::vector<char*> argv = pointersTo(args);
    const std::vector<char*> envp = pointersTo(environment);
    const std::string cwdText = cwd.string();
    const std::string outText = out.string();
    const std::string errText = err.string();
    pid_ = ::fork();
    if (pid_ == 0) {
      execChild(argv.data(), envp.data(), cwdText.c_str(), outText.c_str(), errText.c_str());
    }
  }
  ~Child() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }

  // Never after the child has been reaped, when its id may belong to another process.
  void send(int number) {
    if (pid_ > 0 && !status()) {
      ::kill(pid_, number);
    }
  }

  // The exit status once the child has ended (128 + N when signal N ended it).
  std::optional<int> status() {
    int wstatus = 0;
    if (pid_ > 0 && !status_ && ::waitpid(pid_, &wstatus, WNOHANG) == pid_) {
      status_ = WIFSIGNALED(wstatus) ? 128 + WTERMSIG(wstatus) : WEXITSTATUS(wstatus);
    }
    return status_;
  }

  std::optional<int> waitForExit() {
    eventually([this] { return status().has_value(); });
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// A fresh directory per test: the copied command and stand-in in `bin`, the input and the
// output directory in `work`, the child's stdout and stderr in `capture`.
class CliInterrupt : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "pilecap_interrupt_XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    root_ = fs::canonical(name);
    for (const char* directory : {"bin", "work", "capture"}) {
      fs::create_directory(root_ / directory);
    }
    // Both copied, so that $ORIGIN of the copy can only find the stand-in.
    fs::copy_file(PILECAP_CLI, root_ / "bin" / "pilecap");
    fs::copy_file(fs::path(PILECAP_STAND_IN_DIR) / "libpilecap.so",
                  root_ / "bin" / "libpilecap.so");
  }

  void TearDown() override {
    child_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Returns once the engine runs, so that the signal handlers are in place.
  void startAnalysis(std::string_view title) {
    std::ofstream(root_ / "work" / "case.in") << title << "\n  1  2  3\n";
    child_ = std::make_unique<Child>(std::vector<std::string>{(root_ / "bin" / "pilecap").string(),
                                                              "run", "case.in", "-o", "out"},
                                     root_ / "work", root_ / "capture" / "stdout",
                                     root_ / "capture" / "stderr");
    ASSERT_TRUE(child_->started()) << "fork failed";
    const bool started = eventually([this] {
      return contains(outFile("case.progress"), "ANALYSIS STARTED") || child_->status();
    });
    ASSERT_TRUE(started && !child_->status()) << "the analysis did not start\n" << outcome();
    ASSERT_TRUE(contains(outFile("case.runtime"), "stand-in engine")) << "the real engine ran";
  }

  std::string outFile(const std::string& name) const {
    return readFile(root_ / "work" / "out" / name);
  }
  std::string stdoutText() const { return readFile(root_ / "capture" / "stdout"); }
  std::string stderrText() const { return readFile(root_ / "capture" / "stderr"); }

  std::string outcome() const {
    return "--- stdout\n" + stdoutText() + "--- stderr\n" + stderrText();
  }

  std::unique_ptr<Child> child_;

 private:
  fs::path root_;
};

struct StopSignal {
  int number;
  const char* name;
};

void PrintTo(const StopSignal& signal, std::ostream* os) { *os << signal.name; }

class CliStopSignal : public CliInterrupt, public ::testing::WithParamInterface<StopSignal> {};

TEST_P(CliStopSignal, FirstSignalStopsTheEngineCleanly) {
  ASSERT_NO_FATAL_FAILURE(startAnalysis("stand-in run"));

  child_->send(GetParam().number);

  const std::optional<int> status = child_->waitForExit();
  ASSERT_TRUE(status) << "pilecap did not end after the stop request\n" << outcome();
  EXPECT_EQ(*status, kExitStopped) << outcome();
  EXPECT_EQ(outFile("case.stop"), "1\n");
  EXPECT_TRUE(contains(stdoutText(), "*** ANALYSIS STOPPED BY USER ***")) << outcome();
  EXPECT_TRUE(contains(stderrText(), "stop requested")) << outcome();
}

INSTANTIATE_TEST_SUITE_P(Signals, CliStopSignal,
                         ::testing::Values(StopSignal{SIGINT, "Sigint"},
                                           StopSignal{SIGTERM, "Sigterm"}),
                         [](const ::testing::TestParamInfo<StopSignal>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CliInterrupt, SecondInterruptEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(startAnalysis(kIgnoreStopTitle));

  child_->send(SIGINT);
  // A signal sent while the first is still pending would merge with it.
  ASSERT_TRUE(eventually([this] { return contains(stderrText(), "stop requested"); })) << outcome();
  child_->send(SIGINT);

  const std::optional<int> status = child_->waitForExit();
  ASSERT_TRUE(status) << "pilecap did not end after the second interrupt\n" << outcome();
  EXPECT_EQ(*status, kExitInterrupted) << outcome();
  EXPECT_EQ(outFile("case.stop"), "1\n");
  EXPECT_TRUE(contains(stderrText(), "interrupted")) << outcome();
}

}  // namespace
}  // namespace pilecap::cli
