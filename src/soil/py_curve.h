// What every p-y criterion shares. A criterion is a pure function of the soil parameters
// at a node, the node's depths and diameter and the loading, returning its curve at that
// node as a small value type with:
//   double pu;                  ultimate resistance per unit length, as the criterion
//                               defines it (what its PuSum term and printed block use)
//   double p(double y) const;   soil reaction per unit length at a deflection y >= 0
//   double e0() const;          initial secant modulus, the secant at y = kTinyDeflection
// and, per criterion, free functions for the term it adds to PuSum, its equivalent-depth
// shortcut, the equivalent depth of its soil under a target resistance, and its default
// print deflections. The node walk applies them to a pile; nothing here writes shared
// state, so a criterion may run inside the parallel per-pile loops.
#pragma once

#include <array>
#include <optional>

#include "soil/soil_warning.h"

namespace pilecap {

// The p-y criteria use this rounded value of pi; the axial curves use their own.
inline constexpr double kPyPi = 3.14159;
// Below this deflection a curve is replaced by its initial secant.
inline constexpr double kTinyDeflection = 1.0e-14;
// Deflections printed for a curve when the request gives none.
inline constexpr int kDefaultPrintPoints = 17;
using PrintDeflections = std::array<double, kDefaultPrintPoints>;

struct PyLoading {
  bool cyclic = false;
  double cycles = 1.0;  // number of cycles under cyclic loading
};

// The node as the criterion sees it.
struct PyDepths {
  double z = 0.0;    // depth below the pile's ground line
  double zeq = 0.0;  // equivalent depth (z in the first layer)
  double b = 0.0;    // diameter used by the criterion at this node
};

// Soil parameters looked up at a node, or the status and warning of the lookup that failed.
template <typename Soil>
struct SoilAtNode {
  Soil soil{};
  CompletionCode status = CompletionCode::Completed;
  std::optional<SoilWarning> warning;
};

}  // namespace pilecap
