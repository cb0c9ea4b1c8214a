/*
 * Reads the control record and the pile cap records into the ProblemStore, echoes them and derives
 * the values that follow from them. The control options come first because they decide which later
 * records exist: the defined-movement, passive resistance and flexible cap records are read only
 * when an option asks for them. A read step that fails returns false, which stops the steps after
 * it. The echo relies on the unit labels set while reading, and deriveControlValues on the stored
 * options and cap dimensions, so both need the reading done first.
 */
#include "input/control_section.h"

#include <cmath>
#include <string>

#include "format/line_helpers.h"
#include "input/capacity.h"
#include "input/value_checks.h"

namespace pilecap {

namespace {

constexpr int kIndent = 5;

// ---------------------------------------------------------------------------------------
// Reading

bool readControlRecord(RecordReader& reader, ControlOptions& c) {
  // Item 12 is read into a local and dropped, but its field must stay in the list so that items 13
  // to 21 remain matched to their values.
  int reserved = 0;
  return boundedRecord(
      reader,
      {
          integerField(c.unitSystem, "control item 1, unit system"),
          integerField(c.analysisType, "control item 2, analysis type"),
          integerField(c.capOption, "control item 3, pile cap option"),
          integerField(c.flexibleCap, "control item 4, flexible cap"),
          integerField(c.userPyCurves, "control item 5, user p-y curves"),
          integerField(c.userAxialCurves, "control item 6, user load-displacement curves"),
          integerField(c.userTorqueCurves, "control item 7, user torque-rotation curves"),
          integerField(c.groupReduction, "control item 8, group reduction option"),
          integerField(c.nonlinearBending, "control item 9, nonlinear bending"),
          integerField(c.showAxialLoadFactor, "control item 10, axial-load factor column"),
          integerField(c.printPyCurves, "control item 11, print generated p-y curves"),
          integerField(reserved, "control item 12, reserved"),
          integerField(c.averageDiameterRatio, "control item 13, spacing ratio option"),
          integerField(c.adjustBatterDepth, "control item 14, batter pile depths"),
          integerField(c.generatedAxialNote, "control item 15, generated axial curves"),
          integerField(c.extendInterpolation, "control item 16, extended interpolation"),
          integerField(c.forceInKips, "control item 17, force unit"),
          integerField(c.reductionAlongDepth, "control item 18, reduction factors along depth"),
          integerField(c.soilMovement, "control item 19, soil movement"),
          integerField(c.curveOutput, "control item 20, curve output request"),
          integerField(c.binaryCurveFile, "control item 21, curve data file form"),
      });
}

// One allowed range, both ends included, with the item number and the texts that go into the error
// message.
struct ItemRange {
  int value;
  int item;
  const char* name;
  int low;
  int high;
  const char* allowed;
};

// The items every later section depends on: the units, the cap degrees of freedom and the
// cap records that follow.
bool checkControlRecord(RecordReader& reader, const ControlOptions& c) {
  const ItemRange ranges[] = {
      {c.unitSystem, 1, "UNIT SYSTEM", 1, 3, "1, 2 OR 3"},
      {c.analysisType, 2, "ANALYSIS TYPE", 2, 3, "2 OR 3"},
      {c.capOption, 3, "PILE CAP OPTION", 0, 2, "0, 1 OR 2"},
  };
  // Stops at the first item out of range. An analysis type of 4 is reported as "CONTROL RECORD:
  // ITEM 2 (ANALYSIS TYPE) IS 4, IT MUST BE 2 OR 3".
  for (const ItemRange& range : ranges) {
    if (range.value < range.low || range.value > range.high) {
      reader.invalid("CONTROL RECORD: ITEM " + std::to_string(range.item) + " (" + range.name +
                     ") IS " + std::to_string(range.value) + ", IT MUST BE " + range.allowed);
      return false;
    }
  }
  return true;
}

// The order matters: the labels are made from store.units, and the column labels from the finished
// labels. It runs only after checkControlRecord has accepted the unit system and the analysis
// type.
void setUnits(ProblemStore& store) {
  const ControlOptions& c = store.control;
  store.units = UnitSystem{c.unitSystem, c.forceInKips};
  store.labels = UNITLABELS(unitLabelMode(store.units), c.forceInKips);
  store.columnLabels = COLLABELS(c.analysis(), store.labels);
}

bool readControlSection(RecordReader& reader, ProblemStore& store) {
  ControlOptions& c = store.control;
  std::string secondLine;
  // The chain takes the records in file order and stops at the first failure, so the range check
  // sees only a control record that was read in full.
  if (!reader.line80(secondLine, "the second line") || !reader.heading("control parameters") ||
      !readControlRecord(reader, c) || !checkControlRecord(reader, c)) {
    return false;
  }
  // The input holds this record only when the reduction option defines a movement; otherwise
  // deriveControlValues sets both components to 1.0.
  if (c.reductionDefinesMovement() &&
      !boundedRecord(reader, {realField(c.reductionMovementY, "defined movement along Y"),
                              realField(c.reductionMovementZ, "defined movement along Z")})) {
    return false;
  }
  setUnits(store);
  return true;
}

// A count, then that many groups of a count and as many one-value records: data of the
// front end that the analysis has no use for.
bool skipCapBlock(RecordReader& reader, RunContext& context) {
  // Two groups of 3 and 1 values take 7 records: the group count, then 1 + 3 and 1 + 1. A count of
  // 0 takes only its own record.
  int groups = 0;
  if (!boundedRecord(reader, {integerField(groups, "number of groups of the skipped block")}) ||
      !checkCount(reader, context, "GROUPS IN THE BLOCK AFTER THE CAP RECORD", groups,
                  capacity::kSkippedCapGroups)) {
    return false;
  }
  for (int group = 0; group < groups; ++group) {
    int values = 0;
    if (!boundedRecord(reader, {integerField(values, "number of values of the skipped group")}) ||
        !checkCount(reader, context, "VALUES IN A GROUP OF THE BLOCK AFTER THE CAP RECORD", values,
                    capacity::kSkippedCapValues)) {
      return false;
    }
    for (int v = 0; v < values; ++v) {
      double ignored = 0.0;
      if (!boundedRecord(reader, {realField(ignored, "skipped value")})) return false;
    }
  }
  return true;
}

bool readCapRecord(RecordReader& reader, RunContext& context, ProblemStore& store) {
  CapOptions& cap = store.cap;
  double unused = 0.0;
  int skipFlag = 0;
  if (!boundedRecord(reader,
                     {realField(cap.length, "cap length"), realField(cap.width, "cap width"),
                      realField(cap.thickness, "cap thickness"),
                      realField(cap.equivalentDiameter, "equivalent diameter of the cap"),
                      realField(unused, "unused cap value"),
                      integerField(skipFlag, "skip flag of the cap record")})) {
    return false;
  }
  // Only a flag of exactly 1 announces the extra block; with another value nothing more is read
  // and the step succeeds.
  return skipFlag != 1 || skipCapBlock(reader, context);
}

// The last three values are stored whatever the soil model is; writeSoilModel echoes them only
// when the model is neither 0 nor 1.
bool readPassiveRecord(RecordReader& reader, CapOptions& cap) {
  return boundedRecord(reader,
                       {integerField(cap.lateralModel, "passive resistance lateral model"),
                        integerField(cap.soilModel, "passive resistance soil model"),
                        integerField(cap.springIncrements, "increments of the lateral spring"),
                        realField(cap.k50, "K50"), realField(cap.ultimateForce, "ultimate force"),
                        realField(cap.maxDisplacement, "maximum displacement")});
}

bool readFlexibleCapRecord(RecordReader& reader, CapOptions& cap) {
  return boundedRecord(reader,
                       {realField(cap.plateCentreX, "x of the plate centre"),
                        realField(cap.plateOffsetY, "y offset of the plate centre"),
                        integerField(cap.elementsAlongLength, "elements along the cap length"),
                        integerField(cap.elementsAcrossWidth, "elements across the cap width"),
                        realField(cap.youngsModulus, "Young's modulus of the cap"),
                        realField(cap.poissonsRatio, "Poisson's ratio of the cap")});
}

bool readCapSection(RecordReader& reader, RunContext& context, ProblemStore& store) {
  const ControlOptions& c = store.control;
  CapOptions& cap = store.cap;
  if (!reader.heading("pile cap") || !readCapRecord(reader, context, store)) return false;
  // The passive record stands between the cap record and the flexible cap record, so it must be
  // read exactly when the option calls for it, or the next read would take the wrong record.
  if (c.cap() == CapOption::EmbeddedPassive && !readPassiveRecord(reader, cap)) return false;
  // The equivalent lateral spring of a space cap divides the cap face into these segments.
  const bool spring = c.analysis() == AnalysisType::Space &&
                      c.cap() == CapOption::EmbeddedPassive && cap.lateralModel != 0;
  // Both limits are themselves allowed. The check is tied to the spring, so an input that does not
  // use it may leave the field at 0.
  if (spring && (cap.springIncrements < 1 ||
                 cap.springIncrements > capacity::kIncrementsPerProperty)) {
    reader.invalid("PASSIVE RESISTANCE: INCREMENTS OF THE LATERAL SPRING MUST BE FROM 1 TO " +
                   std::to_string(capacity::kIncrementsPerProperty) + ", FOUND " +
                   std::to_string(cap.springIncrements));
    return false;
  }
  // A flexibleCap of 0 or less means that no such record follows, and the section ends
  // successfully without reading one.
  return c.flexibleCap <= 0 || readFlexibleCapRecord(reader, cap);
}

// ---------------------------------------------------------------------------------------
// Echo

// Texts are written as they stand, trailing blanks included.
void writeLine(ReportStream& echo, std::string_view text) { PUTLINE(echo, kIndent, text); }

// A labelled general field, G(12, 4) as every value of Table B.
void writeValue(ReportStream& echo, std::string_view label, double value) {
  // In fixed notation the number takes the first 8 columns and 4 blanks follow: 12.5 is written as
  // three blanks, "12.50" and four blanks. ENDLINE then adds one more blank.
  constexpr int kWidth = 12;
  constexpr int kDigits = 4;
  PUTBLANKS(echo, kIndent);
  echo.put(label);
  PUTGENERAL(echo, kWidth, kDigits, value);
  ENDLINE(echo);
}

void writeBanner(ReportStream& echo, std::string_view title) {
  constexpr int kBannerIndent = 16;
  constexpr int kBannerGap = 5;
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  PUTBLANKS(echo, kBannerIndent);
  echo.put("*****");
  PUTBLANKS(echo, kBannerGap);
  echo.put("INPUT INFORMATION");
  PUTBLANKS(echo, kBannerGap);
  echo.put("*****");
  ENDLINE(echo);
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  writeLine(echo, title);
}

// System 1 takes the default branch, as would a number not listed here; checkControlRecord lets
// only 1 to 3 through.
std::string_view unitSystemName(int unitSystem) {
  switch (unitSystem) {
    case 2:
      return "METR";
    case 3:
      return "OPEN";
    default:
      return "ENGL";
  }
}

void writeAnalysisNotes(ReportStream& echo, const ControlOptions& c) {
  echo.writeEmptyLine();
  // One column is enough because checkControlRecord accepts only 2 or 3, and the digit joins the
  // text after it to read "3D ANALYSIS". A value of two digits would print as an asterisk.
  constexpr int kTypeWidth = 1;
  PUTBLANKS(echo, kIndent);
  echo.put("ANALYSIS TYPE = ");
  PUTINT(echo, kTypeWidth, c.analysisType);
  echo.put("D ANALYSIS");
  ENDLINE(echo);
  if (c.adjustBatterDepth == 1) writeLine(echo, "ADJUST DEPTH FOR BATTER PILES");
  if (c.generatedAxialNote == 1) {
    writeLine(echo, "GENERATE LOAD-DISP (AND T-R) CURVES BASED ON SOIL PROFILE");
    if (c.extendInterpolation == 1) {
      writeLine(echo, "EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES");
    }
  }
  writeLine(echo, std::string("UNITS SYSTEM  = ") + std::string(unitSystemName(c.unitSystem)));
}

bool hasCapTable(const ProblemStore& store) {
  // A cap that is not considered still gets Table B when its three dimensions add up to more than
  // this; with all of them 0 the table is left out. The equivalent diameter does not count here.
  constexpr double kNoDimensions = 1e-10;
  const CapOptions& cap = store.cap;
  return store.control.cap() != CapOption::NotConsidered ||
         cap.length + cap.width + cap.thickness > kNoDimensions;
}

void writeCapDimensions(ReportStream& echo, const ProblemStore& store) {
  const CapOptions& cap = store.cap;
  const std::string unit = " " + store.labels.reportLength + " ) = ";
  const auto length = [&](double value) { return REPLEN(store.units, value); };
  writeValue(echo, "LENGTH,YY    (" + unit, length(cap.length));
  writeValue(echo, "WIDTH, ZZ    (" + unit, length(cap.width));
  writeValue(echo, "THICKNESS,XX (" + unit, length(cap.thickness));
  if (cap.equivalentDiameter > 0.0) {
    writeValue(echo, "EQ. DIAMETER (" + unit, length(cap.equivalentDiameter));
  }
}

void writeSoilModel(ReportStream& echo, const ProblemStore& store) {
  const CapOptions& cap = store.cap;
  const UnitLabels& labels = store.labels;
  // Models 0 and 1 need no figures from the user, so they return after one line; any other value
  // goes on to list the three parameters.
  if (cap.soilModel == 0) {
    writeLine(echo, "- USE SOIL MODEL FROM SOIL DATA");
    return;
  }
  if (cap.soilModel == 1) {
    writeLine(echo, "- USE FHD MODEL BASED ON SOIL PARAMETERS");
    return;
  }
  writeLine(echo, "- USE FHD MODEL, PARAMETERS:    ");
  // Not converted on reading: K50 is a force per length, F ULT a force, Y MAX a length.
  writeValue(echo, "  K50    (" + labels.reportForceShort + "/" + labels.compoundLength + ") = ",
             REPFRC(store.units, cap.k50));
  writeValue(echo,
             "  F ULT  (" + labels.reportForce + ") = ", REPFRC(store.units, cap.ultimateForce));
  writeValue(echo, "  Y MAX  (" + labels.coordinateLength + ") = ", cap.maxDisplacement);
}

void writePassiveOptions(ReportStream& echo, const ProblemStore& store) {
  const CapOptions& cap = store.cap;
  writeLine(echo, "* PILE CAP IS EMBEDDED AND PASSIVE EARTH");
  writeLine(echo, "  RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED");
  // The two lines above are written for each option other than NotConsidered. The details below
  // need EmbeddedPassive, because only then has readCapSection read the passive record that fills
  // them.
  if (store.control.cap() != CapOption::EmbeddedPassive) return;
  if (cap.lateralModel != 0) {
    constexpr int kIncrementsWidth = 5;
    writeLine(echo, "- USING EQUIVALENT LATERAL SPRING");
    PUTBLANKS(echo, kIndent);
    echo.put("  INCREMENTS = ");
    PUTINT(echo, kIncrementsWidth, cap.springIncrements);
    ENDLINE(echo);
  } else {
    writeLine(echo, "- USING EQUIVALENT LATERAL LOAD");
  }
  writeSoilModel(echo, store);
}

void writeCapTable(ReportStream& echo, const ProblemStore& store) {
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  writeLine(echo, "* TABLE B *  PILE CAP OPTIONS");
  echo.writeEmptyLine();
  writeCapDimensions(echo, store);
  echo.writeEmptyLine();
  if (store.control.cap() == CapOption::NotConsidered) {
    writeLine(echo, "* PILE CAP DIMENSIONS ARE NOT CONSIDERED");
    writeLine(echo, "  FOR THE PILE GROUP ANALYSIS ");
  } else {
    writePassiveOptions(echo, store);
  }
}

}  // namespace

void readControlSections(RecordReader& reader, RunContext& context, ProblemStore& store) {
  // The cap section is tried only after the control section succeeds, since the control options
  // tell which of its records are present.
  if (readControlSection(reader, store)) readCapSection(reader, context, store);
}

void echoControlSections(RunContext& context, const ProblemStore& store) {
  ReportStream& echo = context.files[StreamId::Echo];
  writeBanner(echo, store.title);
  writeAnalysisNotes(echo, store.control);
  if (hasCapTable(store)) writeCapTable(echo, store);
}

// The width the passive resistance works with. The input width stays as read: the
// flexible cap lays its plate over the true cap, not over the diagonal of a space analysis.
void deriveControlValues(ProblemStore& store) {
  CapOptions& cap = store.cap;
  // Each step replaces the one before: the width, then the diagonal in a space analysis, then the
  // equivalent diameter. Length 4 and width 3 give 3 in a plane analysis and 5 in a space
  // analysis; an equivalent diameter of 6 gives 6 in both, provided the cap option is not
  // NotConsidered.
  cap.analysisWidth = cap.width;
  if (store.control.analysis() == AnalysisType::Space) {
    cap.analysisWidth = std::sqrt(cap.length * cap.length + cap.width * cap.width);
  }
  if (store.control.cap() != CapOption::NotConsidered && cap.equivalentDiameter > 0.0) {
    cap.analysisWidth = cap.equivalentDiameter;
  }
  // Without a defined movement both components become 1.0 whatever they held before. The values
  // from the input are kept only when the option says that they were read.
  if (!store.control.reductionDefinesMovement()) {
    store.control.reductionMovementY = 1.0;
    store.control.reductionMovementZ = 1.0;
  }
}

}  // namespace pilecap
