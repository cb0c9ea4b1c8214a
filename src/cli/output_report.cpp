/*
 * Parses the engine's output report into an OutputReport. Reader loads the lines into memory and
 * moves one cursor, i_, forward over them: read() recognizes the title and the analysis labels and
 * passes other lines to readBlock, which matches block headings and takes the numbers below them.
 * Data is attached to the latest analysis and its latest pile, so the order of the lines decides
 * where a value belongs. A line that does not fit is left under the cursor, and read() then
 * examines it as a possible heading.
 */
#include "output_report.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string_view>

#include "text_fields.h"

namespace pilecap::cli {
namespace {

// A word the engine prints where a value does not fit or is not finite.
bool isNonNumber(const std::string& word) {
  // The star test would also hold for an empty word, but words extracted with >> are not empty.
  return word == "NaN" || word == "-NaN" || word.find_first_not_of('*') == std::string::npos;
}

std::optional<double> numberOf(const std::string& word) {
  if (isNonNumber(word)) return std::numeric_limits<double>::quiet_NaN();
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // The whole word must be consumed, so "12abc" is no number, whereas a NaN result stands for a
  // number that could not be printed.
  if (end != word.c_str() + word.size()) return std::nullopt;
  return value;
}

// "LOAD CASE :     2" gives "LOAD CASE 2"; the envelopes print "LOAD CASE ENV : 1".
std::optional<std::string> analysisLabel(std::string_view line) {
  for (const std::string_view label :
       {"LOAD CASE ENV :", "LOAD COMB. ENV :", "LOAD CASE :", "LOAD COMB. :"}) {
    if (!line.starts_with(label)) continue;
    std::istringstream rest{std::string(line.substr(label.size()))};
    int number = 0;
    std::string more;
    // Exactly one whole number may follow the label; a further word makes the line no label.
    if (!(rest >> number) || (rest >> more)) return std::nullopt;
    // Drops the final " :" of the label before the number is added.
    return std::string(label.substr(0, label.size() - 2)) + " " + std::to_string(number);
  }
  return std::nullopt;
}

class Reader {
 public:
  explicit Reader(std::istream& in) {
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }

  // Can be called once, as it moves the report out. Lines before the first analysis label are
  // skipped, apart from the title.
  OutputReport read() {
    while (i_ < lines_.size()) {
      const std::string_view text = trimmed(lines_[i_++]);
      if (text == "** COMPUTATION RESULTS **" && i_ < lines_.size()) {
        const std::string& title = lines_[i_++];
        // For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the title
        // becomes empty.
        report_.title = title.substr(0, title.find_last_not_of(" \r") + 1);
      } else if (const auto label = analysisLabel(text)) {
        report_.analyses.push_back(ReportedAnalysis{*label, {}, {}, {}, {}, {}, {}});
      } else if (!report_.analyses.empty()) {
        readBlock(text, report_.analyses.back());
      }
    }
    return std::move(report_);
  }

 private:
  // Advances only when the line holds nothing but numbers. A heading without values thus yields
  // nothing and does not swallow the heading after it.
  std::optional<std::vector<double>> nextNumbers() {
    if (i_ >= lines_.size()) return std::nullopt;
    auto values = numbersOf(lines_[i_]);
    if (values) ++i_;
    return values;
  }

  // Headings that depend on an earlier one are ignored without it: the point's load and
  // displacement need "* POINT OF DEFINITION *", and the pile blocks need a "* PILE GROUP *" line.
  void readBlock(std::string_view text, ReportedAnalysis& analysis) {
    if (text == "*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*") {
      readReductionFactors(analysis);
    } else if (text == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") {
      analysis.loadAtOrigin = nextNumbers();
    } else if (text == "* DISPLACEMENT OF PILE CAP AT ORIGIN *") {
      analysis.displacementAtOrigin = nextNumbers();
    } else if (text == "* POINT OF DEFINITION *") {
      // Created even when no coordinates follow, so that the load and displacement headings still
      // find it.
      analysis.pointOfDefinition.emplace();
      analysis.pointOfDefinition->location = nextNumbers().value_or(std::vector<double>{});
    } else if (text == "* LOAD AT POINT OF DEFINITION *" && analysis.pointOfDefinition) {
      analysis.pointOfDefinition->load = nextNumbers().value_or(std::vector<double>{});
    } else if (text == "* DISPLACEMENT AT POINT OF DEFINITION *" && analysis.pointOfDefinition) {
      analysis.pointOfDefinition->displacement = nextNumbers().value_or(std::vector<double>{});
    } else if (text == "* PASSIVE RESISTANCE IN PILE CAP *") {
      analysis.passiveResistance = nextNumbers();
    } else if (text.starts_with("* PILE GROUP *")) {
      // 14 is the length of "* PILE GROUP *"; what follows must be the pile number alone.
      const auto number = numbersOf(std::string(text.substr(14)));
      if (!number || number->size() != 1) return;
      analysis.piles.push_back(ReportedPile{static_cast<int>((*number)[0]), {}, {}, {}, {}});
    } else if (analysis.piles.empty()) {
      return;
    } else if (text == "* PILE TOP DISP. AND REACT. GLOBAL") {
      analysis.piles.back().global = nextNumbers().value_or(std::vector<double>{});
    } else if (text == "* PILE TOP DISP. AND REACT. LOCAL") {
      analysis.piles.back().local = nextNumbers().value_or(std::vector<double>{});
    } else if (text == "* EFFECTS FOR LATERALLY LOADED PILE *") {
      readAlongPile(analysis.piles.back());
    }
  }

  // Takes rows of pile, p and y until a line does not have three numbers; that line stays for
  // read().
  void readReductionFactors(ReportedAnalysis& analysis) {
    while (i_ < lines_.size()) {
      const auto row = numbersOf(lines_[i_]);
      if (!row || row->size() != 3) return;
      ++i_;
      analysis.reductionFactors.push_back({static_cast<int>((*row)[0]), (*row)[1], (*row)[2]});
    }
  }

  // The flag line ("25" and 25 flags), then one row per node of x and the flagged columns.
  void readAlongPile(ReportedPile& pile) {
    const auto flags = nextNumbers();
    // The first number announces how many flags follow, so 25 needs 26 numbers on the line.
    // Otherwise the pile keeps neither flags nor rows.
    if (!flags || flags->empty() || flags->size() != 1 + static_cast<std::size_t>((*flags)[0])) {
      return;
    }
    std::size_t present = 0;
    for (std::size_t k = 1; k < flags->size(); ++k) {
      pile.flags.push_back(static_cast<int>((*flags)[k]));
      if (pile.flags.back() != 0) ++present;
    }
    while (i_ < lines_.size()) {
      auto row = numbersOf(lines_[i_]);
      // The extra value is x: with four nonzero flags a row has five numbers. The first line of
      // another width ends the table.
      if (!row || row->size() != present + 1) return;
      ++i_;
      pile.rows.push_back(std::move(*row));
    }
  }

  std::vector<std::string> lines_;
  std::size_t i_ = 0;
  OutputReport report_;
};

}  // namespace

// One word that is not a number rejects the whole line, which is how the reader tells data from
// headings. A blank line gives nothing as well, not an empty list.
std::optional<std::vector<double>> numbersOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> values;
  for (std::string word; in >> word;) {
    const auto value = numberOf(word);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  if (values.empty()) return std::nullopt;
  return values;
}

OutputReport readOutputReport(std::istream& report) { return Reader(report).read(); }

}  // namespace pilecap::cli
