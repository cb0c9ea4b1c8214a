// Loads of one analysis formed from the input: the load at the origin of a combination,
// the point of specified displacements or loads of a case, and the axial parts of global
// distributed loads acting at the pile heads.
#pragma once

#include <array>

#include "input/case_load.h"
#include "input/distributed_load_tables.h"
#include "input/problem_store.h"

namespace pilecap {

// A case's point of specified displacements or loads. Every 6-slot array is in the order
// of `Dof` (X, Y, Z, rotation X, rotation Y, rotation Z) in both analyses; a plane
// analysis fills slots X, Y and rotation Z only (see `planeComponents`).
struct SpecifiedPoint {
  std::array<int, 6> loadSpecified{};  // 1 the load of the slot is given, 0 its displacement
  DofVector<6> displacement{};         // 0 where the load is given
  OriginLoad load{};                   // 0 where the displacement is given
  Point3 location{};                   // X, Y, Z (plane: Z stays 0)
  OriginLoad originLoad{};             // the specified loads moved to the origin

  friend bool operator==(const SpecifiedPoint&, const SpecifiedPoint&) = default;
};

// The sum over the combination's cases of combination factor x CASELOAD. A case with a
// point of definition, or a term naming no case, adds nothing.
OriginLoad COMBLOAD(const ProblemStore& store, const LoadCombination& combination);

// The case's point of definition: flags and location as read, displacements, loads and
// origin load times the case's scale factor. All zero when the case has no such point.
SpecifiedPoint POINTLOAD(const LoadCase& loadCase, AnalysisType analysisType);

// Adds to `load` each row's head axial load as a force along the pile axis at the pile head,
// moved to the origin. Unchanged when `tables` hold no head axial load.
void AXIALHEAD(const ProblemStore& store, const DistributedLoadTables& tables, OriginLoad& load);

}  // namespace pilecap
