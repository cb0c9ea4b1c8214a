#include "plate/pile_coupling.h"

#include <gtest/gtest.h>

#include "plate/plate_generator.h"

namespace pilecap::plate {
namespace {

NodeCoordinates coordinates(const PlateModel& model, const ElementRecord& element) {
  NodeCoordinates nodes;
  for (const int n : element.nodes) nodes.push_back({model.nodes[n - 1].x, model.nodes[n - 1].y});
  return nodes;
}

// The rigid cap's head displacement at global (0, Y, Z) for a cap movement at the origin.
DofVector<6> rigidHead(const DofVector<6>& cap, double y, double z) {
  return rigidTransfer<6>({0.0, y, z}) * cap;
}

// Every node of the plate given the rigid cap's movement at its point, through Pᵀ.
Eigen::VectorXd rigidPlate(const PlateModel& model, const DofVector<6>& cap) {
  Eigen::VectorXd u(6 * static_cast<int>(model.nodes.size()));
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    const Values6 a = plateForce(rigidHead(cap, model.nodes[n].x, model.nodes[n].y));
    for (int d = 0; d < 6; ++d) u(6 * static_cast<int>(n) + d) = a[static_cast<std::size_t>(d)];
  }
  return u;
}

Eigen::VectorXd elementPart(const ElementRecord& element, const Eigen::VectorXd& global) {
  Eigen::VectorXd part(6 * static_cast<int>(element.nodes.size()));
  for (std::size_t i = 0; i < element.nodes.size(); ++i) {
    part.segment<6>(6 * static_cast<int>(i)) = global.segment<6>(6 * (element.nodes[i] - 1));
  }
  return part;
}

const CapPlateData kCap{12.0, 8.0, 1.5, 0.5, -0.25, 3, 2, 3.6e6, 0.2};
const PileHead kHeads[] = {{0.0, -4.0, -2.5, {1, 0, 0}, false},
                           {0.0, 3.7, 1.9, {1, 0, 0}, false},
                           {0.0, 0.3, -3.2, {1, 0, 0}, true}};

// Each unit cap movement in turn: a strain-free plate (its element forces vanish), heads that
// move as the rigid cap's, and generated loads whose work is the origin load's.
TEST(PileCoupling, RigidCapMovementsAgreeWithMeshHeadsAndLoads) {
  const std::array<double, 6> load{3.0, -5.0, 7.0, 11.0, -13.0, 17.0};
  const PlateModel model = CAPMSH(kCap, load, {0.25, 0.01, 50, 1e-5}, kHeads);
  const PlateMaterial material{3.6e6, 0.2, 1.5};
  for (std::size_t component = 0; component < 6; ++component) {
    DofVector<6> cap{};
    cap[component] = component < 3 ? 0.01 : 0.002;
    const Eigen::VectorXd u = rigidPlate(model, cap);
    double largestForce = 0.0;
    for (const ElementRecord& e : model.elements) {
      const Eigen::MatrixXd k = *elementStiffness(coordinates(model, e), material, 2);
      largestForce = std::max(largestForce, (k * elementPart(e, u)).cwiseAbs().maxCoeff());
    }
    EXPECT_LT(largestForce, 1e-9 * 3.6e6 * 0.01) << "component " << component;

    for (std::size_t h = 0; h < std::size(kHeads); ++h) {
      const auto [x, y] = plateCoordinates(kHeads[h].y, kHeads[h].z);
      ASSERT_EQ(model.attachments[h].x, x);
      ASSERT_EQ(model.attachments[h].y, y);
      for (const ElementRecord& e : model.elements) {
        const auto natural = naturalCoordinates(coordinates(model, e), x, y);
        if (!natural) continue;
        const Shape shape = shapeFunctions(8, (*natural)[0], (*natural)[1]);
        const DofVector<6> head = headDisplacement(interpolated(shape, elementPart(e, u)));
        const DofVector<6> expected = rigidHead(cap, kHeads[h].y, kHeads[h].z);
        for (std::size_t i = 0; i < 6; ++i) {
          EXPECT_NEAR(head[i], expected[i], 1e-14) << "head " << h << " dof " << i;
        }
        break;
      }
    }

    double work = 0.0;
    for (const PointValues& p : model.pointLoads) {
      const DofVector<6> pointMovement = rigidHead(cap, p.x, p.y);
      const Values6 a = plateForce(pointMovement);
      for (std::size_t d = 0; d < 6; ++d) work += a[d] * p.values[d];
    }
    EXPECT_NEAR(work, load[component] * cap[component], 1e-12) << "component " << component;
  }
}

// A head force distributed with N_i does the work of the head force on any nodal movement
// interpolated to the head; a head tangent distributed with N_i·N_j is the derivative of that
// force through the same map.
TEST(PileCoupling, ForceAndTangentGoBackThroughTheSameMap) {
  const Shape shape = shapeFunctions(8, 0.31, -0.57);
  Eigen::VectorXd movement(48);
  for (int i = 0; i < 48; ++i) movement(i) = 0.01 * ((i * 7) % 11 - 5);
  DofVector<6> force{};
  DofMatrix<6> tangent{};
  for (std::size_t i = 0; i < 6; ++i) {
    force[i] = 1.0 + static_cast<double>(i * i);
    for (std::size_t j = 0; j < 6; ++j) tangent[i][j] = static_cast<double>((i * 5 + j * 3) % 7) - 3.0;
  }
  Eigen::VectorXd load = Eigen::VectorXd::Zero(48);
  addPointForce(shape, plateForce(force), load);
  const DofVector<6> head = headDisplacement(interpolated(shape, movement));
  double headWork = 0.0;
  for (std::size_t i = 0; i < 6; ++i) headWork += head[i] * force[i];
  EXPECT_NEAR(load.dot(movement), headWork, 1e-12);

  Eigen::MatrixXd k = Eigen::MatrixXd::Zero(48, 48);
  addPointStiffness(shape, plateStiffness(tangent), k);
  Eigen::VectorXd expected = Eigen::VectorXd::Zero(48);
  addPointForce(shape, plateForce(tangent * head), expected);
  EXPECT_LT((k * movement - expected).cwiseAbs().maxCoeff(), 1e-12);
}

}  // namespace
}  // namespace pilecap::plate
