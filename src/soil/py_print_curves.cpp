/*
 * Prints the requested curves into the echo and plot files, one request at a time in input order.
 * PYPRNT first classifies the whole list, since a request at cap level depends on those ahead of
 * it, then gathers a request's facts, turns class and facts into an outcome and writes its block.
 * An outcome that generates a curve leads to a walk of the pile at rest, which gives the
 * equivalent depths the curve needs, and then to the rows. A failure at a depth raises the run's
 * status, and that ends the loop.
 */
#include "soil/py_print_curves.h"

#include <vector>

#include "soil/py_pile_inputs.h"
#include "soil/py_print_requests.h"
#include "soil/py_status_blocks.h"
#include "soil/soil_profile.h"

namespace pilecap {

namespace {

PyReportUnits reportUnits(const ProblemStore& store) { return {store.units, store.labels}; }

// Row numbers count from 1, so row 3 reads pileRows[2]. Row 0 has to be caught by the first test,
// because the size test lets it through and the index would wrap.
const PileRow* requestedRow(const ProblemStore& store, int row) {
  if (row < 1 || static_cast<std::size_t>(row) > store.pileRows.size()) return nullptr;
  return &store.pileRows[static_cast<std::size_t>(row) - 1];
}

double pileLength(const ProblemStore& store, const PileRow& row) {
  if (row.property < 1 || static_cast<std::size_t>(row.property) > store.pileProperties.size()) {
    return 0.0;
  }
  return store.pileProperties[static_cast<std::size_t>(row.property) - 1].length;
}

// A request whose pile row is out of range keeps zeros for head, ground offset and length. The
// classification then sets it aside: a depth of 10 lies beyond a tip at 0 and becomes BelowTip.
PyRequestGeometry requestGeometry(const ProblemStore& store, const PyCurvePrintRequest& request) {
  PyRequestGeometry geometry;
  geometry.x = request.depth;
  if (const PileRow* row = requestedRow(store, request.pileRow)) {
    geometry.headX = row->headX;
    geometry.groundOffset = row->groundOffset;
    geometry.pileLength = pileLength(store, *row);
  }
  return geometry;
}

struct LayerBounds {
  std::vector<double> tops;
  std::vector<double> bottoms;
};

LayerBounds layerBounds(const SoilProfile& profile) {
  LayerBounds bounds;
  // Profile rows come in pairs, a layer's top and then its bottom. Testing r + 1 keeps an unpaired
  // last row out: five rows give two layers.
  for (std::size_t r = 0; r + 1 < profile.rows.size(); r += 2) {
    bounds.tops.push_back(profile.rows[r].x);
    bounds.bottoms.push_back(profile.rows[r + 1].x);
  }
  return bounds;
}

PyRequestFacts requestFacts(const ProblemStore& store, const LayerBounds& bounds,
                            const PyRequestGeometry& geometry, int number,
                            const PyCurvePrintRequest& request) {
  PyRequestFacts facts;
  facts.number = number;
  facts.pileGroup = request.pileRow;
  facts.points = static_cast<int>(request.values.size());
  facts.x = request.depth;
  facts.pile = geometry;
  facts.capThickness = store.cap.thickness;
  // Without layers both limits stay 0, and pyRequestOutcome then refuses the depth as at or above
  // the top or as at or below the bottom.
  if (!bounds.tops.empty()) {
    facts.soilTop = bounds.tops.front();
    facts.soilBottom = bounds.bottoms.back();
  }
  if (const PileRow* row = requestedRow(store, request.pileRow)) {
    facts.userCurvesForPile = usesAssignedPyCurveSet(store, *row);
    facts.userSet = row->pyCurveSet;
  }
  facts.layer = pyRequestLayer(bounds.tops, bounds.bottoms, request.depth);
  // The layer counts from 1, hence the step back by one for soilLayers, which has to follow the
  // order of the profile's row pairs.
  if (facts.layer > 0) {
    facts.layerSoilType = store.soilLayers[static_cast<std::size_t>(facts.layer) - 1].soilType;
  }
  return facts;
}

// The curve of one request; status and warnings go to the run.
void printRequestedCurve(RunContext& context, const ProblemStore& store,
                         const PyRequestFacts& facts, const PyCurvePrintRequest& request,
                         bool capLevel, const PyLoading& loading,
                         std::span<const PyFactors> multipliers) {
  const PyPileSetup setup = makePyPileSetup(store, request.pileRow);
  // No status is raised here, so PYPRNT goes on with the next request.
  if (endsRun(setup.geometry.status) || setup.geometry.increments < 1) return;
  const PyWalkInputs inputs =
      pyWalkInputs(store, setup, loading, rowMultipliers(multipliers, request.pileRow), {});
  // Settled afresh for this pile with zero deflections, so the printed curve does not lean on a
  // state the analysis left.
  const PilePyState state = settlePyEquivalentDepths(inputs);
  PyPrintPlace place;
  // facts.layer counts from 1 and place.layer from 0; a depth in no layer becomes -1, which
  // printPyCurve answers with an empty curve.
  place.layer = facts.layer - 1;
  place.x = request.depth;
  place.capLevel = capLevel;
  place.deflections = request.values;
  const PyPrintedCurve curve = printPyCurve(inputs, state, place);
  // Ahead of the status test, so that a lookup which warns and also fails leaves both messages.
  if (curve.warning) writeSoilWarning(context.files, *curve.warning);
  if (endsRun(curve.status)) {
    writePyStatusBlock(context.files, curve.status);
    context.status.raise(curve.status);
    return;
  }
  writePrintedPyCurve(context.files[StreamId::Echo], context.files[StreamId::Plot],
                      reportUnits(store), curve, request.depth);
}

}  // namespace

void writePrintedPyCurve(ReportStream& echo, ReportStream& plot, const PyReportUnits& units,
                         const PyPrintedCurve& curve, double x) {
  if (curve.atGround) return;
  const int type = curve.soilType;
  const bool liquefied = type == soil_type::kLiquefiedSand;
  if (liquefied) {
    writeLiquefiedSandParameters(echo, units, curve.values);
  } else {
    writePyParameterLines(echo, units, type, curve.names, curve.values);
    if (curve.eqLine == PyEqDepthLine::Plain) writePyEqDepthLine(echo, units, curve.zeq);
    if (curve.eqLine == PyEqDepthLine::FreeWater) {
      writeFreeWaterEqDepthLine(echo, units, curve.as, curve.ac, curve.zeq);
    }
    writePyColumnHeading(echo, units, type);
  }
  writePyPlotStart(plot, x);
  for (std::size_t k = 0; k < curve.points.size(); ++k) {
    const PyPrintPoint& point = curve.points[k];
    if (liquefied) {
      writeLiquefiedSandPoint(echo, plot, units, point.y, point.p);
    } else {
      writePyPoint(echo, plot, units, type, point.y, point.p);
    }
    // The test takes the deflection before Ym and yf scale it. The first point is exempt, so a
    // list that opens at 0 brings no warning, while a 0 further down does.
    if (k > 0 && point.deflection < kTinyDeflection) {
      writeSmallDeflectionWarning(echo, units, curve.e0);
    }
  }
}

void PYPRNT(RunContext& context, const ProblemStore& store, const PyLoading& loading,
            std::span<const PyFactors> multipliers) {
  const std::vector<PyCurvePrintRequest>& requests = store.pyCurvePrints;
  ReportStream& echo = context.files[StreamId::Echo];
  ReportStream& plot = context.files[StreamId::Plot];
  const PyReportUnits units = reportUnits(store);
  std::vector<PyRequestGeometry> geometries;
  geometries.reserve(requests.size());
  for (const PyCurvePrintRequest& request : requests) {
    geometries.push_back(requestGeometry(store, request));
  }
  PyCapLevel cap;
  cap.embedded = store.control.cap() != CapOption::NotConsidered;
  cap.thickness = store.cap.thickness;
  const std::vector<PyRequestClass> classes = classifyPyRequests(geometries, cap);
  const LayerBounds bounds = layerBounds(store.soilProfile);
  writePyPrintOpening(echo, plot, static_cast<int>(requests.size()));
  for (std::size_t j = 0; j < requests.size(); ++j) {
    const PyRequestFacts facts =
        requestFacts(store, bounds, geometries[j], static_cast<int>(j) + 1, requests[j]);
    const PyOutcome outcome = pyRequestOutcome(classes[j], facts);
    writePyRequestBlock(echo, plot, units, outcome, facts);
    if (!generatesCurve(outcome)) continue;
    writePyCriterionLine(echo, facts.layerSoilType);
    printRequestedCurve(context, store, facts, requests[j], outcome == PyOutcome::CapLevelCurve,
                        loading, multipliers);
    if (!context.status.ok()) return;
  }
}

}  // namespace pilecap
