// A small plotter of line charts as inline SVG, for the results page: axes with round ticks,
// series in a colour-blind-safe palette (Okabe and Ito, 2008) with dashes once the colours
// are used up, shaded areas, and marks along the vertical axis (a ground line, the pile's
// sections). The vertical axis may point downward, as depth does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pilecap::cli {

struct PlotPoint {
  double h = 0.0;  // along the horizontal axis
  double v = 0.0;  // along the vertical axis
};

struct PlotAxis {
  std::string label;  // "moment z-dir (lb-in)"
  bool downward = false;
};

struct PlotSeries {
  std::string label;
  std::size_t style = 0;  // index into the palette and dashes, see seriesStyle
  std::vector<PlotPoint> points;
};

// A closed outline filled lightly: an envelope between its minimum and maximum.
struct PlotArea {
  std::string label;
  std::size_t style = 0;
  std::vector<PlotPoint> outline;
};

// A horizontal line across the plot at a value of the vertical axis.
struct PlotLevel {
  double v = 0.0;
  std::string label;  // "ground"
};

// A stretch of the vertical axis shown in a strip beside it.
struct PlotZone {
  double from = 0.0;
  double to = 0.0;
  std::string label;  // "D 16 in"
};

struct Plot {
  std::string title;
  PlotAxis horizontal;
  PlotAxis vertical;
  std::vector<PlotSeries> series;
  std::vector<PlotArea> areas;
  std::vector<PlotLevel> levels;
  std::vector<PlotZone> zones;
  bool legend = false;  // a legend of series and areas below the axes
};

struct SeriesStyle {
  std::string colour;  // "#0072B2"
  std::string dashes;  // empty for a solid line, else an SVG dash array
};

// Seven colours, then the same seven dashed, then dotted, and so on.
SeriesStyle seriesStyle(std::size_t style);

// Round ticks (1, 2 or 5 times a power of ten) covering [low, high], about `target` of them;
// the first and last enclose the range. A range of one value is widened around it.
std::vector<double> roundTicks(double low, double high, int target = 5);

// A tick value as short text: "0", "2.5", "-400", "1.5e+06".
std::string tickText(double value, double step);

// The chart as one <svg> element of class "plot".
std::string renderPlot(const Plot& plot);

// A legend alone, as one <svg> element of class "legend", for charts that share their series.
std::string renderLegend(const std::vector<PlotSeries>& series, const std::vector<PlotArea>& areas);

// Text made safe inside XML character data and attribute values.
std::string xmlEscaped(const std::string& text);

}  // namespace pilecap::cli
