#include "cap/case_driver.h"

namespace pilecap {

// No load case can be read yet, so there is nothing to analyse.
void CASDRV(RunContext& /*context*/, int /*printPyCurves*/) {}

}  // namespace pilecap
