// The soil at the level of an embedded pile cap, as the latest evaluation of the pile rows'
// springs left it: what both passive-resistance methods of the load read.
#pragma once

#include <cstddef>

#include "pile/group_state.h"

namespace pilecap {

struct CapLevelSoil {
  // Mean over the rows of d_g, the ground line's X less the X of the row's first node:
  // negative when the ground line lies above the heads.
  double meanGroundOffset = 0.0;
  // Mean over the rows of p_g, the soil reaction at the head with the cap's width at the
  // head's deflection (the cap pass of the springs), a magnitude.
  double meanReaction = 0.0;
};

// Sums in pile order, so that the means are the same for any thread count.
inline CapLevelSoil capLevelSoil(const GroupState& state) {
  CapLevelSoil soil;
  if (state.piles.empty()) return soil;
  for (const PileSlot& slot : state.piles) {
    soil.meanGroundOffset += slot.py.groundDepth;
    soil.meanReaction += slot.py.capReaction;
  }
  const auto n = static_cast<double>(state.piles.size());
  soil.meanGroundOffset /= n;
  soil.meanReaction /= n;
  return soil;
}

}  // namespace pilecap
