// The results as pictures (STEM.html) of whole runs: the structure of one pile's charts
// against a golden file, the envelopes, runs that end early or fail an analysis, and the
// options that skip or rebuild the page.
//
// After an intended change of the charts, regenerate the golden file with
//   PILECAP_UPDATE_GOLDEN=1 build/tests/pilecap_cli_tests --gtest_filter='CliResultsPage*'
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "child_run.h"
#include "one_pile_input.h"

namespace pilecap::cli {
namespace {

using namespace pilecap::cli::testing;

// The status expected when an analysis fails but the results page is still written. An input
// refused outright ends with 44 instead.
constexpr int kExitAnalysisFailed = 65;

// Folder and file share the name: "group3d" gives examples/group3d/group3d.in under the source
// tree.
fs::path example(const std::string& name) {
  return fs::path(PILECAP_SOURCE_DIR) / "examples" / name / (name + ".in");
}

// The search resumes one character after each hit, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The page of `pile`: from its section's opening to the next.
std::string pileSection(const std::string& page, int pile) {
  // The closing quote after the number keeps pile 1 from matching "pile-10". The tag is left open
  // at its end, so further attributes may follow the id.
  const std::size_t at =
      page.find("<section class=\"pile\" id=\"pile-" + std::to_string(pile) + "\"");
  // An empty string tells the caller that the page has no such pile. Without this return, substr
  // would throw on a start of npos.
  if (at == std::string::npos) return {};
  return page.substr(at, page.find("</section>", at) - at);
}

// The charts in page order, each cut before its closing tag. Matching the class as well as the tag
// leaves out other SVG elements, such as a legend drawn on its own.
std::vector<std::string> chartsOf(const std::string& section) {
  std::vector<std::string> charts;
  for (std::size_t at = section.find("<svg class=\"plot\""); at != std::string::npos;
       at = section.find("<svg class=\"plot\"", at + 1)) {
    charts.push_back(section.substr(at, section.find("</svg>", at) - at));
  }
  return charts;
}

// Gives the first capture group of each match, not the whole match, so a pattern needs one group:
// without it each entry would be an empty string.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  // The iterator keeps a pointer to the regex, so it needs a named object that outlives the loop.
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

// The separator is added only once there is text before it: "a" and "b" give "a | b", and no parts
// give an empty string.
std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " | ") + part;
  return text;
}

// A chart as the lines a reader checks: title, axis labels and ticks, the series' names and
// the number of areas; no coordinates.
std::string structureOf(const std::string& chart) {
  // Cuts out one axis group, so that the ticks of the two axes are not mixed. It ends at the first
  // "</g>", which means an axis may hold no nested group before its labels. A chart without the
  // axis makes substr throw, which fails the test.
  const auto axis = [&](const std::string& which) {
    const std::size_t at = chart.find("<g class=\"axis " + which + "\">");
    return chart.substr(at, chart.find("</g>", at) - at);
  };
  const std::string horizontal = axis("horizontal");
  const std::string vertical = axis("vertical");
  // In these patterns "[^>]*>" skips the remaining attributes of the tag and "([^<]*)<" captures
  // its text up to the next tag. Entities such as &lt; stay as the page writes them.
  std::string text = "chart: " + joined(matches(chart, "class=\"title\"[^>]*>([^<]*)<")) + "\n";
  text += "  horizontal: " + joined(matches(horizontal, "class=\"axis-label\"[^>]*>([^<]*)<")) +
          "; ticks " + joined(matches(horizontal, "class=\"tick-label\"[^>]*>([^<]*)<")) + "\n";
  text += "  vertical: " + joined(matches(vertical, "class=\"axis-label\"[^>]*>([^<]*)<")) +
          "; ticks " + joined(matches(vertical, "class=\"tick-label\"[^>]*>([^<]*)<")) + "\n";
  // The name is read from data-label, which has to follow the class directly; with another
  // attribute between them the list would come out empty.
  text += "  series: " + joined(matches(chart, "class=\"series\" data-label=\"([^\"]*)\"")) + "\n";
  text += "  areas: " + std::to_string(countOf(chart, "class=\"area\"")) + "\n";
  return text;
}

// Joins the structure of pile 1's charts in page order and compares it as one text, so an added,
// missing or reordered chart shows as well as a changed label or tick.
TEST(CliResultsPage, OnePilesChartsKeepTheirStructure) {
  const ScratchDirectory dir;
  const ChildOutcome run =
      runPilecap(dir.path(), {"run", example("group3d").string(), "-o", "out"});
  ASSERT_EQ(run.status, 0) << run;
  const fs::path page = dir.path() / "out" / "group3d.html";
  // The path has to be the last line printed, with nothing after it.
  EXPECT_TRUE(run.out.ends_with("Results page: " + page.string() + "\n")) << run;
  const std::string section = pileSection(readFile(page), 1);
  // Stops here because an absent section would give an empty structure, which an update run would
  // then store as the golden file.
  ASSERT_FALSE(section.empty());
  std::string structure;
  for (const std::string& chart : chartsOf(section)) structure += structureOf(chart);

  const fs::path golden = fs::path(PILECAP_SOURCE_DIR) / "tests/golden/group3d.pile1.charts";
  // Being set is enough, whatever the value, even 0. The file is written before the comparison, so
  // an update run compares the structure with what it has just stored.
  if (std::getenv("PILECAP_UPDATE_GOLDEN") != nullptr) writeFile(golden, structure);
  EXPECT_EQ(structure, readFile(golden));
}

// The head table of each pile holds the JSON's head in pile axes, to the page's five digits.
TEST(CliResultsPage, EachPilesHeadIsTheJsonsInPileAxes) {
  const ScratchDirectory dir;
  ASSERT_EQ(runPilecap(dir.path(), {"run", example("group3d").string(), "-o", "out"}).status, 0);
  const std::string page = readFile(dir.path() / "out" / "group3d.html");
  const auto json = nlohmann::ordered_json::parse(readFile(dir.path() / "out" / "group3d.json"));
  // Trailing zeros are dropped and small or large values take an exponent: 2.5 gives "2.5",
  // 12345.678 gives "12346" and 0.000012345678 gives "1.2346e-05".
  const auto digits = [](double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.5g", value);
    return std::string(text.data());
  };
  std::size_t rows = 0;
  for (const auto& analysis : json["analyses"]) {
    for (const auto& pile : analysis["piles"]) {
      const std::string section = pileSection(page, pile["pile"].get<int>());
      // The row is sought from the first details element on, so that the same label earlier in the
      // section is not taken for the table's row.
      const std::size_t table = section.find("<details>");
      ASSERT_NE(table, std::string::npos);
      const std::string label = analysis["analysis"].get<std::string>();
      // The whole cell is matched, so "LOAD CASE 1" does not also find "LOAD CASE 10".
      const std::string labelCell = "<td class=\"text\">" + label + "</td>";
      const std::size_t row = section.find(labelCell, table);
      ASSERT_NE(row, std::string::npos) << label;
      std::string expected;
      const auto& local = pile["head"]["local"];
      for (const char* part : {"displacement", "force"}) {
        // The expected cells follow the JSON's own order, displacements before forces, so the
        // table's columns have to keep that order too.
        for (const auto& value : local[part])
          expected += "<td>" + digits(value.get<double>()) + "</td>";
      }
      // The stress closes the row: with "</tr>" in the expected text, a further column would fail
      // the comparison.
      expected += "<td>" + digits(local["stress"].get<double>()) + "</td></tr>";
      const std::size_t cells = row + labelCell.size();
      EXPECT_EQ(section.substr(cells, expected.size()), expected) << label;
      ++rows;
    }
  }
  // Without this count, a JSON with no analyses or no piles would pass, since the loops would
  // check nothing.
  EXPECT_EQ(rows, 12U);  // 4 piles, 3 analyses
}

// Checks the profile charts of all nine piles: each analysis is a line, and each of the two
// envelopes is a shaded area.
TEST(CliResultsPage, EnvelopesAreShadedUnderEveryAnalysis) {
  const ScratchDirectory dir;
  const ChildOutcome run =
      runPilecap(dir.path(), {"run", example("group3x3env").string(), "-o", "out"});
  ASSERT_EQ(run.status, 0) << run;
  const std::string page = readFile(dir.path() / "out" / "group3x3env.html");
  for (int pile = 1; pile <= 9; ++pile) {
    const std::vector<std::string> charts = chartsOf(pileSection(page, pile));
    ASSERT_FALSE(charts.empty()) << "pile " << pile;
    for (const std::string& chart : charts) {
      if (contains(chart, ">Printed p-y curves<")) continue;  // not a profile
      // Two load cases and two combinations, the envelopes of both.
      EXPECT_EQ(countOf(chart, "class=\"series\""), 4U) << "pile " << pile;
      EXPECT_EQ(countOf(chart, "class=\"area\""), 2U) << "pile " << pile;
      // An envelope may not show up under its analysis name as well, neither as a line nor as an
      // area.
      EXPECT_EQ(countOf(chart, "data-label=\"LOAD CASE ENV"), 0U);
    }
  }
  // Sought in the whole page, not pile by pile. The enclosing brackets require the element's text
  // to be exactly this.
  EXPECT_NE(page.find(">envelope of the load cases<"), std::string::npos);
  EXPECT_NE(page.find(">envelope of the load combinations<"), std::string::npos);
}

// group3d with the axial load varying along the piles in its two load cases (the seventh
// value of LC5), not in its combination: only the cases print the axial force.
TEST(CliResultsPage, TheAxialForceIsDrawnWhereTheReportPrintsIt) {
  const ScratchDirectory dir;
  std::string input = readFile(example("group3d"));
  const std::string fixed = "\n2 1 1.0 0 0.0 0.0 0 0 0\n";
  // The next search starts at the replaced line, not after it: the newline that ends one line also
  // opens the next, so two such lines in a row are both found. It ends because the replacement has
  // 1 as its seventh value and no longer matches.
  for (std::size_t at = input.find(fixed); at != std::string::npos; at = input.find(fixed, at)) {
    input.replace(at, fixed.size(), "\n2 1 1.0 0 0.0 0.0 1 0 0\n");
  }
  writeFile(dir.path() / "axial.in", input);
  const ChildOutcome run = runPilecap(dir.path(), {"run", "axial.in", "-o", "out"});
  ASSERT_EQ(run.status, 0) << run;
  const std::string page = readFile(dir.path() / "out" / "axial.html");
  for (int pile = 1; pile <= 4; ++pile) {
    std::string axial;
    for (const std::string& chart : chartsOf(pileSection(page, pile))) {
      // This is the chart's title, with a capital and its closing tag; the axis label checked
      // below is "axial force (lb)" and does not match.
      if (chart.find(">Axial force</text>") != std::string::npos) axial = chart;
    }
    ASSERT_FALSE(axial.empty()) << "pile " << pile;
    // The list is compared whole, so a line for the combination would fail the test.
    EXPECT_EQ(joined(matches(axial, "class=\"series\" data-label=\"([^\"]*)\"")),
              "LOAD CASE 1 | LOAD CASE 2");
    EXPECT_NE(axial.find(">axial force (lb)</text>"), std::string::npos);
  }
}

// group3d with the wind load raised to 150 kips, loaded in steps of a quarter with at most 6
// cap iterations a step: the combination stops at 37.50 % of its load, whose share the JSON
// and the summary table carry; the cases have none (the first completes, the second never
// converges).
TEST(CliResultsPage, APartialLoadShowsTheShareOfTheLoadItReached) {
  const ScratchDirectory dir;
  std::string input = readFile(example("group3d"));
  const auto replaceAll = [&](const std::string& from, const std::string& to) {
    for (std::size_t at = input.find(from); at != std::string::npos; at = input.find(from, at)) {
      input.replace(at, from.size(), to);
      // Going on after the replacement keeps a new text that contains the old one from being
      // replaced again without end.
      at += to.size();
    }
  };
  // replaceAll is silent when the text is absent, so only the checks further down would show that
  // the example no longer holds these lines.
  replaceAll("\n0.0 40000.0 0.0", "\n0.0 150000.0 0.0");
  replaceAll("\n0 0 0 1 1 100 100\n1.0E-05 1.0E-05 1.0 0.01\n",
             "\n0 0 0 1 1 6 100\n1.0E-05 1.0E-05 0.25 0.1\n");
  writeFile(dir.path() / "partial.in", input);
  const ChildOutcome run = runPilecap(dir.path(), {"run", "partial.in", "-o", "out"});
  ASSERT_EQ(run.status, kExitAnalysisFailed) << run;
  ASSERT_TRUE(contains(run.out, "LOAD COMB. 1: SOLUTION AT    37.50 % OF THE TOTAL LOAD")) << run;

  const auto json = nlohmann::ordered_json::parse(readFile(dir.path() / "out" / "partial.json"));
  const std::string page = readFile(dir.path() / "out" / "partial.html");
  // Cut from the summary on, so that the label is not found in an earlier part of the page.
  const std::string summary = page.substr(page.find("<section id=\"summary\">"));
  // The JSON's share and the table's cell are expected separately, because they can differ: LOAD
  // CASE 1 completes, so its share is null in the JSON while the table shows 100.
  struct Row {
    std::string analysis;
    std::optional<double> percent;
    std::string cell;  // the summary's load column
  };
  for (const Row& row : {Row{"LOAD CASE 1", std::nullopt, "<td>100</td>"},
                         Row{"LOAD CASE 2", std::nullopt, "<td></td>"},
                         Row{"LOAD COMB. 1", 37.5, "<td class=\"failed\">37.5</td>"}}) {
    SCOPED_TRACE(row.analysis);
    const auto analysis =
        std::find_if(json["analyses"].begin(), json["analyses"].end(),
                     [&](const auto& a) { return a["analysis"] == row.analysis; });
    // Checked before the iterator is dereferenced below; an analysis missing from the JSON ends
    // the test here.
    ASSERT_NE(analysis, json["analyses"].end());
    const auto& percent = (*analysis)["outcome"]["load_percent"];
    if (row.percent) {
      EXPECT_EQ(percent, *row.percent);
      EXPECT_EQ((*analysis)["has_results"], true);
    } else {
      // Without a share the key is still there and holds null.
      EXPECT_TRUE(percent.is_null()) << percent;
    }
    const std::size_t at = summary.find("<td class=\"text\">" + row.analysis + "</td>");
    ASSERT_NE(at, std::string::npos);
    // The innermost search finds the end of the label's cell and the outer two the ends of the
    // next two cells, so the load column is the third cell after the label.
    const std::size_t outcome =
        summary.find("</td>", summary.find("</td>", summary.find("</td>", at) + 1) + 1);
    // The 5 is the length of "</td>". The expected cell includes its tags, so an empty cell and
    // the "failed" class are checked too.
    EXPECT_EQ(summary.substr(outcome + 5, row.cell.size()), row.cell);
  }
}

// The page has to work as a single file, so it is searched for the usual ways to load or run
// something from elsewhere.
TEST(CliResultsPage, NeedsNothingButItself) {
  const ScratchDirectory dir;
  ASSERT_EQ(runPilecap(dir.path(), {"run", example("group2d").string(), "-o", "out"}).status, 0);
  std::string page = readFile(dir.path() / "out" / "group2d.html");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
  // The search covers visible text as well as markup, so a label containing "src=" would fail too.
  for (const char* outside : {"<script", "<link", "<img", "src=", "url(", "@import"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // The one address is the SVG namespace, which no browser fetches.
  EXPECT_EQ(countOf(page, "http"), countOf(page, "xmlns=\"http://www.w3.org/2000/svg\""));
  // The curve data file's sections beside the depth axis, its ground line, its springs.
  const std::string section = pileSection(page, 1);
  EXPECT_GT(countOf(section, "class=\"zone\""), 0U);
  EXPECT_GT(countOf(section, "class=\"level\""), 0U);
  EXPECT_NE(section.find("Lateral springs (p-y)"), std::string::npos);
  EXPECT_NE(section.find("Pile row 1"), std::string::npos);
}

TEST(CliResultsPage, ARunThatEndsEarlySaysWhatIsMissing) {
  const ScratchDirectory dir;
  const ChildOutcome run =
      runPilecap(dir.path(), {"run", refusedInput(dir.path()).string(), "-o", "out"});
  // The process status and the completion code named on the page are the same number.
  ASSERT_EQ(run.status, 44) << run;
  const std::string page = readFile(dir.path() / "out" / "refused.html");
  ASSERT_FALSE(page.empty()) << run;
  EXPECT_NE(page.find("completion code 44"), std::string::npos);
  EXPECT_NE(page.find("No analysis has results"), std::string::npos);
  // The curves the engine wrote before it stopped are still drawn.
  const std::string section = pileSection(page, 1);
  EXPECT_NE(section.find("No results along this pile."), std::string::npos);
  EXPECT_GT(countOf(section, "class=\"series\""), 0U);
}

// The page has to name the failed analysis together with its reason, while the pile's section
// holds no series at all.
TEST(CliResultsPage, AFailedAnalysisIsNamedAndHasNoLine) {
  const ScratchDirectory dir;
  writeFile(dir.path() / "pile.in", onePileInput("1 1", {50.0}));
  const ChildOutcome run = runPilecap(dir.path(), {"run", "pile.in", "-o", "out"});
  ASSERT_EQ(run.status, kExitAnalysisFailed) << run;
  const std::string page = readFile(dir.path() / "out" / "pile.html");
  EXPECT_NE(page.find("LOAD CASE 1: no results (SINGULAR STIFFNESS MATRIX)."), std::string::npos)
      << page.substr(0, 3000);
  // No profile line; the generated pile-head curves of the input are still drawn.
  EXPECT_EQ(countOf(pileSection(page, 1), "class=\"series\""), 0U);
  EXPECT_NE(page.find("<section id=\"generated\">"), std::string::npos);
  // In the table a failed analysis gets one cell across five columns.
  EXPECT_NE(page.find("<td class=\"text failed\" colspan=\"5\">no results</td>"),
            std::string::npos);
}

// The order of the three commands matters: the first run gives the page to compare with, the
// second must remove it, and only then does a page after the report command prove that the command
// wrote it.
TEST(CliResultsPage, NoReportSkipsItAndTheReportCommandRebuildsIt) {
  const ScratchDirectory dir;
  const std::string input = example("group3d").string();
  ASSERT_EQ(runPilecap(dir.path(), {"run", input, "-o", "out"}).status, 0);
  const fs::path page = dir.path() / "out" / "group3d.html";
  const std::string written = readFile(page);
  ASSERT_FALSE(written.empty());

  const ChildOutcome skipped = runPilecap(dir.path(), {"run", input, "-o", "out", "--no-report"});
  ASSERT_EQ(skipped.status, 0) << skipped;
  EXPECT_FALSE(fs::exists(page)) << "an earlier run's page is left behind";
  EXPECT_EQ(skipped.out.find("Results page:"), std::string::npos) << skipped;

  const ChildOutcome report = runPilecap(dir.path(), {"report", "out"});
  ASSERT_EQ(report.status, 0) << report;
  // Compared byte for byte, although the analyses were run again in between, so the page may hold
  // nothing that changes from run to run, such as the time.
  EXPECT_EQ(readFile(page), written);
  EXPECT_TRUE(report.out.ends_with("Results page: " + page.string() + "\n")) << report;
}

}  // namespace
}  // namespace pilecap::cli
