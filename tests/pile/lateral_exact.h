// Closed-form deflection of a uniform beam-column on a linear Winkler foundation,
// EI y'''' + Q y'' + k y = 0 on [0, L] (Hetenyi, Beams on Elastic Foundation, 1946),
// with a prescribed head deflection, a pinned, fixed or spring head and a free tip.
// Built from the four exponentials of the characteristic roots and solved as a 4x4
// system: independent of the finite-difference code it checks.
#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <utility>

namespace pilecap::testing {

enum class ExactHead { Pinned, Fixed, Spring };

struct ExactBeam {
  double ei = 1.0;
  double q = 0.0;  // axial compression
  double k = 1.0;  // foundation modulus per unit length
  double length = 1.0;
  ExactHead head = ExactHead::Pinned;
  double y0 = 0.0;
  double slope = 0.0;   // imposed slope (fixed and spring heads)
  double spring = 0.0;  // rotational spring (spring heads)
};

class ExactSolution {
 public:
  explicit ExactSolution(const ExactBeam& beam) : beam_(beam) {
    using C = std::complex<double>;
    const C disc = std::sqrt(C(beam.q * beam.q - 4.0 * beam.ei * beam.k, 0.0));
    const C s2a = (-beam.q + disc) / (2.0 * beam.ei);
    const C s2b = (-beam.q - disc) / (2.0 * beam.ei);
    roots_ = {std::sqrt(s2a), -std::sqrt(s2a), std::sqrt(s2b), -std::sqrt(s2b)};
    std::array<std::array<C, 5>, 4> m{};
    for (int j = 0; j < 4; ++j) {
      const C s = roots_[j];
      const C eL = std::exp(s * beam.length);
      m[0][j] = 1.0;
      switch (beam.head) {
        case ExactHead::Pinned:
          m[1][j] = s * s;
          break;
        case ExactHead::Fixed:
          m[1][j] = s;
          break;
        case ExactHead::Spring:
          m[1][j] = -beam.ei * s * s + beam.spring * s;
          break;
      }
      m[2][j] = s * s * eL;
      m[3][j] = (beam.ei * s * s * s + beam.q * s) * eL;
    }
    m[0][4] = beam.y0;
    m[1][4] = beam.head == ExactHead::Pinned  ? C(0.0)
              : beam.head == ExactHead::Fixed ? C(beam.slope)
                                              : C(beam.spring * beam.slope);
    solve(m);
  }

  // Derivative `order` of y at x.
  double derivative(int order, double x) const {
    std::complex<double> sum = 0.0;
    for (int j = 0; j < 4; ++j) {
      sum += c_[j] * std::pow(roots_[j], order) * std::exp(roots_[j] * x);
    }
    return sum.real();
  }
  double y(double x) const { return derivative(0, x); }
  double moment(double x) const { return -beam_.ei * derivative(2, x); }
  // Head force = integral of k y = EI y'''(0) + Q y'(0) (the tip carries no shear).
  double headForce() const { return beam_.ei * derivative(3, 0.0) + beam_.q * derivative(1, 0.0); }

 private:
  void solve(std::array<std::array<std::complex<double>, 5>, 4>& m) {
    for (int col = 0; col < 4; ++col) {
      int pivot = col;
      for (int r = col + 1; r < 4; ++r)
        if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
      std::swap(m[col], m[pivot]);
      for (int r = 0; r < 4; ++r) {
        if (r == col) continue;
        const std::complex<double> f = m[r][col] / m[col][col];
        for (int c = col; c < 5; ++c) m[r][c] -= f * m[col][c];
      }
    }
    for (int j = 0; j < 4; ++j) c_[j] = m[j][4] / m[j][j];
  }

  ExactBeam beam_;
  std::array<std::complex<double>, 4> roots_{};
  std::array<std::complex<double>, 4> c_{};
};

}  // namespace pilecap::testing
