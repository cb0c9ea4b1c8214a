/*
 * Writes a run's results into the output directory as JSON, an HTML page and CSV tables, and
 * removes those an earlier run left. writeResultFiles gets the whole text of a file from its
 * builder and hands it to writeWhole, which puts it in place by a rename. CSV names depend on the
 * analyses and piles of a run, so old tables are found by the pattern of their names. A failed
 * write throws CliError and leaves the files already written where they are.
 */
#include "result_files.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "cli_error.h"
#include "results_json.h"
#include "results_page.h"

namespace pilecap::cli {
namespace {

namespace fs = std::filesystem;

// Used both to build the names in csvName and to recognise them in isCsvOf, so the two stay in
// step.
constexpr std::string_view kCsvPile = ".pile";
constexpr std::string_view kCsvSuffix = ".csv";

// The shortest decimal that reads back as the same double; empty for no number.
std::string shortest(double value) {
  // to_chars would print "inf" or "nan"; the cell is left empty instead.
  if (!std::isfinite(value)) return {};
  // The longest shortest form of a double has 24 characters, so 32 are enough. to_chars ignores
  // the locale, so the decimal sign cannot become a comma and split the cell.
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} ? std::string(text.data(), end) : std::string();
}

std::string csvHeading(const std::string& name, const std::optional<std::string>& unit) {
  return unit && !unit->empty() ? name + " (" + *unit + ")" : name;
}

// Written beside the target and renamed over it, so that a reader never sees half a file.
void writeWhole(const fs::path& path, const std::string& text) {
  // Kept in the target's directory so that the rename stays within one file system.
  const fs::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered text may reach the disk only at the close, so the check comes after it. A failed
    // open is caught by the same check, as the stream stays in its failed state.
    out.close();
    if (!out) {
      throw CliError(kExitCantCreate, "cannot write '" + path.string() +
                                          "': " + std::generic_category().message(errno));
    }
  }
  std::error_code ec;
  fs::rename(partial, path, ec);
  if (ec) {
    throw CliError(kExitCantCreate, "cannot write '" + path.string() + "': " + ec.message());
  }
}

// A CSV table of an earlier run, never the input itself.
bool isCsvOf(const fs::path& path, const RunLayout& layout) {
  const std::string name = path.filename().string();
  std::error_code ec;
  // The dot after the stem keeps "group3d2.case1.pile1.csv" out when the stem is "group3d".
  return name.starts_with(layout.stem + ".") && name.ends_with(kCsvSuffix) &&
         name.find(kCsvPile) != std::string::npos && !fs::equivalent(path, layout.input, ec);
}

void removeCsvFiles(const RunLayout& layout) {
  std::error_code ec;
  // A directory that cannot be opened gives an empty loop, not an exception.
  for (const auto& entry : fs::directory_iterator(layout.outdir, ec)) {
    if (isCsvOf(entry.path(), layout)) fs::remove(entry.path(), ec);
  }
}

// The input's own dimension wins. Without it the head line decides: a plane analysis has 3
// displacements, 3 forces and a stress, 7 values in all.
AnalysisDimension dimensionOf(const RunResults& results, const ReportedPile& pile) {
  if (results.facts.dimension) return *results.facts.dimension;
  return pile.global.size() == 7 ? AnalysisDimension::Plane : AnalysisDimension::Space;
}

}  // namespace

std::string csvName(const std::string& stem, const std::string& analysis, int pile) {
  const auto name = analysisName(analysis);
  if (!name) return {};
  std::string tag;
  if (name->kind == "load case") {
    tag = "case" + std::to_string(name->number);
  } else if (name->kind == "load combination") {
    tag = "comb" + std::to_string(name->number);
  } else {
    // The plain kinds are handled above, so only envelopes get here: number 1 of a load case
    // envelope gives "case-env-min", number 3 would give "case-env-3".
    const std::string set = name->kind.starts_with("load case") ? "case" : "comb";
    const std::string which = name->number == 1   ? "min"
                              : name->number == 2 ? "max"
                                                  : std::to_string(name->number);
    tag = set + "-env-" + which;
  }
  return stem + "." + tag + std::string(kCsvPile) + std::to_string(pile) + std::string(kCsvSuffix);
}

// The header is x and then one heading for each flag that is not zero, in flag order; the rows are
// written as they stand, so their values must follow that same order.
std::string alongPileCsv(const RunResults& results, const ReportedPile& pile) {
  const std::optional<UnitSystem> units = results.facts.units;
  const auto unit = [&](Quantity quantity) -> std::optional<std::string> {
    if (!units) return std::nullopt;
    return unitOf(quantity, *units);
  };
  std::string text = csvHeading("x", unit(Quantity::Length));
  for (std::size_t k = 0; k < pile.flags.size(); ++k) {
    if (pile.flags[k] == 0) continue;
    const int number = static_cast<int>(k) + 1;
    const auto column = alongPileColumn(number, dimensionOf(results, pile));
    text += ",";
    // A flagged column without a known name still needs a heading, or the later headings would
    // shift against their values.
    text += column ? csvHeading(column->name, unit(column->quantity))
                   : "column " + std::to_string(number);
  }
  text += "\n";
  for (const std::vector<double>& row : pile.rows) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (k > 0) text += ",";
      text += shortest(row[k]);
    }
    text += "\n";
  }
  return text;
}

void removeResultFiles(const RunLayout& layout) {
  std::error_code ec;
  fs::remove(layout.outdir / (layout.stem + std::string(kJsonSuffix)), ec);
  fs::remove(layout.outdir / (layout.stem + std::string(kHtmlSuffix)), ec);
  fs::remove(layout.outdir / (layout.stem + std::string(kCompletionSuffix)), ec);
  removeCsvFiles(layout);
}

std::vector<std::string> writeResultFiles(const RunLayout& layout, const RunResults& results,
                                          ResultRequest request, std::string_view version) {
  std::vector<std::string> written;
  if (request.json) {
    const std::string name = layout.stem + std::string(kJsonSuffix);
    writeWhole(layout.outdir / name, resultsJson(results, version).dump() + "\n");
    written.push_back(name);
  }
  if (request.html) {
    const std::string name = layout.stem + std::string(kHtmlSuffix);
    writeWhole(layout.outdir / name, resultsPage(results, version));
    written.push_back(name);
  }
  if (request.csv) {
    // Without this, tables of piles or analyses that the new results no longer have would stay
    // among the new ones.
    removeCsvFiles(layout);
    for (const ReportedAnalysis& analysis : results.report.analyses) {
      for (const ReportedPile& pile : analysis.piles) {
        const std::string name = csvName(layout.stem, analysis.label, pile.number);
        // Skips an analysis whose label cannot be read and a pile without an along-pile table.
        if (name.empty() || pile.flags.empty()) continue;
        writeWhole(layout.outdir / name, alongPileCsv(results, pile));
        written.push_back(name);
      }
    }
  }
  return written;
}

}  // namespace pilecap::cli
