// The soil profile along depth and its lookups. Every lookup is a pure read of tables that
// stay fixed during the analysis, so the per-pile loops may call them from any thread; a
// depth below the profile is returned as a status and a warning block (soil_warning.h).
#pragma once

#include <cmath>
#include <vector>

#include "engine/run_files.h"
#include "input/problem_store.h"
#include "soil/soil_warning.h"

namespace pilecap {

// Degrees to radians in the profile and in the p-y criteria.
inline constexpr double kCriteriaPi = 3.14159;

// An interval shorter than this has zero thickness; a depth this close to the ground
// surface is at the surface.
inline constexpr double kDepthTolerance = 1.0e-6;

// Two rows per layer, top then bottom, in layer order, from layers in internal units;
// the friction angle goes from degrees to radians.
SoilProfile buildSoilProfile(const std::vector<SoilLayer>& layers);

// Point lookups at X coordinate x. Above the first row the first interval is extended;
// an empty profile gives 0. Where a result is returned, a depth below the deepest row
// gives 0 with the status and warning of the routine.
LookupResult COHES(const SoilProfile& profile, double x);   // cohesion or rock strength; 23
double SOILK(const SoilProfile& profile, double x);         // k; 0 below the profile
double ROCKER(const SoilProfile& profile, double x);        // Er
double STRN50(const SoilProfile& profile, double x);        // e50 or krm
double SLOTJ(const SoilProfile& profile, double x);         // J factor or RQD
LookupResult PHIANG(const SoilProfile& profile, double x);  // radians, p-y curves; 24
LookupResult FSIDE(const SoilProfile& profile, double x);   // side friction; 25
LookupResult QTIP(const SoilProfile& profile, double x);    // tip resistance; 26
LookupResult PHIAX(const SoilProfile& profile, double x);   // radians, axial curves; 27

// k for the initial soil stiffness of the lateral solvers: 0 above the profile, and a
// default from the cohesion where k is not positive. Never a status; a warning when x
// is below the profile.
LookupResult SOILKD(const SoilProfile& profile, const UnitSystem& units, double x);

// Averages from the ground surface down to x; 0 above the surface.
LookupResult GAMAVG(const SoilProfile& profile, double x);  // effective unit weight; 22
// Average cohesion; below the profile the last interval is extended, with a warning for
// the results file and no status.
LookupResult STRAVG(const SoilProfile& profile, double x);

// sqrt(a^2 + b^2) with components below 1e-24 in magnitude taken as 0. Inline: the lateral
// solver takes it at every node and solution.
inline double VECLEN(double a, double b) {
  constexpr double kTinyComponent = 1.0e-24;
  const auto cleaned = [](double v) { return std::fabs(v) < kTinyComponent ? 0.0 : v; };
  const double y = cleaned(a);
  const double z = cleaned(b);
  return std::sqrt(y * y + z * z);
}

// A section value at `a` along the pile from its head, interpolated within its section; the
// last section reaches 1.2 x the pile length.
double sectionValueAt(const std::vector<SectionStiffness>& sections, double pileLength, double a,
                      double SectionEndValues::*value);
// Bending stiffnesses (about z, about y) of a pile's sections at X coordinate x, for a
// pile whose head lies at headX; the last section reaches 1.2 x the pile length.
double EIDEP1(const std::vector<SectionStiffness>& sections, double pileLength, double headX,
              double x);
double EIDEP2(const std::vector<SectionStiffness>& sections, double pileLength, double headX,
              double x);
// The same for pile row `pile` with property `property`, both numbered from 1; 0 for a
// number outside the tables.
double EIDEP1(const ProblemStore& store, int pile, int property, double x);
double EIDEP2(const ProblemStore& store, int pile, int property, double x);

// Writes a warning block into the results file, then the runtime file unless it is for
// the results file only. Call from the run's thread, or under the lock that guards the
// report files, so that the block stays whole.
void writeSoilWarning(RunFiles& files, const SoilWarning& warning);

}  // namespace pilecap
