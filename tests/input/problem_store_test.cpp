#include "input/problem_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <new>
#include <tuple>
#include <typeinfo>

namespace pilecap {
namespace {

// Builds a T with default initialisation (as `T t;` does) in memory first filled with
// `pattern`, and compares it with one built the same way over zeros. A field without an
// initialiser picks up the pattern and makes the two differ.
template <typename T>
bool defaultInitIsIndependentOfMemory(unsigned char pattern) {
  alignas(T) unsigned char dirty[sizeof(T)];
  alignas(T) unsigned char clean[sizeof(T)];
  std::memset(dirty, pattern, sizeof(T));
  std::memset(clean, 0, sizeof(T));
  T* fromDirty = new (dirty) T;
  T* fromClean = new (clean) T;
  const bool same = (*fromDirty == *fromClean);
  fromDirty->~T();
  fromClean->~T();
  return same;
}

template <typename T>
void expectInitialised() {
  for (unsigned char pattern : {0xA5, 0x5A, 0xFF}) {
    EXPECT_TRUE(defaultInitIsIndependentOfMemory<T>(pattern))
        << "uninitialised field in " << typeid(T).name();
  }
}

template <typename... Ts>
void expectAllInitialised() {
  (expectInitialised<Ts>(), ...);
}

TEST(ProblemStoreTest, EveryRecordStartsInitialisedWhateverTheMemoryHeld) {
  expectAllInitialised<
      ProblemStore, ControlOptions, CapOptions, CurveTable, CurvePoint, ConcentratedLoad,
      DistributedLoad, DistributedLoadSet, AnalysisControls, EnvelopeOptions, LoadCase,
      CombinationTerm, LoadCombination, PileGroup, PileSection, PileProperty, SectionPoint,
      CrossSection, SoilLayer, SoilProfileRow, SoilProfile, PyCurve, PyCurveSet,
      MomentCurvatureCurve, MomentCurvatureSet, SectionCurveSet, ReductionFactorPoint,
      ReductionFactorSet, SoilMovementPoint, PyCurvePrintRequest, CurveOutputRequest, PileRow,
      SectionEndValues, SectionStiffness, LoadTransferPoint, RowDistributedLoad>();
}

TEST(ProblemStoreTest, FreshStoreIsEmptyAndZeroed) {
  const ProblemStore store;
  EXPECT_TRUE(store.title.empty());
  EXPECT_TRUE(store.loadCases.empty());
  EXPECT_TRUE(store.loadCombinations.empty());
  EXPECT_TRUE(store.distributedLoadSets.empty());
  EXPECT_TRUE(store.pileGroups.empty());
  EXPECT_TRUE(store.pileRows.empty());
  EXPECT_TRUE(store.soilLayers.empty());
  EXPECT_TRUE(store.soilProfile.rows.empty());
  EXPECT_EQ(store.pileCount, 0);
  EXPECT_EQ(store.control.analysisType, 0);
  EXPECT_EQ(store.cap.thickness, 0.0);
  EXPECT_EQ(store.caseEnvelope.columns, (std::array<int, 25>{}));
}

// A file without record 5 must leave the defined movements at 1.0, not 0.
TEST(ProblemStoreTest, DefinedMovementForReductionsDefaultsToOne) {
  const ControlOptions control;
  EXPECT_EQ(control.reductionMovementY, 1.0);
  EXPECT_EQ(control.reductionMovementZ, 1.0);
}

// Each run builds its own store; nothing of an earlier run may show through.
TEST(ProblemStoreTest, NewStoreKeepsNothingFromAnEarlierOne) {
  {
    ProblemStore first;
    first.title = "FIRST RUN";
    first.loadCases.resize(3);
    first.pileRows.resize(5);
    first.pileCount = 4;
    first.control.analysisType = 3;
  }
  const ProblemStore second;
  EXPECT_TRUE(second.title.empty());
  EXPECT_TRUE(second.loadCases.empty());
  EXPECT_TRUE(second.pileRows.empty());
  EXPECT_EQ(second.pileCount, 0);
  EXPECT_EQ(second.control.analysisType, 0);
}

// Readers refuse a file by these limits, so they must be the documented ones.
TEST(ProblemStoreTest, CapacitiesHoldTheDocumentedLimits) {
  using namespace capacity;
  EXPECT_EQ(kLoadCases, 100);
  EXPECT_EQ(kLoadCombinations, 100);
  EXPECT_EQ(kCasesPerCombination, 100);
  EXPECT_EQ(kConcentratedLoadsPerCase, 100);
  EXPECT_EQ(kDistributedLoadsPerCase, 100);
  EXPECT_EQ(kDistributedLoadSets, 2500);
  EXPECT_EQ(kPointsPerDistributedLoadSet, 100);
  EXPECT_EQ(kPileGroups, 2500);
  EXPECT_EQ(kPileProperties, 50);
  EXPECT_EQ(kSectionsPerProperty, 19);
  EXPECT_EQ(kIncrementsPerProperty, 100);
  EXPECT_EQ(kNodesPerPileRow, 101);
  EXPECT_EQ(kAlongPileSlots, 107);
  EXPECT_EQ(kPileWorkEntries, 108);
  EXPECT_EQ(kCrossSections, 100);
  EXPECT_EQ(kBarsPerSection, 100);
  EXPECT_EQ(kStrandsPerSection, 100);
  EXPECT_EQ(kSoilLayers, 20);
  EXPECT_EQ(kSoilRowsPerLayer, 2);
  EXPECT_EQ(kSoilRowValues, 10);
  EXPECT_EQ(kSoilProfileRows, 80);
  EXPECT_EQ(kUserPyCurveSets, 50);
  EXPECT_EQ(kCurvesPerPyCurveSet, 20);
  EXPECT_EQ(kPointsPerPyCurve, 50);
  EXPECT_EQ(kUserAxialCurves, 50);
  EXPECT_EQ(kPointsPerAxialCurve, 50);
  EXPECT_EQ(kSoilMovementPoints, 24);
  EXPECT_EQ(kEnvelopeColumns, 25);
  EXPECT_EQ(kColumnSelection, 25);
  EXPECT_EQ(kControlItems, 21);
  EXPECT_EQ(kTitleLength, 80);
  EXPECT_EQ(kNameLength, 80);

  // The fixed-size rows must be able to hold what the limits allow.
  EXPECT_EQ(std::tuple_size_v<SoilRow>, static_cast<std::size_t>(kSoilRowValues));
  EXPECT_EQ(RowDistributedLoad{}.loadY.size(), static_cast<std::size_t>(kNodesPerPileRow));
  EXPECT_EQ(CrossSection{}.nonlinearValues.size(), 35u);
  EXPECT_EQ(CrossSection{}.topProperties.size(), 10u);
  EXPECT_EQ(CrossSection{}.topDimensions.size(), 8u);
}

// Interpolations walk the points as read, so a table must neither sort nor merge them.
TEST(ProblemStoreTest, CurveTableKeepsPointsInTheOrderAdded) {
  CurveTable table;
  table.add(0.5, 10.0);
  table.add(-1.0, -20.0);
  table.add(2.0, 30.0);
  table.add(2.0, 30.0);

  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table.points[0].x, 0.5);
  EXPECT_EQ(table.points[0].y, 10.0);
  EXPECT_EQ(table.points[1].x, -1.0);
  EXPECT_EQ(table.points[1].y, -20.0);
  EXPECT_EQ(table.points[2].x, 2.0);
  EXPECT_EQ(table.points[3].x, 2.0);
  EXPECT_EQ(table.points[3].y, 30.0);
}

}  // namespace
}  // namespace pilecap
