#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "soil/curve_data.h"
#include "soil/py_pile_inputs.h"
#include "soil/py_plot.h"
#include "soil/py_walk.h"
#include "soil/soil_profile.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

constexpr double kTolerance = 1.0e-9;

SoilLayer layerOf(int type, double top, double bottom) {
  SoilLayer layer;
  layer.soilType = type;
  layer.topX = top;
  layer.bottomX = bottom;
  layer.top[0] = layer.bottom[0] = 0.05;  // effective unit weight
  return layer;
}

// Elastic subgrade of modulus k without a stress limit: p = k b y.
SoilLayer subgrade(double top, double bottom, double k) {
  SoilLayer layer = layerOf(soil_type::kElasticSubgrade, top, bottom);
  layer.top[3] = layer.bottom[3] = k;
  return layer;
}

SoilLayer softClay(double top, double bottom, double c) {
  SoilLayer layer = layerOf(soil_type::kSoftClay, top, bottom);
  layer.top[1] = layer.bottom[1] = c;
  layer.top[5] = layer.bottom[5] = 0.01;  // e50
  return layer;
}

// One pile row of length 10 in 5 increments (nodes at X = 0, 2, ..., 10), width 2, head at
// X = 0 with the ground at the head.
struct OnePile {
  ProblemStore store;
  AnalysisControls current;  // of the last analysis

  explicit OnePile(std::vector<SoilLayer> layers) {
    store.control.analysisType = 3;
    current.staticLoading = 1;
    PileRow row;
    row.property = 1;
    store.pileRows = {row};
    store.pileCount = 1;
    PileProperty property;
    property.length = 10.0;
    property.increments = 5;
    store.pileProperties = {property};
    SectionStiffness section;
    section.depthFrom = 0.0;
    section.depthTo = 10.0;
    section.top.width = section.bottom.width = 2.0;
    store.sectionStiffness = {{section}};
    store.soilLayers = std::move(layers);
    store.soilProfile = buildSoilProfile(store.soilLayers);
  }

  PyPrintedCurve print(const PyPrintPlace& place, const PyFactors& multipliers = {}) const {
    const PyPileSetup setup = makePyPileSetup(store, 1);
    const PyWalkInputs inputs =
        pyWalkInputs(store, setup, currentPyLoading(current), multipliers, {});
    return printPyCurve(inputs, settlePyEquivalentDepths(inputs), place);
  }
};

TEST(PyPrintMode, SoftClayCurveCarriesTheMultipliersOnItsRows) {
  // Matlock at z = 4, c = 10, gamma = 0.05, b = 2: pu = (3c + gamma z + 0.5 c z / b) b = 80.4;
  // y50 = 2.5 e50 b = 0.05; p = 0.5 pu (y / y50)^(1/3), at most pu from 8 y50 on.
  OnePile pile({softClay(0.0, 20.0, 10.0)});
  const std::vector<double> deflections = {0.05, 0.4, 1.0};
  PyPrintPlace place;
  place.x = 4.0;
  place.deflections = deflections;
  const PyPrintedCurve curve = pile.print(place, {0.5, 2.0, 1.0, 1.0});
  ASSERT_EQ(codeValue(curve.status), 0);
  EXPECT_EQ(curve.soilType, soil_type::kSoftClay);
  EXPECT_EQ(curve.eqLine, PyEqDepthLine::Plain);
  EXPECT_NEAR(curve.zeq, 4.0, kTolerance);
  ASSERT_EQ(curve.points.size(), 3u);
  const double expected[][2] = {{0.1, 0.5 * 40.2}, {0.8, 0.5 * 80.4}, {2.0, 0.5 * 80.4}};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(curve.points[k].deflection, deflections[k], kTolerance) << k;
    EXPECT_NEAR(curve.points[k].y, expected[k][0], kTolerance) << k;
    EXPECT_NEAR(curve.points[k].p, expected[k][1], 1.0e-6) << k;
  }
  ASSERT_EQ(curve.values.size(), 5u);  // z, b, c, gamma, e50
  EXPECT_NEAR(curve.values[0], 4.0, kTolerance);
  EXPECT_NEAR(curve.values[1], 2.0, kTolerance);
  EXPECT_NEAR(curve.values[2], 10.0, kTolerance);
}

TEST(PyPrintMode, DefaultListIsTheCriterionsSeventeenPoints) {
  OnePile pile({softClay(0.0, 20.0, 10.0)});
  PyPrintPlace place;
  place.x = 4.0;
  const PyPrintedCurve curve = pile.print(place);
  ASSERT_EQ(curve.points.size(), 17u);
  // 8 y50 x (0, ..., 1.2): the last point lies at 1.2 x 0.4 on the plateau.
  EXPECT_EQ(curve.points.front().y, 0.0);
  EXPECT_NEAR(curve.points.back().y, 0.48, kTolerance);
  EXPECT_NEAR(curve.points.back().p, 80.4, 1.0e-6);
}

TEST(PyPrintMode, LowerLayerUsesTheEquivalentDepthOfTheAnalysis) {
  // A subgrade without a limit adds no resistance above: the clay's equivalent depth is 0 at
  // its top, so a curve 2 below the top has zeq = 2 while z = 8.
  OnePile pile({subgrade(0.0, 6.0, 100.0), softClay(6.0, 20.0, 10.0)});
  PyPrintPlace place;
  place.layer = 1;
  place.x = 8.0;
  const PyPrintedCurve curve = pile.print(place);
  ASSERT_EQ(codeValue(curve.status), 0);
  EXPECT_NEAR(curve.zeq, 2.0, kTolerance);
  EXPECT_NEAR(curve.values[0], 8.0, kTolerance);
}

TEST(PyPrintMode, StiffClayBelowTheFirstLayerAveragesWithTheLayerTop) {
  SoilLayer clay = layerOf(soil_type::kStiffClayWithoutWater, 6.0, 20.0);
  clay.top[1] = 10.0;
  clay.bottom[1] = 24.0;  // c = 10 + (x - 6): 17 at x = 13
  clay.top[5] = clay.bottom[5] = 0.005;
  OnePile pile({subgrade(0.0, 6.0, 100.0), clay});
  PyPrintPlace place;
  place.layer = 1;
  place.x = 13.0;
  const PyPrintedCurve curve = pile.print(place);
  ASSERT_EQ(codeValue(curve.status), 0);
  ASSERT_GE(curve.values.size(), 4u);  // z, b, c, ca, ...
  EXPECT_NEAR(curve.values[2], 17.0, kTolerance);
  EXPECT_NEAR(curve.values[3], 0.5 * (17.0 + 10.0), kTolerance);
}

TEST(PyPrintMode, NothingAtOrAboveTheGroundLine) {
  OnePile pile({softClay(0.0, 20.0, 10.0)});
  PyPrintPlace place;
  place.x = 0.0;
  EXPECT_TRUE(pile.print(place).atGround);
}

// --- Curve data records.

TEST(CurveData, MirroredCurveIsAntisymmetricAboutTheOrigin) {
  const std::vector<SpringPoint> half = {{0.0, 0.0}, {1.0, 10.0}, {2.0, 15.0}};
  const std::vector<SpringPoint> curve = mirroredCurve(half);
  const std::vector<SpringPoint> expected = {
      {-2.0, -15.0}, {-1.0, -10.0}, {0.0, 0.0}, {1.0, 10.0}, {2.0, 15.0}};
  ASSERT_EQ(curve.size(), expected.size());
  for (std::size_t k = 0; k < curve.size(); ++k) {
    EXPECT_EQ(curve[k].deflection, expected[k].deflection) << k;
    EXPECT_EQ(curve[k].force, expected[k].force) << k;
  }
  // Without the origin every point is mirrored.
  EXPECT_EQ(mirroredCurve(std::vector<SpringPoint>{{1.0, 1.0}}).size(), 2u);
}

TEST(CurveData, NodeSpringAddsTheUpperHalfAtTheLowerHalfsDeflections) {
  const std::vector<SpringPoint> above = {{0.0, 0.0}, {2.0, 4.0}};
  const std::vector<SpringPoint> below = {{0.0, 0.0}, {1.0, 1.0}, {3.0, 2.0}};
  const std::vector<SpringPoint> spring = nodeSpring(above, below);
  ASSERT_EQ(spring.size(), 3u);
  EXPECT_NEAR(spring[1].force, 1.0 + 2.0, kTolerance);  // above interpolated at 1
  EXPECT_NEAR(spring[2].force, 2.0 + 4.0, kTolerance);  // above held beyond its end
  EXPECT_EQ(nodeSpring(above, {}).size(), 2u);
}

class CurveDataFile : public testing::RunDirectory {
 protected:
  std::string write(bool binary, const std::function<void(CurveDataWriter&)>& records) {
    ReportStream stream;
    EXPECT_TRUE(stream.open(file(StreamId::CurveData).string()));
    CurveDataWriter writer(stream, binary);
    records(writer);
    stream.close();
    return read(StreamId::CurveData);
  }
};

TEST_F(CurveDataFile, TextRecords) {
  const std::string text = write(false, [](CurveDataWriter& w) {
    w.integers(1, 6, 1);
    w.node(2, 2.5);
    w.point(3, 0.5, -2.0);
  });
  // Every report line ends with a blank; G(15, 8) leaves four blanks after an F form.
  EXPECT_EQ(text,
            "         1         6         1 \n"
            "         2    2.5000 \n"
            "         3  0.50000000      -2.0000000     \n");
}

TEST_F(CurveDataFile, BinaryRecordsAreLengthPrefixedLittleEndian) {
  const std::string bytes = write(true, [](CurveDataWriter& w) {
    w.integers(1, 2, -1);
    w.point(7, 1.0, -2.0);
  });
  const std::string integers("\x0c\0\0\0\x01\0\0\0\x02\0\0\0\xff\xff\xff\xff", 16);
  // 1.0 = 0x3FF0000000000000, -2.0 = 0xC000000000000000.
  const std::string point("\x14\0\0\0\x07\0\0\0\0\0\0\0\0\0\xf0\x3f\0\0\0\0\0\0\0\xc0", 24);
  EXPECT_EQ(bytes, integers + point);
}

TEST_F(CurveDataFile, PyPlotOfALinearSubgradeGivesHalfElementSprings) {
  // p = k b y per length: a node between two elements of length 2 carries k b y x 2, the tip
  // k b y x 1; the head at the ground line carries none.
  OnePile pile({subgrade(0.0, 20.0, 100.0)});
  const std::string text = write(false, [&](CurveDataWriter& w) {
    EXPECT_EQ(codeValue(PYPLOT(w, pile.store, 1, {}, currentPyLoading(pile.current)).status), 0);
  });
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "         1         6         1 ");
  for (int node = 1; node <= 6; ++node) {
    std::getline(lines, line);
    EXPECT_EQ(std::stoi(line.substr(0, 10)), node);
    EXPECT_NEAR(std::stod(line.substr(10)), 2.0 * (node - 1), kTolerance);
    std::getline(lines, line);
    std::istringstream flags(line);
    int below = 0, points = 0, extra = 0;
    flags >> below >> points >> extra;
    if (node == 1) {
      EXPECT_EQ(below, 0);
      EXPECT_EQ(points, 0);
      continue;
    }
    EXPECT_EQ(below, 1);
    ASSERT_EQ(points, 33) << node;  // 17 default deflections mirrored
    const double length = node == 6 ? 1.0 : 2.0;
    for (int k = 1; k <= points; ++k) {
      std::getline(lines, line);
      std::istringstream point(line);
      int index = 0;
      double y = 0.0, force = 0.0;
      point >> index >> y >> force;
      EXPECT_EQ(index, k);
      EXPECT_NEAR(force, 100.0 * 2.0 * y * length, 1.0e-6 * (1.0 + std::fabs(force))) << node;
    }
  }
}

}  // namespace
}  // namespace pilecap
