#include "run/flexible_cap_analysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cap/report_parsing.h"
#include "format/line_helpers.h"
#include "plate/plate_reader.h"
#include "run/plate_cap_analysis.h"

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

// Option 2 writes the models, option 1 reads them back and solves every analysis on the piles.
TEST_F(FlexibleCapRun, OptionOneSolvesTheWrittenModelsOnThePiles) {
  run(smallGroupPlate(2));
  const RunOutcome outcome = run(smallGroupPlate(1));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;
  EXPECT_EQ(occurrences(outcome.results, "* TABLE I *   COMPUTATION ON INDIVIDUAL PILE"), 3u);
  EXPECT_EQ(occurrences(outcome.summary, "* TABLE I *   COMPUTATION ON INDIVIDUAL PILE"), 3u);
  // One set of plate reports for the run, each analysis under its header, in run order.
  const PlateReportPaths paths = plateReportPaths(file(StreamId::Echo).string());
  for (const std::string& path : {paths.echo, paths.summary, paths.results, paths.trace}) {
    const std::string text = testing::readFile(path);
    const std::size_t first = text.find("\n     LOAD CASE :     1 \n     CASE NAME : ");
    const std::size_t second = text.find("\n     LOAD CASE :     2 \n     CASE NAME : ");
    const std::size_t third = text.find("\n     LOAD COMB. :     1 \n     COMB. NAME : ");
    EXPECT_TRUE(first != std::string::npos && first < second && second != std::string::npos &&
                second < third && third != std::string::npos)
        << path;
    EXPECT_EQ(occurrences(text, "LOAD CASE :"), 2u) << path;
  }
  const std::string summary = testing::readFile(paths.summary);
  EXPECT_EQ(occurrences(summary, "STEP     1   TCUR   ="), 3u) << summary;
  const std::string echo = testing::readFile(paths.echo);
  EXPECT_NE(echo.find("DISPLACEMENTS"), std::string::npos);
  EXPECT_EQ(occurrences(echo, "MAXIMUM STRESSES"), occurrences(echo, "   STEP ="));
  EXPECT_EQ(occurrences(testing::readFile(paths.results), "END_STEP_DATA"), 3u);
  // The plot file: per analysis its running number, then 3 pile groups, 1, English units.
  const std::string plot = testing::readFile(file(StreamId::Plot));
  for (const char* counter : {"1", "2", "3"}) {
    EXPECT_EQ(occurrences(plot, std::string("\n           ") + counter +
                                    "\n           3           1           1\n"),
              1u)
        << plot;
  }
  for (const char* kind : {"case1", "case2", "comb1"}) {
    const std::string model = generatedPlatePaths(file(StreamId::Echo).string(), {}).model;
    const std::string perAnalysis =
        model.substr(0, model.size() - std::string("case0.plate").size()) + kind + ".plate.echo";
    EXPECT_FALSE(std::filesystem::exists(perAnalysis)) << perAnalysis;
  }
}

// The six numbers of a line.
std::array<double, 6> sixValues(const std::string& line) {
  std::istringstream in(line);
  std::array<double, 6> values{};
  for (double& v : values) in >> v;
  return values;
}

// Half a unit of the last printed digit of each of the six numbers.
std::array<double, 6> printedRounding(const std::string& line) {
  std::istringstream in(line);
  std::array<double, 6> rounding{};
  for (double& r : rounding) {
    std::string word;
    in >> word;
    const std::size_t point = word.find('.');
    const std::size_t exponent = word.find('E');
    const int decimals = static_cast<int>((exponent == std::string::npos ? word.size() : exponent) - point - 1);
    const int power = exponent == std::string::npos ? 0 : std::stoi(word.substr(exponent + 1));
    r = 0.5 * std::pow(10.0, power - decimals);
  }
  return rounding;
}

// Per pile, in report order: the rigid cap's pile-top reactions in global axes (kips, kip-in)
// with their print rounding.
std::vector<std::pair<std::array<double, 6>, std::array<double, 6>>> rigidReactions(
    const std::string& results) {
  std::vector<std::pair<std::array<double, 6>, std::array<double, 6>>> piles;
  std::istringstream in(results);
  bool global = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("THE GLOBAL STRUCTURAL COORDINATE SYSTEM") != std::string::npos) global = true;
    if (global && line.find("FOR. X,KIPS") != std::string::npos) {
      std::getline(in, line);
      piles.push_back({sixValues(line), printedRounding(line)});
      global = false;
    }
  }
  return piles;
}

// Per pile group, in table order: the force it exerts on the flexible cap (lb, lb-in).
std::vector<std::array<double, 6>> plateHeadForces(const std::string& results) {
  std::vector<std::array<double, 6>> piles;
  std::istringstream in(results);
  bool table = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("MOMENT X      MOMENT Y") != std::string::npos) {
      table = true;
      continue;
    }
    if (!table) continue;
    if (trimRight(line).empty()) {
      table = false;
      continue;
    }
    std::getline(in, line);
    piles.push_back(sixValues(line));
  }
  return piles;
}

// An example's input with the flexible cap of the given option on an a × b plate of E.
std::string examplePlate(const std::string& name, const std::string& capLine, int option,
                         const std::string& mesh) {
  std::string input = exampleInput(name);
  input = editedInput(input, "\n1 3 0 0 0 0 0 0 0", "\n1 3 0 " + std::to_string(option) + " 0 0 0 0 0");
  return editedInput(input, capLine + "\n", capLine + "\n0.0 0.0 " + mesh + "\n");
}

// A plate a thousand times stiffer than the cap is the rigid cap with the same nonlinear piles:
// every pile's head force and moment of every analysis within 1e-4 of the analysis's largest,
// besides the rigid report's rounding. smallgroup has a battered pile among three, group3d two
// battered among four; every head of both lies at X = 0, in the plate's plane (a head below it
// would be moved as if it lay in the plane, without the lever arm of its X).
TEST_F(FlexibleCapRun, StiffPlateOnTheRealPilesIsTheRigidCap) {
  struct Example {
    const char* name;
    const char* capLine;
    const char* mesh;
    std::size_t piles;
  };
  const Example examples[] = {{"smallgroup", "12.0 8.0 3.0 0.0 0.0 0", "4 2 4.32E+11 0.2", 3},
                              {"group3d", "10.0 10.0 3.0 0.0 0.0 0", "2 2 4.32E+11 0.2", 4}};
  for (const Example& example : examples) {
    const auto rigid = rigidReactions(run(exampleInput(example.name)).results);
    run(examplePlate(example.name, example.capLine, 2, example.mesh));
    const auto plate =
        plateHeadForces(run(examplePlate(example.name, example.capLine, 1, example.mesh)).results);
    const std::size_t n = example.piles;
    ASSERT_EQ(rigid.size(), 3 * n) << example.name;
    ASSERT_EQ(plate.size(), 3 * n) << example.name;
    for (std::size_t analysis = 0; analysis < 3; ++analysis) {
      double largestForce = 0.0, largestMoment = 0.0;
      for (std::size_t p = n * analysis; p < n * analysis + n; ++p) {
        for (std::size_t i = 0; i < 3; ++i) largestForce = std::max(largestForce, std::abs(plate[p][i]));
        for (std::size_t i = 3; i < 6; ++i) largestMoment = std::max(largestMoment, std::abs(plate[p][i]));
      }
      for (std::size_t p = n * analysis; p < n * analysis + n; ++p) {
        for (std::size_t i = 0; i < 6; ++i) {
          const double expected = -1000.0 * rigid[p].first[i];
          const double allowed = 1e-4 * (i < 3 ? largestForce : largestMoment) + 1000.0 * rigid[p].second[i];
          EXPECT_NEAR(plate[p][i], expected, allowed)
              << example.name << " analysis " << analysis << " pile " << p % n + 1 << " component " << i;
        }
      }
    }
  }
}

// examples/smallgroup cut down to its two vertical piles at Y = ±4 ft, one load case (60 kips
// down, in two steps of 0.5) and no combination, on a 2 × 1 plate: option 2 writes the model,
// option 1 solves it.
std::string tinyPlateRun(int option) {
  std::string input = exampleInput("smallgroup");
  input = editedInput(input, "\n1 3 0 0 0 0 0 0 0", "\n1 3 0 " + std::to_string(option) + " 0 0 0 0 0");
  input = editedInput(input, "12.0 8.0 3.0 0.0 0.0 0\n",
                      "12.0 8.0 3.0 0.0 0.0 0\n0.0 0.0 2 1 4.32E+08 0.2\n");
  input = editedInput(input, "* LOAD CASES\n2 0 0 0 0\n0 0 0 1 1 100 100\n1.0E-05 1.0E-05 1.0 0.01\n",
                      "* LOAD CASES\n1 0 0 0 0\n0 0 0 1 1 100 100\n1.0E-05 1.0E-05 0.5 0.01\n");
  input = editedInput(input, "240000.0 0.0 0.0 0.0", "60000.0 0.0 0.0 0.0");
  const auto cut = [&](const std::string& from, const std::string& to, const std::string& with) {
    const std::size_t begin = input.find(from), end = input.find(to);
    EXPECT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end) << from;
    if (begin != std::string::npos && end != std::string::npos) input.replace(begin, end - begin, with);
  };
  cut("0 0 0 1 1 100 100\n1.0E-05 1.0E-05 1.0 0.01\nLATERAL ALONG Z", "* DISTRIBUTED LOAD SETS",
      "* LOAD COMBINATIONS\n0 0 0 0 0\n");
  input = editedInput(input, "* PILE ARRANGEMENT\n3\n", "* PILE ARRANGEMENT\n2\n");
  input = editedInput(input, "0.0 -4.0 -3.0 0.0 90.0", "0.0 -4.0 0.0 0.0 90.0");
  cut("0.0 -4.0 3.0 0.0 90.0 0.0 0.0\n", "* PILE PROPERTIES", "0.0 4.0 0.0 0.0 90.0 0.0 0.0\n");
  cut("* P-Y CURVES TO PRINT\n", "* GENERATED LOAD-DISPLACEMENT CURVES", "* P-Y CURVES TO PRINT\n0\n");
  return input;
}

// Small golden reports of one option-1 run: 2 elements, 2 piles, 2 steps.
TEST_F(FlexibleCapRun, TinyPlateReportsMatchTheirGoldenFiles) {
  ASSERT_EQ(run(tinyPlateRun(2)).code, 0);
  const RunOutcome outcome = run(tinyPlateRun(1));
  ASSERT_EQ(outcome.code, 0) << outcome.runtime;
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 1u) << outcome.status;
  const PlateReportPaths paths = plateReportPaths(file(StreamId::Echo).string());
  expectGolden("plate_tiny.plate.echo", masked(testing::readFile(paths.echo)));
  expectGolden("plate_tiny.plate.results", masked(testing::readFile(paths.results)));
  expectGolden("plate_tiny.plate.summary", masked(testing::readFile(paths.summary)));
}

// The piles of an iteration are evaluated in parallel, each into its own slot: every plate
// report is the same with one thread or two.
TEST_F(FlexibleCapRun, OneOrTwoThreadsWriteTheSamePlateReports) {
  run(smallGroupPlate(2));
  std::vector<std::string> reports[2];
  for (const int threads : {1, 2}) {
    ::setenv("PILECAP_THREADS", std::to_string(threads).c_str(), 1);
    const RunOutcome outcome = run(smallGroupPlate(1));
    ::unsetenv("PILECAP_THREADS");
    const PlateReportPaths paths = plateReportPaths(file(StreamId::Echo).string());
    reports[threads - 1] = {outcome.results, testing::readFile(paths.echo),
                            testing::readFile(paths.summary), testing::readFile(paths.trace)};
  }
  EXPECT_EQ(reports[0], reports[1]);
}

// examples/flexcap: the edited models beside the input are read (none lies beside the echo),
// and each analysis completes in their two steps of 0.5.
TEST_F(FlexibleCapRun, TheFlexcapExampleReadsTheModelsBesideItsInput) {
  for (const std::string kind : {"case1", "case2", "comb1"}) {
    std::filesystem::copy_file(sourcePath("examples/flexcap/flexcap." + kind + ".plate"),
                               file(StreamId::InputData).parent_path() / ("problem." + kind + ".plate"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  const RunOutcome outcome = run(exampleInput("flexcap"));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 3u) << outcome.status;
  const PlateReportPaths paths = plateReportPaths(file(StreamId::Echo).string());
  const std::string all = testing::readFile(paths.summary);
  const std::string summary = all.substr(all.find("LOAD COMB. :"));
  EXPECT_EQ(occurrences(summary, "STEP "), 2u) << summary;
  EXPECT_NE(summary.find("STEP     2   TCUR   =    1.0000  DT =     0.5000"), std::string::npos);
  EXPECT_NE(outcome.runtime.find("PLATE MODEL READ: " +
                                 (file(StreamId::InputData).parent_path() / "problem.comb1.plate").string()),
            std::string::npos);
}

// Without a model an analysis is refused with its outcome line and its diagnosis in the plate
// echo; the others still run.
TEST_F(FlexibleCapRun, AMissingModelRefusesItsAnalysisAlone) {
  run(smallGroupPlate(2));
  CapAnalysis second;
  second.number = 2;
  std::filesystem::remove(generatedPlatePaths(file(StreamId::Echo).string(), second).model);
  const RunOutcome outcome = run(smallGroupPlate(1));
  EXPECT_EQ(occurrences(outcome.status, "\n    1 ANALYSIS COMPLETED\n"), 2u) << outcome.status;
  EXPECT_EQ(occurrences(outcome.status, "\n    8 PLATE MODEL REFUSED\n"), 1u) << outcome.status;
  const PlateReportPaths paths = plateReportPaths(file(StreamId::Echo).string());
  const std::string echo = testing::readFile(paths.echo);
  const std::size_t diagnosis = echo.find("*** DIAGNOSIS");
  EXPECT_TRUE(diagnosis > echo.find("LOAD CASE :     2") && diagnosis < echo.find("LOAD COMB. :"))
      << echo;
  EXPECT_NE(outcome.runtime.find("THE PLATE MODEL IS REFUSED: SEE " + paths.echo), std::string::npos);
}

// The run's plate reports are refused, each of them, when one of the run's own files lies at
// that path: the run ends with code 42 naming it, before any plate report is opened.
TEST_F(FlexibleCapRun, APlateReportAtARunFileEndsTheRunBeforeAnyIsOpened) {
  run(smallGroupPlate(2));
  const PlateReportPaths plate = plateReportPaths(file(StreamId::Echo).string());
  for (const std::string& taken : {plate.echo, plate.summary, plate.results, plate.trace}) {
    paths_[StreamId::NodeTrace] = taken;
    const RunOutcome outcome = run(smallGroupPlate(1), 42);
    EXPECT_NE(outcome.runtime.find("IS REFUSED: IT IS THE RUN'S OWN FILE " + taken),
              std::string::npos)
        << outcome.runtime;
    for (const std::string& other : {plate.echo, plate.summary, plate.results, plate.trace}) {
      if (other != taken) {
        EXPECT_FALSE(std::filesystem::exists(other)) << other;
      }
    }
    std::filesystem::remove(taken);
  }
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
