/*
 * Builds the JSON document of a run from the structures read back from its files. resultsJson
 * fills the top-level sections in turn and passes one list, `missing`, to the section builders,
 * which add a line for what they cannot supply; the list is stored last, once they have run. The
 * names of force and displacement components follow from the analysis dimension. The JSON type
 * keeps insertion order, so the order of the statements is the order of the keys in the output.
 */
#include "results_json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace pilecap::cli {
namespace {

using Json = nlohmann::ordered_json;
using Keys = std::span<const std::string_view>;

// The names are matched to values by position alone, and their number is what `named` and
// headValues compare with the number of values. Reordering one of these arrays would put values
// under wrong names without an error.
constexpr std::array<std::string_view, 6> kSpaceDisplacement{"X", "Y", "Z", "RX", "RY", "RZ"};
constexpr std::array<std::string_view, 6> kSpaceForce{"FX", "FY", "FZ", "MX", "MY", "MZ"};
constexpr std::array<std::string_view, 3> kPlaneDisplacement{"X", "Y", "RZ"};
constexpr std::array<std::string_view, 3> kPlaneForce{"FX", "FY", "MZ"};
constexpr std::array<std::string_view, 6> kSpaceLocalDisplacement{"x", "y", "z", "rx", "ry", "rz"};
constexpr std::array<std::string_view, 6> kSpaceLocalForce{"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
constexpr std::array<std::string_view, 3> kPlaneLocalDisplacement{"x", "y", "rz"};
constexpr std::array<std::string_view, 3> kPlaneLocalForce{"Fx", "Fy", "Mz"};
constexpr std::array<std::string_view, 3> kSpacePassive{"FY", "FZ", "position"};
constexpr std::array<std::string_view, 2> kPlanePassive{"FY", "position"};
constexpr std::array<std::string_view, 3> kSpacePoint{"X", "Y", "Z"};
constexpr std::array<std::string_view, 2> kPlanePoint{"X", "Y"};
// Used for the curve data's pile heads in either dimension, so there is no plane counterpart.
constexpr std::array<std::string_view, 6> kPileHead{"X", "Y", "Z", "alpha", "beta", "theta"};
// The first two head the node and x that curvePileJson writes itself; the other six head the
// section's values in their order.
constexpr std::array<std::string_view, 8> kSectionColumns{
    "node", "x", "diameter", "EI_1", "EI_2", "EA", "GJ", "moment_capacity"};

// A value that is no number is null; nlohmann would write NaN and infinity as null too, but
// saying so here keeps the rule in one place.
Json number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// A value that is not finite becomes null in its own place and is not dropped, so the values after
// it keep their positions.
Json numbers(std::span<const double> values) {
  Json array = Json::array();
  for (const double value : values) array.push_back(number(value));
  return array;
}

// The values keyed by component when there are as many as keys, else as they stand.
Json named(std::span<const double> values, Keys keys) {
  // With a different count the names cannot be trusted to fit, so the values go out as a plain
  // array. A reader of the JSON must expect either form: three values with three keys give an
  // object, three values with six keys give an array.
  if (values.size() != keys.size()) return numbers(values);
  Json object = Json::object();
  for (std::size_t k = 0; k < keys.size(); ++k) object[std::string(keys[k])] = number(values[k]);
  return object;
}

// The name sets of one dimension. The spans point at the constant arrays above, so copies are
// cheap and never dangle.
struct Components {
  Keys displacement;
  Keys force;
  Keys localDisplacement;
  Keys localForce;
  Keys passive;
  Keys point;
};

// The fields are filled by position and all have the same type, so two sets swapped here would
// still compile.
Components componentsOf(AnalysisDimension dimension) {
  if (dimension == AnalysisDimension::Plane) {
    return {kPlaneDisplacement, kPlaneForce,   kPlaneLocalDisplacement,
            kPlaneLocalForce,   kPlanePassive, kPlanePoint};
  }
  return {kSpaceDisplacement, kSpaceForce,   kSpaceLocalDisplacement,
          kSpaceLocalForce,   kSpacePassive, kSpacePoint};
}

// Displacements, reactions and the head stress of one line.
Json headValues(const std::vector<double>& values, Keys displacement, Keys force) {
  // The line holds n displacements, n forces and one stress. In a plane n is 3, which makes 7
  // values with the stress at index 6; in space n is 6, which makes 13 with the stress at index
  // 12.
  const std::size_t n = displacement.size();
  // A line of any other length cannot be split this way, so its values are kept whole under
  // "values".
  if (values.size() != 2 * n + 1) return Json{{"values", numbers(values)}};
  const std::span<const double> all(values);
  return Json{{"displacement", named(all.subspan(0, n), displacement)},
              {"force", named(all.subspan(n, n), force)},
              {"stress", number(values[2 * n])}};
}

// A null unit means that the unit is not known, while a ratio has the empty string, as unitOf
// gives it.
Json columnJson(int number, std::string_view key, const std::string& name,
                const std::optional<std::string>& unit) {
  return Json{{"column", number},
              {"key", key},
              {"name", name},
              {"unit", unit ? Json(*unit) : Json(nullptr)}};
}

// `columns` describes the positions of each row: x first, then one entry for each flag that is not
// zero. With flags 1 and 9 set, entries 0, 1 and 2 are x, column 1 and column 9.
Json alongPileJson(const ReportedPile& pile, AnalysisDimension dimension,
                   std::optional<UnitSystem> units) {
  Json columns = Json::array();
  const auto unit = [&](Quantity quantity) -> std::optional<std::string> {
    if (!units) return std::nullopt;
    return unitOf(quantity, *units);
  };
  // x has no flag of its own, so it is added here as column 0, a number no flagged column can
  // have.
  columns.push_back(columnJson(0, "x", "x", unit(Quantity::Length)));
  for (std::size_t k = 0; k < pile.flags.size(); ++k) {
    if (pile.flags[k] == 0) continue;
    const int column = static_cast<int>(k) + 1;
    if (const auto known = alongPileColumn(column, dimension)) {
      columns.push_back(columnJson(column, known->key, known->name, unit(known->quantity)));
    } else {
      // A column without a known name still takes its entry, such as "column_3", so that the
      // entries after it stay in line with the row values.
      columns.push_back(columnJson(column, "column_" + std::to_string(column), "", std::nullopt));
    }
  }
  Json rows = Json::array();
  for (const std::vector<double>& row : pile.rows) rows.push_back(numbers(row));
  return Json{{"columns", std::move(columns)}, {"rows", std::move(rows)}};
}

Json pileJson(const ReportedPile& pile, const Components& keys, AnalysisDimension dimension,
              std::optional<UnitSystem> units) {
  Json json{{"pile", pile.number}};
  json["head"] = Json{{"global", headValues(pile.global, keys.displacement, keys.force)},
                      {"local", headValues(pile.local, keys.localDisplacement, keys.localForce)}};
  // Without flags the key is left out altogether, not set to null.
  if (!pile.flags.empty()) json["along_pile"] = alongPileJson(pile, dimension, units);
  return json;
}

// Adds the result sections to an analysis that has results. Absent parts show in different ways:
// "reduction_factors" is left out, "cap" is there even when empty, and "point_of_definition" is
// null.
void addResults(Json& json, const ReportedAnalysis& analysis, AnalysisDimension dimension,
                std::optional<UnitSystem> units) {
  const Components keys = componentsOf(dimension);
  if (!analysis.reductionFactors.empty()) {
    Json factors = Json::array();
    for (const ReductionFactor& factor : analysis.reductionFactors) {
      factors.push_back(
          Json{{"pile", factor.pile}, {"p", number(factor.p)}, {"y", number(factor.y)}});
    }
    json["reduction_factors"] = std::move(factors);
  }
  Json cap = Json::object();
  if (analysis.loadAtOrigin) cap["load_at_origin"] = named(*analysis.loadAtOrigin, keys.force);
  if (analysis.displacementAtOrigin) {
    cap["displacement_at_origin"] = named(*analysis.displacementAtOrigin, keys.displacement);
  }
  if (analysis.passiveResistance) {
    cap["passive_resistance"] = named(*analysis.passiveResistance, keys.passive);
  }
  json["cap"] = std::move(cap);
  if (const auto& point = analysis.pointOfDefinition) {
    json["point_of_definition"] =
        Json{{"location", named(point->location, keys.point)},
             {"load", named(point->load, keys.force)},
             {"displacement", named(point->displacement, keys.displacement)}};
  } else {
    json["point_of_definition"] = nullptr;
  }
  Json piles = Json::array();
  for (const ReportedPile& pile : analysis.piles) {
    piles.push_back(pileJson(pile, keys, dimension, units));
  }
  json["piles"] = std::move(piles);
}

// An analysis with no outcome, or with outcome number 0, has no recorded end. It is reported as
// failed with null for the other values, so a reader can tell it from a failure that has a code.
Json outcomeJson(const AnalysisOutcome* outcome) {
  if (outcome == nullptr || outcome->number == 0) {
    return Json{{"code", nullptr}, {"text", nullptr}, {"failed", true}, {"load_percent", nullptr}};
  }
  return Json{{"code", outcome->number},
              {"text", outcome->text},
              {"failed", outcome->failed()},
              {"load_percent", outcome->loadPercent ? Json(*outcome->loadPercent) : Json(nullptr)}};
}

// Returns the first analysis with this label, or nullptr. The pointer leads into `results` and is
// good only as long as that lives.
const ReportedAnalysis* reportedAnalysis(const RunResults& results, const std::string& label) {
  for (const ReportedAnalysis& analysis : results.report.analyses) {
    if (analysis.label == label) return &analysis;
  }
  return nullptr;
}

// Joins three sources by the label: the names, the outcome and the reported results. `outcome` may
// be null. A label that analysisName cannot read only loses its kind and number; the rest is still
// written.
Json analysisJson(const RunResults& results, const std::string& label,
                  const AnalysisOutcome* outcome, std::vector<std::string>& missing) {
  Json json{{"analysis", label}};
  if (const auto name = analysisName(label)) {
    json["kind"] = name->kind;
    json["number"] = name->number;
    if (name->kind.ends_with("envelope")) {
      // An envelope's number tells which bound it is: 1 the minimum, 2 the maximum. Any other
      // number gives an empty string.
      json["envelope"] = name->number == 1 ? "minimum" : name->number == 2 ? "maximum" : "";
    }
  }
  // This variable hides the function `named` for the rest of this body.
  const auto named = results.names.find(label);
  json["name"] = named == results.names.end() ? Json(nullptr) : Json(named->second);
  json["outcome"] = outcomeJson(outcome);
  const ReportedAnalysis* reported = reportedAnalysis(results, label);
  // An analysis can be in the report and still have no results; both cases are written alike and
  // noted in `missing`.
  const bool hasResults = reported != nullptr && reported->hasResults();
  json["has_results"] = hasResults;
  if (hasResults) {
    addResults(json, *reported, dimensionOf(results), results.facts.units);
  } else {
    missing.push_back(label + ": no results in the output report");
  }
  return json;
}

// Outcomes come first, in their own order, then the analyses found only in the report. `seen`
// holds the labels already written, so that an analysis known to both is not listed twice.
Json analysesJson(const RunResults& results, std::vector<std::string>& missing) {
  Json analyses = Json::array();
  std::vector<std::string> seen;
  for (const AnalysisOutcome& outcome : results.outcomes) {
    analyses.push_back(analysisJson(results, outcome.analysis, &outcome, missing));
    seen.push_back(outcome.analysis);
  }
  // An analysis of the report that the status file does not name (it broke off) still counts.
  for (const ReportedAnalysis& analysis : results.report.analyses) {
    if (std::find(seen.begin(), seen.end(), analysis.label) != seen.end()) continue;
    // The null outcome makes outcomeJson mark this analysis as failed.
    analyses.push_back(analysisJson(results, analysis.label, nullptr, missing));
  }
  return analyses;
}

// Shared by the lateral, axial and torsional springs. Each point is a bare pair with the
// deflection first and the force second, unlike the keyed points of the generated curves.
Json springsJson(const std::vector<CurveNode>& nodes) {
  Json json = Json::array();
  for (const CurveNode& node : nodes) {
    Json points = Json::array();
    for (const CurvePoint& point : node.points) {
      points.push_back(Json::array({number(point.deflection), number(point.force)}));
    }
    json.push_back(Json{{"node", node.node}, {"x", number(node.x)}, {"points", std::move(points)}});
  }
  return json;
}

// Parts that the pile does not have leave no key behind, so a reader must test for "head",
// "sections" and the three spring keys.
Json curvePileJson(const CurvePile& pile) {
  Json json{{"pile", pile.pile}};
  if (pile.head) json["head"] = named(*pile.head, kPileHead);
  if (!pile.sections.empty()) {
    Json rows = Json::array();
    for (const PileSection& section : pile.sections) {
      // The row starts with node and x, in the order of kSectionColumns.
      Json row = Json::array({section.node, number(section.x)});
      for (const double value : section.values) row.push_back(number(value));
      rows.push_back(std::move(row));
    }
    json["sections"] = Json{{"columns", kSectionColumns}, {"rows", std::move(rows)}};
  }
  if (pile.lateral) json["lateral"] = springsJson(*pile.lateral);
  if (pile.axial) json["axial"] = springsJson(*pile.axial);
  if (pile.torsional) json["torsional"] = springsJson(*pile.torsional);
  return json;
}

// Tells an absent file from a broken one. Without curve data the section is null. With a problem,
// the piles at hand are still written, "complete" is false and the problem goes into `missing`.
Json curvesJson(const RunResults& results, std::vector<std::string>& missing) {
  if (!results.curves) {
    missing.push_back(
        "curves: no curve data file (the input does not ask for one, control "
        "item 20, or the run ended before it)");
    return nullptr;
  }
  const CurveData& curves = *results.curves;
  Json piles = Json::array();
  for (const CurvePile& pile : curves.piles) piles.push_back(curvePileJson(pile));
  if (!curves.problem.empty()) missing.push_back("curves: " + curves.problem);
  return Json{{"format", curves.binary ? "binary" : "text"},
              {"pile_count", curves.pileCount},
              {"dimension", curves.dimension},
              {"unit_system", curves.unitSystem},
              {"complete", curves.problem.empty()},
              {"piles", std::move(piles)}};
}

// The caller supplies the two point keys, so one function serves both axial curves ("load",
// "displacement") and torsional ones ("torque", "rotation").
Json loadCurvesJson(const std::vector<LoadCurve>& curves, const char* load,
                    const char* displacement) {
  Json json = Json::array();
  for (const LoadCurve& curve : curves) {
    Json points = Json::array();
    for (const LoadPoint& point : curve.points) {
      points.push_back(
          Json{{load, number(point.load)}, {displacement, number(point.displacement)}});
    }
    json.push_back(Json{{"curve", curve.number}, {"points", std::move(points)}});
  }
  return json;
}

// A request whose curve was not generated is kept, with a null depth and an empty list of points.
Json pyCurvesJson(const std::vector<PrintedPyCurve>& curves) {
  Json json = Json::array();
  for (const PrintedPyCurve& curve : curves) {
    Json points = Json::array();
    for (const PyPoint& point : curve.points) {
      points.push_back(Json{{"y", number(point.y)}, {"p", number(point.p)}});
    }
    json.push_back(Json{{"request", curve.request},
                        {"pile", curve.pile},
                        {"depth", curve.depth ? number(*curve.depth) : Json(nullptr)},
                        {"points", std::move(points)}});
  }
  return json;
}

// An empty label means that no unit was found and becomes null.
Json unitJson(const std::string& unit) { return unit.empty() ? Json(nullptr) : Json(unit); }

// These units are carried with the load transfer curves themselves and are not derived from the
// input's unit system, so they can be present when the section's other units are null.
Json loadTransferUnitsJson(const LoadTransferUnits& units) {
  return Json{{"depth", unitJson(units.depth)},
              {"t", unitJson(units.t)},
              {"z", unitJson(units.z)},
              {"q", unitJson(units.q)},
              {"w", unitJson(units.w)},
              {"top_load", unitJson(units.topLoad)},
              {"top_movement", unitJson(units.topMovement)},
              {"tip_movement", unitJson(units.tipMovement)},
              {"tip_load", unitJson(units.tipLoad)}};
}

Json tzCurvesJson(const std::vector<TzCurve>& curves) {
  Json json = Json::array();
  for (const TzCurve& curve : curves) {
    Json points = Json::array();
    for (const TzPoint& point : curve.points) {
      points.push_back(Json{{"t", number(point.t)}, {"z", number(point.z)}});
    }
    json.push_back(Json{
        {"curve", curve.number}, {"depth", number(curve.depth)}, {"points", std::move(points)}});
  }
  return json;
}

// Null stands for no curve at all; a curve without points gives an object with an empty list.
Json qwCurveJson(const std::optional<std::vector<QwPoint>>& curve) {
  if (!curve) return nullptr;
  Json points = Json::array();
  for (const QwPoint& point : *curve) {
    points.push_back(Json{{"q", number(point.q)}, {"w", number(point.w)}});
  }
  return Json{{"points", std::move(points)}};
}

Json marchJson(const std::vector<MarchTable>& tables) {
  Json json = Json::array();
  for (const MarchTable& table : tables) {
    Json rows = Json::array();
    for (const MarchRow& row : table.rows) {
      rows.push_back(Json{{"top_load", number(row.topLoad)},
                          {"top_movement", number(row.topMovement)},
                          {"tip_movement", number(row.tipMovement)},
                          {"tip_load", number(row.tipLoad)}});
    }
    // There are two names only: a pass other than PullOut is written as "bearing".
    json.push_back(Json{{"pass", table.pass == MarchPass::PullOut ? "pull-out" : "bearing"},
                        {"rows", std::move(rows)}});
  }
  return json;
}

// Follows the same rule as curvesJson: null without a file, and with a problem the properties at
// hand plus a line in `missing`.
Json loadTransferJson(const RunResults& results, std::vector<std::string>& missing) {
  if (!results.loadTransfer) {
    missing.push_back(
        "load transfer curves: no load-settlement file (the run ended before the engine "
        "opened it)");
    return nullptr;
  }
  const LoadSettlementContents& file = *results.loadTransfer;
  if (file.problem) {
    missing.push_back("load transfer curves: load-settlement file " + describe(*file.problem));
  }
  Json json = Json::array();
  for (const LoadTransferCurves& curves : file.properties) {
    json.push_back(Json{{"property", curves.property},
                        {"units", loadTransferUnitsJson(curves.units)},
                        {"t_z", tzCurvesJson(curves.tz)},
                        {"q_w", qwCurveJson(curves.qw)},
                        {"march", marchJson(curves.march)}});
  }
  return json;
}

// Without a plot file the section is null and the function returns before it reaches the load
// transfer curves. These are then left out as well, and nothing about them is added to `missing`.
Json generatedCurvesJson(const RunResults& results, std::vector<std::string>& missing) {
  if (!results.generated) {
    missing.push_back("generated curves: no plot file (the run ended before the engine opened it)");
    return nullptr;
  }
  const PlotFileContents& plot = *results.generated;
  if (plot.problem) missing.push_back("generated curves: plot file " + describe(*plot.problem));
  // Stays null when the unit system is unknown; the curves are written all the same.
  Json units = nullptr;
  if (const auto system = results.facts.units) {
    units = Json{{"load", unitOf(Quantity::Force, *system)},
                 {"displacement", unitOf(Quantity::Length, *system)},
                 {"torque", unitOf(Quantity::Moment, *system)},
                 {"rotation", unitOf(Quantity::Rotation, *system)},
                 {"y", unitOf(Quantity::Length, *system)},
                 {"p", *printedPyReactionUnit(results.facts)}};
  }
  // A load-settlement file that is absent does not count as broken here; only one with a problem
  // makes "complete" false.
  const bool brokenTransfer = results.loadTransfer && results.loadTransfer->problem;
  return Json{
      {"complete", !plot.problem && !brokenTransfer},
      {"units", std::move(units)},
      {"load_settlement", loadCurvesJson(plot.curves.loadSettlement, "load", "displacement")},
      {"torque_rotation", loadCurvesJson(plot.curves.torqueRotation, "torque", "rotation")},
      {"py", pyCurvesJson(plot.curves.py)},
      {"load_transfer", loadTransferJson(results, missing)}};
}

// Ratio is left out of the list because it has no unit.
Json unitsJson(std::optional<UnitSystem> units) {
  if (!units) return nullptr;
  Json json = Json::object();
  for (const Quantity quantity :
       {Quantity::Length, Quantity::Rotation, Quantity::Force, Quantity::Moment, Quantity::Stress,
        Quantity::ForcePerLength, Quantity::FlexuralRigidity}) {
    json[std::string(quantityKey(quantity))] = unitOf(quantity, *units);
  }
  return json;
}

// The report's title is preferred, and the input's stands in when that is empty. "complete" is not
// set here; resultsJson adds it at the end.
Json runJson(const RunResults& results) {
  const InputFacts& facts = results.facts;
  const std::string& title = results.report.title.empty() ? facts.title : results.report.title;
  Json json{{"title", title}, {"input", results.input.string()}};
  json["analysis"] = std::string(dimensionName(dimensionOf(results)));
  json["unit_system"] =
      facts.units ? Json(std::string(unitSystemName(*facts.units))) : Json(nullptr);
  json["units"] = unitsJson(facts.units);
  json["completion_code"] = results.completionCode ? Json(*results.completionCode) : Json(nullptr);
  return json;
}

// The engine completed, every analysis it began is done with and the curves, if any, are whole.
bool isComplete(const RunResults& results) {
  // An empty optional is unequal to 0, so a run without a recorded code is not complete either.
  if (results.completionCode != 0) return false;
  for (const AnalysisOutcome& outcome : results.outcomes) {
    if (outcome.failed()) return false;
  }
  // Absent files are allowed here and below; only a file that was read with a problem makes the
  // run incomplete.
  if (results.generated && results.generated->problem) return false;
  if (results.loadTransfer && results.loadTransfer->problem) return false;
  return !results.curves || results.curves->problem.empty();
}

}  // namespace

// Splits a label such as "LOAD COMB. 2" into its kind, "load combination", and its number, 2.
// Gives nullopt for an unknown prefix or a number that cannot be read. csvName compares the kind
// texts, so changing one here changes the file names too.
std::optional<AnalysisName> analysisName(const std::string& label) {
  // The ENV prefixes must come first. "LOAD CASE ENV 1" also starts with "LOAD CASE ", and with
  // that prefix the rest would be "ENV 1", which is no number.
  static const std::array<std::pair<std::string_view, std::string_view>, 4> kKinds{{
      {"LOAD CASE ENV ", "load case envelope"},
      {"LOAD COMB. ENV ", "load combination envelope"},
      {"LOAD CASE ", "load case"},
      {"LOAD COMB. ", "load combination"},
  }};
  for (const auto& [prefix, kind] : kKinds) {
    if (!label.starts_with(prefix)) continue;
    try {
      // stoi skips leading blanks, so a padded number is read as well. It throws when there are no
      // digits or the number does not fit an int, and the handler turns both into nullopt.
      return AnalysisName{std::string(kind), std::stoi(label.substr(prefix.size()))};
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

nlohmann::ordered_json resultsJson(const RunResults& results, std::string_view version) {
  std::vector<std::string> missing;
  Json json{{"schema", kResultsSchema},
            {"program", Json{{"name", "pilecap"}, {"version", version}}}};
  json["run"] = runJson(results);
  // This tests whether a code was recorded, not its value; a recorded 0 passes both branches
  // without a note.
  if (!results.completionCode) {
    missing.push_back("completion code: not recorded (no " + std::string(kCompletionSuffix) +
                      " file: the run was ended at once, or another program ran it)");
  } else if (*results.completionCode != 0) {
    missing.push_back("run: the engine ended it with completion code " +
                      std::to_string(*results.completionCode) +
                      "; no analysis after the last one listed was run");
  }
  if (!results.facts.units) missing.push_back("units: the input's unit system cannot be read");
  // The three builders append to `missing` in this order, which is also the order of the notes in
  // the document.
  json["analyses"] = analysesJson(results, missing);
  json["curves"] = curvesJson(results, missing);
  json["generated_curves"] = generatedCurvesJson(results, missing);
  // Added to the section that runJson made, so it comes last among the keys of "run".
  json["run"]["complete"] = isComplete(results);
  // The list is copied here, so a note added after this line would not reach the document.
  json["missing"] = missing;
  return json;
}

}  // namespace pilecap::cli
