/*
 * Turns the INPUT argument and the optional output directory into a RunLayout, and writes and
 * reads back the Names.dat text that carries it. makeLayout derives the paths from one another,
 * checkLayout then tests them against the engine's limits and against overwriting the input, and
 * namesFileText prints them line by line. readLayout goes the other way and relies on the line
 * positions that namesFileText produces, so the two must change together. Failures are thrown as
 * CliError with an exit code.
 */
#include "names_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

#include "cli_error.h"

namespace pilecap::cli {
namespace {

namespace fs = std::filesystem;

// The type is tested before the file is opened, because opening a FIFO for reading would block
// until a writer appears.
void checkReadableFile(const std::string& input) {
  std::error_code ec;
  // status follows symbolic links, so a link to a regular file is accepted.
  const fs::file_status status = fs::status(input, ec);
  if (ec) {
    throw CliError(kExitNoInput, "cannot open input file '" + input + "': " + ec.message());
  }
  if (!fs::is_regular_file(status)) {
    throw CliError(kExitNoInput, "input '" + input + "' is not a regular file");
  }
  // Opening the file asks the system itself whether this process may read it; the descriptor is
  // closed again at once.
  const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    throw CliError(kExitNoInput, "cannot read input file '" + input +
                                     "': " + std::generic_category().message(errno));
  }
  ::close(fd);
}

// Resolves the directory but keeps the file's own name, so that a symbolic link given as
// INPUT still names the reports and the moment-curvature file after the link.
fs::path absoluteInput(const std::string& input) {
  const fs::path path = fs::absolute(input);
  std::error_code ec;
  const fs::path directory = fs::canonical(path.parent_path(), ec);
  // If the directory cannot be resolved, the absolute path is still tidied of "." and ".."
  // textually, without following links.
  return ec ? path.lexically_normal() : directory / path.filename();
}

// Without -o the directory is placed under the current directory, not beside the input:
// /data/pile.dat gives ./pile_out as an absolute path.
fs::path absoluteOutdir(const std::optional<std::string>& outdir, const std::string& stem) {
  if (!outdir) {
    return fs::current_path() / (stem + "_out");
  }
  fs::path path = fs::absolute(*outdir).lexically_normal();
  // A trailing slash leaves an empty file name after normalizing, so "out/" is cut back to "out"
  // and both spellings give the same path.
  return path.has_filename() ? path : path.parent_path();
}

// Compares the files themselves rather than their spelling, so links to one file match. An error,
// such as a path that does not exist, counts as not the same.
bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// Looks beside the input for a regular file with its stem, /data/pile.mc for /data/pile.dat; its
// absence is no error.
std::optional<fs::path> momentCurvatureFile(const fs::path& input, const std::string& stem) {
  const fs::path path = input.parent_path() / (stem + std::string(kMomentCurvatureSuffix));
  std::error_code ec;
  // An input named like its own moment-curvature file must not be named twice.
  if (!fs::is_regular_file(path, ec) || sameFile(path, input)) {
    return std::nullopt;
  }
  return path;
}

// Expects a non-empty name, since back() reads its last character. The length is counted in bytes:
// 256 passes, 257 is refused.
void checkName(const std::string& what, const std::string& name) {
  if (name.size() > kMaxPathLength) {
    throw CliError(kExitCantCreate, what + " '" + name + "' has " + std::to_string(name.size()) +
                                        " characters; at most " + std::to_string(kMaxPathLength) +
                                        " are possible: use a shorter name or directory");
  }
  // Names.dat holds one name per line and the engine drops trailing blanks.
  if (name.find_first_of("\n\r") != std::string::npos || name.back() == ' ') {
    throw CliError(kExitCantCreate, what + " '" + name +
                                        "' cannot be passed to the engine: it contains a line "
                                        "break or ends with a blank");
  }
}

// Bare file names, relative to the output directory: Names.dat, the 21 reports and the front end's
// three files, 25 in all.
std::vector<std::string> writtenNames(const RunLayout& layout) {
  std::vector<std::string> names{std::string(kNamesFile)};
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    names.push_back(layout.reportName(static_cast<Report>(i)));
  }
  for (const std::string_view suffix : {kJsonSuffix, kHtmlSuffix, kCompletionSuffix}) {
    names.push_back(layout.stem + std::string(suffix));
  }
  return names;
}

}  // namespace

// The enumerator's value is the index into kReports, so the enum and the table must keep the same
// order. Stem "pile" and Report::Summary give "pile.summary"; at() throws for a value beyond the
// table.
std::string RunLayout::reportName(Report report) const {
  return stem + std::string(kReports.at(static_cast<std::size_t>(report)).suffix);
}

// The order matters: the stem comes from the resolved input, and both the default output directory
// and the moment-curvature path need the stem.
RunLayout makeLayout(const std::string& input, const std::optional<std::string>& outdir) {
  checkReadableFile(input);
  RunLayout layout;
  layout.input = absoluteInput(input);
  layout.stem = layout.input.stem().string();
  layout.outdir = absoluteOutdir(outdir, layout.stem);
  layout.momentCurvature = momentCurvatureFile(layout.input, layout.stem);
  return layout;
}

void checkLayout(const RunLayout& layout) {
  checkName("input path", layout.input.string());
  if (layout.momentCurvature) {
    checkName("moment-curvature file path", layout.momentCurvature->string());
  }
  for (const std::string& name : writtenNames(layout)) {
    checkName("report file name", name);
    const fs::path path = layout.outdir / name;
    // Catches, for example, input /data/pile.out with -o /data, where the output report would also
    // be /data/pile.out.
    if (sameFile(path, layout.input)) {
      throw CliError(kExitCantCreate, "'" + path.string() +
                                          "' would overwrite the input file: choose another "
                                          "output directory with -o");
    }
  }
}

RunLayout readLayout(const fs::path& outdir) {
  // Made absolute and normalized as in absoluteOutdir, so that a trailing slash does not matter.
  const fs::path directory = fs::absolute(outdir).lexically_normal();
  const fs::path names = directory / kNamesFile;
  std::ifstream in(names);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Line 5 names the input data file, line 6 the echo file: STEM.echo.
  const std::string_view echoSuffix = kReports[static_cast<std::size_t>(Report::Echo)].suffix;
  // A file that cannot be opened yields no lines and so ends in this same error. The size is
  // tested first because lines[0] and lines[5] are read after it.
  if (lines.size() < 6 || lines[0] != "pilecap" || !lines[5].ends_with(echoSuffix)) {
    throw CliError(kExitNoInput, "'" + names.string() +
                                     "' is missing or not written by pilecap: give the output "
                                     "directory of a pilecap run");
  }
  RunLayout layout;
  layout.input = lines[4];
  // "pile.echo" without the five characters of ".echo" gives the stem "pile". The moment-curvature
  // path is not read back and stays empty.
  layout.stem = lines[5].substr(0, lines[5].size() - echoSuffix.size());
  layout.outdir = directory.has_filename() ? directory : directory.parent_path();
  return layout;
}

std::string namesFileText(const RunLayout& layout, std::string_view version) {
  std::string text = "pilecap\n" + std::string(version) + "\n" + layout.input.string() + "\n\n";
  text += layout.input.string() + "\n";
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    text += layout.reportName(static_cast<Report>(i)) + "\n";
  }
  // Without a moment-curvature file the last line is left empty, so the number of lines stays the
  // same.
  text += (layout.momentCurvature ? layout.momentCurvature->string() : std::string()) + "\n";
  return text;
}

}  // namespace pilecap::cli
