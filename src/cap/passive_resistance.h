// Passive earth resistance in front of an embedded pile cap, space analysis: what the rigid
// cap solution adds to the pile forces and to their tangent in every global iteration.
//
// Equivalent lateral load (PASLOD, PASLDK): a pressure varying linearly over the embedded
// height of the cap face, P at the pile heads, where P is the mean soil reaction the pile
// rows' springs give at the heads with the cap's width (the cap pass of the springs). It
// opposes the lateral movement and is split between Y and Z in proportion to |U_Y| and |U_Z|
// (a Manhattan split, not one by angle).
// Equivalent lateral spring (PASSPR, PASFCE, PASSPK): the cap face as a short rigid member
// (pile row n + 1) of m segments, with soil springs of the cap's width at its nodes, summed
// by the trapezoidal rule; the end nodes take their half segments' centroids as lever arms.
// Both tangents are central differences, the load method's with the pile-head steps, the
// spring method's with steps of its own.
//
// Nothing here writes a file. The load method reads the cap-level soil through a callback,
// the pile rows' force evaluation at a displacement; the spring method evaluates the cap
// member's springs into a p-y state its caller keeps, and hands every evaluation back for
// the results file's trace.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cap/cap_level_soil.h"
#include "engine/dof_vector.h"
#include "engine/run_status.h"
#include "engine/solver_status.h"
#include "input/problem_store.h"
#include "pile/pile_analysis.h"
#include "pile/pile_transform.h"
#include "soil/pile_geometry.h"
#include "soil/py_walk.h"
#include "soil/soil_warning.h"

namespace pilecap {

enum class PassiveMethod {
  None,
  EquivalentLoad,    // lateral model 0, and cap option 1 (no passive-resistance record)
  EquivalentSpring,  // lateral model nonzero
};

// The method a space analysis adds: none unless the cap option is 1 or 2.
PassiveMethod passiveMethod(const ProblemStore& store);

// ---- Equivalent lateral load

// What the load method reads of the cap and the rows.
struct PassiveLoadCap {
  double thickness = 0.0;  // t
  double headX = 0.0;      // X_h, the head X of the last pile row: the face bottom
};
PassiveLoadCap passiveLoadCap(const ProblemStore& store);

// The pressure on the face before it is split by the movement.
struct FacePressure {
  double height = 0.0;  // H: the embedded height of the face, at most t
  double top = 0.0;     // f, at the face top
  double force = 0.0;   // c = (P + f) / 2 H
  double moment = 0.0;  // b: c acting at X_r gives b = -X_r c
};
// Zero when the heads are not embedded on average.
FacePressure facePressure(const CapLevelSoil& soil, const PassiveLoadCap& cap);

// What the final pass prints of the latest evaluation.
struct PassiveLoadReport {
  double forceY = 0.0;    // |F_Y|
  double forceZ = 0.0;    // |F_Z|
  double position = 0.0;  // X_r; X_h when there is no force
};
// No movement, no force: zero loads at the face bottom.
PassiveLoadReport restingPassiveLoad(const PassiveLoadCap& cap);

struct PassiveLoad {
  DofVector<6> force{};  // on the cap, at the origin
  PassiveLoadReport report;
};

// The force of the face at displacement u, with the soil the rows give at u.
PassiveLoad equivalentLateralLoad(const CapLevelSoil& soil, const PassiveLoadCap& cap,
                                  const DofVector<6>& u);

// The pile rows' force evaluation at a cap displacement, as far as the load method reads it:
// the cap-level soil it leaves, or none when it ended the run. Two calls at one displacement
// must give the same soil (the rows probe: they hold nothing).
using CapLevelSoilAt = std::function<std::optional<CapLevelSoil>(const DofVector<6>&)>;

// PASLOD; none when the rows' evaluation ended the run.
std::optional<PassiveLoad> PASLOD(const CapLevelSoilAt& soilAt, const PassiveLoadCap& cap,
                                  const DofVector<6>& u);

struct PassiveLoadTangent {
  DofMatrix<6> stiffness{};
  PassiveLoadReport last;  // of the last perturbed evaluation, the latest of the method
  bool runEnded = false;   // a rows' evaluation ended the run: the matrix is incomplete
};

// PASLDK at u with the pile-head difference steps. The method runs the rows at every
// perturbed displacement and then PASLOD there, which runs them again at the same
// displacement: that second evaluation gives the same soil, so each displacement is
// evaluated once.
PassiveLoadTangent PASLDK(const CapLevelSoilAt& soilAt, const PassiveLoadCap& cap,
                          const DofVector<6>& u, const DifferenceSteps& steps);

// ---- Equivalent lateral spring

// The cap member, pile row n + 1 of the store, as the spring method evaluates it: its head at
// the cap reference, vertical, m segments of h = t / m over the cap thickness.
struct CapMember {
  PileRow row;
  PileGeometry geometry;  // PILGEO's node map; its status when the face reaches below the soil
  PileTransform transform;
  int segments = 0;      // m
  double segment = 0.0;  // h
  double width = 0.0;    // b_cap, the width of every spring
};
// For a store whose passive-resistance record asks for the spring method (m at least 1). The
// member names no p-y curve set: its springs always come from the soil layers.
CapMember makeCapMember(const ProblemStore& store);

// One node of a spring evaluation, as the trace lists it.
struct SpringNode {
  double modulus = 0.0;    // Es_i
  double y = 0.0;          // y_i: the face displacement
  double z = 0.0;          // z_i
  double reactionY = 0.0;  // Es_i y_i
  double reactionZ = 0.0;
  double forceY = 0.0;  // S_y, S_z, Q_y and Q_z up to this node
  double forceZ = 0.0;
  double momentY = 0.0;
  double momentZ = 0.0;
};

// The trapezoidal sums over the face.
struct FaceIntegral {
  std::vector<SpringNode> nodes;
  double forceY = 0.0;   // S_y = sum w_i p_y,i
  double forceZ = 0.0;   // S_z
  double momentY = 0.0;  // Q_y = sum w_i p_y,i a_i
  double momentZ = 0.0;  // Q_z
};

// PASFCE over nodes 0 ... m at spacing h: weights h/2 at the ends and h between, lever arms
// i h below the member head but h/4 and (m - 1/4) h at the ends.
FaceIntegral PASFCE(std::span<const double> moduli, std::span<const double> y,
                    std::span<const double> z, double h);

// The force on the member in its local axes, (0, -S_y, -S_z, 0, Q_z, -Q_y), rotated to
// global axes and carried to the origin.
DofVector<6> memberForceAtOrigin(const CapMember& member, const FaceIntegral& face);

struct PassiveSpring {
  DofVector<6> force{};  // on the cap, at the origin; zero with a status
  // The face reaches below the deepest layer (with PILGEO's lines), or a lookup or criterion
  // code of the springs: it ends the run.
  CompletionCode status = CompletionCode::Completed;
  SolverStatus solverStatus{};  // of the springs' evaluation
  std::vector<std::string> fatalLines;
  std::vector<SoilWarning> warnings;
  std::vector<CompletionCode> criterionStatuses;
  FaceIntegral face;  // empty with a status
  double segment = 0.0;
};

// PASSPR at u: the member's springs with `loading`, into `soil` (its equivalent depths are
// settled at the first evaluation of an analysis and kept).
PassiveSpring PASSPR(const ProblemStore& store, const CapMember& member, const PyLoading& loading,
                     PilePyState& soil, const DofVector<6>& u);

// The steps of the spring method's tangent: 1e-7 inch (2.54e-9 m) and 1e-13 at the start and
// with fixed steps, the translation step times 1e-4 in the first two iterations, later each
// times 1e-4 or 1e-2 when a hundred steps exceed the latest correction's part.
DifferenceSteps passiveSpringSteps(const UnitSystem& units, const StiffnessSteps& steps);

using SpringAt = std::function<PassiveSpring(const DofVector<6>&)>;

struct PassiveSpringTangent {
  DofMatrix<6> stiffness{};
  // The first perturbed evaluation with a status, which ends the tangent at once.
  std::optional<PassiveSpring> failure;
};

// PASSPK at u. The method runs the pile rows at every perturbed displacement before the
// springs and discards what they give: the springs read nothing of the rows, and the only
// status those evaluations could raise comes from the rows' geometry and soil lookups, which
// the iteration's own evaluation at u has met first. They are not run.
PassiveSpringTangent PASSPK(const SpringAt& springAt, const DofVector<6>& u,
                            const DifferenceSteps& steps);

}  // namespace pilecap
