// The plot file read back (`<stem>.plot`, the engine's data for a front end's plots): the
// generated axial load-settlement curves, the generated torque-rotation curves and the p-y
// curves the input asks to print, as text lines in internal units. Lines outside these
// blocks (a flexible cap's case lines, say) are skipped.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace pilecap::cli {

// One point of a generated axial or torsional curve: the load (torque) and the displacement
// (rotation) it takes, in the order the file prints them.
struct LoadPoint {
  double load = 0.0;
  double displacement = 0.0;
};

struct LoadCurve {
  int number = 0;
  std::vector<LoadPoint> points;
};

struct PyPoint {
  double y = 0.0;
  double p = 0.0;
};

// A print request of the p-y curves: its number, the pile row and, for a generated curve, its
// depth x (X coordinate below the origin) and its points. A request whose curve was not
// generated has no depth and no points.
struct PrintedPyCurve {
  int request = 0;
  int pile = 0;
  std::optional<double> depth;
  std::vector<PyPoint> points;
};

struct GeneratedCurves {
  std::vector<LoadCurve> loadSettlement;
  std::vector<LoadCurve> torqueRotation;
  std::vector<PrintedPyCurve> py;
};

enum class PlotFileFault {
  BadCount,        // a block's count of curves or requests is not one whole number
  BadCurveHeader,  // a curve's or request's line is not three whole numbers
  BadPoint,        // a point is not the values its block prints
  EndsEarly,       // the file ends inside a block
};

struct PlotFileProblem {
  PlotFileFault fault = PlotFileFault::EndsEarly;
  int line = 0;  // from 1; the line after the last for an early end
};

// "line 12: a point is not ..." for the results' list of what is missing.
std::string describe(const PlotFileProblem& problem);

// The curves of every whole block and curve before a problem, and the problem if any.
struct PlotFileContents {
  GeneratedCurves curves;
  std::optional<PlotFileProblem> problem;
};

PlotFileContents readPlotFile(std::istream& plot);

// Nothing when the file is missing (the run ended before the engine opened its files).
std::optional<PlotFileContents> readPlotFile(const std::filesystem::path& path);

}  // namespace pilecap::cli
