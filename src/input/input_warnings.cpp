/*
 * Looks through the store for doubtful input and writes what it finds to the runtime file.
 * WARNINPUT asks inputWarnings for the list, and inputWarnings runs four independent checks that
 * append to one shared vector, so the order of the calls is the order of the report. Each check
 * pairs its message with a place line looked up by section and record name, which must match the
 * names used when the input was read. Neither the store nor the run status is changed.
 */
#include "input/input_warnings.h"

#include <cmath>

#include "input/value_checks.h"

namespace pilecap {

namespace {

constexpr double kSamePosition = 1.0e-6;  // in the input's length unit
// Compared exactly, and in degrees: the checks must see the angles before any conversion to
// radians.
constexpr double kVertical = 90.0;        // BETA, degrees

std::string rowName(std::size_t index) { return "PILE ROW " + std::to_string(index + 1); }
std::string layerName(std::size_t index) { return "LAYER " + std::to_string(index + 1); }

// The three coordinates are compared one by one, so the tolerance is a small box around the head
// and not a radius.
bool samePosition(const PileGroup& a, const PileGroup& b) {
  return std::fabs(a.headX - b.headX) <= kSamePosition &&
         std::fabs(a.headY - b.headY) <= kSamePosition &&
         std::fabs(a.headZ - b.headZ) <= kSamePosition;
}

void pilePositions(const ProblemStore& store, std::vector<InputWarning>& out) {
  const std::vector<PileGroup>& rows = store.pileGroups;
  for (std::size_t j = 1; j < rows.size(); ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      if (!samePosition(rows[i], rows[j])) continue;
      out.push_back({store.places.placeLine("PILE ARRANGEMENT", rowName(j)),
                     rowName(j) + " IS AT THE POSITION OF " + rowName(i)});
      // One warning per row, against the first earlier row it meets: three rows at one point give
      // "2 at 1" and "3 at 1", but not "3 at 2".
      break;
    }
  }
}

void horizontalPiles(const ProblemStore& store, std::vector<InputWarning>& out) {
  const std::vector<PileGroup>& rows = store.pileGroups;
  bool anyVertical = false;
  for (const PileGroup& row : rows) anyVertical = anyVertical || row.beta == kVertical;
  // A group without a single vertical row may be horizontal on purpose, so nothing is reported for
  // it.
  if (!anyVertical) return;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].beta != 0.0) continue;
    out.push_back({store.places.placeLine("PILE ARRANGEMENT", rowName(i)),
                   rowName(i) + " IS HORIZONTAL (BETA = 0) AMONG VERTICAL PILES (BETA = 90)"});
  }
}

// The slot (from 1) that carries the strength the layer's criterion is built on, and its name.
struct Strength {
  std::size_t slot = 0;
  const char* name = "";
};

// Slot 0, returned for the soil types not listed, means there is no strength to check.
Strength strengthOf(int soilType) {
  using namespace soil_type;
  switch (soilType) {
    case kSoftClay:
    case kStiffClayWithWater:
    case kStiffClayWithoutWater:
    case kStiffClayInitialK:
    case kSoftClayJ:
    case kModifiedSoftClay:
      return {2, "UNDRAINED COHESION"};
    case kSand:
    case kApiSand:
      return {3, "FRICTION ANGLE"};
    case kVuggyLimestone:
    case kWeakRock:
      return {2, "UNIAXIAL COMPRESSIVE STRENGTH"};
    default:
      return {};
  }
}

void soilLayers(const ProblemStore& store, std::vector<InputWarning>& out) {
  const std::vector<SoilLayer>& layers = store.soilLayers;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const SoilLayer& layer = layers[i];
    const std::string place = store.places.placeLine("SOIL LAYERS", layerName(i));
    const Strength strength = strengthOf(layer.soilType);
    if (strength.slot > 0) {
      // Slots count from 1 and the arrays from 0: the friction angle of a sand, slot 3, is element
      // 2.
      const double top = layer.top[strength.slot - 1];
      const double bottom = layer.bottom[strength.slot - 1];
      // Only an exact 0 is reported; one zero end is enough, and the message says which end it is.
      if (top == 0.0 || bottom == 0.0) {
        out.push_back({place, layerName(i) + ": " + strength.name + " IS 0 AT THE " +
                                  (top == 0.0 && bottom == 0.0 ? "TOP AND THE BOTTOM"
                                   : top == 0.0                ? "TOP"
                                                               : "BOTTOM") +
                                  ", THE SOIL TYPE " + std::to_string(layer.soilType) +
                                  " BUILDS ITS P-Y CURVES ON IT"});
      }
    }
    // Only gaps are reported. A layer starting at 25 under one ending at 20 is; one starting at
    // 20, or overlapping the layer above, is not. The tolerance absorbs rounding where the layers
    // meet.
    if (i > 0 && layer.topX > layers[i - 1].bottomX + kSamePosition) {
      out.push_back({place, layerName(i) + " STARTS AT X = " + messageReal(layer.topX) +
                                ", BELOW " + layerName(i - 1) + ", WHICH ENDS AT X = " +
                                messageReal(layers[i - 1].bottomX) + ": NO SOIL BETWEEN THEM"});
    }
  }
}

constexpr int kCircularPipe = 1;  // elastic shape

// A circular pipe whose diameters are given but whose area or second moment is left 0: the
// analysis does not derive them from the diameters.
void pipeSections(const ProblemStore& store, std::vector<InputWarning>& out) {
  for (std::size_t i = 0; i < store.crossSections.size(); ++i) {
    const CrossSection& section = store.crossSections[i];
    // Other shapes and behaviours are passed over, since the messages below hold only for an
    // elastic pipe.
    if (section.behaviour != 0 || section.elasticShape != kCircularPipe) continue;
    const bool diameters = section.topDimensions[0] > 0.0 && section.topDimensions[1] > 0.0;
    if (!diameters) continue;
    const std::string name = "CROSS SECTION " + std::to_string(i + 1);
    const std::string place = store.places.placeLine("CROSS SECTIONS", name);
    const auto& p = section.topProperties;
    // Property 1 is the area, 2 and 3 the second moments. Both warnings can be raised for one
    // section.
    if (p[1] == 0.0) {
      out.push_back({place, name + ": A PIPE WITH ITS DIAMETERS GIVEN HAS AREA 0; THE PILE IS "
                                   "TAKEN AS RIGID AXIALLY"});
    }
    // The second of the two moments counts only in a space analysis, so a plane problem may leave
    // it 0.
    const bool space = store.control.analysis() == AnalysisType::Space;
    if (p[2] == 0.0 || (space && p[3] == 0.0)) {
      out.push_back({place, name + ": A PIPE WITH ITS DIAMETERS GIVEN HAS A SECOND MOMENT 0; "
                                   "THE ANALYSIS USES 0.0491 D1**4, THAT OF A SOLID SECTION"});
    }
  }
}

}  // namespace

std::vector<InputWarning> inputWarnings(const ProblemStore& store) {
  std::vector<InputWarning> warnings;
  pilePositions(store, warnings);
  horizontalPiles(store, warnings);
  pipeSections(store, warnings);
  soilLayers(store, warnings);
  return warnings;
}

void WARNINPUT(RunContext& context, const ProblemStore& store) {
  ReportStream& runtime = context.files[StreamId::Runtime];
  // Each warning takes three lines: the title, the place and the indented finding.
  for (const InputWarning& warning : inputWarnings(store)) {
    runtime.writeLine("** WARNING **  INPUT THAT IS LEGAL BUT PROBABLY NOT MEANT");
    runtime.writeLine(warning.place);
    runtime.writeLine("    " + warning.what);
  }
  // Flushed so that the warnings are in the file before the analysis goes on.
  runtime.flush();
}

}  // namespace pilecap
