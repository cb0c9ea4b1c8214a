#include "input/conv_input.h"

namespace pilecap {

// The store holds no quantities yet: the section readers and their conversions come
// together, so that no table is ever converted twice or not at all.
void CONVINPUT(RunContext& /*context*/) {}

}  // namespace pilecap
