// After an intended change of the generated plate files, regenerate the golden files with
//   PILECAP_UPDATE_GOLDEN=1 build/tests/pilecap_tests --gtest_filter='PlateGenerator*'
#include "plate/plate_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "plate/plate_element.h"
#include "plate/plate_reader.h"
#include "plate/plate_solver.h"

namespace pilecap::plate {
namespace {

// The plate is 12 × 7.5 with its centre off the origin and unequal sides, so a lost offset or
// exchanged sides show up in the node coordinates.
CapPlateData capOf(int a, int b) {
  return {12.0, 7.5, 1.5, 0.5, -0.25, a, b, 3.6e6, 0.2};
}

const CaseStepping kStepping{0.25, 0.01, 50, 1.0e-5};

// Node numbers start at 1 and the vector at 0, hence n − 1. The order of element.nodes must be
// kept: smallestJacobian takes its sign from the direction round the corners.
NodeCoordinates coordinates(const PlateModel& model, const ElementRecord& element) {
  NodeCoordinates nodes;
  for (const int n : element.nodes) nodes.push_back({model.nodes[n - 1].x, model.nodes[n - 1].y});
  return nodes;
}

TEST(PlateGenerator, MeshTableOverElementCounts) {
  struct Case {
    int a, b;
  };
  // The node count, 3ab + 2a + 2b + 1, stays the same when a and b are exchanged, so it cannot
  // reveal such a mix-up; the front width below, which depends on a alone, can.
  const Case cases[] = {{1, 1}, {2, 1}, {1, 3}, {2, 2}, {3, 2}, {5, 4}, {4, 7}};
  for (const Case c : cases) {
    const PlateModel model = CAPMSH(capOf(c.a, c.b), {}, kStepping, {});
    // Each of the b + 1 grid lines holds 2a + 1 corners and mid-sides, and each of the b lines
    // between them a + 1 mid-sides. For 3 × 2 that is 3·7 + 2·4 = 29.
    const int nodes = (c.b + 1) * (2 * c.a + 1) + c.b * (c.a + 1);
    EXPECT_EQ(model.control.nodes, nodes) << c.a << "x" << c.b;
    EXPECT_EQ(model.control.elements, c.a * c.b);
    // One entry more than there are nodes, so that a node's number is its index; at() throws on a
    // number above the count.
    std::vector<int> uses(nodes + 1, 0);
    std::map<std::pair<int, int>, std::set<int>> sideMiddles;  // corner pair -> mid-side nodes
    std::map<std::pair<int, int>, int> sideUses;
    std::vector<std::vector<int>> order;
    for (const ElementRecord& e : model.elements) {
      order.push_back(e.nodes);
      for (const int n : e.nodes) ++uses.at(n);
      for (int s = 0; s < 4; ++s) {
        // Side s runs from corner s to the next, the last one back to corner 0, with its middle
        // node at entry 4 + s. Neighbours run along their common side in opposite directions;
        // minmax gives both the same key.
        const auto side = std::minmax(e.nodes[s], e.nodes[(s + 1) % 4]);
        sideMiddles[side].insert(e.nodes[4 + s]);
        ++sideUses[side];
      }
      EXPECT_GT(smallestJacobian(coordinates(model, e), 2), 0.0) << "element " << e.number;
    }
    for (int n = 1; n <= nodes; ++n) EXPECT_GT(uses[n], 0) << "node " << n << " unused";
    int shared = 0;
    for (const auto& [side, count] : sideUses) {
      EXPECT_EQ(sideMiddles[side].size(), 1u) << "a side with two mid-side nodes";
      shared += count == 2 ? 1 : 0;
    }
    // Sides used twice lie between two elements: a·(b − 1) between rows and b·(a − 1) between
    // columns, 3 + 4 = 7 for 3 × 2.
    EXPECT_EQ(shared, c.a * (c.b - 1) + c.b * (c.a - 1)) << c.a << "x" << c.b;
    // Six variables at 2a + 6 nodes: the 2a + 1 nodes of the grid line between two rows and the
    // five that the next element adds. A single row has no such line, so b = 1 is left out.
    if (c.b >= 2) {
      EXPECT_EQ(maximumFrontWidth(order, 6), 12 * c.a + 36) << c.a << "x" << c.b;
    }
  }
}

// The first element of a 2 × 1 mesh: corners 9, 11, 3, 1 (counter-clockwise from lower left),
// mid-sides 10, 7, 2, 6.
TEST(PlateGenerator, TwoByOneMeshNumbering) {
  // Numbers run left to right from the top line down: 1 to 5, 6 to 8, 9 to 13.
  const PlateModel model = CAPMSH(capOf(2, 1), {}, kStepping, {});
  EXPECT_EQ(model.elements[0].nodes, (std::vector<int>{9, 11, 3, 1, 10, 7, 2, 6}));
  EXPECT_EQ(model.control.nodes, 13);
  EXPECT_DOUBLE_EQ(model.nodes[0].y, 3.75 + 0.25);  // W/2 − y_c
  EXPECT_DOUBLE_EQ(model.nodes[12].y, -3.75 + 0.25);
}

TEST(PlateGenerator, TorqueGivesNineLoadsAndAPinnedHeadNoRotationSwitches) {
  // The two torques lie on either side of the cutoff: 2.0e-10 adds eight loads to the one at the
  // first point, 1.0e-10 adds none, even beside a force of 5.
  const std::array<double, 6> torque{0, 0, 0, 2.0e-10, 0, 0};
  const std::array<double, 6> none{5.0, 0, 0, 1.0e-10, 0, 0};
  EXPECT_EQ(CAPMSH(capOf(2, 1), torque, kStepping, {}).control.pointLoads, 9);
  EXPECT_EQ(CAPMSH(capOf(2, 1), none, kStepping, {}).control.pointLoads, 1);
  const PileHead heads[] = {{0.0, 1.0, -2.0, {0.9, 1e-11, 0.3}, true},
                            {0.0, -1.0, 2.0, {1.0, 0.0, 0.0}, false}};
  const PlateModel model = CAPMSH(capOf(2, 1), none, kStepping, heads);
  // The first three switches are the head's direction components, with 1e-11 taken as zero; the
  // last three are 0 for a pinned head and 1 for a fixed one.
  EXPECT_EQ(model.attachments[0].switches, (Values6{0.9, 0, 0.3, 0, 0, 0}));
  EXPECT_EQ(model.attachments[1].switches, (Values6{1, 0, 0, 1, 1, 1}));
  EXPECT_DOUBLE_EQ(model.attachments[0].x, 1.0);  // plate (x, y) = global (Y, Z)
  EXPECT_DOUBLE_EQ(model.attachments[0].y, -2.0);
}

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// With the variable set, the golden file is first rewritten in the source tree, so the comparison
// then only shows that the text reads back as written. The stream must close at the end of the
// block before readLines opens the file.
void compareWithGolden(const std::vector<std::string>& lines, const std::string& name) {
  const std::string golden = std::string(PILECAP_SOURCE_DIR) + "/tests/golden/" + name;
  if (std::getenv("PILECAP_UPDATE_GOLDEN") != nullptr) {
    std::ofstream file(golden);
    for (const std::string& line : lines) file << line << '\n';
  }
  EXPECT_EQ(lines, readLines(golden)) << name;
}

// A 2 × 1 plate with a torque and two pile groups, one pinned: the layouts of the model file
// and of the listing.
TEST(PlateGenerator, SmallModelAndListingMatchTheirGoldenFiles) {
  const PileHead heads[] = {{0.0, -3.0, 1.0, {1.0, 0.0, 0.0}, true},
                            {0.0, 3.0, -1.0, {0.96, 0.28, 0.0}, false}};
  const PlateModel model =
      CAPMSH(capOf(2, 1), {100.0, 20.0, -30.0, 450.0, 60.0, -70.0}, kStepping, heads);
  compareWithGolden(plateModelText(model), "plate_small.plate");
  compareWithGolden(plateListingText(model), "plate_small.plate.lst");
}

// Large English-unit loads (lb, lb·in) and a small step survive the file exactly; the torque's
// eight loads carry M_X with no net force, and every point lies in the plate.
TEST(PlateGenerator, RoundTripThroughTheReaderKeepsEveryValueAndTheTorque) {
  const CapPlateData cap{480.0, 300.0, 60.0, 0.0, 0.0, 4, 3, 4.32e8, 0.15};
  const std::array<double, 6> load{3.2e5, -4.5e4, 7.0e3, 9.87654321e8, -1.2345e9, 3.3e7};
  const CaseStepping stepping{1.0e-5, 3.0e-7, 120, 1.0e-6};
  const PileHead heads[] = {{0.0, -180.0, -100.0, {1.0, 0.0, 0.0}, false},
                            {0.0, 180.0, 100.0, {0.9805806756909202, 0.19611613513818404, 0.0},
                             true}};
  const PlateModel model = CAPMSH(cap, load, stepping, heads);
  const PlateRead read = PLREAD(plateModelText(model), {2});
  ASSERT_TRUE(read.model.has_value()) << (read.echo.empty() ? "" : read.echo.back());
  const PlateModel& back = *read.model;
  EXPECT_EQ(back.title, model.title);
  ASSERT_EQ(back.nodes.size(), model.nodes.size());
  // Exact equality, not a tolerance: the text has to carry enough digits to give back the same
  // double.
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    EXPECT_EQ(back.nodes[n].x, model.nodes[n].x);
    EXPECT_EQ(back.nodes[n].y, model.nodes[n].y);
  }
  for (std::size_t e = 0; e < model.elements.size(); ++e) {
    EXPECT_EQ(back.elements[e].nodes, model.elements[e].nodes);
  }
  EXPECT_EQ(back.stepping.step, 1.0e-5);
  EXPECT_EQ(back.stepping.smallestStep, 3.0e-7);
  EXPECT_EQ(back.stepping.maxIterations, 120);
  EXPECT_EQ(back.materials[0].youngsModulus, 4.32e8);
  ASSERT_EQ(back.pointLoads.size(), 9u);
  // The moment is taken about the plate origin. The torque's loads are far larger than the net
  // force and cancel only to rounding, hence the relative tolerances on the sums.
  double fx = 0.0, fy = 0.0, moment = 0.0;
  for (std::size_t k = 0; k < back.pointLoads.size(); ++k) {
    const PointValues& p = back.pointLoads[k];
    EXPECT_EQ(p.values, model.pointLoads[k].values);
    fx += p.values[0];
    fy += p.values[1];
    moment += p.x * p.values[1] - p.y * p.values[0];
  }
  EXPECT_NEAR(fx, load[1], 1e-9 * std::abs(load[1]));  // plate x force = F_Y
  EXPECT_NEAR(fy, load[2], 1e-9 * std::abs(load[2]));  // plate y force = F_Z
  EXPECT_NEAR(moment, load[3], 1e-9 * std::abs(load[3]));
  EXPECT_EQ(back.pointLoads[0].values[2], load[0]);   // deflection load F_X
  EXPECT_EQ(back.pointLoads[0].values[3], -load[5]);  // −M_Z on ROTX
  EXPECT_EQ(back.pointLoads[0].values[4], load[4]);   // M_Y on ROTY
  EXPECT_EQ(read.pointLoads.size(), 9u);
  EXPECT_EQ(read.attachments.size(), 2u);
  EXPECT_EQ(read.frontWidth, 12 * 4 + 36);
}

}  // namespace
}  // namespace pilecap::plate
