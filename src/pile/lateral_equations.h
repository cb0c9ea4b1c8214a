// The finite-difference form of a beam-column on soil springs, (EI y'')'' + Q y'' + Es y = r,
// written at the pile nodes, with the head and tip conditions that close it. Node arrays
// hold node i at entry i + kNodeOffset, so that entry k is also slot k of the along-pile
// results (head in the fourth slot) and nodes -2 and n + 2 have room.
#pragma once

#include <array>

#include "input/store_capacity.h"

namespace pilecap {

inline constexpr int kNodeOffset = 3;
inline constexpr int kWorkEntries = capacity::kPileWorkEntries;
using NodeArray = std::array<double, kWorkEntries>;

constexpr int entryOf(int node) { return node + kNodeOffset; }

enum class HeadKind { Pinned, Fixed, Spring };

// Connection code of a pile row: 1 pinned, 2 fixed, any other value a rotational spring.
HeadKind headKind(int connectionCode);

// What the cap imposes on one bending plane at the head.
struct HeadCondition {
  HeadKind kind = HeadKind::Pinned;
  double deflection = 0.0;  // y0
  double slope = 0.0;       // S, the cap's slope in this plane
  double spring = 0.0;      // k_r, spring heads only
};

// The head condition solved for the fictitious node: y(-1) = constant + coefficient * y(1).
struct FictitiousHead {
  double constant = 0.0;
  double coefficient = 0.0;
};

FictitiousHead headRow(const HeadCondition& head, double headStiffness, double h);

// One row of the pentadiagonal system at node m: a y(m-2) + b y(m-1) + c y(m) + d y(m+1)
// + e y(m+2) = f.
struct PentaRow {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
  double d = 0.0;
  double e = 0.0;
  double f = 0.0;
};

// R = EI at nodes m-1, m, m+1; Q the axial force (compression positive), Es the secant
// soil modulus and r the load density at node m. Inline: the elimination builds a row per
// node and solution.
inline PentaRow equationRow(double rBefore, double r, double rAfter, double q, double es,
                            double load, double h) {
  const double h2 = h * h;
  const double h4 = h2 * h2;
  const double qh2 = q * h2;
  PentaRow row;
  row.a = rBefore;
  row.b = -2.0 * rBefore - 2.0 * r + qh2;
  row.c = rBefore + 4.0 * r + rAfter - 2.0 * qh2 + es * h4;
  row.d = -2.0 * r - 2.0 * rAfter + qh2;
  row.e = rAfter;
  row.f = load * h4;
  return row;
}

// The factor Q h^2 / R - 2 of the zero-shear tip condition
// y(n+2) + g y(n+1) - g y(n-1) - y(n-2) = 0.
double tipShearFactor(double q, double r, double h);

// Slope, moment M = -EI y'' and shear V = Q S - M' of a solved plane. Slope and moment are
// formed at nodes -1 ... n + 1 (EI of a fictitious node repeats the nearest real node), the
// shear at nodes 0 ... n, one-sided at the head.
struct PlaneProfile {
  NodeArray& slope;
  NodeArray& moment;
  NodeArray& shear;
};
void profileOf(int n, double h, const NodeArray& y, const NodeArray& stiffness,
               const NodeArray& axial, const PlaneProfile& out);

// The head's lateral force: h times the sum of spring force Es y less load r, with weight 1/2
// on the spring forces of head and tip and full weight on every load term.
double headForce(int n, double h, const NodeArray& modulus, const NodeArray& y,
                 const NodeArray& load);

}  // namespace pilecap
