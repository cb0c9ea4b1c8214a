// Axial load-transfer curves of one pile: t-z curves along the shaft and the q-w curve at
// the tip, from the soil profile or from the estimates of ultimate side friction and tip
// resistance. Builds are pure: they run inside the parallel per-pile loops, so statuses and
// warning blocks come back to the caller, which writes them whole.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run_files.h"
#include "input/problem_store.h"
#include "soil/soil_warning.h"

namespace pilecap {

// Pi of the axial and torsional curves.
inline constexpr double kAxialPi = 3.1416;

inline constexpr int kDrivenPile = 1;
inline constexpr int kDrilledShaft = 2;

inline constexpr std::size_t kTzPoints = 10;  // points of every t-z and q-w curve

// The four places that build axial curves; they differ only at the tip.
enum class AxialCurveUse {
  LoadSettlement,  // generated load-settlement curves at the end of input
  LoadTransfer,    // the load-transfer analysis of one pile (TZCURV, QWCURV)
  CurveData,       // the curve data file
  EchoEstimate,    // the (P), (S), (R), (T) estimates of the echo (AXEST)
};

// t-z curve at one X coordinate: z ascending from 0, t[0] = 0.
struct TzCurve {
  double x = 0.0;
  int soilType = 0;
  double fmax = 0.0;        // ultimate unit side friction
  double phiDegrees = 0.0;  // friction angle for the axial curves
  std::array<double, kTzPoints> z{};
  std::array<double, kTzPoints> t{};
};

struct TzCurveSet {
  std::vector<TzCurve> curves;  // 3 per layer, after the two at the ground line
};

// Tip curve: w ascending from 0, q a force (the tip area applied), q[0] = 0.
struct QwCurve {
  std::array<double, kTzPoints> w{};
  std::array<double, kTzPoints> q{};
};

// Everything a build reads about one pile.
struct AxialPile {
  const PileRow& row;
  const PileProperty& property;
  std::span<const SectionStiffness> sections;
  const std::vector<SoilLayer>& layers;  // soil types and layer X coordinates
  const SoilProfile& profile;
  const UnitSystem& units;
  bool adjustBatterDepth = false;
};

// Pile row `row` (from 1) of the store with its property; both must exist.
AxialPile axialPile(const ProblemStore& store, int row);

// Geometry of the pile used by the curves and the marches.
double verticalLength(const AxialPile& pile);  // L cos(batter) when adjusted, else L
double groundLineX(const AxialPile& pile);     // X of the pile's ground line
double pileDiameter(const AxialPile& pile);    // width at the top of the first section
double tipWidth(const AxialPile& pile);        // width at the top of the last section
double tipArea(const AxialPile& pile);         // area at the bottom of the last section

// Outcome of a build: a lookup status with its warning block, or a tip status with the
// lines of its warning block (written to the results file, then the runtime file).
struct CurveOutcome {
  CompletionCode status = CompletionCode::Completed;
  std::optional<SoilWarning> lookupWarning;
  std::vector<std::string> tipWarning;
};

// Writes the outcome's warning block, if any. Caller's thread, or under the report lock.
void writeCurveWarnings(RunFiles& files, const CurveOutcome& outcome);

// Side friction estimates at one point. Depth z is below the ground line (1 where it is
// below 1e-10); depthFeet is the depth in feet for the drilled-shaft beta.
struct SideSoil {
  int soilType = 0;
  double cohesion = 0.0;
  double frictionAngle = 0.0;  // radians
  double unitWeight = 0.0;     // average effective unit weight above the point
  double depth = 0.0;
  double depthFeet = 0.0;
};

// Adhesion factor alpha of a driven pile (the API alpha method).
double adhesionFactor(double cohesion, double depth, double unitWeight, const UnitSystem& units);
// Beta of a drilled shaft (O'Neill and Reese, 1999).
double drilledShaftBeta(double depthFeet);
// The estimate for a pile type, or nullopt for a soil type without one (5, 12).
std::optional<double> sideFrictionEstimate(const SideSoil& soil, int pileType,
                                           const UnitSystem& units);

// Soil at the tip. `resistance` is the entered unit tip resistance (QTIP).
struct TipSoil {
  int soilType = 0;
  double cohesion = 0.0;
  double frictionAngle = 0.0;  // radians
  double unitWeight = 0.0;     // average above the tip
  double depth = 0.0;          // below the ground line, 1 where below 1e-10
  double resistance = 0.0;
};

// The soil type the tip rules use: a cohesive tip without friction angle counts as clay.
int tipSoilType(int soilType, double cohesion, double frictionAngle);
// Bearing capacity factor Nq by friction angle (radians).
double bearingFactor(double frictionAngle);
// Ultimate tip force over `area` for a pile type, as the builder `use` makes it. With
// area 1 it is the unit tip resistance of the echo.
double tipCapacity(const TipSoil& soil, int pileType, double area, const UnitSystem& units,
                   AxialCurveUse use);

// The t-z shapes, each filling a curve from fmax, the pile diameter and phi (degrees).
enum class TzShape { Clay, Sand, Api, DrilledSand, DrilledClay };
TzShape tzShape(int soilType, int pileType, double phiDegrees);
void fillTzCurve(TzCurve& curve, TzShape shape, double diameter, const UnitSystem& units);
void TZCLAY(TzCurve& curve, const UnitSystem& units);
void TZSAND(TzCurve& curve, const UnitSystem& units);
void TZAPIC(TzCurve& curve, double diameter);
void TZDSND(TzCurve& curve, double diameter);
void TZDCLY(TzCurve& curve, double diameter);
// Young's-type modulus of a sand for its t-z hyperbola, lb/ft^2 per inch.
double sandTzModulus(double phiDegrees);

// The X coordinates and soil types of the t-z points: two at the ground line, then three
// per layer; without the ground pair for the torsional curves.
struct TzPoint {
  double x = 0.0;
  int soilType = 0;
};
std::vector<TzPoint> tzPoints(const AxialPile& pile, bool groundPair);

struct TzBuild {
  TzCurveSet set;
  CurveOutcome outcome;
};

// t-z curves of the pile at `points`; the first `unitPoints` of them get fmax = 1e-6.
TzBuild buildTzCurves(const AxialPile& pile, std::span<const TzPoint> points, int unitPoints);
// The 3 N + 2 t-z curves of the pile.
TzBuild TZCURV(const AxialPile& pile);

// Tip of the pile: X, soil type of its layer.
double tipX(const AxialPile& pile);
int tipLayerSoilType(const AxialPile& pile);

struct QwBuild {
  QwCurve curve;
  double capacity = 0.0;  // Q
  CurveOutcome outcome;
};

// Tip of the pile: its soil, and its e50 as entered (0 or less when none). False with the
// outcome's status when a lookup fails.
bool readTipSoil(const AxialPile& pile, TipSoil& soil, double& e50, CurveOutcome& outcome);
// Tip area of a bearing pass, or the pull-out area 1e-4.
double tipAreaFor(const AxialPile& pile, bool pullOut);
// True where a driven pile's tip takes the square-root clay curve (clay family but type 5).
bool hasClayTipCurve(int tipType, int pileType);
enum class GeneratedCurve { LoadSettlement, TorqueRotation };
// The tip tests of the square-root clay curve: false with status 32 or 33 (34 or 35 for
// the torque-rotation curves) and the warning lines when e50 or the capacity is zero.
bool clayTipDefined(double e50, double capacity, GeneratedCurve curve, CurveOutcome& outcome);

// The q-w curve in bearing, or with the tip area 1e-4 in pull-out, as builder `use` makes
// it. A driven pile's clay tip without e50 or without capacity gives status 32 or 33 and
// no curve.
QwBuild QWCURV(const AxialPile& pile, bool pullOut, AxialCurveUse use);

// The tip warning block of a generation pass.
std::vector<std::string> tipWarningLines(std::string_view message);

// Unit side resistance of the t-z set at X coordinate x and movement w; 0 above the first
// curve, the last curve below the last.
double sideResistance(const TzCurveSet& set, double x, double w);
// t of one curve at movement w; the last t beyond its last point.
double curveResistance(const TzCurve& curve, double w);
// Tip force of the q-w curve at movement w; the last segment extended beyond its end.
double tipForce(const QwCurve& curve, double w);

}  // namespace pilecap
