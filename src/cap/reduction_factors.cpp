#include "cap/reduction_factors.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "input/case_load.h"

namespace pilecap {

namespace {

// Interaction of piles in a group (Reese and Van Impe, Single Piles and Pile Groups under
// Lateral Loading): side by side, leading and trailing in line, and skewed pairs.
constexpr double kSideFactor = 0.64f;
constexpr double kSideExponent = 0.34f;
constexpr double kLeadFactor = 0.70f;
constexpr double kLeadExponent = 0.26f;
constexpr double kTrailFactor = 0.48f;
constexpr double kTrailExponent = 0.38f;
constexpr double kInLineOffset = 1.0e-5f;  // below it the pair stands side by side
constexpr double kSideOffset = 1.0e-6f;    // below it the pair stands in line
constexpr double kSideLimit = 5.0;         // side by side beyond it: no interaction
constexpr double kLineLimit = 8.0;         // in line or skewed beyond it: no interaction

double side(double ratio) { return std::min(1.0, kSideFactor * std::pow(ratio, kSideExponent)); }

double inLine(double ratio, bool leading) {
  return leading ? std::min(1.0, kLeadFactor * std::pow(ratio, kLeadExponent))
                 : std::min(1.0, kTrailFactor * std::pow(ratio, kTrailExponent));
}

double headWidth(const ProblemStore& store, const PileRow& row) {
  const auto property = static_cast<std::size_t>(row.property);
  if (property < 1 || property > store.sectionStiffness.size()) return 0.0;
  const std::vector<SectionStiffness>& sections = store.sectionStiffness[property - 1];
  return sections.empty() ? 0.0 : sections.front().top.width;
}

}  // namespace

double pairFactor(double offset, double across, int sense) {
  const double t = std::fabs(offset);
  const bool leading = offset * sense > 0.0;
  if (t < kInLineOffset) return across > kSideLimit ? 1.0 : side(across);
  if (across < kSideOffset) return t > kLineLimit ? 1.0 : inLine(t, leading);
  const double s = std::sqrt(offset * offset + across * across);
  if (s > kLineLimit) return 1.0;
  const double angle = std::atan(across / t);
  const double bySide = side(s) * std::sin(angle);
  const double byLine = inLine(s, leading) * std::cos(angle);
  return std::min(1.0, std::sqrt(bySide * bySide + byLine * byLine));
}

namespace {

// A pile row as the interaction sees it: `count` piles at `y`, spaced `spacing` apart along Z
// and centred on `z`. Both directions use the same row: only the roles of Y and Z change.
struct LaidRow {
  double y = 0.0;
  double z = 0.0;
  double spacing = 0.0;
  long count = 1;
  double width = 0.0;  // head width of the row's property

  // Pile i from 0 counted along +Z: offsets 0, +-s, +-2s ... for an odd count, +-s/2,
  // +-3s/2 ... for an even one.
  double zOf(long i) const {
    if (count == 1) return z;
    return z + (static_cast<double>(i) - static_cast<double>(count - 1) / 2.0) * spacing;
  }
};

// Far above any real row; a longer one is taken by its middle piles, which keeps a corrupt
// count from sizing the work.
constexpr long kMostPilesLaidPerRow = 1000;

long pilesLaid(const PileRow& row) {
  const double m = std::round(row.pilesInRow);
  if (!(m > 1.0)) return 1;
  return m < static_cast<double>(kMostPilesLaidPerRow) ? static_cast<long>(m)
                                                        : kMostPilesLaidPerRow;
}

// In space every row is one pile at its head (Y, Z). A plane analysis counts a row's pile m
// times, which holds for piles that all take the row's in-plane movement: the row stands
// across the plane, along Z, and in-row neighbours stand side by side to the movement.
std::vector<LaidRow> layRows(const ProblemStore& store, std::size_t rows) {
  const bool plane = store.control.analysis() == AnalysisType::Plane;
  std::vector<LaidRow> laid(rows);
  for (std::size_t g = 0; g < rows; ++g) {
    const PileRow& row = store.pileRows[g];
    LaidRow& r = laid[g];
    r.y = row.headY;
    r.z = plane ? 0.0 : row.headZ;
    r.spacing = plane ? std::fabs(row.spacing) : 0.0;  // the same piles either way
    r.count = plane ? pilesLaid(row) : 1;
    r.width = headWidth(store, row);
  }
  return laid;
}

// The piles of `other` that can reach a pile at `z`: beyond 8 diameters a pair factor is 1,
// and leaving a factor of exactly 1 out changes no product. The window is widened by one
// pile on each side so that rounding never drops a pile that counts.
std::pair<long, long> reachWindow(const LaidRow& other, double z, double b) {
  if (other.count == 1 || !(other.spacing > 0.0)) return {0, other.count - 1};
  const double reach = kLineLimit * b / other.spacing;
  const double at = (z - other.z) / other.spacing + static_cast<double>(other.count - 1) / 2.0;
  const double first = std::max(0.0, std::floor(at - reach) - 1.0);
  const double last = std::min(static_cast<double>(other.count - 1), std::ceil(at + reach) + 1.0);
  if (!(first <= last)) return {0, -1};
  return {static_cast<long>(first), static_cast<long>(last)};
}

// The pair factors of the laid rows for one movement.
struct Interaction {
  const std::vector<LaidRow>& laid;
  bool average;  // the pair's average width, else the first row's
  bool alongY;
  int sense;

  double diameter(const LaidRow& row, const LaidRow& other) const {
    return average ? (row.width + other.width) / 2.0 : laid.front().width;
  }

  // The product of the pair factors of pile i of row g with every other pile.
  double pile(std::size_t g, long i) const {
    const LaidRow& row = laid[g];
    const double z = row.zOf(i);
    double f = 1.0;
    for (std::size_t h = 0; h < laid.size(); ++h) {
      const LaidRow& other = laid[h];
      const double b = diameter(row, other);
      // Without a width the layout says nothing about the spacing ratio.
      if (b <= 0.0) continue;
      const double dy = row.y - other.y;
      if (std::fabs(dy) / b > kLineLimit) continue;
      const auto [first, last] = reachWindow(other, z, b);
      for (long j = first; j <= last; ++j) {
        if (h == g && j == i) continue;
        const double dz = z - other.zOf(j);
        f *= alongY ? pairFactor(dy / b, std::fabs(dz) / b, sense)
                    : pairFactor(dz / b, std::fabs(dy) / b, sense);
      }
    }
    return f;
  }
};

}  // namespace

std::vector<double> interactionFactors(const ProblemStore& store, MovementAxis axis, int sense) {
  const auto rows = static_cast<std::size_t>(std::max(store.pileCount, 0));
  std::vector<double> factors(rows, 1.0);
  if (rows == 0 || store.pileRows.size() < rows) return factors;
  const std::vector<LaidRow> laid = layRows(store, rows);
  const Interaction interaction{laid, store.control.averageDiameterRatio != 0,
                                axis == MovementAxis::Y, sense};
  for (std::size_t g = 0; g < rows; ++g) {
    double sum = 0.0;
    for (long i = 0; i < laid[g].count; ++i) sum += interaction.pile(g, i);
    factors[g] = sum / static_cast<double>(laid[g].count);
  }
  return factors;
}

namespace {

std::vector<double> computedFactors(const ProblemStore& store, MovementAxis axis) {
  const bool y = axis == MovementAxis::Y;
  double towards = y ? store.control.reductionMovementY : store.control.reductionMovementZ;
  if (store.control.reduction() == GroupReduction::ComputedForLoad) {
    towards = 0.0;
    if (!store.loadCases.empty()) {
      const OriginLoad load = CASELOAD(store.loadCases.front(), store.control.analysis());
      towards = y ? load[Dof::Y] : load[Dof::Z];
    }
  }
  return interactionFactors(store, axis, towards < 0.0 ? -1 : 1);
}

}  // namespace

GroupReductionFactors tableKFactors(const ProblemStore& store) {
  GroupReductionFactors factors;
  if (!store.control.reductionComputed()) return factors;
  factors.alongY = computedFactors(store, MovementAxis::Y);
  // A plane analysis moves along Y alone.
  if (store.control.analysis() == AnalysisType::Space) {
    factors.alongZ = computedFactors(store, MovementAxis::Z);
  }
  return factors;
}

}  // namespace pilecap
