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
void ECHOINPUT(RunContext& context) {
  echoControlSections(context);
  echoLoadSections(context);
  echoPyCurvePrintRequests(context);
  buildPileRows(context);
  echoPileArrangement(context);
  assignMomentCurvatureSets(context);
  composeMomentCurvatureSets(context);
  echoPileProperties(context);
  echoCrossSections(context);
  if (context.status.ok()) buildSectionStiffness(context);
  if (context.status.ok()) echoSoilLayers(context);
  if (context.status.ok()) echoCurveTables(context);
}

}  // namespace pilecap
