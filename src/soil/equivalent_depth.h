// EQDPTH: the equivalent depth of a lower layer's top, by the layer's soil type.
#pragma once

#include <variant>

#include "soil/api_sand.h"
#include "soil/py_curve.h"
#include "soil/reese_sand.h"
#include "soil/silt.h"
#include "soil/soft_clay.h"
#include "soil/stiff_clay_soil.h"
#include "soil/weak_rock.h"

namespace pilecap {

// The layer's soil at its first node, as its criterion looked it up (weak rock: the curve
// there). Types without an equivalent depth pass std::monostate.
using EquivalentDepthSoil = std::variant<std::monostate, SoftClaySoil, StiffClaySoil, ReeseSandSoil,
                                         SiltSoil, ApiSandSoil, WeakRockCurve>;

struct EquivalentDepthRequest {
  int soilType = 0;     // any code without a scheme of its own reads as 1
  double target = 0.0;  // sum of PuSum of the layers above
  double b = 0.0;       // diameter at the layer's first node
  double z = 0.0;       // that node's depth below the ground line
  PyLoading loading;
};

// The depth h at which the layer's own soil, from the ground line down, accumulates the
// target. 0 for the types whose curves do not depend on depth (5, 6, 11, 12), and when the
// soil given does not belong to the type (a caller fault: nothing sensible to return).
double EQDPTH(const EquivalentDepthRequest& request, const EquivalentDepthSoil& soil);

}  // namespace pilecap
