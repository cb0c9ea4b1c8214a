// Distributed loads at the nodes of every pile row for the analysis in progress.
#pragma once

#include <vector>

#include "input/problem_store.h"

namespace pilecap {

// The node tables of one analysis. The driver keeps one per case or combination and hands
// it read-only to the pile solutions, so the parallel pile loops never read a table that
// another analysis is rebuilding.
struct DistributedLoadTables {
  std::vector<RowDistributedLoad> rows;  // one per pile row (the cap row included), from row 1
  int globalAxial = 0;                   // 1 when any head axial load was accumulated

  friend bool operator==(const DistributedLoadTables&, const DistributedLoadTables&) = default;
};

// Tables with no load: every row's node count, node loads and head axial load are 0.
DistributedLoadTables DISTCLEAR(const ProblemStore& store);

// The case's distributed loads, times its scale factor.
DistributedLoadTables DISTCASE(const ProblemStore& store, const LoadCase& loadCase);

// The distributed loads of the combination's cases (those with a point of definition
// included), each times its scale factor and its combination factor. A term naming no
// case adds nothing.
DistributedLoadTables DISTCOMB(const ProblemStore& store, const LoadCombination& combination);

// Adds the case's distributed loads times `factor` to `tables` (sized by DISTCLEAR). Rows
// outside 1 ... pile count, rows whose property has no increments, and sets that do not
// exist add nothing.
void DISTAPPLY(const ProblemStore& store, const LoadCase& loadCase, double factor,
               DistributedLoadTables& tables);

// Intensity of distributed-load set `set` (numbered from 1) at distance `x` from the pile
// head: 0 for a set below 1 or past the table, a set of fewer than two points, or x outside
// the set's depths.
double distributedLoadAt(const ProblemStore& store, int set, double x);

}  // namespace pilecap
