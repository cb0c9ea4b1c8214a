/*
 * Builds one HTML page, with its style and charts inside it, from the results of a run. The
 * outcomes and the reported analyses are first joined by label, then sorted once into lines and
 * envelope bands, and each section of the page is a function that turns these into a piece of
 * markup. The joined analyses point into the results, and the drawn lines point into the joined
 * analyses, so both must stay alive and unchanged until the last section is built. Data that is
 * absent ends as "n/a", as an empty string or as no chart at all, and a list near the top of the
 * page gives the reasons.
 */
#include "results_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "results_json.h"

namespace pilecap::cli {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Spring curves drawn per pile and kind: a few nodes spread over the pile, so that the curves
// stay legible.
constexpr std::size_t kSpringNodes = 8;

// Styles of the envelope areas: grey for the load cases', sky blue for the combinations'.
constexpr std::size_t kCaseEnvelopeStyle = 6;
constexpr std::size_t kCombinationEnvelopeStyle = 5;

// The columns are the numbers that columnIndex and alongPileColumn take, counted from 1 without x.
// They are not positions in a printed row, because a run may leave columns out.
struct ProfileKind {
  std::string_view title;
  int column = 0;        // the y direction, or the plane's
  int secondColumn = 0;  // the z direction in space; 0 for none
};

// The order here is the order of the charts of a pile. Axial force has no second direction, so its
// 0 gives one chart without "y" in the title, in space as well.
constexpr std::array<ProfileKind, 5> kProfiles{{
    {"Deflection", 2, 3},
    {"Bending moment", 9, 10},
    {"Shear", 12, 13},
    {"Soil reaction", 15, 16},
    {"Axial force", 18, 0},
}};

// The governing columns: resultants in space, the one plane's columns in a plane.
struct GoverningKind {
  std::string_view title;
  int spaceColumn = 0;
  int planeColumn = 0;
};

// Axial force is not in this list: governingTable adds it as a last column of its own, taken from
// the pile heads by largestHeadAxial instead of from the rows along the pile.
constexpr std::array<GoverningKind, 4> kGoverning{{
    {"deflection", 4, 2},
    {"moment", 11, 9},
    {"shear", 14, 12},
    {"soil reaction", 17, 15},
}};

// The order is that of the values in displacementAtOrigin, which capTable reads by index. The
// leading R is not just a name: capTable gives a key that starts with it the rotation unit and the
// others the length unit.
constexpr std::array<std::string_view, 6> kSpaceCap{"X", "Y", "Z", "RX", "RY", "RZ"};
constexpr std::array<std::string_view, 3> kPlaneCap{"X", "Y", "RZ"};

// Gives a text for use in parentheses that is never empty: an unknown unit system and a quantity
// without a unit each get words of their own, so a heading cannot end in "()".
std::string unitText(const RunResults& results, Quantity quantity) {
  if (!results.facts.units) return "unit unknown";
  const std::string unit = unitOf(quantity, *results.facts.units);
  return unit.empty() ? "ratio" : unit;
}

// Five significant digits: 1234.567 becomes "1234.6" and 1234567 becomes "1.2346e+06". NaN and
// infinity become "n/a", so callers can pass a value that was no number without testing it. A
// sign, five digits, a point and an exponent fit well within the 32 characters.
std::string number(double value) {
  if (!std::isfinite(value)) return "n/a";
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.5g", value);
  return text.data();
}

// One analysis of the run, in the order of the results as data: the status file's, then any
// the report holds that the status file does not name.
struct PageAnalysis {
  // The key that joins the status file, the report and the user's names; it is shown as it stands.
  std::string label;
  // Null when only the report holds the analysis. The tables treat that like an outcome with
  // number 0: no outcome recorded.
  const AnalysisOutcome* outcome = nullptr;
  // Null when the report does not hold the analysis.
  const ReportedAnalysis* reported = nullptr;
  // Empty for a label that analysisName does not recognise. Such an analysis is no envelope and is
  // drawn as a line.
  std::optional<AnalysisName> name;

  // The guard before reported is used: when this is true the pointer is not null. An analysis can
  // be in the report and still be without results.
  bool hasResults() const { return reported != nullptr && reported->hasResults(); }
  bool isEnvelope() const { return name && name->kind.ends_with("envelope"); }
};

// With outcomes A and B and a report of B, C and C, the result is A without reported, B with both
// pointers and C without an outcome. The pointers lead into results, which must outlive the
// vector.
std::vector<PageAnalysis> analysesOf(const RunResults& results) {
  // Takes the first reported analysis with the label; a later one with the same label is not used.
  const auto reported = [&](const std::string& label) -> const ReportedAnalysis* {
    for (const ReportedAnalysis& analysis : results.report.analyses) {
      if (analysis.label == label) return &analysis;
    }
    return nullptr;
  };
  std::vector<PageAnalysis> analyses;
  std::set<std::string> seen;
  for (const AnalysisOutcome& outcome : results.outcomes) {
    analyses.push_back(
        {outcome.analysis, &outcome, reported(outcome.analysis), analysisName(outcome.analysis)});
    seen.insert(outcome.analysis);
  }
  for (const ReportedAnalysis& analysis : results.report.analyses) {
    // The insertion succeeds only for a label not met before, so this one test keeps out both the
    // analyses already taken from the outcomes and a label the report repeats.
    if (seen.insert(analysis.label).second) {
      analyses.push_back({analysis.label, nullptr, &analysis, analysisName(analysis.label)});
    }
  }
  return analyses;
}

// The text of an analysis in the legend: its label, then " - " and the user's name if there is one
// that is not empty, then the outcome in brackets if it failed. An outcome with number 0 adds
// nothing, since it stands for no outcome recorded.
std::string legendLabel(const RunResults& results, const PageAnalysis& analysis) {
  std::string label = analysis.label;
  if (const auto named = results.names.find(analysis.label); named != results.names.end()) {
    if (!named->second.empty()) label += " - " + named->second;
  }
  if (analysis.outcome != nullptr && analysis.outcome->failed() && analysis.outcome->number != 0) {
    label += " [" + analysis.outcome->text + "]";
  }
  return label;
}

// Where column `number` stands in a pile's rows (0 is x); nothing when it was not printed.
std::optional<std::size_t> columnIndex(const ReportedPile& pile, int number) {
  // For number 0 or less this conversion wraps to a huge value. It does no harm, because the next
  // line tests number < 1 before k is used as an index.
  const auto k = static_cast<std::size_t>(number - 1);
  if (number < 1 || k >= pile.flags.size() || pile.flags[k] == 0) return std::nullopt;
  // A row holds only the printed columns, so the position is the count of printed columns before
  // this one, plus one for x. With flags 1, 0, 1 column 3 has one printed column before it and
  // stands at index 2, while column 2 gives nothing.
  const auto before = std::count_if(pile.flags.begin(), pile.flags.begin() + static_cast<long>(k),
                                    [](int flag) { return flag != 0; });
  return static_cast<std::size_t>(before) + 1;
}

// Null when the analysis has no such pile. Analyses may differ in the piles they report, so
// callers test the result.
const ReportedPile* pileOf(const ReportedAnalysis& analysis, int number) {
  for (const ReportedPile& pile : analysis.piles) {
    if (pile.number == number) return &pile;
  }
  return nullptr;
}

// Null both when there is no curve data file and when the file lacks this pile; the callers treat
// the two cases alike.
const CurvePile* curvePileOf(const RunResults& results, int number) {
  if (!results.curves) return nullptr;
  for (const CurvePile& pile : results.curves->piles) {
    if (pile.pile == number) return &pile;
  }
  return nullptr;
}

// Value against depth: the horizontal is the column, the vertical x from the head.
std::vector<PlotPoint> profile(const ReportedPile& pile, std::size_t index) {
  std::vector<PlotPoint> points;
  for (const std::vector<double>& row : pile.rows) {
    // A row that ends before the column is skipped and leaves no point. columnIndex never gives 0,
    // so a row that passes this test also has the x at row[0].
    if (row.size() > index) points.push_back({row[index], row[0]});
  }
  return points;
}

// The run's analyses drawn as lines, each with its style, the same on every chart.
struct Drawn {
  // The pointers lead into the vector given to drawnOf. That vector must not grow, move or go out
  // of scope while a Drawn is in use.
  std::vector<std::pair<const PageAnalysis*, std::size_t>> lines;
  struct Envelope {
    std::string label;
    std::size_t style = 0;
    // Both ends are set in each envelope that drawnOf hands out, and envelopeArea follows them
    // without a test.
    const ReportedAnalysis* minimum = nullptr;
    const ReportedAnalysis* maximum = nullptr;
  };
  std::vector<Envelope> envelopes;
};

// Runs once for the whole page rather than once per pile. The style of a line therefore does not
// depend on which analyses report a given pile, and one legend text fits each chart.
Drawn drawnOf(const std::vector<PageAnalysis>& analyses) {
  Drawn drawn;
  std::map<std::string, Drawn::Envelope> envelopes;
  for (const PageAnalysis& analysis : analyses) {
    if (!analysis.hasResults()) continue;
    if (!analysis.isEnvelope()) {
      // The style is the place among the lines drawn so far. Analyses without results and
      // envelopes do not use up a number.
      drawn.lines.emplace_back(&analysis, drawn.lines.size());
      continue;
    }
    // The name can be used without a test here, since isEnvelope is true only when there is one.
    const bool cases = analysis.name->kind.starts_with("load case");
    // The two analyses of a pair share one entry, found by kind, whichever comes first. Number 1
    // fills the minimum and another number fills the maximum.
    Drawn::Envelope& envelope = envelopes[analysis.name->kind];
    envelope.label = cases ? "envelope of the load cases" : "envelope of the load combinations";
    envelope.style = cases ? kCaseEnvelopeStyle : kCombinationEnvelopeStyle;
    (analysis.name->number == 1 ? envelope.minimum : envelope.maximum) = analysis.reported;
  }
  for (const char* kind : {"load case envelope", "load combination envelope"}) {
    const auto found = envelopes.find(kind);
    // A band needs both edges, so an envelope with only its minimum or only its maximum in the
    // report is left out.
    if (found != envelopes.end() && found->second.minimum && found->second.maximum) {
      drawn.envelopes.push_back(found->second);
    }
  }
  return drawn;
}

// The band between an envelope's minimum and maximum along the pile.
std::optional<PlotArea> envelopeArea(const Drawn::Envelope& envelope, int pile, int column) {
  const ReportedPile* low = pileOf(*envelope.minimum, pile);
  const ReportedPile* high = pileOf(*envelope.maximum, pile);
  if (low == nullptr || high == nullptr) return std::nullopt;
  const auto lowIndex = columnIndex(*low, column);
  const auto highIndex = columnIndex(*high, column);
  if (!lowIndex || !highIndex) return std::nullopt;
  PlotArea area{envelope.label, envelope.style, profile(*low, *lowIndex)};
  std::vector<PlotPoint> upper = profile(*high, *highIndex);
  // The maximum is added from its last point back to its first, so the outline goes along the
  // minimum and returns along the maximum. A minimum (1,0), (2,5) and a maximum (3,0), (4,5) give
  // (1,0), (2,5), (4,5), (3,0); added in forward order the edges would cross.
  area.outline.insert(area.outline.end(), upper.rbegin(), upper.rend());
  return area;
}

bool allZero(const Plot& plot) {
  // The comparison is negated so that NaN, which is greater than nothing, counts as zero. A chart
  // whose values are zeros and values that were no number is thus flat too.
  const auto zero = [](const PlotPoint& point) { return !(std::abs(point.h) > 0.0); };
  for (const PlotSeries& series : plot.series) {
    if (!std::all_of(series.points.begin(), series.points.end(), zero)) return false;
  }
  for (const PlotArea& area : plot.areas) {
    if (!std::all_of(area.outline.begin(), area.outline.end(), zero)) return false;
  }
  return true;
}

// The first node with soil springs: the nodes above the ground line have none.
std::optional<PlotLevel> groundOf(const CurvePile* curves) {
  if (curves == nullptr || !curves->lateral) return std::nullopt;
  for (const CurveNode& node : *curves->lateral) {
    // The search stops at the first match, so the order of the nodes in the curve data decides the
    // level.
    if (!node.points.empty()) return PlotLevel{node.x, "first node in soil"};
  }
  return std::nullopt;
}

// Runs of nodes with the same section, from the curve data file.
std::vector<PlotZone> sectionZones(const RunResults& results, const CurvePile* curves) {
  std::vector<PlotZone> zones;
  if (curves == nullptr || curves->sections.empty()) return zones;
  const std::string length = unitText(results, Quantity::Length);
  const std::string rigidity = unitText(results, Quantity::FlexuralRigidity);
  const auto& sections = curves->sections;
  std::size_t first = 0;
  // k runs one step past the last node, so that the last zone is closed by the same lines as the
  // others. The tests of k against the size keep that step from reading beyond the end.
  for (std::size_t k = 1; k <= sections.size(); ++k) {
    // Each node is compared with the first of its run, and exactly: a small difference in a value
    // starts a new zone.
    if (k < sections.size() && sections[k].values == sections[first].values) continue;
    // A zone reaches to the node where the next one starts, which leaves no gap between them. The
    // last zone has no next node and ends at the last one.
    const double to = k < sections.size() ? sections[k].x : sections.back().x;
    zones.push_back({sections[first].x, to,
                     "section: diameter " + number(sections[first].values[0]) + " " + length +
                         ", EI " + number(sections[first].values[1]) + " " + rigidity});
    first = k;
  }
  return zones;
}

std::string depthLabel(const RunResults& results) {
  return "x from the pile head (" + unitText(results, Quantity::Length) + ")";
}

// One chart of one column for one pile, with a line for each analysis and a band for each envelope
// that printed it. Nothing when the column is not known for the dimension, or when neither a line
// nor a band results.
std::optional<Plot> profilePlot(const RunResults& results, const Drawn& drawn, int pile, int column,
                                const std::string& title) {
  const auto known = alongPileColumn(column, dimensionOf(results));
  if (!known) return std::nullopt;
  Plot plot;
  plot.title = title;
  std::string what = title;
  // The cast to unsigned char is needed because tolower is undefined for a negative char value.
  std::transform(what.begin(), what.end(), what.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  plot.horizontal = {what + " (" + unitText(results, known->quantity) + ")", false};
  plot.vertical = {depthLabel(results), true};
  for (const auto& [analysis, style] : drawn.lines) {
    const ReportedPile* reported = pileOf(*analysis->reported, pile);
    // A pile may be absent from one analysis and present in the next. The style comes with the
    // line, so skipping one does not shift the styles of the others.
    if (reported == nullptr) continue;
    if (const auto index = columnIndex(*reported, column)) {
      plot.series.push_back({analysis->label, style, profile(*reported, *index)});
    }
  }
  for (const Drawn::Envelope& envelope : drawn.envelopes) {
    if (auto area = envelopeArea(envelope, pile, column)) plot.areas.push_back(std::move(*area));
  }
  if (plot.series.empty() && plot.areas.empty()) return std::nullopt;
  // The ground line and the sections come from the curve data file and not from the report, so
  // without that file the chart is drawn without them.
  const CurvePile* curves = curvePileOf(results, pile);
  if (const auto ground = groundOf(curves)) plot.levels.push_back(*ground);
  plot.zones = sectionZones(results, curves);
  return plot;
}

// In space a kind with two directions gives a y chart and then a z chart; in a plane it gives one
// chart, with no direction in its title.
std::vector<Plot> profilePlots(const RunResults& results, const Drawn& drawn, int pile) {
  const bool space = dimensionOf(results) == AnalysisDimension::Space;
  std::vector<Plot> plots;
  for (const ProfileKind& kind : kProfiles) {
    const bool twoDirections = space && kind.secondColumn != 0;
    const std::string title(kind.title);
    // The first direction is kept even when it is flat, so a kind that was printed does not
    // disappear. The test for zeros applies to the z chart alone.
    if (auto plot =
            profilePlot(results, drawn, pile, kind.column, twoDirections ? title + " y" : title)) {
      plots.push_back(std::move(*plot));
    }
    if (!twoDirections) continue;
    // A direction without load stays flat: its chart would say nothing.
    if (auto plot = profilePlot(results, drawn, pile, kind.secondColumn, title + " z")) {
      if (!allZero(*plot)) plots.push_back(std::move(*plot));
    }
  }
  return plots;
}

// Curves of one kind at a few nodes spread along the pile.
std::optional<Plot> springPlot(const std::optional<std::vector<CurveNode>>& nodes,
                               const std::string& title, const std::string& horizontal,
                               const std::string& vertical, const std::string& length,
                               std::size_t& shown, std::size_t& total) {
  if (!nodes) return std::nullopt;
  std::vector<const CurveNode*> withPoints;
  for (const CurveNode& node : *nodes) {
    if (!node.points.empty()) withPoints.push_back(&node);
  }
  // Set before the test for no nodes. When nodes itself is empty the function has already
  // returned, so total and shown keep what the caller put in them.
  total = withPoints.size();
  if (withPoints.empty()) return std::nullopt;
  const std::size_t count = std::min(kSpringNodes, withPoints.size());
  Plot plot{title, {horizontal, false}, {vertical, false}, {}, {}, {}, {}, true};
  // The size is not a valid index, so the first node is never taken for a repeat.
  std::size_t previous = withPoints.size();
  for (std::size_t k = 0; k < count; ++k) {
    // Spreads the picks evenly and includes the first and the last node. With 20 nodes and 8 picks
    // the indexes are 0, 2, 5, 8, 10, 13, 16 and 19. A single pick is handled apart, since count -
    // 1 would divide by zero.
    const std::size_t at = count == 1 ? 0 : k * (withPoints.size() - 1) / (count - 1);
    if (at == previous) continue;
    previous = at;
    const CurveNode& node = *withPoints[at];
    PlotSeries series{"node " + std::to_string(node.node) + ", x " + number(node.x) + " " + length,
                      plot.series.size(),
                      {}};
    for (const CurvePoint& point : node.points) {
      // Here the horizontal is the movement and the vertical the force, unlike the profiles, where
      // the vertical is the depth.
      series.points.push_back({point.deflection, point.force});
    }
    plot.series.push_back(std::move(series));
  }
  shown = plot.series.size();
  return plot;
}

// ----- the page -----

bool hasLoadTransferCurves(const RunResults& results) {
  if (!results.loadTransfer) return false;
  const auto& properties = results.loadTransfer->properties;
  return std::any_of(properties.begin(), properties.end(), [](const LoadTransferCurves& curves) {
    return !curves.tz.empty() || (curves.qw && !curves.qw->empty());
  });
}

// Asked both for the link in the contents and at the start of the section itself, so a change to
// the rule here reaches both. Curves of the load-settlement file are enough even when there is no
// plot file.
bool hasGeneratedCurves(const RunResults& results) {
  const auto withPoints = [](const LoadCurve& curve) { return !curve.points.empty(); };
  if (hasLoadTransferCurves(results)) return true;
  if (!results.generated) return false;
  const GeneratedCurves& curves = results.generated->curves;
  return std::any_of(curves.loadSettlement.begin(), curves.loadSettlement.end(), withPoints) ||
         std::any_of(curves.torqueRotation.begin(), curves.torqueRotation.end(), withPoints);
}

// The text goes in as it is, because extremeCell passes markup. A caller with text from the input
// or the engine must run it through xmlEscaped first.
std::string cell(const std::string& text, std::string_view cls = "") {
  return cls.empty() ? "<td>" + text + "</td>"
                     : "<td class=\"" + std::string(cls) + "\">" + text + "</td>";
}

// Used for the link in the contents and for the id of the section; the two must be equal for the
// link to work.
std::string anchorOf(int pile) { return "pile-" + std::to_string(pile); }

// The piles of the report and of the curve data together, once each and in rising order, which is
// what the set gives. A pile found only in the curve data still gets a section, with its spring
// curves.
std::vector<int> pileNumbers(const RunResults& results) {
  std::set<int> numbers;
  for (const ReportedAnalysis& analysis : results.report.analyses) {
    for (const ReportedPile& pile : analysis.piles) numbers.insert(pile.number);
  }
  if (results.curves) {
    for (const CurvePile& pile : results.curves->piles) numbers.insert(pile.pile);
  }
  return {numbers.begin(), numbers.end()};
}

std::string pileWord(const RunResults& results) {
  return dimensionOf(results) == AnalysisDimension::Plane ? "Pile row " : "Pile ";
}

std::string runFacts(const RunResults& results, std::string_view version) {
  // The title in the report comes first, and the one from the input facts stands in when it is
  // empty. resultsPage uses the same rule for the document title, so the two agree.
  const std::string& title =
      results.report.title.empty() ? results.facts.title : results.report.title;
  std::string out = "<header><h1>" + xmlEscaped(title) + "</h1>\n<p>Input <code>" +
                    xmlEscaped(results.input.string()) + "</code>; " +
                    std::string(dimensionName(dimensionOf(results))) + " analysis; ";
  if (results.facts.units) {
    out += "units " + std::string(unitSystemName(*results.facts.units)) + " (lengths in " +
           unitText(results, Quantity::Length) + ", forces in " +
           unitText(results, Quantity::Force) + ", the engine's internal units)";
  } else {
    out += "units unknown";
  }
  out += "; completion code " +
         (results.completionCode ? std::to_string(*results.completionCode) : "not recorded") +
         ". Written by pilecap " + xmlEscaped(std::string(version)) + ".</p></header>\n";
  return out;
}

// Plain sentences, not yet escaped: they can hold labels and engine text, and missingSection
// escapes each one. An empty list makes resultsPage leave the section out.
std::vector<std::string> missingOf(const RunResults& results,
                                   const std::vector<PageAnalysis>& analyses) {
  std::vector<std::string> missing;
  if (!results.completionCode) {
    missing.push_back(
        "The completion code was not recorded: the run was ended at once, or "
        "another program ran it.");
  } else if (*results.completionCode != 0) {
    missing.push_back("The engine ended the run with completion code " +
                      std::to_string(*results.completionCode) +
                      " (see the runtime file): no analysis after the last one listed was run.");
  }
  if (results.report.analyses.empty() && results.outcomes.empty()) {
    missing.push_back("No analysis has results: the run stopped before the analyses.");
  }
  for (const PageAnalysis& analysis : analyses) {
    if (analysis.hasResults()) continue;
    // An outcome with number 0 counts as none, as in outcomeCell, so its text is not quoted as the
    // reason.
    const std::string why = analysis.outcome == nullptr || analysis.outcome->number == 0
                                ? "no outcome recorded"
                                : analysis.outcome->text;
    missing.push_back(analysis.label + ": no results (" + why + ").");
  }
  if (!results.facts.units) missing.push_back("The input's unit system cannot be read.");
  // A file is either absent or incomplete, so each of the three optional files adds one line at
  // most. The curve data tells of its problem with a string, where empty means none; the other two
  // hold an optional that describe puts into words.
  if (!results.curves) {
    missing.push_back(
        "No curve data file (control item 20), or the run ended before it: no "
        "spring curves, no ground line and no pile sections beside the depth axis.");
  } else if (!results.curves->problem.empty()) {
    missing.push_back("The curve data file is incomplete: " + results.curves->problem + ".");
  }
  if (!results.generated) {
    missing.push_back("No plot file: no printed p-y curves and no generated pile-head curves.");
  } else if (results.generated->problem) {
    missing.push_back("The plot file is incomplete, " + describe(*results.generated->problem) +
                      ": the curves after it are not drawn.");
  }
  if (!results.loadTransfer) {
    missing.push_back("No load-settlement file: no t-z and q-w curves of the pile properties.");
  } else if (results.loadTransfer->problem) {
    missing.push_back("The load-settlement file is incomplete, " +
                      describe(*results.loadTransfer->problem) +
                      ": the curves after it are not drawn.");
  }
  return missing;
}

// The sentence about the soil layers is part of this section, so it appears only when the list has
// at least one entry.
std::string missingSection(const std::vector<std::string>& missing) {
  std::string out = "<section id=\"missing\"><h2>Not in these results</h2><ul class=\"missing\">";
  for (const std::string& line : missing) out += "<li>" + xmlEscaped(line) + "</li>";
  out +=
      "</ul><p class=\"note\">Never drawn: the soil layers (the results do not carry "
      "them).</p></section>\n";
  return out;
}

// The link to the generated curves depends on hasGeneratedCurves, because its target is not on
// each page. The summary and cap sections are always written, so their links need no test.
std::string contents(const RunResults& results, const std::vector<int>& piles) {
  std::string out =
      "<nav><h2>Contents</h2><p><a href=\"#summary\">Governing values</a> | <a "
      "href=\"#cap\">Cap displacement</a>" +
      std::string(hasGeneratedCurves(results)
                      ? " | <a href=\"#generated\">Generated pile-head curves</a>"
                      : "") +
      "</p><p class=\"note\">A pile chosen here is shown "
      "alone; its link back to the contents shows every pile again.</p><ul "
      "class=\"piles\">";
  for (const int pile : piles) {
    out += "<li><a href=\"#" + anchorOf(pile) + "\">" + pileWord(results) + std::to_string(pile) +
           "</a></li>";
  }
  return out + "</ul></nav>\n";
}

// A value that is NaN means that nothing was found; pile and x mean something only when the value
// is finite.
struct Extreme {
  double value = kNaN;
  int pile = 0;
  double x = kNaN;
};

Extreme largestOf(const ReportedAnalysis& analysis, int column) {
  Extreme extreme;
  for (const ReportedPile& pile : analysis.piles) {
    // Looked up anew for each pile, since the printed columns can differ from one pile to the
    // next.
    const auto index = columnIndex(pile, column);
    if (!index) continue;
    for (const std::vector<double>& row : pile.rows) {
      if (row.size() <= *index || !std::isfinite(row[*index])) continue;
      // Written as "not less or equal" so that the NaN at the start lets the first finite value
      // in. The value keeps its sign, and of equal magnitudes the first stays: 3, -5, 5 gives -5.
      if (!(std::abs(row[*index]) <= std::abs(extreme.value))) {
        extreme = {row[*index], pile.number, row[0]};
      }
    }
  }
  return extreme;
}

// The largest axial force in pile axes at the heads, the first force of the local line.
Extreme largestHeadAxial(const ReportedAnalysis& analysis) {
  Extreme extreme;
  for (const ReportedPile& pile : analysis.piles) {
    // The line holds as many displacements as forces and one stress, so a usable length is odd and
    // at least 3. Another length is skipped, as the middle would not be the axial force.
    if (pile.local.size() < 3 || pile.local.size() % 2 == 0) continue;
    // With 13 values in space this is index 6, and with 7 in a plane index 3: in both cases Fx, as
    // in the columns of headTable.
    const double axial = pile.local[(pile.local.size() - 1) / 2];
    if (std::isfinite(axial) && !(std::abs(axial) <= std::abs(extreme.value))) {
      extreme = {axial, pile.number, 0.0};
    }
  }
  return extreme;
}

// The value, and in small print below it where it occurs. At the head x is left out, because there
// it is 0 by definition.
std::string extremeCell(const Extreme& extreme, const std::string& length, bool atHead) {
  if (!std::isfinite(extreme.value)) return cell("n/a");
  std::string where = "pile " + std::to_string(extreme.pile);
  where += atHead ? ", head" : ", x " + number(extreme.x) + " " + length;
  return cell(number(extreme.value) + "<br><small>" + where + "</small>");
}

std::string outcomeCell(const PageAnalysis& analysis) {
  if (analysis.outcome == nullptr || analysis.outcome->number == 0) {
    return cell("no outcome recorded", "text failed");
  }
  return cell(xmlEscaped(analysis.outcome->text),
              analysis.outcome->failed() ? "text failed" : "text");
}

// 100 for a completed analysis, the share a partial load reached, nothing for the others.
std::string loadAppliedCell(const PageAnalysis& analysis) {
  if (analysis.outcome == nullptr) return cell("");
  // A recorded percentage comes first and is marked as failed whatever the outcome number is.
  // Without one, number 1 stands for a completed analysis.
  if (analysis.outcome->loadPercent) return cell(number(*analysis.outcome->loadPercent), "failed");
  return cell(analysis.outcome->number == 1 ? "100" : "");
}

// The first three cells of a row in both the governing table and the cap table. A change of their
// number or order must be made in both header rows as well.
std::string analysisCells(const RunResults& results, const PageAnalysis& analysis) {
  const auto named = results.names.find(analysis.label);
  const std::string name = named == results.names.end() ? "" : named->second;
  return cell(xmlEscaped(analysis.label), "text") + cell(xmlEscaped(name), "text") +
         outcomeCell(analysis);
}

std::string governingTable(const RunResults& results, const std::vector<PageAnalysis>& analyses) {
  const bool space = dimensionOf(results) == AnalysisDimension::Space;
  const std::string length = unitText(results, Quantity::Length);
  std::string out =
      "<section id=\"summary\"><h2>Governing values</h2><p class=\"note\">Per analysis the value "
      "of largest magnitude over every pile and node" +
      std::string(space ? " (of the resultants y-z, so without sign)" : "") +
      ", with the pile and x from its head, and the largest axial force at a pile head. From "
      "the output report; a partial load's results are for the share of the load it "
      "reached.</p>\n<table><tr><th>analysis</th><th>name</th><th>outcome</th><th>load "
      "applied (%)</th>";
  for (const GoverningKind& kind : kGoverning) {
    const int column = space ? kind.spaceColumn : kind.planeColumn;
    const auto known = alongPileColumn(column, dimensionOf(results));
    // The result of alongPileColumn is used without a test, so each column put in kGoverning must
    // be one it knows, the space columns in space and the plane columns in a plane.
    out += "<th>" + std::string(kind.title) + " (" + unitText(results, known->quantity) + ")</th>";
  }
  out += "<th>head axial force (" + unitText(results, Quantity::Force) + ")</th></tr>\n";
  for (const PageAnalysis& analysis : analyses) {
    out += "<tr>" + analysisCells(results, analysis) + loadAppliedCell(analysis);
    if (!analysis.hasResults()) {
      // The 5 stands for the four kinds of kGoverning and the axial force at the head; it must
      // follow when a kind is added.
      out += "<td class=\"text failed\" colspan=\"5\">no results</td></tr>\n";
      continue;
    }
    for (const GoverningKind& kind : kGoverning) {
      out += extremeCell(largestOf(*analysis.reported, space ? kind.spaceColumn : kind.planeColumn),
                         length, false);
    }
    out += extremeCell(largestHeadAxial(*analysis.reported), length, true) + "</tr>\n";
  }
  return out + "</table></section>\n";
}

// The load cases defined at a point other than the origin: the point, and the load and the
// displacement there, one row per analysis that has one.
std::string pointTable(const RunResults& results, const std::vector<PageAnalysis>& analyses) {
  const bool space = dimensionOf(results) == AnalysisDimension::Space;
  const std::string length = unitText(results, Quantity::Length);
  const std::string force = unitText(results, Quantity::Force);
  const std::string moment = unitText(results, Quantity::Moment);
  const std::string rotation = unitText(results, Quantity::Rotation);
  // The names and units in the order in which the cells are written: the point, the load, the
  // displacement. X, Y and Z occur twice, once as coordinates of the point and once as its
  // displacement, and the header row above tells the groups apart.
  const std::vector<std::pair<std::string, std::string>> columns =
      space ? std::vector<std::pair<std::string, std::string>>{{"X", length},    {"Y", length},
                                                               {"Z", length},    {"FX", force},
                                                               {"FY", force},    {"FZ", force},
                                                               {"MX", moment},   {"MY", moment},
                                                               {"MZ", moment},   {"X", length},
                                                               {"Y", length},    {"Z", length},
                                                               {"RX", rotation}, {"RY", rotation},
                                                               {"RZ", rotation}}
            : std::vector<std::pair<std::string, std::string>>{
                  {"X", length},  {"Y", length}, {"FX", force}, {"FY", force},
                  {"MZ", moment}, {"X", length}, {"Y", length}, {"RZ", rotation}};
  std::string rows;
  for (const PageAnalysis& analysis : analyses) {
    if (analysis.reported == nullptr || !analysis.reported->pointOfDefinition) continue;
    const auto& point = *analysis.reported->pointOfDefinition;
    rows += "<tr>" + cell(xmlEscaped(analysis.label), "text");
    for (const auto* part : {&point.location, &point.load, &point.displacement}) {
      // Writes as many cells as each part holds, so the parts must have the lengths the header
      // counts on: 3, 6 and 6 in space, 2, 3 and 3 in a plane.
      for (const double value : *part) rows += cell(number(value));
    }
    rows += "</tr>\n";
  }
  // The rows are built before the heading so that a run without such a load case gets neither
  // heading nor table.
  if (rows.empty()) return {};
  // The spans must add up to the number of columns: 3 + 6 + 6 = 15 in space and 2 + 3 + 3 = 8 in a
  // plane.
  const std::size_t coordinates = space ? 3 : 2;
  const std::size_t loads = space ? 6 : 3;
  std::string out =
      "<h3>Point of definition</h3><p class=\"note\">A load case whose loads or displacements "
      "are given at a point other than the origin: the point, the load and the displacement "
      "there (the cap moves as a rigid body).</p>\n<table><tr><th rowspan=\"2\">analysis</th>"
      "<th colspan=\"" +
      std::to_string(coordinates) + "\">point</th><th colspan=\"" + std::to_string(loads) +
      "\">load at the point</th><th colspan=\"" + std::to_string(loads) +
      "\">displacement at the point</th></tr>\n<tr>";
  for (const auto& [key, unit] : columns) out += "<th>" + key + " (" + unit + ")</th>";
  return out + "</tr>\n" + rows + "</table>\n";
}

std::string capTable(const RunResults& results, const std::vector<PageAnalysis>& analyses) {
  const bool space = dimensionOf(results) == AnalysisDimension::Space;
  const std::vector<std::string_view> keys =
      space ? std::vector<std::string_view>(kSpaceCap.begin(), kSpaceCap.end())
            : std::vector<std::string_view>(kPlaneCap.begin(), kPlaneCap.end());
  // One analysis with passive resistance is enough to add the columns for the whole table; rows of
  // analyses without it then show "n/a".
  const bool passive = std::any_of(analyses.begin(), analyses.end(), [](const PageAnalysis& a) {
    return a.reported != nullptr && a.reported->passiveResistance;
  });
  std::string out =
      "<section id=\"cap\"><h2>Cap displacement at the origin</h2>\n<table><tr><th>analysis</"
      "th><th>name</th><th>outcome</th>";
  for (const std::string_view key : keys) {
    const bool rotation = key.starts_with("R");
    out += "<th>" + std::string(key) + " (" +
           unitText(results, rotation ? Quantity::Rotation : Quantity::Length) + ")</th>";
  }
  if (passive) {
    const std::string force = unitText(results, Quantity::Force);
    // The headings follow the order of the values: FY, FZ and the position in space, FY and the
    // position in a plane. The count of 3 or 2 in the rows below must match them.
    out += space ? "<th>passive FY (" + force + ")</th><th>passive FZ (" + force + ")</th>"
                 : "<th>passive FY (" + force + ")</th>";
    out += "<th>passive position (" + unitText(results, Quantity::Length) + ")</th>";
  }
  out += "</tr>\n";
  for (const PageAnalysis& analysis : analyses) {
    out += "<tr>" + analysisCells(results, analysis);
    // Null for an analysis without displacements. Its row is still written in full, with "n/a" in
    // each place, so that the columns stay aligned.
    const auto* displacement =
        analysis.reported != nullptr && analysis.reported->displacementAtOrigin
            ? &*analysis.reported->displacementAtOrigin
            : nullptr;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      out += cell(displacement != nullptr && k < displacement->size() ? number((*displacement)[k])
                                                                      : "n/a");
    }
    if (passive) {
      const std::size_t count = space ? 3 : 2;
      const auto* values = analysis.reported != nullptr && analysis.reported->passiveResistance
                               ? &*analysis.reported->passiveResistance
                               : nullptr;
      for (std::size_t k = 0; k < count; ++k) {
        out += cell(values != nullptr && k < values->size() ? number((*values)[k]) : "n/a");
      }
    }
    out += "</tr>\n";
  }
  return out + "</table>" + pointTable(results, analyses) + "</section>\n";
}

// Series without points: renderLegend needs the label and the style, and the style is the number
// the charts use for the same analysis. The legend has the long text with name and outcome, while
// the series in the charts carry the bare label.
std::vector<PlotSeries> legendSeries(const RunResults& results, const Drawn& drawn) {
  std::vector<PlotSeries> series;
  for (const auto& [analysis, style] : drawn.lines) {
    series.push_back({legendLabel(results, *analysis), style, {}});
  }
  return series;
}

std::vector<PlotArea> legendAreas(const Drawn& drawn) {
  std::vector<PlotArea> areas;
  for (const Drawn::Envelope& envelope : drawn.envelopes) {
    areas.push_back({envelope.label, envelope.style, {}});
  }
  return areas;
}

// Three kinds of springs go through one path. Empty when the pile has no curve data or when none
// of the kinds has a node with points, so no bare heading is left.
std::string springSection(const RunResults& results, const CurvePile* curves) {
  if (curves == nullptr) return {};
  const std::string length = unitText(results, Quantity::Length);
  const std::string force = unitText(results, Quantity::Force);
  std::string plots;
  std::string notes;
  const auto add = [&](const std::optional<std::vector<CurveNode>>& nodes, const std::string& title,
                       const std::string& horizontal, const std::string& vertical) {
    std::size_t shown = 0;
    std::size_t total = 0;
    // The note is extended only when there is a chart, so it tells of just the kinds that are
    // shown, for example "8 of 20 nodes with springs".
    if (const auto plot = springPlot(nodes, title, horizontal, vertical, length, shown, total)) {
      plots += renderPlot(*plot);
      notes += title + ": " + std::to_string(shown) + " of " + std::to_string(total) +
               " nodes with springs. ";
    }
  };
  add(curves->lateral, "Lateral springs (p-y)", "deflection (" + length + ")",
      "spring force (" + force + ")");
  add(curves->axial, "Axial springs (t-z, q-w at the tip)", "movement (" + length + ")",
      "spring force (" + force + ")");
  add(curves->torsional, "Torsional springs",
      "twist (" + unitText(results, Quantity::Rotation) + ")",
      "torque (" + unitText(results, Quantity::Moment) + ")");
  if (plots.empty()) return {};
  return "<h3>Spring curves of the curve data file</h3><p class=\"note\">" + xmlEscaped(notes) +
         "The force of a node is the soil's over half an element above and below it.</p>"
         "<div class=\"plots\">" +
         plots + "</div>\n";
}

// The p-y curves the run printed for `pile`, one series per depth.
std::optional<Plot> printedPyPlot(const RunResults& results, int pile) {
  if (!results.generated) return std::nullopt;
  const std::string length = unitText(results, Quantity::Length);
  Plot plot{"Printed p-y curves",
            {"y (" + length + ")", false},
            {"p (" + printedPyReactionUnit(results.facts).value_or("unit unknown") + ")", false},
            {},
            {},
            {},
            {},
            true};
  for (const PrintedPyCurve& curve : results.generated->curves.py) {
    // A curve without points is passed over here; printedPySection tells whether it had been
    // requested.
    if (curve.pile != pile || curve.points.empty()) continue;
    const std::string depth = curve.depth ? number(*curve.depth) + " " + length : "unknown";
    // The style counts the series drawn so far and not the curves of the file, so curves left out
    // make no gap in the styles.
    PlotSeries series{"x = " + depth, plot.series.size(), {}};
    for (const PyPoint& point : curve.points) series.points.push_back({point.y, point.p});
    plot.series.push_back(std::move(series));
  }
  if (plot.series.empty()) return std::nullopt;
  return plot;
}

std::string printedPySection(const RunResults& results, int pile) {
  const auto plot = printedPyPlot(results, pile);
  if (!plot) {
    // Tells two cases without a chart apart. An entry for the pile with no points means that a
    // curve was asked for and not made, which gets a note; no entry at all gives no text.
    const bool requested =
        results.generated &&
        std::any_of(results.generated->curves.py.begin(), results.generated->curves.py.end(),
                    [&](const PrintedPyCurve& curve) { return curve.pile == pile; });
    if (!requested) return {};
    return "<p class=\"note\">No p-y curve requested for this pile was generated (a user "
           "p-y curve set, or a depth outside the soil or the pile: the echo's Table N says "
           "which).</p>\n";
  }
  return "<h3 id=\"py-" + std::to_string(pile) +
         "\">P-y curves printed by the run</h3><p class=\"note\">From the plot file: the "
         "criterion's soil reaction p against the deflection y at each requested depth x below "
         "the origin, with the multipliers of the last analysis.</p><div class=\"plots\">" +
         renderPlot(*plot) + "</div>\n";
}

// The generated curves of one kind, one series per curve.
std::optional<Plot> loadCurvePlot(const std::vector<LoadCurve>& curves, const std::string& title,
                                  const std::string& horizontal, const std::string& vertical) {
  Plot plot{title, {horizontal, false}, {vertical, false}, {}, {}, {}, {}, true};
  for (const LoadCurve& curve : curves) {
    if (curve.points.empty()) continue;
    PlotSeries series{"curve " + std::to_string(curve.number), plot.series.size(), {}};
    for (const LoadPoint& point : curve.points) {
      series.points.push_back({point.displacement, point.load});
    }
    plot.series.push_back(std::move(series));
  }
  if (plot.series.empty()) return std::nullopt;
  return plot;
}

// A unit the file labels, or a word for one it does not.
std::string labelled(const std::string& unit) { return unit.empty() ? "unit unknown" : unit; }

// The t-z curves of a pile property, one series per depth; a depth printed twice (the curves
// at the ground line) names its curve too.
std::optional<Plot> tzPlot(const LoadTransferCurves& curves) {
  // These units are the ones given with the curves and not those of the run, so unitText is not
  // used here.
  const LoadTransferUnits& units = curves.units;
  Plot plot{"t-z curves, pile property " + std::to_string(curves.property),
            {"z, movement (" + labelled(units.z) + ")", false},
            {"t, side resistance (" + labelled(units.t) + ")", false},
            {},
            {},
            {},
            {},
            true};
  std::set<std::string> depths;
  for (const TzCurve& curve : curves.tz) {
    if (curve.points.empty()) continue;
    std::string label = "x = " + number(curve.depth) + " " + labelled(units.depth);
    // The repeat is found in the finished label, so depths that agree to five digits count as the
    // same. Depths 0, 0 and 5 give "x = 0", "x = 0 (curve 2)" and "x = 5", each with its unit,
    // when the curves are numbered 1 to 3.
    if (!depths.insert(label).second) label += " (curve " + std::to_string(curve.number) + ")";
    PlotSeries series{label, plot.series.size(), {}};
    for (const TzPoint& point : curve.points) series.points.push_back({point.z, point.t});
    plot.series.push_back(std::move(series));
  }
  if (plot.series.empty()) return std::nullopt;
  return plot;
}

// A property has one q-w curve at most, so the chart has one series with style 0. Nothing when the
// curve is absent or has no points.
std::optional<Plot> qwPlot(const LoadTransferCurves& curves) {
  if (!curves.qw || curves.qw->empty()) return std::nullopt;
  const LoadTransferUnits& units = curves.units;
  Plot plot{"q-w curve, pile property " + std::to_string(curves.property),
            {"w, tip movement (" + labelled(units.w) + ")", false},
            {"q, tip force (" + labelled(units.q) + ")", false},
            {},
            {},
            {},
            {},
            true};
  PlotSeries series{"q-w curve at the tip", 0, {}};
  for (const QwPoint& point : *curves.qw) series.points.push_back({point.w, point.q});
  plot.series.push_back(std::move(series));
  return plot;
}

// Per pile property its t-z and q-w charts, beside the pile-head curves they make.
std::string loadTransferPlots(const RunResults& results) {
  if (!results.loadTransfer) return {};
  std::string plots;
  for (const LoadTransferCurves& curves : results.loadTransfer->properties) {
    if (const auto plot = tzPlot(curves)) plots += renderPlot(*plot);
    if (const auto plot = qwPlot(curves)) plots += renderPlot(*plot);
  }
  return plots;
}

std::string generatedCurvesSection(const RunResults& results) {
  if (!hasGeneratedCurves(results)) return {};
  // Stands in for the plot file when only the load-settlement file was read. It is static so that
  // the reference below has an object that lives on, and as both choices are objects of the same
  // type no curves are copied.
  static const GeneratedCurves kNone;
  const GeneratedCurves& curves = results.generated ? results.generated->curves : kNone;
  std::string plots;
  if (const auto plot = loadCurvePlot(curves.loadSettlement, "Load-settlement curves",
                                      "displacement (" + unitText(results, Quantity::Length) + ")",
                                      "axial load (" + unitText(results, Quantity::Force) + ")")) {
    plots += renderPlot(*plot);
  }
  if (const auto plot = loadCurvePlot(curves.torqueRotation, "Torque-rotation curves",
                                      "rotation (" + unitText(results, Quantity::Rotation) + ")",
                                      "torque (" + unitText(results, Quantity::Moment) + ")")) {
    plots += renderPlot(*plot);
  }
  const std::string transfer = loadTransferPlots(results);
  if (plots.empty() && transfer.empty()) return {};
  const std::string note =
      transfer.empty() ? ""
                       : " Then per pile property, from the load-settlement file, the t-z curves "
                         "(side resistance t against movement z at each depth x below the "
                         "origin) and the q-w curve at the tip from which its load-settlement "
                         "curve is generated.";
  return "<section id=\"generated\"><h2>Generated pile-head curves</h2><p class=\"note\">The "
         "axial load-settlement and torque-rotation curves the engine generated for the piles "
         "without user curves, from the plot file; each curve's number is the one the pile "
         "arrangement names." +
         note + "</p><div class=\"plots\">" + plots + transfer + "</div></section>\n";
}

// The head of the pile in its own axes, one row per analysis with results: the displacements,
// the forces the cap applies (Fx axial) and the head stress.
std::string headTable(const RunResults& results, const std::vector<PageAnalysis>& analyses,
                      int pile) {
  const bool space = dimensionOf(results) == AnalysisDimension::Space;
  // The order is that of the values in local: displacements, forces, moments, stress. The list
  // gives both the header and the length a row must have, so the two cannot drift apart.
  const std::vector<std::pair<std::string_view, Quantity>> columns =
      space ? std::vector<std::pair<std::string_view, Quantity>>{{"x", Quantity::Length},
                                                                 {"y", Quantity::Length},
                                                                 {"z", Quantity::Length},
                                                                 {"rx", Quantity::Rotation},
                                                                 {"ry", Quantity::Rotation},
                                                                 {"rz", Quantity::Rotation},
                                                                 {"Fx", Quantity::Force},
                                                                 {"Fy", Quantity::Force},
                                                                 {"Fz", Quantity::Force},
                                                                 {"Mx", Quantity::Moment},
                                                                 {"My", Quantity::Moment},
                                                                 {"Mz", Quantity::Moment},
                                                                 {"stress", Quantity::Stress}}
            : std::vector<std::pair<std::string_view, Quantity>>{
                  {"x", Quantity::Length},     {"y", Quantity::Length}, {"rz", Quantity::Rotation},
                  {"Fx", Quantity::Force},     {"Fy", Quantity::Force}, {"Mz", Quantity::Moment},
                  {"stress", Quantity::Stress}};
  std::string rows;
  for (const PageAnalysis& analysis : analyses) {
    if (!analysis.hasResults()) continue;
    const ReportedPile* reported = pileOf(*analysis.reported, pile);
    // A line of another length is left out, because its values would stand under the wrong
    // headings.
    if (reported == nullptr || reported->local.size() != columns.size()) continue;
    rows += "<tr>" + cell(xmlEscaped(analysis.label), "text");
    for (const double value : reported->local) rows += cell(number(value));
    rows += "</tr>\n";
  }
  if (rows.empty()) return {};
  std::string out =
      "<details><summary>Pile head in pile axes: displacements, the forces of the cap on the "
      "pile (Fx axial, compression positive), the head stress</summary>\n<table><tr><th>"
      "analysis</th>";
  for (const auto& [key, quantity] : columns) {
    out += "<th>" + std::string(key) + " (" + unitText(results, quantity) + ")</th>";
  }
  return out + "</tr>\n" + rows + "</table></details>\n";
}

// Puts the parts of one pile in order. The parts after the charts return an empty string when they
// have no data, so they are added without a test.
std::string pileSection(const RunResults& results, const std::vector<PageAnalysis>& analyses,
                        const Drawn& drawn, int pile) {
  const std::string heading = pileWord(results) + std::to_string(pile);
  std::string out = "<section class=\"pile\" id=\"" + anchorOf(pile) + "\"><h2>" + heading +
                    " <a class=\"top\" href=\"#contents\">contents</a></h2>\n";
  const std::vector<Plot> plots = profilePlots(results, drawn, pile);
  const CurvePile* curves = curvePileOf(results, pile);
  if (plots.empty()) {
    out += "<p class=\"note\">No results along this pile.</p>\n";
  } else {
    std::string note = "Depth is x along the pile from its head, downward.";
    // The notes ask the same functions that profilePlot uses, so the text speaks of the line and
    // of the strip just when the charts have them.
    if (groundOf(curves)) note += " The dashed brown line is the first node with soil springs.";
    if (!sectionZones(results, curves).empty()) {
      note += " The strip right of each chart shows the pile's sections (hover for each).";
    }
    out += "<p class=\"note\">" + note + "</p>" +
           renderLegend(legendSeries(results, drawn), legendAreas(drawn)) + "<div class=\"plots\">";
    for (const Plot& plot : plots) out += renderPlot(plot);
    out += "</div>\n";
  }
  out += headTable(results, analyses, pile);
  out += printedPySection(results, pile);
  out += springSection(results, curves);
  return out + "</section>\n";
}

// The rule with :target works without a script: while the address points at a pile section, the
// other pile sections are hidden, and a link to a place that is not a pile section shows them
// again. It relies on the class "pile" and the id from anchorOf. The content-visibility line lets
// the browser put off the layout of sections outside the view, which matters on a page with many
// piles.
constexpr std::string_view kStyle = R"(
body{font-family:sans-serif;margin:1em 2em;color:#222}
h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.2em}h3{font-size:1em}
table{border-collapse:collapse;font-size:13px}
td,th{border:1px solid #ccc;padding:2px 6px;text-align:right;vertical-align:top}
th{background:#f0f0f0}td.text{text-align:left}td.failed{background:#fde0dc}
small{color:#555}.note{color:#444;font-size:13px}
.missing li{color:#a33}
nav ul.piles{columns:10em auto;list-style:none;padding-left:0}
section.pile{content-visibility:auto;contain-intrinsic-size:auto 1000px;border-top:1px solid #bbb}
body:has(section.pile:target) section.pile:not(:target){display:none}
.plots{display:flex;flex-wrap:wrap;gap:6px}
a.top{font-size:.7em;font-weight:normal;margin-left:1em}
)";

}  // namespace

// The same charts that the page shows for this pile, without the markup. The analyses are held in
// a local because the drawn lines point into them while the charts are made.
std::vector<Plot> pileProfilePlots(const RunResults& results, int pile) {
  const std::vector<PageAnalysis> analyses = analysesOf(results);
  return profilePlots(results, drawnOf(analyses), pile);
}

std::string resultsPage(const RunResults& results, std::string_view version) {
  const std::vector<PageAnalysis> analyses = analysesOf(results);
  // Made after analyses is complete, and nothing is added to that vector afterwards: growth would
  // move its elements and leave the pointers in drawn invalid.
  const Drawn drawn = drawnOf(analyses);
  const std::vector<int> piles = pileNumbers(results);
  const std::string& title =
      results.report.title.empty() ? results.facts.title : results.report.title;
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" +
                     xmlEscaped(title) + " - pilecap results</title>\n<style>" +
                     std::string(kStyle) + "</style></head>\n<body>\n";
  page += runFacts(results, version);
  const std::vector<std::string> missing = missingOf(results, analyses);
  if (!missing.empty()) page += missingSection(missing);
  // The empty element is the target of the "contents" links in the pile sections. It lies outside
  // those sections, so going there ends the view of a single pile.
  page += "<div id=\"contents\"></div>" + contents(results, piles);
  page += governingTable(results, analyses);
  page += capTable(results, analyses);
  page += generatedCurvesSection(results);
  for (const int pile : piles) page += pileSection(results, analyses, drawn, pile);
  return page + "</body></html>\n";
}

}  // namespace pilecap::cli
