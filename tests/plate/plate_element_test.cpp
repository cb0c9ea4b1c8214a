#include "plate/plate_element.h"

#include <gtest/gtest.h>

#include <numbers>

#include <Eigen/Eigenvalues>

#include "plate/plate_assembly.h"

namespace pilecap::plate {
namespace {

using testing::assembledPlate;
using testing::denseStiffness;
using testing::elementDisplacement;
using testing::elementNodes;
using testing::gridMesh;

constexpr double kPi = std::numbers::pi;

struct ElementForm {
  int nodes;
  int gaussPoints;
};
constexpr ElementForm kForms[] = {{4, 2}, {8, 2}, {8, 3}, {9, 3}};

// A 2 × 2 patch whose inner grid points are moved off the grid: straight-sided elements of
// different shapes.
std::array<double, 2> distorted(double x, double y) {
  const bool inner = x > 0.0 && x < 2.0 && y > 0.0 && y < 2.0;
  if (!inner) return {x, y};
  return {x + 0.15 * (y - 1.0) + 0.1, y + 0.1 * (x - 1.0) - 0.05};
}

// An affine image of a grid of unequal columns: parallelograms of different sizes, on which
// 8- and 9-node elements hold every quadratic field.
std::array<double, 2> sheared(double x, double y) {
  const double u = x < 1.0 ? 0.8 * x : 0.8 + 1.2 * (x - 1.0);
  return {u + 0.3 * y, 0.9 * y};
}

TEST(PlateElement, CounterClockwiseCornersPassJacob2AndClockwiseOnesHalt) {
  NodeCoordinates ccw{{0, 0}, {2, 0}, {2, 1}, {0, 1}, {1, 0}, {2, 0.5}, {1, 1}, {0, 0.5}};
  NodeCoordinates cw{{0, 1}, {2, 1}, {2, 0}, {0, 0}, {1, 1}, {2, 0.5}, {1, 0}, {0, 0.5}};
  const PlateMaterial material{1.0, 0.3, 0.1};
  EXPECT_GT(smallestJacobian(ccw, 2), 0.0);
  EXPECT_TRUE(elementStiffness(ccw, material, 2).has_value());
  EXPECT_LT(smallestJacobian(cw, 2), 0.0);
  EXPECT_FALSE(elementStiffness(cw, material, 2).has_value());
}

// E = 1, ν = 0, t = 1: a unit curvature gives the bending factor 1/12, a unit shear strain
// the shear factor 1/2.4, a unit membrane strain the stress 1.
TEST(PlateElement, MaterialFactorsOfUnitProperties) {
  const PlateMesh mesh = gridMesh(1, 1, 8, 1.0, 1.0);
  const PlateMaterial material{1.0, 0.0, 1.0};
  struct Case {
    const char* field;
    int dof;                                        // variable set at each node
    std::function<double(double, double)> value;    // its value at (x, y)
    int resultant;
    double expected;
  };
  const Case cases[] = {
      {"UX = x", 0, [](double x, double) { return x; }, 0, 1.0},
      {"ROTX = x", 3, [](double x, double) { return x; }, 3, 1.0 / 12.0},
      {"UZ = x", 2, [](double x, double) { return x; }, 6, 1.0 / 2.4},
  };
  for (const Case& c : cases) {
    Eigen::VectorXd u = Eigen::VectorXd::Zero(48);
    for (int i = 0; i < 8; ++i) {
      const auto [x, y] = mesh.nodes[mesh.elements[0][i] - 1];
      u(6 * i + c.dof) = c.value(x, y);
    }
    const auto points = *elementResultants(elementNodes(mesh, 0), material, 2, u);
    for (const PointResultants& p : points) {
      EXPECT_NEAR(p.values[c.resultant], c.expected, 1e-14) << c.field;
    }
  }
}

// The six rigid movements of a distorted element of every form: no forces, no resultants.
TEST(PlateElement, RigidMovementsGiveNoForcesAndNoResultants) {
  const PlateMaterial material{3.0e4, 0.2, 0.5};
  for (const ElementForm form : kForms) {
    const PlateMesh mesh = gridMesh(2, 2, form.nodes, 2.0, 2.0, distorted);
    const NodeCoordinates nodes = elementNodes(mesh, 3);
    const Eigen::MatrixXd k = *elementStiffness(nodes, material, form.gaussPoints);
    for (int mode = 0; mode < 6; ++mode) {
      Eigen::VectorXd u = Eigen::VectorXd::Zero(6 * form.nodes);
      for (int i = 0; i < form.nodes; ++i) {
        const auto [x, y] = nodes[i];
        const std::array<std::array<double, 6>, 6> movements{{{1, 0, 0, 0, 0, 0},
                                                              {0, 1, 0, 0, 0, 0},
                                                              {0, 0, 1, 0, 0, 0},
                                                              {0, 0, x, 1, 0, 0},
                                                              {0, 0, y, 0, 1, 0},
                                                              {-y, x, 0, 0, 0, 1}}};
        for (int d = 0; d < 6; ++d) u(6 * i + d) = movements[mode][d];
      }
      EXPECT_LT((k * u).lpNorm<Eigen::Infinity>(), 1e-10 * k.lpNorm<Eigen::Infinity>())
          << form.nodes << " nodes, mode " << mode;
      const auto points = elementResultants(nodes, material, form.gaussPoints, u).value();
      for (const PointResultants& p : points) {
        for (const double value : p.values) EXPECT_NEAR(value, 0.0, 1e-10) << "mode " << mode;
      }
    }
  }
}

// A free 2 × 2 mesh has its six rigid movements and no other mode without energy: the drilling
// penalty leaves the in-plane rotation free and holds every other ROTZ field.
TEST(PlateElement, FreeTwoByTwoMeshHasExactlySixZeroEigenvalues) {
  const PlateMaterial material{1.0, 0.3, 0.2};
  for (const ElementForm form : kForms) {
    const Eigen::MatrixXd k =
        denseStiffness(gridMesh(2, 2, form.nodes, 2.0, 1.5, distorted), material, form.gaussPoints);
    ASSERT_LT((k - k.transpose()).lpNorm<Eigen::Infinity>(), 1e-14);
    const Eigen::VectorXd values = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(k).eigenvalues();
    const double largest = values.cwiseAbs().maxCoeff();
    int zero = 0;
    for (const double v : values) zero += std::abs(v) < 1e-10 * largest ? 1 : 0;
    EXPECT_EQ(zero, 6) << form.nodes << " nodes, " << form.gaussPoints << " points; the 7th "
                       << values(6) / largest;
  }
}

struct PatchField {
  const char* name;
  std::function<std::array<double, 6>(double, double)> field;
  std::array<double, 8> resultants;  // constant at every point
};

// Patch tests: the boundary nodes held at an exact field, the inner nodes free. A linear
// membrane field with its rotation in ROTZ, on the distorted patch; a constant-curvature
// bending field (w quadratic, ROTX, ROTY its slopes, no shear), on the parallelogram patch.
TEST(PlateElement, PatchTestsHoldMembraneAndBendingFieldsExactly) {
  const double e = 2.0, nu = 0.25, t = 0.3;
  const double c = e / (1.0 - nu * nu);
  const double db = c * t * t * t / 12.0;
  const PlateMaterial material{e, nu, t};
  // ε = (0.002, −0.001, 0.003), ω = (∂v/∂x − ∂u/∂y)/2 = (0.004 − (−0.001))/2
  const PatchField membrane{
      "membrane",
      [](double x, double y) {
        return std::array{0.01 + 0.002 * x - 0.001 * y, -0.02 + 0.004 * x - 0.001 * y, 0.0, 0.0,
                          0.0, 0.0025};
      },
      {c * (0.002 - nu * 0.001), c * (nu * 0.002 - 0.001), c * (1 - nu) / 2 * 0.003, 0, 0, 0, 0,
       0}};
  // w = (3x² − 2y² + xy)/1000 + 0.01: κ = (6, −4, 2)/1000
  const PatchField bending{
      "bending",
      [](double x, double y) {
        return std::array{0.0, 0.0, (3 * x * x - 2 * y * y + x * y) / 1000 + 0.01,
                          (6 * x + y) / 1000, (-4 * y + x) / 1000, 0.0};
      },
      {0, 0, 0, db * (0.006 - nu * 0.004), db * (nu * 0.006 - 0.004), db * (1 - nu) / 2 * 0.002,
       0, 0}};
  struct Patch {
    const PatchField* field;
    std::function<std::array<double, 2>(double, double)> map;
  };
  const Patch patches[] = {{&membrane, distorted}, {&bending, sheared}};
  for (const Patch& patch : patches) {
    for (const ElementForm form : kForms) {
      if (patch.field == &bending && form.nodes == 4) continue;  // w is bilinear there
      const PlateMesh mesh = gridMesh(2, 2, form.nodes, 2.0, 2.0, patch.map);
      PlateSolver solver = assembledPlate(mesh, material, form.gaussPoints);
      // The boundary: every node of a side element that is not in the middle of the patch.
      std::vector<bool> inner(mesh.nodes.size(), false);
      const auto [cx, cy] = patch.map(1.0, 1.0);
      for (std::size_t n = 0; n < mesh.nodes.size(); ++n) {
        const auto [x, y] = mesh.nodes[n];
        inner[n] = std::hypot(x - cx, y - cy) < 0.35;
      }
      for (std::size_t n = 0; n < mesh.nodes.size(); ++n) {
        if (inner[n]) continue;
        const auto value = patch.field->field(mesh.nodes[n][0], mesh.nodes[n][1]);
        for (int d = 0; d < 6; ++d) solver.prescribe(static_cast<int>(n + 1), d + 1, value[d]);
      }
      const PlateSolution solution = solver.solve();
      ASSERT_TRUE(solution.solved());
      for (std::size_t n = 0; n < mesh.nodes.size(); ++n) {
        const auto value = patch.field->field(mesh.nodes[n][0], mesh.nodes[n][1]);
        for (int d = 0; d < 6; ++d) {
          EXPECT_NEAR(solution.displacement(6 * n + d), value[d], 1e-12)
              << patch.field->name << " " << form.nodes << " nodes, node " << n + 1;
        }
      }
      for (std::size_t el = 0; el < mesh.elements.size(); ++el) {
        const Eigen::VectorXd u = elementDisplacement(mesh, el, solution.displacement);
        const auto points =
            elementResultants(elementNodes(mesh, el), material, form.gaussPoints, u).value();
        for (const PointResultants& p : points) {
          for (int r = 0; r < 8; ++r) {
            EXPECT_NEAR(p.values[r], patch.field->resultants[r], 1e-12)
                << patch.field->name << " " << form.nodes << " nodes, resultant " << r;
          }
        }
        // The constant field extrapolated to the nodes is the same constant.
        const auto atNodes =
            elementNodalResultants(elementNodes(mesh, el), material, form.gaussPoints, u).value();
        ASSERT_EQ(atNodes.size(), static_cast<std::size_t>(form.nodes));
        for (const NodeResultants& node : atNodes) {
          for (int r = 0; r < 8; ++r) {
            EXPECT_NEAR(node[r], patch.field->resultants[r], 1e-12)
                << patch.field->name << " " << form.nodes << " nodes, nodal resultant " << r;
          }
        }
      }
    }
  }
}

// A moment varying along x (ROTX = 3x²/1000: M_X = 6·D·x/1000) is sampled exactly at the
// Gauss points and extrapolated exactly to the nodes, corners and mid-sides alike, on an
// element of 8 or 9 nodes with 2 × 2 or 3 × 3 points; an average of the points would give
// every node the centre's value.
TEST(PlateElement, NodalResultantsExtrapolateALinearMoment) {
  const double e = 2.0, nu = 0.25, t = 0.3;
  const double db = e / (1.0 - nu * nu) * t * t * t / 12.0;
  const NodeCoordinates rectangle = {{1, 0}, {4, 0}, {4, 2}, {1, 2}, {2.5, 0}, {4, 1}, {2.5, 2}, {1, 1}, {2.5, 1}};
  for (const int count : {8, 9}) {
    for (const int gaussPoints : {2, 3}) {
      const NodeCoordinates nodes(rectangle.begin(), rectangle.begin() + count);
      Eigen::VectorXd u = Eigen::VectorXd::Zero(6 * count);
      for (int n = 0; n < count; ++n) u(6 * n + 3) = 3.0 * nodes[n][0] * nodes[n][0] / 1000.0;
      const auto atNodes = elementNodalResultants(nodes, {e, nu, t}, gaussPoints, u).value();
      for (int n = 0; n < count; ++n) {
        const double moment = db * 6.0 * nodes[n][0] / 1000.0;
        EXPECT_NEAR(atNodes[n][3], moment, 1e-13) << count << " nodes, " << gaussPoints << " points, node " << n + 1;
        EXPECT_NEAR(atNodes[n][4], nu * moment, 1e-13) << count << " nodes, node " << n + 1;
        EXPECT_NEAR(atNodes[n][5], 0.0, 1e-13) << count << " nodes, node " << n + 1;
      }
    }
  }
}

// Navier series of a simply supported square plate under a uniform load q (Timoshenko &
// Woinowsky-Krieger, §30): w and the Kirchhoff moments (sagging positive) at (x, y), in units
// of q·a⁴/D and q·a². The Mindlin plate with hard supports has the same moments and the
// deflection w + M/(k·G·t), M = (Mx + My)/(1 + ν) (Wang, Reddy & Lee, Shear Deformable Beams
// and Plates, 2000, §10).
struct Navier {
  double w = 0.0, mx = 0.0, my = 0.0, mxy = 0.0, momentSum = 0.0;
};
Navier navier(double x, double y, double nu) {
  Navier s;
  for (int m = 1; m < 200; m += 2) {
    for (int n = 1; n < 200; n += 2) {
      const double k2 = m * m + n * n;
      const double a = 16.0 / (std::pow(kPi, 6) * m * n * k2 * k2);
      const double sx = std::sin(m * kPi * x), sy = std::sin(n * kPi * y);
      const double cx = std::cos(m * kPi * x), cy = std::cos(n * kPi * y);
      s.w += a * sx * sy;
      s.mx += a * kPi * kPi * (m * m + nu * n * n) * sx * sy;
      s.my += a * kPi * kPi * (nu * m * m + n * n) * sx * sy;
      s.mxy -= a * (1.0 - nu) * kPi * kPi * m * n * cx * cy;
      s.momentSum += a * kPi * kPi * k2 * sx * sy;
    }
  }
  return s;
}

struct SupportedPlate {
  PlateMesh mesh;
  PlateMaterial material;
  PlateSolution solution;
};

// The unit square, hard simple supports (UZ = 0 and the rotation along the side held), under
// q = 1 on UZ; the membrane variables are held (they do not couple).
SupportedPlate simplySupportedPlate(int elements, double thickness) {
  const PlateMaterial material{1.0, 0.3, thickness};
  PlateMesh mesh = rectangularMesh({elements, elements, 1.0, 1.0, 0.5, -0.5});
  PlateSolver solver = assembledPlate(mesh, material, 2, {0, 0, 1.0, 0, 0, 0});
  for (std::size_t n = 0; n < mesh.nodes.size(); ++n) {
    const int node = static_cast<int>(n + 1);
    const auto [x, y] = mesh.nodes[n];
    for (const int d : {1, 2, 6}) solver.prescribe(node, d, 0.0);
    const bool sideX = std::abs(x) < 1e-12 || std::abs(x - 1.0) < 1e-12;
    const bool sideY = std::abs(y) < 1e-12 || std::abs(y - 1.0) < 1e-12;
    if (sideX || sideY) solver.prescribe(node, 3, 0.0);
    if (sideX) solver.prescribe(node, 5, 0.0);
    if (sideY) solver.prescribe(node, 4, 0.0);
  }
  return {mesh, material, solver.solve()};
}

double centreDeflection(const SupportedPlate& plate) {
  for (std::size_t n = 0; n < plate.mesh.nodes.size(); ++n) {
    const auto [x, y] = plate.mesh.nodes[n];
    if (std::abs(x - 0.5) < 1e-12 && std::abs(y - 0.5) < 1e-12) {
      return plate.solution.displacement(6 * n + 2);
    }
  }
  return 0.0;
}

double rigidity(const PlateMaterial& m) {
  return m.youngsModulus * std::pow(m.thickness, 3) / (12.0 * (1.0 - m.poissonsRatio * m.poissonsRatio));
}

double mindlinCentreDeflection(const PlateMaterial& m) {
  const Navier s = navier(0.5, 0.5, m.poissonsRatio);
  const double shearStiffness = m.youngsModulus * m.thickness / (2.4 * (1.0 + m.poissonsRatio));
  return s.w + s.momentSum * rigidity(m) / shearStiffness;
}

// 0.004273·q·a⁴/D at t/a = 0.1 (Kirchhoff 0.004062 plus the shear term), 4 × 4 elements;
// t/a = 0.01 on 8 × 8. Both within 0.1 %.
TEST(PlateTheory, SimplySupportedSquarePlateCentreDeflection) {
  struct Case {
    int elements;
    double thickness;
    double reference;  // q·a⁴/D
  };
  const Case cases[] = {{4, 0.1, 0.004273}, {8, 0.01, mindlinCentreDeflection({1.0, 0.3, 0.01})}};
  EXPECT_NEAR(mindlinCentreDeflection({1.0, 0.3, 0.1}), 0.004273, 5e-7);
  for (const Case& c : cases) {
    const SupportedPlate plate = simplySupportedPlate(c.elements, c.thickness);
    ASSERT_TRUE(plate.solution.solved());
    const double w = centreDeflection(plate) * rigidity(plate.material);
    EXPECT_NEAR(w / c.reference, 1.0, 1e-3) << "t/a " << c.thickness << ": " << w;
  }
}

// Gauss-point moments of the 4 × 4 mesh at t/a = 0.1 against the Navier series, within 1.5 %
// of the largest moment (0.0479·q·a²); the element's moments are sagging-negative.
TEST(PlateTheory, SimplySupportedSquarePlateGaussPointMoments) {
  const SupportedPlate plate = simplySupportedPlate(4, 0.1);
  ASSERT_TRUE(plate.solution.solved());
  const double largest = navier(0.5, 0.5, 0.3).mx;
  EXPECT_NEAR(largest, 0.0479, 1e-4);
  double worst = 0.0;
  for (std::size_t el = 0; el < plate.mesh.elements.size(); ++el) {
    const Eigen::VectorXd u = elementDisplacement(plate.mesh, el, plate.solution.displacement);
    const auto points = elementResultants(elementNodes(plate.mesh, el), plate.material, 2, u).value();
    for (const PointResultants& p : points) {
      const Navier s = navier(p.x, p.y, 0.3);
      const double errors[] = {-p.values[3] - s.mx, -p.values[4] - s.my, -p.values[5] - s.mxy};
      for (const double error : errors) worst = std::max(worst, std::abs(error) / largest);
    }
  }
  EXPECT_LT(worst, 0.015);
}

// A cantilever in its plane, L/h = 10, ν = 0, clamped at x = 0 and loaded at its free end by a
// parabolic shear of resultant P: Timoshenko beam δ = P·L³/(3·E·I) + P·L/(κ·G·A), κ = 5/6,
// within 0.5 % at the tip's centre line.
TEST(PlateTheory, InPlaneCantileverMatchesTimoshenkoBeam) {
  const double length = 10.0, depth = 1.0, t = 0.1, e = 1000.0, load = 1.0;
  const PlateMaterial material{e, 0.0, t};
  const PlateMesh mesh = rectangularMesh({10, 2, length, depth, 0.5 * length, 0.0});
  PlateSolver solver = assembledPlate(mesh, material, 2);
  // The consistent nodal loads of τ(y) = 1.5·P/(h·t)·(1 − (2y/h)²) on each end side.
  const GaussRule rule = gaussRule(3);
  for (std::size_t el = 0; el < mesh.elements.size(); ++el) {
    const auto& nodes = mesh.elements[el];
    const int right[] = {nodes[1], nodes[5], nodes[2]};  // corner, mid-side, corner
    if (std::abs(mesh.nodes[right[0] - 1][0] - length) > 1e-12) continue;
    const double y0 = mesh.nodes[right[0] - 1][1], y1 = mesh.nodes[right[2] - 1][1];
    for (std::size_t g = 0; g < rule.points.size(); ++g) {
      const double s = rule.points[g];
      const double y = 0.5 * (y0 + y1) + 0.5 * s * (y1 - y0);
      const double traction = 1.5 * load / (depth * t) * (1.0 - 4.0 * y * y / (depth * depth));
      const double n[] = {0.5 * s * (s - 1.0), 1.0 - s * s, 0.5 * s * (s + 1.0)};
      for (int k = 0; k < 3; ++k) {
        solver.addLoad(right[k], 2, n[k] * traction * t * 0.5 * (y1 - y0) * rule.weights[g]);
      }
    }
  }
  double tip = 0.0;
  std::size_t tipNode = 0;
  for (std::size_t n = 0; n < mesh.nodes.size(); ++n) {
    const int node = static_cast<int>(n + 1);
    for (const int d : {3, 4, 5}) solver.prescribe(node, d, 0.0);
    if (std::abs(mesh.nodes[n][0]) < 1e-12) {
      solver.prescribe(node, 1, 0.0);
      solver.prescribe(node, 2, 0.0);
    }
    if (std::abs(mesh.nodes[n][0] - length) < 1e-12 && std::abs(mesh.nodes[n][1]) < 1e-12) {
      tipNode = n;
    }
  }
  const PlateSolution solution = solver.solve();
  ASSERT_TRUE(solution.solved());
  tip = solution.displacement(6 * tipNode + 1);
  const double inertia = t * depth * depth * depth / 12.0;
  const double shear = 5.0 / 6.0 * e / 2.0 * depth * t;
  const double beam = load * std::pow(length, 3) / (3.0 * e * inertia) + load * length / shear;
  EXPECT_NEAR(tip / beam, 1.0, 5e-3) << tip << " " << beam;
}

}  // namespace
}  // namespace pilecap::plate
