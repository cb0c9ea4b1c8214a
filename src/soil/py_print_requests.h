// The decisions of PYPRNT that do not need the node walk: which requested curves can be
// printed, the block that reports each request, and the opening of the printed curves.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "soil/py_curve.h"
#include "soil/py_print.h"

namespace pilecap {

// Depths closer than this to the ground line count as at the ground.
inline constexpr double kPyGroundTolerance = 1.0e-6;

// Classes of a request; Unclassified requests are printed when the soil allows.
enum class PyRequestClass {
  Unclassified = 0,
  CapLevelFirst = 1,
  CapLevelLater = 2,
  AboveGround = 3,
  BelowTip = 4,
  AboveCapTop = 5,
  AbovePileTop = 6,
};

// A request and the pile it names, X coordinates in internal units.
struct PyRequestGeometry {
  double x = 0.0;
  double headX = 0.0;
  double groundOffset = 0.0;  // ground line X minus head X
  double pileLength = 0.0;
};

struct PyCapLevel {
  bool embedded = false;  // cap option 1 or 2
  double thickness = 0.0;
};

// Classes of all requests in input order; a later test overrides an earlier one, and only
// the first unclassified request at pile cap level may be printed.
std::vector<PyRequestClass> classifyPyRequests(std::span<const PyRequestGeometry> requests,
                                               const PyCapLevel& cap);

// Which block reports a request, in the order the conditions are tested.
enum class PyOutcome {
  CapLevelRefused,
  AboveGround,
  BelowTip,
  AboveCapTop,
  AbovePileTop,
  AboveSoilTop,
  BelowSoilBottom,
  UserPileCurves,
  UserLayer,
  CapLevelCurve,
  Curve,
};

// What a request's block reports, X coordinates in internal units.
struct PyRequestFacts {
  int number = 0;     // j, from 1
  int pileGroup = 0;  // E
  int points = 0;     // as requested; 0 asks for the default list
  double x = 0.0;
  PyRequestGeometry pile;  // x repeated with the pile's geometry
  double capThickness = 0.0;
  double soilTop = 0.0;            // top X of layer 1
  double soilBottom = 0.0;         // bottom X of the last layer
  bool userCurvesForPile = false;  // the pile has a user p-y set and user curves per pile are on
  int userSet = 0;
  int layer = 0;  // the layer l holding x, 0 for none
  int layerSoilType = 0;
};

// The layer whose top <= x <= bottom (the first such, from 1), 0 when none.
int pyRequestLayer(std::span<const double> tops, std::span<const double> bottoms, double x);

PyOutcome pyRequestOutcome(PyRequestClass requestClass, const PyRequestFacts& facts);
bool generatesCurve(PyOutcome outcome);
// The number of points a generated curve prints.
int pyRequestPoints(int requested);

// "* GENERATED P-Y CURVES *" and the number of requests, in the echo and the plot file.
void writePyPrintOpening(ReportStream& echo, ReportStream& plot, int requests);
// The request's block in the echo file and its line in the plot file.
void writePyRequestBlock(ReportStream& echo, ReportStream& plot, const PyReportUnits& units,
                         PyOutcome outcome, const PyRequestFacts& facts);
// The criterion line ahead of a generated curve.
std::string_view pyCriterionName(int soilType);
void writePyCriterionLine(ReportStream& echo, int soilType);

// The pile's node X coordinates moved so that its first node lies at x; the pile's own
// coordinates stay as they are for the curve data file.
std::vector<double> pyPrintNodeX(std::span<const double> nodeX, double x);

}  // namespace pilecap
