/*
 * Builds the pile group's stiffness at the cap origin from the head stiffness of each pile row.
 * CAPTSTF runs headStiffness for each row, which samples bending stiffness along the pile, fills
 * an EquivalentPileModel and condenses it with EQSTF2 or EQSTF3. atOrigin then carries each
 * computed term to global axes at the origin, and a serial pass adds the terms or stops at the
 * first failure. The store is only read, so the parallel iterations share no data they write.
 */
#include "cap/group_stiffness.h"

#include <algorithm>

#include "pile/pile_transform.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

HeadConnection connectionOf(int code, double spring) { return {code, spring}; }

template <std::size_t N>
LocalHeadStiffness<N> headStiffness(const ProblemStore& store, int group,
                                    const PileEquivalentSprings& pile, bool considerAxial) {
  constexpr bool kSpace = N == 6;
  // Groups count from 1, so group 1 reads row 0; a group of 0 would wrap to a huge index.
  const PileRow& row = store.pileRows[static_cast<std::size_t>(group) - 1];
  const std::vector<double> stiffnessY =
      nodeBendingStiffness(store, group, pile.increment, pile.increments(), false);
  const std::vector<double> stiffnessZ =
      kSpace ? nodeBendingStiffness(store, group, pile.increment, pile.increments(), true)
             : std::vector<double>{};
  EquivalentPileModel model;
  model.increment = pile.increment;
  model.springs = pile.springs;
  model.stiffnessY = stiffnessY;
  model.stiffnessZ = stiffnessZ;
  model.axialForce = pile.axialForce;
  model.axialStiffness = pile.axialStiffness;
  model.torsionalStiffness = pile.torsionalStiffness;
  // The pairing is crossed because bending in plane y turns the head about z, so plane y takes the
  // ZZ connection and the Z spring.
  model.planeY = connectionOf(row.connectionZZ, row.springZ);
  model.planeZ = connectionOf(row.connectionYY, row.springY);
  if constexpr (kSpace) {
    return EQSTF3(model, considerAxial);
  } else {
    return EQSTF2(model, considerAxial);
  }
}

// Tt Rt k R T of one group, m times in a plane analysis.
DofMatrix<6> atOrigin(const PileRow& row, const DofMatrix<6>& local) {
  const PileTransform t = PILTRF(row);
  return t.transferTransposed * (t.rotationTransposed * (local * t.rotation) * t.transfer);
}

DofMatrix<3> atOrigin(const PileRow& row, const DofMatrix<3>& local) {
  const PlanePileTransform t = PILTRF2D(row);
  DofMatrix<3> k = t.transferTransposed * (t.rotationTransposed * (local * t.rotation) * t.transfer);
  // One row stands for pilesInRow equal piles: with 3, each entry triples. The space overload has
  // no such factor.
  for (auto& line : k) line *= row.pilesInRow;
  return k;
}

}  // namespace

std::vector<double> nodeBendingStiffness(const ProblemStore& store, int group, double increment,
                                         int increments, bool planeZ) {
  const PileRow& row = store.pileRows[static_cast<std::size_t>(group) - 1];
  std::vector<double> stiffness;
  // The bound is inclusive, giving one node more than increments: headX 1, increment 0.5 and 4
  // increments sample x = 1, 1.5, 2, 2.5 and 3.
  for (int j = 0; j <= increments; ++j) {
    const double x = row.headX + j * increment;
    stiffness.push_back(planeZ ? EIDEP2(store, group, row.property, x)
                               : EIDEP1(store, group, row.property, x));
  }
  return stiffness;
}

LocalHeadStiffness<3> planeHeadStiffness(const ProblemStore& store, int group,
                                         const PileEquivalentSprings& pile, bool considerAxial) {
  return headStiffness<3>(store, group, pile, considerAxial);
}

LocalHeadStiffness<6> spaceHeadStiffness(const ProblemStore& store, int group,
                                         const PileEquivalentSprings& pile, bool considerAxial) {
  return headStiffness<6>(store, group, pile, considerAxial);
}

template <std::size_t N>
GroupStiffness<N> CAPTSTF(const ProblemStore& store, std::span<const PileEquivalentSprings> piles,
                          bool considerAxial, int threads) {
  // Surplus entries on either side are ignored; with none, the result is a zero matrix that still
  // counts as computed.
  const int count = static_cast<int>(std::min(piles.size(), store.pileRows.size()));
  std::vector<LocalHeadStiffness<N>> terms(static_cast<std::size_t>(count));
#pragma omp parallel for num_threads(std::max(threads, 1)) schedule(static)
  for (int g = 0; g < count; ++g) {
    const auto i = static_cast<std::size_t>(g);
    LocalHeadStiffness<N> head = headStiffness<N>(store, g + 1, piles[i], considerAxial);
    if (head.computed()) head.matrix = atOrigin(store.pileRows[i], head.matrix);
    terms[i] = head;
  }
  GroupStiffness<N> result;
  for (int g = 0; g < count; ++g) {
    const LocalHeadStiffness<N>& term = terms[static_cast<std::size_t>(g)];
    if (!term.computed()) {
      // Drops the partial sum of earlier groups. If groups 3 and 5 fail, 3 is reported whichever
      // thread finished first.
      result = {};
      result.group = g + 1;
      result.issue = term.issue;
      result.node = term.node;
      return result;
    }
    result.matrix += term.matrix;
  }
  return result;
}

// The template body is in this source file, so other files can link only against the sizes
// instantiated here.
template GroupStiffness<3> CAPTSTF<3>(const ProblemStore&, std::span<const PileEquivalentSprings>,
                                      bool, int);
template GroupStiffness<6> CAPTSTF<6>(const ProblemStore&, std::span<const PileEquivalentSprings>,
                                      bool, int);

}  // namespace pilecap
