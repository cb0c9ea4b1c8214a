/*
 * Turns the text of a load-settlement file into load-transfer curves and tables per pile property.
 * A reader takes in the lines, then walks them with one shared index: the main loop recognises a
 * block by its title and hands over to that block's method, which moves the index past what it
 * reads. The first fault is recorded with its line and ends the loop, while the curves and tables
 * completed before it are kept. The order of blocks matters, since a table joins the latest entry
 * and takes its pass from whether that entry already has a q-w curve.
 */
#include "load_settlement_file.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "result_columns.h"
#include "text_fields.h"

namespace pilecap::cli {
namespace {

// The layout fixes these: one row per assumed tip movement, the points of a q-w curve.
constexpr std::size_t kMarchRows = 9;
// The file prints no count for these two blocks, so fewer lines than this is a fault and not a
// shorter curve. A t-z curve differs: its own line gives its count.
constexpr std::size_t kQwPoints = 10;

constexpr std::string_view kTzTitle = "T-Z CURVES, PILE PROPERTY:";
constexpr std::string_view kQwTitle = "Q-W CURVE, PILE PROPERTY:";

using Words = std::vector<std::string>;

const Words& tzHeads() {
  static const Words heads{"CURVE", "N.", "POINTS", "DEPTH", "T", "Value", "Z", "Value"};
  return heads;
}

const Words& qwHeads() {
  static const Words heads{"Q", "Value", "W", "Value"};
  return heads;
}

// These words serve twice: read() knows the table by them, so readMarch() goes straight on to the
// unit labels.
const Words& marchHeads() {
  static const Words heads{"TOP", "LOAD", "TOP", "MOVEMENT", "TIP", "MOVEMENT", "TIP", "LOAD"};
  return heads;
}

// "(IN)   (LBS/IN**2)   (IN)": the labels inside the parentheses, and nothing else on the line.
std::optional<Words> bracketedLabels(std::string_view line) {
  // The example gives "IN", "LBS/IN**2", "IN". A blank line gives an empty list rather than
  // nothing; it is the count in unitLabels() that refuses it.
  Words labels;
  std::size_t at = 0;
  while (true) {
    // getline leaves the carriage return of a CRLF file on the line, so it is skipped like a
    // blank.
    const std::size_t open = line.find_first_not_of(" \r", at);
    if (open == std::string_view::npos) return labels;
    if (line[open] != '(') return std::nullopt;
    const std::size_t close = line.find(')', open);
    if (close == std::string_view::npos) return std::nullopt;
    labels.emplace_back(trimmed(line.substr(open + 1, close - open - 1)));
    at = close + 1;
  }
}

// Good for one read(), which moves the contents out.
class Reader {
 public:
  // Holding the lines lets curveFollows() look ahead without consuming. The views handed out by
  // line() and nextText() point into lines_, so it must not change after this.
  explicit Reader(std::istream& in) {
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }

  LoadSettlementContents read() {
    // Each turn consumes at least one line, so unknown lines are passed over and the loop ends.
    while (!contents_.problem && i_ < lines_.size()) {
      const std::string_view text = trimmed(lines_[i_++]);
      if (text.starts_with(kTzTitle)) {
        readTzCurves(text.substr(kTzTitle.size()));
      } else if (text.starts_with(kQwTitle)) {
        readQwCurve(text.substr(kQwTitle.size()));
      } else if (wordsOf(text) == marchHeads()) {
        readMarch();
      }
    }
    return std::move(contents_);
  }

 private:
  bool fail(LoadSettlementFault fault, LoadSettlementBlock block, bool atEnd) {
    contents_.problem =
        LoadSettlementProblem{atEnd ? LoadSettlementFault::EndsEarly : fault, block,
                              static_cast<int>(atEnd ? lines_.size() + 1 : i_)};
    return false;
  }

  // The next line as it stands; nothing at the end of the file.
  std::optional<std::string_view> line() {
    if (i_ >= lines_.size()) return std::nullopt;
    return std::string_view(lines_[i_++]);
  }

  // The next line that is not empty.
  std::optional<std::string_view> nextText() {
    while (i_ < lines_.size()) {
      const std::string_view text = lines_[i_++];
      if (!trimmed(text).empty()) return text;
    }
    return std::nullopt;
  }

  std::optional<int> property(std::string_view rest, LoadSettlementBlock block) {
    const Words words = wordsOf(rest);
    int value = 0;
    if (words.size() != 1 || !wholeNumber(words.front(), value)) {
      fail(LoadSettlementFault::BadProperty, block, false);
      return std::nullopt;
    }
    return value;
  }

  // The next line that is not empty holds the block's column heads.
  bool columnHeads(const Words& expected, LoadSettlementBlock block) {
    const auto text = nextText();
    if (text && wordsOf(*text) == expected) return true;
    return fail(LoadSettlementFault::BadColumnHeads, block, !text);
  }

  // The next line: `count` unit labels, in parentheses or as words.
  std::optional<Words> unitLabels(std::size_t count, bool bracketed, LoadSettlementBlock block) {
    const auto text = line();
    std::optional<Words> labels;
    if (text) labels = bracketed ? bracketedLabels(*text) : wordsOf(*text);
    // A missing line and a wrong one both land here; the last argument of fail() tells them apart.
    if (!labels || labels->size() != count) {
      fail(LoadSettlementFault::BadUnitLabels, block, !text);
      return std::nullopt;
    }
    for (std::string& label : *labels) label = unitFromLabel(label);
    return labels;
  }

  // The next line as `count` numbers.
  std::optional<std::vector<double>> row(std::size_t count, LoadSettlementBlock block) {
    const auto text = line();
    auto values = text ? reals(wordsOf(*text), count) : std::nullopt;
    if (!values) fail(LoadSettlementFault::BadPoint, block, !text);
    return values;
  }

  // A curve's line starts with a number; an empty line or a heading ends the curves.
  bool curveFollows() const {
    // Only looks, so a line that ends the curves is still there for read(), which may find the
    // next title in it. Testing just the first word means a line that starts as a curve but is
    // malformed gets reported instead of quietly ending the block.
    if (i_ >= lines_.size()) return false;
    const Words words = wordsOf(lines_[i_]);
    double value = 0.0;
    return !words.empty() && real(words.front(), value);
  }

  void readTzCurves(std::string_view rest) {
    constexpr LoadSettlementBlock kBlock = LoadSettlementBlock::TzCurves;
    const auto number = property(rest, kBlock);
    if (!number) return;
    if (!columnHeads(tzHeads(), kBlock)) return;
    const auto units = unitLabels(3, true, kBlock);
    if (!units) return;
    // Added once title, heads and units are good, so a fault in those leaves no empty entry
    // behind.
    LoadTransferCurves& entry = contents_.properties.emplace_back();
    entry.property = *number;
    entry.units.depth = (*units)[0];
    entry.units.t = (*units)[1];
    entry.units.z = (*units)[2];
    while (curveFollows()) {
      const Words words = wordsOf(*line());
      TzCurve curve;
      int points = 0;
      if (words.size() != 3 || !wholeNumber(words[0], curve.number) ||
          !wholeNumber(words[1], points) || !real(words[2], curve.depth)) {
        fail(LoadSettlementFault::BadCurveLine, kBlock, false);
        return;
      }
      for (int k = 0; k < points; ++k) {
        const auto values = row(2, kBlock);
        if (!values) return;
        curve.points.push_back({(*values)[0], (*values)[1]});
      }
      // Joined after its last point: a curve cut short by a fault is dropped, the ones before it
      // stay.
      entry.tz.push_back(std::move(curve));
    }
  }

  // The q-w curve of pass 2 belongs to the t-z curves of pass 1 just before it.
  void readQwCurve(std::string_view rest) {
    constexpr LoadSettlementBlock kBlock = LoadSettlementBlock::QwCurve;
    const auto number = property(rest, kBlock);
    if (!number) return;
    if (!columnHeads(qwHeads(), kBlock)) return;
    const auto units = unitLabels(2, true, kBlock);
    if (!units) return;
    std::vector<QwPoint> points;
    for (std::size_t k = 0; k < kQwPoints; ++k) {
      const auto values = row(2, kBlock);
      if (!values) return;
      points.push_back({(*values)[0], (*values)[1]});
    }
    auto& properties = contents_.properties;
    // After t-z curves of property 1, a q-w curve of property 1 joins their entry. A second one
    // for property 1, or one for property 2, opens a new entry and so cannot overwrite the first.
    if (properties.empty() || properties.back().property != *number || properties.back().qw) {
      properties.emplace_back().property = *number;
    }
    LoadTransferCurves& entry = properties.back();
    entry.units.q = (*units)[0];
    entry.units.w = (*units)[1];
    entry.qw = std::move(points);
  }

  // A pass's table closes the curves before it; one before any curve belongs to none.
  void readMarch() {
    // Just the title line is used up here; the rows then go by in read() as unknown lines.
    if (contents_.properties.empty()) return;
    constexpr LoadSettlementBlock kBlock = LoadSettlementBlock::March;
    // Its title line is its column heads.
    const auto units = unitLabels(4, false, kBlock);
    if (!units) return;
    LoadTransferCurves& entry = contents_.properties.back();
    // The table does not name its pass, so this relies on readQwCurve() having filled the same
    // entry first.
    MarchTable table{entry.qw ? MarchPass::Bearing : MarchPass::PullOut, {}};
    for (std::size_t k = 0; k < kMarchRows; ++k) {
      const auto values = row(4, kBlock);
      if (!values) return;
      table.rows.push_back({(*values)[0], (*values)[1], (*values)[2], (*values)[3]});
    }
    // Set after the last row, so a broken table changes no units. The labels of a later pass
    // replace those of the earlier one.
    entry.units.topLoad = (*units)[0];
    entry.units.topMovement = (*units)[1];
    entry.units.tipMovement = (*units)[2];
    entry.units.tipLoad = (*units)[3];
    entry.march.push_back(std::move(table));
  }

  std::vector<std::string> lines_;
  std::size_t i_ = 0;
  LoadSettlementContents contents_;
};

// The phrases stand in the middle of the sentences of describe(), hence the article and the lower
// case.
std::string_view blockName(LoadSettlementBlock block) {
  switch (block) {
    case LoadSettlementBlock::TzCurves:
      return "the t-z curves";
    case LoadSettlementBlock::QwCurve:
      return "the q-w curve";
    case LoadSettlementBlock::March:
      return "a pass's table of head and tip values";
  }
  return "a block";
}

}  // namespace

std::string describe(const LoadSettlementProblem& problem) {
  const std::string text = "line " + std::to_string(problem.line) + ": ";
  const std::string block(blockName(problem.block));
  switch (problem.fault) {
    case LoadSettlementFault::BadProperty:
      return text + "the pile property of " + block + " is not one whole number";
    case LoadSettlementFault::BadColumnHeads:
      return text + "the column heads of " + block + " are not the ones it prints";
    case LoadSettlementFault::BadUnitLabels:
      return text + "the unit labels of " + block + " are not one per column";
    case LoadSettlementFault::BadCurveLine:
      return text + "a curve's line of " + block +
             " is not its number, its number of points and its depth";
    case LoadSettlementFault::BadPoint:
      return text + "a point of " + block + " is not the numbers of its columns";
    case LoadSettlementFault::EndsEarly:
      return text + "the file ends inside " + block;
  }
  return text;
}

LoadSettlementContents readLoadSettlementFile(std::istream& lsc) { return Reader(lsc).read(); }

// An empty file that opens is not nothing: it gives contents without properties and without a
// problem.
std::optional<LoadSettlementContents> readLoadSettlementFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  return readLoadSettlementFile(in);
}

}  // namespace pilecap::cli
