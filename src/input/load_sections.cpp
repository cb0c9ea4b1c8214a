/*
 * Reads the load cases, combinations, distributed-load sets and curve requests into the store and
 * later writes them to the echo file. The readers follow the input record by record through one
 * shared reader, so each call leaves it at the record the next one expects, and the first failure
 * ends the section. Checks run right after the record they concern. deriveLoadSections fills in
 * missing stiffness levels and has to run between reading and echoing. The echo functions only
 * read the store and convert to report units while printing.
 */
#include "input/load_sections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "format/line_helpers.h"
#include "input/capacity.h"
#include "input/case_load.h"
#include "input/value_checks.h"

namespace pilecap {

namespace {

// Also the number of levels that defaultStiffnessLevels supplies.
constexpr int kLevelsOnly = 10;  // up to this many stiffness values are load levels alone
// The highest valid option, and the one that makes the print interval matter.
constexpr int kAlongPiles = 2;   // print option: results along the piles too

// ---------------------------------------------------------------------------------------
// Reading

std::string numbered(std::string_view kind, int number) {
  return std::string(kind) + " " + std::to_string(number);
}

// Returns false so that a failed check can report and leave in one return statement, which also
// stops the && chains of the callers.
bool refuse(RecordReader& reader, const std::string& what) {
  reader.invalid(what);
  return false;
}

bool readColumns(RecordReader& reader, std::span<int> columns, std::string_view name) {
  // Sized in advance and kept beside the fields until the record is read, so no name moves or dies
  // while the fields are in use.
  std::vector<std::string> names(columns.size());
  std::vector<RecordField> fields;
  fields.reserve(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    names[i] = numbered(name, static_cast<int>(i + 1));
    fields.push_back(integerField(columns[i], names[i]));
  }
  return boundedRecord(reader, fields);
}

bool checkPrintOption(RecordReader& reader, const std::string& owner, int option, int interval) {
  if (option < 0 || option > kAlongPiles) {
    return refuse(reader,
                  owner + ": PRINT OPTION IS " + std::to_string(option) + ", IT MUST BE 0, 1 OR 2");
  }
  // The interval is checked only where it is used: option 1 with interval 0 passes, option 2 with
  // interval 0 is refused.
  if (option == kAlongPiles && interval < 1) {
    return refuse(reader, owner + ": PRINT INTERVAL IS " + std::to_string(interval) +
                              ", IT MUST BE AT LEAST 1 WHEN RESULTS ARE PRINTED ALONG THE PILES");
  }
  return true;
}

// The header of the cases or of the combinations: count, envelope options and, for a
// requested envelope, its column selection.
bool readSectionHeader(RecordReader& reader, RunContext& context, int& count,
                       EnvelopeOptions& envelope, const std::string& table, int capacity) {
  // Read only to keep the place of the item in the record; the value is dropped.
  int unused = 0;
  const std::string countName = "number of " + table;
  if (!boundedRecord(reader,
                     {integerField(count, countName), integerField(envelope.flag, "envelope flag"),
                      integerField(envelope.printOption, "envelope print option"),
                      integerField(envelope.printInterval, "envelope print interval"),
                      integerField(unused, "unused header item")}) ||
      !checkCount(reader, context, table, count, capacity)) {
    return false;
  }
  // Without an envelope no column record is expected. Reading one anyway would take the first
  // record of the cases or combinations.
  if (envelope.flag <= 0) return true;
  return checkPrintOption(reader, table + " ENVELOPE", envelope.printOption,
                          envelope.printInterval) &&
         readColumns(reader, envelope.columns, "envelope column");
}

// The two leading items are read and dropped, so the processors to use are the third item of the
// record.
bool readLoadingRecord(RecordReader& reader, AnalysisControls& c) {
  int unused1 = 0;
  int unused2 = 0;
  return boundedRecord(
      reader, {integerField(unused1, "unused item 1"), integerField(unused2, "unused item 2"),
               integerField(c.threadSetting, "processors to use"),
               integerField(c.staticLoading, "loading"), integerField(c.cycles, "number of cycles"),
               integerField(c.maxCapIterations, "maximum iterations of the foundation analysis"),
               integerField(c.maxPileIterations, "maximum iterations of the pile analysis")});
}

bool checkLoadingRecord(RecordReader& reader, const std::string& owner, const AnalysisControls& c) {
  // An iteration that has not converged after a few hundred rounds does not converge later;
  // a limit of 2147483647 only made a failing case run for ever.
  constexpr int kLargestIterationLimit = 1000;
  // Both iteration limits share this range: 0 and 1001 are refused, 1 and 1000 pass.
  const auto atLeastOne = [&](int value, std::string_view field) {
    const std::string named = owner + ": " + std::string(field) + " IS " + std::to_string(value);
    if (value < 1) return refuse(reader, named + ", IT MUST BE AT LEAST 1");
    return value <= kLargestIterationLimit ||
           refuse(reader, named + ", IT MUST NOT EXCEED " + std::to_string(kLargestIterationLimit));
  };
  // Checked before the cycles, because the test below and the echo both rely on the value being 0
  // or 1.
  if (c.staticLoading != 0 && c.staticLoading != 1) {
    return refuse(reader, owner + ": LOADING IS " + std::to_string(c.staticLoading) +
                              ", IT MUST BE 0 (CYCLIC) OR 1 (STATIC)");
  }
  // Under static loading the number of cycles is left unchecked, as it is not echoed either.
  if (c.staticLoading == 0 && c.cycles < 1) {
    return refuse(reader, owner + ": NUMBER OF CYCLES IS " + std::to_string(c.cycles) +
                              ", IT MUST BE AT LEAST 1 UNDER CYCLIC LOADING");
  }
  return atLeastOne(c.maxCapIterations, "MAXIMUM NUMBER OF ITERATIONS OF THE FOUNDATION") &&
         atLeastOne(c.maxPileIterations, "MAXIMUM NUMBER OF ITERATIONS OF THE PILES");
}

bool readToleranceRecord(RecordReader& reader, AnalysisControls& c) {
  return boundedRecord(reader,
                       {realField(c.capTolerance, "tolerance on the pile-cap movement"),
                        realField(c.pileTolerance, "tolerance on the pile deflections"),
                        realField(c.incrementFactor, "factor to apply the load in increments"),
                        realField(c.minIncrementFactor, "minimum factor for load increments")});
}

bool checkToleranceRecord(RecordReader& reader, const std::string& owner,
                          const AnalysisControls& c) {
  // Written as a negated comparison so that a NaN is refused along with zero and negative values.
  if (!(c.incrementFactor > 0.0)) {
    return refuse(reader, owner + ": FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE POSITIVE");
  }
  if (!(c.minIncrementFactor > 0.0)) {
    return refuse(reader, owner + ": MINIMUM FACTOR FOR LOAD INCREMENTS MUST BE POSITIVE");
  }
  // The loading halves a failed increment until it falls below the minimum: a first
  // increment already below it would make steps of next to nothing for ever.
  if (c.incrementFactor < c.minIncrementFactor) {
    // Equal factors pass: 0.1 with a minimum of 0.1 is accepted, 0.1 with a minimum of 0.2 is not.
    return refuse(reader, owner + ": FACTOR TO APPLY THE LOAD IN INCREMENTS " +
                              messageReal(c.incrementFactor) +
                              " IS BELOW THE MINIMUM FACTOR FOR LOAD INCREMENTS " +
                              messageReal(c.minIncrementFactor));
  }
  // A tolerance at or below zero is never met: every step would run to its iteration limit.
  return requirePositive(reader, owner, "tolerance on the pile-cap movement", c.capTolerance) &&
         requirePositive(reader, owner, "tolerance on the pile deflections", c.pileTolerance);
}

// The two control records common to cases and combinations, each checked on its own line.
bool readControls(RecordReader& reader, const std::string& owner, AnalysisControls& c) {
  // The && chain stops at the first record that fails, so later fields of the controls then keep
  // the values they had. A check moved behind the next read would report the wrong line.
  return readLoadingRecord(reader, c) && checkLoadingRecord(reader, owner, c) &&
         readToleranceRecord(reader, c) && checkToleranceRecord(reader, owner, c);
}

bool readCaseOptions(RecordReader& reader, LoadCase& c) {
  // Places 5 and 6 of the record are read and dropped; without them the global-loading switch
  // would be taken from the wrong item.
  int unused5 = 0;
  int unused6 = 0;
  return boundedRecord(
      reader, {integerField(c.loadType, "load type"),
               integerField(c.stiffnessRequest, "foundation stiffness request"),
               integerField(c.stiffnessPrint, "stiffness print switch"),
               integerField(c.stiffnessDiagonalOnly, "stiffness diagonal switch"),
               integerField(unused5, "unused option 5"), integerField(unused6, "unused option 6"),
               integerField(c.globalAxialAtHead, "global distributed loading"),
               integerField(c.hasDefinitionPoint, "point-of-definition flag")});
}

bool readCasePrintRecord(RecordReader& reader, LoadCase& c) {
  // Most of this record belongs to the shared controls, but the scale factor and the exclusion
  // flag are the case's own. Compare readCombinationPrintRecord, whose record has no scale factor:
  // the two layouts cannot be exchanged.
  AnalysisControls& k = c.controls;
  return boundedRecord(
      reader,
      {integerField(k.printOption, "print option"), integerField(k.printInterval, "print interval"),
       realField(c.scaleFactor, "scale factor"),
       integerField(k.alternativeTolerance, "alternative-tolerance flag"),
       realField(k.alternativeDeflectionTolerance, "alternative tolerance on the cap deflection"),
       realField(k.alternativeRotationTolerance, "alternative tolerance on the cap rotation"),
       integerField(k.axialVariation, "axial-load variation flag"),
       integerField(c.excluded, "exclusion flag"),
       integerField(k.previousStiffness, "previous-stiffness flag")});
}

bool readConcentratedLoads(RecordReader& reader, RunContext& context, const std::string& owner,
                           LoadCase& c) {
  int count = 0;
  if (!readCount(reader, context, count, "number of concentrated loads",
                 "CONCENTRATED LOADS OF " + owner, capacity::kConcentratedLoadsPerCase)) {
    return false;
  }
  // Replaces any earlier list with default loads, which the loop then fills in place. A count of 0
  // leaves the list empty and reads no further record.
  c.concentratedLoads.assign(static_cast<std::size_t>(count), {});
  for (ConcentratedLoad& load : c.concentratedLoads) {
    // The file gives the plane components first (vertical, Y, moment about Z) and the space ones
    // after them. The space echo prints the same values in another order.
    if (!boundedRecord(
            reader, {realField(load.verticalLoad, "vertical load"),
                     realField(load.horizontalLoadY, "horizontal load along Y"),
                     realField(load.momentZ, "moment about Z"),
                     realField(load.horizontalLoadZ, "horizontal load along Z"),
                     realField(load.momentY, "moment about Y"),
                     realField(load.momentX, "moment about X"), realField(load.x, "X of the load"),
                     realField(load.y, "Y of the load"), realField(load.z, "Z of the load")})) {
      return false;
    }
  }
  return true;
}

bool readDistributedLoads(RecordReader& reader, RunContext& context, InputPlaces& places,
                          const std::string& owner, LoadCase& c) {
  int count = 0;
  if (!readCount(reader, context, count, "number of distributed loads",
                 "DISTRIBUTED LOADS OF " + owner, capacity::kDistributedLoadsPerCase)) {
    return false;
  }
  // The list gets its full length before reading, so a failure halfway leaves the remaining loads
  // at their defaults.
  c.distributedLoads.assign(static_cast<std::size_t>(count), {});
  int number = 0;
  for (DistributedLoad& load : c.distributedLoads) {
    int unused = 0;
    if (!boundedRecord(reader,
                       {integerField(unused, "unused item"), integerField(load.axis, "axis"),
                        integerField(load.firstRow, "first pile row"),
                        integerField(load.lastRow, "last pile row"),
                        integerField(load.rowIncrement, "pile row increment"),
                        integerField(load.setY, "distributed-load set for Y"),
                        realField(load.factorY, "factor for Y"),
                        integerField(load.setZ, "distributed-load set for Z"),
                        realField(load.factorZ, "factor for Z")})) {
      return false;
    }
    ++number;
    // Noted while the reader still stands on the record, so that a later check can name the line.
    // Numbers count from 1, as in the echo.
    places.note("LOAD CASES", owner + ", DISTRIBUTED LOAD " + std::to_string(number),
                reader.lineNumber());
    // loadedRows would select no row for a negative increment and the load would vanish without a
    // word. An increment of 0 is allowed: it loads the two end rows.
    if (load.rowIncrement < 0) {
      return refuse(reader, owner + ", DISTRIBUTED LOAD " + std::to_string(number) +
                                ": PILE ROW INCREMENT IS " + std::to_string(load.rowIncrement) +
                                ", IT MUST NOT BE NEGATIVE");
    }
  }
  return true;
}

// The number of iterations among the option values is a count, written as an integer by the
// echo: outside the integers it has no value there.
bool checkStiffnessIterations(RecordReader& reader, const std::string& owner, std::size_t index,
                              double iterations) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  // The test is phrased as what is accepted, so a NaN falls through to the refusal.
  // writeStiffnessTarget later casts the value to an integer and depends on this range.
  if (iterations >= 0.0 && iterations <= kLargest) return true;
  return refuse(reader, owner + ": FOUNDATION STIFFNESS VALUE " + std::to_string(index + 1) +
                            ", THE NUMBER OF ITERATIONS, IS " + messageReal(iterations) +
                            ", IT MUST BE FROM 0 TO " + std::to_string(kLargest));
}

bool readStiffnessValues(RecordReader& reader, RunContext& context, const std::string& owner,
                         LoadCase& c) {
  int count = 0;
  if (!readCount(reader, context, count, "number of foundation stiffness values",
                 "FOUNDATION STIFFNESS VALUES OF " + owner, capacity::kStiffnessValues)) {
    return false;
  }
  // Levels alone up to ten, levels and the twelve options from thirteen: between the two
  // the levels would be fewer than none.
  if (c.stiffnessRequest >= 1 && count > kLevelsOnly && count <= capacity::kStiffnessOptions) {
    // With twelve option values, counts of 11 and 12 are refused here, while 10 and 13 are
    // accepted.
    return refuse(reader, owner + ": " + std::to_string(count) +
                              " FOUNDATION STIFFNESS VALUES HAVE NO MEANING, GIVE UP TO 10 LOAD "
                              "LEVELS, OR THE LEVELS FOLLOWED BY THE 12 OPTION VALUES");
  }
  c.stiffnessValues.assign(static_cast<std::size_t>(count), 0.0);
  constexpr std::size_t kIterationsOption = 10;  // the tenth of the twelve option values
  // Index of the value to check. With 15 values there are 3 levels, and 3 + 10 - 1 = 12 is the
  // thirteenth value, the one stiffnessOptions takes as options[9]. In the other case the index
  // equals the size, which the loop does not reach, so nothing is checked.
  const std::size_t iterations =
      c.stiffnessRequest >= 1 && count > capacity::kStiffnessOptions
          ? static_cast<std::size_t>(count - capacity::kStiffnessOptions) + kIterationsOption - 1
          : c.stiffnessValues.size();
  for (std::size_t i = 0; i < c.stiffnessValues.size(); ++i) {
    double& value = c.stiffnessValues[i];
    // Each value stands on its own record.
    if (!boundedRecord(reader, {realField(value, "foundation stiffness value")})) return false;
    if (i == iterations && !checkStiffnessIterations(reader, owner, i, value)) return false;
  }
  return true;
}

// Flags and values come in file order: X, Y, rotation Z, then Z, rotation Y, rotation X,
// each value as a (displacement, load) pair.
bool readDefinitionPoint(RecordReader& reader, const std::string& owner, LoadCase& c) {
  auto& flag = c.loadSpecified;
  auto& disp = c.specifiedDisplacement;
  auto& load = c.specifiedLoad;
  if (!boundedRecord(
          reader,
          {integerField(flag[0], "load given along X"), integerField(flag[1], "load given along Y"),
           integerField(flag[2], "load given about Z"), integerField(flag[3], "load given along Z"),
           integerField(flag[4], "load given about Y"),
           integerField(flag[5], "load given about X")})) {
    return false;
  }
  // All six flags are checked before the values are read, while the reader is still on their
  // record. POINTLOAD treats anything but 1 as a displacement, so a stray 2 would otherwise change
  // its meaning silently.
  for (std::size_t dof = 0; dof < flag.size(); ++dof) {
    if (flag[dof] != 0 && flag[dof] != 1) {
      return refuse(reader, owner + ": FLAG " + std::to_string(dof + 1) +
                                " OF THE POINT OF DEFINITION IS " + std::to_string(flag[dof]) +
                                ", IT MUST BE 0 (DISPLACEMENT) OR 1 (LOAD)");
    }
  }
  auto& point = c.definitionPoint;
  // Three more records follow whatever the flags say and in both analyses. A plane case has to
  // contain the Z records too, though POINTLOAD ignores them.
  return boundedRecord(
             reader,
             {realField(disp[0], "displacement along X"), realField(load[0], "load along X"),
              realField(disp[1], "displacement along Y"), realField(load[1], "load along Y"),
              realField(disp[2], "rotation about Z"), realField(load[2], "moment about Z")}) &&
         boundedRecord(
             reader,
             {realField(disp[3], "displacement along Z"), realField(load[3], "load along Z"),
              realField(disp[4], "rotation about Y"), realField(load[4], "moment about Y"),
              realField(disp[5], "rotation about X"), realField(load[5], "moment about X")}) &&
         boundedRecord(reader, {realField(point[0], "X of the point of definition"),
                                realField(point[1], "Y of the point of definition"),
                                realField(point[2], "Z of the point of definition")});
}

// The line of a case's options, for a request that the analysis refuses.
bool noteOptionsLine(const RecordReader& reader, InputPlaces& places, const std::string& owner) {
  // Has to run directly after readCaseOptions, before another record moves the reader on. It
  // returns true only so that it can stand in the chain of readLoadCase.
  places.note("LOAD CASES", owner + " OPTIONS", reader.lineNumber());
  return true;
}

bool readLoadCase(RecordReader& reader, RunContext& context, InputPlaces& places, int number,
                  LoadCase& c) {
  const std::string owner = numbered("LOAD CASE", number);
  int unused = 0;
  // The operands stand in file order, and each reads on from where the one before it stopped:
  // swapping two of them would read later records into the wrong fields. definesPoint is asked
  // last, when the options are already in the case, and decides whether the records of the point
  // are expected at all.
  return readControls(reader, owner, c.controls) && reader.line80(c.name, "the name of " + owner) &&
         readCaseOptions(reader, c) && noteOptionsLine(reader, places, owner) &&
         readCasePrintRecord(reader, c) &&
         checkPrintOption(reader, owner, c.controls.printOption, c.controls.printInterval) &&
         boundedRecord(reader, {integerField(unused, "unused case item")}) &&
         readColumns(reader, c.columns, "column selection") &&
         readConcentratedLoads(reader, context, owner, c) &&
         readDistributedLoads(reader, context, places, owner, c) &&
         readStiffnessValues(reader, context, owner, c) &&
         (!c.definesPoint() || readDefinitionPoint(reader, owner, c));
}

bool readCombinationPrintRecord(RecordReader& reader, LoadCombination& b) {
  // The shared controls are filled here too, but the third item is the alternative-tolerance flag,
  // where a case has its scale factor.
  AnalysisControls& k = b.controls;
  return boundedRecord(
      reader,
      {integerField(k.printOption, "print option"), integerField(k.printInterval, "print interval"),
       integerField(k.alternativeTolerance, "alternative-tolerance flag"),
       realField(k.alternativeDeflectionTolerance, "alternative tolerance on the cap deflection"),
       realField(k.alternativeRotationTolerance, "alternative tolerance on the cap rotation"),
       integerField(k.axialVariation, "axial-load variation flag"),
       integerField(b.excluded, "exclusion flag"),
       integerField(k.previousStiffness, "previous-stiffness flag")});
}

bool readCombinationTerms(RecordReader& reader, RunContext& context, InputPlaces& places,
                          const std::string& owner, LoadCombination& b) {
  int count = 0;
  if (!readCount(reader, context, count, "number of load cases", "LOAD CASES OF " + owner,
                 capacity::kCasesPerCombination)) {
    return false;
  }
  b.terms.assign(static_cast<std::size_t>(count), {});
  int number = 0;
  for (CombinationTerm& term : b.terms) {
    // The case number is stored as read. COMBLOAD, DISTCOMB and writeCombinationTerms each test it
    // against the number of cases before using it as an index.
    if (!boundedRecord(reader, {integerField(term.loadCase, "load case number"),
                                realField(term.factor, "load factor")})) {
      return false;
    }
    // The increment happens inside the call, so the first term is noted as TERM 1.
    places.note("LOAD COMBINATIONS", owner + ", TERM " + std::to_string(++number),
                reader.lineNumber());
  }
  return true;
}

bool readCombination(RecordReader& reader, RunContext& context, InputPlaces& places, int number,
                     LoadCombination& b) {
  const std::string owner = numbered("LOAD COMBINATION", number);
  // The count of this record is superseded by the count before the list of cases.
  int announcedCases = 0;
  int unused = 0;
  // Both reduction factors are checked while the reader is on their record, before the print
  // record is read. As for a case, the order of the operands is the order of the file, and the
  // terms come last.
  return readControls(reader, owner, b.controls) && reader.line80(b.name, "the name of " + owner) &&
         boundedRecord(reader, {realField(b.bendingReduction, "bending reduction factor"),
                                realField(b.shearReduction, "shear reduction factor"),
                                integerField(announcedCases, "number of load cases")}) &&
         // The demand over the capacity is divided by them.
         requirePositive(reader, owner, "bending reduction factor", b.bendingReduction) &&
         requirePositive(reader, owner, "shear reduction factor", b.shearReduction) &&
         readCombinationPrintRecord(reader, b) &&
         checkPrintOption(reader, owner, b.controls.printOption, b.controls.printInterval) &&
         boundedRecord(reader, {integerField(unused, "unused combination item")}) &&
         readColumns(reader, b.columns, "column selection") &&
         readCombinationTerms(reader, context, places, owner, b);
}

bool readValueList(RecordReader& reader, RunContext& context, std::vector<double>& values,
                   const std::string& table) {
  int count = 0;
  if (!readCount(reader, context, count, "number of values", table, capacity::kCurveOutputValues)) {
    return false;
  }
  // The count is bounded by readCount before anything is allocated; each value then comes from its
  // own record.
  values.assign(static_cast<std::size_t>(count), 0.0);
  for (double& value : values) {
    if (!boundedRecord(reader, {realField(value, "value")})) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Echo

constexpr int kIndent = 5;
// Deeper than kIndent, so the control parameters stand indented under their title.
constexpr int kControlIndent = 9;
constexpr int kCountWidth = 5;  // numbers of cases, combinations and sets, and their counts

// `text` cut or padded to `width` columns.
void putLeft(ReportStream& echo, std::string_view text, int width) {
  const std::size_t n = static_cast<std::size_t>(width);
  // A text longer than the width loses its end: a name of 30 characters keeps 26 in the table of
  // combination terms. Shorter texts are filled with blanks so that the next column starts at the
  // same place.
  echo.put(text.substr(0, std::min(n, text.size())));
  if (text.size() < n) PUTBLANKS(echo, static_cast<int>(n - text.size()));
}

std::string_view trimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A text of blanks alone gives an empty view. Otherwise the result points into the caller's text
  // and must not outlive it.
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// Texts are written as they stand, trailing blanks included.
void writeLine(ReportStream& echo, std::string_view text) { PUTLINE(echo, kIndent, text); }

void writeCount(ReportStream& echo, std::string_view label, int value) {
  PUTBLANKS(echo, kIndent);
  echo.put(label);
  PUTINT(echo, kCountWidth, value);
  ENDLINE(echo);
}

void writeTextItem(ReportStream& echo, std::string_view label, std::string_view text) {
  PUTBLANKS(echo, kIndent);
  echo.put(label);
  PUTTEXT(echo, text);
  ENDLINE(echo);
}

// Unit labels of the load tables, composed from the run's labels.
struct LoadUnits {
  std::string force;   // report force
  std::string moment;  // report force - internal length
  std::string length;  // report length of coordinates and depths
  std::string perLength;
};

// With a short force label K and a compound length IN, the moment reads K-IN and the load per
// length K/IN. Both keep the internal length because the echo converts such values by force only.
LoadUnits loadUnits(const UnitLabels& labels) {
  return {labels.reportForce, labels.reportForceShort + "-" + labels.compoundLength,
          labels.reportLength, labels.reportForceShort + "/" + labels.compoundLength};
}

void writeUnitRow(ReportStream& echo, int lead, std::span<const std::string_view> units,
                  int width) {
  // The lead skips the number column, so that the right-aligned units end where the values below
  // them end.
  PUTBLANKS(echo, kIndent + lead);
  for (const std::string_view unit : units) PUTRIGHT(echo, unit, width);
  ENDLINE(echo);
}

void writePlaneLoads(ReportStream& echo, const ProblemStore& store, const LoadCase& c) {
  constexpr int kNumberWidth = 4;
  constexpr int kWidth = 13;
  constexpr int kDigits = 5;
  const LoadUnits u = loadUnits(store.labels);
  const UnitSystem& units = store.units;
  writeLine(echo, "  NL     VERT.LOAD     HOR.LOAD      MOMENT      COORD X      COORD Y");
  // The units follow the order of the values in the loop below; a column added to one must be
  // added to the other and to the title line.
  const std::string_view row[] = {u.force, u.force, u.moment, u.length, u.length};
  writeUnitRow(echo, kNumberWidth, row, kWidth);
  int number = 0;
  for (const ConcentratedLoad& load : c.concentratedLoads) {
    PUTBLANKS(echo, kIndent);
    PUTINT(echo, kNumberWidth, ++number);
    // The moment goes through the force conversion alone, which is why its label combines the
    // report force with the internal length.
    for (const double value :
         {REPFRC(units, load.verticalLoad), REPFRC(units, load.horizontalLoadY),
          REPFRC(units, load.momentZ), REPLEN(units, load.x), REPLEN(units, load.y)}) {
      PUTREAL(echo, kWidth, kDigits, value);
    }
    ENDLINE(echo);
  }
}

void writeSpaceLoads(ReportStream& echo, const ProblemStore& store, const LoadCase& c) {
  // Narrower columns and fewer decimals than in the plane table, to fit nine values: 5 + 3 + 9 *
  // 10 = 98 columns a line.
  constexpr int kNumberWidth = 3;
  constexpr int kWidth = 10;
  constexpr int kDigits = 2;
  const LoadUnits u = loadUnits(store.labels);
  const UnitSystem& units = store.units;
  writeLine(echo,
            "NL  VERT.LOAD HR.LOAD Y HR.LOAD Z  MOMENT X  MOMENT Y  MOMENT Z   COORD X   COORD Y"
            "   COORD Z");
  // Views into the strings of u, which must live until the row is written.
  const std::string_view row[] = {u.force,  u.force,  u.force,  u.moment, u.moment,
                                  u.moment, u.length, u.length, u.length};
  writeUnitRow(echo, kNumberWidth, row, kWidth);
  int number = 0;
  for (const ConcentratedLoad& load : c.concentratedLoads) {
    PUTBLANKS(echo, kIndent);
    PUTINT(echo, kNumberWidth, ++number);
    // Here the three forces come first and the moments run X, Y, Z, unlike the file, which has the
    // moment about Z before the load along Z.
    for (const double value :
         {REPFRC(units, load.verticalLoad), REPFRC(units, load.horizontalLoadY),
          REPFRC(units, load.horizontalLoadZ), REPFRC(units, load.momentX),
          REPFRC(units, load.momentY), REPFRC(units, load.momentZ), REPLEN(units, load.x),
          REPLEN(units, load.y), REPLEN(units, load.z)}) {
      PUTREAL(echo, kWidth, kDigits, value);
    }
    ENDLINE(echo);
  }
}

// Three components of the load at the origin: their names, units and values.
void writeOriginGroup(ReportStream& echo, const std::array<std::string_view, 3>& names,
                      const std::array<std::string_view, 3>& unitsRow,
                      const std::array<double, 3>& values) {
  constexpr int kWidth = 18;
  constexpr int kDigits = 5;
  // The names pass through the unit writer as well, so names, units and values share one column
  // width.
  writeUnitRow(echo, 0, names, kWidth);
  writeUnitRow(echo, 0, unitsRow, kWidth);
  PUTBLANKS(echo, kIndent);
  for (const double value : values) PUTREAL(echo, kWidth, kDigits, value);
  ENDLINE(echo);
}

void writeOriginLoad(ReportStream& echo, const ProblemStore& store, const LoadCase& c) {
  const bool plane = store.control.analysis() == AnalysisType::Plane;
  // The same reduction that COMBLOAD sums, so the echo shows what a combination takes from this
  // case before its factor.
  const OriginLoad load = CASELOAD(c, store.control.analysis());
  const LoadUnits u = loadUnits(store.labels);
  // Used for forces and moments alike; lengths inside the moments are not converted.
  const auto force = [&](Dof slot) { return REPFRC(store.units, load[slot]); };
  echo.writeEmptyLine();
  writeLine(echo, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
  if (plane) {
    writeOriginGroup(echo, {"VERT.LOAD", "HOR.LOAD", "MOMENT"}, {u.force, u.force, u.moment},
                     {force(Dof::X), force(Dof::Y), force(Dof::AboutZ)});
  } else {
    writeOriginGroup(echo, {"VERT.LOAD", "HR.LOAD Y", "HR.LOAD Z"}, {u.force, u.force, u.force},
                     {force(Dof::X), force(Dof::Y), force(Dof::Z)});
    writeOriginGroup(echo, {"MOMENT X", "MOMENT Y", "MOMENT Z"}, {u.moment, u.moment, u.moment},
                     {force(Dof::AboutX), force(Dof::AboutY), force(Dof::AboutZ)});
  }
  // The load is still printed above, but COMBLOAD skips such a case, and the reader of the echo
  // has to know that.
  if (c.definesPoint()) {
    writeLine(echo, "WARNING: THE CONCENTRATED LOADS OF THIS CASE ARE NOT USED,");
    writeLine(echo, "         IT HAS A POINT OF SPECIFIED DISPLACEMENTS/LOADS");
  }
}

void writeConcentratedLoads(ReportStream& echo, const ProblemStore& store, const LoadCase& c) {
  // Leaving here also leaves out the equivalent load at the origin, which would be a row of zeros.
  if (c.concentratedLoads.empty()) return;
  echo.writeEmptyLine();
  writeLine(echo, "* CONCENTRATED LOADS *");
  if (store.control.analysis() == AnalysisType::Plane) {
    writePlaneLoads(echo, store, c);
  } else {
    writeSpaceLoads(echo, store, c);
  }
  writeOriginLoad(echo, store, c);
}

// Tells writeDefinitionPoint which unit label belongs to a value.
enum class Quantity { Force, Moment, Displacement, Rotation };

// One degree of freedom of the point of definition, in the numbering of the echo.
struct DefinitionDof {
  // Indexes the flag, displacement and load arrays of the case alike. The number printed for the
  // component is its position in the table below, not this slot.
  std::size_t slot;  // in the file order of the store: X, Y, rot Z, Z, rot Y, rot X
  std::string_view loadLabel;
  Quantity load;
  std::string_view displacementLabel;
  Quantity displacement;
};

constexpr DefinitionDof kPlaneDofs[] = {
    {0, "VERT. LOAD,", Quantity::Force, "VERT. DISP,", Quantity::Displacement},
    {1, "HOR. LOAD ,", Quantity::Force, "HOR. DISP.", Quantity::Displacement},
    {2, " MOMENT Z, ", Quantity::Moment, " ROTATION, RAD", Quantity::Rotation},
};

// The echo counts X, Y, Z, then the rotations X, Y, Z, while the slots keep the file order: DOF 4
// of the echo is the moment about X in slot 5.
constexpr DefinitionDof kSpaceDofs[] = {
    {0, "VERT. LOAD,", Quantity::Force, "VERT. DISP,", Quantity::Displacement},
    {1, "HOR.LOAD Y,", Quantity::Force, "HOR.DISP Y,", Quantity::Displacement},
    {3, "HOR.LOAD Z,", Quantity::Force, "HOR.DISP Z,", Quantity::Displacement},
    {5, "  MOMENT X,", Quantity::Moment, "ROTATION X,RAD", Quantity::Rotation},
    {4, "  MOMENT Y,", Quantity::Moment, "ROTATION Y,RAD", Quantity::Rotation},
    {2, "  MOMENT Z,", Quantity::Moment, "ROTATION Z,RAD", Quantity::Rotation},
};

// Label and unit padded to one width, " = ", the value: the values line up.
// `dof` 0 for a coordinate of the location.
void writeDefinitionValue(ReportStream& echo, int dof, std::string_view label,
                          std::string_view unit, double value) {
  constexpr int kDofWidth = 1;
  constexpr int kLabelWidth = 18;
  constexpr int kWidth = 13;
  constexpr int kDigits = 5;
  std::string text(label);
  // Leading blanks of the unit are dropped and a single one is put in, so labels aligned for a
  // table also read well here. An empty unit adds nothing.
  if (!unit.empty()) {
    text.push_back(' ');
    text.append(trimLeft(unit));
  }
  PUTBLANKS(echo, kIndent);
  // The coordinates of the location pass 0 and so get no "- DOF" prefix.
  if (dof > 0) {
    echo.put("- DOF ");
    PUTINT(echo, kDofWidth, dof);
    echo.put(" , ");
  }
  // Label and unit together are cut at 18 columns, so a long unit loses its end before it can move
  // the value.
  putLeft(echo, text, kLabelWidth);
  echo.put(" = ");
  PUTREAL(echo, kWidth, kDigits, value);
  ENDLINE(echo);
}

void writeDefinitionPoint(ReportStream& echo, const ProblemStore& store, const LoadCase& c) {
  if (!c.definesPoint()) return;
  const bool plane = store.control.analysis() == AnalysisType::Plane;
  const LoadUnits u = loadUnits(store.labels);
  const UnitSystem& units = store.units;
  echo.writeEmptyLine();
  writeLine(echo, "* SPECIFIED DISPLACEMENTS/LOADS *");
  // The choice of table sets how many components are shown: three in a plane analysis, six in
  // space.
  const std::span<const DefinitionDof> dofs = plane ? std::span<const DefinitionDof>(kPlaneDofs)
                                                    : std::span<const DefinitionDof>(kSpaceDofs);
  int number = 0;
  for (const DefinitionDof& dof : dofs) {
    ++number;
    // The same test as in POINTLOAD, so the echo shows the side of each pair that the analysis
    // uses and hides the other.
    if (c.loadSpecified[dof.slot] == 1) {
      const std::string_view unit = dof.load == Quantity::Force ? u.force : u.moment;
      writeDefinitionValue(echo, number, dof.loadLabel, unit,
                           REPFRC(units, c.specifiedLoad[dof.slot]));
    } else {
      // Displacements are printed as stored, without conversion, and therefore carry the
      // coordinate length and not the report length. Rotations have RAD in their label already and
      // get no unit.
      const std::string_view unit = dof.displacement == Quantity::Displacement
                                        ? std::string_view(store.labels.coordinateLength)
                                        : std::string_view{};
      writeDefinitionValue(echo, number, dof.displacementLabel, unit,
                           c.specifiedDisplacement[dof.slot]);
    }
  }
  writeLine(echo, "- LOCATION");
  const std::string_view coordinates[] = {"  COORD. X,", "  COORD. Y,", "  COORD. Z,"};
  const std::size_t shown = plane ? 2 : 3;
  for (std::size_t i = 0; i < shown; ++i) {
    // Coordinates, unlike displacements, are converted and labelled with the report length.
    writeDefinitionValue(echo, 0, coordinates[i], u.length, REPLEN(units, c.definitionPoint[i]));
  }
}

void writeDistributedLoads(ReportStream& echo, const ProblemStore& store, const LoadCase& c) {
  if (c.distributedLoads.empty()) return;
  constexpr int kNumberWidth = 4;
  constexpr int kAxisWidth = 8;
  constexpr int kFirstWidth = 12;
  constexpr int kRowWidth = 10;
  constexpr int kSetYWidth = 7;
  constexpr int kSetZWidth = 8;
  constexpr int kFactorWidth = 14;
  constexpr int kFactorDigits = 4;
  const bool plane = store.control.analysis() == AnalysisType::Plane;
  echo.writeEmptyLine();
  writeLine(echo, "* DISTRIBUTED LOADS *");
  // The Z columns are left out of the plane table, in the title here and in the rows below; both
  // tests must stay alike.
  std::string header = "  NL    AXIS    INI_PILE  END_PILE  INC_PILE    SET_Y    FACTOR_Y";
  if (!plane) header += "     SET_Z    FACTOR_Z";
  writeLine(echo, header);
  int number = 0;
  bool global = false;
  for (const DistributedLoad& load : c.distributedLoads) {
    // Remembers whether at least one load is global, for the note after the table.
    global = global || load.axis == 1;
    PUTBLANKS(echo, kIndent);
    PUTINT(echo, kNumberWidth, ++number);
    PUTRIGHT(echo, load.axis == 1 ? "GLOBAL" : "LOCAL", kAxisWidth);
    // The row range is echoed as read: a last row of 0 appears as 0, although loadedRows takes it
    // as the first row.
    PUTINT(echo, kFirstWidth, load.firstRow);
    PUTINT(echo, kRowWidth, load.lastRow);
    PUTINT(echo, kRowWidth, load.rowIncrement);
    PUTINT(echo, kSetYWidth, load.setY);
    PUTREAL(echo, kFactorWidth, kFactorDigits, load.factorY);
    if (!plane) {
      PUTINT(echo, kSetZWidth, load.setZ);
      PUTREAL(echo, kFactorWidth, kFactorDigits, load.factorZ);
    }
    ENDLINE(echo);
  }
  // These are the two conditions applyToRow needs before it gathers a head axial load; with the
  // switch set but local loads only, there is none and no note.
  if (c.globalAxialAtHead == 1 && global) {
    writeLine(echo,
              "NOTE: FOR GLOBAL LOADING, AXIAL COMPONENT IS CONSIDERED AS CONCENTRATED LOAD AT "
              "PILE HEAD");
  }
}

void writeLevels(ReportStream& echo, std::string_view title, std::string_view header,
                 std::span<const double> levels) {
  constexpr int kNumberWidth = 4;
  constexpr int kGap = 4;
  constexpr int kWidth = 13;
  constexpr int kDigits = 5;
  writeLine(echo, title);
  writeLine(echo, header);
  int number = 0;
  // Levels are factors or displacement levels printed as stored, in the order of the file, without
  // conversion.
  for (const double level : levels) {
    PUTBLANKS(echo, kIndent);
    PUTINT(echo, kNumberWidth, ++number);
    PUTBLANKS(echo, kGap);
    PUTREAL(echo, kWidth, kDigits, level);
    ENDLINE(echo);
  }
}

// The twelve option values that follow the levels of a request of 13 or more values.
struct StiffnessOptions {
  double mode;  // 0 total applied load, otherwise target deflection
  double targetDof;
  // A view into the values of the case, not a copy: the options must not outlive the load case
  // they come from.
  std::span<const double> targets;  // degrees of freedom 1 ... 6
  double tolerance;                 // percent
  double iterations;
  double considerAxial;  // 1.0: axial loads in the piles considered
};

StiffnessOptions stiffnessOptions(std::span<const double> options) {
  constexpr std::size_t kTargets = 6;
  // Offsets within the twelve values: mode 0, degree of freedom 1, targets 2 to 7, tolerance 8,
  // iterations 9, axial loads 10. The caller must pass the part behind the levels; a shorter span
  // would be read past its end.
  return {options[0], options[1], options.subspan(2, kTargets),
          options[8], options[9], options[10]};
}

void writeStiffnessTarget(ReportStream& echo, const StiffnessOptions& o, bool plane) {
  constexpr int kTargetWidth = 13;
  constexpr int kTargetDigits = 5;
  constexpr int kToleranceWidth = 12;
  constexpr int kToleranceDigits = 4;
  constexpr int kIterationsWidth = 5;
  constexpr std::string_view kTargetLabels[] = {
      "  DISPLACEMENT X = ", "  DISPLACEMENT Y = ", "  DISPLACEMENT Z = ",
      "  ROTATION X     = ", "  ROTATION Y     = ", "  ROTATION Z     = "};
  // Compared before the conversion: a real beyond the integers has no integer value.
  const bool known = o.targetDof >= 1.0 && o.targetDof < static_cast<double>(o.targets.size() + 1);
  const int dof = known ? static_cast<int>(o.targetDof) : 0;
  if (known) {
    // In a plane analysis the third degree of freedom is the rotation about Z, not the
    // displacement along Z. The target value still comes from the third place.
    const std::string_view label =
        plane && dof == 3 ? std::string_view("  ROTATION Z     = ") : kTargetLabels[dof - 1];
    PUTBLANKS(echo, kIndent);
    echo.put(label);
    // The degree of freedom counts from 1, the targets from 0. Outside the known range no target
    // line is written, but tolerance and iterations still are.
    PUTREAL(echo, kTargetWidth, kTargetDigits, o.targets[static_cast<std::size_t>(dof - 1)]);
    ENDLINE(echo);
  }
  PUTBLANKS(echo, kIndent);
  echo.put("  TOLERANCE (%)  = ");
  PUTREAL(echo, kToleranceWidth, kToleranceDigits, o.tolerance);
  ENDLINE(echo);
  PUTBLANKS(echo, kIndent);
  echo.put("  ITERATIONS     = ");
  // The cast drops a fraction: 12.7 prints as 12. It is defined because checkStiffnessIterations
  // kept the value between 0 and the largest int.
  PUTINT(echo, kIterationsWidth, static_cast<long long>(o.iterations));
  ENDLINE(echo);
}

void writeStiffnessRequest(ReportStream& echo, const LoadCase& c, bool plane) {
  if (c.stiffnessRequest < 1) return;
  const std::span<const double> values = c.stiffnessValues;
  echo.writeEmptyLine();
  writeLine(echo, "* DATA FOR FOUNDATION STIFFNESS *");
  // Twelve values or fewer are levels alone. Reading has already refused 11 and 12 for a request,
  // so this holds up to 10 values, including the default levels.
  if (values.size() <= static_cast<std::size_t>(capacity::kStiffnessOptions)) {
    writeLine(echo, "COMPUTED FOR EQUIVALENT CONCENTRATED LOAD AT ORIGIN");
    writeLevels(echo, "* FOUNDATION STIFFNESS LOAD LEVELS *", "  NL       LOAD LEVEL", values);
    return;
  }
  // The levels come first and the options last: 15 values split into 3 levels and 12 options. The
  // test above keeps this subtraction from going below zero.
  const std::size_t levels = values.size() - capacity::kStiffnessOptions;
  const StiffnessOptions o = stiffnessOptions(values.subspan(levels));
  if (o.considerAxial == 1.0) writeLine(echo, "- CONSIDER AXIAL LOADS IN PILES");
  // Any mode but 0 means a target deflection, and the levels are then displacement levels; the
  // same numbers are load levels otherwise.
  if (o.mode != 0.0) {
    writeLine(echo, "- BASED ON TARGET DEFLECTION   ");
    writeStiffnessTarget(echo, o, plane);
    writeLevels(echo, "* FOUNDATION STIFFNESS DISPLACEMENT LEVELS *", "  NL       DISP. LEVEL",
                values.first(levels));
  } else {
    writeLine(echo, "- BASED ON TOTAL APPLIED LOAD  ");
    writeLevels(echo, "* FOUNDATION STIFFNESS LOAD LEVELS *", "  NL       LOAD LEVEL",
                values.first(levels));
  }
}

void writePrintOption(ReportStream& echo, int option, int interval, std::string_view nodes) {
  constexpr int kIntervalWidth = 3;
  // The last branch takes whatever is neither 0 nor 1. checkPrintOption has limited the option to
  // 0, 1 or 2, so only 2 arrives there.
  if (option == 0) {
    writeLine(echo, "PRINT RESULTS ONLY AT PILE CAP");
  } else if (option == 1) {
    writeLine(echo, "PRINT RESULTS AT PILE CAP AND PILE HEADS");
  } else {
    writeLine(echo, "PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES");
    PUTBLANKS(echo, kIndent);
    echo.put("PRINT RESULTS EVERY ");
    PUTINT(echo, kIntervalWidth, interval);
    // The text comes from the caller, because cases and combinations differ in it by a leading
    // blank.
    echo.put(nodes);
    ENDLINE(echo);
  }
}

// A control value: label, the gap to the " = ", the general field G(12, 5), a unit.
void writeControlValue(ReportStream& echo, std::string_view label, int gap, double value,
                       std::string_view unit = {}) {
  constexpr int kWidth = 12;
  constexpr int kDigits = 5;
  PUTBLANKS(echo, kControlIndent);
  echo.put(label);
  // The gap makes up for labels of different length, so that the equal signs line up.
  PUTBLANKS(echo, gap);
  echo.put(" = ");
  PUTGENERAL(echo, kWidth, kDigits, value);
  // The unit follows the value without a blank in between; one has to come from the label itself.
  if (!unit.empty()) echo.put(unit);
  ENDLINE(echo);
}

void writeIterationLimit(ReportStream& echo, std::string_view label, int value) {
  constexpr int kWidth = 9;
  PUTBLANKS(echo, kControlIndent);
  echo.put(label);
  PUTINT(echo, kWidth, value);
  ENDLINE(echo);
}

void writeLoading(ReportStream& echo, const AnalysisControls& k) {
  constexpr int kCyclesWidth = 6;
  echo.writeEmptyLine();
  // The cycles are printed for cyclic loading only, the one case in which checkLoadingRecord has
  // verified them.
  if (k.staticLoading == 1) {
    writeLine(echo, "* THE LOADING IS STATIC *");
    return;
  }
  writeLine(echo, "* THE LOADING IS CYCLIC *");
  PUTBLANKS(echo, kIndent);
  echo.put("NO. OF CYCLES =");
  PUTINT(echo, kCyclesWidth, k.cycles);
  ENDLINE(echo);
}

void writeControlParameters(ReportStream& echo, const AnalysisControls& k,
                            const UnitLabels& labels) {
  constexpr int kToleranceGap = 4;
  constexpr int kFactorGap = 14;
  const std::string_view length = labels.coordinateLength;
  echo.writeEmptyLine();
  writeLine(echo, "* CONTROL PARAMETERS *");
  writeControlValue(echo, "TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ", kToleranceGap,
                    k.capTolerance);
  // The alternative tolerances are shown only when their flag is set; otherwise they are in the
  // store but left out of the echo.
  if (k.alternativeTolerance != 0) {
    writeControlValue(echo, "ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION", kToleranceGap,
                      k.alternativeDeflectionTolerance, length);
    writeControlValue(echo, "ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION  ", kToleranceGap,
                      k.alternativeRotationTolerance);
  }
  // The only tolerance here, besides the alternative one on deflection, that is printed with a
  // length unit. Values are printed as stored, without conversion.
  writeControlValue(echo, "TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ", kToleranceGap,
                    k.pileTolerance, length);
  writeIterationLimit(echo,
                      "MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =", k.maxCapIterations);
  writeIterationLimit(
      echo, "MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =", k.maxPileIterations);
  writeControlValue(echo, "FACTOR TO APPLY THE LOAD IN INCREMENTS", kFactorGap, k.incrementFactor);
  writeControlValue(echo, "MINIMUM FACTOR FOR LOAD INCREMENTS    ", kFactorGap,
                    k.minIncrementFactor);
}

// Loading, control parameters and print lines of a case or combination.
void writeControls(ReportStream& echo, const ProblemStore& store, const AnalysisControls& k,
                   std::string_view nodes) {
  writeLoading(echo, k);
  writeControlParameters(echo, k, store.labels);
  echo.writeEmptyLine();
  // Flags such as this one count as set from 1 upward, while the alternative-tolerance flag above
  // counts as set for any value but 0.
  if (k.axialVariation >= 1) {
    writeLine(echo, "INCLUDE VARIATION OF AXIAL LOAD AT PILES");
    writeLine(echo, "* NOT FOR USER DEFINED LOAD SETTL. CURVE");
  }
  if (k.previousStiffness >= 1) writeLine(echo, "USE EI FROM PREVIOUS ITERATION          ");
  writePrintOption(echo, k.printOption, k.printInterval, nodes);
}

constexpr std::string_view kCaseNodes = " NODE(S)";
constexpr std::string_view kCombinationNodes = "NODE(S)";

void writeEnvelope(ReportStream& echo, std::string_view title, const EnvelopeOptions& envelope,
                   std::string_view nodes) {
  // The same limit as in readSectionHeader, which checks the print option only for a requested
  // envelope. Without it an unchecked option could be printed.
  if (envelope.flag < 1) return;
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  writeLine(echo, title);
  writePrintOption(echo, envelope.printOption, envelope.printInterval, nodes);
}

void writeCaseHeader(ReportStream& echo, int number, const LoadCase& c) {
  constexpr int kScaleWidth = 12;
  constexpr int kScaleDigits = 4;
  echo.writeEmptyLine();
  writeCount(echo, "LOAD CASE    : ", number);
  writeTextItem(echo, "CASE NAME    : ", c.name);
  writeTextItem(echo, "LOAD TYPE    : ", loadTypeName(c.loadType));
  PUTBLANKS(echo, kIndent);
  echo.put("SCALE FACTOR : ");
  // The loads printed after this header are not shown multiplied by the factor in their own
  // tables, so it has to be read together with them.
  PUTREAL(echo, kScaleWidth, kScaleDigits, c.scaleFactor);
  ENDLINE(echo);
  // An excluded case is still echoed in full, and it keeps its number, since combinations refer to
  // cases by position.
  if (c.isExcluded()) writeLine(echo, "NOTE: LOAD CASE WILL NOT BE ANALYZED");
}

void writeLoadCases(ReportStream& echo, const ProblemStore& store) {
  // With no cases the section title is left out as well.
  if (store.loadCases.empty()) return;
  const bool plane = store.control.analysis() == AnalysisType::Plane;
  echo.writeEmptyLine();
  writeLine(echo, "** LOAD CASES **");
  writeCount(echo, "NUMBER OF LOAD CASES :", static_cast<int>(store.loadCases.size()));
  int number = 0;
  // The number printed is the position in the store, which is also the number a combination term
  // uses.
  for (const LoadCase& c : store.loadCases) {
    writeCaseHeader(echo, ++number, c);
    writeConcentratedLoads(echo, store, c);
    writeDefinitionPoint(echo, store, c);
    writeDistributedLoads(echo, store, c);
    writeStiffnessRequest(echo, c, plane);
    writeControls(echo, store, c.controls, kCaseNodes);
  }
}

void writeCombinationTerms(ReportStream& echo, const ProblemStore& store,
                           const LoadCombination& b) {
  constexpr int kNumberWidth = 4;
  constexpr int kCaseWidth = 16;
  constexpr int kNameGap = 9;
  constexpr int kNameWidth = 26;
  constexpr int kFactorWidth = 12;
  constexpr int kFactorDigits = 5;
  echo.writeEmptyLine();
  writeLine(echo, "  NL     LOAD NUMBER         LOAD NAME                  LOAD FACTOR");
  int number = 0;
  for (const CombinationTerm& term : b.terms) {
    // The numbers are checked against the cases after reading; echo what is there.
    const bool known =
        term.loadCase >= 1 && term.loadCase <= static_cast<int>(store.loadCases.size());
    // An unknown case number gives an empty name. putLeft still fills its 26 columns, so the
    // factor stays in its own column.
    const std::string_view name =
        known ? std::string_view(store.loadCases[static_cast<std::size_t>(term.loadCase - 1)].name)
              : std::string_view{};
    PUTBLANKS(echo, kIndent);
    PUTINT(echo, kNumberWidth, ++number);
    PUTINT(echo, kCaseWidth, term.loadCase);
    PUTBLANKS(echo, kNameGap);
    putLeft(echo, name, kNameWidth);
    PUTREAL(echo, kFactorWidth, kFactorDigits, term.factor);
    ENDLINE(echo);
  }
}

void writeReduction(ReportStream& echo, std::string_view label, double value) {
  constexpr int kWidth = 12;
  constexpr int kDigits = 5;
  PUTBLANKS(echo, kIndent);
  echo.put(label);
  PUTGENERAL(echo, kWidth, kDigits, value);
  ENDLINE(echo);
}

void writeLoadCombinations(ReportStream& echo, const ProblemStore& store) {
  if (store.loadCombinations.empty()) return;
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  writeLine(echo, "** LOAD COMBINATIONS **");
  writeCount(echo, "NUMBER OF LOAD COMB. :", static_cast<int>(store.loadCombinations.size()));
  int number = 0;
  for (const LoadCombination& b : store.loadCombinations) {
    echo.writeEmptyLine();
    writeCount(echo, "LOAD COMB. : ", ++number);
    writeTextItem(echo, "COMB. NAME : ", b.name);
    // As for cases, the exclusion only adds this line; the terms and controls follow all the same.
    if (b.isExcluded()) writeLine(echo, "NOTE: LOAD COMB. WILL NOT BE ANALYZED");
    writeReduction(echo, "BENDING RF : ", b.bendingReduction);
    writeReduction(echo, "SHEAR RF   : ", b.shearReduction);
    writeCombinationTerms(echo, store, b);
    writeControls(echo, store, b.controls, kCombinationNodes);
  }
}

void writeDistributedLoadSets(ReportStream& echo, const ProblemStore& store) {
  if (store.distributedLoadSets.empty()) return;
  constexpr int kNumberWidth = 4;
  constexpr int kGap = 4;
  constexpr int kWidth = 12;
  constexpr int kDigits = 4;
  const LoadUnits u = loadUnits(store.labels);
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  writeLine(echo, "** SETS OF DISTRIBUTED LOAD **");
  writeCount(echo, "NUMBER OF SETS :", static_cast<int>(store.distributedLoadSets.size()));
  int number = 0;
  for (const DistributedLoadSet& set : store.distributedLoadSets) {
    echo.writeEmptyLine();
    writeCount(echo, "DIST. LOAD SET : ", ++number);
    // A set without points shows its number and nothing more. The counter has already moved on, so
    // later sets keep the numbers that loads refer to.
    if (set.curve.empty()) continue;
    writeLine(echo, "  NL           DEPTH         LOAD ");
    // The lead covers the indent, the point number and the gap, which puts the two units over the
    // two value columns.
    PUTBLANKS(echo, kIndent + kNumberWidth + kGap);
    PUTRIGHT(echo, u.length, kWidth);
    PUTBLANKS(echo, 1);
    PUTRIGHT(echo, u.perLength, kWidth);
    ENDLINE(echo);
    int point = 0;
    for (const CurvePoint& p : set.curve.points) {
      PUTBLANKS(echo, kIndent);
      PUTINT(echo, kNumberWidth, ++point);
      PUTBLANKS(echo, kGap);
      // Points are printed in the order read, the order in which distributedLoadAt walks them.
      PUTREAL(echo, kWidth, kDigits, REPLEN(store.units, p.x));
      PUTBLANKS(echo, 1);
      // Only the force in the load per length is converted, which matches the internal length in
      // its unit label.
      PUTREAL(echo, kWidth, kDigits, REPFRC(store.units, p.y));
      ENDLINE(echo);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Section readers

void readLoadCases(RecordReader& reader, RunContext& context, ProblemStore& store) {
  int count = 0;
  // If the heading or the header fails, the cases already in the store stay as they are, because
  // the list is replaced only afterwards.
  if (!reader.heading("load cases") ||
      !readSectionHeader(reader, context, count, store.caseEnvelope, "LOAD CASES",
                         capacity::kLoadCases)) {
    return;
  }
  // All cases exist before the first is read. If one fails, those after it remain at their
  // defaults, so the store must not be analysed after a failed read.
  store.loadCases.assign(static_cast<std::size_t>(count), {});
  int number = 0;
  for (LoadCase& c : store.loadCases) {
    // The number is the position from 1. It goes into messages and into the noted places, where
    // later checks look it up by the same name.
    if (!readLoadCase(reader, context, store.places, ++number, c)) return;
  }
}

void readLoadCombinations(RecordReader& reader, RunContext& context, ProblemStore& store) {
  int count = 0;
  if (!reader.heading("load combinations") ||
      !readSectionHeader(reader, context, count, store.combinationEnvelope, "LOAD COMBINATIONS",
                         capacity::kLoadCombinations)) {
    return;
  }
  // Works like the list of cases: full length first, then filled in place until a record fails.
  store.loadCombinations.assign(static_cast<std::size_t>(count), {});
  int number = 0;
  for (LoadCombination& b : store.loadCombinations) {
    // The terms read here may name cases that do not exist; the number is not compared with the
    // cases at this point.
    if (!readCombination(reader, context, store.places, ++number, b)) return;
  }
}

void readDistributedLoadSets(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("distributed-load sets")) return;
  readTable(reader, context, "number of distributed-load sets", "DISTRIBUTED-LOAD SETS",
            capacity::kDistributedLoadSets, store.distributedLoadSets,
            [&](int number, DistributedLoadSet& set) {
              int points = 0;
              if (!readCount(reader, context, points, "number of points",
                             "POINTS OF " + numbered("DISTRIBUTED-LOAD SET", number),
                             capacity::kPointsPerDistributedLoadSet)) {
                return false;
              }
              for (int p = 0; p < points; ++p) {
                double depth = 0.0;
                double load = 0.0;
                if (!boundedRecord(
                        reader, {realField(depth, "depth"), realField(load, "distributed load")})) {
                  return false;
                }
                // Points are appended as they come, without sorting. distributedLoadAt expects
                // increasing depths, and a repeated depth makes a step in the load.
                set.curve.add(depth, load);
              }
              return true;
            });
}

void readPyCurvePrintRequests(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("p-y curves to print")) return;
  readTable(
      reader, context, "number of curves to print", "P-Y CURVES TO PRINT", capacity::kPyCurvePrints,
      store.pyCurvePrints, [&](int number, PyCurvePrintRequest& request) {
        int points = 0;
        if (!boundedRecord(reader, {integerField(request.pileRow, "pile group"),
                                    realField(request.depth, "depth")})) {
          return false;
        }
        // Has to come before readCount, which reads the next record: noted after it, the place
        // would be the line of the count.
        store.places.note("P-Y CURVES TO PRINT", numbered("CURVE", number), reader.lineNumber());
        if (!readCount(reader, context, points, "number of points",
                       "POINTS OF " + numbered("P-Y CURVE TO PRINT", number),
                       capacity::kPointsPerPyCurvePrint)) {
          return false;
        }
        request.values.assign(static_cast<std::size_t>(points), 0.0);
        // With no points there is no record of deflections, and reading one would take the next
        // curve's record. Otherwise all values of the request are read in one call.
        return points == 0 || boundedReals(reader, request.values, "deflection");
      });
}

void readCurveOutputRequest(RecordReader& reader, RunContext& context, ProblemStore& store) {
  CurveOutputRequest& request = store.curveOutput;
  if (!reader.heading("curve output request") ||
      !boundedRecord(
          reader, {integerField(request.option, "output option"),
                   integerField(request.flagA, "flag A"), integerField(request.flagB, "flag B")})) {
    return;
  }
  // A list is in the file only when its flag is exactly 1. A comes before B, so B must not be read
  // if A failed.
  if (request.flagA == 1 &&
      !readValueList(reader, context, request.listA, "VALUES OF CURVE OUTPUT LIST A")) {
    return;
  }
  if (request.flagB == 1) {
    // The last read of the section, so its result is not needed: nothing follows that a failure
    // would have to stop.
    readValueList(reader, context, request.listB, "VALUES OF CURVE OUTPUT LIST B");
  }
}

// ---------------------------------------------------------------------------------------
// Echo

void deriveLoadSections(ProblemStore& store) {
  for (LoadCase& c : store.loadCases) {
    // Defaults are given only to a requested stiffness without values; a list from the file is
    // left alone. ECHOINPUT calls this before the echo, so the printed levels are those the
    // analysis gets. A second call changes nothing, as the list is no longer empty.
    if (c.stiffnessRequest >= 1 && c.stiffnessValues.empty()) {
      c.stiffnessValues = defaultStiffnessLevels();
    }
  }
}

void echoLoadSections(RunContext& context, const ProblemStore& store) {
  ReportStream& echo = context.files[StreamId::Echo];
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  writeLine(echo, "* TABLE C *  LOAD AND CONTROL PARAMETERS");
  writeLoadCases(echo, store);
  // Each envelope follows its own section. Its print lines appear even when the list of cases or
  // combinations is empty, as long as the envelope is requested.
  writeEnvelope(echo, "** LOAD CASES ENVELOPES **", store.caseEnvelope, kCaseNodes);
  writeLoadCombinations(echo, store);
  writeEnvelope(echo, "** LOAD COMBINATION ENVELOPES **", store.combinationEnvelope,
                kCombinationNodes);
  // The sets come last although the loads above refer to them by number; the numbers printed here
  // are the ones in SET_Y and SET_Z.
  writeDistributedLoadSets(echo, store);
}

void echoPyCurvePrintRequests(RunContext& context, const ProblemStore& store) {
  constexpr int kCurveWidth = 14;
  constexpr int kCurveGap = 2;
  constexpr int kRowWidth = 13;
  constexpr int kRowGap = 3;
  constexpr int kDepthWidth = 14;
  constexpr int kDepthDigits = 5;
  // Requests may be in the store without this switch; they are then not echoed.
  if (store.control.printPyCurves != 1) return;
  ReportStream& echo = context.files[StreamId::Echo];
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  writeLine(echo, "* DATA TO PRINT GENERATED P-Y CURVES *");
  writeCount(echo, " NUMBER OF CURVES TO PRINT : ", static_cast<int>(store.pyCurvePrints.size()));
  echo.writeEmptyLine();
  writeLine(echo,
            "  CURVE NUMBER     PILE GROUP         DEPTH (" + store.labels.reportLength + ")");
  int number = 0;
  for (const PyCurvePrintRequest& request : store.pyCurvePrints) {
    PUTBLANKS(echo, kIndent);
    PUTINT(echo, kCurveWidth, ++number);
    PUTBLANKS(echo, kCurveGap);
    PUTINT(echo, kRowWidth, request.pileRow);
    PUTBLANKS(echo, kRowGap);
    // The depth is converted to the report length named in the title line. The deflections of the
    // request are not printed here.
    PUTREAL(echo, kDepthWidth, kDepthDigits, REPLEN(store.units, request.depth));
    ENDLINE(echo);
  }
}

std::string_view loadTypeName(int code) {
  constexpr std::string_view kNames[] = {
      "Dead, DL", "Live, LL",   "Seismic, EQ",   "Impact, IM", "Wind, WN", "Water, WT",
      "Ice, IC",  "Soils, Hsl", "Roof Live, Lr", "Rain, Rn",   "Snow, Sn", "Temperature, Tm"};
  constexpr int kNamed = static_cast<int>(std::size(kNames));
  // Codes 0 to 11 have names: 2 is "Seismic, EQ". A code outside them, such as -1 or 12, reads as
  // special, so the echo needs no check of the load type.
  return code >= 0 && code < kNamed ? kNames[code] : "Special, Sp";
}

std::vector<double> defaultStiffnessLevels() {
  // Kept in single precision and then widened, which gives about 0.1000000015 and not the double
  // nearest to 0.1. Writing it as a double would change the level slightly.
  constexpr float kFirstLevel = 0.1f;
  std::vector<double> levels{static_cast<double>(kFirstLevel)};
  // Levels spaced by logarithm: log10(2) = 0.301, log10(5) = 0.699, up to log10(10) = 1, the full
  // load. With the first level this makes ten, which writeStiffnessRequest takes as levels alone.
  for (int k = 2; k <= kLevelsOnly; ++k) levels.push_back(std::log10(static_cast<double>(k)));
  return levels;
}

}  // namespace pilecap
