#include "cap/reduction_factors.h"

#include <algorithm>
#include <cmath>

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

std::vector<double> interactionFactors(const ProblemStore& store, MovementAxis axis, int sense) {
  const auto rows = static_cast<std::size_t>(std::max(store.pileCount, 0));
  std::vector<double> factors(rows, 1.0);
  if (rows == 0 || store.pileRows.size() < rows) return factors;
  const bool average = store.control.averageDiameterRatio != 0;
  const double firstWidth = headWidth(store, store.pileRows.front());
  const auto along = [axis](const PileRow& row) {
    return axis == MovementAxis::Y ? row.headY : row.headZ;
  };
  const auto across = [axis](const PileRow& row) {
    return axis == MovementAxis::Y ? row.headZ : row.headY;
  };
  for (std::size_t k = 0; k < rows; ++k) {
    const PileRow& pile = store.pileRows[k];
    for (std::size_t l = 0; l < rows; ++l) {
      if (l == k) continue;
      const PileRow& other = store.pileRows[l];
      const double b =
          average ? (headWidth(store, pile) + headWidth(store, other)) / 2.0 : firstWidth;
      // Without a width the layout says nothing about the spacing ratio.
      if (b <= 0.0) continue;
      factors[k] *= pairFactor((along(pile) - along(other)) / b,
                               std::fabs(across(pile) - across(other)) / b, sense);
    }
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
  if (!store.control.reductionComputed() || store.control.analysis() != AnalysisType::Space) {
    return factors;
  }
  factors.alongY = computedFactors(store, MovementAxis::Y);
  factors.alongZ = computedFactors(store, MovementAxis::Z);
  return factors;
}

}  // namespace pilecap
