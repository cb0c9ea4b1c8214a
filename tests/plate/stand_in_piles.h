// Test helpers: pile groups behind the plate's pile interface, linear or softening, with a
// status that can be raised at a chosen evaluation.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "plate/pile_coupling.h"

namespace pilecap::plate::testing {

// A symmetric, positive definite head stiffness with couplings between every pair of
// components, scaled by `scale`.
inline DofMatrix<6> coupledStiffness(double scale) {
  DofMatrix<6> k{};
  const double diagonal[] = {9.0, 4.0, 5.0, 3.0, 6.0, 7.0};
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      k[i][j] = scale * (i == j ? diagonal[i] : 0.3 / (1.0 + static_cast<double>(i + j)));
    }
  }
  return k;
}

// F = −K·u / (1 + |u|/reach) component by component when `reach` > 0 (softening), −K·u when 0.
class StandInPiles final : public PlatePiles {
 public:
  StandInPiles(std::vector<DofMatrix<6>> stiffness, double reach = 0.0)
      : stiffness_(std::move(stiffness)), reach_(reach) {}

  int groups() const override { return static_cast<int>(stiffness_.size()); }

  std::vector<PileHeadResponse> evaluate(std::span<const DofVector<6>> heads,
                                         const PileEvaluation& evaluation) override {
    ++evaluations;
    std::vector<PileHeadResponse> responses(heads.size());
    for (std::size_t g = 0; g < heads.size(); ++g) {
      const DofVector<6> linear = stiffness_[g] * heads[g];
      for (std::size_t i = 0; i < 6; ++i) {
        const double soft = reach_ > 0.0 ? 1.0 + std::abs(heads[g][i]) / reach_ : 1.0;
        responses[g].force[i] = -linear[i] / soft;
        for (std::size_t j = 0; j < 6; ++j) {
          // d/du_j of −(K u)_i/(1 + |u_i|/reach)
          double d = -stiffness_[g][i][j] / soft;
          if (i == j && reach_ > 0.0) {
            d += linear[i] * (heads[g][i] < 0 ? -1.0 : 1.0) / (reach_ * soft * soft);
          }
          responses[g].tangent[i][j] = d;
        }
      }
    }
    if (fault) fault(evaluation, responses);
    last = responses;
    return responses;
  }

  int evaluations = 0;
  std::vector<PileHeadResponse> last;
  std::function<void(const PileEvaluation&, std::vector<PileHeadResponse>&)> fault;

 private:
  std::vector<DofMatrix<6>> stiffness_;
  double reach_;
};

}  // namespace pilecap::plate::testing
