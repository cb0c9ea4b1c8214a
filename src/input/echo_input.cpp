#include "input/echo_input.h"

namespace pilecap {

// Nothing is read beyond the title yet, so there is nothing to echo or derive.
void ECHOINPUT(RunContext& /*context*/) {}

}  // namespace pilecap
