/*
 * Tests that a plate model written as text is either read back whole or refused with a diagnosis.
 * Most cases start from a small model that reads without complaint, change one thing in memory,
 * turn it into text with plateModelText and pass that to PLREAD; a few damage the lines
 * themselves. The outcome is judged by whether a model is present, by the diagnoses and warnings,
 * and by the echo, the listing that the reader builds as it goes. Counts in the control record and
 * the records themselves are held separately, so a change to one has to be matched in the other
 * unless the mismatch is the point.
 */
#include "plate/plate_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "plate/plate_assembly.h"
#include "plate/plate_generator.h"

namespace pilecap::plate {
namespace {

// A generated 2 × 2 plate on two pile groups, with one record of every other kind added.
PlateModel validModel() {
  const PileHead heads[] = {{0.0, -2.0, -1.0, {1.0, 0.0, 0.0}, false},
                            {0.0, 2.0, 1.0, {1.0, 0.0, 0.0}, true}};
  // The 2 × 2 mesh on an 8 × 6 plate gives 4 elements and 3·5 + 2·3 = 21 nodes, and the torque of
  // 5e2 gives nine point loads. The cases below rely on these numbers: node 22 and element 5 do
  // not exist, and pointLoads[3] does.
  PlateModel m = CAPMSH({8.0, 6.0, 1.0, 0.0, 0.0, 2, 2, 3.0e7, 0.2}, {1e3, 0, 0, 5e2, 0, 0},
                        {0.5, 0.05, 30, 1e-4}, heads);
  m.restraints.push_back({1, "111000", {}});
  m.nodalLoads.push_back({3, {0, 0, 1.0, 0, 0, 0}});
  m.nodalStiffnesses.push_back({5, {0, 0, 0, 0, 0, 2.0}});
  m.distributedLoads.push_back({2, {0, 0, -1.0, 0, 0, 0}});
  m.distributedStiffnesses.push_back({4, {0, 0, 3.0, 0, 0, 0}});
  m.pointStiffnesses.push_back({0.5, 0.5, {0, 0, 4.0, 0, 0, 0}});
  m.edgeLoads.push_back({1, 2, 3, {0, 0, 1.0, 0, 0, 0}});
  m.edgeStiffnesses.push_back({3, 4, 3, {0, 0, 1.0, 0, 0, 0}});
  // CAPMSH set the counts before the extra records were pushed, so each new kind is counted here
  // by hand. The point loads and attachments keep the counts that CAPMSH gave them.
  PlateControl& c = m.control;
  c.restrainedNodes = 1;
  c.nodalLoads = c.nodalStiffnesses = c.distributedLoads = c.distributedStiffnesses = 1;
  c.pointStiffnesses = c.edgeLoads = c.edgeStiffnesses = 1;
  return m;
}

// The number of attachments the reader is to expect; a file that holds one instead gives error 30.
constexpr PlateReadOptions kTwoPiles{2};

// Node 22, in no element.
void addUnusedNode(PlateModel& m, double x, double y) {
  // 22 is the next number after the 21 of the mesh. The count has to rise with it, or the control
  // record would no longer agree with the node records.
  m.nodes.push_back({22, 0, x, y});
  m.control.nodes = 22;
}

TEST(PlateReader, ValidModelReadsBackWithItsEcho) {
  const PlateModel m = validModel();
  const PlateRead read = PLREAD(plateModelText(m), kTwoPiles);
  ASSERT_TRUE(read.model.has_value()) << read.echo.back();
  EXPECT_TRUE(read.diagnoses.empty());
  EXPECT_EQ(read.model->edgeStiffnesses[0].side, 4);
  EXPECT_EQ(read.model->restraints[0].code, "111000");
  // 12a + 36 with a = 2, the front width of the mesh; the added loads and stiffnesses do not widen
  // it.
  EXPECT_EQ(read.echo.back(), " MAXIMUM FRONTWIDTH ENCOUNTERED =    60");
  EXPECT_EQ(read.attachments.size(), 2u);
  for (const char* heading : {"NPOIN =", "NEVAB =", "NCTSTI =", "MAXITER =", "NODAL POINT COORDINATES",
                              "CONCENTRATED TOTAL STIFFNESSES", "EDGE STIFFNESS"}) {
    bool found = false;
    for (const std::string& line : read.echo) found = found || line.find(heading) != std::string::npos;
    EXPECT_TRUE(found) << heading;
  }
}

// The change is applied to a fresh valid model just before it is written out. The associated
// number is what the diagnosis must carry beside its check and error.
struct Malformed {
  int check;
  int error;
  long long associated;
  std::function<void(PlateModel&)> change;
};

// One malformed model per error: its diagnosis (check, error, associated number) and no model.
TEST(PlateReader, EveryCheckGivesItsDiagnosisWithoutAModel) {
  // For error 2 the associated number is the limit, 4·8 = 32 nodes, not the 40 asked for. All
  // check 2 cases expect 1 although the wrong values differ, such as node 30, material 2 or
  // element 5. The cases of error 43 lie just outside the half sides of the plate: 4.5 against 4
  // and −3.5 against −3.
  const Malformed cases[] = {
      {1, 1, 0, [](PlateModel& m) { m.control.nodes = 0; }},
      {1, 2, 32, [](PlateModel& m) { m.control.nodes = 40; }},  // 4 elements of 8 nodes
      {1, 3, -1, [](PlateModel& m) { m.control.restrainedNodes = -1; }},
      {1, 6, 10, [](PlateModel& m) { m.control.nodesPerElement = 10; }},
      {1, 8, 5, [](PlateModel& m) { m.control.materials = 5; }},
      {1, 10, 4, [](PlateModel& m) { m.control.gaussPoints = 4; }},
      {1, 25, 6, [](PlateModel& m) { m.control.nodesPerElement = 6; }},
      {1, 26, 11, [](PlateModel& m) { m.control.pointLoads = -2; }},
      {1, 27, 0, [](PlateModel& m) { m.stepping.step = 0.0; }},
      {1, 28, 0, [](PlateModel& m) { m.stepping.smallestStep = -0.1; }},
      {1, 29, 0, [](PlateModel& m) { m.stepping.end = -1.0; }},
      {1, 30, 1, [](PlateModel& m) {
         // Both the count and the record go, so the file agrees with itself and only the expected
         // number of two is missed.
         m.control.attachments = 1;
         m.attachments.pop_back();
       }},
      {2, 13, 1, [](PlateModel& m) { m.nodes[1].x = m.nodes[0].x; }},
      {2, 14, 1, [](PlateModel& m) { m.elements[2].material = 2; }},
      {2, 15, 1, [](PlateModel& m) { m.elements[0].nodes[4] = 0; }},
      {2, 16, 1, [](PlateModel& m) { m.elements[0].nodes[4] = 99; }},
      {2, 17, 1, [](PlateModel& m) { m.elements[0].nodes[4] = m.elements[0].nodes[0]; }},
      {2, 18, 1, [](PlateModel& m) { addUnusedNode(m, 100.0, 0.0); }},
      {2, 19, 1, [](PlateModel& m) { addUnusedNode(m, 100.0, 0.0); }},
      {2, 20, 1, [](PlateModel& m) {
         // The restraint moves to a node that belongs to no element; the node itself has to exist,
         // or the case would be like that of node 30 below.
         addUnusedNode(m, 100.0, 0.0);
         m.restraints[0].node = 22;
       }},
      {2, 22, 1, [](PlateModel& m) { m.restraints[0].node = 30; }},
      {2, 23, 1, [](PlateModel& m) { m.restraints[0].code = "000000"; }},
      {2, 24, 1, [](PlateModel& m) {
         // The copy names the same node again, and the count goes to 2 so that both records count
         // as restraints.
         m.restraints.push_back(m.restraints[0]);
         m.control.restrainedNodes = 2;
       }},
      {2, 31, 1, [](PlateModel& m) { m.nodes[3].number = -4; }},
      {2, 32, 1, [](PlateModel& m) { m.nodes[3].number = 3; }},
      {2, 34, 1, [](PlateModel& m) { m.elements[1].number = 7; }},
      {2, 35, 1, [](PlateModel& m) { m.restraints[0].code = "1120000"; }},
      {2, 36, 1, [](PlateModel& m) { m.materials[0].number = 2; }},
      {2, 37, 1, [](PlateModel& m) { m.materials[0].thickness = 0.0; }},
      {2, 38, 1, [](PlateModel& m) { m.materials[0].youngsModulus = -3.0; }},
      {2, 39, 1, [](PlateModel& m) { m.materials[0].poissonsRatio = 0.5; }},
      {2, 40, 1, [](PlateModel& m) { m.nodalStiffnesses[0].node = 22; }},
      {2, 41, 1, [](PlateModel& m) { m.distributedLoads[0].element = 5; }},
      {2, 42, 1, [](PlateModel& m) { m.edgeLoads[0].side = 5; }},
      {2, 42, 1, [](PlateModel& m) { m.edgeStiffnesses[0].dof = 7; }},
      {2, 43, 1, [](PlateModel& m) { m.attachments[1].x = 4.5; }},
      {2, 43, 1, [](PlateModel& m) { m.pointLoads[3].y = -3.5; }},
      {2, 44, 1, [](PlateModel& m) { std::swap(m.elements[0].nodes[0], m.elements[0].nodes[1]); }},
  };
  for (const Malformed& c : cases) {
    PlateModel m = validModel();
    c.change(m);
    const PlateRead read = PLREAD(plateModelText(m), kTwoPiles);
    const std::string name = "CHECK" + std::to_string(c.check) + " error " + std::to_string(c.error);
    EXPECT_FALSE(read.model.has_value()) << name;
    ASSERT_FALSE(read.diagnoses.empty()) << name;
    // One change can raise several diagnoses, as an unused node away from the origin gives both 18
    // and 19, so the expected one is searched for rather than taken as the first.
    bool found = false;
    for (const PlateDiagnosis& d : read.diagnoses) {
      if (d.check == c.check && d.error == c.error) {
        found = true;
        EXPECT_EQ(d.associated, c.associated) << name;
      }
    }
    EXPECT_TRUE(found) << name << "; first diagnosis " << read.diagnoses[0].check << " "
                       << read.diagnoses[0].error;
    // The banner is compared as the start of a line and names the check but not the error number,
    // which the loop above has already settled.
    const std::string banner = " *** DIAGNOSIS BY CHECK" + std::to_string(c.check) + ", ERROR";
    bool listed = false, postDisaster = false;
    for (const std::string& line : read.echo) {
      listed = listed || line.rfind(banner, 0) == 0;
      postDisaster = postDisaster || line == " NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS";
    }
    EXPECT_TRUE(listed && postDisaster) << name;
  }
}

// Error 19 needs a node in no element away from the origin; at the origin it is error 18 alone.
TEST(PlateReader, UnusedNodeAtTheOriginIsError18Only) {
  auto errors = [](double x) {
    PlateModel m = validModel();
    // The mesh has a node at (0, 0). Moved by 0.1, it leaves the origin free, so the extra node
    // coincides with no other and error 13 cannot join the list.
    for (NodeRecord& n : m.nodes) n.x += 0.1;  // no node of the mesh at the origin
    addUnusedNode(m, x, 0.0);
    const PlateRead read = PLREAD(plateModelText(m), kTwoPiles);
    EXPECT_NE(std::find(read.echo.begin(), read.echo.end(), " CHECK WHY NODE   22 NEVER APPEARS"),
              read.echo.end());
    std::vector<int> list;
    for (const PlateDiagnosis& d : read.diagnoses) list.push_back(d.error);
    return list;
  };
  // The whole list is compared, so the order counts, and so would any further error.
  EXPECT_EQ(errors(0.5), (std::vector<int>{18, 19}));
  EXPECT_EQ(errors(0.0), (std::vector<int>{18}));
}

// The lines are taken by value, so the good file stays intact for the next case; at() throws if
// the index is past the end.
std::vector<std::string> withLine(std::vector<std::string> lines, std::size_t index,
                                  const std::string& text) {
  lines.at(index) = text;
  return lines;
}

// Files that cannot be read: an orderly diagnosis naming the line, never a failed read.
TEST(PlateReader, UnreadableFilesGetAnOrderlyDiagnosis) {
  const std::vector<std::string> good = plateModelText(validModel());
  // The element records start at index 3 and there are four of them, so a cut after ten lines
  // falls among the 21 node records.
  std::vector<std::string> truncated(good.begin(), good.begin() + 10);
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* reason;
  };
  // The count 99999999999 is made of digits only but does not fit a 32-bit integer, whose largest
  // value is 2147483647. The last case gives three of the control record's sixteen numbers and
  // then ends.
  const Case cases[] = {
      {"empty", {}, "THE FILE IS EMPTY"},
      {"truncated", truncated, "THE FILE ENDS IN THE NODE RECORDS"},
      {"letters", withLine(good, 3, "       1       1      9X      11       3       1      10       7       2       6"),
       "IS NOT AN INTEGER"},
      {"huge count", withLine(good, 1, "  99999999999 4 1 8 2 0 0 0 0 0 0 0 0 0 0 1"), "OUT OF RANGE"},
      {"short control", {good[0], "1 2 3"}, "THE FILE ENDS IN THE CONTROL RECORD"},
  };
  for (const Case& c : cases) {
    const PlateRead read = PLREAD(c.lines, kTwoPiles);
    EXPECT_FALSE(read.model.has_value()) << c.name;
    // Reading stops at the first thing it cannot read: a single diagnosis under check 0, with none
    // from checks 1 and 2.
    ASSERT_EQ(read.diagnoses.size(), 1u) << c.name;
    EXPECT_EQ(read.diagnoses[0].check, 0) << c.name;
    EXPECT_NE(read.diagnoses[0].text.find(c.reason), std::string::npos)
        << c.name << ": " << read.diagnoses[0].text;
  }
  const PlateRead missing = readPlateModelFile("/nonexistent/plate/model.plate", kTwoPiles);
  EXPECT_FALSE(missing.model.has_value());
  ASSERT_EQ(missing.diagnoses.size(), 1u);
  EXPECT_NE(missing.echo.back().find("CANNOT BE OPENED"), std::string::npos);
}

// A model of 2 × 2 elements of `nodes` nodes and `gauss` points, from the test meshes.
PlateModel gridModel(int nodes, int gauss) {
  const PlateMesh mesh = testing::gridMesh(2, 2, nodes, 4.0, 4.0);
  PlateModel m;
  m.title = "GRID";
  for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
    // Element and node numbers in the records start at 1, and the mesh's own node lists already
    // do, so they are copied unchanged.
    m.elements.push_back({static_cast<int>(e + 1), 1, mesh.elements[e]});
  }
  for (std::size_t n = 0; n < mesh.nodes.size(); ++n) {
    m.nodes.push_back({static_cast<int>(n + 1), 0, mesh.nodes[n][0], mesh.nodes[n][1]});
  }
  m.materials.push_back({1, 1e6, 0.3, 0.5});
  m.stepping = {1, 0, 1, 1, 1, 0};
  // The values are given by position: nodes, 4 elements for the 2 × 2 grid, one material, nodes
  // per element, Gauss points, then zeros because no loads, supports or attachments are present. A
  // field inserted in PlateControl would shift them.
  m.control = {static_cast<int>(m.nodes.size()), 4, 1, nodes, gauss, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return m;
}

// Forms that keep spurious modes are read with a warning: 9-node elements with 2 × 2 points,
// a single 8-node element with 2 × 2 points.
TEST(PlateReader, SpuriousModeFormsAreWarnedAndRead) {
  const PlateModel single = CAPMSH({4.0, 4.0, 0.5, 0.0, 0.0, 1, 1, 1e6, 0.3}, {}, {1, 1, 1, 0}, {});
  struct Case {
    const char* name;
    PlateModel model;
    const char* warning;  // none: ""
  };
  const Case cases[] = {{"single Q8", single, "SINGLE 8-NODE ELEMENT"},
                        {"Q9, 2 x 2", gridModel(9, 2), "9-NODE ELEMENTS"},
                        {"Q9, 3 x 3", gridModel(9, 3), ""},
                        {"Q4, 2 x 2", gridModel(4, 2), ""}};
  for (const Case& c : cases) {
    // Default options, since these models have no pile groups.
    const PlateRead read = PLREAD(plateModelText(c.model), {});
    ASSERT_TRUE(read.model.has_value()) << c.name << ": " << read.echo.back();
    if (std::string(c.warning).empty()) {
      EXPECT_TRUE(read.warnings.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(read.warnings.size(), 1u) << c.name;
    EXPECT_NE(read.warnings[0].find(c.warning), std::string::npos) << c.name;
  }
}

// A clockwise element halts in JACOB2 with its number, as error 44.
TEST(PlateReader, ClockwiseElementHaltsInJacob2) {
  PlateModel m = gridModel(8, 2);
  std::vector<int>& nodes = m.elements[2].nodes;
  // The corners are reversed and the mid-sides follow their sides: the new first side joins old
  // corners 3 and 2, whose middle is entry 6. The element keeps its shape and all its nodes, so
  // only its direction is wrong.
  nodes = {nodes[3], nodes[2], nodes[1], nodes[0], nodes[6], nodes[5], nodes[4], nodes[7]};
  const PlateRead read = PLREAD(plateModelText(m), {});
  EXPECT_FALSE(read.model.has_value());
  const auto has = [&](const std::string& line) {
    return std::find(read.echo.begin(), read.echo.end(), line) != read.echo.end();
  };
  EXPECT_TRUE(has(" PROGRAM HALTED IN SUBROUTINE JACOB2"));
  EXPECT_TRUE(has(" ZERO OR NEGATIVE AREA"));
  // Index 2 in the vector is element number 3.
  EXPECT_TRUE(has(" ELEMENT NUMBER     3"));
}

}  // namespace
}  // namespace pilecap::plate
