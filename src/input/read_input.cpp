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
void readSections(RecordReader& reader, RunContext& context) {
  const ControlOptions& control = context.store.control;
  readControlSections(reader, context);
  if (reader.ok()) openRunStream(context, StreamId::CurveData);
  readLoadCases(reader, context);
  readLoadCombinations(reader, context);
  readDistributedLoadSets(reader, context);
  readPileArrangement(reader, context);
  readPileProperties(reader, context);
  readCrossSections(reader, context);
  readSoilLayers(reader, context);
  if (control.printPyCurves == 1) readPyCurvePrintRequests(reader, context);
  if (control.userPyCurves == 1) readUserPyCurves(reader, context);
  readGeneratedCurveLists(reader, context);
  if (control.userAxialCurves == 1) readUserAxialCurves(reader, context);
  if (control.userTorqueCurves == 1) readUserTorqueCurves(reader, context);
  if (control.nonlinearBending > 0) readMomentCurvatureSets(reader, context);
  if (!context.store.crossSections.empty()) readSectionCurveSets(reader, context);
  if (control.reductionAlongDepth == 1) readReductionFactorSets(reader, context);
  if (control.soilMovement == 1) readSoilMovement(reader, context);
  if (control.curveOutput == 1) readCurveOutputRequest(reader, context);
}

}  // namespace

void READINPUT(RunContext& context) {
  writeReportHeader(context);
  RecordReader reader(context);
  if (!reader.line80(context.store.title, "the title line")) return;
  LOGTITLE(context, context.store.title);
  readSections(reader, context);
  // Lines past the last section mean that the control items and the file disagree about
  // which sections are present.
  if (reader.ok() && reader.expectEnd()) validateInput(context);
}

}  // namespace pilecap
