/*
 * Reads the cross sections of the piles, echoes them, and turns them into stiffness values for the
 * sections along the piles. Reading goes through Record, which collects named targets and fills
 * them in one call; codes that later index a table of names are range-checked after reading. The
 * pile properties must be in the store first, because they decide which cross sections need a
 * positive width and modulus. Moment-curvature set numbers have to be assigned before the
 * stiffness tables are built, since those copy them. The echo reads the store and converts values
 * while printing.
 */
#include "input/cross_sections.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/line_helpers.h"
#include "input/capacity.h"
#include "input/units.h"
#include "input/value_checks.h"

namespace pilecap {

namespace {

// Value of the behaviour code for a nonlinear section; 0 is elastic, and readCrossSection rejects
// the rest, so a test against this constant splits the sections into two groups.
constexpr int kNonlinear = 1;

// Elastic shapes.
constexpr int kGeneralSection = 0;
constexpr int kCircularPipe = 1;
constexpr int kRectangularPipe = 2;
constexpr int kAiscSection = 5;
// AISC families above this are pipe-like (wall thickness instead of flange and web).
constexpr int kLastFlangedFamily = 11;

// Nonlinear types.
constexpr int kRectangularConcrete = 1;
constexpr int kRoundConcrete = 2;
constexpr int kCasedShaft = 3;
constexpr int kRoundPrestressed = 4;
constexpr int kSquarePrestressed = 5;
constexpr int kOctagonalPrestressed = 6;
constexpr int kSteelPipe = 7;
constexpr int kSteelShape = 8;
constexpr int kSteelAisc = 9;
// Upper limit of the type check. The types run without gaps from 1 to this value because
// nonlinearTypeName uses type - 1 as an index into ten names; a new type needs a name there, a
// branch in NonlinearEcho::write and a new upper limit.
constexpr int kUserDefinedEi = 10;

// Embedded steel of a cased shaft.
constexpr int kEmbeddedPipe = 1;
constexpr int kEmbeddedShape = 2;
// Highest embedded steel code accepted for a cased shaft; 0 means that nothing is embedded.
constexpr int kEmbeddedAisc = 3;

constexpr int kManualLayout = 2;  // bars or strands at listed coordinates, no cover

constexpr std::size_t kNameShown = 32;  // characters of a section or AISC name in the echo

// Values are numbered in the record layouts from 1: d1..d8, p1..p10, m1..m35.
template <std::size_t N>
double& at(std::array<double, N>& row, int k) {
  // The index is not checked: k has to lie in 1..N, and k = 0 would wrap to a huge unsigned index.
  // at(d, 1) is element 0 of the array.
  return row[static_cast<std::size_t>(k - 1)];
}
template <std::size_t N>
double at(const std::array<double, N>& row, int k) {
  return row[static_cast<std::size_t>(k - 1)];
}

// The order is that of d1..d8, so the name of d_k is element k - 1. The list must stay in step
// with the record layout, or messages would name the wrong value.
constexpr std::array<std::string_view, capacity::kDimensionValues> kDimensionNames{
    "equivalent diameter", "internal diameter", "external width",   "external depth",
    "internal width",      "internal depth",    "flange thickness", "web thickness"};

// Names of p1..p10 in layout order. checkUsedModulus takes element 8 directly as the name of p9,
// so an entry inserted before it would change that message too.
constexpr std::array<std::string_view, capacity::kPropertyValues> kPropertyNames{
    "shear modulus",         "area",
    "second moment about z", "second moment about y",
    "property 5 (not used)", "torsional stiffness",
    "moment capacity",       "shear capacity",
    "Young's modulus",       "property 10 (not used)"};

// Names of m1..m35 in layout order. The values arrive spread over several records (1 to 10, 11 to
// 16, 17 to 21, 22 to 25, 26 to 30, 31 to 32, 33 to 35), and this one list serves them all by
// number.
constexpr std::array<std::string_view, capacity::kNonlinearValues> kNonlinearNames{
    "external width",
    "external depth",
    "external diameter",
    "void diameter",
    "corner chamfer",
    "web thickness",
    "flange thickness",
    "casing diameter",
    "casing thickness",
    "steel pipe diameter",
    "steel pipe thickness",
    "concrete strength",
    "casing Young's modulus",
    "casing yield stress",
    "steel Young's modulus",
    "steel yield stress",
    "bar area",
    "bar diameter",
    "bar cover",
    "reinforcement Young's modulus",
    "reinforcement yield stress",
    "transverse bar area",
    "transverse bar diameter",
    "transverse bar spacing",
    "transverse yield stress",
    "strand area",
    "strand diameter",
    "strand cover",
    "strand ultimate strength",
    "prestressing force",
    "value 31 (not used)",
    "value 32 (not used)",
    "FU/FY ratio",
    "ESH",
    "ESU"};

// ---------------------------------------------------------------------------------------
// Reading

// The fields of one record, named in messages after the cross section they belong to.
class Record {
 public:
  explicit Record(int section) : prefix_("cross section " + std::to_string(section) + " ") {}
  // Copying is ruled out because items_ can hold the addresses of this object's own ignored
  // members; the items of a copy would still point into the original.
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  // The field calls store the address of the target and change nothing yet; the value arrives in
  // read(). The target must therefore stay alive and in place until then. The order of the calls
  // is the order of the values in the record.
  Record& integer(int& value, std::string_view name) { return add(&value, name); }
  Record& real(double& value, std::string_view name) { return add(&value, name); }
  Record& text(std::string& value, std::string_view name) { return add(&value, name); }
  // A placeholder keeps the position of a value that the record contains but the program does not
  // use. Leaving one out would shift the values after it into the wrong targets. The integer
  // placeholders of a record share one target, so it ends up holding nothing of use.
  Record& unusedInteger() { return add(&ignoredInteger_, unusedName()); }
  Record& unusedReal() { return add(&ignoredReal_, unusedName()); }

  // Values first..last of a numbered row.
  template <std::size_t N>
  Record& values(std::array<double, N>& row, std::span<const std::string_view, N> names, int first,
                 int last, std::string_view suffix = {}) {
    // Both ends are included, so first = 11 and last = 16 add six fields. The suffix tells the
    // bottom values of a tapered section from the top ones, whose names are otherwise the same.
    for (int k = first; k <= last; ++k) {
      add(&at(row, k), std::string(names[static_cast<std::size_t>(k - 1)]) + std::string(suffix));
    }
    return *this;
  }

  // Builds the field list from the collected items and has the reader fill it in one go. The names
  // stay owned by items_ during the call. A false result is passed up by the callers, which stop
  // reading at once.
  bool read(RecordReader& reader) const {
    std::vector<RecordField> fields;
    fields.reserve(items_.size());
    for (const Item& item : items_) fields.push_back({item.target, item.name});
    return boundedRecord(reader, fields);
  }

 private:
  using Target = std::variant<int*, double*, std::string*>;
  struct Item {
    Target target;
    std::string name;
  };

  // Copies the name into a string of its own, so a caller may pass a temporary such as name + "
  // y". Returning the record allows the calls to be chained.
  Record& add(Target target, std::string_view name) {
    items_.push_back({target, prefix_ + std::string(name)});
    return *this;
  }
  // Runs before the new item is added, so the size plus one is the position of the value in its
  // record: with two items already there the name is "value 3 (not used)". This counts along the
  // record and is unrelated to the numbers of d, p and m.
  std::string unusedName() const {
    return "value " + std::to_string(items_.size() + 1) + " (not used)";
  }

  std::string prefix_;
  std::vector<Item> items_;
  // Targets of the placeholders. They belong to the record so that they live as long as the
  // addresses kept in items_.
  int ignoredInteger_ = 0;
  double ignoredReal_ = 0.0;
};

// The same text opens the rule messages and is the key under which readCrossSections notes the
// section's place in the file, so a change of wording affects both.
std::string sectionLabel(int number) { return "CROSS SECTION " + std::to_string(number); }

// True when low <= value <= high; otherwise ends the run naming the rule broken.
bool checkCode(RecordReader& reader, int number, int value, int low, int high,
               std::string_view rule) {
  // Both limits are allowed values. For limits 0 and 1, a code of 2 in cross section 3 gives
  // "CROSS SECTION 3: " followed by the rule and ", FOUND 2".
  if (value >= low && value <= high) return true;
  reader.invalid(sectionLabel(number) + ": " + std::string(rule) + ", FOUND " +
                 std::to_string(value));
  return false;
}

// Adds the section to the name of the list, as in "STRANDS IN CROSS SECTION 4". The callers run it
// before the count is used as a size or a loop limit.
bool checkListCount(RecordReader& reader, RunContext& context, std::string_view list, int number,
                    int count, int limit) {
  return checkCount(reader, context, std::string(list) + " IN " + sectionLabel(number), count,
                    limit);
}

bool readPoints(RecordReader& reader, int number, int count, std::string_view what,
                std::vector<SectionPoint>& points) {
  // Discards earlier points and sizes the list before reading, so count must already have passed
  // its check: a negative one would become a huge size in the cast. With count 0 the list is left
  // empty and no record is read.
  points.assign(static_cast<std::size_t>(count), SectionPoint{});
  for (int i = 0; i < count; ++i) {
    SectionPoint& point = points[static_cast<std::size_t>(i)];
    // Points are numbered from 1 in messages, and each has a record of its own holding y and then
    // z.
    const std::string name = std::string(what) + " " + std::to_string(i + 1);
    Record record(number);
    record.real(point.y, name + " y").real(point.z, name + " z");
    if (!record.read(reader)) return false;
  }
  return true;
}

// The p-y curves take the equivalent diameter as the pile's width and every stiffness takes
// Young's modulus, neither with a default: a section that a pile property names needs both
// positive. (A second moment below its floor is derived from the diameter.)
bool checkUsedWidth(RecordReader& reader, int number,
                    const std::array<double, capacity::kDimensionValues>& d,
                    std::string_view suffix = {}) {
  // Tests d1, the equivalent diameter. The suffix makes it usable for both ends of a tapered
  // section, where the top and the bottom width are checked separately.
  return requirePositive(reader, sectionLabel(number),
                         std::string(kDimensionNames[0]) + std::string(suffix), at(d, 1));
}

// Tests p9, the Young's modulus, in the same way as checkUsedWidth tests d1.
bool checkUsedModulus(RecordReader& reader, int number,
                      const std::array<double, capacity::kPropertyValues>& p,
                      std::string_view suffix = {}) {
  return requirePositive(reader, sectionLabel(number),
                         std::string(kPropertyNames[8]) + std::string(suffix), at(p, 9));
}

// Reads the records in file order: top dimensions, top properties with the tapered flag, the two
// bottom records if the section is tapered, the AISC values and the AISC name. Each block ends its
// Record before the next begins, so no field is carried over into the following one.
bool readElastic(RecordReader& reader, int number, bool used, CrossSection& section) {
  const std::span<const std::string_view, capacity::kDimensionValues> d(kDimensionNames);
  const std::span<const std::string_view, capacity::kPropertyValues> p(kPropertyNames);
  {
    Record record(number);
    record.values(section.topDimensions, d, 1, capacity::kDimensionValues);
    // The order in the condition matters: the width has its value only after a successful read. A
    // cross section that no pile property names may leave the width at zero, because no stiffness
    // row is built from it.
    if (!record.read(reader) || (used && !checkUsedWidth(reader, number, section.topDimensions))) {
      return false;
    }
  }
  {
    Record record(number);
    record.values(section.topProperties, p, 1, capacity::kPropertyValues)
        .integer(section.tapered, "tapered flag");
    if (!record.read(reader)) return false;
  }
  if (used && !checkUsedModulus(reader, number, section.topProperties)) return false;
  // The bottom records are present in the file only when the flag is positive, so this test also
  // decides where the AISC record is expected.
  if (section.tapered > 0) {
    Record dimensions(number);
    dimensions.values(section.bottomDimensions, d, 1, capacity::kDimensionValues, " at the bottom");
    if (!dimensions.read(reader) ||
        (used && !checkUsedWidth(reader, number, section.bottomDimensions, " at the bottom"))) {
      return false;
    }
    Record properties(number);
    properties.values(section.bottomProperties, p, 1, capacity::kPropertyValues, " at the bottom");
    if (!properties.read(reader) ||
        (used && !checkUsedModulus(reader, number, section.bottomProperties, " at the bottom"))) {
      return false;
    }
  } else {
    // A uniform section gets its top values at the bottom as well. buildSectionStiffness can then
    // fill both ends of a row without looking at the flag.
    section.bottomDimensions = section.topDimensions;
    section.bottomProperties = section.topProperties;
  }
  {
    Record record(number);
    record.integer(section.aiscFamily, "AISC family")
        .unusedInteger()
        .real(section.aiscWallThickness, "AISC wall thickness")
        .integer(section.diameterLabel, "diameter label flag")
        .unusedInteger();
    if (!record.read(reader)) return false;
  }
  // The name record is read for every elastic shape, not just for the AISC one; skipping it would
  // put the next section's first record out of step.
  Record name(number);
  name.text(section.aiscName, "AISC section name");
  return name.read(reader);
}

// Reads the single record that gives a nonlinear section its elastic equivalents: d1, then p2, p3,
// p4, p6, p7, p8 and p9. It fills the same arrays as readElastic, so the property tables and the
// stiffness rows need no separate source for nonlinear sections.
bool readEquivalentValues(RecordReader& reader, int number, bool used, CrossSection& section) {
  auto& d = section.topDimensions;
  auto& p = section.topProperties;
  Record record(number);
  record.real(at(d, 1), kDimensionNames[0]);
  // The list follows the record: p1, p5 and p10 are not in it and keep the values the section had
  // before. The names are taken by the same numbers, so p6 is reported as element 5, "torsional
  // stiffness".
  for (const int k : {2, 3, 4, 6, 7, 8, 9}) {
    record.real(at(p, k), kPropertyNames[static_cast<std::size_t>(k - 1)]);
  }
  if (!record.read(reader) ||
      (used && !(checkUsedWidth(reader, number, d) && checkUsedModulus(reader, number, p)))) {
    return false;
  }
  // A nonlinear section is uniform.
  section.bottomDimensions = section.topDimensions;
  // The copy comes after the checks on the top values, which therefore hold for the bottom too.
  // Without it the bottom of a nonlinear section would keep its initial values, and the check of
  // the bottom stiffness would not be about this section.
  section.bottomProperties = section.topProperties;
  return true;
}

// Reads the type and m1 to m16 with the steel codes, then the AISC name. The layout is the same
// for all ten types; the type decides which codes are checked and which values are echoed.
bool readTypeRecords(RecordReader& reader, int number, CrossSection& section) {
  const std::span<const std::string_view, capacity::kNonlinearValues> m(kNonlinearNames);
  auto& values = section.nonlinearValues;
  {
    Record record(number);
    // The type is checked right after this record because the later readers choose their checks by
    // it and nonlinearTypeName uses it as an index.
    record.integer(section.nonlinearType, "nonlinear type").values(values, m, 1, 10);
    if (!record.read(reader) ||
        !checkCode(reader, number, section.nonlinearType, kRectangularConcrete, kUserDefinedEi,
                   "NONLINEAR TYPE MUST BE 1 TO 10")) {
      return false;
    }
  }
  {
    Record record(number);
    record.values(values, m, 11, 16)
        .integer(section.embeddedSteel, "embedded steel code")
        .integer(section.hShape, "I or H code")
        .integer(section.aiscShapeCode, "AISC shape code")
        .unusedInteger();
    if (!record.read(reader)) return false;
  }
  // Codes are checked only where the type makes use of them. A steel pipe with an embedded steel
  // code of 9 is accepted, since that code is not looked at for a pipe.
  const int type = section.nonlinearType;
  if (type == kCasedShaft && !checkCode(reader, number, section.embeddedSteel, 0, kEmbeddedAisc,
                                        "EMBEDDED STEEL CODE MUST BE 0 TO 3")) {
    return false;
  }
  const bool shapeUsed =
      type == kSteelShape || (type == kCasedShaft && section.embeddedSteel == kEmbeddedShape);
  if (shapeUsed &&
      !checkCode(reader, number, section.hShape, 0, 1, "I OR H CODE MUST BE 0 (I) OR 1 (H)")) {
    return false;
  }
  Record name(number);
  name.text(section.aiscName, "AISC section name");
  return name.read(reader);
}

// Reads two records and then the bar coordinates: bar count, layout and m17 to m21 first,
// transverse reinforcement with m22 to m25 second. Both records are read for every nonlinear type,
// also when the section has no bars.
bool readBars(RecordReader& reader, RunContext& context, int number, CrossSection& section) {
  const std::span<const std::string_view, capacity::kNonlinearValues> m(kNonlinearNames);
  auto& values = section.nonlinearValues;
  // Kept local because it is needed only until the points are read; afterwards the size of
  // section.bars is the number of bars, and the echo takes it from there.
  int bars = 0;
  {
    Record record(number);
    record.unusedInteger()
        .integer(section.barLayout, "bar layout")
        .unusedInteger()
        .unusedInteger()
        .integer(bars, "number of bars")
        .values(values, m, 17, 21)
        .integer(section.confined, "confined flag");
    if (!record.read(reader) || !checkListCount(reader, context, "REINFORCING BARS", number, bars,
                                                capacity::kBarsPerSection)) {
      return false;
    }
  }
  const int type = section.nonlinearType;
  // Types 1 to 3 are the ones whose bars are echoed, and there the layout is an index into three
  // names. With no bars the echo returns before using it, so the code may then have any value.
  if (type <= kCasedShaft && bars > 0 &&
      !checkCode(reader, number, section.barLayout, 0, kManualLayout,
                 "BAR LAYOUT MUST BE 0, 1 OR 2")) {
    return false;
  }
  {
    // The transverse record stands between the bar count and the bar coordinates, so it has to be
    // read before readPoints even if the section is not confined.
    Record record(number);
    record.integer(section.transverseType, "transverse type")
        .unusedInteger()
        .unusedInteger()
        .integer(section.transverseBars, "number of transverse bars")
        .integer(section.legsY, "legs along y")
        .integer(section.legsZ, "legs along z")
        .values(values, m, 22, 25);
    if (!record.read(reader)) return false;
  }
  // The spiral or hoop choice is used for a confined round concrete shaft. A confined rectangular
  // pile has its legs along y and z instead, and its transverse type is not checked.
  if (type == kRoundConcrete && section.confined > 0 &&
      !checkCode(reader, number, section.transverseType, 0, 1,
                 "TRANSVERSE TYPE MUST BE 0 (SPIRAL) OR 1 (HOOP)")) {
    return false;
  }
  // With bars = 0 this reads nothing and leaves an empty list, which bars() in the echo takes as
  // "no reinforcement to show".
  return readPoints(reader, number, bars, "reinforcing bar", section.bars);
}

// Works like readBars with one record before the coordinates: layout, count and m26 to m30. It
// runs for every nonlinear type, because the record is part of the fixed layout.
bool readStrands(RecordReader& reader, RunContext& context, int number, CrossSection& section) {
  const std::span<const std::string_view, capacity::kNonlinearValues> m(kNonlinearNames);
  int strands = 0;
  Record record(number);
  record.unusedInteger()
      .unusedInteger()
      .integer(section.strandLayout, "strand layout")
      .unusedInteger()
      .integer(strands, "number of strands")
      .values(section.nonlinearValues, m, 26, 30);
  if (!record.read(reader) ||
      !checkListCount(reader, context, "STRANDS", number, strands, capacity::kStrandsPerSection)) {
    return false;
  }
  const int type = section.nonlinearType;
  // Types 4 to 6 are the prestressed piles, the ones whose strands are echoed. The limits 0 to 2
  // match the three layout names there.
  if (type >= kRoundPrestressed && type <= kOctagonalPrestressed && strands > 0 &&
      !checkCode(reader, number, section.strandLayout, 0, kManualLayout,
                 "STRAND LAYOUT MUST BE 0, 1 OR 2")) {
    return false;
  }
  return readPoints(reader, number, strands, "strand", section.strands);
}

// Reads past a block of values the program has no use for and then takes the last record, with the
// moment-curvature sets, the remaining flags and m33 to m35.
bool readClosingRecords(RecordReader& reader, RunContext& context, int number,
                        CrossSection& section) {
  const std::span<const std::string_view, capacity::kNonlinearValues> m(kNonlinearNames);
  auto& values = section.nonlinearValues;
  int skipped = 0;
  {
    Record record(number);
    record.integer(skipped, "number of values not used")
        .unusedInteger()
        .unusedInteger()
        .values(values, m, 31, 32);
    if (!record.read(reader) || !checkListCount(reader, context, "SKIPPED VALUES", number, skipped,
                                                capacity::kSkippedSectionValues)) {
      return false;
    }
  }
  // The skipped values are read one to a record, so a count of 3 passes over three records. A
  // wrong count would make the closing record start in the wrong place.
  for (int i = 0; i < skipped; ++i) {
    Record record(number);
    record.unusedReal();
    if (!record.read(reader)) return false;
  }
  // The set numbers read here last only for a user-defined EI. For the other types
  // assignMomentCurvatureSets later replaces the z number, and in a space analysis the y number as
  // well.
  Record record(number);
  record.unusedInteger()
      .unusedInteger()
      .integer(section.momentCurvatureSetZ, "moment-curvature set about z")
      .integer(section.momentCurvatureSetY, "moment-curvature set about y")
      .integer(section.equivalentDiameterFlag, "equivalent diameter flag")
      .unusedInteger()
      .unusedInteger()
      .integer(section.strainHardening, "strain hardening flag")
      .values(values, m, 33, 35);
  return record.read(reader);
}

bool readNonlinear(RecordReader& reader, RunContext& context, int number, bool used,
                   CrossSection& section) {
  // The chain follows the order of the records in the file, and its short circuit stops at the
  // first failure, so no later reader starts on a record that belongs to an earlier one. The type
  // read by the second call must be known to the third and fourth.
  return readEquivalentValues(reader, number, used, section) &&
         readTypeRecords(reader, number, section) && readBars(reader, context, number, section) &&
         readStrands(reader, context, number, section) &&
         readClosingRecords(reader, context, number, section);
}

// Reads the two records common to both behaviours, the codes and the name, and then branches to
// the reader for the rest. The behaviour is checked first because it decides the layout of
// everything that follows.
bool readCrossSection(RecordReader& reader, RunContext& context, int number, bool used,
                      CrossSection& section) {
  {
    Record record(number);
    record.unusedInteger()
        .unusedInteger()
        .integer(section.elasticShape, "elastic shape")
        .integer(section.behaviour, "behaviour");
    if (!record.read(reader) || !checkCode(reader, number, section.behaviour, 0, kNonlinear,
                                           "BEHAVIOUR MUST BE 0 (ELASTIC) OR 1 (NONLINEAR)")) {
      return false;
    }
  }
  // Only an elastic section has a shape: a nonlinear one's is read and not used.
  if (section.behaviour != kNonlinear &&
      !checkCode(reader, number, section.elasticShape, kGeneralSection, kAiscSection,
                 "ELASTIC SHAPE MUST BE 0 TO 5")) {
    return false;
  }
  {
    Record record(number);
    record.text(section.name, "name");
    if (!record.read(reader)) return false;
  }
  return section.behaviour == kNonlinear ? readNonlinear(reader, context, number, used, section)
                                         : readElastic(reader, number, used, section);
}

// True when a section along a pile property names cross section `number`; the pile
// properties precede the cross sections in the file.
bool isUsed(const ProblemStore& store, int number) {
  // Looks through all sections of all pile properties for each call, stopping at the first match.
  // If it ran before the pile properties were read it would answer false for every number, and the
  // width and modulus checks would silently drop out.
  for (const PileProperty& property : store.pileProperties) {
    for (const PileSection& section : property.sections) {
      if (section.crossSection == number) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Echo

constexpr int kIndent = 6;       // an indent of five and the blank that leads each label
constexpr int kLabelWidth = 22;  // "EQUIVALENT DIAMETER : "
constexpr int kValueWidth = 13;  // values and counts of the section blocks
constexpr int kValueDigits = 5;
// The prefix "- REBAR " has 8 characters, the number takes 11 and " : " takes 3, together the 22
// of kLabelWidth. The coordinates thus stand under the values of the other lines.
constexpr int kBarNumberWidth = 11;     // "- REBAR " + number + " : " spans the label field
// One less than for bars because "- STRAND " is one character longer: 9 + 10 + 3 = 22.
constexpr int kStrandNumberWidth = 10;  // "- STRAND " + number + " : " likewise
// "AISC SECTION (PIPE)" sets this width with its 19 characters. A longer name would not be cut by
// putPadded but would make its line longer.
constexpr int kShapeNameWidth = 19;     // longest elastic shape name
constexpr int kTypeNameWidth = 45;      // longest nonlinear type name

// Property tables: plane, space elastic and space nonlinear number fields.
constexpr int kPlaneTableWidth = 14;
constexpr int kPlaneTableDigits = 5;
constexpr int kSpaceElasticWidth = 12;
constexpr int kSpaceNonlinearWidth = 11;
constexpr int kSpaceTableDigits = 4;
constexpr int kSectColumnWidth = 4;  // "SECT"
// The column is part of the elastic layout even when no section is tapered; uniform rows leave it
// blank. Nonlinear tables set the marker width to 0 and have no such column.
constexpr int kMarkerWidth = 4;      // " TOP", " BOT" of tapered rows

// The unit labels of the echo, composed once from the run's labels.
struct EchoUnits {
  // Builds compound units by joining the run's labels: a short length label "in" gives "in**2" for
  // areas and "in**4" for second moments. The results are strings of their own, so they do not
  // depend on the life of the labels passed in.
  explicit EchoUnits(const UnitLabels& labels)
      : length(labels.smallLength),
        area(labels.smallLengthShort + "**2"),
        secondMoment(labels.smallLengthShort + "**4"),
        stress(labels.reportForceShort + "/" + labels.compoundLength + "**2"),
        force(labels.reportForce),
        moment(labels.reportForceShort + "-" + labels.compoundLength),
        rigidity(labels.reportForceShort + "-" + labels.compoundLength + "**2") {}

  std::string length;
  std::string area;
  std::string secondMoment;
  std::string stress;
  std::string force;
  std::string moment;
  std::string rigidity;
};

// Fills up with blanks on the right. Text that is already as wide as the field, or wider, is
// written whole and without a blank after it.
void putPadded(ReportStream& out, std::string_view text, int width) {
  out.put(text);
  const int pad = width - static_cast<int>(text.size());
  if (pad > 0) PUTBLANKS(out, pad);
}

// Returns a view into the caller's string, so the argument must outlive the result; a temporary
// would not. The cut comes before the trim, so blanks exposed at the end by cutting a long name
// are removed too.
std::string_view shown(const std::string& name) {
  return trimRight(std::string_view(name).substr(0, kNameShown));
}

// The lines of one cross section's block, each a label and its value in print units.
class SectionEcho {
 public:
  // Keeps references to the report and to the store's unit system, both of which must outlive the
  // echo. The compound labels are composed here once and reused for each line.
  SectionEcho(ReportStream& out, const ProblemStore& store)
      : out_(out), units_(store.units), labels_(store.labels) {}

  void emptyLine() { out_.writeEmptyLine(); }
  void label(std::string_view text) {
    start(text);
    out_.endLine();
  }
  void text(std::string_view label, std::string_view text) {
    start(label);
    out_.put(text);
    out_.endLine();
  }
  void count(std::string_view label, long long value) {
    start(label);
    PUTINT(out_, kValueWidth, value);
    out_.endLine();
  }
  void length(std::string_view label, double value) {
    // The conversion happens on the way out and the stored value is left alone. The same holds for
    // the area, stress and force lines; each pairs its conversion with the matching label, and the
    // two must be changed together.
    valueLine(label, REPSECL(units_, value), labels_.length);
  }
  void area(std::string_view label, double value) {
    valueLine(label, REPSECA(units_, value), labels_.area);
  }
  void stress(std::string_view label, double value) {
    valueLine(label, REPFRC(units_, value), labels_.stress);
  }
  // The steel of a section is given in units a thousand times larger in SI.
  void steelStress(std::string_view label, double value) {
    constexpr double kSteelScale = 1000.0;
    // The factor is applied before the force conversion and in SI only: a stored 2 goes on as 2000
    // there and as 2 otherwise.
    stress(label, units_.si() ? value * kSteelScale : value);
  }
  void force(std::string_view label, double value) {
    valueLine(label, REPFRC(units_, value), labels_.force);
  }
  // A ratio or strain: no conversion, no unit.
  void plain(std::string_view label, double value) {
    start(label);
    PUTREAL(out_, kValueWidth, kValueDigits, value);
    out_.endLine();
  }
  // A value as given in the file, whose unit is already the print unit.
  void asGivenLength(std::string_view label, double value) {
    valueLine(label, value, labels_.length);
  }
  // Places the two column titles over the pairs that follow. The heading takes 15 characters, so
  // the TOP field is 22 - 15 + 13 = 20 wide and ends at column 35 after the indent, just where the
  // first value of a pair ends.
  void taperedHeading() {
    constexpr std::string_view kHeading = "TAPERED SECTION";
    start(kHeading);
    PUTRIGHT(out_, "TOP", kLabelWidth - static_cast<int>(kHeading.size()) + kValueWidth);
    PUTRIGHT(out_, "BOTTOM", kValueWidth);
    out_.endLine();
  }
  void lengths(std::string_view label, double top, double bottom) {
    pairLine(label, REPSECL(units_, top), REPSECL(units_, bottom), labels_.length);
  }
  void stresses(std::string_view label, double top, double bottom) {
    pairLine(label, REPFRC(units_, top), REPFRC(units_, bottom), labels_.stress);
  }
  // Two unit labels in fields as wide as the values, one above the y and one above the z
  // coordinates written by coordinates().
  void coordinateHeading(std::string_view label) {
    start(label);
    PUTRIGHT(out_, labels_.length, kValueWidth);
    PUTRIGHT(out_, labels_.length, kValueWidth);
    out_.endLine();
  }
  // The number width comes from the caller because the prefixes differ in length; prefix, number
  // and " : " must add up to kLabelWidth for the values to line up.
  void coordinates(std::string_view prefix, int numberWidth, int number, const SectionPoint& at) {
    start(prefix);
    PUTINT(out_, numberWidth, number);
    out_.put(" : ");
    PUTREAL(out_, kValueWidth, kValueDigits, REPSECL(units_, at.y));
    PUTREAL(out_, kValueWidth, kValueDigits, REPSECL(units_, at.z));
    out_.endLine();
  }

 private:
  // Begins a line with the common indent and the label but does not end it; the calling method
  // adds its values and closes the line.
  void start(std::string_view label) {
    PUTBLANKS(out_, kIndent);
    out_.put(label);
  }
  // Takes a value that is already in print units, which lets asGivenLength share it with the
  // converting methods.
  void valueLine(std::string_view label, double value, std::string_view unit) {
    start(label);
    PUTREAL(out_, kValueWidth, kValueDigits, value);
    PUTBLANKS(out_, 1);
    out_.put(unit);
    out_.endLine();
  }
  void pairLine(std::string_view label, double top, double bottom, std::string_view unit) {
    start(label);
    PUTREAL(out_, kValueWidth, kValueDigits, top);
    PUTREAL(out_, kValueWidth, kValueDigits, bottom);
    PUTBLANKS(out_, 1);
    out_.put(unit);
    out_.endLine();
  }

  ReportStream& out_;
  const UnitSystem& units_;
  EchoUnits labels_;
};

// These labels are padded to 22 characters so that the values begin in the same column. A new
// label needs the same length.
constexpr std::string_view kEquivalentDiameter = "EQUIVALENT DIAMETER : ";
constexpr std::string_view kExternalDiameter = "EXTERNAL DIAMETER   : ";
constexpr std::string_view kInternalDiameter = "INTERNAL DIAMETER   : ";
constexpr std::string_view kExternalWidth = "EXTERNAL WIDTH      : ";
constexpr std::string_view kExternalDepth = "EXTERNAL DEPTH      : ";
constexpr std::string_view kInternalWidth = "INTERNAL WIDTH      : ";
constexpr std::string_view kInternalDepth = "INTERNAL DEPTH      : ";
constexpr std::string_view kFlangeThickness = "FLANGE THICKNESS    : ";
constexpr std::string_view kWebThickness = "WEB THICKNESS       : ";
constexpr std::string_view kYoungModulus = "YOUNG MODULUS       : ";
constexpr std::string_view kShearModulus = "SHEAR MODULUS       : ";
// One character shorter than the other labels: typeLine adds the blank after the colon itself.
constexpr std::string_view kTypeLabel = "CROSS SECTION TYPE  :";
constexpr std::string_view kAiscName = "AISC SECTION NAME   : ";
constexpr std::string_view kSteelDiameter = "DIAMETER STEEL      : ";
constexpr std::string_view kSteelThickness = "THICKNESS STEEL     : ";
constexpr std::string_view kSteelModulus = "ES STEEL            : ";
constexpr std::string_view kSteelYield = "FY STEEL            : ";
constexpr std::string_view kConcreteStrength = "CONCRETE FC         : ";
constexpr std::string_view kEquivalentModulus = "EQ. YOUNG MODULUS   : ";
constexpr std::string_view kVoidDiameter = "VOID DIAMETER       : ";
constexpr std::string_view kCover = "COVER               : ";

struct DimensionLine {
  std::string_view label;
  int value;  // d1..d8
};

// The dimension lines of an elastic shape; shapes 3, 4 and 5 share the flanged set.
std::span<const DimensionLine> dimensionLines(int shape) {
  // The tables are static because the function returns a span over them; ordinary local arrays
  // would be gone when the caller reads the lines.
  static constexpr DimensionLine kGeneral[] = {{kEquivalentDiameter, 1}};
  static constexpr DimensionLine kCircular[] = {{kExternalDiameter, 1}, {kInternalDiameter, 2}};
  static constexpr DimensionLine kRectangular[] = {{kEquivalentDiameter, 1},
                                                   {kExternalWidth, 3},
                                                   {kExternalDepth, 4},
                                                   {kInternalWidth, 5},
                                                   {kInternalDepth, 6}};
  static constexpr DimensionLine kFlanged[] = {{kEquivalentDiameter, 1},
                                               {kExternalWidth, 3},
                                               {kExternalDepth, 4},
                                               {kFlangeThickness, 7},
                                               {kWebThickness, 8}};
  switch (shape) {
    case kGeneralSection:
      return kGeneral;
    case kCircularPipe:
      return kCircular;
    case kRectangularPipe:
      return kRectangular;
    // Shapes 3, 4 and 5 end here. The equivalent diameter must stay the first of these lines,
    // since echoUniform drops that entry for an AISC section and writes its own diameter line.
    default:
      return kFlanged;
  }
}

// Families without a name of their own, such as 5 or 20, are shown as plain "AISC SECTION"; the
// family code is not checked on reading, so the default is needed.
std::string_view aiscShapeName(int family) {
  switch (family) {
    case 0:
      return "AISC SECTION (W)";
    case 1:
      return "AISC SECTION (M)";
    case 2:
      return "AISC SECTION (S)";
    case 3:
      return "AISC SECTION (HP)";
    case 11:
      return "AISC SECTION (HSS)";
    case 12:
      return "AISC SECTION (PIPE)";
    default:
      return "AISC SECTION";
  }
}

// A tapered AISC section shows as an H section, its uniform form by its family.
std::string_view elasticShapeName(const CrossSection& section, bool tapered) {
  static constexpr std::array<std::string_view, 5> kNames{
      "GENERAL SECTION", "CIRCULAR PIPE", "RECTANGULAR PIPE", "I SECTION", "H SECTION"};
  // The AISC shape has to be dealt with before the table is used: it is code 5, and the table ends
  // at index 4. Codes 0 to 4 are guaranteed for the rest by the check in readCrossSection.
  if (section.elasticShape == kAiscSection) {
    return tapered ? kNames[4] : aiscShapeName(section.aiscFamily);
  }
  return kNames[static_cast<std::size_t>(section.elasticShape)];
}

void typeLine(ReportStream& out, std::string_view name, int width) {
  PUTBLANKS(out, kIndent);
  out.put(kTypeLabel);
  PUTBLANKS(out, 1);
  putPadded(out, name, width);
  out.endLine();
}

// The Young's modulus is shown in either analysis. The shear modulus follows only in a space
// analysis, and not for a general section.
void echoModuli(SectionEcho& echo, const CrossSection& section, bool space) {
  echo.stress(kYoungModulus, at(section.topProperties, 9));
  if (space && section.elasticShape != kGeneralSection) {
    echo.stress(kShearModulus, at(section.topProperties, 1));
  }
}

// An AISC section takes a path of its own because its diameter label depends on a flag and its
// other dimensions on the family; the remaining shapes are written straight from their table of
// lines.
void echoUniform(SectionEcho& echo, ReportStream& out, const CrossSection& section, bool space) {
  typeLine(out, elasticShapeName(section, false), kShapeNameWidth);
  const auto& d = section.topDimensions;
  if (section.elasticShape != kAiscSection) {
    for (const DimensionLine& line : dimensionLines(section.elasticShape)) {
      echo.length(line.label, at(d, line.value));
    }
    echoModuli(echo, section, space);
    return;
  }
  echo.text(kAiscName, shown(section.aiscName));
  // The flag changes the label alone. The value is d1 in both cases.
  echo.length(section.diameterLabel == 0 ? kEquivalentDiameter : kExternalDiameter, at(d, 1));
  if (section.aiscFamily <= kLastFlangedFamily) {
    // The flanged lines after the diameter line.
    for (const DimensionLine& line : dimensionLines(kAiscSection).subspan(1)) {
      echo.length(line.label, at(d, line.value));
    }
  } else {
    echo.length(kInternalDiameter, at(d, 2));
    // The wall thickness stays in the file's units, which are the print units.
    echo.asGivenLength("THICKNESS           : ", section.aiscWallThickness);
  }
  echoModuli(echo, section, space);
}

// Writes the lines of the shape once, with the top and the bottom value side by side, so both ends
// use the same label and the same number k.
void echoTapered(SectionEcho& echo, ReportStream& out, const CrossSection& section, bool space) {
  typeLine(out, elasticShapeName(section, true), kShapeNameWidth);
  echo.taperedHeading();
  for (const DimensionLine& line : dimensionLines(section.elasticShape)) {
    echo.lengths(line.label, at(section.topDimensions, line.value),
                 at(section.bottomDimensions, line.value));
  }
  echo.stresses(kYoungModulus, at(section.topProperties, 9), at(section.bottomProperties, 9));
  if (space && section.elasticShape != kGeneralSection) {
    echo.stresses(kShearModulus, at(section.topProperties, 1), at(section.bottomProperties, 1));
  }
}

std::string_view nonlinearTypeName(const CrossSection& section) {
  static constexpr std::array<std::string_view, 10> kNames{
      "RECTANGULAR CONCRETE PILE",
      "ROUND CONCRETE SHAFT",
      "ROUND CONC. SHAFT, CASING (AND STEEL SECTION)",
      "ROUND PRESTRESSED PILE",
      "SQUARE PRESTRESSED PILE",
      "OCTOGONAL PRESTRESSED PILE",
      "STEEL PIPE PILE",
      "STEEL I SECTION PILE",
      "STEEL AISC SECTION PILE",
      "USER DEFINED EI"};
  if (section.nonlinearType == kSteelShape && section.hShape == 1) return "STEEL H SECTION PILE";
  // The type is 1 to 10 after readTypeRecords, which gives an index of 0 to 9 into the ten names.
  return kNames[static_cast<std::size_t>(section.nonlinearType - 1)];
}

// Echo of one nonlinear section; m(k) is value m_k.
class NonlinearEcho {
 public:
  NonlinearEcho(SectionEcho& echo, const CrossSection& section) : echo_(echo), s_(section) {}

  // One branch per type, each listing the values that describe it in print order. Values that were
  // read but do not belong to the type are left out. The caller has already written the type line.
  void write() {
    switch (s_.nonlinearType) {
      case kRectangularConcrete:
        echo_.length(kEquivalentDiameter, d1());
        echo_.length(kExternalWidth, m(1));
        echo_.length(kExternalDepth, m(2));
        concrete();
        bars();
        equivalentModulus();
        confinement();
        break;
      case kRoundConcrete:
        echo_.length(kExternalDiameter, m(3));
        concrete();
        bars();
        equivalentModulus();
        confinement();
        break;
      case kCasedShaft:
        echo_.length("CONCRETE DIAMETER   : ", m(3));
        concrete();
        casing();
        embeddedSteel();
        // Without embedded steel, m15 and m16 describe nothing in a cased shaft, so the steel
        // modulus and yield stress are left out.
        if (s_.embeddedSteel != 0) steelMaterial();
        bars();
        equivalentModulus();
        break;
      case kRoundPrestressed:
        echo_.length(kExternalDiameter, m(3));
        echo_.length(kVoidDiameter, m(4));
        prestressed();
        break;
      case kSquarePrestressed:
        echo_.length(kEquivalentDiameter, d1());
        echo_.length(kExternalWidth, m(1));
        echo_.length("CORNER CHAMFER      : ", m(5));
        echo_.length(kVoidDiameter, m(4));
        prestressed();
        break;
      case kOctagonalPrestressed:
        echo_.length(kEquivalentDiameter, d1());
        echo_.length(kExternalWidth, m(1));
        echo_.length(kVoidDiameter, m(4));
        prestressed();
        break;
      case kSteelPipe:
        steelPipe();
        steelMaterial();
        break;
      case kSteelShape:
        echo_.length(kEquivalentDiameter, d1());
        steelShape();
        steelMaterial();
        break;
      case kSteelAisc:
        echo_.text(kAiscName, shown(s_.aiscName));
        // The diameter line appears only while the flag is 0; with another value the section goes
        // straight from its name to the steel dimensions.
        if (s_.equivalentDiameterFlag == 0) echo_.length(kEquivalentDiameter, d1());
        aiscSteel();
        steelMaterial();
        break;
      default:  // user-defined EI
        echo_.length(kEquivalentDiameter, d1());
        // With a set number about z the modulus line is dropped; nonlinearCells likewise stops
        // showing the second moment about z in that case.
        if (s_.momentCurvatureSetZ == 0) echo_.stress(kYoungModulus, at(s_.topProperties, 9));
        break;
    }
  }

 private:
  double m(int k) const { return at(s_.nonlinearValues, k); }
  double d1() const { return at(s_.topDimensions, 1); }

  void concrete() { echo_.stress(kConcreteStrength, m(12)); }
  // This is p9 from the record of equivalent values, not one of the m values.
  void equivalentModulus() { echo_.stress(kEquivalentModulus, at(s_.topProperties, 9)); }
  void prestressed() {
    concrete();
    strands();
    equivalentModulus();
  }
  void steelPipe() {
    echo_.length(kSteelDiameter, m(10));
    echo_.length(kSteelThickness, m(11));
  }
  void steelShape() {
    echo_.length(kExternalWidth, m(1));
    echo_.length(kExternalDepth, m(2));
    echo_.length(kFlangeThickness, m(7));
    echo_.length(kWebThickness, m(6));
  }
  // The shape code decides which dimensions apply: above 11 the steel diameter and thickness m10
  // and m11, otherwise width, depth, flange and web from m1, m2, m7 and m6. It is used both for an
  // AISC pile and for AISC steel inside a cased shaft.
  void aiscSteel() {
    if (s_.aiscShapeCode > kLastFlangedFamily) {
      steelPipe();
    } else {
      steelShape();
    }
  }
  void steelMaterial() {
    echo_.steelStress(kSteelModulus, m(15));
    echo_.steelStress(kSteelYield, m(16));
  }

  void casing() {
    // A casing needs both a diameter and a wall thickness. If either is zero or negative, one line
    // says that there is none and the material values are left out.
    if (m(8) > 0.0 && m(9) > 0.0) {
      echo_.length("DIAMETER CASING     : ", m(8));
      echo_.length("THICKNESS CASING    : ", m(9));
      echo_.stress("ES CASING           : ", m(13));
      echo_.stress("FY CASING           : ", m(14));
    } else {
      echo_.label("DIAMETER CASING     : NO CASING");
    }
  }

  void embeddedSteel() {
    constexpr std::string_view kLabel = "EMBEDDED STEEL SECT : ";
    switch (s_.embeddedSteel) {
      case kEmbeddedPipe:
        echo_.text(kLabel, "PIPE");
        steelPipe();
        break;
      case kEmbeddedShape:
        // The blanks bring both letters to four characters, the length of "PIPE", "AISC" and
        // "NONE".
        echo_.text(kLabel, s_.hShape == 1 ? "H   " : "I   ");
        steelShape();
        break;
      case kEmbeddedAisc:
        echo_.text(kLabel, "AISC");
        echo_.text(kAiscName, shown(s_.aiscName));
        aiscSteel();
        break;
      default:
        echo_.text(kLabel, "NONE");
        break;
    }
  }

  void bars() {
    // Returning here leaves out the whole block and also guards the table below, because the
    // layout code is checked on reading only when there are bars.
    if (s_.bars.empty()) return;
    static constexpr std::array<std::string_view, 3> kLayouts{"CIRCULAR", "RECTANGULAR", "MANUAL"};
    echo_.count("NUMBER REBARS       : ", static_cast<long long>(s_.bars.size()));
    echo_.length("DIAMETER REINF.     : ", m(18));
    echo_.area("AREA REINFORCEMENT  : ", m(17));
    echo_.stress("ES REINFORCEMENT    : ", m(20));
    echo_.stress("FY REINFORCEMENT    : ", m(21));
    echo_.text("REINF. LAYOUT       : ", kLayouts[static_cast<std::size_t>(s_.barLayout)]);
    // Bars at listed coordinates have no cover to show, so the line is written for layouts 0 and 1
    // only.
    if (s_.barLayout != kManualLayout) echo_.length(kCover, m(19));
    echo_.coordinateHeading("REINF. COORDS       : ");
    for (std::size_t i = 0; i < s_.bars.size(); ++i) {
      echo_.coordinates("- REBAR ", kBarNumberWidth, static_cast<int>(i + 1), s_.bars[i]);
    }
  }

  void strands() {
    if (s_.strands.empty()) return;
    static constexpr std::array<std::string_view, 3> kLayouts{"CIRCULAR", "SQUARE", "MANUAL"};
    echo_.count("NUMBER STRANDS      : ", static_cast<long long>(s_.strands.size()));
    echo_.length("DIAMETER STRAND     : ", m(27));
    echo_.area("AREA STRAND         : ", m(26));
    echo_.stress("FU STRAND           : ", m(29));
    echo_.force("INITIAL PRESS. FORCE: ", m(30));
    // The layout is 0 to 2 here: this point is reached with at least one strand and from the
    // prestressed types only, the case that readStrands checks.
    echo_.text("STRAND LAYOUT       : ", kLayouts[static_cast<std::size_t>(s_.strandLayout)]);
    if (s_.strandLayout != kManualLayout) echo_.length(kCover, m(28));
    echo_.coordinateHeading("STRAND COORDS       : ");
    for (std::size_t i = 0; i < s_.strands.size(); ++i) {
      echo_.coordinates("- STRAND ", kStrandNumberWidth, static_cast<int>(i + 1), s_.strands[i]);
    }
  }

  void confinement() {
    // Called for rectangular and round concrete sections; an unconfined one gets no lines at all.
    // The strain hardening values are nested further down, so they too need the confined flag.
    if (s_.confined <= 0) return;
    echo_.label("CONFINED SECTION");
    if (s_.nonlinearType == kRoundConcrete) {
      echo_.text("TRANSV. REINF. TYPE : ", s_.transverseType == 1 ? "HOOP" : "SPIRAL");
    }
    echo_.count("NUMBER TR. REBARS   : ", s_.transverseBars);
    if (s_.nonlinearType == kRectangularConcrete) {
      echo_.count("NUMBER LEGS Y       : ", s_.legsY);
      echo_.count("NUMBER LEGS Z       : ", s_.legsZ);
    }
    echo_.length("DIAMETER TR. REINF. : ", m(23));
    echo_.area("AREA TRANSV. REINF. : ", m(22));
    echo_.length("SPACING TR. REINF.  : ", m(24));
    echo_.stress("FY TRANSV. REINF.   : ", m(25));
    if (s_.strainHardening <= 0) return;
    // Strains and a ratio: no unit, no conversion.
    echo_.label("USE STRAIN HARDENING MODEL");
    echo_.plain("ESH                 : ", m(34));
    echo_.plain("ESU                 : ", m(35));
    echo_.plain("FU/FY               : ", m(33));
  }

  SectionEcho& echo_;
  const CrossSection& s_;
};

// Writes the part common to all sections and then one of three forms. The behaviour is tested
// before the tapered flag, because a nonlinear section is treated as uniform and has its own set
// of lines.
void echoSection(SectionEcho& echo, ReportStream& out, int number, const CrossSection& section,
                 bool space) {
  echo.emptyLine();
  echo.count("CROSS SECTION       : ", number);
  echo.text("SECTION NAME        : ", shown(section.name));
  const bool nonlinear = section.behaviour == kNonlinear;
  echo.text("TYPE                : ", nonlinear ? " NONLINEAR" : " ELASTIC");
  if (nonlinear) {
    typeLine(out, nonlinearTypeName(section), kTypeNameWidth);
    NonlinearEcho(echo, section).write();
  } else if (section.tapered > 0) {
    echoTapered(echo, out, section, space);
  } else {
    echoUniform(echo, out, section, space);
  }
}

// One column of a property table.
struct Column {
  std::string_view name;
  // A string rather than a view, so a column keeps its unit independently of where the label came
  // from; the names are literals and can stay views.
  std::string unit;
};

struct TableLayout {
  int width;
  int digits;
  int marker;  // columns between the section number and the values
};

// Writes two lines, the names and below them the units, with the same field widths as tableRow.
// With a marker of 4 the word SECT is padded to 8 characters; with 0 it takes just its own 4.
void tableHeading(ReportStream& out, const TableLayout& layout,
                  const std::vector<Column>& columns) {
  PUTBLANKS(out, kIndent);
  putPadded(out, "SECT", kSectColumnWidth + layout.marker);
  for (const Column& column : columns) PUTRIGHT(out, column.name, layout.width);
  out.endLine();
  PUTBLANKS(out, kIndent + kSectColumnWidth + layout.marker);
  for (const Column& column : columns) PUTRIGHT(out, column.unit, layout.width);
  out.endLine();
}

// A table cell: a real, or an integer (set numbers).
struct Cell {
  // Marks a value to be printed without decimals. The number itself is held in the same double,
  // which represents an int exactly, so rows can mix both kinds in one list.
  bool integer = false;
  double value = 0.0;
};

void tableRow(ReportStream& out, const TableLayout& layout, int number, std::string_view marker,
              const std::vector<Cell>& cells) {
  PUTBLANKS(out, kIndent);
  // Number 0 leaves the column blank. It is used for the bottom row of a tapered section, which
  // belongs to the numbered row above it.
  if (number > 0) {
    PUTINT(out, kSectColumnWidth, number);
  } else {
    PUTBLANKS(out, kSectColumnWidth);
  }
  if (layout.marker > 0) putPadded(out, marker, layout.marker);
  for (const Cell& cell : cells) {
    if (cell.integer) {
      PUTINT(out, layout.width, static_cast<long long>(cell.value));
    } else {
      PUTREAL(out, layout.width, layout.digits, cell.value);
    }
  }
  out.endLine();
}

Cell real(double value) { return {false, value}; }
Cell integer(int value) { return {true, static_cast<double>(value)}; }

class PropertyTables {
 public:
  PropertyTables(ReportStream& out, const ProblemStore& store)
      : out_(out),
        store_(store),
        units_(store.units),
        labels_(store.labels),
        space_(store.control.analysis() == AnalysisType::Space) {}

  void write() {
    // A first pass finds out which kinds of section occur, so that a table without rows is left
    // out together with its title and heading.
    bool anyElastic = false;
    bool anyNonlinear = false;
    for (const CrossSection& section : store_.crossSections) {
      (section.behaviour == kNonlinear ? anyNonlinear : anyElastic) = true;
    }
    if (anyElastic) elastic();
    if (anyNonlinear) nonlinear();
  }

 private:
  // The columns built here and the cells of elasticCells are matched by position alone, so a
  // change to one needs the same change in the other. A space table has 7 values of width 12, in
  // all 6 + 4 + 4 + 84 = 98 characters; a plane one has 5 of width 14, in all 84.
  void elastic() {
    const TableLayout layout =
        space_ ? TableLayout{kSpaceElasticWidth, kSpaceTableDigits, kMarkerWidth}
               : TableLayout{kPlaneTableWidth, kPlaneTableDigits, kMarkerWidth};
    std::vector<Column> columns{{"DIAM,", labels_.length}, {"AREA,", labels_.area}};
    if (space_) {
      columns.insert(columns.end(), {{"Iz,", labels_.secondMoment},
                                     {"Iy,", labels_.secondMoment},
                                     {"GJ,", labels_.rigidity}});
    } else {
      columns.push_back({"I,", labels_.secondMoment});
    }
    columns.insert(columns.end(), {{"Mn,", labels_.moment}, {"Vn,", labels_.force}});
    out_.writeEmptyLine();
    label("ELASTIC SECTIONS");
    tableHeading(out_, layout, columns);
    int number = 0;
    for (const CrossSection& section : store_.crossSections) {
      // Counted before the test that skips nonlinear sections, so the number printed is the
      // section's position in the file and not the row in the table. With a nonlinear section 2,
      // the rows read 1, 3 and so on.
      ++number;
      if (section.behaviour == kNonlinear) continue;
      if (section.tapered > 0) {
        // The top row carries the number; the bottom row passes 0 to leave it blank.
        tableRow(out_, layout, number, " TOP",
                 elasticCells(section.topDimensions, section.topProperties));
        tableRow(out_, layout, 0, " BOT",
                 elasticCells(section.bottomDimensions, section.bottomProperties));
      } else {
        tableRow(out_, layout, number, "",
                 elasticCells(section.topDimensions, section.topProperties));
      }
    }
  }

  using Dimensions = std::array<double, capacity::kDimensionValues>;
  using Properties = std::array<double, capacity::kPropertyValues>;

  // Gives diameter, area and second moment about z, then for a space analysis the second moment
  // about y and the torsional stiffness, and last the moment and shear capacities. The second
  // moments are those stored in the section, before secondMoment replaces one below its floor.
  std::vector<Cell> elasticCells(const Dimensions& d, const Properties& p) const {
    std::vector<Cell> cells{real(REPSECL(units_, at(d, 1))), real(REPSECA(units_, at(p, 2))),
                            real(REPSECI(units_, at(p, 3)))};
    if (space_) {
      cells.push_back(real(REPSECI(units_, at(p, 4))));
      cells.push_back(real(REPFRC(units_, at(p, 6))));
    }
    cells.push_back(real(REPFRC(units_, at(p, 7))));
    cells.push_back(real(REPFRC(units_, at(p, 8))));
    return cells;
  }

  // Like elastic(), with set number columns added and no marker column. The space table has 9
  // values, which is why its fields are narrower: 6 + 4 + 9 * 11 = 109 characters.
  void nonlinear() {
    const TableLayout layout = space_ ? TableLayout{kSpaceNonlinearWidth, kSpaceTableDigits, 0}
                                      : TableLayout{kPlaneTableWidth, kPlaneTableDigits, 0};
    std::vector<Column> columns{{"DIAM,", labels_.length}, {"AREA,", labels_.area}};
    if (space_) {
      columns.insert(columns.end(), {{"Iz,", labels_.secondMoment},
                                     {"Iy,", labels_.secondMoment},
                                     {"GJ,", labels_.rigidity},
                                     {"EIz IND", ""},
                                     {"EIy IND", ""}});
    } else {
      columns.insert(columns.end(), {{"I,", labels_.secondMoment}, {"EI INDEX", ""}});
    }
    columns.insert(columns.end(), {{"Mn,", labels_.moment}, {"Vn,", labels_.force}});
    out_.writeEmptyLine();
    label("NONLINEAR SECTIONS");
    tableHeading(out_, layout, columns);
    int number = 0;
    for (const CrossSection& section : store_.crossSections) {
      ++number;
      if (section.behaviour == kNonlinear)
        tableRow(out_, layout, number, "", nonlinearCells(section));
    }
  }

  // A section with curves has no single second moment to show: only a user-defined EI
  // without a set shows its own, and only a user-defined EI shows its set numbers.
  std::vector<Cell> nonlinearCells(const CrossSection& section) const {
    const auto& d = section.topDimensions;
    const auto& p = section.topProperties;
    const bool user = section.nonlinearType == kUserDefinedEi;
    // For a user-defined EI with set 0, and k = 3, the cell holds p3 in print units; with set 2,
    // or for another type, it holds 0. The axis of k must be the one the set belongs to.
    const auto shownMoment = [&](int set, int k) {
      return real(user && set == 0 ? REPSECI(units_, at(p, k)) : 0.0);
    };
    // Set numbers given by assignMomentCurvatureSets to the other types show as 0 here.
    const auto shownSet = [&](int set) { return integer(user && set > 0 ? set : 0); };
    std::vector<Cell> cells{real(REPSECL(units_, at(d, 1))), real(REPSECA(units_, at(p, 2))),
                            shownMoment(section.momentCurvatureSetZ, 3)};
    if (space_) {
      cells.push_back(shownMoment(section.momentCurvatureSetY, 4));
      cells.push_back(real(REPFRC(units_, at(p, 6))));
      cells.push_back(shownSet(section.momentCurvatureSetZ));
      cells.push_back(shownSet(section.momentCurvatureSetY));
    } else {
      cells.push_back(shownSet(section.momentCurvatureSetZ));
    }
    cells.push_back(real(REPFRC(units_, at(p, 7))));
    cells.push_back(real(REPFRC(units_, at(p, 8))));
    return cells;
  }

  void label(std::string_view text) {
    PUTBLANKS(out_, kIndent);
    out_.put(text);
    out_.endLine();
  }

  ReportStream& out_;
  const ProblemStore& store_;
  const UnitSystem& units_;
  EchoUnits labels_;
  bool space_;
};

// ---------------------------------------------------------------------------------------
// Section stiffness

// A second moment below the floor stands for a solid circle of diameter d1, 0.0491 d1^4
// (a rounded pi/64). Both constants are single precision, as the front end's are.
constexpr float kCircleFactor = 0.0491F;
// Compared as a double, like the value it is tested against. It separates "not given", usually a
// zero, from a real second moment, however small.
constexpr float kSecondMomentFloor = 1.0e-10F;

double secondMoment(double given, double diameter) {
  // Zero, negative and not-a-number values all fail this test and are replaced. For diameter 2 the
  // result is 0.0491 * 16 = 0.7856, against pi / 4 = 0.7854 exactly computed to four places.
  if (given >= static_cast<double>(kSecondMomentFloor)) return given;
  const double square = diameter * diameter;
  return static_cast<double>(kCircleFactor) * (square * square);
}

// Collects the values of one end of a section. Suffix 1 stands for bending about z, from p3, and 2
// for bending about y, from p4. The width has to be set before the second moments, which may be
// derived from it, and these before the bending stiffnesses.
SectionEndValues endValues(const std::array<double, capacity::kDimensionValues>& d,
                           const std::array<double, capacity::kPropertyValues>& p) {
  SectionEndValues end;
  end.youngsModulus = at(p, 9);
  end.width = at(d, 1);
  end.area = at(p, 2);
  end.torsionalStiffness = at(p, 6);
  end.momentCapacity = at(p, 7);
  end.shearCapacity = at(p, 8);
  end.secondMoment1 = secondMoment(at(p, 3), end.width);
  end.secondMoment2 = secondMoment(at(p, 4), end.width);
  end.bendingStiffness1 = end.secondMoment1 * end.youngsModulus;
  end.bendingStiffness2 = end.secondMoment2 * end.youngsModulus;
  return end;
}

// The bending stiffness that fails first, or nothing. A plane analysis bends about z only.
std::string_view nonPositiveBending(const SectionStiffness& row, bool space) {
  // Written as "not greater than zero" so that a not-a-number stiffness fails too; a test for <= 0
  // would let it through.
  if (!(row.top.bendingStiffness1 > 0.0)) return "ABOUT Z AT THE TOP";
  if (!(row.bottom.bendingStiffness1 > 0.0)) return "ABOUT Z AT THE BOTTOM";
  // An empty view means that nothing failed. The y axis is left out for a plane analysis, where
  // its stiffness may be zero without harm to the result of this check.
  if (!space) return {};
  if (!(row.top.bendingStiffness2 > 0.0)) return "ABOUT Y AT THE TOP";
  if (!(row.bottom.bendingStiffness2 > 0.0)) return "ABOUT Y AT THE BOTTOM";
  return {};
}

// The indices count from 0 and the message from 1: property 0 and section 2 give "PILE PROPERTY 1,
// SECTION 3".
std::string sectionPlace(std::size_t property, std::size_t section) {
  return "    PILE PROPERTY " + std::to_string(property + 1) + ", SECTION " +
         std::to_string(section + 1);
}

// The line and section of the record that names the cross section of a section along a pile.
std::string placeOf(const ProblemStore& store, std::size_t property, std::size_t section) {
  return store.places.placeLine("PILE PROPERTIES", "PILE PROPERTY " + std::to_string(property + 1) +
                                                       ", SECTION " + std::to_string(section + 1));
}

}  // namespace

// Clears the list first, so a repeated call does not keep old sections. After a failure the list
// may hold sections that were read in part or not at all, and the state of the reader tells the
// caller whether it can be used.
void readCrossSections(RecordReader& reader, RunContext& context, ProblemStore& store) {
  std::vector<CrossSection>& sections = store.crossSections;
  sections.clear();
  if (!reader.heading("cross sections")) return;
  int count = 0;
  if (!boundedRecord(reader, {integerField(count, "number of cross sections")}) ||
      !checkCount(reader, context, "CROSS SECTIONS", count, capacity::kCrossSections)) {
    return;
  }
  // The full size is set before the loop, after the count has been checked. Each section is then
  // filled in place, and the addresses kept by a Record stay valid because the list no longer
  // grows.
  sections.resize(static_cast<std::size_t>(count));
  for (int number = 1; number <= count; ++number) {
    if (!readCrossSection(reader, context, number, isUsed(store, number),
                          sections[static_cast<std::size_t>(number - 1)])) {
      return;
    }
    // A section's last record holds its moment-curvature set numbers when it is nonlinear.
    store.places.note("CROSS SECTIONS", sectionLabel(number), reader.lineNumber());
  }
}

// Numbers the sets of the generated curves after those given by the user. With two user sets and
// nonlinear bending on, two concrete sections get 3 and 4, then 5 and 6 in a space analysis, but 3
// and 4 in a plane one. With it off, numbering starts at 1.
void assignMomentCurvatureSets(ProblemStore& store) {
  const bool space = store.control.analysis() == AnalysisType::Space;
  int counter = store.control.nonlinearBending > 0
                    ? static_cast<int>(store.userMomentCurvatureSets.size())
                    : 0;
  for (CrossSection& section : store.crossSections) {
    // Elastic sections have no curves, and a user-defined EI keeps the set numbers from its
    // record; neither uses up a number.
    if (section.behaviour != kNonlinear || section.nonlinearType == kUserDefinedEi) continue;
    // Raised before use, so the first number follows the last user set. The z set comes before the
    // y set of the same section, and in a plane analysis the y number is left as it was read.
    section.momentCurvatureSetZ = ++counter;
    if (space) section.momentCurvatureSetY = ++counter;
  }
}

// Writes one block per section in list order and then the property tables. Both parts count from 1
// along the same list, so a number means the same section in each.
void echoCrossSections(RunContext& context, const ProblemStore& store) {
  ReportStream& out = context.files[StreamId::Echo];
  const bool space = store.control.analysis() == AnalysisType::Space;
  SectionEcho echo(out, store);
  echo.emptyLine();
  echo.label("* PILE CROSS SECTIONS *");
  int number = 0;
  for (const CrossSection& section : store.crossSections) {
    echoSection(echo, out, ++number, section, space);
  }
  echo.emptyLine();
  echo.label("* PILE CROSS SECTIONS PROPERTIES *");
  PropertyTables(out, store).write();
}

// Builds one table per pile property, with one row for each section along the pile, in the same
// order as the store. A cross section named twice is worked out twice. On a failure the tables
// built so far stay in the store, so the caller has to look at the state of the run before using
// them.
void buildSectionStiffness(RunContext& context, ProblemStore& store) {
  const bool space = store.control.analysis() == AnalysisType::Space;
  const std::vector<CrossSection>& crossSections = store.crossSections;
  // Replaces earlier tables with one empty table per property. The outer list is not resized
  // again, so the reference taken in the loop stays valid.
  store.sectionStiffness.assign(store.pileProperties.size(), {});
  for (std::size_t i = 0; i < store.pileProperties.size(); ++i) {
    const std::vector<PileSection>& sections = store.pileProperties[i].sections;
    std::vector<SectionStiffness>& table = store.sectionStiffness[i];
    table.reserve(sections.size());
    for (std::size_t j = 0; j < sections.size(); ++j) {
      const PileSection& along = sections[j];
      const int number = along.crossSection;
      // The test for numbers below 1 comes first, so that a negative one is not cast to a large
      // unsigned value. With four cross sections, 1 to 4 pass and 0 or 5 ends the run.
      if (number < 1 || static_cast<std::size_t>(number) > crossSections.size()) {
        failRun(
            context, CompletionCode::InvalidInput,
            {placeOf(store, i, j),
             sectionPlace(i, j) + ": CROSS SECTION " + std::to_string(number) + " DOES NOT EXIST",
             "    NUMBER OF CROSS SECTIONS: " + std::to_string(crossSections.size())});
        return;
      }
      const CrossSection& x = crossSections[static_cast<std::size_t>(number - 1)];
      SectionStiffness row;
      // The depths belong to the section along the pile and the other values to the cross section,
      // so one cross section can serve several depth ranges.
      row.depthFrom = along.depthFrom;
      row.depthTo = along.depthTo;
      row.crossSection = number;
      row.top = endValues(x.topDimensions, x.topProperties);
      row.bottom = endValues(x.bottomDimensions, x.bottomProperties);
      // An elastic section does not pass on its set numbers; its row keeps the initial values of
      // SectionStiffness.
      if (x.behaviour == kNonlinear) {
        row.momentCurvatureSetZ = x.momentCurvatureSetZ;
        row.momentCurvatureSetY = x.momentCurvatureSetY;
      }
      // Tested on the finished row, after a missing second moment has been derived from the
      // diameter, so a zero p3 alone does not end the run when the diameter and the modulus are
      // positive. The row is added to the table only if it passes.
      if (const std::string_view where = nonPositiveBending(row, space); !where.empty()) {
        failRun(context, CompletionCode::InvalidInput,
                {placeOf(store, i, j),
                 sectionPlace(i, j) + ", CROSS SECTION " + std::to_string(number) + ":",
                 "    THE BENDING STIFFNESS EI " + std::string(where) + " MUST BE POSITIVE"});
        return;
      }
      table.push_back(row);
    }
  }
}

}  // namespace pilecap
