/*
 * Builds a rectangular mesh of 8-node elements by writing the nodes row by row from the top edge
 * down, then working out each element's node numbers from its position alone, so the two loops
 * must keep the same numbering.
 */
#include "plate/plate_mesh.h"

namespace pilecap::plate {

PlateMesh rectangularMesh(const RectangularPlate& plate) {
  const int a = plate.alongLength;
  const int b = plate.acrossWidth;
  const double dx = plate.length / (2.0 * a);
  const double dy = plate.width / (2.0 * b);
  const double x0 = plate.centreX - 0.5 * plate.length;
  const double y0 = 0.5 * plate.width - plate.offsetY;
  PlateMesh mesh;
  mesh.nodesPerElement = 8;
  for (int j = 0; j <= b; ++j) {
    for (int k = 0; k <= 2 * a; ++k) mesh.nodes.push_back({x0 + k * dx, y0 - 2 * j * dy});
    if (j == b) break;
    for (int k = 0; k <= a; ++k) mesh.nodes.push_back({x0 + 2 * k * dx, y0 - (2 * j + 1) * dy});
  }
  // With a = 2 a stride is 5 + 3 = 8 nodes. Element 2 then has c = 3, d = 7 and w = 11.
  const int rowStride = 3 * a + 2;
  for (int j = 1; j <= b; ++j) {
    for (int i = 1; i <= a; ++i) {
      const int c = (j - 1) * rowStride + 1 + 2 * (i - 1);  // upper-left corner
      const int d = (j - 1) * rowStride + 2 * a + 2 + (i - 1);  // left mid-side
      const int w = j * rowStride + 1 + 2 * (i - 1);  // lower-left corner
      mesh.elements.push_back({w, w + 2, c + 2, c, w + 1, d + 1, c + 1, d});
    }
  }
  return mesh;
}

}  // namespace pilecap::plate
