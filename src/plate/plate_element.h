// The flat-shell element of the flexible cap: an isoparametric quadrilateral of 4, 8
// (serendipity) or 9 (Lagrange) nodes that joins plane stress with a Mindlin plate
// (Hinton & Owen, Finite Element Software for Plates and Shells, 1984: shear factor 5/6,
// reduced NGAUS × NGAUS integration of bending and shear), plus a drilling penalty.
//
// Six variables per node, in this order: UX, UY (membrane), UZ (deflection), ROTX, ROTY
// (rotations of the normal), ROTZ (drilling rotation).
//
// Sign convention, fixed here for the whole plate:
//   ROTX, ROTY are the slopes of the normal: in a thin plate ROTX = ∂UZ/∂x, ROTY = ∂UZ/∂y;
//   membrane stresses (SIGMA_XX, SIGMA_YY, SIGMA_XY) = Dm·(∂UX/∂x, ∂UY/∂y, ∂UX/∂y + ∂UY/∂x),
//   moments (X-, Y-, XY-MOMENT) = Db·(∂ROTX/∂x, ∂ROTY/∂y, ∂ROTX/∂y + ∂ROTY/∂x),
//   shears (XZ-, YZ-S,FORCE) = Ds·(∂UZ/∂x − ROTX, ∂UZ/∂y − ROTY),
// with Dm = E/(1 − ν²)·[[1, ν, 0], [ν, 1, 0], [0, 0, (1 − ν)/2]], Db = t³/12·Dm and
// Ds = E·t/(2.4·(1 + ν)) (membrane stresses carry no thickness; the stiffness does). A plate
// bent by a load along +UZ between simple supports has negative moments at mid-span.
//
// ROTZ, which plane stress leaves without stiffness, is tied to the membrane rotation
// ω = ½(∂UY/∂x − ∂UX/∂y) by the penalty ½·α·G·t·∫(ROTZ − ω)² dA, G = E/(2(1 + ν)),
// α = kDrillingPenalty = 1 (γ = G, as Hughes & Brezzi, Comput. Methods Appl. Mech. Eng. 72,
// 1989, propose), integrated 3 × 3 whatever NGAUS is: a free mesh keeps exactly its six rigid
// movements (without the penalty a free 2 × 2 mesh has 21 more), and a torsional spring at a
// node turns the membrane with it. The in-plane cantilever of the tests moves by less than
// 1e-6 of its deflection between α = 1e-4 and α = 1.
//
// Gauss points and weights are the exact double values, so that patch tests hold to rounding.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include <Eigen/Dense>

namespace pilecap::plate {

inline constexpr int kDofsPerNode = 6;
inline constexpr int kResultantCount = 8;
inline constexpr double kDrillingPenalty = 1.0;
inline constexpr double kShearDivisor = 2.4;  // E·t/(2.4·(1 + ν)): shear factor 5/6

struct PlateMaterial {
  double youngsModulus = 0.0;
  double poissonsRatio = 0.0;
  double thickness = 0.0;
};

using NodeCoordinates = std::vector<std::array<double, 2>>;

// Natural coordinates of the element's nodes: corners (−1, −1), (1, −1), (1, 1), (−1, 1), the
// mid-sides (0, −1), (1, 0), (0, 1), (−1, 0), then the centre.
std::array<double, 2> naturalNode(int node);

struct Shape {
  int count = 0;
  std::array<double, 9> value{};
  std::array<double, 9> dXi{};
  std::array<double, 9> dEta{};
};
Shape shapeFunctions(int nodeCount, double xi, double eta);

struct GaussRule {
  std::vector<double> points;
  std::vector<double> weights;
};
GaussRule gaussRule(int pointsPerDirection);

// JACOB2: the point's coordinates, det J and the Cartesian derivatives; none when det J ≤ 0.
struct CartesianPoint {
  double x = 0.0;
  double y = 0.0;
  double detJ = 0.0;
  Shape shape;
  std::array<double, 9> dX{};
  std::array<double, 9> dY{};
};
std::optional<CartesianPoint> JACOB2(const NodeCoordinates& nodes, double xi, double eta);

// The smallest det J over the element's NGAUS × NGAUS points and the 3 × 3 points of the
// drilling term.
double smallestJacobian(const NodeCoordinates& nodes, int gaussPoints);

// Point location: the natural coordinates of (x, y) by Newton iteration from the centre
// (steps below 1e-10), when the point lies in the element (|ξ|, |η| ≤ 1 + 1e-9, so that a point
// on a shared side belongs to the first element that holds it).
std::optional<std::array<double, 2>> naturalCoordinates(const NodeCoordinates& nodes, double x,
                                                        double y);

// Stiffness of 6·NNODE variables; none when det J ≤ 0 at a point.
std::optional<Eigen::MatrixXd> elementStiffness(const NodeCoordinates& nodes,
                                                const PlateMaterial& material, int gaussPoints);

// Consistent nodal loads of a load per unit area on each of the six variables.
std::optional<Eigen::VectorXd> elementLoad(const NodeCoordinates& nodes,
                                           const std::array<double, 6>& perArea,
                                           int gaussPoints);

struct PointResultants {
  double x = 0.0;
  double y = 0.0;
  std::array<double, kResultantCount> values{};
};
// The eight resultants at each Gauss point, points ordered ξ fastest.
std::optional<std::vector<PointResultants>> elementResultants(const NodeCoordinates& nodes,
                                                              const PlateMaterial& material,
                                                              int gaussPoints,
                                                              const Eigen::VectorXd& displacement);

// The eight resultants at each of the element's nodes, extrapolated from its Gauss points: the
// tensor-product Lagrange polynomial through the NGAUS × NGAUS point values, evaluated at the
// node's natural coordinates (Hinton & Owen's rule: bilinear from 2 × 2, biquadratic from
// 3 × 3, the constant from 1 × 1). A field the points sample exactly, a constant one in any
// element, comes back exactly. Nodes in element order.
using NodeResultants = std::array<double, kResultantCount>;
std::optional<std::vector<NodeResultants>> elementNodalResultants(
    const NodeCoordinates& nodes, const PlateMaterial& material, int gaussPoints,
    const Eigen::VectorXd& displacement);

}  // namespace pilecap::plate
