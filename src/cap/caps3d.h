// Rigid pile cap of a space analysis: Newton iteration on the cap displacement inside an
// incremental loading with step halving, then the outcome lines, the cap results and the
// final pass.
#pragma once

#include <optional>
#include <span>

#include "cap/cap_response.h"
#include "input/case_load.h"
#include "input/load_formation.h"

namespace pilecap {

// One analysis as the driver hands it over. The controls are `context.store.current`.
// A flexible cap is not solved here: the driver routes it to the plate analysis.
struct CapCase {
  int kind = 0;    // 0 load case, 1 load combination
  int number = 0;  // of the case or combination, for the progress lines
  int count = 0;   // of cases or combinations
  OriginLoad load{};
  // The case's point of specified displacements or loads, when it has one.
  std::optional<SpecifiedPoint> point;
  // Point and run of a foundation-stiffness estimation run, for the progress lines; 0 outside.
  int estimationPoint = 0;
  int estimationRun = 0;
};

enum class CapOutcome {
  Completed,          // the full load
  Partial,            // the last converged load level, below the full load
  PileNonClosure,     // "6 NO CONVERGENCE ON PILES"
  Singular,           // "7 SINGULAR STIFFNESS MATRIX"
  CapNonConvergence,  // "3 NO CONVERGENCE ON PILE CAP": no load step converged
  RunEnded,           // the run status became nonzero (a stop request or a run-ending code)
};

struct CapSolution {
  CapOutcome outcome = CapOutcome::RunEnded;
  CapResultState result;      // the last converged state (zero load and displacement before one)
  CapMatrix lastStiffness{};  // K as solved with in the last iteration
  int solverStatus = 0;  // status word of the last force evaluation, or 2 for a singular matrix
  bool failureNotes = false;  // axial or torsional failures noted after the loading
};

// Gauss-Jordan inversion with full pivoting (Press et al., Numerical Recipes, gaussj), in
// place, of the order x order matrix stored row-major with `leadingDimension` entries per
// row. Returns 1 when the matrix is singular (a zero pivot, or a pivot column met twice),
// leaving the matrix partly reduced; else 0.
int GJINV(std::span<double> matrix, int order, int leadingDimension);

// Every coupling term limited in magnitude to half of either diagonal term, sign kept.
void limitCoupling(CapMatrix& stiffness);

// The loading and its iterations, the axial and torsional notes, and the outcome line of a
// failed loading; nothing of a converged state is printed.
CapSolution solveCap3D(RunContext& context, const CapCase& analysis, CapResponse& response);

// The whole analysis: the loading, then for a converged state the cap tables, the outcome
// line and the final pass, and the envelope counter advanced.
CapSolution CAPS3D(RunContext& context, const CapCase& analysis, CapResponse& response);

// In place of the results of a converged state, for an equivalent-stiffness run: the matrix
// of the last iteration and the piles' equivalent stiffnesses, then the outcome line.
void writeEquivalentStiffnessReport(RunContext& context, const CapSolution& solution,
                                    CapResponse& response);

}  // namespace pilecap
