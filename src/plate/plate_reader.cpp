/*
 * Turns the lines of a plate model file into a checked PlateModel, with an echo of the data and
 * numbered diagnoses where something does not fit. RecordReader hands out the values of one record
 * after another, and PLREAD parses them in a fixed order with three checks in between. Each stage
 * leans on the one before: counts that pass CHECK1 drive the reading loops, and node numbers that
 * pass CHECK2 are looked up in CHECK2Records. The first stage with a diagnosis, or a record that
 * cannot be read, ends in fail, which returns no model and lists the remaining lines.
 */
#include "plate/plate_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "format/report_stream.h"
#include "plate/plate_element.h"
#include "plate/plate_solver.h"

namespace pilecap::plate {

namespace {

// A longer first line is cut to this length without a diagnosis.
constexpr std::size_t kTitleLength = 72;
constexpr std::size_t kListingWidth = 80;

// A record that cannot be read: too few values before the end of the file, or a value that
// is not a number of its kind.
struct UnreadableRecord {
  // The line on which the record starts, which can lie above the line with the bad value when a
  // record runs over several lines.
  std::size_t line = 0;  // from 1
  std::string what;
};

// A carriage return counts as a blank, so one left at the end of a line does not become part of
// the last value.
bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r'; }

// List-directed records: each starts on a new line, its values separated by blanks or
// commas, continued over lines until it has its values; the rest of its last line is skipped.
class RecordReader {
 public:
  // Holds only a view of the lines: the caller's strings must outlive the reader.
  explicit RecordReader(std::span<const std::string> lines) : lines_(lines) {}

  // Blank lines yield no values and are passed over. A count of 0 returns at once and uses up no
  // line. For a count of 4, the lines "1 0 2.5" and "3.0 9" give 1, 0, 2.5 and 3.0; the 9 is
  // dropped because next_ has already moved past its line.
  std::vector<std::string> record(std::size_t count, const char* what) {
    std::vector<std::string> tokens;
    start_ = next_ + 1;
    while (tokens.size() < count) {
      if (next_ >= lines_.size()) {
        throw UnreadableRecord{start_, std::string("THE FILE ENDS IN ") + what};
      }
      const std::string& line = lines_[next_++];
      std::size_t i = 0;
      while (i < line.size() && tokens.size() < count) {
        while (i < line.size() && isSeparator(line[i])) ++i;
        const std::size_t first = i;
        while (i < line.size() && !isSeparator(line[i])) ++i;
        // Separators at the end of a line leave first equal to i, and no empty value is stored. A
        // run such as ",," therefore separates once and does not stand for an omitted value.
        if (i > first) tokens.push_back(line.substr(first, i - first));
      }
    }
    return tokens;
  }

  // recordLine counts from 1 and serves the messages; nextLine is the index from 0 of the first
  // line not yet taken, which is the form fail and postDisaster expect.
  std::size_t recordLine() const { return start_; }
  std::size_t nextLine() const { return next_; }
  void skip(std::size_t lines) { next_ = std::min(lines_.size(), next_ + lines); }

 private:
  std::span<const std::string> lines_;
  std::size_t next_ = 0;
  std::size_t start_ = 0;
};

// std::from_chars takes a minus sign but refuses a leading plus, so the plus is removed here
// before the number is parsed.
std::string_view unsigned_(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  return token;
}

// The whole token must be used up: "12.0" stops at the point and is refused, where a more lenient
// parser would return 12. A value too large for long long is reported in the same way.
long long integer(const RecordReader& reader, const std::string& token, const char* what) {
  const std::string_view text = unsigned_(token);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) {
    throw UnreadableRecord{reader.recordLine(), std::string(what) + ": \"" + token +
                                                    "\" IS NOT AN INTEGER"};
  }
  return value;
}

int smallInteger(const RecordReader& reader, const std::string& token, const char* what) {
  const long long value = integer(reader, token, what);
  // The limit keeps the value within a 32-bit int, so the cast below cannot change it. Products of
  // two such values can still exceed an int and are formed in long long by the checks.
  constexpr long long kLimit = 1'000'000'000;
  if (value > kLimit || value < -kLimit) {
    throw UnreadableRecord{reader.recordLine(), std::string(what) + ": " + token +
                                                    " IS OUT OF RANGE"};
  }
  return static_cast<int>(value);
}

// Accepts Fortran double-precision exponents: "1.5D+03" becomes "1.5E+03" and reads as 1500. The
// token is passed by value because it is rewritten, and a message therefore shows the rewritten
// text.
double real(const RecordReader& reader, std::string token, const char* what) {
  std::replace(token.begin(), token.end(), 'D', 'E');
  std::replace(token.begin(), token.end(), 'd', 'e');
  const std::string_view text = unsigned_(token);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars also accepts "inf" and "nan", so the finiteness test is what keeps them out of
  // the model and of the later comparisons.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    throw UnreadableRecord{reader.recordLine(), std::string(what) + ": \"" + token +
                                                    "\" IS NOT A NUMBER"};
  }
  return value;
}

Values6 six(const RecordReader& reader, const std::vector<std::string>& tokens, std::size_t from,
            const char* what) {
  // The caller must have asked for at least from + 6 values: an edge record is read with 9 and
  // starts here at 3. There is no bounds check on tokens.
  Values6 values{};
  for (std::size_t k = 0; k < 6; ++k) values[k] = real(reader, tokens[from + k], what);
  return values;
}

template <typename... Args>
std::string format(const char* layout, Args... args) {
  // Text beyond 255 characters is cut off. Strings of unknown length, such as messages, are
  // therefore joined to the result by the callers instead of being passed through the layout.
  char text[256];
  std::snprintf(text, sizeof text, layout, args...);
  return text;
}

std::string valuesText(const Values6& values) {
  std::string text;
  for (const double v : values) text += format(" %13.5E", v);
  return text;
}

// --- CHECK1 -------------------------------------------------------------------------------

struct Diagnoses {
  // PLREAD goes on only while this list is empty. A check adds all it finds before returning, so
  // one run can report several errors of the same stage.
  std::vector<PlateDiagnosis> list;
  void add(int check, int error, long long associated, std::string text) {
    list.push_back({check, error, associated, std::move(text)});
  }
};

void CHECK1(const PlateControl& c, const PlateFixedControl& f, const PlateStepping& t,
            const PlateReadOptions& options, Diagnoses& d) {
  // These tests come before the element and node records are read, because the counts set the
  // length of the reading loops and NNODE sets the length of an element record.
  if (c.nodes <= 0) d.add(1, 1, c.nodes, "NPOIN IS NOT POSITIVE");
  // The elements must have enough node places to name every node: 4 elements of 8 nodes give 32
  // places, too few for 40 nodes. The product is taken in long long since both factors can be as
  // large as 1e9.
  if (static_cast<long long>(c.elements) * c.nodesPerElement < c.nodes) {
    d.add(1, 2, static_cast<long long>(c.elements) * c.nodesPerElement, "NELEM*NNODE < NPOIN");
  }
  if (c.restrainedNodes < 0 || c.restrainedNodes > c.nodes) d.add(1, 3, c.restrainedNodes, "NVFIX");
  if (f.cases <= 0) d.add(1, 4, f.cases, "NCASE");
  if (f.type >= 3) d.add(1, 5, f.type, "NTYPE");
  // Kept for the later test so that one bad value gives one error: 12 nodes per element raise
  // error 6 only, 7 raise error 25 only.
  const bool nodeCountInRange = c.nodesPerElement >= 3 && c.nodesPerElement <= 9;
  if (!nodeCountInRange) d.add(1, 6, c.nodesPerElement, "NNODE");
  if (f.dofsPerNode < 2 || f.dofsPerNode > 6) d.add(1, 7, f.dofsPerNode, "NDOFN");
  if (c.materials <= 0 || c.materials > c.elements) d.add(1, 8, c.materials, "NMATS");
  if (f.properties < 3 || f.properties > 5) d.add(1, 9, f.properties, "NPROP");
  if (c.gaussPoints < 1 || c.gaussPoints > 3) d.add(1, 10, c.gaussPoints, "NGAUS");
  if (f.dimensions < 1 || f.dimensions > 3) d.add(1, 11, f.dimensions, "NDIME");
  if (f.resultants < 2 || f.resultants > 8) d.add(1, 12, f.resultants, "NSTRE");
  if (nodeCountInRange && c.nodesPerElement != 4 && c.nodesPerElement != 8 &&
      c.nodesPerElement != 9) {
    d.add(1, 25, c.nodesPerElement, "NNODE IS NOT 4, 8 OR 9");
  }
  // The order must follow the control record, since the error gives the position of the item: k +
  // 7 is 7 for the nodal loads and 15 for the attachments.
  const int counts[] = {c.nodalLoads,  c.nodalStiffnesses, c.distributedLoads,
                        c.distributedStiffnesses, c.pointLoads, c.pointStiffnesses,
                        c.edgeLoads,   c.edgeStiffnesses,  c.attachments};
  for (int k = 0; k < 9; ++k) {
    if (counts[k] < 0) d.add(1, 26, k + 7, "A RECORD COUNT (CONTROL ITEM ASSOCIATED) IS NEGATIVE");
  }
  if (!(t.step > 0.0)) d.add(1, 27, 0, format("DT = %.6E IS NOT POSITIVE", t.step));
  if (!(t.smallestStep > 0.0)) d.add(1, 28, 0, format("DTMIN = %.6E IS NOT POSITIVE", t.smallestStep));
  // Equal times pass; only an end before the start is refused.
  if (t.end < t.start) d.add(1, 29, 0, format("TEND = %.6E IS BELOW TINI = %.6E", t.end, t.start));
  // A negative pileGroups switches the comparison off, and so does a coupling of 0 or less.
  if (c.coupling > 0 && options.pileGroups >= 0 && c.attachments != options.pileGroups) {
    d.add(1, 30, c.attachments,
          format("NCTSTI DIFFERS FROM THE %d PILE GROUPS", options.pileGroups));
  }
}

// --- CHECK2 (mesh) ------------------------------------------------------------------------

std::optional<int> restrainedDofs(const std::string& code) {
  std::string digits = code;
  if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
  // Fewer than six digits are accepted, so a code without its leading zeros, 100 for 000100, still
  // counts one restrained variable. An empty result means a malformed code, which is kept apart
  // from a valid code that restrains nothing.
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  int count = 0;
  for (const char c : digits) {
    if (c != '0' && c != '1') return std::nullopt;
    count += c == '1' ? 1 : 0;
  }
  return count;
}

// Works on counts of faults rather than on single records: each kind is counted over the whole
// mesh and reported once, with the count as its associated number. Nodes that no element uses are
// also named in the echo.
void CHECK2(const PlateModel& m, Diagnoses& d, std::vector<std::string>& echo) {
  const PlateControl& c = m.control;
  // Element records in order, then their nodes.
  long long outOfOrder = 0, badMaterial = 0, zeroNode = 0, outside = 0, twice = 0;
  std::set<int> used;
  for (std::size_t e = 0; e < m.elements.size(); ++e) {
    const ElementRecord& element = m.elements[e];
    // Element numbers must run 1, 2, 3 and so on, because locate later identifies an element by
    // its place in the list.
    if (element.number != static_cast<int>(e + 1)) ++outOfOrder;
    if (element.material < 1 || element.material > c.materials) ++badMaterial;
    std::set<int> own;
    for (const int node : element.nodes) {
      // A node number of 0 is counted only here: the range test lets 0 through and the test for
      // repeats skips it, so that it does not raise errors 16 and 17 as well.
      if (node == 0) ++zeroNode;
      if (node < 0 || node > c.nodes) ++outside;
      if (node != 0 && !own.insert(node).second) ++twice;
      used.insert(node);
    }
  }
  // Node records: in range, once each, none missing; identical coordinates.
  long long nodeOutside = 0, nodeTwice = 0;
  // The first record of a number is kept and later ones are only counted. The pointers refer to
  // entries of m.nodes, which must not change while this map is in use.
  std::map<int, const NodeRecord*> nodes;
  for (const NodeRecord& node : m.nodes) {
    if (node.number < 1 || node.number > c.nodes) {
      ++nodeOutside;
    } else if (!nodes.emplace(node.number, &node).second) {
      ++nodeTwice;
    }
  }
  // The map holds distinct numbers within 1 ... NPOIN, so the difference is exactly the number of
  // nodes without a record and cannot be negative. With NPOIN = 13 and 12 distinct numbers it is
  // 1.
  const long long missing = static_cast<long long>(c.nodes) - static_cast<long long>(nodes.size());
  std::vector<std::pair<double, double>> places;
  for (const auto& [number, node] : nodes) places.emplace_back(node->x, node->y);
  // Sorting brings equal places together so that std::unique can drop the repeats. Three nodes at
  // one point count as 2. The comparison is exact, so nodes that differ by rounding are not
  // reported.
  std::sort(places.begin(), places.end());
  const long long identical = static_cast<long long>(
      places.size() - static_cast<std::size_t>(std::unique(places.begin(), places.end()) - places.begin()));
  // Nodes in no element.
  std::set<int> restrained;
  long long restrainedOutside = 0, noDof = 0, restrainedTwice = 0, badCode = 0;
  for (const RestraintRecord& r : m.restraints) {
    if (r.node < 1 || r.node > c.nodes) ++restrainedOutside;
    const std::optional<int> dofs = restrainedDofs(r.code);
    if (!dofs) ++badCode;
    // A malformed code is counted under error 35 only, not also as a record that restrains
    // nothing.
    if (dofs && *dofs == 0) ++noDof;
    if (!restrained.insert(r.node).second) ++restrainedTwice;
  }
  // The last two counts are subsets of the first, so a single unused node can raise errors 18, 19
  // and 20 together.
  long long unused = 0, unusedPlaced = 0, unusedRestrained = 0;
  for (const auto& [number, node] : nodes) {
    if (used.count(number) != 0) continue;
    ++unused;
    echo.push_back(format(" CHECK WHY NODE%5d NEVER APPEARS", number));
    // A node left at the origin is unused but not "placed"; this separates a node that was given a
    // position from one whose coordinates are zero.
    if (std::abs(node->x) + std::abs(node->y) > 1.0e-30) ++unusedPlaced;
    if (restrained.count(number) != 0) ++unusedRestrained;
  }
  // The order of the table is the order in which the diagnoses appear.
  const std::pair<long long, std::pair<int, const char*>> counts[] = {
      {identical, {13, "NODES WITH IDENTICAL COORDINATES"}},
      {badMaterial, {14, "ELEMENT MATERIAL OUTSIDE 1 ... NMATS"}},
      {zeroNode, {15, "NODE NUMBER 0 IN AN ELEMENT"}},
      {outside, {16, "ELEMENT NODE OUTSIDE 1 ... NPOIN"}},
      {twice, {17, "NODE LISTED TWICE IN AN ELEMENT"}},
      {unused, {18, "NODES IN NO ELEMENT"}},
      {unusedPlaced, {19, "NODES IN NO ELEMENT WITH NONZERO COORDINATES"}},
      {unusedRestrained, {20, "RESTRAINED NODES IN NO ELEMENT"}},
      {restrainedOutside, {22, "RESTRAINED NODE OUTSIDE 1 ... NPOIN"}},
      {noDof, {23, "RESTRAINT RECORDS WITHOUT A RESTRAINED DEGREE OF FREEDOM"}},
      {restrainedTwice, {24, "NODES RESTRAINED IN TWO RECORDS"}},
      {nodeOutside, {31, "NODE RECORDS OUTSIDE 1 ... NPOIN"}},
      {nodeTwice, {32, "NODES GIVEN IN TWO RECORDS"}},
      {missing, {33, "NODES WITHOUT A RECORD"}},
      {outOfOrder, {34, "ELEMENT RECORDS OUT OF ORDER"}},
      {badCode, {35, "RESTRAINT CODES NOT OF SIX DIGITS 0 OR 1"}}};
  for (const auto& [count, what] : counts) {
    if (count > 0) d.add(2, what.first, count, what.second);
  }
}

// --- CHECK2 (properties, loads, points) ---------------------------------------------------

// After CHECK2 every element node has its one record.
NodeCoordinates coordinatesOf(const std::map<int, std::array<double, 2>>& at,
                              const ElementRecord& element) {
  NodeCoordinates nodes;
  // at() throws std::out_of_range for an unknown node, and PLREAD catches only UnreadableRecord,
  // so this must not be called before CHECK2 has passed.
  for (const int n : element.nodes) nodes.push_back(at.at(n));
  return nodes;
}

std::optional<LocatedPoint> locate(const std::vector<NodeCoordinates>& elements, double x,
                                   double y) {
  // The search runs in element order and stops at the first element that returns natural
  // coordinates. A point that two neighbours would both accept therefore belongs to the one with
  // the lower number.
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const auto natural = naturalCoordinates(elements[e], x, y);
    if (natural) return LocatedPoint{static_cast<int>(e + 1), (*natural)[0], (*natural)[1]};
  }
  return std::nullopt;
}

// Checks the records that follow the mesh and, in the same pass, finds the element and natural
// coordinates of each point for read. It needs a model that has passed CHECK2.
void CHECK2Records(const PlateModel& m, Diagnoses& d, PlateRead& read) {
  const PlateControl& c = m.control;
  long long materialOutside = 0, materialTwice = 0, thin = 0, soft = 0, poisson = 0;
  std::set<int> numbers;
  for (const MaterialRecord& material : m.materials) {
    // PLREAD reads exactly NMATS records, so when no number is out of range and none is repeated,
    // every material from 1 to NMATS is present and no separate test for missing ones is needed.
    if (material.number < 1 || material.number > c.materials) ++materialOutside;
    else if (!numbers.insert(material.number).second) ++materialTwice;
    if (!(material.thickness > 0.0)) ++thin;
    if (!(material.youngsModulus > 0.0)) ++soft;
    // Both bounds are excluded: the usual elastic constants divide by 1 + ν and by 1 − 2ν, which
    // vanish there.
    if (!(material.poissonsRatio > -1.0 && material.poissonsRatio < 0.5)) ++poisson;
  }
  long long nodeOutside = 0, elementOutside = 0, badEdge = 0;
  for (const auto* list : {&m.nodalLoads, &m.nodalStiffnesses}) {
    for (const NodeValues& v : *list) nodeOutside += (v.node < 1 || v.node > c.nodes) ? 1 : 0;
  }
  for (const auto* list : {&m.distributedLoads, &m.distributedStiffnesses}) {
    for (const ElementValues& v : *list) {
      elementOutside += (v.element < 1 || v.element > c.elements) ? 1 : 0;
    }
  }
  for (const auto* list : {&m.edgeLoads, &m.edgeStiffnesses}) {
    for (const EdgeValues& v : *list) {
      elementOutside += (v.element < 1 || v.element > c.elements) ? 1 : 0;
      // A record with both a bad side and a bad degree of freedom counts once.
      badEdge += (v.side < 1 || v.side > 4 || v.dof < 1 || v.dof > 6) ? 1 : 0;
    }
  }
  std::map<int, std::array<double, 2>> at;
  for (const NodeRecord& n : m.nodes) at[n.number] = {n.x, n.y};
  std::vector<NodeCoordinates> elements;
  long long folded = 0;
  for (const ElementRecord& element : m.elements) {
    elements.push_back(coordinatesOf(at, element));
    // The test is written as "not above 0" so that a value that is not a number also counts as
    // folded.
    if (!(smallestJacobian(elements.back(), c.gaussPoints) > 0.0)) {
      ++folded;
      read.echo.push_back(" PROGRAM HALTED IN SUBROUTINE JACOB2");
      read.echo.push_back(" ZERO OR NEGATIVE AREA");
      read.echo.push_back(format(" ELEMENT NUMBER %5d", element.number));
    }
  }
  long long nowhere = 0;
  auto place = [&](double x, double y, std::vector<LocatedPoint>& into) {
    // Points are looked up only when no element is folded, so error 44 does not bring error 43
    // with it. When the check passes, every point was found, and the located lists match the
    // model's lists entry by entry.
    const std::optional<LocatedPoint> found = folded == 0 ? locate(elements, x, y) : std::nullopt;
    if (found) into.push_back(*found);
    else if (folded == 0) ++nowhere;
  };
  for (const PointValues& p : m.pointLoads) place(p.x, p.y, read.pointLoads);
  for (const PointValues& p : m.pointStiffnesses) place(p.x, p.y, read.pointStiffnesses);
  for (const AttachmentPoint& p : m.attachments) place(p.x, p.y, read.attachments);
  const std::pair<long long, std::pair<int, const char*>> counts[] = {
      {materialOutside + materialTwice, {36, "MATERIAL RECORDS OUTSIDE 1 ... NMATS OR GIVEN TWICE"}},
      {thin, {37, "MATERIALS WITH A THICKNESS NOT ABOVE 0"}},
      {soft, {38, "MATERIALS WITH A YOUNG MODULUS NOT ABOVE 0"}},
      {poisson, {39, "MATERIALS WITH A POISSON RATIO OUTSIDE (-1, 0.5)"}},
      {nodeOutside, {40, "NODAL LOADS OR STIFFNESSES AT A NODE OUTSIDE 1 ... NPOIN"}},
      {elementOutside, {41, "DISTRIBUTED OR EDGE RECORDS ON AN ELEMENT OUTSIDE 1 ... NELEM"}},
      {badEdge, {42, "EDGE RECORDS WITH A SIDE OUTSIDE 1 ... 4 OR A DOF OUTSIDE 1 ... 6"}},
      {nowhere, {43, "CONCENTRATED OR ATTACHMENT POINTS IN NO ELEMENT"}},
      {folded, {44, "ELEMENTS WITH ZERO OR NEGATIVE AREA (JACOB2)"}}};
  for (const auto& [count, what] : counts) {
    if (count > 0) d.add(2, what.first, count, what.second);
  }
  // Warnings do not stop the reading. With fewer than 3 Gauss points per direction the 9-node
  // element has deformation modes without strain energy.
  if (c.nodesPerElement == 9 && c.gaussPoints < 3) {
    read.warnings.push_back(" *** WARNING BY CHECK2: 9-NODE ELEMENTS WITH NGAUS < 3 KEEP SPURIOUS MODES");
  }
  // The spurious mode of an 8-node element cannot be passed on to a neighbour, so it matters only
  // when the mesh is one element.
  if (c.nodesPerElement == 8 && c.elements == 1 && c.gaussPoints < 3) {
    read.warnings.push_back(" *** WARNING BY CHECK2: A SINGLE 8-NODE ELEMENT WITH NGAUS < 3 KEEPS A SPURIOUS MODE");
  }
}

// --- echo ---------------------------------------------------------------------------------

void echoControl(const PlateModel& m, const PlateFixedControl& f, std::vector<std::string>& e) {
  const PlateControl& c = m.control;
  // This is echoed before CHECK1, so the values may still be invalid. NEVAB is derived, 6 × 8 = 48
  // for an 8-node element, and is formed in long long because an unchecked NNODE can be as large
  // as 1e9.
  const std::pair<const char*, long long> values[] = {
      {"NPOIN =", c.nodes},          {"NELEM =", c.elements},
      {"NVFIX =", c.restrainedNodes}, {"NCASE =", f.cases},
      {"NTYPE =", f.type},           {"NNODE =", c.nodesPerElement},
      {"NDOFN =", f.dofsPerNode},    {"NMATS =", c.materials},
      {"NPROP =", f.properties},     {"NGAUS =", c.gaussPoints},
      {"NDIME =", f.dimensions},     {"NSTRE =", f.resultants},
      {"NEVAB =", static_cast<long long>(f.dofsPerNode) * c.nodesPerElement},
      {"NNLOD =", c.nodalLoads},     {"NNSTI =", c.nodalStiffnesses},
      {"NDLOD =", c.distributedLoads}, {"NDSTI =", c.distributedStiffnesses},
      {"NCLOD =", c.pointLoads},     {"NCSTI =", c.pointStiffnesses},
      {"NCTSTI =", c.attachments}};
  for (const auto& [name, value] : values) e.push_back(format(" %-9s%8lld", name, value));
  const PlateStepping& t = m.stepping;
  e.push_back(format(" DT =     %13.5E", t.step));
  e.push_back(format(" TINI =   %13.5E", t.start));
  e.push_back(format(" TEND  =  %13.5E", t.end));
  e.push_back(format(" DTMIN =  %13.5E", t.smallestStep));
  e.push_back(format(" MAXITER =%8d", t.maxIterations));
}

void postDisaster(std::span<const std::string> lines, std::size_t from, std::vector<std::string>& e) {
  e.push_back(" NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS");
  // from is an index from 0. When it equals the number of lines, only the heading is written.
  for (std::size_t i = from; i < lines.size(); ++i) {
    e.push_back("     " + lines[i].substr(0, std::min(kListingWidth, lines[i].size())));
  }
}

// Ends the reading with the diagnoses found: their lines, then the rest of the file.
PlateRead& fail(PlateRead& read, const Diagnoses& d, std::span<const std::string> lines,
                std::size_t from) {
  for (const PlateDiagnosis& diagnosis : d.list) {
    const std::vector<std::string> text = diagnosisLines(diagnosis);
    read.echo.insert(read.echo.end(), text.begin(), text.end());
  }
  read.diagnoses = d.list;
  postDisaster(lines, from, read.echo);
  // A caller can rely on this: a result with diagnoses carries no model. The echo, the warnings
  // and any points already located stay in read.
  read.model.reset();
  return read;
}

// --- the records --------------------------------------------------------------------------

template <typename Record, typename Parse>
void readRecords(RecordReader& reader, int count, std::size_t values, const char* what,
                 std::vector<Record>& into, Parse&& parse) {
  // Each record is parsed before the next one is taken, so recordLine still points at the record
  // in question when parse throws. Negative counts have been refused by CHECK1.
  for (int k = 0; k < count; ++k) into.push_back(parse(reader.record(values, what)));
}

}  // namespace

std::vector<std::string> diagnosisLines(const PlateDiagnosis& diagnosis) {
  // Check 0 stands for PLREAD itself, where the file cannot be read at all; its text already names
  // the line, so no error number is written.
  if (diagnosis.check == 0) {
    return {" *** DIAGNOSIS BY PLREAD: THE PLATE MODEL FILE CANNOT BE READ", "     " + diagnosis.text};
  }
  std::vector<std::string> lines{
      format(" *** DIAGNOSIS BY CHECK%d, ERROR%5d", diagnosis.check, diagnosis.error)};
  // CHECK2 reports a count, which is always shown. For CHECK1 a 0 means that no number is given,
  // as for DT and DTMIN, so NPOIN = 0 also appears without this line.
  if (diagnosis.check == 2 || diagnosis.associated != 0) {
    lines.push_back(format("     ASSOCIATED NUMBER%10lld", diagnosis.associated));
  }
  lines.push_back("     " + diagnosis.text);
  return lines;
}

// Reads title, control, stepping, elements, nodes and restraints, then materials, loads,
// stiffnesses and attachments. This order is the file format: records carry no keyword, so
// exchanging two sections would read one kind as another.
PlateRead PLREAD(std::span<const std::string> lines, const PlateReadOptions& options) {
  PlateRead read;
  Diagnoses d;
  RecordReader reader(lines);
  PlateModel m;
  const PlateFixedControl fixed;
  try {
    if (lines.empty()) throw UnreadableRecord{1, "THE FILE IS EMPTY"};
    // The title is the first line as it stands, blanks and commas included, so it bypasses the
    // splitting into values and the reader has to skip that line.
    m.title = lines[0].substr(0, std::min(kTitleLength, lines[0].size()));
    reader.skip(1);
    read.echo.push_back(" " + m.title);
    {
      const auto t = reader.record(16, "THE CONTROL RECORD");
      int v[16];
      for (int k = 0; k < 16; ++k) v[k] = smallInteger(reader, t[k], "THE CONTROL RECORD");
      // The 16 values are assigned by position, so the members of PlateControl must stay in the
      // order of the record.
      m.control = {v[0], v[1], v[2],  v[3],  v[4],  v[5],  v[6],  v[7],
                   v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15]};
    }
    {
      const auto t = reader.record(6, "THE STEPPING RECORD");
      const char* what = "THE STEPPING RECORD";
      // A braced list is evaluated from left to right, so the first bad value in the record is the
      // one reported.
      m.stepping = {real(reader, t[0], what), real(reader, t[1], what), real(reader, t[2], what),
                    real(reader, t[3], what), smallInteger(reader, t[4], what),
                    real(reader, t[5], what)};
    }
    echoControl(m, fixed, read.echo);
    CHECK1(m.control, fixed, m.stepping, options, d);
    // The loops below depend on these counts, so the reading cannot go on after an error here. The
    // listing starts with the first line not yet read.
    if (!d.list.empty()) return fail(read, d, lines, reader.nextLine());

    const PlateControl& c = m.control;
    read.echo.push_back(" ELEMENT   PROPERTY     NODE NUMBERS");
    // Number and material come before the nodes: 10 values for an 8-node element.
    const std::size_t elementValues = 2 + static_cast<std::size_t>(c.nodesPerElement);
    for (int e = 0; e < c.elements; ++e) {
      const auto t = reader.record(elementValues, "AN ELEMENT RECORD");
      ElementRecord element{smallInteger(reader, t[0], "AN ELEMENT RECORD"),
                            smallInteger(reader, t[1], "AN ELEMENT RECORD"), {}};
      std::string text = format(" %5d %8d    ", element.number, element.material);
      for (std::size_t k = 2; k < t.size(); ++k) {
        element.nodes.push_back(smallInteger(reader, t[k], "AN ELEMENT RECORD"));
        text += format("%6d", element.nodes.back());
      }
      read.echo.push_back(text);
      m.elements.push_back(std::move(element));
    }
    read.echo.push_back(" NODAL POINT COORDINATES");
    // Node records are not counted. The section ends with the record of node NPOIN, which must
    // therefore come last; nodes left out or repeated before it are found by CHECK2. Without that
    // record, the loop runs on into the following sections until a value cannot be read or the
    // file ends.
    for (;;) {
      const auto t = reader.record(4, "THE NODE RECORDS BEFORE THE RECORD OF NODE NPOIN");
      const char* what = "A NODE RECORD";
      const NodeRecord node{smallInteger(reader, t[0], what), smallInteger(reader, t[1], what),
                            real(reader, t[2], what), real(reader, t[3], what)};
      read.echo.push_back(format(" %5d %3d %14.6E %14.6E", node.number, node.code, node.x, node.y));
      m.nodes.push_back(node);
      if (node.number == c.nodes) break;
    }
    read.echo.push_back(" RESTRAINED NODES");
    readRecords(reader, c.restrainedNodes, 8, "A RESTRAINT RECORD", m.restraints,
                [&](const std::vector<std::string>& t) {
                  // The restraint code stays text because its leading zeros carry meaning: 000100
                  // restrains the fourth variable. CHECK2 judges its digits.
                  RestraintRecord r{smallInteger(reader, t[0], "A RESTRAINT RECORD"), t[1],
                                    six(reader, t, 2, "A RESTRAINT RECORD")};
                  read.echo.push_back(format(" %5d %7s", r.node, r.code.c_str()) + valuesText(r.values));
                  return r;
                });
    // The mesh is complete at this point, and its node numbers must be confirmed before the front
    // width and the element coordinates are worked out from them.
    CHECK2(m, d, read.echo);
    if (!d.list.empty()) return fail(read, d, lines, reader.nextLine());
    // The width follows from the order of the elements and 6 unknowns per node, so renumbering the
    // elements can change it.
    read.frontWidth = [&] {
      std::vector<std::vector<int>> nodes;
      for (const ElementRecord& e : m.elements) nodes.push_back(e.nodes);
      return maximumFrontWidth(nodes, fixed.dofsPerNode);
    }();

    read.echo.push_back(" MATERIAL PROPERTIES");
    read.echo.push_back(" NUMBER   YOUNG MODULUS POISSON RATIO      THICKNESS");
    readRecords(reader, c.materials, 4, "A MATERIAL RECORD", m.materials,
                [&](const std::vector<std::string>& t) {
                  const char* what = "A MATERIAL RECORD";
                  MaterialRecord r{smallInteger(reader, t[0], what), real(reader, t[1], what),
                                   real(reader, t[2], what), real(reader, t[3], what)};
                  read.echo.push_back(format(" %5d %15.6E %13.6E %14.6E", r.number, r.youngsModulus,
                                             r.poissonsRatio, r.thickness));
                  return r;
                });
    // The heading is used twice, as the title in the echo and as the name of the record in
    // messages. A record has 7 values, the node and its six.
    auto nodeValues = [&](int count, const char* heading, std::vector<NodeValues>& into) {
      read.echo.push_back(std::string(" ") + heading);
      readRecords(reader, count, 7, heading, into, [&](const std::vector<std::string>& t) {
        NodeValues v{smallInteger(reader, t[0], heading), six(reader, t, 1, heading)};
        read.echo.push_back(format(" %5d", v.node) + valuesText(v.values));
        return v;
      });
    };
    nodeValues(c.nodalLoads, "NODAL LOADS", m.nodalLoads);
    nodeValues(c.nodalStiffnesses, "NODAL STIFFNESSES", m.nodalStiffnesses);
    auto elementValues6 = [&](int count, const char* heading, std::vector<ElementValues>& into) {
      read.echo.push_back(std::string(" ") + heading);
      readRecords(reader, count, 7, heading, into, [&](const std::vector<std::string>& t) {
        ElementValues v{smallInteger(reader, t[0], heading), six(reader, t, 1, heading)};
        read.echo.push_back(format(" %5d", v.element) + valuesText(v.values));
        return v;
      });
    };
    elementValues6(c.distributedLoads, "DISTRIBUTED LOADS", m.distributedLoads);
    elementValues6(c.distributedStiffnesses, "DISTRIBUTED STIFFNESSES", m.distributedStiffnesses);
    auto pointValues = [&](int count, const char* heading, std::vector<PointValues>& into) {
      read.echo.push_back(std::string(" ") + heading);
      read.echo.push_back("      X        Y      VALUES");
      // Eight values: x and y at 0 and 1, the six from 2 on. The element that holds the point is
      // not known until CHECK2Records.
      readRecords(reader, count, 8, heading, into, [&](const std::vector<std::string>& t) {
        PointValues v{real(reader, t[0], heading), real(reader, t[1], heading),
                      six(reader, t, 2, heading)};
        read.echo.push_back(format(" %13.5E %13.5E", v.x, v.y) + valuesText(v.values));
        return v;
      });
    };
    pointValues(c.pointLoads, "CONCENTRATED LOADS", m.pointLoads);
    pointValues(c.pointStiffnesses, "CONCENTRATED STIFFNESSES", m.pointStiffnesses);
    auto edgeValues = [&](int count, const char* heading, std::vector<EdgeValues>& into) {
      read.echo.push_back(std::string(" ") + heading);
      // Nine values: element, side and degree of freedom, then the six from 3 on. Their ranges are
      // not tested here but in CHECK2Records.
      readRecords(reader, count, 9, heading, into, [&](const std::vector<std::string>& t) {
        EdgeValues v{smallInteger(reader, t[0], heading), smallInteger(reader, t[1], heading),
                     smallInteger(reader, t[2], heading), six(reader, t, 3, heading)};
        read.echo.push_back(format(" %5d %3d %3d", v.element, v.side, v.dof) + valuesText(v.values));
        return v;
      });
    };
    edgeValues(c.edgeLoads, "EDGE LOADS", m.edgeLoads);
    edgeValues(c.edgeStiffnesses, "EDGE STIFFNESS", m.edgeStiffnesses);
    read.echo.push_back(" CONCENTRATED TOTAL STIFFNESSES");
    read.echo.push_back("        X          Y ");
    // Only x and y are asked for, so further values on the same line are dropped with the rest of
    // it and switches stays zero.
    readRecords(reader, c.attachments, 2, "AN ATTACHMENT RECORD", m.attachments,
                [&](const std::vector<std::string>& t) {
                  AttachmentPoint p{real(reader, t[0], "AN ATTACHMENT RECORD"),
                                    real(reader, t[1], "AN ATTACHMENT RECORD"), {}};
                  read.echo.push_back(format(" %13.5E %13.5E", p.x, p.y));
                  return p;
                });
    CHECK2Records(m, d, read);
    if (!d.list.empty()) return fail(read, d, lines, reader.nextLine());
  } catch (const UnreadableRecord& failure) {
    d.add(0, 0, static_cast<long long>(failure.line),
          format("LINE %zu: ", failure.line) + failure.what);
    return fail(read, d, lines, std::min(lines.size(), failure.line == 0 ? 0 : failure.line - 1));
  }
  // Added last so that the warnings stand below the echoed data; they also stay in read.warnings.
  read.echo.insert(read.echo.end(), read.warnings.begin(), read.warnings.end());
  read.echo.push_back(format(" MAXIMUM FRONTWIDTH ENCOUNTERED =%6d", read.frontWidth));
  // The model is set only here, after all checks have passed. The located points refer to elements
  // by number, so moving the model leaves them valid.
  read.model = std::move(m);
  return read;
}

PlateRead readPlateModelFile(const std::string& path, const PlateReadOptions& options) {
  TextReader file;
  if (!file.open(path)) {
    PlateRead read;
    // Reported like an unreadable file, with check 0, but without the listing of remaining lines,
    // since there are none.
    read.diagnoses.push_back({0, 0, 0, "THE PLATE MODEL FILE " + path + " CANNOT BE OPENED"});
    read.echo = diagnosisLines(read.diagnoses.back());
    return read;
  }
  std::vector<std::string> lines;
  std::string line;
  while (file.readLine(line)) lines.push_back(line);
  // PLREAD copies what it keeps from the lines, so the result does not depend on this local list
  // after the return.
  return PLREAD(lines, options);
}

}  // namespace pilecap::plate
