/*
 * Turns a pile row's head position and angles into the matrices that carry displacements from the
 * cap origin to the pile axes, and forces back. Both builders fill transfer and rotation before
 * transposing them, because the transposes are stored separately and do not follow later changes.
 * No state is shared between calls.
 */
#include "pile/pile_transform.h"

#include <cmath>
#include <cstddef>

namespace pilecap {

namespace {

DofMatrix<6> blockDiagonal(const Matrix3& block) {
  DofMatrix<6> m{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      m[i][j] = block[i][j];
      m[i + 3][j + 3] = block[i][j];
    }
  }
  return m;
}

}  // namespace

// Theta turns the y and z rows about the pile axis, so the x row is free of it: alpha = 0 and beta
// = pi/3 give (0.866, 0.5, 0) for any theta.
Matrix3 pileRotation(const PileRow& row) {
  const double sa = std::sin(row.alpha);
  const double ca = std::cos(row.alpha);
  const double sb = std::sin(row.beta);
  const double cb = std::cos(row.beta);
  const double st = std::sin(row.theta);
  const double ct = std::cos(row.theta);
  return {{{sb, ca * cb, sa * cb},
           {-cb * ct, ct * ca * sb - sa * st, ca * st + ct * sa * sb},
           {cb * st, -(ca * sb * st + sa * ct), ca * ct - st * sa * sb}}};
}

PileTransform PILTRF(const PileRow& row) {
  PileTransform transform;
  transform.transfer = rigidTransfer<6>({row.headX, row.headY, row.headZ});
  transform.transferTransposed = transposed(transform.transfer);
  transform.rotation = blockDiagonal(pileRotation(row));
  transform.rotationTransposed = transposed(transform.rotation);
  return transform;
}

PlanePileTransform PILTRF2D(const PileRow& row) {
  const double c = std::cos(row.batterAngle);
  const double s = std::sin(row.batterAngle);
  PlanePileTransform transform;
  transform.transfer = rigidTransfer<3>({row.headX, row.headY, 0.0});
  transform.transferTransposed = transposed(transform.transfer);
  // The identity supplies the 1 for the rotation about Z, which a turn within the plane leaves
  // unchanged.
  transform.rotation = DofMatrix<3>::identity();
  transform.rotation[PlaneDof::X][PlaneDof::X] = c;
  transform.rotation[PlaneDof::X][PlaneDof::Y] = s;
  transform.rotation[PlaneDof::Y][PlaneDof::X] = -s;
  transform.rotation[PlaneDof::Y][PlaneDof::Y] = c;
  transform.rotationTransposed = transposed(transform.rotation);
  return transform;
}

// Applies no rotation, so headStiffness must already be in global axes.
DofMatrix<6> transferStiffness(const PileTransform& transform, const DofMatrix<6>& headStiffness) {
  return transform.transferTransposed * (headStiffness * transform.transfer);
}

}  // namespace pilecap
