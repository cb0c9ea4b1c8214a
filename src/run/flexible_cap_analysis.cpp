/*
 * Handles a flexible cap in one of two ways: control value 1 hands the problem to the plate
 * analysis, and any other value drives the cases with an analyser that solves nothing and writes a
 * plate model and its listing for each one. The writer derives both file names from the echo file,
 * makes sure they do not fall on a file of the run, and only then generates the mesh. A refusal or
 * a failed write is reported through failRunFile and leaves the analysis before its success lines.
 */
#include "run/flexible_cap_analysis.h"

#include <filesystem>
#include <system_error>

#include "engine/open_files.h"
#include "format/line_helpers.h"
#include "pile/pile_transform.h"
#include "plate/plate_generator.h"
#include "run/case_driver.h"
#include "run/plate_cap_analysis.h"

namespace pilecap {

namespace {

// Gives paths one comparable form without requiring the file to exist, since weakly_canonical
// resolves the part that does. On an error it falls back to the normalised absolute path, or to
// the path as given.
std::filesystem::path resolved(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : canonical;
}

plate::CapPlateData capPlate(const ProblemStore& store) {
  const CapOptions& cap = store.cap;
  // The plate is the cap as input: its width, not the analysis width of the passive
  // resistance (the diagonal or the equivalent diameter).
  return {cap.length,         cap.width,          cap.thickness,
          cap.plateCentreX,   cap.plateOffsetY,   cap.elementsAlongLength,
          cap.elementsAcrossWidth, cap.youngsModulus, cap.poissonsRatio};
}

std::vector<plate::PileHead> pileHeads(const ProblemStore& store) {
  std::vector<plate::PileHead> heads;
  // The shorter of the two lists sets the count: three groups with two rows give two heads.
  for (std::size_t g = 0; g < store.pileGroups.size() && g < store.pileRows.size(); ++g) {
    const PileRow& row = store.pileRows[g];
    const Matrix3 rotation = pileRotation(row);
    heads.push_back({row.headX, row.headY, row.headZ, rotation[0],
                     row.connectionZZ == 1 && row.connectionYY == 1});
  }
  return heads;
}

plate::CaseStepping stepping(const AnalysisControls& controls) {
  return {controls.incrementFactor, controls.minIncrementFactor, controls.maxCapIterations,
          controls.capTolerance};
}

bool writeLines(RunContext& context, const std::string& path,
                const std::vector<std::string>& lines) {
  ReportStream file;
  const bool opened = file.open(path);
  if (opened) {
    for (const std::string& line : lines) file.writeLine(line);
    file.close();
  }
  // The state is tested after closing, so an error during the writing counts as well as a failure
  // to open.
  if (!opened || file.failed()) {
    failRunFile(context, {"    THE PLATE FILE " + path, "    CANNOT BE WRITTEN"});
    return false;
  }
  return true;
}

class PlateModelWriter final : public CaseAnalyser {
 public:
  explicit PlateModelWriter(const ProblemStore& store) : store_(store) {}

  void analyse(RunContext& context, AnalysisState& state, const CapAnalysis& analysis) override {
    const PlateFilePaths paths =
        generatedPlatePaths(context.files.path(StreamId::Echo), analysis);
    // Both names are checked before either file is written, so a refused listing does not leave a
    // new model behind.
    for (const std::string& path : {paths.model, paths.listing}) {
      const std::string taken = runFileAt(context, path);
      if (!taken.empty()) {
        failRunFile(context, {"    THE PLATE FILE " + path,
                              "    IS REFUSED: IT IS THE RUN'S OWN FILE " + taken});
        return;
      }
    }
    const std::array<double, 6> load{analysis.load[0], analysis.load[1], analysis.load[2],
                                     analysis.load[3], analysis.load[4], analysis.load[5]};
    const plate::PlateModel model =
        plate::CAPMSH(capPlate(store_), load, stepping(state.controls), pileHeads(store_));
    // The model is written first; if that fails, the listing is not attempted.
    if (!writeLines(context, paths.model, plate::plateModelText(model))) return;
    if (!writeLines(context, paths.listing, plate::plateListingText(model))) return;
    ReportStream& runtime = context.files[StreamId::Runtime];
    PUTLINE(runtime, 0, "     PLATE MODEL WRITTEN: " + paths.model);
    PUTLINE(runtime, 0, "     PLATE LISTING WRITTEN: " + paths.listing);
    runtime.flush();
    context.files[StreamId::Status].writeLine("    1 PLATE MODEL WRITTEN");
  }

  void resetEnvelopes(RunContext&) override {}
  // A written plate model has no results to take into an envelope.
  void printEnvelope(RunContext&, const AnalysisState&, EnvelopeKind, EnvelopeNumber) override {}

 private:
  // Held by reference, so the store must outlive the writer.
  const ProblemStore& store_;
};

}  // namespace

// Example: echo file "job.out" and load case 3 give "job.case3.plate" and "job.case3.plate.lst";
// other kinds use ".comb". Only the last extension of the echo name is replaced.
PlateFilePaths generatedPlatePaths(const std::string& echoPath, const CapAnalysis& analysis) {
  std::filesystem::path base(echoPath);
  base.replace_extension();
  const std::string kind = analysis.kind == AnalysisKind::LoadCase ? ".case" : ".comb";
  const std::string model = base.string() + kind + std::to_string(analysis.number) + ".plate";
  return {model, model + ".lst"};
}

// Returns the run's own file that the path would fall on, as it is named in the run, or an empty
// string when there is none.
std::string runFileAt(const RunContext& context, const std::string& path) {
  const std::filesystem::path target = resolved(path);
  std::vector<std::string> files(context.files.paths.byStream.begin(),
                                 context.files.paths.byStream.end());
  // The names file is kept apart from the stream paths and has to be added to be covered.
  files.push_back(context.namesPath);
  for (const std::string& file : files) {
    if (file.empty()) continue;
    std::error_code error;
    // Comparing resolved names also works for files that do not exist yet; equivalent adds
    // existing files reached under another name, such as a hard link, and gives false on an error.
    const bool same = resolved(file) == target ||
                      std::filesystem::equivalent(file, path, error);
    if (same) return file;
  }
  return {};
}

void analyseFlexibleCap(RunContext& context, const ProblemStore& store) {
  if (store.control.flexibleCap == 1) {
    analysePlateCap(context, store);
    return;
  }
  PlateModelWriter writer(store);
  CASDRV(context, store, writer);
}

}  // namespace pilecap
