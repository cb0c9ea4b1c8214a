// Solution of the pentadiagonal system of one bending plane by recursion: forward
// elimination from the head, the two tip conditions for the fictitious tip nodes, and
// back-substitution. O(n), no pivoting: the elimination order is part of the result's
// rounding.
#pragma once

#include "pile/lateral_equations.h"

namespace pilecap {

// One bending plane. Every array is read at the entries of nodes 0 ... n; EI at the
// fictitious nodes repeats the nearest real node.
struct PlaneSystem {
  int n = 0;
  double h = 0.0;
  const NodeArray& stiffness;  // EI
  const NodeArray& axial;      // Q
  const NodeArray& modulus;    // Es
  const NodeArray& load;       // r
  HeadCondition head;
};

// The coefficients of y(m) = a(m) + b(m) y(m+1) + c(m) y(m+2); scratch owned by the caller.
struct Recursion {
  NodeArray a;
  NodeArray b;
  NodeArray c;
  bool tipFinite = true;  // the tip conditions' coefficients and determinant of the last solve
};

// Deflections of nodes -2 ... n + 2 (node -2 gets 0). A zero reduced diagonal gives that
// node zero coefficients, and a zero tip determinant zero fictitious tip deflections:
// neither is an error.
void solvePlane(const PlaneSystem& system, Recursion& recursion, NodeArray& y);

// Two systems that differ only by their loads and head values (the same n, h, EI, Q and Es
// arrays, head kind and fictitious head coefficient): each plane's deflections are those
// solvePlane gives it, the coefficients they share computed once. `secondA` is the second
// plane's scratch for the loads' part of the recursion.
void solvePlanePair(const PlaneSystem& first, const PlaneSystem& second, Recursion& recursion,
                    NodeArray& secondA, NodeArray& yFirst, NodeArray& ySecond);

// True when every coefficient of the last solve that multiplies or divides the loads' and
// head values' part is finite. The same system with zero loads, zero head deflection and a
// zero fictitious head term then has zero deflections (of either sign) at every node: each
// of them is a sum of products of finite numbers with zeros.
bool zeroLoadsGiveZero(const Recursion& recursion, int n);

}  // namespace pilecap
