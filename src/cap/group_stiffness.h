// CAPTSTF: the equivalent stiffness matrix of the whole pile group at the cap origin, from
// the head stiffnesses of its pile groups at the state of a stiffness-estimation point.
//
// K_c = sum over the groups of Tt Rt k_g R T (in a plane analysis times the group's number
// of piles), with T the rigid transfer from the origin to the head and R the rotation from
// global to pile axes of the pile loops, and k_g the condensed head stiffness of EQSTF2 or
// EQSTF3. K_c is the stiffness the cap sees: positive on its diagonal, the negative of the
// space cap solution's derivative of the pile forces (STIFF) and the plane cap solution's
// tangent itself.
//
// The groups' terms are formed in a parallel loop, each into its own slot, and summed after
// the loop in pile order: the matrix is the same to the last bit for any thread count.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "cap/equivalent_stiffness.h"
#include "cap/equivalent_stiffness_file.h"
#include "engine/dof_vector.h"
#include "input/problem_store.h"

namespace pilecap {

template <std::size_t N>
struct GroupStiffness {
  DofMatrix<N> matrix{};  // K_c, global axes; zero when not computed
  // The first pile group, in pile order, whose head stiffness could not be formed (from 1;
  // 0 when every one was), with what stopped it and where.
  int group = 0;
  HeadStiffnessIssue issue = HeadStiffnessIssue::None;
  int node = 0;

  bool computed() const { return issue == HeadStiffnessIssue::None; }
};

// The bending stiffnesses of pile row `group` (from 1) at its nodes j h, j = 0 ... n, along
// the pile from its head: EIDEP1 (plane y) or EIDEP2 (plane z).
std::vector<double> nodeBendingStiffness(const ProblemStore& store, int group, double increment,
                                         int increments, bool planeZ);

// The local head stiffness of pile row `group` (from 1) from what EQSREAD read for it, with
// the row's head connections and sections.
LocalHeadStiffness<3> planeHeadStiffness(const ProblemStore& store, int group,
                                         const PileEquivalentSprings& pile, bool considerAxial);
LocalHeadStiffness<6> spaceHeadStiffness(const ProblemStore& store, int group,
                                         const PileEquivalentSprings& pile, bool considerAxial);

// K_c over the pile groups of `piles` (rows 1 ... piles.size() of the store), N = 6 in
// space and 3 in a plane, with `threads` threads (the count of the last per-pile loop).
// A group whose head stiffness cannot be formed leaves the whole matrix not computed.
template <std::size_t N>
GroupStiffness<N> CAPTSTF(const ProblemStore& store, std::span<const PileEquivalentSprings> piles,
                          bool considerAxial, int threads);

}  // namespace pilecap
