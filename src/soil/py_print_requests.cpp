/*
 * Decides whether a requested curve can be printed and writes the text that says so.
 * classifyPyRequests judges the requests against pile, ground and cap alone; pyRequestOutcome then
 * adds the soil limits and the user curves, and the outcome alone selects the wording in
 * writePyRequestBlock. The echo file gets text and the plot file bare numbers, and both take the
 * point count from pyRequestPoints so that they agree. Depths stay in internal units until
 * putDepth converts them.
 */
#include "soil/py_print_requests.h"

#include <array>
#include <string>

#include "format/line_helpers.h"

namespace pilecap {
namespace {

constexpr int kBlockIndent = 9;
constexpr int kCountWidth = 5;  // j, E, n and the number of requests
constexpr int kSmallWidth = 3;  // layer and set numbers
constexpr int kDepthWidth = 10;
constexpr int kDepthDecimals = 2;
constexpr int kLengthLabelWidth = 3;
constexpr int kOpeningIndent = 5;

// The two texts differ only in their closing blanks, two here and five in the wide one, which
// moves the depth that follows three columns to the right.
constexpr std::string_view kNotGenerated = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ";
constexpr std::string_view kNotGeneratedWide = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ";

void putDepth(ReportStream& echo, const PyReportUnits& units, double x) {
  PUTFIXED(echo, kDepthWidth, kDepthDecimals, REPLEN(units.system, x));
  PUTBLANKS(echo, 1);
  PUTCHARS(echo, units.labels.reportLength, kLengthLabelWidth);
}

void startLine(ReportStream& echo) { PUTBLANKS(echo, kBlockIndent); }

void countLine(ReportStream& echo, std::string_view text, int value) {
  startLine(echo);
  echo.put(text);
  PUTINT(echo, kCountWidth, value);
  ENDLINE(echo);
}

void depthLine(ReportStream& echo, const PyReportUnits& units, std::string_view text, double x) {
  startLine(echo);
  echo.put(text);
  putDepth(echo, units, x);
  ENDLINE(echo);
}

// The two lines of a refusal for a depth out of range: the requested depth, then why and
// the limit it passed.
void refusal(ReportStream& echo, const PyReportUnits& units, std::string_view first, double x,
             std::string_view reason, double limit) {
  startLine(echo);
  echo.put(first);
  putDepth(echo, units, x);
  echo.put(",");
  ENDLINE(echo);
  depthLine(echo, units, reason, limit);
}

void textLine(ReportStream& echo, std::string_view text) {
  startLine(echo);
  PUTTEXT(echo, text);
  ENDLINE(echo);
}

}  // namespace

std::vector<PyRequestClass> classifyPyRequests(std::span<const PyRequestGeometry> requests,
                                               const PyCapLevel& cap) {
  std::vector<PyRequestClass> classes(requests.size(), PyRequestClass::Unclassified);
  // Shared by the whole list: once a request has taken the cap level place, later ones there
  // become CapLevelLater, whatever pile they name.
  bool capLevelTaken = false;
  for (std::size_t j = 0; j < requests.size(); ++j) {
    const PyRequestGeometry& r = requests[j];
    PyRequestClass& c = classes[j];
    // The ground lies at headX + groundOffset. With the head at 100 and an offset of 20, a depth
    // of 120 leaves 0 and counts as above ground.
    if (r.x - r.groundOffset - r.headX <= kPyGroundTolerance) c = PyRequestClass::AboveGround;
    // The order of these tests decides which reason is reported. With no embedded cap, head 100
    // and offset 20, a depth of 90 is first AboveGround and then becomes AbovePileTop, so the
    // block names the pile top and not the ground.
    if (r.x > r.headX + r.pileLength) c = PyRequestClass::BelowTip;
    if (!cap.embedded && r.x <= r.headX) c = PyRequestClass::AbovePileTop;
    if (cap.embedded && r.x <= r.headX - cap.thickness) c = PyRequestClass::AboveCapTop;
    const bool atCapLevel = cap.embedded && r.x >= r.headX - cap.thickness && r.x <= r.headX;
    // A request already refused does not use up the cap level place. With the head at 10, the
    // ground at 5 and a cap 3 thick, depths 8 and 9 become first and later. When the ground is at
    // or below the head, depths up to the head are above ground, so none of them reaches this
    // branch.
    if (c == PyRequestClass::Unclassified && atCapLevel) {
      c = capLevelTaken ? PyRequestClass::CapLevelLater : PyRequestClass::CapLevelFirst;
      capLevelTaken = true;
    }
  }
  return classes;
}

int pyRequestLayer(std::span<const double> tops, std::span<const double> bottoms, double x) {
  const std::size_t count = std::min(tops.size(), bottoms.size());
  for (std::size_t l = 0; l < count; ++l) {
    // Both ends belong to the layer, so with layers 0 to 10 and 10 to 20 a depth of 10 gives layer
    // 1. A gap between layers gives 0.
    if (tops[l] <= x && x <= bottoms[l]) return static_cast<int>(l) + 1;
  }
  return 0;
}

PyOutcome pyRequestOutcome(PyRequestClass requestClass, const PyRequestFacts& facts) {
  switch (requestClass) {
    case PyRequestClass::CapLevelLater:
      return PyOutcome::CapLevelRefused;
    case PyRequestClass::AboveGround:
      return PyOutcome::AboveGround;
    case PyRequestClass::BelowTip:
      return PyOutcome::BelowTip;
    case PyRequestClass::AboveCapTop:
      return PyOutcome::AboveCapTop;
    case PyRequestClass::AbovePileTop:
      return PyOutcome::AbovePileTop;
    // Unclassified and CapLevelFirst pass on to the soil tests below.
    default:
      break;
  }
  // The soil limits themselves are refused: with soil from 0 to 50 a depth of 50 is
  // BelowSoilBottom, although pyRequestLayer finds a layer there.
  if (facts.x <= facts.soilTop) return PyOutcome::AboveSoilTop;
  if (facts.x >= facts.soilBottom) return PyOutcome::BelowSoilBottom;
  // The pile's own curve set is tested ahead of the layer's type, so it is the reason reported
  // when both hold.
  if (facts.userCurvesForPile) return PyOutcome::UserPileCurves;
  if (facts.layerSoilType == 5) return PyOutcome::UserLayer;
  return requestClass == PyRequestClass::CapLevelFirst ? PyOutcome::CapLevelCurve
                                                       : PyOutcome::Curve;
}

bool generatesCurve(PyOutcome outcome) {
  return outcome == PyOutcome::CapLevelCurve || outcome == PyOutcome::Curve;
}

// An empty request list arrives as 0 and gets the default count. The number has to match the rows,
// which printLayer takes from the criterion's default list in the same case.
int pyRequestPoints(int requested) { return requested > 0 ? requested : kDefaultPrintPoints; }

void writePyPrintOpening(ReportStream& echo, ReportStream& plot, int requests) {
  constexpr std::string_view kTitle = "* GENERATED P-Y CURVES *";
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  PUTBLANKS(echo, kOpeningIndent);
  echo.put(kTitle);
  ENDLINE(echo);
  echo.writeEmptyLine();
  PUTBLANKS(echo, kOpeningIndent);
  echo.put("NUMBER OF CURVES  :");
  PUTINT(echo, kCountWidth, requests);
  ENDLINE(echo);
  PUTBLANKS(plot, kOpeningIndent);
  plot.put(kTitle);
  ENDLINE(plot);
  PUTBLANKS(plot, kOpeningIndent);
  PUTINT(plot, kCountWidth, requests);
  ENDLINE(plot);
}

void writePyRequestBlock(ReportStream& echo, ReportStream& plot, const PyReportUnits& units,
                         PyOutcome outcome, const PyRequestFacts& facts) {
  const bool capLevel =
      outcome == PyOutcome::CapLevelRefused || outcome == PyOutcome::CapLevelCurve;
  echo.writeEmptyLine();
  echo.writeEmptyLine();
  countLine(echo, "CURVE NUMBER              =", facts.number);
  // The echo block leaves the pile group out at cap level, but the plot line at the end carries it
  // for all outcomes.
  if (!capLevel) {
    echo.writeEmptyLine();
    countLine(echo, "PILE GROUP NUMBER         =", facts.pileGroup);
  }
  echo.writeEmptyLine();
  const double x = facts.x;
  const PyRequestGeometry& pile = facts.pile;
  switch (outcome) {
    case PyOutcome::CapLevelRefused:
      depthLine(echo, units, "AT PILE CAP LEVEL, DEPTH  =", x);
      echo.writeEmptyLine();
      textLine(echo, "CURVE NOT GENERATED SINCE ONLY ONE CURVE ");
      textLine(echo, "AT PILE CAP LEVEL CAN BE PRINTED ");
      break;
    // The limit is rebuilt from the terms the classification compared, here head plus ground
    // offset, so the printed number is the one the depth was held against. A change to a test in
    // classifyPyRequests needs the same change here.
    case PyOutcome::AboveGround:
      refusal(echo, units, kNotGenerated, x,
              "IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE, ",
              pile.headX + pile.groundOffset);
      break;
    case PyOutcome::BelowTip:
      refusal(echo, units, kNotGenerated, x, "IS BELOW TIP OF REQUIRED PILE, ",
              pile.headX + pile.pileLength);
      break;
    case PyOutcome::AboveCapTop:
      refusal(echo, units, kNotGenerated, x, "IS ABOVE TOP OF PILE CAP, ",
              pile.headX - facts.capThickness);
      break;
    case PyOutcome::AbovePileTop:
      refusal(echo, units, kNotGenerated, x, "IS ABOVE TOP OF REQUIRED PILE, ", pile.headX);
      break;
    case PyOutcome::AboveSoilTop:
      refusal(echo, units, kNotGenerated, x, "IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, ",
              facts.soilTop);
      break;
    case PyOutcome::BelowSoilBottom:
      refusal(echo, units, kNotGeneratedWide, x, "IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM, ",
              facts.soilBottom);
      break;
    case PyOutcome::UserPileCurves:
      textLine(echo, "CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE");
      startLine(echo);
      echo.put("IS SET FOR THIS PILE (");
      PUTINT(echo, kSmallWidth, facts.userSet);
      echo.put(")");
      ENDLINE(echo);
      break;
    case PyOutcome::UserLayer:
      startLine(echo);
      echo.put(kNotGeneratedWide);
      putDepth(echo, units, x);
      echo.put(",");
      ENDLINE(echo);
      startLine(echo);
      echo.put("IS WITHIN LAYER ");
      PUTINT(echo, kSmallWidth, facts.layer);
      echo.put(", WHICH IS SET AS USER DEFINED P-Y CURVES");
      ENDLINE(echo);
      break;
    case PyOutcome::CapLevelCurve:
    case PyOutcome::Curve:
      depthLine(echo, units,
                outcome == PyOutcome::Curve ? "DEPTH BELOW ORIGIN        ="
                                            : "AT PILE CAP LEVEL, DEPTH  =",
                x);
      echo.writeEmptyLine();
      countLine(echo, "NUMBER OF POINTS ON CURVE =", pyRequestPoints(facts.points));
      break;
  }
  PUTINT(plot, kCountWidth, facts.number);
  PUTINT(plot, kCountWidth, facts.pileGroup);
  // A refused request reports 0 points, which tells a reader of the plot file that no rows follow
  // for it.
  PUTINT(plot, kCountWidth, generatesCurve(outcome) ? pyRequestPoints(facts.points) : 0);
  ENDLINE(plot);
}

std::string_view pyCriterionName(int soilType) {
  // The soil type is the index, so the empty entries 0 and 5 keep the others in place; type 10
  // reads the stiff clay entry with initial K.
  static constexpr std::array<std::string_view, 15> kNames = {
      "",
      "SOFT CLAY CRITERIA",
      "STIFF CLAY WITH FREE WATER CRITERIA",
      "STIFF CLAY WITHOUT FREE WATER CRITERIA",
      "SAND CRITERIA",
      "",
      "VUGGY LIMESTONE CRITERIA",
      "SILT CRITERIA",
      "API SAND CRITERIA",
      "WEAK ROCK CRITERIA",
      "STIFF CLAY W/O FREE WATER, WITH INITIAL K VALUE",
      "LIQUIFIED SAND CRITERIA",
      "ELASTIC SUBGRADE CRITERIA",
      "SOFT CLAY WITH USER DEFINED J CRITERIA",
      "MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA"};
  if (soilType < 1 || soilType > 14) return {};
  return kNames[static_cast<std::size_t>(soilType)];
}

void writePyCriterionLine(ReportStream& echo, int soilType) {
  echo.writeEmptyLine();
  startLine(echo);
  if (soilType == 5) {
    echo.put("P-Y CURVE COMPUTED BY INTERPOLATION BETWEEN USER-DEFINED P-Y CURVES");
  } else {
    echo.put("P-Y CURVE COMPUTED USING ");
    echo.put(pyCriterionName(soilType));
  }
  ENDLINE(echo);
}

// Moves the nodes as one body, so their spacing stays. Nodes at 10, 15 and 20 with x = 12 shift by
// 2 and become 12, 17 and 22. An empty list returns early because it has no first node to measure
// from.
std::vector<double> pyPrintNodeX(std::span<const double> nodeX, double x) {
  std::vector<double> moved(nodeX.begin(), nodeX.end());
  if (moved.empty()) return moved;
  const double shift = x - moved.front();
  for (double& node : moved) node += shift;
  return moved;
}

}  // namespace pilecap
