// The components of a rigid body's displacement or load, and their small square matrices.
// In space: along X (vertical, positive downward), Y and Z, then rotations or moments about
// X, Y and Z. In a plane analysis: along X and Y, then about Z. Pile heads use the same
// order in pile axes (x along the pile).
//
// Values of a fixed size held in a plain array. Every sum and product runs component by
// component in slot order, so that results stay the same to the last bit as the loops they
// stand for.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace pilecap {

enum class Dof : std::size_t { X, Y, Z, AboutX, AboutY, AboutZ };
enum class PlaneDof : std::size_t { X, Y, AboutZ };

template <std::size_t N>
struct DofSlots;  // only the two sizes that have component names
template <>
struct DofSlots<6> {
  using Slot = Dof;
};
template <>
struct DofSlots<3> {
  using Slot = PlaneDof;
};

template <std::size_t N>
struct DofVector {
  using Slot = typename DofSlots<N>::Slot;
  using value_type = double;
  using iterator = typename std::array<double, N>::iterator;
  using const_iterator = typename std::array<double, N>::const_iterator;

  std::array<double, N> values{};

  static constexpr std::size_t size() { return N; }
  constexpr double& operator[](std::size_t i) { return values[i]; }
  constexpr const double& operator[](std::size_t i) const { return values[i]; }
  constexpr double& operator[](Slot s) { return values[static_cast<std::size_t>(s)]; }
  constexpr const double& operator[](Slot s) const { return values[static_cast<std::size_t>(s)]; }

  constexpr iterator begin() { return values.begin(); }
  constexpr iterator end() { return values.end(); }
  constexpr const_iterator begin() const { return values.begin(); }
  constexpr const_iterator end() const { return values.end(); }
  constexpr double* data() { return values.data(); }
  constexpr const double* data() const { return values.data(); }

  constexpr DofVector& operator+=(const DofVector& other) {
    for (std::size_t i = 0; i < N; ++i) values[i] += other.values[i];
    return *this;
  }
  constexpr DofVector& operator-=(const DofVector& other) {
    for (std::size_t i = 0; i < N; ++i) values[i] -= other.values[i];
    return *this;
  }
  constexpr DofVector& operator*=(double factor) {
    for (double& v : values) v *= factor;
    return *this;
  }

  friend constexpr bool operator==(const DofVector&, const DofVector&) = default;
};

template <std::size_t N>
constexpr DofVector<N> operator+(DofVector<N> a, const DofVector<N>& b) {
  return a += b;
}
template <std::size_t N>
constexpr DofVector<N> operator-(DofVector<N> a, const DofVector<N>& b) {
  return a -= b;
}
template <std::size_t N>
constexpr DofVector<N> operator-(DofVector<N> a) {
  for (double& v : a) v = -v;
  return a;
}
template <std::size_t N>
constexpr DofVector<N> operator*(DofVector<N> v, double factor) {
  return v *= factor;
}
template <std::size_t N>
constexpr DofVector<N> operator*(double factor, DofVector<N> v) {
  return v *= factor;
}

// Row-major: m[i][j] is the coefficient of component j in component i of the product.
template <std::size_t N>
struct DofMatrix {
  using Slot = typename DofSlots<N>::Slot;
  using Row = DofVector<N>;

  std::array<Row, N> rows{};

  static constexpr std::size_t size() { return N; }
  constexpr Row& operator[](std::size_t i) { return rows[i]; }
  constexpr const Row& operator[](std::size_t i) const { return rows[i]; }
  constexpr Row& operator[](Slot s) { return rows[static_cast<std::size_t>(s)]; }
  constexpr const Row& operator[](Slot s) const { return rows[static_cast<std::size_t>(s)]; }

  constexpr auto begin() { return rows.begin(); }
  constexpr auto end() { return rows.end(); }
  constexpr auto begin() const { return rows.begin(); }
  constexpr auto end() const { return rows.end(); }

  static constexpr DofMatrix identity() {
    DofMatrix m{};
    for (std::size_t i = 0; i < N; ++i) m[i][i] = 1.0;
    return m;
  }

  constexpr DofMatrix& operator+=(const DofMatrix& other) {
    for (std::size_t i = 0; i < N; ++i) rows[i] += other.rows[i];
    return *this;
  }

  friend constexpr bool operator==(const DofMatrix&, const DofMatrix&) = default;
};

// Each component summed from zero over j in slot order.
template <std::size_t N>
constexpr DofVector<N> operator*(const DofMatrix<N>& m, const DofVector<N>& v) {
  DofVector<N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) out[i] += m[i][j] * v[j];
  }
  return out;
}

// Each entry summed from zero over k in slot order.
template <std::size_t N>
constexpr DofMatrix<N> operator*(const DofMatrix<N>& a, const DofMatrix<N>& b) {
  DofMatrix<N> p{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t k = 0; k < N; ++k) {
      for (std::size_t j = 0; j < N; ++j) p[i][j] += a[i][k] * b[k][j];
    }
  }
  return p;
}

template <std::size_t N>
constexpr DofMatrix<N> transposed(const DofMatrix<N>& m) {
  DofMatrix<N> t{};
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) t[j][i] = m[i][j];
  }
  return t;
}

// The slots of space that a plane analysis keeps, in plane order.
inline constexpr std::array<Dof, 3> kPlaneSlots = {Dof::X, Dof::Y, Dof::AboutZ};

constexpr DofVector<3> planeComponents(const DofVector<6>& v) {
  DofVector<3> p{};
  for (std::size_t i = 0; i < 3; ++i) p[i] = v[kPlaneSlots[i]];
  return p;
}

constexpr DofMatrix<3> planeComponents(const DofMatrix<6>& m) {
  DofMatrix<3> p{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) p[i][j] = m[kPlaneSlots[i]][kPlaneSlots[j]];
  }
  return p;
}

// A plane vector in space, the out-of-plane components 0.
constexpr DofVector<6> spaceComponents(const DofVector<3>& p) {
  DofVector<6> v{};
  for (std::size_t i = 0; i < 3; ++i) v[kPlaneSlots[i]] = p[i];
  return v;
}

// A point (X, Y, Z) of a rigid body; Z is 0 in a plane analysis.
using Point3 = std::array<double, 3>;

// T with displacement at r = T x displacement at the origin: translations u + theta x r,
// rotations unchanged; its transpose carries a force at r to the origin. The plane form is
// the space form restricted to the plane's slots.
template <std::size_t N>
constexpr DofMatrix<N> rigidTransfer(const Point3& r) {
  if constexpr (N == 3) {
    return planeComponents(rigidTransfer<6>(r));
  } else {
    const double x = r[0], y = r[1], z = r[2];
    DofMatrix<6> t = DofMatrix<6>::identity();
    t[Dof::X][Dof::AboutY] = z;
    t[Dof::X][Dof::AboutZ] = -y;
    t[Dof::Y][Dof::AboutX] = -z;
    t[Dof::Y][Dof::AboutZ] = x;
    t[Dof::Z][Dof::AboutX] = y;
    t[Dof::Z][Dof::AboutY] = -x;
    return t;
  }
}

// Euclidean norms of the translation part (X, Y, Z) and of the rotation part.
inline double translationNorm(const DofVector<6>& v) {
  return std::sqrt(v[Dof::X] * v[Dof::X] + v[Dof::Y] * v[Dof::Y] + v[Dof::Z] * v[Dof::Z]);
}
inline double rotationNorm(const DofVector<6>& v) {
  return std::sqrt(v[Dof::AboutX] * v[Dof::AboutX] + v[Dof::AboutY] * v[Dof::AboutY] +
                   v[Dof::AboutZ] * v[Dof::AboutZ]);
}

}  // namespace pilecap
