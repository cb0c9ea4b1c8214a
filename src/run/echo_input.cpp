#include "run/echo_input.h"

#include "cap/reduction_factors.h"
#include "input/control_section.h"
#include "input/cross_sections.h"
#include "input/curve_sections.h"
#include "input/load_sections.h"
#include "input/pile_sections.h"
#include "soil/generated_curves.h"

namespace pilecap {

// The estimator reads the profile only when called, after the derivation.
void deriveAndEchoSoilLayers(RunContext& context, ProblemStore& store) {
  deriveAndEchoSoilLayers(context, store, axialCurveEstimator(store));
}

void deriveAndEchoSoilLayers(RunContext& context, ProblemStore& store,
                             const AxialEchoEstimator& axialEstimates) {
  deriveSoilProfile(store);
  echoSoilLayers(context, store, estimateSoilTable(store, axialEstimates));
}

// A failed generation leaves its table without generated curves, and the tables after it
// are still printed up to Table J; only then does the echo stop.
void deriveAndEchoCurveTables(RunContext& context, ProblemStore& store) {
  echoUserPyCurveTable(context, store);
  if (echoLoadSettlementTable(context, store) &&
      deriveGeneratedLoadSettlementCurves(context, store)) {
    echoGeneratedLoadSettlementCurves(context, store);
  }
  if (echoTorqueRotationTable(context, store) &&
      deriveGeneratedTorqueRotationCurves(context, store)) {
    echoGeneratedTorqueRotationCurves(context, store);
  }
  echoMomentCurvatureTable(context, store);
  if (!context.status.ok()) return;
  echoDepthAndMovementTables(context, store);
  echoGroupReductionTable(context, store, tableKFactors(store));
}

// The tables in the order of the report (B, C, D, E, F, G ... K); each derivation runs where
// its inputs are complete and before the first table that needs it: the cap width before
// the pile rows, the moment-curvature set numbers before the section stiffness.
void ECHOINPUT(RunContext& context, ProblemStore& store) {
  echoControlSections(context, store);
  deriveControlValues(store);
  deriveLoadSections(store);
  echoLoadSections(context, store);
  echoPyCurvePrintRequests(context, store);
  buildPileRows(store);
  echoPileArrangement(context, store);
  assignMomentCurvatureSets(store);
  composeMomentCurvatureSets(store);
  echoPileProperties(context, store);
  echoCrossSections(context, store);
  if (context.status.ok()) buildSectionStiffness(context, store);
  if (context.status.ok()) deriveAndEchoSoilLayers(context, store);
  if (context.status.ok()) deriveAndEchoCurveTables(context, store);
}

}  // namespace pilecap
