/*
 * Turns a Plot into SVG text by string building. frameOf measures the finite data, rounds both
 * ranges outward to ticks and fixes the two scales and the height; the drawing helpers then share
 * that one Frame, so grid, curves and labels agree on every pixel. renderPlot joins their
 * fragments in painting order. renderLegend uses the same legend rows without a chart, and text
 * from the caller passes through xmlEscaped before it enters the markup.
 */
#include "svg_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace pilecap::cli {
namespace {

// Okabe and Ito's palette without its yellow, which is too pale on white.
constexpr std::array<std::string_view, 7> kColours{"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                                   "#E69F00", "#56B4E9", "#000000"};
// The empty entry means a solid line: strokeOf then leaves the dash attribute out.
constexpr std::array<std::string_view, 3> kDashes{"", "6 3", "2 2"};

// The frame of a chart in pixels.
constexpr double kWidth = 300;
constexpr double kPlotHeight = 300;
constexpr double kLeft = 66;
constexpr double kRight = 30;
constexpr double kTop = 26;
constexpr double kBottom = 42;
constexpr double kLegendRow = 14;
constexpr int kHorizontalTicks = 4;
constexpr int kVerticalTicks = 6;

// Starts inside out, so the first finite value sets both ends and low > high means that nothing
// finite was added. Infinities and NaN are ignored, since one of them would spoil the scale of the
// whole axis.
struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();

  void add(double value) {
    if (!std::isfinite(value)) return;
    low = std::min(low, value);
    high = std::max(high, value);
  }
  bool empty() const { return low > high; }
};

// A pixel coordinate to a tenth, without a trailing ".0": the bulk of a large page, so
// written digit by digit rather than through printf.
void appendPx(std::string& out, double value) {
  // Rounding comes before the sign is looked at: 12.34 becomes 123 and prints "12.3", 12.0 becomes
  // 120 and prints "12", and -0.04 becomes 0 and prints "0" rather than "-0".
  const long long tenths = std::llround(value * 10.0);
  if (tenths < 0) out += '-';
  const unsigned long long magnitude =
      static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
  out += std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + magnitude % 10);
  }
}

std::string px(double value) {
  std::string out;
  appendPx(out, value);
  return out;
}

// Maps data values onto pixels along one axis.
struct Scale {
  double low = 0.0;
  double high = 1.0;
  double from = 0.0;  // pixel of `low`
  double to = 1.0;    // pixel of `high`

  // Linear, and `from` may be the larger pixel, which turns the axis round. With ticks from 0 to
  // 10 over pixels 66 to 270, the value 5 lands on 66 + 0.5 * 204 = 168. low and high must differ;
  // frameOf takes them from the first and last tick.
  double operator()(double value) const {
    return from + (value - low) / (high - low) * (to - from);
  }
};

struct Frame {
  double plotWidth = kWidth - kLeft - kRight;
  // 26 + 300 + 42 = 368 pixels without a legend; frameOf adds the legend rows.
  double height = kTop + kPlotHeight + kBottom;
  std::vector<double> hTicks;
  std::vector<double> vTicks;
  Scale h;
  Scale v;
};

Range horizontalRange(const Plot& plot) {
  Range range;
  for (const PlotSeries& series : plot.series) {
    for (const PlotPoint& point : series.points) range.add(point.h);
  }
  for (const PlotArea& area : plot.areas) {
    for (const PlotPoint& point : area.outline) range.add(point.h);
  }
  return range;
}

Range verticalRange(const Plot& plot) {
  Range range;
  for (const PlotSeries& series : plot.series) {
    for (const PlotPoint& point : series.points) range.add(point.v);
  }
  for (const PlotArea& area : plot.areas) {
    for (const PlotPoint& point : area.outline) range.add(point.v);
  }
  // Levels and zones widen the vertical range too, so a ground line or a pile section outside the
  // curves still falls within the plot.
  for (const PlotLevel& level : plot.levels) range.add(level.v);
  for (const PlotZone& zone : plot.zones) {
    range.add(zone.from);
    range.add(zone.to);
  }
  return range;
}

// Must count the same entries that legendBody draws, or the legend would run past the bottom of
// the picture or leave a gap there.
std::size_t legendRows(const Plot& plot) {
  return plot.legend ? plot.series.size() + plot.areas.size() : 0;
}

Frame frameOf(const Plot& plot) {
  Frame frame;
  const Range hr = horizontalRange(plot);
  const Range vr = verticalRange(plot);
  // Without finite data the axis runs from 0 to 1, so an empty chart still gets a frame and
  // labels.
  frame.hTicks = hr.empty() ? roundTicks(0, 1, kHorizontalTicks)
                            : roundTicks(hr.low, hr.high, kHorizontalTicks);
  frame.vTicks =
      vr.empty() ? roundTicks(0, 1, kVerticalTicks) : roundTicks(vr.low, vr.high, kVerticalTicks);
  // The scale spans the outer ticks, not the data. As these enclose the data, no finite point is
  // drawn outside the frame and the end ticks sit on its edges.
  frame.h = Scale{frame.hTicks.front(), frame.hTicks.back(), kLeft, kLeft + frame.plotWidth};
  const double top = kTop;
  const double bottom = kTop + kPlotHeight;
  // SVG counts y from the top down. A downward axis therefore maps its lowest tick to the top
  // edge, and an upward one maps it to the bottom edge.
  frame.v = plot.vertical.downward ? Scale{frame.vTicks.front(), frame.vTicks.back(), top, bottom}
                                   : Scale{frame.vTicks.front(), frame.vTicks.back(), bottom, top};
  frame.height += static_cast<double>(legendRows(plot)) * kLegendRow;
  return frame;
}

std::string strokeOf(std::size_t style) {
  const SeriesStyle s = seriesStyle(style);
  std::string text = " stroke=\"" + s.colour + "\"";
  if (!s.dashes.empty()) text += " stroke-dasharray=\"" + s.dashes + "\"";
  return text;
}

// A path through the finite points; a point that is no number breaks the line.
std::string pathData(const std::vector<PlotPoint>& points, const Frame& frame) {
  std::string d;
  bool pen = false;
  for (const PlotPoint& point : points) {
    if (!std::isfinite(point.h) || !std::isfinite(point.v)) {
      pen = false;
      continue;
    }
    // The pen is up at the start and after a gap, and a move then begins a new stretch. Four
    // points of which the second is NaN give "M", " M" and "L", each followed by its coordinates;
    // the neighbours of the gap are not joined.
    d += pen ? "L" : (d.empty() ? "M" : " M");
    appendPx(d, frame.h(point.h));
    d += ',';
    appendPx(d, frame.v(point.v));
    pen = true;
  }
  return d;
}

std::string gridAndFrame(const Frame& frame) {
  const double bottom = kTop + kPlotHeight;
  std::string out = "<rect class=\"plot-area\" x=\"" + px(kLeft) + "\" y=\"" + px(kTop) +
                    "\" width=\"" + px(frame.plotWidth) + "\" height=\"" + px(kPlotHeight) +
                    "\" fill=\"#fff\" stroke=\"#888\"/>\n<g class=\"grid\" stroke=\"#e4e4e4\">";
  for (const double tick : frame.hTicks) {
    const std::string x = px(frame.h(tick));
    out += "<line x1=\"" + x + "\" y1=\"" + px(kTop) + "\" x2=\"" + x + "\" y2=\"" + px(bottom) +
           "\"/>";
  }
  for (const double tick : frame.vTicks) {
    const std::string y = px(frame.v(tick));
    out += "<line x1=\"" + px(kLeft) + "\" y1=\"" + y + "\" x2=\"" + px(kLeft + frame.plotWidth) +
           "\" y2=\"" + y + "\"/>";
  }
  out += "</g>\n";
  // The zero line is drawn only when zero lies strictly inside the axis; at either end it would
  // fall on the frame.
  if (frame.h.low < 0 && frame.h.high > 0) {
    const std::string x = px(frame.h(0.0));
    out += "<line class=\"zero\" x1=\"" + x + "\" y1=\"" + px(kTop) + "\" x2=\"" + x + "\" y2=\"" +
           px(bottom) + "\" stroke=\"#999\"/>\n";
  }
  return out;
}

std::string zonesOf(const Plot& plot, const Frame& frame) {
  if (plot.zones.empty()) return {};
  std::string out = "<g class=\"zones\" stroke=\"#666\" stroke-width=\"0.5\">";
  // The strip starts 4 pixels right of the plot and is 10 wide, which fits in the right margin of
  // 30.
  const std::string x = px(kLeft + frame.plotWidth + 4);
  for (std::size_t k = 0; k < plot.zones.size(); ++k) {
    const PlotZone& zone = plot.zones[k];
    const double y1 = frame.v(zone.from);
    const double y2 = frame.v(zone.to);
    // An SVG rectangle needs its upper edge and a height that is not negative. Which zone end is
    // higher depends on the axis direction and on the order of from and to, hence the minimum and
    // the absolute difference.
    out += "<rect class=\"zone\" x=\"" + x + "\" y=\"" + px(std::min(y1, y2)) +
           "\" width=\"10\" height=\"" + px(std::abs(y2 - y1)) + "\" fill=\"" +
           (k % 2 == 0 ? "#d9d9d9" : "#a6a6a6") + "\"><title>" + xmlEscaped(zone.label) +
           "</title></rect>";
  }
  return out + "</g>\n";
}

std::string areasOf(const Plot& plot, const Frame& frame) {
  if (plot.areas.empty()) return {};
  std::string out = "<g class=\"areas\">";
  for (const PlotArea& area : plot.areas) {
    // The "Z" closes the outline back to its last move, so the caller need not repeat the first
    // point.
    out += "<path class=\"area\" data-label=\"" + xmlEscaped(area.label) + "\" d=\"" +
           pathData(area.outline, frame) + "Z\" fill=\"" + seriesStyle(area.style).colour +
           "\" fill-opacity=\"0.18\" stroke=\"none\"/>";
  }
  return out + "</g>\n";
}

std::string levelsOf(const Plot& plot, const Frame& frame) {
  if (plot.levels.empty()) return {};
  std::string out = "<g class=\"levels\">";
  for (const PlotLevel& level : plot.levels) {
    const std::string y = px(frame.v(level.v));
    out += "<line class=\"level\" x1=\"" + px(kLeft) + "\" y1=\"" + y + "\" x2=\"" +
           px(kLeft + frame.plotWidth) + "\" y2=\"" + y +
           "\" stroke=\"#8c510a\" stroke-dasharray=\"4 2\"/><text x=\"" +
           px(kLeft + frame.plotWidth - 2) + "\" y=\"" + px(frame.v(level.v) - 2) +
           "\" text-anchor=\"end\" fill=\"#8c510a\">" + xmlEscaped(level.label) + "</text>";
  }
  return out + "</g>\n";
}

std::string seriesOf(const Plot& plot, const Frame& frame) {
  std::string out = "<g class=\"lines\" fill=\"none\" stroke-width=\"1.6\">";
  for (const PlotSeries& series : plot.series) {
    out += "<path class=\"series\" data-label=\"" + xmlEscaped(series.label) + "\" d=\"" +
           pathData(series.points, frame) + "\"" + strokeOf(series.style) + "/>";
  }
  return out + "</g>\n";
}

std::string horizontalAxis(const Plot& plot, const Frame& frame) {
  const double bottom = kTop + kPlotHeight;
  // roundTicks spaces its ticks evenly, so the first gap stands for all of them; tickText derives
  // the number of decimals from it.
  const double step = frame.hTicks.size() > 1 ? frame.hTicks[1] - frame.hTicks[0] : 1.0;
  std::string out = "<g class=\"axis horizontal\"><line class=\"axis-line\" x1=\"" + px(kLeft) +
                    "\" y1=\"" + px(bottom) + "\" x2=\"" + px(kLeft + frame.plotWidth) +
                    "\" y2=\"" + px(bottom) + "\" stroke=\"#000\"/>";
  for (const double tick : frame.hTicks) {
    const std::string x = px(frame.h(tick));
    out += "<line class=\"tick\" x1=\"" + x + "\" y1=\"" + px(bottom) + "\" x2=\"" + x +
           "\" y2=\"" + px(bottom + 4) + "\" stroke=\"#000\"/><text class=\"tick-label\" x=\"" + x +
           "\" y=\"" + px(bottom + 14) + "\" text-anchor=\"middle\">" + tickText(tick, step) +
           "</text>";
  }
  out += "<text class=\"axis-label\" x=\"" + px(kLeft + frame.plotWidth / 2) + "\" y=\"" +
         px(bottom + 32) + "\" text-anchor=\"middle\">" + xmlEscaped(plot.horizontal.label) +
         "</text></g>\n";
  return out;
}

std::string verticalAxis(const Plot& plot, const Frame& frame) {
  const double step = frame.vTicks.size() > 1 ? frame.vTicks[1] - frame.vTicks[0] : 1.0;
  std::string out = "<g class=\"axis vertical\"><line class=\"axis-line\" x1=\"" + px(kLeft) +
                    "\" y1=\"" + px(kTop) + "\" x2=\"" + px(kLeft) + "\" y2=\"" +
                    px(kTop + kPlotHeight) + "\" stroke=\"#000\"/>";
  for (const double tick : frame.vTicks) {
    const std::string y = px(frame.v(tick));
    out += "<line class=\"tick\" x1=\"" + px(kLeft - 4) + "\" y1=\"" + y + "\" x2=\"" + px(kLeft) +
           "\" y2=\"" + y + "\" stroke=\"#000\"/><text class=\"tick-label\" x=\"" + px(kLeft - 6) +
           "\" y=\"" + px(frame.v(tick) + 3.5) + "\" text-anchor=\"end\">" + tickText(tick, step) +
           "</text>";
  }
  // The label is turned by a quarter about its own anchor (14, middle), so it reads upward and
  // stays centred along the plot.
  const std::string middle = px(kTop + kPlotHeight / 2);
  out += "<text class=\"axis-label\" x=\"14\" y=\"" + middle +
         "\" text-anchor=\"middle\" transform=\"rotate(-90 14 " + middle + ")\">" +
         xmlEscaped(plot.vertical.label) + "</text></g>\n";
  return out;
}

std::string legendEntry(const std::string& label, std::size_t style, bool area, double y) {
  const std::string sample =
      area ? "<rect x=\"8\" y=\"" + px(y - 5) + "\" width=\"22\" height=\"8\" fill=\"" +
                 seriesStyle(style).colour + "\" fill-opacity=\"0.18\"/>"
           : "<line x1=\"8\" y1=\"" + px(y - 1) + "\" x2=\"30\" y2=\"" + px(y - 1) +
                 "\" stroke-width=\"1.6\"" + strokeOf(style) + "/>";
  return "<g class=\"legend-entry\">" + sample + "<text x=\"36\" y=\"" + px(y + 3) + "\">" +
         xmlEscaped(label) + "</text></g>";
}

std::string legendBody(const std::vector<PlotSeries>& series, const std::vector<PlotArea>& areas,
                       double top) {
  std::string out;
  // y is the middle of a row, 7 pixels below its top; legendEntry places the sample and the text
  // relative to it.
  double y = top + kLegendRow / 2;
  // Areas come before series, and the caller's order is kept within each group.
  for (const PlotArea& area : areas) {
    out += legendEntry(area.label, area.style, true, y);
    y += kLegendRow;
  }
  for (const PlotSeries& line : series) {
    out += legendEntry(line.label, line.style, false, y);
    y += kLegendRow;
  }
  return out;
}

std::string svgOpening(std::string_view kind, double width, double height,
                       const std::string& title) {
  return "<svg class=\"" + std::string(kind) + "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         px(width) + "\" height=\"" + px(height) + "\" viewBox=\"0 0 " + px(width) + " " +
         px(height) + "\" font-family=\"sans-serif\" font-size=\"10\" role=\"img\" aria-label=\"" +
         xmlEscaped(title) + "\">\n";
}

}  // namespace

// The colour changes fastest and the dash moves on after each full palette. Style 8 gives colour 8
// % 7 = 1 and dash 8 / 7 = 1, the second colour with "6 3"; style 21 looks like style 0 again.
SeriesStyle seriesStyle(std::size_t style) {
  return {std::string(kColours[style % kColours.size()]),
          std::string(kDashes[(style / kColours.size()) % kDashes.size()])};
}

std::vector<double> roundTicks(double low, double high, int target) {
  if (!std::isfinite(low) || !std::isfinite(high)) return {0.0, 1.0};
  if (low > high) std::swap(low, high);
  // A range of no width, or one that is only rounding noise, would give a useless step, and log10
  // of zero for equal ends. It is widened by a tenth of its value: 5 to 5 becomes 4.5 to 5.5. At
  // zero a tenth would be nothing, so 0 to 0 becomes -1 to 1.
  if (high - low <= 1e-12 * std::max(std::abs(low), std::abs(high))) {
    const double pad = low == 0.0 ? 1.0 : std::abs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  // For 0 to 37 with a target of 6 the raw step is 37 / 5 = 7.4 and the magnitude 1. The factors
  // 1, 2 and 5 are too small, so the step stays 10 and the ticks are 0, 10, 20, 30 and 40. The
  // target guides the step but does not fix the count.
  const double raw = (high - low) / std::max(target - 1, 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10.0 * magnitude;
  for (const double factor : {1.0, 2.0, 5.0}) {
    // The small allowance keeps a raw step that rounding lifted just above a round value from
    // jumping to the next larger step.
    if (factor * magnitude >= raw * (1 - 1e-9)) {
      step = factor * magnitude;
      break;
    }
  }
  // Rounding outward makes the ticks enclose the range. The 1e-9 absorbs division noise: a
  // quotient of 2.9999999999 counts as 3 and adds no extra tick below.
  const double first = std::floor(low / step + 1e-9);
  const double last = std::ceil(high / step - 1e-9);
  std::vector<double> ticks;
  // Each tick is a multiple of the step, not a running sum, so rounding errors do not pile up
  // along the axis.
  for (double k = first; k <= last; k += 1.0) ticks.push_back(k * step);
  return ticks;
}

std::string tickText(double value, double step) {
  // A tick that is zero but for rounding must not print as "-0" or as a tiny number.
  if (std::abs(value) < std::abs(step) * 1e-6) return "0";
  const double largest = std::max(std::abs(value), std::abs(step));
  std::array<char, 32> text{};
  if (largest >= 1e6 || std::abs(step) < 1e-4) {
    std::snprintf(text.data(), text.size(), "%.3g", value);
  } else {
    // Just enough decimals to show the step: 0.5 has a floored logarithm of -1 and gets one
    // decimal, so 2.5 prints "2.5"; a step of 20 gets none.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(std::abs(step)))));
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  }
  return text.data();
}

std::string renderPlot(const Plot& plot) {
  const Frame frame = frameOf(plot);
  std::string out = svgOpening("plot", kWidth, frame.height, plot.title);
  out += "<title>" + xmlEscaped(plot.title) + "</title>\n";
  out += "<text class=\"title\" x=\"" + px(kLeft + frame.plotWidth / 2) +
         "\" y=\"15\" text-anchor=\"middle\" font-weight=\"bold\">" + xmlEscaped(plot.title) +
         "</text>\n";
  // SVG paints in document order, so the grid must come first and the curves after the areas, or
  // the fills and the white background would cover them.
  out += gridAndFrame(frame);
  out += zonesOf(plot, frame);
  out += areasOf(plot, frame);
  out += levelsOf(plot, frame);
  out += seriesOf(plot, frame);
  out += horizontalAxis(plot, frame);
  out += verticalAxis(plot, frame);
  if (plot.legend) {
    // The legend begins at 368, where the picture would end without it, in the rows that frameOf
    // added to the height.
    out += "<g class=\"legend\">" +
           legendBody(plot.series, plot.areas, kTop + kPlotHeight + kBottom) + "</g>\n";
  }
  return out + "</svg>";
}

std::string renderLegend(const std::vector<PlotSeries>& series,
                         const std::vector<PlotArea>& areas) {
  // The 4 extra pixels leave 2 above the rows, which is the top passed to legendBody, and 2 below.
  const double height = static_cast<double>(series.size() + areas.size()) * kLegendRow + 4;
  return svgOpening("legend", 640, height, "legend") + legendBody(series, areas, 2) + "</svg>";
}

std::string xmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the source characters, so the "&" of an entity just written is not escaped
  // again. A single quote passes unchanged, which is why attribute values here stand in double
  // quotes.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace pilecap::cli
