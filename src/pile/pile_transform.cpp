/*
 * Builds the matrices that carry displacements from the cap origin to a pile head and into the
 * pile's own axes, and forces back again. The order counts: a cap displacement takes the transfer
 * first and the rotation second, while local forces take the transposed rotation and then the
 * transposed transfer. The transposed rotation is also the inverse of the rotation; the transposed
 * transfer is not an inverse and serves forces only.
 */
#include "pile/pile_transform.h"

#include <cmath>
#include <cstddef>

namespace pilecap {

namespace {

template <std::size_t N>
using Square = std::array<std::array<double, N>, N>;

template <std::size_t N>
Square<N> identity() {
  Square<N> m{};
  for (std::size_t i = 0; i < N; ++i) m[i][i] = 1.0;
  return m;
}

template <std::size_t N>
Square<N> transposed(const Square<N>& m) {
  Square<N> t{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) t[j][i] = m[i][j];
  }
  return t;
}

template <std::size_t N>
Square<N> product(const Square<N>& a, const Square<N>& b) {
  Square<N> p{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t k = 0; k < N; ++k) {
      for (std::size_t j = 0; j < N; ++j) p[i][j] += a[i][k] * b[k][j];
    }
  }
  return p;
}

template <std::size_t N>
std::array<double, N> times(const Square<N>& m, const std::array<double, N>& v) {
  std::array<double, N> result{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) result[i] += m[i][j] * v[j];
  }
  return result;
}

// u = (U_X + th_Y Z - th_Z Y, U_Y - th_X Z + th_Z X, U_Z + th_X Y - th_Y X, th_X, th_Y, th_Z).
Matrix6 spaceTransfer(double x, double y, double z) {
  // The terms are linear in the angles, so they hold for small rotations. For a head at X = 3, Y =
  // 2, a rotation of 0.01 about Z moves the head by -0.02 in X and 0.03 in Y.
  Matrix6 t = identity<6>();
  t[0][4] = z;
  t[0][5] = -y;
  t[1][3] = -z;
  t[1][5] = x;
  t[2][3] = y;
  t[2][4] = -x;
  return t;
}

Matrix6 blockDiagonal(const Matrix3& block) {
  Matrix6 m{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      m[i][j] = block[i][j];
      m[i + 3][j + 3] = block[i][j];
    }
  }
  return m;
}

}  // namespace

Matrix3 pileRotation(const PileRow& row) {
  const double sa = std::sin(row.alpha);
  const double ca = std::cos(row.alpha);
  const double sb = std::sin(row.beta);
  const double cb = std::cos(row.beta);
  const double st = std::sin(row.theta);
  const double ct = std::cos(row.theta);
  // The rows must stay mutually perpendicular unit vectors, since PILTRF relies on the transpose
  // to rotate back. ALPHA turns the pile axis about the vertical from Y toward Z, and THETA turns
  // y and z about the pile axis; at BETA = pi/2 the two angles simply add.
  return {{{sb, ca * cb, sa * cb},
           {-cb * ct, ct * ca * sb - sa * st, ca * st + ct * sa * sb},
           {cb * st, -(ca * sb * st + sa * ct), ca * ct - st * sa * sb}}};
}

PileTransform PILTRF(const PileRow& row) {
  PileTransform transform;
  transform.transfer = spaceTransfer(row.headX, row.headY, row.headZ);
  transform.transferTransposed = transposed(transform.transfer);
  transform.rotation = blockDiagonal(pileRotation(row));
  transform.rotationTransposed = transposed(transform.rotation);
  return transform;
}

PlanePileTransform PILTRF2D(const PileRow& row) {
  const double c = std::cos(row.batterAngle);
  const double s = std::sin(row.batterAngle);
  PlanePileTransform transform;
  transform.transfer = {{{1.0, 0.0, -row.headY}, {0.0, 1.0, row.headX}, {0.0, 0.0, 1.0}}};
  transform.transferTransposed = transposed(transform.transfer);
  // With a batter of 30 degrees, a unit downward displacement gives 0.866 axial and -0.5 lateral.
  transform.rotation = {{{c, s, 0.0}, {-s, c, 0.0}, {0.0, 0.0, 1.0}}};
  transform.rotationTransposed = transposed(transform.rotation);
  return transform;
}

Vector6 applyMatrix(const Matrix6& matrix, const Vector6& vector) { return times(matrix, vector); }

Vector3 applyMatrix(const Matrix3& matrix, const Vector3& vector) { return times(matrix, vector); }

// The head stiffness must already be in global axes, because no rotation is applied here.
Matrix6 transferStiffness(const PileTransform& transform, const Matrix6& headStiffness) {
  return product(transform.transferTransposed, product(headStiffness, transform.transfer));
}

}  // namespace pilecap
