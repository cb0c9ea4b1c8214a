#include "input/case_load.h"

namespace pilecap {

namespace {

// Rigid-body transfer of a force system to the origin: each force adds its moment
// r x F about the origin, with r = (X, Y, Z) the point of application.
void addPlane(OriginLoad& sum, const ConcentratedLoad& load) {
  sum[Dof::X] += load.verticalLoad;
  sum[Dof::Y] += load.horizontalLoadY;
  sum[Dof::AboutZ] += load.momentZ + load.horizontalLoadY * load.x - load.verticalLoad * load.y;
}

void addSpace(OriginLoad& sum, const ConcentratedLoad& load) {
  sum[Dof::X] += load.verticalLoad;
  sum[Dof::Y] += load.horizontalLoadY;
  sum[Dof::Z] += load.horizontalLoadZ;
  sum[Dof::AboutX] += load.momentX + load.horizontalLoadZ * load.y - load.horizontalLoadY * load.z;
  sum[Dof::AboutY] += load.momentY + load.verticalLoad * load.z - load.horizontalLoadZ * load.x;
  sum[Dof::AboutZ] += load.momentZ + load.horizontalLoadY * load.x - load.verticalLoad * load.y;
}

}  // namespace

OriginLoad CASELOAD(const LoadCase& loadCase, AnalysisType analysisType) {
  OriginLoad sum{};
  if (loadCase.definesPoint()) return sum;
  for (const ConcentratedLoad& load : loadCase.concentratedLoads) {
    if (analysisType == AnalysisType::Plane) {
      addPlane(sum, load);
    } else {
      addSpace(sum, load);
    }
  }
  return sum * loadCase.scaleFactor;
}

}  // namespace pilecap
