#include "engine/open_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/progress.h"

namespace pilecap {

namespace {

// The runtime file takes the message of a path problem only when it is itself safe to
// write; the completion block carries it there.
void openRuntimeForMessage(RunContext& context) {
  if (isDistinctPath(context.files.paths, context.namesPath, StreamId::Runtime) &&
      writeProbe(context.files.path(StreamId::Runtime)) == 0) {
    context.files[StreamId::Runtime].open(context.files.path(StreamId::Runtime));
  }
}

// Paths are checked before anything is created or rewritten: an unusable set of paths
// must never truncate a file, least of all the input.
bool acceptPaths(RunContext& context) {
  std::vector<std::string> problem = checkRunPaths(context.files.paths, context.namesPath);
  if (problem.empty()) {
    context.files.pathsChecked = true;
    return true;
  }
  openRuntimeForMessage(context);
  failRunFile(context, std::move(problem));
  return false;
}

// Every file the run will write is known to open before the first is rewritten, so that a
// run refused for one of them leaves the others as they were. The progress file is only a
// courtesy to the caller: a run goes on without it.
bool probeWrittenFiles(RunContext& context) {
  for (const FileRole& role : fileRoles()) {
    const std::string& path = context.files.path(role.stream);
    if (role.use != FileUse::Write || role.stream == StreamId::Progress || path.empty()) continue;
    const int error = writeProbe(path);
    if (error == 0) continue;
    if (role.stream != StreamId::Runtime) openRuntimeForMessage(context);
    failRunFile(context, role.stream, FileAction::Open, error);
    return false;
  }
  return true;
}

bool openInputData(RunContext& context) {
  const std::string& path = context.files.path(StreamId::InputData);
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(path, error);
  if (regular && context.files.inputData.open(path)) return true;
  const int reason = regular ? errno : error.value();
  failRunFile(context, StreamId::InputData, FileAction::Open, reason);
  return false;
}

// The moment-curvature file is optional: it is opened when it exists and left closed
// otherwise; the readers that need it say so.
void openMomentCurvature(RunContext& context) {
  const std::string& path = context.files.path(StreamId::MomentCurvature);
  std::error_code error;
  if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
    context.files.momentCurvature.open(path);
  }
}

}  // namespace

int writeProbe(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENXIO ? 0 : errno;  // a pipe whose reader is not there yet
    ::close(fd);
    return 0;
  }
  if (errno != ENOENT) return errno;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const std::string directory = parent.empty() ? "." : parent.string();
  return ::access(directory.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

// A run already ended by a file without naming one (a scratch file that cannot be read
// back, say) takes the first file named: most often the write that caused it.
void failRunFile(RunContext& context, std::vector<std::string> lines) {
  const bool unnamed =
      context.status.code() == CompletionCode::RunFileUnusable && context.files.fault.empty();
  if (context.status.ok() || unnamed) context.files.fault = std::move(lines);
  context.status.raise(CompletionCode::RunFileUnusable);
}

void failRunFile(RunContext& context, StreamId id, FileAction action, int error) {
  const std::string_view what = action == FileAction::Open ? "OPENED" : "WRITTEN";
  std::vector<std::string> lines{
      "    THE " + std::string(fileRole(id).name) + " CANNOT BE " + std::string(what) + ":",
      "    " + context.files.path(id)};
  if (error != 0) lines.push_back("    " + std::generic_category().message(error));
  failRunFile(context, std::move(lines));
}

bool openRunStream(RunContext& context, StreamId id) {
  const std::string& path = context.files.path(id);
  if (context.files.pathsChecked && context.files[id].open(path)) return true;
  failRunFile(context, id, FileAction::Open, context.files[id].error());
  return false;
}

void OPENFILES(RunContext& context) {
  const std::optional<RunFilePaths> paths = readNamesFile(context.namesPath);
  if (!paths) {
    context.status.raise(CompletionCode::NamesFileUnusable);
    return;
  }
  context.files.paths = *paths;
  if (!acceptPaths(context)) return;
  if (!probeWrittenFiles(context)) return;
  if (!openRunStream(context, StreamId::Runtime)) return;
  if (!openInputData(context)) return;
  for (const StreamId id : {StreamId::Echo, StreamId::Results, StreamId::Summary, StreamId::Plot,
                            StreamId::Status, StreamId::OutputReport, StreamId::LoadSettlement}) {
    if (!openRunStream(context, id)) return;
  }
  openMomentCurvature(context);
  PUTPROGRESS(context, {" - ANALYSIS STARTED", ""});
  for (const StreamId id :
       {StreamId::SolverTrace, StreamId::TzFile, StreamId::NodeTrace, StreamId::CaseSummary}) {
    if (!openRunStream(context, id)) return;
  }
  CHECKSTOP(context);
}

}  // namespace pilecap
