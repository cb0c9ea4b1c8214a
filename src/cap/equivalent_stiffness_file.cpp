/*
 * Reads a fixed-column text file back into an EquivalentStiffnessFile and forms each pile's node
 * springs from the ratios read. EQSREAD gets the increment count of every pile group from the
 * store, loads the lines of the run's file and hands both to the parse function. A single Parser
 * then walks the lines once, in order: load case, matrix, one block per pile group, and the end
 * check. The parser keeps its first fault and ignores calls made after it, so the steps need few
 * tests between them, and a partly filled result is dropped at the end.
 */
#include "cap/equivalent_stiffness_file.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "cap/equivalent_stiffness_layout.h"
#include "format/line_helpers.h"
#include "format/report_stream.h"

namespace pilecap {

namespace {

using namespace eqs_layout;

// Strips the blank character alone: a tab or carriage return counts as content, so a field or line
// end holding one is refused. Text of blanks only gives an empty view.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool blank(std::string_view text) { return trimmed(text).empty(); }

// Columns [start, start + width) of the line; columns past its end count as blanks.
std::string_view columns(std::string_view line, int start, int width) {
  // substr throws when its start lies past the end, hence the test first; a width reaching past
  // the end is merely cut short.
  const auto from = static_cast<std::size_t>(start);
  if (from >= line.size()) return {};
  return line.substr(from, static_cast<std::size_t>(width));
}

// Turns a 0-based start into 1-based inclusive columns: start 6 and width 16 give "COLUMNS 7-22".
std::string columnText(int start, int width) {
  return "COLUMNS " + std::to_string(start + 1) + "-" + std::to_string(start + width);
}

// A report-number field: one number alone between blanks.
std::optional<double> number(std::string_view field) {
  const std::string_view text = trimmed(field);
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The conversion must use up the whole text. "1.5 2.5" stops after the first number and is
  // refused, as is a value out of double's range.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Accepts whole numbers only: for "7.0" the conversion stops at the point, short of the end, and
// nothing is returned.
std::optional<int> integer(std::string_view field) {
  const std::string_view text = trimmed(field);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the lines in order and keeps the first fault.
class Parser {
 public:
  // The parser keeps a view of the caller's lines, so they must outlive it.
  explicit Parser(std::span<const std::string> lines) : lines_(lines) {}

  const EquivalentStiffnessFault& fault() const { return fault_; }
  bool failed() const { return failed_; }

  // The next line, or nothing (a fault) at the end of the file.
  std::optional<std::string_view> next(std::string_view expected) {
    if (failed_) return std::nullopt;
    if (index_ >= lines_.size()) {
      fail(static_cast<int>(lines_.size()) + 1, "THE FILE ENDS BEFORE " + std::string(expected));
      return std::nullopt;
    }
    // Once advanced, index_ is both the 0-based position of the next line and the 1-based number
    // of the line just returned, which is what lineNumber() relies on.
    ++index_;
    return std::string_view(lines_[index_ - 1]);
  }

  void heading(std::string_view text) {
    const std::optional<std::string_view> line = next("THE HEADING " + quoted(text));
    // Both sides go through trimRight because written lines close with a blank that the heading
    // constants do not have.
    if (line && trimRight(*line) != trimRight(text)) {
      fail(lineNumber(), "NOT THE HEADING " + quoted(text));
    }
  }

  // A line of `indent` blanks, then `count` fields of `width` columns, then only blanks.
  void values(std::string_view what, int indent, int count, int width, std::span<double> out,
              int firstWidth = 0) {
    // The caller must give `out` room for `count` values. Fields read before a fault stay stored
    // there, so the content counts only while the parser has not failed.
    const std::optional<std::string_view> line = next(std::string(what));
    if (!line) return;
    if (!blank(columns(*line, 0, indent))) {
      fail(lineNumber(), std::string(what) + ": " + columnText(0, indent) + " ARE NOT BLANK");
      return;
    }
    int start = indent;
    for (int i = 0; i < count; ++i) {
      // A firstWidth of 0 leaves all fields equally wide. A node line in space has indent 6, a
      // first width of 16 and then 17, so its fields are columns 7-22, 23-39 and 40-56.
      const int w = i == 0 && firstWidth > 0 ? firstWidth : width;
      const std::optional<double> value = number(columns(*line, start, w));
      if (!value) {
        fail(lineNumber(), std::string(what) + ": NO NUMBER IN " + columnText(start, w));
        return;
      }
      out[static_cast<std::size_t>(i)] = *value;
      start += w;
    }
    // The result can be ignored here, since rest() has already recorded any fault.
    rest(*line, start, what);
  }

  // A line opening with `label`, then an integer in `width` columns.
  std::optional<int> labelled(std::string_view label, int width, std::string_view what) {
    const std::optional<std::string_view> line = next(std::string(what));
    if (!line) return std::nullopt;
    // The number starts right behind the label: "LOAD CASE : " has 12 characters, so its
    // five-column number is in columns 13-17.
    const int start = static_cast<int>(label.size());
    if (!line->starts_with(label)) {
      fail(lineNumber(), "NOT " + std::string(what));
      return std::nullopt;
    }
    const std::optional<int> value = integer(columns(*line, start, width));
    if (!value) {
      fail(lineNumber(), std::string(what) + ": NO NUMBER IN " + columnText(start, width));
      return std::nullopt;
    }
    if (!rest(*line, start + width, what)) return std::nullopt;
    return value;
  }

  // Nothing but blank lines after the last pile group.
  void end(std::size_t groups) {
    if (failed_) return;
    for (; index_ < lines_.size(); ++index_) {
      // Blank lines at the end of the file are accepted; the first line with content is the fault.
      if (blank(lines_[index_])) continue;
      fail(static_cast<int>(index_) + 1,
           "MORE LINES THAN THE " + std::to_string(groups) + " PILE GROUPS OF THE ANALYSIS");
      return;
    }
  }

  void fail(int line, std::string what) {
    // Later faults are often consequences of the first, so the first one stands with its line
    // number.
    if (failed_) return;
    failed_ = true;
    fault_ = {line, std::move(what)};
  }

  // The line read last, from 1.
  int lineNumber() const { return static_cast<int>(index_); }

 private:
  static std::string quoted(std::string_view text) {
    std::string out(1, '"');
    out.append(trimmed(text));
    out.push_back('"');
    return out;
  }
  bool rest(std::string_view line, int start, std::string_view what) {
    // The min keeps substr from throwing on a line shorter than its fields; such a line has
    // nothing left over.
    if (blank(line.substr(std::min(line.size(), static_cast<std::size_t>(start))))) return true;
    // As a 0-based offset, `start` is the first column behind the fields, which equals the 1-based
    // number of the last field column.
    fail(lineNumber(), std::string(what) + ": MORE AFTER COLUMN " + std::to_string(start));
    return false;
  }

  std::span<const std::string> lines_;
  std::size_t index_ = 0;
  EquivalentStiffnessFault fault_;
  bool failed_ = false;
};

// Each row is read straight into the matrix; for N = 6 it takes 5 + 6 * 19 = 119 columns. After a
// fault the remaining passes do nothing.
template <std::size_t N>
void readMatrix(Parser& parser, DofMatrix<N>& matrix) {
  parser.heading(kMatrixTitle);
  for (std::size_t i = 0; i < N; ++i) {
    parser.values("ROW " + std::to_string(i + 1) + " OF THE MATRIX", kMatrixIndent,
                  static_cast<int>(N), kMatrixWidth, std::span(matrix[i].values));
  }
}

// One pile group's block; the ratios of plane z only in space.
PileEquivalentSprings readPile(Parser& parser, int group, int increments, bool space) {
  PileEquivalentSprings pile;
  const std::string name = "PILE GROUP " + std::to_string(group);
  const std::optional<int> number =
      parser.labelled(kGroupLabel, kGroupWidth, "THE LINE OF " + name);
  // A missing number has already been recorded as a fault by labelled(), so only a wrong one is
  // handled here.
  if (number && *number != group) {
    parser.fail(parser.lineNumber(), "PILE GROUP " + std::to_string(*number) + " WHERE " + name +
                                         " IS EXPECTED");
  }
  // This has to come before the vectors are sized: a count such as -5 would wrap to a huge node
  // count when cast to size_t. groupIncrements gives 0 for a pile without a valid property, which
  // ends up here.
  if (increments < 1) parser.fail(parser.lineNumber(), name + " HAS NO INCREMENTS");
  if (parser.failed()) return pile;
  parser.heading(kHeadTitle);
  const int headValues = space ? 3 : 2;
  std::array<double, 3> head{};
  parser.values("THE PILE-TOP VALUES OF " + name, 0, headValues, kHeadWidth, head);
  pile.axialForce = head[0];
  pile.axialStiffness = head[1];
  pile.torsionalStiffness = space ? head[2] : 0.0;
  parser.heading(kAlongTitle);
  std::array<double, 1> h{};
  parser.values("THE INCREMENT LENGTH OF " + name, kNodeIndent, 1, kDepthWidth, h);
  pile.increment = h[0];
  // n increments have n + 1 nodes, head and tip included: 50 increments mean 51 node lines.
  const auto nodes = static_cast<std::size_t>(increments) + 1;
  pile.depth.resize(nodes);
  pile.ratioY.resize(nodes);
  // ratioZ stays empty in a plane analysis, and nodeSprings takes that emptiness as the sign to
  // use ratioY alone.
  if (space) pile.ratioZ.resize(nodes);
  for (std::size_t j = 0; j < nodes && !parser.failed(); ++j) {
    std::array<double, 3> node{};
    parser.values("NODE " + std::to_string(j) + " OF " + name, kNodeIndent, space ? 3 : 2,
                  kRatioWidth, node, kDepthWidth);
    pile.depth[j] = node[0];
    pile.ratioY[j] = node[1];
    if (space) pile.ratioZ[j] = node[2];
  }
  pile.springs = nodeSprings(pile.increment, pile.ratioY, pile.ratioZ);
  return pile;
}

}  // namespace

// Each node's ratio is multiplied by the length of pile it stands for. With h = 2 and plane ratios
// 10, 20, 30 the springs are 10, 40, 30. A ratioZ that is not empty must be at least as long as
// ratioY.
std::vector<double> nodeSprings(double increment, std::span<const double> ratioY,
                                std::span<const double> ratioZ) {
  std::vector<double> springs(ratioY.size());
  // Without this return, size() - 1 would wrap around for an empty pile.
  if (ratioY.empty()) return springs;
  const std::size_t last = ratioY.size() - 1;
  for (std::size_t j = 0; j < ratioY.size(); ++j) {
    const double ratio = ratioZ.empty() ? ratioY[j] : std::max(ratioY[j], ratioZ[j]);
    // A single node is head and tip at once and is still halved only once.
    const bool end = j == 0 || j == last;
    springs[j] = end ? ratio * increment / 2.0 : ratio * increment;
  }
  return springs;
}

template <std::size_t N>
EquivalentStiffnessRead<N> parseEquivalentStiffnessFile(std::span<const std::string> lines,
                                                        std::span<const int> increments) {
  static_assert(N == 3 || N == 6);
  constexpr bool kSpace = N == 6;
  Parser parser(lines);
  EquivalentStiffnessFile<N> file;
  const std::optional<int> loadCase =
      parser.labelled(kCaseLabel, kCaseWidth, "THE LOAD CASE LINE");
  // The 0 stands in only when the line was refused, and then the whole file is dropped below.
  file.loadCase = loadCase.value_or(0);
  readMatrix(parser, file.lastStiffness);
  for (std::size_t g = 0; g < increments.size() && !parser.failed(); ++g) {
    file.piles.push_back(readPile(parser, static_cast<int>(g) + 1, increments[g], kSpace));
  }
  parser.end(increments.size());
  if (parser.failed()) return {std::nullopt, parser.fault()};
  return {std::move(file), {}};
}

template <std::size_t N>
EquivalentStiffnessRead<N> readEquivalentStiffnessFile(const std::string& path,
                                                       std::span<const int> increments) {
  TextReader reader;
  if (!reader.open(path)) return {std::nullopt, {0, "THE FILE CANNOT BE OPENED"}};
  std::vector<std::string> lines;
  std::string line;
  while (reader.readLine(line)) lines.push_back(line);
  return parseEquivalentStiffnessFile<N>(lines, increments);
}

std::vector<int> groupIncrements(const ProblemStore& store) {
  // A negative pileCount counts as zero, and one larger than the table is cut to the rows present.
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(store.pileCount, 0)), store.pileRows.size());
  std::vector<int> increments;
  for (std::size_t g = 0; g < count; ++g) {
    const int property = store.pileRows[g].property;
    // Properties are numbered from 1, so property 3 is entry 2. An invalid one still pushes a 0,
    // which keeps entry g matched to pile group g + 1.
    const bool known =
        property >= 1 && static_cast<std::size_t>(property) <= store.pileProperties.size();
    increments.push_back(known ? store.pileProperties[static_cast<std::size_t>(property) - 1].increments
                               : 0);
  }
  return increments;
}

template <std::size_t N>
std::optional<EquivalentStiffnessFile<N>> EQSREAD(RunContext& context, const ProblemStore& store) {
  ReportStream& stream = context.files[StreamId::EquivalentStiffness];
  // The file is read through its path, so lines still buffered in the open stream must reach it
  // first.
  if (stream.isOpen()) stream.flush();
  const std::string& path = context.files.path(StreamId::EquivalentStiffness);
  EquivalentStiffnessRead<N> read = readEquivalentStiffnessFile<N>(path, groupIncrements(store));
  if (read.file) return std::move(read.file);
  const EquivalentStiffnessFault& fault = read.fault;
  const std::string where = fault.line > 0 ? "    LINE " + std::to_string(fault.line) + ": " : "    ";
  failRun(context, CompletionCode::RunFileUnusable,
          {"    THE EQUIVALENT STIFFNESS FILE CANNOT BE READ:", where + fault.what,
           "    " + path});
  return std::nullopt;
}

// The template bodies are in this source file, so other sources can link only to the sizes
// instantiated here, 3 for plane and 6 for space.
template EquivalentStiffnessRead<3> parseEquivalentStiffnessFile<3>(std::span<const std::string>,
                                                                    std::span<const int>);
template EquivalentStiffnessRead<6> parseEquivalentStiffnessFile<6>(std::span<const std::string>,
                                                                    std::span<const int>);
template EquivalentStiffnessRead<3> readEquivalentStiffnessFile<3>(const std::string&,
                                                                   std::span<const int>);
template EquivalentStiffnessRead<6> readEquivalentStiffnessFile<6>(const std::string&,
                                                                   std::span<const int>);
template std::optional<EquivalentStiffnessFile<3>> EQSREAD<3>(RunContext&, const ProblemStore&);
template std::optional<EquivalentStiffnessFile<6>> EQSREAD<6>(RunContext&, const ProblemStore&);

}  // namespace pilecap
