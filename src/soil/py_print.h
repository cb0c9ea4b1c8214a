// The printed block of a p-y curve: the criterion's parameter lines, its equivalent depth,
// the Y/P column heading and one row per deflection, in the echo file and the plot file.
// Every criterion with a tabled block shares these writers; a layout table per soil type
// holds what differs, so the writers never branch on a criterion.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/units.h"
#include "format/line_format.h"
#include "format/report_stream.h"

namespace pilecap {

// What a printed value measures: it picks the report conversion and the unit label.
enum class PyQuantity {
  Depth,           // depths below the ground line, report length
  Diameter,        // pile diameter and deflections, internal length
  Stress,          // cohesion, rock strength, stress transfer
  UnitWeight,      // force per report length cubed
  ForcePerLength,  // soil resistances
  Subgrade,        // force per internal length cubed
  Angle,           // friction angle, already in degrees
  Ratio,           // strains and factors, no label
};

enum class PyNumberForm { Fixed, Scientific };

// One field of the value line: `blanks` blanks, then the number; the field's name and unit
// label are right-aligned over the same columns.
struct PyValueField {
  int blanks = 0;
  PyNumberForm form = PyNumberForm::Fixed;
  int width = 10;
  int digits = 2;
  PyQuantity quantity = PyQuantity::Ratio;
};

// A: "Y," and "P," with their labels on one line; B and C: names and labels on two lines.
enum class PyHeading { A, B, C };
// R: PUTREAL rows; Scientific: the weak-rock rows.
enum class PyEchoRow { R, Scientific };
// LeadingBlank: 1 b before each G(15, 8); TrailingBlanks: 1 b, then each G(15, 8) and 2 b;
// TwoBlanks: 2 b before each G(15, 8).
enum class PyPlotRow { LeadingBlank, TrailingBlanks, TwoBlanks };

struct PyBlockLayout {
  std::vector<PyValueField> fields;
  PyHeading heading = PyHeading::A;
  bool headingEmptyLine = true;
  PyEchoRow echoRow = PyEchoRow::R;
  PyPlotRow plotRow = PyPlotRow::LeadingBlank;
};

// The report units of the block: conversions and labels of the run.
struct PyReportUnits {
  UnitSystem system;
  UnitLabels labels;
};

// True for the soil types printed by the tabled block (all but 5, user curves, and 11,
// liquefied sand, which writes its own lines).
bool hasPyTableBlock(int soilType);
// The layout of a soil type with a tabled block; any other code reads as 1.
const PyBlockLayout& pyBlockLayout(int soilType);

double pyReportValue(const UnitSystem& system, PyQuantity quantity, double value);
std::string pyUnitLabel(const UnitLabels& labels, PyQuantity quantity);

// The line of names, the line of unit labels and the line of values of a criterion, values
// in internal units as the criterion gives them (names and values in the same order).
void writePyParameterLines(ReportStream& echo, const PyReportUnits& units, int soilType,
                           std::span<const std::string_view> names, std::span<const double> values);
// 13 b, "EQ. DEPTH =", zeq F8.2, a blank and the length label.
void writePyEqDepthLine(ReportStream& echo, const PyReportUnits& units, double zeq);
// The stiff clay with free water form, opening with As and Ac.
void writeFreeWaterEqDepthLine(ReportStream& echo, const PyReportUnits& units, double as, double ac,
                               double zeq);
void writePyColumnHeading(ReportStream& echo, const PyReportUnits& units, int soilType);
// The plot file's one value ahead of a curve's rows: the depth x of the curve (its X
// coordinate, internal units), so that a reader of the plot file can name the curve.
void writePyPlotStart(ReportStream& plot, double x);
// One point: `y` and `p` already carry Ym, yf and pf; internal units.
void writePyPoint(ReportStream& echo, ReportStream& plot, const PyReportUnits& units, int soilType,
                  double y, double p);
// After a point beyond the first whose deflection is below 1e-14: the modulus used there.
void writeSmallDeflectionWarning(ReportStream& echo, const PyReportUnits& units, double e0);

// Liquefied sand names its values line by line: z, b, unit weight and pu, internal units.
void writeLiquefiedSandParameters(ReportStream& echo, const PyReportUnits& units,
                                  std::span<const double> values);
// Liquefied sand prints the same rows in wider columns.
void writeLiquefiedSandPoint(ReportStream& echo, ReportStream& plot, const PyReportUnits& units,
                             double y, double p);

}  // namespace pilecap
