// The results as data (STEM.json, the CSV tables) checked against the engine's own files: the
// output report read here by a parser of the test's own, the summary, the curve data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "one_pile_input.h"

namespace pilecap::cli {
namespace {

using namespace pilecap::cli::testing;
using Json = nlohmann::json;

// Runs the bundled examples and some edited inputs through pilecap and holds the JSON, CSV and
// HTML it writes against the text and binary files of the same run. One group of helpers turns a
// printed file into values in print order, a second walks the JSON in that same order, and
// expectSameNumbers compares the two lists for exact equality. Counts are compared as well as
// values, so a number that either side drops is noticed. Several tests then damage or delete an
// output file and call `pilecap report`, which rebuilds the results from what is left in the
// directory.
constexpr int kExitAnalysisFailed = 65;

// The name serves as both directory and file stem: group3d gives examples/group3d/group3d.in.
fs::path example(const std::string& name) {
  return fs::path(PILECAP_SOURCE_DIR) / "examples" / name / (name + ".in");
}

// Splits at any run of white space, so a blank line gives an empty vector; the parsers below test
// for that before they look at the first word.
std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Strips blanks only, not tabs, and gives an empty string for a line of nothing but blanks. Titles
// can then be compared whole, whatever their indentation.
std::string trimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// The conversion has to use up the whole word: 0.12E+03 is a number, 12in and the empty word are
// not.
bool isNumber(const std::string& word) {
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return !word.empty() && end == word.c_str() + word.size();
}

// Gives 0 for a word that does not start with a number, so it cannot itself tell a bad word from a
// printed zero.
double valueOf(const std::string& word) { return std::strtod(word.c_str(), nullptr); }

// The output report as printed: every number kept as its decimal text.
struct PrintedPile {
  // A head line holds the displacements, the forces and then one stress. The first word of the
  // flag line is a count, so flags[k] belongs to column k.
  std::vector<std::string> global, local, flags;
  // One entry per line of the table along the pile, holding x and the flagged columns.
  std::vector<std::vector<std::string>> rows;
};
struct PrintedAnalysis {
  std::string heading;  // "LOAD CASE :     1"
  // The passive line stays empty when the report prints no such block, and the comparison then
  // skips it.
  std::vector<std::string> load, displacement, passive;
  // Three words each, compared later with the JSON keys pile, p and y.
  std::vector<std::vector<std::string>> reductionFactors;
  std::vector<PrintedPile> piles;
};
struct PrintedReport {
  std::vector<PrintedAnalysis> analyses;
  std::size_t numbers = 0;  // every number of every line of numbers, flag lines aside
};

// One pass over the lines: a title decides which field the line after it fills, and each block
// goes to the analysis and pile opened last. Numbers are counted apart from this sorting, so a
// block the titles fail to catch still raises the count and shows up as a difference in the tests.
PrintedReport printedReport(const fs::path& path) {
  std::istringstream in(readFile(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  PrintedReport report;
  // Stays false through whatever precedes the results heading, so numbers printed there are
  // neither stored nor counted.
  bool results = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string text = trimmed(lines[i]);
    const std::vector<std::string> words = wordsOf(lines[i]);
    const bool numeric = !words.empty() && std::all_of(words.begin(), words.end(), isNumber);
    if (text == "** COMPUTATION RESULTS **") results = true;
    if (!results) continue;
    // A flag line has 26 words, the count 25 and then 25 flags. It describes the columns and has
    // no values in the JSON to be compared with, so it must not raise the count.
    if (numeric && !(words.size() == 26 && words[0] == "25")) report.numbers += words.size();
    if (text.starts_with("LOAD CASE") || text.starts_with("LOAD COMB.")) {
      // The colon separates a real heading, "LOAD CASE :     1", from other lines that merely
      // begin with the same words.
      if (text.find(':') != std::string::npos)
        report.analyses.push_back({text, {}, {}, {}, {}, {}});
    } else if (report.analyses.empty() || i + 1 == lines.size()) {
      // Before the first heading there is no analysis to fill. On the last line there is no
      // following one, so this also keeps the reads of lines[i + 1] below in range.
      continue;
    } else if (text == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") {
      report.analyses.back().load = wordsOf(lines[i + 1]);
    } else if (text == "* DISPLACEMENT OF PILE CAP AT ORIGIN *") {
      report.analyses.back().displacement = wordsOf(lines[i + 1]);
    } else if (text == "* PASSIVE RESISTANCE IN PILE CAP *") {
      report.analyses.back().passive = wordsOf(lines[i + 1]);
    } else if (text == "*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*") {
      // The table has no end mark: it stops at the first line that does not have three words or
      // does not start with a number, which also covers a blank line.
      for (std::size_t k = i + 1; k < lines.size() && wordsOf(lines[k]).size() == 3; ++k) {
        if (!isNumber(wordsOf(lines[k])[0])) break;
        report.analyses.back().reductionFactors.push_back(wordsOf(lines[k]));
      }
    } else if (text.starts_with("* PILE GROUP *")) {
      // Opens a new pile. The head and table blocks below write to piles.back(), so this title has
      // to come before them in the report.
      report.analyses.back().piles.emplace_back();
    } else if (text == "* PILE TOP DISP. AND REACT. GLOBAL") {
      report.analyses.back().piles.back().global = wordsOf(lines[i + 1]);
    } else if (text == "* PILE TOP DISP. AND REACT. LOCAL") {
      report.analyses.back().piles.back().local = wordsOf(lines[i + 1]);
    } else if (text == "* EFFECTS FOR LATERALLY LOADED PILE *") {
      PrintedPile& pile = report.analyses.back().piles.back();
      pile.flags = wordsOf(lines[i + 1]);
      // Rows start after the flag line and run to the first line that is blank or holds a word
      // that is no number. The outer loop index is not moved, so it visits the same lines again
      // and counts their numbers there, once.
      for (std::size_t k = i + 2; k < lines.size(); ++k) {
        const std::vector<std::string> row = wordsOf(lines[k]);
        if (row.empty() || !std::all_of(row.begin(), row.end(), isNumber)) break;
        pile.rows.push_back(row);
      }
    }
  }
  return report;
}

// The components of schema 2 in the order the output report prints them.
struct Keys {
  // The order within each list is the contract: the values are matched by position with the words
  // of a printed line.
  std::vector<std::string> displacement, force, localDisplacement, localForce, passive;
};

// A plane analysis has three components per head vector where a space analysis has six, and its
// passive resistance has one force where space has two. Upper-case keys are those of the global
// axes, lower-case keys those of the pile's local axes.
Keys keysOf(const Json& json) {
  if (json["run"]["analysis"] == "plane") {
    return {{"X", "Y", "RZ"},
            {"FX", "FY", "MZ"},
            {"x", "y", "rz"},
            {"Fx", "Fy", "Mz"},
            {"FY", "position"}};
  }
  return {{"X", "Y", "Z", "RX", "RY", "RZ"},
          {"FX", "FY", "FZ", "MX", "MY", "MZ"},
          {"x", "y", "z", "rx", "ry", "rz"},
          {"Fx", "Fy", "Fz", "Mx", "My", "Mz"},
          {"FY", "FZ", "position"}};
}

// get<double> throws on an entry that is not a number, such as null, which fails the test.
std::vector<double> jsonValues(const Json& array) {
  std::vector<double> values;
  for (const Json& value : array) values.push_back(value.get<double>());
  return values;
}

// A missing key is reported and filled with NaN. The later values then keep their positions, and
// since NaN equals nothing, the comparison at that place fails too.
std::vector<double> valuesAt(const Json& object, const std::vector<std::string>& keys) {
  std::vector<double> values;
  for (const std::string& key : keys) {
    EXPECT_TRUE(object.contains(key)) << key << " in " << object;
    values.push_back(object.contains(key) ? object[key].get<double>() : NAN);
  }
  return values;
}

// Builds the order of a printed head line: 6 + 6 + 1 = 13 values in space and 3 + 3 + 1 = 7 in a
// plane.
std::vector<double> headLine(const Json& head, const std::vector<std::string>& displacement,
                             const std::vector<std::string>& force) {
  std::vector<double> values = valuesAt(head["displacement"], displacement);
  for (const double value : valuesAt(head["force"], force)) values.push_back(value);
  values.push_back(head["stress"].get<double>());
  return values;
}

// Each printed decimal against its JSON number: equal as doubles, not just close.
std::size_t expectSameNumbers(const std::vector<std::string>& printed,
                              const std::vector<double>& json, const std::string& where) {
  // Different lengths are a failure of their own, but the common part is still compared, so the
  // message also shows where the values start to differ.
  EXPECT_EQ(printed.size(), json.size()) << where;
  for (std::size_t k = 0; k < printed.size() && k < json.size(); ++k) {
    // Exact equality is meant: the JSON has to carry all the digits the report prints, since a
    // rounded or converted value would read back as another double.
    EXPECT_EQ(valueOf(printed[k]), json[k]) << where << ", value " << k << ": " << printed[k];
  }
  // Only pairs that were really compared are counted; the callers add these up against the number
  // of values printed.
  return std::min(printed.size(), json.size());
}

// Every number of the output report's results against the JSON; returns how many were compared.
std::size_t expectJsonHoldsTheReport(const PrintedReport& report, const Json& json) {
  const Keys keys = keysOf(json);
  // Analyses without results are left out because they hold no cap or piles to compare. The
  // remaining ones are then paired with the report's analyses by position.
  std::vector<const Json*> analyses;
  for (const Json& analysis : json["analyses"]) {
    if (analysis["has_results"].get<bool>()) analyses.push_back(&analysis);
  }
  EXPECT_EQ(analyses.size(), report.analyses.size());
  std::size_t compared = 0;
  for (std::size_t a = 0; a < report.analyses.size() && a < analyses.size(); ++a) {
    const PrintedAnalysis& printed = report.analyses[a];
    const Json& analysis = *analyses[a];
    const std::string where = printed.heading;
    // The last word of the heading is the analysis number, so this check catches a pairing that
    // has slipped by one.
    EXPECT_EQ(wordsOf(printed.heading).back(), std::to_string(analysis["number"].get<int>()));
    compared += expectSameNumbers(
        printed.load, valuesAt(analysis["cap"]["load_at_origin"], keys.force), where + " load");
    compared +=
        expectSameNumbers(printed.displacement,
                          valuesAt(analysis["cap"]["displacement_at_origin"], keys.displacement),
                          where + " displacement");
    if (!printed.passive.empty()) {
      compared += expectSameNumbers(printed.passive,
                                    valuesAt(analysis["cap"]["passive_resistance"], keys.passive),
                                    where + " passive resistance");
    }
    // value() supplies an empty array when the key is absent, so a report without reduction
    // factors agrees with JSON that leaves the field out.
    EXPECT_EQ(printed.reductionFactors.size(),
              analysis.value("reduction_factors", Json::array()).size());
    for (std::size_t r = 0; r < printed.reductionFactors.size() &&
                            r < analysis.value("reduction_factors", Json::array()).size();
         ++r) {
      compared += expectSameNumbers(printed.reductionFactors[r],
                                    valuesAt(analysis["reduction_factors"][r], {"pile", "p", "y"}),
                                    where + " reduction factors");
    }
    EXPECT_EQ(printed.piles.size(), analysis["piles"].size()) << where;
    for (std::size_t p = 0; p < printed.piles.size() && p < analysis["piles"].size(); ++p) {
      const PrintedPile& pile = printed.piles[p];
      const Json& jsonPile = analysis["piles"][p];
      const std::string at = where + " pile " + std::to_string(p + 1);
      compared += expectSameNumbers(
          pile.global, headLine(jsonPile["head"]["global"], keys.displacement, keys.force), at);
      compared += expectSameNumbers(
          pile.local, headLine(jsonPile["head"]["local"], keys.localDisplacement, keys.localForce),
          at);
      // The flag line names the columns: x, then every flagged column in column order.
      const Json& columns = jsonPile["along_pile"]["columns"];
      // Starts with 0 for x, which has no flag of its own, and k starts at 1 because word 0 is the
      // count. A line beginning 25 1 0 1 gives the columns 0, 1 and 3.
      std::vector<std::string> flagged{"0"};
      for (std::size_t k = 1; k < pile.flags.size(); ++k) {
        if (pile.flags[k] != "0") flagged.push_back(std::to_string(k));
      }
      EXPECT_EQ(flagged.size(), columns.size()) << at;
      // Without matching columns the rows cannot be paired. Skipping them also leaves the returned
      // count short, which the caller sees.
      if (flagged.size() != columns.size()) continue;
      for (std::size_t c = 0; c < columns.size(); ++c) {
        EXPECT_EQ(std::to_string(columns[c]["column"].get<int>()), flagged[c]) << at;
      }
      const Json& rows = jsonPile["along_pile"]["rows"];
      EXPECT_EQ(pile.rows.size(), rows.size()) << at;
      for (std::size_t r = 0; r < pile.rows.size() && r < rows.size(); ++r) {
        compared += expectSameNumbers(pile.rows[r], jsonValues(rows[r]),
                                      at + " row " + std::to_string(r + 1));
      }
    }
  }
  return compared;
}

// Invalid JSON makes parse throw, which ends the calling test as a failure.
Json readJson(const fs::path& path) { return Json::parse(readFile(path)); }

// Python's standard json module reads the file, when python3 is there.
void expectPythonLoads(const fs::path& path) {
  // GTEST_SKIP returns from this helper only and marks the running test as skipped, so a caller
  // does best to make this its last step.
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no python3";
  }
  // The path travels as an argument in single quotes, which handles blanks in it; the path itself
  // must not contain a single quote.
  const std::string command =
      "python3 -c 'import json,sys; json.load(open(sys.argv[1]))' '" + path.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// The summary's 5-digit and E11.4 values (kips: the example reports in kips) against the JSON.
void expectSummaryAgrees(const fs::path& summaryPath, const Json& caseOne) {
  std::istringstream in(readFile(summaryPath));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Allows half a unit in the last printed digit, relative to the JSON value: 5e-5 of it for 5
  // digits and 5e-4 for 4. The tiny constant at the end only matters for values of zero.
  const auto close = [](double printed, double json, double digits) {
    return std::fabs(printed - json) <= 0.5 * std::pow(10.0, -digits + 1) * std::fabs(json) + 1e-30;
  };
  std::size_t at = 0;
  while (at < lines.size() &&
         lines[at].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") ==
             std::string::npos) {
    ++at;
  }
  // If the title was not found, the index equals the number of lines and the test stops here,
  // before reading past the end.
  ASSERT_LT(at + 4, lines.size());
  // The six components stand on two lines, two and four below the title, and are joined here into
  // the order X, Y, Z, RX, RY, RZ.
  std::vector<std::string> printed = wordsOf(lines[at + 2]);
  for (const std::string& word : wordsOf(lines[at + 4])) printed.push_back(word);
  const std::vector<double> cap =
      valuesAt(caseOne["cap"]["displacement_at_origin"], {"X", "Y", "Z", "RX", "RY", "RZ"});
  ASSERT_EQ(printed.size(), cap.size());
  for (std::size_t k = 0; k < cap.size(); ++k) {
    EXPECT_TRUE(close(valueOf(printed[k]), cap[k], 5.0)) << printed[k] << " " << cap[k];
  }
  while (at < lines.size() && lines[at].find("* PILE TOP REACTIONS *") == std::string::npos) ++at;
  ASSERT_LT(at + 3, lines.size());
  for (std::size_t p = 0; p < caseOne["piles"].size(); ++p) {
    // Rows start three lines below the title, one per pile in JSON order. The first word is the
    // pile's number, hence the extra word in the size check and the k + 1 below.
    const std::vector<std::string> row = wordsOf(lines[at + 3 + p]);
    const std::vector<double> force = valuesAt(caseOne["piles"][p]["head"]["global"]["force"],
                                               {"FX", "FY", "FZ", "MX", "MY", "MZ"});
    ASSERT_EQ(row.size(), force.size() + 1);
    for (std::size_t k = 0; k < force.size(); ++k) {
      // The JSON is in pounds and pound-inches and the summary in kips and kip-inches, so forces
      // and moments share the factor of 1000.
      EXPECT_TRUE(close(valueOf(row[k + 1]), force[k] / 1000.0, 4.0))
          << "pile " << p + 1 << ": " << row[k + 1] << " " << force[k];
    }
  }
}

TEST(CliResults, TheSpaceExampleHoldsEveryNumberOfTheOutputReport) {
  const ScratchDirectory dir;
  const ChildOutcome outcome =
      runPilecap(dir.path(), {"run", example("group3d").string(), "-o", "out"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  const fs::path out = dir.path() / "out";
  const Json json = readJson(out / "group3d.json");

  EXPECT_EQ(json["schema"], 2);
  EXPECT_EQ(json["run"]["analysis"], "space");
  EXPECT_EQ(json["run"]["completion_code"], 0);
  EXPECT_EQ(json["run"]["complete"], true);
  EXPECT_EQ(json["run"]["units"]["moment"], "lb-in");
  ASSERT_EQ(json["analyses"].size(), 3u);
  EXPECT_EQ(json["analyses"][1]["name"], "WIND ALONG Y");
  EXPECT_EQ(json["analyses"][2]["kind"], "load combination");
  const PrintedReport report = printedReport(out / "group3d.out");
  ASSERT_EQ(report.analyses.size(), 3u);
  // Comparing the count with the report's own closes the gap that the pairwise checks leave: a
  // number that was printed but never paired with a JSON value makes the two differ.
  EXPECT_EQ(expectJsonHoldsTheReport(report, json), report.numbers);
  expectSummaryAgrees(out / "group3d.summary", json["analyses"][0]);
  expectPythonLoads(out / "group3d.json");
}

// The values of the plot file's point lines and printed p-y depths, as printed, in file order:
// a generated curve's point is its index and two values, a p-y point two values and a
// printed curve's depth one decimal; the count and header lines are whole numbers.
std::vector<std::string> plotFileValues(const std::string& plot) {
  std::vector<std::string> values;
  std::istringstream in(plot);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> words = wordsOf(line);
    if (words.empty() || words[0] == "*" || !isNumber(words[0])) continue;
    // A line without a decimal point is a count or a header and is dropped. The point is searched
    // in the whole line, so a curve point with a whole-number index is still kept.
    const bool decimals = line.find('.') != std::string::npos;
    if (!decimals) continue;
    // Three words mean an index and two values, and the index goes. A p-y point has two words and
    // a depth one, so both are kept whole.
    if (words.size() == 3) words.erase(words.begin());
    values.insert(values.end(), words.begin(), words.end());
  }
  return values;
}

// Follows the order of the plot file: load-settlement, torque-rotation, then p-y curves. The axes
// differ, too: the first two kinds give the load before the displacement, a p-y point gives y
// before p.
std::vector<double> generatedCurveValues(const Json& generated) {
  std::vector<double> values;
  for (const auto& [kind, load, displacement] :
       {std::array<std::string, 3>{"load_settlement", "load", "displacement"},
        std::array<std::string, 3>{"torque_rotation", "torque", "rotation"}}) {
    for (const Json& curve : generated[kind]) {
      for (const Json& point : curve["points"]) {
        values.push_back(point[load].get<double>());
        values.push_back(point[displacement].get<double>());
      }
    }
  }
  for (const Json& curve : generated["py"]) {
    // A request without a curve has a null depth and prints nothing in the plot file, so it must
    // add no value here.
    if (!curve["depth"].is_null()) values.push_back(curve["depth"].get<double>());
    for (const Json& point : curve["points"]) {
      values.push_back(point["y"].get<double>());
      values.push_back(point["p"].get<double>());
    }
  }
  return values;
}

// group3d's plot file: every number into the JSON; the printed p-y curves named by request,
// pile and depth (the input's depths, 12 in to the foot; the requests above the ground and
// below the tip have no curve). Then the same file edited and read again by `pilecap report`.
TEST(CliResults, TheGeneratedCurvesHoldEveryNumberOfThePlotFile) {
  const ScratchDirectory dir;
  ASSERT_EQ(runPilecap(dir.path(), {"run", example("group3d").string(), "-o", "out"}).status, 0);
  const fs::path out = dir.path() / "out";
  const std::string plot = readFile(out / "group3d.plot");
  const Json generated = readJson(out / "group3d.json")["generated_curves"];
  EXPECT_EQ(generated["complete"], true);
  ASSERT_EQ(generated["load_settlement"].size(), 1u);
  ASSERT_EQ(generated["torque_rotation"].size(), 1u);
  EXPECT_EQ(generated["load_settlement"][0]["points"].size(), 19u);
  const std::vector<std::string> printed = plotFileValues(plot);
  // Makes sure the parser found the curves; two empty lists would also compare as equal.
  EXPECT_GT(printed.size(), 100u);
  expectSameNumbers(printed, generatedCurveValues(generated), "plot file");

  struct Request {
    int request, pile;
    double depth;  // NaN: no curve
    std::size_t points;
  };
  const double none = std::nan("");
  // Requests 6 and 7 are the ones without a curve. They still take a place in the JSON list, with
  // a null depth and no points, so the list keeps one entry per request.
  const std::vector<Request> requests{
      {1, 1, 60.0, 17},  {2, 1, 360.0, 17}, {3, 3, 120.0, 4}, {4, 2, 240.0, 17},
      {5, 4, 240.0, 17}, {6, 1, none, 0},    {7, 2, none, 0}};
  ASSERT_EQ(generated["py"].size(), requests.size());
  for (std::size_t j = 0; j < requests.size(); ++j) {
    const Json& curve = generated["py"][j];
    EXPECT_EQ(curve["request"], requests[j].request);
    EXPECT_EQ(curve["pile"], requests[j].pile);
    // NaN is not equal even to itself, so the marker has to be tested with isnan.
    if (std::isnan(requests[j].depth)) {
      EXPECT_TRUE(curve["depth"].is_null()) << j;
    } else {
      EXPECT_EQ(curve["depth"], requests[j].depth) << j;
    }
    EXPECT_EQ(curve["points"].size(), requests[j].points) << j;
  }

  // Lines of the plot file by number, from 1.
  std::vector<std::string> lines;
  std::istringstream in(plot);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto joined = [](const std::vector<std::string>& part) {
    std::string text;
    for (const std::string& line : part) text += line + "\n";
    return text;
  };
  const std::size_t pyHeading = plot.substr(0, plot.find("* GENERATED P-Y")).size();
  // The number of newlines before the heading is its index counted from 0: a heading on the third
  // line has two before it, giving 2. Messages from the program count from 1, so expected line
  // numbers add one to an index.
  const std::size_t pyLine = static_cast<std::size_t>(
      std::count(plot.begin(), plot.begin() + static_cast<long>(pyHeading), '\n'));
  std::vector<std::string> withCaseLines = lines;
  // Inserted in front of the heading, so both lines have to be passed over and all curves must
  // read as before.
  withCaseLines.insert(withCaseLines.begin() + static_cast<long>(pyLine), {"  1", "  4  1  1"});
  std::vector<std::string> badPoint = lines;
  // Index pyLine + 5 is line pyLine + 6 in the count from 1, the number expected in the message
  // below.
  badPoint[pyLine + 5] = "  0.8E-03  p";
  struct Edit {
    std::string what;
    std::string plot;
    std::size_t py;       // requests read
    std::string missing;  // "" when complete
  };
  // The cut keeps pyLine + 6 lines, so the first absent one is line pyLine + 7, and that is the
  // line to be named. In both damaged files no p-y request is expected to remain, not even an
  // undamaged one.
  const std::vector<Edit> edits{
      {"a flexible cap's free-format lines", joined(withCaseLines), requests.size(), ""},
      {"cut inside the first p-y curve",
       joined({lines.begin(), lines.begin() + static_cast<long>(pyLine) + 6}), 0,
       "line " + std::to_string(pyLine + 7) + ": the file ends inside"},
      {"a point that is no number", joined(badPoint), 0,
       "line " + std::to_string(pyLine + 6) + ": a point is not"},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    writeFile(out / "group3d.plot", edit.plot);
    // The command succeeds on a damaged file as well; the damage is told in the JSON, which it
    // writes anew from the files in the directory.
    ASSERT_EQ(runPilecap(dir.path(), {"report", "out"}).status, 0);
    const Json json = readJson(out / "group3d.json");
    const Json& again = json["generated_curves"];
    EXPECT_EQ(again["complete"], edit.missing.empty());
    // These curves stand ahead of the damage in the file and must come through unchanged.
    EXPECT_EQ(again["load_settlement"], generated["load_settlement"]);
    EXPECT_EQ(again["torque_rotation"], generated["torque_rotation"]);
    EXPECT_EQ(again["py"].size(), edit.py);
    if (edit.missing.empty()) {
      EXPECT_EQ(again, generated);
    } else {
      EXPECT_TRUE(contains(json["missing"].dump(), edit.missing)) << json["missing"];
    }
  }
}

// The values of the load-settlement file's load-transfer blocks, as printed, in file order:
// per t-z curve its number, its depth and its (t, z) points, each table row of a pass, the
// (q, w) points. A block runs from its title (a pass's table: its column heads) over its
// column heads and unit labels to the next other text line (the torsional blocks after them).
std::vector<std::string> loadTransferValues(const std::string& lsc) {
  std::vector<std::string> values;
  std::istringstream in(lsc);
  bool inside = false;
  int labelLines = 0;  // column heads and unit labels still to come
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) continue;
    const std::string text = trimmed(line);
    if (text.starts_with("T-Z CURVES, PILE PROPERTY:") ||
        text.starts_with("Q-W CURVE, PILE PROPERTY:")) {
      inside = true;
      // Two text lines follow such a title, the column heads and the unit labels, and neither may
      // end the block.
      labelLines = 2;
    } else if (text == "TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT     TIP  LOAD") {
      inside = true;
      // Here the column heads are themselves the title, so only the line of unit labels is still
      // to come.
      labelLines = 1;
    } else if (!isNumber(words[0])) {
      // A text line uses up one of the expected label lines; when none is left it ends the block.
      // The counter is touched only inside a block, because && stops at a false left side.
      inside = inside && labelLines-- > 0;
    } else if (inside) {
      // Once numbers have begun, no more labels are due, so the next text line closes the block
      // even if fewer labels came than expected.
      labelLines = 0;
      // A t-z curve's line: its number, its number of points (not a value) and its depth.
      const bool curveLine = words.size() == 3 && words[0].find('.') == std::string::npos;
      // From a curve line "1  10  0.0" the words 1 and 0.0 are kept. The count 10 is left out
      // because the JSON shows it only as the length of the list of points.
      for (std::size_t k = 0; k < words.size(); ++k) {
        if (!(curveLine && k == 1)) values.push_back(words[k]);
      }
    }
  }
  return values;
}

// The JSON's load-transfer values in the file's order: t-z curves, the pull-out table, the q-w
// curve, the bearing table.
std::vector<double> loadTransferJsonValues(const Json& transfer) {
  std::vector<double> values;
  // The four keys are in the column order of the printed table: top load, top movement, tip
  // movement, tip load.
  const auto addRows = [&](const Json& table) {
    for (const Json& row : table["rows"]) {
      for (const char* key : {"top_load", "top_movement", "tip_movement", "tip_load"}) {
        values.push_back(row[key].get<double>());
      }
    }
  };
  for (const Json& property : transfer) {
    for (const Json& curve : property["t_z"]) {
      values.push_back(curve["curve"].get<double>());
      values.push_back(curve["depth"].get<double>());
      for (const Json& point : curve["points"]) {
        values.push_back(point["t"].get<double>());
        values.push_back(point["z"].get<double>());
      }
    }
    // The file prints the pull-out table before the q-w curve and the bearing table after it, so
    // the two passes are added separately here. The checks on size and null allow a property that
    // lacks a pass or the curve.
    if (!property["march"].empty()) addRows(property["march"][0]);
    if (!property["q_w"].is_null()) {
      for (const Json& point : property["q_w"]["points"]) {
        values.push_back(point["q"].get<double>());
        values.push_back(point["w"].get<double>());
      }
    }
    if (property["march"].size() > 1) addRows(property["march"][1]);
  }
  return values;
}

// The file's unit labels, respelled, are the run's units of each quantity (internal units).
void expectRunUnits(const Json& transfer, const Json& units) {
  // Pairs each column with the quantity it measures; t goes with stress since it is a resistance
  // per area. A label that was read but spelled differently from the run's own units fails here.
  for (const Json& property : transfer) {
    for (const auto& [key, quantity] : std::vector<std::pair<std::string, std::string>>{
             {"depth", "length"},
             {"t", "stress"},
             {"z", "length"},
             {"q", "force"},
             {"w", "length"},
             {"top_load", "force"},
             {"top_movement", "length"},
             {"tip_movement", "length"},
             {"tip_load", "force"}}) {
      EXPECT_EQ(property["units"][key], units[quantity]) << key;
    }
  }
}

// The number of points of each drawn line of the chart titled `title`.
std::vector<std::size_t> drawnPoints(const std::string& page, const std::string& title) {
  std::vector<std::size_t> points;
  // The title is matched as the full content of a text element, so a longer title that ends in the
  // same words is not taken. A chart that is not on the page gives an empty list.
  const std::size_t at = page.find(">" + title + "</text>");
  if (at == std::string::npos) return points;
  // Cutting at the chart's closing tag keeps the lines of later charts out of the count.
  const std::string chart = page.substr(at, page.find("</svg>", at) - at);
  const std::string series = "class=\"series\"";
  for (std::size_t s = chart.find(series); s != std::string::npos; s = chart.find(series, s + 1)) {
    // Adding 4 skips the blank, the d, the equals sign and the quote, which leaves the bare path
    // data.
    const std::size_t d = chart.find(" d=\"", s) + 4;
    const std::string path = chart.substr(d, chart.find('"', d) - d);
    // A path moves to its first point and draws a line to each further one, so the points are one
    // more than the letters L: two L commands mean 3 points. An empty path has none.
    points.push_back(path.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(
                                                path.begin(), path.end(), 'L')));
  }
  return points;
}

// group3d's load-settlement file: every number of its t-z curves, q-w curve and pass tables
// into the JSON with the units its label lines give; the passes are those of the plot file's
// generated curve (bearing rows its points 11 to 19, pull-out rows its points 9 down to 1
// negated); the page draws one line per t-z curve and the q-w curve, every point. Then the
// file cut short or with a bad number, read again by `pilecap report`, which names the line.
TEST(CliResults, TheLoadTransferCurvesHoldEveryNumberOfTheLoadSettlementFile) {
  const ScratchDirectory dir;
  ASSERT_EQ(runPilecap(dir.path(), {"run", example("group3d").string(), "-o", "out"}).status, 0);
  const fs::path out = dir.path() / "out";
  const std::string lsc = readFile(out / "group3d.lsc");
  const Json json = readJson(out / "group3d.json");
  const Json& transfer = json["generated_curves"]["load_transfer"];
  ASSERT_EQ(transfer.size(), 1u);
  const Json& property = transfer[0];
  EXPECT_EQ(property["property"], 1);
  ASSERT_EQ(property["t_z"].size(), 8u);
  EXPECT_EQ(property["q_w"]["points"].size(), 10u);
  ASSERT_EQ(property["march"].size(), 2u);
  EXPECT_EQ(property["march"][0]["pass"], "pull-out");
  EXPECT_EQ(property["march"][1]["pass"], "bearing");
  const std::vector<std::string> printed = loadTransferValues(lsc);
  // 8 curves with number, depth and 10 pairs give 176, two tables of 9 rows by 4 columns give 72
  // and the q-w curve gives 20, together 268 values.
  EXPECT_EQ(printed.size(), 8u * (2 + 2 * 10) + 2 * 9 * 4 + 2 * 10);
  expectSameNumbers(printed, loadTransferJsonValues(transfer), "load-settlement file");

  expectRunUnits(transfer, json["run"]["units"]);

  // The plot file prints the generated curve to 9 digits, the tables to 7.
  const Json& curve = json["generated_curves"]["load_settlement"][0]["points"];
  ASSERT_EQ(curve.size(), 19u);
  // Both tables run outward from the middle of the 19 points. Row 0 of bearing is index 10 and row
  // 8 is index 18, while pull-out goes from index 8 down to 0. Index 9, the middle point, is in
  // neither table.
  for (std::size_t k = 0; k < 9; ++k) {
    const Json& pullOut = property["march"][0]["rows"][k];
    const Json& bearing = property["march"][1]["rows"][k];
    // The sign turns the pull-out table's values into the negative branch of the curve. The
    // tolerance of 1e-6 is relative and covers the fewer digits of the tables.
    const auto near = [](const Json& table, const Json& plot, double sign) {
      return std::fabs(sign * table.get<double>() - plot.get<double>()) <=
             1e-6 * std::fabs(plot.get<double>());
    };
    EXPECT_TRUE(near(bearing["top_load"], curve[10 + k]["load"], 1.0)) << k;
    EXPECT_TRUE(near(bearing["top_movement"], curve[10 + k]["displacement"], 1.0)) << k;
    EXPECT_TRUE(near(pullOut["top_load"], curve[8 - k]["load"], -1.0)) << k;
    EXPECT_TRUE(near(pullOut["top_movement"], curve[8 - k]["displacement"], -1.0)) << k;
  }

  const std::string page = readFile(out / "group3d.html");
  std::vector<std::size_t> tzPoints;
  for (const Json& tz : property["t_z"]) tzPoints.push_back(tz["points"].size());
  // Comparing the lists checks the number of curves, their order and the points of each at once.
  EXPECT_EQ(drawnPoints(page, "t-z curves, pile property 1"), tzPoints);
  EXPECT_EQ(drawnPoints(page, "q-w curve, pile property 1"), std::vector<std::size_t>{10});
  // The angle brackets around each label make it the whole text of an element, not a part of a
  // longer one.
  for (const char* label : {">x = 0 in<", ">x = 239.9 in<", ">x = 959.9 in<",
                            ">z, movement (in)<", ">t, side resistance (lb/in^2)<",
                            ">q, tip force (lb)<", ">w, tip movement (in)<"}) {
    EXPECT_TRUE(contains(page, label)) << label;
  }

  // Lines of the file by number, from 1.
  std::vector<std::string> lines;
  std::istringstream in(lsc);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Returns the index of the first line from `from` on whose text begins with `start`, or the
  // number of lines when there is none.
  const auto lineOf = [&](const std::string& start, std::size_t from) {
    std::size_t k = from;
    while (k < lines.size() && !trimmed(lines[k]).starts_with(start)) ++k;
    return k;  // from 0
  };
  // The fourth curve's own line begins with its number and its number of points, 4 and 10.
  const std::size_t fourthCurve = lineOf("4         10", 0);
  const std::size_t qwPoint = lineOf("Q-W CURVE", 0) + 7;  // its fourth point
  // Protects the edit below from an index past the end if the title was not found.
  ASSERT_LT(qwPoint, lines.size());
  std::vector<std::string> badNumber = lines;
  // Turns an exponent E+04 into F+04, so the word has the same length but no longer reads as a
  // number in full.
  badNumber[qwPoint].replace(badNumber[qwPoint].find("E+04"), 2, "F+");
  std::vector<std::string> withNote = lines;
  // Adds a text line and a line of numbers that belong to no block. A reader that took the numbers
  // as data would change the property, which has to stay equal to the first reading.
  withNote.insert(withNote.begin() + static_cast<long>(lineOf("Q-W CURVE", 0)),
                  {"     A LINE OF ITS OWN", "  1  2  3"});
  const auto joined = [](std::vector<std::string>::const_iterator from,
                         std::vector<std::string>::const_iterator to) {
    std::string text;
    for (; from != to; ++from) text += *from + "\n";
    return text;
  };
  struct Edit {
    std::string what;
    std::string lsc;
    std::size_t curves;  // t-z curves read
    bool qw;             // the q-w curve read
    std::string missing;  // "" when complete
  };
  // The cut keeps the fourth curve's line and three of its points, so the first absent line is
  // fourthCurve + 5 counted from 1. Three complete curves remain and the q-w curve is never
  // reached. With the bad q-w point all 8 t-z curves stay and only the q-w curve becomes null.
  const std::vector<Edit> edits{
      {"unknown lines between the blocks", joined(withNote.begin(), withNote.end()), 8, true, ""},
      {"cut inside the fourth t-z curve",
       joined(lines.begin(), lines.begin() + static_cast<long>(fourthCurve) + 4), 3, false,
       "line " + std::to_string(fourthCurve + 5) + ": the file ends inside the t-z curves"},
      {"a q-w point that is no number", joined(badNumber.begin(), badNumber.end()), 8, false,
       "line " + std::to_string(qwPoint + 1) + ": a point of the q-w curve is not"},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    writeFile(out / "group3d.lsc", edit.lsc);
    ASSERT_EQ(runPilecap(dir.path(), {"report", "out"}).status, 0);
    const Json again = readJson(out / "group3d.json");
    const Json& generated = again["generated_curves"];
    EXPECT_EQ(generated["complete"], edit.missing.empty());
    // One incomplete file is enough to make the whole run count as incomplete, although its
    // analyses are untouched.
    EXPECT_EQ(again["run"]["complete"], edit.missing.empty());
    ASSERT_EQ(generated["load_transfer"].size(), 1u);
    const Json& read = generated["load_transfer"][0];
    EXPECT_EQ(read["t_z"].size(), edit.curves);
    EXPECT_EQ(read["q_w"].is_null(), !edit.qw);
    if (edit.missing.empty()) {
      EXPECT_EQ(read, property);
    } else {
      EXPECT_TRUE(contains(again["missing"].dump(), edit.missing)) << again["missing"];
      const std::string pageAgain = readFile(out / "group3d.html");
      EXPECT_TRUE(contains(pageAgain, "The load-settlement file is incomplete, " +
                                          edit.missing.substr(0, edit.missing.find(':'))))
          << edit.missing;
    }
  }
}

// The numbers of the results file's point-of-definition blocks, in print order (the point,
// then the load and the displacement there), SI so in internal units.
std::vector<double> printedPointBlocks(const std::string& results) {
  std::vector<double> values;
  std::istringstream in(results);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    const std::string text = trimmed(line);
    if (text == "* POINT OF DEFINITION DISPLACEMENT/LOADS *") inside = true;
    if (text == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") inside = false;
    const std::vector<std::string> words = wordsOf(line);
    // Inside a block, headings and labels are passed over because a line counts only when all its
    // words are numbers.
    if (!inside || words.empty() || !std::all_of(words.begin(), words.end(), isNumber)) continue;
    for (const std::string& word : words) values.push_back(valueOf(word));
  }
  return values;
}

// An input text with its expected point. The number of coordinates in `location` also tells the
// kind of analysis: three for space, two for plane.
struct PointCase {
  std::string name;
  std::string input;
  std::vector<double> location;  // as LC17 gives it
};

// One case loaded at a point of definition away from the origin: the output report carries
// the point, the load and the displacement there, which the JSON holds; they are the results
// file's, and the point moves with the cap as a rigid body, u_p = u_o + theta x r.
TEST(CliResults, APointOfDefinitionHoldsTheResultsFilesPointBlocks) {
  const std::string lc14to17 = "\n0\n0\n1 1 1 1 1 1\n";
  std::string space = onePileInput("2 2", {50.0});
  // Swaps the line of eight flags for one of the same 17 characters whose last flag is 1, which
  // makes the input carry the extra lines added next.
  space.replace(space.find("\n0 0 0 0 0 0 0 0\n"), 17, "\n0 0 0 0 0 0 0 1\n");
  // Replaces only the 5 characters of the two zero lines and keeps the heading after them, which
  // serves to find the right pair. The last three lines put in are the load, a second row of six
  // values and the point 0.0 0.5 0.3.
  space.replace(space.find("\n0\n0\n* LOAD COMBINATIONS"), 5,
                lc14to17 + "0.0 500.0 0.0 40.0 0.0 0.0\n0.0 20.0 0.0 0.0 0.0 0.0\n0.0 0.5 0.3\n");
  std::string plane = readFile(example("group2d"));
  // The title is part of the search, so the flags of the service load are changed and not those of
  // another load with the same line. The 29 characters cover the title, the flags and both
  // newlines.
  plane.replace(plane.find("SERVICE LOAD\n0 0 0 0 0 0 0 0\n"), 29,
                "SERVICE LOAD\n0 0 0 0 0 0 0 1\n");
  plane.replace(
      plane.find("\n0\n0\n* LOAD COMBINATIONS"), 5,
      lc14to17 + "0.0 1800.0 0.0 250.0 0.0 300.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.5 1.0 0.0\n");
  for (const PointCase& c :
       {PointCase{"space", space, {0.0, 0.5, 0.3}}, PointCase{"plane", plane, {0.5, 1.0}}}) {
    SCOPED_TRACE(c.name);
    const ScratchDirectory dir;
    writeFile(dir.path() / "point.in", c.input);
    const ChildOutcome run = runPilecap(dir.path(), {"run", "point.in", "-o", "out"});
    ASSERT_EQ(run.status, 0) << run;
    const Json json = readJson(dir.path() / "out" / "point.json");
    const Json& analysis = json["analyses"][0];
    ASSERT_FALSE(analysis["point_of_definition"].is_null()) << analysis.dump().substr(0, 400);
    const Json& point = analysis["point_of_definition"];
    const bool inSpace = c.location.size() == 3;
    // Location, load and displacement are strung together in the order of the printed blocks, to
    // be compared by position.
    std::vector<double> values =
        valuesAt(point["location"], inSpace ? std::vector<std::string>{"X", "Y", "Z"}
                                            : std::vector<std::string>{"X", "Y"});
    for (const double value : valuesAt(
             point["load"], inSpace ? std::vector<std::string>{"FX", "FY", "FZ", "MX", "MY", "MZ"}
                                    : std::vector<std::string>{"FX", "FY", "MZ"})) {
      values.push_back(value);
    }
    for (const double value :
         valuesAt(point["displacement"],
                  inSpace ? std::vector<std::string>{"X", "Y", "Z", "RX", "RY", "RZ"}
                          : std::vector<std::string>{"X", "Y", "RZ"})) {
      values.push_back(value);
    }
    // The results file prints 5 digits after the first.
    const std::vector<double> printed =
        printedPointBlocks(readFile(dir.path() / "out" / "point.results"));
    // 3 + 6 + 6 values in space, 2 + 3 + 3 in a plane.
    ASSERT_EQ(values.size(), inSpace ? 15u : 8u);
    ASSERT_EQ(printed.size(), values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
      EXPECT_NEAR(values[k], printed[k], 1e-5 * std::abs(printed[k]) + 1e-12) << "value " << k;
    }
    // The point is input and not a result, so it has to come back exactly.
    for (std::size_t k = 0; k < c.location.size(); ++k) EXPECT_EQ(values[k], c.location[k]);

    // Rigid-body motion, to the 8 digits of the output report.
    const Json& origin = analysis["cap"]["displacement_at_origin"];
    const Json& at = point["displacement"];
    std::vector<std::pair<double, double>> moved;  // (expected, reported)
    if (inSpace) {
      const double rx = c.location[0], ry = c.location[1], rz = c.location[2];
      const double tx = origin["RX"], ty = origin["RY"], tz = origin["RZ"];
      // Translation plus the cross product of rotation and position; rotations are the same all
      // over a rigid body. For the point (0, 0.5, 0.3) the X movement is that of the origin plus
      // 0.3 RY minus 0.5 RZ.
      moved = {{origin["X"].get<double>() + ty * rz - tz * ry, at["X"]},
               {origin["Y"].get<double>() + tz * rx - tx * rz, at["Y"]},
               {origin["Z"].get<double>() + tx * ry - ty * rx, at["Z"]},
               {tx, at["RX"]},
               {ty, at["RY"]},
               {tz, at["RZ"]}};
    } else {
      const double rx = c.location[0], ry = c.location[1];
      const double tz = origin["RZ"];
      // The same product with only RZ left: at (0.5, 1) X changes by minus RZ and Y by half of RZ.
      moved = {{origin["X"].get<double>() - tz * ry, at["X"]},
               {origin["Y"].get<double>() + tz * rx, at["Y"]},
               {tz, at["RZ"]}};
    }
    for (const auto& [expected, reported] : moved) {
      EXPECT_NEAR(reported, expected, 1e-7 * std::abs(expected) + 1e-12);
    }
    // Shows that the cap did turn and that the origin's displacement was not simply copied; with
    // no rotation the formulas above would hold trivially.
    EXPECT_NE(at["X"], origin["X"]);
    // Other analyses have none.
    for (std::size_t k = 1; k < json["analyses"].size(); ++k) {
      if (json["analyses"][k]["has_results"] == true) {
        EXPECT_TRUE(json["analyses"][k]["point_of_definition"].is_null());
      }
    }
  }
}

// Reduction factors, envelopes, the passive resistance of an embedded cap in space and in a
// plane, SI and English units; the printed p-y curves of every pile; every number of the
// load-settlement file with its units.
TEST(CliResults, EveryExampleHoldsEveryNumberOfItsOutputReport) {
  for (const std::string name :
       {"group3x3red", "group3x3env", "group3x3si", "embedded3d", "embedded2d"}) {
    SCOPED_TRACE(name);
    const ScratchDirectory dir;
    const ChildOutcome outcome =
        runPilecap(dir.path(), {"run", example(name).string(), "-o", "out"});
    ASSERT_EQ(outcome.status, 0) << outcome;
    const PrintedReport report = printedReport(dir.path() / "out" / (name + ".out"));
    const Json json = readJson(dir.path() / "out" / (name + ".json"));
    // Without this a report that was not recognised would pass the next line with zero equal to
    // zero.
    EXPECT_GT(report.numbers, 0u);
    EXPECT_EQ(expectJsonHoldsTheReport(report, json), report.numbers);
    // And every number of the load-settlement file, SI and English.
    const Json& transfer = json["generated_curves"]["load_transfer"];
    EXPECT_FALSE(transfer.empty());
    expectSameNumbers(loadTransferValues(readFile(dir.path() / "out" / (name + ".lsc"))),
                      loadTransferJsonValues(transfer), name + ".lsc");
    expectRunUnits(transfer, json["run"]["units"]);
    // Every pile has printed p-y curves, and the page draws them in the pile's section.
    const std::string page = readFile(dir.path() / "out" / (name + ".html"));
    for (const Json& pile : json["analyses"][0]["piles"]) {
      const int number = pile["pile"].get<int>();
      // Curves without points are not counted, because the page is expected to draw only those
      // that have some.
      std::size_t curves = 0;
      for (const Json& curve : json["generated_curves"]["py"]) {
        if (curve["pile"] == number && !curve["points"].empty()) ++curves;
      }
      EXPECT_GE(curves, 2u) << "pile " << number;
      const std::size_t chart = page.find("<h3 id=\"py-" + std::to_string(number) + "\">");
      ASSERT_NE(chart, std::string::npos) << "pile " << number;
      // From the pile's heading to the end of the first drawing after it, so lines of other piles'
      // charts do not enter the count.
      const std::string drawn = page.substr(chart, page.find("</svg>", chart) - chart);
      std::size_t series = 0;
      for (std::size_t at = drawn.find("class=\"series\""); at != std::string::npos;
           at = drawn.find("class=\"series\"", at + 1)) {
        ++series;
      }
      EXPECT_EQ(series, curves) << "pile " << number;
    }
  }
}

// The first records of the binary curve data file, read here on their own: the header, the
// first pile's data header and its head values.
struct BinaryStart {
  std::vector<int> header, pileHeader;
  std::vector<double> head;
};

BinaryStart binaryStart(const std::string& bytes) {
  BinaryStart start;
  std::size_t at = 0;
  const auto record = [&](std::size_t size) {
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + at, 4);
    EXPECT_EQ(length, size);
    const std::size_t begin = at + 4;
    at = begin + length;
    return begin;
  };
  // The elements of a braced list are evaluated from left to right, so the first call reads the
  // file's header and the second the first pile's.
  for (const std::size_t begin : {record(12), record(12)}) {
    // The header is still empty on the first pass and filled on the second, which is how one loop
    // serves both targets.
    std::vector<int>& target = start.header.empty() ? start.header : start.pileHeader;
    for (std::size_t k = 0; k < 3; ++k) {
      // memcpy is used because the values may start at any byte, where reading through a cast
      // pointer would not be allowed. The bytes are taken in the order of the machine that runs
      // the test.
      std::int32_t value = 0;
      std::memcpy(&value, bytes.data() + begin + 4 * k, 4);
      target.push_back(value);
    }
  }
  const std::size_t head = record(48);
  for (std::size_t k = 0; k < 6; ++k) {
    double value = 0.0;
    std::memcpy(&value, bytes.data() + head + 8 * k, 8);
    start.head.push_back(value);
  }
  return start;
}

TEST(CliResults, ThePlaneExampleHasThreeCapComponentsItsColumnsAndItsBinaryCurves) {
  const ScratchDirectory dir;
  const ChildOutcome outcome =
      runPilecap(dir.path(), {"run", example("group2d").string(), "-o", "out", "--csv"});
  ASSERT_EQ(outcome.status, 0) << outcome;
  const fs::path out = dir.path() / "out";
  const Json json = readJson(out / "group2d.json");

  EXPECT_EQ(json["run"]["analysis"], "plane");
  EXPECT_EQ(json["run"]["unit_system"], "si");
  const Json& combination = json["analyses"][1];
  EXPECT_EQ(combination["cap"]["displacement_at_origin"].size(), 3u);
  EXPECT_TRUE(combination["cap"]["displacement_at_origin"].contains("RZ"));
  EXPECT_TRUE(combination["piles"][1]["head"]["local"]["force"].contains("Fx"));
  const PrintedReport report = printedReport(out / "group2d.out");
  EXPECT_EQ(expectJsonHoldsTheReport(report, json), report.numbers);

  // A combination shows the demand/capacity columns; a plane has one name per quantity.
  const std::string header =
      "x (m),DISPL. y-DIR (m),BENDING MOMENT (kN-m),SHEAR FORCE (kN),SOIL REACTION (kN/m),"
      "TOTAL STRESS (kN/m^2),FLEXURAL RIGIDITY (kN-m^2),DISTRIBUT. LOAD (kN/m),"
      "DEM./CAP. MOMENT,DEM./CAP. SHEAR";
  const std::string csv = readFile(out / "group2d.comb1.pile2.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')), header);
  std::istringstream csvLines(csv);
  std::vector<std::string> lines;
  for (std::string line; std::getline(csvLines, line);) lines.push_back(line);
  const PrintedPile& printed = report.analyses[1].piles[1];
  // One line per table row plus the line of headings.
  ASSERT_EQ(lines.size(), printed.rows.size() + 1);
  for (std::size_t r = 0; r < printed.rows.size(); ++r) {
    std::istringstream cells(lines[r + 1]);
    std::size_t k = 0;
    for (std::string cell; std::getline(cells, cell, ','); ++k) {
      // Stops at a surplus cell before it is used as an index; the check after the loop catches a
      // line with too few cells.
      ASSERT_LT(k, printed.rows[r].size());
      EXPECT_EQ(std::strtod(cell.c_str(), nullptr), valueOf(printed.rows[r][k])) << lines[r + 1];
    }
    EXPECT_EQ(k, printed.rows[r].size());
  }
  EXPECT_TRUE(fs::exists(out / "group2d.case1.pile1.csv"));

  const BinaryStart start = binaryStart(readFile(out / "group2d.curves"));
  const Json& curves = json["curves"];
  EXPECT_EQ(curves["format"], "binary");
  // Of the header, word 0 is compared as the number of piles and word 1 as the dimension; of the
  // pile header, word 1 is the number of nodes.
  EXPECT_EQ(curves["dimension"], start.header[1]);
  ASSERT_EQ(curves["piles"].size(), static_cast<std::size_t>(start.header[0]));
  const Json& pile = curves["piles"][0];
  // Doubles from the binary file against doubles from the JSON, with no tolerance, so the JSON
  // must write enough digits to bring back the same value.
  EXPECT_EQ(valuesAt(pile["head"], {"X", "Y", "Z", "alpha", "beta", "theta"}), start.head);
  for (const char* kind : {"sections", "lateral", "axial"}) {
    // The sections keep their nodes one level deeper, under rows, while the other kinds are plain
    // lists.
    const Json& nodes = std::string(kind) == "sections" ? pile[kind]["rows"] : pile[kind];
    EXPECT_EQ(nodes.size(), static_cast<std::size_t>(start.pileHeader[1])) << kind;
  }
  EXPECT_FALSE(pile.contains("torsional"));
}

TEST(CliResults, AFailedAnalysisKeepsItsOutcomeAndHasNoResults) {
  const ScratchDirectory dir;
  writeFile(dir.path() / "pile.in", onePileInput("2 2", {30.0, 60000.0}));
  const ChildOutcome outcome = runPilecap(dir.path(), {"run", "pile.in", "-o", "out"});
  ASSERT_EQ(outcome.status, kExitAnalysisFailed) << outcome;
  const Json json = readJson(dir.path() / "out" / "pile.json");

  EXPECT_EQ(json["run"]["complete"], false);
  ASSERT_EQ(json["analyses"].size(), 2u);
  const Json& done = json["analyses"][0];
  EXPECT_EQ(done["outcome"]["failed"], false);
  EXPECT_TRUE(done.contains("piles"));
  const Json& failed = json["analyses"][1];
  EXPECT_EQ(failed["analysis"], "LOAD CASE 2");
  EXPECT_EQ(failed["outcome"]["failed"], true);
  EXPECT_NE(failed["outcome"]["code"], 1);
  EXPECT_EQ(failed["has_results"], false);
  // The fields must be absent altogether, not null or empty, so a reader can test for their
  // presence.
  for (const char* field : {"cap", "piles", "reduction_factors"}) {
    EXPECT_FALSE(failed.contains(field)) << field;
  }
  bool named = false;
  // The colon after the number keeps an entry for an analysis such as LOAD CASE 20 from matching.
  for (const Json& missing : json["missing"]) {
    named = named || missing.get<std::string>().starts_with("LOAD CASE 2:");
  }
  EXPECT_TRUE(named) << json["missing"];
}

// A run that the engine ends before any analysis still says so, with the curves it wrote.
TEST(CliResults, AnEarlyEndAndTheReportCommandRebuildTheSameFiles) {
  const ScratchDirectory dir;
  const std::string input = refusedInput(dir.path()).string();
  const ChildOutcome first = runPilecap(dir.path(), {"run", input, "-o", "out", "--no-report"});
  ASSERT_EQ(first.status, 44) << first;
  const fs::path out = dir.path() / "out";
  // Confirms that --no-report wrote no JSON, so the one read further down can only come from the
  // report command.
  EXPECT_FALSE(fs::exists(out / "refused.json"));

  const ChildOutcome report = runPilecap(dir.path(), {"report", "out"});
  // The report command's own status is 0 although the run it describes ended with 44; that code
  // lives on in the JSON.
  ASSERT_EQ(report.status, 0) << report;
  const Json json = readJson(out / "refused.json");
  EXPECT_EQ(json["run"]["completion_code"], 44);
  EXPECT_EQ(json["run"]["complete"], false);
  EXPECT_TRUE(json["analyses"].empty());
  ASSERT_FALSE(json["missing"].empty());
  EXPECT_TRUE(json["missing"][0].get<std::string>().find("44") != std::string::npos);
  // The text curve data file: as many points as it has point lines.
  std::size_t pointLines = 0;
  std::istringstream curves(readFile(out / "refused.curves"));
  for (std::string line; std::getline(curves, line);) {
    const std::vector<std::string> words = wordsOf(line);
    // A point line has three words with a decimal point in the second; other lines of three words,
    // such as whole-number headers, are left out.
    if (words.size() == 3 && words[1].find('.') != std::string::npos) ++pointLines;
  }
  std::size_t points = 0;
  EXPECT_EQ(json["curves"]["format"], "text");
  for (const Json& pile : json["curves"]["piles"]) {
    for (const char* kind : {"lateral", "axial", "torsional"}) {
      ASSERT_TRUE(pile.contains(kind)) << kind;
      for (const Json& node : pile[kind]) points += node["points"].size();
    }
  }
  // Keeps the next comparison from passing with zero on both sides.
  EXPECT_GT(points, 0u);
  EXPECT_EQ(points, pointLines);

  // The report of a run that wrote its files is the file the run wrote.
  const ChildOutcome second =
      runPilecap(dir.path(), {"run", example("group3d").string(), "-o", "again", "--csv"});
  ASSERT_EQ(second.status, 0) << second;
  // Read before the files are removed. Removing them proves that the report command wrote them
  // again, since files left in place would compare equal without it.
  const std::string written = readFile(dir.path() / "again" / "group3d.json");
  const std::string table = readFile(dir.path() / "again" / "group3d.comb1.pile4.csv");
  fs::remove(dir.path() / "again" / "group3d.json");
  fs::remove(dir.path() / "again" / "group3d.comb1.pile4.csv");
  ASSERT_EQ(runPilecap(dir.path(), {"report", "again", "--csv"}).status, 0);
  EXPECT_EQ(readFile(dir.path() / "again" / "group3d.json"), written);
  EXPECT_EQ(readFile(dir.path() / "again" / "group3d.comb1.pile4.csv"), table);

  // A later run without them leaves none of the earlier run's behind.
  ASSERT_EQ(
      runPilecap(dir.path(), {"run", example("group3d").string(), "-o", "again", "--no-report"})
          .status,
      0);
  // Results of the earlier run beside the new run's files would describe a different run, so a run
  // without a report has to delete them.
  EXPECT_FALSE(fs::exists(dir.path() / "again" / "group3d.json"));
  EXPECT_FALSE(fs::exists(dir.path() / "again" / "group3d.comb1.pile4.csv"));
}

}  // namespace
}  // namespace pilecap::cli
