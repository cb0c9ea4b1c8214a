// The curve sections of the input data file: the lists that define the generated axial and
// torsional curves, the user curve tables, the moment-curvature sets, the reduction
// factors along depth and the soil movement; their echo (Tables G to K) and the
// moment-curvature set table of the lateral analysis. The generated curves and the computed
// group factors are derived outside the input: the echo prints them from the store or as
// given.
//
// Every reader reads its whole section, heading included; the caller decides from the
// control items whether the section is in the file. Values stay in the units of the file.
// Points are written force first and stored deformation first (x the deformation, y the
// force). A count over its capacity ends the run with code 43 (44 when negative); a curve
// of fewer than two points, or whose deformations do not increase from point to point,
// ends it with code 44. Curve, set and pile-row numbers are kept as read. On any failure
// the reading stops; test reader.ok().
#pragma once

#include <vector>

#include "engine/run_context.h"
#include "input/problem_store.h"
#include "input/record_reader.h"

namespace pilecap {

// Section 12: the pile row of each generated load-displacement curve, and in a space
// analysis a second heading and the pile row of each generated torque-rotation curve.
void readGeneratedCurveLists(RecordReader& reader, RunContext& context, ProblemStore& store);

// Section 11: sets of user p-y curves.
void readUserPyCurves(RecordReader& reader, RunContext& context, ProblemStore& store);
// Section 13: user axial load-displacement curves.
void readUserAxialCurves(RecordReader& reader, RunContext& context, ProblemStore& store);
// Section 14: user torque-rotation curves (rotations in radians).
void readUserTorqueCurves(RecordReader& reader, RunContext& context, ProblemStore& store);
// Section 15: user moment-curvature sets.
void readMomentCurvatureSets(RecordReader& reader, RunContext& context, ProblemStore& store);
// Section 16: the moment-curvature sets of the nonlinear cross sections, with a second
// bending axis per set in a space analysis.
void readSectionCurveSets(RecordReader& reader, RunContext& context, ProblemStore& store);
// Section 17: reduction factors along depth.
void readReductionFactorSets(RecordReader& reader, RunContext& context, ProblemStore& store);
// Section 18: soil movement, three reals per point in both analysis types.
void readSoilMovement(RecordReader& reader, RunContext& context, ProblemStore& store);

// Fills store.momentCurvatureSets: the user sets (when control item 9 is positive), then
// for each cross-section set its first-axis curves and, in a space analysis, its
// second-axis curves as the next set.
void composeMomentCurvatureSets(ProblemStore& store);

// Whether some pile row takes a generated load-settlement (torque-rotation) curve.
bool usesGeneratedLoadSettlement(const ProblemStore& store);
bool usesGeneratedTorqueRotation(const ProblemStore& store);

// The echo of Tables G to K, in print units, after the unit conversion; the run's echo
// phase calls them in this order and derives the generated curves and the computed group
// factors between them.
//
// Table G, the user p-y curves, when control item 10 is 1.
void echoUserPyCurveTable(RunContext& context, const ProblemStore& store);
// Table H: its title and the user curves; false, and nothing printed, when the run has
// neither user nor generated load-settlement curves.
bool echoLoadSettlementTable(RunContext& context, const ProblemStore& store);
// The generated load-settlement curves of the store in Table H, and their plot-file block.
void echoGeneratedLoadSettlementCurves(RunContext& context, const ProblemStore& store);
// Table I, space analysis only, and its generated curves, in the same way.
bool echoTorqueRotationTable(RunContext& context, const ProblemStore& store);
void echoGeneratedTorqueRotationCurves(RunContext& context, const ProblemStore& store);
// Table J with the copy of the moment-curvature file, when the run has such sets.
// Generated nonlinear cross sections with no moment-curvature file end the run with code 42.
void echoMomentCurvatureTable(RunContext& context, const ProblemStore& store);
// Tables J1 (reduction factors along depth) and J2 (soil movement), each when present.
void echoDepthAndMovementTables(RunContext& context, const ProblemStore& store);

// The group reduction factors that Table K prints where control item 8 has them computed
// from the layout: per pile group, for a movement along Y and along Z (a plane analysis has
// Y only). Empty when they are not computed.
struct GroupReductionFactors {
  std::vector<double> alongY;
  std::vector<double> alongZ;
};
// Table K, when control item 8 asks for group reduction factors.
void echoGroupReductionTable(RunContext& context, const ProblemStore& store,
                             const GroupReductionFactors& computed);

}  // namespace pilecap
