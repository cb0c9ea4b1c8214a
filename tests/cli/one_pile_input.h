// A small whole input for tests of the front end: one pile under a rigid cap and one load
// case per lateral load.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace pilecap::cli::testing {

// SI input: one 600 x 12 mm steel pipe pile, 20 m, in soft clay under a rigid cap, one load
// case per lateral load (kN along Y). A free head ("1 1") leaves the cap free to rotate: a
// mechanism, so every case ends with a singular stiffness matrix.
inline std::string onePileInput(const std::string& headConnection,
                                const std::vector<double>& loads) {
  std::ostringstream in;
  in << "ONE PILE UNDER A LATERAL LOAD\nthe outcome of each case\n"
        "* CONTROL\n2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "* PILE CAP\n0.0 0.0 0.0 0.0 0.0 0\n* LOAD CASES\n"
     << loads.size() << " 0 0 0 0\n";
  for (const double h : loads) {
    in << "0 0 0 1 1 100 100\n1.0E-05 1.0E-05 1.0 0.01\nH " << h << "\n"
       << "0 0 0 0 0 0 0 0\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n"
          "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n"
       << "0.0 " << h << " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
  }
  in << "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* PILE ARRANGEMENT\n1\n"
     << headConnection << " 1 0 0 0 0 0 1 1\n"
     << "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n"
        "* PILE PROPERTIES\n1\n0 1\n100 20.0 1\n0.0 20.0 1\n"
        "* CROSS SECTIONS\n1\n0 0 1 0\n'PIPE 600 X 12'\n600.0 576.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "8.0E+07 22167.0 9.58E+08 9.58E+08 0.0 1.53E+11 0.0 0.0 2.0E+08 0.0 0\n"
        "0 0 0.0 0 0\n'NONE'\n"
        "* SOIL LAYERS\n1\n0 1\n0.0 40.0\n2 9\n"
        "8.0 25.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n8.0 25.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n"
        "* GENERATED LOAD-DISPLACEMENT CURVES\n1\n1\n"
        "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n"
        "* SECTION CURVE SETS\n0\n";
  return in.str();
}

}  // namespace pilecap::cli::testing
