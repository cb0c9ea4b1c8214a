// Small complete input data files for tests of whole runs.
#pragma once

#include <string>

namespace pilecap::testing {

// A plane problem in SI units with one pile row in sand and no loads: the smallest file
// that every phase of the input accepts.
inline std::string minimalInput(const std::string& title = "MINIMAL PROBLEM") {
  return title +
         "\n"
         "second line, not used\n"
         "* CONTROL\n"
         "2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
         "* PILE CAP\n"
         "0.0 0.0 0.0 0.0 0.0 0\n"
         "* LOAD CASES\n"
         "0 0 0 0 0\n"
         "* LOAD COMBINATIONS\n"
         "0 0 0 0 0\n"
         "* DISTRIBUTED LOAD SETS\n"
         "0\n"
         "* PILE ARRANGEMENT\n"
         "1\n"
         "2 1 1 0 0 0 1\n"
         "0.0 0.0 1.0 1.0 1.0\n"
         "0.0 0.0 0.0 0.0\n"
         "* PILE PROPERTIES\n"
         "1\n"
         "0 1\n"
         "10 10.0 1\n"
         "0.0 10.0 1\n"
         "* CROSS SECTIONS\n"
         "1\n"
         "0 0 0 0\n"
         "GENERAL\n"
         "500.0 0 0 0 0 0 0 0\n"
         "1.0E+07 196350.0 3.068E+09 3.068E+09 0 0 0 0 2.5E+07 0 0\n"
         "0 0 0.0 0 0\n"
         "NONE\n"
         "* SOIL LAYERS\n"
         "1\n"
         "0 4\n"
         "0.0 20.0\n"
         "2 9\n"
         "10.0 0 30.0 0 0 0 0 0 0\n"
         "10.0 0 30.0 0 0 0 0 0 0\n"
         "* GENERATED LOAD-DISPLACEMENT CURVES\n"
         "1\n"
         "1\n"
         "* SECTION CURVE SETS\n"
         "0\n";
}

}  // namespace pilecap::testing
