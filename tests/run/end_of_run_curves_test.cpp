#include "run/end_of_run_curves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pile/axial_transfer_fixture.h"
#include "support/run_fixture.h"
#include "support/sample_inputs.h"

namespace pilecap {
namespace {

// The header record of a block: pile group, nodes, block kind (0 pile data, 1 p-y, 2 axial,
// 3 torsional), three integers in ten columns and the line's closing blank.
std::string header(int group, int nodes, int kind) {
  std::string record("\n");
  for (const int value : {group, nodes, kind}) {
    const std::string digits = std::to_string(value);
    record.append(10 - digits.size(), ' ');
    record.append(digits);
  }
  record.append(" \n");
  return record;
}

class EndOfRunCurves : public testing::RunDirectory {};

// The state the analyses leave, with no p-y curves to print.
AnalysisState withoutPrintedCurves(const ProblemStore& store) {
  AnalysisState state = initialAnalysisState(store);
  state.printPyCurves = 0;
  return state;
}

TEST_F(EndOfRunCurves, EachRowWritesPileDataPyAxialThenTorsionalBlocks) {
  testing::writeFile(file(StreamId::InputData), testing::twoCurveInput());
  RunContext context = openedContext();
  ProblemStore store;
  testing::readAndEcho(context, store);
  ASSERT_EQ(context.status.value(), 0);
  writeEndOfRunCurves(context, store, withoutPrintedCurves(store), {});
  ASSERT_EQ(context.status.value(), 0);
  const std::string text = "\n" + closedText(context, StreamId::CurveData);
  // Three rows in a space analysis, English units; rows 1 and 3 of 20 elements, row 2 of 16.
  std::vector<std::string> order = {header(3, 3, 1)};
  for (const auto& [group, nodes] : {std::pair{1, 21}, std::pair{2, 17}, std::pair{3, 21}}) {
    for (int kind = 0; kind <= 3; ++kind) order.push_back(header(group, nodes, kind));
  }
  std::size_t at = 0;
  for (const std::string& record : order) {
    const std::size_t found = text.find(record, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order:" << record;
    at = found + 1;
  }
  // The axial and torsional headers appear once each per row.
  for (int group = 1; group <= 3; ++group) {
    for (const int kind : {2, 3}) {
      const std::string record = header(group, group == 2 ? 17 : 21, kind);
      EXPECT_EQ(text.find(record, text.find(record) + 1), std::string::npos) << record;
    }
  }
}

TEST_F(EndOfRunCurves, APlaneAnalysisWritesNoTorsionalBlock) {
  // The minimal plane problem (one row of 10 elements) with the curve data file requested.
  std::string input = testing::minimalInput();
  const std::string control = "2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  input.replace(input.find(control), control.size(), "2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0\n");
  input += "* CURVE OUTPUT REQUEST\n1 0 0\n";
  testing::writeFile(file(StreamId::InputData), input);
  RunContext context = openedContext();
  ProblemStore store;
  testing::readAndEcho(context, store);
  ASSERT_EQ(context.status.value(), 0);
  writeEndOfRunCurves(context, store, withoutPrintedCurves(store), {});
  ASSERT_EQ(context.status.value(), 0);
  const std::string text = "\n" + closedText(context, StreamId::CurveData);
  EXPECT_EQ(text.substr(0, 33), header(1, 2, 2));  // one row, plane, SI
  const std::size_t py = text.find(header(1, 11, 1));
  ASSERT_NE(py, std::string::npos);
  EXPECT_NE(text.find(header(1, 11, 2), py), std::string::npos);
  EXPECT_EQ(text.find(header(1, 11, 3)), std::string::npos);
}

}  // namespace
}  // namespace pilecap
