// The shipped artefacts seen from outside: the pilecap command run as a child process, and
// the symbol table of the engine library.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pilecap::cli {
namespace {

namespace fs = std::filesystem;

// The statuses are spelled out as numbers, so the tests pin what a calling shell sees. The help
// test looks for 64, 66 and 73 in the printed text too.
constexpr int kExitUsage = 64;
constexpr int kExitNoInput = 66;
constexpr int kExitCantCreate = 73;
// Serves two checks: an input path above this length must be refused, and the file names listed in
// Names.dat may not exceed it.
constexpr std::size_t kMaxPathLength = 256;
// A bound against a hang, applied to each child separately, and not a statement about how fast a
// run should be.
constexpr auto kChildTimeout = std::chrono::minutes(5);

// A file that cannot be opened yields an empty string, so comparing the result with non-empty text
// also fails when the file is missing.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the text has left the buffer
// before a child is started.
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A final newline adds no element, but an empty line in between does: "a\n\nb\n" gives "a", "" and
// "b". The tests that count lines depend on this.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Lists bare names without descending into subdirectories. The set makes two listings comparable
// whatever order the file system returns.
std::set<std::string> entriesOf(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A fresh directory for one test: `work` is the child's working directory, `capture`
// receives its output, so that `work` holds only what the test and the command put there.
class Sandbox {
 public:
  Sandbox() {
    // mkdtemp replaces the six X characters in place, so it needs a string of its own that can be
    // written to.
    std::string name = (fs::temp_directory_path() / "pilecap_cli_XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) {
      throw std::runtime_error("mkdtemp failed");
    }
    // Links in the temporary path are resolved here, because a test later compares the absolute
    // input path in Names.dat with one built from this root.
    root_ = fs::canonical(name);
    fs::create_directory(work());
    fs::create_directory(capture());
  }
  ~Sandbox() {
    // The overload taking an error code reports failure without throwing, which matters in a
    // destructor that may run during unwinding.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A copy would remove the directory tree in its destructor while the original still uses it.
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  fs::path root() const { return root_; }
  fs::path work() const { return root_ / "work"; }
  fs::path capture() const { return root_ / "capture"; }

 private:
  fs::path root_;
};

// A status of -1 means that no exit status was obtained, because fork failed or the time limit
// passed.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Lets an assertion append the child's status and both output streams to its failure message.
std::ostream& operator<<(std::ostream& os, const Outcome& outcome) {
  return os << "status " << outcome.status << "\n--- stdout\n"
            << outcome.out << "--- stderr\n"
            << outcome.err;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void execChild(const std::vector<char*>& argv, const char* cwd, const char* out,
                            const char* err) {
  // With /dev/null as standard input, a read by the child meets end of file instead of waiting on
  // a terminal.
  const int inFd = ::open("/dev/null", O_RDONLY);
  const int outFd = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errFd = ::open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Evaluation stops at the first failing step, and the child then leaves with 127. The test sees
  // that as an unexpected status instead of a run in the wrong directory or with misdirected
  // output.
  if (inFd < 0 || outFd < 0 || errFd < 0 || ::chdir(cwd) != 0 || ::dup2(inFd, 0) < 0 ||
      ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) {
    ::_exit(127);
  }
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// Polls until the child ends: waitpid with WNOHANG returns 0 while it is still running. Past the
// deadline the child is killed and then reaped, so it does not stay behind as a zombie.
int waitBounded(pid_t pid) {
  // The steady clock is not moved by adjustments of the system time.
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
  // Follows the shell convention, so a crash cannot pass for an expected status: signal 11 gives
  // 139.
  if (WIFSIGNALED(wstatus)) {
    return 128 + WTERMSIG(wstatus);
  }
  return WEXITSTATUS(wstatus);
}

// Takes the arguments by value because argv points into these strings, which must stay alive and
// writable until exec.
Outcome runCli(const Sandbox& sandbox, std::vector<std::string> args) {
  // The program path goes in before pointers are taken, since an insertion can move the strings
  // and leave earlier pointers dangling.
  args.insert(args.begin(), PILECAP_CLI);
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  // execv finds the end of the argument list by this null pointer.
  argv.push_back(nullptr);
  // The path strings are built before fork because building them may allocate, which is not
  // async-signal-safe in the child.
  const std::string cwd = sandbox.work().string();
  const std::string out = (sandbox.capture() / "stdout").string();
  const std::string err = (sandbox.capture() / "stderr").string();
  const pid_t pid = ::fork();
  // execChild does not return, so the child never runs on into the test code.
  if (pid == 0) {
    execChild(argv, cwd.c_str(), out.c_str(), err.c_str());
  }
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return {};
  }
  // The files are read only after the wait. Capturing into files also means the child cannot block
  // on a full pipe that nobody drains.
  const int status = waitBounded(pid);
  return Outcome{status, readFile(out), readFile(err)};
}

fs::path exampleInput() {
  return fs::path(PILECAP_SOURCE_DIR) / "examples" / "group3d" / "group3d.in";
}

// An error is reported as one line that names the program.
void expectOneErrorLine(const Outcome& outcome) {
  const std::vector<std::string> lines = linesOf(outcome.err);
  // Guards the index below. A failure here returns from this helper only, and the calling test
  // goes on.
  ASSERT_EQ(lines.size(), 1u) << outcome;
  EXPECT_TRUE(lines[0].starts_with("pilecap: error: ")) << outcome;
}

TEST(CliInfo, HelpDescribesUsageDefaultsStatusesAndFiles) {
  const Sandbox sandbox;
  const Outcome outcome = runCli(sandbox, {"--help"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  EXPECT_EQ(outcome.err, "");
  // The status entries begin with a newline and two spaces, so a 4 or 64 elsewhere in the text
  // does not count.
  for (const std::string expected :
       {"pilecap run INPUT [-o OUTDIR]", "STEM_out", "Names.dat", "STEM.out", "STEM.results",
        "STEM.echo", "STEM.summary", "STEM.runtime", "STEM.mc", "\n  4 ", "\n  64 ", "\n  66 ",
        "\n  73 "}) {
    EXPECT_NE(outcome.out.find(expected), std::string::npos) << "missing '" << expected << "'\n"
                                                             << outcome;
  }
}

// Three numbers joined by dots, as in 0.1.0.
bool isDottedVersion(const std::string& text) {
  std::istringstream in(text);
  int major = -1, minor = -1, patch = -1;
  char dot1 = 0, dot2 = 0;
  in >> major >> dot1 >> minor >> dot2 >> patch;
  // The stream is tested before peek, because peeking once the end has been reached sets the fail
  // bit. "0.1.0" passes, "0.1" fails at the second dot, and "0.1.0x" leaves a character behind.
  return in && in.peek() == EOF && dot1 == '.' && dot2 == '.' && major >= 0 && minor >= 0 &&
         patch >= 0;
}

TEST(CliInfo, VersionIsOneLine) {
  const Sandbox sandbox;
  const Outcome outcome = runCli(sandbox, {"--version"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  const std::vector<std::string> lines = linesOf(outcome.out);
  ASSERT_EQ(lines.size(), 1u) << outcome;
  ASSERT_TRUE(lines[0].starts_with("pilecap ")) << outcome;
  // The prefix "pilecap " is 8 characters long, so the version starts at index 8.
  EXPECT_TRUE(isDottedVersion(lines[0].substr(8))) << outcome;
  EXPECT_EQ(outcome.err, "");
}

TEST(CliUsage, NoArgumentsPrintsUsageOnStderr) {
  const Sandbox sandbox;
  const Outcome outcome = runCli(sandbox, {});
  EXPECT_EQ(outcome.status, kExitUsage) << outcome;
  EXPECT_EQ(outcome.out, "");
  EXPECT_NE(outcome.err.find("pilecap run INPUT"), std::string::npos) << outcome;
}

TEST(CliUsage, BadCommandLinesAreRefusedWithAHint) {
  const std::vector<std::vector<std::string>> cases{
      {"frobnicate"},
      {"--frobnicate"},
      {"run"},
      {"run", "-o", "out"},
      {"run", "case.in", "-o"},
      {"run", "case.in", "-o", "a", "-o", "b"},
      {"run", "case.in", "--bogus"},
      {"run", "case.in", "other.in"},
      {"run", "case.in", "--threads"},
      {"run", "case.in", "--threads", "0"},
      {"run", "case.in", "--threads", "-1"},
      {"run", "case.in", "--threads", "two"},
      {"run", "case.in", "--threads", "2x"},
      {"run", "case.in", "--threads="},
      {"run", "case.in", "--threads=100000"},
      {"run", "case.in", "--threads", "1", "--threads", "1"},
  };
  for (const auto& args : cases) {
    const Sandbox sandbox;
    // The input exists in each case, so a refusal must come from the command line and not from a
    // missing file, which has its own status.
    writeFile(sandbox.work() / "case.in", "title\n");
    const Outcome outcome = runCli(sandbox, args);
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(outcome.status, kExitUsage) << outcome;
    const std::vector<std::string> lines = linesOf(outcome.err);
    ASSERT_EQ(lines.size(), 2u) << outcome;
    EXPECT_TRUE(lines[0].starts_with("pilecap: error: ")) << outcome;
    EXPECT_NE(lines[1].find("--help"), std::string::npos) << outcome;
    // An unchanged directory shows that the arguments were rejected before any output was created
    // there.
    EXPECT_EQ(entriesOf(sandbox.work()), std::set<std::string>{"case.in"});
  }
}

TEST(CliInput, UnusableInputIsRefusedBeforeAnythingIsCreated) {
  struct Case {
    std::string input;
    bool makeDirectory;
  };
  for (const Case& c : {Case{"absent.in", false}, Case{"folder.in", true}, Case{"", false}}) {
    const Sandbox sandbox;
    if (c.makeDirectory) {
      fs::create_directory(sandbox.work() / c.input);
    }
    // The listing is taken after the setup, since one case puts a directory there itself.
    const std::set<std::string> before = entriesOf(sandbox.work());
    const Outcome outcome = runCli(sandbox, {"run", c.input});
    SCOPED_TRACE(c.input);
    EXPECT_EQ(outcome.status, kExitNoInput) << outcome;
    expectOneErrorLine(outcome);
    EXPECT_EQ(entriesOf(sandbox.work()), before);
  }
}

TEST(CliInput, UnreadableInputIsRefused) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "file permissions do not bind the superuser";
  }
  const Sandbox sandbox;
  writeFile(sandbox.work() / "case.in", "title\n");
  // Clean-up still works, because removing a file depends on the permissions of its directory and
  // not on its own.
  fs::permissions(sandbox.work() / "case.in", fs::perms::none);
  const Outcome outcome = runCli(sandbox, {"run", "case.in"});
  EXPECT_EQ(outcome.status, kExitNoInput) << outcome;
  expectOneErrorLine(outcome);
  EXPECT_FALSE(fs::exists(sandbox.work() / "case_out"));
}

TEST(CliOutdir, OutdirThatCannotBeADirectoryIsRefused) {
  // The first name is taken by a regular file. The second needs that file as its parent directory,
  // so neither can be created.
  for (const std::string outdir : {"blocker", "blocker/sub"}) {
    const Sandbox sandbox;
    writeFile(sandbox.work() / "case.in", "title\n");
    writeFile(sandbox.work() / "blocker", "keep me\n");
    const Outcome outcome = runCli(sandbox, {"run", "case.in", "-o", outdir});
    SCOPED_TRACE(outdir);
    EXPECT_EQ(outcome.status, kExitCantCreate) << outcome;
    expectOneErrorLine(outcome);
    EXPECT_EQ(readFile(sandbox.work() / "blocker"), "keep me\n");
  }
}

// Input file names that a report of the same stem, or Names.dat, would overwrite when the
// output directory is the input's own directory.
TEST(CliOutdir, ReportThatWouldOverwriteTheInputIsRefused) {
  for (const std::string input :
       {"case.out", "case.echo", "case.runtime", "case.stop", "case.progress", "Names.dat"}) {
    const Sandbox sandbox;
    const std::string content = "title\n  1  2  3\n";
    writeFile(sandbox.work() / input, content);
    const Outcome outcome = runCli(sandbox, {"run", input, "-o", "."});
    SCOPED_TRACE(input);
    EXPECT_EQ(outcome.status, kExitCantCreate) << outcome;
    expectOneErrorLine(outcome);
    EXPECT_EQ(readFile(sandbox.work() / input), content);
    // Nothing may be added either, so the conflict has to be found before the first report is
    // written.
    EXPECT_EQ(entriesOf(sandbox.work()), std::set<std::string>{input});
  }
}

TEST(CliOutdir, ReportReachingTheInputThroughALinkIsRefused) {
  const Sandbox sandbox;
  writeFile(sandbox.work() / "case.in", "title\n");
  fs::create_directory(sandbox.work() / "out");
  // The link has the name of a report but leads to the input, so comparing path names alone would
  // miss the conflict.
  fs::create_symlink(sandbox.work() / "case.in", sandbox.work() / "out" / "case.results");
  const Outcome outcome = runCli(sandbox, {"run", "case.in", "-o", "out"});
  EXPECT_EQ(outcome.status, kExitCantCreate) << outcome;
  EXPECT_EQ(readFile(sandbox.work() / "case.in"), "title\n");
  EXPECT_FALSE(fs::exists(sandbox.work() / "out" / "Names.dat"));
}

TEST(CliOutdir, InputPathTooLongForNamesFileIsRefused) {
  const Sandbox sandbox;
  fs::path directory = sandbox.work();
  // Each round adds 61 characters, a separator and 60 letters. A start of 40 grows to 101, 162,
  // 223 and 284, where the loop ends. Splitting the length over several components keeps each name
  // short enough to create.
  while (directory.string().size() <= kMaxPathLength) {
    directory /= std::string(60, 'd');
  }
  fs::create_directories(directory);
  writeFile(directory / "case.in", "title\n");
  const Outcome outcome = runCli(sandbox, {"run", (directory / "case.in").string()});
  EXPECT_EQ(outcome.status, kExitCantCreate) << outcome;
  expectOneErrorLine(outcome);
  EXPECT_FALSE(fs::exists(sandbox.work() / "case_out"));
}

// Names.dat lines 6-26 in order.
const std::vector<std::string> kReportSuffixes{
    ".echo",      ".results",   ".summary",     ".plot",    ".runtime", ".status",    ".out",
    ".progress",  ".lsc",       ".stiff.tmp",   ".cap.tmp", ".env.tmp", ".stop",      ".eqstiff",
    ".itertrace", ".axialwarn", ".solvertrace", ".tz",      ".curves",  ".nodetrace", ".casesum",
};

struct NamesCase {
  std::string name;
  // Without a value no -o is passed, and the command chooses the directory itself.
  std::optional<std::string> outdirArgument;
  std::string expectedOutdir;  // relative to the working directory
  bool withMomentCurvature;
};

// GoogleTest calls this to show the parameter in messages.
void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class CliNamesFile : public ::testing::TestWithParam<NamesCase> {};

TEST_P(CliNamesFile, NamesEveryFileOfTheRunAndLeavesTheInputAlone) {
  const NamesCase& c = GetParam();
  ASSERT_TRUE(fs::exists(exampleInput())) << exampleInput();
  const Sandbox sandbox;
  const fs::path input = sandbox.work() / "case.in";
  const fs::path momentCurvature = sandbox.work() / "case.mc";
  // Running on a copy places the default output directory in the sandbox and not in the source
  // tree.
  fs::copy_file(exampleInput(), input);
  if (c.withMomentCurvature) {
    writeFile(momentCurvature, "moment-curvature data\n");
  }
  const std::string inputBefore = readFile(input);
  std::vector<std::string> args{"run", "case.in"};
  if (c.outdirArgument) {
    args.insert(args.end(), {"-o", *c.outdirArgument});
  }

  const Outcome outcome = runCli(sandbox, args);

  const fs::path outdir = sandbox.work() / c.expectedOutdir;
  // The exit status is not asserted here. The test needs Names.dat, and the outcome is printed if
  // it is absent.
  ASSERT_TRUE(fs::is_regular_file(outdir / "Names.dat")) << outcome;
  const std::vector<std::string> lines = linesOf(readFile(outdir / "Names.dat"));
  // The count is 4 leading lines, the input path, 21 report names and the moment-curvature line.
  // It must hold before the fixed indexes below are used.
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[4], input.string());
  for (std::size_t i = 0; i < kReportSuffixes.size(); ++i) {
    EXPECT_EQ(lines[5 + i], "case" + kReportSuffixes[i]) << "line " << 6 + i;
  }
  EXPECT_EQ(lines[26], c.withMomentCurvature ? momentCurvature.string() : "");
  std::set<std::string> distinct;
  for (std::size_t i = 4; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), kMaxPathLength) << "line " << i + 1;
    if (!lines[i].empty()) {
      // The second member of insert's result is false when the name was already in the set,
      // meaning two entries would share a file.
      EXPECT_TRUE(distinct.insert(lines[i]).second) << "line " << i + 1 << " repeats " << lines[i];
    }
  }
  EXPECT_EQ(readFile(input), inputBefore);
  EXPECT_EQ(readFile(outdir / "case.stop"), "0\n") << "no stop was requested";
  if (c.withMomentCurvature) {
    EXPECT_EQ(readFile(momentCurvature), "moment-curvature data\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outdirs, CliNamesFile,
    ::testing::Values(NamesCase{"Default", std::nullopt, "case_out", false},
                      NamesCase{"DefaultWithMomentCurvature", std::nullopt, "case_out", true},
                      NamesCase{"Nested", "nested/deeper", "nested/deeper", false}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return info.param.name; });

TEST(CliRun, BundledExampleCompletes) {
  ASSERT_TRUE(fs::exists(exampleInput())) << exampleInput();
  const Sandbox sandbox;
  // Lies beside the working directory and is passed as an absolute path, while the example is read
  // from the source tree, hence the comparison at the end.
  const fs::path outdir = sandbox.root() / "out";
  const std::string inputBefore = readFile(exampleInput());

  const Outcome outcome = runCli(sandbox, {"run", exampleInput().string(), "-o", outdir.string()});

  EXPECT_EQ(outcome.status, 0) << outcome;
  EXPECT_NE(outcome.out.find("ANALYSIS COMPLETED"), std::string::npos) << outcome;
  EXPECT_NE(outcome.out.find(outdir.string()), std::string::npos) << outcome;
  for (const std::string name : {"group3d.runtime", "group3d.echo", "group3d.out"}) {
    EXPECT_TRUE(fs::is_regular_file(outdir / name)) << name;
  }
  EXPECT_EQ(readFile(exampleInput()), inputBefore);
}

// Linker-provided symbols that may appear in a shared library's dynamic table.
bool isLinkerSymbol(const std::string& name) {
  static const std::set<std::string> names{"_init", "_fini", "__bss_start", "_edata", "_end"};
  return names.contains(name);
}

TEST(EngineLibrary, ExportsOnlyTheEntryPoint) {
  // Error output is merged in, so a failing nm shows up in the listing that the assertions print.
  const std::string command = std::string("nm -D --defined-only '") + PILECAP_LIBRARY + "' 2>&1";
  // The deleter closes the pipe on every way out of the test, and unique_ptr does not call it for
  // a null pointer.
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  ASSERT_NE(pipe, nullptr);
  std::string listing;
  // The character is held in an int so that EOF stays distinct from every byte value.
  for (int ch; (ch = std::fgetc(pipe.get())) != EOF;) {
    listing += static_cast<char>(ch);
  }
  std::vector<std::string> symbols;
  for (const std::string& line : linesOf(listing)) {
    std::istringstream fields(line);
    std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
    if (!words.empty()) {
      // The name is the last field of a line such as "0000000000001139 T IKAVEL".
      symbols.push_back(words.back());
    }
  }
  EXPECT_NE(std::find(symbols.begin(), symbols.end(), "IKAVEL"), symbols.end()) << listing;
  // Collecting the names first lets a single failure list all of them.
  std::string unexpected;
  for (const std::string& symbol : symbols) {
    if (symbol != "IKAVEL" && !isLinkerSymbol(symbol)) {
      unexpected += "\n  " + symbol;
    }
  }
  EXPECT_EQ(unexpected, "") << "exported besides IKAVEL:";
}

}  // namespace
}  // namespace pilecap::cli
