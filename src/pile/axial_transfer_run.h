// The axial load transfer of a run: for a pile row on a generated load-settlement curve,
// AXLTRN started from that very curve and run over the row's own t-z and q-w curves.
#pragma once

#include <span>

#include "input/problem_store.h"
#include "pile/axial_response.h"

namespace pilecap {

// The transfer handed to the cap solutions. It holds `store` by reference (the store must
// outlive it) and only reads it; every curve and buffer belongs to the call, so the parallel
// per-pile loops may run it for different piles at once. The t-z and q-w curves are rebuilt
// at every call (TZCURV, and QWCURV for the sign of u): a few profile lookups per curve
// point, small beside the up to 78 marches of AXLTRN.
AxialTransfer generatedCurveTransfer(const ProblemStore& store);

// One call of that transfer for pile row `group` (from 1). The node arrays get AXLTRN's
// slots (head in the fourth); a row without a generated curve number in range reads an
// empty curve (one evaluation at a tip movement of 0); a row or property out of range gives
// the internal-error status and leaves the arrays alone.
AxialTransferResult generatedCurveTransferOf(const ProblemStore& store, int group, double u,
                                             std::span<double> nodeMovement,
                                             std::span<double> nodeForce);

}  // namespace pilecap
