// Passive earth resistance of an embedded cap in a plane analysis, as an equivalent lateral
// load: the soil reaction that the pile rows' springs give at the heads with the cap's width
// grows linearly down the embedded part of the cap's front face, from the ground line or the
// face top to the heads. Only the mean ground-line offset and the mean reaction of the rows
// enter, so that a cap whose rows stand at different embedments gets one face.
//
// The resistance acts against the horizontal movement of the cap; a cap that is not embedded
// on average (mean offset at or above -1.0e-6, held in single precision) gets none.
#pragma once

#include "cap/cap_level_soil.h"
#include "engine/dof_vector.h"

namespace pilecap {

// The cap's front face as the analysis sees it, internal units.
struct PlaneCapFace {
  double thickness = 0.0;  // t, along X
  double lastHeadX = 0.0;  // head X of the last pile row: the face bottom when heads are level
};

struct PlanePassive {
  // Q = (0, -P, M) at the origin: the soil's force on the cap, which the solution subtracts
  // from the rows' resistance.
  DofVector<3> vector{};
  double force = 0.0;     // P, with the sign of the horizontal displacement (+ when >= 0)
  double position = 0.0;  // X of the resultant; the face bottom when there is none
};

// At the cap's horizontal displacement `horizontal`, from the soil of the same evaluation.
PlanePassive planePassive(const CapLevelSoil& soil, const PlaneCapFace& face, double horizontal);

}  // namespace pilecap
