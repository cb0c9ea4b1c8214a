#include "run/flexible_cap_analysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cap/report_parsing.h"
#include "plate/plate_reader.h"

namespace pilecap {
namespace {

// examples/smallgroup with the flexible cap, option 2: a 12 × 8 × 3 ft cap on a 4 × 2 plate.
std::string smallGroupPlate(int option) {
  std::string input = exampleInput("smallgroup");
  input = editedInput(input, "\n1 3 0 0 0 0 0 0 0", "\n1 3 0 " + std::to_string(option) + " 0 0 0 0 0");
  return editedInput(input, "12.0 8.0 3.0 0.0 0.0 0\n",
                     "12.0 8.0 3.0 0.0 0.0 0\n0.0 0.0 4 2 4.32E+08 0.2\n");
}

std::vector<std::string> lines(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<std::string> text;
  for (std::string line; std::getline(file, line);) text.push_back(line);
  return text;
}

class FlexibleCapRun : public WholeRun {};

// Every analysis writes its model and listing and reports it; no rigid cap is solved. The
// plate is the input cap (144 × 96 in), not its diagonal; case 2's lateral load along Z
// (20000 lb) is the plate's y force and its torque (M_X = 300000 lb·in) the moment of the eight
// extra loads about the plate's z.
TEST_F(FlexibleCapRun, OptionTwoWritesAModelAndListingPerAnalysisAndCompletes) {
  const RunOutcome outcome = run(smallGroupPlate(2));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 PLATE MODEL WRITTEN\n"), 3u) << outcome.status;
  EXPECT_EQ(occurrences(outcome.runtime, "GLOBAL ITERATIONS"), 0u);
  EXPECT_EQ(occurrences(outcome.runtime, "PLATE MODEL WRITTEN: "), 3u);
  const std::string echo = file(StreamId::Echo).string();
  struct Analysis {
    AnalysisKind kind;
    int number;
    int loads;
    double forceZ;
    double torque;
  };
  const Analysis analyses[] = {{AnalysisKind::LoadCase, 1, 1, 0.0, 0.0},
                               {AnalysisKind::LoadCase, 2, 9, 20000.0, 300000.0},
                               {AnalysisKind::Combination, 1, 9, 20000.0, 300000.0}};
  for (const Analysis& a : analyses) {
    CapAnalysis analysis;
    analysis.kind = a.kind;
    analysis.number = a.number;
    const PlateFilePaths paths = generatedPlatePaths(echo, analysis);
    ASSERT_TRUE(std::filesystem::exists(paths.listing)) << paths.listing;
    const plate::PlateRead read = plate::PLREAD(lines(paths.model), {3});
    ASSERT_TRUE(read.model.has_value()) << paths.model << ": " << read.echo.back();
    double xMin = 1e30, xMax = -1e30, yMin = 1e30, yMax = -1e30;
    for (const plate::NodeRecord& n : read.model->nodes) {
      xMin = std::min(xMin, n.x), xMax = std::max(xMax, n.x);
      yMin = std::min(yMin, n.y), yMax = std::max(yMax, n.y);
    }
    EXPECT_DOUBLE_EQ(xMax - xMin, 144.0);
    EXPECT_DOUBLE_EQ(yMax - yMin, 96.0);
    ASSERT_EQ(read.model->pointLoads.size(), static_cast<std::size_t>(a.loads)) << paths.model;
    double moment = 0.0, forceY = 0.0;
    for (const plate::PointValues& p : read.model->pointLoads) {
      moment += p.x * p.values[1] - p.y * p.values[0];
      forceY += p.values[1];
    }
    EXPECT_NEAR(moment, a.torque, 1e-9 * 300000.0) << paths.model;
    EXPECT_NEAR(forceY, a.forceZ, 1e-9 * 20000.0) << paths.model;
    EXPECT_EQ(read.attachments.size(), 3u);
  }
  EXPECT_TRUE(std::filesystem::path(generatedPlatePaths(echo, {}).model).filename().string().ends_with(".case0.plate"));
}

TEST_F(FlexibleCapRun, OptionOneIsStillRefused) {
  const RunOutcome outcome = run(smallGroupPlate(1), codeValue(CompletionCode::OptionNotAvailable));
  EXPECT_NE(outcome.runtime.find("FLEXIBLE PILE CAP"), std::string::npos);
}

// A plate path that resolves to a file of the run, however written, is named and refused.
TEST_F(FlexibleCapRun, APlatePathOfTheRunIsRefused) {
  writeNames();
  RunContext context = makeContext();
  context.files.paths[StreamId::Plot] = file(StreamId::Plot).string();
  const std::filesystem::path plot = file(StreamId::Plot);
  const std::string roundabout =
      (plot.parent_path() / ".." / plot.parent_path().filename() / plot.filename()).string();
  EXPECT_EQ(runFileAt(context, roundabout), plot.string());
  EXPECT_EQ(runFileAt(context, (plot.parent_path() / "other.plate").string()), "");
}

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

// examples/alloptions: one model and listing per analysed case and combination, each read
// back without a diagnosis (every attachment point and load in the plate).
class AllOptionsPlate : public WholeRun {};

TEST_F(AllOptionsPlate, EveryAnalysisWritesAModelThatReadsBack) {
  std::filesystem::copy_file(sourcePath("examples/alloptions/alloptions.mc"),
                             file(StreamId::MomentCurvature),
                             std::filesystem::copy_options::overwrite_existing);
  const RunOutcome outcome = run(exampleInput("alloptions"));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 PLATE MODEL WRITTEN\n"), 4u) << outcome.status;
  const std::pair<AnalysisKind, int> analyses[] = {{AnalysisKind::LoadCase, 1},
                                                   {AnalysisKind::LoadCase, 2},
                                                   {AnalysisKind::LoadCase, 3},
                                                   {AnalysisKind::Combination, 1}};
  for (const auto& [kind, number] : analyses) {
    CapAnalysis analysis;
    analysis.kind = kind;
    analysis.number = number;
    const PlateFilePaths paths = generatedPlatePaths(file(StreamId::Echo).string(), analysis);
    EXPECT_TRUE(std::filesystem::exists(paths.listing)) << paths.listing;
    const plate::PlateRead read = plate::PLREAD(lines(paths.model), {6});
    EXPECT_TRUE(read.diagnoses.empty()) << paths.model << ": "
                                        << (read.echo.empty() ? "" : read.echo.back());
    EXPECT_EQ(read.frontWidth, 12 * 6 + 36) << paths.model;
  }
}

}  // namespace
}  // namespace pilecap
