#include "pile/lateral_recursion.h"

#include <cmath>

namespace pilecap {
namespace {

// The loads' part of the recursion, a, of one plane; b and c are the system's.
struct Loads {
  const PlaneSystem& system;
  NodeArray& a;
};

// The elimination of one system, or of two that differ only by their loads and head values
// (`second` may be null). The shared coefficients are computed once, by the expressions the
// elimination of either would use, so each plane's values are those of its own elimination.
void eliminate(const PlaneSystem& s, Recursion& rc, const Loads& first, const Loads* second) {
  const FictitiousHead head = headRow(s.head, s.stiffness[entryOf(0)], s.h);
  first.a[entryOf(-1)] = head.constant;
  rc.b[entryOf(-1)] = 0.0;
  rc.c[entryOf(-1)] = head.coefficient;
  first.a[entryOf(0)] = s.head.deflection;
  rc.b[entryOf(0)] = 0.0;
  rc.c[entryOf(0)] = 0.0;
  if (second != nullptr) {
    const PlaneSystem& t = second->system;
    second->a[entryOf(-1)] = headRow(t.head, t.stiffness[entryOf(0)], t.h).constant;
    second->a[entryOf(0)] = t.head.deflection;
  }
  const NodeArray& r = s.stiffness;
  const double h2 = s.h * s.h;  // as equationRow forms them
  const double h4 = h2 * h2;
  for (int m = 1; m <= s.n; ++m) {
    const int k = entryOf(m);
    const double rAfter = m < s.n ? r[k + 1] : r[k];
    const PentaRow row =
        equationRow(r[k - 1], r[k], rAfter, s.axial[k], s.modulus[k], s.load[k], s.h);
    const double bPrime = row.b + row.a * rc.b[k - 2];
    const double diagonal = row.c + row.a * rc.c[k - 2] + bPrime * rc.b[k - 1];
    if (diagonal == 0.0) {
      first.a[k] = rc.b[k] = rc.c[k] = 0.0;
      if (second != nullptr) second->a[k] = 0.0;
      continue;
    }
    first.a[k] = (row.f - row.a * first.a[k - 2] - bPrime * first.a[k - 1]) / diagonal;
    if (second != nullptr) {
      NodeArray& a = second->a;
      const double f = second->system.load[k] * h4;  // row.f of the second system
      a[k] = (f - row.a * a[k - 2] - bPrime * a[k - 1]) / diagonal;
    }
    rc.b[k] = -(row.d + bPrime * rc.c[k - 1]) / diagonal;
    rc.c[k] = -row.e / diagonal;
  }
}

// A deflection as p + u y(n+1) + v y(n+2).
struct TipForm {
  double p = 0.0;
  double u = 0.0;
  double v = 0.0;
};

TipForm combine(double a, double b, const TipForm& first, double c, const TipForm& second) {
  return {a + b * first.p + c * second.p, b * first.u + c * second.u, b * first.v + c * second.v};
}

// The fictitious tip deflections y(n+1), y(n+2) from zero moment and zero shear at the tip.
// Returns whether the coefficients of the loads' part are finite.
bool closeTip(const PlaneSystem& s, const NodeArray& a, const Recursion& rc, NodeArray& y) {
  const int kn = entryOf(s.n);
  const TipForm above{0.0, 1.0, 0.0};  // y(n+1)
  const TipForm below{0.0, 0.0, 1.0};  // y(n+2)
  const TipForm yn = combine(a[kn], rc.b[kn], above, rc.c[kn], below);
  const TipForm yn1 = combine(a[kn - 1], rc.b[kn - 1], yn, rc.c[kn - 1], above);
  const TipForm yn2 = combine(a[kn - 2], rc.b[kn - 2], yn1, rc.c[kn - 2], yn);
  // y(n-1) - 2 y(n) + y(n+1) = 0
  const TipForm moment{yn1.p - 2.0 * yn.p, yn1.u - 2.0 * yn.u + 1.0, yn1.v - 2.0 * yn.v};
  // y(n+2) + g y(n+1) - g y(n-1) - y(n-2) = 0
  const double g = tipShearFactor(s.axial[kn], s.stiffness[kn], s.h);
  const TipForm shear{-g * yn1.p - yn2.p, g - g * yn1.u - yn2.u, 1.0 - g * yn1.v - yn2.v};
  const double determinant = moment.u * shear.v - moment.v * shear.u;
  const bool finite = std::isfinite(g) && std::isfinite(moment.u) && std::isfinite(moment.v) &&
                      std::isfinite(shear.u) && std::isfinite(shear.v) && !std::isnan(determinant);
  if (determinant == 0.0) {
    y[kn + 1] = 0.0;
    y[kn + 2] = 0.0;
    return finite;
  }
  y[kn + 1] = (-moment.p * shear.v + shear.p * moment.v) / determinant;
  y[kn + 2] = (-shear.p * moment.u + moment.p * shear.u) / determinant;
  return finite;
}

void backSubstitute(int n, const NodeArray& a, const Recursion& rc, NodeArray& y) {
  for (int m = n; m >= -1; --m) {
    const int k = entryOf(m);
    y[k] = a[k] + rc.b[k] * y[k + 1] + rc.c[k] * y[k + 2];
  }
  y[entryOf(-2)] = 0.0;
}

}  // namespace

void solvePlane(const PlaneSystem& system, Recursion& recursion, NodeArray& y) {
  eliminate(system, recursion, {system, recursion.a}, nullptr);
  recursion.tipFinite = closeTip(system, recursion.a, recursion, y);
  backSubstitute(system.n, recursion.a, recursion, y);
}

void solvePlanePair(const PlaneSystem& first, const PlaneSystem& second, Recursion& recursion,
                    NodeArray& secondA, NodeArray& yFirst, NodeArray& ySecond) {
  const Loads other{second, secondA};
  eliminate(first, recursion, {first, recursion.a}, &other);
  recursion.tipFinite = closeTip(first, recursion.a, recursion, yFirst);
  closeTip(second, secondA, recursion, ySecond);
  backSubstitute(first.n, recursion.a, recursion, yFirst);
  backSubstitute(second.n, secondA, recursion, ySecond);
}

// A coefficient that overflowed or came from 0/0 leaves b or c of its node, or a later one,
// not finite: what multiplies the loads' part in the elimination (the pivot's row terms)
// enters b and c.
bool zeroLoadsGiveZero(const Recursion& recursion, int n) {
  if (!recursion.tipFinite) return false;
  for (int k = entryOf(-1); k <= entryOf(n); ++k) {
    if (!std::isfinite(recursion.b[k]) || !std::isfinite(recursion.c[k])) return false;
  }
  return true;
}

}  // namespace pilecap
