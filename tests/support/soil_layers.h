// Soil layers of constant properties that the p-y walk, lateral solver and group tests
// share, in internal units (lb, in).
#pragma once

#include "input/store_soil.h"
#include "soil/soil_profile.h"

namespace pilecap::testing {

inline SoilLayer constantLayer(int soilType, double top, double bottom) {
  SoilLayer layer;
  layer.soilType = soilType;
  layer.topX = top;
  layer.bottomX = bottom;
  layer.top[0] = layer.bottom[0] = 0.05;  // effective unit weight
  return layer;
}

// Elastic subgrade of modulus k and no stress limit: Es = k b at every deflection.
inline SoilLayer subgradeLayer(double top, double bottom, double k) {
  SoilLayer layer = constantLayer(soil_type::kElasticSubgrade, top, bottom);
  layer.top[3] = layer.bottom[3] = k;
  return layer;
}

// Soft clay: c = 10, e50 = 0.01.
inline SoilLayer softClayLayer(double top, double bottom) {
  SoilLayer layer = constantLayer(soil_type::kSoftClay, top, bottom);
  layer.top[1] = layer.bottom[1] = 10.0;
  layer.top[5] = layer.bottom[5] = 0.01;
  return layer;
}

// API sand: friction angle 30 degrees, k = 100.
inline SoilLayer apiSandLayer(double top, double bottom) {
  SoilLayer layer = constantLayer(soil_type::kApiSand, top, bottom);
  layer.top[2] = layer.bottom[2] = 30.0;
  layer.top[3] = layer.bottom[3] = 100.0;
  return layer;
}

}  // namespace pilecap::testing
