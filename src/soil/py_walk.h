// PYCURV: in analysis mode the soil springs of one pile at its current node deflections,
// walking the soil layers top-down and each layer's nodes with the criterion of its soil
// type. Everything it writes belongs to the one pile (its PilePyState and the caller's
// arrays), so the per-pile parallel loops may call it for different piles at once; warning
// blocks are collected for the caller to write whole.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/solver_status.h"
#include "input/store_control.h"
#include "input/store_curves.h"
#include "input/store_derived.h"
#include "input/store_soil.h"
#include "input/units.h"
#include "soil/pile_geometry.h"
#include "soil/py_curve.h"
#include "soil/py_factors.h"
#include "soil/soil_warning.h"
#include "soil/stiff_clay_soil.h"

namespace pilecap {

// Below this an equivalent depth counts as not yet computed, and a node depth as at the
// ground line.
inline constexpr double kEquivalentDepthUnset = 1.0e-6;
inline constexpr double kGroundLineTolerance = 1.0e-6;

// The running state of one soil layer along one pile.
struct PyLayerState {
  double eqDepth = 0.0;           // equivalent depth of the layer top; 0 until computed
  double puSum = 0.0;             // rebuilt on every evaluation
  LayerCohesionAverage cohesion;  // stiff clays and weak rock below the first layer
  double previousPu = 0.0;        // the previous node's resistance, for trapezoidal terms
  std::size_t userPyNext = 0;     // where the user curve search resumes
};

// What a walk found that does not depend on the deflections (each node's curve and depth
// factors, the lookup warnings, the layer states it left), kept for the next walk of the same
// pile under the same inputs (py_walk.cpp). A copy starts without: it is only ever a shortcut.
struct PyWalkCache;
class KeptPyCurves {
 public:
  KeptPyCurves();
  ~KeptPyCurves();
  KeptPyCurves(const KeptPyCurves&);
  KeptPyCurves& operator=(const KeptPyCurves&);
  KeptPyCurves(KeptPyCurves&&) noexcept;
  KeptPyCurves& operator=(KeptPyCurves&&) noexcept;

  PyWalkCache* get() const { return cache_.get(); }
  PyWalkCache& make();

 private:
  std::unique_ptr<PyWalkCache> cache_;
};

// Per pile, owned by the caller.
struct PilePyState {
  std::vector<PyLayerState> layers;
  double groundDepth = 0.0;  // ground line below the head node, for the solvers
  double capReaction = 0.0;  // head reaction of the cap pass, without multipliers
  KeptPyCurves kept;
};

PilePyState makePilePyState(std::size_t layerCount);
// The loading changes the equivalent depths: call whenever a load case or combination becomes
// current.
void resetEquivalentDepths(PilePyState& state);

// Everything the walk reads. Spans are per node, 0 (head) ... n (tip).
struct PyWalkInputs {
  const PileGeometry& geometry;
  const PileRow& row;
  const std::vector<SoilLayer>& layers;  // for the soil type codes
  const SoilProfile& profile;
  const UnitSystem& units;
  PyLoading loading;
  PyFactors multipliers;                             // Pm and Ym of the pile; pf, yf unused
  const ReductionFactorSet* depthFactors = nullptr;  // the pile's set when the switch is on
  std::span<const double> y;
  // Both empty without soil movement.
  std::span<const double> movementY;
  std::span<const double> movementZ;
  std::span<const PyCurve> userCurves;  // the pile's p-y curve set, for layers of type 5
  // Section diameter at a distance from the head along the pile.
  std::function<double(double)> diameter;
  CapOption capOption = CapOption::NotConsidered;  // embedded: the head node is evaluated too
  double capWidth = 0.0;   // replaces the diameter in the cap pass of cap option 1
  bool capMember = false;  // the cap's own springs: the cap width at every node
  // The section table `diameter` reads, which the caller keeps unchanged while it walks the
  // pile. Set, it lets a walk reuse the curves of the pile's last walk under the same inputs;
  // without it every walk evaluates the criteria.
  const void* diameterSource = nullptr;
};

struct PyWalkOutputs {
  std::span<double> es;    // secant modulus
  std::span<double> p;     // signed reaction
  std::span<double> esSm;  // Es × soil movement; only written with soil movement
};

struct PyWalkResult {
  // The first code of a lookup or criterion; it ends the run.
  CompletionCode status = CompletionCode::Completed;
  SolverStatus solverStatus{};         // pyCurveSetTooShort: a user curve set too short
  std::vector<SoilWarning> warnings;   // lookup warnings in the order met
  std::vector<CompletionCode> criterionStatuses;  // statuses whose message blocks the caller writes
};

// The springs of one pile at deflections y. Layers the pile does not reach, and a layer whose
// only node is the tip, are skipped; the status does not stop the layer loop. Without a
// status, nodes above the ground line get Es = 0 and the ground slot is set. It makes no heap
// allocation unless it meets a warning or status, or settles a lower sand or silt layer's
// equivalent depth.
PyWalkResult PYCURV(const PyWalkInputs& inputs, PilePyState& state, const PyWalkOutputs& outputs);

// --- Print mode: the curve of one layer's criterion at one X coordinate over a list of
// deflections, as the printed curves and the curve data file show it. It reads the pile's
// equivalent depths and writes nothing.

enum class PyEqDepthLine { None, Plain, FreeWater };

struct PyPrintPoint {
  double deflection = 0.0;  // as listed
  double y = 0.0;           // y·Ym, × yf with reduction factors along depth
  double p = 0.0;           // Pm·p, × pf with reduction factors along depth
};

struct PyPrintedCurve {
  CompletionCode status = CompletionCode::Completed;  // a lookup or criterion status: no curve
  std::optional<SoilWarning> warning;
  bool atGround = false;  // at or above the ground line: nothing to print
  int soilType = 0;
  std::vector<std::string_view> names;  // the value line, internal units
  std::vector<double> values;
  PyEqDepthLine eqLine = PyEqDepthLine::None;
  double zeq = 0.0;
  double as = 0.0;  // the stiff clay with free water line
  double ac = 0.0;
  double e0 = 0.0;  // the modulus used below the smallest deflection
  std::vector<PyPrintPoint> points;
};

struct PyPrintPlace {
  int layer = 0;                        // from 0
  double x = 0.0;                       // X coordinate of the curve
  bool capLevel = false;                // the cap's own curve: the cap width under cap option 1
  std::span<const double> deflections;  // empty: the criterion's default list
};

// `inputs.y` and the node coordinates are not read; `state` holds the equivalent depths the
// analysis settled (settlePyEquivalentDepths gives them for a pile that was not analysed).
PyPrintedCurve printPyCurve(const PyWalkInputs& inputs, const PilePyState& state,
                            const PyPrintPlace& place);

// The equivalent depths of every layer of a pile under the current loading, from one walk at
// zero deflection (the depths depend on the resistances only, not on the deflections).
PilePyState settlePyEquivalentDepths(const PyWalkInputs& inputs);

}  // namespace pilecap
