// What the sand and silt p-y criteria share: the passive wedge and flow-around resistances
// of a sand, the coefficient tables of Reese's sand criterion, the four-part curve of the
// Reese sand and silt criteria, the coefficients of the API sand criterion, the stepped
// equivalent depth and the friction-angle refusals with their message blocks.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "soil/py_curve.h"
#include "soil/soil_warning.h"

namespace pilecap {

class ReportStream;

// Coefficient of earth pressure at rest of the sand criteria.
inline constexpr double kSandK0 = 0.4;
// A friction angle below this counts as zero.
inline constexpr double kSandZeroFrictionAngle = 1.0e-10;

// The wedge angles of a friction angle phi (radians): alpha = phi/2, beta = pi/4 + phi/2,
// Ka = tan^2(pi/4 - phi/2), with pi = kPyPi.
struct SandAngles {
  double phi = 0.0;
  double alpha = 0.0;
  double beta = 0.0;
  double tanPhi = 0.0;
  double tanAlpha = 0.0;
  double tanBeta = 0.0;
  double sinBeta = 0.0;
  double cosAlpha = 0.0;
  double tanBetaMinusPhi = 0.0;
  double ka = 0.0;
};

SandAngles sandAngles(double frictionAngle);

// The friction angle in degrees as the criteria print it.
double sandDegrees(double frictionAngle);

// Ultimate resistances of a sand per unit length, after Reese, Cox and Koop (1974): the
// wedge resistance pst, whose outer factor gamma z takes the actual depth z and whose
// geometry takes the equivalent depth zeq, and the flow-around resistance psd.
double sandWedgeResistance(const SandAngles& angles, double unitWeight, double z, double zeq,
                           double b);
double sandFlowResistance(const SandAngles& angles, double unitWeight, double z, double b);
// The depth at which the wedge resistance, with zeq = z, equals the flow resistance.
double sandTransitionDepth(const SandAngles& angles, double b);

// Coefficient tables A and B of Reese's sand criterion against zeq/b.
enum class SandTable { StaticA, StaticB, CyclicA, CyclicB };
inline constexpr int kSandTablePoints = 10;

// SANDAB: the table at depthBelowGround / diameter, where the walk passes the depth below
// the pile's ground line of the point at zeq and the pile's section diameter there.
// Linear between points; the end intervals are extended (the last one is flat).
double SANDAB(SandTable table, double depthBelowGround, double diameter);

struct SandCoefficients {
  double a = 0.0;
  double b = 0.0;
};

// A and B of the static or the cyclic tables.
SandCoefficients sandCoefficients(double depthBelowGround, double diameter,
                                  const PyLoading& loading);

// The four-part curve of the Reese sand and silt criteria: below ym = b/60 the parabola
// C y^(1/n), from ym to yu = 3b/80 the straight line through pm and pu, beyond yu the
// plateau pu; everything capped by the initial line k zeq y, which alone applies below
// both yk and ym.
struct SandCurveShape {
  double ym = 0.0;
  double yu = 0.0;
  double pm = 0.0;
  double pu = 0.0;
  double m = 0.0;             // slope of the straight line
  double n = 0.0;             // exponent of the parabola
  double c = 0.0;             // its coefficient
  double yk = 0.0;            // where the initial line meets the parabola
  double initialSlope = 0.0;  // k zeq
  // No resistance at all (no wedge resistance, or no diameter): p is 0.
  bool none = true;

  double p(double y) const;
};

// How the exponent n = pm / (m ym) takes the slope: as it is (sand) or by its magnitude
// (silt, whose pm may exceed pu).
enum class ParabolaSlope { AsIs, Magnitude };

SandCurveShape sandCurveShape(double pm, double pu, double b, double initialSlope,
                              ParabolaSlope slope);

// The deflections the shape's print lists are built from: ym, (yu + 2 ym)/3, (2 yu + ym)/3,
// yu and 1.2 yu, the tail of the Reese sand list and of the parabola lists of silt.
std::array<double, 5> sandCurveTail(const SandCurveShape& shape);

// Coefficients of the API sand criterion, the wedge of Reese et al. with
// tan(beta - phi) = 1 / tan(beta): pu = (C1 zeq + C2 b) gamma z above the transition depth
// zt = (C3 - C2) b / C1, C3 b gamma z below it.
struct ApiSandCoefficients {
  double c1 = 0.0;
  double c2 = 0.0;
  double c3 = 0.0;
};

ApiSandCoefficients apiSandCoefficients(const SandAngles& angles);
double apiTransitionDepth(const ApiSandCoefficients& coefficients, double b);

// The equivalent depth of a sand or silt layer: the resistance per unit length summed in
// kSandEquivalentDepthSteps equal steps from the ground line down to the transition depth,
// each step at its lower end; the target met within a step is interpolated in it, and a
// target beyond the steps is met at the constant rate `extensionRate` below them.
inline constexpr int kSandEquivalentDepthSteps = 50;
double sandSteppedEquivalentDepth(double target, double transitionDepth,
                                  const std::function<double(double)>& resistance,
                                  double extensionRate);

// A criterion's curve at a node, or the completion code with which it refuses the node.
template <typename Curve>
struct SandSiltResult {
  Curve curve{};
  CompletionCode status = CompletionCode::Completed;
};

// Completed, or SandFrictionAngleZero below kSandZeroFrictionAngle; checked at every node.
CompletionCode sandFrictionAngleStatus(double frictionAngle);
// Silt: CompletionCode::SiltFrictionAngleZero below kSandZeroFrictionAngle except at the layer's
// first node, then CompletionCode::SiltSlopeAboveFrictionAngle where 1 - cos^2(phi) < 1e-10.
CompletionCode siltFrictionAngleStatus(double frictionAngle, bool firstNodeOfLayer);

// The block a criterion's status asks for, written to the runtime file and then to the
// echo file: empty lines, three lines indented kSandSiltMessageIndent columns, empty lines.
inline constexpr int kSandSiltMessageIndent = 7;
struct SandSiltMessage {
  int emptyLinesBefore = 0;
  std::array<std::string_view, 3> lines{};
  int emptyLinesAfter = 0;
};

// The block of status 28, 29 or 30; nothing for any other status.
std::optional<SandSiltMessage> sandSiltMessage(CompletionCode status);
void writeSandSiltMessage(ReportStream& stream, const SandSiltMessage& message);

// Copies a failed lookup's status and warning into the node; false when it succeeded.
template <typename Soil>
bool sandLookupFailed(SoilAtNode<Soil>& node, const LookupResult& lookup) {
  if (!endsRun(lookup.status)) return false;
  node.status = lookup.status;
  node.warning = lookup.warning;
  return true;
}

}  // namespace pilecap
