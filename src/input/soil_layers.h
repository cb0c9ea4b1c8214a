// The soil-layer section of the input data file, and its echo, Table F.
#pragma once

#include <functional>
#include <optional>

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "input/record_reader.h"
#include "soil/soil_warning.h"

namespace pilecap {

// Reads the section, heading included, into store.soilLayers (file units). Ends the run
// with code 43 or 44 for a layer count out of range, and with 44 for a soil type outside
// 1-14, a layer without thickness or overlapping the one above, a row layout other than
// 2 rows of 1-10 values, or an effective unit weight not above 0 in a soil whose
// criterion uses it. Slots after the values given are 0.
void readSoilLayers(RecordReader& reader, RunContext& context, ProblemStore& store);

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

// Builds store.soilProfile from the converted layers and prints Table F into the echo
// file, with the (E), (K) and (C) estimates. The side friction and tip resistance rows
// show the entered values until the axial curves provide their estimates.
void echoSoilLayers(RunContext& context, ProblemStore& store);
// The same, marking the side friction and tip resistance estimates of `axialEstimates`
// with (P), (S), (R) and (T); an empty function gives none.
void echoSoilLayers(RunContext& context, ProblemStore& store,
                    const AxialEchoEstimator& axialEstimates);

}  // namespace pilecap
