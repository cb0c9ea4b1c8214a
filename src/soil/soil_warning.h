// Outcome of a soil profile lookup. The lookups run inside the parallel per-pile loops, so
// they never write: a depth below the profile comes back as a status and a warning block
// that the caller collects and writes whole later (writeSoilWarning, soil_profile.h).
#pragma once

#include <optional>
#include <string_view>

#include "engine/run_status.h"

namespace pilecap {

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
  CompletionCode status = CompletionCode::Completed;  // or a ...BeyondProfile code
  std::optional<SoilWarning> warning;
};

}  // namespace pilecap
