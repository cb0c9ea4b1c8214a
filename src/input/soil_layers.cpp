#include "input/soil_layers.h"

#include <string>

#include "input/capacity.h"
#include "input/value_checks.h"

namespace pilecap {

namespace {

using namespace soil_type;

// ---------------------------------------------------------------------------------------
// Reading

constexpr int kParameterRows = capacity::kSoilRowsPerLayer;
// The messages in readRows spell out the limits 2 and 10 as text, so a change to either capacity
// has to be repeated there.
constexpr int kMaxRowValues = capacity::kSoilRowValues;

// Every clay, sand and silt criterion builds its resistance on the effective unit weight,
// and so does vuggy limestone beyond its second segment. User curves and the elastic
// subgrade never read it, and weak rock only prints it.
bool needsUnitWeight(int soilType) {
  return soilType != kUserCurves && soilType != kWeakRock && soilType != kElasticSubgrade;
}

constexpr std::size_t kParameterSlots = 9;
constexpr double kRightAngle = 90.0;  // degrees
// Water weighs 62.4 lb/ft3 or 9.81 kN/m3 and no soil or rock three times as much; this bound
// lies far above both in every unit of the file, and a unit weight of 1e30 kept a run
// iterating for more than 20 s.
constexpr double kLargestUnitWeight = 1.0e4;

bool usesFrictionAngle(int soilType) {
  return soilType == kSand || soilType == kSilt || soilType == kApiSand;
}

class LayerReader {
 public:
  LayerReader(RecordReader& reader, int number)
      : reader_(reader),
        number_(number),
        name_("LAYER " + std::to_string(number)),
        where_("SOIL LAYER " + std::to_string(number) + ": ") {}

  // Reads one layer; false once the run has ended.
  bool read(const SoilLayer* above, SoilLayer& layer) {
    return readType(layer) && readDepths(above, layer) && readRows(layer);
  }
  int typeLine() const { return typeLine_; }

 private:
  // The result is always false, so a check can report and leave in a single return statement.
  bool invalid(const std::string& what) {
    reader_.invalid(where_ + what);
    return false;
  }

  bool readType(SoilLayer& layer) {
    int unused = 0;
    if (!boundedRecord(reader_, {integerField(unused, name_ + " FIRST INTEGER"),
                                 integerField(layer.soilType, name_ + " SOIL TYPE")})) {
      return false;
    }
    typeLine_ = reader_.lineNumber();
    if (layer.soilType < kFirst || layer.soilType > kLast) {
      return invalid("SOIL TYPE MUST BE FROM 1 TO 14, FOUND " + std::to_string(layer.soilType));
    }
    return true;
  }

  bool readDepths(const SoilLayer* above, SoilLayer& layer) {
    if (!boundedRecord(reader_, {realField(layer.topX, name_ + " TOP X"),
                                 realField(layer.bottomX, name_ + " BOTTOM X")})) {
      return false;
    }
    if (layer.bottomX <= layer.topX) return invalid("BOTTOM X MUST BE BELOW TOP X");
    if (above != nullptr && layer.topX < above->bottomX) {
      return invalid("TOP X MUST NOT BE ABOVE THE BOTTOM X OF LAYER " +
                     std::to_string(number_ - 1));
    }
    return true;
  }

  bool readRows(SoilLayer& layer) {
    int rows = 0;
    int values = 0;
    if (!boundedRecord(reader_, {integerField(rows, name_ + " NUMBER OF ROWS"),
                                 integerField(values, name_ + " VALUES PER ROW")})) {
      return false;
    }
    if (rows != kParameterRows) {
      return invalid("NUMBER OF PARAMETER ROWS MUST BE 2, FOUND " + std::to_string(rows));
    }
    if (values < 1 || values > kMaxRowValues) {
      return invalid("NUMBER OF VALUES PER ROW MUST BE FROM 1 TO 10, FOUND " +
                     std::to_string(values));
    }
    const std::size_t count = static_cast<std::size_t>(values);
    return readRow(std::span(layer.top).first(count), "TOP", layer.soilType) &&
           readRow(std::span(layer.bottom).first(count), "BOTTOM", layer.soilType);
  }

  bool readRow(std::span<double> values, const std::string& which, int soilType) {
    if (!boundedReals(reader_, values, name_ + " " + which + " ROW VALUE")) return false;
    if (needsUnitWeight(soilType) && values[0] <= 0.0) {
      return invalid("EFFECTIVE UNIT WEIGHT AT THE " + which + " MUST BE POSITIVE FOR SOIL TYPE " +
                     std::to_string(soilType));
    }
    // Weak rock has no estimate for its modulus or its strain factor krm.
    if (soilType == soil_type::kWeakRock && !(values.size() > 5 && values[4] > 0.0)) {
      return invalid("WEAK ROCK: YOUNG MODULUS ER (VALUE 5) AT THE " + which +
                     " MUST BE GREATER THAN 0");
    }
    if (soilType == soil_type::kWeakRock && !(values.size() > 5 && values[5] > 0.0)) {
      return invalid("WEAK ROCK: KRM (VALUE 6) AT THE " + which + " MUST BE GREATER THAN 0");
    }
    // Every slot holds a weight, a strength, an angle, a modulus, a strain or a ratio: none
    // is negative (a zero asks for an estimate or means none); a negative cohesion kept a
    // run iterating for more than 20 s. The tenth value is not used.
    for (std::size_t slot = 0; slot < values.size() && slot < kParameterSlots; ++slot) {
      if (values[slot] < 0.0) {
        return invalid(which + " ROW VALUE " + std::to_string(slot + 1) + " IS " +
                       messageReal(values[slot]) + ", IT MUST NOT BE NEGATIVE");
      }
    }
    if (values[0] > kLargestUnitWeight) {
      return invalid("EFFECTIVE UNIT WEIGHT AT THE " + which + " IS " + messageReal(values[0]) +
                     ", IT MUST NOT EXCEED " + messageReal(kLargestUnitWeight));
    }
    // The sand and silt criteria take the tangent of the friction angle.
    if (usesFrictionAngle(soilType) && values.size() > 2 && !(values[2] < kRightAngle)) {
      return invalid(which + " ROW VALUE 3, THE FRICTION ANGLE, IS " + messageReal(values[2]) +
                     ", IT MUST BE BELOW 90 DEGREES");
    }
    return true;
  }

  RecordReader& reader_;
  int number_;
  int typeLine_ = 0;
  // Field labels start with name_ and messages with where_: for layer 3 these are "LAYER 3" and
  // "SOIL LAYER 3: ".
  std::string name_;
  std::string where_;
};

}  // namespace

void readSoilLayers(RecordReader& reader, RunContext& context, ProblemStore& store) {
  if (!reader.heading("soil layers")) return;
  int count = 0;
  if (!boundedRecord(reader, {integerField(count, "number of soil layers")})) return;
  if (!checkCount(reader, context, "SOIL LAYERS", count, capacity::kSoilLayers)) return;
  std::vector<SoilLayer> layers(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    const SoilLayer* above = n > 1 ? &layers[static_cast<std::size_t>(n) - 2] : nullptr;
    LayerReader layer(reader, n);
    if (!layer.read(above, layers[static_cast<std::size_t>(n) - 1])) return;
    store.places.note("SOIL LAYERS", "LAYER " + std::to_string(n), layer.typeLine());
  }
  store.soilLayers = std::move(layers);
}

}  // namespace pilecap
