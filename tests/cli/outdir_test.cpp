// The output directory seen from outside: one run at a time writes into it, and a run that
// cannot write a report says which and why on the console.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace pilecap::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kExitBusy = 75;
constexpr int kRunFileUnusable = 42;
constexpr auto kChildTimeout = std::chrono::minutes(5);

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::ostream& operator<<(std::ostream& os, const Outcome& outcome) {
  return os << "status " << outcome.status << "\n--- stdout\n"
            << outcome.out << "--- stderr\n"
            << outcome.err;
}

// A directory of its own: `outdir` for the run, `capture` for what it prints.
class OutdirRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "pilecap_outdir_XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    root_ = fs::canonical(name);
    fs::create_directory(outdir());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path outdir() const { return root_ / "out"; }

  // pilecap run on the bundled example into `outdir`, or with `args`; its output captured.
  Outcome run(std::vector<std::string> args = {}) const {
    const std::string input =
        (fs::path(PILECAP_SOURCE_DIR) / "examples" / "group3d" / "group3d.in").string();
    const std::string out = (root_ / "stdout").string();
    const std::string err = (root_ / "stderr").string();
    if (args.empty()) args = {"run", input, "-o", outdir().string()};
    args.insert(args.begin(), PILECAP_CLI);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(127);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    return Outcome{waitBounded(pid), readFile(out), readFile(err)};
  }

  // What the directory holds: every regular file and its content.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(outdir())) {
      if (entry.is_regular_file()) files[entry.path().filename().string()] = readFile(entry);
    }
    return files;
  }

 private:
  static int waitBounded(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kChildTimeout;
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &wstatus, 0);
        ADD_FAILURE() << "pilecap did not end within the time limit";
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }

  fs::path root_;
};

// The lock a run in progress holds, taken the way another pilecap run takes it.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& outdir)
      : fd_(::open((outdir / ".pilecap.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
    locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~HeldLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};

TEST_F(OutdirRun, ASecondRunIntoADirectoryInUseIsRefusedAndTouchesNothing) {
  // What the first run has written so far.
  writeFile(outdir() / "Names.dat", "names of the first run\n");
  writeFile(outdir() / "group3d.stop", "0\n");
  writeFile(outdir() / "group3d.runtime", "runtime of the first run\n");
  writeFile(outdir() / "group3d.progress", " - ANALYSIS FOR LOAD CASE   1/  2 STARTED\n");
  writeFile(outdir() / "group3d.out", "report of the first run\n");
  {
    const HeldLock firstRun(outdir());
    ASSERT_TRUE(firstRun.locked());
    const auto before = contents();

    const Outcome second = run();

    EXPECT_EQ(second.status, kExitBusy) << second;
    EXPECT_EQ(second.out, "") << second;
    EXPECT_TRUE(contains(second.err, "pilecap: error: output directory '" + outdir().string() +
                                         "' is in use by another pilecap run"))
        << second;
    EXPECT_TRUE(contents() == before) << "the first run's files were changed";
  }
  const Outcome afterwards = run();
  EXPECT_EQ(afterwards.status, 0) << afterwards;
  EXPECT_NE(readFile(outdir() / "group3d.out"), "report of the first run\n")
      << "the run went ahead";
}

TEST_F(OutdirRun, HelpNamesTheLockAndTheStatusOfARefusedRun) {
  const std::string help = run({"--help"}).out;
  EXPECT_TRUE(contains(help, "\n  .pilecap.lock ")) << help;
  EXPECT_TRUE(contains(help, "\n  " + std::to_string(kExitBusy) + " ")) << help;
}

// On Linux every write to /dev/full fails with ENOSPC, as on a full disk. The envelope
// scratch file is read back by the run, which then fails on reading it.
TEST_F(OutdirRun, AFileOnAFullDiskIsNamedWithTheSystemsReason) {
  struct Row {
    std::string file;
    std::string role;
  };
  for (const Row& row :
       {Row{"group3d.results", "RESULTS FILE"}, Row{"group3d.env.tmp", "ENVELOPE SCRATCH FILE"}}) {
    SCOPED_TRACE(row.file);
    fs::remove_all(outdir());
    fs::create_directory(outdir());
    fs::create_symlink("/dev/full", outdir() / row.file);
    const Outcome outcome = run();
    EXPECT_EQ(outcome.status, kRunFileUnusable) << outcome;
    EXPECT_TRUE(contains(outcome.out, "     THE " + row.role + " CANNOT BE WRITTEN:\n     " +
                                          row.file + "\n     No space left on device\n"))
        << outcome;
  }
}

}  // namespace
}  // namespace pilecap::cli
