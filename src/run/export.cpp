// The library's only exported symbol.
#include <cstdint>

#include "run/run_sequence.h"

extern "C" __attribute__((visibility("default"))) std::int32_t IKAVEL(std::int32_t code) {
  return pilecap::runEntry(code);
}
