// CAPMSH: the plate model of a flexible cap generated from the cap data (flexible-cap option
// 2), and the two texts it is written as: the plate model file, which PLREAD reads back, and
// the plate listing, the same data with section keywords.
//
// Choices made here:
// - The plate is the cap as input: length L along x (global Y), the input width W across y
//   (global Z), never the diagonal or the equivalent diameter of the passive resistance.
// - Elements are counter-clockwise (plate_mesh.h), so every generated element passes JACOB2.
// - The case's load acts at the global origin, the plate point (0, 0), as plate components
//   (F_Y, F_Z, F_X, −M_Z, M_Y, 0) on (UX, UY, UZ, ROTX, ROTY, ROTZ) (plate_element.h: the
//   rotation vector is (ROTY, −ROTX, ROTZ)). Its torque M_X, when |M_X| > 1e-10, is written as
//   eight in-plane forces of f = M_X/(8r) tangent to the circle of radius r about the origin,
//   r = the smallest of L, W and the thickness: their moment is M_X and their net force 0.
// - Reals are written in exponent form with the fewest digits that read back to the same
//   double (at most 17), so that the file reads back exactly whatever the units.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "plate/plate_model.h"

namespace pilecap::plate {

inline constexpr const char* kGeneratedTitle = "TEST OF KAVEL5_FC";
inline constexpr double kTorqueLimit = 1.0e-10;

struct CapPlateData {
  double length = 0.0;     // along global Y
  double width = 0.0;      // along global Z, as input
  double thickness = 0.0;  // along global X
  double centreX = 0.0;    // plate x of the plate centre
  double offsetY = 0.0;    // the plate spans y from W/2 − offsetY down to −W/2 − offsetY
  int alongLength = 0;
  int acrossWidth = 0;
  double youngsModulus = 0.0;
  double poissonsRatio = 0.0;
};

struct CaseStepping {
  double incrementFactor = 0.0;
  double minIncrementFactor = 0.0;
  int maxIterations = 0;
  double tolerance = 0.0;
};

// A pile group's head in global axes with its direction terms and connection.
struct PileHead {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  std::array<double, 3> direction{};
  bool pinned = false;
};

// The load at the origin in global components (F_X, F_Y, F_Z, M_X, M_Y, M_Z).
PlateModel CAPMSH(const CapPlateData& cap, const std::array<double, 6>& originLoad,
                  const CaseStepping& stepping, std::span<const PileHead> heads);

std::vector<std::string> plateModelText(const PlateModel& model);
std::vector<std::string> plateListingText(const PlateModel& model);

// A real as the model file writes it: exponent form, the shortest that reads back exactly.
std::string modelReal(double value);

}  // namespace pilecap::plate
