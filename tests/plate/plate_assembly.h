// Test helpers: meshes of any element form and their assembly into the plate solver.
#pragma once

#include <functional>
#include <map>

#include "plate/plate_element.h"
#include "plate/plate_mesh.h"
#include "plate/plate_solver.h"

namespace pilecap::plate::testing {

// A structured a × b mesh of 4-, 8- or 9-node elements over [x0, x0 + length] × [y0, y0 + width],
// corners counter-clockwise; `map` moves each grid point (a distorted patch).
inline PlateMesh gridMesh(int a, int b, int nodesPerElement, double length, double width,
                          const std::function<std::array<double, 2>(double, double)>& map =
                              [](double x, double y) { return std::array{x, y}; }) {
  // Grid intervals per element side: the 8- and 9-node forms need a grid line through their
  // midside nodes.
  const int step = nodesPerElement == 4 ? 1 : 2;
  const int columns = step * a + 1;
  PlateMesh mesh;
  mesh.nodesPerElement = nodesPerElement;
  // Grid point to node number, so neighbouring elements share the nodes on their common side.
  // Points no element asks for get no node: a 2 x 1 mesh of 8-node elements has 5 x 3 grid points
  // but 13 nodes, without the two centres.
  std::map<int, int> numbers;
  auto number = [&](int gx, int gy) {
    const int key = gy * columns + gx;
    const auto found = numbers.find(key);
    if (found != numbers.end()) return found->second;
    const double x = length * gx / (step * a);
    const double y = width * gy / (step * b);
    mesh.nodes.push_back(map(x, y));
    // The size after the push is the new node's number, so numbers start at 1 and users of the
    // mesh subtract 1 to index its nodes.
    return numbers[key] = static_cast<int>(mesh.nodes.size());
  };
  for (int j = 0; j < b; ++j) {
    for (int i = 0; i < a; ++i) {
      std::vector<int> element;
      for (int k = 0; k < nodesPerElement; ++k) {
        const auto [xi, eta] = naturalNode(k);
        // Natural -1, 0, 1 become grid offsets 0, 1, 2 with two intervals, and -1, 1 become 0, 1
        // with one.
        const int gx = step * i + static_cast<int>((xi + 1.0) * step / 2);
        const int gy = step * j + static_cast<int>((eta + 1.0) * step / 2);
        element.push_back(number(gx, gy));
      }
      mesh.elements.push_back(element);
    }
  }
  return mesh;
}

inline NodeCoordinates elementNodes(const PlateMesh& mesh, std::size_t element) {
  NodeCoordinates nodes;
  for (const int n : mesh.elements[element]) nodes.push_back(mesh.nodes[n - 1]);
  return nodes;
}

// The mesh's stiffness and a load per unit area, assembled in element order.
inline PlateSolver assembledPlate(const PlateMesh& mesh, const PlateMaterial& material,
                                  int gaussPoints, const std::array<double, 6>& perArea = {}) {
  PlateSolver solver(static_cast<int>(mesh.nodes.size()), kDofsPerNode);
  for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
    const NodeCoordinates nodes = elementNodes(mesh, e);
    // Both results are dereferenced unchecked, so a mesh distorted through `map` must still have
    // elements that yield a stiffness and a load.
    solver.addElement(mesh.elements[e], *elementStiffness(nodes, material, gaussPoints),
                      *elementLoad(nodes, perArea, gaussPoints));
  }
  return solver;
}

// The whole matrix without supports, summed independently of PlateSolver.
inline Eigen::MatrixXd denseStiffness(const PlateMesh& mesh, const PlateMaterial& material,
                                      int gaussPoints) {
  const int n = static_cast<int>(mesh.nodes.size()) * kDofsPerNode;
  Eigen::MatrixXd k = Eigen::MatrixXd::Zero(n, n);
  for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
    const Eigen::MatrixXd ke = *elementStiffness(elementNodes(mesh, e), material, gaussPoints);
    const auto& element = mesh.elements[e];
    for (int a = 0; a < ke.rows(); ++a) {
      for (int b = 0; b < ke.cols(); ++b) {
        // Row a belongs to local node a / 6 and freedom a % 6: a = 13 at global node 9 goes to row
        // 8 x 6 + 1 = 49. Terms add up where elements share a node. The 6 must equal kDofsPerNode,
        // which sizes the matrix.
        k((element[a / 6] - 1) * 6 + a % 6, (element[b / 6] - 1) * 6 + b % 6) += ke(a, b);
      }
    }
  }
  return k;
}

// The element's part of a global displacement vector.
inline Eigen::VectorXd elementDisplacement(const PlateMesh& mesh, std::size_t element,
                                           const Eigen::VectorXd& global) {
  const auto& nodes = mesh.elements[element];
  Eigen::VectorXd u(6 * nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Keeps the element's own node order, the one its stiffness rows follow, so the two can be
    // multiplied directly.
    u.segment<6>(6 * i) = global.segment<6>(6 * (nodes[i] - 1));
  }
  return u;
}

}  // namespace pilecap::plate::testing
