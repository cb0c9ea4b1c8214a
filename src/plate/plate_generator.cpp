/*
 * Turns a rectangular cap, the load at its origin and its pile heads into a plate model, and
 * writes a plate model as text, either as an input file or as a listing. Building the model comes
 * first: mesh, material, loads and attachments are filled in, and the control counts are then
 * taken from the finished lists. Both texts start from the same formatted records, which differ
 * only in the marker that begins each line. The listing then picks some of these blocks, frames
 * them with headings and rewrites the material lines.
 */
#include "plate/plate_generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "plate/plate_mesh.h"

namespace pilecap::plate {

namespace {

// Two later edits of finished lines, the restraint code and the listing's material number, find
// their position from this width.
constexpr int kIntegerWidth = 8;
constexpr int kIntegersPerLine = 20;
constexpr int kRealsPerLine = 10;

std::string integerField(long long value) {
  char text[32];
  // The width is a minimum filled with leading blanks: 42 becomes six blanks and 42.
  std::snprintf(text, sizeof text, "%*lld", kIntegerWidth, value);
  return text;
}

// Integers, 20 to a line; `marker` starts every line (the listing's "*").
void putIntegers(std::vector<std::string>& lines, const std::vector<long long>& values,
                 const std::string& marker) {
  // An empty list writes no line; 25 values write one line of 20 and one of 5.
  for (std::size_t i = 0; i < values.size(); i += kIntegersPerLine) {
    std::string line = marker;
    for (std::size_t k = i; k < std::min(values.size(), i + kIntegersPerLine); ++k) {
      line += integerField(values[k]);
    }
    lines.push_back(line);
  }
}

// A record of leading integers then reals, reals ten to a line after the first line.
void putRecord(std::vector<std::string>& lines, const std::vector<long long>& integers,
               const std::vector<double>& reals, const std::string& marker) {
  std::string line = marker;
  for (const long long value : integers) line += integerField(value);
  int onLine = 0;
  for (const double value : reals) {
    // The break comes before the eleventh real, not after the tenth, so exactly ten reals leave no
    // empty line behind. A record without reals still writes its one line.
    if (onLine == kRealsPerLine) {
      lines.push_back(line);
      line = marker;
      onLine = 0;
    }
    line += ' ';
    line += modelReal(value);
    ++onLine;
  }
  lines.push_back(line);
}

std::vector<PointValues> originLoads(const CapPlateData& cap, const std::array<double, 6>& load) {
  const auto [fx, fy, fz, mx, my, mz] = load;
  // Plate x and y are global Y and Z, and UZ is global X. ROTX is the slope of UZ along Y, which a
  // positive turn about Z lowers in right-handed axes, hence −mz; a turn about Y raises the slope
  // along Z, hence +my.
  std::vector<PointValues> loads{{0.0, 0.0, {fy, fz, fx, -mz, my, 0.0}}};
  // The torque about the plate's normal is left out of the origin load above and applied as a ring
  // of in-plane forces. Up to the limit it is dropped, leaving one point load instead of nine.
  if (!(std::abs(mx) > kTorqueLimit)) return loads;
  const double r = std::min({cap.length, cap.width, cap.thickness});
  // Eight forces share the torque. With a smallest dimension of 1 and mx = 80, f is 10 and each
  // force contributes 10; on the diagonals, 2·0.7071·7.071 = 10. The forces themselves cancel in x
  // and y.
  const double f = mx / (8.0 * r);
  const double c = std::sqrt(0.5);
  const double rd = c * r;
  const double fd = c * f;
  // (x, y, F_x, F_y): each has the moment x·F_y − y·F_x = r·f about the plate's z (global X).
  const std::array<std::array<double, 4>, 8> ring{{{r, 0, 0, f},
                                                   {0, r, -f, 0},
                                                   {-r, 0, 0, -f},
                                                   {0, -r, f, 0},
                                                   {rd, rd, -fd, fd},
                                                   {-rd, rd, -fd, -fd},
                                                   {-rd, -rd, fd, -fd},
                                                   {rd, -rd, fd, fd}}};
  for (const auto& [x, y, px, py] : ring) loads.push_back({x, y, {px, py, 0, 0, 0, 0}});
  return loads;
}

AttachmentPoint attachment(const PileHead& head) {
  AttachmentPoint point{head.y, head.z, {}};
  for (int k = 0; k < 3; ++k) {
    const double term = std::abs(head.direction[k]);
    // The first three switches take the size of the direction component without its sign, so −0.8
    // gives 0.8, and tiny components become an exact 0. The limit is shared with the torque test
    // in originLoads, so changing it affects both.
    point.switches[k] = term < kTorqueLimit ? 0.0 : term;
    // A pinned head switches off all three rotations; otherwise they act in full.
    point.switches[3 + k] = head.pinned ? 0.0 : 1.0;
  }
  return point;
}

// The position of each value is its meaning in the file, so the order must not change. Sixteen
// values fit on one line of 20.
std::vector<long long> controlValues(const PlateControl& c) {
  return {c.nodes,           c.elements,         c.materials,        c.nodesPerElement,
          c.gaussPoints,     c.restrainedNodes,  c.nodalLoads,       c.nodalStiffnesses,
          c.distributedLoads, c.distributedStiffnesses, c.pointLoads, c.pointStiffnesses,
          c.edgeLoads,       c.edgeStiffnesses,  c.attachments,      c.coupling};
}

// The records of the model in file order, each line starting with `marker`.
struct Sections {
  std::vector<std::string> control, stepping, elements, nodes, restraints, materials, nodeValues,
      elementValues, loads, pointStiffnesses, edges, attachments;
};

std::vector<double> withValues(std::vector<double> leading, const Values6& values) {
  leading.insert(leading.end(), values.begin(), values.end());
  return leading;
}

Sections sections(const PlateModel& model, const std::string& marker) {
  Sections s;
  putIntegers(s.control, controlValues(model.control), marker);
  const PlateStepping& t = model.stepping;
  putRecord(s.stepping, {}, {t.step, t.start, t.end, t.smallestStep}, marker);
  // putRecord places integers only ahead of reals, so the iteration limit and the tolerance that
  // follows it are appended by hand. Four reals fill a single line, which makes back() the right
  // one.
  std::string& last = s.stepping.back();
  last += integerField(t.maxIterations);
  last += ' ';
  last += modelReal(t.tolerance);
  for (const ElementRecord& e : model.elements) {
    std::vector<long long> values{e.number, e.material};
    values.insert(values.end(), e.nodes.begin(), e.nodes.end());
    putIntegers(s.elements, values, marker);
  }
  for (const NodeRecord& n : model.nodes) putRecord(s.nodes, {n.number, n.code}, {n.x, n.y}, marker);
  for (const RestraintRecord& r : model.restraints) {
    putRecord(s.restraints, {r.node}, withValues({}, r.values), marker);
    // The code goes between the node number and the values, after the marker and the 8-character
    // number field: position 8 in the input file, 9 behind the listing's "*".
    s.restraints.back().insert(marker.size() + kIntegerWidth, " " + r.code);  // one line
  }
  for (const MaterialRecord& m : model.materials) {
    putRecord(s.materials, {m.number}, {m.youngsModulus, m.poissonsRatio, m.thickness}, marker);
  }
  // Loads are written before stiffnesses into one list without a separator; their separate counts
  // stand in the control record.
  for (const auto* list : {&model.nodalLoads, &model.nodalStiffnesses}) {
    for (const NodeValues& v : *list) putRecord(s.nodeValues, {v.node}, withValues({}, v.values), marker);
  }
  for (const auto* list : {&model.distributedLoads, &model.distributedStiffnesses}) {
    for (const ElementValues& v : *list) {
      putRecord(s.elementValues, {v.element}, withValues({}, v.values), marker);
    }
  }
  for (const PointValues& p : model.pointLoads) putRecord(s.loads, {}, withValues({p.x, p.y}, p.values), marker);
  for (const PointValues& p : model.pointStiffnesses) {
    putRecord(s.pointStiffnesses, {}, withValues({p.x, p.y}, p.values), marker);
  }
  for (const auto* list : {&model.edgeLoads, &model.edgeStiffnesses}) {
    for (const EdgeValues& v : *list) {
      putRecord(s.edges, {v.element, v.side, v.dof}, withValues({}, v.values), marker);
    }
  }
  for (const AttachmentPoint& a : model.attachments) {
    putRecord(s.attachments, {}, withValues({a.x, a.y}, a.switches), marker);
  }
  return s;
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace

std::string modelReal(double value) {
  char text[40];
  // Without a precision argument to_chars writes the shortest digits that read back as the same
  // double, whatever the locale: 0.1 becomes 1E-01.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  std::string written(text, end);
  std::replace(written.begin(), written.end(), 'e', 'E');
  return written;
}

PlateModel CAPMSH(const CapPlateData& cap, const std::array<double, 6>& originLoad,
                  const CaseStepping& stepping, std::span<const PileHead> heads) {
  const PlateMesh mesh = rectangularMesh({cap.alongLength, cap.acrossWidth, cap.length,
                                          cap.width, cap.centreX, cap.offsetY});
  PlateModel model;
  model.title = kGeneratedTitle;
  for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
    // Record numbers are the list position plus one, and all elements refer to material 1, the
    // only one created below.
    model.elements.push_back({static_cast<int>(e + 1), 1, mesh.elements[e]});
  }
  for (std::size_t n = 0; n < mesh.nodes.size(); ++n) {
    model.nodes.push_back({static_cast<int>(n + 1), 0, mesh.nodes[n][0], mesh.nodes[n][1]});
  }
  model.materials.push_back({1, cap.youngsModulus, cap.poissonsRatio, cap.thickness});
  model.pointLoads = originLoads(cap, originLoad);
  for (const PileHead& head : heads) model.attachments.push_back(attachment(head));
  // The load factor runs from 0 to 1, so the analysis ends at the full origin load.
  model.stepping = {stepping.incrementFactor, 0.0,  1.0, stepping.minIncrementFactor,
                    stepping.maxIterations,   stepping.tolerance};
  PlateControl& c = model.control;
  // The counts are read from the lists, so this must follow the last push_back; the number of
  // point loads depends on the torque. Counts not set here keep their defaults.
  c.nodes = static_cast<int>(model.nodes.size());
  c.elements = static_cast<int>(model.elements.size());
  c.materials = 1;
  c.nodesPerElement = 8;
  c.gaussPoints = 2;
  c.pointLoads = static_cast<int>(model.pointLoads.size());
  c.attachments = static_cast<int>(model.attachments.size());
  c.coupling = 1;
  return model;
}

std::vector<std::string> plateModelText(const PlateModel& model) {
  const Sections s = sections(model, "");
  std::vector<std::string> lines{model.title};
  // The order of this list is the order of the records in the file, not that of their declaration
  // in Sections.
  for (const auto* part : {&s.control, &s.stepping, &s.elements, &s.nodes, &s.restraints,
                           &s.materials, &s.nodeValues, &s.elementValues, &s.loads,
                           &s.pointStiffnesses, &s.edges, &s.attachments}) {
    append(lines, *part);
  }
  return lines;
}

std::vector<std::string> plateListingText(const PlateModel& model) {
  const Sections s = sections(model, "*");
  std::vector<std::string> lines{"KAVEL5_FC", "TITLE", "*" + model.title};
  append(lines, s.control);
  // Only the sections named here, plus control and stepping, reach the listing; restraints, nodal
  // and element values, point stiffnesses and edges do not. The pile attachments appear under the
  // stiffness heading.
  const std::pair<const char*, const std::vector<std::string>*> blocks[] = {
      {"ELEMENT_DATA", &s.elements},
      {"NODE_DATA", &s.nodes},
      {"MATERIAL_DATA", &s.materials},
      {"CONCENTRATED_LOAD_DATA", &s.loads},
      {"TOTAL_CONCENTRATED_STIFFNESS_DATA", &s.attachments}};
  for (const auto& [name, records] : blocks) {
    lines.emplace_back(name);
    if (std::string(name) == "ELEMENT_DATA") lines.emplace_back("QUAD8  REDUCED_INTEGRATION");
    std::vector<std::string> body = *records;
    if (std::string(name) == "MATERIAL_DATA") {
      // Drops the marker and the 8-character material number and puts ALL in their place, so "*
      // 1 2E+11" becomes "*    ALL 2E+11". The edit works on a copy of the records.
      for (std::string& line : body) line = "*    ALL" + line.substr(1 + kIntegerWidth);
    }
    append(lines, body);
    lines.push_back(std::string("END_") + name);
  }
  lines.emplace_back("TIME_STEPPING_DATA");
  append(lines, s.stepping);
  lines.emplace_back("END_TIME_STEPPING_DATA");
  lines.emplace_back("END_DATA");
  return lines;
}

}  // namespace pilecap::plate
