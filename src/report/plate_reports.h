// The texts of the plate analysis of a flexible cap: the step and iteration lines of the plate
// summary, the trace and the console; the displacement and reaction tables of a converged
// step in the plate echo; the plate results file's step blocks; and the pile-head table that
// the run's results and summary files get from the final evaluation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cap/cap_analysis.h"
#include "plate/plate_analysis.h"
#include "plate/plate_element.h"

namespace pilecap {

// The header of an analysis in each plate report of the run: two blank lines,
// "     LOAD CASE :     k" (a combination "     LOAD COMB. :     k") and its name line, as the
// run's results file heads the analysis.
std::vector<std::string> plateAnalysisHeader(AnalysisKind kind, int number, std::string_view name);

// "STEP " n, "   TCUR   =" TCUR, "  DT = " DT.
std::string plateStepLine(int step, double level, double stepLength);
// "ITER =" n " ERR1 =" … " ERR2 = " …: the console's line.
std::string plateIterationLine(const plate::IterationNorms& norms);
// The summary's and trace's two lines with the norms.
std::vector<std::string> plateIterationNormLines(const plate::IterationNorms& norms);
inline constexpr const char* kBelowSmallestStep =
    "error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED";

// "   STEP =" n "   TIME =" TCUR, then "DISPLACEMENTS" and "REACTIONS", one row per node.
std::vector<std::string> plateStepTables(const plate::PlateState& state);

// The plate echo's stress report of a converged state: "STRESSES", per element
// "ELEMENT NO.=" and one row per integration point (number, x, y, the eight resultants),
// then "MAXIMUM STRESSES" and "MINIMUM STRESSES" with each resultant's extreme, its element
// and its point.
std::vector<std::string> plateStressTables(const plate::PlateModel& model,
                                           const Eigen::VectorXd& displacement);

// The plate results file: its header, one block per converged step, its end.
// A step's row per node: its six displacements, then its eight resultants (the order of the
// stress table) extrapolated from each element's Gauss points to its nodes
// (elementNodalResultants) and averaged, unweighted, over the elements that share the node.
std::vector<std::string> plateResultsHeader();
std::vector<std::string> plateResultsStep(const plate::PlateModel& model,
                                          const plate::PlateState& state);
std::vector<plate::NodeResultants> plateNodalResultants(const plate::PlateModel& model,
                                                        const Eigen::VectorXd& displacement);
inline constexpr const char* kPlateResultsEnd = "END_STEP_DATA";

// The plate echo's line on the tolerance: the one used, and the model's, which is not.
std::string plateToleranceLine(double modelTolerance);

// The final evaluation in the trace: per attachment point "ITER =", its number, the plate's
// six values there and the head's six.
std::vector<std::string> plateFinalTrace(const plate::PlateState& state);

// The run's results and summary files: "*****", "COMPUTATION RESULTS", "*****", the table
// heading, then per pile group its head displacement and the force it exerts on the cap, in
// global axes, at the final evaluation.
std::vector<std::string> pileHeadTable(const plate::PlateState& state);

}  // namespace pilecap
