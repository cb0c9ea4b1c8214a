#include "report/plane_passive_report.h"

#include "report/passive_report.h"

namespace pilecap {

namespace {

// Results and summary files: ten blanks, then values of 18 columns, as the other value lines
// of the plane cap tables.
constexpr PassiveBlockLayout kPlaneBlock{10, 18};

}  // namespace

void writePlanePassiveResistance(RunContext& context, const ProblemStore& store,
                                 const PlanePassive& passive) {
  const PassiveCell cells[] = {{"HORI. LOAD,", PassiveQuantity::Force, passive.force},
                               {"POSITION,", PassiveQuantity::Length, passive.position},
                               {"EQ. DIAM,", PassiveQuantity::Length, store.cap.analysisWidth}};
  writePassiveBlock(context.files[StreamId::Results], store, kPlaneBlock, cells);
  writePassiveBlock(context.files[StreamId::Summary], store, kPlaneBlock, cells);
  const double values[] = {passive.force, passive.position};
  writePassiveReportLine(context.files[StreamId::OutputReport], values);
}

}  // namespace pilecap
