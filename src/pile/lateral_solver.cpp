/*
 * Solves a laterally loaded pile on nonlinear soil springs by repeated linear solutions, in two
 * bending planes (LATPIL) or one (LATP2D). Both entries check the input, then run a Solver that
 * sets up loads, EI, axial force and first moduli, and loops: solve with fixed moduli, test
 * closure, evaluate new moduli at the deflections just found. The planes meet in Es, which both
 * share. Head forces follow the loop and, as the run mode asks, the final or the stiffness pass.
 * The steps work on shared members, so their order in setUp and run matters.
 */
#include "pile/lateral_solver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/run_status.h"
#include "pile/distributed_load.h"
#include "pile/lateral_pyset.h"
#include "pile/lateral_recursion.h"
#include "pile/section_lookup.h"
#include "pile/soil_movement.h"
#include "format/line_helpers.h"
#include "soil/py_pile_inputs.h"
#include "soil/soil_profile.h"
#include "soil/user_py_curves.h"

namespace pilecap {

LateralCaseControls lateralCaseControls(const AnalysisControls& current) {
  LateralCaseControls controls;
  controls.tolerance = current.pileTolerance;
  // The cap's tolerance serves here as the relative limit on the change of deflection; zero or
  // less switches that test off in converged().
  controls.relativeTolerance = current.capTolerance;
  controls.maxIterations = current.maxPileIterations;
  controls.previousIterationEi = current.previousStiffness >= 1;
  controls.axialVariation = current.axialVariation >= 1;
  // The solver's own reading of the loading flag, not that of the printed curves.
  controls.loading = PyLoading{current.staticLoading == 0, static_cast<double>(current.cycles)};
  return controls;
}

LateralCaseControls lateralCombinationControls(const AnalysisControls& current,
                                               const LoadCombination& combination) {
  LateralCaseControls controls = lateralCaseControls(current);
  controls.combination = true;
  controls.bendingFactor = combination.bendingReduction;
  controls.shearFactor = combination.shearReduction;
  return controls;
}

namespace {

constexpr int kGroupWidth = 5;
constexpr int kLimitWidth = 5;

// The work arrays of one bending plane, indexed by entryOf(node). All start at zero, and
// setUpNonlinearBending relies on that when it takes the first EI from y before there is a
// solution.
struct PlaneWork {
  NodeArray y{};
  NodeArray previous{};
  NodeArray stiffness{};  // EI
  // Kept apart from rhs because the final pass reports the distributed load without the soil
  // movement's share.
  NodeArray load{};       // distributed load w
  NodeArray movement{};   // soil movement s
  NodeArray rhs{};        // r
  NodeArray slope{};
  NodeArray moment{};
  NodeArray shear{};
  NodeCurvatureSets sets{};
  HeadCondition head;
};

std::vector<std::string> notClosedBlock(int limit, int group) {
  LineBuilder first;
  PUTTEXT(first, "** WARNING **");
  PUTBLANKS(first, 2);
  PUTTEXT(first, "NO CLOSURE OF A LLP AFTER");
  PUTBLANKS(first, 1);
  PUTINT(first, kLimitWidth, limit);
  PUTBLANKS(first, 1);
  PUTTEXT(first, "ITERATIONS");
  LineBuilder second;
  PUTTEXT(second, "PILE GROUP");
  PUTBLANKS(second, 1);
  PUTINT(second, kGroupWidth, group);
  return {"", first.take(), second.take()};
}

std::vector<std::string> curveSetBlock(int group) {
  LineBuilder line;
  PUTTEXT(line, kUserPyTooShortText);
  PUTTEXT(line, kUserPyGroupText);
  PUTBLANKS(line, 1);
  PUTINT(line, kGroupWidth, group);
  return {"", "", line.take()};
}

// One solver serves one call: run() moves the outcome out of it. It holds references to the pile,
// the input and the p-y state, which must outlive it.
class Solver {
 public:
  // Members are initialised in the order of their declaration, not of this list, so row_ must stay
  // declared before property_ and sections_. Group and property numbers count from 1 and must have
  // passed servable().
  Solver(const LateralPile& pile, const LateralHeadInput& input, PilePyState& pyState, int planes)
      : pile_(pile),
        store_(pile.store),
        in_(input),
        py_(pyState),
        planes_(planes),
        row_(store_.pileRows[static_cast<std::size_t>(input.group - 1)]),
        property_(store_.pileProperties[static_cast<std::size_t>(row_.property - 1)]),
        sections_(SECPRP(store_, row_.property)),
        n_(pile.geometry.increments),
        h_(pile.geometry.increment) {}

  LateralOutcome run(PileResults* results);

 private:
  void setUp();
  void setUpHeads();
  void setUpMovement();
  void setUpLoads();
  void setUpStiffness();
  void setUpAxial();
  void setUpModuli();
  void setUpNonlinearBending();
  void solve();
  int homogeneousPlane() const;
  bool pairable() const;
  bool homogeneous(int p) const;
  void solvePlaneOf(int p);
  void solveLeftOut();
  void updateBending();
  bool converged() const;
  bool closed(int iteration) const;
  void holdModuli();
  // False when the call ends (a status).
  bool updateModuli();
  void evaluateAssignedSet();
  bool evaluateLayers();
  void headForces();
  void finalPass(PileResults& results);
  void stiffnessPass(PileResults& results);
  bool space() const { return planes_ == 2; }
  double position(int i) const { return i * h_; }

  const LateralPile& pile_;
  const ProblemStore& store_;
  const LateralHeadInput& in_;
  PilePyState& py_;
  const int planes_;
  const PileRow& row_;
  const PileProperty& property_;
  const SectionLookup sections_;
  const int n_;
  const double h_;
  bool assigned_ = false;
  bool withMovement_ = false;
  bool axialVariation_ = false;
  bool nonlinear_ = false;
  std::span<const PyCurve> curveSet_;
  const ReductionFactorSet* depthFactors_ = nullptr;
  std::function<double(double)> diameter_;
  std::array<PlaneWork, 2> plane_{};
  NodeArray axial_{};       // Q
  NodeArray modulus_{};     // Es
  NodeArray reaction_{};    // signed p of the p-y evaluation
  NodeArray esSm_{};        // Es x |s|
  NodeArray evaluation_{};  // deflection the springs are evaluated at
  Recursion recursion_{};
  // A plane whose solves are left out while the other's coefficients stay finite (-1: none);
  // its deflections stay zero until it is solved once after the last iteration.
  int leftOut_ = -1;
  bool paired_ = false;  // both planes solved at once (solvePlanePair)
  NodeArray secondA_{};
  LateralOutcome out_;
};

void Solver::setUpHeads() {
  PlaneWork& y = plane_[0];
  // Bending in plane y turns the head about z, hence the ZZ connection and springZ here and the YY
  // pair for plane z.
  y.head.kind = headKind(row_.connectionZZ);
  y.head.deflection = in_.deflectionY;
  y.head.slope = in_.slopeY;
  y.head.spring = row_.springZ;
  if (!space()) return;
  PlaneWork& z = plane_[1];
  z.head.kind = headKind(row_.connectionYY);
  z.head.deflection = in_.deflectionZ;
  z.head.slope = in_.slopeZ;
  z.head.spring = row_.springY;
}

void Solver::setUpMovement() {
  withMovement_ = store_.control.soilMovement == 1 && !store_.soilMovement.empty();
  if (!withMovement_) return;
  const PileMovementProfile profile =
      SMPROF(store_.soilMovement, pile_.controls.movementFactor, row_, lateralAxes(row_, space()));
  for (int i = 0; i <= n_; ++i) {
    const double x = pile_.geometry.x[static_cast<std::size_t>(i)];
    plane_[0].movement[entryOf(i)] = SMOVY(profile, row_, x);
    if (space()) plane_[1].movement[entryOf(i)] = SMOVZ(profile, row_, x);
  }
}

void Solver::setUpLoads() {
  const std::size_t g = static_cast<std::size_t>(in_.group - 1);
  if (g >= pile_.controls.distributedLoads.size()) return;
  const RowDistributedLoad& table = pile_.controls.distributedLoads[g];
  if (table.nodeCount <= 0) return;
  // The table's nodes lie at distances from the head, as the pile's own nodes do.
  for (int i = 0; i <= n_; ++i) {
    plane_[0].load[entryOf(i)] = DLODY(table, position(i));
    if (space()) plane_[1].load[entryOf(i)] = DLODZ(table, position(i));
  }
}

void Solver::setUpStiffness() {
  const std::vector<SectionStiffness>& sections =
      store_.sectionStiffness[static_cast<std::size_t>(row_.property - 1)];
  for (int i = 0; i <= n_; ++i) {
    const double a = pile_.geometry.position[static_cast<std::size_t>(i)];
    plane_[0].stiffness[entryOf(i)] = EIDEP1(sections, property_.length, row_.headX, a);
    if (space())
      plane_[1].stiffness[entryOf(i)] = EIDEP2(sections, property_.length, row_.headX, a);
  }
}

void Solver::setUpAxial() {
  // Node values are used only if the array reaches node n: with n = 10 that node sits in slot 14
  // counted from 1, so 14 values are needed. Otherwise, and for a pile with a load-settlement
  // curve number of 1 or more, the head force applies at every node.
  axialVariation_ = pile_.controls.axialVariation && row_.loadSettlementCurve < 1 &&
                    in_.nodeAxialForce.size() >= static_cast<std::size_t>(entryOf(n_) + 1);
  for (int i = 0; i <= n_; ++i) {
    const int k = entryOf(i);
    axial_[k] = axialVariation_ ? in_.nodeAxialForce[static_cast<std::size_t>(k)] : in_.axialForce;
  }
}

// Windows on nodes 0 to n, so that index 0 of the walk is node 0 and the fictitious entries stay
// out of its reach. They point into the solver's arrays and own nothing.
PyWalkOutputs walkOutputs(int n, NodeArray& es, NodeArray& p, NodeArray& esSm) {
  const std::size_t count = static_cast<std::size_t>(n + 1);
  return {std::span<double>(es).subspan(kNodeOffset, count),
          std::span<double>(p).subspan(kNodeOffset, count),
          std::span<double>(esSm).subspan(kNodeOffset, count)};
}

std::span<const double> nodesOf(const NodeArray& values, int n) {
  return std::span<const double>(values).subspan(kNodeOffset, static_cast<std::size_t>(n + 1));
}

// A set that ends too early is reported but does not stop the solution: the nodes below its end
// keep the moduli and reactions they had. The warning block is added again at each evaluation that
// meets it. In a plane analysis the z movements passed are zeros.
void Solver::evaluateAssignedSet() {
  const std::span<const double> empty;
  const PySetInputs inputs{curveSet_,
                           pile_.geometry,
                           row_,
                           in_.multipliers,
                           depthFactors_,
                           nodesOf(evaluation_, n_),
                           withMovement_ ? nodesOf(plane_[0].movement, n_) : empty,
                           withMovement_ ? nodesOf(plane_[1].movement, n_) : empty,
                           store_.control.cap()};
  const SolverStatus set = PYSETE(inputs, py_, walkOutputs(n_, modulus_, reaction_, esSm_));
  if (!set.ok()) {
    out_.solverStatus |= set;
    for (std::string& line : curveSetBlock(in_.group)) out_.warningLines.push_back(std::move(line));
  }
}

void Solver::setUpModuli() {
  if (in_.continuation.moduli != nullptr) {
    modulus_ = *in_.continuation.moduli;
    return;
  }
  if (assigned_) {
    evaluateAssignedSet();  // at zero deflections
    return;
  }
  for (int i = 0; i <= n_; ++i) {
    const double x = pile_.geometry.x[static_cast<std::size_t>(i)];
    const LookupResult k = SOILKD(store_.soilProfile, store_.units, x);
    if (k.warning) out_.soilWarnings.push_back(*k.warning);
    // A node above the pile's ground line has no soil, even inside the first layer.
    const double depth = x - row_.headX - row_.groundOffset;
    // The starting Es grows in proportion to depth: k = 5000 at a depth of 2 gives 10000. Later
    // evaluations of the p-y curves replace it.
    modulus_[entryOf(i)] = depth > 0.0 ? k.value * depth : 0.0;
  }
}

// One node with a moment-curvature set in either plane makes the whole pile nonlinear, which rules
// out the shortcuts of homogeneousPlane() and pairable(). The linear EI must be in place before
// this step, whose update runs at zero deflections.
void Solver::setUpNonlinearBending() {
  for (int i = 0; i <= n_; ++i) {
    const int k = entryOf(i);
    plane_[0].sets[k] = momentCurvatureSet(store_, sections_.momentCurvatureTable1(position(i)));
    if (space()) {
      plane_[1].sets[k] = momentCurvatureSet(store_, sections_.momentCurvatureTable2(position(i)));
    }
    nonlinear_ = nonlinear_ || plane_[0].sets[k] != nullptr || plane_[1].sets[k] != nullptr;
  }
  if (nonlinear_) updateBending();
}

// setUpModuli may evaluate the assigned set at once, so the curve set, the depth factors and the
// soil movement have to be ready before it. The right-hand sides come after the loads and the
// moduli, from which they are formed.
void Solver::setUp() {
  assigned_ = usesAssignedPyCurveSet(store_, row_);
  if (assigned_) curveSet_ = userPyCurveSet(store_.userPyCurveSets, row_.pyCurveSet);
  const int set = row_.reductionFactorSet;
  // Set numbers count from 1; 0, or a number past the stored sets, leaves the pointer null, and no
  // reduction by depth is applied.
  if (store_.control.reductionAlongDepth == 1 && set > 0 &&
      static_cast<std::size_t>(set) <= store_.reductionFactorSets.size()) {
    depthFactors_ = &store_.reductionFactorSets[static_cast<std::size_t>(set - 1)];
  }
  // The lambda keeps a pointer to this object's sections_, so a solver must not be copied or moved
  // once set up.
  const SectionLookup* sections = &sections_;
  diameter_ = [sections](double a) { return sections->width(a); };
  setUpHeads();
  setUpMovement();
  setUpLoads();
  setUpStiffness();
  setUpAxial();
  setUpModuli();
  setUpNonlinearBending();
  for (int p = 0; p < planes_; ++p) plane_[p].rhs = plane_[p].load;
  // Moduli carried over belong to deflections relative to the soil movement.
  if (in_.continuation.moduli != nullptr && withMovement_ && !assigned_) {
    for (int p = 0; p < planes_; ++p) {
      PlaneWork& w = plane_[p];
      for (int k = entryOf(0); k <= entryOf(n_); ++k)
        w.rhs[k] = w.load[k] + modulus_[k] * w.movement[k];
    }
  }
  if (!pile_.controls.literal) {
    leftOut_ = homogeneousPlane();
    paired_ = pairable();
  }
}

// Compares bits, not values: 0.0 and -0.0 differ, while NaNs with the same bits match.
// Coefficients may be shared only between planes whose inputs agree to the last bit; the
// fictitious entries are compared too.
bool sameBits(const NodeArray& a, const NodeArray& b) {
  return std::memcmp(a.data(), b.data(), sizeof(NodeArray)) == 0;
}

// Plane p of a space pile under no load at all: zero head deflection, slope and distributed
// load, no soil movement and no moment-curvature sets, with the other plane's EI, head kind
// and spring. Its system differs from the other plane's only by its zero right-hand side, so
// where the other plane's coefficients are finite its solution is zero (zeroLoadsGiveZero);
// the planes meet only in the moduli, through the deflections' length, and in the closure
// test, through their size, neither of which sees the sign of a zero.
bool Solver::homogeneous(int p) const {
  const PlaneWork& w = plane_[p];
  const PlaneWork& other = plane_[1 - p];
  if (w.head.deflection != 0.0 || w.head.kind != other.head.kind) return false;
  if (w.head.kind == HeadKind::Spring &&
      std::memcmp(&w.head.spring, &other.head.spring, sizeof(double)) != 0) {
    return false;
  }
  if (!sameBits(w.stiffness, other.stiffness)) return false;
  if (headRow(w.head, w.stiffness[entryOf(0)], h_).constant != 0.0) return false;
  // The elimination multiplies each load by h to the fourth; were that infinite, a zero load would
  // give NaN instead of zero.
  if (!std::isfinite(h_ * h_ * h_ * h_)) return false;
  for (int k = entryOf(0); k <= entryOf(n_); ++k) {
    if (w.rhs[k] != 0.0 || !std::isfinite(w.stiffness[k])) return false;
  }
  return true;
}

// With both planes unloaded only z is left out: y must still be solved, since its coefficients are
// what shows that the zeros of the other hold.
int Solver::homogeneousPlane() const {
  if (!space() || nonlinear_ || withMovement_) return -1;
  for (int p = 1; p >= 0; --p) {
    if (homogeneous(p)) return p;
  }
  return -1;
}

void Solver::solvePlaneOf(int p) {
  PlaneWork& w = plane_[p];
  solvePlane({n_, h_, w.stiffness, axial_, modulus_, w.rhs, w.head}, recursion_, w.y);
}

// The two planes of a space pile share the coefficients of their recursion when their EI,
// head kind and spring are the same, EI staying linear.
bool Solver::pairable() const {
  // With nonlinear bending each plane's EI follows its own deflections, so an equality found at
  // set-up need not last.
  if (!space() || nonlinear_) return false;
  const HeadCondition& y = plane_[0].head;
  const HeadCondition& z = plane_[1].head;
  if (y.kind != z.kind) return false;
  if (y.kind == HeadKind::Spring && std::memcmp(&y.spring, &z.spring, sizeof(double)) != 0) {
    return false;
  }
  return sameBits(plane_[0].stiffness, plane_[1].stiffness);
}

void Solver::solve() {
  if (paired_ && leftOut_ < 0) {
    PlaneWork& y = plane_[0];
    PlaneWork& z = plane_[1];
    solvePlanePair({n_, h_, y.stiffness, axial_, modulus_, y.rhs, y.head},
                   {n_, h_, z.stiffness, axial_, modulus_, z.rhs, z.head}, recursion_, secondA_,
                   y.y, z.y);
    ++out_.iterations;
    return;
  }
  for (int p = 0; p < planes_; ++p) {
    if (p == leftOut_) continue;
    solvePlaneOf(p);
    // The zeros of the plane left out hold only while the shared coefficients are finite. Once
    // they are not, it is solved with the same moduli before the closure test reads it, and both
    // planes are solved from the next iteration on.
    if (leftOut_ >= 0 && !zeroLoadsGiveZero(recursion_, n_)) {
      solvePlaneOf(leftOut_);
      leftOut_ = -1;
    }
  }
  ++out_.iterations;
}

// The plane left out is solved once with the moduli of the last solution, as that solution
// solved it: its deflections are then those of the literal iteration, zeros with their signs.
void Solver::solveLeftOut() {
  if (leftOut_ < 0) return;
  solvePlaneOf(leftOut_);
  leftOut_ = -1;
}

void Solver::updateBending() {
  EIMPHY(plane_[0].sets, n_, h_, in_.axialForce, plane_[0].y, plane_[0].stiffness);
  if (space()) EIMPHZ(plane_[1].sets, n_, h_, in_.axialForce, plane_[1].y, plane_[1].stiffness);
}

bool Solver::converged() const {
  const double tolerance = pile_.controls.tolerance;
  double largest = 0.0;
  for (int p = 0; p < planes_; ++p) {
    const PlaneWork& w = plane_[p];
    for (int k = entryOf(0); k <= entryOf(n_); ++k) {
      // The negated comparison makes a NaN deflection count as not closed, where a plain >= would
      // let it through.
      if (!(std::fabs(w.y[k] - w.previous[k]) < tolerance)) return false;
      largest = std::max(largest, std::fabs(w.y[k]));
    }
  }
  const double relative = pile_.controls.relativeTolerance;
  if (relative <= 0.0) return true;
  for (int p = 0; p < planes_; ++p) {
    const PlaneWork& w = plane_[p];
    for (int k = entryOf(0); k <= entryOf(n_); ++k) {
      if (!(std::fabs(w.y[k] - w.previous[k]) <= relative * largest)) return false;
    }
  }
  return true;
}

// A positive number of solutions fixes the count and skips the tolerance test; if it exceeds
// maxIterations the run ends as not closed. Otherwise at least two solutions are needed, the first
// having no predecessor to be compared with.
bool Solver::closed(int iteration) const {
  const int solutions = in_.continuation.solutions;
  if (solutions > 0) return iteration >= solutions;
  return iteration > 1 && iteration >= in_.continuation.minimumSolutions && converged();
}

// These are the moduli the last solution was made with; they are not evaluated again at its
// deflections.
void Solver::holdModuli() {
  if (in_.continuation.heldModuli != nullptr) *in_.continuation.heldModuli = modulus_;
}

// The p-y state grows to the number of soil layers and is not cut back here. An ending status
// stops the call, while a solver status adds a warning and lets the iteration go on.
bool Solver::evaluateLayers() {
  const std::span<const double> empty;
  const std::size_t layers = store_.soilLayers.size();
  if (py_.layers.size() < layers) py_.layers.resize(layers);
  const PyWalkInputs inputs{
      pile_.geometry,
      row_,
      store_.soilLayers,
      store_.soilProfile,
      store_.units,
      pile_.controls.loading,
      in_.multipliers,
      depthFactors_,
      nodesOf(evaluation_, n_),
      withMovement_ ? nodesOf(plane_[0].movement, n_) : empty,
      withMovement_ ? nodesOf(plane_[1].movement, n_) : empty,
      userPyCurveSet(store_.userPyCurveSets, row_.pyCurveSet),
      diameter_,
      store_.control.cap(),
      store_.cap.analysisWidth,
      false,
      pile_.controls.literal
          ? nullptr
          : &store_.sectionStiffness[static_cast<std::size_t>(row_.property - 1)]};
  PyWalkResult result = PYCURV(inputs, py_, walkOutputs(n_, modulus_, reaction_, esSm_));
  for (const SoilWarning& warning : result.warnings) out_.soilWarnings.push_back(warning);
  for (const auto status : result.criterionStatuses) out_.criterionStatuses.push_back(status);
  if (endsRun(result.status)) {
    out_.status = result.status;
    return false;
  }
  if (!result.solverStatus.ok()) {
    out_.solverStatus |= result.solverStatus;
    for (std::string& line : curveSetBlock(in_.group)) out_.warningLines.push_back(std::move(line));
  }
  // The springs act on y - s, so Es (y - s) puts Es s on the load side: Es = 1000 and s = 0.01 add
  // 10. It has to be formed anew whenever the moduli change.
  if (withMovement_) {
    for (int p = 0; p < planes_; ++p) {
      PlaneWork& w = plane_[p];
      for (int k = entryOf(0); k <= entryOf(n_); ++k)
        w.rhs[k] = w.load[k] + modulus_[k] * w.movement[k];
    }
  }
  return true;
}

bool Solver::updateModuli() {
  // The caller's status is looked at only here, so a call that closes on its first solution does
  // not act on it.
  if (endsRun(in_.status)) {
    out_.status = in_.status;
    return false;
  }
  for (int k = entryOf(0); k <= entryOf(n_); ++k) {
    // The springs see one deflection, the length over both planes: 0.03 and 0.04 give 0.05. It
    // carries no sign, in a plane analysis either.
    evaluation_[k] = space() ? VECLEN(plane_[0].y[k], plane_[1].y[k]) : std::fabs(plane_[0].y[k]);
  }
  if (assigned_) {
    evaluateAssignedSet();
    return true;
  }
  return evaluateLayers();
}

// Needs the moduli and right-hand sides of the last solution, not updated since. The head shear is
// taken from rhs rather than load, because rhs is what the deflections were solved for.
void Solver::headForces() {
  for (int p = 0; p < planes_; ++p) {
    PlaneWork& w = plane_[p];
    profileOf(n_, h_, w.y, w.stiffness, axial_, {w.slope, w.moment, w.shear});
  }
  out_.shearY = headForce(n_, h_, modulus_, plane_[0].y, plane_[0].rhs);
  out_.momentY = plane_[0].moment[entryOf(0)];
  if (!space()) return;
  out_.shearZ = headForce(n_, h_, modulus_, plane_[1].y, plane_[1].rhs);
  out_.momentZ = plane_[1].moment[entryOf(0)];
}

// The record is built in results.along.current and passed on from there, so ENVNOD reads and
// stores the same object. The head stress is that of node 0, so SAVNOD must run before the head
// values are formed.
void Solver::finalPass(PileResults& results) {
  FinalPassNodes nodes;
  nodes.n = n_;
  nodes.h = h_;
  nodes.planes = planes_;
  for (int p = 0; p < planes_; ++p) {
    const PlaneWork& w = plane_[p];
    nodes.plane[p] = {&w.y, &w.moment, &w.shear, &w.stiffness, &w.load, &w.movement};
  }
  nodes.modulus = &modulus_;
  nodes.pyReaction = &reaction_;
  nodes.axial = &axial_;
  nodes.withMovement = withMovement_;
  nodes.axialDisplacement = axialVariation_ && in_.nodeAxialDisplacement.size() >= kResultSlots
                                ? in_.nodeAxialDisplacement.data()
                                : nullptr;
  nodes.localToGlobal = in_.localToGlobal;
  nodes.sections = sections_;
  nodes.combination = pile_.controls.combination;
  nodes.bendingFactor = pile_.controls.bendingFactor;
  nodes.shearFactor = pile_.controls.shearFactor;
  SAVNOD(nodes, results.along.current);
  const int counter = pile_.controls.envelopeCounter;
  ENVNOD(results.along.current, n_, counter, results.along);
  HeadForces forces;
  forces.axial = in_.axialForce;
  forces.shearY = out_.shearY;
  forces.shearZ = out_.shearZ;
  forces.torque = in_.torque;
  forces.momentY = out_.momentY;
  forces.momentZ = out_.momentZ;
  const double stress = results.along.current.at(along::kStress, 0);
  SAVHED(headValues(in_.localDisplacement, forces, stress, in_.localToGlobal, space()), counter,
         results.head);
}

void Solver::stiffnessPass(PileResults& results) {
  StiffnessPassInput input;
  input.n = n_;
  input.h = h_;
  input.planes = planes_;
  input.modulus = &modulus_;
  input.y[0] = &plane_[0].y;
  input.y[1] = space() ? &plane_[1].y : nullptr;
  input.axialForce = in_.axialForce;
  input.axialDisplacement = in_.localDisplacement[Dof::X];
  input.axialSlopeAtZero = in_.axialSlopeAtZero;
  input.axialLoadFactor = row_.axialLoadFactor;
  input.torque = in_.torque;
  input.twist = in_.localDisplacement[Dof::AboutX];
  input.torsionSlopeAtZero = in_.torsionSlopeAtZero;
  input.pinned = row_.connectionZZ == 1 || (space() && row_.connectionYY == 1);
  equivalentStiffness(input, results.stiffness);
}

// Each pass solves, tests and only then updates the moduli, so on closure they are still those
// behind the final deflections. Results are written on closure only; the other exits leave them
// untouched.
LateralOutcome Solver::run(PileResults* results) {
  setUp();
  for (int iteration = 1;;) {
    solve();
    // Updated here, EI follows the deflections just found, and the head forces of the last
    // solution use it. With previousIterationEi the update waits until after the closure test, so
    // they use the EI that solution was made with.
    if (nonlinear_ && !pile_.controls.previousIterationEi) updateBending();
    if (closed(iteration)) break;
    ++iteration;
    // With maxIterations = 20 the twentieth solution is still tested; the counter then reaches 21
    // and the run ends with a warning.
    if (iteration > pile_.controls.maxIterations) {
      out_.solverStatus |= SolverStatus::notClosed;
      for (std::string& line : notClosedBlock(pile_.controls.maxIterations, in_.group)) {
        out_.warningLines.push_back(std::move(line));
      }
      solveLeftOut();
      headForces();  // the forces of the last iterate
      holdModuli();
      return std::move(out_);
    }
    for (int p = 0; p < planes_; ++p) plane_[p].previous = plane_[p].y;
    // An ending status returns without head forces or held moduli.
    if (!updateModuli()) return std::move(out_);
    if (nonlinear_ && pile_.controls.previousIterationEi) updateBending();
  }
  // Must come before headForces(), which reads the deflections of both planes.
  solveLeftOut();
  headForces();
  holdModuli();
  if (results != nullptr && in_.mode == RunMode::FinalPass) finalPass(*results);
  if (results != nullptr && in_.mode == RunMode::StiffnessPass) stiffnessPass(*results);
  return std::move(out_);
}

// A call the store cannot serve: rows and properties are checked by the input phase.
bool servable(const LateralPile& pile, const LateralHeadInput& input) {
  const ProblemStore& store = pile.store;
  // Each number is checked before it is used as an index, the group first and then the property
  // its row names. What passes has n + 1 coordinates and an n within the capacity, as the solver's
  // loops assume.
  if (input.group < 1 || static_cast<std::size_t>(input.group) > store.pileRows.size())
    return false;
  const int property = store.pileRows[static_cast<std::size_t>(input.group - 1)].property;
  if (property < 1 || static_cast<std::size_t>(property) > store.pileProperties.size() ||
      static_cast<std::size_t>(property) > store.sectionStiffness.size()) {
    return false;
  }
  const int n = store.pileProperties[static_cast<std::size_t>(property - 1)].increments;
  return n >= 1 && n <= capacity::kIncrementsPerProperty && pile.geometry.increments == n &&
         pile.geometry.x.size() == static_cast<std::size_t>(n + 1);
}

LateralOutcome solveLateral(const LateralPile& pile, const LateralHeadInput& input,
                            PilePyState& pyState, PileResults* results, int planes) {
  if (!servable(pile, input)) {
    LateralOutcome outcome;
    outcome.status = CompletionCode::InternalError;
    return outcome;
  }
  Solver solver(pile, input, pyState, planes);
  return solver.run(results);
}

}  // namespace

LateralOutcome LATPIL(const LateralPile& pile, const LateralHeadInput& input, PilePyState& pyState,
                      PileResults* results) {
  return solveLateral(pile, input, pyState, results, 2);
}

// With one plane the z arrays stay at zero and the outcome's z forces are not set.
LateralOutcome LATP2D(const LateralPile& pile, const LateralHeadInput& input, PilePyState& pyState,
                      PileResults* results) {
  return solveLateral(pile, input, pyState, results, 1);
}

}  // namespace pilecap
