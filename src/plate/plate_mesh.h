// A plate mesh in the model's numbering, and the rectangular 8-node mesh that the cap's plate
// model is generated with.
#pragma once

#include <array>
#include <vector>

namespace pilecap::plate {

struct PlateMesh {
  int nodesPerElement = 8;
  std::vector<std::array<double, 2>> nodes;  // node n at [n − 1]
  std::vector<std::vector<int>> elements;    // node numbers from 1, in element order
};

// a elements along x (length), b across y (width). Node rows run from y = W/2 − offsetY
// downwards, full rows of 2a + 1 nodes alternating with rows of a + 1 mid-side nodes, numbered
// along each row. Corners counter-clockwise (lower-left first), then the mid-sides of the
// lower, right, upper and left sides: det J > 0 everywhere.
struct RectangularPlate {
  int alongLength = 1;
  int acrossWidth = 1;
  double length = 1.0;
  double width = 1.0;
  double centreX = 0.0;
  double offsetY = 0.0;
};
PlateMesh rectangularMesh(const RectangularPlate& plate);

}  // namespace pilecap::plate
