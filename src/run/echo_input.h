// ECHOINPUT: the echo of the input into the echo file, Tables B to K in the order of the
// report, and the derivations that fill the store for the analysis, each before the first
// table that prints what it derives.
#pragma once

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "soil/soil_table.h"

namespace pilecap {

void ECHOINPUT(RunContext& context, ProblemStore& store);

// The soil profile of the layers and the estimates of Table F, then the table;
// `axialEstimates` stands for the estimates of the axial curves.
void deriveAndEchoSoilLayers(RunContext& context, ProblemStore& store);
void deriveAndEchoSoilLayers(RunContext& context, ProblemStore& store,
                             const AxialEchoEstimator& axialEstimates);

// Tables G to K, with the generated load-settlement and torque-rotation curves derived
// after the titles of Tables H and I and printed from the store, and the group factors
// that Table K shows computed before it.
void deriveAndEchoCurveTables(RunContext& context, ProblemStore& store);

}  // namespace pilecap
