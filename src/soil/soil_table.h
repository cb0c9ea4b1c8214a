// Table F of the echo: the soil layers as the profile holds them, with the parameter
// estimates of the soil criteria and of the axial curves.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "soil/soil_estimates.h"
#include "soil/soil_warning.h"

namespace pilecap {

// The estimates of ultimate unit side friction and tip resistance at one X coordinate,
// as the axial curves make them for the echo.
struct AxialEchoEstimate {
  bool sideEstimated = false;
  double sideDriven = 0.0;
  double sideDrilled = 0.0;
  bool tipEstimated = false;
  double tipDriven = 0.0;  // unit tip resistances: stresses, no area
  double tipDrilled = 0.0;
  CompletionCode status = CompletionCode::Completed;  // a lookup status ends the echo
  std::optional<SoilWarning> warning;
};

// (soil type, X coordinate) -> estimates.
using AxialEchoEstimator = std::function<AxialEchoEstimate(int, double)>;

// The estimates of the axial curves (AXEST) from the store's profile.
AxialEchoEstimator axialCurveEstimator(const ProblemStore& store);

// Builds store.soilProfile from the converted layers, before Table F.
void deriveSoilProfile(ProblemStore& store);

// What Table F prints besides the layers and their profile, per layer, top then bottom.
struct SoilTableLayerEstimates {
  std::array<SubgradeEstimate, 2> k{};  // (K) and (C): soils with a p-y subgrade modulus
  std::array<StrainEstimate, 2> e50{};  // (E): cohesive soils
  // (P), (S), (R) and (T): when the run's piles take generated load-settlement curves.
  std::array<std::optional<AxialEchoEstimate>, 2> axial;
};
struct SoilTableEstimates {
  // Up to the layer whose axial estimate failed, when one did.
  std::vector<SoilTableLayerEstimates> layers;
  // That estimate: Table F ends at its layer, before the axial rows, with its warning.
  std::optional<AxialEchoEstimate> failure;
};

// The estimates of the soil criteria (ESTK, ESTE50) and those of `axialEstimates`, which an
// empty function leaves out, layer by layer up to the first axial estimate that fails.
SoilTableEstimates estimateSoilTable(const ProblemStore& store,
                                     const AxialEchoEstimator& axialEstimates);

// Prints Table F into the echo file from the layers, their profile and `estimates`. At a
// failed axial estimate it writes the estimate's warning and raises its status, where the
// layer's axial rows would follow, and the table ends.
void echoSoilLayers(RunContext& context, const ProblemStore& store,
                    const SoilTableEstimates& estimates);

}  // namespace pilecap
