#include "input/echo_input.h"

#include "input/control_section.h"
#include "input/cross_sections.h"
#include "input/curve_sections.h"
#include "input/load_sections.h"
#include "input/pile_sections.h"
#include "input/soil_layers.h"

namespace pilecap {

// The echo prints the tables in the order of the report (B, C, D, E, F, G ... K) and
// derives the analysis tables where their inputs are complete: the cap width before the
// pile rows, the moment-curvature set numbers before the section stiffness.
void ECHOINPUT(RunContext& context, ProblemStore& store) {
  echoControlSections(context, store);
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
  if (context.status.ok()) echoSoilLayers(context, store);
  if (context.status.ok()) echoCurveTables(context, store);
}

}  // namespace pilecap
