// The run's files: the roles named by Names.dat, their fixed stream numbers, and the
// streams a run keeps open between its phases.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/report_stream.h"

namespace pilecap {

// Stream numbers by role; every writer addresses a report by its role.
enum class StreamId : int {
  Runtime = 10,
  StiffnessScratch = 11,
  CapScratch = 12,
  EnvelopeScratch = 13,
  OutputReport = 14,
  InputData = 15,
  Results = 16,
  Plot = 17,
  Summary = 18,
  Status = 19,
  LoadSettlement = 20,
  Progress = 21,
  Stop = 22,
  EquivalentStiffness = 23,
  IterationTrace = 24,
  AxialWarnings = 25,
  SolverTrace = 26,
  TzFile = 27,
  CurveData = 28,
  NodeTrace = 29,
  CaseSummary = 30,
  NamesFile = 31,
  Echo = 32,
  MomentCurvature = 33,
};

inline constexpr int kStreamSlots = 34;
inline constexpr int kNamesFileLines = 27;
inline constexpr std::size_t kPathField = 256;

enum class FileUse { Write, Read };

struct FileRole {
  StreamId stream;
  int namesLine;          // line of Names.dat holding the path
  std::string_view name;  // as printed in messages
  FileUse use;
  bool required;  // an empty path ends the run
};

// The 23 roles named by Names.dat, in the order of its lines 5-27.
const std::array<FileRole, 23>& fileRoles();
const FileRole& fileRole(StreamId stream);

// Paths as read from Names.dat, by stream number ("" where none).
struct RunFilePaths {
  std::array<std::string, kStreamSlots> byStream{};
  const std::string& operator[](StreamId id) const { return byStream[static_cast<int>(id)]; }
  std::string& operator[](StreamId id) { return byStream[static_cast<int>(id)]; }
};

// Reads the 27 lines of Names.dat. Lines 1-4 are reserved and ignored; a path is used
// up to its last non-blank character. Returns nullopt when the file is missing or short.
std::optional<RunFilePaths> readNamesFile(const std::string& namesPath);

// Checks the paths before any file is touched: each fits its field, the required ones are
// present, and no two roles (nor Names.dat itself) name the same file. Returns the lines
// of a message describing the first problem, or nothing.
std::vector<std::string> checkRunPaths(const RunFilePaths& paths, const std::string& namesPath);

// True when `id` has a path of its own: within its field and shared with no other role.
// Such a file can take a message even when another path of the run is unusable.
bool isDistinctPath(const RunFilePaths& paths, const std::string& namesPath, StreamId id);

// Open streams of a run. Write streams by number; the two read streams apart.
struct RunFiles {
  RunFilePaths paths;
  bool pathsChecked = false;  // paths read and found usable: by-name files may be opened
  // The file that ended the run with code 42, what failed and the system's reason: shown
  // with the completion message, where the front end finds it.
  std::vector<std::string> fault;
  std::array<ReportStream, kStreamSlots> streams{};
  TextReader inputData;
  TextReader momentCurvature;

  ReportStream& operator[](StreamId id) { return streams[static_cast<int>(id)]; }
  const std::string& path(StreamId id) const { return paths[id]; }
};

}  // namespace pilecap
