/*
 * Supplies the head and tip closure of the finite-difference pile equations and evaluates a solved
 * plane. headRow and tipShearFactor give the boundary terms; profileOf and headForce then derive
 * slope, moment, shear and head force from the deflections.
 */
#include "pile/lateral_equations.h"

namespace pilecap {

HeadKind headKind(int connectionCode) {
  if (connectionCode == 1) return HeadKind::Pinned;
  if (connectionCode == 2) return HeadKind::Fixed;
  return HeadKind::Spring;
}

FictitiousHead headRow(const HeadCondition& head, double headStiffness, double h) {
  switch (head.kind) {
    case HeadKind::Pinned:
      return {2.0 * head.deflection, -1.0};
    case HeadKind::Fixed:
      return {-2.0 * h * head.slope, 1.0};
    case HeadKind::Spring:
      break;
  }
  // R0 (y(-1) - 2 y0 + y1) / h^2 = k_r ((y1 - y(-1)) / (2h) - S), solved for y(-1).
  const double r0 = headStiffness;
  const double k = head.spring;
  const double denominator = 2.0 * r0 + h * k;
  // With k = 0 this reduces to the pinned row, 2 y0 and -1; as k grows it approaches the fixed
  // row, -2 h S and 1.
  return {(4.0 * r0 * head.deflection - 2.0 * h * h * k * head.slope) / denominator,
          (h * k - 2.0 * r0) / denominator};
}

double tipShearFactor(double q, double r, double h) { return q * h * h / r - 2.0; }

void profileOf(int n, double h, const NodeArray& y, const NodeArray& stiffness,
               const NodeArray& axial, const PlaneProfile& out) {
  const double h2 = h * h;
  // Reads y from node -2 to n + 2, so the fictitious nodes must be filled before the call. The
  // shears below need the moments of both neighbours, hence a separate loop.
  for (int i = -1; i <= n + 1; ++i) {
    const int k = entryOf(i);
    const int real = entryOf(i < 0 ? 0 : (i > n ? n : i));
    out.slope[k] = (y[k + 1] - y[k - 1]) / (2.0 * h);
    out.moment[k] = -stiffness[real] * (y[k - 1] - 2.0 * y[k] + y[k + 1]) / h2;
  }
  const int head = entryOf(0);
  out.shear[head] = axial[head] * out.slope[head] - (out.moment[head + 1] - out.moment[head]) / h;
  for (int i = 1; i <= n; ++i) {
    const int k = entryOf(i);
    out.shear[k] = axial[k] * out.slope[k] - (out.moment[k + 1] - out.moment[k - 1]) / (2.0 * h);
  }
}

double headForce(int n, double h, const NodeArray& modulus, const NodeArray& y,
                 const NodeArray& load) {
  const int head = entryOf(0);
  const int tip = entryOf(n);
  double sum = 0.5 * modulus[head] * y[head] - load[head];
  for (int k = head + 1; k < tip; ++k) sum += modulus[k] * y[k] - load[k];
  sum += 0.5 * modulus[tip] * y[tip] - load[tip];
  // For n = 2, h = 2, and modulus 10, y = 1 and load 1 at each node: (5 - 1) + (10 - 1) + (5 - 1)
  // = 17, giving 34.
  return h * sum;
}

}  // namespace pilecap
