// Soil parameters of the stiff clay p-y criteria STFCFW (soil type 2), STFCNW (3) and STFCNK
// (10) at a node, with the average cohesion ca their resistances use.
#pragma once

#include "input/store_soil.h"
#include "input/units.h"
#include "soil/py_curve.h"

namespace pilecap {

struct StiffClaySoil {
  double c = 0.0;      // undrained cohesion at the node
  double ca = 0.0;     // average cohesion (AverageCohesionRule)
  double gamma = 0.0;  // average effective unit weight from the ground surface
  double e50 = 0.0;    // strain at 50 % stress, estimated where the profile's is not positive
  double k = 0.0;      // types 2 and 10: k, estimated where the profile's is not positive
};

// The running trapezoidal average of c over a lower layer's nodes, from its first node down.
// The walk keeps one per pile and layer and advances it node by node.
struct LayerCohesionAverage {
  bool started = false;
  double firstX = 0.0;     // X of the layer's first node
  double previousX = 0.0;  // X of the last node taken in
  double previousC = 0.0;  // c there
  double area = 0.0;       // integral of c from firstX to previousX

  // The average down to x where the cohesion is c; c itself at the layer's first node.
  double averageTo(double x, double c) const;
  // The average after taking in the node at x with cohesion c.
  LayerCohesionAverage after(double x, double c) const;
};

// Where ca comes from: the first layer averages from the ground surface (STRAVG); a lower
// layer over its own nodes; print mode takes the mean of c at the node and at the layer top.
struct AverageCohesionRule {
  enum class Kind { FromGroundSurface, OverLayerNodes, WithLayerTop };
  Kind kind = Kind::FromGroundSurface;
  LayerCohesionAverage layerNodes;  // OverLayerNodes: the average up to the previous node
  double layerTopC = 0.0;           // WithLayerTop: c at the layer top

  double averageAt(double x, double c) const;  // c at x; FromGroundSurface is looked up
};

// The soil parameters of a stiff clay layer of `soilType` (2, 3 or 10) at X coordinate x:
// c, then the average unit weight, then ca (a failing lookup returns its status and warning
// at once; the surface average's warning below the profile comes back with status 0), e50
// and, for types 2 and 10, k by the loading.
SoilAtNode<StiffClaySoil> stiffClaySoilAt(const SoilProfile& profile, const UnitSystem& units,
                                          double x, int soilType, const PyLoading& loading,
                                          const AverageCohesionRule& average);

}  // namespace pilecap
