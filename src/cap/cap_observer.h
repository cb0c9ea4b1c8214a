// What the rigid cap solution of a space analysis reports while it solves: the callbacks of
// the incremental loading, and those of its own, the solver trace of the point-of-definition
// system and the axial and torsional notes after the loading. The report layer writes them;
// a test records them.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "cap/cap_response.h"
#include "cap/incremental_loading.h"
#include "pile/axial_warnings.h"

namespace pilecap {

// The correction and one multiplier per component.
inline constexpr std::size_t kCapPointUnknowns = 12;

// An iteration of a case with a point of definition: the solution and right-hand side of its
// system, then the step's movement and the point's displacement, the displacement and the
// point's scaled targets, the target load and the pile forces.
struct CapPointRecord {
  std::array<double, kCapPointUnknowns> solution{};
  std::array<double, kCapPointUnknowns> rightHandSide{};
  std::array<double, kCapPointUnknowns> movement{};
  std::array<double, kCapPointUnknowns> total{};
  std::array<double, kCapPointUnknowns> loads{};
};

class CapObserver : public LoadingObserver<6> {
 public:
  // The system of a point of definition, row-major with `order` entries per row, as solved.
  virtual void pointSystem(std::span<const double> /*system*/, int /*order*/) {}
  // An iteration solved without a point of definition.
  virtual void iterationSolved(const IterationRecord<6>& /*record*/) {}
  virtual void pointIterationSolved(const CapPointRecord& /*record*/) {}
  // The failures of the last force evaluation: their counts and warning blocks, pile order.
  virtual void failureNotes(const FailureCounts& /*counts*/,
                            std::span<const ResponseWarning> /*warnings*/) {}
};

}  // namespace pilecap
