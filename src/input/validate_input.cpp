/*
 * Checks that row numbers stored in one table of the ProblemStore exist in the table they point
 * to, and that piles reaching user p-y layers name a curve set. Each check function walks one
 * group of tables and reports through a shared ReferenceCheck, which writes the message and ends
 * the run through the RunContext. The status in that context is the only memory of a failure: once
 * it is not ok, the later calls of row and fail do nothing. The last check uses pile property
 * numbers as indices, so it depends on the earlier ones having passed.
 */
#include "input/validate_input.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace pilecap {

namespace {

// Collects the first problem; later checks are skipped once one is found.
class ReferenceCheck {
 public:
  // Keeps references only, so the context and the store that owns the places must outlive the
  // check.
  ReferenceCheck(RunContext& context, const InputPlaces& places)
      : context_(context), places_(places) {}

  // Reads the run's status, not a flag of its own, so a failure recorded before the checks began
  // silences them too.
  bool ok() const { return context_.status.ok(); }

  // `value` must name one of `count` rows (1 ... count); `zeroAllowed` accepts 0 as "none".
  // `signedNumber` accepts -count ... -1 as well, naming the same rows.
  void row(std::string_view section, const std::string& where, std::string_view field, int value,
           std::size_t count, bool zeroAllowed, bool signedNumber = false) {
    if (!ok()) return;
    if (zeroAllowed && value == 0) return;
    // Widening to long long comes before the absolute value: -2147483648 then gives 2147483648,
    // which an int could not hold.
    const long long number = signedNumber ? std::llabs(static_cast<long long>(value)) : value;
    // The lower bound is tested first, so a negative number never reaches the cast to an unsigned
    // type, where it would look like a huge row number. With 5 rows, -3 passes as row 3 when signs
    // are accepted and is refused otherwise.
    if (number >= 1 && static_cast<std::size_t>(number) <= count) return;
    fail(section, where,
         where + ": " + std::string(field) + " " + std::to_string(value) + " DOES NOT EXIST (" +
             std::to_string(count) + " DEFINED)");
  }

  // `row` names the row of `section` whose line the message gives.
  void fail(std::string_view section, std::string_view row, const std::string& problem) {
    if (!ok()) return;
    failRun(context_, CompletionCode::InvalidInput,
            {places_.placeLine(section, row), "    " + problem});
  }

 private:
  RunContext& context_;
  const InputPlaces& places_;
};

// Turns an index from 0 into the number the user counts by: index 0 of PILE ROW gives PILE ROW 1.
std::string numbered(std::string_view what, std::size_t index) {
  return std::string(what) + " " + std::to_string(index + 1);
}

void checkPileRows(ReferenceCheck& check, const ProblemStore& store) {
  const bool space = store.control.analysis() == AnalysisType::Space;
  for (std::size_t i = 0; i < store.pileGroups.size(); ++i) {
    const PileGroup& row = store.pileGroups[i];
    const std::string where = numbered("PILE ROW", i);
    constexpr std::string_view kSection = "PILE ARRANGEMENT";
    // Zero is refused here, and checkUserPyLayers relies on that when it subtracts 1 to get an
    // index.
    check.row(kSection, where, "PILE PROPERTY", row.property, store.pileProperties.size(), false);
    // A negative entry names the set of its absolute value; the range is checked before the
    // sign is dropped, since the most negative integer has no absolute value.
    check.row(kSection, where, "P-Y CURVE SET", row.pyCurveSet, store.userPyCurveSets.size(), true,
              true);
    check.row(kSection, where, "REDUCTION FACTOR SET", row.reductionFactorSet,
              store.reductionFactorSets.size(), true);
    // A user curve number other than 0 takes precedence, and the generated number is then not
    // looked at. With a user number of 0 the generated one must name a row, so each pile row ends
    // up with one curve or the other.
    if (row.userLoadSettlementCurve != 0) {
      check.row(kSection, where, "USER LOAD-DISPLACEMENT CURVE", row.userLoadSettlementCurve,
                store.userLoadSettlementCurves.size(), false);
    } else {
      check.row(kSection, where, "GENERATED LOAD-DISPLACEMENT CURVE",
                row.generatedLoadSettlementCurve, store.generatedLoadSettlementRows.size(), false);
    }
    // Torque-rotation curves are required only in a space analysis; in a plane one their numbers
    // may hold anything.
    if (!space) continue;
    if (row.userTorqueRotationCurve != 0) {
      check.row(kSection, where, "USER TORQUE-ROTATION CURVE", row.userTorqueRotationCurve,
                store.userTorqueRotationCurves.size(), false);
    } else {
      check.row(kSection, where, "GENERATED TORQUE-ROTATION CURVE",
                row.generatedTorqueRotationCurve, store.generatedTorqueRotationRows.size(), false);
    }
  }
}

// These tables point back the other way: each entry is the number of a pile row, and 0 is not
// accepted.
void checkGeneratedCurveRows(ReferenceCheck& check, const ProblemStore& store) {
  constexpr std::string_view kSection = "GENERATED CURVES";
  const std::size_t rows = store.pileGroups.size();
  for (std::size_t h = 0; h < store.generatedLoadSettlementRows.size(); ++h) {
    check.row(kSection, numbered("GENERATED LOAD-DISPLACEMENT CURVE", h), "PILE ROW",
              store.generatedLoadSettlementRows[h], rows, false);
  }
  for (std::size_t h = 0; h < store.generatedTorqueRotationRows.size(); ++h) {
    check.row(kSection, numbered("GENERATED TORQUE-ROTATION CURVE", h), "PILE ROW",
              store.generatedTorqueRotationRows[h], rows, false);
  }
}

void checkLoads(ReferenceCheck& check, const ProblemStore& store) {
  const std::size_t rows = store.pileGroups.size();
  const std::size_t sets = store.distributedLoadSets.size();
  for (std::size_t c = 0; c < store.loadCases.size(); ++c) {
    const LoadCase& loadCase = store.loadCases[c];
    for (std::size_t d = 0; d < loadCase.distributedLoads.size(); ++d) {
      const DistributedLoad& load = loadCase.distributedLoads[d];
      const std::string where = numbered("LOAD CASE", c) + ", " + numbered("DISTRIBUTED LOAD", d);
      constexpr std::string_view kSection = "LOAD CASES";
      check.row(kSection, where, "FIRST PILE ROW", load.firstRow, rows, false);
      // Unlike the first row, the last row may be 0.
      check.row(kSection, where, "LAST PILE ROW", load.lastRow, rows, true);
      // A set number below 1 means no load in that direction.
      if (load.setY >= 1) check.row(kSection, where, "LOAD SET Y", load.setY, sets, false);
      if (load.setZ >= 1) check.row(kSection, where, "LOAD SET Z", load.setZ, sets, false);
    }
  }
  for (std::size_t c = 0; c < store.loadCombinations.size(); ++c) {
    const LoadCombination& combination = store.loadCombinations[c];
    for (std::size_t t = 0; t < combination.terms.size(); ++t) {
      check.row("LOAD COMBINATIONS", numbered("LOAD COMBINATION", c) + ", " + numbered("TERM", t),
                "LOAD CASE", combination.terms[t].loadCase, store.loadCases.size(), false);
    }
  }
  for (std::size_t r = 0; r < store.pyCurvePrints.size(); ++r) {
    check.row("P-Y CURVES TO PRINT", numbered("CURVE", r), "PILE GROUP",
              store.pyCurvePrints[r].pileRow, rows, false);
  }
}

// Each nonlinear cross section whose curves come from the front end owns one set of the
// section curve sets, in order; a type-10 section names a set of the whole table.
void checkMomentCurvatureSets(ReferenceCheck& check, const ProblemStore& store) {
  const bool space = store.control.analysis() == AnalysisType::Space;
  const std::size_t generated = static_cast<std::size_t>(std::count_if(
      store.crossSections.begin(), store.crossSections.end(),
      [](const CrossSection& s) { return s.behaviour == 1 && s.nonlinearType != 10; }));
  // With two generated-curve sections and one type-10 section, exactly two section curve sets must
  // be present. The comparison is skipped when there are no cross sections at all.
  if (!store.crossSections.empty() && store.sectionCurveSets.size() != generated) {
    check.fail("SECTION CURVE SETS", "COUNT",
               std::to_string(store.sectionCurveSets.size()) +
                   " SECTION CURVE SETS ARE GIVEN FOR " + std::to_string(generated) +
                   " NONLINEAR CROSS SECTIONS WITH GENERATED CURVES");
  }
  // User sets count only when nonlinear bending is switched on; otherwise a type-10 section can
  // name section curve sets alone.
  const std::size_t userSets =
      store.control.nonlinearBending > 0 ? store.userMomentCurvatureSets.size() : 0;
  // In a space analysis each section curve set counts twice. Three user sets and two section sets
  // allow numbers up to 3 + 2 * 2 = 7 in space and up to 3 + 2 = 5 in a plane.
  const std::size_t allSets = userSets + store.sectionCurveSets.size() * (space ? 2 : 1);
  for (std::size_t s = 0; s < store.crossSections.size(); ++s) {
    const CrossSection& section = store.crossSections[s];
    if (section.behaviour != 1 || section.nonlinearType != 10) continue;
    // Zero is accepted for either axis. The set about y is examined only in a space analysis.
    check.row("CROSS SECTIONS", numbered("CROSS SECTION", s), "MOMENT-CURVATURE SET ABOUT Z",
              section.momentCurvatureSetZ, allSets, true);
    if (space) {
      check.row("CROSS SECTIONS", numbered("CROSS SECTION", s), "MOMENT-CURVATURE SET ABOUT Y",
                section.momentCurvatureSetY, allSets, true);
    }
  }
}

// A pile that reaches a layer of user p-y curves needs a set of them.
void checkUserPyLayers(ReferenceCheck& check, const ProblemStore& store) {
  for (std::size_t i = 0; i < store.pileGroups.size(); ++i) {
    const PileGroup& row = store.pileGroups[i];
    // A number other than 0 has already been matched against the user sets by checkPileRows, so
    // only rows without a set are of interest here.
    if (row.pyCurveSet != 0) continue;
    const PileProperty& property = store.pileProperties[static_cast<std::size_t>(row.property - 1)];
    // Vertical reach of the pile: the plane slope is measured from the vertical, the space
    // angle BETA from the horizontal.
    constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
    const bool space = store.control.analysis() == AnalysisType::Space;
    // For a length of 600, a plane slope of 60 degrees gives 600 * cos 60 = 300, and a space angle
    // of 90 degrees gives the full 600.
    const double reach = space ? property.length * std::sin(row.beta * kRadiansPerDegree)
                               : property.length * std::cos(row.batterSlope * kRadiansPerDegree);
    const double top = row.headX;
    // The absolute value keeps the bottom from lying above the head, whatever the sign of the
    // angle. Head, length and layer limits are all lengths scaled by the same factor in
    // convertInputUnits, so the comparison holds before or after that call, but not partway
    // through it.
    const double bottom = row.headX + std::abs(reach);
    for (std::size_t l = 0; l < store.soilLayers.size(); ++l) {
      const SoilLayer& layer = store.soilLayers[l];
      // Both comparisons are strict, so a pile that merely touches a layer does not reach it: a
      // pile from 0 to 600 passes over a layer from 600 to 900 but reaches one from 599. Type 5 is
      // soil_type::kUserCurves.
      if (layer.soilType == 5 && layer.topX < bottom && layer.bottomX > top) {
        check.fail("PILE ARRANGEMENT", numbered("PILE ROW", i),
                   numbered("PILE ROW", i) + " REACHES " + numbered("SOIL LAYER", l) +
                       " OF USER P-Y CURVES BUT NAMES NO P-Y CURVE SET");
        return;
      }
    }
  }
}

}  // namespace

void validateInput(RunContext& context, ProblemStore& store) {
  ReferenceCheck check(context, store.places);
  checkPileRows(check, store);
  checkGeneratedCurveRows(check, store);
  checkLoads(check, store);
  checkMomentCurvatureSets(check, store);
  // The first four checks may run after a failure, since row and fail then return at once. This
  // one must not: it indexes the pile properties directly, and a property number of 0 or beyond
  // the table would read outside it.
  if (check.ok()) checkUserPyLayers(check, store);
}

}  // namespace pilecap
