#include "engine/open_files.h"

#include <filesystem>

#include "engine/progress.h"

namespace pilecap {

namespace {

// Paths are checked before anything is created or rewritten: an unusable set of paths
// must never truncate a file, least of all the input. The message goes to the runtime
// file only when that file is itself safe to write.
bool acceptPaths(RunContext& context) {
  const std::vector<std::string> problem = checkRunPaths(context.files.paths, context.namesPath);
  if (problem.empty()) {
    context.files.pathsChecked = true;
    return true;
  }
  if (isDistinctPath(context.files.paths, context.namesPath, StreamId::Runtime)) {
    context.files[StreamId::Runtime].open(context.files.path(StreamId::Runtime));
  }
  failRun(context, CompletionCode::RunFileUnusable, problem);
  return false;
}

bool openInputData(RunContext& context) {
  const std::string& path = context.files.path(StreamId::InputData);
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(path, error);
  if (regular && context.files.inputData.open(path)) return true;
  failRun(context, CompletionCode::RunFileUnusable,
          {"    THE INPUT DATA FILE CANNOT BE OPENED:", "    " + path});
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

bool openRunStream(RunContext& context, StreamId id) {
  const std::string& path = context.files.path(id);
  if (context.files.pathsChecked && context.files[id].open(path)) return true;
  failRun(context, CompletionCode::RunFileUnusable,
          {"    THE " + std::string(fileRole(id).name) + " CANNOT BE OPENED:", "    " + path});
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
