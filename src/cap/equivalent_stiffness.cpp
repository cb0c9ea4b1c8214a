/*
 * Reduces one pile on soil springs to the stiffness felt at its head. condensedHead walks the
 * elements from tip to head: beamColumn builds each matrix, the stiffness condensed from below is
 * added at its lower node, the soil springs go on the diagonal, and CONDNS eliminates the lower
 * node to leave the block of the upper one. After the last element connectHead applies the head
 * connection plane by plane, and the given axial and torsional values replace those of the
 * elements. The template parameter D, 3 or 6 unknowns per node, yields the plane and space
 * versions from the same code.
 */
#include "cap/equivalent_stiffness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pilecap {

namespace {

// The unknowns of one bending plane at a node: its deflection, its rotation, and the sign
// of their coupling (plane z turns about y, against the slope dz/dx).
struct BendingPlane {
  int lateral;
  int rotation;
  double sign;
};

// The order matters: entry 0 is paired with stiffnessY and planeY, entry 1 with stiffnessZ and
// planeZ.
template <int D>
constexpr std::array<BendingPlane, D == kSpaceNodeDofs ? 2 : 1> kPlanes = [] {
  if constexpr (D == kSpaceNodeDofs) {
    return std::array<BendingPlane, 2>{{{1, 5, 1.0}, {2, 4, -1.0}}};
  } else {
    return std::array<BendingPlane, 1>{{{1, 2, 1.0}}};
  }
}();

constexpr int kAxial = 0;
constexpr int kTwist = 3;  // space only

// Adds `value` at (i, j) and (j, i) of an M x M matrix.
template <int M>
void addSymmetric(std::array<double, M * M>& k, int i, int j, double value) {
  k[static_cast<std::size_t>(i * M + j)] += value;
  if (i != j) k[static_cast<std::size_t>(j * M + i)] += value;
}

// A bar of unit rigidity on unknown `dof` of both nodes.
template <int D>
void addBar(std::array<double, 4 * D * D>& k, int dof, double length) {
  // During condensation the unit rigidity keeps the pivots of these unknowns from being zero;
  // condensedHead then overwrites the head values it leaves.
  constexpr int M = 2 * D;
  addSymmetric<M>(k, dof, dof, 1.0 / length);
  addSymmetric<M>(k, D + dof, D + dof, 1.0 / length);
  addSymmetric<M>(k, dof, D + dof, -1.0 / length);
}

// The bending and axial-force terms of one plane. In the element's own order, node 1 at the
// top (x = 0) and node 2 at the bottom (x = L): (v1, r1, v2, r2).
template <int D>
void addBending(std::array<double, 4 * D * D>& k, const BendingPlane& plane, double ei,
                const BeamColumnElement& element) {
  constexpr int M = 2 * D;
  const double l = element.length;
  const double a = ei / l;
  // Compression makes g negative and so softens the element. With EI = 8, L = 2 and N = 3, a = 4
  // and g = -1.5: lateral is 12 - 1.5 = 10.5, coupling 12 - 0.3 = 11.7, rotation 16 - 0.8 = 15.2
  // and across 8 + 0.2 = 8.2.
  const double g = element.axialForceTerms ? -element.axialForce / l : 0.0;
  const double lateral = 12.0 * a / (l * l) + g;
  const double coupling = plane.sign * (6.0 * a / l + g * l / 10.0);
  const double rotation = 4.0 * a + g * 2.0 * l * l / 15.0;
  const double across = 2.0 * a + g * (-l * l / 30.0);
  // The upper node sits in the second half of the matrix, because CONDNS eliminates from the front
  // and must remove the lower node.
  const int v1 = D + plane.lateral;
  const int r1 = D + plane.rotation;
  const int v2 = plane.lateral;
  const int r2 = plane.rotation;
  addSymmetric<M>(k, v1, v1, lateral);
  addSymmetric<M>(k, v1, r1, coupling);
  addSymmetric<M>(k, v1, v2, -lateral);
  addSymmetric<M>(k, v1, r2, coupling);
  addSymmetric<M>(k, r1, r1, rotation);
  addSymmetric<M>(k, r1, v2, -coupling);
  addSymmetric<M>(k, r1, r2, across);
  addSymmetric<M>(k, v2, v2, lateral);
  addSymmetric<M>(k, v2, r2, -coupling);
  addSymmetric<M>(k, r2, r2, rotation);
}

template <int D>
std::array<double, 4 * D * D> beamColumn(const BeamColumnElement& element) {
  std::array<double, 4 * D * D> k{};
  addBar<D>(k, kAxial, element.length);
  if constexpr (D == kSpaceNodeDofs) addBar<D>(k, kTwist, element.length);
  const std::array planes = kPlanes<D>;
  addBending<D>(k, planes[0], element.stiffnessY, element);
  if constexpr (D == kSpaceNodeDofs) addBending<D>(k, planes[1], element.stiffnessZ, element);
  return k;
}

bool allFinite(std::span<const double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

template <std::size_t N>
LocalHeadStiffness<N> issue(HeadStiffnessIssue what, int node = 0) {
  LocalHeadStiffness<N> result;
  result.issue = what;
  result.node = node;
  return result;
}

// The head connection of one plane on the condensed head matrix S (D x D, row-major).
// False when a pinned head's rotation has no stiffness.
template <int D>
bool connectHead(std::array<double, D * D>& s, const BendingPlane& plane,
                 const HeadConnection& connection) {
  const auto at = [&](int i, int j) -> double& { return s[static_cast<std::size_t>(i * D + j)]; };
  const int y = plane.lateral;
  const int r = plane.rotation;
  const double krr = at(r, r);
  // A zero spring counts as pinned, which also keeps it out of the division by sp below.
  if (connection.code == 1 || (connection.code == 3 && connection.spring == 0.0)) {
    if (krr == 0.0) return false;
    // Eliminates the rotation under zero moment. Row and column r are cleared only afterwards,
    // since these updates read them.
    for (int i = 0; i < D; ++i) {
      for (int j = 0; j < D; ++j) {
        if (i != r && j != r) at(i, j) -= at(i, r) * at(r, j) / krr;
      }
    }
    for (int i = 0; i < D; ++i) at(i, r) = at(r, i) = 0.0;
    return true;
  }
  if (connection.code == 3) {
    const double sp = connection.spring;
    const double c = krr / sp + 1.0;
    // Spring and pile head act in series. With krr = 300 and sp = 100, c is 4, the rotation term
    // becomes 75 and the lateral term loses the product of the couplings over 400. This line must
    // run before the couplings are divided by c.
    at(y, y) -= at(r, y) * at(y, r) / (c * sp);
    at(y, r) /= c;
    at(r, y) /= c;
    at(r, r) /= c;
  }
  return true;
}

template <int D>
LocalHeadStiffness<D> condensedHead(const EquivalentPileModel& pile, bool considerAxial) {
  constexpr int M = 2 * D;
  constexpr bool kSpace = D == kSpaceNodeDofs;
  const int n = static_cast<int>(pile.springs.size()) - 1;
  const auto nodes = static_cast<std::size_t>(std::max(n + 1, 0));
  if (n < 1 || pile.stiffnessY.size() < nodes || (kSpace && pile.stiffnessZ.size() < nodes)) {
    return issue<D>(HeadStiffnessIssue::NoElements);
  }
  const std::array planes = kPlanes<D>;
  const auto addSpring = [&](std::array<double, M * M>& k, int offset, double spring) {
    for (const BendingPlane& plane : planes) {
      k[static_cast<std::size_t>((offset + plane.lateral) * (M + 1))] += spring;
    }
  };
  // Starts at zero because nothing lies below the tip; later it holds the stiffness of all that
  // lies below the current element.
  std::array<double, D * D> s{};
  for (int e = n - 1; e >= 0; --e) {
    const auto top = static_cast<std::size_t>(e);
    BeamColumnElement element;
    element.length = pile.increment;
    element.stiffnessY = (pile.stiffnessY[top] + pile.stiffnessY[top + 1]) / 2.0;
    if (kSpace) element.stiffnessZ = (pile.stiffnessZ[top] + pile.stiffnessZ[top + 1]) / 2.0;
    element.axialForceTerms = considerAxial;
    element.axialForce = pile.axialForce;
    std::array<double, M * M> k = beamColumn<D>(element);
    for (int i = 0; i < D; ++i) {
      for (int j = 0; j < D; ++j) {
        k[static_cast<std::size_t>(i * M + j)] += s[static_cast<std::size_t>(i * D + j)];
      }
    }
    // Each node's spring goes in once. With n = 2, element 1 adds springs 2 and 1, and element 0
    // adds only spring 0, because spring 1 is already in s.
    if (e == n - 1) addSpring(k, 0, pile.springs[static_cast<std::size_t>(n)]);
    addSpring(k, D, pile.springs[top]);
    if (const Condensation c = CONDNS(k, M, D, s); c.singular) {
      // The eliminated unknowns belong to the lower node, which is e + 1.
      return issue<D>(HeadStiffnessIssue::ZeroPivot, e + 1);
    }
  }
  for (std::size_t p = 0; p < planes.size(); ++p) {
    const HeadConnection& connection = p == 0 ? pile.planeY : pile.planeZ;
    if (!connectHead<D>(s, planes[p], connection)) {
      return issue<D>(HeadStiffnessIssue::ZeroPivot, 0);
    }
  }
  s[kAxial * (D + 1)] = pile.axialStiffness;
  if (kSpace) s[kTwist * (D + 1)] = pile.torsionalStiffness;
  // NaN does not compare equal to zero, so it gets through the pivot tests and has to be caught
  // here.
  if (!allFinite(s)) return issue<D>(HeadStiffnessIssue::NotFinite);
  LocalHeadStiffness<D> result;
  for (int i = 0; i < D; ++i) {
    for (int j = 0; j < D; ++j) {
      result.matrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
          s[static_cast<std::size_t>(i * D + j)];
    }
  }
  return result;
}

}  // namespace

// Works on a copy, so the input is kept, and result stays untouched when a pivot is zero. Rows (4,
// 2) and (2, 3) with kept = 1 give 3 - (2 / 4) * 2 = 2.
Condensation CONDNS(std::span<const double> matrix, int order, int kept, std::span<double> result) {
  std::vector<double> a(matrix.begin(), matrix.begin() + order * order);
  const auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i * order + j)]; };
  const int eliminated = order - kept;
  for (int p = 0; p < eliminated; ++p) {
    const double pivot = at(p, p);
    if (pivot == 0.0) return {true, p + 1};
    for (int i = p + 1; i < order; ++i) {
      const double factor = at(i, p) / pivot;
      for (int j = p + 1; j < order; ++j) at(i, j) -= factor * at(p, j);
    }
  }
  for (int i = 0; i < kept; ++i) {
    for (int j = 0; j < kept; ++j) {
      result[static_cast<std::size_t>(i * kept + j)] = at(eliminated + i, eliminated + j);
    }
  }
  return {};
}

std::array<double, 36> BEAMC2(const BeamColumnElement& element) {
  return beamColumn<kPlaneNodeDofs>(element);
}

std::array<double, 144> BEAMC3(const BeamColumnElement& element) {
  return beamColumn<kSpaceNodeDofs>(element);
}

// The plane version reads neither stiffnessZ, planeZ nor torsionalStiffness, so these may keep
// their defaults.
LocalHeadStiffness<3> EQSTF2(const EquivalentPileModel& pile, bool considerAxial) {
  return condensedHead<kPlaneNodeDofs>(pile, considerAxial);
}

LocalHeadStiffness<6> EQSTF3(const EquivalentPileModel& pile, bool considerAxial) {
  return condensedHead<kSpaceNodeDofs>(pile, considerAxial);
}

}  // namespace pilecap
