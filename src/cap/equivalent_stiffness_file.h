// EQSREAD: the equivalent stiffness file read back, pile group by pile group, with the node
// springs of each pile formed from its p/y ratios (layout in cap/equivalent_stiffness_layout.h).
//
// The reader takes every field by its columns and checks every line it reads: a heading, a
// pile group number, the node count the analysis expects, a number in each field and
// nothing after the last. It accepts whatever the report-number field writes: negative
// values, fixed or exponent form, three-digit exponents, and NaN and Inf (which the group
// stiffness then refuses as not finite). A file that is not as written is a fault with the
// line and what was wrong, never a guess.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/dof_vector.h"
#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

// One pile group as read back: the head values and, per node 0 (head) ... n (tip), its
// depth, its p/y ratios and its spring.
struct PileEquivalentSprings {
  double axialForce = 0.0;          // N of the stiffness pass
  double axialStiffness = 0.0;      // k_a = N / u
  double torsionalStiffness = 0.0;  // k_t = T / theta; 0 in a plane analysis
  double increment = 0.0;           // h
  std::vector<double> depth;
  std::vector<double> ratioY;  // p / y of plane y
  std::vector<double> ratioZ;  // p / y of plane z; empty in a plane analysis
  // s_j = r_j h inside, r_j h / 2 at the head and at the tip (trapezoidal rule), with r_j
  // the node's ratio, in space the larger of the two planes'.
  std::vector<double> springs;

  int increments() const { return static_cast<int>(springs.size()) - 1; }
};

// N = 6 for a space analysis, 3 for a plane one.
template <std::size_t N>
struct EquivalentStiffnessFile {
  int loadCase = 0;
  DofMatrix<N> lastStiffness{};  // the cap solution's matrix of its last iteration, as written
  std::vector<PileEquivalentSprings> piles;
};

struct EquivalentStiffnessFault {
  int line = 0;      // from 1; the line after the last when the file ends early
  std::string what;  // upper case, as the report prints it
};

template <std::size_t N>
struct EquivalentStiffnessRead {
  std::optional<EquivalentStiffnessFile<N>> file;
  EquivalentStiffnessFault fault;  // when there is no file
};

// The springs of a pile from its ratios (ratioZ empty in a plane analysis).
std::vector<double> nodeSprings(double increment, std::span<const double> ratioY,
                                std::span<const double> ratioZ);

// The file's lines, for pile groups of `increments[g]` increments each.
template <std::size_t N>
EquivalentStiffnessRead<N> parseEquivalentStiffnessFile(std::span<const std::string> lines,
                                                        std::span<const int> increments);

// The same from the file at `path`.
template <std::size_t N>
EquivalentStiffnessRead<N> readEquivalentStiffnessFile(const std::string& path,
                                                       std::span<const int> increments);

// The increments of every pile group of the analysis, in pile order.
std::vector<int> groupIncrements(const ProblemStore& store);

// EQSREAD: the run's equivalent stiffness file (flushed first when open) for the pile
// groups of `store`. A fault raises completion code 42 with its line and what was wrong in
// the runtime file, and gives nothing.
template <std::size_t N>
std::optional<EquivalentStiffnessFile<N>> EQSREAD(RunContext& context, const ProblemStore& store);

}  // namespace pilecap
