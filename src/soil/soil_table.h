// Table F of the echo: the soil layers as the profile holds them, with the parameter
// estimates of the soil criteria and of the axial curves.
#pragma once

#include <functional>
#include <optional>

#include "engine/run_context.h"
#include "input/problem_store.h"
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

// Builds store.soilProfile from the converted layers, before Table F.
void deriveSoilProfile(ProblemStore& store);

// Prints Table F into the echo file from the layers and their profile, with the (E), (K)
// and (C) estimates and the side friction and tip resistance estimates of the axial curves
// (AXEST), marked (P), (S), (R) and (T). An estimate whose lookup fails writes its warning
// and raises its status at that layer, and the table ends there.
void echoSoilLayers(RunContext& context, const ProblemStore& store);
// The same with the side friction and tip resistance estimates of `axialEstimates`; an
// empty function gives none, and those rows show the entered values.
void echoSoilLayers(RunContext& context, const ProblemStore& store,
                    const AxialEchoEstimator& axialEstimates);

}  // namespace pilecap
