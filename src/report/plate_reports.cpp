/*
 * Turns the plate model and its solution state into finished text lines, and leaves writing them
 * to the caller. Numbers in exponent form pass through one helper that rewrites the C library's
 * output with a leading zero, so column widths agree between the iteration lines, node tables,
 * stress tables and pile head table. Stresses are not read from the state: they are recomputed
 * element by element from the model and a displacement vector holding six values per node. The
 * step results reuse the nodal averages, and their column order must match the names given in the
 * results header. Nothing is kept between calls.
 */
#include "report/plate_reports.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "format/line_builder.h"
#include "format/line_helpers.h"
#include "plate/model_element.h"

namespace pilecap {

namespace {

// Text beyond 255 characters is cut, so long rows are built by appending short pieces rather than
// by one format. Strings must be passed as C strings, since the values go straight to snprintf.
std::string formatted(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Exponent form with a leading zero, as the plate reports print their numbers: " 0.1234E-03".
std::string exponent(int width, int digits, double value) {
  // Zero needs its own branch: the exponent shift below would turn it into 0.0000E+01 instead of
  // 0.0000E+00. Negative zero also compares equal here and so prints without a sign.
  if (value == 0.0) return formatted("%*s", width, (std::string("0.") + std::string(static_cast<std::size_t>(digits), '0') + "E+00").c_str());
  char mantissa[64];
  // One digit stands before the point, so digits - 1 decimals give the wanted count. Rounding
  // happens here, before the shift, so a carry is already in the exponent: 9.99996 with 4 digits
  // becomes 1.000E+01 and then 0.1000E+02.
  std::snprintf(mantissa, sizeof mantissa, "%.*E", digits - 1, value);
  // d.dddE±xx → 0.ddddE±(xx+1)
  std::string m(mantissa);
  const std::size_t e = m.find('E');
  const bool negative = m[0] == '-';
  std::string digitsText = m.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  // Dropping the point leaves the bare digits to follow "0."; this relies on at least 2 digits
  // being asked for, as with none after the point there is no point to find. For example
  // -1.250E-03 gives 1250, power -2 and the text -0.1250E-02, which fills a width of 11
  // completely.
  digitsText.erase(digitsText.find('.'), 1);
  const int power = std::stoi(m.substr(e + 1)) + 1;
  const std::string text = std::string(negative ? "-" : "") + "0." + digitsText +
                           formatted("E%c%02d", power < 0 ? '-' : '+', power < 0 ? -power : power);
  return formatted("%*s", width, text.c_str());
}

std::string valuesRow(int number, const double* values, int width, int digits) {
  std::string row = formatted("%10d", number);
  for (int i = 0; i < 6; ++i) row += exponent(width, digits, values[i]);
  return row;
}

// The vector holds six values for each node in turn, so node n + 1 starts at offset 6n; nodes are
// numbered from 1 by position.
std::vector<std::string> nodeTable(const char* title, const char* columns,
                                   const Eigen::VectorXd& values) {
  std::vector<std::string> lines{"", std::string("  ") + title, columns};
  for (int n = 0; n < values.size() / 6; ++n) {
    lines.push_back(valuesRow(n + 1, values.data() + 6 * n, 14, 6));
  }
  return lines;
}

}  // namespace

std::vector<std::string> plateAnalysisHeader(AnalysisKind kind, int number,
                                             std::string_view name) {
  constexpr int kNumberWidth = 5;
  constexpr int kNameWidth = 80;
  const bool isCase = kind == AnalysisKind::LoadCase;
  LineBuilder header, title;
  header.put(isCase ? "     LOAD CASE : " : "     LOAD COMB. : ");
  PUTINT(header, kNumberWidth, number);
  header.put(" ");
  title.put(isCase ? "     CASE NAME : " : "     COMB. NAME : ");
  PUTCHARS(title, name, kNameWidth);
  title.put(" ");
  return {"", "", header.take(), title.take()};
}

std::string plateStepLine(int step, double level, double stepLength) {
  return formatted("STEP %5d   TCUR   =%10.4f  DT = %10.4f", step, level, stepLength);
}

std::string plateIterationLine(const plate::IterationNorms& n) {
  return formatted("ITER =%5d ERR1 =", n.iteration) + exponent(11, 4, n.err1) + " ERR2 = " +
         exponent(11, 4, n.err2);
}

// The first line pairs ERR1 with the displacement norms, the second ERR2 with their rotation
// counterparts.
std::vector<std::string> plateIterationNormLines(const plate::IterationNorms& n) {
  return {formatted("ITER =%5d", n.iteration) + exponent(11, 4, n.err1) + " D = " +
              exponent(11, 4, n.correction) + " U =" + exponent(11, 4, n.increment) + " RHS = " +
              exponent(11, 4, n.rightHandSide),
          " ERR2 =" + exponent(11, 4, n.err2) + " R = " + exponent(11, 4, n.rotationCorrection) +
              " RU=" + exponent(11, 4, n.rotationIncrement) + " RRHS= " +
              exponent(11, 4, n.rotationRightHandSide)};
}

std::vector<std::string> plateStepTables(const plate::PlateState& state) {
  std::vector<std::string> lines{"", formatted("   STEP =%5d   TIME =%10.4f", state.step, state.level)};
  const char* displacementColumns =
      "      NODE        X-DISP        Y-DISP        Z-DISP       XZ-ROT.       YZ-ROT.         Z-ROT";
  const char* reactionColumns =
      "      NODE       X-FORCE       Y-FORCE       Z-FORCE     XZ-MOMENT     YZ-MOMENT      Z-MOMENT";
  for (const std::string& line : nodeTable("DISPLACEMENTS", displacementColumns, state.displacement)) {
    lines.push_back(line);
  }
  for (const std::string& line : nodeTable("REACTIONS", reactionColumns, state.reaction)) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> plateStressTables(const plate::PlateModel& model,
                                           const Eigen::VectorXd& displacement) {
  constexpr std::size_t kCount = plate::kResultantCount;
  struct Extreme {
    double value = 0.0;
    int element = 0;
    int point = 0;
  };
  std::vector<std::string> lines{
      "", "  STRESSES",
      "  G,P.    X-COORD.    Y-COORD.    SIGMA_XX    SIGMA_YY    SIGMA_XY    X-MOMENT    "
      "Y-MOMENT   XY-MOMENT  XZ-S,FORCE  YZ-S,FORCE"};
  std::array<Extreme, kCount> largest{}, smallest{};
  bool first = true;
  // Each integration point gives one row and also updates the running extremes, which remember the
  // element number and point where they occurred.
  for (const plate::ElementRecord& element : model.elements) {
    const auto points = plate::elementResultants(
        plate::elementCoordinates(model, element), plate::elementMaterial(model, element),
        model.control.gaussPoints, plate::elementDisplacement(element, displacement));
    lines.push_back(formatted("  ELEMENT NO.=%5d", element.number));
    // An element without resultants keeps its heading but adds no rows and does not touch the
    // extremes.
    if (!points) continue;
    for (std::size_t p = 0; p < points->size(); ++p) {
      const plate::PointResultants& point = (*points)[p];
      const int number = static_cast<int>(p + 1);
      std::string row = formatted("%6d", number) + exponent(12, 4, point.x) + exponent(12, 4, point.y);
      for (std::size_t k = 0; k < kCount; ++k) {
        const Extreme here{point.values[k], element.number, number};
        row += exponent(12, 4, here.value);
        // The first point sets both extremes of each component, so a component that is negative
        // everywhere does not report the initial 0 as its maximum. The strict comparison keeps the
        // earliest location on a tie.
        if (first || here.value > largest[k].value) largest[k] = here;
        if (first || here.value < smallest[k].value) smallest[k] = here;
      }
      // Cleared only after the whole component loop, because every component of the first point
      // must be taken.
      first = false;
      lines.push_back(row);
    }
  }
  for (const auto& [title, extremes] :
       {std::pair{"MAXIMUM STRESSES", &largest}, std::pair{"MINIMUM STRESSES", &smallest}}) {
    // The three labels are 8 characters each and the columns 12 wide, so an extreme stands
    // directly above its element and point. If no point was evaluated, they show zeros.
    std::string stress = "  STRESS", element = "  ELEM. ", point = "  IP    ";
    for (const Extreme& e : *extremes) {
      stress += exponent(12, 4, e.value);
      element += formatted("%12d", e.element);
      point += formatted("%12d", e.point);
    }
    lines.insert(lines.end(), {"", std::string("  ") + title, stress, element, point});
  }
  return lines;
}

// The 14 columns are six displacements and eight stress resultants, in the order plateResultsStep
// writes them.
std::vector<std::string> plateResultsHeader() {
  return {"STEP_DATA", "14",
          "UX UY UZ ROTX ROTY ROTZ SIGMA_XX SIGMA_YY SIGMA_XY MX MY MXY QXZ QYZ "};
}

// Averages the element values at each node without weighting: contributions of 10 and 14 from two
// elements give 12. Elements without resultants are left out of both sum and count.
std::vector<plate::NodeResultants> plateNodalResultants(const plate::PlateModel& model,
                                                        const Eigen::VectorXd& displacement) {
  std::vector<plate::NodeResultants> sums(model.nodes.size(), plate::NodeResultants{});
  std::vector<int> counts(model.nodes.size(), 0);
  for (const plate::ElementRecord& element : model.elements) {
    const auto atNodes = plate::elementNodalResultants(
        plate::elementCoordinates(model, element), plate::elementMaterial(model, element),
        model.control.gaussPoints, plate::elementDisplacement(element, displacement));
    if (!atNodes) continue;
    for (std::size_t i = 0; i < element.nodes.size(); ++i) {
      // Element node numbers start at 1 and index the model's node list directly.
      const auto node = static_cast<std::size_t>(element.nodes[i] - 1);
      for (std::size_t k = 0; k < plate::kResultantCount; ++k) sums[node][k] += (*atNodes)[i][k];
      ++counts[node];
    }
  }
  for (std::size_t n = 0; n < sums.size(); ++n) {
    // A node that received no contribution divides by 1 and stays 0 instead of becoming 0/0.
    for (double& value : sums[n]) value /= std::max(counts[n], 1);
  }
  return sums;
}

// Rows carry no node number, so a node is known only by its position after the STEP line. The
// displacement vector must not describe more nodes than the model has.
std::vector<std::string> plateResultsStep(const plate::PlateModel& model,
                                          const plate::PlateState& state) {
  const std::vector<plate::NodeResultants> resultants =
      plateNodalResultants(model, state.displacement);
  std::vector<std::string> lines{formatted("STEP %d", state.step)};
  for (int n = 0; n < state.displacement.size() / 6; ++n) {
    std::string row;
    for (int d = 0; d < 6; ++d) row += formatted(" %.8E", state.displacement(6 * n + d));
    for (const double value : resultants[static_cast<std::size_t>(n)]) {
      row += formatted(" %.8E", value);
    }
    lines.push_back(row);
  }
  return lines;
}

// Prints the built-in tolerance as the one used, with the model's own value beside it for
// information.
std::string plateToleranceLine(double modelTolerance) {
  return "     TOLERANCE USED =" + exponent(11, 4, plate::kPlateTolerance) +
         "   (THE MODEL'S" + exponent(11, 4, modelTolerance) + " IS NOT USED)";
}

std::vector<std::string> plateFinalTrace(const plate::PlateState& state) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < state.heads.size(); ++i) {
    const plate::Values6 plateValues = plate::plateForce(state.heads[i]);  // Pᵀ·P = identity
    // The ITER label here counts the entries of the pile heads from 1, not iterations.
    std::string row = formatted("ITER =%5d", static_cast<int>(i + 1));
    for (const double v : plateValues) row += exponent(11, 4, v);
    for (const double v : state.heads[i]) row += exponent(11, 4, v);
    lines.push_back(row);
  }
  return lines;
}

// Each pile group takes two lines, displacements and then forces, with heads and piles read at the
// same index. The load factor is a fraction shown as a percentage, so 0.85 prints as 85.00.
std::vector<std::string> pileHeadTable(const plate::PlateState& state) {
  std::vector<std::string> lines{"", "*****", "COMPUTATION RESULTS", "*****", "",
                                 "* TABLE I *   COMPUTATION ON INDIVIDUAL PILE", "",
                                 "  PILE HEADS UNDER THE FLEXIBLE CAP, GLOBAL AXES, AT " +
                                     formatted("%.2f", 100.0 * state.loadFactor) +
                                     " % OF THE TOTAL LOAD",
                                 "  GROUP       DISP. X       DISP. Y       DISP. Z        ROT. X        ROT. Y        ROT. Z",
                                 "             FORCE X       FORCE Y       FORCE Z      MOMENT X      MOMENT Y      MOMENT Z"};
  for (std::size_t g = 0; g < state.piles.size(); ++g) {
    std::string displacement = formatted("%7d", static_cast<int>(g + 1));
    // Seven blanks replace the group number, keeping forces under the displacements.
    std::string force = "       ";
    for (std::size_t i = 0; i < 6; ++i) {
      displacement += exponent(14, 6, state.heads[g][i]);
      force += exponent(14, 6, state.piles[g].force[i]);
    }
    lines.push_back(displacement);
    lines.push_back(force);
  }
  return lines;
}

}  // namespace pilecap
