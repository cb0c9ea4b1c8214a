/*
 * Gathers what a stiff clay p-y curve needs at one node through profile lookups made one after
 * another, where the first status that ends the run cuts the sequence short. The average cohesion
 * follows one of three rules; the running average is a plain value that averageTo reads and after
 * advances by returning a new one, so nothing here holds state between calls.
 */
#include "soil/stiff_clay_soil.h"

#include "soil/soil_estimates.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

SoilAtNode<StiffClaySoil> failed(const LookupResult& lookup) {
  SoilAtNode<StiffClaySoil> result;
  result.status = lookup.status;
  result.warning = lookup.warning;
  return result;
}

bool readsK(int soilType) {
  return soilType == soil_type::kStiffClayWithWater || soilType == soil_type::kStiffClayInitialK;
}

}  // namespace

// With c = 10 at the first node x = 0 and c = 20 at x = 2, this gives (0 + 15·2) / 2 = 15.
// Returning c at firstX avoids dividing by zero.
double LayerCohesionAverage::averageTo(double x, double c) const {
  if (!started || x == firstX) return c;
  return (area + (previousC + c) / 2.0 * (x - previousX)) / (x - firstX);
}

LayerCohesionAverage LayerCohesionAverage::after(double x, double c) const {
  LayerCohesionAverage next;
  next.started = true;
  next.firstX = started ? firstX : x;
  next.previousX = x;
  next.previousC = c;
  next.area = started ? area + (previousC + c) / 2.0 * (x - previousX) : 0.0;
  return next;
}

// FromGroundSurface must be handled before this call, since it would fall through to the node
// average.
double AverageCohesionRule::averageAt(double x, double c) const {
  if (kind == Kind::WithLayerTop) return (c + layerTopC) / 2.0;
  return layerNodes.averageTo(x, c);
}

SoilAtNode<StiffClaySoil> stiffClaySoilAt(const SoilProfile& profile, const UnitSystem& units,
                                          double x, int soilType, const PyLoading& loading,
                                          const AverageCohesionRule& average) {
  const LookupResult c = COHES(profile, x);
  if (endsRun(c.status)) return failed(c);
  const LookupResult gamma = GAMAVG(profile, x);
  if (endsRun(gamma.status)) return failed(gamma);
  SoilAtNode<StiffClaySoil> result;
  StiffClaySoil& soil = result.soil;
  soil.c = c.value;
  soil.gamma = gamma.value;
  if (average.kind == AverageCohesionRule::Kind::FromGroundSurface) {
    const LookupResult ca = STRAVG(profile, x);
    if (endsRun(ca.status)) return failed(ca);
    soil.ca = ca.value;
    result.warning = ca.warning;
  } else {
    soil.ca = average.averageAt(x, soil.c);
  }
  soil.e50 = STRN50(profile, x);
  // The estimate depends on c, so the cohesion lookup has to come first.
  if (soil.e50 <= 0.0) soil.e50 = E50STF(soil.c, units);
  if (readsK(soilType)) {
    soil.k = SOILK(profile, x);
    if (soil.k <= 0.0) {
      soil.k = KCLAY(soil.c, units, loading.cyclic ? Loading::Cyclic : Loading::Static);
    }
  }
  return result;
}

}  // namespace pilecap
