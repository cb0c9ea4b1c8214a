#include "input/read_input.h"

#include "engine/open_files.h"
#include "engine/report_header.h"
#include "input/control_section.h"
#include "input/cross_sections.h"
#include "input/curve_sections.h"
#include "input/load_sections.h"
#include "input/pile_sections.h"
#include "input/record_reader.h"
#include "input/soil_layers.h"
#include "input/validate_input.h"

namespace pilecap {

namespace {

// The sections of the input data file in file order; the control items say which of the
// optional ones are present.
void readSections(RecordReader& reader, RunContext& context, ProblemStore& store) {
  const ControlOptions& control = store.control;
  readControlSections(reader, context, store);
  if (reader.ok()) openRunStream(context, StreamId::CurveData);
  readLoadCases(reader, context, store);
  readLoadCombinations(reader, context, store);
  readDistributedLoadSets(reader, context, store);
  readPileArrangement(reader, context, store);
  readPileProperties(reader, context, store);
  readCrossSections(reader, context, store);
  readSoilLayers(reader, context, store);
  if (control.printPyCurves == 1) readPyCurvePrintRequests(reader, context, store);
  if (control.userPyCurves == 1) readUserPyCurves(reader, context, store);
  readGeneratedCurveLists(reader, context, store);
  if (control.userAxialCurves == 1) readUserAxialCurves(reader, context, store);
  if (control.userTorqueCurves == 1) readUserTorqueCurves(reader, context, store);
  if (control.nonlinearBending > 0) readMomentCurvatureSets(reader, context, store);
  if (!store.crossSections.empty()) readSectionCurveSets(reader, context, store);
  if (control.reductionAlongDepth == 1) readReductionFactorSets(reader, context, store);
  if (control.soilMovement == 1) readSoilMovement(reader, context, store);
  if (control.curveOutput == 1) readCurveOutputRequest(reader, context, store);
}

}  // namespace

void READINPUT(RunContext& context, ProblemStore& store) {
  writeReportHeader(context);
  RecordReader reader(context);
  if (!reader.line80(store.title, "the title line")) return;
  LOGTITLE(context, store.title);
  readSections(reader, context, store);
  // Lines past the last section mean that the control items and the file disagree about
  // which sections are present.
  if (reader.ok() && reader.expectEnd()) validateInput(context, store);
}

}  // namespace pilecap
