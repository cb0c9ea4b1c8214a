#include "input/read_input.h"

#include "engine/open_files.h"
#include "engine/report_header.h"
#include "input/record_reader.h"

namespace pilecap {

void READINPUT(RunContext& context) {
  writeReportHeader(context);
  RecordReader reader(context);
  if (!reader.line80(context.store.title, "the title line")) return;
  LOGTITLE(context, context.store.title);
  openRunStream(context, StreamId::CurveData);
}

}  // namespace pilecap
