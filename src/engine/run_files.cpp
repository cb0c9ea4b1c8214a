/*
 * Turns the text of Names.dat into one path per stream and decides whether those paths can be used
 * together. A constant table ties a stream to its line, printed name and need for a path, and the
 * functions below walk it. readNamesFile fills a RunFilePaths, which checkRunPaths then judges as
 * a whole and isDistinctPath for a single stream. Both compare file identities instead of raw
 * text. Apart from Names.dat, no file is opened here.
 */
#include "engine/run_files.h"

#include <filesystem>
#include <stdexcept>

#include "format/line_helpers.h"

namespace pilecap {

namespace {

constexpr std::array<FileRole, 23> kRoles{{
    {StreamId::InputData, 5, "INPUT DATA FILE", FileUse::Read, true},
    {StreamId::Echo, 6, "ECHO FILE", FileUse::Write, true},
    {StreamId::Results, 7, "RESULTS FILE", FileUse::Write, true},
    {StreamId::Summary, 8, "SUMMARY FILE", FileUse::Write, true},
    {StreamId::Plot, 9, "PLOT FILE", FileUse::Write, true},
    {StreamId::Runtime, 10, "RUNTIME FILE", FileUse::Write, true},
    {StreamId::Status, 11, "STATUS FILE", FileUse::Write, true},
    {StreamId::OutputReport, 12, "OUTPUT REPORT", FileUse::Write, true},
    {StreamId::Progress, 13, "PROGRESS FILE", FileUse::Write, true},
    {StreamId::LoadSettlement, 14, "LOAD-SETTLEMENT FILE", FileUse::Write, true},
    {StreamId::StiffnessScratch, 15, "STIFFNESS SCRATCH FILE", FileUse::Write, true},
    {StreamId::CapScratch, 16, "CAP SCRATCH FILE", FileUse::Write, true},
    {StreamId::EnvelopeScratch, 17, "ENVELOPE SCRATCH FILE", FileUse::Write, true},
    {StreamId::Stop, 18, "STOP FILE", FileUse::Read, false},
    {StreamId::EquivalentStiffness, 19, "EQUIVALENT STIFFNESS FILE", FileUse::Write, true},
    {StreamId::IterationTrace, 20, "ITERATION TRACE FILE", FileUse::Write, true},
    {StreamId::AxialWarnings, 21, "AXIAL WARNINGS FILE", FileUse::Write, true},
    {StreamId::SolverTrace, 22, "SOLVER TRACE FILE", FileUse::Write, true},
    {StreamId::TzFile, 23, "T-Z FILE", FileUse::Write, true},
    {StreamId::CurveData, 24, "CURVE DATA FILE", FileUse::Write, true},
    {StreamId::NodeTrace, 25, "NODE TRACE FILE", FileUse::Write, true},
    {StreamId::CaseSummary, 26, "CASE SUMMARY FILE", FileUse::Write, true},
    {StreamId::MomentCurvature, 27, "MOMENT-CURVATURE FILE", FileUse::Read, false},
}};

// A name for comparing two paths: symbolic links and "." or ".." resolved as far as the
// path exists, so that two spellings of one file compare equal.
std::filesystem::path fileIdentity(const std::string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  // The fallback works on the text alone: it makes the path absolute and folds "." and "..", but
  // follows no symbolic links.
  if (error) resolved = std::filesystem::absolute(path, error).lexically_normal();
  return resolved;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Comparing names comes first because output files may not exist yet, and equivalent can only
  // report an error for two missing files.
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;  // hard links
}

}  // namespace

const std::array<FileRole, 23>& fileRoles() { return kRoles; }

const FileRole& fileRole(StreamId stream) {
  for (const FileRole& role : kRoles) {
    if (role.stream == stream) return role;
  }
  // Reached for StreamId::NamesFile, which has a stream number but no row in the table.
  throw std::logic_error("stream without a Names.dat role");
}

std::optional<RunFilePaths> readNamesFile(const std::string& namesPath) {
  TextReader names;
  if (!names.open(namesPath)) return std::nullopt;
  // One extra element leaves index 0 unused, so namesLine indexes the array directly.
  std::array<std::string, kNamesFileLines + 1> lines{};
  for (int line = 1; line <= kNamesFileLines; ++line) {
    if (!names.readLine(lines[line])) return std::nullopt;
  }
  RunFilePaths paths;
  for (const FileRole& role : kRoles) {
    // A line of blanks becomes an empty path here, which checkRunPaths accepts only for roles that
    // are not required.
    paths[role.stream] = std::string(trimRight(lines[role.namesLine]));
  }
  return paths;
}

std::vector<std::string> checkRunPaths(const RunFilePaths& paths, const std::string& namesPath) {
  // This pass covers all roles before the next one asks the file system about any path. A path of
  // exactly 256 characters passes, one of 257 does not.
  for (const FileRole& role : kRoles) {
    const std::string& path = paths[role.stream];
    if (path.size() > kPathField) {
      return {"    PATH OF THE " + std::string(role.name) + " IS LONGER THAN 256 CHARACTERS"};
    }
    if (path.empty() && role.required) {
      return {"    NO PATH IS GIVEN FOR THE " + std::string(role.name)};
    }
    // The system ends a path at a zero byte: two roles differing only after one would share
    // a file that the comparison below cannot see.
    if (path.find('\0') != std::string::npos) {
      return {"    PATH OF THE " + std::string(role.name) + " HOLDS A ZERO BYTE"};
    }
  }
  struct Named {
    std::string_view name;
    std::filesystem::path identity;
  };
  // Starting the list with Names.dat makes a role that points at it fail like any other duplicate.
  std::vector<Named> named{{"RUNTIME NAMES FILE", fileIdentity(namesPath)}};
  for (const FileRole& role : kRoles) {
    const std::string& path = paths[role.stream];
    if (path.empty()) continue;
    const std::filesystem::path identity = fileIdentity(path);
    for (const Named& other : named) {
      if (sameFile(identity, other.identity)) {
        return {"    THE " + std::string(role.name) + " AND THE " + std::string(other.name),
                "    NAME THE SAME FILE: " + path};
      }
    }
    named.push_back({role.name, identity});
  }
  return {};
}

bool isDistinctPath(const RunFilePaths& paths, const std::string& namesPath, StreamId id) {
  const std::string& path = paths[id];
  if (path.empty() || path.size() > kPathField || path.find('\0') != std::string::npos) {
    return false;
  }
  const std::filesystem::path identity = fileIdentity(path);
  if (sameFile(identity, fileIdentity(namesPath))) return false;
  for (const FileRole& role : kRoles) {
    const std::string& other = paths[role.stream];
    // The stream's own row must be skipped, since it would match itself. Faults in other paths do
    // not matter here, only whether they name the same file.
    if (role.stream != id && !other.empty() && sameFile(identity, fileIdentity(other))) {
      return false;
    }
  }
  return true;
}

}  // namespace pilecap
