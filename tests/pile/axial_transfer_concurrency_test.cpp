// The axial response with the run's load transfer, evaluated for many piles and head
// displacements on four threads at once: every node array must equal the one-thread
// evaluation bit for bit. Built also under ThreadSanitizer, so the threads are std::threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "pile/axial_transfer_fixture.h"
#include "pile/axial_transfer_run.h"
#include "support/run_fixture.h"

namespace pilecap {
namespace {

constexpr std::size_t kSlots = 107;
constexpr int kThreads = 4;

struct Evaluation {
  int group = 0;
  double u = 0.0;
  std::vector<double> movement = std::vector<double>(kSlots, 0.0);
  std::vector<double> force = std::vector<double>(kSlots, 0.0);
  double headForce = 0.0;
  CompletionCode status = CompletionCode::Completed;
  SolverStatus solverStatus{};
};

// Under a case that varies the axial load along the piles.
void evaluate(const ProblemStore& store, const AxialTransfer& transfer, Evaluation& e) {
  const AxialResponse response =
      AXIAL3(axialInputs(store, e.group, false, true), e.u, e.movement, e.force, transfer);
  e.headForce = response.force;
  e.status = response.status;
  e.solverStatus = response.solverStatus;
}

// Every row at head displacements on and between the points of its curve, both signs.
std::vector<Evaluation> evaluations(const ProblemStore& store) {
  std::vector<Evaluation> list;
  for (int group = 1; group <= store.pileCount; ++group) {
    const int curve = -store.pileRows[static_cast<std::size_t>(group) - 1].loadSettlementCurve;
    const CurveTable& table =
        store.generatedLoadSettlementCurves[static_cast<std::size_t>(curve) - 1];
    for (std::size_t k = 1; k < table.size(); ++k) {
      for (const double share : {0.0, 0.4}) {
        const double u = table.points[k].x + share * (table.points[k - 1].x - table.points[k].x);
        if (u != 0.0) list.push_back({group, u});
      }
    }
  }
  return list;
}

class AxialTransferConcurrency : public testing::RunDirectory {};

TEST_F(AxialTransferConcurrency, FourThreadsGiveTheOneThreadNodeArrays) {
  testing::writeFile(file(StreamId::InputData), testing::twoCurveInput());
  RunContext context = openedContext();
  ProblemStore store;
  testing::readAndEcho(context, store);
  ASSERT_EQ(context.status.value(), 0);
  const AxialTransfer transfer = generatedCurveTransfer(store);

  std::vector<Evaluation> serial = evaluations(store);
  ASSERT_GT(serial.size(), 100u);
  for (Evaluation& e : serial) evaluate(store, transfer, e);

  std::vector<Evaluation> parallel = evaluations(store);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = static_cast<std::size_t>(t); i < parallel.size(); i += kThreads) {
        evaluate(store, transfer, parallel[i]);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (std::size_t i = 0; i < serial.size(); ++i) {
    EXPECT_EQ(codeValue(parallel[i].status), 0);
    EXPECT_EQ(parallel[i].status, serial[i].status);
    EXPECT_EQ(parallel[i].solverStatus, serial[i].solverStatus);
    EXPECT_EQ(parallel[i].headForce, serial[i].headForce) << i;
    EXPECT_EQ(parallel[i].movement, serial[i].movement) << i;
    EXPECT_EQ(parallel[i].force, serial[i].force) << i;
  }
}

}  // namespace
}  // namespace pilecap
