// Outcome of a soil profile lookup. The lookups run inside the parallel per-pile loops, so
// they never write: a depth below the profile comes back as a status and a warning block
// that the caller collects and writes whole later (writeSoilWarning, soil_profile.h).
#pragma once

#include <optional>
#include <string_view>

namespace pilecap {

// Completion codes of a depth below the deepest row of a profile table.
namespace soil_status {
inline constexpr int kUnitWeight = 22;
inline constexpr int kStrength = 23;
inline constexpr int kFrictionAngle = 24;  // p-y curves
inline constexpr int kSideFriction = 25;
inline constexpr int kTipResistance = 26;
inline constexpr int kAxialFrictionAngle = 27;  // axial and torsional curves
}  // namespace soil_status

enum class WarningTarget { ResultsThenRuntime, ResultsOnly };

// The profile's extent, listed before the side-friction warning.
struct ProfileExtent {
  int rowCount = 0;
  double deepestX = 0.0;
};

// One warning block: an empty line, the banner, "THE VALUE OF X =" with x and the middle
// text, then the curve name. The texts are static literals.
struct SoilWarning {
  double x = 0.0;
  int digits = 2;  // of x in its exponent field
  std::string_view middleText;
  std::string_view curveName;
  WarningTarget target = WarningTarget::ResultsThenRuntime;
  std::optional<ProfileExtent> extent;  // a line of its own, results file only
};

struct LookupResult {
  double value = 0.0;
  int status = 0;  // 0, or a soil_status code
  std::optional<SoilWarning> warning;
};

}  // namespace pilecap
