// Estimates of the soil parameters a user may leave at zero: the p-y subgrade modulus k
// and the strain at 50 % stress. Pure functions of their arguments and the unit system:
// the echo prints them and the p-y criteria apply them node by node.
#pragma once

#include "input/units.h"

namespace pilecap {

enum class Loading { Static, Cyclic };

// Friction angles are in radians; the class limits are in degrees.

// k of a clay by cohesion class.
double KCLAY(double cohesion, const UnitSystem& units, Loading loading);
// k of a sand by friction angle, above water or submerged by its effective unit weight.
double KSAND(double frictionAngle, double unitWeight, const UnitSystem& units);
// k of a silt: the clay value plus a sand term.
double KSILT(double cohesion, double frictionAngle, double unitWeight, const UnitSystem& units,
             Loading loading);
// e50 of a soft clay, and of a stiff clay, by cohesion class.
double E50SFT(double cohesion, const UnitSystem& units);
double E50STF(double cohesion, const UnitSystem& units);

struct SubgradeEstimate {
  double staticK = 0.0;
  double cyclicK = 0.0;
  // Set whenever the entered k is not positive, even for a soil type with no estimate.
  bool staticEstimated = false;
  bool cyclicEstimated = false;  // clays and silt only
};

// k of a profile row of the given soil type: the entered k when positive, else the
// estimate of its type.
SubgradeEstimate ESTK(double cohesion, double frictionAngle, double unitWeight, double k,
                      const UnitSystem& units, int soilType);

struct StrainEstimate {
  double e50 = 0.0;
  // Set whenever the entered e50 is not positive, even for a soil type with no estimate.
  bool estimated = false;
};

StrainEstimate ESTE50(double cohesion, double e50, const UnitSystem& units, int soilType);

}  // namespace pilecap
