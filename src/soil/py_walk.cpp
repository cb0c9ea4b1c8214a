/*
 * Walks a pile from its top layer down, finds the p-y curve at each node and turns the node's
 * deflection into a modulus and a reaction. A criterion is a family struct with the calls soilAt,
 * shortcut, eqSoil, curve, print and advance, and withFamily picks the family from the soil type.
 * The layer state carries sums from node to node and the equivalent depth from walk to walk; a
 * lower layer's depth rests on the sums of the layers above it. PYCURV records the curves it finds
 * and replays them while their inputs hold, and printPyCurve uses the same families for a single
 * depth.
 */
#include "soil/py_walk.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <variant>

#include "soil/api_sand.h"
#include "soil/elastic_subgrade.h"
#include "soil/equivalent_depth.h"
#include "soil/liquefied_sand.h"
#include "soil/py_multipliers.h"
#include "soil/reese_sand.h"
#include "soil/silt.h"
#include "soil/soft_clay.h"
#include "soil/soil_profile.h"
#include "soil/stiff_clay_free_water.h"
#include "soil/stiff_clay_no_free_water.h"
#include "soil/user_py_curves.h"
#include "soil/vuggy_limestone.h"
#include "soil/weak_rock.h"

namespace pilecap {

PilePyState makePilePyState(std::size_t layerCount) {
  PilePyState state;
  state.layers.resize(layerCount);
  return state;
}

// A layer whose depth was not zero then no longer matches the kept walk, so PYCURV walks again.
// walkNode settles a layer anew as long as its value is below kEquivalentDepthUnset.
void resetEquivalentDepths(PilePyState& state) {
  for (PyLayerState& layer : state.layers) layer.eqDepth = 0.0;
}

namespace {

using AnyPyCurve =
    std::variant<SoftClayCurve, StiffClayFreeWaterCurve, StiffClayNoWaterCurve, ReeseSandCurve,
                 ApiSandCurve, SiltCurve, WeakRockCurve, VuggyLimestoneCurve,
                 ElasticSubgradeCurve, LiquefiedSandCurve, UserPyCurves>;

// What a walk's curves depend on besides the pile's layer states: the caller keeps the
// objects behind the pointers unchanged while it walks the pile.
struct PyWalkKey {
  // Pointers are compared as addresses, not by what they point at, so a change made inside one of
  // these objects goes unnoticed. The address of the node array is held as well as that of the
  // geometry.
  const PileGeometry* geometry = nullptr;
  const double* nodeX = nullptr;
  int increments = 0;
  const PileRow* row = nullptr;
  // Held by value beside the row's address, so that a head or ground moved within the same row is
  // noticed.
  double headX = 0.0;
  double groundOffset = 0.0;
  const std::vector<SoilLayer>* layers = nullptr;
  const SoilProfile* profile = nullptr;
  const UnitSystem* units = nullptr;
  bool cyclic = false;
  double cycles = 0.0;
  const ReductionFactorSet* depthFactors = nullptr;
  const PyCurve* userCurves = nullptr;
  std::size_t userCurveCount = 0;
  CapOption capOption = CapOption::NotConsidered;
  double capWidth = 0.0;
  bool capMember = false;
  // Stands for the diameter function in the comparison. PYCURV keeps no curves when it is null.
  const void* diameterSource = nullptr;

  // Deflections, soil movements and the pile's multipliers are not part of the key, because replay
  // reads them from the current inputs. Anything else a curve comes to depend on has to be added,
  // or old curves would be replayed. A NaN in a field compares unequal and forces a new walk.
  bool operator==(const PyWalkKey&) const = default;
};

PyWalkKey keyOf(const PyWalkInputs& in) {
  // The values follow the order of the fields in PyWalkKey. Neighbours of one type, such as headX
  // and groundOffset, could be swapped without an error from the compiler.
  return {&in.geometry,         in.geometry.x.data(), in.geometry.increments, &in.row,
          in.row.headX,         in.row.groundOffset,  &in.layers,             &in.profile,
          &in.units,            in.loading.cyclic,    in.loading.cycles,      in.depthFactors,
          in.userCurves.data(), in.userCurves.size(), in.capOption,           in.capWidth,
          in.capMember,         in.diameterSource};
}

// The same bits: a zero keeps its sign, and a NaN never matches.
bool same(double a, double b) {
  return std::memcmp(&a, &b, sizeof(double)) == 0 && !std::isnan(a);
}

// Compares field by field. A field added to the layer state needs a line here, or a change in it
// alone would let old curves be replayed.
bool sameLayerState(const PyLayerState& a, const PyLayerState& b) {
  const LayerCohesionAverage& p = a.cohesion;
  const LayerCohesionAverage& q = b.cohesion;
  return same(a.eqDepth, b.eqDepth) && same(a.puSum, b.puSum) &&
         same(a.previousPu, b.previousPu) && a.userPyNext == b.userPyNext &&
         p.started == q.started && same(p.firstX, q.firstX) && same(p.previousX, q.previousX) &&
         same(p.previousC, q.previousC) && same(p.area, q.area);
}

}  // namespace

// One node's part of a walk, in the walk's order: above the ground line (no soil), or its
// curve with the depth factors there.
struct KeptNode {
  int node = 0;
  // Set for a node above the ground line, which holds no curve of its own; replay writes zeros for
  // it.
  bool atGround = false;
  double pf = 1.0;
  double yf = 1.0;
  AnyPyCurve curve;
};

struct PyWalkCache {
  // False while a walk fills the record, and it stays false when that walk stops early, so a
  // partial node list is not replayed.
  bool valid = false;
  PyWalkKey key;
  std::vector<KeptNode> nodes;
  std::optional<AnyPyCurve> capCurve;  // the last cap pass's curve
  std::vector<SoilWarning> warnings;
  // The layer states as the recorded walk left them. The next walk has to start from these same
  // states for the curves to serve.
  std::vector<PyLayerState> layersAfter;
};

// Defined here, where PyWalkCache is a complete type, which destroying the cache needs.
KeptPyCurves::KeptPyCurves() = default;
KeptPyCurves::~KeptPyCurves() = default;
// A copied state starts without kept curves, so copying it does not copy the node list; its first
// walk records its own.
KeptPyCurves::KeptPyCurves(const KeptPyCurves&) {}
KeptPyCurves& KeptPyCurves::operator=(const KeptPyCurves& other) {
  // The layer states are being replaced, so curves kept for the old ones go. Assigning a state to
  // itself changes nothing and keeps them.
  if (this != &other) cache_.reset();
  return *this;
}
KeptPyCurves::KeptPyCurves(KeptPyCurves&&) noexcept = default;
KeptPyCurves& KeptPyCurves::operator=(KeptPyCurves&&) noexcept = default;

// Creates the record once and then hands out the same one, so the node list can reuse its memory
// from walk to walk.
PyWalkCache& KeptPyCurves::make() {
  if (!cache_) cache_ = std::make_unique<PyWalkCache>();
  return *cache_;
}

namespace {

// Ground above the pile head by more than this buries the head (sand and silt sums).
constexpr double kBuriedHeadOffset = 1.0e-5;

// One node as a criterion sees it.
struct NodeSite {
  int layer = 0;
  int node = 0;
  // The layer's first node by number, which may still be above the ground line. If a layer starts
  // at node 0 and the ground lies between nodes 1 and 2, node 0 has this flag and node 2 has
  // firstEvaluated. A printed curve sets neither.
  bool firstOfLayer = false;
  bool firstEvaluated = false;  // the layer's first node below the ground line
  bool lastOfLayer = false;
  // An X coordinate, not a depth; depths.z holds the distance below the ground line.
  double x = 0.0;
  double sectionDiameter = 0.0;  // the pile's own, also where depths.b is the cap width
  PyDepths depths;
  double elementLength = 0.0;
  double tail = 0.0;  // last node of the layer: down to the layer's bottom
};

// A criterion's curve at a node with what the walk needs from it. The curve stays a concrete
// value: the walk runs at every solver iteration and must not allocate.
template <typename Curve>
struct NodeCurve {
  Curve curve{};
  CompletionCode status = CompletionCode::Completed;
  double pu = 0.0;                      // the value the next node's trapezoidal term starts from
  double puTerm = 0.0;                  // this node's PuSum term
  std::optional<double> buriedHeadSum;  // layer 1 under a buried head: the layer's sum
  SolverStatus solverStatus{};
};

template <typename Curve>
NodeCurve<Curve> nodeCurve(const Curve& curve) {
  NodeCurve<Curve> node;
  node.curve = curve;
  return node;
}

struct Walk {
  // References, so the inputs, state and outputs have to outlive the walk.
  const PyWalkInputs& in;
  PilePyState& state;
  const PyWalkOutputs& out;
  PyWalkResult result;
  bool printMode = false;
  PyWalkCache* record = nullptr;  // receives what the walk finds, to be reused

  int n() const { return in.geometry.increments; }
  // A negative ground offset puts the ground above the head: head 100 with offset -4 gives 96, and
  // with offset 20 gives 120.
  double groundX() const { return in.row.headX + in.row.groundOffset; }
  // Layers count from 0 here and own two profile rows apiece, so layer 2 has its top in row 4 and
  // its bottom in row 5.
  double layerTop(int layer) const { return in.profile.rows[2 * layer].x; }
  double layerBottom(int layer) const { return in.profile.rows[2 * layer + 1].x; }
  int soilType(int layer) const { return in.layers[layer].soilType; }
  // Judged by movementY alone, so movementZ and the esSm output have to cover the nodes whenever
  // movementY is given.
  bool withMovement() const { return !in.movementY.empty(); }
};

// A printed curve stands alone: below the first layer it averages the node with the layer top.
AverageCohesionRule averageRule(const Walk& w, int layer, const PyLayerState& state) {
  AverageCohesionRule rule;
  // The first layer keeps the default rule, in the walk and in print alike.
  if (layer == 0) return rule;
  if (w.printMode) {
    rule.kind = AverageCohesionRule::Kind::WithLayerTop;
    rule.layerTopC = COHES(w.in.profile, w.layerTop(layer)).value;
    return rule;
  }
  rule.kind = AverageCohesionRule::Kind::OverLayerNodes;
  // Holds the nodes above this one, since advance adds a node only after its curve is found.
  rule.layerNodes = state.cohesion;
  return rule;
}

// What a criterion prints ahead of its rows.
struct PrintInfo {
  std::vector<std::string_view> names;
  std::vector<double> values;
  PyEqDepthLine eqLine = PyEqDepthLine::None;
  double as = 0.0;
  double ac = 0.0;
  PrintDeflections defaults{};
};

template <typename T, std::size_t N>
std::vector<T> listOf(const std::array<T, N>& items) {
  return {items.begin(), items.end()};
}

template <typename Soil>
void keepLookup(Walk& walk, const SoilAtNode<Soil>& node) {
  // Called by walkNode but not by capPass, which looks up node 0 as well and would otherwise
  // repeat its warning.
  if (node.warning) walk.result.warnings.push_back(*node.warning);
}

// --- The criteria, each as: soil lookup, shortcut, soil for EQDPTH, curve, and what the
// node leaves in the layer state.

struct SoftClayFamily {
  int type;
  SoilAtNode<SoftClaySoil> soilAt(const Walk& w, int, double x, const PyLayerState&) const {
    return softClaySoilAt(w.in.profile, w.in.units, x, type, w.in.loading);
  }
  bool shortcut(const SoftClaySoil& s, const PyDepths& d, bool same) const {
    return softClayUsesActualDepth(same, s, d);
  }
  EquivalentDepthSoil eqSoil(const SoftClaySoil& s, const NodeSite&) const { return s; }
  NodeCurve<SoftClayCurve> curve(const Walk& w, const SoftClaySoil& s, const NodeSite& site,
                                 PyLayerState&) const {
    // The three soft clay criteria share one curve type and differ only in the function called.
    // The same choice stands in print and has to stay in step with this one.
    const SoftClayCurve c = type == soil_type::kSoftClayJ ? SOFTJ(s, site.depths, w.in.loading)
                            : type == soil_type::kModifiedSoftClay
                                ? MSOFTK(s, site.depths, w.in.loading)
                                : SOFTCL(s, site.depths, w.in.loading);
    NodeCurve node = nodeCurve(c);
    node.pu = c.pu;
    node.puTerm = softClayPuSumTerm(site.elementLength, c.pu, w.in.loading);
    return node;
  }
  PrintInfo print(const Walk& w, const SoftClaySoil& s, const NodeSite& site) const {
    const SoftClayCurve c = type == soil_type::kSoftClayJ ? SOFTJ(s, site.depths, w.in.loading)
                            : type == soil_type::kModifiedSoftClay
                                ? MSOFTK(s, site.depths, w.in.loading)
                                : SOFTCL(s, site.depths, w.in.loading);
    return {softClayPrintNames(type),
            softClayPrintValues(type, s, site.depths),
            PyEqDepthLine::Plain,
            0.0,
            0.0,
            softClayPrintDeflections(c)};
  }
  // The soft clays take no average over the layer, so they leave nothing for the next node.
  void advance(PyLayerState&, const SoftClaySoil&, double) const {}
};

// The stiff clays share their lookup and cohesion average; the free water criterion has a
// curve type of its own.
struct StiffClayLookup {
  int type;
  SoilAtNode<StiffClaySoil> soilAt(const Walk& w, int layer, double x,
                                   const PyLayerState& st) const {
    return stiffClaySoilAt(w.in.profile, w.in.units, x, type, w.in.loading,
                           averageRule(w, layer, st));
  }
  EquivalentDepthSoil eqSoil(const StiffClaySoil& s, const NodeSite&) const { return s; }
  void advance(PyLayerState& st, const StiffClaySoil& s, double x) const {
    // Runs after the node's curve, so the average that soilAt reads covers the nodes above and not
    // the node itself.
    st.cohesion = st.cohesion.after(x, s.c);
  }
};

struct StiffClayFreeWaterFamily : StiffClayLookup {
  bool shortcut(const StiffClaySoil& s, const PyDepths& d, bool same) const {
    return stiffClayFreeWaterUsesActualDepth(same, s, d);
  }
  NodeCurve<StiffClayFreeWaterCurve> curve(const Walk& w, const StiffClaySoil& s,
                                           const NodeSite& site, PyLayerState& st) const {
    // The section's own diameter goes in beside depths.b, because depths.b may be the cap width.
    const StiffClayFreeWaterCurve c = STFCFW(s, site.depths, site.sectionDiameter, w.in.loading);
    NodeCurve node = nodeCurve(c);
    // The layer's first node below ground has no value above it and uses its own pu. That also
    // keeps out the previousPu of an earlier walk, which walkLayer does not reset.
    const double previous = site.firstEvaluated ? c.pu : st.previousPu;
    node.pu = c.pu;
    node.puTerm = stiffClayFreeWaterPuSumTerm(site.elementLength, previous, c);
    return node;
  }
  PrintInfo print(const Walk& w, const StiffClaySoil& s, const NodeSite& site) const {
    const StiffClayFreeWaterCurve c = STFCFW(s, site.depths, site.sectionDiameter, w.in.loading);
    return {stiffClayFreeWaterPrintNames(),
            stiffClayFreeWaterPrintValues(s, site.depths),
            PyEqDepthLine::FreeWater,
            c.as,
            c.ac,
            stiffClayFreeWaterPrintDeflections(c)};
  }
};

struct StiffClayNoWaterFamily : StiffClayLookup {
  bool shortcut(const StiffClaySoil& s, const PyDepths& d, bool same) const {
    return stiffClayNoWaterUsesActualDepth(same, s, d);
  }
  StiffClayNoWaterCurve curveAt(const Walk& w, const StiffClaySoil& s, const NodeSite& site) const {
    // The only point where the two criteria part; the curve and the printed lines both go through
    // here.
    return type == soil_type::kStiffClayInitialK ? STFCNK(s, site.depths, w.in.loading)
                                                 : STFCNW(s, site.depths, w.in.loading);
  }
  NodeCurve<StiffClayNoWaterCurve> curve(const Walk& w, const StiffClaySoil& s,
                                         const NodeSite& site, PyLayerState&) const {
    const StiffClayNoWaterCurve c = curveAt(w, s, site);
    NodeCurve node = nodeCurve(c);
    node.pu = c.pu;
    node.puTerm = stiffClayNoWaterPuSumTerm(site.elementLength, c.pu);
    return node;
  }
  PrintInfo print(const Walk& w, const StiffClaySoil& s, const NodeSite& site) const {
    return {stiffClayNoWaterPrintNames(),
            stiffClayNoWaterPrintValues(s, site.depths),
            PyEqDepthLine::Plain,
            0.0,
            0.0,
            stiffClayNoWaterPrintDeflections(curveAt(w, s, site))};
  }
};

struct ReeseSandFamily {
  SoilAtNode<ReeseSandSoil> soilAt(const Walk& w, int, double x, const PyLayerState&) const {
    return reeseSandSoilAt(w.in.profile, w.in.units, x);
  }
  bool shortcut(const ReeseSandSoil& s, const PyDepths& d, bool same) const {
    return reeseSandShortcut(s, d.z, d.b, same);
  }
  EquivalentDepthSoil eqSoil(const ReeseSandSoil& s, const NodeSite&) const { return s; }
  NodeCurve<ReeseSandCurve> curve(const Walk& w, const ReeseSandSoil& s, const NodeSite& site,
                                  PyLayerState&) const {
    // The diameter function is read at the ground offset plus the equivalent depth: an offset of
    // 20 and zeq 30 ask for it at 50. In a lower layer this can differ from the node's own section
    // diameter in depths.b.
    const auto r = SANDRS(s, site.depths, w.in.loading,
                          w.in.diameter(w.in.row.groundOffset + site.depths.zeq));
    NodeCurve node = nodeCurve(r.curve);
    node.status = r.status;
    node.pu = r.curve.pu;
    // The tail is 0 except at the layer's last node, where it is the stretch down to the layer's
    // bottom.
    node.puTerm = reeseSandPuSumTerm(r.curve, site.elementLength, site.tail);
    return node;
  }
  PrintInfo print(const Walk& w, const ReeseSandSoil& s, const NodeSite& site) const {
    const auto r = SANDRS(s, site.depths, w.in.loading,
                          w.in.diameter(w.in.row.groundOffset + site.depths.zeq));
    return {listOf(kReeseSandPrintNames),
            listOf(reeseSandPrintValues(s, site.depths, r.curve)),
            PyEqDepthLine::Plain,
            0.0,
            0.0,
            reeseSandPrintDeflections(r.curve)};
  }
  void advance(PyLayerState&, const ReeseSandSoil&, double) const {}
};

struct ApiSandFamily {
  SoilAtNode<ApiSandSoil> soilAt(const Walk& w, int, double x, const PyLayerState&) const {
    return apiSandSoilAt(w.in.profile, w.in.units, x);
  }
  bool shortcut(const ApiSandSoil& s, const PyDepths& d, bool same) const {
    return apiSandShortcut(s, d.z, d.b, same);
  }
  EquivalentDepthSoil eqSoil(const ApiSandSoil& s, const NodeSite&) const { return s; }
  NodeCurve<ApiSandCurve> curve(const Walk& w, const ApiSandSoil& s, const NodeSite& site,
                                PyLayerState&) const {
    const auto r = APISND(s, site.depths, w.in.loading);
    NodeCurve node = nodeCurve(r.curve);
    node.status = r.status;
    node.pu = r.curve.pu;
    node.puTerm = apiSandPuSumTerm(r.curve, site.elementLength, site.tail);
    const double offset = w.in.row.groundOffset;
    // With the ground above the head, the upper part of layer 1 holds no nodes and adding node by
    // node would miss it. The sum is taken over the layer's full height instead, and addPuSum puts
    // it in place of the running one.
    if (site.layer == 0 && offset < -kBuriedHeadOffset) {
      node.buriedHeadSum = apiSandBuriedHeadSum(r.curve, w.layerBottom(0) - w.layerTop(0));
    }
    return node;
  }
  PrintInfo print(const Walk& w, const ApiSandSoil& s, const NodeSite& site) const {
    const auto r = APISND(s, site.depths, w.in.loading);
    return {listOf(kApiSandPrintNames),
            listOf(apiSandPrintValues(s, site.depths, r.curve)),
            PyEqDepthLine::Plain,
            0.0,
            0.0,
            apiSandPrintDeflections(r.curve)};
  }
  void advance(PyLayerState&, const ApiSandSoil&, double) const {}
};

struct SiltFamily {
  SoilAtNode<SiltSoil> soilAt(const Walk& w, int, double x, const PyLayerState&) const {
    return siltSoilAt(w.in.profile, w.in.units, x, w.in.loading);
  }
  // No shortcut, so a lower silt layer gets its equivalent depth from EQDPTH even when the layer
  // above is silt too.
  bool shortcut(const SiltSoil&, const PyDepths&, bool) const { return false; }
  EquivalentDepthSoil eqSoil(const SiltSoil& s, const NodeSite&) const { return s; }
  NodeCurve<SiltCurve> curve(const Walk& w, const SiltSoil& s, const NodeSite& site,
                             PyLayerState& st) const {
    const auto r =
        SILTPY(s, site.depths, w.in.loading, w.in.diameter(w.in.row.groundOffset + site.depths.zeq),
               site.firstOfLayer);
    NodeCurve node = nodeCurve(r.curve);
    node.status = r.status;
    node.pu = r.curve.pu;
    // At the first node below ground there is no value above, so the node's own pu serves for both
    // ends of the term.
    const double previous = site.firstEvaluated ? r.curve.pu : st.previousPu;
    node.puTerm = siltPuSumTerm(r.curve, previous, site.elementLength, site.tail);
    if (site.layer == 0 && w.in.row.groundOffset < -kBuriedHeadOffset) {
      node.buriedHeadSum = siltBuriedHeadSum(r.curve, w.layerBottom(0) - w.layerTop(0));
    }
    return node;
  }
  PrintInfo print(const Walk& w, const SiltSoil& s, const NodeSite& site) const {
    const auto r =
        SILTPY(s, site.depths, w.in.loading, w.in.diameter(w.in.row.groundOffset + site.depths.zeq),
               site.firstOfLayer);
    return {listOf(kSiltPrintNames),
            listOf(siltPrintValues(s, site.depths, r.curve)),
            PyEqDepthLine::Plain,
            0.0,
            0.0,
            siltPrintDeflections(r.curve)};
  }
  void advance(PyLayerState&, const SiltSoil&, double) const {}
};

struct WeakRockFamily {
  SoilAtNode<WeakRockSoil> soilAt(const Walk& w, int layer, double x,
                                  const PyLayerState& st) const {
    return weakRockSoilAt(w.in.profile, w.in.units, x, averageRule(w, layer, st));
  }
  bool shortcut(const WeakRockSoil&, const PyDepths&, bool) const { return false; }
  EquivalentDepthSoil eqSoil(const WeakRockSoil& s, const NodeSite& site) const {
    // The search receives the curve computed for the node instead of its soil values.
    // settleEquivalentDepth sets zeq to the actual depth for this call, since the equivalent depth
    // is what is being sought.
    return WKROCK(s, site.depths, true);
  }
  NodeCurve<WeakRockCurve> curve(const Walk&, const WeakRockSoil& s, const NodeSite& site,
                                 PyLayerState& st) const {
    const WeakRockCurve c = WKROCK(s, site.depths, site.firstOfLayer);
    NodeCurve node = nodeCurve(c);
    node.status = c.status;
    node.pu = c.pu;
    // A term spans from the node above to this one, so the first evaluated node has none. The last
    // node adds the stretch from itself to the layer's bottom.
    node.puTerm =
        site.firstEvaluated ? 0.0 : weakRockPuSumTerm(st.previousPu, c.pu, site.elementLength);
    if (site.lastOfLayer) node.puTerm += weakRockPuSumClosing(c.pu, site.tail);
    return node;
  }
  PrintInfo print(const Walk&, const WeakRockSoil& s, const NodeSite& site) const {
    const WeakRockCurve c = WKROCK(s, site.depths, site.firstOfLayer);
    return {listOf(kWeakRockPrintNames),
            listOf(weakRockPrintValues(s, c, site.depths)),
            PyEqDepthLine::None,
            0.0,
            0.0,
            weakRockPrintDeflections(c)};
  }
  void advance(PyLayerState& st, const WeakRockSoil& s, double x) const {
    // The rock strength takes the place of cohesion in the shared average that averageRule hands
    // to the next lookup.
    st.cohesion = st.cohesion.after(x, s.strength);
  }
};

struct VuggyLimestoneFamily {
  SoilAtNode<VuggyLimestoneSoil> soilAt(const Walk& w, int, double x, const PyLayerState&) const {
    return vuggyLimestoneSoilAt(w.in.profile, w.in.units, x);
  }
  // Taking the shortcut means the layer uses its actual depth and EQDPTH is not called, so eqSoil
  // can return an empty value.
  bool shortcut(const VuggyLimestoneSoil&, const PyDepths&, bool) const { return true; }
  EquivalentDepthSoil eqSoil(const VuggyLimestoneSoil&, const NodeSite&) const { return {}; }
  NodeCurve<VuggyLimestoneCurve> curve(const Walk&, const VuggyLimestoneSoil& s,
                                       const NodeSite& site, PyLayerState&) const {
    const VuggyLimestoneCurve c = VUGLIM(s, site.depths);
    NodeCurve node = nodeCurve(c);
    node.pu = c.pu;
    node.puTerm = vuggyLimestonePuSumTerm(c, site.elementLength);
    return node;
  }
  PrintInfo print(const Walk&, const VuggyLimestoneSoil& s, const NodeSite& site) const {
    const VuggyLimestoneCurve c = VUGLIM(s, site.depths);
    return {listOf(kVuggyLimestonePrintNames),
            listOf(vuggyLimestonePrintValues(c, site.depths)),
            PyEqDepthLine::None,
            0.0,
            0.0,
            vuggyLimestonePrintDeflections(c)};
  }
  void advance(PyLayerState&, const VuggyLimestoneSoil&, double) const {}
};

struct ElasticSubgradeFamily {
  SoilAtNode<ElasticSubgradeSoil> soilAt(const Walk& w, int, double x, const PyLayerState&) const {
    return elasticSubgradeSoilAt(w.in.profile, w.in.units, x);
  }
  // As for limestone, a lower layer takes its actual depth and no search is made.
  bool shortcut(const ElasticSubgradeSoil&, const PyDepths&, bool) const { return true; }
  EquivalentDepthSoil eqSoil(const ElasticSubgradeSoil&, const NodeSite&) const { return {}; }
  NodeCurve<ElasticSubgradeCurve> curve(const Walk&, const ElasticSubgradeSoil& s,
                                        const NodeSite& site, PyLayerState&) const {
    const ElasticSubgradeCurve c = ELASUB(s, site.depths);
    NodeCurve node = nodeCurve(c);
    node.pu = c.pu;
    node.puTerm = elasticSubgradePuSumTerm(c, site.elementLength);
    return node;
  }
  PrintInfo print(const Walk&, const ElasticSubgradeSoil& s, const NodeSite& site) const {
    const ElasticSubgradeCurve c = ELASUB(s, site.depths);
    return {listOf(kElasticSubgradePrintNames),
            listOf(elasticSubgradePrintValues(c, site.depths)),
            PyEqDepthLine::None,
            0.0,
            0.0,
            elasticSubgradePrintDeflections(c)};
  }
  void advance(PyLayerState&, const ElasticSubgradeSoil&, double) const {}
};

struct LiquefiedSandFamily {
  SoilAtNode<LiquefiedSandSoil> soilAt(const Walk& w, int, double x, const PyLayerState&) const {
    return liquefiedSandSoilAt(w.in.profile, w.in.units, x);
  }
  bool shortcut(const LiquefiedSandSoil&, const PyDepths&, bool) const { return true; }
  EquivalentDepthSoil eqSoil(const LiquefiedSandSoil&, const NodeSite&) const { return {}; }
  NodeCurve<LiquefiedSandCurve> curve(const Walk& w, const LiquefiedSandSoil&, const NodeSite& site,
                                      PyLayerState& st) const {
    // The curve comes from the depths and the units alone; the soil found by the lookup is used
    // only for the printed values.
    const LiquefiedSandCurve c = LIQSND(site.depths, w.in.units);
    NodeCurve node = nodeCurve(c);
    node.pu = c.pu;
    const double previous = site.firstEvaluated ? c.pu : st.previousPu;
    node.puTerm = liquefiedSandPuSumTerm(c, previous, site.elementLength, site.tail);
    return node;
  }
  PrintInfo print(const Walk& w, const LiquefiedSandSoil& s, const NodeSite& site) const {
    const LiquefiedSandCurve c = LIQSND(site.depths, w.in.units);
    // No names are returned, because writeLiquefiedSandParameters supplies its own text for the
    // values.
    return {{},
            listOf(liquefiedSandPrintValues(s, site.depths, c)),
            PyEqDepthLine::None,
            0.0,
            0.0,
            liquefiedSandPrintDeflections(c)};
  }
  void advance(PyLayerState&, const LiquefiedSandSoil&, double) const {}
};

// User curves look nothing up.
struct NoSoil {};

struct UserCurvesFamily {
  SoilAtNode<NoSoil> soilAt(const Walk&, int, double, const PyLayerState&) const { return {}; }
  bool shortcut(const NoSoil&, const PyDepths&, bool) const { return true; }
  EquivalentDepthSoil eqSoil(const NoSoil&, const NodeSite&) const { return {}; }
  NodeCurve<UserPyCurves> curve(const Walk& w, const NoSoil&, const NodeSite& site,
                                PyLayerState& st) const {
    // The search in the curve set goes on from where the node above left off, which relies on
    // nodes being visited downward. walkLayer sets the start back to 0 for each layer.
    const std::size_t start = st.userPyNext;
    const UserPyCurves c = USERPY(w.in.userCurves, site.x, start);
    st.userPyNext = c.next;
    NodeCurve node = nodeCurve(c);
    // Carries a failed curve lookup to walkNode, which stops the layer on it.
    node.solverStatus = c.solverStatus;
    node.pu = c.pu;
    node.puTerm = userPyPuSumTerm(c, site.elementLength);
    return node;
  }
  PrintInfo print(const Walk&, const NoSoil&, const NodeSite&) const { return {}; }
  void advance(PyLayerState&, const NoSoil&, double) const {}
};

// --- The shared steps.

double deflectionMovement(const Walk& w, int node) {
  if (!w.withMovement()) return 0.0;
  // The size of the movement, whatever its direction: 3 in Y and 4 in Z give 5.
  return std::sqrt(w.in.movementY[node] * w.in.movementY[node] +
                   w.in.movementZ[node] * w.in.movementZ[node]);
}

// The shared evaluation rule at deflection ye; the overloads below are the criteria that
// apply the multipliers themselves, where the walk only signs the reaction.
template <typename Curve>
PyResponse evaluate(const Curve& curve, double ye, const PyFactors& f) {
  // The general formula divides by the deflection, so near zero the curve's initial modulus e0 is
  // used directly.
  if (ye < kTinyDeflection) {
    const double e0 = curve.e0();
    return {e0, f.pm * e0 * ye * f.pf};
  }
  // The curve is read at ye itself, and ym enters only the modulus. With p = 10 at ye = 0.5, pm
  // 0.8, ym 2 and both depth factors 1, the reaction is 8 and the modulus 8 / (0.5 * 2) = 8.
  const double p = f.pm * curve.p(ye);
  return {p / (ye * f.ym) * f.pf / f.yf, p * f.pf};
}

PyResponse evaluate(const VuggyLimestoneCurve& curve, double ye, const PyFactors& f) {
  return evaluateVuggyLimestone(curve, ye, f);
}

PyResponse evaluate(const ElasticSubgradeCurve& curve, double ye, const PyFactors& f) {
  return evaluateElasticSubgrade(curve, ye, f);
}

PyResponse evaluate(const UserPyCurves& curve, double ye, const PyFactors& f) {
  return evaluateUserPy(curve, ye, f);
}

// The head reaction of the cap pass, without multipliers.
template <typename Curve>
double capReactionOf(const Curve& curve, double ye) {
  // Keeps the same changeover as evaluate, so the cap reaction also comes from e0 near zero.
  return ye < kTinyDeflection ? curve.e0() * ye : curve.p(ye);
}

double capReactionOf(const UserPyCurves& curve, double ye) { return userPyCapReaction(curve, ye); }

template <typename Curve>
void storeResponse(Walk& w, int node, const NodeCurve<Curve>& curve, const PyFactors& f) {
  const double sm = deflectionMovement(w, node);
  const double y = w.in.y[node];
  // The soil answers the pile's movement relative to its own. With y = 0.2 and a soil movement of
  // 0.5 the curve is read at 0.3.
  const double ye = std::fabs(y - sm);
  const PyResponse response = evaluate(curve.curve, ye, f);
  w.out.es[node] = response.modulus;
  // The reaction opposes that relative movement: negative when the pile is ahead of the soil,
  // positive when the soil pushes past it.
  w.out.p[node] = y > sm ? -response.reaction : response.reaction;
  if (w.withMovement()) w.out.esSm[node] = response.modulus * sm;
}

PyFactors nodeFactors(const Walk& w, double x) {
  PyFactors f = w.in.multipliers;
  // Both depth factors start from 1 whatever the multipliers hold, so without a depth factor set
  // they have no effect.
  f.pf = 1.0;
  f.yf = 1.0;
  if (w.in.depthFactors != nullptr) {
    const DepthFactors d = PYMULT(*w.in.depthFactors, x);
    f.pf = d.pf;
    f.yf = d.yf;
  }
  return f;
}

NodeSite siteOf(const Walk& w, int layer, int node, const LayerNodeRange& range) {
  NodeSite site;
  site.layer = layer;
  site.node = node;
  site.firstOfLayer = node == range.first;
  site.lastOfLayer = node == range.last;
  site.x = w.in.geometry.x[node];
  // The depth below the ground line: a node at X 130 with the ground at 120 has z = 10, and a node
  // above the ground has a negative z.
  site.depths.z = site.x - w.groundX();
  site.sectionDiameter = w.in.diameter(w.in.geometry.position[node] - w.in.row.headX);
  // A cap member takes the cap width for its whole length, while sectionDiameter keeps the pile's
  // own value.
  site.depths.b = w.in.capMember ? w.in.capWidth : site.sectionDiameter;
  // The tip has no node below: its element is one more step.
  site.elementLength =
      node < w.n() ? w.in.geometry.x[node + 1] - site.x : w.in.geometry.verticalStep;
  site.tail = site.lastOfLayer ? w.layerBottom(layer) - site.x : 0.0;
  return site;
}

// The layer top measured from the ground line when the top is above it (a lower layer whose
// first nodes are still above the pile's ground).
double effectiveTop(const Walk& w, int layer) { return std::max(w.layerTop(layer), w.groundX()); }

template <typename Family, typename Soil>
void settleEquivalentDepth(Walk& w, const Family& family, const Soil& soil, const NodeSite& site,
                           PyLayerState& st) {
  // Settled once and then held, so the depth does not move while the solver iterates. Later walks
  // return here.
  if (st.eqDepth >= kEquivalentDepthUnset) return;
  // Reads the layer above, so this must not be called for layer 0; walkNode calls it for lower
  // layers only.
  const bool sameAbove = w.soilType(site.layer) == w.soilType(site.layer - 1);
  const double actual = effectiveTop(w, site.layer) - w.groundX();
  if (family.shortcut(soil, site.depths, sameAbove)) {
    st.eqDepth = actual;
    return;
  }
  // The target is the sum of the resistance terms of all the layers above, which this walk must
  // already have filled. That is why walkLayers runs from the top down.
  double target = 0.0;
  for (int above = 0; above < site.layer; ++above) target += w.state.layers[above].puSum;
  EquivalentDepthRequest request;
  request.soilType = w.soilType(site.layer);
  request.target = target;
  request.b = site.depths.b;
  request.z = site.depths.z;
  request.loading = w.in.loading;
  // A copy with zeq set to the actual depth, for a criterion that needs a curve before the
  // equivalent depth is known. The walk's own site stays as it was.
  NodeSite first = site;
  first.depths.zeq = site.depths.z;
  st.eqDepth = EQDPTH(request, family.eqSoil(soil, first));
}

// Where layer 1's sum starts with the ground at or above the head. Asked for only while the
// sum is still zero, since API sand's start costs a point of its curve.
template <typename Curve>
double surfaceSumStart(const NodeCurve<Curve>& curve, double groundOffset) {
  // The area of a triangle over the height from ground to head: pu 100 and a ground offset of -4
  // give 200. With the ground at the head the start is 0.
  return -0.5 * curve.pu * groundOffset;
}

double surfaceSumStart(const NodeCurve<ApiSandCurve>& curve, double groundOffset) {
  return apiSandSurfaceSumStart(curve.curve, groundOffset);
}

template <typename Curve>
void addPuSum(Walk& w, const NodeSite& site, const NodeCurve<Curve>& curve, PyLayerState& st) {
  if (site.layer == 0) {
    const double offset = w.in.row.groundOffset;
    // Only layer 1 has soil between the ground and the head to make up for, and only before its
    // first term is added.
    if (offset <= 0.0 && st.puSum == 0.0) {
      st.puSum = surfaceSumStart(curve, offset);
    }
  }
  // In a lower layer the first node adds no term; in layer 1 it does.
  if (site.layer == 0 || !site.firstOfLayer) st.puSum += curve.puTerm;
  // Comes last because it replaces what was added above. It is set again at each such node, so the
  // last node's value stands.
  if (curve.buriedHeadSum) st.puSum = *curve.buriedHeadSum;
}

template <typename Family>
void capPass(Walk& w, const Family& family, int layer, const LayerNodeRange& range) {
  if (w.in.capOption == CapOption::NotConsidered) return;
  // The cap acts at the head, so only the layer whose range starts at node 0 takes part.
  if (range.first != 0) return;
  PyLayerState& st = w.state.layers[layer];
  NodeSite site = siteOf(w, layer, 0, range);
  // With the head above the ground line no curve is made and capReaction keeps its earlier value.
  if (site.depths.z < kGroundLineTolerance) return;
  if (w.in.capOption == CapOption::Embedded) site.depths.b = w.in.capWidth;
  // The head is taken at its actual depth; the cap pass settles no equivalent depth.
  site.depths.zeq = site.depths.z;
  auto soil = family.soilAt(w, layer, site.x, st);
  // Left unreported here, because walkNode repeats the same lookup at node 0 and reports the
  // status there.
  if (endsRun(soil.status)) return;
  // A family's curve may change the state it is given, as the user curves do with their search
  // start. The copy keeps the layer as it was for node 0 of the walk.
  PyLayerState scratch = st;
  const auto curve = family.curve(w, soil.soil, site, scratch);
  const double ye = std::fabs(w.in.y[0] - deflectionMovement(w, 0));
  w.state.capReaction = capReactionOf(curve.curve, ye);
  if (w.record != nullptr) w.record->capCurve = curve.curve;
}

// Returns false when the walk of the layer stops at a status.
// Inlined into its layer loop: the node is the walk's hot path, and the compiler stops
// inlining it for some families once the family switch is shared with the printed curves.
template <typename Family>
[[gnu::always_inline]] inline bool walkNode(Walk& w, const Family& family, int layer, int node,
                                            const LayerNodeRange& range, bool& pendingFirst) {
  PyLayerState& st = w.state.layers[layer];
  NodeSite site = siteOf(w, layer, node, range);
  if (site.depths.z < kGroundLineTolerance) {
    w.out.es[node] = 0.0;
    w.out.p[node] = 0.0;
    // Recorded although it has no curve, so that a replay writes these zeros too.
    if (w.record != nullptr) w.record->nodes.push_back({node, true, 1.0, 1.0, {}});
    return true;
  }
  // The flag is spent only here, past the ground test, so the nodes above the ground do not use it
  // up.
  site.firstEvaluated = pendingFirst;
  pendingFirst = false;
  const auto soil = family.soilAt(w, layer, site.x, st);
  keepLookup(w, soil);
  if (endsRun(soil.status)) {
    // The first status that ends the run is the one reported; later ones do not replace it.
    w.result.status = endsRun(w.result.status) ? w.result.status : soil.status;
    return false;
  }
  if (layer == 0) {
    site.depths.zeq = site.depths.z;
  } else {
    // Has to come before the next line, which reads the settled depth.
    if (site.firstEvaluated) settleEquivalentDepth(w, family, soil.soil, site, st);
    // Below the layer's top the equivalent depth grows with the actual one: an equivalent depth of
    // 12, a top at 150 and a node at 153 give zeq = 15.
    site.depths.zeq = st.eqDepth + (site.x - effectiveTop(w, layer));
  }
  const auto curve = family.curve(w, soil.soil, site, st);
  if (endsRun(curve.status)) {
    // Each layer may add its own entry, as the walk goes on to the next layer, while result.status
    // holds only the first.
    w.result.criterionStatuses.push_back(curve.status);
    if (!endsRun(w.result.status)) w.result.status = curve.status;
    return false;
  }
  if (!curve.solverStatus.ok()) {
    w.result.solverStatus = curve.solverStatus;
    return false;
  }
  // What the next node builds on is stored once this node's curve is known. soilAt has read the
  // average and curve has read previousPu, so both had to hold the node above until now.
  addPuSum(w, site, curve, st);
  st.previousPu = curve.pu;
  family.advance(st, soil.soil, site.x);
  const PyFactors factors = nodeFactors(w, site.x);
  storeResponse(w, node, curve, factors);
  if (w.record != nullptr) {
    // Only the depth factors are recorded. The pile's multipliers may change between walks, and
    // replay takes them from the inputs.
    w.record->nodes.push_back({node, false, factors.pf, factors.yf, curve.curve});
  }
  return true;
}

template <typename Family>
void walkLayer(Walk& w, const Family& family, int layer) {
  const LayerNodeRange range = w.in.geometry.layers[layer];
  PyLayerState& st = w.state.layers[layer];
  // These belong to one walk and start over. eqDepth is left alone, since it carries over from
  // earlier walks.
  st.puSum = 0.0;
  st.cohesion = {};
  st.userPyNext = 0;
  capPass(w, family, layer, range);
  bool pendingFirst = true;
  for (int node = range.first; node <= range.last; ++node) {
    // Ends this layer only; the layers below are still walked and may report their own failures.
    if (!walkNode(w, family, layer, node, range, pendingFirst)) return;
  }
}

// Calls `use` with the p-y family of a soil type; each family is a distinct type, so the
// walk and the print are instantiated per family and no call is indirect.
template <typename Use>
decltype(auto) withFamily(int type, Use&& use) {
  // The calls of `use` must return one type for all families, since the function has a single
  // return type.
  switch (type) {
    case soil_type::kStiffClayWithWater:
      return use(StiffClayFreeWaterFamily{{type}});
    case soil_type::kStiffClayWithoutWater:
    case soil_type::kStiffClayInitialK:
      return use(StiffClayNoWaterFamily{{type}});
    case soil_type::kSand:
      return use(ReeseSandFamily{});
    case soil_type::kUserCurves:
      return use(UserCurvesFamily{});
    case soil_type::kVuggyLimestone:
      return use(VuggyLimestoneFamily{});
    case soil_type::kSilt:
      return use(SiltFamily{});
    case soil_type::kApiSand:
      return use(ApiSandFamily{});
    case soil_type::kWeakRock:
      return use(WeakRockFamily{});
    case soil_type::kLiquefiedSand:
      return use(LiquefiedSandFamily{});
    case soil_type::kElasticSubgrade:
      return use(ElasticSubgradeFamily{});
    case soil_type::kSoftClayJ:
    case soil_type::kModifiedSoftClay:
      return use(SoftClayFamily{type});
    // Any other code walks as soft clay, and the family is given the soft clay code in place of
    // the one read.
    default:
      return use(SoftClayFamily{soil_type::kSoftClay});
  }
}

void dispatch(Walk& w, int layer) {
  withFamily(w.soilType(layer), [&](const auto& family) { walkLayer(w, family, layer); });
}

// Along the pile from the head to the node at X coordinate x (0 above the head).
double alongPile(const Walk& w, double x) {
  const PileGeometry& g = w.in.geometry;
  if (g.verticalStep <= 0.0) return 0.0;
  // Turns a vertical distance into one along a sloping pile. With an increment of 5 and a vertical
  // step of 4, a node 8 below the head lies 10 along it.
  return std::max(0.0, (x - w.in.row.headX) * g.increment / g.verticalStep);
}

template <typename Family>
PyPrintedCurve printLayer(const Walk& w, const Family& family, const PyPrintPlace& place) {
  PyPrintedCurve printed;
  printed.soilType = w.soilType(place.layer);
  NodeSite site;
  site.layer = place.layer;
  site.x = place.x;
  site.depths.z = place.x - w.groundX();
  // At or above the ground there is no curve: only the soil type and the flag are filled, and the
  // writer prints nothing.
  if (site.depths.z < kGroundLineTolerance) {
    printed.atGround = true;
    return printed;
  }
  site.sectionDiameter = w.in.diameter(alongPile(w, place.x));
  // At cap level the cap width is used only when the cap is embedded; a cap member uses it at any
  // depth.
  const bool capWidth = w.in.capMember || (place.capLevel && w.in.capOption == CapOption::Embedded);
  site.depths.b = capWidth ? w.in.capWidth : site.sectionDiameter;
  // A copy, since making the curve may change the state while the walk here is read-only.
  PyLayerState st = w.state.layers[static_cast<std::size_t>(place.layer)];
  const auto soil = family.soilAt(w, place.layer, place.x, st);
  printed.warning = soil.warning;
  if (endsRun(soil.status)) {
    printed.status = soil.status;
    return printed;
  }
  // The walk's own rule for zeq, so the state passed in needs its equivalent depths settled
  // beforehand.
  site.depths.zeq =
      place.layer == 0 ? site.depths.z : st.eqDepth + (place.x - effectiveTop(w, place.layer));
  // Made ahead of the printed values so that a criterion's failure is returned before its values
  // are asked for. family.print then works from the same soil and site.
  const auto curve = family.curve(w, soil.soil, site, st);
  if (endsRun(curve.status)) {
    printed.status = curve.status;
    return printed;
  }
  PrintInfo info = family.print(w, soil.soil, site);
  printed.names = std::move(info.names);
  printed.values = std::move(info.values);
  printed.eqLine = info.eqLine;
  printed.zeq = site.depths.zeq;
  printed.as = info.as;
  printed.ac = info.ac;
  printed.e0 = curve.curve.e0();
  const PyFactors f = nodeFactors(w, place.x);
  // The elastic subgrade prints its reactions scaled by Ym, as its rows have always read.
  const double rowScale = printed.soilType == soil_type::kElasticSubgrade ? f.ym : f.pm;
  // The default list stays inside info while names and values are moved out, so the span remains
  // valid for the loop below.
  const auto list =
      place.deflections.empty() ? std::span<const double>(info.defaults) : place.deflections;
  printed.points.reserve(list.size());
  for (const double y : list) {
    const double p = y < kTinyDeflection ? printed.e0 * y : curve.curve.p(y);
    // The requested deflection is kept beside the scaled one for the small-deflection warning.
    // With y = 0.5, ym 2, p = 10, pm 0.8 and depth factors of 1, the row reads 1.0 and 8.
    printed.points.push_back({y, y * f.ym * f.yf, rowScale * p * f.pf});
  }
  return printed;
}

PyPrintedCurve printDispatch(const Walk& w, const PyPrintPlace& place) {
  return withFamily(w.soilType(place.layer),
                    [&](const auto& family) { return printLayer(w, family, place); });
}

bool evaluated(const LayerNodeRange& range, int n) {
  if (!range.reached()) return false;
  // A layer that holds nothing but the tip node is passed over: with n = 10 the range 10 to 10 is
  // skipped, while 9 to 10 is walked.
  return !(range.first == n && range.last == n);
}

}  // namespace

namespace {

// The walk's responses from the curves it kept: the same evaluation of the same curve objects
// at each node, in the walk's order, so every value is the one the criteria would give.
void replay(const Walk& w, const PyWalkCache& cache) {
  // The pile's multipliers come from the current inputs, so they may differ from those of the
  // recorded walk; the depth factors are set node by node below.
  PyFactors f = w.in.multipliers;
  for (const KeptNode& kept : cache.nodes) {
    const int node = kept.node;
    if (kept.atGround) {
      w.out.es[node] = 0.0;
      w.out.p[node] = 0.0;
      continue;
    }
    f.pf = kept.pf;
    f.yf = kept.yf;
    const double sm = deflectionMovement(w, node);
    const double y = w.in.y[node];
    const double ye = std::fabs(y - sm);
    const PyResponse response =
        std::visit([&](const auto& curve) { return evaluate(curve, ye, f); }, kept.curve);
    w.out.es[node] = response.modulus;
    w.out.p[node] = y > sm ? -response.reaction : response.reaction;
    if (w.withMovement()) w.out.esSm[node] = response.modulus * sm;
  }
  // Present only if the recorded walk made a cap curve. Otherwise capReaction is left as it is, as
  // in a full walk.
  if (cache.capCurve) {
    const double ye = std::fabs(w.in.y[0] - deflectionMovement(w, 0));
    w.state.capReaction =
        std::visit([&](const auto& curve) { return capReactionOf(curve, ye); }, *cache.capCurve);
  }
}

// The kept curves serve when the inputs are those they were found under and the layer states
// are those that walk left (so the equivalent depths are the settled ones).
bool servesWalk(const PyWalkCache* cache, const PyWalkInputs& inputs, const PilePyState& state) {
  // The validity test stands ahead of the key, since a record being filled may still hold the key
  // of an earlier walk.
  if (cache == nullptr || !cache->valid || !(cache->key == keyOf(inputs))) return false;
  if (cache->layersAfter.size() != state.layers.size()) return false;
  for (std::size_t i = 0; i < state.layers.size(); ++i) {
    if (!sameLayerState(cache->layersAfter[i], state.layers[i])) return false;
  }
  return true;
}

void walkLayers(Walk& walk) {
  const int layerCount = static_cast<int>(walk.in.geometry.layers.size());
  // The order from the top down is required: a lower layer's equivalent depth reads the finished
  // sums of those above.
  for (int layer = 0; layer < layerCount; ++layer) {
    if (evaluated(walk.in.geometry.layers[layer], walk.n())) dispatch(walk, layer);
  }
}

// A walk that ended at a status or a short curve set is not kept: the next one runs again.
bool keepable(const PyWalkResult& result) {
  return !endsRun(result.status) && result.solverStatus.ok() && result.criterionStatuses.empty();
}

}  // namespace

PyWalkResult PYCURV(const PyWalkInputs& inputs, PilePyState& state, const PyWalkOutputs& outputs) {
  Walk walk{inputs, state, outputs, {}};
  const bool keep = inputs.diameterSource != nullptr;
  PyWalkCache* const cache = keep ? state.kept.get() : nullptr;
  if (servesWalk(cache, inputs, state)) {
    // Passed on again, so a caller sees the same warnings from a replay as from a full walk.
    walk.result.warnings = cache->warnings;
    replay(walk, *cache);
  } else if (keep) {
    PyWalkCache& record = state.kept.make();
    // Marked invalid before the old contents go, and made valid again only once key, warnings and
    // layer states are all in place.
    record.valid = false;
    record.nodes.clear();
    record.capCurve.reset();
    walk.record = &record;
    walkLayers(walk);
    if (keepable(walk.result)) {
      record.key = keyOf(inputs);
      record.warnings = walk.result.warnings;
      // Taken after the walk, so these include the depths it has just settled and the next call
      // can match them at once.
      record.layersAfter = state.layers;
      record.valid = true;
    }
  } else {
    walkLayers(walk);
  }
  // On a failed lookup or criterion the ground depth keeps its earlier value. A stop by
  // solverStatus alone does not return here.
  if (endsRun(walk.result.status)) return walk.result;
  // Also reaches nodes above the ground that no walked layer holds. The tip is included, as n
  // increments have n + 1 nodes.
  for (int node = 0; node <= walk.n(); ++node) {
    if (inputs.geometry.x[node] < walk.groundX()) outputs.es[node] = 0.0;
  }
  state.groundDepth = walk.groundX() - inputs.geometry.x[0];
  return walk.result;
}

PyPrintedCurve printPyCurve(const PyWalkInputs& inputs, const PilePyState& state,
                            const PyPrintPlace& place) {
  // A copy, so printing leaves the caller's layer states as they were.
  PilePyState own = state;
  const PyWalkOutputs none{};
  Walk walk{inputs, own, none, {}, true};
  // A layer index outside the state, such as the -1 of a depth in no layer, returns a curve with
  // default contents.
  if (place.layer < 0 || static_cast<std::size_t>(place.layer) >= own.layers.size()) return {};
  return printDispatch(walk, place);
}

// Runs one full walk from a new state with zero deflections. That is enough because the equivalent
// depths follow from soil, geometry and loading and do not read the deflection.
PilePyState settlePyEquivalentDepths(const PyWalkInputs& inputs) {
  PilePyState state = makePilePyState(inputs.layers.size());
  const std::size_t nodes = static_cast<std::size_t>(inputs.geometry.increments) + 1;
  std::vector<double> zero(nodes, 0.0);
  std::vector<double> es(nodes, 0.0);
  std::vector<double> p(nodes, 0.0);
  std::vector<double> esSm(nodes, 0.0);
  PyWalkInputs atRest = inputs;
  // Points at the local vector, so atRest must not outlive this function; the caller's inputs keep
  // their own deflections.
  atRest.y = zero;
  // Empty movements make withMovement false, so the walk leaves the movement terms alone.
  atRest.movementY = {};
  atRest.movementZ = {};
  PYCURV(atRest, state, {es, p, esSm});
  return state;
}

}  // namespace pilecap
