// What the equivalent stiffness of the pile group prints for one point of a
// stiffness-estimation case: the node trace of the condensation, the matrix K_c in the
// iteration trace, the point's loads, displacements and target in the results, summary
// and output report, and K_c itself; or, when a pile group had no head stiffness, why.
#pragma once

#include <cstddef>

#include "cap/equivalent_stiffness_file.h"
#include "cap/group_stiffness.h"
#include "engine/run_context.h"
#include "input/problem_store.h"

namespace pilecap {

// One point as the driver hands it over (N = 6 in space, 3 in a plane).
template <std::size_t N>
struct EquivalentStiffnessPoint {
  int point = 0;              // p, from 1
  double level = 0.0;         // L_p
  bool targetMode = false;    // mode 1: based on a target deflection
  int targetDof = 0;          // d_t, from 1 (a plane analysis: 3 for the rotation)
  double target = 0.0;        // D_t
  double computed = 0.0;      // D_c
  DofVector<N> load{};        // applied load of the point's last run, at the origin
  DofVector<N> displacement{};  // its cap displacement
};

// The node trace of CAPTSTF and its condensations: "     NPILES=" with the group count,
// then per group "     PILE=" g "     NNODES=" n + 1 and the axial head stiffness and the
// node springs, five values a line in the general field G(18, 8).
void writeNodeTrace(RunContext& context, std::span<const PileEquivalentSprings> piles);

// Steps 3 to 6 of CAPTSTF: the matrix in the iteration trace (internal units), the point
// lines, then K_c in the results and summary files (REPFRC) and in the output report.
template <std::size_t N>
void writeGroupStiffness(RunContext& context, const ProblemStore& store,
                         const EquivalentStiffnessPoint<N>& point, const DofMatrix<N>& stiffness);

// A group stiffness that could not be computed: the group, the node and the reason in the
// results, summary and runtime files, and the point's "-1" line in the output report.
template <std::size_t N>
void writeGroupStiffnessNotComputed(RunContext& context, const EquivalentStiffnessPoint<N>& point,
                                    const GroupStiffness<N>& stiffness);

}  // namespace pilecap
