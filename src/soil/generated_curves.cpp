/*
 * Generates head load-settlement and torque-rotation curves for the pile rows listed in the store.
 * Each row is run through a pull-out pass and then a bearing pass, whose results are joined into
 * one curve and reduced to a table of head movement against head force. The two public functions
 * share this path and differ in the generator they pass in and in what they keep. The store's
 * curves are assigned only once every row has succeeded.
 */
#include "soil/generated_curves.h"

#include <optional>
#include <utility>
#include <vector>

#include "input/curve_sections.h"
#include "soil/load_settlement.h"
#include "soil/torque_rotation.h"
#include "soil/tz_curves.h"

namespace pilecap {

namespace {

using Pass = GenerationPass (*)(const AxialPile&, int, int, GenerationFiles);

// A pass that fails writes its warning and ends the input phase with its status.
bool runPass(RunContext& context, Pass pass, const AxialPile& pile, int passNumber,
             GenerationPass& result, const ProblemStore& store) {
  const GenerationFiles files{context.files[StreamId::LoadSettlement],
                              context.files[StreamId::TzFile], store.labels};
  // The result is filled before the status is checked, so notices from a failed pass still reach
  // both the results and runtime streams.
  result = pass(pile, pile.row.property, passNumber, files);
  for (const StreamId id : {StreamId::Results, StreamId::Runtime}) {
    for (const std::string& line : result.notices) context.files[id].writeLine(line);
  }
  if (!endsRun(result.outcome.status)) return true;
  writeCurveWarnings(context.files, result.outcome);
  context.status.raise(result.outcome.status);
  return false;
}

// The curves of a list, or nothing when a pass fails.
std::optional<std::vector<std::vector<LoadTransferPoint>>> generateCurves(
    RunContext& context, Pass pass, const std::vector<int>& rows, const ProblemStore& store) {
  std::vector<std::vector<LoadTransferPoint>> curves;
  for (const int row : rows) {
    const AxialPile pile = axialPile(store, row);
    GenerationPass pullOut;
    GenerationPass bearing;
    // The || skips the bearing pass when pull-out fails.
    if (!runPass(context, pass, pile, kPullOutPass, pullOut, store) ||
        !runPass(context, pass, pile, kBearingPass, bearing, store)) {
      // Curves already built for earlier rows are dropped, so a caller never receives a partial
      // list.
      return std::nullopt;
    }
    // Curves are appended in row order, so curve i belongs to rows[i], and curveTables keeps that
    // order.
    curves.push_back(generatedCurve(pullOut, bearing));
  }
  return curves;
}

std::vector<CurveTable> curveTables(const std::vector<std::vector<LoadTransferPoint>>& curves) {
  std::vector<CurveTable> tables;
  for (const std::vector<LoadTransferPoint>& curve : curves) {
    CurveTable table;
    for (const LoadTransferPoint& point : curve) table.add(point.headMovement, point.headForce);
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace

// False means either that there was nothing to generate or that a pass failed; only a failed pass
// raises context.status here.
bool deriveGeneratedLoadSettlementCurves(RunContext& context, ProblemStore& store) {
  if (!usesGeneratedLoadSettlement(store) || store.generatedLoadSettlementRows.empty()) {
    return false;
  }
  auto curves = generateCurves(context, &LSCURV, store.generatedLoadSettlementRows, store);
  if (!curves) return false;
  // The tables must be built before the next line moves the curves away.
  store.generatedLoadSettlementCurves = curveTables(*curves);
  store.generatedLoadTransfer = std::move(*curves);
  return true;
}

bool deriveGeneratedTorqueRotationCurves(RunContext& context, ProblemStore& store) {
  if (!usesGeneratedTorqueRotation(store) || store.generatedTorqueRotationRows.empty()) {
    return false;
  }
  // Only the tables are stored for torque; the detailed points are discarded on return, unlike the
  // load-settlement ones.
  const auto curves = generateCurves(context, &TRCURV, store.generatedTorqueRotationRows, store);
  if (!curves) return false;
  store.generatedTorqueRotationCurves = curveTables(*curves);
  return true;
}

}  // namespace pilecap
