// Piecewise-linear curve tables of the problem store.
#pragma once

#include <cstddef>
#include <vector>

namespace pilecap {

struct CurvePoint {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

// A piecewise-linear table in the order read: never sorted or merged, since the
// interpolations walk the points as given. x is the deformation-like value (deflection,
// displacement, rotation, curvature, depth), y the force-like value, whatever order the
// file writes them in.
struct CurveTable {
  std::vector<CurvePoint> points;

  std::size_t size() const { return points.size(); }
  bool empty() const { return points.empty(); }
  void add(double x, double y) { points.push_back({x, y}); }

  friend bool operator==(const CurveTable&, const CurveTable&) = default;
};

}  // namespace pilecap
