// TRCURV: one pass of the generated torque-rotation curve of a pile: the side t-z curves
// read as torsional curves (twist z / r, resistance t r), marched up from a tip that
// carries no torque for nine tip rotations. TRPLOT: the torsional spring curves of the
// curve data file. Both run on the caller's thread.
#pragma once

#include <array>

#include "soil/load_settlement.h"

namespace pilecap {

// Tip rotations m / r for m = 1e-4 ... 2.0 in (in metres in SI).
std::array<double, kTipMovements> tipRotations(const UnitSystem& units, double radius);

// Pass 1 (tip test with the pull-out area) or 2; points hold (head rotation, head torque,
// tip rotation, 0). The GJ messages come back as notices.
GenerationPass TRCURV(const AxialPile& pile, int property, int pass, GenerationFiles files);

// Writes the torsional spring curves of pile group `group`; a lookup status returns before any
// record is written. Caller's thread.
CurveOutcome TRPLOT(CurveDataWriter& writer, const AxialPile& pile, int group);

}  // namespace pilecap
