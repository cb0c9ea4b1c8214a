/*
 * Routes a request for a layer's equivalent depth to the routine of its soil criterion, passing on
 * the resistance total that depth must account for. The soil arrives as a variant, and the
 * alternative it holds must agree with the soil type code. A mismatch is not reported: the answer
 * is then 0, the same as for types that have no equivalent depth.
 */
#include "soil/equivalent_depth.h"

#include "input/store_soil.h"
#include "soil/stiff_clay_free_water.h"
#include "soil/stiff_clay_no_free_water.h"

namespace pilecap {
namespace {

// These types have to be turned away before the switch, where they have no case and would
// otherwise reach the soft clay default.
bool noEquivalentDepth(int soilType) {
  return soilType == soil_type::kUserCurves || soilType == soil_type::kVuggyLimestone ||
         soilType == soil_type::kLiquefiedSand || soilType == soil_type::kElasticSubgrade;
}

template <typename Soil>
const Soil* soilOf(const EquivalentDepthSoil& soil) {
  // The pointer is null when the variant holds another alternative, which is what each case below
  // tests.
  return std::get_if<Soil>(&soil);
}

double stiffClayDepth(const EquivalentDepthRequest& request, const StiffClaySoil& soil) {
  if (request.soilType == soil_type::kStiffClayWithWater) {
    return stiffClayFreeWaterEquivalentDepth(request.target, soil, request.b, request.loading);
  }
  // Both remaining stiff clay codes share this formula, which takes no loading.
  return stiffClayNoWaterEquivalentDepth(request.target, soil, request.b);
}

}  // namespace

double EQDPTH(const EquivalentDepthRequest& request, const EquivalentDepthSoil& soil) {
  const int type = request.soilType;
  if (noEquivalentDepth(type)) return 0.0;
  switch (type) {
    case soil_type::kStiffClayWithWater:
    case soil_type::kStiffClayWithoutWater:
    case soil_type::kStiffClayInitialK:
      if (const auto* clay = soilOf<StiffClaySoil>(soil)) return stiffClayDepth(request, *clay);
      return 0.0;
    case soil_type::kSand:
      if (const auto* sand = soilOf<ReeseSandSoil>(soil)) {
        return reeseSandEquivalentDepth(*sand, request.b, request.z, request.loading,
                                        request.target);
      }
      return 0.0;
    case soil_type::kSilt:
      if (const auto* silt = soilOf<SiltSoil>(soil)) {
        return siltEquivalentDepth(*silt, request.b, request.z, request.loading, request.target);
      }
      return 0.0;
    case soil_type::kApiSand:
      if (const auto* sand = soilOf<ApiSandSoil>(soil)) {
        return apiSandEquivalentDepth(*sand, request.b, request.z, request.loading, request.target);
      }
      return 0.0;
    case soil_type::kWeakRock:
      // Weak rock is handed over as a finished curve instead of soil properties, so neither the
      // diameter nor the loading is passed along.
      if (const auto* rock = soilOf<WeakRockCurve>(soil)) {
        return weakRockEquivalentDepth(*rock, request.target);
      }
      return 0.0;
    // Any code not named above is treated as soft clay. A new soil type without a case of its own
    // lands here and gets 0 unless its soil is held as SoftClaySoil.
    default:
      if (const auto* clay = soilOf<SoftClaySoil>(soil)) {
        return softClayEquivalentDepth(request.target, *clay, request.b, request.loading);
      }
      return 0.0;
  }
}

}  // namespace pilecap
