/*
 * Gathers one element's data from the model-wide arrays; node and material numbers count from 1,
 * so each lookup subtracts 1.
 */
#include "plate/model_element.h"

namespace pilecap::plate {

NodeCoordinates elementCoordinates(const PlateModel& model, const ElementRecord& element) {
  NodeCoordinates nodes;
  for (const int n : element.nodes) nodes.push_back({model.nodes[n - 1].x, model.nodes[n - 1].y});
  return nodes;
}

PlateMaterial elementMaterial(const PlateModel& model, const ElementRecord& element) {
  const MaterialRecord& m = model.materials[static_cast<std::size_t>(element.material - 1)];
  return {m.youngsModulus, m.poissonsRatio, m.thickness};
}

Eigen::VectorXd elementDisplacement(const ElementRecord& element,
                                    const Eigen::VectorXd& displacement) {
  // Values are packed by local position: with nodes {5, 2}, entries 0 to 5 come from global 24 to
  // 29 and entries 6 to 11 from global 6 to 11.
  Eigen::VectorXd u(6 * static_cast<int>(element.nodes.size()));
  for (std::size_t i = 0; i < element.nodes.size(); ++i) {
    u.segment<6>(6 * static_cast<int>(i)) = displacement.segment<6>(6 * (element.nodes[i] - 1));
  }
  return u;
}

}  // namespace pilecap::plate
