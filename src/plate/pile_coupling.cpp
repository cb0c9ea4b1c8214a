/*
 * Carries values between the plate's variables and the pile heads through the signed table
 * kHeadFromPlate, and between a point and its element's nodes through the shape functions. On the
 * way in, interpolated() feeds headDisplacement(); on the way back, plateForce() and
 * plateStiffness() feed addPointForce() and addPointStiffness(). The same table and weights serve
 * both ways, so a head force does the same work in either frame.
 */
#include "plate/pile_coupling.h"

#include <cstddef>

namespace pilecap::plate {

DofVector<6> headDisplacement(const Values6& plate) {
  DofVector<6> head{};
  for (std::size_t i = 0; i < 6; ++i) {
    const SignedVariable row = kHeadFromPlate[i];
    head[i] = row.sign * plate[static_cast<std::size_t>(row.variable)];
  }
  return head;
}

// The last table row is {3, -1}, so a head moment of 10 about global Z becomes -10 on ROTX.
Values6 plateForce(const DofVector<6>& head) {
  Values6 plate{};
  for (std::size_t i = 0; i < 6; ++i) {
    const SignedVariable row = kHeadFromPlate[i];
    plate[static_cast<std::size_t>(row.variable)] += row.sign * head[i];
  }
  return plate;
}

Matrix6 plateStiffness(const DofMatrix<6>& head) {
  Matrix6 plate = Matrix6::Zero();
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      const SignedVariable row = kHeadFromPlate[i];
      const SignedVariable column = kHeadFromPlate[j];
      // The two signs multiply: ROTX's diagonal term keeps its sign, its coupling terms flip.
      plate(row.variable, column.variable) += row.sign * column.sign * head[i][j];
    }
  }
  return plate;
}

Values6 interpolated(const Shape& shape, const Eigen::VectorXd& elementValues) {
  Values6 point{};
  for (int n = 0; n < shape.count; ++n) {
    const double weight = shape.value[static_cast<std::size_t>(n)];
    for (int d = 0; d < kDofsPerNode; ++d) {
      point[static_cast<std::size_t>(d)] += weight * elementValues(kDofsPerNode * n + d);
    }
  }
  return point;
}

void addPointForce(const Shape& shape, const Values6& force, Eigen::VectorXd& elementLoad) {
  for (int n = 0; n < shape.count; ++n) {
    const double weight = shape.value[static_cast<std::size_t>(n)];
    for (int d = 0; d < kDofsPerNode; ++d) {
      elementLoad(kDofsPerNode * n + d) += weight * force[static_cast<std::size_t>(d)];
    }
  }
}

// Adds to what is there, so the matrix must already have its full size.
void addPointStiffness(const Shape& shape, const Matrix6& stiffness,
                       Eigen::MatrixXd& elementStiffness) {
  for (int a = 0; a < shape.count; ++a) {
    for (int b = 0; b < shape.count; ++b) {
      const double weight =
          shape.value[static_cast<std::size_t>(a)] * shape.value[static_cast<std::size_t>(b)];
      elementStiffness.block<6, 6>(kDofsPerNode * a, kDofsPerNode * b) += weight * stiffness;
    }
  }
}

}  // namespace pilecap::plate
