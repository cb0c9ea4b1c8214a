// The rows of a pile group analysed at once on two threads, each thread owning a contiguous
// block of rows (the per-pile loops give each row to one thread): every force, stiffness and
// stored result must equal the one-thread loop bit for bit. Built also on its own under
// ThreadSanitizer, so the threads here are std::threads.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "cap/pile_loops.h"
#include "pile/lateral_fixture.h"

namespace pilecap {
namespace {

using testing::LateralFixture;
using testing::softClayLayer;

constexpr int kRows = 6;
const double kDegree = std::acos(-1.0) / 180.0;

// Soft clay: the springs soften with the deflection, so every analysis iterates.
struct ClayGroup {
  LateralFixture base{{softClayLayer(0.0, 2000.0)}, 600.0, 60, 12.0, 1.0e9};
  ProblemStore& store = base.store;
  AnalysisControls& current = base.current;
  LateralCaseControls controls;
  AxialTransfer transfer;
  GroupState state;

  ClayGroup() {
    current.pileTolerance = 1.0e-6;
    store.userLoadSettlementCurves = {{{{-2.0, -1.0e5}, {0.0, 0.0}, {2.0, 3.0e5}}}};
    store.userTorqueRotationCurves = {{{{-0.1, -1.0e6}, {0.1, 1.0e6}}}};
    PileRow row = base.row();
    row.connectionZZ = 2;
    row.connectionYY = 3;
    row.springY = 1.0e8;
    row.loadSettlementCurve = 1;
    row.torqueRotationCurve = 1;
    store.pileRows.clear();
    for (int g = 0; g < kRows; ++g) {
      row.headY = 30.0 * (g % 3) - 30.0;
      row.headZ = 40.0 * (g / 3) - 20.0;
      row.alpha = 60.0 * g * kDegree;
      row.beta = (90.0 - 3.0 * g) * kDegree;
      store.pileRows.push_back(row);
    }
    store.pileCount = kRows;
    controls = lateralCaseControls(current);
    state = makeGroupState(store);
  }

  PileLoopInputs inputs() const { return {store, controls, transfer, CompletionCode::Completed}; }
};

const DofVector<6> kCap = {0.05, 0.4, -0.3, 1.0e-3, -2.0e-3, 1.5e-3};

// Rows [first, last) of a loop run on this thread.
template <typename Body>
void onTwoThreads(Body body) {
  std::thread upper([&] { body(0, kRows / 2); });
  std::thread lower([&] { body(kRows / 2, kRows); });
  upper.join();
  lower.join();
}

TEST(PileLoopsConcurrency, ForcesAndStoredResultsMatchTheOneThreadLoop) {
  ClayGroup serial;
  const PileGroupForces reference =
      FVEC(serial.inputs(), serial.state, kCap, RunMode::FinalPass, true, 1);
  ASSERT_EQ(codeValue(reference.status), 0);

  ClayGroup parallel;
  const PileAnalysisSettings settings{
      parallel.store, parallel.controls,        parallel.transfer, RunMode::FinalPass,
      true,           CompletionCode::Completed};
  std::vector<DofVector<6>> forces(kRows);
  onTwoThreads([&](int first, int last) {
    for (int g = first; g < last; ++g) {
      const std::size_t i = static_cast<std::size_t>(g);
      PileSlot& slot = parallel.state.piles[i];
      const DofVector<6> u = PILTRF(parallel.store.pileRows[i]).transfer * kCap;
      slot.report = PILANA(settings, slot, g + 1, u, forces[i]);
    }
  });
  for (std::size_t i = 0; i < kRows; ++i) {
    EXPECT_EQ(forces[i], reference.pileForces[i]) << "row " << i + 1;
    const PileResults& a = parallel.state.piles[i].results;
    const PileResults& b = serial.state.piles[i].results;
    EXPECT_NE(b.head.current.globalForce, DofVector<6>{});  // the final pass stored them
    EXPECT_EQ(a.head.current.globalForce, b.head.current.globalForce);
    EXPECT_EQ(a.along.current.quantity, b.along.current.quantity);
    EXPECT_EQ(parallel.state.piles[i].report.solverStatus,
              serial.state.piles[i].report.solverStatus);
  }
}

TEST(PileLoopsConcurrency, HeadStiffnessesMatchTheOneThreadLoop) {
  const StiffnessSteps steps{{1.0e-4, 0.0, 0.0, 0.0, 0.0, 1.0e-8}, 3, false};
  ClayGroup serial;
  const PileGroupStiffness reference = STIFF(serial.inputs(), serial.state, kCap, steps, 1);

  ClayGroup parallel;
  const PileAnalysisSettings settings{
      parallel.store, parallel.controls,        parallel.transfer, RunMode::Iterating,
      false,          CompletionCode::Completed};
  std::vector<DofMatrix<6>> atOrigin(kRows);
  onTwoThreads([&](int first, int last) {
    for (int g = first; g < last; ++g) {
      const std::size_t i = static_cast<std::size_t>(g);
      const PileTransform transform = PILTRF(parallel.store.pileRows[i]);
      const DofVector<6> u = transform.transfer * kCap;
      const HeadStiffness head = PILSTF(settings, parallel.state.piles[i], g + 1, u, steps);
      atOrigin[i] = transferStiffness(transform, head.matrix);
    }
  });
  DofMatrix<6> sum{};
  for (const DofMatrix<6>& term : atOrigin) {
    for (std::size_t r = 0; r < 6; ++r) {
      for (std::size_t c = 0; c < 6; ++c) sum[r][c] += term[r][c];
    }
  }
  EXPECT_EQ(sum, reference.matrix);
}

}  // namespace
}  // namespace pilecap
