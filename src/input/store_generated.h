// Generated axial curves kept with their tip columns, for the problem store.
#pragma once

#include <vector>

#include "input/store_derived.h"

namespace pilecap {

// Per generated load-settlement curve h (element h-1): its 19 points with the tip movement
// and tip force that produced each. The load-transfer analysis starts its bracket from the
// curve its pile uses; the per-property copy of the store keeps only the last curve
// generated with a property.
using GeneratedLoadTransfer = std::vector<std::vector<LoadTransferPoint>>;

}  // namespace pilecap
