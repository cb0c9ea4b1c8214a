// A space problem read, converted and echoed as in a run: three piles in soft clay over sand
// on two generated load-settlement curves. Rows 1 and 3 (property 1, 60 ft, 20 elements;
// row 3 battered) use curve 1, which row 1 defines; row 2 (property 2, 40 ft, 16 elements)
// uses curve 2. The curve data file is requested.
#pragma once

#include <string>

#include "engine/run_context.h"
#include "input/conv_input.h"
#include "input/read_input.h"
#include "run/echo_input.h"

namespace pilecap::testing {

inline std::string twoCurveInput() {
  return "TWO GENERATED AXIAL CURVES\n"
         "three piles, two properties\n"
         "* CONTROL\n"
         "1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 1 0\n"
         "* PILE CAP\n"
         "10.0 10.0 3.0 0.0 0.0 0\n"
         "* LOAD CASES\n"
         "0 0 0 0 0\n"
         "* LOAD COMBINATIONS\n"
         "0 0 0 0 0\n"
         "* DISTRIBUTED LOAD SETS\n"
         "0\n"
         "* PILE ARRANGEMENT\n"
         "3\n"
         "2 2 1 0 0 0 0 0 1 1\n"
         "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n"
         "0.0 -3.0 -3.0 0.0 90.0 0.0 0.0\n"
         "2 2 2 0 0 0 0 0 2 2\n"
         "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n"
         "0.0 3.0 3.0 0.0 90.0 0.0 0.0\n"
         "2 2 1 0 0 0 0 0 1 1\n"
         "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n"
         "0.0 3.0 -3.0 0.0 80.0 0.0 0.0\n"
         "* PILE PROPERTIES\n"
         "2\n"
         "0 1\n"
         "20 60.0 1\n"
         "0.0 60.0 1\n"
         "0 1\n"
         "16 40.0 1\n"
         "0.0 40.0 1\n"
         "* CROSS SECTIONS\n"
         "1\n"
         "0 0 1 0\n"
         "'PIPE 16 X 0.5'\n"
         "16.0 15.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "11.5E+06 24.35 731.9 731.9 0.0 1.683E+10 0.0 0.0 29.0E+06 0.0 0\n"
         "0 0 0.0 0 0\n"
         "'NONE'\n"
         "* SOIL LAYERS\n"
         "2\n"
         "0 1\n"
         "0.0 20.0\n"
         "2 9\n"
         "55.0 500.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n"
         "55.0 800.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n"
         "0 4\n"
         "20.0 80.0\n"
         "2 9\n"
         "60.0 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "60.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "* GENERATED LOAD-DISPLACEMENT CURVES\n"
         "2\n"
         "1\n"
         "2\n"
         "* GENERATED TORQUE-ROTATION CURVES\n"
         "2\n"
         "1\n"
         "2\n"
         "* SECTION CURVE SETS\n"
         "0\n"
         "* CURVE OUTPUT REQUEST\n"
         "1 0 0\n";
}

// The input phases of a run on an opened context whose input data file holds the text.
inline void readAndEcho(RunContext& context, ProblemStore& store) {
  READINPUT(context, store);
  if (context.status.ok()) CONVINPUT(store);
  if (context.status.ok()) ECHOINPUT(context, store);
}

}  // namespace pilecap::testing
