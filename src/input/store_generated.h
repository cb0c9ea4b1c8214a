// Generated axial curves kept with their tip columns, for the problem store.
#pragma once

#include <vector>

#include "input/store_derived.h"

namespace pilecap {

// Per generated load-settlement curve h (element h-1): its 19 points with the tip movement
// and tip force that produced each. The load-transfer analysis of a pile starts its bracket
// from the curve that pile uses. (A copy per property would hold only the last curve
// generated with it, and two rows of one property may use different curves.)
using GeneratedLoadTransfer = std::vector<std::vector<LoadTransferPoint>>;

}  // namespace pilecap
