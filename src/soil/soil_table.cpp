/*
 * Derives the depth profile from the soil layers, works out estimated values for each layer end,
 * and prints both as Table F in the echo file. The steps have a fixed order: deriveSoilProfile,
 * then estimateSoilTable, then echoSoilLayers, since the later ones index the rows and estimates
 * of the earlier ones. Estimating prints nothing; an axial estimate that ends the run is stored
 * with the layers done so far. The printer then stops at that layer, writes the warning and raises
 * the status. Markers are recorded as cells are printed, so the closing notes explain the ones
 * that appear.
 */
#include "soil/soil_table.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "format/line_helpers.h"
#include "soil/axial_estimate.h"
#include "soil/soil_estimates.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

using namespace soil_type;

// The table's own lines start after a margin; texts that carry their own indentation
// (the soil lines, the no-layer line and the notes) are written as they are.
constexpr int kMargin = 5;
// Label, unit and value widths together fix the columns, and the header indent is computed from
// them, so a change here moves the header too.
constexpr int kLabelWidth = 31;
constexpr int kUnitWidth = 12;
constexpr int kValueWidth = 14;
constexpr int kValueDigits = 5;
constexpr int kGroundWidth = 13;
constexpr int kGroundDigits = 5;
constexpr int kLengthLabelWidth = 3;
constexpr int kLayerNumberWidth = 3;
constexpr int kLayerCountWidth = 3;
constexpr int kSoilLineIndent = 9;
constexpr int kNoteIndent = 16;
// Used for its length alone: 5 + 31 + 12 + 14 = 62 columns up to the end of the top value, less 12
// characters, gives an indent of 50.
constexpr std::string_view kTopHeader = "TOP OF LAYER";
// Must begin with the text of kTopHeader, or the computed indent no longer lines up with the top
// column.
constexpr std::string_view kColumnHeader = "TOP OF LAYER    BOTTOM OF LAYER ";
// "TOP OF LAYER" ends with the top value's field.
constexpr int kColumnHeaderIndent =
    kMargin + kLabelWidth + kUnitWidth + kValueWidth - static_cast<int>(kTopHeader.size());

// The values index kMarkerText, kNoteText and the used flags, so all of them must keep this order
// and kMarkerCount must stay last.
enum Marker { kE, kK, kC, kP, kS, kR, kT, kMarkerCount };
// Equal to the length of each marker text, so that a cell without a marker can be padded to the
// same width.
constexpr int kMarkerWidth = 4;
constexpr std::array<std::string_view, kMarkerCount> kMarkerText = {" (E)", " (K)", " (C)", " (P)",
                                                                    " (S)", " (R)", " (T)"};
// One note per marker, in enum order; writeNotes prints them in this order whatever the order of
// use.
constexpr std::array<std::string_view, kMarkerCount> kNoteText = {
    "(E) STRAIN AT 50% STRESS",
    "(K) P-Y SUBGRADE MODULUS for Static Loading",
    "(C) P-Y SUBGRADE MODULUS for Cyclic Loading",
    "(P) ULTIMATE UNIT SIDE FRICTION for Driven Piles",
    "(S) ULTIMATE UNIT SIDE FRICTION for Drilled Shafts",
    "(R) ULTIMATE UNIT TIP RESISTANCE for Driven Piles",
    "(T) ULTIMATE UNIT TIP RESISTANCE for Drilled Shafts"};

// Values of pileType in the pile properties. Another type sets neither flag in PileFacts, though
// its tip still counts.
constexpr int kDrivenPile = 1;
constexpr int kDrilledShaft = 2;

bool isOneOf(int soilType, std::initializer_list<int> types) {
  return std::find(types.begin(), types.end(), soilType) != types.end();
}

// The clays and the silt: undrained cohesion and e50.
bool isCohesive(int soilType) {
  return isOneOf(soilType, {kSoftClay, kStiffClayWithWater, kStiffClayWithoutWater, kSilt,
                            kStiffClayInitialK, kSoftClayJ, kModifiedSoftClay});
}

// Decides both whether estimateSoilTable fills k and whether the table prints the row, so the two
// cannot drift apart. isCohesive plays the same part for the strain.
bool hasSubgradeModulus(int soilType) {
  return isOneOf(soilType, {kStiffClayWithWater, kSand, kSilt, kApiSand, kStiffClayInitialK,
                            kModifiedSoftClay});
}

// stressTransfer changes the text for the elastic subgrade and has no effect on the other types.
std::string soilLine(int soilType, bool stressTransfer) {
  switch (soilType) {
    case kSoftClay:
      return "THE SOIL IS A SOFT CLAY";
    case kStiffClayWithWater:
      return "THE SOIL IS A STIFF CLAY WITH FREE WATER";
    case kStiffClayWithoutWater:
      return "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER";
    case kSand:
      return "THE SOIL IS A SAND";
    case kUserCurves:
      return "THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER";
    case kVuggyLimestone:
      return "THE LAYER IS A VUGGY LIMESTONE";
    case kSilt:
      return "THE SOIL IS A SILT";
    case kApiSand:
      return "THE SOIL IS A SAND USING API CRITERIA";
    case kWeakRock:
      return "THE LAYER IS A WEAK ROCK";
    case kStiffClayInitialK:
      return std::string("THE SOIL IS A STIFF CLAY WITHOUT FREE WATER,") + " USING INITIAL K VALUE";
    case kLiquefiedSand:
      return "THE SOIL IS A LIQUEFIED SAND";
    case kElasticSubgrade:
      return stressTransfer
                 ? std::string("THE SOIL IS AN ELASTIC SUBGRADE WITH") + " MAXIMUM STRESS TRANSFER"
                 : "THE SOIL IS AN ELASTIC SUBGRADE";
    case kSoftClayJ:
      return "THE SOIL IS A SOFT CLAY WITH USER DEFINED J";
    case kModifiedSoftClay:
      return "THE SOIL IS A MOD. SOFT CLAY WITH INITIAL K VALUE";
    default:
      // An unlisted type gives an empty text, so the layer heading keeps its line but names no
      // soil.
      return {};
  }
}

// Unit labels of the rows, each in parentheses.
struct RowUnits {
  std::string length;
  std::string unitWeight;  // force/FT**3
  std::string stressFt;    // force/FT**2
  std::string stressIn;    // force/IN**2
  std::string modulusIn;   // force/IN**3
};

RowUnits rowUnits(const UnitLabels& labels) {
  // With a force label KIP and a length label FT, the power "3" gives (KIP/FT**3).
  const auto per = [&labels](const std::string& length, const char* power) {
    return "(" + labels.reportForceShort + "/" + length + "**" + power + ")";
  };
  const std::string& feet = labels.reportLengthShort;
  const std::string& inches = labels.compoundLength;
  // The order must match the fields of RowUnits, since the strings are assigned by position.
  return {"(" + feet + ")", per(feet, "3"), per(feet, "2"), per(inches, "2"), per(inches, "3")};
}

// A value in the top or bottom column with its marker; no value leaves the cell blank.
struct Cell {
  std::optional<double> value;
  std::optional<Marker> marker;
};
using Cells = std::array<Cell, 2>;  // top, bottom

// For values that carry no marker, such as those shown as entered.
Cells plain(double top, double bottom) { return {Cell{top, {}}, Cell{bottom, {}}}; }

// The facts of the run's pile rows that the axial estimates depend on.
struct PileFacts {
  bool generatedCurves = false;  // a row without a user load-displacement curve
  bool driven = false;
  bool drilled = false;
  std::vector<double> tipX;
};

// Called by estimateSoilTable and again by TableF, so both judge the piles in the same way.
PileFacts pileFacts(const ProblemStore& store) {
  // The count used below is the smaller of pileCount and the number of stored rows, with a
  // negative pileCount taken as 0, so the loop stays inside the table.
  PileFacts facts;
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(store.pileCount, 0)), store.pileRows.size());
  for (std::size_t r = 0; r < count; ++r) {
    const PileRow& row = store.pileRows[r];
    // Comes before the property check, so a row with an unusable property number still counts as
    // needing a generated curve.
    if (row.loadSettlementCurve <= 0) facts.generatedCurves = true;
    // Property numbers start at 1. A row outside the table adds neither a pile type nor a tip.
    if (row.property < 1 || static_cast<std::size_t>(row.property) > store.pileProperties.size()) {
      continue;
    }
    const PileProperty& property = store.pileProperties[static_cast<std::size_t>(row.property) - 1];
    facts.driven = facts.driven || property.pileType == kDrivenPile;
    facts.drilled = facts.drilled || property.pileType == kDrilledShaft;
    // The tip is placed on the X axis of the soil rows: a head at 2 with a length of 30 gives 32.
    facts.tipX.push_back(row.headX + property.length);
  }
  return facts;
}

// Built for a single write. It keeps references to the store, the estimates and the report files,
// so these must outlive it, and its used flags gather up while rows are printed, which is why the
// notes come last.
class TableF {
 public:
  TableF(RunContext& context, const ProblemStore& store, const SoilTableEstimates& estimates)
      : context_(context),
        store_(store),
        profile_(store.soilProfile),
        units_(store.units),
        out_(context.files[StreamId::Echo]),
        rowUnits_(rowUnits(store.labels)),
        piles_(pileFacts(store)),
        estimates_(estimates) {}

  void write() {
    out_.writeEmptyLine();
    marginText("* TABLE F *   SOIL DATA");
    out_.writeEmptyLine();
    // Returning here also keeps the code below from dealing with an empty profile.
    if (store_.soilLayers.empty()) {
      out_.writeLine("  NO SOIL LAYERS DEFINED");
      return;
    }
    writeInformation();
    for (std::size_t n = 1; n <= store_.soilLayers.size(); ++n) {
      // False means that the layer ended the run, and the table stops there without its notes.
      if (!writeLayer(n)) return;
    }
    writeNotes();
  }

 private:
  // The values of one layer end, in internal units.
  struct End {
    // Refers straight into the profile, so the rows must not be rebuilt while the table is
    // written.
    const SoilProfileRow& row;
    // Held apart from the row because the unit weight lives in its own curve.
    double unitWeight;
  };

  void marginText(std::string_view text) {
    PUTBLANKS(out_, kMargin);
    PUTTEXT(out_, text);
    out_.endLine();
  }

  void writeInformation() {
    marginText("SOILS INFORMATION");
    out_.writeEmptyLine();
    PUTBLANKS(out_, kMargin);
    PUTTEXT(out_, " GROUND SURFACE          =");
    // Values stay in internal units up to this point and are converted as they are printed, here
    // and in the rows below.
    PUTREAL(out_, kGroundWidth, kGroundDigits, REPLEN(units_, profile_.groundSurface));
    PUTCHARS(out_, store_.labels.reportLength, kLengthLabelWidth);
    out_.endLine();
    out_.writeEmptyLine();
    PUTBLANKS(out_, kMargin);
    PUTINT(out_, kLayerCountWidth, static_cast<long long>(store_.soilLayers.size()));
    PUTTEXT(out_, " LAYER(S) OF SOIL");
    out_.endLine();
  }

  // `last` leaves out the padding after the final cell, so lines do not end in needless blanks.
  void putCell(const Cell& cell, bool last) {
    if (!cell.value) {
      // A blank top cell must still take 14 + 4 = 18 columns, or the bottom value would slide into
      // its place. This happens on continuation lines where just the bottom was estimated.
      if (!last) PUTBLANKS(out_, kValueWidth + kMarkerWidth);
      return;
    }
    PUTREAL(out_, kValueWidth, kValueDigits, *cell.value);
    if (cell.marker) {
      out_.put(kMarkerText[*cell.marker]);
      // Recorded at the moment of printing, so an estimate that is not shown brings no note.
      used_[*cell.marker] = true;
    } else if (!last) {
      PUTBLANKS(out_, kMarkerWidth);
    }
  }

  // A row of the table; a continuation line has neither label nor unit.
  void writeRow(std::string_view label, std::string_view unit, const Cells& cells) {
    PUTBLANKS(out_, kMargin);
    PUTCHARS(out_, label, kLabelWidth);
    PUTCHARS(out_, unit, kUnitWidth);
    // Without a bottom value the top cell ends the line and is treated as the last one.
    putCell(cells[0], !cells[1].value);
    putCell(cells[1], true);
    out_.endLine();
  }

  // Force-per-area values given per square foot in the report.
  double stressFt(double value) const { return REPFRC(units_, REPSTR(units_, value)); }

  bool writeLayer(std::size_t n) {
    const int type = store_.soilLayers[n - 1].soilType;
    // Layer 3 starts at index 4, with its bottom at 5. The unit weight curve is read with the same
    // index, so it must hold one point per row.
    const std::size_t first = 2 * (n - 1);
    const std::array<End, 2> ends = {
        End{profile_.rows[first], profile_.unitWeight.points[first].y},
        End{profile_.rows[first + 1], profile_.unitWeight.points[first + 1].y}};
    // A positive cohesion at either end is enough to treat an elastic subgrade as having a stress
    // limit.
    const bool stressTransfer = ends[0].row.cohesion > 0.0 || ends[1].row.cohesion > 0.0;
    // This entry exists even after a failure: the estimates end with the failing layer, and
    // printing stops there too.
    const SoilTableLayerEstimates& estimates = estimates_.layers[n - 1];
    writeLayerHeading(n, soilLine(type, stressTransfer));
    writeParameterRows(type, ends, estimates, stressTransfer);
    // The failing layer is the last one in the estimates. Its parameter rows are printed first, so
    // the reader sees the input of that layer before the warning; its axial rows are left out.
    if (estimates_.failure && n == estimates_.layers.size()) return fail(*estimates_.failure);
    writeAxialRows(ends, estimates);
    return true;
  }

  // Repeats the column header for each layer, since the rows that follow depend on the soil type.
  void writeLayerHeading(std::size_t n, std::string_view soil) {
    out_.writeEmptyLine();
    PUTBLANKS(out_, kMargin);
    PUTTEXT(out_, "LAYER");
    PUTINT(out_, kLayerNumberWidth, static_cast<long long>(n));
    out_.endLine();
    PUTBLANKS(out_, kSoilLineIndent);
    PUTTEXT(out_, soil);
    out_.endLine();
    PUTBLANKS(out_, kColumnHeaderIndent);
    out_.put(kColumnHeader);
    out_.endLine();
  }

  // The rows of the layer's soil type, in the order of the table, up to the axial ones.
  void writeParameterRows(int type, const std::array<End, 2>& ends,
                          const SoilTableLayerEstimates& estimates, bool stressTransfer) {
    // Applies one conversion to the top and bottom ends, so a row is described once and cannot
    // treat its ends differently.
    const auto both = [&ends](auto value) { return plain(value(ends[0]), value(ends[1])); };
    writeRow(" X COORDINATE", rowUnits_.length,
             both([&](const End& e) { return REPLEN(units_, e.row.x); }));
    writeRow(" EFFECTIVE UNIT WEIGHT", rowUnits_.unitWeight,
             both([&](const End& e) { return REPFRC(units_, REPUWT(units_, e.unitWeight)); }));
    if (isCohesive(type)) {
      writeRow(" UNDRAINED COHESION, C", rowUnits_.stressFt,
               both([&](const End& e) { return stressFt(e.row.cohesion); }));
    }
    // For rock the cohesion slot holds the compressive strength, so it is printed under another
    // label and per square inch instead of per square foot.
    if (isOneOf(type, {kVuggyLimestone, kWeakRock})) {
      writeRow(" UNIAXIAL COMPRESSIVE STRENGTH", rowUnits_.stressIn,
               both([&](const End& e) { return REPFRC(units_, e.row.cohesion); }));
    }
    if (isOneOf(type, {kSand, kSilt, kApiSand})) {
      // Undoes the conversion of buildSoilProfile with the same rounded pi; a more exact constant
      // here would alter the printed angle slightly.
      writeRow(" FRICTION ANGLE", "(DEGREES) ",
               both([](const End& e) { return e.row.frictionAngle * 180.0 / kCriteriaPi; }));
    }
    // Prints the k of the estimates instead of the profile row, so that an estimated value can
    // show its marker.
    if (hasSubgradeModulus(type)) writeSubgradeModulus(estimates.k);
    if (isCohesive(type)) writeStrain(estimates.e50);
    // Weak rock reuses two slots of the row: e50 holds KRM and jFactor holds RQD.
    if (type == kWeakRock) {
      writeRow(" YOUNG MODULUS,ER", rowUnits_.stressIn,
               both([&](const End& e) { return REPFRC(units_, e.row.rockModulus); }));
      writeRow(" KRM", "", both([](const End& e) { return e.row.e50; }));
      writeRow(" RQD", "(%) ", both([](const End& e) { return e.row.jFactor; }));
    }
    if (type == kElasticSubgrade) {
      // Here the cohesion slot is the stress limit, and the row is left out when neither end has
      // one.
      if (stressTransfer) {
        writeRow(" MAXIMUM STRESS TRANSFER", rowUnits_.stressFt,
                 both([&](const End& e) { return stressFt(e.row.cohesion); }));
      }
      writeRow(" ELASTIC SUBGRADE MODULUS", rowUnits_.modulusIn,
               both([&](const End& e) { return REPFRC(units_, e.row.subgradeModulus); }));
    }
    if (isOneOf(type, {kSoftClayJ, kModifiedSoftClay})) {
      writeRow(" J FACTOR", "", both([](const End& e) { return e.row.jFactor; }));
    }
  }

  // The static value is printed whether it was entered or estimated. A cyclic value appears just
  // where it was estimated, on a continuation line below.
  void writeSubgradeModulus(const std::array<SubgradeEstimate, 2>& k) {
    Cells staticCells;
    Cells cyclicCells;
    for (std::size_t i = 0; i < 2; ++i) {
      staticCells[i] = {REPFRC(units_, k[i].staticK),
                        k[i].staticEstimated ? std::optional(kK) : std::nullopt};
      if (k[i].cyclicEstimated) cyclicCells[i] = {REPFRC(units_, k[i].cyclicK), kC};
    }
    writeRow(" P-Y SUBGRADE MODULUS", rowUnits_.modulusIn, staticCells);
    // One estimated end is enough for the line; the other end then stays blank.
    if (cyclicCells[0].value || cyclicCells[1].value) writeRow("", "", cyclicCells);
  }

  void writeStrain(const std::array<StrainEstimate, 2>& e50) {
    Cells cells;
    for (std::size_t i = 0; i < 2; ++i) {
      // The value is shown either way, and the marker tells an estimate from an entered strain.
      cells[i] = {e50[i].e50, e50[i].estimated ? std::optional(kE) : std::nullopt};
    }
    writeRow(" STRAIN AT 50% STRESS", "", cells);
  }

  bool holdsTip(const std::array<End, 2>& ends) const {
    return std::any_of(piles_.tipX.begin(), piles_.tipX.end(), [&ends](double tip) {
      // Both ends are included, so a tip exactly on a boundary counts for the layer above and the
      // one below.
      return ends[0].row.x <= tip && tip <= ends[1].row.x;
    });
  }

  void writeAxialRows(const std::array<End, 2>& ends, const SoilTableLayerEstimates& layer) {
    const std::array<std::optional<AxialEchoEstimate>, 2>& estimates = layer.axial;
    // Looking at the top end is enough: for a layer that gets this far, estimateSoilTable has
    // filled both ends or neither.
    const bool estimating = estimates[0].has_value();
    AxialRow side{" ULTIMATE UNIT SIDE FRICTION", kP, kS, {}};
    AxialRow tip{" ULTIMATE UNIT TIP RESISTANCE", kR, kT, {}};
    // Tip resistance matters where a pile ends, so a layer without a tip shows its entered values
    // even if estimates exist.
    const bool tipEstimating = estimating && holdsTip(ends);
    for (std::size_t i = 0; i < 2; ++i) {
      // The entered value is always stored; writeAxialRow falls back to it at an end that has no
      // estimate.
      side.entered[i] = ends[i].row.sideFriction;
      tip.entered[i] = ends[i].row.tipResistance;
      if (estimating && estimates[i]->sideEstimated) {
        side.estimates[i] = {estimates[i]->sideDriven, estimates[i]->sideDrilled};
      }
      if (tipEstimating && estimates[i]->tipEstimated) {
        tip.estimates[i] = {estimates[i]->tipDriven, estimates[i]->tipDrilled};
      }
    }
    writeAxialRow(side);
    writeAxialRow(tip);
  }

  // Writes the stored warning and raises the status at print time, after the layer's parameter
  // rows. The returned false travels through writeLayer to stop the table.
  bool fail(const AxialEchoEstimate& estimate) {
    if (estimate.warning) writeSoilWarning(context_.files, *estimate.warning);
    context_.status.raise(estimate.status);
    return false;
  }

  struct AxialPair {
    double driven = 0.0;
    double drilled = 0.0;
  };
  // Index 0 is the layer top and 1 the bottom. The two ends are independent, so one may show an
  // entered value beside an estimate.
  struct AxialRow {
    std::string_view label;
    Marker drivenMarker;
    Marker drilledMarker;
    std::array<double, 2> entered{};
    std::array<std::optional<AxialPair>, 2> estimates{};
  };

  // The entered values, or where estimated the driven-pile estimate, and the drilled-shaft
  // estimates on a line of their own; a run of drilled shafts alone shows those in the
  // first line.
  void writeAxialRow(const AxialRow& row) {
    // Estimates exist only if the run has a driven pile or a drilled shaft, so without a driven
    // one the first line belongs to the shafts.
    const bool drivenFirst = piles_.driven;
    Cells first;
    Cells second;
    for (std::size_t i = 0; i < 2; ++i) {
      const std::optional<AxialPair>& estimate = row.estimates[i];
      if (!estimate) {
        first[i] = {stressFt(row.entered[i]), {}};
      } else if (drivenFirst) {
        first[i] = {stressFt(estimate->driven), row.drivenMarker};
        // With both kinds in the run, estimates of 50 driven and 40 drilled give 50 (P) on the
        // first line and 40 (S) on the second. With shafts alone, 40 (S) moves up to the first
        // line.
        if (piles_.drilled) second[i] = {stressFt(estimate->drilled), row.drilledMarker};
      } else {
        first[i] = {stressFt(estimate->drilled), row.drilledMarker};
      }
    }
    writeRow(row.label, rowUnits_.stressFt, first);
    // Skipped when no end has a second value, so entered values take a single line.
    if (second[0].value || second[1].value) writeRow("", "", second);
  }

  void writeNotes() {
    // Without a marker in the table the whole section is left out, heading included.
    if (std::none_of(used_.begin(), used_.end(), [](bool used) { return used; })) return;
    out_.writeEmptyLine();
    out_.writeLine("  Notes :  Program estimated values for listed parameters");
    out_.writeLine("           if zero input values were entered:");
    for (int m = 0; m < kMarkerCount; ++m) {
      if (!used_[static_cast<std::size_t>(m)]) continue;
      PUTBLANKS(out_, kNoteIndent);
      PUTTEXT(out_, kNoteText[static_cast<std::size_t>(m)]);
      out_.endLine();
    }
  }

  RunContext& context_;
  const ProblemStore& store_;
  const SoilProfile& profile_;
  const UnitSystem& units_;
  ReportStream& out_;
  const RowUnits rowUnits_;
  const PileFacts piles_;
  const SoilTableEstimates& estimates_;
  // Indexed by Marker and all false at the start; putCell sets the flags and writeNotes reads
  // them.
  std::array<bool, kMarkerCount> used_{};
};

}  // namespace

// The estimates marked (P), (S), (R) and (T) are those of the axial curves (AXEST), read
// from the profile as it stands when Table F is written.
AxialEchoEstimator axialCurveEstimator(const ProblemStore& store) {
  // Holds the store by reference, so the store must outlive the returned function. The profile is
  // read at each call, so one rebuilt in the meantime is the one used.
  return [&store](int soilType, double x) {
    const AxialEstimate e = AXEST(store.soilProfile, store.units, soilType, x);
    // Filled by position, so the order must follow the fields of AxialEchoEstimate.
    return AxialEchoEstimate{e.sideEstimated, e.sideDriven, e.sideDrilled, e.tipEstimated,
                             e.tipDriven,     e.tipDrilled, e.status,      e.warning};
  };
}

// Must run again after any change to the layers and before estimating or printing, because both
// index two rows per layer without checking the size.
void deriveSoilProfile(ProblemStore& store) {
  store.soilProfile = buildSoilProfile(store.soilLayers);
}

SoilTableEstimates estimateSoilTable(const ProblemStore& store,
                                     const AxialEchoEstimator& axialEstimates) {
  SoilTableEstimates table;
  const PileFacts piles = pileFacts(store);
  // Axial estimates need an estimator, at least one pile row without its own load-settlement
  // curve, and a driven pile or drilled shaft. If one is lacking, the axial entries stay empty and
  // Table F prints the entered values.
  const bool estimating =
      axialEstimates && piles.generatedCurves && (piles.driven || piles.drilled);
  const SoilProfile& profile = store.soilProfile;
  for (std::size_t n = 1; n <= store.soilLayers.size(); ++n) {
    const int type = store.soilLayers[n - 1].soilType;
    // Added before anything is computed, so a failing layer is already the last entry, which is
    // how TableF recognises it.
    SoilTableLayerEstimates& layer = table.layers.emplace_back();
    for (std::size_t i = 0; i < 2; ++i) {
      // Same indexing as in TableF: the bottom of layer 3 is 2 * 2 + 1 = 5.
      const SoilProfileRow& row = profile.rows[2 * (n - 1) + i];
      const double unitWeight = profile.unitWeight.points[2 * (n - 1) + i].y;
      if (hasSubgradeModulus(type)) {
        // Other soil types keep the default entry, which is not printed because the same test
        // guards the row.
        layer.k[i] = ESTK(row.cohesion, row.frictionAngle, unitWeight, row.subgradeModulus,
                          store.units, type);
      }
      if (isCohesive(type)) layer.e50[i] = ESTE50(row.cohesion, row.e50, store.units, type);
    }
    if (!estimating) continue;
    for (std::size_t i = 0; i < 2; ++i) {
      AxialEchoEstimate estimate = axialEstimates(type, profile.rows[2 * (n - 1) + i].x);
      // Later layers are not estimated. The estimate is kept whole because its warning and status
      // are needed when the table is printed.
      if (endsRun(estimate.status)) {
        table.failure = std::move(estimate);
        return table;
      }
      layer.axial[i] = std::move(estimate);
    }
  }
  return table;
}

// The estimates must come from the same layers: unless they carry a failure, one entry per layer
// is read without a size check.
void echoSoilLayers(RunContext& context, const ProblemStore& store,
                    const SoilTableEstimates& estimates) {
  TableF(context, store, estimates).write();
}

}  // namespace pilecap
