#include "input/read_input.h"

#include "engine/open_files.h"
#include "engine/report_header.h"
#include "report/line_helpers.h"

namespace pilecap {

void READINPUT(RunContext& context) {
  writeReportHeader(context);
  TextReader& input = context.files.inputData;
  std::string title;
  if (!input.readLine(title)) {
    failRun(context, completion::kInputUnreadable,
            {"    THE INPUT DATA FILE ENDS BEFORE ITS TITLE LINE:",
             "    " + context.files.path(StreamId::InputData)});
    return;
  }
  context.store.title = std::string(trimRight(title.substr(0, 80)));
  LOGTITLE(context, context.store.title);
  openRunStream(context, StreamId::CurveData);
}

}  // namespace pilecap
