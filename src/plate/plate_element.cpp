/*
 * Computes the stiffness matrix, area loads and stress resultants of one flat-shell quadrilateral
 * by numerical integration. The integration loop asks for the mapping at each Gauss point, the
 * resulting x and y derivatives are arranged into strain rows, and these are combined with the
 * material matrices. A mapping that is not positive at a point makes the whole integral fail with
 * nullopt, and that result is passed up to the caller. Nodal resultants are extrapolated from the
 * point resultants, so they depend on the order in which the points are visited. Nothing is kept
 * between calls.
 */
#include "plate/plate_element.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pilecap::plate {

namespace {

// The order carries meaning: the 4-node shape reads the first four rows, the 8-node shape the
// first eight and the 9-node shape all nine, so the corners must stay ahead of the mid-sides and
// the centre last.
constexpr std::array<std::array<double, 2>, 9> kNaturalNodes{{{-1.0, -1.0},
                                                               {1.0, -1.0},
                                                               {1.0, 1.0},
                                                               {-1.0, 1.0},
                                                               {0.0, -1.0},
                                                               {1.0, 0.0},
                                                               {0.0, 1.0},
                                                               {-1.0, 0.0},
                                                               {0.0, 0.0}}};

// Quadratic Lagrange polynomial of the node at s_i ∈ {−1, 0, 1} and its derivative.
std::array<double, 2> lagrange(double si, double s) {
  // Each polynomial is 1 at its own node and 0 at the other two: for the node at −1, s = −1 gives
  // 0.5·(−1)·(−2) = 1, while s = 0 and s = 1 give 0.
  if (si < 0.0) return {0.5 * s * (s - 1.0), s - 0.5};
  if (si > 0.0) return {0.5 * s * (s + 1.0), s + 0.5};
  return {1.0 - s * s, -2.0 * s};
}

void bilinear(Shape& shape, double xi, double eta) {
  for (int i = 0; i < 4; ++i) {
    const auto [xa, ea] = kNaturalNodes[i];
    shape.value[i] = 0.25 * (1.0 + xi * xa) * (1.0 + eta * ea);
    shape.dXi[i] = 0.25 * xa * (1.0 + eta * ea);
    shape.dEta[i] = 0.25 * ea * (1.0 + xi * xa);
  }
}

void serendipity(Shape& shape, double xi, double eta) {
  for (int i = 0; i < 4; ++i) {
    const auto [xa, ea] = kNaturalNodes[i];
    const double s = 1.0 + xi * xa;
    const double t = 1.0 + eta * ea;
    // This factor makes a corner function vanish at the mid-sides. For corner (−1, −1), the point
    // (0, −1) gives 0 + 1 − 1 = 0, and the corner itself gives 1 with s = t = 2, hence the value
    // 0.25·2·2·1 = 1.
    const double sum = xi * xa + eta * ea - 1.0;
    shape.value[i] = 0.25 * s * t * sum;
    shape.dXi[i] = 0.25 * xa * t * (sum + s);
    shape.dEta[i] = 0.25 * ea * s * (sum + t);
  }
  for (int i = 4; i < 8; ++i) {
    const auto [xa, ea] = kNaturalNodes[i];
    // The exact comparison holds because the coordinates are literals. Here the node lies on a
    // side η = ±1, so its function is quadratic along ξ and linear across.
    if (xa == 0.0) {
      shape.value[i] = 0.5 * (1.0 - xi * xi) * (1.0 + eta * ea);
      shape.dXi[i] = -xi * (1.0 + eta * ea);
      shape.dEta[i] = 0.5 * ea * (1.0 - xi * xi);
    } else {
      shape.value[i] = 0.5 * (1.0 + xi * xa) * (1.0 - eta * eta);
      shape.dXi[i] = 0.5 * xa * (1.0 - eta * eta);
      shape.dEta[i] = -eta * (1.0 + xi * xa);
    }
  }
}

void biquadratic(Shape& shape, double xi, double eta) {
  for (int i = 0; i < 9; ++i) {
    const auto [lx, dlx] = lagrange(kNaturalNodes[i][0], xi);
    const auto [ly, dly] = lagrange(kNaturalNodes[i][1], eta);
    shape.value[i] = lx * ly;
    shape.dXi[i] = dlx * ly;
    shape.dEta[i] = lx * dly;
  }
}

struct Matrices {
  Eigen::Matrix3d membrane;  // without the thickness
  Eigen::Matrix3d bending;
  double shear = 0.0;
  double drilling = 0.0;  // α·G·t
};

// Bending, shear and drilling already contain the thickness; the membrane matrix does not, so that
// it yields stresses directly and the stiffness must multiply by t itself. Poisson's ratio must
// not be 1 or −1, which would divide by zero.
Matrices materialMatrices(const PlateMaterial& material) {
  const double e = material.youngsModulus;
  const double nu = material.poissonsRatio;
  const double t = material.thickness;
  Eigen::Matrix3d pattern;
  pattern << 1.0, nu, 0.0, nu, 1.0, 0.0, 0.0, 0.0, 0.5 * (1.0 - nu);
  Matrices m;
  m.membrane = e / (1.0 - nu * nu) * pattern;
  m.bending = t * t * t / 12.0 * m.membrane;
  m.shear = e * t / (kShearDivisor * (1.0 + nu));
  m.drilling = kDrillingPenalty * e / (2.0 * (1.0 + nu)) * t;
  return m;
}

int nodeCountOf(const NodeCoordinates& nodes) { return static_cast<int>(nodes.size()); }

// Strain–displacement rows of one point, 6·NNODE columns.
struct StrainRows {
  Eigen::MatrixXd membrane;  // 3 rows: ε_x, ε_y, γ_xy
  Eigen::MatrixXd bending;   // 3 rows: κ_x, κ_y, κ_xy
  Eigen::MatrixXd shear;     // 2 rows: γ_xz, γ_yz
  Eigen::RowVectorXd drilling;  // ROTZ − ω
};

// Column 6·i + d belongs to variable d of node i, the same numbering as the element's displacement
// and load vectors.
StrainRows strainRows(const CartesianPoint& p) {
  const int n = p.shape.count;
  StrainRows rows{Eigen::MatrixXd::Zero(3, 6 * n), Eigen::MatrixXd::Zero(3, 6 * n),
                  Eigen::MatrixXd::Zero(2, 6 * n), Eigen::RowVectorXd::Zero(6 * n)};
  for (int i = 0; i < n; ++i) {
    const int c = 6 * i;
    const double dx = p.dX[i];
    const double dy = p.dY[i];
    const double value = p.shape.value[i];
    rows.membrane(0, c) = dx;
    rows.membrane(1, c + 1) = dy;
    rows.membrane(2, c) = dy;
    rows.membrane(2, c + 1) = dx;
    rows.bending(0, c + 3) = dx;
    rows.bending(1, c + 4) = dy;
    rows.bending(2, c + 3) = dy;
    rows.bending(2, c + 4) = dx;
    rows.shear(0, c + 2) = dx;
    rows.shear(0, c + 3) = -value;
    rows.shear(1, c + 2) = dy;
    rows.shear(1, c + 4) = -value;
    // These three entries form ROTZ − ½(∂UY/∂x − ∂UX/∂y). A rigid turn θ, with UX = −θy, UY = θx
    // and ROTZ = θ, gives −θ/2 − θ/2 + θ = 0, so it costs no energy.
    rows.drilling(c) = 0.5 * dy;
    rows.drilling(c + 1) = -0.5 * dx;
    rows.drilling(c + 5) = value;
  }
  return rows;
}

// Calls `visit(point, weight·det J)` at every point of the rule; false when det J ≤ 0.
template <typename Visit>
bool integrate(const NodeCoordinates& nodes, int gaussPoints, Visit&& visit) {
  const GaussRule rule = gaussRule(gaussPoints);
  // η is the outer loop and ξ the inner one; the nodal extrapolation indexes the stored points on
  // that assumption.
  for (std::size_t j = 0; j < rule.points.size(); ++j) {
    for (std::size_t i = 0; i < rule.points.size(); ++i) {
      const std::optional<CartesianPoint> point = JACOB2(nodes, rule.points[i], rule.points[j]);
      // Earlier points have been visited by now, so whatever the visitor accumulated is incomplete
      // and must be discarded when the result is false.
      if (!point) return false;
      visit(*point, rule.weights[i] * rule.weights[j] * point->detJ);
    }
  }
  return true;
}

}  // namespace

// The checked access throws std::out_of_range for a node outside 0 to 8.
std::array<double, 2> naturalNode(int node) { return kNaturalNodes.at(node); }

// A count such as 6 matches no branch and leaves all values and derivatives zero; det J is then 0
// and JACOB2 returns nullopt.
Shape shapeFunctions(int nodeCount, double xi, double eta) {
  Shape shape;
  shape.count = nodeCount;
  if (nodeCount == 4) bilinear(shape, xi, eta);
  if (nodeCount == 8) serendipity(shape, xi, eta);
  if (nodeCount == 9) biquadratic(shape, xi, eta);
  return shape;
}

// Every argument other than 1 or 2 selects the three-point rule. The weights of each rule sum to
// 2, the length of [−1, 1], so a 2 × 1 rectangle with det J = 0.5 integrates to 4·0.5 = 2, its
// area.
GaussRule gaussRule(int pointsPerDirection) {
  if (pointsPerDirection == 1) return {{0.0}, {2.0}};
  if (pointsPerDirection == 2) {
    const double g = 1.0 / std::sqrt(3.0);
    return {{-g, g}, {1.0, 1.0}};
  }
  const double g = std::sqrt(0.6);
  return {{-g, 0.0, g}, {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0}};
}

std::optional<CartesianPoint> JACOB2(const NodeCoordinates& nodes, double xi, double eta) {
  CartesianPoint p;
  p.shape = shapeFunctions(nodeCountOf(nodes), xi, eta);
  double xXi = 0.0, xEta = 0.0, yXi = 0.0, yEta = 0.0;
  for (int i = 0; i < p.shape.count; ++i) {
    const auto [x, y] = nodes[i];
    p.x += p.shape.value[i] * x;
    p.y += p.shape.value[i] * y;
    xXi += p.shape.dXi[i] * x;
    xEta += p.shape.dEta[i] * x;
    yXi += p.shape.dXi[i] * y;
    yEta += p.shape.dEta[i] * y;
  }
  p.detJ = xXi * yEta - yXi * xEta;
  // Written as a negation so that a NaN is rejected too. A positive value needs the nodes numbered
  // counter-clockwise in the x-y plane.
  if (!(p.detJ > 0.0)) return std::nullopt;
  for (int i = 0; i < p.shape.count; ++i) {
    // This applies the inverse of the 2 × 2 Jacobian to the natural derivatives, which is why det
    // J had to be checked first.
    p.dX[i] = (yEta * p.shape.dXi[i] - yXi * p.shape.dEta[i]) / p.detJ;
    p.dY[i] = (-xEta * p.shape.dXi[i] + xXi * p.shape.dEta[i]) / p.detJ;
  }
  return p;
}

// The mapping is evaluated here without JACOB2, which would give up at the first bad point: a zero
// or negative determinant is the very value to be reported.
double smallestJacobian(const NodeCoordinates& nodes, int gaussPoints) {
  double smallest = std::numeric_limits<double>::infinity();
  for (const int rule : {gaussPoints, 3}) {
    const GaussRule points = gaussRule(rule);
    for (const double eta : points.points) {
      for (const double xi : points.points) {
        const Shape shape = shapeFunctions(nodeCountOf(nodes), xi, eta);
        double xXi = 0.0, xEta = 0.0, yXi = 0.0, yEta = 0.0;
        for (int i = 0; i < shape.count; ++i) {
          xXi += shape.dXi[i] * nodes[i][0];
          xEta += shape.dEta[i] * nodes[i][0];
          yXi += shape.dXi[i] * nodes[i][1];
          yEta += shape.dEta[i] * nodes[i][1];
        }
        smallest = std::min(smallest, xXi * yEta - yXi * xEta);
      }
    }
  }
  return smallest;
}

std::optional<std::array<double, 2>> naturalCoordinates(const NodeCoordinates& nodes, double x,
                                                        double y) {
  constexpr int kMaxSteps = 30;
  double xi = 0.0, eta = 0.0;
  // A rectangle with evenly placed nodes maps linearly, so one step arrives and a second confirms.
  // On 0..4 × 0..2 the point (3, 1) starts from centre (2, 1) with det = 2·1, giving ξ = 1·1/2 =
  // 0.5 and η = 0.
  for (int step = 0; step < kMaxSteps; ++step) {
    const Shape shape = shapeFunctions(nodeCountOf(nodes), xi, eta);
    double px = 0.0, py = 0.0, xXi = 0.0, xEta = 0.0, yXi = 0.0, yEta = 0.0;
    for (int i = 0; i < shape.count; ++i) {
      px += shape.value[i] * nodes[i][0];
      py += shape.value[i] * nodes[i][1];
      xXi += shape.dXi[i] * nodes[i][0];
      xEta += shape.dEta[i] * nodes[i][0];
      yXi += shape.dXi[i] * nodes[i][1];
      yEta += shape.dEta[i] * nodes[i][1];
    }
    const double det = xXi * yEta - yXi * xEta;
    // Unlike in JACOB2 a negative determinant is accepted, since Newton only needs an invertible
    // matrix.
    if (!(std::abs(det) > 0.0) || !std::isfinite(det)) return std::nullopt;
    const double dXi = (yEta * (x - px) - xEta * (y - py)) / det;
    const double dEta = (-yXi * (x - px) + xXi * (y - py)) / det;
    xi += dXi;
    eta += dEta;
    // An iterate this far outside the element is treated as diverging and ends the search.
    if (!std::isfinite(xi) || !std::isfinite(eta) || std::abs(xi) > 10.0 || std::abs(eta) > 10.0) {
      return std::nullopt;
    }
    if (std::abs(dXi) < 1.0e-10 && std::abs(dEta) < 1.0e-10) {
      constexpr double kInside = 1.0 + 1.0e-9;
      if (std::abs(xi) > kInside || std::abs(eta) > kInside) return std::nullopt;
      // The clamp removes the tolerated excess of up to 1e-9, so callers receive coordinates
      // within [−1, 1].
      return std::array{std::clamp(xi, -1.0, 1.0), std::clamp(eta, -1.0, 1.0)};
    }
  }
  return std::nullopt;
}

std::optional<Eigen::MatrixXd> elementStiffness(const NodeCoordinates& nodes,
                                                const PlateMaterial& material, int gaussPoints) {
  const Matrices m = materialMatrices(material);
  const int size = 6 * nodeCountOf(nodes);
  Eigen::MatrixXd k = Eigen::MatrixXd::Zero(size, size);
  const bool reduced = integrate(nodes, gaussPoints, [&](const CartesianPoint& p, double dv) {
    const StrainRows b = strainRows(p);
    k += (material.thickness * dv) * b.membrane.transpose() * m.membrane * b.membrane;
    k += dv * b.bending.transpose() * m.bending * b.bending;
    k += (m.shear * dv) * b.shear.transpose() * b.shear;
  });
  // Drilling has its own pass because its rule is fixed at 3 × 3. Both passes add to the same
  // matrix, so a failure of either one invalidates k.
  const bool full = integrate(nodes, 3, [&](const CartesianPoint& p, double dv) {
    const StrainRows b = strainRows(p);
    k += (m.drilling * dv) * b.drilling.transpose() * b.drilling;
  });
  if (!reduced || !full) return std::nullopt;
  return k;
}

std::optional<Eigen::VectorXd> elementLoad(const NodeCoordinates& nodes,
                                           const std::array<double, 6>& perArea,
                                           int gaussPoints) {
  Eigen::VectorXd f = Eigen::VectorXd::Zero(6 * nodeCountOf(nodes));
  const bool ok = integrate(nodes, gaussPoints, [&](const CartesianPoint& p, double dv) {
    for (int i = 0; i < p.shape.count; ++i) {
      // The shape functions sum to 1, so the nodal loads add up to load times area. With 10 per
      // unit area on an 8-node rectangle of area 2, corners get −20/12 each and mid-sides 20/3,
      // together 20.
      for (int d = 0; d < 6; ++d) f(6 * i + d) += p.shape.value[i] * perArea[d] * dv;
    }
  });
  if (!ok) return std::nullopt;
  return f;
}

std::optional<std::vector<PointResultants>> elementResultants(
    const NodeCoordinates& nodes, const PlateMaterial& material, int gaussPoints,
    const Eigen::VectorXd& displacement) {
  const Matrices m = materialMatrices(material);
  std::vector<PointResultants> points;
  // The integration weight is ignored: the loop serves only to visit the points in order and to
  // check the mapping.
  const bool ok = integrate(nodes, gaussPoints, [&](const CartesianPoint& p, double) {
    const StrainRows b = strainRows(p);
    const Eigen::Vector3d sigma = m.membrane * (b.membrane * displacement);
    const Eigen::Vector3d moment = m.bending * (b.bending * displacement);
    const Eigen::Vector2d shear = m.shear * (b.shear * displacement);
    points.push_back({p.x,
                      p.y,
                      {sigma(0), sigma(1), sigma(2), moment(0), moment(1), moment(2), shear(0),
                       shear(1)}});
  });
  if (!ok) return std::nullopt;
  return points;
}

namespace {

// The 1-D Lagrange polynomials through the Gauss points, at ξ.
std::vector<double> lagrangeAt(const std::vector<double>& points, double xi) {
  std::vector<double> weights(points.size(), 1.0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (k != i) weights[i] *= (xi - points[k]) / (points[i] - points[k]);
    }
  }
  return weights;
}

}  // namespace

std::optional<std::vector<NodeResultants>> elementNodalResultants(
    const NodeCoordinates& nodes, const PlateMaterial& material, int gaussPoints,
    const Eigen::VectorXd& displacement) {
  const auto points = elementResultants(nodes, material, gaussPoints, displacement);
  if (!points) return std::nullopt;
  // This must be the rule the resultants were sampled with, or the weights would be paired with
  // the wrong points.
  const std::vector<double> gauss = gaussRule(gaussPoints).points;
  const std::size_t n = gauss.size();
  std::vector<NodeResultants> values(nodes.size(), NodeResultants{});
  for (std::size_t node = 0; node < nodes.size(); ++node) {
    const auto [xi, eta] = naturalNode(static_cast<int>(node));
    const std::vector<double> along = lagrangeAt(gauss, xi), across = lagrangeAt(gauss, eta);
    for (std::size_t j = 0; j < n; ++j) {
      for (std::size_t i = 0; i < n; ++i) {
        const double weight = along[i] * across[j];
        const PointResultants& point = (*points)[j * n + i];  // ξ fastest
        for (std::size_t k = 0; k < kResultantCount; ++k) values[node][k] += weight * point.values[k];
      }
    }
  }
  return values;
}

}  // namespace pilecap::plate
