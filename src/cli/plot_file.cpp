#include "plot_file.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "text_fields.h"

namespace pilecap::cli {
namespace {

constexpr std::string_view kAxialHeading = "* AXIAL LOAD-DISPLACEMENT CURVES *";
constexpr std::string_view kTorsionHeading = "* TORQUE-ROTATION CURVES *";
constexpr std::string_view kPyHeading = "* GENERATED P-Y CURVES *";

class Reader {
 public:
  explicit Reader(std::istream& in) {
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }

  PlotFileContents read() {
    while (!contents_.problem && i_ < lines_.size()) {
      const std::string_view text = trimmed(lines_[i_++]);
      if (text == kAxialHeading) {
        readLoadCurves(contents_.curves.loadSettlement);
      } else if (text == kTorsionHeading) {
        readLoadCurves(contents_.curves.torqueRotation);
      } else if (text == kPyHeading) {
        readPyCurves();
      }
    }
    return std::move(contents_);
  }

 private:
  // The next line that is not empty, as words; nothing at the end of the file.
  std::optional<std::vector<std::string>> next() {
    while (i_ < lines_.size()) {
      std::vector<std::string> words = wordsOf(lines_[i_++]);
      if (!words.empty()) return words;
    }
    return std::nullopt;
  }

  // The words of the next line that is not empty, without taking it.
  std::optional<std::vector<std::string>> peek() {
    const std::size_t at = i_;
    auto words = next();
    i_ = at;
    return words;
  }

  bool fail(PlotFileFault fault, bool atEnd) {
    contents_.problem = PlotFileProblem{atEnd ? PlotFileFault::EndsEarly : fault,
                                        static_cast<int>(atEnd ? lines_.size() + 1 : i_)};
    return false;
  }

  // A count line, then `count` items.
  std::optional<int> count() {
    const auto words = next();
    const auto value = words ? wholeNumbers(*words, 1) : std::nullopt;
    if (!value) {
      fail(PlotFileFault::BadCount, !words);
      return std::nullopt;
    }
    return value->front();
  }

  std::optional<std::vector<int>> header() {
    const auto words = next();
    auto values = words ? wholeNumbers(*words, 3) : std::nullopt;
    if (!values) fail(PlotFileFault::BadCurveHeader, !words);
    return values;
  }

  // `count` rows of an index and two values, or of two values.
  std::optional<std::vector<double>> point(std::size_t values) {
    const auto words = next();
    auto row = words ? reals(*words, values) : std::nullopt;
    if (!row) fail(PlotFileFault::BadPoint, !words);
    return row;
  }

  // Per curve: its number twice and its points, each its index, the load and the displacement.
  void readLoadCurves(std::vector<LoadCurve>& curves) {
    const auto curveCount = count();
    for (int c = 0; curveCount && c < *curveCount; ++c) {
      const auto head = header();
      if (!head) return;
      LoadCurve curve{(*head)[0], {}};
      for (int k = 0; k < (*head)[2]; ++k) {
        const auto row = point(3);
        if (!row) return;
        curve.points.push_back({(*row)[1], (*row)[2]});
      }
      curves.push_back(std::move(curve));
    }
  }

  // Per request: its number, the pile row and the number of points, 0 for none; a generated
  // curve then has its depth on a line of its own and its (y, p) rows.
  void readPyCurves() {
    const auto requestCount = count();
    for (int j = 0; requestCount && j < *requestCount; ++j) {
      const auto head = header();
      if (!head) return;
      PrintedPyCurve curve{(*head)[0], (*head)[1], std::nullopt, {}};
      // A curve the criterion had nothing to print for has its line alone.
      const auto start = (*head)[2] > 0 ? peek() : std::nullopt;
      if (start && start->size() == 1) {
        double depth = 0.0;
        if (!real(next()->front(), depth)) {
          fail(PlotFileFault::BadPoint, false);
          return;
        }
        curve.depth = depth;
        for (int k = 0; k < (*head)[2]; ++k) {
          const auto row = point(2);
          if (!row) return;
          curve.points.push_back({(*row)[0], (*row)[1]});
        }
      } else if ((*head)[2] > 0 && !start) {
        fail(PlotFileFault::EndsEarly, true);
        return;
      }
      contents_.curves.py.push_back(std::move(curve));
    }
  }

  std::vector<std::string> lines_;
  std::size_t i_ = 0;
  PlotFileContents contents_;
};

}  // namespace

std::string describe(const PlotFileProblem& problem) {
  std::string text = "line " + std::to_string(problem.line) + ": ";
  switch (problem.fault) {
    case PlotFileFault::BadCount:
      return text + "the number of curves is not one whole number";
    case PlotFileFault::BadCurveHeader:
      return text + "a curve's line is not three whole numbers (curve, pile or curve, points)";
    case PlotFileFault::BadPoint:
      return text + "a point is not the values of its curve";
    case PlotFileFault::EndsEarly:
      return text + "the file ends inside a block of curves";
  }
  return text;
}

PlotFileContents readPlotFile(std::istream& plot) { return Reader(plot).read(); }

std::optional<PlotFileContents> readPlotFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  return readPlotFile(in);
}

}  // namespace pilecap::cli
