// Where a run's files live and the Names.dat that tells the engine.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pilecap::cli {

// The engine reads each path of Names.dat from a field of this width.
inline constexpr std::size_t kMaxPathLength = 256;
inline constexpr std::string_view kNamesFile = "Names.dat";

// Report files in the order of Names.dat lines 6-26.
enum class Report : std::size_t {
  Echo,
  Results,
  Summary,
  Plot,
  Runtime,
  Status,
  Output,
  Progress,
  LoadSettlement,
  StiffnessScratch,
  CapScratch,
  EnvelopeScratch,
  Stop,
  EqStiffness,
  IterationTrace,
  AxialWarnings,
  SolverTrace,
  Tz,
  CurveData,
  NodeTrace,
  CaseSummary
};

struct ReportKind {
  std::string_view suffix;
  std::string_view description;
};

inline constexpr std::array<ReportKind, 21> kReports{{
    {".echo", "echo of the input and generated p-y curves"},
    {".results", "detailed results and warnings"},
    {".summary", "summary"},
    {".plot", "plot data"},
    {".runtime", "runtime log, completion message and timing"},
    {".status", "status of each load case"},
    {".out", "output report"},
    {".progress", "latest progress message"},
    {".lsc", "load-settlement and torque-rotation curves"},
    {".stiff.tmp", "stiffness scratch file"},
    {".cap.tmp", "cap scratch file"},
    {".env.tmp", "envelope scratch file"},
    {".stop", "stop request (1 = stop)"},
    {".eqstiff", "equivalent stiffnesses"},
    {".itertrace", "iteration trace"},
    {".axialwarn", "axial warnings"},
    {".solvertrace", "solver trace"},
    {".tz", "t-z curves"},
    {".curves", "curve data"},
    {".nodetrace", "node trace"},
    {".casesum", "load case summary"},
}};

// Named in Names.dat because the engine takes every path, but no run of this version writes
// them; the help leaves them out.
inline constexpr std::array<Report, 5> kUnwrittenReports{
    Report::StiffnessScratch, Report::CapScratch, Report::EqStiffness, Report::IterationTrace,
    Report::AxialWarnings};

inline constexpr std::string_view kMomentCurvatureSuffix = ".mc";

// Files of the front end's own beside the reports: the results as data and as a page, and the
// engine's
// completion code, one line, written after every run so that `pilecap report` knows it.
inline constexpr std::string_view kJsonSuffix = ".json";
inline constexpr std::string_view kHtmlSuffix = ".html";
inline constexpr std::string_view kCompletionSuffix = ".completion";

struct RunLayout {
  std::filesystem::path input;   // absolute
  std::filesystem::path outdir;  // absolute
  std::string stem;
  std::optional<std::filesystem::path> momentCurvature;  // absolute, when present

  std::string reportName(Report report) const;
  std::filesystem::path reportPath(Report report) const { return outdir / reportName(report); }
};

// Checks that `input` is a readable regular file (else CliError, kExitNoInput) and derives
// every path of the run; nothing is created.
RunLayout makeLayout(const std::string& input, const std::optional<std::string>& outdir);

// Refuses (CliError, kExitCantCreate) a layout the engine cannot take or that would let a
// report overwrite the input.
void checkLayout(const RunLayout& layout);

// The layout of an earlier run from the Names.dat of its output directory: the input it
// named and the stem of its reports. CliError (kExitNoInput) when there is no such file or it
// is not one this front end wrote.
RunLayout readLayout(const std::filesystem::path& outdir);

// The 27 lines of Names.dat; report files are named relative to the output directory,
// which is the engine's working directory.
std::string namesFileText(const RunLayout& layout, std::string_view version);

}  // namespace pilecap::cli
