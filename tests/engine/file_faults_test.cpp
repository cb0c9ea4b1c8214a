// Files of the run that cannot be opened or written: the run ends with code 42, names the
// file and the system's reason, and a refused run leaves every report as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "engine/completion.h"
#include "engine/open_files.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

// On Linux every write to /dev/full fails with ENOSPC, as on a full disk.
constexpr const char* kFullDevice = "/dev/full";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class FileFaults : public testing::RunDirectory {
 protected:
  // Each write role holds what an earlier run left in it.
  std::map<StreamId, std::string> fillReports() const {
    std::map<StreamId, std::string> before;
    for (const FileRole& role : fileRoles()) {
      if (role.use != FileUse::Write) continue;
      before[role.stream] = "left by the previous run in the " + std::string(role.name) + "\n";
      writeFile(file(role.stream), before[role.stream]);
    }
    return before;
  }

  // The first and the last phase of a run, as when the first one ends it.
  std::int32_t openAndEnd() {
    writeNames();
    RunContext context = makeContext();
    OPENFILES(context);
    ENDRUN(context);
    return context.status.value();
  }
};

struct Unusable {
  StreamId role;
  bool directoryInPlace;  // else a path into a directory that does not exist
};

// The roles opened last at the start of the run, and the ones opened by later phases.
const Unusable kUnusable[] = {
    {StreamId::Echo, true},         {StreamId::Status, true},    {StreamId::CaseSummary, true},
    {StreamId::SolverTrace, false}, {StreamId::CurveData, true}, {StreamId::EnvelopeScratch, true},
    {StreamId::CapScratch, false},
};

TEST_F(FileFaults, AnUnusableReportTruncatesNoOther) {
  writeFile(file(StreamId::InputData), "TITLE\n");
  for (const Unusable& c : kUnusable) {
    const std::string name(fileRole(c.role).name);
    SCOPED_TRACE(name);
    RunFilePaths original = paths_;
    std::map<StreamId, std::string> before = fillReports();
    before.erase(c.role);
    before.erase(StreamId::Runtime);  // takes the message
    if (c.directoryInPlace) {
      fs::remove(file(c.role));
      fs::create_directory(file(c.role));
    } else {
      paths_[c.role] = (dir_ / "no_such_dir" / "report").string();
    }

    EXPECT_EQ(openAndEnd(), 42);

    for (const auto& [role, text] : before) {
      EXPECT_EQ(read(role), text) << fileRole(role).name;
    }
    const std::string runtime = read(StreamId::Runtime);
    const std::string reason = c.directoryInPlace ? "Is a directory" : "No such file or directory";
    EXPECT_TRUE(contains(runtime, "     THE " + name + " CANNOT BE OPENED:\n     " +
                                      paths_[c.role] + "\n     " + reason + "\n"))
        << runtime;
    if (c.directoryInPlace) {
      EXPECT_TRUE(fs::is_directory(file(c.role)));
      fs::remove(file(c.role));
    }
    paths_ = original;
  }
}

TEST_F(FileFaults, AFullDeviceIsNamedWithTheSystemsReason) {
  paths_[StreamId::Results] = kFullDevice;
  RunContext context = openedContext();
  context.files[StreamId::Results].writeLine("a line that cannot reach the device");
  ENDRUN(context);
  EXPECT_EQ(context.status.value(), 42);
  const std::string runtime = read(StreamId::Runtime);
  EXPECT_TRUE(contains(runtime,
                       "     A FILE OF THE RUN CANNOT BE USED\n"
                       "     OR ITS PATH IS NOT VALID\n"
                       "     THE RESULTS FILE CANNOT BE WRITTEN:\n"
                       "     /dev/full\n"
                       "     No space left on device\n"))
      << runtime;
}

// With the runtime file itself on the full device nothing on disk can say why the run
// failed: the console does.
TEST_F(FileFaults, ARuntimeFileThatCannotBeWrittenLeavesTheMessageOnTheConsole) {
  for (const bool writtenDuringTheRun : {true, false}) {
    SCOPED_TRACE(writtenDuringTheRun ? "written during the run" : "written only at its end");
    paths_[StreamId::Runtime] = kFullDevice;
    RunContext context = openedContext();
    if (writtenDuringTheRun) writeRuntimeMessage(context, {"     READING * TITLE AND VERSION"});
    ::testing::internal::CaptureStderr();
    ENDRUN(context);
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(context.status.value(), 42);
    EXPECT_TRUE(contains(console,
                         "pilecap: THE RUNTIME FILE CANNOT BE WRITTEN:\n"
                         "pilecap: /dev/full\n"
                         "pilecap: No space left on device\n"))
        << console;
  }
}

TEST_F(FileFaults, ACompletedRunWritesNothingOnTheConsole) {
  RunContext context = openedContext();
  ::testing::internal::CaptureStderr();
  ENDRUN(context);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(context.status.value(), 0);
}

TEST_F(FileFaults, TheProbeOpensNothingAnew) {
  const fs::path existing = dir_ / "existing";
  writeFile(existing, "kept\n");
  fs::create_directory(dir_ / "folder");
  struct Row {
    fs::path path;
    int error;
  };
  const Row rows[] = {
      {existing, 0},
      {dir_ / "absent", 0},
      {kFullDevice, 0},
      {dir_ / "folder", EISDIR},
      {dir_ / "missing" / "report", ENOENT},
      {existing / "report", ENOTDIR},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(writeProbe(row.path.string()), row.error) << row.path;
  }
  EXPECT_EQ(readFile(existing), "kept\n");
  EXPECT_FALSE(fs::exists(dir_ / "absent"));
}

}  // namespace
}  // namespace pilecap
