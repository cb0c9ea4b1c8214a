// The load-settlement file read back (`<stem>.lsc`): per pile property the axial load-transfer
// curves from which its load-settlement curve is generated — the t-z curves along the pile,
// the q-w curve at the tip — and the table of each pass (pull-out, then bearing) of head and
// tip values. Text in internal units, each block with its own unit-label line. The torsional
// blocks that follow (T-q curves, the torque tables) and any other line are skipped.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace pilecap::cli {

struct TzPoint {
  double t = 0.0;  // side resistance per area
  double z = 0.0;  // movement
};

struct TzCurve {
  int number = 0;
  double depth = 0.0;  // X coordinate below the origin
  std::vector<TzPoint> points;
};

struct QwPoint {
  double q = 0.0;  // tip force
  double w = 0.0;  // tip movement
};

// One row of a pass: the head and tip values for one assumed tip movement.
struct MarchRow {
  double topLoad = 0.0;
  double topMovement = 0.0;
  double tipMovement = 0.0;
  double tipLoad = 0.0;
};

enum class MarchPass { PullOut, Bearing };

struct MarchTable {
  MarchPass pass = MarchPass::PullOut;  // the curves printed before it: t-z pull-out, q-w bearing
  std::vector<MarchRow> rows;
};

// The unit of each value as its block's label line prints it, in the front end's spelling
// (unitFromLabel); empty where the file has no such block.
struct LoadTransferUnits {
  std::string depth, t, z;
  std::string q, w;
  std::string topLoad, topMovement, tipMovement, tipLoad;
};

struct LoadTransferCurves {
  int property = 0;
  LoadTransferUnits units;
  std::vector<TzCurve> tz;
  std::optional<std::vector<QwPoint>> qw;
  std::vector<MarchTable> march;
};

enum class LoadSettlementFault {
  BadProperty,     // a title's pile property is not one whole number
  BadColumnHeads,  // the column heads are not those of the block
  BadUnitLabels,   // the unit-label line has not one label per column
  BadCurveLine,    // a t-z curve's line is not its number, its number of points and its depth
  BadPoint,        // a point or row is not the numbers of its block
  EndsEarly,       // the file ends inside a block
};

enum class LoadSettlementBlock { TzCurves, QwCurve, March };

struct LoadSettlementProblem {
  LoadSettlementFault fault = LoadSettlementFault::EndsEarly;
  LoadSettlementBlock block = LoadSettlementBlock::TzCurves;
  int line = 0;  // from 1; the line after the last for an early end
};

// "line 57: a point of the t-z curves is not ..." for the results' list of what is missing.
std::string describe(const LoadSettlementProblem& problem);

// Every whole curve and table before a problem, in file order (a property whose curve is
// generated twice has two entries), and the problem if any.
struct LoadSettlementContents {
  std::vector<LoadTransferCurves> properties;
  std::optional<LoadSettlementProblem> problem;
};

LoadSettlementContents readLoadSettlementFile(std::istream& lsc);

// Nothing when the file is missing (the run ended before the engine opened its files).
std::optional<LoadSettlementContents> readLoadSettlementFile(const std::filesystem::path& path);

}  // namespace pilecap::cli
