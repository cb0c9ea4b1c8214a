// Warning blocks of the axial warnings file and the failure counters the cap solution
// watches. The axial and torsional responses run inside the parallel per-pile loops, so
// they never write: each returns its block, and after the loop the caller writes every
// pile's blocks whole, in pile order, counting one failure per block written.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "format/report_stream.h"

namespace pilecap {

enum class FailureKind { Bearing, PullOut, Torsion };

// One warning: an empty line, the message line and the value line.
struct ResponseWarning {
  FailureKind kind = FailureKind::Bearing;
  std::string_view message;  // a static literal, trailing blanks included
  int group = 0;             // pile row, from 1
  double value = 0.0;        // axial displacement or twist
  double limit = 0.0;        // displacement or rotation of the curve end passed
  double force = 0.0;        // axial force or torque given back

  friend bool operator==(const ResponseWarning&, const ResponseWarning&) = default;
};

struct FailureCounts {
  int bearing = 0;
  int pullOut = 0;
  int torsion = 0;

  bool any() const { return bearing > 0 || pullOut > 0 || torsion > 0; }
  void count(FailureKind kind);
  FailureCounts& operator+=(const FailureCounts& other);

  friend bool operator==(const FailureCounts&, const FailureCounts&) = default;
};

FailureCounts countFailures(std::span<const ResponseWarning> warnings);

// One pile's blocks of one force evaluation: at most one from each response. A slot per pile
// of the loop, written by the thread that runs the pile; no allocation.
struct PileWarnings {
  std::optional<ResponseWarning> axial;
  std::optional<ResponseWarning> torsion;

  friend bool operator==(const PileWarnings&, const PileWarnings&) = default;
};

// The three lines of one block.
void writeResponseWarning(ReportStream& file, const ResponseWarning& warning);
// The blocks of one pile (or of all piles in pile order) and their counts.
FailureCounts writeResponseWarnings(ReportStream& file, std::span<const ResponseWarning> warnings);
// After the loop: every pile's blocks in pile order, axial before torsion, and their counts.
FailureCounts writePileWarnings(ReportStream& file, std::span<const PileWarnings> piles);

}  // namespace pilecap
