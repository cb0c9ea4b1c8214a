// Weak rock p-y curves (soil type 9): the soil at a node, the curve, its PuSum terms, the
// equivalent depth of its soil and its printed values.
#pragma once

#include <array>
#include <string_view>

#include "input/store_soil.h"
#include "input/units.h"
#include "soil/py_curve.h"
#include "soil/stiff_clay_soil.h"

namespace pilecap {

struct WeakRockSoil {
  double strength = 0.0;           // uniaxial compressive strength qu at the node
  double averageStrength = 0.0;    // q-bar, by the AverageCohesionRule given
  double rockModulus = 0.0;        // Er
  double krm = 0.0;                // strain factor
  double rqd = 0.0;                // rock quality designation, percent
  double averageUnitWeight = 0.0;  // printed only
};

// qu (COHES), Er (ROCKER), krm (STRN50), RQD (SLOTJ), the average unit weight (GAMAVG)
// and the average strength q-bar at X coordinate x, stopping at the first failing lookup.
// q-bar is averaged as the stiff clays average their cohesion, from the same profile slot:
// from the ground surface in layer 1 (STRAVG; its warning below the profile comes back with
// status 0), over the layer's nodes below (the walk advances the average with qu), or in
// print mode the mean of qu at x and at the layer top. Weak rock has no estimated
// parameters: the layer reader refuses Er or krm not above 0.
SoilAtNode<WeakRockSoil> weakRockSoilAt(const SoilProfile& profile, const UnitSystem& units,
                                        double x, const AverageCohesionRule& average);

struct WeakRockCurve {
  double alphaR = 0.0;           // strength reduction 1 - RQD/150
  double averageStrength = 0.0;  // q-bar
  double b = 0.0;
  double pu = 0.0;   // ultimate resistance p_ur
  double kir = 0.0;  // initial modulus K_ir
  double yrm = 0.0;  // krm * b
  double ya = 0.0;   // end of the linear branch
  // WeakRockStrengthZero, or Completed
  CompletionCode status = CompletionCode::Completed;

  // K_ir y up to y_A, then min(p_ur, p_ur/2 (y/y_rm)^(1/4)).
  double p(double y) const;
  double e0() const;
};

// The curve at a node at depth z below the ground line with diameter b. A node other than
// the layer's first whose average strength is nil raises the weak-rock strength status.
WeakRockCurve WKROCK(const WeakRockSoil& soil, const PyDepths& depths, bool firstNodeOfLayer);

// The layer's PuSum is the integral of p_ur over its nodes: each node after the first adds
// the trapezoid from the previous node, and the last node adds its p_ur down to the bottom.
double weakRockPuSumTerm(double previousPu, double pu, double interval);
double weakRockPuSumClosing(double pu, double depthToLayerBottom);

// Depth h below the ground line at which the resistance of this rock (the parameters of
// the layer's first node), p_ur = alphaR q b (1 + 1.4 z/b) down to 3b and 5.2 alphaR q b
// below, integrates to `target`. 0 for a rock without resistance.
double weakRockEquivalentDepth(const WeakRockCurve& firstNode, double target);

// The printed block: y_rm times a fixed list of factors.
PrintDeflections weakRockPrintDeflections(const WeakRockCurve& curve);
inline constexpr std::array<std::string_view, 6> kWeakRockPrintNames = {
    "DEPTH", "DIAM", "C", " PU ", "GAMMA AVG", "KRM"};
// z, b, q-bar/2, p_ur, average unit weight, krm, in internal units.
std::array<double, 6> weakRockPrintValues(const WeakRockSoil& soil, const WeakRockCurve& curve,
                                          const PyDepths& depths);

// Lines of the block that goes with the weak-rock strength status, each after the indent,
// the block after an empty line; echo file and runtime file.
inline constexpr int kWeakRockWarningIndent = 7;
inline constexpr std::array<std::string_view, 4> kWeakRockStrengthWarning = {
    "--------------------WARNING----------------------",
    "THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK ", "ACCORDING TO THE INPUT DATA.",
    "PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN."};

}  // namespace pilecap
